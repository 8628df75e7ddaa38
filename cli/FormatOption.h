#pragma once

#include <array>
#include <string_view>

#include "Catalogue.h"
#include "CommandLine.h"
#include "ListFormat.h"

namespace quorvel::cli {

inline constexpr std::array<std::string_view, 3> kFormatNames{"text", "csv", "json"};

// `--format text|csv|json`, shared by every command that prints a table.
inline constexpr Option kFormatOption{
    "--format", "FORMAT", TrNoop("text (the default), csv (RFC 4180, CR LF line ends) or json"),
    kFormatNames};

// The format the command line asks for; the parser has let through only the known names.
ListFormat FormatOf(const CommandLine& line);

} // namespace quorvel::cli
