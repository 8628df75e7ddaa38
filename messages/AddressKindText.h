#pragma once

#include <string_view>

#include "address/AddressInfo.h"

namespace quorvel {

// What an address is for, in Chinese, as the planning window and the command-line tool's info
// show it ("私有地址"); the registry's RFC is shown after it by the caller.
std::string_view AddressKindName(AddressKind kind);

} // namespace quorvel
