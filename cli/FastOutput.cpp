#include "FastOutput.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "OctetText.h"

namespace quorvel::cli {

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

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

char* PutHexGroup(char* out, unsigned group)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    int shift = 12;
    while (shift > 0 && (group >> shift) == 0)
        shift -= 4;
    for (; shift >= 0; shift -= 4)
        *out++ = kDigits[(group >> shift) & 0xF];
    return out;
}

char* PutIpv6(char* out, uint128 value)
{
    unsigned groups[8];
    for (int i = 0; i < 8; ++i)
        groups[i] = static_cast<unsigned>(value >> (112 - 16 * i)) & 0xFFFF;
    // The longest run of zero groups, the first of equal ones, is shortened to "::" when it is
    // longer than one group (RFC 5952, 4.2).
    int bestStart = -1, bestLength = 1;
    for (int i = 0; i < 8;) {
        if (groups[i] != 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < 8 && groups[j] == 0)
            ++j;
        if (j - i > bestLength) {
            bestStart = i;
            bestLength = j - i;
        }
        i = j;
    }
    for (int i = 0; i < 8; ++i) {
        if (i == bestStart) {
            *out++ = ':';
            *out++ = ':';
            i += bestLength - 1;
            continue;
        }
        if (i > 0 && i != bestStart + bestLength)
            *out++ = ':';
        out = PutHexGroup(out, groups[i]);
    }
    return out;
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

FastOutput::FastOutput(const Console& console)
    : m_console(console), m_buffer(std::make_unique<char[]>(kBufferSize)),
      m_end(m_buffer.get() + kBufferSize), m_at(m_buffer.get())
{
}

void FastOutput::flush()
{
    const std::size_t size = static_cast<std::size_t>(m_at - m_buffer.get());
    if (size != 0 && !m_failed && std::fwrite(m_buffer.get(), 1, size, m_console.out) != size)
        m_failed = true;
    m_at = m_buffer.get();
}

bool FastOutput::room()
{
    if (static_cast<std::size_t>(m_end - m_at) < kMaxPiece)
        flush();
    return !m_failed;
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
    if (count.twoTo128)
        put("340282366920938463463374607431768211456");
    else
        number(count.low);
}

int FastOutput::finish()
{
    flush();
    if (std::fflush(m_console.out) != 0 || std::ferror(m_console.out))
        m_failed = true;
    if (m_failed) {
        std::fputs("quorvel-cli: error writing to standard output\n", m_console.err);
        return kRefused;
    }
    return 0;
}

} // namespace quorvel::cli
