#pragma once
// What the empire windows and the race report both write of an empire:
// a wrapped text in a colour, its technology progress and the mood word of
// its anger toward another empire.

#include <imgui.h>

#include <cstdint>
#include <string_view>
#include <utility>

namespace vastrel::game {
struct Empire;
struct GameState;
class Rules;
}

namespace vastrel::client::classic {

// Wrapped at the window's right edge; drawn as it is, never as a format.
void wrappedText(std::string_view text, ImVec4 colour);

// (levels held, levels open to the empire in this game).
[[nodiscard]] std::pair<std::int32_t, std::int32_t> techProgress(game::Rules const& rules,
                                                                 game::GameState const& state,
                                                                 game::Empire const& empire);

// The mood word of an empire's anger toward another ("Brotherly" to
// "Murderous"); not a colony's mood.
[[nodiscard]] std::string_view angerMoodName(std::int32_t anger) noexcept;

}  // namespace vastrel::client::classic
