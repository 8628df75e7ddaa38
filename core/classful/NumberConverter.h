#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace quorvel {

enum class NumberMode { Decimal, Binary };

// Refused for its length: the message, and which input box is emptied and focused.
struct NumberRefusal {
    std::string message;
    NumberMode box;
};
// Nothing to convert: the selected mode's box is empty.
struct NoNumber {};
// The converted text, to go into the other row's result box.
struct NumberResult {
    NumberMode resultRow; // Binary: goes into Text22; Decimal: into Text21
    std::string text;
};

using NumberOutcome = std::variant<NoNumber, NumberRefusal, NumberResult>;

// Both input boxes are length-checked in every mode, decimal first (more than 9 characters, then
// more than 30 binary characters).
NumberOutcome ConvertNumber(NumberMode mode, std::string_view decimalText,
                            std::string_view binaryText);

} // namespace quorvel
