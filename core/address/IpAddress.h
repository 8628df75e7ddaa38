#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "problem/Problem.h"

namespace quorvel {

// Addresses of both families in one 128-bit value: no strings inside, so that a subnet is an
// addition and a comparison is one instruction.
using uint128 = unsigned __int128;

enum class Family { V4, V6 };

struct IpAddress {
    Family family = Family::V4;
    uint128 value = 0; // IPv4 in the low 32 bits

    friend bool operator==(const IpAddress&, const IpAddress&) = default;
};

// Address width in bits: 32 or 128.
constexpr int FamilyBits(Family family)
{
    return family == Family::V4 ? 32 : 128;
}

// An exact number of addresses or hosts, up to 2^128 inclusive: one more than uint128 holds,
// because ::/0 has exactly 2^128 addresses. Never a float.
struct AddressCount {
    uint128 low = 0;
    bool twoTo128 = false; // exactly 2^128; low is then 0

    friend bool operator==(const AddressCount&, const AddressCount&) = default;
};

AddressCount operator+(AddressCount a, AddressCount b); // saturates at 2^128
AddressCount operator-(AddressCount a, AddressCount b); // a >= b
bool operator<(AddressCount a, AddressCount b);
AddressCount PowerOfTwo(int exponent); // 0..128
std::string ToDecimal(AddressCount count);
// The decimal digits of a value or a count into a buffer of at least 39 bytes, without
// allocating. Returns the end.
char* WriteDecimal(uint128 value, char* out);
char* WriteDecimal(const AddressCount& count, char* out);

// A parsed address text, or why it was refused.
using AddressOrError = std::variant<IpAddress, Problem>;

// IPv4 dotted quad (octets 0..255, leading zeros read as decimal) or IPv6 in any RFC 4291 text
// form, embedded IPv4 included. Zone ids are refused.
AddressOrError ParseAddress(std::string_view text);

// What an address text stands for. An address written in IPv6 keeps an IPv4-mapped address's
// dotted tail (RFC 5952, section 5); a mask is no address, so the netmask or wildcard of an IPv6
// block is plain hexadecimal even where its bits look mapped (the wildcard of a /80 is
// ::ffff:ffff:ffff, not ::ffff:255.255.255.255). IPv4 is dotted either way.
enum class AddressRole : std::uint8_t { Address, Mask };

// IPv4 dotted quad; IPv6 in RFC 5952 canonical form.
std::string FormatAddress(const IpAddress& address, AddressRole role = AddressRole::Address);

// A netmask or wildcard as text: FormatAddress of a mask.
inline std::string FormatMask(const IpAddress& mask)
{
    return FormatAddress(mask, AddressRole::Mask);
}

// FormatAddress into a buffer of at least kAddressRoom bytes, without allocating: long lists
// write millions of addresses. The text is at most 39 characters
// ("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"); it is written with stores of fixed size, so
// bytes after it, up to kAddressRoom, may be overwritten. Returns the end of the text.
inline constexpr int kAddressRoom = 48;
char* WriteAddress(const IpAddress& address, char* out, AddressRole role = AddressRole::Address);

// The address's bits, most significant first: 32 or 128 characters of '0' and '1'.
std::string AddressBits(const IpAddress& address);

} // namespace quorvel
