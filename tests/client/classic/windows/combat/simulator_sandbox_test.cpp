// The simulator's sandbox over the simulator engine tests' real game: the
// sandbox's game as the transfer windows get it, the results taken back
// into the field, the seam the transfer windows draw through, and that
// neither the real game nor the user folder ever changes.

#include "core/text_encoding.h"
#include "support/this_process.h"
#include "client/classic/windows/combat/sandbox_opening.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/combat/simulator_field.h"
#include "client/classic/windows/parts/simulator_sandbox.h"

#include "game/codec/state_digest.h"
#include "game/commands/records/command.h"
#include "game/simulator/simulation.h"
#include "game/simulator/simulator_fixture.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::combat::SimulatorFleet;
using game::combat::SimulatorSetup;
using game::simtest::kRed;

// Each test plays the simulator window's part: it opens a sandbox over a field, submits commands
// to the sandbox's own session and takes the results back into the field. The session here holds
// the real game, whose digest is compared at the end of every test. The sandbox itself is not a
// member but is reached through free functions, so it has to be dropped explicitly.
struct Sandbox : game::simtest::SimulatorTest {
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
    std::vector<std::pair<ScreenId, ScreenArgs>> opened;
    std::uint64_t digest = 0;
    // Twenty-five holds: room for two troops.
    std::int32_t barge = named(
        addDesign(game::battletest::kShip, std::vector<std::int32_t>(25, game::battletest::kHold), kRed), "Barge", 0);

    // The member initialisers run first, so the Barge is already among the designs when the
    // session is made and the digest taken. A design added after that would be missing from the
    // session.
    Sandbox() {
        session = std::make_unique<ClassicSession>(rulesHeld, state, kRed, SessionMode::Local);
        ui.session = session.get();
        // No window is really opened: each request is only recorded, for the tests to read its
        // screen and arguments.
        ui.opener = [this](ScreenId id, ScreenArgs args) { opened.emplace_back(id, std::move(args)); };
        digest = game::stateDigest(session->state);
    }
    // The sandbox outlives any one test unless dropped. This body runs before the members are
    // destroyed, so the session and context still exist when the sandbox goes.
    ~Sandbox() override { dropSimulatorSandbox(); }
    // Runs before the destructor, while the session is still there. A test that replaces the
    // session must take the digest again, or this compares two different games.
    void TearDown() override { EXPECT_EQ(game::stateDigest(session->state), digest) << "the real game changed"; }

    game::GameState const& real() const { return session->state; }

    // Items on three sides: a warship and the homeworld, a barge and five
    // fighters, the enemy's warship.
    SimulatorSetup threeSides() const {
        SimulatorSetup field = defaultSimulatorField(kRed);
        // Tests address these by index: 0 the warship, 1 the homeworld, 2 the barge, 3 the
        // fighters, 4 the enemy's warship. Add new items at the end.
        field.items = {ships(redShip, 0), samplePlanet(terra, 0), ships(barge, 1), ships(redFighter, 1, 5),
                       ships(blueShip, 2)};
        return field;
    }

    // Both accessors need an open sandbox, since simulatorSandbox() is null before the first
    // opening and after a drop. The references end with that sandbox, so fetch them again after
    // opening another.
    ClassicSession& sandboxSession() { return *simulatorSandbox()->session; }
    SandboxState const& sandboxState() { return simulatorSandbox()->state; }

    // Turns a field item's index into the id of its vehicle in the sandbox's game, the first one
    // if the item stands for several. An item without vehicles makes at() throw, which fails the
    // test.
    std::int32_t itemVehicle(std::size_t item) {
        return sandboxState().simulation.itemVehicles.at(item).at(0).value;
    }
};

// Keeps the carriers' order, so one comparison checks both their sides and their sequence.
std::vector<std::int32_t> sidesOf(std::vector<SandboxCarrier> const& carriers) {
    std::vector<std::int32_t> sides;
    for (SandboxCarrier const& carrier : carriers) sides.push_back(carrier.side);
    return sides;
}

