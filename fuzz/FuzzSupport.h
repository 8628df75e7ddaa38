#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

// An invariant that must hold for every input. It stays on in every build type: a broken one
// aborts, which both libFuzzer and the corpus replay report with the input that did it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace quorvel::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The input as the texts of several boxes: fields separated by '\n', at most maxFields of them
// (the last one keeps any further '\n'). Missing fields are empty. Seeds stay readable text files.
inline std::vector<std::string_view> Fields(std::string_view text, std::size_t maxFields)
{
    std::vector<std::string_view> fields;
    while (fields.size() + 1 < maxFields) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            break;
        fields.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    fields.push_back(text);
    fields.resize(maxFields);
    return fields;
}

} // namespace quorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
