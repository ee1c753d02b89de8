// The order cursor: where a group starts, and where each order it is given
// takes it.

#include "game/actions/order_kind.h"
#include "game/movement/movement_queries.h"
#include "game/orders/order_expansion.h"
#include "game/stellar/manipulation.h"

#include <algorithm>

namespace vastrel::game {
namespace orders {

// Gate for a location taken from an order or a cursor: advanceCursor ignores a target that fails,
// and appendWithMove adds no move to it. With 100 systems, system values 0 to 99 pass and 100
// fails.
bool validLocation(Galaxy const& galaxy, Location const& location) noexcept {
    return location.system.value >= 0 && static_cast<std::size_t>(location.system.value) < galaxy.systems.size() &&
           location.sector.x <= kSectorMax && location.sector.y <= kSectorMax;
}

// Callers hand over an order's raw object field and test the result for null. The membership test
// must come before the indexing. The pointer refers into the state's own object list.
Object const* existingObject(GameState const& state, std::int32_t object) noexcept {
    ObjectId const id{object};
    if (!movement::objectInSystem(state.galaxy, id)) return nullptr;
    return &state.galaxy.objects[static_cast<std::size_t>(object)];
}

Order newOrder(std::uint8_t kind) noexcept {
    Order order;
    order.kind = kind;
    return order;
}

// Groups of -5 and 3 give 3 people, so the answer is true; a hold without groups gives false.
bool carriesColonists(Vehicle const& vehicle) noexcept {
    std::int64_t people = 0;
    for (PopulationGroup const& group : vehicle.cargo.population) {
        // Negative amounts from a damaged file must not hide real people.
        if (group.amount > 0) people += group.amount;
    }
    return people > 0;
}

}  // namespace orders

namespace {

// Cargo 1 counts as population whatever the design; cargo 0 counts only while design is -1, so
// cargo 0 with design 7 does not.
bool isPopulationCargo(Order const& order) noexcept {
    return order.cargo == 1 || (order.cargo == 0 && order.design == -1);
}

}  // namespace

// Sorting has to come first, because std::unique drops only neighbouring repeats.
void sortUniqueLocations(std::vector<Location>& locations) {
    movement::LocationLess const less;
    std::sort(locations.begin(), locations.end(), less);
    locations.erase(std::unique(locations.begin(), locations.end()), locations.end());
}

// Location and origin start out equal. advanceCursor later changes location and carriesColonists
// but leaves the two origin fields alone, so those keep describing the group before its first
// order.
OrderCursor GameState::vehicleCursor(Vehicle const& vehicle) const {
    OrderCursor cursor;
    cursor.owner = vehicle.owner;
    cursor.vehicles = {vehicle.id};
    cursor.lead = vehicle.id;
    cursor.location = vehicle.location;
    cursor.origin = vehicle.location;
    cursor.carriesColonists = orders::carriesColonists(vehicle);
    cursor.originCarriesColonists = cursor.carriesColonists;
    return cursor;
}

OrderCursor GameState::fleetCursor(Fleet const& fleet, VehicleId given) const {
    OrderCursor cursor;
    cursor.owner = fleet.owner;
    cursor.vehicles = fleetMembers(fleet);
    // For a fleet without members only the owner is filled in; the location and the lead keep
    // their initial values.
    if (cursor.vehicles.empty()) return cursor;
    Vehicle const* const leader = fleetLeader(fleet);
    // The leader leads only while it stands where the fleet does; otherwise the first member takes
    // its place.
    cursor.lead = leader != nullptr && leader->location == fleet.location ? leader->id : cursor.vehicles.front();
    cursor.location = fleet.location;
    // One member with people aboard is enough for the whole group.
    cursor.carriesColonists = std::any_of(cursor.vehicles.begin(), cursor.vehicles.end(), [&](VehicleId id) {
        Vehicle const* const member = findVehicle(id);
        return member != nullptr && orders::carriesColonists(*member);
    });
    // The origin comes from the vehicle the order was given to, or from the lead when none was
    // given or it is not found. It may therefore differ from the fleet's location.
    Vehicle const* origin = given.isSome() ? findVehicle(given) : nullptr;
    if (origin == nullptr) origin = findVehicle(cursor.lead);
    if (origin != nullptr) {
        cursor.origin = origin->location;
        cursor.originCarriesColonists = orders::carriesColonists(*origin);
    } else {
        cursor.origin = fleet.location;
    }
    return cursor;
}

// Predicts where the group will be after the order without changing the state. Targets are read
// where they stand now, and an order whose target cannot be found leaves the location as it was.
void GameState::advanceCursor(OrderCursor& cursor, Order const& order) const {
    auto const moveTo = [&](Location const& location) {
        if (orders::validLocation(galaxy, location)) cursor.location = location;
    };
    switch (static_cast<OrderKind>(order.kind)) {
    case OrderKind::MoveTo:
        moveTo(order.location);
        break;
    case OrderKind::WarpThrough:
        if (Object const* const point = orders::existingObject(*this, order.object)) {
            // The destination is itself an object, the far end of the warp, so both ends must
            // exist before the cursor jumps.
            if (Object const* const far = orders::existingObject(*this, point->destination.value)) {
                cursor.location = far->location();
            }
        }
        break;
    case OrderKind::Attack:
    case OrderKind::Seek:
        // The vehicle is tried first, then the object. Only Seek falls back to the order's plain
        // location; an Attack with neither target leaves the cursor in place.
        if (Vehicle const* const target = order.vehicle != -1 ? findVehicle(VehicleId{order.vehicle}) : nullptr) {
            cursor.location = target->location;
        } else if (Object const* const object = orders::existingObject(*this, order.object)) {
            cursor.location = object->location();
        } else if (isOrderKind(order.kind, OrderKind::Seek)) {
            moveTo(order.location);
        }
        break;
    case OrderKind::Colonize:
        if (Object const* const object = orders::existingObject(*this, order.object)) {
            cursor.location = object->location();
        }
        // Cleared even when the object was not found, so later orders in the list count the
        // colonists as used.
        cursor.carriesColonists = false;
        break;
    case OrderKind::LoadCargo:
    case OrderKind::DropCargo:
    case OrderKind::LaunchUnits:
    case OrderKind::RecoverUnits:
        moveTo(order.location);
        // Only population cargo changes the flag, and the order's amount plays no part. Launching
        // and recovering units just move the cursor.
        if (isPopulationCargo(order)) {
            if (isOrderKind(order.kind, OrderKind::LoadCargo)) cursor.carriesColonists = true;
            if (isOrderKind(order.kind, OrderKind::DropCargo)) cursor.carriesColonists = false;
        }
        break;
    case OrderKind::StellarManipulation:
        if (std::optional<Location> const target = manipulationLocation(*this, order, cursor.location)) {
            cursor.location = *target;
        }
        break;
    case OrderKind::MoveToWaypoint:
        // The amount is the waypoint's index here; it is checked against both ends of the range
        // before use, and a waypoint that is not set moves nothing.
        if (Empire const* const empire = findEmpire(cursor.owner);
            empire != nullptr && order.amount >= 0 && static_cast<std::size_t>(order.amount) < kWaypointCount) {
            Waypoint const& waypoint = empire->waypoints[static_cast<std::size_t>(order.amount)];
            if (waypoint.set != 0) cursor.location = waypoint.location;
        }
        break;
    case OrderKind::JoinFleet:
        if (Fleet const* const joined = fleet(FleetId{order.amount})) cursor.location = joined->location;
        break;
    default:
        break;
    }
}

// The move goes out and advances the cursor before the order itself does, so the order is applied
// from its own location. No move is added when the group is already there or the location is not
// valid.
void GameState::appendWithMove(OrderCursor& cursor, Location const& location, Order const& order,
                               OrderList& output) const {
    if (orders::validLocation(galaxy, location) && location != cursor.location) {
        Order move = orders::newOrder(orderKindValue(OrderKind::MoveTo));
        move.location = location;
        output.push_back(move);
        advanceCursor(cursor, move);
    }
    output.push_back(order);
    advanceCursor(cursor, order);
}

}  // namespace vastrel::game
