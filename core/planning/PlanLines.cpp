/*
 * Reads one pasted line either as a network or as a named host count. The result is nothing for a
 * blank or comment line, the parsed value, or a Problem that the caller can tie to the line's
 * number. Both readers refuse an over-long line before looking at its text.
 */
#include "planning/PlanLines.h"

#include "address/DottedQuad.h"
#include "text/AsciiText.h"
#include "text/IntegerText.h"
#include "text/LineLimit.h"

namespace quorvel {
namespace {

constexpr std::size_t kMaxName = 200;

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == '=' || c == ';';
}

// A spreadsheet quotes a cell that holds a comma or a quote: "a ""b"", c" is a "b", c.
std::string Unquoted(std::string_view text)
{
    // Text not wrapped in quotes is kept as it is; inside the quotes, each doubled quote becomes
    // one.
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

} // namespace

std::optional<std::variant<IpNetwork, Problem>> ReadNetworkLine(std::string_view line)
{
    if (line.size() > kLongestLine)
        return Problem(ProblemCode::LineTooLong, {std::to_string(kLongestLine)});
    std::uint32_t plain = 0;
    int prefix = 0;
    // A plain IPv4 network is tried first, before any '#' is searched for and before blanks are
    // trimmed.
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
    // The scan runs back from the end. In "2nd floor 40" digits stops at 10 and nameEnd at 9,
    // which leaves the name "2nd floor". In "lab 2^20" it also steps back over "2^", so the count
    // text is "2^20".
    while (digits > 0 && line[digits - 1] >= '0' && line[digits - 1] <= '9')
        --digits;
    if (digits < line.size() && digits >= 2 && line[digits - 1] == '^' && line[digits - 2] == '2')
        digits -= 2;
    std::size_t nameEnd = digits;
    while (nameEnd > 0 && IsSeparator(line[nameEnd - 1]))
        --nameEnd;
    // A line with no number at the end, or with a name running straight into the number
    // ("floor40"), is malformed. A line holding only a count ("40") has no name.
    if (digits == line.size() || (nameEnd == digits && nameEnd > 0))
        return Problem(ProblemCode::RequirementLineMalformed);
    if (nameEnd == 0)
        return Problem(ProblemCode::RequirementNameMissing);

    const auto hosts = ParseAddressCount(line.substr(digits));
    if (!hosts)
        return Problem(ProblemCode::RequirementHostsTooLarge);
    if (*hosts == AddressCount{})
        return Problem(ProblemCode::HostCountZero);

    std::string name = Unquoted(line.substr(0, nameEnd));
    // The limit counts bytes after unquoting.
    if (name.size() > kMaxName)
        return Problem(ProblemCode::RequirementNameTooLong);
    return Requirement{std::move(name), *hosts};
}

} // namespace quorvel
