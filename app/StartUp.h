#pragma once

class QApplication;

namespace quorvel {

// What every window of the run shares, set once before the first window is made: the program's
// typeface for everything Qt draws itself (menus, message boxes, tooltips, context menus, the
// file dialog and the windows without fixed fonts), Qt's own texts in Chinese, and the
// program's icon in every title bar.
void SetUpApplication(QApplication& app);

} // namespace quorvel
