#pragma once

#include <array>
#include <string_view>

#include "Catalogue.h"
#include "CommandLine.h"
#include "plan/Plan.h"

namespace quorvel::cli {

inline constexpr std::array<std::string_view, 5> kReserveNames{"aws", "azure", "gcp", "oci",
                                                               "none"};

// `--reserve aws|azure|gcp|oci|none`: host counts leave out what the cloud provider keeps in
// every subnet, and subnets smaller than it allows are refused.
inline constexpr Option kReserveOption{
    "--reserve", "PROVIDER",
    TrNoop("leave out the addresses the cloud provider keeps in every subnet"), kReserveNames};

// The provider the command line names; None without --reserve.
CloudReserve ReserveOf(const CommandLine& line);

} // namespace quorvel::cli
