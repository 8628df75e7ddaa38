/*
 * Checks the free-space queries on a Plan. FreeBlocks lists the free space below a block as CIDR
 * networks in address order, FreeSizes groups those networks by prefix, and AlignedFit counts the
 * aligned /N in one network. FreeAddresses totals their addresses, and FirstFit returns aligned /N
 * blocks from them in address order up to a limit. Plans come from test::Build, or are grown at
 * random through addRoot, split and setTags and checked against an address-by-address count.
 */
#include <gtest/gtest.h>

#include <random>

#include "PlanFixture.h"
#include "plan/FreeSpace.h"

namespace quorvel {
namespace {

using test::Build;
using test::Net;
using test::Texts;

// Free leaves next to each other make one run; a group inside is used space; named leaves and
// leaves with any tag are not free.
TEST(FreeSpace, FreeBlocksInAddressOrder)
{
    Plan plan = Build({{"10.0.0.0/22", "root"},
                       {"10.0.0.0/25", "a"},
                       {"10.0.0.128/26"},
                       {"10.0.0.192/26"},
                       {"10.0.1.0/24", "site"},
                       {"10.0.1.0/25", "site-a"},
                       {"10.0.2.0/24"},
                       {"10.0.3.0/25", "", 7},
                       {"10.0.3.128/25"}});
    const BlockId root = plan.findByNetwork(Net("10.0.0.0/22"));
    EXPECT_EQ(Texts(FreeBlocks(plan, root)),
              (std::vector<std::string>{"10.0.0.128/25", "10.0.2.0/24", "10.0.3.128/25"}));
    EXPECT_EQ(Texts(FreeBlocks(plan, plan.findByNetwork(Net("10.0.1.0/24")))),
              (std::vector<std::string>{"10.0.1.128/25"}));
    // A named leaf has no free space below it.
    EXPECT_TRUE(FreeBlocks(plan, plan.findByNetwork(Net("10.0.0.0/25"))).empty());
    // Sizes come ordered by prefix: one /24 first, then two /25.
    const auto sizes = FreeSizes(FreeBlocks(plan, root));
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].prefix, 24);
    EXPECT_EQ(sizes[0].blocks, 1u);
    EXPECT_EQ(sizes[1].prefix, 25);
    EXPECT_EQ(sizes[1].blocks, 2u);
}

// Random plans of a /20: the aligned /N that fit the free blocks, counted block by block, equal
// those found by trying every aligned /N of the root address by address.
TEST(FreeSpace, AlignedCountsMatchABruteForceCount)
{
    // The fixed seed makes every round repeat exactly from run to run.
    std::mt19937 random(20261214);
    for (int round = 0; round < 40; ++round) {
        Plan plan;
        const IpNetwork rootNetwork = Net("10.8.0.0/20");
        const BlockId root = plan.addRoot(rootNetwork);
        for (int k = 0; k < 30; ++k) {
            // Picks one of the /20's 4096 addresses. Its leaf is split two times in three while
            // its prefix is below 30; otherwise the block found is named half the time.
            const uint128 address = rootNetwork.address.value + random() % 4096;
            BlockId at = plan.findByAddress({Family::V4, address});
            if (plan.isLeaf(at) && plan.network(at).prefix < 30 && random() % 3 != 0) {
                plan.split(at);
            } else if (random() % 2 == 0) {
                BlockTags tags;
                tags.name = std::to_string(k);
                plan.setTags(at, tags);
            }
        }
        // Free addresses as the rule has them: in a leaf without tags, below no group.
        auto freeAddress = [&](uint128 value) {
            BlockId at = plan.findByAddress({Family::V4, value});
            if (!IsFreeBlock(plan, at)) {
                return false;
            }
            // Walks enclosing blocks up to, but not including, the root; a tag on any of them
            // makes the address used.
            for (at = plan.parent(at); at != root && at != kNoBlock; at = plan.parent(at)) {
                if (!plan.tags(at).empty()) {
                    return false;
                }
            }
            return true;
        };
        std::vector<bool> free(4096);
        for (uint128 k = 0; k < 4096; ++k) {
            free[static_cast<std::size_t>(k)] = freeAddress(rootNetwork.address.value + k);
        }
        const std::vector<IpNetwork> blocks = FreeBlocks(plan, root);
        for (int prefix = 20; prefix <= 32; ++prefix) {
            // size is 2^(32 - prefix): 4096 at /20 (the whole root), 1 at /32.
            const std::size_t size = std::size_t{1} << (32 - prefix);
            std::size_t brute = 0;
            // Counts aligned windows whose every address is free; a window stops being checked at
            // its first used address.
            for (std::size_t start = 0; start < 4096; start += size) {
                bool all = true;
                for (std::size_t k = start; k < start + size && all; ++k) {
                    all = free[k];
                }
                brute += all ? 1 : 0;
            }
            AddressCount counted;
            for (const IpNetwork& block : blocks) {
                counted = counted + AlignedFit(block, prefix);
            }
            ASSERT_EQ(counted, (AddressCount{brute, false})) << "round " << round << " /" << prefix;
            // At /32 each aligned fit is one address, so the sum must equal FreeAddresses.
            if (prefix == 32) {
                ASSERT_EQ(FreeAddresses(blocks), counted);
            }
            // First fit finds exactly as many, all of them free and aligned, in address order.
            const auto found = FirstFit(blocks, prefix, brute + 1);
            ASSERT_EQ(found.size(), brute);
            for (std::size_t k = 0; k < found.size(); ++k) {
                const auto offset =
                    static_cast<std::size_t>(found[k].address.value - rootNetwork.address.value);
                ASSERT_EQ(offset % size, 0u);
                ASSERT_TRUE(free[offset] && free[offset + size - 1]);
                if (k > 0) {
                    ASSERT_LT(found[k - 1].address.value, found[k].address.value);
                }
            }
        }
    }
}

TEST(FreeSpace, FirstFitStopsAtTheEndOfTheAddressSpace)
{
    // A /30 at the top of IPv4 holds two /31. The limit of 5 still yields two, so FirstFit stops
    // at the end of the space rather than wrapping. ::/0 at /0 yields itself once.
    const std::vector<IpNetwork> free{Net("255.255.255.252/30")};
    EXPECT_EQ(Texts(FirstFit(free, 31, 5)),
              (std::vector<std::string>{"255.255.255.252/31", "255.255.255.254/31"}));
    EXPECT_EQ(Texts(FirstFit({Net("::/0")}, 0, 3)), (std::vector<std::string>{"::/0"}));
}

} // namespace
} // namespace quorvel
