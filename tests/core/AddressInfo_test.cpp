// Kinds looked up by hand in the IANA IPv4 and IPv6 Special-Purpose Address Registries (and the
// multicast blocks of RFC 5771 and RFC 4291); masks and hosts from Python's ipaddress.

#include <gtest/gtest.h>

#include "AddressKindText.h"
#include "ParsedText.h"
#include "address/AddressInfo.h"

namespace quorvel {
namespace {

// One registry row: an address in text, the key and RFC that ClassifyAddress must return for it,
// and an empty rfc for addresses that fall in no special-purpose block.
struct KindCase {
    const char* address;
    const char* key;
    const char* rfc;
};

class Kinds : public testing::TestWithParam<KindCase> {};

// Each address must get its expected key and RFC, and its kind must have a non-empty display name,
// so every kind reached here is named.
TEST_P(Kinds, TheMostSpecificRegistryEntryWins)
{
    const KindCase& c = GetParam();
    const SpecialPurpose& kind = ClassifyAddress(ParsedAddress(c.address));
    EXPECT_EQ(kind.key, c.key) << c.address;
    EXPECT_EQ(kind.rfc, c.rfc) << c.address;
    EXPECT_FALSE(AddressKindName(kind.kind).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Registry, Kinds,
    testing::Values(
        KindCase{"0.0.0.0", "unspecified", "RFC 1122"},
        KindCase{"0.1.2.3", "this-network", "RFC 791"},
        KindCase{"10.255.255.255", "private", "RFC 1918"}, KindCase{"172.15.255.255", "global", ""},
        KindCase{"172.16.0.0", "private", "RFC 1918"},
        KindCase{"172.31.255.255", "private", "RFC 1918"}, KindCase{"172.32.0.0", "global", ""},
        KindCase{"192.168.1.77", "private", "RFC 1918"},
        KindCase{"100.64.0.1", "shared", "RFC 6598"},
        KindCase{"100.127.255.255", "shared", "RFC 6598"}, KindCase{"100.128.0.0", "global", ""},
        KindCase{"127.0.0.1", "loopback", "RFC 1122"},
        KindCase{"169.254.10.1", "link-local", "RFC 3927"},
        KindCase{"192.0.0.1", "ipv4-service-continuity", "RFC 7335"},
        KindCase{"192.0.0.9", "pcp-anycast", "RFC 7723"},
        KindCase{"192.0.0.100", "ietf-protocol", "RFC 6890"},
        KindCase{"192.0.0.171", "nat64-discovery", "RFC 8880"},
        KindCase{"192.0.2.1", "documentation", "RFC 5737"},
        KindCase{"198.51.100.255", "documentation", "RFC 5737"},
        KindCase{"203.0.113.9", "documentation", "RFC 5737"},
        KindCase{"198.19.255.255", "benchmarking", "RFC 2544"},
        KindCase{"198.20.0.0", "global", ""}, KindCase{"192.88.99.1", "6to4-relay", "RFC 7526"},
        KindCase{"224.0.0.1", "multicast", "RFC 5771"},
        KindCase{"233.252.0.7", "documentation", "RFC 5771"},
        KindCase{"239.255.255.255", "multicast", "RFC 5771"},
        KindCase{"240.0.0.1", "reserved", "RFC 1112"},
        KindCase{"255.255.255.254", "reserved", "RFC 1112"},
        KindCase{"255.255.255.255", "broadcast", "RFC 919"}, KindCase{"8.8.8.8", "global", ""},
        KindCase{"::", "unspecified", "RFC 4291"}, KindCase{"::1", "loopback", "RFC 4291"},
        KindCase{"::2", "global", ""}, KindCase{"::ffff:10.0.0.1", "ipv4-mapped", "RFC 4291"},
        KindCase{"64:ff9b::192.0.2.1", "nat64", "RFC 6052"},
        KindCase{"64:ff9b:1::1", "nat64-local", "RFC 8215"},
        KindCase{"100::1", "discard", "RFC 6666"}, KindCase{"2001::1", "teredo", "RFC 4380"},
        KindCase{"2001:1::1", "pcp-anycast", "RFC 7723"},
        KindCase{"2001:1::4", "ietf-protocol", "RFC 2928"},
        KindCase{"2001:2::1", "benchmarking", "RFC 5180"},
        KindCase{"2001:1ff:ffff::", "ietf-protocol", "RFC 2928"},
        KindCase{"2001:200::1", "global", ""},
        KindCase{"2001:db8:ffff::1", "documentation", "RFC 3849"},
        KindCase{"3fff:fff::1", "documentation", "RFC 9637"},
        KindCase{"2002:c000:201::1", "6to4", "RFC 3056"},
        KindCase{"fc00::1", "unique-local", "RFC 4193"},
        KindCase{"fdff:ffff::1", "unique-local", "RFC 4193"},
        KindCase{"fe80::1", "link-local", "RFC 4291"},
        KindCase{"febf:ffff::1", "link-local", "RFC 4291"}, KindCase{"fec0::1", "global", ""},
        KindCase{"ff02::1", "multicast", "RFC 4291"}, KindCase{"2400:cb00::1", "global", ""}));

TEST(DescribeAddressTest, GathersEverythingAboutAnAddressInItsBlock)
{
    auto parsed = ParseNetwork("172.16.5.4/20");
    ASSERT_TRUE(std::holds_alternative<AddressInNetwork>(parsed));
    const AddressInfo info = DescribeAddress(std::get<AddressInNetwork>(parsed));
    EXPECT_EQ(FormatAddress(info.address), "172.16.5.4");
    EXPECT_EQ(FormatNetwork(info.network), "172.16.0.0/20");
    EXPECT_EQ(FormatAddress(info.netmask), "255.255.240.0");
    EXPECT_EQ(FormatAddress(info.wildcard), "0.0.15.255");
    EXPECT_EQ(FormatAddress(info.hosts.firstHost), "172.16.0.1");
    EXPECT_EQ(FormatAddress(info.hosts.lastHost), "172.16.15.254");
    ASSERT_TRUE(info.hosts.broadcast);
    EXPECT_EQ(FormatAddress(*info.hosts.broadcast), "172.16.15.255");
    // The host count is compared as decimal text.
    EXPECT_EQ(ToDecimal(info.hosts.hosts), "4094");
    EXPECT_EQ(info.addressClass, 'B');
    ASSERT_NE(info.kind, nullptr);
    EXPECT_EQ(info.kind->key, "private");

    auto v6 = ParseNetwork("2001:db8::1/64");
    ASSERT_TRUE(std::holds_alternative<AddressInNetwork>(v6));
    const AddressInfo info6 = DescribeAddress(std::get<AddressInNetwork>(v6));
    // An IPv6 address has no classful class and no broadcast address.
    EXPECT_FALSE(info6.addressClass);
    EXPECT_FALSE(info6.hosts.broadcast);
    // A /64 wildcard is the low 64 bits set, which prints with the leading zero groups compressed
    // to "::".
    EXPECT_EQ(FormatAddress(info6.wildcard), "::ffff:ffff:ffff:ffff");
    EXPECT_EQ(info6.kind->key, "documentation");
}

TEST(DescribeAddressTest, NamesTheClassfulClassByTheFirstOctet)
{
    // Pairs near the two ends of each first-octet range: 0–127 is A, 128–191 is B, 192–223 is C,
    // 224–239 is D and 240–255 is E.
    const std::pair<const char*, char> cases[] = {
        {"0.0.0.0", 'A'},   {"127.255.255.255", 'A'}, {"128.0.0.0", 'B'}, {"191.255.0.1", 'B'},
        {"192.0.0.0", 'C'}, {"223.255.255.255", 'C'}, {"224.0.0.0", 'D'}, {"239.0.0.1", 'D'},
        {"240.0.0.0", 'E'}, {"255.255.255.255", 'E'}};
    for (const auto& [text, expected] : cases) {
        const IpAddress address = ParsedAddress(text);
        // Each address is described inside its own /32, so only its first octet can decide the
        // class.
        const AddressInfo info = DescribeAddress({address, {address, 32}});
        EXPECT_EQ(info.addressClass, expected) << text;
    }
}

} // namespace
} // namespace quorvel
