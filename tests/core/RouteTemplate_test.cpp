/*
 * Tests that a route template, once read, appends a network's fields after text already in the
 * output, and that reading refuses an unknown or unclosed field with a Problem naming the text at
 * fault. Escapes are covered too: doubled braces, backslash escapes, and an unknown escape that is
 * kept as written.
 */
#include <gtest/gtest.h>

#include "sets/RouteTemplate.h"

namespace quorvel {
namespace {

// Parses the text and keeps only the network part. The test text must parse, or std::get throws
// std::bad_variant_access.
IpNetwork Net(const char* text)
{
    const auto parsed = ParseNetwork(text);
    return std::get<AddressInNetwork>(parsed).network;
}

struct Filled {
    const char* templateText;
    const char* network;
    const char* expected;
};

class RouteTemplateFill : public testing::TestWithParam<Filled> {};

TEST_P(RouteTemplateFill, WritesEachFieldOfTheNetwork)
{
    const auto read = RouteTemplate::Read(GetParam().templateText);
    ASSERT_TRUE(std::holds_alternative<RouteTemplate>(read));
    // The output starts with a prefix, so the check proves that AppendTo adds after existing text
    // and does not replace it.
    std::string out = "before|";
    std::get<RouteTemplate>(read).AppendTo(out, Net(GetParam().network));
    EXPECT_EQ(out, std::string("before|") + GetParam().expected);
}

// The /12 gives 2^20 = 1048576 addresses and the wildcard 0.15.255.255. The IPv6 /32 gives 2^96, a
// size beyond 64 bits. "{{{network}}}" gives the field between literal braces.
INSTANTIATE_TEST_SUITE_P(
    Routers, RouteTemplateFill,
    testing::Values(Filled{"ip route-static {network} {mask} 10.0.0.1", "192.168.4.0/22",
                           "ip route-static 192.168.4.0 255.255.252.0 10.0.0.1"},
                    Filled{"route add -net {cidr} gw 10.0.0.1", "10.0.0.0/8",
                           "route add -net 10.0.0.0/8 gw 10.0.0.1"},
                    Filled{"{first}-{last}\\t{size} {prefix} {wildcard}", "172.16.0.0/12",
                           "172.16.0.0-172.31.255.255\t1048576 12 0.15.255.255"},
                    Filled{"{cidr}\\n{size}", "2001:db8::/32",
                           "2001:db8::/32\n79228162514264337593543950336"},
                    Filled{"{{{network}}} \\\\ \\x", "0.0.0.0/0", "{0.0.0.0} \\ \\x"},
                    Filled{"", "10.0.0.0/8", ""}));

// Each failure comes back from Read as a Problem, before any AppendTo call, so nothing is written.
// Empty braces name an empty field.
TEST(RouteTemplate, RefusesAFieldItDoesNotKnowBeforeWritingAnything)
{
    EXPECT_EQ(std::get<Problem>(RouteTemplate::Read("ip route {network} {netmask}")),
              Problem(ProblemCode::TemplateUnknownField, {"netmask"}));
    EXPECT_EQ(std::get<Problem>(RouteTemplate::Read("ip route {network")),
              Problem(ProblemCode::TemplateUnclosedField, {"{network"}));
    EXPECT_EQ(std::get<Problem>(RouteTemplate::Read("{}")),
              Problem(ProblemCode::TemplateUnknownField, {""}));
}

} // namespace
} // namespace quorvel
