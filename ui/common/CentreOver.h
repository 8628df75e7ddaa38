#pragma once

class QWidget;

namespace quorvel {

// Places a top-level window at the centre of another (its owner in all but name), or at the
// centre of the screen when there is no visible owner. Moves the whole frame.
void CentreOver(QWidget* window, const QWidget* owner);

} // namespace quorvel
