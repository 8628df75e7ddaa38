#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

#include "address/IpAddress.h"

namespace quorvel {

// What a rectangle of an address map stands for.
enum class MapCellKind : std::uint8_t {
    Top,       // the block in view, or a root beside the others
    Group,     // a named block with blocks planned inside it
    Allocated, // an allocated subnet
    Free,      // free space
    Shared,    // one pixel column standing for several blocks
};

// One rectangle of an address map, in whole pixel columns so that nothing is drawn narrower
// than a column: columns [left, left + width) of band `band`, and of every band below it when
// `toBottom` (leaves and shared columns reach the bottom, under the groups that hold them).
struct MapCell {
    int left = 0;
    int width = 1;
    int band = 0;
    bool toBottom = false;
    MapCellKind kind = MapCellKind::Free;
    QColor colour;
    // Written on the cell where it fits; a picture's legend lists the ones that do not.
    QString label;
    // The map's own reference: a block of a plan, or the first of the VLSM result's segments.
    std::uint32_t key = 0;
    // How many blocks (leaves) the cell stands for, and how many of them are allocated.
    std::uint64_t blocks = 1;
    std::uint64_t allocated = 0;
    IpAddress first;
    IpAddress last;
    int prefix = -1; // the block's prefix; -1 for a shared column
};

struct MapLayout {
    int width = 0;
    int bands = 0;
    std::vector<MapCell> cells; // in address order, a block before the blocks inside it

    // The cell drawn at this column of this band; null where there is none.
    const MapCell* cellAt(int column, int band) const;
    // The deepest cell drawn at this column (the bottom band's).
    const MapCell* bottomCellAt(int column) const { return cellAt(column, bands - 1); }
};

// How many of `columns` pixel columns go to the lower of two neighbouring parts, whose share by
// their addresses would be `ideal`. When every block of both parts can have a column of its own
// they each get at least one per block, taken from the other part's room; when they cannot, the
// parts keep their share by address (at least a column each), and blocks share columns. So a
// handful of /64s in a /48 are each seen, and 100,000 blocks in a /8 still fill only the room
// their addresses take.
int SplitColumns(int columns, int ideal, std::uint64_t lowerBlocks, std::uint64_t upperBlocks);

// The columns each block asks for on a map `width` columns wide showing `blocks` blocks: three
// where they all have room for that, so that a block of one column is not a hairline; fewer
// where they have not. SplitColumns is then given the blocks times this.
int ColumnsPerBlock(int width, std::uint64_t blocks);

// The fill of an allocated block named `name` without a colour of its own: the same name has the
// same colour on every map and in every picture.
QColor ColourForName(std::string_view name);
QColor GroupColour(const QColor& colour);
QColor TopColour();
QColor FreeSpaceColour();
// A column of several blocks of which some are allocated: dark enough to read as used beside
// both the free grey and the window's background, light or dark.
QColor SharedAllocatedColour();
// Black or white, whichever contrasts more with `fill`.
QColor TextColourOn(const QColor& fill);

} // namespace quorvel
