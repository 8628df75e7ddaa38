#include "classful/BitString.h"

#include "text/Utf8Text.h"

#include <algorithm>
#include <limits>

namespace quorvel {

std::string D2B(std::int64_t n)
{
    std::string bits;
    while (n > 0) {
        bits.push_back(static_cast<char>('0' + n % 2));
        n /= 2;
    }
    std::reverse(bits.begin(), bits.end());
    return bits;
}

namespace {

// A character's value the way the bit conversions read it: a digit at its face value, anything
// else as 0.
int FaceValue(char c)
{
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

std::string_view TrimSpaces(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

} // namespace

std::optional<std::int32_t> B2D(std::string_view s)
{
    s = TrimSpaces(s);
    // Places are counted in characters, not bytes: a "中" in the text is one place worth 0.
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    std::int64_t sum = 0;
    std::size_t weight = CodePointCount(s);
    for (const char c : s) {
        if (IsContinuationByte(c))
            continue;
        --weight;
        const int digit = FaceValue(c);
        if (digit == 0)
            continue; // leading zeros of any length weigh nothing
        if (weight > 30)
            return std::nullopt; // even a 1 there is at least 2^31
        sum += static_cast<std::int64_t>(digit) << weight;
        if (sum > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(sum);
}

int BinToByte(std::string_view m)
{
    int sum = 0;
    int place = 0;
    for (const char c : m) {
        if (IsContinuationByte(c))
            continue;
        if (place == 8)
            break;
        sum += FaceValue(c) << (7 - place);
        ++place;
    }
    return sum;
}

} // namespace quorvel
