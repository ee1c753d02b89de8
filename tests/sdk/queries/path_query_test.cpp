// The path query: places, the omniscient choice, the origin from the
// argument, the fleet or the vehicle, the planner's options as the Move
// order takes them, and the route's steps, length, jumps and turns.
#include "sdk/queries/query_routines.h"

#include "game/commands/dispatch/apply_command.h"
#include "game/movement/route_planning.h"
#include "game/movement/route_preview.h"
#include "game/numbers/random.h"
#include "movement_query_fixture.h"
#include "query_fixture.h"
#include "sdk/codec/shared_records.h"
#include "sdk/codec/value_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

using game::routetest::at;

std::string id(game::VehicleId vehicle) { return std::to_string(vehicle.value); }
std::string id(game::FleetId fleet) { return std::to_string(fleet.value); }

std::string stepsText(std::vector<game::Location> const& steps) {
    std::string text = "[";
    for (game::Location const& step : steps) {
        if (text.size() > 1) text += ", ";
        text += jsonText(encodeLocation(step));
    }
    return text + "]";
}

class PathQuery : public MovementQueryFixture {};

TEST_F(PathQuery, ArgumentsAndPlaces) {
    game::VehicleId const scout = vehicle(scoutDesign, at(0, 6, 6));
    game::VehicleId const theirs = vehicle(scoutDesign, at(0, 6, 6), 100, 1);
    state.empires[0].knowledge.seen_vehicles = {theirs.value};
    struct Case {
        std::string argument;
        char const* refusal;  // the error's text
    };
    std::vector<Case> const cases{
        {"null", "origin: missing: give a place, a vehicle or a fleet"},
        {"{}", "origin: missing: give a place, a vehicle or a fleet"},
        {"[]", "expected a map"},
        {R"({"destination": 1})", "origin: missing: give a place, a vehicle or a fleet"},
        {R"({"origin": {"system": 0, "x": 13}, "destination": 1})", "origin: no such place"},
        {R"({"origin": {"system": 0, "x": 200}, "destination": 1})", "origin.x: 200 is out of range (-128 to 127)"},
        {R"({"origin": {"system": 0, "y": -1}, "destination": 1})", "origin: no such place"},
        {R"({"origin": {"system": 0, "z": 1}, "destination": 1})", "origin.z: unknown field"},
        {R"({"origin": {"x": 1}, "destination": 1})", "origin: no such place"},
        {R"({"origin": {"system": null}, "destination": 1})", "origin: no such place"},
        {R"({"origin": 5, "destination": 1})", "origin: no such place"},
        {R"({"origin": 4294967294, "destination": 1})", "origin: no such place"},
        {R"({"origin": -1, "destination": 1})", "origin: expected a system id (or null)"},
        {R"({"origin": "Sol", "destination": 1})", "origin: expected a map"},
        {R"({"origin": [0, 6, 6], "destination": 1})", "origin: expected a map"},
        {R"({"origin": 0})", "destination: missing"},
        {R"({"origin": 0, "destination": null})", "destination: missing"},
        {R"({"origin": 0, "destination": 5})", "destination: no such place"},
        {R"({"origin": 0, "destination": {"system": 1, "x": 12, "y": 13}})", "destination: no such place"},
        {R"({"origin": 0, "destination": {"system": 1, "x": true}})", "destination.x: expected a whole number"},
        // Reading ends at the first bad key, and unknown keys come last.
        {R"({"speed": 1, "origin": 0, "destination": 1, "omniscient": 1})",
         "omniscient: expected true or false"},
        {R"({"speed": 1, "origin": 0, "destination": 1})", "speed: unknown field"},
        {R"({"origin": 0, "destination": 1, "omniscient": true})",
         "omniscient: only a whole view may route over what the empire does not know"},
        {R"({"origin": 0, "destination": 1, "vehicle": )" + id(theirs) + "}", "vehicle: not one of our vehicles"},
        {R"({"destination": 1, "vehicle": 4294967294})", "vehicle: no such vehicle in view"},
        {R"({"destination": 1, "fleet": 7})", "fleet: no such fleet in view"},
        // The omniscient check comes before the vehicle is looked at.
        {R"({"destination": 1, "vehicle": 4294967294, "omniscient": true})",
         "omniscient: only a whole view may route over what the empire does not know"},
        {R"({"vehicle": )" + id(scout) + "}", "destination: missing"},
    };
    Perspective const mine = of(0);
    for (Case const& row : cases) EXPECT_EQ(refusal(ask(mine, "path", row.argument)), row.refusal) << row.argument;
}

