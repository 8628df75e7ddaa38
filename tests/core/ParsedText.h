#pragma once

// Addresses and networks for the tables of cases, written as people type them. A text the
// parser refuses fails the test that uses it, with the parser's reason.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "WindowText.h"
#include "address/IpNetwork.h"

namespace quorvel {

inline IpAddress ParsedAddress(std::string_view text)
{
    auto result = ParseAddress(text);
    if (auto* error = std::get_if<Problem>(&result)) {
        ADD_FAILURE() << text << " refused: " << WindowText(*error);
        return {};
    }
    return std::get<IpAddress>(result);
}

inline AddressInNetwork ParsedNetwork(std::string_view text, bool defaultToHost = false)
{
    auto result = ParseNetwork(text, defaultToHost);
    if (auto* error = std::get_if<Problem>(&result)) {
        ADD_FAILURE() << text << " refused: " << WindowText(*error);
        return {};
    }
    return std::get<AddressInNetwork>(result);
}

inline IpNetwork Net(std::string_view text)
{
    return ParsedNetwork(text).network;
}

} // namespace quorvel
