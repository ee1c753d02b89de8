// The cargo windows' lines and the Convert Resources window's conversions:
// the moves of one click, the jettison command and who may give it (the
// engine refusing what the window refuses), and the conversion orders.

#include "client/classic/windows/parts/cargo_lists.h"
#include "client/classic/windows/ships_fixture.h"

#include "game/commands/dispatch/apply_command.h"
#include "game/economy/conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Steps 0 to 3 ask for 1, 5, 10 or 100 and step 4 for everything, but a move never exceeds what
// the line holds: Move Five on 3 moves 3, and Move Hundred takes all of 42 but only 100 of 420. An
// empty or negative amount moves nothing, and a step outside 0 to 4 moves nothing and has an empty
// name.
TEST(StepAmount, MovesOneFiveTenHundredOrAll) {
    struct Case {
        int step;
        std::int64_t amount;
        std::int64_t moved;
        char const* name;
    };
    Case const cases[] = {
        {0, 42, 1, "Move One"},     {1, 42, 5, "Move Five"},      {1, 3, 3, "Move Five"},
        {2, 42, 10, "Move Ten"},    {3, 42, 42, "Move Hundred"},  {3, 420, 100, "Move Hundred"},
        {4, 420, 420, "Move All"},  {0, 0, 0, "Move One"},        {4, -5, 0, "Move All"},
        {5, 42, 0, ""},             {-1, 42, 0, ""},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(std::to_string(each.step) + " of " + std::to_string(each.amount));
        EXPECT_EQ(stepAmount(each.step, each.amount), each.moved);
        EXPECT_EQ(stepName(each.step), each.name);
    }
}

// Five entries, of which the two with a zero count must not become lines. Empire 1's people and
// the units of design 5 both number 7, so only the ids tell those two lines apart.
game::Cargo mixedCargo() {
    game::Cargo cargo;
    cargo.population.push_back(game::PopulationGroup{game::EmpireId{0}, 40});
    cargo.population.push_back(game::PopulationGroup{game::EmpireId{1}, 7});
    cargo.population.push_back(game::PopulationGroup{game::EmpireId{2}, 0});
    cargo.units.push_back(game::UnitStack{5, 7});
    cargo.units.push_back(game::UnitStack{6, 0});
    return cargo;
}

TEST(CargoLines, RacesStayApartAndPeopleNeverMergeWithUnits) {
    JettisonLists const lists = cargoItems(mixedCargo());
    // A line reads design, empire, amount, with -1 for whichever id does not apply. People come
    // before units.
    EXPECT_EQ(lists.present, (std::vector<CargoItem>{{-1, 0, 40}, {-1, 1, 7}, {5, -1, 7}}));
    EXPECT_TRUE(lists.chosen.empty());
}

TEST(CargoLines, TheLastUnitsLeaveTheirLineAndJoinTheMatchingOne) {
    JettisonLists lists = cargoItems(mixedCargo());
    // The chosen side starts in the opposite order, units before people, so a move has to find its
    // match by the ids and not by the index.
    lists.chosen = {CargoItem{5, -1, 3}, CargoItem{-1, 1, 2}};

    // Ten is asked for but only 7 are there, so 3 + 7 makes 10 on the chosen side and the emptied
    // line disappears from the other.
    moveCargoItem(lists, true, 2, kStepTen);  // the last 7 units
    EXPECT_EQ(lists.present, (std::vector<CargoItem>{{-1, 0, 40}, {-1, 1, 7}}));
    EXPECT_EQ(lists.chosen, (std::vector<CargoItem>{{5, -1, 10}, {-1, 1, 2}}));

    moveCargoItem(lists, true, 0, kStepFive);  // a new kind is appended
    EXPECT_EQ(lists.chosen, (std::vector<CargoItem>{{5, -1, 10}, {-1, 1, 2}, {-1, 0, 5}}));
    EXPECT_EQ(lists.present.front().amount, 35);

    // With false the move runs from chosen to present. Index 1 is empire 1's 2 people, who rejoin
    // the 7 to make 9.
    moveCargoItem(lists, false, 1, kStepAll);  // and back
    EXPECT_EQ(lists.present, (std::vector<CargoItem>{{-1, 0, 35}, {-1, 1, 9}}));

    // The chosen list now has two lines, so index 9 is past its end, and 7 is no known step.
    // Either one must leave both lists as they were.
    JettisonLists const before = lists;
    moveCargoItem(lists, false, 9, kStepAll);
    moveCargoItem(lists, true, 0, 7);
    EXPECT_EQ(lists, before);
}