TEST_F(PathQuery, APlaceIsASystemsCentreOrAMap) {
    Perspective const mine = of(0);
    QueryResult const bare = ask(mine, "path", R"({"origin": 0, "destination": 1})");
    ASSERT_TRUE(bare.ok()) << bare.error().text();
    for (char const* same : {R"({"origin": {"system": 0}, "destination": {"system": 1, "x": 6, "y": 6}})",
                             R"({"origin": {"y": 6, "system": 0}, "destination": {"system": 1}})",
                             R"({"origin": 0, "destination": 1, "omniscient": false, "vehicle": null})",
                             R"({"origin": 0, "destination": 1, "omniscient": null, "fleet": null})"}) {
        QueryResult const given = ask(mine, "path", same);
        ASSERT_TRUE(given.ok()) << same << ": " << given.error().text();
        EXPECT_EQ(given.value(), bare.value()) << same;
    }
    // From the centre of 0 to its warp point at (1, 1): five diagonal
    // steps, then the jump to (6, 6) of system 1.
    EXPECT_TRUE(answered(bare, R"({"found": true, "steps": [
        {"system": 0, "x": 5, "y": 5}, {"system": 0, "x": 4, "y": 4}, {"system": 0, "x": 3, "y": 3},
        {"system": 0, "x": 2, "y": 2}, {"system": 0, "x": 1, "y": 1}, {"system": 1, "x": 6, "y": 6}],
        "length": 6, "jumps": 1, "turns": null})"));
}

TEST_F(PathQuery, JumpsCountEachChangeOfSystem) {
    Perspective const whole = of(kNoId, true);
    EXPECT_TRUE(answered(ask(whole, "path", R"({"origin": 0, "destination": {"system": 0, "x": 8, "y": 6}})"),
                         R"({"found": true, "steps": [{"system": 0, "x": 7, "y": 6}, {"system": 0, "x": 8, "y": 6}],
                             "length": 2, "jumps": 0, "turns": null})"));
    // Standing on the warp point: the jump is the first step.
    EXPECT_TRUE(answered(ask(whole, "path", R"({"origin": {"system": 0, "x": 1, "y": 1}, "destination": 1})"),
                         R"({"found": true, "steps": [{"system": 1, "x": 6, "y": 6}], "length": 1, "jumps": 1,
                             "turns": null})"));
    // Two systems on: 0 to 1 to 2.
    QueryResult const far = ask(whole, "path", R"({"origin": {"system": 0, "x": 1, "y": 1}, "destination": 2})");
    ASSERT_TRUE(far.ok()) << far.error().text();
    EXPECT_EQ(far.value().find("jumps")->asInt(), 2);
    EXPECT_EQ(far.value().find("length")->asInt(),
              static_cast<std::int64_t>(far.value().find("steps")->list().size()));
    // The origin is its own place: a route to it has no steps.
    EXPECT_TRUE(answered(ask(whole, "path", R"({"origin": 0, "destination": 0})"),
                         R"({"found": true, "steps": [], "length": 0, "jumps": 0, "turns": null})"));
}

TEST_F(PathQuery, WhatTheRouteMaySee) {
    char const* const toTwo = R"({"origin": 0, "destination": 2})";
    char const* const toTwoKnown = R"({"origin": 0, "destination": 2, "omniscient": false})";
    auto const found = [&](Perspective const& perspective, char const* argument) {
        QueryResult const result = ask(perspective, "path", argument);
        EXPECT_TRUE(result.ok()) << argument << ": " << result.error().text();
        return result.ok() && result.value().find("found")->asBool();
    };
    // Empire 0 does not know the link from 1 to 2.
    EXPECT_FALSE(found(of(0), toTwo));
    EXPECT_FALSE(found(of(0), toTwoKnown));
    // A whole view routes over everything unless told not to; then over
    // what its empire knows.
    EXPECT_TRUE(found(of(0, true), toTwo));
    EXPECT_FALSE(found(of(0, true), toTwoKnown));
    EXPECT_TRUE(found(of(kNoId, true), toTwo));
    // A whole view without an empire knows no less without omniscience.
    EXPECT_TRUE(found(of(kNoId, true), toTwoKnown));
    // Nothing leads to 4.
    EXPECT_TRUE(answered(ask(of(kNoId, true), "path", R"({"origin": 0, "destination": 4})"),
                         R"({"found": false, "steps": [], "length": null, "jumps": null, "turns": null})"));
}

