#include "WindowText.h"

#include "DomainWords.h"
#include "Fill.h"

namespace quorvel {

namespace {

std::string Sentence(const Problem& problem)
{
    if (auto text = words::ClassfulWindowText(problem))
        return *text;
    if (auto text = words::AddressWindowText(problem))
        return *text;
    if (auto text = words::SetWindowText(problem))
        return *text;
    if (auto text = words::PlanWindowText(problem))
        return *text;
    if (auto text = words::ImportWindowText(problem))
        return *text;
    if (auto text = words::AidWindowText(problem))
        return *text;
    return {};
}

} // namespace

std::string WindowText(const Problem& problem)
{
    // A problem found on a line of a list says which line, the same way for every list.
    if (problem.line != 0)
        return Fill("第 %1 行：%2", {std::to_string(problem.line), Sentence(problem)});
    return Sentence(problem);
}

} // namespace quorvel
