#pragma once

#include <initializer_list>

class QLineEdit;
class QString;

namespace quorvel {

// The window font, made just small enough that a value of this many digits fits the locked
// result box whole, on whatever face the system has (their digits differ in width).
void FitResultFont(QLineEdit* box, int digits);
// The same for a row of boxes of different widths, which all get the size that fits the
// narrowest, so that one row shows one size of digits.
void FitResultFont(std::initializer_list<QLineEdit*> row, int digits);

// Writes a value into a locked result box so that its beginning shows: a value longer than the
// box is cut at its end, never at its leading digits, and the whole value is in its tooltip.
void ShowResult(QLineEdit* box, const QString& text);

} // namespace quorvel
