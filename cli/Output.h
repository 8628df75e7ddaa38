#pragma once

#include <cstdio>
#include <functional>
#include <string_view>

#include "Console.h"
#include "TerminalText.h"
#include "classful/Report.h"

namespace quorvel::cli {

// A command's standard output, in the terminal's character set. A failed write is remembered
// with its reason so that it is never reported as success: finish() names it on standard error
// and turns it into exit status 1. Nothing more is written after a failure.
class Output {
public:
    explicit Output(const Console& console) : m_console(console), m_encoder(console.encoding) {}
    void write(std::string_view text);
    void line(std::string_view text);
    int finish();
    // Runs `writer` with a sink into this output, then finish(). Once a write has failed the
    // sink stops the writer, so a long list does not go on being formatted for nothing.
    int stream(const std::function<void(const TextSink&)>& writer);

private:
    void put(std::string_view bytes);

    const Console& m_console;
    TerminalEncoder m_encoder;
    int m_error = 0; // errno of the first failed write
};

// Writes the bytes to `out` unless an earlier write failed (`error` is not 0); a failed write
// leaves its errno in `error`.
void WriteBytes(std::FILE* out, std::string_view bytes, int& error);

// Flushes standard output and gives the command's exit status: 0 when everything was written,
// else 1 with the reason named on standard error: `error` (errno of an earlier failed write)
// or, when that is 0, what the flush found.
int FinishOutput(const Console& console, int error);

// A refused input: "quorvel-cli: " and the message on standard error, exit status 1.
int Refuse(const Console& console, std::string_view message);

// A warning on standard error, worded like a refusal; the command goes on.
void Warn(const Console& console, std::string_view message);

// Standard output could not be written: the system's reason for errno `error` on standard
// error, exit status 1.
int WriteFailed(const Console& console, int error);

// A malformed command line: the problem and the command's --help to try on standard error,
// exit status 2.
int UsageError(const Console& console, std::string_view problem);

} // namespace quorvel::cli
