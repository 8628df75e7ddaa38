#pragma once

class QApplication;

namespace quorvel {

// What every window of the run shares, set once before the first window is made: the program's
// typeface for everything Qt draws itself (menus, message boxes, tooltips, context menus, the
// file dialog and the windows without fixed fonts) and Qt's own texts in Chinese.
void SetUpApplication(QApplication& app);

// The program's icon in the title bar of every window that does not set its own. Set once the
// main window (which has its own) is on the screen: a window created while an application icon
// is set is given that icon before its own, and each costs a conversion of every size.
void SetApplicationIcon();

} // namespace quorvel
