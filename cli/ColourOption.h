#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "Catalogue.h"
#include "CommandLine.h"
#include "Console.h"

namespace quorvel::cli {

inline constexpr std::array<std::string_view, 3> kColourWhen{"auto", "always", "never"};

// `--color=auto|always|never`, spelt as ls and grep spell it.
inline constexpr Option kColourOption{
    "--color", "WHEN",
    TrNoop("auto (the default: only on a terminal, and not when NO_COLOR is set), always or never"),
    kColourWhen};

// The escapes of the text output. The bits take the window's two colours, #2f7fd8 for the
// network and #e07b20 for the host, as their nearest entries of the 256-colour palette: more
// terminals know those than 24-bit colour, and the two stay apart on light and dark backgrounds.
namespace escape {
inline constexpr std::string_view kNetworkBits = "\x1b[38;5;32m";
inline constexpr std::string_view kHostBits = "\x1b[38;5;172m";
inline constexpr std::string_view kBold = "\x1b[1m";
inline constexpr std::string_view kReset = "\x1b[0m";
} // namespace escape

// Whether to colour: `when` as given (nothing for auto), whether NO_COLOR holds a value, whether
// standard output is a terminal. always wins over both; auto colours a terminal without NO_COLOR.
bool ColourWanted(std::optional<std::string_view> when, bool noColour, bool terminal);

// The same for this command line and its standard output, from the environment.
bool ColourWanted(const CommandLine& line, const Console& console);

} // namespace quorvel::cli
