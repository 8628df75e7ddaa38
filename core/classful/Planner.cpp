/*
 * Classful subnet planning. The class of the first octet fixes its host bits. PlanSubnets checks
 * the count's presence, the three octets and then the count itself, returning NoCount, a refusal
 * or a plan whose subnet bits, hosts and dotted mask follow from the class and count. Refusals
 * before the address is checked carry no address; later ones carry the joined address text and the
 * class letter.
 */
#include "classful/Planner.h"

#include <bit>
#include <limits>

#include "classful/BitString.h"

namespace quorvel {

AddressClass ClassOf(std::int64_t firstOctet)
{
    // The tests run upward, so each one needs only an upper bound; a negative value also falls to
    // class A.
    if (firstOctet <= 127)
        return AddressClass::A;
    if (firstOctet <= 191)
        return AddressClass::B;
    if (firstOctet <= 223)
        return AddressClass::C;
    if (firstOctet <= 239)
        return AddressClass::D;
    // Values above 255, including INT64_MAX saturated by ParseNumber, are Invalid.
    if (firstOctet <= 255)
        return AddressClass::E;
    return AddressClass::Invalid;
}

int ClassHostBits(AddressClass c)
{
    switch (c) {
    case AddressClass::A:
        return 24;
    case AddressClass::B:
        return 16;
    case AddressClass::C:
        return 8;
    default:
        return 0;
    }
}

int ClassPrefix(AddressClass c)
{
    const int h = ClassHostBits(c);
    // Deriving the prefix from host bits gives D, E and Invalid a prefix of 0 rather than 32.
    return h == 0 ? 0 : 32 - h;
}

char ClassLetter(AddressClass c)
{
    switch (c) {
    case AddressClass::A:
        return 'A';
    case AddressClass::B:
        return 'B';
    case AddressClass::C:
        return 'C';
    case AddressClass::D:
        return 'D';
    case AddressClass::E:
        return 'E';
    case AddressClass::Invalid:
        break;
    }
    return '?';
}

std::string ZeroPattern(AddressClass c)
{
    return std::string(static_cast<std::size_t>(ClassHostBits(c)), '0');
}

std::optional<std::int64_t> ParseNumber(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        // Saturates instead of overflowing. Once value exceeds (max - digit) / 10, multiplying by
        // 10 and adding would pass INT64_MAX, so it stays at max for every remaining digit.
        value = (value > (max - digit) / 10) ? max : value * 10 + digit;
    }
    return value;
}

int SubnetBitsFor(std::uint64_t n)
{
    // bit_width(n - 1) is the smallest b with 2^b >= n. For n = 5, bit_width(4) = 3 gives 8
    // subnets; n = 8 also gives 3; n = 0 and n = 1 give 0.
    return n <= 1 ? 0 : static_cast<int>(std::bit_width(n - 1));
}

ProblemCode ClassRefusal(AddressClass c)
{
    switch (c) {
    case AddressClass::D:
        return ProblemCode::ClassDNotSubnetted;
    case AddressClass::E:
        return ProblemCode::ClassENotSubnetted;
    case AddressClass::Invalid:
        return ProblemCode::FirstOctetInvalid;
    default:
        return ProblemCode::None;
    }
}

namespace {

PlanRefusal Refuse(Problem problem, std::vector<Field> emptied = {})
{
    return PlanRefusal{Refusal{std::move(problem), std::move(emptied)}, std::nullopt, std::nullopt};
}

// Mask octets of the host-part pattern: b ones then zeros, h bits, behind the class's 255s.
std::string MaskText(int h, int b)
{
    std::string pattern(static_cast<std::size_t>(h), '0');
    // The first b characters become ones; PlanSubnets keeps b below h - 1 before calling.
    pattern.replace(0, static_cast<std::size_t>(b), static_cast<std::size_t>(b), '1');
    std::string mask;
    // One 255 for each network octet, since 32 - h network bits fill whole octets.
    for (int i = 0; i < 32 - h; i += 8)
        mask += "255.";
    for (int i = 0; i < h; i += 8) {
        if (i > 0)
            mask += '.';
        // For class B with b = 3 the pattern is 1110000000000000, giving 224 and 0, so the mask
        // reads 255.255.224.0.
        mask += std::to_string(BinToByte(std::string_view(pattern).substr(i, 8)));
    }
    return mask;
}

} // namespace

