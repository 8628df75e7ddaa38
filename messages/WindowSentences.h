#pragma once

#include <optional>
#include <span>
#include <string>

#include "Fill.h"
#include "problem/Problem.h"

namespace quorvel::words {

// A problem's sentence as the windows say it, %1… standing for its values.
struct WindowSentence {
    ProblemCode code;
    const char* text;
};

// The sentence of the problem's code in a domain's table, its values filled in; nothing when the
// table has no sentence for it.
inline std::optional<std::string> FindWindowSentence(std::span<const WindowSentence> sentences,
                                                     const Problem& problem)
{
    for (const WindowSentence& sentence : sentences) {
        if (sentence.code == problem.code) {
            return Fill(sentence.text, problem.values);
        }
    }
    return std::nullopt;
}

} // namespace quorvel::words
