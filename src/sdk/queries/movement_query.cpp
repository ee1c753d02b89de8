// "movement": how far a vehicle, or a fleet, can still move this turn and
// how long its supply lasts, each figure from the engine's own movement and
// supply rules.

#include "game/model/fleet.h"
#include "game/model/game_state.h"
#include "game/movement/move_days.h"
#include "game/rules/rules.h"
#include "sdk/codec/map_writer.h"
#include "sdk/queries/query_arguments.h"
#include "sdk/queries/query_routines.h"
#include "sdk/codec/value_forms.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace vastrel::sdk {

namespace {

// One vehicle's finished map beside the two numbers a fleet has to combine, so that fleetFigures
// can take minimums without reading them back out of the map.
struct Figures {
    std::int32_t movement = 0;
    std::optional<std::int64_t> movesOnSupply;
    Value value;
};

// Whole turns, rounded down: 17 moves at 5 a turn give 3. Null when supply sets no limit, and also
// when moves per turn is zero or less, which keeps a zero out of the division.
Value turnsOnSupply(std::optional<std::int64_t> movesOnSupply, std::int32_t movesPerTurn) {
    if (!movesOnSupply || movesPerTurn <= 0) return Value();
    return Value(*movesOnSupply / movesPerTurn);
}

Value optionalNumber(std::optional<std::int64_t> number) { return number ? Value(*number) : Value(); }

Figures figuresOf(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle) {
    std::int32_t const speed = rules.vehicleSpeed(state, vehicle);
    std::int32_t const movesPerTurn = game::movement::movesPerTurn(state, speed);
    bool const unlimited = rules.unlimitedSupply(state, vehicle);
    bool const uses = rules.usesSupply(state, vehicle);
    std::int64_t const perMove = rules.supplyPerMove(state, vehicle);
    std::optional<std::int64_t> movesOnSupply;
    // Left unset, and so null in the map, when the vehicle uses no supply, pays nothing per move
    // or has unlimited supply; the test of perMove also guards the division. A negative stored
    // supply counts as 0 here, though "supply" below still gives it as stored. With 50 supply at 8
    // a move the result is 6.
    if (uses && perMove > 0 && !unlimited) movesOnSupply = std::max<std::int64_t>(vehicle.supply, 0) / perMove;

    // Equals the number of keys added below; keep the two in step.
    MapWriter map(11);
    map.add("vehicle", vehicle.id, kVehicleId);
    map.addValue("movement", Value(vehicle.movement));
    map.addValue("max_movement", Value(speed));
    map.addValue("moves_per_turn", Value(movesPerTurn));
    map.addValue("supply", Value(vehicle.supply));
    map.addValue("supply_capacity", Value(rules.supplyStorage(state, vehicle)));
    map.addValue("unlimited_supply", Value(unlimited));
    map.addValue("uses_supply", Value(uses));
    map.addValue("supply_per_move", Value(perMove));
    map.addValue("moves_on_supply", optionalNumber(movesOnSupply));
    map.addValue("turns_on_supply", turnsOnSupply(movesOnSupply, movesPerTurn));
    return Figures{vehicle.movement, movesOnSupply, std::move(map).finish()};
}

// Speed comes from the fleet's own rule, while movement and moves on supply are the smallest found
// among the members. Turns divide that smallest count by the fleet's moves per turn: members good
// for 12 and 7 moves in a fleet making 3 a turn give 7 moves and 2 turns.
Value fleetFigures(game::Rules const& rules, game::GameState const& state, game::Fleet const& fleet) {
    std::int32_t const speed = rules.fleetSpeedNow(state, fleet);
    std::int32_t const movesPerTurn = game::movement::movesPerTurn(state, speed);
    std::optional<std::int32_t> movement;
    std::optional<std::int64_t> movesOnSupply;
    Value::List members;
    for (game::VehicleId const id : state.fleetMembers(fleet)) {
        game::Vehicle const* const member = state.findVehicle(id);
        // An id with no vehicle in this state is passed over; if no member is found, "movement" is
        // 0 and "members" is empty.
        if (member == nullptr) continue;
        Figures figures = figuresOf(rules, state, *member);
        // Starts unset rather than at 0, which would win against every positive figure.
        movement = movement ? std::min(*movement, figures.movement) : figures.movement;
        // A member without a supply limit leaves the minimum alone, so the fleet's figure is null
        // only when no member has a limit.
        if (figures.movesOnSupply)
            movesOnSupply = movesOnSupply ? std::min(*movesOnSupply, *figures.movesOnSupply) : *figures.movesOnSupply;
        members.push_back(std::move(figures.value));
    }
    MapWriter map(7);
    map.add("fleet", fleet.id, kFleetId);
    map.addValue("movement", Value(movement.value_or(0)));
    map.addValue("max_movement", Value(speed));
    map.addValue("moves_per_turn", Value(movesPerTurn));
    map.addValue("moves_on_supply", optionalNumber(movesOnSupply));
    map.addValue("turns_on_supply", turnsOnSupply(movesOnSupply, movesPerTurn));
    map.addValue("members", Value(std::move(members)));
    return std::move(map).finish();
}

}  // namespace

Value movementFigures(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle) {
    return figuresOf(rules, state, vehicle).value;
}

QueryResult movementQuery(Perspective const& perspective, script::Value const& argument) {
    game::VehicleId vehicle;
    game::FleetId fleet;
    if (std::optional<CodecError> refused = readQueryArgument(argument, [&](MapReader& reader) {
            return reader.field("vehicle", vehicle, kVehicleId) && reader.field("fleet", fleet, kFleetId);
        }))
        return QueryResult::failure(std::move(*refused));
    // With true, naming nothing is a failure, so the vehicle pointer is set from here on.
    Decoded<ResolvedVehicle> const resolved = resolveVehicleOrFleet(perspective, vehicle, fleet, true);
    if (!resolved) return QueryResult::failure(resolved.error());
    game::Rules const& rules = perspective.rules();
    game::GameState const& state = perspective.state();
    // The fleet is tested first because a resolved fleet also carries its leader as the vehicle;
    // testing the vehicle would answer for the leader alone.
    if (resolved.value().fleet != nullptr)
        return QueryResult::success(fleetFigures(rules, state, *resolved.value().fleet));
    return QueryResult::success(movementFigures(rules, state, *resolved.value().vehicle));
}

}  // namespace vastrel::sdk
