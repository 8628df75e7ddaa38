#include "classless/PlanLines.h"

#include "address/DottedQuad.h"
#include "text/AsciiText.h"
#include "text/IntegerText.h"
#include "text/LineLimit.h"

namespace quorvel {
namespace {

constexpr std::size_t kMaxName = 200;
constexpr std::string_view kFullWidthComma = "\xEF\xBC\x8C";

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == '=' || c == ';';
}

// A spreadsheet quotes a cell that holds a comma or a quote: "a ""b"", c" is a "b", c.
std::string Unquoted(std::string_view text)
{
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return std::string(text);
    text = text.substr(1, text.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"')
            ++i;
    }
    return out;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digit-group separator that ends `text`, as a spreadsheet or a person writes thousands:
// ",", the full-width "，" of a Chinese input method, a blank or "_". Its length, or 0.
std::size_t GroupSeparatorBefore(std::string_view text)
{
    if (text.ends_with(kFullWidthComma))
        return kFullWidthComma.size();
    if (!text.empty() && (text.back() == ',' || text.back() == ' ' || text.back() == '_'))
        return 1;
    return 0;
}

// Where the host count that ends `line` begins, its last digits found from `digits` on.
// "1,000" and "1 000" are one count when every group after the first has three digits, the
// first one to three, all groups share one separator, and that separator is not the one that
// sets the count off from the name: "2nd floor 3 120" stays floor 3 with 120 hosts, while
// "sales<TAB>1 000" and "sales 1,000" are a thousand. Anything else is read as before, the
// last run of digits alone.
std::size_t GroupedCountStart(std::string_view line, std::size_t digits)
{
    if (line.size() - digits != 3)
        return digits;
    std::size_t start = digits; // of the leftmost group taken so far
    std::size_t groupLength = 3;
    std::string_view separator;
    while (groupLength == 3) {
        const std::size_t sepLength = GroupSeparatorBefore(line.substr(0, start));
        if (sepLength == 0)
            break;
        const std::string_view sep = line.substr(start - sepLength, sepLength);
        if (!separator.empty() && sep != separator)
            break;
        std::size_t groupStart = start - sepLength;
        while (groupStart > 0 && IsDigit(line[groupStart - 1]))
            --groupStart;
        groupLength = start - sepLength - groupStart;
        if (groupLength == 0)
            break;
        if (groupLength > 3)
            return digits;
        separator = sep;
        start = groupStart;
    }
    if (start == digits)
        return digits;
    // A first group glued to the name ("lab2 100") is part of the name; a count set off from
    // the name by its own group separator is no grouped count either.
    if (start > 0 && (!IsSeparator(line[start - 1]) || line.substr(0, start).ends_with(separator)))
        return digits;
    return start;
}

// The digit-group separator that starts `text`: its length, or 0.
std::size_t GroupSeparatorAt(std::string_view text)
{
    if (text.starts_with(kFullWidthComma))
        return kFullWidthComma.size();
    if (!text.empty() && (text.front() == ',' || text.front() == ' ' || text.front() == '_'))
        return 1;
    return 0;
}

} // namespace

std::optional<uint128> ReadHostCount(std::string_view text)
{
    text = TrimBlanks(text);
    std::size_t at = 0;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    if (at == 0 || (at < text.size() && at > 3))
        return std::nullopt;
    std::string digits(text.substr(0, at));
    std::string_view separator;
    while (at < text.size()) {
        const std::size_t length = GroupSeparatorAt(text.substr(at));
        const std::string_view sep = text.substr(at, length);
        if (length == 0 || (!separator.empty() && sep != separator))
            return std::nullopt;
        separator = sep;
        at += length;
        if (text.size() - at < 3 || !IsDigit(text[at]) || !IsDigit(text[at + 1]) ||
            !IsDigit(text[at + 2]))
            return std::nullopt;
        digits += text.substr(at, 3);
        at += 3;
    }
    return ParseCount(digits);
}

std::optional<std::variant<IpNetwork, Problem>> ReadNetworkLine(std::string_view line)
{
    if (line.size() > kLongestLine)
        return Problem(ProblemCode::LineTooLong, {std::to_string(kLongestLine)});
    std::uint32_t plain = 0;
    int prefix = 0;
    if (ReadPlainIpv4Network(line, plain, prefix))
        return NetworkOf({Family::V4, plain}, prefix);
    const std::size_t hash = line.find('#');
    if (hash != std::string_view::npos)
        line = line.substr(0, hash);
    line = TrimBlanks(line);
    if (line.empty())
        return std::nullopt;
    auto parsed = ParseNetwork(line, true);
    if (auto* problem = std::get_if<Problem>(&parsed))
        return std::move(*problem);
    return std::get<AddressInNetwork>(parsed).network;
}

std::optional<std::variant<Requirement, Problem>> ReadRequirementLine(std::string_view line)
{
    if (line.size() > kLongestLine)
        return Problem(ProblemCode::LineTooLong, {std::to_string(kLongestLine)});
    line = TrimBlanks(line);
    if (line.empty() || line.front() == '#')
        return std::nullopt;

    // The host count is the number at the end, digits or a power of two (2^20); everything
    // before the separators is the name, which may hold blanks of its own ("2nd floor 40").
    std::size_t digits = line.size();
    while (digits > 0 && IsDigit(line[digits - 1]))
        --digits;
    // A power of two takes no digit groups; other counts may be written "1,000" or "1 000".
    const bool power =
        digits < line.size() && digits >= 2 && line[digits - 1] == '^' && line[digits - 2] == '2';
    const std::size_t countStart = power                 ? digits - 2
                                   : digits == line.size() ? digits
                                                           : GroupedCountStart(line, digits);
    std::size_t nameEnd = countStart;
    while (nameEnd > 0 && IsSeparator(line[nameEnd - 1]))
        --nameEnd;
    if (digits == line.size() || (nameEnd == countStart && nameEnd > 0))
        return Problem(ProblemCode::RequirementLineMalformed);
    if (nameEnd == 0)
        return Problem(ProblemCode::RequirementNameMissing);

    std::string count;
    for (const char c : line.substr(countStart))
        if (IsDigit(c) || c == '^')
            count += c; // a group separator is left out
    const auto hosts = ParseAddressCount(count);
    if (!hosts)
        return Problem(ProblemCode::RequirementHostsTooLarge);
    if (*hosts == AddressCount{})
        return Problem(ProblemCode::HostCountZero);

    std::string name = Unquoted(line.substr(0, nameEnd));
    if (name.size() > kMaxName)
        return Problem(ProblemCode::RequirementNameTooLong);
    return Requirement{std::move(name), *hosts};
}

} // namespace quorvel
