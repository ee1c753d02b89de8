// The turn's touched vehicles and colonies of a game played elsewhere, and
// the minister flags they send once the empire's computer control changed.

#include "client/classic/session/classic_session.h"

#include "game/commands/dispatch/command_entry.h"
#include "game/model/empire.h"
#include "game/model/fleet.h"

#include "client/classic/session_fixture.h"

#include <gtest/gtest.h>

#include <variant>

namespace vastrel::client::classic::testing {
namespace {

using game::VehicleId;
namespace cmd = game::cmd;

cmd::Command ministerOf(VehicleId vehicle, bool on) {
    cmd::SetMinister flag;
    flag.vehicle = vehicle;
    flag.on = on;
    return flag;
}

cmd::Command ministerOf(game::ObjectId planet, bool on) {
    cmd::SetMinister flag;
    flag.planet = planet;
    flag.on = on;
    return flag;
}

// The commands after the first `from` of the turn.
std::vector<cmd::Command> since(ClassicSession const& session, std::size_t from) {
    return {session.turnCommands.begin() + static_cast<std::ptrdiff_t>(from), session.turnCommands.end()};
}

// A simultaneous game of a human with two ships and a computer; with
// `fleet`, the ships form one before the session is made.
struct ElsewhereGame {
    std::unique_ptr<ClassicSession> session;
    VehicleId first;
    VehicleId second;
    game::FleetId fleet;
    game::ObjectId colony;

    ElsewhereGame(SessionMode mode, bool withFleet) {
        game::GameState state = sampleGame({kHuman, kComputer}, true);
        std::vector<VehicleId> const ships = vehiclesOf(state, game::EmpireId{0});
        first = ships.at(0);
        second = ships.at(1);
        if (withFleet) {
            cmd::CreateFleet formed;
            formed.members = ships;
            if (!game::applyFromOutside(*sharedSampleRules(), state, game::EmpireId{0}, formed, game::CommandSource::Player)
                     .ok) {
                throw std::runtime_error("the fleet was not formed");
            }
            fleet = state.fleets.back().id;
        }
        colony = firstColonyOf(state, game::EmpireId{0});
        session = makeSession(std::move(state), game::EmpireId{0}, mode);
    }

