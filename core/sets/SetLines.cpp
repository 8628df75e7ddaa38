/*
 * Reads one line of an address list into a family and an inclusive address range, trying its
 * notations in a fixed order. A fast plain IPv4 network comes first, then, after the comment is
 * cut off, a registry record, a dash range, and last any network or bare address. Where a block is
 * typed with host bits set, the text is kept so the caller can warn.
 */
#include "sets/SetLines.h"

#include <cstdint>

#include "address/DottedQuad.h"
#include "sets/DelegatedStats.h"
#include "text/AsciiText.h"

namespace quorvel {

namespace {

std::variant<SetLine, Problem> ReadRange(std::string_view from, std::string_view to)
{
    from = TrimBlanks(from);
    to = TrimBlanks(to);
    auto first = ParseAddress(from);
    if (auto* problem = std::get_if<Problem>(&first)) {
        return std::move(*problem);
    }
    auto last = ParseAddress(to);
    if (auto* problem = std::get_if<Problem>(&last)) {
        return std::move(*problem);
    }
    const IpAddress& a = std::get<IpAddress>(first);
    const IpAddress& b = std::get<IpAddress>(last);
    if (a.family != b.family) {
        return Problem(ProblemCode::RangeMixedFamilies, {std::string(from), std::string(to)});
    }
    if (a.value > b.value) {
        return Problem(ProblemCode::RangeReversed, {std::string(from), std::string(to)});
    }
    return SetLine{a.family, {a.value, b.value}, std::nullopt, {}};
}

} // namespace

std::optional<std::variant<SetLine, Problem>> ReadSetLine(std::string_view line)
{
    // Checked before the comment is cut off, so an over-long line is refused even when it is all
    // comment.
    if (line.size() > kLongestLine) {
        return Problem(ProblemCode::LineTooLong, {std::to_string(kLongestLine)});
    }
    // Most long lists are plain IPv4 networks: read in one pass, without the general readers.
    std::uint32_t plain = 0;
    int prefix = 0;
    if (ReadPlainIpv4Network(line, plain, prefix)) {
        const std::uint32_t hostMask = prefix >= 32 ? 0 : ~std::uint32_t{0} >> prefix;
        SetLine read{Family::V4, {plain & ~hostMask, plain | hostMask}, std::nullopt, {}};
        if ((plain & hostMask) != 0) {
            read.hostBitsSet = std::string(TrimBlanks(line));
        }
        return read;
    }
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    line = TrimBlanks(line);
    if (line.empty()) {
        return std::nullopt;
    }
    if (auto delegated = ReadDelegatedLine(line)) {
        if (auto* record = std::get_if<DelegatedRecord>(&*delegated)) {
            return SetLine{record->family, record->range, std::move(record->hostBitsSet),
                           std::move(record->country), true};
        }
        if (auto* problem = std::get_if<Problem>(&*delegated)) {
            return std::move(*problem);
        }
        return std::nullopt;
    }
    // No address of either family holds a '-'.
    if (const std::size_t dash = line.find('-'); dash != std::string_view::npos) {
        return ReadRange(line.substr(0, dash), line.substr(dash + 1));
    }
    auto parsed = ParseNetwork(line, true);
    if (auto* problem = std::get_if<Problem>(&parsed)) {
        return std::move(*problem);
    }
    const AddressInNetwork& in = std::get<AddressInNetwork>(parsed);
    SetLine read{in.network.address.family,
                 {in.network.address.value, LastAddress(in.network).value},
                 std::nullopt,
                 {}};
    // A differing address means host bits were typed; the text kept is the trimmed line without
    // its comment.
    if (in.address != in.network.address) {
        read.hostBitsSet = std::string(line);
    }
    return read;
}

} // namespace quorvel
