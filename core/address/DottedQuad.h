#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quorvel {

// Four dotted decimal octets (0..255, leading zeros read as decimal, at most three digits), or a
// refusal that names the text as `what` ("IPv4 地址", "子网掩码") and shows `example`.
std::variant<std::uint32_t, std::string>
ReadDottedQuad(std::string_view text, std::string_view what, std::string_view example);

// The line most lists are made of, "a.b.c.d/n" or a bare "a.b.c.d" (its /32), read in one pass
// with blanks around it allowed. False for anything else, which the full reader then reads or
// refuses with its reason: this only makes the common case fast, never decides a refusal.
bool ReadPlainIpv4Network(std::string_view text, std::uint32_t& address, int& prefix);

} // namespace quorvel
