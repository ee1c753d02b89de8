// The effect kinds that act on a planet's values and on a colony, its
// people, cargo, facilities and plague (kinds 13 to 20, 23 and 24); the
// stellar kinds 25 to 30 follow in stellar_outcomes.cpp.

#include "game/diplomacy/effect_operations.h"
#include "game/intelligence/effect_step.h"
#include "game/numbers/add_to_double.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <map>

namespace vastrel::game {

namespace {

// Lower than the ordinary cap: angerCap picks between the two, so neither an anger change nor a
// riot leaves a homeworld above 80.
constexpr std::int32_t kHomeworldAngerCap = 80;
constexpr std::int32_t kAngerCap = 100;
// Rebellion does nothing once the empire list holds this many entries. The list's size is
// compared, whatever state the empires in it are in.
constexpr std::size_t kMostEmpires = 20;

// Negating the smallest 64-bit value would overflow. The one caller passes a 32-bit amount widened
// to 64 bits, which cannot reach it.
[[nodiscard]] std::int64_t magnitude(std::int64_t value) noexcept { return value < 0 ? -value : value; }

// Null counts as not a planet, so a failed lookup can be passed straight in.
[[nodiscard]] bool isPlanetLike(Object const* object) noexcept {
    return object != nullptr && (object->kind == kObjectPlanet || object->kind == kObjectAsteroidField);
}

[[nodiscard]] SystemId planetSystem(EffectStep const& step) noexcept {
    Object const* const object = step.foundObjectToRead();
    return object != nullptr ? object->system : SystemId::none();
}

// The amount counts tenths: 3 adds 0.3 to the conditions. The result reported is the difference of
// the two percent figures, not the amount itself.
void changeConditions(EffectStep& step) {
    Object* const object = step.foundObject();
    if (!isPlanetLike(object)) return;
    double const old = object->conditions;
    Extended const delta = Extended::fromInteger(step.amount) / Extended::fromInteger(10);
    object->conditions = addToDouble(old, delta);
    step.done(percentOfDouble(object->conditions) - percentOfDouble(old));
}

void changeValues(EffectStep& step) {
    Object* const object = step.foundObject();
    if (!isPlanetLike(object)) return;
    ruleset::Settings const& settings = step.rules.settings;
    bool const finite = step.state.options.finite_resources;
    std::int64_t const amount = step.amount;
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::int64_t change = amount;
    if (finite) {
        low = settings.integer("Minimum Planet Resource Value", 0);
        high = settings.integer("Maximum Planet Resource Value", 999'000'000);
        // With finite resources a small amount is read as thousands: 20 becomes 20000 and -499
        // becomes -499000, while 500 and beyond are taken as they stand.
        if (amount >= -499 && amount <= 499) change = amount * 1000;
    } else {
        low = settings.integer("Minimum Planet Percent Value", 0);
        high = settings.integer("Maximum Planet Percent Value", 250);
    }
    // std::clamp needs low <= high, and the two settings are read independently, so a maximum
    // below the minimum is lifted to it.
    high = std::max(high, low);
    std::int64_t difference = 0;
    for (std::int32_t* value : {&object->minerals, &object->organics, &object->radioactives}) {
        std::int64_t const sum = saturatingAdd(*value, change);
        // The sum is formed in 64 bits and limited before it is narrowed. With the default percent
        // limits of 0 and 250, a value of 240 changed by 20 becomes 250 and adds 10 to the
        // difference.
        std::int32_t const next = clampTo32(sum < 0 ? 0 : std::clamp(sum, low, high));
        difference += std::int64_t{next} - *value;
        *value = next;
    }
    // The average change of the three values, truncated toward zero: changes of 10, 20 and 20
    // report 16.
    step.done(difference / 3);
}

// Growth goes to the group of the owner's own race and stops at the colony's free room; loss is
// spread by takePopulation and can cost the owner the colony. Both report what really changed, not
// what was asked.
void changePopulation(EffectStep& step, Colony& colony) {
    std::int64_t const amount = step.amount;
    std::int64_t const m = magnitude(amount);
    std::int64_t const spread = m / 5;
    // The spread is a fifth of the magnitude, rounded down: 12 gives 2, so the change lands
    // between 10 and 14. Below 5 no number is drawn. The spread is too small to flip the sign of
    // the change.
    std::int64_t const r = m >= 5 ? step.random.uniform(-spread, spread) : 0;
    std::int64_t const change = amount + r;
    if (change == 0) return;
    if (change > 0) {
        auto const own = std::find_if(colony.population.begin(), colony.population.end(),
                                      [&](PopulationGroup const& group) { return group.race == colony.owner; });
        // No new group is made for the owner's race; without one the growth counts as carried out
        // with a result of 0.
        if (own == colony.population.end()) {
            step.done(0);
            return;
        }
        // Held at 0 so that a colony already over its maximum does not grow, and does not shrink
        // through a negative room either.
        std::int64_t const room =
            std::max<std::int64_t>(saturatingSubtract(step.rules.maxPopulation(step.state, colony), colony.totalPopulation()), 0);
        std::int64_t const grown = std::min(room, change);
        own->amount = saturatingAdd(own->amount, grown);
        step.done(grown);
        return;
    }
    if (colony.population.empty() || colony.totalPopulation() <= 0) return;
    // Copied while the colony is intact, so nothing here has to read it after loseColony.
    ObjectId const planet = colony.planet;
    EmpireId const owner = colony.owner;
    std::int64_t const killed = takePopulation(colony.population, -change);
    if (killed > 0) {
        step.context.addHappinessEvent(owner, "1M Population Killed", planetSystem(step), planet,
                                       clampTo32(killed));
        if (colony.population.empty() || colony.totalPopulation() <= 0) step.context.loseColony(planet, "");
    }
    step.done(killed);
}

[[nodiscard]] std::int32_t angerCap(Colony const& colony) noexcept {
    return colony.homeworld != 0 ? kHomeworldAngerCap : kAngerCap;
}

// The sum saturates before the clamp, so a huge amount cannot wrap round. The real movement is
// reported: an ordinary colony at 95 changed by 10 stops at 100 and reports 5.
void changeAnger(EffectStep& step, Colony& colony) {
    if (step.rules.isEmotionless(step.state, colony.owner)) return;
    std::int32_t const old = colony.anger;
    std::int64_t const sum = saturatingAdd(old, step.amount);
    colony.anger = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, angerCap(colony)));
    step.done(std::int64_t{colony.anger} - old);
}

