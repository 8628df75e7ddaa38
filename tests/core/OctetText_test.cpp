#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "address/OctetText.h"

namespace quorvel {
namespace {

struct QuadCase {
    std::uint32_t value;
    const char* text;
};

class PutDottedQuadTest : public ::testing::TestWithParam<QuadCase> {};

// The text is right, and the fixed-size copies stay within the 16 bytes callers set aside: at
// most three bytes past the end of the text, never beyond out + 16.
TEST_P(PutDottedQuadTest, WritesTheTextWithinSixteenBytes)
{
    const QuadCase& c = GetParam();
    std::string buffer(32, '#');
    char* const out = buffer.data() + 8; // bytes before `out` must stay too
    char* const end = PutDottedQuad(out, c.value);

    EXPECT_EQ(std::string(out, end), c.text);
    EXPECT_EQ(buffer.substr(0, 8), std::string(8, '#'));
    const std::size_t touched = buffer.find_last_not_of('#') + 1;
    EXPECT_LE(touched, std::size_t(8 + 16));
    EXPECT_LE(buffer.data() + touched, end + 3);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, PutDottedQuadTest,
    ::testing::Values(QuadCase{0x00000000, "0.0.0.0"}, QuadCase{0x01020304, "1.2.3.4"},
                      QuadCase{0xFFFFFF00, "255.255.255.0"}, QuadCase{0xFFFFFF0A, "255.255.255.10"},
                      QuadCase{0xFFFFFFFF, "255.255.255.255"}, QuadCase{0x0A00FF63, "10.0.255.99"},
                      QuadCase{0xC0A80101, "192.168.1.1"}));

} // namespace
} // namespace quorvel
