/*
 * Splits typed text into octet texts plus an optional prefix or dotted mask. ReadOctets checks one
 * run of dotted parts. ReadDottedAddress trims the text, splits it at the first slash, reads the
 * address part, then decides whether the rest is a prefix or a mask.
 */
#include "classful/DottedAddress.h"

#include "text/AsciiText.h"

namespace quorvel {
namespace {

// Decimal digits only; the caller bounds the length, so the value cannot overflow.
int DigitsValue(std::string_view digits)
{
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

std::optional<std::vector<std::string>> ReadOctets(std::string_view text, int count)
{
    std::vector<std::string> octets;
    for (int i = 0; i < count; ++i) {
        const auto dot = text.find('.');
        const bool last = i == count - 1;
        // Only the last part may lack a following dot, so a dot in the last part means too many
        // octets and a missing dot earlier means too few. For example, "10.1.2" read as four
        // octets fails on its third part.
        if (last == (dot != std::string_view::npos))
            return std::nullopt;
        const std::string_view octet = last ? text : text.substr(0, dot);
        // The length test runs before DigitsValue, so at most three digits are ever summed.
        if (!AllDigits(octet) || octet.size() > 3 || DigitsValue(octet) > 255)
            return std::nullopt;
        octets.emplace_back(octet);
        if (!last)
            text.remove_prefix(dot + 1);
    }
    return octets;
}

} // namespace

std::optional<DottedAddress> ReadDottedAddress(std::string_view text, int octetCount)
{
    if (octetCount < 1 || octetCount > 4)
        return std::nullopt;
    text = TrimBlanks(text);
    const auto slash = text.find('/');
    // With no slash, substr(0, npos) is the whole text.
    auto octets = ReadOctets(text.substr(0, slash), octetCount);
    if (!octets)
        return std::nullopt;

    DottedAddress address{std::move(*octets), std::nullopt, std::nullopt};
    if (slash == std::string_view::npos)
        return address;

    const std::string_view suffix = text.substr(slash + 1);
    // Only one or two digits read as a prefix. Anything else after the slash must be a four-part
    // mask, so "/019" is tried as a mask and refused.
    if (AllDigits(suffix) && suffix.size() <= 2) {
        const int prefix = DigitsValue(suffix);
        if (prefix > 32)
            return std::nullopt;
        address.prefix = prefix;
        return address;
    }
    auto mask = ReadOctets(suffix, 4);
    if (!mask)
        return std::nullopt;
    // Mask octets pass the same 0..255 test as address octets; whether they form a standard mask
    // is not checked here.
    address.mask = std::array<std::string, 4>{(*mask)[0], (*mask)[1], (*mask)[2], (*mask)[3]};
    return address;
}

} // namespace quorvel
