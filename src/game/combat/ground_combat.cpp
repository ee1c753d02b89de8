// Ground combat resolution: the stacks of both sides, the rounds of fire and
// the losses written back into the lists and the designs.

#include "game/combat/ground_combat.h"

#include "game/combat/troop_landing.h"
#include "game/model/game_state.h"
#include "game/numbers/extended.h"
#include "game/numbers/random.h"
#include "game/numbers/saturating.h"
#include "game/queries/detail/design_lookup.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>
#include <map>

namespace vastrel::game::combat {
namespace {

// Fights a planet's ground battle on working copies: troopStack turns list entries into stacks
// with hit points and attack per unit, the rounds lower the unit counts of those stacks, and the
// losses reach the lists and the designs only after the last round. Within a round both sides fire
// before either takes losses, and damage left over is carried into the next. Stack order matters
// throughout, since it sets the order of the random draws and who falls first. The Rules methods
// at the end supply the bonuses to hit and to damage.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

bool hullTakesShieldsAsHitPoints(VehicleType type) noexcept {
    return type == VehicleType::Fighter || type == VehicleType::Troop || type == VehicleType::WeaponPlatform;
}

// Only stacks flagged as troops count, so other units in the cargo cannot hold a planet alone; the
// militia is flagged and does count.
std::int64_t troopsIn(std::span<TroopStack const> stacks) noexcept {
    std::int64_t total = 0;
    for (TroopStack const& stack : stacks)
        if (stack.countsAsTroops) total += std::max(stack.units, 0);
    return total;
}

// Units with an attack fire first, then (on defence) the militia, then the rest.
void orderByAttack(std::vector<TroopStack>& stacks, std::int64_t firstFrom, TroopStack const* militia) {
    // The order within each group is kept. With firstFrom 1, stacks of attack 0 go last, so
    // damage, which is dealt in stack order, reaches them last too.
    std::vector<TroopStack> ordered;
    for (TroopStack const& stack : stacks)
        if (stack.attack >= firstFrom) ordered.push_back(stack);
    if (militia != nullptr) ordered.push_back(*militia);
    for (TroopStack const& stack : stacks)
        if (stack.attack < firstFrom) ordered.push_back(stack);
    stacks = std::move(ordered);
}

// Each unit takes one draw, even at attack 0 or with a threshold that cannot hit, so the number of
// draws depends on unit counts alone. A threshold of 60 hits on draws 0 to 59; at 0 or less
// nothing hits, at 100 or more everything does.
std::int64_t fire(std::span<TroopStack const> stacks, std::int64_t threshold, RandomState& random) {
    std::int64_t raw = 0;
    for (TroopStack const& stack : stacks)
        for (std::int32_t unit = 0; unit < stack.units; ++unit)
            if (static_cast<std::int64_t>(random.below(100)) < threshold) raw = saturatingAdd(raw, stack.attack);
    return raw;
}

// Damage too small for a whole unit keeps its full strength for the next
// round: the leftover is scaled back up by the ground percent.
std::int64_t carryOf(std::int64_t leftover, std::int32_t percent) {
    // Guards the division below. At 50 percent a leftover of 6 is carried as 12, which the next
    // round's percentage brings back to 6.
    if (percent == 0) return 0;
    Extended const scale = Extended::fromInteger(percent) / Extended::fromInteger(100);
    return Extended::truncate(Extended::fromInteger(leftover) / scale);
}

// The result is a copy, so it keeps the counts of this moment while the stacks themselves go on to
// lose units.
std::vector<TroopStack> withUnits(std::span<TroopStack const> stacks) {
    std::vector<TroopStack> firers;
    for (TroopStack const& stack : stacks)
        if (stack.units > 0) firers.push_back(stack);
    return firers;
}

// Entries with units, in list order, and the place each list index got.
UnitStacks recordedEntries(UnitStacks const* list, std::vector<std::int32_t>& positions) {
    // Counts of 5, 0 and 3 give two entries and the positions 0, -1 and 1. For a null list the
    // positions are left as they were.
    UnitStacks entries;
    if (list == nullptr) return entries;
    positions.assign(list->size(), -1);
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].count <= 0) continue;
        positions[i] = static_cast<std::int32_t>(entries.size());
        entries.push_back((*list)[i]);
    }
    return entries;
}

