#pragma once

#include <string>

#include "address/AddressInfo.h"

namespace quorvel::cli {

// What an address block is used for, in the user's language: the windows name each kind in
// Chinese; the command-line tool looks the English name up in its catalogue, whose Chinese
// entries are those same names.
std::string KindName(const SpecialPurpose& kind);

} // namespace quorvel::cli
