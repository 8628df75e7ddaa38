#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace quorvel::cli {

// The dotted notation people type after using other tools, turned into the octet texts the
// windows' boxes would hold, so that both notations run the same calculation and print the same
// bytes. Each reader gives the octets, or the refusal's message for a text that is dotted but
// not what the command takes. A text without a dot is not this notation at all: the caller
// treats it as a malformed command line.

using Octets = std::array<std::string, 4>;

// The first four arguments as octet texts.
Octets Four(std::span<const std::string_view> args);

bool LooksDotted(std::string_view argument);

// "192.168.1" or "192.168.1.0": the network's first three octets; a fourth octet must be 0,
// since the planner's fourth box always holds 0.
std::variant<Octets, std::string> ReadNetwork(std::string_view argument);

// "192.168.1.77" or "192.168.1", with "/26" or "/255.255.255.192" when withMask, else without:
// the address octets (the fourth as given, or empty) and the mask octets (empty without one).
struct AddressAndMask {
    Octets address;
    Octets mask;
    bool hasMask = false;
};
std::variant<AddressAndMask, std::string> ReadAddress(std::string_view argument, bool withMask);

// "255.255.255.192": the mask converter's decimal row.
std::variant<Octets, std::string> ReadMask(std::string_view argument);

} // namespace quorvel::cli
