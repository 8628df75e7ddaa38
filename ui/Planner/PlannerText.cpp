/*
 * Turns Qt text into what the core reads, and core results and refusals into Qt text; typed input
 * is narrowed from full width and trimmed before it is parsed.
 */
#include "PlannerText.h"

#include "WindowText.h"
#include "text/AsciiText.h"
#include "text/FullWidth.h"
#include "text/IntegerText.h"

namespace quorvel::planner {

QString Qs(const Problem& problem)
{
    return Qs(WindowText(problem));
}

std::string Typed(const QString& text)
{
    return std::string(TrimBlanks(NarrowWidth(text.toStdString())));
}

bool ReadCount(const QString& text, uint128& out)
{
    const std::string digits = Typed(text);
    // Any number of 38 digits is below 10^38, and so below 2^128 (about 3.4 × 10^38), so this cap
    // keeps the parsed value within 128 bits.
    if (digits.size() > 38)
        return false;
    const auto value = ParseCount(digits);
    if (!value)
        return false;
    out = *value;
    return true;
}

} // namespace quorvel::planner
