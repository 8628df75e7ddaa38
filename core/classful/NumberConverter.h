#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "problem/Problem.h"

namespace quorvel {

enum class NumberMode { Decimal, Binary };

// Refused for its length: the problem, and which row's input box is emptied and focused.
struct NumberRefusal {
    Problem problem;
    NumberMode box;
};
// Nothing to convert: the selected mode's box is empty.
struct NoNumber {};
// The converted text, to go into the other row's result box.
struct NumberResult {
    NumberMode resultRow; // the row whose result box shows it: the other row than the input's
    std::string text;
};

using NumberOutcome = std::variant<NoNumber, NumberRefusal, NumberResult>;

// Both input boxes are length-checked in every mode, decimal first (more than 9 characters, then
// more than 30 binary characters).
NumberOutcome ConvertNumber(NumberMode mode, std::string_view decimalText,
                            std::string_view binaryText);

} // namespace quorvel
