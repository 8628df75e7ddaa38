#include "SetInput.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Arguments.h"
#include "Catalogue.h"
#include "ClasslessInput.h"
#include "Fill.h"
#include "Output.h"
#include "address/WideBits.h"

namespace quorvel::cli {

namespace {

std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

std::optional<std::string> Read(std::span<const std::string_view> args, std::FILE* in,
                                const Console& console, const SetFilter& filter,
                                const SetItemHandler& handle)
{
    std::size_t place = 0;
    const bool fromArguments = !args.empty();
    return ReadItems(
        args, in, console.encoding, [&](std::string_view text) -> std::optional<Problem> {
            ++place;
            auto read = ReadSetLine(text);
            if (!read) {
                return std::nullopt;
            }
            if (auto* problem = std::get_if<Problem>(&*read)) {
                return std::move(*problem);
            }
            const SetLine& line = std::get<SetLine>(*read);
            if (!filter.keeps(line)) {
                return std::nullopt;
            }
            if (line.hostBitsSet) {
                const IpNetwork block = NetworkOf({line.family, line.range.first},
                                                  FamilyBits(line.family) -
                                                      BitWidth(line.range.last - line.range.first));
                const std::string where =
                    fromArguments ? Shown(text) : Fill(Tr("line %1"), {std::to_string(place)});
                if (filter.strict) {
                    return Problem(ProblemCode::NetworkHasHostBits,
                                   {*line.hostBitsSet, FormatNetwork(block)});
                }
                Warn(console, Fill(Tr("%1: %2 has host bits set; read as %3"),
                                   {where, *line.hostBitsSet, FormatNetwork(block)}));
            }
            return handle(line, place);
        });
}

} // namespace

SetFilter SetFilter::From(const CommandLine& line)
{
    SetFilter filter;
    for (const auto& [name, value] : line.options) {
        if (name == "--country") {
            filter.countries.push_back(Upper(value));
        } else if (name == "--family") {
            filter.family = value == "6" ? Family::V6 : Family::V4;
        }
    }
    filter.strict = line.has("--strict");
    return filter;
}

bool SetFilter::keeps(const SetLine& line) const
{
    if (family && line.family != *family) {
        return false;
    }
    if (countries.empty()) {
        return true;
    }
    // A country filter keeps registry records only: a plain network has no country.
    for (const std::string& country : countries) {
        if (Upper(line.country) == country) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> ReadSet(std::span<const std::string_view> args, const Console& console,
                                   const SetFilter& filter, const SetItemHandler& handle)
{
    return Read(args, console.in, console, filter, handle);
}

std::optional<std::string> ReadSetFile(std::string_view path, const Console& console,
                                       const SetFilter& filter, const SetItemHandler& handle)
{
    const std::string name(path);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"),
                                                         std::fclose);
    if (!file) {
        return Fill(Tr("cannot read %1: %2"), {Shown(path), std::strerror(errno)});
    }
    if (auto problem = Read({}, file.get(), console, filter, handle)) {
        return Shown(path) + ": " + *problem;
    }
    return std::nullopt;
}

SetItemHandler SetGatherer::handler()
{
    return [this](const SetLine& line, std::size_t) -> std::optional<Problem> {
        if (size() == kMaxSetLines) {
            return Problem(ProblemCode::TooManyNetworks, {std::to_string(kMaxSetLines)});
        }
        if (line.family == Family::V4) {
            m_v4.push_back(static_cast<std::uint64_t>(line.range.first) << 32 |
                           static_cast<std::uint64_t>(line.range.last));
        } else {
            m_v6.push_back(line.range);
        }
        return std::nullopt;
    };
}

DualAddressSet SetGatherer::finish()
{
    DualAddressSet set{AddressSet::FromPackedIpv4(m_v4),
                       AddressSet::FromRanges(Family::V6, std::move(m_v6))};
    m_v4.clear();
    m_v6.clear();
    return set;
}

} // namespace quorvel::cli
