#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// Text that reads as a dotted address, split into the octet texts the boxes of a row hold:
// "172.16.200.9", "172.16.200.9/19" or "192.168.1.77/255.255.255.192". Octets are kept as
// written (leading zeros read as decimal, like the rest of the tool), each at most three digits
// and at most 255.
struct DottedAddress {
    std::vector<std::string> octets;
    std::optional<int> prefix;                      // after "/n", 0..32
    std::optional<std::array<std::string, 4>> mask; // after "/m.m.m.m"
};

// Nothing unless the whole text (blanks around it aside) is exactly `octetCount` dotted octets,
// optionally followed by a prefix or a dotted mask.
std::optional<DottedAddress> ReadDottedAddress(std::string_view text, int octetCount = 4);

} // namespace quorvel
