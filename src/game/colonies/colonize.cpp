// Founding a colony with a vehicle that carries out a Colonize order: the
// new colony and its colony type, the people and units that land, the
// claim, the reports, the vehicle used up and the ruins the colonists find.
// Whether the vehicle may colonize is its caller's question; this founds
// the colony whatever it finds.

#include "core/format.h"
#include "game/colonies/landing.h"
#include "game/colonies/ruins.h"
#include "game/commands/checks/clean_name.h"
#include "game/names/model_names.h"
#include "game/names/subject_keys.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/turn/players.h"
#include "game/turn/seams.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace vastrel::game {
namespace {

constexpr std::int32_t kMiscMessages = static_cast<std::int32_t>(LogCategory::Miscellaneous);
constexpr std::int64_t kColonizingExperience = 100;

Colony newColony(Rules const& rules, GameState const& state, Empire const& owner, ObjectId planet,
                 std::string colonyType) {
    Colony colony;
    colony.planet = planet;
    colony.owner = owner.id;
    colony.colony_type = std::move(colonyType);
    colony.anger = 25;
    colony.minister = owner.new_vehicles_under_minister != 0 ? 1 : 0;
    colony.founded_turn = state.turn;
    std::int64_t const settlers = rules.settings.integer("Automatic Colonization Population", 0);
    if (settlers > 0) colony.population.push_back(PopulationGroup{owner.id, settlers});
    return colony;
}

// A human player of a turn-based game who asked to choose is asked about
// the new colony when the turn comes back; everyone else keeps the
// minister's choice.
void awaitColonyTypeChoice(GameState const& state, Empire& owner, ObjectId planet) {
    if (state.options.simultaneous || !owner.isHuman() || owner.choose_colony_type == 0) return;
    std::vector<std::int32_t>& waiting = owner.colony_type_choices;
    if (std::find(waiting.begin(), waiting.end(), planet.value) == waiting.end()) waiting.push_back(planet.value);
}

}  // namespace

bool TurnContext::colonize(VehicleId vehicleId, ObjectId planet) {
    Vehicle const* const vehicle = state->findVehicle(vehicleId);
    Object const* const object = state->findObject(planet);
    if (vehicle == nullptr || object == nullptr) return false;
    EmpireId const empireId = vehicle->owner;
    if (state->findEmpire(empireId) == nullptr) return false;
    SystemId const systemId = object->system;
    Location const where = object->location();
    std::string const planetName = object->name;
    System const* const system = state->findSystem(systemId);
    std::string const systemName = system != nullptr ? system->name : std::string();
    std::string subject = colonySubject(*object);

    if (state->colonies.size() < state->galaxy.objects.size()) state->colonies.resize(state->galaxy.objects.size());

    std::string colonyType = turnSeams().chooseColonyType(*rules, *state, empireId, planet);
    Empire& owner = *state->findEmpire(empireId);
    awaitColonyTypeChoice(*state, owner, planet);
    auto const slot = static_cast<std::size_t>(planet.value);
    state->colonies[slot] = newColony(*rules, *state, owner, planet, std::move(colonyType));
    Colony& colony = *state->colonies[slot];

    colonies::PeopleLanded const people = colonies::landPeople(*rules, *state, colony, vehicle->cargo.population);
    bool const unitsStayed = colonies::landUnits(*rules, *state, colony, vehicle->cargo.units);
    bool const nothingLanded = (people.carried && people.moved == 0) || unitsStayed;

    rules->updateColonyDetection(colony);
    if (owner.interface_settings.auto_claim_colonized != 0) owner.claimSystem(systemId);

    if (scriptPlays(empireId)) {
        std::optional<std::string> const answer = players->chooseColonyType(*this, empireId, planet, vehicleId);
        // The answer comes from outside the engine: stored as a name is.
        if (answer) {
            if (Colony* const chosen = state->findColony(planet)) chosen->colony_type = cleanName(*answer);
        }
    }

    postMessage(
        empireId, kMiscMessages, core::format("New Colony in {}", systemName),
        core::format("The Colonization Minister reports that we have founded a new colony on {} in the {} system.",
                     planetName, systemName),
        where, std::move(subject));
    state->addHistory(empireId, empireId, core::format("Colonized {}", planetName), where);
    happinessEvents.push_back(HappinessEvent{empireId, "Any Planet Colonized", systemId, planet, 1});
    if (Empire* const gaining = state->findEmpire(empireId)) gaining->addExperience(kColonizingExperience);

    if (Vehicle* const usedUp = state->findVehicle(vehicleId)) {
        if (usedUp->design >= 0 && static_cast<std::size_t>(usedUp->design) < state->designs.size()) {
            std::int32_t& scrapped = state->designs.edit()[static_cast<std::size_t>(usedUp->design)].scrapped;
            scrapped = clampTo32(saturatingAdd(scrapped, 1));
        }
        usedUp->count = 0;
    }

    colonies::discoverRuins(*this, empireId, planet);

    RulesHookArgs args;
    args.empire = empireId;
    args.colony = planet;
    args.vehicle = vehicleId;
    args.location = where;
    args.location_present = true;
    runRulesHook(RulesHook::ColonyFounded, args);
    return nothingLanded;
}

}  // namespace vastrel::game
