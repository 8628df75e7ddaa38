#pragma once

#include <string_view>

#include "Version.h"
#include "text/JoinText.h"
#include "Messages.h"

namespace quorvel {

// The version line of the main window and of the about window.
inline constexpr auto kVersionLine = JoinText("Version：", kVersion, "   Build 20140320");

// The main window's caption (and the results file's title) carries the version in a text kept
// with the other messages; a new version that left it behind would not build.
static_assert(
    std::string_view(msg::MainCaption).ends_with(std::string_view(JoinText(" v", kVersion).data())),
    "the main caption names another version than the project's");

} // namespace quorvel
