/*
 * Builds the text of each subnet's network address in a classful plan: the typed network octets,
 * then the host octets computed from the subnet number shifted past the remaining host bits.
 * appendLine and line build one address at a time. writeLines and writeText stream a range of
 * lines through one reusable chunk buffer to a sink. textSize predicts the byte length of the text
 * writeText produces. The constructor leaves m_size at zero for any shape it does not accept, and
 * every method then produces nothing. ByteToBin builds the same kind of text from a bit pattern
 * instead.
 */
#include "classful/SubnetList.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "address/OctetText.h"
#include "classful/BitString.h"

namespace quorvel {

namespace {

// Lines are gathered into blocks of about this size, so the sink is called once per block rather
// than once per line.
constexpr std::size_t kChunkSize = 64 * 1024;

bool IsClassHostBits(int h)
{
    return h == 24 || h == 16 || h == 8;
}

// Writes the computed octets of a host part of `Octets` octets, dot-separated; returns the end.
template <int Octets> char* PutOctets(char* out, std::uint32_t hostPart)
{
    for (int k = Octets - 1; k >= 0; --k) {
        const OctetText& t = kOctetTexts[(hostPart >> (8 * k)) & 0xFF];
        std::memcpy(out, t.text, 4); // fixed-size copy; only `length` bytes are kept
        out += t.length;
        if (k > 0)
            *out++ = '.';
    }
    return out;
}

template <int Octets>
void WriteRange(std::string_view prefix, int shift, std::size_t first, std::size_t last,
                std::string_view lineEnd, const SubnetList::Sink& sink)
{
    // Room for the longest line plus the 4-byte octet copies that may run past its end.
    const std::size_t lineMax = prefix.size() + Octets * 4 + lineEnd.size() + 4;
    // The buffer always has room for at least two lines, so flushAt lies inside the buffer even
    // when a long prefix or line end exceeds the chunk size.
    const std::size_t capacity = std::max(kChunkSize, 2 * lineMax);
    const auto buffer = std::make_unique<char[]>(capacity);
    char* const begin = buffer.get();
    char* const flushAt = begin + capacity - lineMax;
    char* out = begin;
    for (std::size_t i = first; i < last; ++i) {
        // Past flushAt, fewer than lineMax bytes remain, so the buffer is flushed before writing a
        // line that might overrun it.
        if (out > flushAt) {
            sink(std::string_view(begin, static_cast<std::size_t>(out - begin)));
            out = begin;
        }
        std::memcpy(out, prefix.data(), prefix.size());
        out += prefix.size();
        out = PutOctets<Octets>(out, static_cast<std::uint32_t>(i) << shift);
        std::memcpy(out, lineEnd.data(), lineEnd.size());
        out += lineEnd.size();
    }
    // Sends the last, partly filled block. An empty range never calls the sink.
    if (out != begin)
        sink(std::string_view(begin, static_cast<std::size_t>(out - begin)));
}

} // namespace

SubnetList::SubnetList(std::string o1, std::string o2, std::string o3, int classHostBits,
                       int subnetBits)
    : m_o1(std::move(o1)), m_o2(std::move(o2)), m_o3(std::move(o3)), m_classHostBits(classHostBits),
      m_subnetBits(subnetBits)
{
    // Only a classful host part holding all the subnet bits makes a list; anything else is empty
    // rather than a list of addresses that do not exist.
    if (IsClassHostBits(classHostBits) && subnetBits >= 0 && subnetBits <= classHostBits)
        m_size = std::size_t{1} << subnetBits;
}

SubnetList SubnetList::FromPlan(const SubnetPlan& plan)
{
    return SubnetList(plan.o1, plan.o2, plan.o3, plan.classHostBits, plan.subnetBits);
}

std::string SubnetList::line(std::size_t i) const
{
    std::string out;
    appendLine(i, out);
    return out;
}

void SubnetList::appendLine(std::size_t i, std::string& out) const
{
    if (i >= m_size)
        return;
    // The subnet number fills the top bits of the host part. With 8 host bits and 3 subnet bits
    // the shift is 5, so subnet 5 gives 160.
    const std::uint32_t hostPart = static_cast<std::uint32_t>(i)
                                   << (m_classHostBits - m_subnetBits);
    // The typed octets take whatever the class leaves: 1 for 24 host bits, 2 for 16, 3 for 8.
    const int typedOctets = (32 - m_classHostBits) / 8;
    const std::string* typed[] = {&m_o1, &m_o2, &m_o3};
    for (int k = 0; k < typedOctets; ++k)
        out.append(*typed[k]).push_back('.');
    // Holds up to three octets with dots. The 4-byte copies of the last octet still fit within the
    // 16 bytes.
    char octets[16];
    char* end = octets;
    switch (m_classHostBits) {
    case 24:
        end = PutOctets<3>(octets, hostPart);
        break;
    case 16:
        end = PutOctets<2>(octets, hostPart);
        break;
    // Here 8 host bits is the only remaining case, because a non-empty list always has 24, 16 or 8
    // host bits.
    default:
        end = PutOctets<1>(octets, hostPart);
        break;
    }
    out.append(octets, static_cast<std::size_t>(end - octets));
}

void SubnetList::writeText(const Sink& sink) const
{
    writeLines(0, m_size, sink, "\r\n");
}

void SubnetList::writeLines(std::size_t first, std::size_t last, const Sink& sink,
                            std::string_view lineEnd) const
{
    last = std::min(last, m_size);
    if (first >= last)
        return;
    // The typed network octets are the same on every line: joined once per call.
    std::string prefix;
    const int shift = m_classHostBits - m_subnetBits;
    switch (m_classHostBits) {
    case 24:
        prefix = m_o1 + ".";
        WriteRange<3>(prefix, shift, first, last, lineEnd, sink);
        break;
    case 16:
        prefix = m_o1 + "." + m_o2 + ".";
        WriteRange<2>(prefix, shift, first, last, lineEnd, sink);
        break;
    default:
        prefix = m_o1 + "." + m_o2 + "." + m_o3 + ".";
        WriteRange<1>(prefix, shift, first, last, lineEnd, sink);
        break;
    }
}

std::size_t SubnetList::textSize() const
{
    if (m_size == 0)
        return 0;
    const int computedOctets = m_classHostBits / 8;
    const int typedOctets = 4 - computedOctets;
    // This count assumes the CR LF line end that writeText uses. Lines written by writeLines with
    // a different line end have a different length.
    std::size_t fixed = 3 + 2; // three dots and CR LF
    const std::string* typed[] = {&m_o1, &m_o2, &m_o3};
    for (int k = 0; k < typedOctets; ++k)
        fixed += typed[k]->size();
    std::size_t total = fixed * m_size;
    // Only the computed octets differ in length from line to line.
    const int shift = m_classHostBits - m_subnetBits;
    // Loops over every subnet, so the cost grows with the list size (up to 2^24 iterations).
    // Octets that are always zero still add their text length.
    for (std::size_t i = 0; i < m_size; ++i) {
        const std::uint32_t hostPart = static_cast<std::uint32_t>(i) << shift;
        for (int k = 0; k < computedOctets; ++k)
            total += kOctetTexts[(hostPart >> (8 * k)) & 0xFF].length;
    }
    return total;
}

std::string ByteToBin(std::uint64_t i, int b, std::string_view pattern, std::string_view o1,
                      std::string_view o2, std::string_view o3)
{
    // A negative b is treated as 0, so no subnet bits are taken from i.
    b = std::max(b, 0);
    const std::string bits = D2B(static_cast<std::int64_t>(i));
    const std::string padded = std::string(static_cast<std::size_t>(b), '0') + bits;
    // The padding keeps the b lowest characters of D2B's text of i, even when that text is shorter
    // or longer than b.
    std::string s = padded.substr(padded.size() - static_cast<std::size_t>(b));
    // The pattern supplies the bits after the first b. The result's length is the pattern's
    // length, or b if b is longer.
    const std::size_t tail = pattern.size() > static_cast<std::size_t>(b)
                                 ? pattern.size() - static_cast<std::size_t>(b)
                                 : 0;
    s.append(pattern.substr(pattern.size() - tail));

    auto octet = [&](std::size_t from) {
        return std::to_string(BinToByte(std::string_view(s).substr(from, 8)));
    };
    std::string out;
    // The length picks the class. For example, i 5, b 3 and the 8-character pattern "00000000"
    // give "10100000", so the line ends in ".160".
    switch (s.size()) {
    case 24:
        out.append(o1).append(".").append(octet(0)).append(".").append(octet(8));
        out.append(".").append(octet(16));
        return out;
    case 16:
        out.append(o1).append(".").append(o2).append(".").append(octet(0));
        out.append(".").append(octet(8));
        return out;
    case 8:
        out.append(o1).append(".").append(o2).append(".").append(o3).append(".").append(octet(0));
        return out;
    default:
        return s;
    }
}

} // namespace quorvel
