#pragma once

#include <cstdio>
#include <span>
#include <string_view>

#include "text/Codeset.h"

namespace quorvel::cli {

// The three streams a command talks to. The program hands in stdin, stdout and stderr; tests and
// the fuzz targets hand in memory streams, so a whole command line runs in-process. Everything
// written to out and err is in the terminal's character set.
struct Console {
    std::FILE* in = stdin;
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    TextEncoding encoding = TextEncoding::Utf8;
    // The command being run, empty before one is known: a malformed command line points to its
    // --help.
    std::string_view command;
};

using Args = std::span<const std::string_view>;

constexpr int kRefused = 1;
constexpr int kUsageError = 2;

#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

} // namespace quorvel::cli
