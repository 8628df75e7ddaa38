#include <gtest/gtest.h>

#include "SubnetDetailsText.h"
#include "classful/SubnetList.h"

namespace quorvel {
namespace {

TEST(SubnetDetailsTextTest, DetailsTextIsShortAndNumbersFromOne)
{
    EXPECT_EQ(DetailsText(*DetailsOf(SubnetList("192", "168", "1", 8, 3), 2)),
              "子网 3/8：192.168.1.64/27\n可用主机：192.168.1.65 – 192.168.1.94\n"
              "广播地址：192.168.1.95\n主机数：30");
    EXPECT_EQ(DetailsText(*DetailsOf(SubnetList("010", "0", "0", 24, 0), 0)),
              "子网 1/1：10.0.0.0/8\n可用主机：10.0.0.1 – 10.255.255.254\n"
              "广播地址：10.255.255.255\n主机数：16777214");
}

} // namespace
} // namespace quorvel
