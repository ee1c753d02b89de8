#pragma once
// A new game made into a running session: the one road from a game setup
// to the classic mode, taken by the Quick Start and Game Setup screens, the
// command line's quick start and the lessons.

#include "core/result.h"
#include "game/galaxy/game_setup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
struct GameState;
}  // namespace vastrel::game

namespace vastrel::client::classic {

class ClassicSession;

inline constexpr char const* kNoHumanRefusal = "A game needs at least one human player.";

// "The data set cannot make this game: {} was given no home planet; its
// data files may have errors (its sector types among them)." with the
// empire's name.
[[nodiscard]] std::string noHomeworldRefusal(std::string_view empire);

// The engine's own refusals come back unchanged; a game of computer
// players alone is refused too, and one in which a player's empire has no
// home planet (a data set with errors, as one without sector types). Two or more humans play hotseat, on the
// computer of the first.
[[nodiscard]] core::Result<std::unique_ptr<ClassicSession>, std::string> startNewGame(
    std::shared_ptr<game::Rules const> rules, game::GameSetup const& setup, game::NewGameExtras const& extras);

// `mode` 0 is a local game, 1 a hotseat one.
[[nodiscard]] std::unique_ptr<ClassicSession> makeSessionForNewGame(std::shared_ptr<game::Rules const> rules,
                                                                    game::GameState state, std::int32_t empire,
                                                                    std::int32_t mode);

// Empire 0, the human of a quick game, gets its starting designs from its
// Design minister.
[[nodiscard]] game::NewGameExtras quickStartExtras();

}  // namespace vastrel::client::classic
