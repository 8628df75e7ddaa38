/*
 * Exercises ReadDottedAddress, which splits dotted text into octet strings kept exactly as
 * written, plus an optional "/prefix" or "/dotted mask". The second argument gives the expected
 * octet count, and without it four octets are required. Any other shape gives an empty result
 * rather than an error.
 */
#include <gtest/gtest.h>

#include "classful/DottedAddress.h"

namespace quorvel {
namespace {

using Octets = std::vector<std::string>;

TEST(DottedAddressTest, SplitsAnAddressWithItsPrefixOrMask)
{
    auto plain = ReadDottedAddress(" 172.16.200.9\n");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->octets, (Octets{"172", "16", "200", "9"}));
    EXPECT_FALSE(plain->prefix);
    EXPECT_FALSE(plain->mask);

    // Octets stay text, so the leading zero in "010" survives, while the prefix is read as a
    // number.
    auto withPrefix = ReadDottedAddress("010.0.0.1/19");
    ASSERT_TRUE(withPrefix);
    EXPECT_EQ(withPrefix->octets, (Octets{"010", "0", "0", "1"}));
    EXPECT_EQ(withPrefix->prefix, 19);

    auto withMask = ReadDottedAddress("192.168.1.77/255.255.255.192");
    ASSERT_TRUE(withMask);
    EXPECT_EQ(withMask->mask, (std::array<std::string, 4>{"255", "255", "255", "192"}));

    auto threeOctets = ReadDottedAddress("192.168.1", 3);
    ASSERT_TRUE(threeOctets);
    EXPECT_EQ(threeOctets->octets, (Octets{"192", "168", "1"}));
    EXPECT_EQ(ReadDottedAddress("0.0.0.0/0")->prefix, 0);
    EXPECT_EQ(ReadDottedAddress("255.255.255.255/32")->prefix, 32);
}

TEST(DottedAddressTest, RefusesEverythingElse)
{
    // Refused: wrong octet counts, octets over 255 or over three digits, and empty octets. Also
    // refused: a prefix over 32, empty, negative or with a leading zero, a three-part mask, two
    // slashes, letters, inner blanks, a full-width digit and a plus sign.
    for (const char* text :
         {"", "172.16.200", "172.16.200.9.1", "172.16.200.256", "1.2.3.0009", "1..2.3", ".1.2.3",
          "1.2.3.", "1.2.3.4/33", "1.2.3.4/", "1.2.3.4/-1", "1.2.3.4/255.255.0", "1.2.3.4/1/2",
          "a.b.c.d", "1.2.3.4 5", "１.2.3.4", "1.2.3.+4", "1.2.3.4/024"})
        EXPECT_FALSE(ReadDottedAddress(text)) << text;
    EXPECT_FALSE(ReadDottedAddress("192.168.1.0", 3));
    EXPECT_FALSE(ReadDottedAddress("192.168.1", 4));
}

} // namespace
} // namespace quorvel
