#pragma once

#include <QColor>

class QPalette;

namespace quorvel::planner {

// WCAG 2's contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// Text colours that keep WCAG AA's 4.5:1 against the palette's window and base colours: of a
// dark and a light shade, the one that stands out more from both, so light and dark themes read
// alike.
QColor RefusalColour(const QPalette& palette);
QColor NetworkBitColour(const QPalette& palette);
QColor HostBitColour(const QPalette& palette);
QColor FreeRowColour(const QPalette& palette);

} // namespace quorvel::planner
