#include "PlanFileInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Arguments.h"
#include "Catalogue.h"
#include "CliText.h"
#include "Fill.h"
#include "Output.h"
#include "plan/PlanFile.h"

namespace quorvel::cli {

namespace {

// The file's bytes, read no further than the largest plan the reader takes (one byte more, so
// that a larger file is refused as such rather than cut).
std::variant<std::string, std::string> ReadWhole(std::string_view path, std::FILE* in)
{
    const std::string name(path);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(
        path == "-" ? nullptr : std::fopen(name.c_str(), "rb"), std::fclose);
    std::FILE* file = path == "-" ? in : opened.get();
    if (file == nullptr) {
        return std::variant<std::string, std::string>(
            std::in_place_index<1>,
            Fill(Tr("cannot read %1: %2"), {Shown(path), std::strerror(errno)}));
    }
    std::string text;
    char block[1 << 16];
    while (text.size() <= kMaxPlanFileBytes) {
        const std::size_t got = std::fread(block, 1, sizeof block, file);
        text.append(block, got);
        if (got < sizeof block) {
            break;
        }
    }
    if (std::ferror(file)) {
        return std::variant<std::string, std::string>(
            std::in_place_index<1>,
            Fill(Tr("cannot read %1: %2"), {Shown(path), std::strerror(errno)}));
    }
    return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(text));
}

} // namespace

std::variant<Plan, int> OpenPlan(const CommandLine& line, const Console& console)
{
    if (line.operands.size() != 1) {
        return UsageError(console, Tr("one plan file is needed"));
    }
    const std::string_view path = line.operands.front();
    auto bytes = ReadWhole(path, console.in);
    if (bytes.index() == 1) {
        return Refuse(console, std::get<1>(bytes));
    }
    auto read = ReadPlan(std::get<0>(bytes));
    if (auto* problem = std::get_if<Problem>(&read)) {
        return Refuse(console, Shown(path) + ": " + CliText(*problem));
    }
    return std::get<Plan>(std::move(read));
}

BlockId FindBlock(const Plan& plan, std::string_view text, std::string& why)
{
    const NetworkOrError parsed = ParseNetwork(text);
    if (const auto* network = std::get_if<AddressInNetwork>(&parsed)) {
        const BlockId id = plan.findByNetwork(network->network);
        if (id == kNoBlock) {
            why = Fill(Tr("the plan has no block %1"), {FormatNetwork(network->network)});
        }
        return id;
    }
    const std::vector<BlockId> named = plan.findByName(text);
    if (named.size() == 1) {
        return named.front();
    }
    why = named.empty() ? Fill(Tr("the plan has no block named %1"), {Shown(text)})
                        : Fill(Tr("%1 blocks are named %2; give the block's network instead"),
                               {std::to_string(named.size()), Shown(text)});
    return kNoBlock;
}

std::optional<std::string> ReplacePlanFile(std::string_view path, const Plan& plan)
{
    const std::string target(path);
    const std::string text = WritePlan(plan);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    auto failed = [&](int error) {
        return Fill(Tr("cannot write %1: %2"), {Shown(path), std::strerror(error)});
    };
    if (fd < 0) {
        return failed(errno);
    }
    std::size_t written = 0;
    int error = 0;
    while (written < text.size()) {
        const ssize_t put = ::write(fd, text.data() + written, text.size() - written);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            break;
        }
        written += static_cast<std::size_t>(put);
    }
    if (error == 0 && existed && ::fchmod(fd, old.st_mode & 07777) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return failed(error);
    }
    return std::nullopt;
}

} // namespace quorvel::cli
