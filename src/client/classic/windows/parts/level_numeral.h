#pragma once
// The Roman numeral of a component's or facility's level as the report and
// combat windows print it: only 1 to 39 have one.

#include <cstdint>
#include <string>

namespace vastrel::client::classic {

// The engine's numeral (game::romanNumeral) for 1 to 39; empty for any other
// level, where the windows print no numeral at all.
[[nodiscard]] std::string levelNumeral(std::int32_t level);

}  // namespace vastrel::client::classic
