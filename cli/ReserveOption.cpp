#include "ReserveOption.h"

#include "address/CloudReserve.h"

namespace quorvel::cli {

CloudReserve ReserveOf(const CommandLine& line)
{
    const auto key = line.value(kReserveOption.name);
    // The parser has let through only the known names.
    return key ? CloudReserveFromKey(*key).value_or(CloudReserve::None) : CloudReserve::None;
}

} // namespace quorvel::cli
