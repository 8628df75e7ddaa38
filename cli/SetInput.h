#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Catalogue.h"
#include "CommandLine.h"
#include "Console.h"
#include "sets/AddressSet.h"
#include "sets/SetLines.h"

namespace quorvel::cli {

inline constexpr std::array<std::string_view, 2> kFamilyNames{"4", "6"};

// The filter's options, the same in every list command.
inline constexpr Option kCountryOption{
    "--country",
    "CC",
    TrNoop("of the registry records, keep those of this country (repeatable); networks\n"
           "written plainly are kept"),
    {},
    true};
inline constexpr Option kFamilyOption{"--family", "4|6", TrNoop("keep only IPv4 or only IPv6"),
                                      kFamilyNames};
inline constexpr Option kStrictOption{
    "--strict", "", TrNoop("refuse a network with host bits set instead of warning")};

// Which lines of an address list a command keeps: `--country CC` (repeatable) keeps, of the
// registry records, those of these countries, and never touches a plain network, address or
// range; `--family 4|6` keeps one family; `--strict` refuses a network typed with host bits set,
// which is otherwise read as its block with a warning.
struct SetFilter {
    std::vector<std::string> countries; // upper case
    std::optional<Family> family;
    bool strict = false;

    // The filter, or the usage error of a country that is not two letters ("China").
    static std::variant<SetFilter, std::string> From(const CommandLine& line);
    bool keeps(const SetLine& line) const;
};

// Where a line of a list came from: a command-line argument (its number among the list's
// arguments), a line of standard input or a line of a named file.
struct SetPlace {
    std::string_view source; // kArgumentSource, kStandardInput or the file's name as given
    std::size_t number = 0;
};
inline constexpr std::string_view kArgumentSource{};
inline constexpr std::string_view kStandardInput = "-";

// "argument 3", "rfc1918.txt:12", "(standard input):4".
std::string PlaceText(const SetPlace& place);

// A line kept, with where it came from.
using SetItemHandler =
    std::function<std::optional<Problem>(const SetLine& line, const SetPlace& place)>;

// Reads a list: each argument is an address, network, range or registry record; an argument that
// is none of these but names a readable file is read as a list, one a line, as iprange takes
// them; "-" is standard input, and so is an empty list. Lines go through the filter. Nothing
// when all went well, else the refusal's message with the argument, file or line it concerns.
std::optional<std::string> ReadSet(std::span<const std::string_view> args, const Console& console,
                                   const SetFilter& filter, const SetItemHandler& handle);

// The same from a file named on the command line (--except-file, --with-file); "-" is standard
// input.
std::optional<std::string> ReadSetFile(std::string_view path, const Console& console,
                                       const SetFilter& filter, const SetItemHandler& handle);

// The refusal when a list gave nothing: the country codes asked for, when there were any, are
// what the reader is told to look at.
std::string NothingReadText(const SetFilter& filter);

// Every range handed over, gathered into a set of each family.
class SetGatherer {
public:
    SetItemHandler handler();
    DualAddressSet finish();
    std::size_t size() const { return m_v4.size() + m_v6.size(); }

private:
    PackedRanges m_v4; // packed: a long IPv4 list takes a quarter of the room
    std::vector<AddressRange> m_v6;
};

// Bounds the memory a runaway input can take: 8 bytes an IPv4 line and 32 an IPv6 one, under
// 1 GB.
inline constexpr std::size_t kMaxSetLines = 20'000'000;

} // namespace quorvel::cli
