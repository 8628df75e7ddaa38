/*
 * Checks ConvertNumber, which reads a mode plus the text of a decimal box and a binary box, and
 * returns a NumberOutcome variant. That variant holds a NumberResult naming the row to fill and
 * its text, a NumberRefusal naming the problem and the box at fault, or NoNumber. Each test walks
 * a table through the same call and checks which alternative came back before reading its fields.
 */
#include <gtest/gtest.h>

#include "classful/NumberConverter.h"

namespace quorvel {
namespace {

TEST(NumberConverterTest, ConvertsEitherWay)
{
    // Each case fills only the box its mode reads. Decimal zero, however many digits, gives empty
    // binary text, while binary zeros give "0".
    const struct {
        NumberMode mode;
        const char* decimal;
        const char* binary;
        NumberMode resultRow;
        const char* text;
    } cases[] = {
        {NumberMode::Decimal, "10", "", NumberMode::Binary, "1010"},
        {NumberMode::Decimal, "999999999", "", NumberMode::Binary,
         "111011100110101100100111111111"},
        {NumberMode::Decimal, "123456789", "", NumberMode::Binary, "111010110111100110100010101"},
        {NumberMode::Decimal, "0", "", NumberMode::Binary, ""},
        {NumberMode::Decimal, "000", "", NumberMode::Binary, ""},
        {NumberMode::Binary, "", "1010", NumberMode::Decimal, "10"},
        {NumberMode::Binary, "", "000", NumberMode::Decimal, "0"},
        {NumberMode::Binary, "", "111111111111111111111111111111", NumberMode::Decimal,
         "1073741823"},
        {NumberMode::Binary, "", "111011100110101100100111111111", NumberMode::Decimal,
         "999999999"},
    };
    for (const auto& c : cases) {
        const NumberOutcome out = ConvertNumber(c.mode, c.decimal, c.binary);
        // ASSERT ends the test before std::get, which throws std::bad_variant_access when the
        // outcome holds another alternative.
        ASSERT_TRUE(std::holds_alternative<NumberResult>(out)) << c.decimal << c.binary;
        EXPECT_EQ(std::get<NumberResult>(out).resultRow, c.resultRow);
        EXPECT_EQ(std::get<NumberResult>(out).text, c.text) << c.decimal << c.binary;
    }
}

// The limits these tables show are nine decimal characters and thirty binary ones: "0000000001" is
// refused though its value is 1, and thirty 1s convert in the test above while 31 are refused.
TEST(NumberConverterTest, LengthLimitsCountCharactersDecimalFirst)
{
    const std::string tenDigits = "0000000001";
    const std::string binary31(31, '1');
    const struct {
        NumberMode mode;
        std::string decimal;
        std::string binary;
        ProblemCode code;
        // The box is the one holding the over-long text, which need not be the box the mode reads.
        NumberMode box;
    } cases[] = {
        {NumberMode::Decimal, tenDigits, "", ProblemCode::DecimalTooLong, NumberMode::Decimal},
        {NumberMode::Decimal, "1234567890", "", ProblemCode::DecimalTooLong, NumberMode::Decimal},
        {NumberMode::Binary, "", binary31, ProblemCode::BinaryTooLong, NumberMode::Binary},
        // Both boxes are checked whatever the mode, the decimal one first.
        {NumberMode::Binary, tenDigits, binary31, ProblemCode::DecimalTooLong, NumberMode::Decimal},
        {NumberMode::Decimal, "5", binary31, ProblemCode::BinaryTooLong, NumberMode::Binary},
    };
    for (const auto& c : cases) {
        const NumberOutcome out = ConvertNumber(c.mode, c.decimal, c.binary);
        ASSERT_TRUE(std::holds_alternative<NumberRefusal>(out)) << c.decimal << '/' << c.binary;
        EXPECT_EQ(std::get<NumberRefusal>(out).problem, Problem{c.code});
        EXPECT_EQ(std::get<NumberRefusal>(out).box, c.box);
    }
    // Nine characters of several bytes each are still nine characters.
    EXPECT_TRUE(std::holds_alternative<NoNumber>(
        ConvertNumber(NumberMode::Decimal, "一二三四五六七八九", "")));
}

TEST(NumberConverterTest, NothingToConvert)
{
    EXPECT_TRUE(std::holds_alternative<NoNumber>(ConvertNumber(NumberMode::Decimal, "", "")));
    EXPECT_TRUE(std::holds_alternative<NoNumber>(ConvertNumber(NumberMode::Binary, "", "")));
    // The other row's box is not this mode's input.
    EXPECT_TRUE(std::holds_alternative<NoNumber>(ConvertNumber(NumberMode::Binary, "12", "")));
    // Pasted text that is no number, or binary digits whose faces overflow 32 bits.
    EXPECT_TRUE(std::holds_alternative<NoNumber>(ConvertNumber(NumberMode::Decimal, "1x", "")));
    // Thirty characters is within the binary limit, so this case reaches conversion instead of
    // BinaryTooLong.
    EXPECT_TRUE(std::holds_alternative<NoNumber>(
        ConvertNumber(NumberMode::Binary, "", std::string(30, '9'))));
}

} // namespace
} // namespace quorvel