// Jumps straight to the cap whatever the amount says; a colony already there reports 0.
void riot(EffectStep& step, Colony& colony) {
    if (step.rules.isEmotionless(step.state, colony.owner)) return;
    std::int32_t const old = colony.anger;
    colony.anger = angerCap(colony);
    step.done(std::int64_t{colony.anger} - old);
}

// Founds a rebel empire on the planet; false when none was founded.
bool breakAway(EffectStep& step, ObjectId planet) {
    return step.context.createRebelEmpire(planet).isSome();
}

// Without a living source the break-away is tried with no roll. With one, 4 cases in 16 try the
// break-away, 3 in 16 hand the colony to the source and 9 in 16 do nothing. A break-away that
// fails after its roll does not go on to the second roll.
void rebel(EffectStep& step, Colony& colony) {
    if (step.state.empires.size() >= kMostEmpires) return;
    // From here on only this id is used, so the colony reference is not read after its owner
    // changes.
    ObjectId const planet = colony.planet;
    if (!step.livingSource()) {
        if (breakAway(step, planet)) step.done(1);
        return;
    }
    if (step.random.uniform(1, 4) == 1) {
        if (!breakAway(step, planet)) return;
        step.context.checkContacts(planetSystem(step), EmpireId::none());
        step.done(1);
        return;
    }
    if (step.random.uniform(1, 4) != 1) return;
    step.rules.transferColony(step.state, planet, step.target.source);
    step.done(1);
}

