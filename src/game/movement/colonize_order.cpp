// The Colonize order: a ship or fleet takes on colonists where it stands the
// first time the order is carried out, goes to the planet and founds a colony
// there with the last member able to live on its surface.

#include "core/format.h"
#include "game/movement/cargo_loading.h"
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

// Negative amounts count as zero, so that they cannot hide people in another group: 5 and -2 give
// 5.
std::int64_t populationOf(PopulationGroups const& groups) {
    std::int64_t total = 0;
    for (PopulationGroup const& group : groups) total += std::max<std::int64_t>(group.amount, 0);
    return total;
}

}  // namespace

std::int64_t loadColonists(Rules const& rules, GameState& state, VehicleId vehicleId) {
    Vehicle* const vehicle = state.findVehicle(vehicleId);
    // Anyone already aboard stops the loading, so a ship that comes with its own colonists is not
    // topped up.
    if (vehicle == nullptr || !vehicle->isAlive() || populationOf(vehicle->cargo.population) > 0) return 0;
    if (state.colonyOfEmpireAt(vehicle->owner, vehicle->location) == nullptr) return 0;
    // The largest amount sets no limit of its own and leaves the bounds to loadCargo.
    return loadCargo(rules, state, vehicleId, UnitChoice{}, std::numeric_limits<std::int64_t>::max());
}

// Runs again from the top each time the order is carried out, with order.amount as the only
// progress kept in the order: 0 before the loading, 1 after it. The stages are loading, travel,
// then the checks on the planet and the mover, and last the founding. A failed check reports its
// reason and clears the order, while a mover without members or movement waits.
int MovementContext::colonize(Mover& mover, Order& order) {
    Object const* const target = state.findObject(ObjectId{order.object});
    // An empty answer from checkColonizeSurface means no objection. Later members overwrite
    // earlier ones: of members 3, 5 and 8 with 3 and 5 fit, 5 is chosen. The choice is made afresh
    // for the founding, since members can change on the way.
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
            // The last member loads unless a later check will pick another.
            VehicleId loader = mover.members.back();
            if (VehicleId const fit = colonizer(); fit.isSome()) loader = fit;
            static_cast<void>(loadColonists(rules, state, loader));
        }
        // Set even when nobody was loaded, so a later pass never loads a second time.
        order.amount = 1;
    }
    if (target == nullptr) {
        reportColonizeFailure(mover, kNoPlanet);
        return kOutcomeCleared;
    }
    Location const place = target->location();
    // Asked again after the move, since the answer changes with it; a mover without a location
    // counts as not there.
    auto standsThere = [&] {
        std::optional<Location> const where = moverLocation(mover);
        return where.has_value() && *where == place;
    };
    if (!standsThere()) {
        int const code = moveToward(mover, place);
        if (code != kStepArrived) return stepOutcome(mover, order, code);
        // With live set, arriving ends this call and the founding is left to a later one;
        // otherwise the checks follow at once.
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
    // This comes before the colony, cloak and surface checks, so a mover that has to wait gets
    // none of their failure reports.
    if (least <= 0 || least == std::numeric_limits<std::int32_t>::max()) return kOutcomeWaits;
    if (state.findColony(ObjectId{order.object}) != nullptr) {
        reportColonizeFailure(mover, core::format("{} is already a colony.", target->name));
        return kOutcomeCleared;
    }
    // One cloaked member stops the whole fleet, even if another member would found the colony.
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
    // The name is copied because the founding may remove the ship, and the notice below still
    // needs it.
    std::string const founderName = founderVehicle != nullptr ? founderVehicle->name : std::string{};
    if (turn.colonize(founder, ObjectId{order.object}))
        addLiveNotice(mover.empire, "Drop Cargo",
                      core::format("{} dropped no cargo: there is no room here for any more.", founderName));
    refreshMover(mover);
    return kOutcomeDone;
}

}  // namespace vastrel::game::movement
