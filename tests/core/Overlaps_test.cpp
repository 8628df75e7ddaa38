/*
 * Checks FindOverlaps, which lists index pairs of overlapping ranges, either between two lists or
 * within one list; ranges of different families never overlap. Fixed cases pin the pairs and their
 * order, and random lists are compared with Brute's scan of every pair. A last test checks the
 * bound on pairs held, past which no result is returned at all.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sets/Overlaps.h"

namespace quorvel {
namespace {

// Ranges are inclusive at both ends, as the <= tests in Brute show.
FamilyRange V4(std::uint32_t first, std::uint32_t last)
{
    return {Family::V4, {first, last}};
}

FamilyRange V6(uint128 first, uint128 last)
{
    return {Family::V6, {first, last}};
}

// What every pair is, by looking at every pair.
std::vector<OverlapPair> Brute(const std::vector<FamilyRange>& a, const std::vector<FamilyRange>* b)
{
    std::vector<OverlapPair> found;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::vector<FamilyRange>& other = b ? *b : a;
        // Against a second list j starts at 0; within one list it starts past i, so no range pairs
        // with itself and each pair comes once as (lower index, higher). With i in the outer loop,
        // pairs come sorted by i then j, and FindOverlaps must match that order because the
        // vectors are compared whole.
        for (std::size_t j = b ? 0 : i + 1; j < other.size(); ++j) {
            const FamilyRange& x = a[i];
            const FamilyRange& y = other[j];
            // Two ranges overlap when each starts no later than the other ends: 0..9 and 9..9
            // overlap, while 0..9 and 10..19 do not.
            if (x.family == y.family && x.range.first <= y.range.last &&
                y.range.first <= x.range.last) {
                found.push_back({i, j});
            }
        }
    }
    return found;
}

TEST(Overlaps, FindsEachPairOnceInTheOrderRead)
{
    struct Case {
        const char* what;
        std::vector<FamilyRange> a;
        std::optional<std::vector<FamilyRange>> b;
        std::vector<OverlapPair> pairs;
    };
    const std::vector<Case> cases = {
        {"touching ends overlap, neighbours do not",
         {V4(0, 9), V4(10, 19)},
         std::vector{V4(9, 9), V4(20, 30)},
         {{0, 0}}},
        {"the same numbers in two families never overlap",
         {V4(0, 100)},
         std::vector{V6(0, 100), V4(100, 100)},
         {{0, 1}}},
        {"one list against itself: each pair once, never a line with itself",
         {V4(0, 255), V4(0, 127), V4(128, 255), V4(0, 255)},
         std::nullopt,
         {{0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}}},
        {"one line alone overlaps nothing", {V6(1, 1)}, std::nullopt, {}},
        {"a wide line of the second list is paired with every line under it",
         {V4(5, 5), V4(1, 1), V4(9, 9)},
         std::vector{V4(0, 10)},
         {{0, 0}, {1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        const auto found = FindOverlaps(
            c.a, c.b ? std::optional<std::span<const FamilyRange>>(*c.b) : std::nullopt, 1000);
        ASSERT_TRUE(found.has_value()) << c.what;
        EXPECT_EQ(*found, c.pairs) << c.what;
    }
}

TEST(Overlaps, AgreesWithEveryPairOnRandomLists)
{
    // A fixed seed draws the same lists on every run.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<std::uint32_t> start(0, 300);
    std::uniform_int_distribution<std::uint32_t> length(0, 40);
    std::uniform_int_distribution<int> family(0, 4);
    const auto list = [&](std::size_t n) {
        std::vector<FamilyRange> items;
        for (std::size_t k = 0; k < n; ++k) {
            const std::uint32_t first = start(random);
            const std::uint32_t last = first + length(random);
            // Starts within 0..300 and lengths up to 40 make overlaps frequent; drawing 0 out of
            // 0..4 makes about one range in five V6.
            items.push_back(family(random) == 0 ? V6(first, last) : V4(first, last));
        }
        return items;
    };
    for (int round = 0; round < 200; ++round) {
        const std::vector<FamilyRange> a = list(1 + round % 30);
        const std::vector<FamilyRange> b = list(1 + round % 17);
        EXPECT_EQ(FindOverlaps(a, std::span<const FamilyRange>(b), 1'000'000), Brute(a, &b));
        EXPECT_EQ(FindOverlaps(a, std::nullopt, 1'000'000), Brute(a, nullptr));
    }
}

TEST(Overlaps, RefusesToHoldMorePairsThanItsBound)
{
    const std::vector<FamilyRange> all(50, V4(0, 0xFFFFFFFFu)); // 1225 pairs among themselves
    // A bound one short of the count gives no result at all, not a shortened list.
    EXPECT_FALSE(FindOverlaps(all, std::nullopt, 1224).has_value());
    const auto held = FindOverlaps(all, std::nullopt, 1225);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->size(), 1225u);
}

} // namespace
} // namespace quorvel
