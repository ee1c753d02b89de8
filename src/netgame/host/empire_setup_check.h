#pragma once
// The checks of what a player sends for its own empire: texts cleaned and
// cut, the race preset, the minister style in its installed form, and a
// custom race within the game's racial points.

#include "game/galaxy/game_setup.h"
#include "game/model/game_options.h"
#include "game/rules/rules.h"

#include <string>

namespace vastrel::net {

// What one empire's set-up from a peer may hold: it is copied into every
// lobby that goes to every player, so its size is bounded.
inline constexpr std::size_t kMostSetupDesigns = 250;
inline constexpr std::size_t kMostSetupStrategies = 250;
inline constexpr std::size_t kMostSetupBytes = 64 * 1024;

// Cleans and cuts the set-up's texts and lists (its race's, designs' and
// strategies' too) and clamps its preset tier, in place, as everything a
// peer sends for an empire is before it is kept.
void cleanEmpireSetup(game::EmpireSetup& setup);

// Of a cleaned set-up: empty when its counts, its encoded size and the file
// and folder names of its race and designs are acceptable, else why not.
[[nodiscard]] std::string checkSetupBounds(game::EmpireSetup const& setup);

// Cleans the set-up in place; empty when it may be used, else why not.
[[nodiscard]] std::string checkEmpireSetup(game::Rules const& rules, game::GameOptions const& options,
                                           game::EmpireSetup& setup);

// Empty for an empty style or one installed (the style then takes its
// installed form), else "Unknown minister style '{}'.".
[[nodiscard]] std::string checkMinisterStyle(game::Rules const& rules, std::string& style);

}  // namespace vastrel::net
