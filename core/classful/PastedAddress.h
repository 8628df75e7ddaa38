#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// What a pasted text puts into a row of octet boxes.
struct PastedAddress {
    std::vector<std::string> octets;                // one text per box of the row, as written
    std::optional<std::array<std::string, 4>> mask; // decimal mask octets from "/n" or "/m.m.m.m"
};

// Longer pasted texts are never read as an address; they go into the box as they are.
inline constexpr std::size_t MaxPastedAddressLength = 64;

// Reads a pasted text as the octets of a row of `boxCount` boxes (1..4). A row shorter than an
// address (the planner's three network octets) also takes a whole four-octet address: its
// leading octets fill the boxes and the host part is left out. A prefix after the address becomes
// the dotted mask it stands for. Nothing when the text is not such an address.
std::optional<PastedAddress> ReadPastedAddress(std::string_view text, int boxCount);

} // namespace quorvel
