#include "update/UpdateInfo.h"

#include <cstdint>

namespace quorvel {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f';
}

// The version code: an optional sign, digits, optionally a fraction rounded half to even, within
// the 16-bit range.
std::optional<int> ReadVersion(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    const auto allDigits = [](std::string_view s) {
        for (const char c : s) {
            if (c < '0' || c > '9')
                return false;
        }
        return true;
    };
    if (!allDigits(whole) || !allDigits(fraction))
        return std::nullopt;

    std::int64_t magnitude = 0;
    for (const char c : whole) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 100000)
            return std::nullopt; // far outside the range already
    }
    if (!fraction.empty()) {
        const char first = fraction.front();
        const bool restNonZero =
            fraction.substr(1).find_first_not_of('0') != std::string_view::npos;
        const bool roundUp = first > '5' || (first == '5' && (restNonZero || magnitude % 2 == 1));
        if (roundUp)
            ++magnitude;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

UpdateInfo ParseUpdateInfo(std::string_view text)
{
    // One pass that keeps only the first line and the latest one: the lines between are read and
    // dropped, so any number of them costs no memory.
    std::string_view first;
    std::string_view last;
    std::size_t lines = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // Lines end at CR LF or at a CR alone; a LF alone is part of its line. A line end after
        // the last line does not start another one.
        const std::size_t cr = text.find('\r', start);
        const std::size_t end = cr == std::string_view::npos ? text.size() : cr;
        last = text.substr(start, end - start);
        if (lines++ == 0)
            first = last;
        start = end + 1;
        if (cr != std::string_view::npos && start < text.size() && text[start] == '\n')
            ++start;
    }

    UpdateInfo info;
    if (lines == 0)
        return info;
    info.remoteVersion = ReadVersion(first);
    if (lines > 1)
        info.notes = "\r\n" + std::string(last);
    return info;
}

} // namespace quorvel
