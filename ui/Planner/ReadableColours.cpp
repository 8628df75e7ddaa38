/*
 * Picks text colours by WCAG 2 contrast. Each colour's relative luminance comes from its
 * linearised sRGB channels. Of a dark and a light shade, the one whose poorer contrast against the
 * window and base colours is higher is returned.
 */
#include "ReadableColours.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace quorvel::planner {

namespace {

// Undoes the sRGB curve for one channel in 0..1: a straight line near black, a 2.4 power above it.
double Linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

// Takes the lower ratio, since the text may sit on either background.
double WorstContrast(const QColor& colour, const QPalette& palette)
{
    return std::min(ContrastRatio(colour, palette.color(QPalette::Window)),
                    ContrastRatio(colour, palette.color(QPalette::Base)));
}

// The dark shade is for light themes, the light one for dark themes.
QColor Readable(const QPalette& palette, const char* dark, const char* light)
{
    const QColor onLight(QString::fromLatin1(dark));
    const QColor onDark(QString::fromLatin1(light));
    // A tie goes to the dark shade.
    return WorstContrast(onLight, palette) >= WorstContrast(onDark, palette) ? onLight : onDark;
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter luminance over the darker, each plus 0.05, so the order of the arguments does
    // not matter: white (1) on black (0) gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor RefusalColour(const QPalette& palette)
{
    return Readable(palette, "#b02020", "#ff8080");
}

QColor NetworkBitColour(const QPalette& palette)
{
    return Readable(palette, "#1d5ea8", "#7cb4f0");
}

QColor HostBitColour(const QPalette& palette)
{
    return Readable(palette, "#a14d00", "#f0a050");
}

QColor FreeRowColour(const QPalette& palette)
{
    return Readable(palette, "#5f5f5f", "#a8a8a8");
}

} // namespace quorvel::planner
