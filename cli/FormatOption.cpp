/*
 * Maps the --format value to a ListFormat, defaulting to text.
 */
#include "FormatOption.h"

namespace quorvel::cli {

ListFormat FormatOf(const CommandLine& line)
{
    const auto name = line.value(kFormatOption.name);
    return name ? ParseListFormat(*name).value_or(ListFormat::Text) : ListFormat::Text;
}

} // namespace quorvel::cli
