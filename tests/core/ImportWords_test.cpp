/*
 * Checks that every import ProblemCode is worded in both WindowText and CliText. With a line set,
 * each text starts with that line, holds every value, and has no '%' left in it. A Problem without
 * a line gets no line prefix, as the last check shows.
 */
#include <gtest/gtest.h>

#include "CliText.h"
#include "WindowText.h"

namespace quorvel {
namespace {

// Every refusal of an import is said in both voices, with every value in its place, and with
// the line it was found on in front.
TEST(ImportWords, EveryCodeIsWordedWithAllItsValues)
{
    // values is how many values the code's wording uses. The placeholders <v1>, <v2> and so on let
    // the loop find each one in the text.
    struct Case {
        ProblemCode code;
        int values;
    };
    using enum ProblemCode;
    const Case cases[] = {
        {ImportNoHeader, 0},       {ImportNoNetworkColumn, 1},  {ImportMissingColumn, 2},
        {ImportUnclosedQuote, 0},  {ImportTextAfterQuote, 1},   {ImportTooManyFields, 2},
        {ImportNetworkMissing, 0}, {ImportFieldInvalid, 2},     {ImportDuplicateNetwork, 2},
        {ImportOutsideRoots, 1},
        {ImportNoRows, 0},         {ImportTooManyRows, 1},      {ImportTooManyBlocks, 1},
        {ImportRowTooLong, 1},
    };
    for (const Case& c : cases) {
        Problem problem(c.code);
        problem.line = 7;
        for (int i = 0; i < c.values; ++i) {
            problem.values.push_back("<v" + std::to_string(i + 1) + ">");
        }
        const std::string window = WindowText(problem);
        const std::string cli = CliText(problem);
        EXPECT_TRUE(window.starts_with("第 7 行：")) << window;
        EXPECT_TRUE(cli.starts_with("line 7: ")) << cli;
        for (const std::string& text : {window, cli}) {
            ASSERT_GT(text.size(), 12u) << static_cast<int>(c.code);
            for (int i = 0; i < c.values; ++i) {
                EXPECT_NE(text.find("<v" + std::to_string(i + 1) + ">"), std::string::npos) << text;
            }
            EXPECT_EQ(text.find('%'), std::string::npos) << text;
        }
    }
    EXPECT_EQ(CliText(Problem(ImportDuplicateNetwork, {"10.0.0.0/24", "2"})),
              "10.0.0.0/24 is given twice, first on line 2");
}

} // namespace
} // namespace quorvel
