/*
 * Tests the classful subnet planner. It covers classes by first octet, number parsing that takes
 * digits only and saturates, counting subnet bits, and PlanSubnets. PlanSubnets takes the three
 * octet boxes, a fourth octet that is always "0" here, and the count text. It returns a
 * SubnetPlan, a PlanRefusal, or NoCount. The refusal cases fix the order of checks: empty count,
 * then empty octet boxes, then the class of the first octet, then the other octets, then the
 * count. They also check which boxes each refusal empties and whether the address and class were
 * already shown.
 */
#include <gtest/gtest.h>

#include <limits>

#include "classful/Planner.h"

namespace quorvel {
namespace {

// 0–127 is A (/8), 128–191 is B (/16), 192–223 is C (/24), 224–239 is D, 240–255 is E, and
// anything above is Invalid. D, E and Invalid have prefix 0 and no host bits. ZeroPattern is one
// '0' per host bit, for example 24 of them for class A.
TEST(PlannerTest, ClassOfFollowsTheFirstOctetRanges)
{
    const struct {
        std::int64_t octet;
        AddressClass cls;
        int prefix;
    } cases[] = {
        {0, AddressClass::A, 8},
        {10, AddressClass::A, 8},
        {127, AddressClass::A, 8},
        {128, AddressClass::B, 16},
        {191, AddressClass::B, 16},
        {192, AddressClass::C, 24},
        {223, AddressClass::C, 24},
        {224, AddressClass::D, 0},
        {239, AddressClass::D, 0},
        {240, AddressClass::E, 0},
        {255, AddressClass::E, 0},
        {256, AddressClass::Invalid, 0},
        {std::numeric_limits<std::int64_t>::max(), AddressClass::Invalid, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassOf(c.octet), c.cls) << c.octet;
        EXPECT_EQ(ClassPrefix(c.cls), c.prefix) << c.octet;
        EXPECT_EQ(ClassHostBits(c.cls), c.prefix == 0 ? 0 : 32 - c.prefix) << c.octet;
        EXPECT_EQ(ZeroPattern(c.cls), std::string(ClassHostBits(c.cls), '0'));
    }
}

// Leading zeros are allowed. Spaces, signs, decimal points, letters and empty text all give
// nullopt. Values past the int64 maximum clamp to it: 9223372036854775808, one more than the
// maximum, gives the maximum.
TEST(PlannerTest, ParseNumberTakesDigitsOnlyAndSaturates)
{
    const struct {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"0", 0},
        {"00", 0},
        {"010", 10},
        {"4194304", 4194304},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", std::numeric_limits<std::int64_t>::max()},
        {"99999999999999999999999999999999999999", std::numeric_limits<std::int64_t>::max()},
        {"", std::nullopt},
        {" 5", std::nullopt},
        {"-5", std::nullopt},
        {"1.5", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

// The result is the smallest b with 2^b ≥ n: 5 needs 3 bits because 4 < 5 ≤ 8. In the loop, 2^b −
// 1 needs b bits, except 1, which needs none. The uint64 maximum needs 64.
TEST(PlannerTest, SubnetBitsAreTheSmallestPowerOfTwoCoveringTheCount)
{
    EXPECT_EQ(SubnetBitsFor(1), 0);
    EXPECT_EQ(SubnetBitsFor(2), 1);
    EXPECT_EQ(SubnetBitsFor(5), 3);
    EXPECT_EQ(SubnetBitsFor(8), 3);
    EXPECT_EQ(SubnetBitsFor(9), 4);
    // Exact powers of two are where a floating-point logarithm goes wrong.
    for (int b = 1; b < 64; ++b) {
        const std::uint64_t power = std::uint64_t{1} << b;
        EXPECT_EQ(SubnetBitsFor(power), b) << b;
        EXPECT_EQ(SubnetBitsFor(power + 1), b + 1) << b;
        EXPECT_EQ(SubnetBitsFor(power - 1), b == 1 ? 0 : b) << b;
    }
    EXPECT_EQ(SubnetBitsFor(std::numeric_limits<std::uint64_t>::max()), 64);
}

// Holds the typed octets and count, then the expected results. subnetCount is 2^subnetBits, and
// hosts is 2^hostBits − 2.
struct PlanCase {
    const char* o1;
    const char* o2;
    const char* o3;
    const char* count;
    const char* address;
    char letter;
    int subnetBits;
    std::uint32_t subnetCount;
    int hostBits;
    std::uint32_t hosts;
    const char* mask;
};

class AcceptedPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(AcceptedPlanTest, WritesEveryResult)
{
    const PlanCase& c = GetParam();
    const PlanResult result = PlanSubnets(c.o1, c.o2, c.o3, "0", c.count);
    ASSERT_TRUE(std::holds_alternative<SubnetPlan>(result));
    const auto& plan = std::get<SubnetPlan>(result);
    EXPECT_EQ(plan.address, c.address);
    EXPECT_EQ(plan.classLetter, c.letter);
    EXPECT_EQ(plan.subnetBits, c.subnetBits);
    EXPECT_EQ(plan.subnetCount, c.subnetCount);
    EXPECT_EQ(plan.hostBits, c.hostBits);
    // The subnet bits are taken from the class's host bits, so the two parts must add back to the
    // class total.
    EXPECT_EQ(plan.classHostBits, c.subnetBits + c.hostBits);
    EXPECT_EQ(plan.hostsPerSubnet, c.hosts);
    EXPECT_EQ(plan.mask, c.mask);
    EXPECT_EQ(plan.countText, c.count);
    EXPECT_EQ(plan.o1, c.o1);
}

// For 192.168.1 with 5 subnets, class C has 8 host bits: 3 subnet bits make 8 subnets, and 5 host
// bits leave 30 hosts under mask /27. A count of 4,194,304 = 2^22 on class A leaves 2 host bits. A
// count of 3 on 0.0.0 takes 2 bits, which leaves 22 host bits and 2^22 − 2 = 4,194,302 hosts under
// 255.192.0.0.
INSTANTIATE_TEST_SUITE_P(
    Plans, AcceptedPlanTest,
    ::testing::Values(
        PlanCase{"192", "168", "1", "5", "192.168.1.0", 'C', 3, 8, 5, 30, "255.255.255.224"},
        PlanCase{"10", "0", "0", "1", "10.0.0.0", 'A', 0, 1, 24, 16777214, "255.0.0.0"},
        PlanCase{"192", "168", "1", "64", "192.168.1.0", 'C', 6, 64, 2, 2, "255.255.255.252"},
        PlanCase{"223", "255", "255", "1", "223.255.255.0", 'C', 0, 1, 8, 254, "255.255.255.0"},
        PlanCase{"172", "16", "0", "1024", "172.16.0.0", 'B', 10, 1024, 6, 62, "255.255.255.192"},
        PlanCase{"128", "0", "0", "256", "128.0.0.0", 'B', 8, 256, 8, 254, "255.255.255.0"},
        PlanCase{"191", "1", "1", "16384", "191.1.1.0", 'B', 14, 16384, 2, 2, "255.255.255.252"},
        PlanCase{"10", "0", "0", "4194304", "10.0.0.0", 'A', 22, 4194304, 2, 2, "255.255.255.252"},
        PlanCase{"0", "0", "0", "3", "0.0.0.0", 'A', 2, 4, 22, 4194302, "255.192.0.0"},
        PlanCase{"127", "9", "9", "512", "127.9.9.0", 'A', 9, 512, 15, 32766, "255.255.128.0"},
        // Octets and count stay as typed.
        PlanCase{"010", "001", "02", "005", "010.001.02.0", 'A', 3, 8, 21, 2097150,
                 "255.224.0.0"}));

// emptied lists the boxes the refusal clears. addressShown says whether the address and class
// letter were already worked out when the refusal came.
struct RefusalCase {
    const char* o1;
    const char* o2;
    const char* o3;
    const char* count;
    Problem problem;
    std::vector<Field> emptied;
    bool addressShown;
};

class RefusedPlanTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedPlanTest, NamesProblemFocusAndEmptiedBoxes)
{
    const RefusalCase& c = GetParam();
    const PlanResult result = PlanSubnets(c.o1, c.o2, c.o3, "0", c.count);
    ASSERT_TRUE(std::holds_alternative<PlanRefusal>(result));
    const auto& refused = std::get<PlanRefusal>(result);
    // The field checked here is the box that receives focus.
    EXPECT_EQ(refused.refusal.problem.code, c.problem.code);
    EXPECT_EQ(refused.refusal.problem.values, c.problem.values);
    EXPECT_EQ(refused.refusal.problem.field, c.problem.field);
    EXPECT_EQ(refused.refusal.emptied, c.emptied);
    EXPECT_EQ(refused.address.has_value(), c.addressShown);
    EXPECT_EQ(refused.classLetter.has_value(), c.addressShown);
}

using P = ProblemCode;
// Class and first-octet refusals empty all three octet boxes. Second- and third-octet refusals
// empty none, and count refusals empty only the count box.
const std::vector<Field> kOctets = {Field::FirstOctet, Field::SecondOctet, Field::ThirdOctet};
const std::vector<Field> kCount = {Field::SubnetCount};

// "five" is refused as SubnetCountZero, like "0" and "00". " 1" is refused because ParseNumber
// takes digits only. The class limits are 64 subnets for C, 16,384 for B and 4,194,304 for A, so
// each limit plus one is refused. A count that saturates is still reported as typed.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedPlanTest,
    ::testing::Values(
        RefusalCase{"", "1", "1", "5", {P::ClassfulOctetMissing, {}, Field::FirstOctet}, {}, false},
        // An empty second octet is reported before an unusable first one.
        RefusalCase{
            "300", "", "1", "5", {P::ClassfulOctetMissing, {}, Field::SecondOctet}, {}, false},
        RefusalCase{
            "10", "1", "", "5", {P::ClassfulOctetMissing, {}, Field::ThirdOctet}, {}, false},
        RefusalCase{"224",
                    "1",
                    "1",
                    "5",
                    {P::ClassDNotSubnetted, {"224"}, Field::FirstOctet},
                    kOctets,
                    false},
        RefusalCase{"239",
                    "1",
                    "1",
                    "5",
                    {P::ClassDNotSubnetted, {"239"}, Field::FirstOctet},
                    kOctets,
                    false},
        // The class is reported before a too-large second octet.
        RefusalCase{"240",
                    "999",
                    "1",
                    "5",
                    {P::ClassENotSubnetted, {"240"}, Field::FirstOctet},
                    kOctets,
                    false},
        RefusalCase{"256",
                    "1",
                    "1",
                    "5",
                    {P::FirstOctetInvalid, {"256"}, Field::FirstOctet},
                    kOctets,
                    false},
        RefusalCase{
            "x1", "1", "1", "5", {P::FirstOctetInvalid, {"x1"}, Field::FirstOctet}, kOctets, false},
        RefusalCase{"99999999999999999999999",
                    "1",
                    "1",
                    "5",
                    {P::FirstOctetInvalid, {"99999999999999999999999"}, Field::FirstOctet},
                    kOctets,
                    false},
        RefusalCase{
            "10", "256", "1", "5", {P::OctetInvalid, {"256"}, Field::SecondOctet}, {}, false},
        RefusalCase{"10", "a", "1", "5", {P::OctetInvalid, {"a"}, Field::SecondOctet}, {}, false},
        RefusalCase{
            "10", "1", "256", "5", {P::OctetInvalid, {"256"}, Field::ThirdOctet}, {}, false},
        RefusalCase{"10", "1", " 1", "5", {P::OctetInvalid, {" 1"}, Field::ThirdOctet}, {}, false},
        RefusalCase{
            "192", "168", "1", "0", {P::SubnetCountZero, {"0"}, Field::SubnetCount}, kCount, true},
        RefusalCase{"192",
                    "168",
                    "1",
                    "00",
                    {P::SubnetCountZero, {"00"}, Field::SubnetCount},
                    kCount,
                    true},
        RefusalCase{"192",
                    "168",
                    "1",
                    "five",
                    {P::SubnetCountZero, {"five"}, Field::SubnetCount},
                    kCount,
                    true},
        RefusalCase{
            "192", "168", "1", "65", {P::TooManySubnets, {"65"}, Field::SubnetCount}, kCount, true},
        RefusalCase{"172",
                    "16",
                    "0",
                    "16385",
                    {P::TooManySubnets, {"16385"}, Field::SubnetCount},
                    kCount,
                    true},
        RefusalCase{"10",
                    "0",
                    "0",
                    "4194305",
                    {P::TooManySubnets, {"4194305"}, Field::SubnetCount},
                    kCount,
                    true},
        RefusalCase{"10",
                    "0",
                    "0",
                    "99999999999999999999999999",
                    {P::TooManySubnets, {"99999999999999999999999999"}, Field::SubnetCount},
                    kCount,
                    true}));

// With an empty count, nothing else is checked, even empty octets or class D.
TEST(PlannerTest, EmptyCountStopsBeforeAnyOtherCheck)
{
    EXPECT_TRUE(std::holds_alternative<NoCount>(PlanSubnets("", "", "", "0", "")));
    EXPECT_TRUE(std::holds_alternative<NoCount>(PlanSubnets("224", "1", "1", "0", "")));
}

// The shown address keeps the octets as typed, including the leading zero of "010".
TEST(PlannerTest, TooManyKeepsTheAddressAlreadyShown)
{
    const auto result = PlanSubnets("192", "168", "010", "0", "65");
    ASSERT_TRUE(std::holds_alternative<PlanRefusal>(result));
    const auto& refused = std::get<PlanRefusal>(result);
    EXPECT_EQ(refused.address, "192.168.010.0");
    EXPECT_EQ(refused.classLetter, 'C');
}

// The question depends on the requested count: 500 is listed without asking and 501 asks.
TEST(PlannerTest, AsksBeforeListingAbove500Requested)
{
    const auto plan = [](const char* count) {
        return std::get<SubnetPlan>(PlanSubnets("172", "16", "0", "0", count));
    };
    EXPECT_FALSE(plan("500").asksBeforeListing());
    EXPECT_TRUE(plan("501").asksBeforeListing());
    // The question follows the count asked for, not the subnets made: 300 makes 512.
    EXPECT_FALSE(plan("300").asksBeforeListing());
    EXPECT_EQ(plan("300").subnetCount, 512u);
}

} // namespace
} // namespace quorvel
