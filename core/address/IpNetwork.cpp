#include "address/IpNetwork.h"

#include <algorithm>

#include "address/DottedQuad.h"
#include "address/WideBits.h"
#include "text/AsciiText.h"

namespace quorvel {
namespace {

// A network text is an address, a slash and at most a dotted mask; anything much longer is
// not one and is refused before it is read.
constexpr std::size_t kMaxNetworkInput = 100;

uint128 FamilyMask(Family family)
{
    return LowBits(FamilyBits(family));
}

// The text after the slash (or the second argument): a prefix length, or for IPv4 a dotted mask
// whose ones are contiguous, or a wildcard whose ones are.
std::variant<int, Problem> ReadPrefixOrMask(Family family, std::string_view text)
{
    const std::string bits = std::to_string(FamilyBits(family));
    text = TrimBlanks(text);
    if (text.empty())
        return Problem(ProblemCode::NetworkPrefixMissing, {bits});
    if (AllDigits(text)) {
        int prefix = 0;
        for (const char c : text) {
            prefix = prefix * 10 + (c - '0');
            if (prefix > FamilyBits(family))
                return Problem(ProblemCode::PrefixOutOfRange, {bits});
        }
        return prefix;
    }
    if (family == Family::V6 || text.find('.') == std::string_view::npos)
        return Problem(family == Family::V6 ? ProblemCode::Ipv6PrefixNotNumber
                                            : ProblemCode::Ipv4PrefixNotNumberOrMask);
    const auto mask = ReadDottedQuad(text);
    if (const auto* refusal = std::get_if<DottedRefusal>(&mask))
        return DottedProblem(DottedText::Mask, *refusal);
    const std::uint32_t value = std::get<std::uint32_t>(mask);
    const std::uint32_t inverse = ~value;
    if ((inverse & (inverse + 1)) == 0)
        return 32 - BitWidth(inverse);
    // A Cisco wildcard (0.0.0.255) stands for the netmask it inverts, as Python's ipaddress reads
    // a hostmask. 0.0.0.0 and 255.255.255.255 are read as netmasks above, /0 and /32.
    if ((value & (value + 1)) == 0)
        return 32 - BitWidth(value);
    return Problem(ProblemCode::MaskNotContiguous, {std::string(text)});
}

// Blanks are allowed around a network and, when address and mask come as two texts, between
// them; one inside ("1.2.3.4 /24", "10.0.0.0/ 8") is more likely a slip than a meaning, so it is
// refused with the text before it, which shows the user where it is.
std::optional<Problem> BlankInside(std::string_view trimmed)
{
    const std::size_t blank = trimmed.find_first_of(" \t\r\n");
    if (blank == std::string_view::npos)
        return std::nullopt;
    return Problem(ProblemCode::NetworkHasBlank, {std::string(trimmed.substr(0, blank))});
}

// "192.168.1.0/24 extra": a whole network, or address, and then more text. Told apart from a
// blank typed inside a network ("1.2.3.4 /24", "10.0.0.0/ 8", "10.0.0.0 255.0.0.0"), which
// BlankInside answers: there the text after the blank is the network's own prefix or mask.
std::optional<Problem> TrailingText(std::string_view trimmed)
{
    const std::size_t blank = trimmed.find_first_of(" \t\r\n");
    if (blank == std::string_view::npos)
        return std::nullopt;
    const std::string_view head = trimmed.substr(0, blank);
    const std::string_view tail = TrimBlanks(trimmed.substr(blank));
    if (head.ends_with('/') || tail.starts_with('/'))
        return std::nullopt;
    const std::size_t slash = head.find('/');
    const AddressOrError address = ParseAddress(head.substr(0, slash));
    if (std::holds_alternative<Problem>(address))
        return std::nullopt;
    const Family family = std::get<IpAddress>(address).family;
    if (slash == std::string_view::npos) {
        if (std::holds_alternative<int>(ReadPrefixOrMask(family, tail)))
            return std::nullopt;
    } else if (std::holds_alternative<Problem>(ReadPrefixOrMask(family, head.substr(slash + 1)))) {
        return std::nullopt;
    }
    return Problem(ProblemCode::NetworkTrailingText, {std::string(head), std::string(tail)});
}

NetworkOrError Combine(const AddressOrError& parsed, std::variant<int, Problem> prefix)
{
    if (auto* problem = std::get_if<Problem>(&prefix))
        return std::move(*problem);
    const auto& address = std::get<IpAddress>(parsed);
    return AddressInNetwork{address, NetworkOf(address, std::get<int>(prefix))};
}

} // namespace

NetworkOrError ParseNetwork(std::string_view text, bool defaultToHost)
{
    std::uint32_t plain = 0;
    int plainPrefix = 0;
    if (ReadPlainIpv4Network(text, plain, plainPrefix) &&
        (defaultToHost || text.find('/') != std::string_view::npos)) {
        const IpAddress address{Family::V4, plain};
        return AddressInNetwork{address, NetworkOf(address, plainPrefix)};
    }
    text = TrimBlanks(text);
    if (text.empty())
        return Problem(ProblemCode::NetworkEmpty);
    if (text.size() > kMaxNetworkInput)
        return Problem(ProblemCode::NetworkTooLong);
    if (auto trailing = TrailingText(text))
        return std::move(*trailing);
    const std::size_t slash = text.find('/');
    if (slash != std::string_view::npos && text.find('/', slash + 1) != std::string_view::npos)
        return Problem(ProblemCode::NetworkTwoSlashes);
    auto address = ParseAddress(text.substr(0, slash));
    if (auto* problem = std::get_if<Problem>(&address))
        return std::move(*problem);
    // After the address, whose own refusal says more about a text that is no network at all.
    if (auto blank = BlankInside(text))
        return std::move(*blank);
    const Family family = std::get<IpAddress>(address).family;
    if (slash == std::string_view::npos) {
        if (!defaultToHost)
            return Problem(family == Family::V4 ? ProblemCode::Ipv4NetworkWithoutPrefix
                                                : ProblemCode::Ipv6NetworkWithoutPrefix);
        return Combine(address, FamilyBits(family));
    }
    return Combine(address, ReadPrefixOrMask(family, text.substr(slash + 1)));
}

NetworkOrError ParseAddressAndMask(std::string_view address, std::string_view mask)
{
    // "192.168.1.0/24 extra" cut at its blank: the first part is a whole network already, and
    // what follows it is the fault, not the prefix it carries. A second prefix or mask
    // ("1.2.3.4/24" "24") is the prefix given twice, which the address's own refusal tells.
    if (address.find('/') != std::string_view::npos) {
        const NetworkOrError network = ParseNetwork(address);
        std::string_view second = TrimBlanks(mask);
        if (second.starts_with('/'))
            second.remove_prefix(1);
        if (const auto* whole = std::get_if<AddressInNetwork>(&network);
            whole &&
            std::holds_alternative<Problem>(ReadPrefixOrMask(whole->address.family, second)))
            return Problem(ProblemCode::NetworkTrailingText,
                           {std::string(TrimBlanks(address)), std::string(TrimBlanks(mask))});
    }
    auto parsed = ParseAddress(address);
    if (auto* problem = std::get_if<Problem>(&parsed))
        return std::move(*problem);
    mask = TrimBlanks(mask);
    if (mask.size() > kMaxNetworkInput)
        return Problem(ProblemCode::MaskTooLong);
    if (auto blank = BlankInside(mask))
        return std::move(*blank);
    if (!mask.empty() && mask.front() == '/')
        mask.remove_prefix(1);
    return Combine(parsed, ReadPrefixOrMask(std::get<IpAddress>(parsed).family, mask));
}

IpAddress Netmask(Family family, int prefix)
{
    return {family, FamilyMask(family) & ~LowBits(FamilyBits(family) - prefix)};
}

IpAddress Wildcard(Family family, int prefix)
{
    return {family, LowBits(FamilyBits(family) - prefix)};
}

IpNetwork NetworkOf(const IpAddress& address, int prefix)
{
    return {{address.family, address.value & Netmask(address.family, prefix).value}, prefix};
}

IpAddress LastAddress(const IpNetwork& network)
{
    const IpAddress& first = network.address;
    return {first.family, first.value | Wildcard(first.family, network.prefix).value};
}

bool Contains(const IpNetwork& network, const IpAddress& address)
{
    return address.family == network.address.family &&
           (address.value & Netmask(address.family, network.prefix).value) == network.address.value;
}

AddressCount AddressesIn(const IpNetwork& network)
{
    return PowerOfTwo(FamilyBits(network.address.family) - network.prefix);
}

char* WriteNetwork(const IpNetwork& network, char* out)
{
    out = WriteAddress(network.address, out);
    *out++ = '/';
    if (network.prefix >= 100)
        *out++ = '1';
    if (network.prefix >= 10)
        *out++ = static_cast<char>('0' + network.prefix / 10 % 10);
    *out++ = static_cast<char>('0' + network.prefix % 10);
    return out;
}

std::string FormatNetwork(const IpNetwork& network)
{
    char buffer[kNetworkRoom];
    return std::string(buffer, WriteNetwork(network, buffer));
}

BlockHosts DescribeHosts(const IpNetwork& network)
{
    const IpAddress first = network.address;
    const IpAddress last = LastAddress(network);
    const int hostBits = FamilyBits(first.family) - network.prefix;
    if (first.family == Family::V6 || hostBits <= 1)
        return {first, last, std::nullopt, PowerOfTwo(hostBits)};
    return {{first.family, first.value + 1},
            {first.family, last.value - 1},
            last,
            PowerOfTwo(hostBits) - AddressCount{2, false}};
}

void AppendRangeAsNetworks(Family family, uint128 first, uint128 last, std::vector<IpNetwork>& out)
{
    const int bits = FamilyBits(family);
    while (true) {
        // The largest block that starts aligned at `first` and does not pass `last`.
        const uint128 span = last - first; // addresses after `first`
        const int fits = span == ~uint128{0} ? 128 : BitWidth(span + 1) - 1;
        const int hostBits = std::min({TrailingZeros(first), fits, bits});
        out.push_back({{family, first}, bits - hostBits});
        const uint128 end = first + LowBits(hostBits);
        if (end >= last)
            return;
        first = end + 1;
    }
}

} // namespace quorvel