TEST_F(Sandbox, ForCargoOneEmpireHoldsEverythingWithAStorehouse) {
    // Side 2 is asked for on purpose, to show that cargo mode does not take it.
    SandboxState const made = buildSandboxState(*rulesHeld, real(), threeSides(), 2, SandboxMode::Cargo);
    EXPECT_EQ(made.side, 0) << "cargo is always the first side's";
    game::EmpireId const holder = made.simulation.sideEmpires.at(0);
    EXPECT_EQ(made.sideEmpire, holder.value);
    game::GameState const& game = made.simulation.state;
    for (game::Vehicle const& vehicle : game.vehicles) {
        // Only what stands at the simulation's location belongs to the field; vehicles elsewhere
        // are not looked at.
        if (vehicle.location == made.simulation.location) {
            EXPECT_EQ(vehicle.owner, holder) << vehicle.name;
        }
    }
    game::ObjectId const home = made.simulation.itemObjects.at(1);
    ASSERT_NE(game.findColony(home), nullptr);
    EXPECT_EQ(game.findColony(home)->owner, holder);
    EXPECT_FALSE(game.options.simultaneous) << "transfers take effect at once";
    EXPECT_EQ(game.player_turn.empire, holder);
    EXPECT_EQ(game.player_turn.started, 1);

    // One empire owns everything, so the owner no longer tells the sides apart. The carriers keep
    // each item's side from the field, in item order.
    EXPECT_EQ(sidesOf(made.carriers), (std::vector<std::int32_t>{0, 0, 1, 1, 2}));
    EXPECT_EQ(made.carriers[1].object, home.value);
    EXPECT_EQ(made.carriers[3].vehicle, made.simulation.itemVehicles.at(3).at(0).value) << "the fighters' group";

    ASSERT_NE(made.storehouse, -1);
    // One id serves for both the object and its colony, as the two lookups below show.
    EXPECT_EQ(made.storehouseColony, made.storehouse);
    EXPECT_EQ(made.vehicle, -1) << "the window starts from the Storehouse";
    game::Object const* const storehouse = game.findObject(game::ObjectId{made.storehouse});
    ASSERT_NE(storehouse, nullptr);
    EXPECT_EQ(storehouse->name, "Storehouse");
    EXPECT_EQ(storehouse->location(), made.simulation.location);
    game::Colony const* const stock = game.findColony(game::ObjectId{made.storehouse});
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->owner, holder);
    EXPECT_EQ(stock->homeworld, 0);
    EXPECT_TRUE(stock->queue.items.empty());
    EXPECT_EQ(stock->queue.emergency_turns, 0);
    // Red's unit designs by name (Blue's troops were never seen), and the
    // homeworld's people with ten thousand of the side's beside them.
    EXPECT_EQ(stock->cargo.units, (game::UnitStacks{{redFighterII, 1000}, {redMine, 1000}, {redTroop, 1000},
                                                    {redFighter, 1000}}));
    EXPECT_EQ(stock->population,
              (game::PopulationGroups{game::PopulationGroup{kRed, 500}, game::PopulationGroup{holder, 10000}}));
    // Room is not what stops a transfer into the Storehouse, even on top of its large stock.
    EXPECT_GE(rulesHeld->colonyCargoCapacity(game, *stock), 500000000);
}

TEST_F(Sandbox, WithoutAColonyThereIsNoStorehouseAndTheWindowStartsFromAShip) {
    // The session was made before this change, so it is built again from the state without the
    // colony. The context must then point to the new session, as the old one is destroyed, and the
    // digest is taken anew for TearDown.
    state.colonies[static_cast<std::size_t>(terra.value)].reset();
    session = std::make_unique<ClassicSession>(rulesHeld, state, kRed, SessionMode::Local);
    ui.session = session.get();
    digest = game::stateDigest(session->state);
    SimulatorSetup field = defaultSimulatorField(kRed);
    // The fighters come first but are passed over as units. The base at index 1 is taken, ahead of
    // the ship behind it.
    field.items = {ships(redFighter, 0, 3), ships(redBase, 0), ships(redShip, 0)};
    SandboxState const made = buildSandboxState(*rulesHeld, real(), field, 0, SandboxMode::Cargo);
    EXPECT_EQ(made.storehouse, -1);
    EXPECT_EQ(made.storehouseColony, -1);
    EXPECT_EQ(made.vehicle, made.simulation.itemVehicles.at(1).at(0).value) << "the first ship or base";
}

