// The movement query: a vehicle's movement, speed, moves per turn and
// supply figures, and a fleet's smallest figures with its members'.
#include "sdk/queries/query_routines.h"

#include "game/movement/move_days.h"
#include "movement_query_fixture.h"
#include "query_fixture.h"
#include "sdk/codec/value_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

using game::routetest::at;

// The id as decimal text, ready to be spliced between the raw string pieces that make up a JSON
// argument.
std::string id(game::VehicleId vehicle) { return std::to_string(vehicle.value); }
std::string id(game::FleetId fleet) { return std::to_string(fleet.value); }

// Tests place vehicles and fleets in the fixture's state, ask through a perspective and compare
// the answer with numbers worked out by hand or taken from the rules.
class MovementQuery : public MovementQueryFixture {
protected:
    // Asks as empire 0 with a perspective built for this call. A refusal is recorded as a failure
    // with its text and gives a default Value, so a test that reads fields from the result depends
    // on the question being accepted.
    Value figuresOf(std::string const& argument) {
        QueryResult const result = ask(of(0), "movement", argument);
        EXPECT_TRUE(result.ok()) << argument << ": " << result.error().text();
        return result.ok() ? result.value() : Value();
    }
};

TEST_F(MovementQuery, ArgumentsAndLookups) {
    game::VehicleId const scout = vehicle(scoutDesign, at(0, 6, 6));
    game::VehicleId const gone = vehicle(scoutDesign, at(0, 6, 6));
    // The fleet is formed while its one vehicle still counts, and only then does the count drop to
    // 0. The fleet can therefore be found, but has nobody to give figures for.
    game::FleetId const empty = fleet({gone});
    get(gone).count = 0;
    struct Case {
        std::string argument;
        char const* refusal;
    };
    // An explicit null is treated like a left out key. The ids -1 and 4294967294 part two
    // refusals: the first is no id at all, while the second reads as an id and fails only at the
    // lookup.
    std::vector<Case> const cases{
        {"null", "vehicle: missing: name a vehicle or a fleet"},
        {"{}", "vehicle: missing: name a vehicle or a fleet"},
        {R"({"vehicle": null, "fleet": null})", "vehicle: missing: name a vehicle or a fleet"},
        {"7", "expected a map"},
        {R"({"vehicle": -1})", "vehicle: expected a vehicle id (or null)"},
        {R"({"fleet": "a"})", "fleet: expected a fleet id (or null)"},
        {R"({"vehicle": 4294967294})", "vehicle: no such vehicle in view"},
        {R"({"fleet": 4294967294})", "fleet: no such fleet in view"},
        {R"({"vehicle": )" + id(scout) + R"(, "speed": 1})", "speed: unknown field"},
        {R"({"fleet": )" + id(empty) + "}", "fleet: the fleet has no member at its location"},
    };
    for (Case const& row : cases) EXPECT_EQ(refusal(ask(of(0), "movement", row.argument)), row.refusal) << row.argument;
    // The vehicle wins over a fleet that does not exist.
    EXPECT_TRUE(ask(of(0), "movement", R"({"vehicle": )" + id(scout) + R"(, "fleet": 99})").ok());
}

TEST_F(MovementQuery, AVehiclesFigures) {
    // 95 supply at 10 a move and 4 moves a turn: 9 moves, 2 turns.
    game::VehicleId const scout = vehicle(scoutDesign, at(0, 6, 6), 95);
    get(scout).movement = 3;
    // 95 / 10 leaves 9 whole moves, and 9 / 4 leaves 2 whole turns. The movement left is set to 3
    // so that the two speeds can be told apart: dividing by it would give 3 turns.
    EXPECT_TRUE(answered(ask(of(0), "movement", R"({"vehicle": )" + id(scout) + "}"),
                         R"({"vehicle": )" + id(scout) + R"(, "movement": 3, "max_movement": 4,
                             "moves_per_turn": 4, "supply": 95, "supply_capacity": 200, "unlimited_supply": false,
                             "uses_supply": true, "supply_per_move": 10, "moves_on_supply": 9,
                             "turns_on_supply": 2})"));
    // A negative supply counts as none; without supply a ship crawls at 1.
    game::VehicleId const dry = vehicle(scoutDesign, at(0, 6, 6), -5);
    Value const dryFigures = figuresOf(R"({"vehicle": )" + id(dry) + "}");
    // The stored supply is reported as it is, -5. Only the figures worked out from it stop at 0.
    EXPECT_EQ(*dryFigures.find("supply"), Value(-5));
    EXPECT_EQ(*dryFigures.find("max_movement"), Value(1));
    EXPECT_EQ(*dryFigures.find("moves_on_supply"), Value(0));
    EXPECT_EQ(*dryFigures.find("turns_on_supply"), Value(0));
}

