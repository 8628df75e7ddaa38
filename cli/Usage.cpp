/*
 * Builds the help texts as strings: the hint after a malformed command line, one command's help
 * and the whole help. CommandHelp puts the synopsis lines under "Usage:", then the description,
 * then an aligned table of options that ends with fixed --help and -- rows. HelpText walks the
 * commands from AllCommands and adds the classless-address notes before the info command. It
 * writes each shared details text once, then appends the fixed sections on input, options,
 * character set, exit status and arguments. Every text passes through Tr before it is laid out.
 */
#include "Usage.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Catalogue.h"
#include "Fill.h"
#include "TextLayout.h"

namespace quorvel::cli {

namespace {

// The trailing space lets a command name or a synopsis follow directly.
constexpr std::string_view kProgram = "quorvel-cli ";

// Every line of `text` after `indent`, each ended by a newline.
void AppendIndented(std::string& out, std::string_view text, std::string_view indent)
{
    // Empty lines get no indent, and a last line without a newline still gets one, so "a\nb" with
    // indent "  " becomes "  a\n  b\n". A text that ends in a newline stops after that line and
    // gains no extra empty line.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (!line.empty())
            out.append(indent).append(line);
        out += '\n';
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

void AppendSection(std::string& out, const Command& command)
{
    // Synopsis lines sit two columns in and the description six.
    for (const std::string_view line : command.synopsis)
        out.append("  ").append(line).append("\n");
    AppendIndented(out, Tr(command.description), "      ");
}

std::string OptionName(const Option& option)
{
    std::string name(option.name);
    if (option.takesValue())
        name.append(" ").append(option.valueName);
    return name;
}

} // namespace

std::string TryHelpText(std::string_view command)
{
    std::string help(kProgram);
    if (!command.empty())
        help.append(command).append(" ");
    help.append("--help");
    // With command "plan" this reads Try 'quorvel-cli plan --help'.; with an empty command it
    // names the whole help.
    return Fill(Tr("Try '%1'."), {help});
}

std::string CommandHelp(const Command& command)
{
    std::string out = Tr("Usage:");
    // Later synopsis lines are indented by the label's columns plus one, so they line up under the
    // first, which follows the label after a single space.
    const std::size_t width = DisplayWidth(out);
    for (std::size_t k = 0; k < command.synopsis.size(); ++k) {
        out.append(k == 0 ? std::string(1, ' ') : std::string(width + 1, ' '));
        out.append(kProgram).append(command.synopsis[k]).append("\n");
    }
    out += '\n';
    AppendIndented(out, Tr(command.description), "");
    out += '\n';
    out.append(Tr("Options:")).append("\n");
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Option& option : command.options)
        rows.emplace_back(OptionName(option), Tr(option.help));
    // Added after the command's own options, so it always comes last and also counts toward the
    // name column's width.
    rows.emplace_back("-h, --help", Tr("show this text"));
    std::size_t nameWidth = 0;
    for (const auto& row : rows)
        nameWidth = std::max(nameWidth, row.first.size());
    // A help that runs over several lines keeps its column on each of them.
    const std::string helpIndent(nameWidth + 4, ' ');
    for (const auto& [name, help] : rows) {
        // Two spaces, the name padded to nameWidth and two more spaces put every help at column
        // nameWidth + 4, the length of helpIndent; with nameWidth 14 the helps begin at column 18.
        out.append("  ").append(name).append(nameWidth - name.size() + 2, ' ');
        std::string_view rest = help;
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos;
             end = rest.find('\n')) {
            out.append(rest.substr(0, end)).append("\n").append(helpIndent);
            rest.remove_prefix(end + 1);
        }
        out.append(rest).append("\n");
    }
    // The "--" row is kept out of rows, so it never widens the column; its two characters plus
    // nameWidth spaces bring its text to the same column as the other helps.
    out.append("  --")
        .append(std::string(nameWidth, ' '))
        .append(Tr("every argument after it is an operand"));
    out += '\n';
    // A null details pointer means the command has nothing more to show.
    if (command.details) {
        out += '\n';
        AppendIndented(out, Tr(command.details), "");
    }
    return out;
}

