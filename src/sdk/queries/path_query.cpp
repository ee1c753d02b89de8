// "path": the route from a place, or from where a vehicle or fleet stands,
// to a destination, over what the perspective's empire knows. A named
// vehicle or fleet plans with the options its Move order would, so the
// route a script is told is the one its order takes.

#include "game/model/fleet.h"
#include "game/model/game_state.h"
#include "game/movement/route_planning.h"
#include "game/model/order_cursor.h"
#include "game/rules/rules.h"
#include "sdk/codec/map_writer.h"
#include "sdk/queries/query_arguments.h"
#include "sdk/queries/query_routines.h"
#include "sdk/codec/shared_records.h"

#include <array>
#include <cstdint>
#include <optional>

namespace vastrel::sdk {

namespace {

// A place as given: its sector still signed, so that a sector outside the
// galaxy's 0 to 12 is "no such place" rather than a wrapped number.
struct Place {
    game::SystemId system;
    std::int8_t x = static_cast<std::int8_t>(game::kSectorCentre);
    std::int8_t y = static_cast<std::int8_t>(game::kSectorCentre);
};

// Null is absent; a whole number is a system's centre sector; a map names
// {system, x, y}.
struct PlaceForm {
    bool decode(Value const& value, DecodeContext& context, std::optional<Place>& place) const {
        if (value.isNull()) {
            place.reset();
            return true;
        }
        Place read;
        if (value.isInt()) {
            if (!decodeSystemId(value, context, read.system)) return false;
            place = read;
            return true;
        }
        if (!value.isMap()) return context.fail("expected a map");
        MapReader reader(value.map(), context);
        (void)(reader.field("system", read.system, kSystemId) && reader.field("x", read.x, WholeForm{}) &&
               reader.field("y", read.y, WholeForm{}));
        if (!reader.finish()) return false;
        place = read;
        return true;
    }
};

Place placeOf(game::Location const& location) {
    // A stored sector past 127 reads as negative: no such place either way.
    return Place{location.system, static_cast<std::int8_t>(location.sector.x),
                 static_cast<std::int8_t>(location.sector.y)};
}

std::optional<game::Location> locationOf(game::GameState const& state, Place const& place) {
    auto const inSectors = [](std::int8_t at) { return at >= 0 && at <= game::kSectorMax; };
    if (place.system.isNone() || static_cast<std::uint32_t>(place.system.value) >= state.galaxy.systems.size() ||
        !inSectors(place.x) || !inSectors(place.y))
        return std::nullopt;
    return game::Location{place.system,
                          game::Sector{static_cast<std::uint8_t>(place.x), static_cast<std::uint8_t>(place.y)}};
}

// What the group's Move order plans with: a fleet's, also for a member
// that is named on its own; a lone vehicle's otherwise.
std::uint16_t routeOptionsOf(Perspective const& perspective, ResolvedVehicle const& resolved) {
    game::GameState const& state = perspective.state();
    game::Vehicle const& vehicle = *resolved.vehicle;
    if (resolved.fleet != nullptr) return perspective.rules().routeOptions(state, state.fleetCursor(*resolved.fleet));
    if (game::Fleet const* fleet = vehicle.fleet.isSome() ? state.fleet(vehicle.fleet) : nullptr)
        return perspective.rules().routeOptions(state, state.fleetCursor(*fleet, vehicle.id));
    return perspective.rules().routeOptions(state, state.vehicleCursor(vehicle));
}

}  // namespace

QueryResult pathQuery(Perspective const& perspective, script::Value const& argument) {
    std::optional<Place> origin;
    std::optional<Place> destination;
    game::VehicleId vehicle;
    game::FleetId fleet;
    std::optional<bool> omniscient;
    if (std::optional<CodecError> refused = readQueryArgument(argument, [&](MapReader& reader) {
            return reader.field("origin", origin, PlaceForm{}) &&
                   reader.field("destination", destination, PlaceForm{}) &&
                   reader.field("vehicle", vehicle, kVehicleId) && reader.field("fleet", fleet, kFleetId) &&
                   reader.field("omniscient", omniscient);
        }))
        return QueryResult::failure(std::move(*refused));

    bool const whole = perspective.options().whole;
    bool const everything = omniscient.value_or(whole);
    if (everything && !whole)
        return QueryResult::failure({"omniscient", "only a whole view may route over what the empire does not know"});

    Decoded<ResolvedVehicle> resolved = resolveVehicleOrFleet(perspective, vehicle, fleet, false);
    if (!resolved) return QueryResult::failure(resolved.error());
    ResolvedVehicle const mover = resolved.value();

    if (!origin) {
        if (mover.fleet != nullptr) {
            origin = placeOf(mover.fleet->location);
        } else if (mover.vehicle != nullptr) {
            origin = placeOf(mover.vehicle->location);
        } else {
            return QueryResult::failure({"origin", "missing: give a place, a vehicle or a fleet"});
        }
    }
    game::GameState const& state = perspective.state();
    std::optional<game::Location> const start = locationOf(state, *origin);
    if (!start) return QueryResult::failure({"origin", "no such place"});
    if (!destination) return QueryResult::failure({"destination", "missing"});
    std::optional<game::Location> const goal = locationOf(state, *destination);
    if (!goal) return QueryResult::failure({"destination", "no such place"});

    std::uint16_t const options =
        mover.vehicle != nullptr ? routeOptionsOf(perspective, mover) : game::movement::kRouteWarpPoints;
    game::EmpireId const planner = everything || perspective.ownEmpire() == nullptr
                                       ? game::EmpireId::none()
                                       : game::EmpireId{static_cast<std::int32_t>(perspective.empire())};
    std::array<game::Location, 1> const goals{*goal};
    // The vehicle's turns plan again, by its owner's knowledge: through the
    // same plans when this route was planned for the owner too.
    game::movement::RoutePlanCache plans(state, planner);
    std::optional<game::movement::Route> const route = game::movement::planRoute(plans, *start, goals, options);
    bool const ownersPlans = mover.vehicle != nullptr && mover.vehicle->owner == planner;

    MapWriter result(5);
    result.addValue("found", Value(route.has_value()));
    Value::List steps;
    Value length;
    Value jumps;
    if (route) {
        steps.reserve(route->steps.size());
        std::int64_t changes = 0;
        game::SystemId previous = start->system;
        for (game::Location const& step : route->steps) {
            if (step.system != previous) ++changes;
            previous = step.system;
            steps.push_back(encodeLocation(step));
        }
        length = Value(route->length);
        jumps = Value(changes);
    }
    result.addValue("steps", Value(std::move(steps)));
    result.addValue("length", std::move(length));
    result.addValue("jumps", std::move(jumps));
    result.addValue("turns", mover.vehicle != nullptr
                                 ? Value(perspective.rules().turnsToReach(state, *mover.vehicle, *goal,
                                                                              ownersPlans ? &plans : nullptr))
                                 : Value());
    return QueryResult::success(std::move(result).finish());
}

}  // namespace vastrel::sdk