// Stops at the shorter of the two lists, so entries without a matching count keep the one they
// had.
UnitStacks withCounts(UnitStacks stacks, std::vector<std::int32_t> const& counts) {
    for (std::size_t i = 0; i < stacks.size() && i < counts.size(); ++i) stacks[i].count = counts[i];
    return stacks;
}

}  // namespace

// Works from the safest figures upwards: a bad index leaves a stack of no units, and an unknown
// design leaves units with 1 hit point, no attack and no standing as troops. The stack remembers
// its list and index, which is how losses later find their entry.
TroopStack troopStack(Rules const& rules, GameState const& state, UnitStacks& list, std::size_t index) {
    TroopStack stack;
    stack.source = &list;
    stack.index = index;
    if (index >= list.size()) return stack;
    stack.design = list[index].design;
    stack.units = std::max(list[index].count, 0);
    stack.unitsAtStart = stack.units;
    Design const* const design = detail::designAt(state, stack.design);
    Hull const* const hull = design != nullptr ? rules.vehicleSize(static_cast<std::uint32_t>(design->hull)) : nullptr;
    if (design == nullptr) return stack;
    std::int64_t hitPoints = rules.designStructure(*design);
    // Shields from the hull and from each entry, normal and phased alike, are added to the
    // structure here, so they absorb damage like any other hit point.
    if (hull != nullptr && hullTakesShieldsAsHitPoints(hull->vehicleType)) {
        for (AbilityType const kind : {AbilityType::ShieldGeneration, AbilityType::PhasedShieldGeneration}) {
            hitPoints = saturatingAdd(hitPoints, rules.hullAbilitySum(*design, kind));
            for (DesignEntry const& entry : design->entries)
                hitPoints = saturatingAdd(hitPoints, rules.entryShieldAbility(entry, kind));
        }
    }
    stack.hitPoints = std::max<std::int64_t>(hitPoints, 1);
    stack.countsAsTroops = hull != nullptr && hull->vehicleType == VehicleType::Troop;
    // Units that are not troops keep attack 0 whatever weapons they carry: they can be killed but
    // deal no damage.
    if (stack.countsAsTroops) {
        std::int64_t attack = 0;
        for (DesignEntry const& entry : design->entries) {
            Component const* const part = rules.component(static_cast<std::uint32_t>(entry.component));
            if (part == nullptr || part->weapon.type == WeaponType::None || part->weapon.type == WeaponType::Warhead)
                continue;
            // The sum is capped at the 32-bit maximum after each weapon, so a long list of weapons
            // cannot run past it.
            attack = std::min(attack + rules.weaponMaxDamage(entry), kInt32Max);
        }
        stack.attack = attack;
    }
    return stack;
}