// Null means that supply sets no limit on the vehicle, which is different from the 0 of a ship
// that has run dry. The four designs reach that null in different ways, so each has its own row.
TEST_F(MovementQuery, FiguresThatDoNotApplyAreNull) {
    game::VehicleId const base = vehicle(baseDesign, at(0, 6, 6));
    game::VehicleId const free = vehicle(fastDesign, at(0, 6, 6));
    game::VehicleId const fighter = vehicle(fighterDesign, at(0, 6, 6));
    game::VehicleId const troops = vehicle(troopDesign, at(0, 6, 6));
    struct Case {
        game::VehicleId vehicle;
        char const* what;
    };
    // The first row spells out Case because the element type of the list is deduced from it; the
    // bare braces after it could not supply one.
    for (Case const row : {Case{base, "a base"}, {free, "supply per move 0"}, {fighter, "a fighter"}, {troops, "troops"}}) {
        Value const figures = figuresOf(R"({"vehicle": )" + id(row.vehicle) + "}");
        // Stops the test before the lookups below are dereferenced on something that is not a map.
        ASSERT_TRUE(figures.isMap()) << row.what;
        EXPECT_TRUE(figures.find("moves_on_supply")->isNull()) << row.what;
        EXPECT_TRUE(figures.find("turns_on_supply")->isNull()) << row.what;
        // The perspective is held in a local so that it lives as long as the reference taken
        // through it.
        Perspective const view = of(0);
        game::Vehicle const& seen = *view.state().findVehicle(row.vehicle);
        EXPECT_EQ(*figures.find("supply_per_move"), Value(rules().supplyPerMove(state, seen))) << row.what;
        EXPECT_EQ(*figures.find("uses_supply"), Value(rules().usesSupply(state, seen))) << row.what;
    }
    Value const baseFigures = figuresOf(R"({"vehicle": )" + id(base) + "}");
    // The loop only ties the figures to what the rules say. These fixed values also fail when the
    // rules themselves start to answer differently.
    EXPECT_EQ(*baseFigures.find("unlimited_supply"), Value(true));
    EXPECT_EQ(*baseFigures.find("supply_per_move"), Value(0));
    EXPECT_EQ(*baseFigures.find("max_movement"), Value(0));
    EXPECT_EQ(*figuresOf(R"({"vehicle": )" + id(free) + "}").find("supply_per_move"), Value(0));
    EXPECT_EQ(*figuresOf(R"({"vehicle": )" + id(fighter) + "}").find("supply_per_move"), Value(0));
    // Troops keep no supply at all.
    Value const troopFigures = figuresOf(R"({"vehicle": )" + id(troops) + "}");
    EXPECT_EQ(*troopFigures.find("uses_supply"), Value(false));
    EXPECT_EQ(*troopFigures.find("supply_capacity"), Value(0));
}

TEST_F(MovementQuery, MovesPerTurnFollowTheDaysOfASimultaneousGame) {
    game::VehicleId const fast = vehicle(fastDesign, at(0, 6, 6));
    Value const turnBased = figuresOf(R"({"vehicle": )" + id(fast) + "}");
    EXPECT_EQ(*turnBased.find("max_movement"), Value(40));
    EXPECT_EQ(*turnBased.find("moves_per_turn"), Value(40));
    // The first answer is already stored, and the next question builds a new perspective, so only
    // the second one is asked under the changed option.
    state.options.simultaneous = true;
    Value const simultaneous = figuresOf(R"({"vehicle": )" + id(fast) + "}");
    EXPECT_EQ(*simultaneous.find("max_movement"), Value(40));
    // The expected value comes from the same function the game uses for its days, so no number is
    // fixed here. The check against 40 after it makes sure the option changes the figure at all.
    EXPECT_EQ(*simultaneous.find("moves_per_turn"), Value(game::movement::movesPerTurn(state, 40)));
    EXPECT_NE(*simultaneous.find("moves_per_turn"), Value(40));
}

