/*
 * Turns command-line arguments, named files and standard input into address-list lines, filters
 * them, and hands each kept line to a caller's handler. ReadSet sorts each argument in turn: "-"
 * reads standard input, an argument that parses as a line goes straight to Take, and anything else
 * is tried as a file; only when no such file exists is the parse refusal reported. Every stream
 * goes through ReadStream, which numbers its lines in a SetPlace so that warnings and the handler
 * know where a line came from. ReadSet returns at the first refusal, whether it comes from
 * parsing, strict mode or the handler. SetGatherer's handler collects the ranges, and finish
 * builds one set per family.
 */
#include "SetInput.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Arguments.h"
#include "Catalogue.h"
#include "ClasslessInput.h"
#include "CliText.h"
#include "Fill.h"
#include "Output.h"
#include "address/WideBits.h"
#include "text/AsciiText.h"

namespace quorvel::cli {

namespace {

// ASCII only, so a code typed "cn" compares equal to "CN".
std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

// ASCII letters only; accented letters and digits are refused.
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// An argument that was meant as an address, a range or a registry record rather than a file's
// name: it is made of their characters only. Its refusal is the address's.
bool MeantAsAddress(std::string_view text)
{
    // A '|' marks a registry record, so text holding one counts as address-like whatever else it
    // contains.
    if (text.find('|') != std::string_view::npos) {
        return true;
    }
    for (const char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex && c != '.' && c != ':' && c != '/' && c != '-' && c != ' ' && c != '\t') {
            return false;
        }
    }
    return true;
}

// One line kept or refused: the filter, the host-bit warning, then the handler.
std::optional<Problem> Take(const SetLine& line, std::string_view text, const SetPlace& place,
                            const Console& console, const SetFilter& filter,
                            const SetItemHandler& handle)
{
    // A dropped line is not a refusal: it is skipped silently and never reaches the handler.
    if (!filter.keeps(line)) {
        return std::nullopt;
    }
    if (line.hostBitsSet) {
        // The block's prefix is the family's width less the bits the range spans: for a
        // 256-address range, last - first is 255, BitWidth gives 8, and the prefix is 32 - 8 = 24.
        const IpNetwork block =
            NetworkOf({line.family, line.range.first},
                      FamilyBits(line.family) - BitWidth(line.range.last - line.range.first));
        if (filter.strict) {
            return Problem(ProblemCode::NetworkHasHostBits,
                           {*line.hostBitsSet, FormatNetwork(block)});
        }
        const std::string where = place.source == kArgumentSource ? Shown(text) : PlaceText(place);
        Warn(console, Fill(Tr("%1: %2 has host bits set; read as %3"),
                           {where, *line.hostBitsSet, FormatNetwork(block)}));
    }
    // The handler's refusal is passed back unchanged, so a handler limit stops reading just like a
    // parse error does.
    return handle(line, place);
}

// The lines of a stream; `source` names it in warnings and in what overlaps reports.
std::optional<std::string> ReadStream(std::FILE* in, std::string_view source,
                                      const Console& console, const SetFilter& filter,
                                      const SetItemHandler& handle)
{
    // The number starts at 0 and goes up before each line is parsed. The first line is therefore
    // 1, and skipped lines still count, so numbers match the file.
    SetPlace place{source, 0};
    return ReadItems(
        {}, in, console.encoding, [&](std::string_view text) -> std::optional<Problem> {
            ++place.number;
            auto read = ReadSetLine(text);
            // No value means the line has nothing to take; it is skipped.
            if (!read) {
                return std::nullopt;
            }
            if (auto* problem = std::get_if<Problem>(&*read)) {
                return std::move(*problem);
            }
            return Take(std::get<SetLine>(*read), text, place, console, filter, handle);
        });
}

// A file named on the command line: a read error names the file and the system's reason, not
// standard input (a directory opens and then fails to read).
std::optional<std::string> ReadNamedFile(std::FILE* file, std::string_view path,
                                         const Console& console, const SetFilter& filter,
                                         const SetItemHandler& handle)
{
    auto problem = ReadStream(file, path, console, filter, handle);
    // Saved at once, before any later call can overwrite errno.
    const int error = errno;
    if (!problem) {
        return std::nullopt;
    }
    // A set error flag means the stream itself failed (a directory, for one), so the system's
    // reason is given instead of the parse message.
    if (std::ferror(file)) {
        return Fill(Tr("cannot read %1: %2"), {Shown(path), std::strerror(error)});
    }
    return Shown(path) + ": " + *problem;
}

using FilePointer = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Opened in binary mode. A failed fopen gives an empty pointer that tests false, and a non-empty
// one is closed by fclose when it goes out of scope.
FilePointer Open(std::string_view path)
{
    const std::string name(path);
    return FilePointer(std::fopen(name.c_str(), "rb"), std::fclose);
}

} // namespace

std::string PlaceText(const SetPlace& place)
{
    // Arguments are numbered from 1 among the list's arguments, not by their position on the whole
    // command line.
    if (place.source == kArgumentSource) {
        return Fill(Tr("argument %1"), {std::to_string(place.number)});
    }
    if (place.source == kStandardInput) {
        return Fill(Tr("line %1"), {std::to_string(place.number)});
    }
    return Escaped(place.source) + ":" + std::to_string(place.number);
}

