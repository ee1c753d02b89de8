// Scrapping: while ship upkeep is over the race's limit, the vehicle of the
// oldest design goes to the nearest yard to be scrapped (one per run); every
// tenth plan turn, facilities that no longer serve are scrapped.

#include "game/ai/planning/ai_context.h"
#include "game/ai/construction/builders.h"
#include "game/ai/designs/design_types.h"
#include "game/abilities/ability_totals.h"
#include "game/actions/action_checks.h"
#include "game/movement/route_planning.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::ai {
namespace {

// Reduces upkeep and clears out useless facilities by issuing Scrap commands. planScrap is the
// entry: over the upkeep limit it runs scrapOldestVehicle, and on its periodic turns
// scrapIdleFacilities, so both can happen in one run. The vehicle side first settles which ship
// goes, then gathers the places able to build and lets the route planner pick among them. The
// facility side walks the colonies open to this minister area and judges each facility by the
// planet's remaining resources and its air.
constexpr MinisterArea kArea = MinisterArea::Scrap;
constexpr std::uint32_t kFacilityTurns = 10;

// The vehicle of the design made longest ago, the lowest slot on ties.
std::optional<VehicleId> oldestScrapCandidate(AiContext& context) {
    GameState const& state = context.state;
    Rules const& rules = *context.rules;
    std::vector<Vehicle const*> candidates;
    for (VehicleId const id : context.ministerVehicles(kArea)) {
        Vehicle const* const vehicle = state.findVehicle(id);
        if (vehicle == nullptr || vehicle->design < 0 ||
            static_cast<std::size_t>(vehicle->design) >= state.designs.size())
            continue;
        DesignInfo const& info = context.designInfo(vehicle->design);
        // Units and designs of the Colony role are kept, however old.
        if (isUnit(info.stats.vehicleType) || info.role == static_cast<std::int32_t>(DesignRole::Colony)) continue;
        // A ship that cannot move is scrapped only where a yard is.
        bool const mayGo = vehicle->status != kVehicleMothballed && rules.vehicleSpeed(state, *vehicle) > 0;
        if (!mayGo && !spaceYardAt(rules, state, context.empire, vehicle->location)) continue;
        candidates.push_back(vehicle);
    }
    // Sorting by slot makes the strict comparison below settle ties: with slots 7 and 3 both of
    // turn 12, slot 3 comes first and slot 7 cannot displace it.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](Vehicle const* a, Vehicle const* b) { return slotOf(*a) < slotOf(*b); });
    Vehicle const* oldest = nullptr;
    auto const createdTurn = [&](Vehicle const& vehicle) {
        // No range test here: candidates were admitted only with a valid design index.
        return static_cast<std::uint32_t>(state.designs[static_cast<std::size_t>(vehicle.design)].created_turn);
    };
    for (Vehicle const* const candidate : candidates) {
        if (oldest == nullptr || createdTurn(*candidate) < createdTurn(*oldest)) oldest = candidate;
    }
    if (oldest == nullptr) return std::nullopt;
    return oldest->id;
}

void scrapOldestVehicle(AiContext& context) {
    std::optional<VehicleId> const chosen = oldestScrapCandidate(context);
    if (!chosen) return;
    std::vector<Location> places;
    for (Builder const& builder : builders(context)) {
        if (context.builderCanBuild(builder)) places.push_back(builder.location);
    }
    // Without a place able to build, the ship stays as it is and no other candidate is tried.
    if (places.empty()) return;
    Vehicle const& vehicle = *context.state.findVehicle(*chosen);
    // goalIndex in the result refers to a position in places, so the list must stay unchanged
    // until move_first is filled in.
    std::optional<movement::Route> const route =
        movement::planRoute(context.state, context.empire, vehicle.location, places, movement::kRouteWarpPoints);
    if (!route || route->goalIndex < 0 || static_cast<std::size_t>(route->goalIndex) >= places.size()) return;
    cmd::Scrap command;
    command.vehicle = *chosen;
    command.move_first = places[static_cast<std::size_t>(route->goalIndex)];
    if (context.submitCommand(std::move(command))) context.orderedVehicles.insert(*chosen);
}

bool exhausted(GameState const& state, Object const& planet, AbilityList abilities) {
    // Without finite resources the planet's stores are not looked at, and no facility counts as
    // exhausted.
    if (!state.options.finite_resources) return false;
    // One spent resource is enough: a facility yielding minerals and organics on a planet with 0
    // minerals and 40 organics is exhausted.
    return (hasAbility(abilities, AbilityType::ResourceGenerationMinerals) && planet.minerals == 0) ||
           (hasAbility(abilities, AbilityType::ResourceGenerationOrganics) && planet.organics == 0) ||
           (hasAbility(abilities, AbilityType::ResourceGenerationRadioactives) && planet.radioactives == 0);
}

void scrapIdleFacilities(AiContext& context) {
    GameState const& state = context.state;
    Rules const& rules = *context.rules;
    for (std::size_t slot = 0; slot < state.colonies.size(); ++slot) {
        std::optional<Colony> const& colony = state.colonies[slot];
        if (!colony || !context.mayControlColony(*colony, kArea)) continue;
        ObjectId const planetId = colony->planet;
        Object const* const planet = state.findObject(planetId);
        if (planet == nullptr) continue;
        // Last first: a scrapped facility leaves the list at once, and the
        // positions still to come stay where they were.
        for (std::size_t p = colony->facilities.size(); p-- > 0;) {
            // The colony is looked up afresh for each slot, since the command sent in the pass
            // before may have changed its record; the starting size is read once, hence the new
            // range test.
            Colony const* const now = state.findColony(planetId);
            if (now == nullptr || p >= now->facilities.size() || now->facilities[p] < 0) continue;
            AbilityList const abilities = rules.abilitiesOfFacility(static_cast<std::uint32_t>(now->facilities[p]));
            bool const spent = exhausted(state, *planet, abilities);
            // An atmosphere changer has a second reason to go: its work is done once the colony
            // can breathe there. Other facilities go only when exhausted.
            bool const scrap = hasAbility(abilities, AbilityType::PlanetChangeAtmosphere)
                                   ? spent || state.breathable(*now)
                                   : spent;
            if (!scrap) continue;
            cmd::Scrap command;
            command.facility_planet = planetId;
            command.facility_slot = static_cast<std::int32_t>(p);
            context.submitCommand(std::move(command));
        }
    }
}

}  // namespace

void AiContext::planScrap() {
    if (maintenanceOverLimit(0)) scrapOldestVehicle(*this);
    // Plan turns 0, 10, 20 and so on qualify.
    if (planTurn % kFacilityTurns == 0) scrapIdleFacilities(*this);
}

}  // namespace vastrel::game::ai
