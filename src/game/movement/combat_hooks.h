#pragma once
// How movement asks for battles: a check whether one is due where vehicles
// stand, and the start that fights it. Movement never fights by itself.

#include "game/model/ids.h"
#include "game/model/location.h"

#include <functional>
#include <span>
#include <vector>

namespace vastrel::game {
class Rules;
struct GameState;
struct TurnContext;
}  // namespace vastrel::game

namespace vastrel::game::combat {

// As movement fills it: the vehicles moving into the location (empty in the
// simultaneous phase).
struct BattleCheck {
    std::vector<VehicleId> moving;
};

// The battle check of a location: hostile mines would strike there, or
// the parties there fight (combat/battle_check.h). Defined with the
// minefields in game/combat/mine_targets.cpp.
[[nodiscard]] bool combatExpectedAt(Rules const& rules, GameState const& state, Location location,
                                    BattleCheck const& check);

// The battle start of space combat: TurnContext::fightBattle with the
// entered vehicles as its list (game/battle/battle_start.cpp).
void startSpaceBattle(TurnContext& turn, Location location, std::span<VehicleId const> entered,
                      BattleCheck const& check);

}  // namespace vastrel::game::combat

namespace vastrel::game::movement {

struct CombatHooks {
    std::function<bool(Rules const&, GameState const&, Location, combat::BattleCheck const&)> check;
    std::function<void(TurnContext&, Location, std::span<VehicleId const>, combat::BattleCheck const&)> start;

    // Movement fights no battle unless both are set.
    [[nodiscard]] bool armed() const noexcept { return check && start; }
};

[[nodiscard]] CombatHooks defaultCombatHooks();

}  // namespace vastrel::game::movement
