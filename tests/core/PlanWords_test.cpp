#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CliText.h"
#include "WindowText.h"

namespace quorvel {
namespace {

// The values a sentence places, of the four every problem here is handed.
std::set<int> PlacedValues(const std::string& text)
{
    std::set<int> placed;
    for (int i = 1; i <= 4; ++i) {
        if (text.find("<v" + std::to_string(i) + ">") != std::string::npos) {
            placed.insert(i);
        }
    }
    return placed;
}

// Every refusal of sets, templates and plans is said in both voices, each placing the same values
// and leaving no placeholder unfilled: a code added without words, or a sentence that forgets
// a value the other voice gives, shows up here. The codes are walked, not listed, from the first
// of each group to its last.
TEST(PlanAndSetWords, EveryCodeIsWordedAlikeInBothVoices)
{
    const struct {
        ProblemCode first;
        ProblemCode last;
    } groups[] = {
        {ProblemCode::TemplateUnknownField, ProblemCode::NetworkHasHostBits},
        {ProblemCode::PlanSplitPastEnd, ProblemCode::PlanPoolHoldsGateway},
    };
    for (const auto& group : groups) {
        for (int code = static_cast<int>(group.first); code <= static_cast<int>(group.last); ++code) {
            const Problem problem(static_cast<ProblemCode>(code), {"<v1>", "<v2>", "<v3>", "<v4>"});
            const std::string window = WindowText(problem);
            const std::string cli = CliText(problem);
            ASSERT_FALSE(window.empty()) << code;
            ASSERT_FALSE(cli.empty()) << code;
            EXPECT_EQ(window.find('%'), std::string::npos) << window;
            EXPECT_EQ(cli.find('%'), std::string::npos) << cli;
            EXPECT_EQ(PlacedValues(window), PlacedValues(cli)) << window << " | " << cli;
        }
    }
    EXPECT_EQ(WindowText(Problem(ProblemCode::PlanVlanOutOfRange, {"4095"})),
              "VLAN 号 4095 超出 1 到 4094");
    EXPECT_EQ(WindowText(Problem(ProblemCode::PlanFileTooDeep, {"64"})), "JSON 嵌套超过 64 层");
}

} // namespace
} // namespace quorvel
