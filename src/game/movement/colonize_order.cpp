// The Colonize order: a ship or fleet takes on colonists where it stands the
// first time the order is carried out, goes to the planet and founds a colony
// there with the last member able to live on its surface.

#include "core/format.h"
#include "game/commands/handlers/move_cargo.h"
#include "game/movement/colonize_order.h"
#include "game/movement/movement_context.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <limits>

namespace vastrel::game::movement {
namespace {

constexpr char const* kNoPlanet = "There is no planet here to colonize.";
constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

std::int64_t populationOf(std::vector<PopulationGroup> const& groups) {
    std::int64_t total = 0;
    for (PopulationGroup const& group : groups) total += std::max<std::int64_t>(group.amount, 0);
    return total;
}

// Loads each race of the holder into the vehicle as far as its room goes; a
// colony keeps one million. A mass below 2 weighs a million as 1 kT.
std::int64_t loadPeopleFrom(Rules const& rules, GameState const& state, Vehicle& vehicle, CargoHold from,
                            bool fromColony) {
    std::int64_t const mass = std::max<std::int64_t>(1, rules.settings.integer("Population Mass", 5));
    std::int64_t loaded = 0;
    std::vector<EmpireId> races;
    for (PopulationGroup const& group : from.population)
        if (group.amount > 0) races.push_back(group.race);
    for (EmpireId const race : races) {
        std::int64_t const room =
            std::max<std::int64_t>(0, rules.cargoCapacity(state, vehicle) - rules.cargoUsed(state, vehicle.cargo));
        std::int64_t const most = room / mass;
        if (most <= 0) break;
        loaded += moveCargo(rules, state, from, holdOf(vehicle.cargo), kNoLimit, kMovePopulation, race, most,
                            fromColony);
    }
    return loaded;
}

}  // namespace

std::int64_t loadColonists(Rules const& rules, GameState& state, VehicleId vehicleId) {
    Vehicle* const vehicle = state.findVehicle(vehicleId);
    if (vehicle == nullptr || !vehicle->isAlive() || populationOf(vehicle->cargo.population) > 0) return 0;
    if (state.colonyOfEmpireAt(vehicle->owner, vehicle->location) == nullptr) return 0;
    std::int64_t loaded = 0;
    for (ObjectId const planet : state.planetsAt(vehicle->location)) {
        Colony* const colony = state.findColony(planet);
        if (colony == nullptr || colony->owner != vehicle->owner) continue;
        loaded += loadPeopleFrom(rules, state, *vehicle, peopleOf(*colony), true);
    }
    for (VehicleId const id : state.vehiclesBySlot()) {
        Vehicle* const base = state.findVehicle(id);
        if (base == nullptr || base == vehicle || !base->isAlive() || base->owner != vehicle->owner ||
            base->location != vehicle->location || base->status == kVehicleCloaked ||
            rules.vehicleType(state, *base) != VehicleType::Base)
            continue;
        loaded += loadPeopleFrom(rules, state, *vehicle, holdOf(base->cargo), false);
    }
    return loaded;
}

int MovementContext::colonize(Mover& mover, Order& order) {
    Object const* const target = state.findObject(ObjectId{order.object});
    auto colonizer = [&]() -> VehicleId {
        VehicleId chosen = VehicleId::none();
        if (target == nullptr) return chosen;
        for (VehicleId const id : mover.members) {
            Vehicle const* const member = state.findVehicle(id);
            if (member != nullptr && rules.checkColonizeSurface(state, *member, *target).empty()) chosen = id;
        }
        return chosen;
    };
    if (order.amount == 0) {
        if (!mover.members.empty()) {
            VehicleId loader = mover.members.back();
            if (target != nullptr) loader = colonizer();
            if (loader.isSome()) static_cast<void>(loadColonists(rules, state, loader));
        }
        order.amount = 1;
    }
    if (target == nullptr) {
        reportColonizeFailure(mover, kNoPlanet);
        return kOutcomeCleared;
    }
    Location const place = target->location();
    auto standsThere = [&] {
        std::optional<Location> const where = moverLocation(mover);
        return where.has_value() && *where == place;
    };
    if (!standsThere()) {
        int const code = moveToward(mover, place);
        if (code != kStepArrived) return stepOutcome(mover, order, code);
        if (live.has_value()) return kOutcomeMovedOn;
    }
    if (!rules.detectsPlanet(state, mover.empire, ObjectId{order.object}) || !standsThere()) {
        reportColonizeFailure(mover, kNoPlanet);
        return kOutcomeCleared;
    }
    if (target->kind != kObjectPlanet) {
        reportColonizeFailure(mover, core::format("{} cannot be colonized.", target->name));
        return kOutcomeCleared;
    }
    if (mover.members.empty()) return kOutcomeWaits;
    std::int32_t const least = leastMovement(mover);
    if (least <= 0 || least == std::numeric_limits<std::int32_t>::max()) return kOutcomeWaits;
    if (state.findColony(ObjectId{order.object}) != nullptr) {
        reportColonizeFailure(mover, core::format("{} is already a colony.", target->name));
        return kOutcomeCleared;
    }
    for (VehicleId const id : mover.members) {
        Vehicle const* const member = state.findVehicle(id);
        if (member != nullptr && member->status == kVehicleCloaked) {
            reportColonizeFailure(mover, "A cloaked ship cannot colonize.");
            return kOutcomeCleared;
        }
    }
    VehicleId const founder = colonizer();
    if (founder.isNone()) {
        reportColonizeFailure(mover, core::format("Unable to colonize {} planets.", target->surface));
        return kOutcomeCleared;
    }
    Vehicle const* const founderVehicle = state.findVehicle(founder);
    std::string const founderName = founderVehicle != nullptr ? founderVehicle->name : std::string{};
    if (turn.colonize(founder, ObjectId{order.object}))
        addLiveNotice(mover.empire, "Drop Cargo",
                      core::format("{} dropped no cargo: there is no room here for any more.", founderName));
    refreshMover(mover);
    return kOutcomeDone;
}

}  // namespace vastrel::game::movement
