#pragma once

#include <cstdint>
#include <optional>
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
// The largest plan file, one limit for writing, reading and the window's recovery copy, so that
// whatever is saved can be opened again. Set from what the model holds: the window lets a plan
// grow to several million blocks (a million at a split), and a listed block takes 30 to 40
// bytes without tags, so 512 MiB holds some ten million named blocks, while the opened plan
// (32 bytes a block, about two blocks a listed one) stays within a desktop's memory.
inline constexpr std::size_t kMaxPlanFileBytes = std::size_t{512} << 20;
// No plan needs JSON nested deeper: a block tree is at most 129 levels (a /0 to /128), and the
// file lists blocks flat. The limit keeps a hostile file from costing memory by depth alone.
inline constexpr std::size_t kMaxPlanNesting = 129;

std::string WritePlan(const Plan& plan);

// Nothing when a file of this many bytes can be read, else the refusal the reader would give.
// A caller of WritePlan asks it before saying the plan is saved, and so does a reader of a file
// before reading it whole.
std::optional<Problem> PlanFileSizeProblem(std::uint64_t bytes);

// A plan, or why the text is not one: every refusal names the JSON path of its fault, or the
// byte offset of one that is no JSON. The "version" is read first, whatever its place, and the
// loader of that version reads the rest; a newer version is refused before any block is read.
std::variant<Plan, Problem> ReadPlan(std::string_view text);

} // namespace quorvel
