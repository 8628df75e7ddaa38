/*
 * Reads a plan file, or the given stream for "-", into memory in 64 KiB blocks and passes the
 * bytes to the plan reader, turning an open, read or parse failure into a message that names the
 * file.
 */
#include "PlanInput.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "Arguments.h"
#include "Catalogue.h"
#include "CliText.h"
#include "Fill.h"
#include "plan/PlanFile.h"

namespace quorvel::cli {

// The stream for "-" is borrowed and never closed, since the unique_ptr holds null for it; the
// loop stops after a short read or once the text is past kMaxPlanFileBytes.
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
    // Checked after the loop because a short read alone does not tell end of file from an error.
    if (std::ferror(file)) {
        return std::variant<std::string, std::string>(
            std::in_place_index<1>,
            Fill(Tr("cannot read %1: %2"), {Shown(path), std::strerror(errno)}));
    }
    return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(text));
}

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

} // namespace quorvel::cli