TEST_F(Sandbox, CargoMovedGoesBackToEachItemOnItsOwnSide) {
    SimulatorSetup field = threeSides();
    // Text left from an earlier failure, to show that a successful opening clears it.
    std::string message = "old";
    ASSERT_TRUE(openSimulatorSandbox(ui, field, 2, SandboxMode::Cargo, message));
    EXPECT_EQ(message, "");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, ScreenId::CargoTransfer);
    EXPECT_EQ(opened[0].second.text, "simulator");
    // The window gets the Storehouse as its object; -1 for vehicle and fleet means that neither is
    // chosen.
    EXPECT_EQ(opened[0].second.object, sandboxState().storehouse);
    EXPECT_EQ(opened[0].second.vehicle, -1);
    EXPECT_EQ(opened[0].second.fleet, -1);

    ClassicSession& inside = sandboxSession();
    // The sandbox's session keeps no files, whatever the real session does.
    EXPECT_EQ(inside.files, SessionFiles::None);
    EXPECT_EQ(inside.empire.value, sandboxState().sideEmpire);
    game::ObjectId const storehouse{sandboxState().storehouse};
    game::ObjectId const home = sandboxState().simulation.itemObjects.at(1);
    game::cmd::TransferCargo people;
    people.from_planet = home;
    // Item 2 is the barge, on side 1. The transfer passes only because one empire owns everything
    // in here.
    people.to_vehicle = game::VehicleId{itemVehicle(2)};
    people.population_race = game::EmpireId{sandboxState().sideEmpire};
    people.amount = 4;
    game::CommandResult const boarded = inside.submit(people);
    ASSERT_TRUE(boarded.ok) << boarded.text;
    game::cmd::TransferCargo troops;
    troops.from_planet = storehouse;
    // The same barge again: its 25 holds take the 4 people and this one troop together.
    troops.to_vehicle = game::VehicleId{itemVehicle(2)};
    troops.unit_design = static_cast<std::uint32_t>(redTroop);
    troops.amount = 1;
    game::CommandResult const loaded = inside.submit(troops);
    ASSERT_TRUE(loaded.ok) << loaded.text;

    // What is left on the fighters' group stays in the sandbox.
    game::GameState after = inside.state;
    // Edited in a copy and not by a command, so that the group surely holds troops when the
    // results are taken. The field must still not get them.
    after.findVehicle(game::VehicleId{itemVehicle(3)})->cargo.units = {game::UnitStack{redTroop, 4}};
    // Works from the state it is handed and finds each item's vehicle or planet through the
    // sandbox's own lists. The field must therefore have the same items in the same order as when
    // the sandbox was opened.
    applySandboxResults(*rulesHeld, sandboxState(), after, field);

    std::vector<std::int32_t> sides;
    for (game::combat::SimulatorItem const& item : field.items) sides.push_back(item.side);
    EXPECT_EQ(sides, (std::vector<std::int32_t>{0, 0, 1, 1, 2})) << "every item keeps its side";
    EXPECT_EQ(field.items[2].cargoUnits, (game::UnitStacks{{redTroop, 1}})) << "real design ids";
    ASSERT_EQ(field.items[2].people.size(), 1u);
    EXPECT_EQ(field.items[2].people[0].side, 0) << "the first side's race";
    EXPECT_EQ(field.items[2].people[0].amount, 4);
    EXPECT_FALSE(field.items[2].cargoEdited) << "a ship's cargo is its own anyway";
    // Empty cargo alone could not tell a planet left as it is in the game from one emptied here;
    // the flag does.
    EXPECT_TRUE(field.items[1].cargoUnits.empty());
    EXPECT_TRUE(field.items[1].cargoEdited) << "the homeworld's cargo is the field's now";
    EXPECT_TRUE(field.items[1].peopleEdited);
    ASSERT_EQ(field.items[1].people.size(), 1u);
    EXPECT_EQ(field.items[1].people[0].side, 0);
    // The homeworld had 500 and 4 boarded the barge, which leaves 496.
    EXPECT_EQ(field.items[1].people[0].amount, 496);
    EXPECT_TRUE(field.items[3].cargoUnits.empty()) << "a unit group gives nothing back";
    EXPECT_TRUE(field.items[0].cargoUnits.empty());
    EXPECT_TRUE(field.items[0].people.empty());
    // An empty text means that the check found nothing wrong.
    EXPECT_EQ(game::combat::checkSimulatorSetup(*rulesHeld, real(), field), "") << "the field can still be fought";
}

