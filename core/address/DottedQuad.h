#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "problem/Problem.h"

namespace quorvel {

// The one reader of dotted decimal IPv4 text: octets 0..255, at most three digits each, and no
// leading zeros: inet_aton reads "010" as octal 8 where others read decimal 10, so a text that
// means different addresses to different programs is refused rather than guessed (a lone "0"
// is fine).

// Why a dotted text is not `count` octets. `octet` counts from 1; `text` is the octet as written
// and lies in the text that was read.
struct DottedRefusal {
    enum Fault : std::uint8_t {
        TooManyOctets,
        TooFewOctets,
        OctetEmpty,
        OctetNotNumber,
        OctetTooManyDigits,
        OctetAbove255,
        OctetLeadingZero,
    };
    Fault fault = TooFewOctets;
    int octet = 0;
    std::string_view text;
};

// Exactly `count` (1..4) dotted octets, each as written, or why not. Nothing around them is
// skipped: the caller trims what it allows.
std::optional<DottedRefusal> ReadDottedOctets(std::string_view text, int count,
                                              std::array<std::string_view, 4>& octets);

// The value of an octet ReadDottedOctets accepted.
int OctetValue(std::string_view octet);

// Four dotted octets as one 32-bit value, or why not.
std::variant<std::uint32_t, DottedRefusal> ReadDottedQuad(std::string_view text);

// What was being read when a dotted text was refused: each kind words its refusals itself.
enum class DottedText : std::uint8_t { Ipv4Address, EmbeddedIpv4, Mask };
Problem DottedProblem(DottedText what, const DottedRefusal& refusal);

// The line most lists are made of, "a.b.c.d/n" or a bare "a.b.c.d" (its /32), read in one pass
// with blanks around it allowed. False for anything else, which the full reader then reads or
// refuses with its reason: this only makes the common case fast, never decides a refusal.
bool ReadPlainIpv4Network(std::string_view text, std::uint32_t& address, int& prefix);

} // namespace quorvel
