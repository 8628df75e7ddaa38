#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "plan/Plan.h"
#include "problem/Problem.h"

namespace quorvel {

// The address plan file (.qplan): UTF-8 JSON, a "format" and "version", then the roots in
// address order, each with its own tags and a flat list of the blocks under it in address
// order (parents before children): every leaf, free or not, and every tagged group. The tree
// follows from the blocks, since a partition of a root into aligned blocks has exactly one
// binary tree; one block per line keeps two versions of a plan diffable line by line.
inline constexpr const char* kPlanFormat = "quorvel-plan";
inline constexpr int kPlanVersion = 1;
// A /8 cut to /28s with every 4th block named takes 49 MB.
inline constexpr std::size_t kMaxPlanFileBytes = std::size_t{64} << 20;
// No plan needs JSON nested deeper: a block tree is at most 129 levels (a /0 to /128), and the
// file lists blocks flat. The limit keeps a hostile file from costing memory by depth alone.
inline constexpr std::size_t kMaxPlanNesting = 129;

std::string WritePlan(const Plan& plan);

// A plan, or why the text is not one: every refusal names the JSON path of its fault.
std::variant<Plan, Problem> ReadPlan(std::string_view text);

} // namespace quorvel