GroundCombatResult resolveGroundCombat(Rules const& rules, GameState& state, CombatSettings const& settings,
                                       GroundBattle& battle, RandomState& random) {
    GroundCombatResult result;
    std::vector<TroopStack> invaders;
    if (battle.invaders != nullptr)
        for (std::size_t i = 0; i < battle.invaders->size(); ++i)
            if ((*battle.invaders)[i].count > 0 && rules.isTroopDesign(state, (*battle.invaders)[i].design))
                invaders.push_back(troopStack(rules, state, *battle.invaders, i));
    orderByAttack(invaders, 1, nullptr);
    std::int64_t const troops = troopsIn(invaders);
    // Without invading troops the battle ends before anything is touched: no militia is raised,
    // the record stays as it was and neither outcome flag is set.
    if (invaders.empty() || troops == 0) return result;
    result.invaderTroopsAtStart = static_cast<std::int32_t>(std::min(troops, kInt32Max));

    std::span<PopulationGroup const> population;
    if (battle.population != nullptr) population = *battle.population;
    // Raised only while negative, so a later battle handed the same figure meets the survivors of
    // the earlier one and not a fresh militia.
    if (battle.militia < 0) battle.militia = militiaFromPopulation(settings, population);
    TroopStack militia;
    militia.hitPoints = std::max(settings.populationDefenderHitPoints, 1);
    militia.attack = settings.populationDefenderAttack;
    militia.countsAsTroops = true;
    std::int64_t left = std::max(battle.militia, 0);
    for (PopulationGroup const& group : population) {
        // Each group gives no more than its own defending units until the militia is used up: with
        // 10 left and groups good for 6 and 7, they give 6 and 4. A population that has shrunk can
        // therefore field fewer than the stored figure.
        std::int64_t const gives = std::min<std::int64_t>(left, settings.defendingUnits(group.amount));
        militia.units += static_cast<std::int32_t>(gives);
        left -= gives;
    }
    militia.unitsAtStart = militia.units;

    std::vector<TroopStack> defenders;
    if (battle.cargo != nullptr)
        for (std::size_t i = 0; i < battle.cargo->size(); ++i)
            if ((*battle.cargo)[i].count > 0) defenders.push_back(troopStack(rules, state, *battle.cargo, i));
    // The militia is always added, even with no units, so the write-back below always finds its
    // stack.
    orderByAttack(defenders, 1, &militia);

    std::vector<std::int32_t> invaderPositions;
    std::vector<std::int32_t> cargoPositions;
    BattleRecord::GroundCombat* const record = battle.record;
    if (record != nullptr) {
        record->attacker = battle.attacker.value;
        record->defender = battle.defender.value;
        // Taken before the first round, so the record holds the starting counts; the positions tie
        // list indexes to recorded entries for the round snapshots.
        record->attacker_troops = recordedEntries(battle.invaders, invaderPositions);
        record->defender_troops = recordedEntries(battle.cargo, cargoPositions);
        record->militia = militia.units;
        record->rounds.clear();
    }

    // An empire that is not found, such as an absent defender, fights without a bonus.
    auto bonusOf = [&](EmpireId id) {
        Empire const* const empire = state.findEmpire(id);
        return empire != nullptr ? rules.empireGroundCombatBonus(*empire) : 0;
    };
    std::int32_t const invaderPercent = bonusOf(battle.attacker);
    std::int32_t const defenderPercent = bonusOf(battle.defender);
    std::int32_t const planetPercent = battle.groundDefensePercent;

    std::int64_t invaderCarry = 0;
    std::int64_t defenderCarry = 0;
    for (std::int32_t round = 1; round <= settings.groundCombatTurns; ++round) {
        // Checked before each round, so a planet with no defending troops falls with no rounds
        // fought.
        if (troopsIn(invaders) == 0 || troopsIn(defenders) == 0) break;
        // Worked out anew each round, because stacks that have lost their last unit no longer lend
        // their abilities.
        std::int64_t const invaderOffense = rules.troopToHit(state, invaders, AbilityType::CombatToHitOffensePlus,
                                                             AbilityType::CombatToHitOffenseMinus);
        std::int64_t const invaderDefense = rules.troopToHit(state, invaders, AbilityType::CombatToHitDefensePlus,
                                                             AbilityType::CombatToHitDefenseMinus);
        std::int64_t const defenderOffense = rules.troopToHit(state, defenders, AbilityType::CombatToHitOffensePlus,
                                                              AbilityType::CombatToHitOffenseMinus);
        std::int64_t const defenderDefense = rules.troopToHit(state, defenders, AbilityType::CombatToHitDefensePlus,
                                                              AbilityType::CombatToHitDefenseMinus);
        // Even sides hit on 50 in 100; an offense of 20 against a defense of 10 makes the
        // threshold 60. The invaders draw first, and swapping the two calls would change the
        // outcome for the same random state.
        std::int64_t const invaderRaw = fire(invaders, invaderOffense - defenderDefense + 50, random);
        std::int64_t const defenderRaw = fire(defenders, defenderOffense - invaderDefense + 50, random);

        std::int64_t const a = percentOf(saturatingAdd(invaderRaw, invaderCarry), settings.groundDamagePercent);
        std::int64_t const d = percentOf(saturatingAdd(defenderRaw, defenderCarry), settings.groundDamagePercent);
        std::int64_t const invaderDamage = saturatingAdd(a, percentOfRounded(a, invaderPercent));
        std::int64_t const planet = percentOfRounded(d, planetPercent);
        // The planet's bonus is added first and the empire's is taken on the total: 100 damage
        // with 20 and 10 percent becomes 120, then 132.
        std::int64_t const defenderDamage =
            saturatingAdd(saturatingAdd(d, planet), percentOfRounded(saturatingAdd(d, planet), defenderPercent));

        // Both copies are made before any damage is dealt, so defenders killed by the first call
        // below can still be drawn as firers in the second.
        std::vector<TroopStack> const invaderFirers = withUnits(invaders);
        std::vector<TroopStack> const defenderFirers = withUnits(defenders);
        std::int64_t const invaderLeft = applyGroundDamage(rules, state, defenders, invaderFirers, invaderDamage, random);
        std::int64_t const defenderLeft = applyGroundDamage(rules, state, invaders, defenderFirers, defenderDamage, random);
        invaderCarry = carryOf(invaderLeft, settings.groundDamagePercent);
        defenderCarry = carryOf(defenderLeft, settings.groundDamagePercent);

        if (record != nullptr) {
            BattleRecord::GroundRound counts;
            // The counts must come from the fighting stacks, since the lists keep their starting
            // counts until the write-back.
            groundRoundSnapshot(counts, *record, battle.invaders, battle.cargo, invaderPositions, cargoPositions,
                                invaders, defenders);
            record->rounds.push_back(std::move(counts));
        }
        result.rounds = round;
    }

    // Returns the units lost and takes them off the list entry and onto the design's tally.
    // Entries that reach 0 stay in the list, which keeps the indexes held by the other stacks
    // valid.
    auto writeBack = [&state](TroopStack const& stack) -> std::int32_t {
        std::int32_t const lost = stack.unitsAtStart - stack.units;
        if (lost <= 0 || stack.source == nullptr) return std::max(lost, 0);
        UnitStack& entry = (*stack.source)[stack.index];
        entry.count -= lost;
        if (stack.design >= 0 && static_cast<std::size_t>(stack.design) < state.designs.size()) {
            Design& design = state.designs.edit()[static_cast<std::size_t>(stack.design)];
            design.lost = clampTo32(std::int64_t{design.lost} + lost);
        }
        return lost;
    };
    for (TroopStack const& stack : invaders)
        result.invaderTroopsLost = clampTo32(std::int64_t{result.invaderTroopsLost} + writeBack(stack));
    for (TroopStack const& stack : defenders) {
        // The militia has no list entry, so its survivors go back to the caller's figure instead.
        if (stack.source == nullptr) {
            result.militiaLost = std::max(stack.unitsAtStart - stack.units, 0);
            battle.militia = stack.units;
        } else {
            result.defenderUnitsLost = clampTo32(std::int64_t{result.defenderUnitsLost} + writeBack(stack));
        }
    }

    // The invaders are tested first, so if both sides lose their last troops in the same round the
    // planet holds. When the rounds run out with troops on both sides, neither flag is set.
    if (troopsIn(invaders) == 0)
        result.invadersDefeated = true;
    else
        result.planetTaken = troopsIn(defenders) == 0;

    if (record != nullptr) {
        // With no round fought there is no snapshot to read, so the final stacks are the starting
        // ones.
        if (record->rounds.empty()) {
            record->stacks3 = record->attacker_troops;
            record->stacks4 = record->defender_troops;
            record->value4 = record->militia;
        } else {
            BattleRecord::GroundRound const& last = record->rounds.back();
            record->stacks3 = withCounts(record->attacker_troops, last.attacker_counts);
            record->stacks4 = withCounts(record->defender_troops, last.defender_counts);
            record->value4 = last.militia;
        }
        record->rounds_fought = result.rounds;
        // A battle that ends undecided is recorded as 0, just like a defeat.
        record->attacker_won = result.planetTaken ? 1 : 0;
    }
    return result;
}

}  // namespace vastrel::game::combat

