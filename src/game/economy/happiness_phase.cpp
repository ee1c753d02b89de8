// The happiness phase of an empire's end of turn: the mood events of the
// turn, the drift of moods, ships and troops near each colony, plague and
// the colonies' own abilities give each colony its new anger; riots and the
// Planetary Minister's reports of the strongest causes follow.

#include "game/abilities/ability_totals.h"
#include "game/economy/happiness.h"
#include "game/economy/racial_modifiers.h"
#include "game/economy/ships_near.h"
#include "game/names/model_names.h"
#include "game/numbers/saturating.h"
#include "game/queries/planet_abilities.h"
#include "game/queries/system_vehicles.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "game/turn/turn_vehicles.h"

#include "datafile/names.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace vastrel::game {
namespace {

using CauseTotals = std::array<std::int64_t, kMoodCauseCount>;

constexpr std::int32_t kPoliticsMessages = static_cast<std::int32_t>(LogCategory::Politics);
constexpr std::int32_t kMiscMessages = static_cast<std::int32_t>(LogCategory::Miscellaneous);
// Totals within this many tenths either way are not worth a report.
constexpr std::int64_t kReportThreshold = 210;
constexpr std::int32_t kRiotAnger = 90;

// What one system's colonies add up to for its report. The causes sum over the colonies, so three
// with 70 each reach the threshold of 210 together; `changed` is set once any of them ends with a
// different anger.
struct SystemTally {
    CauseTotals causes{};
    bool changed = false;
};

// A trigger without a known cause is left out of the reports only; the caller still adds its
// amount to the mood change.
void addToCause(CauseTotals& totals, std::string_view trigger, std::int64_t amount) {
    if (std::optional<std::size_t> const cause = triggerCause(trigger))
        totals[*cause] = saturatingAdd(totals[*cause], amount);
}

bool isTreatyTrigger(std::string_view trigger) {
    std::string const key = datafile::nameKey(trigger);
    return key.size() > 9 && key.starts_with("new treaty");
}

}  // namespace

