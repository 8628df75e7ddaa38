#include "DomainWords.h"

#include "Fill.h"
#include "Messages.h"

namespace quorvel::words {

namespace {

struct Wording {
    ProblemCode code;
    const char* window; // %1.. take the problem's values
};

// The windows' sentences for the classful planner, the reverse calculation, the converters, the
// subnet list and the results file, each one written once in Messages.h.
constexpr Wording kWindowWords[] = {
    {ProblemCode::ClassfulOctetMissing, msg::EnterAddress},
    {ProblemCode::ClassDNotSubnetted, msg::ClassD},
    {ProblemCode::ClassENotSubnetted, msg::ClassE},
    {ProblemCode::FirstOctetInvalid, msg::InvalidFirstOctet},
    {ProblemCode::OctetInvalid, msg::InvalidOctet},
    {ProblemCode::SubnetCountZero, msg::CountZero},
    {ProblemCode::TooManySubnets, msg::TooManySubnets},
    {ProblemCode::ReverseIncomplete, msg::EnterComplete},
    {ProblemCode::MaskNotStandard, msg::NonStandardMask},
    {ProblemCode::MaskMakesNoSubnets, msg::NoSubnetBits},
    {ProblemCode::PrefixMissing, msg::EnterPrefix},
    {ProblemCode::DecimalTooLong, msg::DecimalTooLong},
    {ProblemCode::BinaryTooLong, msg::BinaryTooLong},
    {ProblemCode::AddressOutsidePlan, msg::AddressOutsidePlan},
    {ProblemCode::NoSuchSubnetNumber, msg::NoSuchSubnetNumber},
    {ProblemCode::NotAddressOrNumber, msg::NotAddressOrNumber},
    {ProblemCode::SaveNoPermission, msg::ReasonNoPermission},
    {ProblemCode::SaveIsDirectory, msg::ReasonIsDirectory},
    {ProblemCode::SaveDiskFull, msg::ReasonDiskFull},
    {ProblemCode::SaveReadOnly, msg::ReasonReadOnly},
};

} // namespace

std::optional<std::string> ClassfulWindowText(const Problem& problem)
{
    for (const Wording& w : kWindowWords) {
        if (w.code == problem.code)
            return Fill(w.window, problem.values);
    }
    return std::nullopt;
}

// The classful commands of quorvel-cli print the results file's format, whose texts are the
// window's own Chinese; their refusals have always been the window's sentences too, and scripts
// that read the tool's output compare them. So the command-line tool says these problems exactly
// as the windows do, whatever the locale, rather than through its English catalogue.
std::optional<std::string> ClassfulCliText(const Problem& problem)
{
    return ClassfulWindowText(problem);
}

} // namespace quorvel::words