namespace vastrel::game {

// Adds up the best hull value and the best value of each component family across the living troop
// stacks, then takes off the minus abilities found the same way. The militia has no source and is
// passed over, so a side with only militia gets 0.
std::int32_t Rules::troopToHit(GameState const& state, std::span<combat::TroopStack const> stacks, AbilityType plus,
                               AbilityType minus) const {
    std::int64_t hullPlus = 0;
    std::int64_t hullMinus = 0;
    std::map<std::int32_t, std::int64_t> familyPlus;
    std::map<std::int32_t, std::int64_t> familyMinus;
    bool any = false;
    for (combat::TroopStack const& stack : stacks) {
        if (!stack.countsAsTroops || stack.source == nullptr || stack.units <= 0) continue;
        Design const* const design = detail::designAt(state, stack.design);
        if (design == nullptr) continue;
        // The first design sets the value outright; comparing it with the initial 0 would lose a
        // negative one.
        hullPlus = any ? std::max(hullPlus, hullAbilitySum(*design, plus)) : hullAbilitySum(*design, plus);
        hullMinus = any ? std::max(hullMinus, hullAbilitySum(*design, minus)) : hullAbilitySum(*design, minus);
        any = true;
        for (DesignEntry const& entry : design->entries) {
            Component const* const part = component(static_cast<std::uint32_t>(entry.component));
            if (part == nullptr) continue;
            AbilityList const abilities = abilitiesOfComponent(static_cast<std::uint32_t>(entry.component));
            auto keep = [&](std::map<std::int32_t, std::int64_t>& families, AbilityType kind) {
                // A component without the ability must not enter its family, where its 0 could
                // displace a negative value.
                bool const holds = std::any_of(abilities.begin(), abilities.end(),
                                               [kind](ParsedAbility const& a) { return a.type == kind; });
                if (!holds) return;
                std::int64_t const value = sumAbility(abilities, kind);
                auto const [at, added] = families.try_emplace(part->family, value);
                // Components of one family do not stack: values of 5 and 8 count as 8, while
                // another family's 4 is added to make 12.
                if (!added) at->second = std::max(at->second, value);
            };
            keep(familyPlus, plus);
            keep(familyMinus, minus);
        }
    }
    if (!any) return 0;
    std::int64_t figure = saturatingAdd(hullPlus, -hullMinus);
    for (auto const& [family, value] : familyPlus) figure = saturatingAdd(figure, value);
    for (auto const& [family, value] : familyMinus) figure = saturatingAdd(figure, -value);
    // Halved towards zero: a hull value of 10, families of 8 and 4 and a minus of 3 make 19, which
    // gives 9.
    return clampTo32(figure / 2);
}

// A physical strength of 100 is neutral: 110 with a culture value of 5 gives 15, and 90 without a
// known culture gives -10, which lowers the damage.
std::int32_t Rules::empireGroundCombatBonus(Empire const& empire) const noexcept {
    Culture const* const found = culture(empire.race);
    std::int64_t const groundCombat = found != nullptr ? found->groundCombat : 0;
    return clampTo32(groundCombat - 100 + empire.race.characteristic(Characteristic::PhysicalStrength));
}

}  // namespace vastrel::game
