/*
 * Checks the sentences for classful problems. Each Problem, with its arguments and field, must
 * give the same exact text from WindowText and CliText. Every code from ClassfulOctetMissing
 * through SaveReadOnly must have non-empty words in both words:: functions, and a default Problem
 * must have none. MaskPrefixText gives a prefix length as digits, or the not-standard sentence for
 * 0.
 */
#include <gtest/gtest.h>

#include "CliText.h"
#include "DomainWords.h"
#include "MaskPrefixText.h"
#include "WindowText.h"

namespace quorvel {
namespace {

// The windows' sentences, written out here character for character rather than taken from
// Messages.h, so that a changed sentence shows up as a failure and not as a new expectation.
TEST(ClassfulWordsTest, EachProblemIsTheWindowsOwnSentence)
{
    using P = ProblemCode;
    // Only NoSuchSubnetNumber puts its argument into the sentence, as the upper end of the range.
    // Arguments such as "224" or "256" in other codes do not appear.
    const struct {
        Problem problem;
        const char* text;
    } cases[] = {
        {{P::ClassfulOctetMissing, {}, Field::SecondOctet}, "请输入IP地址"},
        {{P::ClassDNotSubnetted, {"224"}, Field::FirstOctet}, "D类IP不支持划分子网!"},
        {{P::ClassENotSubnetted, {"240"}, Field::ReverseOctet1}, "E类IP不支持划分子网!"},
        {{P::FirstOctetInvalid, {"256"}, Field::FirstOctet}, "请输入合法IP！"},
        {{P::OctetInvalid, {"999"}, Field::ThirdOctet}, "输入的IP不合法！"},
        {{P::SubnetCountZero, {"00"}, Field::SubnetCount}, "请输入大于0的子网数！"},
        {{P::TooManySubnets, {"65"}, Field::SubnetCount},
         "输入的子网数过多！划分子网后每网段无可用主机，请重新输入子网数！"},
        {{P::ReverseIncomplete}, "请输入完整"},
        {{P::MaskNotStandard, {"255.0.255.0"}}, "非标准子网掩码"},
        {{P::MaskMakesNoSubnets, {"24", "24"}}, "IP与掩码与运算之后无网络位，即没有划分子网！"},
        {{P::PrefixMissing}, "请输入掩码位数！"},
        {{P::DecimalTooLong}, "十进制最大支持到999999999，请重新输入!"},
        {{P::BinaryTooLong}, "二进制最大支持到111011100110101100100111111111，请重新输入!"},
        {{P::AddressOutsidePlan}, "该地址不在所划分的网络内！"},
        {{P::NoSuchSubnetNumber, {"8"}}, "子网序号应为 1 到 8 之间的整数！"},
        {{P::NoSuchSubnetNumber, {"4194304"}}, "子网序号应为 1 到 4194304 之间的整数！"},
        {{P::NotAddressOrNumber}, "请输入IPv4地址（如 192.168.1.70）或子网序号（如 3）！"},
        {{P::SaveNoPermission}, "没有在此处写入文件的权限"},
        {{P::SaveIsDirectory}, "已有同名的文件夹"},
        {{P::SaveDiskFull}, "磁盘空间不足"},
        {{P::SaveReadOnly}, "文件系统是只读的"},
    };
    for (const auto& c : cases) {
        // The code is printed as an int so that a failure names it.
        const auto code = static_cast<int>(c.problem.code);
        EXPECT_EQ(WindowText(c.problem), c.text) << code;
        // The classful commands print the window's own sentences.
        EXPECT_EQ(CliText(c.problem), c.text) << code;
    }
}

TEST(ClassfulWordsTest, EveryClassfulCodeHasWordsAndNoOtherCodeIsTaken)
{
    const int first = static_cast<int>(ProblemCode::ClassfulOctetMissing);
    const int last = static_cast<int>(ProblemCode::SaveReadOnly);
    // The loop takes every value between the two codes as a classful code. "1" and "2" fill
    // whatever arguments a sentence uses.
    for (int code = first; code <= last; ++code) {
        const Problem problem{static_cast<ProblemCode>(code), {"1", "2"}};
        const auto window = words::ClassfulWindowText(problem);
        ASSERT_TRUE(window) << code;
        EXPECT_FALSE(window->empty()) << code;
        EXPECT_EQ(words::ClassfulCliText(problem), window) << code;
    }
    EXPECT_FALSE(words::ClassfulWindowText(Problem{}));
    EXPECT_FALSE(words::ClassfulCliText(Problem{}));
}

TEST(ClassfulWordsTest, MaskPrefixIsItsLengthOrSaysItIsNotStandard)
{
    // 0 reads as not standard, and 1 through 32 print as their digits.
    EXPECT_EQ(MaskPrefixText(0), "非标准子网掩码");
    EXPECT_EQ(MaskPrefixText(1), "1");
    EXPECT_EQ(MaskPrefixText(24), "24");
    EXPECT_EQ(MaskPrefixText(32), "32");
}

} // namespace
} // namespace quorvel
