/*
 * Fills each planning-aid refusal and plan warning with distinct markers, "<v1>", "<v2>" and so
 * on, and requires both the window text and the command-line text to contain every marker and to
 * have no "%" left over.
 */
#include <gtest/gtest.h>

#include "CliText.h"
#include "WindowText.h"

namespace quorvel {
namespace {

// The planning aids' refusals and the plan warnings are said in both voices with every value in
// its place.
TEST(AidWords, EveryCodeIsWordedWithAllItsValues)
{
    // A code and the number of values its sentences take.
    struct Case {
        ProblemCode code;
        int values;
    };
    using enum ProblemCode;
    const Case cases[] = {
        {CloudSubnetTooSmall, 3}, {AllocatePrefixOutside, 2}, {AllocateTooMany, 2},
        {AllocateNoRoom, 4},      {AllocateNoFreeSpace, 3},   {LayoutSizeDiffers, 2},
        {LayoutTargetNotFree, 1}, {WarnIpv6NotSlash64, 1},    {WarnIpv6GroupOffNibble, 1},
        {WarnVlanTwoNames, 5},    {WarnDhcpHoldsGateway, 4},  {WarnNameTwice, 3},
    };
    for (const Case& c : cases) {
        Problem problem(c.code);
        for (int i = 0; i < c.values; ++i) {
            // Markers are numbered, so a missing or swapped value shows up as an absent marker.
            problem.values.push_back("<v" + std::to_string(i + 1) + ">");
        }
        for (const std::string& text : {WindowText(problem), CliText(problem)}) {
            ASSERT_FALSE(text.empty()) << static_cast<int>(c.code);
            for (int i = 0; i < c.values; ++i) {
                EXPECT_NE(text.find("<v" + std::to_string(i + 1) + ">"), std::string::npos) << text;
            }
            // A leftover "%" means a place in the sentence was not filled.
            EXPECT_EQ(text.find('%'), std::string::npos) << text;
        }
    }
}

} // namespace
} // namespace quorvel
