#pragma once

class QLineEdit;
class QString;

namespace quorvel {

// The window font, made just small enough that a value of this many digits fits the locked
// result box whole, on whatever face the system has (their digits differ in width).
void FitResultFont(QLineEdit* box, int digits);

// Writes a value into a locked result box so that its beginning shows: a value longer than the
// box is cut at its end, never at its leading digits, and the whole value is in its tooltip.
void ShowResult(QLineEdit* box, const QString& text);

} // namespace quorvel
