#pragma once

#include <array>
#include <string_view>

// The column names of the CSV tables and the field names of the JSON records, shared by the
// command-line tool's writers and the windows' exports so that a file saved from either reads
// the same. Scripts key on them: they are never translated, and a name once published stays.
namespace quorvel::fields {

// A classful plan's subnet table (plan and list, and the window's results).
inline constexpr std::array<std::string_view, 6> kClassfulSubnet{
    "number", "network", "prefix", "first_host", "last_host", "broadcast"};

// One subnet of an equal split: the classful columns and its host count.
inline constexpr std::array<std::string_view, 7> kSplitSubnet{
    "number", "network", "prefix", "first_host", "last_host", "broadcast", "hosts"};

// Everything about one address in its network.
inline constexpr std::array<std::string_view, 11> kAddressInfo{
    "address",    "network",   "prefix", "netmask", "wildcard", "broadcast",
    "first_host", "last_host", "hosts",  "class",   "kind"};
// The command-line tool's info adds the address as one number, the expanded IPv6 form and the
// reverse-DNS zones (in csv separated by blanks).
inline constexpr std::array<std::string_view, 15> kAddressInfoMore{
    "address",   "network",    "prefix",      "netmask",  "wildcard",
    "broadcast", "first_host", "last_host",   "hosts",    "class",
    "kind",      "decimal",    "hexadecimal", "expanded", "reverse_zones"};

// A VLSM plan (JSON) and each of its subnets (the JSON "subnets" and the CSV rows).
inline constexpr std::array<std::string_view, 5> kVlsmPlan{"network", "subnets", "free", "used",
                                                           "unused"};
inline constexpr std::array<std::string_view, 9> kVlsmSubnet{
    "name",    "hosts_needed", "hosts",     "network",  "prefix",
    "netmask", "first_host",   "last_host", "broadcast"};

// A summary: the blocks, the one block over all of them and the addresses it adds.
inline constexpr std::array<std::string_view, 3> kSummary{"networks", "supernet", "extra"};

// An address set written as a list: json {"networks": [...]}, csv one "network" a row.
inline constexpr std::array<std::string_view, 1> kSetList{"networks"};
inline constexpr std::array<std::string_view, 1> kSetRow{"network"};

// Lines of two lists that overlap: where each came from ("argument", "-" for standard input, or
// the file's name), its line or argument number, and its network or range.
inline constexpr std::array<std::string_view, 6> kOverlap{
    "source", "line", "network", "other_source", "other_line", "other_network"};

// A block of an address plan: the names of the groups above it ("site / building"), then the
// planning window's columns, then the members added later (core/plan/PlanRows.h, kPlanColumns,
// says where each comes from).
inline constexpr std::array<std::string_view, 14> kPlanBlock{
    "path",  "network", "name",   "vlan", "gateway", "first_host", "last_host",
    "broadcast", "hosts", "note", "colour", "status", "dhcp", "reserve"};

} // namespace quorvel::fields
