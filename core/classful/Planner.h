#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "problem/Problem.h"

namespace quorvel {

enum class AddressClass { A, B, C, D, E, Invalid };

// Classful address class of a first octet value (0 and 127 are class A like any value up to 127).
AddressClass ClassOf(std::int64_t firstOctet);
// Host bits of a plannable class: 24, 16 or 8; 0 for D, E and Invalid.
int ClassHostBits(AddressClass c);
// Network bits of a plannable class: 8, 16 or 24; 0 for D, E and Invalid.
int ClassPrefix(AddressClass c);
char ClassLetter(AddressClass c);
// The class's host-part zero pattern: h zeros.
std::string ZeroPattern(AddressClass c);
// Why a first octet of this class cannot be planned: class D, class E or no octet at all;
// ProblemCode::None for a plannable class.
ProblemCode ClassRefusal(AddressClass c);

// A refused input: the problem, whose field is the input that receives the focus afterwards,
// and the inputs emptied after the problem is shown, in this order.
struct Refusal {
    Problem problem;
    std::vector<Field> emptied;
};

// Parses an octet or count text as typed: decimal digits only (leading zeros allowed).
// Texts that are not numbers give nothing; values too large saturate at INT64_MAX so that a
// huge count is simply "too many" and a huge octet "not legal".
std::optional<std::int64_t> ParseNumber(std::string_view text);

struct SubnetPlan {
    std::string o1, o2, o3, o4; // octet texts exactly as typed
    std::string address;        // o1.o2.o3.o4
    AddressClass addressClass = AddressClass::A;
    char classLetter = 'A';
    int classHostBits = 0;         // h: 24, 16 or 8
    int subnetBits = 0;            // b
    std::uint32_t subnetCount = 0; // 2^b
    int hostBits = 0;              // h - b
    std::uint32_t hostsPerSubnet = 0;
    std::string mask;      // dotted decimal
    std::string countText; // the count box's text as typed
    std::int64_t countValue = 0;
    // Above 500 requested subnets the user is asked before the list is produced.
    bool asksBeforeListing() const { return countValue > 500; }
};

// The count box was empty: the planner stops without a message.
struct NoCount {};

// A refusal that came after the address and class were already shown (too many subnets).
struct PlanRefusal {
    Refusal refusal;
    std::optional<std::string> address; // set when the address text had been written
    std::optional<char> classLetter;
};

using PlanResult = std::variant<NoCount, PlanRefusal, SubnetPlan>;

// The classful planner: the checks run in the order the user sees them reported.
PlanResult PlanSubnets(std::string_view o1, std::string_view o2, std::string_view o3,
                       std::string_view o4, std::string_view count);

// Smallest b with 2^b >= n, for n >= 1, in integers.
int SubnetBitsFor(std::uint64_t n);

} // namespace quorvel
