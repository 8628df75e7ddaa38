#pragma once

#include <array>
#include <span>

class QWidget;

namespace quorvel {

// A row of octet boxes that takes a whole dotted address pasted into any one of its boxes.
struct AddressPasteRow {
    // The row's boxes in order (objectNames); nullptr past the last.
    std::array<const char*, 4> boxes{};
    // Where an address followed by "/n" or "/mask" goes: the address into suffixAddress and the
    // mask into suffixMask. Left empty, the suffix is dropped and the address fills this row.
    std::array<const char*, 4> suffixAddress{};
    std::array<const char*, 4> suffixMask{};
};

// Pasting (the paste key or the context menu's paste) a text that reads as a dotted address
// into a box of one of these rows fills the boxes one octet each, as if each had been typed in
// turn, so every box's change reaction runs. Any other text is pasted as usual.
void InstallAddressPaste(QWidget* window, std::span<const AddressPasteRow> rows);

} // namespace quorvel
