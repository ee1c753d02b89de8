// Troops put down on an enemy planet during a battle, and the ground combat
// fought there at once: the planet may change hands before the battle ends.

#include "game/battle/battle.h"
#include "game/combat/combat.h"
#include "game/model/cargo.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <fmt/format.h>

#include <algorithm>

namespace vastrel::game::combat {
namespace {

// Moves troops from a lander's cargo to a planet, resolves the ground fight in the same call and
// writes the outcome back to the planet. landTroops relies on landingProblem for permission and on
// adjacentEnemyPlanet for the target, then works in a fixed order: cargo out, troops in, event and
// record entry, fight, ownership, refreshed figures. Troops that neither win nor lose stay in
// landedTroops with invader set, and a later landing of the same empire adds to them. The small
// helpers treat a stack with a count below one as empty.
void dropEmptyStacks(UnitStacks& stacks) {
    erase_if(stacks, [](UnitStack const& stack) { return stack.count < 1; });
}

bool hasUnits(UnitStacks const& stacks) {
    return std::any_of(stacks.begin(), stacks.end(), [](UnitStack const& stack) { return stack.count > 0; });
}

std::string empireName(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr ? empire->name : std::string("an unknown empire");
}

}  // namespace

void Battle::landTroops(std::int32_t lander) {
    if (!landingProblem(*this, lander).empty()) return;
    std::int32_t const target = adjacentEnemyPlanet(lander);
    // Read before the fight, since the code after it may change captor and owner.
    EmpireId const defender = pieces[static_cast<std::size_t>(target)].holder();
    // Must be taken before the new troops are merged in; afterwards it would be true for every
    // landing.
    bool const troopsWereThere = hasUnits(pieces[static_cast<std::size_t>(target)].landedTroops);

    UnitStacks landing;
    std::int64_t landed = 0;
    for (UnitStack& stack : pieces[static_cast<std::size_t>(lander)].vehicle.cargo.units) {
        if (stack.count <= 0 || !rules->isTroopDesign(*state, stack.design)) continue;
        landing.push_back(stack);
        landed = saturatingAdd(landed, std::int64_t{stack.count});
        // Only zeroed here: erasing the stack now would upset the loop over the same list. The
        // empty ones are dropped after it.
        stack.count = 0;
    }
    // A zero total leaves before anything is recorded or the planet is touched.
    if (landed == 0) return;
    std::int32_t const troops = clampTo32(landed);
    EmpireId const attacker = pieces[static_cast<std::size_t>(lander)].owner;
    if (recordsOrdersFor(lander)) {
        recordOrder(recordedOrder(TacticalOrder::DropTroops, lander));
    }
    dropEmptyStacks(pieces[static_cast<std::size_t>(lander)].vehicle.cargo.units);

    Piece& planet = pieces[static_cast<std::size_t>(target)];
    dropEmptyStacks(planet.landedTroops);
    addUnitStacks(planet.landedTroops, landing);
    planet.invader = attacker;
    // Militia is raised from the population once per invasion. Reinforcements meet what the
    // earlier fights left: if 40 of 100 remain, the next landing faces 40. A negative count means
    // none has been raised yet.
    if (!troopsWereThere || planet.militiaLeft < 0) planet.militiaLeft = militiaFromPopulation(settings, planet.population);
    std::int32_t& tally = troopsLanded[attacker];
    tally = clampTo32(std::int64_t{tally} + troops);

    addEvent(BattleRecord::EventKind::Launch, lander, target, troops, 0);
    // Index of the Launch event just added, so it has to be read before another event follows:
    // with 12 events in the record it is 11.
    auto const arrival = static_cast<std::int32_t>(record.events.size() - 1);
    addSummaryLine(fmt::format("{} landed {} troops on {}", pieceLabel(*this, lander), troops, planet.name));

    BattleRecord::GroundCombat entry;
    // The round is squeezed into one byte; round 300 is stored as 255.
    entry.kind = static_cast<std::uint8_t>(std::clamp(round, 0, 255));
    entry.value1 = target;
    entry.value2 = lander;
    entry.value3 = arrival;
    entry.planet = planet.objectId.value;
    entry.attacker = -1;
    entry.defender = -1;
    for (PopulationGroup const& group : planet.population) entry.population = saturatingAdd(entry.population, group.amount);
    entry.facilities = planet.facilities;

    // Facilities and the planet object's own abilities add up to one percentage, saturating rather
    // than wrapping.
    std::int64_t groundDefence = 0;
    for (std::int32_t const facility : planet.facilities)
        groundDefence = saturatingAdd(groundDefence, sumAbility(rules->abilitiesOfFacility(static_cast<std::uint32_t>(facility)),
                                                                AbilityType::PlanetChangeGroundDefense));
    if (Object const* const object = state->findObject(planet.objectId))
        for (Ability const& ability : object->abilities)
            if (abilityTypeFromName(ability.name) == AbilityType::PlanetChangeGroundDefense)
                groundDefence = saturatingAdd(groundDefence, ability.value1Number());

    GroundBattle fight;
    fight.attacker = attacker;
    fight.defender = defender;
    // Troops, cargo and population are handed over by pointer, so the fight works on the planet's
    // own lists. Militia goes in by value and has to be copied back afterwards.
    fight.invaders = &planet.landedTroops;
    fight.cargo = &planet.vehicle.cargo.units;
    fight.population = &planet.population;
    fight.militia = planet.militiaLeft;
    fight.groundDefensePercent = clampTo32(groundDefence);
    fight.record = &entry;
    GroundCombatResult const result = resolveGroundCombat(*rules, *state, settings, fight, *random);
    planet.militiaLeft = fight.militia;
    // Pushed after the fight because push_back copies: whatever is written through fight.record
    // has to be in entry by now.
    record.ground_combats.push_back(entry);

    std::string const ending = result.planetTaken        ? "; the planet fell"
                               : result.invadersDefeated ? "; the invasion failed"
                                                         : "";
    log.push_back(fmt::format("Ground combat on {}: {} rounds; invaders lost {} of {} troops, defenders {} units and "
                              "{} militia{}.",
                              planet.name, result.rounds, result.invaderTroopsLost, result.invaderTroopsAtStart,
                              result.defenderUnitsLost, result.militiaLost, ending));
    if (!overrides) turn->reportGroundCombat(planet.objectId, attacker, defender, result);

    if (result.invadersDefeated) {
        planet.landedTroops.clear();
        planet.invader = EmpireId{};
    }
    if (result.planetTaken) {
        planet.captor = attacker;
        // Back to the not yet raised mark, so the next invader faces militia counted from the
        // population at that time.
        planet.militiaLeft = -1;
        // The surviving invaders become the planet's cargo; this has to come before landedTroops
        // is cleared.
        addUnitStacks(planet.vehicle.cargo.units, planet.landedTroops);
        planet.landedTroops.clear();
        planet.invader = EmpireId{};
    }
    EmpireId const newOwner = result.planetTaken ? attacker : defender;
    EmpireId const ownerBefore = planet.owner;
    // The group is dissolved while the planet still has its old owner. The test compares owners
    // instead of asking planetTaken, since defender came from holder() and need not equal owner.
    if (newOwner != ownerBefore && planet.isLeader != 0) dissolveGroup(target);

    Piece& held = pieces[static_cast<std::size_t>(target)];
    held.owner = newOwner;
    // The owner is held twice, in the piece and in its vehicle, and both must change together.
    held.vehicle.owner = newOwner;
    ++ownersWritten;
    // Done whatever the outcome: a planet that held also forgets whom it engaged this round, which
    // frees its targetsPerRound allowance, and has its reload counters zeroed.
    held.engaged.clear();
    for (WeaponMount& weapon : held.weapons) std::fill(weapon.reload.begin(), weapon.reload.end(), 0);
    for (WeaponMount& weapon : held.warheads) std::fill(weapon.reload.begin(), weapon.reload.end(), 0);
    planetShields(target, true);
    refreshTargetingFlags(target);
    refreshCombatFigures(target);

    if (result.planetTaken) {
        addEvent(BattleRecord::EventKind::Captured, target, lander, attacker.value, 0);
        addSummaryLine(fmt::format("{} fell to {} troops", held.name, empireName(*state, attacker)));
    }
    // Drones sent at this planet choose again, after the new owner is written so that the choice
    // can see it.
    if (newOwner != ownerBefore)
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            Piece const& group = pieces[i];
            if (group.alive != 0 && group.kind == PieceKind::UnitGroup && group.vehicleType == VehicleType::Drone &&
                group.droneTarget == target)
                chooseDroneTarget(static_cast<std::int32_t>(i));
        }
}

}  // namespace vastrel::game::combat
