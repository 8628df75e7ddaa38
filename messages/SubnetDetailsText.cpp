/*
 * Builds a subnet's four-line details text from fixed labels, counts and dotted addresses.
 */
#include "SubnetDetailsText.h"

#include "Messages.h"

namespace quorvel {

std::string DetailsText(const SubnetDetails& d)
{
    std::string text = msg::DetailsSubnet;
    // index counts from zero and is shown from one, so index 2 of count 8 reads "3/8".
    text.append(std::to_string(d.index + 1)).append("/").append(std::to_string(d.count));
    text.append("：").append(DottedAddress(d.network)).append("/");
    text.append(std::to_string(d.prefixLength)).append("\n");
    text.append(msg::DetailsUsableHosts).append(DottedAddress(d.firstHost)).append(" – ");
    text.append(DottedAddress(d.lastHost)).append("\n");
    text.append(msg::DetailsBroadcast).append(DottedAddress(d.broadcast)).append("\n");
    text.append(msg::DetailsHostCount).append(std::to_string(d.hostCount));
    return text;
}

} // namespace quorvel
