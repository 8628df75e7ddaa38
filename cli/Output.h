#pragma once

#include <string_view>

#include "Console.h"
#include "Report.h"

namespace quorvel::cli {

// A command's standard output. A failed write is remembered so that it is never reported as
// success: finish() turns it into exit status 1.
class Output {
public:
    explicit Output(const Console& console) : m_console(console) {}
    void write(std::string_view text);
    void line(std::string_view text);
    int finish();
    TextSink sink();

private:
    const Console& m_console;
    bool m_failed = false;
};

// A refused input: the message on standard error, exit status 1.
int Refuse(const Console& console, std::string_view message);

// A malformed command line: the problem and the usage on standard error, exit status 2.
int UsageError(const Console& console, std::string_view problem);

} // namespace quorvel::cli
