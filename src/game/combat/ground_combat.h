#pragma once
// Ground combat at a planet: invading troop stacks against the planet's own
// stacks and a militia raised from its people, fought round by round. The
// ground combat phase and the space battle's landings hand a GroundBattle
// to resolveGroundCombat; the caller decides what a taken planet means and
// reports it with TurnContext::reportGroundCombat (ground_report.cpp).
//
// The engine's plans name some of these otherwise; call these:
//   GroundCombatInput -> GroundBattle, fell -> planetTaken,
//   failed -> invadersDefeated, GroundStack -> TroopStack,
//   militiaFor -> militiaFromPopulation (troop_landing.h),
//   landedTroopOwners -> landedTroopsHolder (troop_landing.h),
//   postGroundCombatMessages -> TurnContext::reportGroundCombat,
//   recordGroundRound -> groundRoundSnapshot appended to the record's rounds,
//   GroundCombatEntry -> BattleRecord::GroundCombat,
//   GroundRoundCounts -> BattleRecord::GroundRound.

#include "game/combat/combat_settings.h"
#include "game/model/battle_record.h"
#include "game/model/cargo.h"
#include "game/model/ids.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::game {
class Rules;
struct GameState;
struct RandomState;
}  // namespace vastrel::game

namespace vastrel::game::combat {

// What the caller hands in. The lists are changed in place and must outlive
// the call; a null list counts as empty.
struct GroundBattle {
    EmpireId attacker;
    EmpireId defender;  // may be none
    UnitStacks* invaders = nullptr;
    UnitStacks* cargo = nullptr;  // the colony's own unit stacks
    PopulationGroups const* population = nullptr;
    // Kept by the caller across the battles of one planet in one turn;
    // negative until raised.
    std::int32_t militia = -1;
    std::int32_t groundDefensePercent = 0;
    // Filled when given: both empires, the stacks, the militia, the rounds
    // and the outcome. The place, planet, population and facilities are the
    // caller's to set.
    BattleRecord::GroundCombat* record = nullptr;
};

// One fighting stack; the militia is the stack without a source.
struct TroopStack {
    UnitStacks* source = nullptr;
    std::size_t index = 0;
    std::int32_t design = -1;
    std::int32_t units = 0;
    std::int32_t unitsAtStart = 0;
    std::int64_t hitPoints = 1;  // per unit; troopStack makes it at least 1
    std::int64_t attack = 0;     // per unit
    bool countsAsTroops = false;
};

struct GroundCombatResult {
    std::int32_t rounds = 0;
    std::int32_t invaderTroopsLost = 0;
    std::int32_t defenderUnitsLost = 0;
    std::int32_t militiaLost = 0;
    std::int32_t invaderTroopsAtStart = 0;
    bool planetTaken = false;
    bool invadersDefeated = false;

    friend bool operator==(GroundCombatResult const&, GroundCombatResult const&) = default;
};

// The stack of entry `index` of the list, with its design's hit points and
// attack (an index outside the list gives a stack of no units).
[[nodiscard]] TroopStack troopStack(Rules const& rules, GameState const& state, UnitStacks& list,
                                    std::size_t index);

// Fights up to groundCombatTurns rounds. Every draw comes from `random`.
GroundCombatResult resolveGroundCombat(Rules const& rules, GameState& state, CombatSettings const& settings,
                                       GroundBattle& battle, RandomState& random);

// Kills whole units of the stacks in order for the damage and credits a
// randomly drawn firer's design with the tonnage killed. Returns the damage
// left, at least 0.
std::int64_t applyGroundDamage(Rules const& rules, GameState& state, std::span<TroopStack> targets,
                               std::span<TroopStack const> firers, std::int64_t damage, RandomState& random);

// Both sides' counts after a round: the record's stacks' counts, replaced by
// the units now of the fighting stacks that stand for them (positions maps a
// list index to its place in the record, -1 for none), and the militia.
void groundRoundSnapshot(BattleRecord::GroundRound& out, BattleRecord::GroundCombat const& record,
                         UnitStacks const* invaders, UnitStacks const* cargo,
                         std::span<std::int32_t const> invaderPositions, std::span<std::int32_t const> cargoPositions,
                         std::span<TroopStack const> attackers, std::span<TroopStack const> defenders);

}  // namespace vastrel::game::combat
