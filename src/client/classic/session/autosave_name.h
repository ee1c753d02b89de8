#pragma once
// The name of the autosave a game writes when it reaches a turn: "AutoSav0"
// to "AutoSav9" by the turn's last digit, so a game keeps its last ten.

#include <cstdint>
#include <optional>
#include <string>

namespace vastrel::client::classic {

// None when autosaves are off (an interval of 0 or less), at turn 0, and on
// turns that are not a multiple of the interval.
[[nodiscard]] std::optional<std::string> autosaveName(std::int32_t interval, std::uint32_t turn);

}  // namespace vastrel::client::classic
