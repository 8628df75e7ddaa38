/*
 * Checks that a LineSplitter turns text arriving in blocks into numbered lines, however the blocks
 * cut it. Lines feeds each block through Feed and stops feeding once Feed returns false. It calls
 * Finish only if every block was read, then reads any refusal with its code and line number.
 * ForEachLine reads a whole text at once and reports whether the handler let it finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/LineSplitter.h"

namespace quorvel {
namespace {

// A refusal as "!code@line".
std::string Refused(ProblemCode code, std::size_t line)
{
    std::string text(1, '!');
    text.append(std::to_string(static_cast<int>(code))).append(1, '@');
    return text.append(std::to_string(line));
}

// The lines as "number:text", however the input was cut into blocks.
std::vector<std::string> Lines(const std::vector<std::string>& blocks,
                               LineSplitter::Rules rules = {})
{
    LineSplitter splitter(rules);
    std::vector<std::string> lines;
    // Returning true asks for more lines; false would stop the reading.
    const LineSplitter::Handler keep = [&](std::string_view line, std::size_t number) {
        lines.push_back(std::to_string(number) + ":" + std::string(line));
        return true;
    };
    bool read = true;
    for (const std::string& block : blocks)
        read = read && splitter.Feed(block, keep);
    // Finish hands over a last line that has no line end, such as "b" in "a\nb".
    if (read)
        splitter.Finish(keep);
    if (splitter.refusal())
        lines.push_back(Refused(splitter.refusal()->code, splitter.refusal()->line));
    return lines;
}

using Expected = std::vector<std::string>;

TEST(LineSplitterTest, LineEndsAndTheByteOrderMark)
{
    EXPECT_EQ(Lines({""}), Expected{});
    EXPECT_EQ(Lines({"a\nb"}), (Expected{"1:a", "2:b"}));
    EXPECT_EQ(Lines({"a\r\nb\r\n"}), (Expected{"1:a", "2:b"}));
    EXPECT_EQ(Lines({"\n\n"}), (Expected{"1:", "2:"}));
    // Only a byte order mark at the very start is dropped; a later one stays part of its line.
    EXPECT_EQ(Lines({"\xEF\xBB\xBF"
                     "10.0.0.0/8\n\xEF\xBB\xBFx"}),
              (Expected{"1:10.0.0.0/8", "2:\xEF\xBB\xBFx"}));
    // A line cut between blocks, even between its CR and LF, is one line.
    EXPECT_EQ(Lines({"ab", "c\r", "\nd", "", "e\n"}), (Expected{"1:abc", "2:de"}));
}

TEST(LineSplitterTest, RefusesLongLinesAndNulWithTheirNumbers)
{
    // Under these rules a line of 4 bytes passes, with its CR LF not counted, and a NUL is
    // refused; the default rules keep the NUL, as the last case shows.
    const LineSplitter::Rules strict{4, false};
    EXPECT_EQ(Lines({"abcd\r\nx"}, strict), (Expected{"1:abcd", "2:x"}));
    EXPECT_EQ(Lines({"abcd\nabcde\nx"}, strict),
              (Expected{"1:abcd", Refused(ProblemCode::LineTooLong, 2)}));
    // A long line in a stream is refused before its end arrives, without keeping all of it.
    EXPECT_EQ(Lines({"ok\nabc", "defghijk"}, strict),
              (Expected{"1:ok", Refused(ProblemCode::LineTooLong, 2)}));
    EXPECT_EQ(Lines({"ok\nab", "c"}, strict), (Expected{"1:ok", "2:abc"}));
    EXPECT_EQ(Lines({std::string("a\nb\0c\n", 6)}, strict),
              (Expected{"1:a", Refused(ProblemCode::LineHoldsNul, 2)}));
    EXPECT_EQ(Lines({std::string("b\0c", 3)}), (Expected{std::string("1:b\0c", 5)}));
}

TEST(LineSplitterTest, TheHandlerStopsTheReading)
{
    std::vector<std::size_t> seen;
    const bool read = ForEachLine("a\nb\nc\n", [&](std::string_view, std::size_t number) {
        seen.push_back(number);
        return number < 2;
    });
    EXPECT_FALSE(read);
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
}

} // namespace
} // namespace quorvel
