/*
 * Tests ReverseZones, which lists the reverse-DNS zone names that cover a network, and two other
 * ways of writing an address. An IPv4 network on an octet boundary, or an IPv6 network on a nibble
 * boundary, gives one zone. IPv4 blocks inside a /24 get a range label such as 64-127. Larger
 * blocks between boundaries list every zone at the next boundary.
 */
#include <gtest/gtest.h>

#include "address/ReverseDns.h"

namespace quorvel {
namespace {

IpNetwork Net(const char* text)
{
    const auto parsed = ParseNetwork(text);
    return std::get<AddressInNetwork>(parsed).network;
}

struct Zones {
    const char* network;
    std::vector<std::string> zones;
};

void PrintTo(const Zones& zones, std::ostream* os)
{
    *os << zones.network;
}

class ReverseZonesOf : public testing::TestWithParam<Zones> {};

TEST_P(ReverseZonesOf, Network)
{
    EXPECT_EQ(ReverseZones(Net(GetParam().network)), GetParam().zones);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReverseZonesOf,
    testing::Values(
        Zones{"192.168.10.77/26", {"64-127.10.168.192.in-addr.arpa."}},
        Zones{"192.168.10.254/31", {"254-255.10.168.192.in-addr.arpa."}},
        Zones{"192.168.10.77/32", {"77.10.168.192.in-addr.arpa."}},
        Zones{"192.168.10.0/24", {"10.168.192.in-addr.arpa."}},
        Zones{"192.168.4.0/22",
              {"4.168.192.in-addr.arpa.", "5.168.192.in-addr.arpa.", "6.168.192.in-addr.arpa.",
               "7.168.192.in-addr.arpa."}},
        Zones{"10.0.0.0/8", {"10.in-addr.arpa."}}, Zones{"0.0.0.0/0", {"in-addr.arpa."}},
        Zones{"2001:db8::/32", {"8.b.d.0.1.0.0.2.ip6.arpa."}},
        Zones{"2001:db8:ab00::/39",
              {"a.a.8.b.d.0.1.0.0.2.ip6.arpa.", "b.a.8.b.d.0.1.0.0.2.ip6.arpa."}},
        Zones{"::/0", {"ip6.arpa."}},
        Zones{"::1/128",
              {"1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.ip6.arpa."}}));

// A /9 covers 10.0 through 10.127, which is 128 /16 zones. A /33 reaches the /36 nibble boundary,
// which gives 2^3 = 8 zones.
TEST(ReverseZones, ABlockJustPastABoundaryListsEveryZoneItCovers)
{
    EXPECT_EQ(ReverseZones(Net("10.0.0.0/9")).size(), 128u);
    EXPECT_EQ(ReverseZones(Net("10.0.0.0/9")).back(), "127.10.in-addr.arpa.");
    EXPECT_EQ(ReverseZones(Net("2001:db8::/33")).size(), 8u);
}

TEST(AddressForms, ExpandedAndHexadecimal)
{
    const auto v6 = std::get<IpAddress>(ParseAddress("2001:db8::1"));
    EXPECT_EQ(ExpandedIpv6(v6), "2001:0db8:0000:0000:0000:0000:0000:0001");
    EXPECT_EQ(AddressHex(v6), "0x20010db8000000000000000000000001");
    EXPECT_EQ(AddressHex(std::get<IpAddress>(ParseAddress("192.168.10.77"))), "0xc0a80a4d");
}

} // namespace
} // namespace quorvel
