// mask: the mask converter's three rows, from decimal octets, binary octets or a prefix length.

#include <algorithm>
#include <array>
#include <string>
#include <variant>

#include "Arguments.h"
#include "Catalogue.h"
#include "CliText.h"
#include "Commands.h"
#include "Fill.h"
#include "MaskPrefixText.h"
#include "Notation.h"
#include "Output.h"
#include "classful/MaskConverter.h"
#include "text/AsciiText.h"

namespace quorvel::cli {

namespace {

std::string Join(const Octets& octets)
{
    return octets[0] + "." + octets[1] + "." + octets[2] + "." + octets[3];
}

// Digits worth at most max, leading zeros allowed; the length is already bounded.
bool IsNumberUpTo(std::string_view text, int max)
{
    if (!AllDigits(text))
        return false;
    int value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
        if (value > max)
            return false;
    }
    return true;
}

bool IsBinaryOctet(std::string_view text)
{
    return !text.empty() && text.size() <= 8 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; });
}

bool AllEmpty(const Octets& octets)
{
    return std::all_of(octets.begin(), octets.end(),
                       [](const std::string& o) { return o.empty(); });
}

// Prints the three rows of the converter window as they stand after a conversion.
int PrintMaskRows(const Console& console, const Octets& decimal, const Octets& binary,
                  std::string_view prefix)
{
    Output out(console);
    out.line(Join(decimal));
    out.line(Join(binary));
    out.line(prefix);
    return out.finish();
}

// The window's empty-row rule: four empty boxes are no request, a partly filled row counts its
// empty boxes as 0. Every filled box must hold what the window's key filter lets through, and a
// value the window would turn into a wrong mask (an octet above 255) is refused.
int DecimalRow(const Console& console, const Octets& inputs)
{
    if (AllEmpty(inputs))
        return Refuse(console, Tr("all four octets are empty"));
    for (const std::string& octet : inputs) {
        if (!octet.empty() && !IsNumberUpTo(octet, 255))
            return Refuse(console, Fill(Tr("%1 is not an octet from 0 to 255"), {Shown(octet)}));
    }
    const DecimalRowOutcome r = ConvertDecimalRow(inputs, {});
    return PrintMaskRows(console, r.inputs, r.results.binary,
                         MaskPrefixText(r.results.prefix.value_or(0)));
}

int BinaryRow(const Console& console, const Octets& inputs)
{
    if (AllEmpty(inputs))
        return Refuse(console, Tr("all four octets are empty"));
    for (const std::string& octet : inputs) {
        if (!octet.empty() && !IsBinaryOctet(octet))
            return Refuse(console, Fill(Tr("%1 is not a binary octet of 1 to 8 digits 0 and 1"),
                                        {Shown(octet)}));
    }
    const MaskResults r = ConvertBinaryRow(inputs, {});
    return PrintMaskRows(console, r.decimal, inputs, MaskPrefixText(r.prefix.value_or(0)));
}

int PrefixRow(const Console& console, std::string_view prefix)
{
    if (prefix.empty())
        return Refuse(console, CliText({ProblemCode::PrefixMissing}));
    if (!IsNumberUpTo(prefix, 32))
        return Refuse(console, Fill(Tr("%1 is not a prefix length from 0 to 32"), {Shown(prefix)}));
    const MaskResults r = ConvertPrefixRow(prefix, {});
    // The prefix box stays in view over its result box, so the row shows what was typed.
    return PrintMaskRows(console, r.decimal, r.binary, prefix);
}

int Mask(const CommandLine& line, const Console& console)
{
    const auto& positional = line.operands;
    const bool binary = line.has("--binary");
    const auto prefix = line.value("--prefix");
    if (binary && prefix)
        return UsageError(console, Tr("--binary and --prefix exclude each other"));
    // "/26" and "255.255.255.192" are the prefix and decimal rows in the notation of other tools.
    const bool dotted = !prefix && !binary && positional.size() == 1 && LooksDotted(positional[0]);
    if (prefix ? !positional.empty() : positional.size() != 4 && !dotted)
        return UsageError(console,
                          prefix   ? Tr("mask --prefix takes N")
                          : binary ? Tr("mask --binary takes B1 B2 B3 B4")
                                   : Tr("mask takes D1 D2 D3 D4, D.D.D.D, --binary B1 B2 B3 B4, "
                                        "--prefix N or /N"));
    if (const auto tooLong = TooLongArgument(line))
        return Refuse(console, *tooLong);
    if (prefix)
        return PrefixRow(console, *prefix);
    if (dotted && positional[0].starts_with('/'))
        return PrefixRow(console, positional[0].substr(1));
    if (dotted) {
        const auto mask = ReadMask(positional[0]);
        if (const auto* refusal = std::get_if<std::string>(&mask))
            return Refuse(console, *refusal);
        return DecimalRow(console, std::get<Octets>(mask));
    }
    return binary ? BinaryRow(console, Four(positional)) : DecimalRow(console, Four(positional));
}

constexpr std::array kOptions{
    Option{"--binary", {}, TrNoop("the four operands are binary octets")},
    Option{"--prefix", "N", TrNoop("convert the prefix length N (0 to 32)")}};

constexpr std::array<std::string_view, 4> kSynopsis{"mask D1 D2 D3 D4", "mask D.D.D.D | mask /N",
                                                    "mask --binary B1 B2 B3 B4", "mask --prefix N"};

} // namespace

extern const Command kMaskCommand{
    "mask",
    kSynopsis,
    TrNoop("The mask converter: from decimal octets, binary octets or a prefix length, prints\n"
           "three lines as the converter window shows them: decimal, binary, and the prefix\n"
           "length or \"非标准子网掩码\" (not a standard mask). Give an empty octet as \"\".\n"
           "mask 255.255.255.192 and mask /26 are the decimal row and --prefix 26."),
    kOptions,
    nullptr,
    Mask};

} // namespace quorvel::cli