TEST(JettisonCommand, NamesTheVehicleOrTheColonysPlanetAndTheChosenLines) {
    // With nothing chosen there is no command at all, even though a vehicle and a planet are both
    // given.
    EXPECT_EQ(jettisonCommand({}, game::VehicleId{3}, game::ObjectId{4}), std::nullopt);

    // Both holders are passed and the vehicle wins, leaving the planet none. The lines are split
    // into people and units, each kind keeping its chosen order, so empire 1's 20 stay ahead of
    // empire 0's 2.
    std::vector<CargoItem> const chosen = {{-1, 1, 20}, {5, -1, 3}, {-1, 0, 2}};
    std::optional<game::cmd::JettisonCargo> const fromShip =
        jettisonCommand(chosen, game::VehicleId{3}, game::ObjectId{4});
    ASSERT_TRUE(fromShip.has_value());
    EXPECT_EQ(fromShip->vehicle, game::VehicleId{3});
    EXPECT_TRUE(fromShip->planet.isNone());
    ASSERT_EQ(fromShip->population.size(), 2U);
    EXPECT_EQ(fromShip->population[0], (game::PopulationGroup{game::EmpireId{1}, 20}));
    EXPECT_EQ(fromShip->population[1], (game::PopulationGroup{game::EmpireId{0}, 2}));
    ASSERT_EQ(fromShip->units.size(), 1U);
    EXPECT_EQ(fromShip->units[0], (game::UnitStack{5, 3}));

    std::optional<game::cmd::JettisonCargo> const fromColony =
        jettisonCommand(chosen, game::VehicleId::none(), game::ObjectId{4});
    ASSERT_TRUE(fromColony.has_value());
    EXPECT_EQ(fromColony->planet, game::ObjectId{4});
}

class Jettison : public shipstest::ShipsFixture {};

// Puts the same question to canJettisonFrom and, through a real command, to applyCommand, and
// expects one answer from both for every kind of holder.
TEST_F(Jettison, TheWindowRefusesWhatTheEngineRefuses) {
    std::int32_t const wasp = addDesign("Wasp", "Light Fighter", {"Dart Cannon"});
    game::VehicleId const group = build(wasp, 4);
    game::VehicleId const mothballed = ship(1).id;
    vehicle(mothballed).status = game::kVehicleMothballed;
    // Same design as the human's first ship, but owned by the computer, so the owner is what the
    // refusal has to rest on.
    game::VehicleId const theirs = rules.createVehicle(state, computer, ship(0).design, homePlace(), -1).id;
    // Every vehicle gets 5 people and the command asks for 2, so a refusal cannot come from a lack
    // of cargo.
    for (game::VehicleId const holder : {ship(0).id, mothballed, group, theirs}) {
        vehicle(holder).cargo.population.push_back(game::PopulationGroup{human, 5});
    }
    colony().cargo.units.push_back(game::UnitStack{wasp, 3});

    struct Case {
        char const* name;
        game::VehicleId vehicle;
        game::ObjectId planet;
        bool allowed;
    };
    // The unknown vehicle's id lies beyond the next one to be handed out, so no vehicle has it.
    Case const cases[] = {
        {"a ship", ship(0).id, game::ObjectId::none(), true},
        {"a mothballed ship", mothballed, game::ObjectId::none(), false},
        {"a unit group", group, game::ObjectId::none(), false},
        {"another's ship", theirs, game::ObjectId::none(), false},
        {"an unknown vehicle", game::VehicleId{state.next_vehicle_id + 3}, game::ObjectId::none(), false},
        {"the colony", game::VehicleId::none(), home, true},
        {"another's colony", game::VehicleId::none(), testing::firstColonyOf(state, computer), false},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(canJettisonFrom(rules, state, human, each.vehicle, each.planet), each.allowed);
        // A vehicle drops 2 of the people loaded above, while a colony drops one of its 3 units.
        std::vector<CargoItem> const chosen =
            each.vehicle.isNone() ? std::vector<CargoItem>{{wasp, -1, 1}}
                                  : std::vector<CargoItem>{{-1, human.value, 2}};
        std::optional<game::cmd::JettisonCargo> const command = jettisonCommand(chosen, each.vehicle, each.planet);
        ASSERT_TRUE(command.has_value());
        // The command runs on a copy, so a jettison that succeeds does not change the cargo the
        // later cases start from.
        game::GameState copy = state;
        game::CommandResult const result = game::applyCommand(rules, copy, human, *command);
        EXPECT_EQ(result.ok, each.allowed) << result.text;
    }
}

