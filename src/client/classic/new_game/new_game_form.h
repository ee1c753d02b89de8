#pragma once
// The new game the setup screens edit before it is checked and made: the
// seed, the options, the listed empires, the random empires asked for, a
// loaded map and who plays computer empires that name no player of their
// own. A plain value owned by whoever holds it. Its options are the game's
// own GameOptions with their own defaults, so a fresh form starts from
// exactly the options a fresh game would.

#include "game/galaxy/game_setup.h"
#include "game/model/computer_player.h"
#include "game/model/game_options.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// How many random empires of a kind are asked for.
inline constexpr std::int32_t kRandomEmpiresLow = 0;
inline constexpr std::int32_t kRandomEmpiresMedium = 1;
inline constexpr std::int32_t kRandomEmpiresHigh = 2;

struct NewGameForm {
    std::uint64_t seed = 1;  // the galaxy's seed
    // The identity of the game to be, which the verifiers of passwords typed
    // for it are bound to; 0 until one is drawn (makeNewGameForm).
    std::uint64_t gameId = 0;
    game::GameOptions options;
    // In the order shown and played. A password typed for an empire stays
    // here only until the setup is built, which turns it into a verifier.
    std::vector<game::EmpireSetup> empires;
    bool randomComputerEmpires = true;
    std::int32_t randomComputerLevel = kRandomEmpiresMedium;
    bool randomNeutralEmpires = true;
    std::int32_t randomNeutralLevel = kRandomEmpiresMedium;
    std::optional<game::GalaxyMap> map;  // replaces the generated quadrant
    // Who plays computer empires that leave the choice to the game.
    game::ComputerPlayer computerPlayer;

    friend bool operator==(NewGameForm const&, NewGameForm const&) = default;
};

// The form of a data set: the record's defaults with the seed (1 for 0), the
// data set's first quadrant type and its "Default Number Of Ships Per Player"
// (200) and "Default Number Of Units Per Player" (1000). Its game id is 0;
// the quick start takes only its options.
[[nodiscard]] NewGameForm defaultNewGameForm(game::Rules const& rules, std::uint64_t seed);

// The form a setup screen starts from: the default form with a game id drawn
// from the system random source.
[[nodiscard]] NewGameForm makeNewGameForm(game::Rules const& rules, std::uint64_t seed);

// Restore Defaults: the default form of the form's own seed, keeping its game
// id, so that verifiers already made for this game stay valid.
void restoreDefaults(game::Rules const& rules, NewGameForm& form);

}  // namespace vastrel::client::classic
