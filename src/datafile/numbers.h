#pragma once
// The plain readers of the data set's whole numbers and true/false values.
// Field values arrive trimmed, so neither reader accepts blanks inside.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::datafile {

// One optional leading "+", then an optional "-" and decimal digits that fit
// a signed 64-bit number, and nothing else.
[[nodiscard]] std::optional<std::int64_t> parseInteger(std::string_view text) noexcept;

// "true"/"false" in any case and spacing (as sameName), or exactly "1"/"0".
[[nodiscard]] std::optional<bool> parseBool(std::string_view text) noexcept;

}  // namespace vastrel::datafile
