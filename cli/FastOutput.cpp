/*
 * Implements FastOutput's buffered standard output and UpperHalfText's cached IPv6 text for
 * /64-or-shorter subnets. Writers append into one fixed buffer, and room() flushes it once fewer
 * than kMaxPiece bytes are left. flush() runs the bytes through the terminal encoder, if there is
 * one, before writing them. The first write error stays in m_error, and finish() turns it into the
 * exit status after sending the encoder's remaining bytes. UpperHalfText::set must come before
 * putNetwork or putLast.
 */
#include "FastOutput.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "Output.h"
#include "address/Ipv6GroupText.h"

namespace quorvel::cli {

namespace {

// Large enough that writes are few, small enough that its pages are soon touched: page faults
// were a visible part of short runs.
constexpr std::size_t kBufferSize = 256 << 10;

} // namespace

void UpperHalfText::set(std::uint64_t high)
{
    m_high = high;
    // Bits 16 to 63 of `high`: groups g0, g1 and g2. The initial m_top of all ones exceeds any
    // 48-bit value, so the first call always formats them.
    const std::uint64_t top = high >> 16;
    if (top != m_top) {
        m_top = top;
        const auto g0 = static_cast<unsigned>(top >> 32) & 0xFFFF;
        const auto g1 = static_cast<unsigned>(top >> 16) & 0xFFFF;
        const auto g2 = static_cast<unsigned>(top) & 0xFFFF;
        // Two adjacent zero groups among g0 to g2 would be shortened to "::" elsewhere, e.g.
        // 2001:0:0, so such subnets take the WriteAddress path.
        m_topPlain = !(g0 == 0 && g1 == 0) && !(g1 == 0 && g2 == 0);
        char* at = PutGroup(PutGroup(PutGroup(m_topText, g0), g1), g2);
        m_topLength = static_cast<std::size_t>(at - m_topText);
    }
    const auto g3 = static_cast<unsigned>(high) & 0xFFFF;
    // With the fourth group zero the network's "::" would start earlier; such subnets are few.
    m_plain = m_topPlain && g3 != 0;
    char group[8] = {};
    const auto groupLength = static_cast<std::size_t>(PutGroup(group, g3) - group);
    // The group text, at most five bytes with its colon, is kept in a register-sized word so
    // putNetwork can copy it without rereading fresh stores.
    std::memcpy(&m_group, group, sizeof m_group);
    m_length = m_topLength + groupLength;
}

char* UpperHalfText::putNetwork(char* out) const
{
    // Subnets whose groups hold a run of zeros are written in full compressed form.
    if (!m_plain)
        return WriteAddress({Family::V6, uint128{m_high} << 64}, out);
    // Copying a fixed 16 bytes lets the copy be done without a length; the surplus is overwritten
    // by the next copy, which lands at m_topLength.
    std::memcpy(out, m_topText, 16); // "g0:g1:g2:" is at most 15 bytes
    std::memcpy(out + m_topLength, &m_group, sizeof m_group);
    // Appends the second colon of "::". For example, high 0x20010db800010002 gives
    // "2001:db8:1:2::".
    out[m_length] = ':';
    return out + m_length + 1;
}

char* UpperHalfText::putLast(char* out) const
{
    if (!m_plain)
        return WriteAddress({Family::V6, uint128{m_high} << 64 | ~std::uint64_t{0}}, out);
    std::memcpy(out, m_topText, 16);
    std::memcpy(out + m_topLength, &m_group, sizeof m_group);
    // The 20 bytes include the terminating NUL, but only 19 are counted, so the next write
    // overwrites it. The example subnet ends at 2001:db8:1:2:ffff:ffff:ffff:ffff.
    std::memcpy(out + m_length, "ffff:ffff:ffff:ffff", 20);
    return out + m_length + 19;
}

FastOutput::FastOutput(const Console& console, ListFormat format)
    : m_console(console), m_buffer(std::make_unique_for_overwrite<char[]>(kBufferSize)),
      m_end(m_buffer.get() + kBufferSize), m_at(m_buffer.get())
{
    // Only people's text is re-encoded; csv and json bytes go out as UTF-8.
    if (format == ListFormat::Text && console.encoding != TextEncoding::Utf8)
        m_encoder = std::make_unique<TerminalEncoder>(console.encoding);
}

FastOutput::~FastOutput() = default;

void FastOutput::send(std::string_view bytes)
{
    WriteBytes(m_console.out, bytes, m_error);
}

void FastOutput::flush()
{
    const std::string_view text(m_buffer.get(), static_cast<std::size_t>(m_at - m_buffer.get()));
    // Encodes one buffer at a time; the encoder's leftover output comes from finish() at the end.
    send(m_encoder ? m_encoder->encode(text) : text);
    m_at = m_buffer.get();
}

bool FastOutput::room()
{
    if (static_cast<std::size_t>(m_end - m_at) < kMaxPiece)
        flush();
    // The buffer is emptied even after a failed write, so callers may keep writing; the false
    // result only tells them to stop.
    return m_error == 0;
}

void FastOutput::put(std::string_view text)
{
    // An empty view may hold a null pointer, which memcpy must not be given even for 0 bytes.
    if (text.empty())
        return;
    // Text longer than the space left is copied in buffer-sized parts, flushing after each, so any
    // length fits.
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
    // room() guarantees the kMaxPiece bytes the formatter writes straight into the buffer.
    room();
    m_at = WriteAddress(address, m_at);
}

void FastOutput::network(const IpNetwork& network)
{
    room();
    m_at = WriteNetwork(network, m_at);
}

void FastOutput::number(uint128 value)
{
    room();
    m_at = WriteDecimal(value, m_at);
}

void FastOutput::count(const AddressCount& count)
{
    room();
    m_at = WriteDecimal(count, m_at);
}

int FastOutput::finish()
{
    // Order matters: buffered text first, then the encoder's tail, then the status of all writes.
    flush();
    if (m_encoder)
        send(m_encoder->finish());
    return FinishOutput(m_console, m_error);
}

} // namespace quorvel::cli
