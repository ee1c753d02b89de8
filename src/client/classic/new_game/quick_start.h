#pragma once
// A new game from one decision: the player picks a style, a race preset of
// the data set, and gets a human empire of that race drawn within the racial
// points, with computer empires around it: random computer and neutral ones
// as the Game Setup screen adds them, or a given number of other presets.
// The quick-start screen, the command line's quick start and the lessons
// all make their game here. Every draw comes from a generator of its own
// seeded from the game's seed, so the same style, seed and count give the
// same game on every computer. Who plays the computer empires is left to
// the caller (parseComputerPlayerChoice).

#include "game/galaxy/game_setup.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// Mixed into the game's seed for the player's race and for the order of the
// opponents of a given number.
inline constexpr std::uint64_t kQuickStartRaceSeedMix = 0x3c6ef372fe94f82bULL;
inline constexpr std::uint64_t kQuickStartOpponentsSeedMix = 0x9e3779b97f4a7c15ULL;

// The racial points of the player of a game with a given number of
// opponents, and the most random computer empires a game without one gets.
inline constexpr std::int32_t kQuickStartRacialPoints = 2000;
inline constexpr std::int32_t kQuickStartMaxRandomComputers = 9;

// The styles offered, as indexes into the data set's presets: those that
// "Quick Start Style 1" up to "Number of Quick Start Styles" name (by preset
// or race name), neutral ones and repeats left out; every preset that is not
// neutral, in data-set order, when that leaves none. Empty only when the
// data set has no preset that is not neutral.
[[nodiscard]] std::vector<std::size_t> quickStartStyles(game::Rules const& rules);

// The player's empire: human, of the style's preset with a random race
// within the racial points and the race's combat strategies, its ministers
// off and orders cleared on meeting any empire. A style that names no
// preset is kept as the preset text, with no race or strategies.
[[nodiscard]] game::EmpireSetup quickStartEmpire(game::Rules const& rules, std::string_view style,
                                                 std::int32_t racialPoints, std::uint64_t seed);

// The setup of the game, on the given seed (0 included). With a count: the
// options' own defaults (the quadrant type and limits are the caller's), the
// player at 2000 racial points and up to that many computer empires of the
// other presets, in an order drawn from the seed; none for a count of 0 or
// less. Without: the default form's options and the random computer
// (at most 9) and neutral empires it asks for.
[[nodiscard]] game::GameSetup quickStartSetup(game::Rules const& rules, std::string_view style, std::uint64_t seed,
                                              std::optional<std::int32_t> computerEmpires);

}  // namespace vastrel::client::classic
