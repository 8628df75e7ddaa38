/*
 * Checks ReadPastedAddress, which turns pasted text into the octet texts for a row of boxCount
 * boxes plus an optional mask, or gives nothing. A parameterised table lists accepted pastes with
 * what they fill, and a second test lists text that is refused.
 */
#include <gtest/gtest.h>

#include "classful/PastedAddress.h"

namespace quorvel {
namespace {

using Octets = std::vector<std::string>;
using Mask = std::array<std::string, 4>;

// octets keeps each piece as typed, leading zeros included, and holds only boxCount pieces; mask
// stays empty when nothing follows the address.
struct PasteCase {
    const char* text;
    int boxCount;
    Octets octets;
    std::optional<Mask> mask;
};

class PastedAddressTest : public testing::TestWithParam<PasteCase> {};

TEST_P(PastedAddressTest, FillsTheRow)
{
    const PasteCase& c = GetParam();
    const auto pasted = ReadPastedAddress(c.text, c.boxCount);
    ASSERT_TRUE(pasted) << c.text;
    EXPECT_EQ(pasted->octets, c.octets) << c.text;
    EXPECT_EQ(pasted->mask, c.mask) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PastedAddressTest,
    testing::Values(
        PasteCase{"172.16.200.9", 4, {"172", "16", "200", "9"}, std::nullopt},
        PasteCase{"010.0.0.1", 4, {"010", "0", "0", "1"}, std::nullopt},
        // The planner's row of three network octets.
        PasteCase{"192.168.1", 3, {"192", "168", "1"}, std::nullopt},
        PasteCase{"172.16.200.9", 3, {"172", "16", "200"}, std::nullopt},
        PasteCase{"172.16.200.9/19", 3, {"172", "16", "200"}, Mask{"255", "255", "224", "0"}},
        // Prefixes become the dotted mask, including both ends of the range.
        PasteCase{"172.16.200.9/19", 4, {"172", "16", "200", "9"}, Mask{"255", "255", "224", "0"}},
        PasteCase{"10.0.0.0/0", 4, {"10", "0", "0", "0"}, Mask{"0", "0", "0", "0"}},
        PasteCase{"10.0.0.0/7", 4, {"10", "0", "0", "0"}, Mask{"254", "0", "0", "0"}},
        PasteCase{"10.0.0.0/32", 4, {"10", "0", "0", "0"}, Mask{"255", "255", "255", "255"}},
        // A dotted mask is kept as written, standard or not: the window's rules judge it.
        PasteCase{"192.168.1.77/255.255.255.192",
                  4,
                  {"192", "168", "1", "77"},
                  Mask{"255", "255", "255", "192"}},
        PasteCase{"1.2.3.4/255.0.255.0", 4, {"1", "2", "3", "4"}, Mask{"255", "0", "255", "0"}}));

TEST(PastedAddressRefusalTest, OtherTextIsNotAnAddress)
{
    // Its length counts the blanks, so this text is refused even though the same address with a
    // few blanks around it is taken.
    const std::string longPaste = "1.2.3.4" + std::string(MaxPastedAddressLength, ' ');
    struct {
        const char* text;
        int boxCount;
    } const refused[] = {
        {"192", 3},       {"192.168", 3},    {"192.168.1", 4},       {"1.2.3.4.5", 4},
        {"1.2.3.256", 4}, {"1.2.3.4/33", 4}, {"a.b.c.d", 4},         {"1.2.3.4", 0},
        {"1.2.3.4", 5},   {"", 4},           {longPaste.c_str(), 4},
    };
    // Refused here are fewer parts than boxes, a fifth part, octet 256, prefix 33, letters, box
    // counts 0 and 5, and empty text.
    for (const auto& r : refused)
        EXPECT_FALSE(ReadPastedAddress(r.text, r.boxCount)) << r.text << " into " << r.boxCount;
    // Blanks around a copied address are no reason to refuse it.
    EXPECT_TRUE(ReadPastedAddress(" 1.2.3.4\n", 4));
}

} // namespace
} // namespace quorvel
