#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "plan/Plan.h"

namespace quorvel {

// One tag of a block, for the code that treats every tag alike: comparing two plans, merging
// three, reporting a value. A tag added to BlockTags joins the list in TagFields.cpp and is
// then diffed and merged with no further work.
struct TagField {
    std::string_view name; // the member's name in the plan file and in json records
    bool (*same)(const BlockTags& a, const BlockTags& b);
    // The value as text (addresses in their canonical form); nothing when the tag is unset.
    std::optional<std::string> (*text)(const BlockTags& tags);
    // Sets this tag of `to` to its value in `from`, leaving the others.
    void (*take)(BlockTags& to, const BlockTags& from);
};

// In the order the plan file writes them.
std::span<const TagField> TagFields();

} // namespace quorvel
