/*
 * Reads dotted decimal IPv4 text in two ways: a strict reader that reports the first fault it
 * meets, and a one-pass path for plain "a.b.c.d/n" lines that only accepts or declines.
 * ReadDottedOctets splits and checks the text, OctetValue and ReadDottedQuad turn accepted octets
 * into a number, and DottedProblem turns a refusal into the problem for the kind of text being
 * read.
 */
#include "address/DottedQuad.h"

#include <algorithm>
#include <string>

#include "text/AsciiText.h"

namespace quorvel {

std::optional<DottedRefusal> ReadDottedOctets(std::string_view text, int count,
                                              std::array<std::string_view, 4>& octets)
{
    // Dots are counted before any octet is looked at, so "1.2.3.4.5" is refused as too many octets
    // even if one of its octets is also bad.
    const auto dots = std::count(text.begin(), text.end(), '.');
    if (dots > count - 1)
        return DottedRefusal{DottedRefusal::TooManyOctets, 0, {}};
    if (dots < count - 1)
        return DottedRefusal{DottedRefusal::TooFewOctets, 0, {}};
    std::size_t pos = 0;
    for (int part = 1; part <= count; ++part) {
        const std::size_t dot = text.find('.', pos);
        const std::string_view octet =
            text.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
        // The checks run in a fixed order and the first failure wins: "0256" is refused for four
        // digits before its leading zero, "256" for being above 255, and "01" for its leading
        // zero.
        if (octet.empty())
            return DottedRefusal{DottedRefusal::OctetEmpty, part, octet};
        // More than three digits is no octet anyone types.
        if (!AllDigits(octet))
            return DottedRefusal{DottedRefusal::OctetNotNumber, part, octet};
        if (octet.size() > 3)
            return DottedRefusal{DottedRefusal::OctetTooManyDigits, part, octet};
        if (octet.size() > 1 && octet.front() == '0')
            return DottedRefusal{DottedRefusal::OctetLeadingZero, part, octet};
        if (OctetValue(octet) > 255)
            return DottedRefusal{DottedRefusal::OctetAbove255, part, octet};
        octets[static_cast<std::size_t>(part - 1)] = octet;
        // On the last octet dot is npos, but the loop ends there, so the resulting position is
        // never used.
        pos = dot + 1;
    }
    return std::nullopt;
}

// Does no checking of its own; it relies on ReadDottedOctets having kept the octet to at most
// three digits.
int OctetValue(std::string_view octet)
{
    int value = 0;
    for (const char c : octet)
        value = value * 10 + (c - '0');
    return value;
}

std::variant<std::uint32_t, DottedRefusal> ReadDottedQuad(std::string_view text)
{
    std::array<std::string_view, 4> octets;
    if (auto refusal = ReadDottedOctets(text, 4, octets))
        return *refusal;
    std::uint32_t value = 0;
    for (const std::string_view octet : octets)
        value = value << 8 | static_cast<std::uint32_t>(OctetValue(octet));
    return value;
}

Problem DottedProblem(DottedText what, const DottedRefusal& refusal)
{
    using enum ProblemCode;
    // One row per kind of text, in the order of DottedRefusal::Fault.
    static constexpr ProblemCode kCodes[3][7] = {
        {Ipv4MoreThanFourOctets, Ipv4NotFourOctets, Ipv4OctetEmpty, Ipv4OctetNotNumber,
         Ipv4OctetTooManyDigits, Ipv4OctetAbove255, Ipv4OctetLeadingZero},
        {EmbeddedMoreThanFourOctets, EmbeddedNotFourOctets, EmbeddedOctetEmpty,
         EmbeddedOctetNotNumber, EmbeddedOctetTooManyDigits, EmbeddedOctetAbove255,
         EmbeddedOctetLeadingZero},
        {MaskMoreThanFourOctets, MaskNotFourOctets, MaskOctetEmpty, MaskOctetNotNumber,
         MaskOctetTooManyDigits, MaskOctetAbove255, MaskOctetLeadingZero},
    };
    // The row is chosen by the kind of text and the column by the fault. The empty-octet problem
    // carries only the octet's number; the others also carry its text.
    const ProblemCode code = kCodes[static_cast<int>(what)][refusal.fault];
    switch (refusal.fault) {
    case DottedRefusal::TooManyOctets:
    case DottedRefusal::TooFewOctets:
        return Problem(code);
    case DottedRefusal::OctetEmpty:
        return Problem(code, {std::to_string(refusal.octet)});
    default:
        return Problem(code, {std::to_string(refusal.octet), std::string(refusal.text)});
    }
}

// The outputs are written only on success, so the caller's values are unchanged when this returns
// false.
bool ReadPlainIpv4Network(std::string_view text, std::uint32_t& address, int& prefix)
{
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    while (end > p && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n'))
        --end;
    std::uint32_t value = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (p == end || *p != '.')
                return false;
            ++p;
        }
        unsigned octet = 0;
        const char* start = p;
        // Subtracting '0' as unsigned turns any non-digit, even one below '0', into a large
        // number, so one comparison tests for a digit. A fourth digit may be read so that the
        // check below can see the octet is too long.
        while (p < end && p - start < 4 && static_cast<unsigned>(*p - '0') < 10)
            octet = octet * 10 + static_cast<unsigned>(*p++ - '0');
        if (p == start || p - start > 3 || octet > 255 || (p - start > 1 && *start == '0'))
            return false;
        value = value << 8 | octet;
    }
    int length = 32;
    if (p != end) {
        if (*p != '/')
            return false;
        const char* start = ++p;
        length = 0;
        // In the same way, a third digit is read so that a three-digit length is refused. The
        // length must also end the text.
        while (p < end && p - start < 3 && static_cast<unsigned>(*p - '0') < 10)
            length = length * 10 + (*p++ - '0');
        if (p == start || p - start > 2 || length > 32 || p != end)
            return false;
    }
    address = value;
    prefix = length;
    return true;
}

} // namespace quorvel
