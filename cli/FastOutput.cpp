#include "FastOutput.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "OctetText.h"
#include "Output.h"

namespace quorvel::cli {

namespace {

// Large enough that writes are few, small enough that its pages are soon touched: page faults
// were a visible part of short runs.
constexpr std::size_t kBufferSize = 256 << 10;

char* PutIpv4(char* out, std::uint32_t value)
{
    for (int shift = 24; shift > 0; shift -= 8) {
        const OctetText& t = kOctetTexts[(value >> shift) & 0xFF];
        std::memcpy(out, t.text, 4); // the digits and the dot after them
        out += t.length + 1;
    }
    const OctetText& t = kOctetTexts[value & 0xFF];
    std::memcpy(out, t.text, 4); // the byte after the digits is overwritten by the caller
    return out + t.length;
}

// The two lower-case hex digits of every byte, in memory order.
constexpr std::array<std::uint16_t, 256> MakeHexPairs()
{
    constexpr char kDigits[] = "0123456789abcdef";
    std::array<std::uint16_t, 256> pairs{};
    for (unsigned b = 0; b < 256; ++b)
        pairs[b] =
            std::endian::native == std::endian::little
                ? static_cast<std::uint16_t>(static_cast<unsigned char>(kDigits[b >> 4]) |
                                             static_cast<unsigned char>(kDigits[b & 0xF]) << 8)
                : static_cast<std::uint16_t>(static_cast<unsigned char>(kDigits[b >> 4]) << 8 |
                                             static_cast<unsigned char>(kDigits[b & 0xF]));
    return pairs;
}

constexpr std::array<std::uint16_t, 256> kHexPairs = MakeHexPairs();

// The groups below 0x1000 (one to three digits) with their colon, ready to copy: 32 KiB.
struct ShortGroup {
    char text[7];
    std::uint8_t length; // digits and colon
};
static_assert(sizeof(ShortGroup) == 8);

constexpr std::array<ShortGroup, 0x1000> MakeShortGroups()
{
    constexpr char kDigits[] = "0123456789abcdef";
    std::array<ShortGroup, 0x1000> groups{};
    for (unsigned g = 0; g < 0x1000; ++g) {
        ShortGroup& s = groups[g];
        const unsigned digits = g >= 0x100 ? 3 : g >= 0x10 ? 2 : 1;
        for (unsigned k = 0; k < digits; ++k)
            s.text[k] = kDigits[(g >> (4 * (digits - 1 - k))) & 0xF];
        s.text[digits] = ':';
        s.length = static_cast<std::uint8_t>(digits + 1);
    }
    return groups;
}

constexpr std::array<ShortGroup, 0x1000> kShortGroups = MakeShortGroups();

// One 16-bit group without leading zeros, and the colon after it, as one 8-byte store (the bytes
// after the colon are overwritten by what follows). Returns the end after the colon.
char* PutGroup(char* out, unsigned group)
{
    if (group < 0x1000) {
        const ShortGroup& s = kShortGroups[group];
        std::memcpy(out, &s, sizeof s);
        return out + s.length;
    }
    const std::uint16_t first = kHexPairs[group >> 8];
    const std::uint16_t second = kHexPairs[group & 0xFF];
    std::memcpy(out, &first, 2);
    std::memcpy(out + 2, &second, 2);
    out[4] = ':';
    return out + 5;
}

// For every set of zero groups (bit k: group k is zero), the run that "::" replaces: the
// longest, the first of equal ones, and only when longer than one group (RFC 5952, 4.2).
struct ZeroRun {
    std::uint8_t start = 8;
    std::uint8_t length = 0;
};

constexpr std::array<ZeroRun, 256> MakeZeroRuns()
{
    std::array<ZeroRun, 256> runs{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        ZeroRun best;
        for (unsigned i = 0; i < 8;) {
            unsigned j = i;
            while (j < 8 && (mask >> j & 1))
                ++j;
            if (j - i >= 2 && j - i > best.length)
                best = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j - i)};
            i = j == i ? i + 1 : j;
        }
        runs[mask] = best;
    }
    return runs;
}

constexpr std::array<ZeroRun, 256> kZeroRuns = MakeZeroRuns();

