/*
 * Turns template text into a list of pieces, each a literal run followed by at most one field, and
 * fills those pieces in for one network at a time. Read does all the checking, so AppendTo cannot
 * fail: it writes each literal, then the field's value worked out from the network.
 */
#include "sets/RouteTemplate.h"

#include <array>
#include <utility>

namespace quorvel {

namespace {

constexpr std::array<std::pair<std::string_view, RouteTemplate::Field>, 8> kFields{{
    {"network", RouteTemplate::Field::Network},
    {"prefix", RouteTemplate::Field::Prefix},
    {"cidr", RouteTemplate::Field::Cidr},
    {"mask", RouteTemplate::Field::Mask},
    {"wildcard", RouteTemplate::Field::Wildcard},
    {"first", RouteTemplate::Field::First},
    {"last", RouteTemplate::Field::Last},
    {"size", RouteTemplate::Field::Size},
}};

void AppendAddress(std::string& out, const IpAddress& address,
                   AddressRole role = AddressRole::Address)
{
    char buffer[kAddressRoom];
    out.append(buffer, WriteAddress(address, buffer, role));
}

} // namespace

std::variant<RouteTemplate, Problem> RouteTemplate::Read(std::string_view text)
{
    RouteTemplate result;
    Piece piece;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // Only these three escapes are read; any other backslash reaches the last branch and is
        // kept as typed.
        if (c == '\\' && (next == 't' || next == 'n' || next == '\\')) {
            piece.literal += next == 't' ? '\t' : next == 'n' ? '\n' : '\\';
            ++i;
        } else if ((c == '{' || c == '}') && next == c) {
            piece.literal += c;
            ++i;
        } else if (c == '{') {
            // The first '}' ends the name: "{net{work}" asks for a field named "net{work" and is
            // refused.
            const std::size_t close = text.find('}', i + 1);
            if (close == std::string_view::npos) {
                return Problem(ProblemCode::TemplateUnclosedField, {std::string(text.substr(i))});
            }
            const std::string_view name = text.substr(i + 1, close - i - 1);
            bool known = false;
            for (const auto& [fieldName, field] : kFields) {
                if (name == fieldName) {
                    piece.hasField = true;
                    piece.field = field;
                    known = true;
                }
            }
            if (!known) {
                return Problem(ProblemCode::TemplateUnknownField, {std::string(name)});
            }
            // A field closes its piece: "ip route {network} {mask}" gives ("ip route ", network)
            // and (" ", mask).
            result.m_pieces.push_back(std::move(piece));
            piece = Piece{};
            i = close;
        } else {
            piece.literal += c;
        }
    }
    // Text after the last field becomes a piece with no field; an empty template has no pieces and
    // writes nothing.
    if (!piece.literal.empty()) {
        result.m_pieces.push_back(std::move(piece));
    }
    return result;
}

void RouteTemplate::AppendTo(std::string& out, const IpNetwork& network) const
{
    const Family family = network.address.family;
    for (const Piece& piece : m_pieces) {
        out += piece.literal;
        if (!piece.hasField) {
            continue;
        }
        switch (piece.field) {
        // The first address of a network is its network address, so both fields write the same
        // text.
        case Field::Network:
        case Field::First:
            AppendAddress(out, network.address);
            break;
        case Field::Prefix:
            out += std::to_string(network.prefix);
            break;
        case Field::Cidr: {
            char buffer[kNetworkRoom];
            out.append(buffer, WriteNetwork(network, buffer));
            break;
        }
        case Field::Mask:
            AppendAddress(out, Netmask(family, network.prefix), AddressRole::Mask);
            break;
        case Field::Wildcard:
            AppendAddress(out, Wildcard(family, network.prefix), AddressRole::Mask);
            break;
        case Field::Last:
            AppendAddress(out, LastAddress(network));
            break;
        // An IPv6 block can hold more addresses than 64 bits can count, so the size goes through
        // ToDecimal.
        case Field::Size:
            out += ToDecimal(AddressesIn(network));
            break;
        }
    }
}

} // namespace quorvel
