#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "address/IpAddress.h"
#include "problem/Problem.h"
#include "sets/AddressSet.h"

namespace quorvel {

// One address record of a regional internet registry's delegated statistics file
// ("registry|cc|type|start|value|date|status[|extensions]"), the file every registry
// publishes of what it has handed out, country by country.
struct DelegatedRecord {
    std::string country; // as the file writes it: two letters, upper case; "" or "ZZ" when none
    std::string status;  // allocated, assigned, available, reserved
    Family family = Family::V4;
    // IPv4 records give an address count that need not be a power of two; IPv6 a prefix.
    AddressRange range;
    // An IPv6 start with bits set below its prefix ("2001:db8::1" with 32) is read as the block
    // that holds it, as a typed network is; the start and prefix as written, so that a caller can
    // warn or refuse.
    std::optional<std::string> hostBitsSet;
};

// The file's header, its summary lines and its asn records carry no addresses.
struct DelegatedSkipped {};

// Nothing when the line is not in the registries' format at all (it holds no '|'), so that a
// caller can try its other notations; otherwise a record, a line to skip, or the reason the
// line cannot be read.
std::optional<std::variant<DelegatedRecord, DelegatedSkipped, Problem>>
ReadDelegatedLine(std::string_view line);

} // namespace quorvel
