/*
 * Converts between mask octets and prefix lengths, and runs the reverse calculation's checks in a
 * fixed order. The three address octets and four mask boxes must be filled, the first octet must
 * be class A, B or C, and the next two must be 0..255. The mask must then be standard and longer
 * than the class prefix. CountFromMask returns either the first refusal met or the subnet count
 * 2^(k - class prefix).
 */
#include "classful/MaskTable.h"

#include <algorithm>
#include <bit>

namespace quorvel {

int MaskBits(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d)
{
    std::uint32_t mask = 0;
    for (const std::int64_t octet : {a, b, c, d}) {
        // Any octet outside 0..255 makes the whole combination non-standard, including the -1 that
        // CountFromMask passes for a non-number.
        if (octet < 0 || octet > 255)
            return 0;
        mask = (mask << 8) | static_cast<std::uint32_t>(octet);
    }
    // A standard mask is ones then zeros: its complement is zeros then ones, and adding one to
    // that carries through all the ones.
    const std::uint32_t inverse = ~mask;
    if (mask == 0 || (inverse & (inverse + 1)) != 0)
        return 0;
    return std::popcount(mask);
}

std::array<std::string, 4> MaskFromBits(int bits)
{
    bits = std::clamp(bits, 0, 32);
    std::array<std::string, 4> octets;
    for (int k = 0; k < 4; ++k) {
        // Octet k takes whatever ones remain after the earlier octets, held to 0..8. For 19 bits
        // that is 8, 8, 3 and 0, giving 11111111, 11111111, 11100000 and 00000000.
        const int ones = std::clamp(bits - 8 * k, 0, 8);
        octets[static_cast<std::size_t>(k)] =
            std::string(static_cast<std::size_t>(ones), '1') + std::string(8 - ones, '0');
    }
    return octets;
}

std::array<std::string, 4> DecimalMaskOctets(int bits)
{
    bits = std::clamp(bits, 0, 32);
    // Zero bits is handled apart because shifting a 32-bit value by 32 is undefined. For 26 bits
    // the octets read 255, 255, 255 and 192.
    const std::uint32_t mask = bits == 0 ? 0 : ~std::uint32_t{0} << (32 - bits);
    std::array<std::string, 4> octets;
    for (int k = 0; k < 4; ++k)
        octets[static_cast<std::size_t>(k)] = std::to_string((mask >> (24 - 8 * k)) & 0xFF);
    return octets;
}

std::variant<Refusal, std::uint32_t> CountFromMask(const ReverseInput& in)
{
    // The fourth address octet plays no part: the window overwrites it with "0" anyway.
    for (int k = 0; k < 3; ++k) {
        if (in.address[static_cast<std::size_t>(k)].empty())
            return Refusal{{ProblemCode::ReverseIncomplete}, {}};
    }
    for (const std::string& octet : in.mask) {
        if (octet.empty())
            return Refusal{{ProblemCode::ReverseIncomplete}, {}};
    }

    const auto first = ParseNumber(in.address[0]);
    // A first octet that is not a number counts as Invalid. D, E and Invalid have class prefix 0,
    // are refused, and list all four address boxes to be emptied.
    const AddressClass cls = first ? ClassOf(*first) : AddressClass::Invalid;
    if (ClassPrefix(cls) == 0)
        return Refusal{{ClassRefusal(cls), {in.address[0]}, Field::ReverseOctet1},
                       {Field::ReverseOctet1, Field::ReverseOctet2, Field::ReverseOctet3,
                        Field::ReverseOctet4}};

    const auto second = ParseNumber(in.address[1]);
    if (!second || *second > 255)
        return Refusal{{ProblemCode::OctetInvalid, {in.address[1]}, Field::ReverseOctet2}, {}};
    const auto third = ParseNumber(in.address[2]);
    if (!third || *third > 255)
        return Refusal{{ProblemCode::OctetInvalid, {in.address[2]}, Field::ReverseOctet3}, {}};

    // A mask octet that is not a number cannot be in the table of standard masks.
    std::int64_t octets[4];
    for (int k = 0; k < 4; ++k)
        octets[k] = ParseNumber(in.mask[static_cast<std::size_t>(k)]).value_or(-1);
    const int k = MaskBits(octets[0], octets[1], octets[2], octets[3]);
    if (k == 0) {
        const std::string mask =
            in.mask[0] + "." + in.mask[1] + "." + in.mask[2] + "." + in.mask[3];
        return Refusal{{ProblemCode::MaskNotStandard, {mask}}, {}};
    }

    const int subnetBits = k - ClassPrefix(cls);
    if (subnetBits <= 0)
        return Refusal{{ProblemCode::MaskMakesNoSubnets,
                        {std::to_string(k), std::to_string(ClassPrefix(cls))}},
                       {}};
    // Here subnetBits is at most 32 - 8 = 24, so the shift stays inside 32 bits.
    return std::uint32_t{1} << subnetBits;
}

} // namespace quorvel
