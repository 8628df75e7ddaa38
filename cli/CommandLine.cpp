/*
 * Reads a command's arguments into a CommandLine and answers lookups on it. ParseCommandLine walks
 * the arguments once. It matches each option-like one against the declared Options, checks
 * repeats, values and choices, and stops at the first problem with its message. Operands and
 * options keep their given order. A list option stays open after its value, so the operands that
 * follow join it until the next option-like argument. TooLongArgument is a separate check on the
 * finished line.
 */
#include "CommandLine.h"

#include <algorithm>

#include "Arguments.h"
#include "Catalogue.h"
#include "Fill.h"

namespace quorvel::cli {

bool CommandLine::has(std::string_view name) const
{
    // A flag is recorded with an empty value, so it still counts as present here.
    return value(name).has_value();
}

std::optional<std::string_view> CommandLine::value(std::string_view name) const
{
    // Linear scan that returns the first match, so a repeated option answers with its first value.
    for (const auto& [option, value] : options) {
        if (option == name)
            return value;
    }
    return std::nullopt;
}

std::vector<std::string_view> CommandLine::values(std::string_view name) const
{
    std::vector<std::string_view> found;
    for (const auto& [option, value] : options) {
        if (option == name)
            found.push_back(value);
    }
    return found;
}

namespace {

// Joins the allowed values for the error message, e.g. "auto, always, never".
std::string ChoicesText(std::span<const std::string_view> choices)
{
    std::string text;
    for (const std::string_view choice : choices) {
        if (!text.empty())
            text += ", ";
        text += choice;
    }
    return text;
}

} // namespace

ParsedCommandLine ParseCommandLine(Args args, std::span<const Option> options)
{
    ParsedCommandLine parsed;
    CommandLine& line = parsed.line;
    auto problem = [&](std::string text) {
        parsed.problem = std::move(text);
        return parsed;
    };
    bool operandsOnly = false;
    const Option* listing = nullptr; // the list option whose values are being read
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string_view arg = args[k];
        // While a list option is open, a plain argument becomes one more value of it instead of an
        // operand.
        if (operandsOnly || !IsOptionLike(arg)) {
            if (listing != nullptr)
                line.options.emplace_back(listing->name, arg);
            else
                line.operands.push_back(arg);
            continue;
        }
        // Any option-like argument closes an open list, "--" included, so operands after "--" go
        // to operands.
        listing = nullptr;
        if (arg == "--") {
            operandsOnly = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        // Without '=' the npos makes substr take the whole argument as the name.
        const std::string_view name = arg.substr(0, equals);
        if (name == "--help" || name == "-h") {
            if (equals != std::string_view::npos)
                return problem(Fill(Tr("%1 takes no value"), {std::string(name)}));
            line.help = true;
            continue;
        }
        const auto match = std::find_if(options.begin(), options.end(),
                                        [&](const Option& o) { return o.name == name; });
        if (match == options.end())
            return problem(Fill(Tr("unknown option: %1"), {Shown(name)}));
        const std::string shownName(match->name);
        // List options are let through here because their later values are recorded under the same
        // name.
        if (!match->repeatable && !match->list && line.has(name))
            return problem(Fill(Tr("%1 given twice"), {shownName}));
        std::string_view value;
        if (!match->takesValue()) {
            if (equals != std::string_view::npos)
                return problem(Fill(Tr("%1 takes no value"), {shownName}));
        } else if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (k + 1 < args.size() && !(match->list && IsOptionLike(args[k + 1]))) {
            // An option name ends a list, even the first of its values: "--except --format
            // json" is a list with nothing in it, not the address "--format".
            value = args[++k];
        } else {
            // Reached when a value-taking option is the last argument, or when a list option is
            // directly followed by an option-like argument. A non-list option takes the next
            // argument as its value even if it starts with '-'.
            return problem(Fill(Tr("%1 needs a value"), {shownName}));
        }
        // The value is compared exactly against the declared choices, e.g. "--color=blue" is
        // refused with the three allowed words listed.
        if (!match->choices.empty() &&
            std::find(match->choices.begin(), match->choices.end(), value) == match->choices.end())
            return problem(Fill(Tr("%1 takes %2, not %3"),
                                {shownName, ChoicesText(match->choices), Shown(value)}));
        line.options.emplace_back(match->name, value);
        // Points into the caller's options span, which outlives the loop.
        if (match->list)
            listing = &*match;
    }
    return parsed;
}

std::optional<std::string> TooLongArgument(const CommandLine& line)
{
    // Operands are checked before option values; a flag's empty value never exceeds the limit.
    std::vector<std::string_view> all = line.operands;
    for (const auto& option : line.options)
        all.push_back(option.second);
    for (const std::string_view arg : all) {
        if (arg.size() > kMaxArgumentLength)
            return Fill(Tr("%1 is longer than 64 characters"), {Shown(arg)});
    }
    return std::nullopt;
}

} // namespace quorvel::cli
