#pragma once

#include <optional>
#include <string>

#include "problem/Problem.h"

// Each domain words its own codes; nothing when a code is not one of its own.
namespace quorvel::words {

std::optional<std::string> ClassfulWindowText(const Problem& problem);
std::optional<std::string> ClassfulCliText(const Problem& problem);
std::optional<std::string> AddressWindowText(const Problem& problem);
std::optional<std::string> AddressCliText(const Problem& problem);
std::optional<std::string> SetWindowText(const Problem& problem);
std::optional<std::string> SetCliText(const Problem& problem);
std::optional<std::string> PlanWindowText(const Problem& problem);
std::optional<std::string> PlanCliText(const Problem& problem);
std::optional<std::string> ImportWindowText(const Problem& problem);
std::optional<std::string> ImportCliText(const Problem& problem);
std::optional<std::string> AidWindowText(const Problem& problem);
std::optional<std::string> AidCliText(const Problem& problem);

} // namespace quorvel::words
