/*
 * Reads pasted text with ReadDottedAddress, first as exactly as many octets as the row has boxes.
 * A shorter row then tries a full four-octet address and keeps only its leading octets.
 */
#include "classful/PastedAddress.h"

#include "classful/DottedAddress.h"
#include "classful/MaskTable.h"

namespace quorvel {

std::optional<PastedAddress> ReadPastedAddress(std::string_view text, int boxCount)
{
    if (boxCount < 1 || boxCount > 4 || text.size() > MaxPastedAddressLength)
        return std::nullopt;
    std::optional<DottedAddress> address = ReadDottedAddress(text, boxCount);
    if (!address && boxCount < 4)
        address = ReadDottedAddress(text, 4);
    if (!address)
        return std::nullopt;

    PastedAddress pasted;
    pasted.octets.assign(address->octets.begin(), address->octets.begin() + boxCount);
    if (address->mask) {
        pasted.mask = address->mask;
    } else if (address->prefix) {
        // A prefix becomes decimal mask octets, so /26 gives 255, 255, 255 and 192.
        pasted.mask = DecimalMaskOctets(*address->prefix);
    }
    return pasted;
}

} // namespace quorvel
