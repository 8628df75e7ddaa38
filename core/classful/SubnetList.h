#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "classful/Planner.h"

namespace quorvel {

// The network address of every subnet of a plan, computed on demand: line i is never stored,
// so a list of 2^22 subnets costs no more memory than a list of one.
// The network octets are a snapshot of the boxes at planning time, kept exactly as typed.
class SubnetList {
public:
    SubnetList() = default; // the empty list
    SubnetList(std::string o1, std::string o2, std::string o3, int classHostBits, int subnetBits);
    static SubnetList FromPlan(const SubnetPlan& plan);

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    int subnetBits() const { return m_subnetBits; }
    int classHostBits() const { return m_classHostBits; }
    const std::string& octet1() const { return m_o1; }
    const std::string& octet2() const { return m_o2; }
    const std::string& octet3() const { return m_o3; }

    // The address text of subnet i (ByteToBin), without a line end.
    std::string line(std::size_t i) const;
    // Appends line i to out; the allocation-free form used by the hot paths.
    void appendLine(std::size_t i, std::string& out) const;

    // The whole list text, CR LF after every line, handed to sink in chunks of a bounded size.
    using Sink = std::function<void(std::string_view)>;
    void writeText(const Sink& sink) const;
    // Lines [first, last) the same way.
    void writeLines(std::size_t first, std::size_t last, const Sink& sink,
                    std::string_view lineEnd = "\r\n") const;
    // Length in bytes of the whole text, CR LF included.
    std::size_t textSize() const;

private:
    std::string m_o1, m_o2, m_o3;
    int m_classHostBits = 0;
    int m_subnetBits = 0;
    std::size_t m_size = 0;
};

// The address text of subnet number i of b subnet bits under a class zero pattern, with the
// network octets as typed; a pattern of another length than 24, 16 or 8 gives the bits themselves.
std::string ByteToBin(std::uint64_t i, int b, std::string_view pattern, std::string_view o1,
                      std::string_view o2, std::string_view o3);

} // namespace quorvel
