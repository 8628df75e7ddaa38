// The one reader of dotted octets and the one reading of full-width input.

#include <gtest/gtest.h>

#include <string>

#include "address/DottedQuad.h"
#include "text/FullWidth.h"

namespace quorvel {
namespace {

TEST(NarrowWidthTest, WhatAChineseInputMethodTypesIsReadAsAscii)
{
    const std::pair<const char*, const char*> cases[] = {
        {"１９２．１６８。１／２４", "192.168.1/24"},
        {"ＦＥ８０：：ａ", "FE80::a"},
        {"销售部\xE3\x80\x80"
         "５０",
         "销售部 50"},
        {"\xC2\xA0"
         "10.0.0.1",
         " 10.0.0.1"},
        {"～！", "~!"},
        // Other characters, and bytes that are not UTF-8, stay as they are.
        {"１\xEF\xBC", "1\xEF\xBC"},
        {"①、", "①、"},
        {"plain 10.0.0.0/8", "plain 10.0.0.0/8"},
    };
    // The typed text is streamed after the expectation so that a failure names its case.
    for (const auto& [typed, read] : cases)
        EXPECT_EQ(NarrowWidth(typed), read) << typed;
}

struct DottedCase {
    const char* text;
    int count;
    DottedRefusal::Fault fault; // TooFewOctets with octet -1: accepted
    // The octet is the 1-based position of the refused octet, or 0 when the fault is about the
    // count of octets, as in the "1.2.3" and "1.2.3.4.5" rows.
    int octet;
    const char* octetText;
};

TEST(ReadDottedOctetsTest, OctetsAsWrittenOrWhyNot)
{
    using F = DottedRefusal;
    // The count comes from the caller, so "192.168.1" is accepted when three octets are asked for,
    // while "1.2.3" fails when four are. A lone "0" passes, but "00" and "09" are leading zeros.
    // "0001" is reported as too many digits rather than as a leading zero.
    const DottedCase cases[] = {
        {"192.168.1", 3, F::TooFewOctets, -1, ""},
        {"0.0.255.7", 4, F::TooFewOctets, -1, ""},
        // inet_aton reads 010 as octal 8, others as decimal 10: refused, not guessed.
        {"010.0.255.7", 4, F::OctetLeadingZero, 1, "010"},
        {"1.2.3.00", 4, F::OctetLeadingZero, 4, "00"},
        {"1.09.3.4", 4, F::OctetLeadingZero, 2, "09"},
        {"1.2.3", 4, F::TooFewOctets, 0, ""},
        {"1.2.3.4.5", 4, F::TooManyOctets, 0, ""},
        {"1..3.4", 4, F::OctetEmpty, 2, ""},
        {"1.2.3.", 4, F::OctetEmpty, 4, ""},
        {"1.2.x3.4", 4, F::OctetNotNumber, 3, "x3"},
        {"1.+2.3.4", 4, F::OctetNotNumber, 2, "+2"},
        {"0001.2.3.4", 4, F::OctetTooManyDigits, 1, "0001"},
        {"1.2.3.256", 4, F::OctetAbove255, 4, "256"},
    };
    for (const DottedCase& c : cases) {
        std::array<std::string_view, 4> octets;
        const auto refusal = ReadDottedOctets(c.text, c.count, octets);
        // A negative octet marks a text that must be accepted, so only the absence of a refusal is
        // checked.
        if (c.octet < 0) {
            EXPECT_FALSE(refusal) << c.text;
            continue;
        }
        // ASSERT ends the iteration here because the refusal is dereferenced below.
        ASSERT_TRUE(refusal) << c.text;
        EXPECT_EQ(refusal->fault, c.fault) << c.text;
        EXPECT_EQ(refusal->octet, c.octet) << c.text;
        EXPECT_EQ(refusal->text, c.octetText) << c.text;
    }
    // After an accepted read, octets holds the written digits as views, so octets[0] is the text
    // "10" and not a number.
    std::array<std::string_view, 4> octets;
    ASSERT_FALSE(ReadDottedOctets("10.0.255.7", 4, octets));
    EXPECT_EQ(octets[0], "10");
    // ReadDottedQuad packs the octets high to low: 10, 0, 255 and 7 give 0x0A, 0x00, 0xFF and
    // 0x07, that is 0x0A00FF07.
    EXPECT_EQ(std::get<std::uint32_t>(ReadDottedQuad("10.0.255.7")), 0x0A00FF07u);
}

TEST(ReadDottedOctetsTest, EachKindOfTextHasItsOwnProblems)
{
    // The same refusal becomes a different ProblemCode for each DottedText kind, with the position
    // and octet text as arguments. An empty octet gives only the position, and a count fault gives
    // no arguments.
    const DottedRefusal refusal{DottedRefusal::OctetAbove255, 4, "256"};
    EXPECT_EQ(DottedProblem(DottedText::Ipv4Address, refusal),
              Problem(ProblemCode::Ipv4OctetAbove255, {"4", "256"}));
    EXPECT_EQ(DottedProblem(DottedText::Mask, refusal),
              Problem(ProblemCode::MaskOctetAbove255, {"4", "256"}));
    EXPECT_EQ(DottedProblem(DottedText::EmbeddedIpv4, {DottedRefusal::OctetEmpty, 2, ""}),
              Problem(ProblemCode::EmbeddedOctetEmpty, {"2"}));
    EXPECT_EQ(DottedProblem(DottedText::Mask, {DottedRefusal::TooFewOctets, 0, ""}),
              Problem(ProblemCode::MaskNotFourOctets));
    EXPECT_EQ(DottedProblem(DottedText::EmbeddedIpv4, {DottedRefusal::OctetLeadingZero, 1, "01"}),
              Problem(ProblemCode::EmbeddedOctetLeadingZero, {"1", "01"}));
}

} // namespace
} // namespace quorvel
