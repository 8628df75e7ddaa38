#include "MapColumns.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

const MapCell* MapLayout::cellAt(int column, int band) const
{
    // Cells are as many as the map has columns, times its bands at most: a scan is cheap.
    for (const MapCell& cell : cells) {
        if (column < cell.left || column >= cell.left + cell.width)
            continue;
        if (cell.band == band || (cell.toBottom && cell.band < band))
            return &cell;
    }
    return nullptr;
}

int SplitColumns(int columns, int ideal, std::uint64_t lowerBlocks, std::uint64_t upperBlocks)
{
    if (columns < 2)
        return columns;
    const auto room = static_cast<std::uint64_t>(columns);
    if (lowerBlocks + upperBlocks <= room) {
        return std::clamp(ideal, static_cast<int>(lowerBlocks),
                          columns - static_cast<int>(upperBlocks));
    }
    return std::clamp(ideal, 1, columns - 1);
}

int ColumnsPerBlock(int width, std::uint64_t blocks)
{
    constexpr std::uint64_t kMost = 3;
    if (width < 1 || blocks == 0)
        return 1;
    return static_cast<int>(
        std::clamp<std::uint64_t>(static_cast<std::uint64_t>(width) / blocks, 1, kMost));
}

namespace {

// Okabe-Ito's qualitative palette without its black: distinct for colour-blind eyes, and every
// colour light or strong enough to stand apart from the free grey.
const QColor kPalette[] = {QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9),
                           QColor(0x00, 0x9E, 0x73), QColor(0xF0, 0xE4, 0x42),
                           QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00),
                           QColor(0xCC, 0x79, 0xA7)};

double Linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

} // namespace

QColor ColourForName(std::string_view name)
{
    // FNV-1a: the same bytes give the same colour in every run, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return kPalette[hash % std::size(kPalette)];
}

QColor GroupColour(const QColor& colour)
{
    // A pale tint of the group's colour, so that its band reads as a frame, not as a subnet.
    return QColor((colour.red() + 2 * 255) / 3, (colour.green() + 2 * 255) / 3,
                  (colour.blue() + 2 * 255) / 3);
}

QColor TopColour()
{
    return QColor(0x4A, 0x59, 0x68);
}

QColor FreeSpaceColour()
{
    return QColor(0xC8, 0xC8, 0xC8);
}

QColor SharedAllocatedColour()
{
    return QColor(0x1F, 0x4E, 0x8C);
}

QColor TextColourOn(const QColor& fill)
{
    // WCAG's contrast: (L1 + 0.05) / (L2 + 0.05); black wins above the luminance where both tie.
    return Luminance(fill) > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace quorvel
