/*
 * Reads the planner's dotted arguments into octet arrays. Networks and addresses may have three or
 * four octets and masks four; a /prefix or mask suffix is accepted only where allowed. Each reader
 * returns either the octets or a translated refusal that names the argument as given.
 */
#include "Notation.h"

#include <cstdint>
#include <optional>

#include "Arguments.h"
#include "Catalogue.h"
#include "Fill.h"
#include "classful/DottedAddress.h"
#include "classful/MaskTable.h"

namespace quorvel::cli {

// The caller must pass at least four arguments; only the first four are copied.
Octets Four(std::span<const std::string_view> args)
{
    return {std::string(args[0]), std::string(args[1]), std::string(args[2]), std::string(args[3])};
}

namespace {

// Three octets, as the planner's boxes take them, or four, as other tools write an address.
std::optional<DottedAddress> ReadThreeOrFour(std::string_view text)
{
    // Three octets are tried first, then four.
    if (auto three = ReadDottedAddress(text, 3))
        return three;
    return ReadDottedAddress(text, 4);
}

// Copies at most as many octets as Octets holds. Missing ones stay default-constructed, so a
// three-octet network leaves the fourth octet empty.
Octets Padded(const std::vector<std::string>& octets)
{
    Octets out;
    for (std::size_t i = 0; i < octets.size() && i < out.size(); ++i)
        out[i] = octets[i];
    return out;
}

} // namespace

bool LooksDotted(std::string_view argument)
{
    return argument.find_first_of("./") != std::string_view::npos;
}

std::variant<Octets, std::string> ReadNetwork(std::string_view argument)
{
    const auto read = ReadThreeOrFour(argument);
    if (!read || read->prefix || read->mask)
        return Fill(Tr("%1 is not a network of three or four dotted octets from 0 to 255"),
                    {Shown(argument)});
    // A fourth octet made only of zeros passes, such as 0 or 000. A three-octet network has no
    // fourth octet to check.
    if (read->octets.size() == 4 && read->octets[3].find_first_not_of('0') != std::string::npos)
        return Fill(Tr("%1 is not a network: its fourth octet must be 0"), {Shown(argument)});
    return Padded(read->octets);
}

std::variant<AddressAndMask, std::string> ReadAddress(std::string_view argument, bool withMask)
{
    const auto read = ReadThreeOrFour(argument);
    if (!read || (!withMask && (read->prefix || read->mask)))
        return Fill(withMask ? Tr("%1 is not an address with /PREFIX or /MASK")
                             : Tr("%1 is not an address of dotted octets from 0 to 255"),
                    {Shown(argument)});
    AddressAndMask result{Padded(read->octets), {}, false};
    if (read->prefix) {
        // A prefix length is turned into the four decimal mask octets.
        result.mask = DecimalMaskOctets(*read->prefix);
        result.hasMask = true;
    } else if (read->mask) {
        result.mask = *read->mask;
        result.hasMask = true;
    }
    return result;
}

std::variant<Octets, std::string> ReadMask(std::string_view argument)
{
    const auto read = ReadDottedAddress(argument, 4);
    if (!read || read->prefix || read->mask)
        return Fill(Tr("%1 is not a mask of four dotted octets from 0 to 255"), {Shown(argument)});
    return Padded(read->octets);
}

} // namespace quorvel::cli
