#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "Console.h"
#include "ListFormat.h"
#include "TerminalText.h"
#include "address/IpNetwork.h"

namespace quorvel::cli {

// Standard output of the classless commands: records are assembled in one large buffer and written
// with a single fwrite whenever it fills, so a split into 2^32 subnets runs in constant memory at
// the speed of the copies. Addresses and numbers are formatted straight into the buffer. A failed
// write is remembered; the writers stop early and finish() reports it as exit status 1.
class FastOutput {
public:
    // Text for people goes out in the terminal's character set; csv and json stay UTF-8, the
    // encoding their readers expect.
    FastOutput(const Console& console, ListFormat format);
    ~FastOutput();

    // Longest single piece a caller may put without calling room() first.
    static constexpr std::size_t kMaxPiece = 4096;

    void put(std::string_view text);
    void put(char c);
    void address(const IpAddress& address);
    void network(const IpNetwork& network); // "address/prefix"
    void number(uint128 value);
    void count(const AddressCount& count);
    // Makes sure the next kMaxPiece bytes fit, flushing if needed. Returns false once a write
    // failed, so that a long loop can stop.
    bool room();
    bool failed() const { return m_error != 0; }
    // Direct writing for the hottest loops: claim() makes room for kMaxPiece bytes and returns
    // where they go; commit() takes the end of what was written there.
    char* claim()
    {
        room();
        return m_at;
    }
    void commit(char* end) { m_at = end; }
    int finish();

private:
    void flush();
    void send(std::string_view bytes);

    const Console& m_console;
    std::unique_ptr<TerminalEncoder> m_encoder; // only when the terminal is not UTF-8
    std::unique_ptr<char[]> m_buffer;
    char* m_end;
    char* m_at;
    int m_error = 0; // errno of the first failed write
};

// The texts of an IPv6 subnet of /64 or shorter, whose network has a zero lower half and whose
// last address has an all-ones lower half: both begin with the same upper four groups. When those
// groups hold no run of zeros that "::" could take, they are written once for both and kept while
// only the fourth group changes, as it does from one subnet to the next; other subnets go through
// WriteAddress.
class UpperHalfText {
public:
    // Takes the subnet whose upper 64 bits are `high`.
    void set(std::uint64_t high);
    // The network's text; at most 45 bytes (the text itself is at most 22) and returns its end.
    char* putNetwork(char* out) const;
    // The last address's text; at most 45 bytes, returns its end.
    char* putLast(char* out) const;

private:
    // The text is copied out of these from registers and long-settled memory: reading back bytes
    // stored a moment before stalls the processor, and did so visibly on every record.
    std::uint64_t m_high = 0;
    std::uint64_t m_top = ~std::uint64_t{0}; // the upper three groups m_topText is for
    char m_topText[24] = {};                 // "g0:g1:g2:"
    std::size_t m_topLength = 0;
    bool m_topPlain = false;   // no two zero groups side by side among them
    bool m_plain = false;      // the shared text applies
    std::uint64_t m_group = 0; // "g3:" in memory order
    std::size_t m_length = 0;  // "g0:g1:g2:g3:"
};

} // namespace quorvel::cli
