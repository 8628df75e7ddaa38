#include "ClasslessInput.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "Arguments.h"
#include "Catalogue.h"
#include "CliText.h"
#include "Fill.h"
#include "TerminalText.h"
#include "text/AsciiText.h"
#include "text/LineLimit.h"
#include "text/LineSplitter.h"

namespace quorvel::cli {

std::optional<std::string> ReadItems(std::span<const std::string_view> args, std::FILE* in,
                                     TextEncoding encoding, const ItemHandler& add)
{
    if (!args.empty()) {
        for (const std::string_view arg : args) {
            // "#" starts a comment in a file, where a line can be left out on purpose; an
            // argument that was typed is never dropped without a word.
            if (TrimBlanks(arg).starts_with('#'))
                return Shown(arg) + ": " +
                       Tr("a comment (#) is allowed only in lines read from standard input");
            if (auto problem = add(arg))
                return Shown(arg) + ": " + CliText(*problem);
        }
        return std::nullopt;
    }
    // A longer line is refused with its number before it is kept whole.
    LineSplitter lines(LineSplitter::Rules{kLongestLine, false});
    // GBK's second bytes are never a line end, so the bytes are cut into lines before decoding.
    TerminalDecoder decoder(encoding);
    std::optional<Problem> problem;
    const LineSplitter::Handler handle = [&](std::string_view line, std::size_t number) {
        if (const auto text = decoder.decode(line))
            problem = add(*text);
        else
            problem = Problem(ProblemCode::LineNotInCharset, {std::string(decoder.name())});
        if (problem)
            problem->line = number;
        return !problem;
    };
    constexpr std::size_t kBlock = 1 << 20;
    const auto block = std::make_unique_for_overwrite<char[]>(kBlock);
    bool goOn = true;
    while (goOn) {
        const std::size_t got = std::fread(block.get(), 1, kBlock, in);
        goOn = lines.Feed(std::string_view(block.get(), got), handle);
        if (goOn && got < kBlock) {
            if (std::ferror(in))
                return CliText(Problem(ProblemCode::InputUnreadable));
            goOn = lines.Finish(handle);
            break;
        }
    }
    if (lines.refusal())
        return CliText(*lines.refusal());
    if (problem)
        return CliText(*problem);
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
