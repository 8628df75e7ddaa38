#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "Console.h"
#include "sets/AddressSet.h"
#include "sets/SetLines.h"

namespace quorvel::cli {

// Which lines of an address list a command keeps: `--country CC` (repeatable) keeps the
// registry records of those countries, `--family 4|6` one family; `--strict` refuses a network
// typed with host bits set, which is otherwise read as its block with a warning.
struct SetFilter {
    std::vector<std::string> countries; // upper case
    std::optional<Family> family;
    bool strict = false;

    static SetFilter From(const CommandLine& line);
    bool keeps(const SetLine& line) const;
};

// A line kept, with where it came from: its line number, or its argument's number.
using SetItemHandler =
    std::function<std::optional<Problem>(const SetLine& line, std::size_t place)>;

// Reads the arguments, or standard input when there are none, one address, network, range or
// registry record each, through the filter. Nothing when all went well, else the refusal's
// message with the argument or line it concerns.
std::optional<std::string> ReadSet(std::span<const std::string_view> args, const Console& console,
                                   const SetFilter& filter, const SetItemHandler& handle);

// The same from a file named on the command line (--except-file, --with-file).
std::optional<std::string> ReadSetFile(std::string_view path, const Console& console,
                                       const SetFilter& filter, const SetItemHandler& handle);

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
