/*
 * Checks the three row converters of a mask form. ConvertDecimalRow, ConvertBinaryRow and
 * ConvertPrefixRow each take the texts of one row plus the previous MaskResults, and return new
 * results with the other rows written from the one typed in. Each test seeds the part a converter
 * must not write with marker texts and checks that it comes back unchanged. The cases show that a
 * text ReadInt16 refuses, such as 99999, counts as 0.
 */
#include <gtest/gtest.h>

#include "classful/MaskConverter.h"

namespace quorvel {
namespace {

using Row = std::array<std::string, 4>;
// 0 is the prefix reported for any row that is not a standard mask, an all-zero row included.
const int kNonStandard = 0;
const std::string kOnes = "11111111";
const std::string kZeros = "00000000";

// Leading zeros, a minus sign and blanks around the number are accepted; a plus sign, a blank
// inside, an empty or lone minus text and anything outside -32768 to 32767 give no value.
TEST(MaskConverterTest, ReadInt16AcceptsSignedDecimalsInRange)
{
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"255", 255},
        {"0255", 255},
        {"-5", -5},
        {" 24 ", 24},
        {"32767", 32767},
        {"-32768", -32768},
        {"32768", std::nullopt},
        {"-32769", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1a", std::nullopt},
        {"+5", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadInt16(c.text), c.value) << '"' << c.text << '"';
}

// filledInputs is the decimal row as written back, with empty boxes after the first set to "0";
// binary is the expected binary row.
struct DecimalCase {
    Row inputs;
    Row previousBinary;
    Row filledInputs;
    Row binary;
    int prefix;
};

TEST(MaskConverterTest, DecimalRowShowsD2BPatchesLowerOctetsAndNamesThePrefix)
{
    const Row none{};
    const DecimalCase cases[] = {
        {{"255", "255", "255", "0"},
         none,
         {"255", "255", "255", "0"},
         {kOnes, kOnes, kOnes, kZeros},
         24},
        {{"255", "255", "", ""},
         none,
         {"255", "255", "0", "0"},
         {kOnes, kOnes, kZeros, kZeros},
         16},
        {{"0", "0", "0", "0"},
         none,
         {"0", "0", "0", "0"},
         {"", kZeros, kZeros, kZeros},
         kNonStandard},
        {{"192", "168", "1", "1"},
         none,
         {"192", "168", "1", "1"},
         {"11000000", "10101000", "1", "1"},
         kNonStandard},
        {{"300", "0", "0", "0"},
         none,
         {"300", "0", "0", "0"},
         {"100101100", kZeros, kZeros, kZeros},
         kNonStandard},
        {{"255", "255", "255", "255"},
         none,
         {"255", "255", "255", "255"},
         {kOnes, kOnes, kOnes, kOnes},
         32},
        {{"128", "", "", ""},
         none,
         {"128", "0", "0", "0"},
         {"10000000", kZeros, kZeros, kZeros},
         1},
        {{"255", "255", "255", "254"},
         none,
         {"255", "255", "255", "254"},
         {kOnes, kOnes, kOnes, "11111110"},
         31},
        // An octet that cannot be read keeps its binary box and counts as 0; an empty kept box
        // below the first is still patched.
        {{"abc", "255", "99999", "0"},
         {"prev", "", "", "old"},
         {"abc", "255", "99999", "0"},
         {"prev", kOnes, kZeros, kZeros},
         kNonStandard},
        {{"255", "x", "0", "0"},
         {"", "10", "", ""},
         {"255", "x", "0", "0"},
         {kOnes, "10", kZeros, kZeros},
         8},
        // A negative octet has no bits: the first box stays empty, the others are patched.
        {{"-1", "-1", "0", "0"},
         none,
         {"-1", "-1", "0", "0"},
         {"", kZeros, kZeros, kZeros},
         kNonStandard},
    };
    for (const auto& c : cases) {
        MaskResults previous;
        previous.binary = c.previousBinary;
        // The decimal results are seeded with markers so that the check below proves this
        // converter leaves them as they were.
        previous.decimal = {"d1", "d2", "d3", "d4"};
        const DecimalRowOutcome out = ConvertDecimalRow(c.inputs, previous);
        const std::string where =
            c.inputs[0] + "," + c.inputs[1] + "," + c.inputs[2] + "," + c.inputs[3];
        EXPECT_EQ(out.inputs, c.filledInputs) << where;
        EXPECT_EQ(out.results.binary, c.binary) << where;
        EXPECT_EQ(out.results.prefix, c.prefix) << where;
        EXPECT_EQ(out.results.decimal, previous.decimal) << where; // not this row's to write
    }
}

TEST(MaskConverterTest, EmptyRowsConvertNothing)
{
    MaskResults previous{{"1", "2", "3", "4"}, {"a", "b", "c", "d"}, 7};
    // An all-empty row returns the previous results unchanged, for both the decimal and the binary
    // converter, and fills in no zeros.
    const DecimalRowOutcome decimal = ConvertDecimalRow(Row{}, previous);
    EXPECT_EQ(decimal.inputs, Row{});
    EXPECT_EQ(decimal.results, previous);
    EXPECT_EQ(ConvertBinaryRow(Row{}, previous), previous);
}

struct BinaryCase {
    Row inputs;
    Row previousDecimal;
    Row decimal;
    int prefix;
};

TEST(MaskConverterTest, BinaryRowShowsB2DAndReadsThePrefixFromTheDecimalBoxes)
{
    const std::string tooBig = "11111111111111111111111111111111"; // 2^32 - 1
    const BinaryCase cases[] = {
        {{kOnes, "", "", ""}, {}, {"255", "0", "0", "0"}, 8},
        {{kOnes, kOnes, kOnes, "11000000"}, {}, {"255", "255", "255", "192"}, 26},
        {{kZeros, kZeros, kZeros, kZeros}, {}, {"0", "0", "0", "0"}, kNonStandard},
        {{"1", "", "", ""}, {}, {"1", "0", "0", "0"}, kNonStandard},
        // A value beyond 32 bits keeps the old decimal box, and the prefix reads that old text.
        {{tooBig, kOnes, "", ""}, {"255", "", "", ""}, {"255", "255", "0", "0"}, 16},
        {{tooBig, "", "", ""}, {"", "", "", ""}, {"", "0", "0", "0"}, kNonStandard},
        // Fits 32 bits but not 16: shown, then counted as 0.
        {{"111111111111111111", "", "", ""}, {}, {"262143", "0", "0", "0"}, kNonStandard},
    };
    for (const auto& c : cases) {
        MaskResults previous;
        previous.decimal = c.previousDecimal;
        // Binary markers prove that the binary row is left as it was.
        previous.binary = {"b1", "b2", "b3", "b4"};
        const MaskResults out = ConvertBinaryRow(c.inputs, previous);
        EXPECT_EQ(out.decimal, c.decimal) << c.inputs[0] << ',' << c.inputs[3];
        EXPECT_EQ(out.prefix, c.prefix) << c.inputs[0] << ',' << c.inputs[3];
        EXPECT_EQ(out.binary, previous.binary);
    }
}

struct PrefixCase {
    const char* prefix;
    Row previousBinary;
    Row binary;
    Row decimal;
};

TEST(MaskConverterTest, PrefixRowWritesBothRowsButNotThePrefixBox)
{
    const Row none{};
    const Row earlier{kOnes, "11110000", kZeros, kZeros};
    // Each prefix sets that many leading ones: 20 fills two octets and the top four bits of the
    // third, 11110000 or 240. 99999 lies outside ReadInt16's range and abc is unreadable, so both
    // count as 0 and clear every box. -5 reads but has no bits, so the lower octets get zeros
    // while the first keeps its text.
    const PrefixCase cases[] = {
        {"0", none, {kZeros, kZeros, kZeros, kZeros}, {"0", "0", "0", "0"}},
        {"7", none, {"11111110", kZeros, kZeros, kZeros}, {"254", "0", "0", "0"}},
        {"8", none, {kOnes, kZeros, kZeros, kZeros}, {"255", "0", "0", "0"}},
        {"9", none, {kOnes, "10000000", kZeros, kZeros}, {"255", "128", "0", "0"}},
        {"16", none, {kOnes, kOnes, kZeros, kZeros}, {"255", "255", "0", "0"}},
        {"20", none, {kOnes, kOnes, "11110000", kZeros}, {"255", "255", "240", "0"}},
        {"24", none, {kOnes, kOnes, kOnes, kZeros}, {"255", "255", "255", "0"}},
        {"31", none, {kOnes, kOnes, kOnes, "11111110"}, {"255", "255", "255", "254"}},
        {"32", none, {kOnes, kOnes, kOnes, kOnes}, {"255", "255", "255", "255"}},
        {" 24 ", none, {kOnes, kOnes, kOnes, kZeros}, {"255", "255", "255", "0"}},
        // Above 32 nothing is written; the decimal row is computed from what the boxes hold.
        {"40", none, none, {"0", "0", "0", "0"}},
        {"40", earlier, earlier, {"255", "240", "0", "0"}},
        {"99999", earlier, {kZeros, kZeros, kZeros, kZeros}, {"0", "0", "0", "0"}}, // unreadable: 0
        // Negative: the lower octets are patched, the first keeps its text.
        {"-5", none, {"", kZeros, kZeros, kZeros}, {"0", "0", "0", "0"}},
        {"-5", earlier, {kOnes, kZeros, kZeros, kZeros}, {"255", "0", "0", "0"}},
        {"abc", earlier, {kZeros, kZeros, kZeros, kZeros}, {"0", "0", "0", "0"}},
    };
    for (const auto& c : cases) {
        MaskResults previous;
        previous.binary = c.previousBinary;
        // 5 stands for what the prefix box showed, so the check below proves the prefix converter
        // leaves it as it was.
        previous.prefix = 5; // what the prefix box showed before
        const MaskResults out = ConvertPrefixRow(c.prefix, previous);
        EXPECT_EQ(out.binary, c.binary) << c.prefix;
        EXPECT_EQ(out.decimal, c.decimal) << c.prefix;
        EXPECT_EQ(out.prefix, 5) << c.prefix;
    }
}

TEST(MaskConverterTest, PrefixRowKeepsADecimalBoxWhoseBinaryTextDoesNotFit)
{
    MaskResults previous;
    // The first binary box holds 34 ones, too many for its decimal box, which keeps "old". The
    // other boxes are converted from base 2, so "1" gives 1 and the empty ones give 0. Prefix 50
    // is above 32, so no binary box is written.
    previous.binary = {"1111111111111111111111111111111111", "1", "", ""};
    previous.decimal = {"old", "", "", ""};
    const MaskResults out = ConvertPrefixRow("50", previous);
    EXPECT_EQ(out.decimal, (Row{"old", "1", "0", "0"}));
}

} // namespace
} // namespace quorvel
