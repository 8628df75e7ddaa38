#include "FastOutput.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "Ipv6GroupText.h"
#include "Output.h"

namespace quorvel::cli {

namespace {

// Large enough that writes are few, small enough that its pages are soon touched: page faults
// were a visible part of short runs.
constexpr std::size_t kBufferSize = 256 << 10;

} // namespace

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
    char group[8] = {};
    const auto groupLength = static_cast<std::size_t>(PutGroup(group, g3) - group);
    std::memcpy(&m_group, group, sizeof m_group);
    m_length = m_topLength + groupLength;
}

char* UpperHalfText::putNetwork(char* out) const
{
    if (!m_plain)
        return WriteAddress({Family::V6, uint128{m_high} << 64}, out);
    std::memcpy(out, m_topText, 16); // "g0:g1:g2:" is at most 15 bytes
    std::memcpy(out + m_topLength, &m_group, sizeof m_group);
    out[m_length] = ':';
    return out + m_length + 1;
}

char* UpperHalfText::putLast(char* out) const
{
    if (!m_plain)
        return WriteAddress({Family::V6, uint128{m_high} << 64 | ~std::uint64_t{0}}, out);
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
    m_at = WriteAddress(address, m_at);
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
    return FinishOutput(m_console, m_error);
}

} // namespace quorvel::cli
