#pragma once

#include <span>
#include <string_view>

#include "plan/PlanEdit.h"

namespace quorvel {

// New blocks of size /prefix in the lowest free space of a root or group (first fit, aligned),
// one for each set of tags, in address order: an IPAM's "next available prefix". One undoable
// step; refused with the largest free block named when they do not all fit, the plan unchanged.
EditOrProblem AllocateBlocks(Plan& plan, BlockId within, int prefix,
                             std::span<const BlockTags> tags);

// A site template: the layout of `layout` (its splits and every block's tags) copied onto
// `target`, a free leaf of the same size, which is named `siteName`; "{site}" in the names
// inside becomes `siteName`. One undoable step.
EditOrProblem ApplyLayout(Plan& plan, BlockId layout, BlockId target, std::string_view siteName);

// ApplyLayout onto the first free block of the layout's size in `within`.
EditOrProblem AllocateLike(Plan& plan, BlockId within, BlockId layout, std::string_view siteName);

// `name` with every "{site}" replaced by `site`.
std::string WithSite(std::string_view name, std::string_view site);

} // namespace quorvel
