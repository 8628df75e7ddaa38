#include "FormatOption.h"

#include "Arguments.h"

namespace quorvel::cli {

std::optional<std::string> TakeFormat(Args args, std::vector<std::string_view>& positional,
                                      ListFormat& format)
{
    constexpr std::string_view option = "--format";
    bool seen = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        std::string_view name;
        if (args[k] == option) {
            if (k + 1 == args.size())
                return "--format needs text, csv or json / --format 后须给出 text、csv 或 json";
            name = args[++k];
        } else if (args[k].starts_with("--format=")) {
            name = args[k].substr(option.size() + 1);
        } else {
            positional.push_back(args[k]);
            continue;
        }
        if (seen)
            return "--format given twice / --format 重复";
        seen = true;
        const auto parsed = ParseListFormat(name);
        if (!parsed)
            return "unknown format / 未知格式: " + Shown(name);
        format = *parsed;
    }
    return std::nullopt;
}

} // namespace quorvel::cli
