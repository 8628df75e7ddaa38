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

} // namespace quorvel
