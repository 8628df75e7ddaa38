#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Console.h"

namespace quorvel::cli {

// One option a command takes: "--name" alone (a flag), or "--name VALUE" / "--name=VALUE".
struct Option {
    std::string_view name;
    std::string_view valueName; // empty for a flag
    const char* help = "";      // English, marked for the catalogue; looked up when shown
    std::span<const std::string_view> choices{}; // the only values allowed; empty: any value
    bool repeatable = false;
    // A list: the operands that follow the option's value, up to the next option or "--", are
    // further values of it ("--except 10.0.0.0/8 192.168.0.0/16"). Implies repeatable.
    bool list = false;

    bool takesValue() const { return !valueName.empty(); }
};

// A command line after its options were read: the operands in their order and the options as
// given.
class CommandLine {
public:
    std::vector<std::string_view> operands;
    std::vector<std::pair<std::string_view, std::string_view>> options; // name, value
    bool help = false;                                                  // --help or -h

    bool has(std::string_view name) const;
    // The value of a non-repeatable option, if given.
    std::optional<std::string_view> value(std::string_view name) const;
    // Every value of a repeatable option, in the order given.
    std::vector<std::string_view> values(std::string_view name) const;
};

struct ParsedCommandLine {
    CommandLine line;
    std::optional<std::string> problem; // a malformed command line, for the usage error
};

// Reads the arguments after a command's name against the options it declares. Options may stand
// anywhere among the operands; "--" ends them, and every argument after it is an operand even
// when it starts with '-'. "-" alone and negative numbers are operands too, so that they are
// refused for their value. An option the command does not declare, a non-repeatable one given
// twice, a flag with a value, a missing value or a value outside the option's choices is a
// problem. --help and -h are known to every command.
ParsedCommandLine ParseCommandLine(Args args, std::span<const Option> options);

// The first operand or option value above kMaxArgumentLength, as the refusal's message; nothing
// when all fit.
std::optional<std::string> TooLongArgument(const CommandLine& line);

} // namespace quorvel::cli
