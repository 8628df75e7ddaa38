#include "DomainWords.h"

namespace quorvel::words {

std::optional<std::string> ClassfulWindowText(const Problem&)
{
    return std::nullopt;
}

std::optional<std::string> ClassfulCliText(const Problem&)
{
    return std::nullopt;
}

} // namespace quorvel::words
