#pragma once
// How dangerous each square of the battle map is for one side: what the
// enemy's weapons could deal there once the enemy has moved, a mark on every
// square an enemy or obstacle stands on, and a surcharge around boarders.
// The computer's movement choices read the map in Battle::threat.

#include "game/battle/battle.h"

#include <cstdint>
#include <vector>

namespace vastrel::game::combat {

// Rebuilds battle.threat from zero for the side and sets threatSide.
void computeThreatMap(Battle& battle, EmpireId side);

// Adds what one weapon of the piece threatens by distance (index 0 the
// piece's own corner) when the piece can move `reach` squares first.
void addWeaponThreat(Battle const& battle, std::vector<std::int64_t>& profile, std::int32_t piece,
                     WeaponMount const& weapon, std::int32_t reach);

}  // namespace vastrel::game::combat