TEST(ConversionList, StepsAddUpAndToggle) {
    ConversionList list;
    EXPECT_EQ(list.step, 1000);
    // A line reads from, into, amount, and adds merge only when both ends match. The first two
    // adds give 2000 of resource 1 into 0. Changing the target then starts a new line for the same
    // resource.
    list.add(1);
    list.add(1);
    list.into = 2;
    list.add(1);
    list.toggleStep(10000);
    list.add(0);
    EXPECT_EQ(list.lines, (std::vector<ConversionLine>{{1, 0, 2000}, {1, 2, 1000}, {0, 2, 10000}}));

    list.toggleStep(10000);
    EXPECT_EQ(list.step, 1000);  // pressed twice
    list.toggleStep(10000);
    list.toggleStep(100000);
    EXPECT_EQ(list.step, 100000);  // straight from one toggle to the other

    ConversionList small;
    // Taking a step of 1000 from 500 removes the line instead of going below zero, and index 7 is
    // ignored. The last call therefore finds the second line at index 0 and cuts 2500 to 1500.
    small.lines = {{0, 1, 500}, {2, 1, 2500}};
    small.takeStep(0);
    small.takeStep(7);
    small.takeStep(0);
    EXPECT_EQ(small.lines, (std::vector<ConversionLine>{{2, 1, 1500}}));
}

TEST(ConversionList, OrdersAreTheEnginesForEachLineInTurn) {
    ConversionList list;
    // Resource numbers 0, 1 and 2 stand for minerals, organics and radioactives, as the expected
    // orders show. The two lines give three orders in all, so a single line can need more than
    // one.
    list.lines = {{0, 1, 70000}, {2, 0, 1000}};
    game::OrderList expected = game::convertResourcesOrders(game::Resource::Minerals, game::Resource::Organics, 70000);
    game::OrderList const second =
        game::convertResourcesOrders(game::Resource::Radioactives, game::Resource::Minerals, 1000);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(conversionOrders(list), expected);
    EXPECT_EQ(expected.size(), 3U);
    EXPECT_TRUE(conversionOrders(ConversionList{}).empty());
}

class Conversion : public shipstest::ShipsFixture {};

TEST_F(Conversion, OnlyTheEmpiresColonyWithAConverterConverts) {
    // Whether or not the fixture's colony can already convert, the window has to agree with the
    // rules before the facility is added.
    EXPECT_EQ(colonyCanConvert(rules, state, human, home), rules.canConvertResources(state, colony()));
    colony().facilities.push_back(facility("Matter Converter"));
    // The converter has to work for the owner first, or the refusals below would prove nothing
    // about ownership or bad ids.
    ASSERT_TRUE(rules.canConvertResources(state, colony()));
    EXPECT_TRUE(colonyCanConvert(rules, state, human, home));
    EXPECT_FALSE(colonyCanConvert(rules, state, computer, home));
    // The first index past the last colony must be refused without being looked up in the list.
    game::ObjectId const pastTheSlots{static_cast<std::int32_t>(state.colonies.size())};
    EXPECT_FALSE(colonyCanConvert(rules, state, human, pastTheSlots));
    EXPECT_FALSE(colonyCanConvert(rules, state, human, game::ObjectId::none()));
}

}  // namespace
}  // namespace vastrel::client::classic
