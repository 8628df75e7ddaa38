#include "DomainWords.h"

namespace quorvel::words {

std::optional<std::string> AddressWindowText(const Problem&)
{
    return std::nullopt;
}

std::optional<std::string> AddressCliText(const Problem&)
{
    return std::nullopt;
}

} // namespace quorvel::words