// People are hit before units. At 10 points a person, 35 damage kills 3 of 8 people and the 5
// points left over are lost; with 2 people aboard both die and the remaining 15 points go to the
// units.
void damageCargo(EffectStep& step, Colony& colony) {
    Cargo& cargo = colony.cargo;
    if (cargo.population.empty() && cargo.units.empty()) return;
    std::int64_t const amount = step.amount;
    if (amount <= 0) {
        step.done(0);
        return;
    }
    // At least 1, because the damage is divided by it.
    std::int64_t const perPerson =
        std::max<std::int64_t>(step.rules.settings.integer("Damage Points To Kill One Population", 10), 1);
    std::int64_t carried = 0;
    for (PopulationGroup const& group : cargo.population) carried = saturatingAdd(carried, std::max<std::int64_t>(group.amount, 0));
    std::int64_t const kill = amount < perPerson ? 0 : amount / perPerson;
    if (carried < kill) {
        cargo.population.clear();
        // Cannot overflow: carried is below amount / perPerson here, so the product stays below
        // the amount.
        std::int64_t const rest = amount - perPerson * carried;
        std::int64_t const destroyed = step.rules.destroyCargoUnits(step.state, cargo.units, rest, step.random);
        step.done(carried + destroyed);
        return;
    }
    step.done(takePopulation(cargo.population, kill));
}

void damageFacilities(EffectStep& step, Colony& colony) {
    std::size_t const n = colony.facilities.size();
    // Never more hits than facilities, which also guarantees that the redraw loop below can end. A
    // zero or negative amount leaves the step not done.
    std::int64_t const k = std::min<std::int64_t>(static_cast<std::int64_t>(n), step.amount);
    if (k <= 0) return;
    std::vector<std::int32_t> const copy = colony.facilities;
    std::map<std::int32_t, std::int32_t> marked;
    for (std::int64_t hit = 0; hit < k; ++hit) {
        std::int32_t facility = 0;
        do {
            // Draws from the unchanged list and redraws when all copies of that facility are
            // already marked. In {4, 4, 7}, a second 7 is rejected while 4 may come up twice. A
            // lone facility is taken without a draw.
            facility = copy[n == 1 ? 0 : static_cast<std::size_t>(step.random.below(n))];
        } while (std::count(copy.begin(), copy.end(), facility) <= marked[facility]);
        if (Facility const* const record = step.rules.facility(static_cast<std::uint32_t>(facility))) {
            // Overwritten by each hit with a known record, so the text names the last of them.
            step.outcome.texts.FacilityName = record->name;
        }
        ++marked[facility];
    }
    for (auto const& [facility, count] : marked) colony.addDestroyedFacility(facility, count);
    colony.removeDestroyedFacilities();
    step.done(k);
}

// Protection equal to the level is enough to stop it. A worse plague already present stays: level
// 3 on a colony at 5 leaves 5, yet 3 is reported.
void plague(EffectStep& step, Colony& colony) {
    if (step.rules.hasNoPlagues(step.state, colony.owner)) return;
    std::int32_t const level = std::max(step.amount, 1);
    if (step.rules.plagueProtection(step.state, colony) >= level) return;
    colony.plague_level = std::max(colony.plague_level, level);
    step.context.addHappinessEvent(colony.owner, "Planet Plagued", planetSystem(step), colony.planet, 1);
    step.done(level);
}

void curePlague(EffectStep& step, Colony& colony) {
    if (colony.plague_level < 1) return;
    std::int32_t const level = colony.plague_level;
    colony.plague_level = 0;
    step.done(level);
}

}  // namespace

// Kinds 13 and 14 need just the planet, and the stellar kinds are passed on before the colony is
// looked up, so these work where nobody lives. The rest end without a result when there is no
// colony.
void planetOutcome(EffectStep& step) {
    switch (step.kind) {
        case 13: changeConditions(step); return;
        case 14: changeValues(step); return;
        default: break;
    }
    if (step.kind >= 25) {
        stellarOutcome(step);
        return;
    }
    Colony* const colony = step.foundColony();
    if (colony == nullptr) return;
    switch (step.kind) {
        case 15: changePopulation(step, *colony); return;
        case 16: changeAnger(step, *colony); return;
        case 17: riot(step, *colony); return;
        case 18: rebel(step, *colony); return;
        case 19: damageCargo(step, *colony); return;
        case 20: damageFacilities(step, *colony); return;
        case 23: plague(step, *colony); return;
        case 24: curePlague(step, *colony); return;
        default: return;
    }
}

}  // namespace vastrel::game
