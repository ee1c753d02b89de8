#pragma once
// The checks of what a player sends for its own empire: texts cleaned and
// cut, the race preset, the minister style in its installed form, and a
// custom race within the game's racial points.

#include "game/galaxy/game_setup.h"
#include "game/model/game_options.h"
#include "game/rules/rules.h"

#include <string>

namespace vastrel::net {

// Cleans and cuts the set-up's texts and lists and clamps its preset tier,
// in place, as everything a peer sends for an empire is before it is kept.
void cleanEmpireSetup(game::EmpireSetup& setup);

// Cleans the set-up in place; empty when it may be used, else why not.
[[nodiscard]] std::string checkEmpireSetup(game::Rules const& rules, game::GameOptions const& options,
                                           game::EmpireSetup& setup);

// Empty for an empty style or one installed (the style then takes its
// installed form), else "Unknown minister style '{}'.".
[[nodiscard]] std::string checkMinisterStyle(game::Rules const& rules, std::string& style);

}  // namespace vastrel::net