TEST_F(PathQuery, AVehicleSetsTheOriginTheOptionsAndTheTurns) {
    game::VehicleId const scout = vehicle(scoutDesign, at(0, 6, 6));
    Perspective const mine = of(0);
    // Six steps at four moves a turn.
    QueryResult const own = ask(mine, "path", R"({"vehicle": )" + id(scout) + R"(, "destination": 1})");
    ASSERT_TRUE(own.ok()) << own.error().text();
    EXPECT_EQ(own.value().find("length")->asInt(), 6);
    EXPECT_EQ(*own.value().find("turns"), Value(2));
    EXPECT_EQ(rules().turnsToReach(mine.state(), get(scout), at(1, 6, 6)), 2);
    // With an origin too, the route starts there but the turns stay the
    // vehicle's own.
    QueryResult const from = ask(
        mine, "path", R"({"origin": {"system": 0, "x": 1, "y": 1}, "destination": 1, "vehicle": )" + id(scout) + "}");
    EXPECT_TRUE(answered(from, R"({"found": true, "steps": [{"system": 1, "x": 6, "y": 6}], "length": 1,
                                   "jumps": 1, "turns": 2})"));
    // Where it stands: no steps, no turns.
    EXPECT_TRUE(answered(ask(mine, "path", R"({"vehicle": )" + id(scout) + R"(, "destination": {"system": 0}})"),
                         R"({"found": true, "steps": [], "length": 0, "jumps": 0, "turns": 0})"));
    // Unreachable for the route and for the vehicle.
    EXPECT_TRUE(answered(ask(mine, "path", R"({"vehicle": )" + id(scout) + R"(, "destination": 4})"),
                         R"({"found": false, "steps": [], "length": null, "jumps": null, "turns": -1})"));
    // A whole view routes over everything, but the turns stay planned by
    // the owner's knowledge: to system 2, over the link empire 0 does not
    // know, there is a route and no way for the ship.
    QueryResult const whole = ask(of(0, true), "path", R"({"vehicle": )" + id(scout) + R"(, "destination": 2})");
    ASSERT_TRUE(whole.ok()) << whole.error().text();
    EXPECT_TRUE(whole.value().find("found")->asBool());
    EXPECT_EQ(*whole.value().find("turns"), Value(-1));
    QueryResult const known = ask(of(0, true), "path",
                                  R"({"vehicle": )" + id(scout) + R"(, "destination": 2, "omniscient": false})");
    ASSERT_TRUE(known.ok()) << known.error().text();
    EXPECT_FALSE(known.value().find("found")->asBool());
    EXPECT_EQ(*known.value().find("turns"), Value(-1));
    // A fleet stands where the fleet is, led by its leader.
    game::FleetId const group = fleet({scout});
    QueryResult const led = ask(of(0), "path", R"({"fleet": )" + id(group) + R"(, "destination": 1})");
    ASSERT_TRUE(led.ok()) << led.error().text();
    EXPECT_EQ(led.value(), own.value());
}

TEST_F(PathQuery, FightersNeverJumpAndSweepersCrossTaggedMinefields) {
    game::VehicleId const scout = vehicle(scoutDesign, at(0, 12, 12));
    game::VehicleId const fighter = vehicle(fighterDesign, at(0, 1, 1));
    game::VehicleId const sweeper = vehicle(sweeperDesign, at(0, 12, 12));
    // Each question on a fresh view: the test adds fleets as it goes.
    auto const found = [&](std::string const& argument) {
        QueryResult const result = ask(of(0), "path", argument);
        EXPECT_TRUE(result.ok()) << argument << ": " << result.error().text();
        return result.ok() && result.value().find("found")->asBool();
    };
    EXPECT_TRUE(found(R"({"origin": {"system": 0, "x": 1, "y": 1}, "destination": 1})"));
    EXPECT_FALSE(found(R"({"vehicle": )" + id(fighter) + R"(, "destination": 1})"));
    // Inside its system a fighter goes where it likes.
    EXPECT_TRUE(found(R"({"vehicle": )" + id(fighter) + R"(, "destination": 0})"));
    // Empire 0 keeps out of its tagged minefield at 3 (6, 6) unless it
    // sweeps mines.
    EXPECT_FALSE(found(R"({"origin": {"system": 0, "x": 12, "y": 12}, "destination": 3})"));
    EXPECT_FALSE(found(R"({"vehicle": )" + id(scout) + R"(, "destination": 3})"));
    EXPECT_TRUE(found(R"({"vehicle": )" + id(sweeper) + R"(, "destination": 3})"));
    // A fleet sweeps when its leader does: the scout, of the lower slot,
    // until the player chooses the sweeper.
    game::FleetId const sweeping = fleet({sweeper, scout});
    EXPECT_FALSE(found(R"({"fleet": )" + id(sweeping) + R"(, "destination": 3})"));
    state.fleet(sweeping)->chosen_leader = sweeper;
    EXPECT_TRUE(found(R"({"fleet": )" + id(sweeping) + R"(, "destination": 3})"));
    EXPECT_TRUE(found(R"({"vehicle": )" + id(scout) + R"(, "destination": 3})"));
    // A fleet with a fighter in it takes no warp point, as its Move order
    // would not.
    game::VehicleId const carrierMate = vehicle(scoutDesign, at(0, 1, 1));
    game::FleetId const mixed = fleet({carrierMate, fighter});
    EXPECT_FALSE(found(R"({"fleet": )" + id(mixed) + R"(, "destination": 1})"));
    // Named alone, a member plans as its fleet.
    EXPECT_FALSE(found(R"({"vehicle": )" + id(carrierMate) + R"(, "destination": 1})"));
}