// Amounts here are in tenths of a point of anger, and positive ones make people angrier.
// Empire-wide events form a base that every colony's change starts from; local events, ships,
// troops and plague are then added colony by colony, and the system reports wait until the last
// colony has been tallied.
void TurnContext::happinessPhase(EmpireId empireId) {
    // The empire's events leave the queue whatever happens next.
    std::vector<HappinessEvent> events;
    std::erase_if(happinessEvents, [&](HappinessEvent& event) {
        if (event.empire != empireId) return false;
        events.push_back(std::move(event));
        return true;
    });

    Empire const* const empire = state->findEmpire(empireId);
    // Leaving here, after the queue was emptied, means that a dead or emotionless empire's events
    // are dropped rather than kept for a later turn.
    if (empire == nullptr || !empire->isAlive() || rules->isEmotionless(*state, empireId)) return;

    std::int32_t const modelIndex = empire->race.happiness_model;
    // An index outside the list gives no model: every trigger is then worth 0 and the step below
    // goes uncapped, but a planet's own abilities still move the mood.
    HappinessModel const* const model =
        modelIndex >= 0 && static_cast<std::size_t>(modelIndex) < rules->happinessModels.size()
            ? &rules->happinessModels[static_cast<std::size_t>(modelIndex)]
            : nullptr;
    // The first row with a matching name decides; a trigger the model does not list is worth 0.
    auto const value = [&](std::string_view trigger) -> std::int64_t {
        if (model == nullptr) return 0;
        for (HappinessTrigger const& row : model->triggers)
            if (datafile::sameName(row.name, trigger)) return row.value;
        return 0;
    };
    // A count below 1 is taken as one event: a value of 20 gives 20 for a count of 0 or 1, and 60
    // for a count of 3.
    auto const times = [](std::int64_t each, std::int32_t count) {
        return saturatingMultiply(each, std::max<std::int32_t>(count, 1));
    };

    std::int64_t empireTotal = 0;
    CauseTotals empireCauses{};
    for (HappinessEvent const& event : events) {
        if (happinessTriggerScope(event.trigger) != TriggerScope::Empire) continue;
        // Teams are fixed: their treaties are not news to anyone.
        if (state->options.team_mode && isTreatyTrigger(event.trigger)) continue;
        std::int64_t const amount = times(value(event.trigger), event.count);
        empireTotal = saturatingAdd(empireTotal, amount);
        addToCause(empireCauses, event.trigger, amount);
    }
    std::int64_t const modifier = rules->racialModifier(empire->race, RacialModifierKind::Happiness);
    // From here on `events` holds only system and local events, which lets the colony loop treat
    // whatever is not System as Local.
    std::erase_if(events, [](HappinessEvent const& event) {
        return happinessTriggerScope(event.trigger) == TriggerScope::Empire;
    });
    // Posted before the racial modifier and the drift come in, so the empire-wide report weighs
    // events alone.
    postMoodReport(empireId, empireCauses, std::nullopt);

    // Every colony asks the same rows: each is looked up once.
    std::vector<std::int64_t> eventValues;
    // Runs parallel to `events`: the colony loop reads both by one index, so `events` must not
    // change after this.
    eventValues.reserve(events.size());
    for (HappinessEvent const& event : events) eventValues.push_back(value(event.trigger));
    std::int64_t const otherRacesDecrease = value("Natural Decrease for Other Races");
    std::int64_t const naturalDecrease = value("Natural Decrease");
    std::int64_t const enemyInSector = value("Enemy Ship in Sector");
    std::int64_t const enemyInSystem = value("Enemy Ship in System");
    std::int64_t const oursInSector = value("Our Ship in Sector");
    std::int64_t const oursInSystem = value("Our Ship in System");
    std::int64_t const enemyTroops = value("Enemy Troops on Planet");
    std::int64_t const ourTroops = value("Our Troops on Planet");
    std::int64_t const plagued = value("Planet Plagued");

    std::vector<ObjectId> const planets = state->empireColonies(empireId);
    // Moods move no vehicle.
    std::shared_ptr<SystemVehicles const> const places = keptVehiclePlaces(*state);
    // Nor a treaty: each system's ships are counted once for its colonies.
    ShipsNear ships(*rules, *state, *places, empireId);
    // A positive racial modifier calms: 12 takes 12 / 5 = 2 tenths off each colony's change.
    if (!planets.empty()) empireTotal = saturatingSubtract(empireTotal, modifier / 5);
    std::map<std::int32_t, SystemTally> tallies;
    for (ObjectId const planet : planets) {
        Colony* const colony = state->findColony(planet);
        Object const* const object = state->findObject(planet);
        if (colony == nullptr || object == nullptr) continue;
        SystemId const system = object->system;
        SystemTally& tally = tallies[system.value];
        std::int32_t const anger = colony->anger;

        std::int64_t const total = colony->totalPopulation();
        std::int64_t own = 0;
        for (PopulationGroup const& group : colony->population)
            if (group.race == empireId) own = saturatingAdd(own, group.amount);
        std::int64_t change = empireTotal;
        // When the empire's own race is less than half the population, this replaces the natural
        // drift. Half is rounded down, so 50 of 101 is no minority. Otherwise anger from 30 to 44
        // does not drift, and a negative natural decrease pulls moods outside that band towards it
        // from both sides.
        if (!colony->population.empty() && own < total / 2)
            change = saturatingAdd(change, otherRacesDecrease);
        else if (anger >= 45)
            change = saturatingAdd(change, naturalDecrease);
        else if (anger < 30)
            change = saturatingSubtract(change, naturalDecrease);

        for (std::size_t e = 0; e < events.size(); ++e) {
            HappinessEvent const& event = events[e];
            std::int64_t const each = eventValues[e];
            if (each == 0) continue;
            Object const* const place = state->findObject(event.object);
            bool counted = false;
            if (happinessTriggerScope(event.trigger) == TriggerScope::System) {
                // The event's own system comes first, then that of its object; with neither, the
                // event counts for no colony.
                SystemId const where = event.system != SystemId::none() ? event.system
                                       : place != nullptr               ? place->system
                                                                        : SystemId::none();
                counted = where != SystemId::none() && where == system;
            } else {
                // A local event touches any of the empire's colonies in the object's sector, not
                // just the object itself. An object that is no longer found drops the event.
                counted = place != nullptr && place->system == system && place->sector == object->sector;
            }
            if (!counted) continue;
            std::int64_t const amount = times(each, event.count);
            change = saturatingAdd(change, amount);
            addToCause(tally.causes, event.trigger, amount);
        }

        ShipCounts const near = ships.at(object->location());
        // Ships in the sector replace those in the system instead of adding to them: 2 enemies in
        // the sector at 30 each give 60, however many are elsewhere in the system.
        std::int64_t const enemies =
            near.enemiesInSector > 0 ? saturatingMultiply(near.enemiesInSector, enemyInSector)
                                      : saturatingMultiply(near.enemiesInSystem, enemyInSystem);
        // The numbers are causes as moodCauseText knows them. Sector and system stand the other
        // way round for friendly ships below, 22 and 23, so the two pairs cannot share a formula.
        std::int64_t& enemyCause = tally.causes[near.enemiesInSector > 0 ? 21 : 20];
        enemyCause = saturatingAdd(enemyCause, enemies);
        std::int64_t const friends =
            near.oursInSector > 0 ? saturatingMultiply(near.oursInSector, oursInSector)
                                   : saturatingMultiply(near.oursInSystem, oursInSystem);
        std::int64_t& friendCause = tally.causes[near.oursInSector > 0 ? 22 : 23];
        friendCause = saturatingAdd(friendCause, friends);

        std::int64_t landed = 0;
        for (UnitStack const& stack : colony->landed_troops) landed = saturatingAdd(landed, stack.count);
        // A flat amount however many troops have landed, unlike the garrison below, which counts
        // per unit.
        std::int64_t const invaders =
            colony->invader != EmpireId::none() && landed > 0 ? enemyTroops : 0;
        tally.causes[24] = saturatingAdd(tally.causes[24], invaders);
        std::int64_t ownTroops = 0;
        for (UnitStack const& stack : colony->cargo.units)
            if (stack.count > 0 && rules->isTroopDesign(*state, stack.design))
                ownTroops = saturatingAdd(ownTroops, stack.count);
        std::int64_t const garrison = saturatingMultiply(ownTroops, ourTroops);
        tally.causes[25] = saturatingAdd(tally.causes[25], garrison);

        std::int64_t sum = saturatingAdd(saturatingAdd(enemies, change), saturatingAdd(friends, invaders));
        sum = saturatingAdd(sum, garrison);
        // Plague weighs the same at any level above 0.
        if (colony->plague_level > 0) {
            std::int64_t const plague = plagued;
            sum = saturatingAdd(sum, plague);
            tally.causes[30] = saturatingAdd(tally.causes[30], plague);
        }

        // Tenths become whole points here, cut towards zero: a sum of 57 gives 5, and one from -9
        // to 9 gives nothing. The ability sum is already in points and is not divided.
        std::int64_t step = saturatingAdd(
            planetAbilitySum(*rules, *state, *colony, AbilityType::PlanetChangePopulationHappiness), sum / 10);
        if (model != nullptr) {
            // The model's limits are in tenths as well: a maxNegativeChange of -80 holds a step of
            // -12 to -8.
            step = step >= 0 ? std::min<std::int64_t>(step, model->maxPositiveChange / 10)
                             : std::max<std::int64_t>(step, model->maxNegativeChange / 10);
        }
        rules->setAnger(*state, *colony, std::clamp<std::int64_t>(saturatingAdd(anger, step), -100, 200));

        // Tested on the new anger every turn, so the message returns for as long as the colony
        // stays at 90 or more, not just when it gets there.
        if (colony->anger >= kRiotAnger && total > 0) {
            postMessage(colony->owner, kMiscMessages, fmt::format("Riots on {}", object->name),
                        "The population produces nothing, builds nothing and does not grow until calm returns.",
                        object->location(), "PlanetRiots");
        }
        if (colony->anger != anger) tally.changed = true;
    }

    // Only a system where some colony's anger really moved is reported; strong causes that cancel
    // out, or that meet a cap, stay silent.
    for (auto const& [system, tally] : tallies)
        if (tally.changed) postMoodReport(empireId, tally.causes, SystemId{system});
}

