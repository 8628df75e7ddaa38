#include "CliText.h"

#include "DomainWords.h"

namespace quorvel {

std::string CliText(const Problem& problem)
{
    if (auto text = words::ClassfulCliText(problem))
        return *text;
    if (auto text = words::AddressCliText(problem))
        return *text;
    if (auto text = words::SetCliText(problem))
        return *text;
    if (auto text = words::PlanCliText(problem))
        return *text;
    return {};
}

} // namespace quorvel
