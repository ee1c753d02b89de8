#pragma once
// The two text orders of the ship windows' lists: names with the ASCII
// capitals read as small letters, and other texts byte by byte; both with
// bytes as unsigned values and a text that starts the other first.

#include "client/classic/kit/fixed_window.h"
#include "ruleset/ascii.h"

#include <string_view>

namespace vastrel::client::classic {

// -1, 0 or +1.
[[nodiscard]] inline int compareNames(std::string_view a, std::string_view b) noexcept {
    return compareFolded(a, b, [](char c) { return ruleset::asciiLower(c); });
}

[[nodiscard]] inline int compareBytes(std::string_view a, std::string_view b) noexcept {
    return compareFolded(a, b, [](char c) { return c; });
}

}  // namespace vastrel::client::classic
