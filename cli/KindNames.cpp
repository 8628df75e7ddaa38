/*
 * Gives each address kind its name in the user's language. KindName matches the Chinese name from
 * AddressKindName against a table of Chinese and English pairs and returns the catalogue
 * translation of the English text. TrNoop only marks those English strings for the catalogue, and
 * Tr translates them at lookup. A kind that is not in the table falls back to its key.
 */
#include "KindNames.h"

#include <array>
#include <string_view>
#include <utility>

#include "AddressKindText.h"
#include "Catalogue.h"

namespace quorvel::cli {

namespace {

// The windows' Chinese name of each kind and its English name.
constexpr std::array<std::pair<std::string_view, const char*>, 35> kKindNames{{
    {"公网地址", TrNoop("global address")},
    {"本网络", TrNoop("this network")},
    {"未指定地址", TrNoop("unspecified address")},
    {"私有地址", TrNoop("private address")},
    {"共享地址（运营商级 NAT）", TrNoop("shared address (carrier-grade NAT)")},
    {"环回地址", TrNoop("loopback address")},
    {"链路本地地址", TrNoop("link-local address")},
    {"IETF 协议分配", TrNoop("IETF protocol assignment")},
    {"IPv4 服务连续性前缀", TrNoop("IPv4 service continuity prefix")},
    {"IPv4 哑地址", TrNoop("IPv4 dummy address")},
    {"PCP 任播地址", TrNoop("PCP anycast address")},
    {"TURN 任播地址", TrNoop("TURN anycast address")},
    {"NAT64/DNS64 发现地址", TrNoop("NAT64/DNS64 discovery address")},
    {"文档示例地址", TrNoop("documentation address")},
    {"组播文档示例地址", TrNoop("multicast documentation address")},
    {"AS112 服务", TrNoop("AS112 service")},
    {"AS112 直接委派服务", TrNoop("AS112 direct delegation service")},
    {"AMT 组播隧道", TrNoop("AMT multicast tunnelling")},
    {"6to4 中继任播（已弃用）", TrNoop("6to4 relay anycast (deprecated)")},
    {"基准测试地址", TrNoop("benchmarking address")},
    {"组播地址", TrNoop("multicast address")},
    {"保留地址", TrNoop("reserved address")},
    {"受限广播地址", TrNoop("limited broadcast address")},
    {"IPv4 映射地址", TrNoop("IPv4-mapped address")},
    {"IPv4/IPv6 转换地址", TrNoop("IPv4/IPv6 translation address")},
    {"本地 IPv4/IPv6 转换地址", TrNoop("local-use IPv4/IPv6 translation address")},
    {"丢弃专用前缀", TrNoop("discard-only prefix")},
    {"Teredo 隧道地址", TrNoop("Teredo tunnelling address")},
    {"DNS-SD 服务注册任播地址", TrNoop("DNS-SD service registration anycast address")},
    {"ORCHID 地址（已弃用）", TrNoop("ORCHID address (deprecated)")},
    {"ORCHIDv2 地址", TrNoop("ORCHIDv2 address")},
    {"无人机远程识别标签", TrNoop("drone remote ID tag")},
    {"6to4 地址", TrNoop("6to4 address")},
    {"SRv6 段标识", TrNoop("SRv6 segment identifier")},
    {"唯一本地地址", TrNoop("unique local address")},
}};

} // namespace

std::string KindName(const SpecialPurpose& kind)
{
    // A linear search over the 35 pairs, comparing exact Chinese text. Any difference, even in the
    // full-width brackets, misses the entry and falls through to the key.
    for (const auto& [chinese, english] : kKindNames) {
        if (chinese == AddressKindName(kind.kind))
            return Tr(english);
    }
    // A kind added before it got its name here: its key is English already.
    return std::string(kind.key);
}

} // namespace quorvel::cli
