#pragma once

#include <QString>

#include <string>
#include <string_view>

#include "address/IpAddress.h"

namespace quorvel::planner {

inline QString Qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString Qs(const IpAddress& address)
{
    return Qs(FormatAddress(address));
}

inline QString Qs(AddressCount count)
{
    return Qs(ToDecimal(count));
}

// A refusal of the core in the window's words.
QString Qs(const Problem& problem);

// What the user typed, as the core reads it: full-width digits, letters and dots and the
// ideographic full stop a Chinese input method types mean the same address (NarrowWidth).
std::string Typed(const QString& text);

// A whole number of at most 38 digits (so it fits 128 bits), or nothing.
bool ReadCount(const QString& text, uint128& out);

} // namespace quorvel::planner