char* PutIpv6(char* out, uint128 value)
{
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

char* PutAddress(char* out, const IpAddress& address)
{
    if (address.family == Family::V4)
        return PutIpv4(out, static_cast<std::uint32_t>(address.value));
    // ::/96 and ::ffff:0:0/96 may be written with a dotted tail; the core decides how.
    const uint128 high = address.value >> 32;
    if (high == 0 || high == 0xFFFF) {
        const std::string text = FormatAddress(address);
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    }
    return PutIpv6(out, address.value);
}

void UpperHalfText::set(std::uint64_t high)
{
    m_high = high;
    const std::uint64_t top = high >> 16;
    if (top != m_top) {
        m_top = top;
        const auto g0 = static_cast<unsigned>(top >> 32) & 0xFFFF;
        const auto g1 = static_cast<unsigned>(top >> 16) & 0xFFFF;
        const auto g2 = static_cast<unsigned>(top) & 0xFFFF;
        m_topPlain = !(g0 == 0 && g1 == 0) && !(g1 == 0 && g2 == 0);
        char* at = PutGroup(PutGroup(PutGroup(m_topText, g0), g1), g2);
        m_topLength = static_cast<std::size_t>(at - m_topText);
    }
    const auto g3 = static_cast<unsigned>(high) & 0xFFFF;
    // With the fourth group zero the network's "::" would start earlier; such subnets are few.
    m_plain = m_topPlain && g3 != 0;
    std::size_t groupLength;
    if (g3 < 0x1000) {
        std::memcpy(&m_group, &kShortGroups[g3], sizeof m_group);
        groupLength = kShortGroups[g3].length;
    } else {
        char text[8] = {};
        const std::uint16_t first = kHexPairs[g3 >> 8];
        const std::uint16_t second = kHexPairs[g3 & 0xFF];
        std::memcpy(text, &first, 2);
        std::memcpy(text + 2, &second, 2);
        text[4] = ':';
        std::memcpy(&m_group, text, sizeof m_group);
        groupLength = 5;
    }
    m_length = m_topLength + groupLength;
}

char* UpperHalfText::putNetwork(char* out) const
{
    if (!m_plain)
        return PutAddress(out, {Family::V6, uint128{m_high} << 64});
    std::memcpy(out, m_topText, 16); // "g0:g1:g2:" is at most 15 bytes
    std::memcpy(out + m_topLength, &m_group, sizeof m_group);
    out[m_length] = ':';
    return out + m_length + 1;
}

char* UpperHalfText::putLast(char* out) const
{
    if (!m_plain)
        return PutAddress(out, {Family::V6, uint128{m_high} << 64 | ~std::uint64_t{0}});
    std::memcpy(out, m_topText, 16);
    std::memcpy(out + m_topLength, &m_group, sizeof m_group);
    std::memcpy(out + m_length, "ffff:ffff:ffff:ffff", 20);
    return out + m_length + 19;
}

char* PutNumber(char* out, uint128 value)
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

char* PutCount(char* out, const AddressCount& count)
{
    if (!count.twoTo128)
        return PutNumber(out, count.low);
    constexpr std::string_view kTwoTo128 = "340282366920938463463374607431768211456";
    std::memcpy(out, kTwoTo128.data(), kTwoTo128.size());
    return out + kTwoTo128.size();
}

FastOutput::FastOutput(const Console& console, Bytes bytes)
    : m_console(console), m_buffer(std::make_unique_for_overwrite<char[]>(kBufferSize)),
      m_end(m_buffer.get() + kBufferSize), m_at(m_buffer.get())
{
    if (bytes == Bytes::Terminal && console.encoding != TextEncoding::Utf8)
        m_encoder = std::make_unique<TerminalEncoder>(console.encoding);
}

FastOutput::~FastOutput() = default;

void FastOutput::send(std::string_view bytes)
{
    if (bytes.empty() || m_error != 0)
        return;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_console.out) != bytes.size())
        m_error = errno != 0 ? errno : EIO;
}

void FastOutput::flush()
{
    const std::string_view text(m_buffer.get(), static_cast<std::size_t>(m_at - m_buffer.get()));
    send(m_encoder ? m_encoder->encode(text) : text);
    m_at = m_buffer.get();
}

bool FastOutput::room()
{
    if (static_cast<std::size_t>(m_end - m_at) < kMaxPiece)
        flush();
    return m_error == 0;
}

void FastOutput::put(std::string_view text)
{
    while (text.size() > static_cast<std::size_t>(m_end - m_at)) {
        const std::size_t part = static_cast<std::size_t>(m_end - m_at);
        std::memcpy(m_at, text.data(), part);
        m_at += part;
        text.remove_prefix(part);
        flush();
    }
    std::memcpy(m_at, text.data(), text.size());
    m_at += text.size();
}

void FastOutput::put(char c)
{
    if (m_at == m_end)
        flush();
    *m_at++ = c;
}

void FastOutput::address(const IpAddress& address)
{
    room();
    m_at = PutAddress(m_at, address);
}

void FastOutput::number(uint128 value)
{
    room();
    m_at = PutNumber(m_at, value);
}

void FastOutput::count(const AddressCount& count)
{
    room();
    m_at = PutCount(m_at, count);
}

int FastOutput::finish()
{
    flush();
    if (m_encoder)
        send(m_encoder->finish());
    errno = 0;
    if (std::fflush(m_console.out) != 0 && m_error == 0)
        m_error = errno != 0 ? errno : EIO;
    if (std::ferror(m_console.out) && m_error == 0)
        m_error = EIO;
    return m_error == 0 ? 0 : WriteFailed(m_console, m_error);
}

} // namespace quorvel::cli
