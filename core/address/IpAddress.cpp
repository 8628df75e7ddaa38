#include "address/IpAddress.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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

std::string Quoted(std::string_view text)
{
    std::string out = "“";
    out += text;
    out += "”";
    return out;
}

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
std::string ReadGroups(std::string_view text, bool ipv4Allowed, std::vector<std::uint16_t>& out)
{
    if (text.empty())
        return {};
    std::size_t pos = 0;
    while (true) {
        const std::size_t colon = text.find(':', pos);
        const bool last = colon == std::string_view::npos;
        const std::string_view field =
            text.substr(pos, last ? std::string_view::npos : colon - pos);
        if (field.empty())
            return "IPv6 地址中有多余的冒号";
        if (field.find('.') != std::string_view::npos) {
            if (!last || !ipv4Allowed)
                return "内嵌的 IPv4 地址只能写在 IPv6 地址末尾";
            auto v4 = ReadDottedQuad(field, "内嵌的 IPv4 地址", "::ffff:192.0.2.1");
            if (auto* error = std::get_if<std::string>(&v4))
                return std::move(*error);
            const auto value = std::get<std::uint32_t>(v4);
            out.push_back(static_cast<std::uint16_t>(value >> 16));
            out.push_back(static_cast<std::uint16_t>(value & 0xffff));
        } else {
            unsigned group = 0;
            for (const char c : field) {
                const int digit = HexDigit(c);
                if (digit < 0)
                    return "IPv6 地址段" + Quoted(field) + "不是十六进制数";
                group = group << 4 | static_cast<unsigned>(digit);
            }
            if (field.size() > 4)
                return "IPv6 地址段" + Quoted(field) + "超过 4 位十六进制数";
            out.push_back(static_cast<std::uint16_t>(group));
        }
        if (out.size() > 8)
            return "IPv6 地址多于 8 段";
        if (last)
            return {};
        pos = colon + 1;
    }
}

std::variant<uint128, std::string> ReadIpv6(std::string_view text)
{
    const std::size_t gap = text.find("::");
    if (gap != std::string_view::npos && text.find("::", gap + 1) != std::string_view::npos)
        return std::string("IPv6 地址中只能有一处“::”");

    std::vector<std::uint16_t> head;
    std::vector<std::uint16_t> tail;
    const bool hasGap = gap != std::string_view::npos;
    std::string error = ReadGroups(hasGap ? text.substr(0, gap) : text, !hasGap, head);
    if (error.empty() && hasGap)
        error = ReadGroups(text.substr(gap + 2), true, tail);
    if (!error.empty())
        return error;

    const std::size_t groups = head.size() + tail.size();
    // "::" stands for at least one group of zeros (RFC 4291, section 2.2).
    if (hasGap ? groups > 7 : groups != 8)
        return std::string(hasGap ? "IPv6 地址用了“::”却已有 8 段"
                                  : "IPv6 地址应为 8 段，或用“::”省略连续的 0");

    uint128 value = 0;
    for (const auto group : head)
        value = value << 16 | group;
    if (!head.empty())
        value <<= 16 * (8 - head.size()); // the head's groups to the top
    for (std::size_t i = 0; i < tail.size(); ++i)
        value |= uint128{tail[i]} << (16 * (tail.size() - 1 - i));
    return value;
}

