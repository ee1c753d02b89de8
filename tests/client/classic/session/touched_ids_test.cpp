// What a command touches, on a game whose human has a fleet of its two ships
// with one of them away from the fleet's place, and a colony.

#include "client/classic/session/touched_ids.h"

#include "game/commands/dispatch/command_entry.h"
#include "game/model/fleet.h"

#include "client/classic/session_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client::classic::testing {
namespace {

using game::ObjectId;
using game::VehicleId;
namespace cmd = game::cmd;

// Checks which vehicles and objects touchedBy reports for a command, on a sample game that SetUp
// arranges anew for each test. The fleet is formed first and one of its ships moved afterwards, so
// the fleet still lists both while only one is at its place. That difference separates commands
// that touch the listed members from those that touch the present ones. The second test runs over
// the commands by index, in their default state, and expects nothing touched.
class TouchedIdsTest : public ::testing::Test {
protected:
    game::GameState state = sampleGame({kHuman, kComputer}, true);
    game::EmpireId const human{0};
    VehicleId near;
    VehicleId away;
    game::FleetId fleet;
    ObjectId colony;

    void SetUp() override {
        std::vector<VehicleId> const ships = vehiclesOf(state, human);
        ASSERT_EQ(ships.size(), 2U);
        near = ships[0];
        away = ships[1];
        cmd::CreateFleet formed;
        formed.members = ships;
        // Goes through the game's own command path as a player's order, so the fleet is one the
        // rules accept; the new fleet is then the last in the list.
        ASSERT_TRUE(game::applyFromOutside(*sharedSampleRules(), state, human, formed, game::CommandSource::Player).ok);
        fleet = state.fleets.back().id;
        // One sector to the side is enough: away remains a listed member but no longer counts as
        // present.
        state.findVehicle(away)->location.sector.x += 1;
        colony = firstColonyOf(state, human);
        ASSERT_TRUE(colony.isSome());
    }
};

TEST_F(TouchedIdsTest, EachCommandTouchesWhatItsRowSays) {
    // An id the state has no vehicle for. Orders given to it directly still report it, while
    // tagged orders leave it out.
    VehicleId const missing{9999};
    cmd::SetOrders vehicleOrders;
    vehicleOrders.vehicle = near;
    cmd::SetOrders fleetOrders;
    fleetOrders.fleet = fleet;
    cmd::SetOrders colonyOrders;
    colonyOrders.planet = colony;
    cmd::SetOrders missingOrders;
    missingOrders.vehicle = missing;
    cmd::SetMinister fleetMinister;
    fleetMinister.fleet = fleet;
    // Names a vehicle, a fleet and a planet as well, yet is expected to touch nothing: empire_wide
    // overrules the single targets.
    cmd::SetMinister wholeEmpire;
    wholeEmpire.empire_wide = true;
    wholeEmpire.vehicle = near;
    wholeEmpire.fleet = fleet;
    wholeEmpire.planet = colony;
    cmd::SetMinister single;
    single.vehicle = away;
    single.planet = colony;
    cmd::TransferCargo unload;
    unload.from_vehicle = near;
    unload.to_planet = colony;
    cmd::QueueAdd colonyQueue;
    colonyQueue.target.planet = colony;
    // With both a planet and a vehicle as target, the queue counts as the vehicle's, and the
    // colony is not reported.
    cmd::QueueFlags yardQueue;
    yardQueue.target.planet = colony;
    yardQueue.target.vehicle = near;
    cmd::CreateFleet formed;
    // The none in the middle is dropped and the order of the others kept: {away, none, near} gives
    // {away, near}.
    formed.members = {away, VehicleId::none(), near};
    // The tagged ship is the one away from the fleet, so it gives way to its present mate, near;
    // the fleet then adds near again. Hence {near, near}, without away.
    cmd::CloakVehicles cloak;
    cloak.vehicles = {away};
    cloak.fleet = fleet;
    cmd::OrderTagged tagged;
    tagged.vehicles = {near, missing};
    cmd::Scrap scrap;
    scrap.facility_planet = colony;
    scrap.facility_slot = 0;
    struct Case {
        char const* label;
        cmd::Command command;
        std::vector<VehicleId> vehicles;
        std::vector<ObjectId> objects;
    };
    // The expected lists keep order and repeats: a vehicle's orders give the vehicle first and
    // then its fleet's members, so near stands twice.
    std::vector<Case> const cases = {
        {"orders of a fleet's vehicle: it and the fleet's listed members", vehicleOrders, {near, near, away}, {}},
        {"orders of a fleet: its listed members", fleetOrders, {near, away}, {}},
        {"a colony's orders", colonyOrders, {}, {colony}},
        {"orders of a vehicle the state lacks", missingOrders, {missing}, {}},
        {"a fleet's minister: its present members", fleetMinister, {near}, {}},
        {"the whole empire's minister", wholeEmpire, {}, {}},
        {"a vehicle's and a colony's minister", single, {away}, {colony}},
        {"cargo from a ship to a planet", unload, {near}, {colony}},
        {"a colony's queue", colonyQueue, {}, {colony}},
        {"a space yard's queue", yardQueue, {near}, {}},
        {"a new fleet of the vehicles it lists", formed, {away, near}, {}},
        {"disbanding: the listed members", cmd::DisbandFleet{fleet}, {near, away}, {}},
        {"cloaking: the tagged with their present mates, then the fleet's present members", cloak, {near, near}, {}},
        {"tagged orders: the empire's tagged with their present mates", tagged, {near}, {}},
        {"scrapping a facility", scrap, {}, {colony}},
        {"renaming a planet", cmd::Rename{VehicleId::none(), {}, cmd::kNoIndex, colony, "New"}, {}, {colony}},
        {"a colony's cloak", cmd::CloakColony{colony, true}, {}, {colony}},
        {"firing on a vehicle", cmd::FireOn{away}, {away}, {}},
        {"a system note", cmd::SetSystemNote{game::SystemId{0}, "Home"}, {}, {}},
        {"an answer to an Attack Sector question", cmd::EnterSector{near, fleet, {}, true, {near}}, {}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(touchedBy(state, human, c.command), (TouchedIds{c.vehicles, c.objects}));
    }
}

// A command's own ids are none until a window fills them in: none is ever
// noted, whichever alternative it is.
TEST_F(TouchedIdsTest, NoAlternativeTouchesAnIdThatIsNone) {
    // Goes by index over the whole command list, so a newly added command is covered without a new
    // row here.
    for (std::size_t index = 0; index < game::cmd::kCommandCount; ++index) {
        SCOPED_TRACE(std::string(game::cmd::commandNameAt(index)));
        std::optional<cmd::Command> const command = cmd::defaultCommand(index);
        // Must stop the test on failure, as the next line reads the optional.
        ASSERT_TRUE(command);
        EXPECT_EQ(touchedBy(state, human, *command), TouchedIds{});
    }
}

}  // namespace
}  // namespace vastrel::client::classic::testing