std::string HelpText()
{
    std::string out =
        Tr("quorvel-cli — the command-line side of Quorvel (禾岚), a classful IPv4 subnet "
           "calculator");
    out += "\n\n";
    const auto commands = AllCommands();
    for (std::size_t k = 0; k < commands.size(); ++k) {
        const Command& command = *commands[k];
        // Compared by address, so the classless notes appear exactly once, before the info command
        // wherever it stands in the list.
        if (&command == &kInfoCommand) {
            out += '\n';
            AppendIndented(
                out,
                Tr("Classless addresses, IPv4 and IPv6:\n"
                   "  Addresses are a.b.c.d, a.b.c.d/n, a.b.c.d/m.m.m.m or IPv6 in any RFC 4291 "
                   "form; a host\n"
                   "  address with a prefix stands for the network that holds it. The four "
                   "commands below take\n"
                   "  --format text|csv|json: text is an aligned table, csv follows RFC 4180\n"
                   "  (a header line, CR LF), json is one value. IPv6 is written in RFC 5952 form, "
                   "counts with\n"
                   "  all their digits."),
                "");
            AppendIndented(out,
                           Tr("  In json every count (addresses, hosts, subnets and a subnet's "
                              "number) is a string of\n"
                              "  decimal digits, exact at any size; prefix lengths are numbers. "
                              "Every network, in json\n"
                              "  and csv, is one \"address/prefix\" text."),
                           "");
        }
        AppendSection(out, command);
        // Neighbouring commands whose details are the same pointer share one block, written after
        // the last of them; two such commands in a row get it only after the second.
        const bool lastWithDetails =
            command.details &&
            (k + 1 == commands.size() || commands[k + 1]->details != command.details);
        if (lastWithDetails) {
            out.append("  ").append(Tr("--format text|csv|json (for plan and list)")).append("\n");
            AppendIndented(out, Tr(command.details), "      ");
        }
    }
    AppendIndented(out,
                   Tr("  Lines of standard input are at most 4096 bytes; a longer line is refused\n"
                      "  with its number."),
                   "");
    out += '\n';
    AppendIndented(out,
                   Tr("  --help, -h\n"
                      "      Shows this text.\n"
                      "  COMMAND --help\n"
                      "      Shows the command's synopsis, what it does and its options.\n"
                      "  --version\n"
                      "      Shows the version."),
                   "");
    out += '\n';
    AppendIndented(
        out,
        Tr("Options:\n"
           "  Each command takes only its own options, anywhere after the command name, each at\n"
           "  most once; a value follows as the next argument or after '=' (--format json,\n"
           "  --format=json). An unknown or repeated option is a malformed command line. After\n"
           "  \"--\" every argument is an operand, even one that starts with '-'; a negative\n"
           "  number and \"-\" alone are operands anyway."),
        "");
    out += '\n';
    AppendIndented(
        out,
        Tr("Character set:\n"
           "  Standard output and standard error are written in the terminal's character set:\n"
           "  GBK in a GB locale (such as zh_CN.GBK), UTF-8 otherwise, the C locale included;\n"
           "  LC_ALL, LC_CTYPE and LANG decide. The language follows LANGUAGE, LC_ALL,\n"
           "  LC_MESSAGES and LANG: Chinese in a zh_* locale, English otherwise. The results\n"
           "  report of plan, list and reverse and the converters' own texts are always as the\n"
           "  windows show them."),
        "");
    out += '\n';
    AppendIndented(
        out,
        Tr("Exit status:\n"
           "  0  success\n"
           "  1  input refused, or standard output could not be written; the reason is on\n"
           "     standard error after \"quorvel-cli: \" (a write error names the system's\n"
           "     reason, for example \"No space left on device\")\n"
           "  2  malformed command line (an unknown option, an extra argument): what is wrong\n"
           "     and where to find the command's help, on standard error\n"
           "  overlaps differs: 0 nothing overlaps, 1 something does, 2 any error"),
        "");
    out += '\n';
    AppendIndented(
        out,
        Tr("Arguments:\n"
           "  Octets, counts and prefix lengths are decimal digits only (0 and 1 where binary\n"
           "  is asked for), at most 64 characters; anything else is refused. The host and\n"
           "  subnet counts of split and vlsm go up to 2^128, all of ::/0, and may also be\n"
           "  written as a power of two: 2^N, N from 0 to 128. Control characters from\n"
           "  arguments are shown escaped in messages (for example \\x1b)."),
        "");
    return out;
}

} // namespace quorvel::cli
