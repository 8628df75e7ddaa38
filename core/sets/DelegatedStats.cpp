/*
 * Splits a line on '|' into at most seven fields and returns nothing for a line with no bar at
 * all. Header, summary and "asn" lines are skipped. Any other line must be an ipv4 or ipv6 record,
 * checked field by field; it becomes a record holding an inclusive address range, or a Problem
 * naming the bad field. For IPv4 the value field is an address count; for IPv6 it is a prefix
 * length.
 */
#include "sets/DelegatedStats.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "address/IpNetwork.h"

namespace quorvel {

namespace {

constexpr std::size_t kRecordFields = 7;

bool AllDigits(std::string_view text)
{
    // At most 20 digits keeps DigitsValue below 10^20, far inside 128 bits, so its loop cannot
    // wrap.
    return !text.empty() && text.size() <= 20 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Twenty digits overflow 64 bits: counted in 128, so that 18446744073709551617 is refused as
// too large rather than read as 1.
uint128 DigitsValue(std::string_view text)
{
    uint128 value = 0;
    for (const char c : text) {
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

Problem FieldInvalid(const char* field, std::string_view text)
{
    return Problem(ProblemCode::DelegatedFieldInvalid, {field, std::string(text)});
}

} // namespace

std::optional<std::variant<DelegatedRecord, DelegatedSkipped, Problem>>
ReadDelegatedLine(std::string_view line)
{
    if (line.find('|') == std::string_view::npos) {
        return std::nullopt;
    }
    std::array<std::string_view, kRecordFields> fields{};
    std::size_t count = 0;
    std::size_t pos = 0;
    // Stops after the seventh field, which ends at the next bar, so anything after it is ignored;
    // "a|b|c" leaves count at 3.
    while (count < kRecordFields) {
        const std::size_t bar = line.find('|', pos);
        fields[count++] = line.substr(pos, bar == std::string_view::npos ? bar : bar - pos);
        if (bar == std::string_view::npos) {
            break;
        }
        pos = bar + 1;
    }
    // The header starts with the format's version number ("2" or "2.3"); summary lines count
    // the records of a type and end in "summary".
    const std::string_view first = fields[0];
    const bool header = !first.empty() && std::all_of(first.begin(), first.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.';
    });
    // Tested before the field count so that short header and summary lines are skipped rather than
    // reported as invalid.
    if (header || (count >= 6 && fields[5] == "summary") || (count >= 3 && fields[2] == "asn")) {
        return DelegatedSkipped{};
    }
    if (count < kRecordFields) {
        return FieldInvalid("fields", line);
    }
    const std::string_view type = fields[2];
    const std::string_view start = fields[3];
    const std::string_view value = fields[4];
    if (type != "ipv4" && type != "ipv6") {
        return FieldInvalid("type", type);
    }
    const auto address = ParseAddress(start);
    const auto* parsed = std::get_if<IpAddress>(&address);
    const Family family = type == "ipv4" ? Family::V4 : Family::V6;
    if (parsed == nullptr || parsed->family != family) {
        return FieldInvalid("start", start);
    }
    if (!AllDigits(value)) {
        return FieldInvalid("value", value);
    }
    DelegatedRecord record{std::string(fields[1]), std::string(fields[6]), family, {}, {}};
    const uint128 number = DigitsValue(value);
    if (family == Family::V4) {
        const uint128 end = parsed->value + number; // one past the last address
        if (number == 0 || end > (uint128{1} << 32)) {
            return Problem(ProblemCode::DelegatedBlockOutside,
                           {std::string(start), std::string(value)});
        }
        record.range = {parsed->value, end - 1};
    } else {
        if (number > 128) {
            return FieldInvalid("value", value);
        }
        const IpNetwork network = NetworkOf(*parsed, static_cast<int>(number));
        record.range = {network.address.value, LastAddress(network).value};
        // The given start had bits set below the prefix, so the range begins lower than written;
        // the original text is kept.
        if (network.address.value != parsed->value) {
            record.hostBitsSet = std::string(start) + "/" + std::string(value);
        }
    }
    return record;
}

} // namespace quorvel