std::variant<SetFilter, std::string> SetFilter::From(const CommandLine& line)
{
    SetFilter filter;
    // Options are walked in order: each --country adds a code, and with --family given twice the
    // last one wins.
    for (const auto& [name, value] : line.options) {
        if (name == kCountryOption.name) {
            // The registries write ISO 3166 codes: "CN", never "China" or "CHN".
            if (value.size() != 2 || !IsLetter(value[0]) || !IsLetter(value[1])) {
                return Fill(Tr("--country takes a two-letter country code such as CN, not %1"),
                            {Shown(value)});
            }
            filter.countries.push_back(Upper(value));
        } else if (name == kFamilyOption.name) {
            // Any value other than "6" is read as IPv4.
            filter.family = value == "6" ? Family::V6 : Family::V4;
        }
    }
    filter.strict = line.has(kStrictOption.name);
    return filter;
}

bool SetFilter::keeps(const SetLine& line) const
{
    // The family test applies to every line, plain or registry.
    if (family && line.family != *family) {
        return false;
    }
    // A country filter keeps registry records of its countries; a plain network has no country
    // and is never dropped by one, wherever it stands.
    if (countries.empty() || !line.registry) {
        return true;
    }
    // The record's code is upper-cased too, so a lower-case code in a record still matches.
    const std::string country = Upper(line.country);
    for (const std::string& wanted : countries) {
        if (country == wanted) {
            return true;
        }
    }
    return false;
}

std::string NothingReadText(const SetFilter& filter)
{
    if (filter.countries.empty()) {
        return CliText(Problem(ProblemCode::NoNetworksGiven));
    }
    std::string codes;
    for (const std::string& code : filter.countries) {
        // Codes are joined with ", ", as in "CN, RU".
        codes += codes.empty() ? code : ", " + code;
    }
    return Fill(Tr("no networks given, and no registry record has the country code %1"), {codes});
}

std::optional<std::string> ReadSet(std::span<const std::string_view> args, const Console& console,
                                   const SetFilter& filter, const SetItemHandler& handle)
{
    if (args.empty()) {
        // With no arguments, standard input is read once.
        return ReadStream(console.in, kStandardInput, console, filter, handle);
    }
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string_view arg = args[k];
        // Each "-" reads console.in again.
        if (arg == kStandardInput) {
            if (auto problem = ReadStream(console.in, kStandardInput, console, filter, handle)) {
                return problem;
            }
            continue;
        }
        // "#" starts a comment in a file, where a line can be left out on purpose; an argument
        // that was typed is never dropped without a word.
        if (TrimBlanks(arg).starts_with('#')) {
            return Shown(arg) + ": " +
                   Tr("a comment (#) is allowed only in lines read from standard input");
        }
        // Parsing comes first, so an argument that is both a valid address and a file's name is
        // read as an address.
        auto read = ReadSetLine(arg);
        if (!read) {
            continue;
        }
        if (auto* line = std::get_if<SetLine>(&*read)) {
            if (auto problem =
                    Take(*line, arg, {kArgumentSource, k + 1}, console, filter, handle)) {
                return Shown(arg) + ": " + CliText(*problem);
            }
            continue;
        }
        // Not an address: a list in a file, as iprange takes it.
        if (FilePointer file = Open(arg)) {
            if (auto problem = ReadNamedFile(file.get(), arg, console, filter, handle)) {
                return problem;
            }
            continue;
        }
        const int error = errno;
        // A missing file or path component means the argument was never a file, so MeantAsAddress
        // decides which message to give; any other error, such as a denied permission, is reported
        // as a read failure.
        if (error != ENOENT && error != ENOTDIR) {
            return Fill(Tr("cannot read %1: %2"), {Shown(arg), std::strerror(error)});
        }
        if (MeantAsAddress(arg)) {
            // Here *read holds a Problem, since the SetLine case has already continued.
            return Shown(arg) + ": " + CliText(std::get<Problem>(*read));
        }
        return Shown(arg) + ": " + Tr("no such file, and not an address");
    }
    return std::nullopt;
}

std::optional<std::string> ReadSetFile(std::string_view path, const Console& console,
                                       const SetFilter& filter, const SetItemHandler& handle)
{
    // Unlike ReadSet, the path is never parsed as an address.
    if (path == kStandardInput) {
        return ReadStream(console.in, kStandardInput, console, filter, handle);
    }
    FilePointer file = Open(path);
    if (!file) {
        return Fill(Tr("cannot read %1: %2"), {Shown(path), std::strerror(errno)});
    }
    return ReadNamedFile(file.get(), path, console, filter, handle);
}

SetItemHandler SetGatherer::handler()
{
    // Captures this, so the gatherer must outlive every call of the handler.
    return [this](const SetLine& line, const SetPlace&) -> std::optional<Problem> {
        // The check comes before the push, so at most kMaxSetLines lines are held and the next one
        // is refused with the limit.
        if (size() == kMaxSetLines) {
            return Problem(ProblemCode::TooManyNetworks, {std::to_string(kMaxSetLines)});
        }
        if (line.family == Family::V4) {
            m_v4.push_back(static_cast<std::uint64_t>(line.range.first) << 32 |
                           static_cast<std::uint64_t>(line.range.last));
        } else {
            m_v6.push_back(line.range);
        }
        return std::nullopt;
    };
}

DualAddressSet SetGatherer::finish()
{
    DualAddressSet set{AddressSet::FromPackedIpv4(m_v4),
                       AddressSet::FromRanges(Family::V6, std::move(m_v6))};
    // Both buffers end up empty after the set is built.
    m_v4.clear();
    m_v6.clear();
    return set;
}

} // namespace quorvel::cli
