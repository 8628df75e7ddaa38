// ula: a random unique local IPv6 /48 (RFC 4193).

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "Catalogue.h"
#include "Commands.h"
#include "Fill.h"
#include "Output.h"
#include "address/UniqueLocal.h"

namespace quorvel::cli {

namespace {

int Ula(const CommandLine& line, const Console& console)
{
    if (!line.operands.empty()) {
        return UsageError(console, Tr("ula takes no arguments"));
    }
    // RFC 4193 asks for a global ID no one else is likely to pick: the kernel's random source,
    // never a clock or a seeded generator.
    std::array<std::uint8_t, 5> id{};
    std::size_t got = 0;
    while (got < id.size()) {
        const ssize_t read = ::getrandom(id.data() + got, id.size() - got, 0);
        if (read < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Refuse(console, Fill(Tr("cannot read the system's random source: %1"),
                                        {std::strerror(errno)}));
        }
        got += static_cast<std::size_t>(read);
    }
    Output out(console);
    out.line(FormatNetwork(UniqueLocalPrefix(id)));
    return out.finish();
}

constexpr std::array<std::string_view, 1> kSynopsis{"ula"};

} // namespace

extern const Command kUlaCommand{
    "ula",
    kSynopsis,
    TrNoop("Prints a unique local IPv6 /48 (RFC 4193): fd00::/8 and a 40-bit global ID read\n"
           "from the system's random source, different on every run."),
    {},
    nullptr,
    Ula};

} // namespace quorvel::cli
