#include "text/LineSplitter.h"

#include <algorithm>

namespace quorvel {

bool LineSplitter::Refuse(ProblemCode code, std::initializer_list<std::string> values,
                          std::size_t line)
{
    m_refusal = Problem(code, values);
    m_refusal->line = line;
    return false;
}

bool LineSplitter::Deliver(std::string_view line, const Handler& handle)
{
    ++m_number;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (m_number == 1 && line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    if (line.size() > m_rules.longest)
        return Refuse(ProblemCode::LineTooLong, {std::to_string(m_rules.longest)}, m_number);
    if (!m_rules.nulAllowed && line.find('\0') != std::string_view::npos)
        return Refuse(ProblemCode::LineHoldsNul, {}, m_number);
    return handle(line, m_number);
}

bool LineSplitter::Feed(std::string_view block, const Handler& handle)
{
    if (m_refusal)
        return false;
    // A line is handed on from the block when it lies whole inside it; only a line cut by the
    // block's end is copied, and at most one byte more than a line may hold (and its CR): enough
    // to tell that it is too long.
    const std::size_t kept = m_rules.longest > std::numeric_limits<std::size_t>::max() - 2
                                 ? std::numeric_limits<std::size_t>::max()
                                 : m_rules.longest + 2;
    while (!block.empty()) {
        const std::size_t end = block.find('\n');
        if (end == std::string_view::npos) {
            m_carry.append(block.substr(0, std::min(block.size(), kept - m_carry.size())));
            if (m_carry.size() == kept && kept - 1 > m_rules.longest)
                return Refuse(ProblemCode::LineTooLong, {std::to_string(m_rules.longest)},
                              m_number + 1);
            return true;
        }
        bool goOn = true;
        if (m_carry.empty()) {
            goOn = Deliver(block.substr(0, end), handle);
        } else {
            m_carry.append(block.substr(0, std::min(end, kept - m_carry.size())));
            goOn = Deliver(m_carry, handle);
            m_carry.clear();
        }
        if (!goOn)
            return false;
        block.remove_prefix(end + 1);
    }
    return true;
}

bool LineSplitter::Finish(const Handler& handle)
{
    if (m_refusal || m_carry.empty())
        return !m_refusal;
    const std::string last = std::move(m_carry);
    m_carry.clear();
    return Deliver(last, handle);
}

bool ForEachLine(std::string_view text, const LineSplitter::Handler& handle)
{
    LineSplitter lines;
    return lines.Feed(text, handle) && lines.Finish(handle);
}

} // namespace quorvel
