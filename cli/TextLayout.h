#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FastOutput.h"

namespace quorvel::cli {

// Terminal columns of a UTF-8 text: Chinese and other wide characters take two.
std::size_t DisplayWidth(std::string_view utf8);

// The text followed by spaces up to `width` columns.
void PutPadded(FastOutput& out, std::string_view text, std::size_t width);

// "label  value" lines with the values in one column.
using LabelledLine = std::pair<std::string_view, std::string>;
// With `labelStyle` (an escape) the labels are written in it; values may hold escapes of their
// own, as only the labels are measured.
void WriteLabelled(FastOutput& out, const std::vector<LabelledLine>& lines,
                   std::string_view labelStyle = {});

} // namespace quorvel::cli
