#pragma once

class QWidget;

namespace quorvel {

// The window's menu shortcuts win over the editing keys of whatever control has the focus:
// a line edit would otherwise take Ctrl+E as "end of line" and the menu would never see it.
void KeepMenuShortcutsFirst(QWidget* window);

} // namespace quorvel
