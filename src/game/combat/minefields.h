#pragma once
// Which vehicles the mines of a sector may strike, whose mines are hostile
// to them, and whether mines would strike at all. The pass itself is
// TurnContext::runMinefields (minefield_pass.cpp).

#include "game/combat/combat_settings.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/names/model_names.h"

#include <span>
#include <vector>

namespace vastrel::game {
class Rules;
struct GameState;
}  // namespace vastrel::game

namespace vastrel::game::combat {

using MineTargetGroup = std::vector<VehicleId>;

// Ships, bases and satellites always; fighters and drones as the data set
// says; never mines, troops or weapon platforms.
[[nodiscard]] constexpr bool mineCanHit(VehicleType type, CombatSettings const& settings) noexcept {
    switch (type) {
    case VehicleType::Ship:
    case VehicleType::Base:
    case VehicleType::Satellite: return true;
    case VehicleType::Fighter: return settings.fightersHitByMines;
    case VehicleType::Drone: return settings.dronesHitByMines;
    default: return false;
    }
}

// The living, owned vehicles of the location other than mines that meet the
// mines together. With ids: those of them that are here, one group per
// fleet or per vehicle outside a fleet, in the order of the list. Without:
// every such vehicle here (only those that moved this turn when any vehicle
// anywhere did), one group per owner by ascending owner and id.
[[nodiscard]] std::vector<MineTargetGroup> mineTargetGroups(Rules const& rules, GameState const& state,
                                                            Location location, std::span<VehicleId const> ids);

// The mine groups here, by ascending id, whose owner owns no member of the
// group and counts every member's owner as hostile.
[[nodiscard]] std::vector<VehicleId> hostileMinesFor(Rules const& rules, GameState const& state, Location location,
                                                     std::span<VehicleId const> group);

// Some group has hostile mines here and a living member they can hit.
// Changes nothing and draws nothing.
[[nodiscard]] bool minesWouldStrike(Rules const& rules, GameState const& state, Location location,
                                    std::span<VehicleId const> ids);

}  // namespace vastrel::game::combat
