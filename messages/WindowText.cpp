#include "WindowText.h"

#include "DomainWords.h"

namespace quorvel {

std::string WindowText(const Problem& problem)
{
    if (auto text = words::ClassfulWindowText(problem))
        return *text;
    if (auto text = words::AddressWindowText(problem))
        return *text;
    if (auto text = words::SetWindowText(problem))
        return *text;
    if (auto text = words::PlanWindowText(problem))
        return *text;
    return {};
}

} // namespace quorvel
