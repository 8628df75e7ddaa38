/*
 * Exercises ReadDelegatedLine, which reads one pipe-separated line of a registry
 * delegated-statistics file. It returns an empty optional for text in another notation, and
 * DelegatedSkipped for version headers, summary lines and asn records. Address records it cannot
 * read give a Problem with a code and its values. Otherwise it returns a DelegatedRecord with
 * country, status, family and inclusive address range, plus, for an IPv6 start with bits below its
 * prefix, that start as written.
 */
#include <gtest/gtest.h>

#include "sets/DelegatedStats.h"

namespace quorvel {
namespace {

TEST(DelegatedStats, ReadsAddressRecordsOfBothFamilies)
{
    // An IPv4 count need not be a power of two: 1536 addresses are a /23 and a /24.
    const auto v4 = ReadDelegatedLine("apnic|CN|ipv4|1.0.8.0|1536|20110412|allocated");
    ASSERT_TRUE(v4.has_value());
    const auto& r4 = std::get<DelegatedRecord>(*v4);
    EXPECT_EQ(r4.country, "CN");
    EXPECT_EQ(r4.status, "allocated");
    EXPECT_EQ(r4.family, Family::V4);
    EXPECT_EQ(r4.range, (AddressRange{0x01000800u, 0x01000DFFu}));

    // For IPv6 the value field is a prefix length, not a count: /32 keeps the top 32 bits of
    // 2001:608:: and sets the low 96 bits for the last address. A trailing extra field is
    // accepted.
    const auto v6 = ReadDelegatedLine("ripencc|DE|ipv6|2001:608::|32|19990812|allocated|x-ext");
    const auto& r6 = std::get<DelegatedRecord>(*v6);
    EXPECT_EQ(r6.family, Family::V6);
    EXPECT_EQ(r6.range.first, uint128{0x20010608u} << 96);
    EXPECT_EQ(r6.range.last, (uint128{0x20010608u} << 96) | (~uint128{0} >> 32));
}

TEST(DelegatedStats, SkipsWhatCarriesNoAddressesAndLeavesOtherNotations)
{
    // Two version headers, a summary with "*" fields and an asn record are all recognised as
    // delegated lines but carry no addresses, so each gives DelegatedSkipped.
    for (const char* line :
         {"2|apnic|20261212|123456|19830613|20261211|+1000",
          "2.3|ripencc|1765407599|200000|19830705|20251210|+0100", "apnic|*|ipv4|*|49000|summary",
          "apnic|JP|asn|173|1|20020801|allocated"}) {
        const auto read = ReadDelegatedLine(line);
        ASSERT_TRUE(read.has_value()) << line;
        EXPECT_TRUE(std::holds_alternative<DelegatedSkipped>(*read)) << line;
    }
    // CIDR and range notations give an empty optional rather than a Problem.
    EXPECT_FALSE(ReadDelegatedLine("10.0.0.0/8").has_value());
    EXPECT_FALSE(ReadDelegatedLine("10.0.0.1 - 10.0.0.9").has_value());
}

TEST(DelegatedStats, RefusesRecordsThatCannotBeRead)
{
    struct Case {
        const char* line;
        Problem problem;
    };
    const Case cases[] = {
        {"apnic|CN|ipv4|1.0.8.0|1536",
         Problem(ProblemCode::DelegatedFieldInvalid, {"fields", "apnic|CN|ipv4|1.0.8.0|1536"})},
        {"apnic|CN|ipx|1.0.8.0|1536|20110412|allocated",
         Problem(ProblemCode::DelegatedFieldInvalid, {"type", "ipx"})},
        {"apnic|CN|ipv4|2001::|1536|20110412|allocated",
         Problem(ProblemCode::DelegatedFieldInvalid, {"start", "2001::"})},
        {"apnic|CN|ipv4|1.0.8.0|many|20110412|allocated",
         Problem(ProblemCode::DelegatedFieldInvalid, {"value", "many"})},
        {"apnic|CN|ipv6|2001::|129|20110412|allocated",
         Problem(ProblemCode::DelegatedFieldInvalid, {"value", "129"})},
        {"apnic|CN|ipv4|255.255.255.0|257|20110412|allocated",
         Problem(ProblemCode::DelegatedBlockOutside, {"255.255.255.0", "257"})},
        {"apnic|CN|ipv4|1.0.0.0|0|20110412|allocated",
         Problem(ProblemCode::DelegatedBlockOutside, {"1.0.0.0", "0"})},
        // Twenty digits pass 2^64: neither wraps to a small count nor to a prefix in range.
        {"apnic|CN|ipv4|1.2.3.4|18446744073709551617|20110412|allocated",
         Problem(ProblemCode::DelegatedBlockOutside, {"1.2.3.4", "18446744073709551617"})},
        {"apnic|CN|ipv4|0.0.0.0|18446744073709551616|20110412|allocated",
         Problem(ProblemCode::DelegatedBlockOutside, {"0.0.0.0", "18446744073709551616"})},
        {"apnic|CN|ipv6|2001::|18446744073709551680|20110412|allocated",
         Problem(ProblemCode::DelegatedFieldInvalid, {"value", "18446744073709551680"})},
        {"apnic|CN|ipv6|2001::|99999999999999999999|20110412|allocated",
         Problem(ProblemCode::DelegatedFieldInvalid, {"value", "99999999999999999999"})},
    };
    for (const Case& c : cases) {
        const auto read = ReadDelegatedLine(c.line);
        ASSERT_TRUE(read.has_value()) << c.line;
        ASSERT_TRUE(std::holds_alternative<Problem>(*read)) << c.line;
        EXPECT_EQ(std::get<Problem>(*read), c.problem) << c.line;
    }
    // The last address of the space is inside.
    const auto top = ReadDelegatedLine("arin|US|ipv4|255.255.255.0|256|20110412|reserved");
    EXPECT_EQ(std::get<DelegatedRecord>(*top).range.last, 0xFFFFFFFFu);
}

TEST(DelegatedStats, AnIpv6StartWithHostBitsIsItsBlockAndSaysSo)
{
    // 2001:250:8000:: has no bits below /33 but one below /32. The record then keeps the written
    // start/prefix in hostBitsSet. An IPv4 start with host bits gives no such text.
    struct Case {
        const char* line;
        std::optional<std::string> hostBits;
    };
    const Case cases[] = {
        {"apnic|CN|ipv6|2001:250::1|32|20000426|allocated", "2001:250::1/32"},
        {"apnic|CN|ipv6|2001:250:8000::|33|20000426|allocated", std::nullopt},
        {"apnic|CN|ipv6|2001:250:8000::|32|20000426|allocated", "2001:250:8000::/32"},
        {"apnic|CN|ipv4|1.0.8.1|256|20110412|allocated", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto read = ReadDelegatedLine(c.line);
        ASSERT_TRUE(read.has_value()) << c.line;
        const auto& record = std::get<DelegatedRecord>(*read);
        EXPECT_EQ(record.hostBitsSet, c.hostBits) << c.line;
    }
    // 2001:250::1/32 still covers the /32 block: the first address is the start with its low 96
    // bits cleared, the last has them set.
    const auto read = ReadDelegatedLine("apnic|CN|ipv6|2001:250::1|32|20000426|allocated");
    ASSERT_TRUE(read.has_value());
    const auto& r = std::get<DelegatedRecord>(*read);
    EXPECT_EQ(r.range.first, uint128{0x20010250u} << 96);
    EXPECT_EQ(r.range.last, (uint128{0x20010250u} << 96) | (~uint128{0} >> 32));
}

} // namespace
} // namespace quorvel