PlanResult PlanSubnets(std::string_view o1, std::string_view o2, std::string_view o3,
                       std::string_view o4, std::string_view count)
{
    // The count is checked before any octet, so a row without a count gives no message even when
    // octets are missing.
    if (count.empty())
        return NoCount{};

    if (o1.empty())
        return Refuse({ProblemCode::ClassfulOctetMissing, {}, Field::FirstOctet});
    if (o2.empty())
        return Refuse({ProblemCode::ClassfulOctetMissing, {}, Field::SecondOctet});
    if (o3.empty())
        return Refuse({ProblemCode::ClassfulOctetMissing, {}, Field::ThirdOctet});

    // A first octet that is not a number is as unusable as one above 255.
    const auto first = ParseNumber(o1);
    const AddressClass cls = first ? ClassOf(*first) : AddressClass::Invalid;
    // Zero host bits marks D, E and Invalid. The problem carries the typed first octet, and all
    // three octet boxes are emptied.
    if (ClassHostBits(cls) == 0)
        return Refuse({ClassRefusal(cls), {std::string(o1)}, Field::FirstOctet},
                      {Field::FirstOctet, Field::SecondOctet, Field::ThirdOctet});

    const auto second = ParseNumber(o2);
    if (!second || *second > 255)
        return Refuse({ProblemCode::OctetInvalid, {std::string(o2)}, Field::SecondOctet});
    const auto third = ParseNumber(o3);
    if (!third || *third > 255)
        return Refuse({ProblemCode::OctetInvalid, {std::string(o3)}, Field::ThirdOctet});

    // From here on the window has already shown the address and its class.
    std::string address;
    // The fourth octet is joined as typed, empty or not; no step checks it.
    address.append(o1).append(".").append(o2).append(".").append(o3).append(".").append(o4);
    const char letter = ClassLetter(cls);
    auto refuseShown = [&](ProblemCode code) {
        return PlanRefusal{
            Refusal{{code, {std::string(count)}, Field::SubnetCount}, {Field::SubnetCount}},
            address, letter};
    };

    // Zero subnets cannot be planned, and a text that is not a count is no better.
    const auto n = ParseNumber(count);
    // A count that is not a number and a count of zero both report SubnetCountZero.
    if (!n || *n == 0)
        return refuseShown(ProblemCode::SubnetCountZero);

    const int h = ClassHostBits(cls);
    // For class C (h 8), 64 subnets gives b 6, leaving 2 host bits and 2 hosts each, while 65
    // gives b 7 and is refused. A saturated huge count gives b 63 and is refused as well.
    const int b = SubnetBitsFor(static_cast<std::uint64_t>(*n));
    // Every accepted plan keeps at least two host bits, so that a subnet has usable hosts.
    if (b >= h - 1)
        return refuseShown(ProblemCode::TooManySubnets);

    SubnetPlan plan;
    plan.o1 = o1;
    plan.o2 = o2;
    plan.o3 = o3;
    plan.o4 = o4;
    plan.address = std::move(address);
    plan.addressClass = cls;
    plan.classLetter = letter;
    plan.classHostBits = h;
    plan.subnetBits = b;
    // Since b is at most h - 2 and h at most 24, these shifts stay within 32 bits.
    plan.subnetCount = std::uint32_t{1} << b;
    plan.hostBits = h - b;
    // Two addresses of each subnet are left out of the host count: class C with b 3 gives 2^5 - 2
    // = 30.
    plan.hostsPerSubnet = (std::uint32_t{1} << (h - b)) - 2;
    plan.mask = MaskText(h, b);
    plan.countText = count;
    // countValue keeps the count as requested, not the rounded-up 2^b; asksBeforeListing tests
    // this value.
    plan.countValue = *n;
    return plan;
}

} // namespace quorvel
