/*
 * Checks ParseUpdateInfo, which reads a version number from the first line of update text and
 * keeps its last line, led by CR LF, as the notes. It also checks IsNewVersion, which compares
 * that number with the running version.
 */
#include <gtest/gtest.h>

#include "update/UpdateInfo.h"

namespace quorvel {
namespace {

TEST(UpdateInfoTest, ParsesVersionAndLastNote)
{
    // Lines end at CR LF or at a lone CR, but never at a lone LF. The number is trimmed of blanks
    // and rounded half to even, and after rounding it must lie in −32768..32767, so 32767.5 rounds
    // to 32768 and is refused. An unreadable first line still leaves the notes, as with "v24".
    const struct {
        std::string text;
        std::optional<int> version;
        std::string notes;
    } cases[] = {
        {"24\r\n", 24, ""},
        {"24", 24, ""},
        {"  24\t \r\nnote\r\n", 24, "\r\nnote"},
        {"25\r\nfirst\r\nsecond\r\nthird", 25, "\r\nthird"},
        {"25\rnote\r", 25, "\r\nnote"},       // a CR alone ends a line
        {"25\r\n\r\n", 25, "\r\n"},           // the last note line may be empty
        {"24\n25\nnote\n", std::nullopt, ""}, // LF alone: one line that is no number
        {"26\r\nline\nwith LF\r\n", 26, "\r\nline\nwith LF"},
        {"", std::nullopt, ""},
        {"\r\nnote", std::nullopt, "\r\nnote"},
        {"v24\r\nnote", std::nullopt, "\r\nnote"},
        {"2.5", 2, ""}, // half to even
        {"3.5", 4, ""},
        {"2.51", 3, ""},
        {"24.4999", 24, ""},
        {"-7", -7, ""},
        {"-1.5", -2, ""},
        {"32767", 32767, ""},
        {"32767.5", std::nullopt, ""},
        {"-32768", -32768, ""},
        {"32768", std::nullopt, ""},
        {"99999999999999999999", std::nullopt, ""},
        {".", std::nullopt, ""},
        {"1 2", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const UpdateInfo info = ParseUpdateInfo(c.text);
        EXPECT_EQ(info.remoteVersion, c.version) << '"' << c.text << '"';
        EXPECT_EQ(info.notes, c.notes) << '"' << c.text << '"';
    }
}

// Any version other than the running one counts as new, whether older, newer or unreadable. Only
// an equal number does not.
TEST(UpdateInfoTest, AnyOtherCodeIsANewVersion)
{
    EXPECT_FALSE(IsNewVersion(ParseUpdateInfo("24\r\n"), 24));
    EXPECT_TRUE(IsNewVersion(ParseUpdateInfo("23\r\n"), 24));
    EXPECT_TRUE(IsNewVersion(ParseUpdateInfo("25\r\n"), 24));
    EXPECT_TRUE(IsNewVersion(ParseUpdateInfo("junk\r\n"), 24));
}

} // namespace
} // namespace quorvel
