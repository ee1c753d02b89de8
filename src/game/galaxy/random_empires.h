#pragma once
// Computer and neutral empires whose races are drawn at random, to fill up a
// game: how many, which race presets they play (balanced between the data
// set's personality groups when it asks for that) and a race for each that
// spends the game's racial points. The network host fills a hosted game with
// randomComputerEmpires; a setup screen adds one empire at a time with
// Rules::randomRacePreset (declared in rules/rules.h, defined in
// random_empires.cpp) and randomRace. The setups made here go through
// newGame like any other. Every draw comes from the Random handed in, in a
// fixed order, so the same state gives the same empires.

#include "game/galaxy/game_setup.h"
#include "game/model/race.h"
#include "game/numbers/random.h"
#include "ruleset/race_presets.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

class Rules;

// How many random players of one kind a game asks for.
inline constexpr std::int32_t kRandomPlayersLow = 0;     // 1 to 3
inline constexpr std::int32_t kRandomPlayersMedium = 1;  // 3 to 7
inline constexpr std::int32_t kRandomPlayersHigh = 2;    // 6 to 10

// Random neutral empires are never more than this.
inline constexpr std::int32_t kMaxRandomNeutralEmpires = 5;

// One draw for the amount: 1 + below(3), 3 + below(5) or 6 + below(5); any
// other amount gives 1 without a draw.
[[nodiscard]] std::int32_t randomEmpireCount(std::int32_t amount, Random& random);

// Up to count preset names (folder names), each chosen with
// Rules::randomRacePreset and appended both to the result and to
// usedNames; fewer when the presets of the kind run out.
[[nodiscard]] std::vector<std::string> pickRandomPresets(Rules const& rules, std::int64_t count, bool neutral,
                                                         std::vector<std::string>& usedNames, Random& random);

// A race of the preset that spends at most racialPoints: the preset's
// texts, culture, happiness type, surface and atmosphere (a Gas Giant
// breathing nothing drawn anew until it is not), then the entries of the
// tier the budget affords (2 from 5000 points, 1 from 3000, else 0), each
// characteristic and then each trait kept only while the price stays within
// the budget. No points at all give average characteristics and no traits.
[[nodiscard]] Race randomRace(Rules const& rules, RacePreset const& preset, std::int32_t racialPoints,
                              Random& random);

// The random computer empires (when wantComputer) and then the random
// neutral ones (when wantNeutral, at most 5) to add to a game that already
// has existingEmpires; both counts are drawn first, even when the game is
// full, and the game never passes 20 empires. Each setup sets only its
// kind, its preset, tier 0 and its random race; usedNames takes each
// preset's name.
[[nodiscard]] std::vector<EmpireSetup> randomComputerEmpires(Rules const& rules, std::int32_t amount,
                                                             bool wantComputer, bool wantNeutral,
                                                             std::size_t existingEmpires,
                                                             std::vector<std::string>& usedNames,
                                                             std::int32_t racialPoints, Random& random);

}  // namespace vastrel::game
