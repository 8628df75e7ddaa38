#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "problem/Problem.h"

namespace quorvel {

// The one reading of a list into lines, for text pasted into a window and for a stream piped into
// the command-line tool alike: lines end at LF or CR LF, are numbered from 1, and a UTF-8 byte
// order mark before the first is dropped. A stream is fed block by block; a line cut by a block's
// end is kept until its end arrives, and never more of it than the longest line allowed.
class LineSplitter {
public:
    struct Rules {
        std::size_t longest = std::numeric_limits<std::size_t>::max(); // bytes, line end aside
        bool nulAllowed = true;
    };
    // Takes a line (without its end) and its number; false stops the reading.
    using Handler = std::function<bool(std::string_view line, std::size_t number)>;

    LineSplitter() = default;
    explicit LineSplitter(Rules rules) : m_rules(rules) {}

    // Hands on every line that ends in `block`. False when the handler or a refusal stopped it.
    bool Feed(std::string_view block, const Handler& handle);
    // Hands on the last line when the text did not end with a line end.
    bool Finish(const Handler& handle);
    // Why the reading stopped by itself: a line too long or one holding a NUL byte, with its
    // line number.
    const std::optional<Problem>& refusal() const { return m_refusal; }

private:
    bool Deliver(std::string_view line, const Handler& handle);
    bool Refuse(ProblemCode code, std::initializer_list<std::string> values, std::size_t line);

    Rules m_rules;
    std::string m_carry;
    std::size_t m_number = 0;
    std::optional<Problem> m_refusal;
};

// Every line of a whole text, with the rules of a pasted list: any length, any bytes.
bool ForEachLine(std::string_view text, const LineSplitter::Handler& handle);

} // namespace quorvel