TEST_F(PathQuery, ANeutralEmpiresVehicleRoutesWithoutWarpPoints) {
    state.empires[1].kind = game::kEmpireNeutral;
    game::VehicleId const neutral = vehicle(scoutDesign, at(0, 1, 1), 100, 1);
    Perspective const whole = of(kNoId, true);
    QueryResult const result = ask(whole, "path", R"({"vehicle": )" + id(neutral) + R"(, "destination": 1})");
    ASSERT_TRUE(result.ok()) << result.error().text();
    EXPECT_FALSE(result.value().find("found")->asBool());
    EXPECT_TRUE(ask(whole, "path", R"({"origin": {"system": 0, "x": 1, "y": 1}, "destination": 1})")
                    .value()
                    .find("found")
                    ->asBool());
}

// What the query gives is what a Move order to the same place walks.
TEST_F(PathQuery, TheRouteOfTheMoveOrder) {
    game::VehicleId const scout = vehicle(scoutDesign, at(0, 6, 6));
    game::VehicleId const sweeper = vehicle(sweeperDesign, at(0, 9, 9));
    game::VehicleId const mate = vehicle(scoutDesign, at(0, 9, 9));
    game::FleetId const group = fleet({sweeper, mate});
    struct Case {
        std::string mover;  // the query's key and id
        game::Location goal;
    };
    std::vector<Case> const cases{
        {R"("vehicle": )" + id(scout), at(1, 6, 6)},   {R"("vehicle": )" + id(scout), at(0, 12, 0)},
        {R"("vehicle": )" + id(scout), at(1, 9, 2)},   {R"("fleet": )" + id(group), at(3, 2, 2)},
        {R"("fleet": )" + id(group), at(1, 6, 6)},     {R"("vehicle": )" + id(mate), at(3, 6, 6)},
    };
    for (Case const& row : cases) {
        game::GameState ordered = state;
        game::cmd::SetOrders orders;
        game::Order move;
        move.kind = 0;
        move.location = row.goal;
        orders.orders = {move};
        bool const isFleet = row.mover.starts_with(R"("fleet")");
        if (isFleet) {
            orders.fleet = group;
        } else {
            orders.vehicle = game::VehicleId{std::stoi(row.mover.substr(row.mover.find(':') + 1))};
        }
        ASSERT_TRUE(game::applyCommand(rules(), ordered, game::EmpireId{0}, game::cmd::Command{orders}).ok)
            << row.mover;
        game::Random random = game::Random::fromSeed(7);
        game::movement::RoutePreview const preview =
            isFleet ? game::movement::fleetRoutePreview(rules(), ordered, *ordered.fleet(group), random)
                    : game::movement::vehicleRoutePreview(rules(), ordered, *ordered.findVehicle(orders.vehicle),
                                                          random);
        ASSERT_FALSE(preview.path.empty());
        std::vector<game::Location> const walked(preview.path.begin() + 1, preview.path.end());
        QueryResult const asked =
            ask(of(0), "path", "{" + row.mover + R"(, "destination": )" + jsonText(encodeLocation(row.goal)) + "}");
        ASSERT_TRUE(asked.ok()) << asked.error().text();
        EXPECT_EQ(jsonText(*asked.value().find("steps")), jsonText(json(stepsText(walked)))) << row.mover;
        EXPECT_TRUE(asked.value().find("found")->asBool()) << row.mover;
    }
}

}  // namespace
}  // namespace vastrel::sdk::test
