/*
 * Reads a plan file, or standard input for "-", into memory and hands the bytes to the plan
 * reader, turning each failure into a message that names the file. OpenPlanFile wraps this for a
 * command with one operand and returns the exit status of a refusal it has already printed.
 * FindBlock turns an --in argument into one block of a plan already read, and ReplacePlanFile
 * writes a plan back over its file through ReplaceFile.
 */
#include "PlanFileInput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "Arguments.h"
#include "Catalogue.h"
#include "CliText.h"
#include "Fill.h"
#include "Output.h"
#include "ReplaceFile.h"
#include "address/IpNetwork.h"
#include "plan/PlanFile.h"
#include "problem/Problem.h"

namespace quorvel::cli {

namespace {

// The file's bytes, read no further than the largest plan the reader takes. A file over the
// limit is refused by its real size, from the file system; a stream (standard input, a pipe)
// is read one byte past the limit and refused as larger than what was read. "-" is standard
// input, so that a plan written by another command can be piped in.
std::variant<std::string, std::string> ReadWhole(std::string_view path, std::FILE* in)
{
    // The unique_ptr closes a file opened here and holds null for "-", so the stream passed in is
    // never closed.
    const std::string name(path);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(
        path == "-" ? nullptr : std::fopen(name.c_str(), "rb"), std::fclose);
    std::FILE* file = path == "-" ? in : opened.get();
    const auto cannotRead = [&] {
        return std::variant<std::string, std::string>(
            std::in_place_index<1>,
            Fill(Tr("cannot read %1: %2"), {Shown(path), std::strerror(errno)}));
    };
    // A failed fopen leaves its reason in errno, which cannotRead names.
    if (file == nullptr) {
        return cannotRead();
    }
    struct stat status {};
    // Only a regular file has a size that can be checked before reading; a pipe or terminal skips
    // this and is bounded by the loop below.
    if (fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode)) {
        if (auto problem = PlanFileSizeProblem(static_cast<std::uint64_t>(status.st_size))) {
            return std::variant<std::string, std::string>(std::in_place_index<1>,
                                                          CliText(*problem));
        }
    }
    std::string text;
    char block[1 << 16];
    // Reads 64 KiB blocks until a short read or until the text holds more than kMaxPlanFileBytes,
    // so the text can pass the limit by up to one block.
    while (text.size() <= kMaxPlanFileBytes) {
        const std::size_t got = std::fread(block, 1, sizeof block, file);
        text.append(block, got);
        // A short read means end of file or an error; ferror below tells them apart.
        if (got < sizeof block) {
            break;
        }
    }
    if (std::ferror(file)) {
        return cannotRead();
    }
    return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(text));
}

} // namespace

// A read failure is returned as its message; otherwise the bytes go to ReadPlan, and a problem it
// finds is prefixed with the file's shown name.
std::variant<Plan, std::string> ReadPlanFile(std::string_view path, std::FILE* in)
{
    auto bytes = ReadWhole(path, in);
    if (bytes.index() == 1) {
        return std::get<1>(std::move(bytes));
    }
    auto read = ReadPlan(std::get<0>(bytes));
    if (auto* problem = std::get_if<Problem>(&read)) {
        return Shown(path) + ": " + CliText(*problem);
    }
    return std::get<Plan>(std::move(read));
}

std::variant<Plan, int> OpenPlanFile(const CommandLine& line, const Console& console)
{
    if (line.operands.size() != 1) {
        return UsageError(console, Tr("one plan file is needed"));
    }
    auto read = ReadPlanFile(line.operands.front(), console.in);
    if (auto* message = std::get_if<std::string>(&read)) {
        return Refuse(console, *message);
    }
    return std::get<Plan>(std::move(read));
}

BlockId FindBlock(const Plan& plan, std::string_view text, std::string& why)
{
    // A text that parses as a network is looked up only as a network, never as a name.
    const NetworkOrError parsed = ParseNetwork(text);
    if (const auto* network = std::get_if<AddressInNetwork>(&parsed)) {
        const BlockId id = plan.findByNetwork(network->network);
        if (id == kNoBlock) {
            why = Fill(Tr("the plan has no block %1"), {FormatNetwork(network->network)});
        }
        return id;
    }
    const std::vector<BlockId> named = plan.findByName(text);
    // A name on exactly one block gives that block; a name on no block, or on two or more, gives
    // kNoBlock with the reason in why.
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
    if (const int error = ReplaceFile(std::string(path), WritePlan(plan)); error != 0) {
        return Fill(Tr("cannot write %1: %2"), {Shown(path), std::strerror(error)});
    }
    return std::nullopt;
}

} // namespace quorvel::cli
