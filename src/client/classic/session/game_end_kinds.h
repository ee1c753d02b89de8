#pragma once
// The ways a game ends for an empire: their names to the Finale window and
// in Settings.txt, and which of them hold for an empire of a state now.

#include "client/classic/session/classic_session.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::ruleset {
class Settings;
}

namespace vastrel::client::classic {

enum class GameEndKind : std::uint8_t {
    Victory = 0,
    Lose = 1,
    HumanDead = 2,
    Conquered = 3,
};

// "victory", "lose", "human-dead", "conquered"; "victory" for any other value.
[[nodiscard]] std::string_view gameEndSlug(GameEndKind kind) noexcept;
// The word of the kind's finale pictures in Settings.txt: "Victory" (also for
// Conquered and any other value), "Lose", "Human Dead".
[[nodiscard]] std::string_view finaleSettingName(GameEndKind kind) noexcept;

// The kinds that hold now for the empire (none: no empire), in the order
// they are shown.
[[nodiscard]] std::vector<GameEndKind> gameEndKinds(game::GameState const& state, game::EmpireId empire,
                                                    SessionMode mode);

// The game-relative pictures of the kind's finale: "Finale {word} Picture
// {m}" for m from 1 to "Num Finale {word} Pictures" (at most 100), the empty
// ones left out.
[[nodiscard]] std::vector<std::string> finalePictures(ruleset::Settings const& settings, GameEndKind kind);

}  // namespace vastrel::client::classic
