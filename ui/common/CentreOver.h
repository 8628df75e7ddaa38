#pragma once

class QPoint;
class QRect;
class QSize;
class QWidget;

namespace quorvel {

// The top-left corner that centres a window of the given outer size (frame included) in area.
// A window larger than the area is pushed right and down until its frame's top-left corner is
// inside the area, so its title bar and menus stay reachable; it then runs off the bottom or the
// right edge instead.
QPoint CentredIn(const QRect& area, const QSize& outer);

// Places a top-level window at the centre of another (its owner in all but name), or at the
// centre of the screen when there is no visible owner. Moves the whole frame, never with its
// title bar outside the screen's available area.
void CentreOver(QWidget* window, const QWidget* owner);

} // namespace quorvel