// Posts one message for each cause strong enough, for a single system or, without one, for the
// whole empire. `causes` is indexed by cause number.
void TurnContext::postMoodReport(EmpireId empire, std::span<std::int64_t const> causes,
                                 std::optional<SystemId> system) {
    std::string people = "our people";
    if (system) {
        System const* const where = state->findSystem(*system);
        people = fmt::format("the people of the {} system", where != nullptr ? where->name : std::string());
    }
    for (std::size_t cause = 0; cause < std::min(causes.size(), kMoodCauseCount); ++cause) {
        std::int64_t const total = causes[cause];
        // The limit itself is reported: 209 is passed over, 210 reads as unhappy and -210 as
        // happy.
        if (total > -kReportThreshold && total < kReportThreshold) continue;
        bool const happier = total < 0;
        std::string body = fmt::format("The Planetary Minister reports that {} are growing {} because of {}.", people,
                                       happier ? "happier" : "unhappy", moodCauseText(cause));
        std::optional<Location> place;
        if (system) place = Location{*system, Sector{6, 6}};
        LogEntry* const entry =
            postMessage(empire, kPoliticsMessages, happier ? "Population Growing Happier" : "Population Growing Unhappy",
                        std::move(body), place, happier ? "PopulationHappy" : "PopulationAngry");
        // There may be no entry to adjust. An empire-wide report has no place, so it is marked as
        // leading nowhere.
        if (entry != nullptr && !system) entry->go_to = kGoToNone;
    }
}

}  // namespace vastrel::game
