#include "CliText.h"

#include "Catalogue.h"
#include "DomainWords.h"
#include "Fill.h"

namespace quorvel {

namespace {

std::string Sentence(const Problem& problem)
{
    if (auto text = words::ClassfulCliText(problem))
        return *text;
    if (auto text = words::AddressCliText(problem))
        return *text;
    if (auto text = words::SetCliText(problem))
        return *text;
    if (auto text = words::PlanCliText(problem))
        return *text;
    if (auto text = words::ImportCliText(problem))
        return *text;
    if (auto text = words::AidCliText(problem))
        return *text;
    return {};
}

} // namespace

std::string CliText(const Problem& problem)
{
    // A problem found on a line of a list says which line, the same way for every list.
    if (problem.line != 0)
        return Fill(Tr("line %1: %2"), {std::to_string(problem.line), Sentence(problem)});
    return Sentence(problem);
}

} // namespace quorvel
