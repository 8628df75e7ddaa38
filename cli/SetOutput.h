#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "Catalogue.h"
#include "CommandLine.h"
#include "Console.h"
#include "sets/AddressSet.h"
#include "sets/RouteTemplate.h"

namespace quorvel::cli {

inline constexpr std::array<std::string_view, 5> kSetFormatNames{"text", "csv", "json", "ranges",
                                                                 "wireguard"};

// The formats of the commands whose result is an address set.
inline constexpr Option kSetFormatOption{
    "--format", "FORMAT",
    TrNoop("text (one network a line, the default), csv, json, ranges (first-last a line) or\n"
           "wireguard (one AllowedIPs line)"),
    kSetFormatNames};

inline constexpr Option kTemplateOption{
    "--template", "TEXT",
    TrNoop("one line an IPv4 network with the fields {network} {prefix} {cidr} {mask}\n"
           "{wildcard} {first} {last} {size}, and \\t \\n: 'ip route {network} {mask} 10.0.0.1'")};

// A router writes the two families' routes in different commands, so each has its own template;
// a family without one is left out of the output.
inline constexpr Option kTemplate6Option{
    "--template6", "TEXT", TrNoop("the same for an IPv6 network: 'ipv6 route {cidr} 2001:db8::1'")};

enum class SetFormat { Text, Csv, Json, Ranges, WireGuard, Template };

struct SetOutput {
    SetFormat format = SetFormat::Text;
    std::optional<RouteTemplate> lineTemplate;  // IPv4
    std::optional<RouteTemplate> lineTemplate6; // IPv6
};

// The output the command line asks for, or the usage problem (a template that names an unknown
// field is refused before anything is read or written).
std::variant<SetOutput, std::string> SetOutputOf(const CommandLine& line);

// A result given as its ranges, one family at a time in address order, so that it can be made
// while it is written instead of held whole.
using RangeVisitor = std::function<void(const AddressRange&)>;
using SetRanges = std::function<void(Family, const RangeVisitor&)>;

// The set's fewest blocks (or its ranges) in the chosen format: IPv4 first, then IPv6. With
// templates, a family that has networks but no template is left out, and said once on standard
// error.
int WriteSet(const Console& console, const SetOutput& output, const SetRanges& ranges);
int WriteSet(const Console& console, const SetOutput& output, const DualAddressSet& set);

} // namespace quorvel::cli