TEST_F(Sandbox, FleetsOfOneSideAreMadeAgainAndTheOthersSurvive) {
    SimulatorSetup field = defaultSimulatorField(kRed);
    // Side 2's fleet stands between the two others on purpose: taking it out moves Raiders from
    // index 2 to 1, and the items that point there must follow. Items name their fleet by its
    // index in this list.
    field.fleets = {SimulatorFleet{0, "Home Guard", 0, 1}, SimulatorFleet{2, "Old Guard", 0, 0},
                    SimulatorFleet{1, "Raiders", 0, 0}};
    field.items = {ships(redShip, 0), ships(redShip, 2), ships(redShip, 2), ships(redHauler, 2),
                   ships(blueShip, 1), ships(redFighter, 2, 4)};
    field.items[0].fleet = 0;
    field.items[1].fleet = 1;
    field.items[4].fleet = 2;
    std::string message;
    ASSERT_TRUE(openSimulatorSandbox(ui, field, 2, SandboxMode::Fleets, message)) << message;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, ScreenId::FleetTransfer);
    EXPECT_EQ(opened[0].second.text, "simulator");
    EXPECT_EQ(opened[0].second.object, -1);
    EXPECT_EQ(opened[0].second.vehicle, itemVehicle(1)) << "the side's first ship";
    EXPECT_EQ(simulatorCargoSandbox(), nullptr) << "no cargo set-up for fleets";

    ClassicSession& inside = sandboxSession();
    EXPECT_EQ(sandboxState().side, 2);
    game::cmd::CreateFleet strike;
    strike.name = "Strike";
    // Items 2 and 3 are side 2's other warship and its hauler. Item 1 stays behind in Old Guard,
    // so that side ends with two fleets.
    strike.members = {game::VehicleId{itemVehicle(2)}, game::VehicleId{itemVehicle(3)}};
    strike.location = sandboxState().simulation.location;
    game::CommandResult const made = inside.submit(strike);
    ASSERT_TRUE(made.ok) << made.text;
    applySandboxResults(*rulesHeld, sandboxState(), inside.state, field);

    // The other sides' fleets come first, in their old order, and side 2's are appended as the
    // sandbox left them.
    ASSERT_EQ(field.fleets.size(), 4u);
    EXPECT_EQ(field.fleets[0], (SimulatorFleet{0, "Home Guard", 0, 1}));
    EXPECT_EQ(field.fleets[1], (SimulatorFleet{1, "Raiders", 0, 0}));
    EXPECT_EQ(field.fleets[2].side, 2);
    EXPECT_EQ(field.fleets[2].name, "Old Guard");
    EXPECT_EQ(field.fleets[3].side, 2);
    EXPECT_EQ(field.fleets[3].name, "Strike");
    std::vector<std::int32_t> fleets;
    for (game::combat::SimulatorItem const& item : field.items) fleets.push_back(item.fleet);
    // Item 0 keeps 0, item 1 goes from 1 to 2 with Old Guard, items 2 and 3 join Strike at 3, and
    // item 4 follows Raiders from 2 to 1. The fighters stay without a fleet, -1.
    EXPECT_EQ(fleets, (std::vector<std::int32_t>{0, 2, 3, 3, 1, -1}));
    EXPECT_EQ(game::combat::checkSimulatorSetup(*rulesHeld, real(), field), "");
}

TEST_F(Sandbox, AnEmptyFieldOpensNothing) {
    std::string message;
    // A refusal has to leave nothing half open: no window is asked for and no sandbox remains.
    EXPECT_FALSE(openSimulatorSandbox(ui, defaultSimulatorField(kRed), 0, SandboxMode::Cargo, message));
    EXPECT_EQ(message, "Add some items first.");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(simulatorSandbox(), nullptr);
}

