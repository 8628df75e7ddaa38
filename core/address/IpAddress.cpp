/*
 * Parses and formats IPv4 and IPv6 addresses, and does arithmetic on address counts that may reach
 * 2^128. ParseAddress trims and screens the text, then hands it either to ReadIpv6, which splits
 * at "::" and reads each side with ReadGroups, or to the dotted-quad reader. WriteAddress and
 * FormatAddress go the other way, with WriteIpv6 compressing the zero run a table chooses.
 * AddressCount holds a 128-bit low part plus a flag for exactly 2^128, which every operator and
 * WriteDecimal handle.
 */
#include "address/IpAddress.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "address/DottedQuad.h"
#include "address/Ipv6GroupText.h"
#include "address/OctetText.h"
#include "text/AsciiText.h"

namespace quorvel {
namespace {

// Longer texts are refused before they are read: the longest address with an embedded IPv4
// part, "0000:0000:0000:0000:0000:ffff:255.255.255.255", has 45 characters.
constexpr std::size_t kMaxAddressInput = 64;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The colon-separated fields on one side of "::" (or of the whole address) as 16-bit groups.
// An embedded IPv4 address is allowed only as the very last field of the address.
std::optional<Problem> ReadGroups(std::string_view text, bool ipv4Allowed,
                                  std::vector<std::uint16_t>& out)
{
    // An empty side yields no groups, as happens on either side of "::" in "::1" or "1::".
    if (text.empty())
        return std::nullopt;
    std::size_t pos = 0;
    while (true) {
        const std::size_t colon = text.find(':', pos);
        const bool last = colon == std::string_view::npos;
        const std::string_view field =
            text.substr(pos, last ? std::string_view::npos : colon - pos);
        if (field.empty())
            return Problem(ProblemCode::Ipv6EmptyGroup);
        if (field.find('.') != std::string_view::npos) {
            if (!last || !ipv4Allowed)
                return Problem(ProblemCode::Ipv6EmbeddedNotLast);
            const auto v4 = ReadDottedQuad(field);
            if (const auto* refusal = std::get_if<DottedRefusal>(&v4))
                return DottedProblem(DottedText::EmbeddedIpv4, *refusal);
            const auto value = std::get<std::uint32_t>(v4);
            out.push_back(static_cast<std::uint16_t>(value >> 16));
            out.push_back(static_cast<std::uint16_t>(value & 0xffff));
        } else {
            unsigned group = 0;
            for (const char c : field) {
                const int digit = HexDigit(c);
                if (digit < 0)
                    return Problem(ProblemCode::Ipv6GroupNotHex, {std::string(field)});
                group = group << 4 | static_cast<unsigned>(digit);
            }
            // Length is checked only after the digits, so a long field with a non-hex character is
            // reported as not hex rather than too long.
            if (field.size() > 4)
                return Problem(ProblemCode::Ipv6GroupTooLong, {std::string(field)});
            out.push_back(static_cast<std::uint16_t>(group));
        }
        if (out.size() > 8)
            return Problem(ProblemCode::Ipv6MoreThanEightGroups);
        if (last)
            return std::nullopt;
        pos = colon + 1;
    }
}

std::variant<uint128, Problem> ReadIpv6(std::string_view text)
{
    // Searching again from one past the first gap also catches ":::", where the second "::" starts
    // one place later.
    const std::size_t gap = text.find("::");
    if (gap != std::string_view::npos && text.find("::", gap + 1) != std::string_view::npos)
        return Problem(ProblemCode::Ipv6TwoGaps);

    std::vector<std::uint16_t> head;
    std::vector<std::uint16_t> tail;
    const bool hasGap = gap != std::string_view::npos;
    // With a gap, an embedded IPv4 part can only be in the tail, so the head never allows it.
    std::optional<Problem> problem = ReadGroups(hasGap ? text.substr(0, gap) : text, !hasGap, head);
    if (!problem && hasGap)
        problem = ReadGroups(text.substr(gap + 2), true, tail);
    if (problem)
        return std::move(*problem);

    // With a gap there may be at most seven groups, so "::" always replaces at least one; without
    // a gap there must be exactly eight. An embedded IPv4 field counts as two groups.
    const std::size_t groups = head.size() + tail.size();
    // "::" stands for at least one group of zeros (RFC 4291, section 2.2).
    if (hasGap ? groups > 7 : groups != 8)
        return Problem(hasGap ? ProblemCode::Ipv6GapWithEightGroups
                              : ProblemCode::Ipv6NotEightGroups);

    uint128 value = 0;
    for (const auto group : head)
        value = value << 16 | group;
    // The head is moved up by the number of groups it lacks. For "2001:db8::1", the head 2001, db8
    // is shifted up 96 bits and the tail 1 fills the lowest group. An empty head is skipped
    // because its shift would be 128 bits, the full width of the value.
    if (!head.empty())
        value <<= 16 * (8 - head.size()); // the head's groups to the top
    for (std::size_t i = 0; i < tail.size(); ++i)
        value |= uint128{tail[i]} << (16 * (tail.size() - 1 - i));
    return value;
}

char* WriteIpv6(uint128 value, char* out, AddressRole role)
{
    // RFC 5952, section 5: an IPv4-mapped address keeps its IPv4 part in dotted form.
    if (role == AddressRole::Address && value >> 32 == 0xffff) {
        constexpr std::string_view mapped = "::ffff:";
        out = std::copy(mapped.begin(), mapped.end(), out);
        return PutDottedQuad(out, static_cast<std::uint32_t>(value));
    }
    const auto high = static_cast<std::uint64_t>(value >> 64);
    const auto low = static_cast<std::uint64_t>(value);
    unsigned groups[8];
    unsigned zeros = 0;
    for (unsigned i = 0; i < 4; ++i) {
        groups[i] = static_cast<unsigned>(high >> (48 - 16 * i)) & 0xFFFF;
        groups[i + 4] = static_cast<unsigned>(low >> (48 - 16 * i)) & 0xFFFF;
    }
    // Bit i of zeros is set when group i is 0, and the table maps that mask to the run to
    // compress. A run of length 0 means nothing is compressed.
    for (unsigned i = 0; i < 8; ++i)
        zeros |= static_cast<unsigned>(groups[i] == 0) << i;
    const ZeroRun run = kZeroRuns[zeros];
    // Each group is written with its colon; the one after the last group is taken back.
    auto putGroups = [&](unsigned from, unsigned to) {
        for (unsigned i = from; i < to; ++i)
            out = PutGroup(out, groups[i]);
    };
    if (run.length == 0) {
        putGroups(0, 8);
        return out - 1;
    }
    // Each group comes out with a trailing colon, so the gap needs one more colon, plus a leading
    // one when it starts at group 0. With a run of length 5 at group 2, "2001:db8:" + ":" + "1:"
    // minus its last colon gives "2001:db8::1". A run that reaches group 8 ends the text at "::".
    if (run.start == 0)
        *out++ = ':';
    putGroups(0, run.start);
    *out++ = ':';
    const unsigned after = run.start + run.length;
    if (after == 8)
        return out;
    putGroups(after, 8);
    return out - 1;
}

} // namespace

AddressCount operator+(AddressCount a, AddressCount b)
{
    // Any carry out of 128 bits is returned as 2^128. For example, 2^127 + 2^127 wraps the low
    // part to 0, which is below a.low, so the flag is set.
    if (a.twoTo128 || b.twoTo128)
        return {0, true};
    const uint128 sum = a.low + b.low;
    if (sum < a.low)
        return {0, true};
    return {sum, false};
}

AddressCount operator-(AddressCount a, AddressCount b)
{
    // 2^128 minus a nonzero b is computed as 0 - b modulo 2^128; for b = 1 that is all ones, which
    // is 2^128 - 1.
    if (a.twoTo128) {
        if (b.twoTo128)
            return {};
        if (b.low == 0)
            return a;
        return {uint128{0} - b.low, false}; // 2^128 - b, computed modulo 2^128
    }
    return {a.low - b.low, false};
}

bool operator<(AddressCount a, AddressCount b)
{
    // A flagged count is larger than any unflagged one, because an unflagged low part is always
    // below 2^128.
    if (a.twoTo128 != b.twoTo128)
        return b.twoTo128;
    return a.low < b.low;
}

AddressCount PowerOfTwo(int exponent)
{
    // 2^128, the size of an IPv6 /0, does not fit in the low part, so it sets the flag instead.
    if (exponent >= 128)
        return {0, true};
    return {uint128{1} << exponent, false};
}

char* WriteDecimal(uint128 value, char* out)
{
    // Digits are written backward from the end of a 40-byte buffer; the largest 128-bit value has
    // 39 digits.
    char digits[40];
    char* at = digits + sizeof digits;
    // Nineteen digits at a time in 64-bit arithmetic; a 128-bit division per digit is slow.
    constexpr std::uint64_t kChunk = 10'000'000'000'000'000'000ULL;
    while (value >= kChunk) {
        std::uint64_t part = static_cast<std::uint64_t>(value % kChunk);
        value /= kChunk;
        // Every full chunk yields exactly 19 digits, leading zeros included, because more digits
        // sit above it. Only the top part, written by the loop below, drops its leading zeros, and
        // it always writes at least one digit, so 0 becomes "0".
        for (int k = 0; k < 19; ++k) {
            *--at = static_cast<char>('0' + part % 10);
            part /= 10;
        }
    }
    std::uint64_t rest = static_cast<std::uint64_t>(value);
    do {
        *--at = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    // No terminator is written; the returned pointer marks the end of the digits.
    const std::size_t length = static_cast<std::size_t>(digits + sizeof digits - at);
    std::memcpy(out, at, length);
    return out + length;
}

char* WriteDecimal(const AddressCount& count, char* out)
{
    if (!count.twoTo128)
        return WriteDecimal(count.low, out);
    constexpr std::string_view kTwoTo128 = "340282366920938463463374607431768211456";
    std::memcpy(out, kTwoTo128.data(), kTwoTo128.size());
    return out + kTwoTo128.size();
}

std::string ToDecimal(AddressCount count)
{
    char buffer[40];
    return std::string(buffer, WriteDecimal(count, buffer));
}

AddressOrError ParseAddress(std::string_view text)
{
    // Refusals come in a fixed order: empty, too long, zone, prefix, then the family's own reader.
    // So "fe80::1%eth0" is refused for its zone before its groups are read.
    text = TrimBlanks(text);
    if (text.empty())
        return Problem(ProblemCode::AddressEmpty);
    if (text.size() > kMaxAddressInput)
        return Problem(ProblemCode::AddressTooLong);
    if (text.find('%') != std::string_view::npos)
        return Problem(ProblemCode::AddressHasZone);
    if (text.find('/') != std::string_view::npos)
        return Problem(ProblemCode::AddressHasPrefix);
    // Without a dot or a colon only a number could still be an address cut short ("192"), and
    // is answered as one; any other text ("this is garbage") is no address at all, and an
    // octet count would be the wrong thing to tell about it.
    if (text.find_first_of(".:") == std::string_view::npos && !AllDigits(text))
        return Problem(ProblemCode::NotAnAddress, {std::string(text)});
    // Any colon makes the text IPv6, so a text that mixes colons and dots is read by the IPv6
    // reader.
    if (text.find(':') != std::string_view::npos) {
        auto v6 = ReadIpv6(text);
        if (auto* problem = std::get_if<Problem>(&v6))
            return std::move(*problem);
        return IpAddress{Family::V6, std::get<uint128>(v6)};
    }
    const auto v4 = ReadDottedQuad(text);
    if (const auto* refusal = std::get_if<DottedRefusal>(&v4))
        return DottedProblem(DottedText::Ipv4Address, *refusal);
    return IpAddress{Family::V4, std::get<std::uint32_t>(v4)};
}

char* WriteAddress(const IpAddress& address, char* out, AddressRole role)
{
    if (address.family == Family::V4)
        return PutDottedQuad(out, static_cast<std::uint32_t>(address.value));
    return WriteIpv6(address.value, out, role);
}

std::string FormatAddress(const IpAddress& address, AddressRole role)
{
    char buffer[kAddressRoom];
    return std::string(buffer, WriteAddress(address, buffer, role));
}

std::string AddressBits(const IpAddress& address)
{
    const int bits = FamilyBits(address.family);
    std::string out(static_cast<std::size_t>(bits), '0');
    for (int i = 0; i < bits; ++i)
        if ((address.value >> (bits - 1 - i)) & 1)
            out[static_cast<std::size_t>(i)] = '1';
    return out;
}

} // namespace quorvel
