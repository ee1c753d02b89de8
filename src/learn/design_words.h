#pragma once
// The words by which a lesson text speaks of a kind of ship design rather
// than of a part of the screen.
#include <string_view>

namespace vastrel::learn {

// One of the design type names, or "Colony", compared as the data set
// compares names.
[[nodiscard]] bool isDesignTypeWord(std::string_view text) noexcept;

}  // namespace vastrel::learn