char* WriteIpv6(uint128 value, char* out)
{
    // RFC 5952, section 5: an IPv4-mapped address keeps its IPv4 part in dotted form.
    if (value >> 32 == 0xffff) {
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

std::variant<std::uint32_t, std::string>
ReadDottedQuad(std::string_view text, std::string_view what, std::string_view example)
{
    const auto dots = std::count(text.begin(), text.end(), '.');
    if (dots > 3)
        return std::string(what) + "多于 4 段";
    if (dots < 3)
        return std::string(what) + "应为 4 段，如 " + std::string(example);
    std::uint32_t value = 0;
    std::size_t pos = 0;
    for (int part = 1; part <= 4; ++part) {
        const std::size_t dot = text.find('.', pos);
        const std::string_view octet =
            text.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
        if (octet.empty())
            return std::string(what) + "第 " + std::to_string(part) + " 段为空";
        // Leading zeros are read as decimal, as everywhere else in the tool; more than three
        // digits is no octet anyone types.
        if (!AllDigits(octet))
            return std::string(what) + "第 " + std::to_string(part) + " 段" + Quoted(octet) +
                   "不是 0 到 255 的数";
        if (octet.size() > 3)
            return std::string(what) + "第 " + std::to_string(part) + " 段" + Quoted(octet) +
                   "多于 3 位";
        unsigned v = 0;
        for (const char c : octet)
            v = v * 10 + static_cast<unsigned>(c - '0');
        if (v > 255)
            return std::string(what) + "第 " + std::to_string(part) + " 段" + Quoted(octet) +
                   "超出 0 到 255";
        value = value << 8 | v;
        pos = dot + 1;
    }
    return value;
}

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
        while (p < end && p - start < 4 && static_cast<unsigned>(*p - '0') < 10)
            octet = octet * 10 + static_cast<unsigned>(*p++ - '0');
        if (p == start || p - start > 3 || octet > 255)
            return false;
        value = value << 8 | octet;
    }
    int length = 32;
    if (p != end) {
        if (*p != '/')
            return false;
        const char* start = ++p;
        length = 0;
        while (p < end && p - start < 3 && static_cast<unsigned>(*p - '0') < 10)
            length = length * 10 + (*p++ - '0');
        if (p == start || p - start > 2 || length > 32 || p != end)
            return false;
    }
    address = value;
    prefix = length;
    return true;
}

AddressCount operator+(AddressCount a, AddressCount b)
{
    if (a.twoTo128 || b.twoTo128)
        return {0, true};
    const uint128 sum = a.low + b.low;
    if (sum < a.low)
        return {0, true};
    return {sum, false};
}

AddressCount operator-(AddressCount a, AddressCount b)
{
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
    if (a.twoTo128 != b.twoTo128)
        return b.twoTo128;
    return a.low < b.low;
}

AddressCount PowerOfTwo(int exponent)
{
    if (exponent >= 128)
        return {0, true};
    return {uint128{1} << exponent, false};
}

char* WriteDecimal(uint128 value, char* out)
{
    char digits[40];
    char* at = digits + sizeof digits;
    // Nineteen digits at a time in 64-bit arithmetic; a 128-bit division per digit is slow.
    constexpr std::uint64_t kChunk = 10'000'000'000'000'000'000ULL;
    while (value >= kChunk) {
        std::uint64_t part = static_cast<std::uint64_t>(value % kChunk);
        value /= kChunk;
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
    text = TrimBlanks(text);
    if (text.empty())
        return std::string("请输入 IP 地址");
    if (text.size() > kMaxAddressInput)
        return std::string("地址过长");
    if (text.find('%') != std::string_view::npos)
        return std::string("不支持带区域标识（%）的地址");
    if (text.find('/') != std::string_view::npos)
        return std::string("此处只填地址，不带“/”前缀");
    if (text.find(':') != std::string_view::npos) {
        auto v6 = ReadIpv6(text);
        if (auto* error = std::get_if<std::string>(&v6))
            return std::move(*error);
        return IpAddress{Family::V6, std::get<uint128>(v6)};
    }
    auto v4 = ReadDottedQuad(text, "IPv4 地址", "192.168.1.1");
    if (auto* error = std::get_if<std::string>(&v4))
        return std::move(*error);
    return IpAddress{Family::V4, std::get<std::uint32_t>(v4)};
}

char* WriteAddress(const IpAddress& address, char* out)
{
    if (address.family == Family::V4)
        return PutDottedQuad(out, static_cast<std::uint32_t>(address.value));
    return WriteIpv6(address.value, out);
}

std::string FormatAddress(const IpAddress& address)
{
    char buffer[kAddressRoom];
    return std::string(buffer, WriteAddress(address, buffer));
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
