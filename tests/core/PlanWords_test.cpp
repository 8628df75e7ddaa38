#include <gtest/gtest.h>

#include "CliText.h"
#include "WindowText.h"

namespace quorvel {
namespace {

// Every refusal of plans, sets and templates is said in both voices, with every value in its
// place: a code added without words, or a sentence that forgets a value, shows up here.
TEST(PlanAndSetWords, EveryCodeIsWordedWithAllItsValues)
{
    struct Case {
        ProblemCode code;
        int values;
    };
    using enum ProblemCode;
    const Case cases[] = {
        {TemplateUnknownField, 1}, {TemplateUnclosedField, 1},    {RangeReversed, 2},
        {RangeMixedFamilies, 2},   {DelegatedFieldInvalid, 2},    {DelegatedBlockOutside, 2}, {NetworkHasHostBits, 2},
        {PlanSplitPastEnd, 1},     {PlanTooManyBlocks, 2},        {PlanNotALeaf, 1},
        {PlanJoinDropsTags, 1},    {PlanCannotJoin, 1},           {PlanRootsOverlap, 2},
        {PlanVlanOutOfRange, 1},   {PlanNameTooLong, 2},          {PlanNoteTooLong, 2},
        {PlanBlockNotFree, 1},     {PlanRequirementsDoNotFit, 2}, {PlanFileNotJson, 1},
        {PlanFileWrongFormat, 1},  {PlanFileNewerVersion, 2},     {PlanFileFieldInvalid, 2},
        {PlanFileBlockOutside, 3}, {PlanFileBlockOutOfOrder, 2},  {PlanFileGap, 2},
        {PlanFileTooLarge, 2},     {PlanFileRepeatedMember, 1},   {PlanReserveNotOnRoot, 1},
        {PlanGatewayNotAHost, 2},  {PlanPoolNotInHosts, 2},       {PlanPoolHoldsGateway, 2},
        {PlanFileInconsistent, 0},
    };
    for (const Case& c : cases) {
        Problem problem(c.code);
        for (int i = 0; i < c.values; ++i) {
            problem.values.push_back("<v" + std::to_string(i + 1) + ">");
        }
        for (const std::string& text : {WindowText(problem), CliText(problem)}) {
            ASSERT_FALSE(text.empty()) << static_cast<int>(c.code);
            for (int i = 0; i < c.values; ++i) {
                EXPECT_NE(text.find("<v" + std::to_string(i + 1) + ">"), std::string::npos) << text;
            }
            EXPECT_EQ(text.find('%'), std::string::npos) << text;
        }
    }
    EXPECT_EQ(WindowText(Problem(PlanVlanOutOfRange, {"4095"})), "VLAN 号 4095 超出 1 到 4094");
}

} // namespace
} // namespace quorvel
