#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "address/IpNetwork.h"
#include "problem/Problem.h"

namespace quorvel {

// One network as a line of a router's configuration: literal text with named fields,
// "ip route {network} {mask} 10.0.0.1". Read once, before any output, so that a mistyped field
// is refused before the first line is written.
class RouteTemplate {
public:
    enum class Field { Network, Prefix, Cidr, Mask, Wildcard, First, Last, Size };

    // Fields {network} {prefix} {cidr} {mask} {wildcard} {first} {last} {size}; "{{" and "}}"
    // stand for a brace, "\t" "\n" "\\" for a tab, a line break and a backslash; any other
    // backslash is kept as typed.
    static std::variant<RouteTemplate, Problem> Read(std::string_view text);

    // The template filled in for one network, appended to `out` (without a final line break).
    void AppendTo(std::string& out, const IpNetwork& network) const;

private:
    struct Piece {
        std::string literal; // written before the field
        bool hasField = false;
        Field field = Field::Network;
    };
    std::vector<Piece> m_pieces;
};

} // namespace quorvel