    [[nodiscard]] cmd::Command ordersOf(VehicleId vehicle) const {
        cmd::SetOrders orders;
        orders.vehicle = vehicle;
        return orders;
    }
};

TEST(ClassicSessionTouched, AGameHereNotesNothingAndOneElsewhereEachIdOnce) {
    for (SessionMode const mode : {SessionMode::Local, SessionMode::Hotseat, SessionMode::Network,
                                   SessionMode::PlayByEmail}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ElsewhereGame game(mode, true);
        ClassicSession& session = *game.session;
        cmd::QueueFlags queue;
        queue.target.planet = game.colony;
        for (cmd::Command const& command : {game.ordersOf(game.second), game.ordersOf(game.first), cmd::Command{queue},
                                            cmd::Command{queue}, game.ordersOf(game.second)}) {
            ASSERT_TRUE(session.submit(command).ok);
        }
        bool const elsewhere = mode == SessionMode::Network || mode == SessionMode::PlayByEmail;
        std::vector<VehicleId> const vehicles = {game.second, game.first};
        std::vector<game::ObjectId> const objects = {game.colony};
        EXPECT_EQ(session.touchedVehicles, elsewhere ? vehicles : std::vector<VehicleId>{});
        EXPECT_EQ(session.touchedObjects, elsewhere ? objects : std::vector<game::ObjectId>{});
        EXPECT_FALSE(session.ministerResend);
        EXPECT_TRUE(session.ministerSentVehicles.empty());
        EXPECT_EQ(session.turnCommands.size(), 5U) << "nothing is sent by itself";

        // A refused command notes nothing.
        cmd::SetOrders foreign;
        foreign.vehicle = VehicleId{9999};
        EXPECT_FALSE(session.submit(foreign).ok);
        EXPECT_EQ(session.touchedVehicles.size(), elsewhere ? 2U : 0U);

        session.clearTurnCommands();
        EXPECT_TRUE(session.turnCommands.empty());
        EXPECT_TRUE(session.touchedVehicles.empty());
        EXPECT_TRUE(session.touchedObjects.empty());
    }
}

// Once computer control went on, every touched vehicle and colony sends its
// present flag once: those touched before at the change, those touched later
// with their first command, none a second time.
TEST(ClassicSessionTouched, AfterComputerControlChangedEachOwnVehicleAndColonySendsItsFlagOnce) {
    for (SessionMode const mode : {SessionMode::Network, SessionMode::PlayByEmail}) {
        SCOPED_TRACE(mode == SessionMode::Network ? "network" : "play-by-e-mail");
        ElsewhereGame game(mode, false);
        ClassicSession& session = *game.session;
        ASSERT_TRUE(session.submit(game.ordersOf(game.first)).ok);
        std::vector<cmd::Command> told;
        session.onCommand = [&](cmd::Command const& command) { told.push_back(command); };

        session.setComputerControl({{game::EmpireId{0}, true}});
        ASSERT_EQ(session.turnCommands.size(), 4U);
        EXPECT_TRUE(std::holds_alternative<cmd::SetMinisters>(session.turnCommands[1]));
        EXPECT_EQ(session.turnCommands[3], ministerOf(game.first, true)) << "the flag as the state has it now";
        EXPECT_EQ(told.size(), 3U) << "each is told like any accepted command";

        ASSERT_TRUE(session.submit(game.ordersOf(game.first)).ok);
        EXPECT_EQ(since(session, 4), std::vector<cmd::Command>{game.ordersOf(game.first)}) << "sent already";

        ASSERT_TRUE(session.submit(game.ordersOf(game.second)).ok);
        EXPECT_EQ(since(session, 5),
                  (std::vector<cmd::Command>{game.ordersOf(game.second), ministerOf(game.second, true)}));

        cmd::QueueFlags queue;
        queue.target.planet = game.colony;
        ASSERT_TRUE(session.submit(queue).ok);
        ASSERT_TRUE(session.submit(queue).ok);
        EXPECT_EQ(since(session, 7),
                  (std::vector<cmd::Command>{queue, ministerOf(game.colony, true), queue}));

        // Handed back: every flag is sent anew, now off.
        std::size_t const before = session.turnCommands.size();
        session.setComputerControl({{game::EmpireId{0}, false}});
        std::vector<cmd::Command> const back = since(session, before);
        ASSERT_EQ(back.size(), 5U);
        EXPECT_EQ(back[2], ministerOf(game.first, false));
        EXPECT_EQ(back[3], ministerOf(game.second, false));
        EXPECT_EQ(back[4], ministerOf(game.colony, false));
    }
}

// Orders of a fleet's vehicle touch the fleet's listed members, and each
// sends its flag; a minister command for the fleet sets its present members'
// flags itself, so they are not sent again.
TEST(ClassicSessionTouched, AFleetsMembersSendTheirFlagsOnceAndNotAfterTheFleetsOwnCommand) {
    {
        ElsewhereGame game(SessionMode::Network, true);
        ClassicSession& session = *game.session;
        session.setComputerControl({{game::EmpireId{0}, true}});
        ASSERT_EQ(session.turnCommands.size(), 2U) << "nothing touched yet";
        ASSERT_TRUE(session.submit(game.ordersOf(game.first)).ok);
        EXPECT_EQ(since(session, 2), (std::vector<cmd::Command>{game.ordersOf(game.first), ministerOf(game.first, true),
                                                                ministerOf(game.second, true)}));
    }
    ElsewhereGame game(SessionMode::Network, true);
    ClassicSession& session = *game.session;
    session.setComputerControl({{game::EmpireId{0}, true}});
    cmd::SetMinister fleetFlag;
    fleetFlag.fleet = game.fleet;
    fleetFlag.on = false;
    ASSERT_TRUE(session.submit(fleetFlag).ok);
    EXPECT_EQ(since(session, 2), std::vector<cmd::Command>{fleetFlag});
    EXPECT_EQ(session.touchedVehicles, (std::vector<VehicleId>{game.first, game.second}));
    for (VehicleId const member : {game.first, game.second}) {
        EXPECT_EQ(session.state.findVehicle(member)->minister, 0) << "the fleet's command set it";
    }
    ASSERT_TRUE(session.submit(game.ordersOf(game.second)).ok);
    EXPECT_EQ(since(session, 3), std::vector<cmd::Command>{game.ordersOf(game.second)});
}

// Many touched vehicles of a game played elsewhere send their flags in one
// walk, in the order they were touched, however long the list.
TEST(ClassicSessionTouched, ALongListOfTouchedVehiclesSendsEachFlagInTheOrderTouched) {
    ElsewhereGame game(SessionMode::Network, false);
    ClassicSession& session = *game.session;
    game::Vehicle const model = *session.state.findVehicle(game.first);
    std::vector<VehicleId> added;
    for (int i = 0; i < 1000; ++i) {
        game::Vehicle copy = model;
        copy.minister = static_cast<std::uint8_t>(i % 2);
        added.push_back(session.state.addVehicle(copy).id);
    }
    session.noteTouched(added, {});
    session.ministerResend = true;
    session.resendMinisterFlags();
    ASSERT_EQ(session.turnCommands.size(), added.size());
    for (std::size_t i = 0; i < added.size(); i += 97) {
        EXPECT_EQ(session.turnCommands[i], ministerOf(added[i], i % 2 == 1));
    }
}

}  // namespace
}  // namespace vastrel::client::classic::testing