// Each smallest figure has a member that sets it: movement 2 comes from the full scout, speed 4
// from the scouts against the fast ship's 40, and 9 moves on supply from the scout with 95.
TEST_F(MovementQuery, AFleetsSmallestFiguresAndItsMembers) {
    game::VehicleId const scout = vehicle(scoutDesign, at(0, 6, 6), 95);  // 9 moves on supply
    game::VehicleId const full = vehicle(scoutDesign, at(0, 6, 6), 200);  // 20
    game::VehicleId const free = vehicle(fastDesign, at(0, 6, 6));        // no supply used
    get(full).movement = 2;
    game::FleetId const group = fleet({free, full, scout});
    QueryResult const result = ask(of(0), "movement", R"({"fleet": )" + id(group) + "}");
    ASSERT_TRUE(result.ok()) << result.error().text();
    Value const& figures = result.value();
    std::vector<std::string> keys;
    for (script::Entry const& entry : figures.map()) keys.push_back(entry.key);
    // Comparing the whole list pins the order of the keys as well, and shows that a fleet has no
    // supply or capacity of its own, unlike a single vehicle.
    EXPECT_EQ(keys, (std::vector<std::string>{"fleet", "movement", "max_movement", "moves_per_turn",
                                              "moves_on_supply", "turns_on_supply", "members"}));
    EXPECT_EQ(*figures.find("fleet"), Value(group.value));
    EXPECT_EQ(*figures.find("movement"), Value(2));
    EXPECT_EQ(*figures.find("max_movement"), Value(4));
    EXPECT_EQ(*figures.find("moves_per_turn"), Value(4));
    // Only the members that use supply lower it.
    EXPECT_EQ(*figures.find("moves_on_supply"), Value(9));
    // 9 moves at 4 a turn make 2 whole turns; the full scout alone would have 20 / 4 = 5.
    EXPECT_EQ(*figures.find("turns_on_supply"), Value(2));
    // Members in the fleet's order, each with its own figures.
    Perspective const view = of(0);
    game::GameState const& seen = view.state();
    Value::List expected;
    for (game::VehicleId const member : seen.fleetMembers(*seen.fleet(group)))
        expected.push_back(movementFigures(rules(), seen, *seen.findVehicle(member)));
    EXPECT_EQ(*figures.find("members"), Value(expected));
    // Guards the indexing below. The fast ship was created last but comes first, so the order is
    // that of the fleet and not of creation.
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(*expected[0].find("vehicle"), Value(free.value));
    // Named alone, a member gives its own figures.
    EXPECT_EQ(figuresOf(R"({"vehicle": )" + id(scout) + "}"), expected[2]);
}

TEST_F(MovementQuery, AMemberThatMayNotMoveYetHoldsTheFleetAt0) {
    game::VehicleId const scout = vehicle(scoutDesign, at(0, 6, 6));
    game::VehicleId const waiting = vehicle(scoutDesign, at(0, 6, 6));
    get(waiting).immobile_until = state.turn + 2;
    game::FleetId const group = fleet({scout, waiting});
    Value const figures = figuresOf(R"({"fleet": )" + id(group) + "}");
    // The waiting scout counts as 0 in the fleet's smallest speed, although its own speed is 4.
    EXPECT_EQ(*figures.find("max_movement"), Value(0));
    EXPECT_EQ(*figures.find("moves_per_turn"), Value(0));
    // At 0 moves a turn there is no number of turns to give, so this is null even though the
    // supply still covers 10 moves.
    EXPECT_TRUE(figures.find("turns_on_supply")->isNull());
    EXPECT_EQ(*figures.find("moves_on_supply"), Value(10));
    // Its own figures still show its speed.
    EXPECT_EQ(*figuresOf(R"({"vehicle": )" + id(waiting) + "}").find("max_movement"), Value(4));
}

TEST_F(MovementQuery, AFleetWhoseMembersAllStandElsewhere) {
    game::VehicleId const scout = vehicle(scoutDesign, at(0, 6, 6));
    game::FleetId const group = fleet({scout});
    // Only the fleet's location changes; the ship stays at (6, 6). With a member that counts but
    // stands elsewhere the query answers with zeros, nulls and an empty list, whereas the fleet
    // whose only vehicle has count 0 is refused.
    state.fleet(group)->location = at(0, 2, 2);
    EXPECT_TRUE(answered(ask(of(0), "movement", R"({"fleet": )" + id(group) + "}"),
                         R"({"fleet": )" + id(group) + R"(, "movement": 0, "max_movement": 0, "moves_per_turn": 0,
                             "moves_on_supply": null, "turns_on_supply": null, "members": []})"));
}

TEST_F(MovementQuery, AWholeViewReadsAnyonesVehicles) {
    game::VehicleId const theirs = vehicle(scoutDesign, at(0, 6, 6), 50, 1);
    // Empire 0 has to see the vehicle first. Otherwise the refusal would be that no such vehicle
    // is in view, and the ownership check would not be reached.
    state.empires[0].knowledge.seen_vehicles = {theirs.value};
    EXPECT_EQ(refusal(ask(of(0), "movement", R"({"vehicle": )" + id(theirs) + "}")),
              "vehicle: not one of our vehicles");
    // This perspective has no empire at all, so the answer cannot depend on who owns the vehicle.
    QueryResult const whole = ask(of(kNoId, true), "movement", R"({"vehicle": )" + id(theirs) + "}");
    ASSERT_TRUE(whole.ok()) << whole.error().text();
    EXPECT_EQ(*whole.value().find("supply"), Value(50));
}

}  // namespace
}  // namespace vastrel::sdk::test
