#include "ClasslessInput.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "Arguments.h"
#include "Catalogue.h"
#include "Fill.h"

namespace quorvel::cli {

std::optional<std::string> ReadItems(std::span<const std::string_view> args, std::FILE* in,
                                     const ItemHandler& add)
{
    if (args.empty())
        return ReadLines(
            in, [&](std::string_view line, std::size_t number) -> std::optional<std::string> {
                if (auto reason = add(line))
                    return AtLine(number, *reason);
                return std::nullopt;
            });
    for (const std::string_view arg : args) {
        if (auto reason = add(arg))
            return Shown(arg) + ": " + *reason;
    }
    return std::nullopt;
}

std::string TooLongLine()
{
    return Fill(Tr("line longer than %1 bytes"), {std::to_string(kMaxLineBytes)});
}

std::string AtLine(std::size_t number, std::string_view reason)
{
    return Fill(Tr("line %1: %2"), {std::to_string(number), std::string(reason)});
}

std::optional<std::string> ReadLines(std::FILE* in, const LineHandler& handle)
{
    // A line is handed on from the block it was read into when it lies whole inside it; only a
    // line cut by the block's end is copied, and never more than the longest allowed.
    constexpr std::size_t kBlock = 1 << 20;
    const auto block = std::make_unique_for_overwrite<char[]>(kBlock);
    std::string carry;
    std::size_t number = 0;
    bool first = true;
    auto deliver = [&](std::string_view line) -> std::optional<std::string> {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (first && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        first = false;
        if (line.size() > kMaxLineBytes)
            return AtLine(number, TooLongLine());
        if (line.find('\0') != std::string_view::npos)
            return AtLine(number, Tr("holds a NUL byte"));
        return handle(line, number);
    };
    for (;;) {
        const std::size_t got = std::fread(block.get(), 1, kBlock, in);
        std::string_view data(block.get(), got);
        while (!data.empty()) {
            const std::size_t end = data.find('\n');
            if (end == std::string_view::npos) {
                // Keep at most one byte more than a line may hold (and its CR): enough to tell
                // that it is too long.
                const std::size_t keep = std::min(data.size(), kMaxLineBytes + 2 - carry.size());
                carry.append(data.substr(0, keep));
                if (carry.size() > kMaxLineBytes + 1)
                    return AtLine(number + 1, TooLongLine());
                break;
            }
            std::optional<std::string> problem;
            if (carry.empty()) {
                problem = deliver(data.substr(0, end));
            } else {
                carry.append(data.substr(0, std::min(end, kMaxLineBytes + 2)));
                problem = deliver(carry);
                carry.clear();
            }
            if (problem)
                return problem;
            data.remove_prefix(end + 1);
        }
        if (got < kBlock) {
            if (std::ferror(in))
                return std::string(Tr("error reading standard input"));
            break;
        }
    }
    if (!carry.empty())
        return deliver(carry);
    return std::nullopt;
}

bool IsPrintableUtf8(std::string_view text)
{
    while (!text.empty()) {
        const DecodedUtf8 d = DecodeUtf8(text);
        // Not UTF-8, or a C0 or C1 control or DEL.
        if (d.length == 0 || d.codePoint < 0x20 || (d.codePoint >= 0x7F && d.codePoint < 0xA0))
            return false;
        text.remove_prefix(d.length);
    }
    return true;
}

} // namespace quorvel::cli