TEST_F(Sandbox, TheTransferWindowsDrawOnTheSandboxAndOpenOnlyTheShipsWindowOutside) {
    int ran = 0;
    ScreenArgs view;
    view.text = "view";
    // Stands in for a transfer window's drawing: it uses the inner context, asks for four screens
    // and leaves a tag and a window id behind.
    auto const body = [&](UiContext& inner) {
        ++ran;
        EXPECT_EQ(inner.session, simulatorSandbox()->session.get());
        // Of the four requests only this one may reach the outer opener. The others show that
        // neither the Ships screen without the view text nor the view text with another screen is
        // enough.
        inner.openScreen(ScreenId::Ships, view);
        inner.openScreen(ScreenId::Ships, ScreenArgs{});
        inner.openScreen(ScreenId::CargoTransfer, view);
        inner.openScreen(ScreenId::Designs, ScreenArgs{});
        inner.tags.push_back(TagRecord{"cargo-transfer:list", ImVec2(1, 2), ImVec2(3, 4)});
        inner.windowTagged = true;
        inner.windowId = 77;
        return true;
    };
    EXPECT_FALSE(drawInSimulatorSandbox(ui, body)) << "no sandbox";
    EXPECT_EQ(ran, 0);

    std::string message;
    ASSERT_TRUE(openSimulatorSandbox(ui, threeSides(), 0, SandboxMode::Cargo, message));
    // Opening the sandbox has itself recorded the cargo window, which would spoil the count below.
    opened.clear();
    // A tag from before the call, to show that the inner tags are appended to the outer ones and
    // do not replace them.
    ui.tags.push_back(TagRecord{"window:combat-simulator", ImVec2(0, 0), ImVec2(9, 9)});
    ASSERT_NE(simulatorCargoSandbox(), nullptr);
    EXPECT_EQ(simulatorCargoSandbox()->carriers, sandboxState().carriers);
    EXPECT_EQ(simulatorCargoSandbox()->storehouseColony, sandboxState().storehouseColony);
    EXPECT_TRUE(drawInSimulatorSandbox(ui, body));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ui.session, session.get()) << "the outer context keeps the real game";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, ScreenId::Ships);
    EXPECT_EQ(opened[0].second.text, "view");
    ASSERT_EQ(ui.tags.size(), 2u);
    EXPECT_EQ(ui.tags[0].text, "window:combat-simulator");
    EXPECT_EQ(ui.tags[1].text, "cargo-transfer:list");
    // The window's marks are carried out along with the tags, so the outer context knows which
    // window the body drew.
    EXPECT_TRUE(ui.windowTagged);
    EXPECT_EQ(ui.windowId, 77u);

    // Closing and dropping are two steps. Closing stops the drawing but keeps the sandbox's state,
    // and only the drop makes the pointer null.
    closeSimulatorSandbox();
    EXPECT_NE(simulatorSandbox(), nullptr) << "kept for the simulator to take its results";
    EXPECT_EQ(simulatorCargoSandbox(), nullptr);
    EXPECT_FALSE(drawInSimulatorSandbox(ui, body)) << "the window closes";
    EXPECT_EQ(ran, 1);
    dropSimulatorSandbox();
    closeSimulatorSandbox();  // a window closing after the drop
    EXPECT_EQ(simulatorSandbox(), nullptr);
}

TEST_F(Sandbox, ASecondSandboxReplacesTheFirstAndItsSession) {
    std::string message;
    ASSERT_TRUE(openSimulatorSandbox(ui, threeSides(), 0, SandboxMode::Cargo, message));
    // A probe for the session's lifetime: the callback holds a second reference, so the count is 2
    // while the first session lives and falls to 1 once it is destroyed.
    auto const alive = std::make_shared<int>(0);
    sandboxSession().onTurnBegins = [held = alive] {};
    // Opened without closing or dropping the first, and in the other mode, so that the mode read
    // below can only come from the new one.
    ASSERT_TRUE(openSimulatorSandbox(ui, threeSides(), 1, SandboxMode::Fleets, message));
    EXPECT_EQ(alive.use_count(), 1) << "the first session is gone";
    EXPECT_EQ(sandboxState().mode, SandboxMode::Fleets);
    dropSimulatorSandbox();
    EXPECT_EQ(simulatorSandbox(), nullptr);
}

TEST_F(Sandbox, NothingOfTheSandboxReachesTheUserFolder) {
    test::TempFolder temp;
    std::filesystem::path const folder = temp.folder("user");
    // Set before the sandbox opens, so that its session is made with this folder already in force.
    vastrel::test::setVariable("VASTREL_USER_DIR", vastrel::core::pathToUtf8(folder));
    int offered = 0;
    std::string message;
    SimulatorSetup field = threeSides();
    field.items[0].count = 3;
    ASSERT_TRUE(openSimulatorSandbox(ui, field, 0, SandboxMode::Cargo, message));
    ClassicSession& inside = sandboxSession();
    // Both hooks only count, so a save or history record that is offered shows up even if it would
    // never have reached the disk.
    inside.autosaveHook = [&](game::GameState const&) { ++offered; };
    inside.historyHook = [&](game::TurnResult const&) { ++offered; };
    // An interval of one turn, so that the single turn ended below is not passed over merely
    // because no autosave was due.
    inside.state.options.autosave_turns = 1;
    game::cmd::TransferCargo move;
    move.from_planet = game::ObjectId{sandboxState().storehouse};
    move.to_vehicle = game::VehicleId{itemVehicle(2)};
    move.population_race = inside.empire;
    move.amount = 1;
    EXPECT_TRUE(inside.submit(move).ok);
    // Even a turn ended in there, which no window offers, writes nothing.
    inside.endTurn();
    // The variable belongs to the whole process. Unsetting it keeps later tests from being pointed
    // at this temporary folder.
    vastrel::test::setVariable("VASTREL_USER_DIR", std::nullopt);
    EXPECT_EQ(offered, 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << folder;
}

}  // namespace
}  // namespace vastrel::client::classic
