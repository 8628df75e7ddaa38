#pragma once

class QLineEdit;

namespace quorvel {

// Both converters grey out the rows the user is not typing in: the row in use is enabled on the
// desktop's window-background colour (the colour text boxes are drawn on), the others are
// disabled on the button-face colour.
void SetInputBoxInUse(QLineEdit* box, bool inUse);

} // namespace quorvel
