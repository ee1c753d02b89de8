// The damage of one side's fire spread over the other side's stacks, and the
// counts of both sides that a ground battle record keeps per round.

#include "game/combat/ground_combat.h"

#include "game/model/game_state.h"
#include "game/numbers/random.h"
#include "game/numbers/saturating.h"
#include "game/queries/detail/design_lookup.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::combat {

// Spends one side's damage on the other side's stacks in order, and copies unit counts into a
// round's record. A stack loses whole units, and the rest of the damage passes on: 25 damage on 2
// units of 10 hit points kills both, and the remaining 5 kill one unit of 4 and return 1. Kills
// are credited to the design of a firer drawn at random. The snapshot starts from the recorded
// troop counts and overwrites them with the live counts of the stacks it can place.
std::int64_t applyGroundDamage(Rules const& rules, GameState& state, std::span<TroopStack> targets,
                               std::span<TroopStack const> firers, std::int64_t damage, RandomState& random) {
    for (TroopStack& stack : targets) {
        if (damage <= 0) break;
        // A unit without hit points can be neither killed nor made to soak
        // up damage: the stack is passed over, as an empty one is.
        if (stack.units < 1 || stack.hitPoints <= 0) continue;
        std::int64_t const hitPoints = stack.hitPoints;
        std::int64_t const kills = damage / hitPoints;
        auto const killed = static_cast<std::int32_t>(std::min<std::int64_t>(kills, stack.units));
        stack.units -= killed;
        damage -= hitPoints * killed;
        if (kills < 1 || firers.empty()) continue;
        // One draw picks the firer for all kills in this stack, and it comes before the checks on
        // sources and designs. Moving it behind them would shift later draws from the same random
        // state.
        TroopStack const& killer = firers[static_cast<std::size_t>(random.below(firers.size()))];
        if (stack.source == nullptr || killer.source == nullptr || killer.design < 0) continue;
        Design const* const victim = detail::designAt(state, stack.design);
        if (killer.design >= static_cast<std::int32_t>(state.designs.size()) || victim == nullptr) continue;
        Design& credited = state.designs.edit()[static_cast<std::size_t>(killer.design)];
        credited.enemy_tonnage_destroyed = saturatingAdd(
            credited.enemy_tonnage_destroyed, saturatingMultiply(killed, rules.hullSize(*victim)));
    }
    // Kills are capped at damage divided by hit points, so the loop cannot push damage below zero;
    // the clamp matters for a negative input.
    return std::max<std::int64_t>(damage, 0);
}

void groundRoundSnapshot(BattleRecord::GroundRound& out, BattleRecord::GroundCombat const& record,
                         UnitStacks const* invaders, UnitStacks const* cargo,
                         std::span<std::int32_t const> invaderPositions, std::span<std::int32_t const> cargoPositions,
                         std::span<TroopStack const> attackers, std::span<TroopStack const> defenders) {
    out.attacker_counts.clear();
    out.defender_counts.clear();
    for (UnitStack const& stack : record.attacker_troops) out.attacker_counts.push_back(stack.count);
    for (UnitStack const& stack : record.defender_troops) out.defender_counts.push_back(stack.count);
    out.militia = 0;
    auto place = [](std::vector<std::int32_t>& counts, std::span<std::int32_t const> positions,
                    TroopStack const& stack) {
        if (stack.index >= positions.size()) return;
        std::int32_t const at = positions[stack.index];
        // With positions {0, -1, 1}, a stack of index 2 with 4 units sets counts[1] to 4, while
        // one of index 1 is left out.
        if (at >= 0 && static_cast<std::size_t>(at) < counts.size()) counts[static_cast<std::size_t>(at)] = stack.units;
    };
    auto take = [&](TroopStack const& stack) {
        // The source pointer decides the side, not the list a stack came in; a null source stands
        // for the militia.
        if (stack.source == nullptr)
            out.militia = stack.units;
        else if (invaders != nullptr && stack.source == invaders)
            place(out.attacker_counts, invaderPositions, stack);
        else if (cargo != nullptr && stack.source == cargo)
            place(out.defender_counts, cargoPositions, stack);
    };
    for (TroopStack const& stack : attackers) take(stack);
    for (TroopStack const& stack : defenders) take(stack);
}

}  // namespace vastrel::game::combat
