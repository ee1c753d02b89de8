// Handing empires to the computer and back: what the state and the session
// keep, the hotseat that two living humans make, and the orders a game
// played elsewhere sends for it.

#include "client/classic/session/classic_session.h"

#include "game/model/empire.h"
#include "sdk/log_lines.h"

#include "client/classic/session_fixture.h"

#include <gtest/gtest.h>

#include <variant>

namespace vastrel::client::classic::testing {
namespace {

using sdk::testing::LogSince;

// Has to agree with the wording the session logs, since the battle test below counts this text in
// the log and expects it once.
constexpr char const* kRefused = "Computer control is not changed while a battle waits to be fought";

// Every empire of seeded games, handed to the computer and back: the empire
// is played by its human again, every minister mark of its own follows the
// switch both ways, and the session stays sized to the state.
TEST(ClassicSessionComputerControl, HandingAnEmpireToTheComputerAndBackRoundTrips) {
    for (bool const simultaneous : {true, false}) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::string(simultaneous ? "simultaneous" : "turn-based") + ", seed " + std::to_string(seed));
            auto const session = makeSession(sampleGame({kHuman, kComputer, kComputer}, simultaneous, seed),
                                             game::EmpireId{0});
            // Walks a copy of the empires, because the calls in the body change the list held by
            // the session's state.
            for (game::Empire const& empire : std::vector<game::Empire>(session->state.empires)) {
                std::uint64_t const counter = session->changeCounter;
                session->setComputerControl({{empire.id, true}});
                // An empire's id serves as its index in the list. The reference is taken after the
                // switch, and a new one after the switch back, so neither relies on the list
                // staying in place during a call.
                game::Empire const& computer = session->state.empires[static_cast<std::size_t>(empire.id.value)];
                EXPECT_FALSE(computer.isHuman());
                EXPECT_EQ(computer.ministers_on, 1);
                EXPECT_EQ(computer.minister_areas, game::kAllMinisterAreas);
                for (game::Vehicle const& vehicle : session->state.vehicles) {
                    // Other empires' vehicles are passed over: empires 1 and 2 start as computers,
                    // so their marks say nothing about this switch.
                    if (vehicle.owner == empire.id) {
                        EXPECT_EQ(vehicle.minister, 1);
                    }
                }
                // Done for the empires that began as computers too, so they end up human: after
                // the pass for empire 0 one human lives, after empire 1 two, after empire 2 three.
                session->setComputerControl({{empire.id, false}});
                game::Empire const& human = session->state.empires[static_cast<std::size_t>(empire.id.value)];
                EXPECT_TRUE(human.isHuman());
                EXPECT_EQ(human.ministers_on, 0);
                EXPECT_EQ(human.minister_areas, 0U);
                for (game::Vehicle const& vehicle : session->state.vehicles) {
                    if (vehicle.owner == empire.id) {
                        EXPECT_EQ(vehicle.minister, 0);
                    }
                }
                // Each of the two calls counts as one change.
                EXPECT_EQ(session->changeCounter, counter + 2);
                EXPECT_EQ(session->empireFlags.size(), session->state.empires.size());
                EXPECT_TRUE(session->turnCommands.empty()) << "a local game tells no host";
            }
            // The second pass already makes two living humans, and handing empire 2 to the
            // computer in the third does not undo the mode.
            EXPECT_EQ(session->mode, SessionMode::Hotseat) << "the computers' empires were human for a while";
        }
    }
}

TEST(ClassicSessionComputerControl, ALocalGameBecomesHotseatOnceTwoHumansLiveAndStaysSo) {
    auto const session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
    // Taken in the listed order, the number of humans goes from 1 to 0 and back to 1, so two never
    // live at once.
    session->setComputerControl({{game::EmpireId{0}, true}, {game::EmpireId{1}, false}});
    EXPECT_EQ(session->mode, SessionMode::Local) << "still one human";
    // Empire 1 is still human from the call before, so this makes the second one.
    session->setComputerControl({{game::EmpireId{0}, false}});
    EXPECT_EQ(session->mode, SessionMode::Hotseat);
    session->setComputerControl({{game::EmpireId{1}, true}});
    EXPECT_EQ(session->mode, SessionMode::Hotseat) << "never back";
    // The mode stays although the handover itself took effect and one human is left.
    EXPECT_TRUE(session->state.empires[1].kind != game::kEmpireHuman);
}

TEST(ClassicSessionComputerControl, UnknownEmpiresAreSkipped) {
    auto const session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
    game::GameState const before = session->state;
    // The game has empires 0 and 1 only, so neither id may be used as an index into the list.
    session->setComputerControl({{game::EmpireId{7}, true}, {game::EmpireId::none(), true}});
    EXPECT_EQ(session->state, before);
    // An absolute count, so it includes whatever the session counted before this call.
    EXPECT_EQ(session->changeCounter, 2U) << "the windows redraw all the same";
}

TEST_F(ClassicLiveSession, ComputerControlWaitsWhileABattleWaits) {
    start();
    stopAtABattle();
    // Taken only once the battle waits, as playing up to it changes the state.
    game::GameState const before = session->state;
    std::uint64_t const counter = session->changeCounter;
    std::vector<std::uint8_t> const flags = session->empireFlags;
    LogSince const log;
    // The list is refused as a whole: two entries, one log line, and neither empire changes.
    session->setComputerControl({{human, true}, {game::EmpireId{1}, false}});
    EXPECT_EQ(log.count(kRefused), 1U);
    EXPECT_EQ(session->state, before);
    // Unlike a call with unknown empires, a refused one does not count as a change.
    EXPECT_EQ(session->changeCounter, counter);
    EXPECT_EQ(session->empireFlags, flags);
    EXPECT_EQ(session->mode, SessionMode::Local);
}

// The host learns of the change through the turn's orders: the minister mask
// and every fleet's mark, then the whole empire's mark, and only for the
// session's own empire.
TEST(ClassicSessionComputerControl, AGamePlayedElsewhereSendsTheOwnEmpiresChangeAsTwoCommands) {
    for (SessionMode const mode : {SessionMode::Network, SessionMode::PlayByEmail}) {
        SCOPED_TRACE(mode == SessionMode::Network ? "network" : "play-by-e-mail");
        // Two humans, so that empire 1 is another player's and empire 0 the session's own.
        auto const session = makeSession(sampleGame({kHuman, kHuman, kComputer}, true), game::EmpireId{0}, mode);
        session->setComputerControl({{game::EmpireId{1}, true}});
        EXPECT_TRUE(session->turnCommands.empty()) << "another player's empire";
        EXPECT_FALSE(session->ministerResend);

        for (bool const computer : {true, false}) {
            session->turnCommands.clear();
            // Stands for a flag sent earlier. The change has to forget it, or that vehicle's new
            // flag would be held back as already sent.
            session->ministerSentVehicles = {game::VehicleId{1}};
            session->setComputerControl({{game::EmpireId{0}, computer}});
            // No vehicle or colony was touched, so no single flags follow the two commands. The
            // check stops the test here, as the lines below index both.
            ASSERT_EQ(session->turnCommands.size(), 2U);
            game::cmd::SetMinisters ministers;
            ministers.areas = computer ? game::kAllMinisterAreas : 0U;
            ministers.fleets = computer;
            EXPECT_EQ(session->turnCommands[0], game::cmd::Command{ministers});
            game::cmd::SetMinister wholeEmpire;
            wholeEmpire.empire_wide = true;
            wholeEmpire.on = computer;
            EXPECT_EQ(session->turnCommands[1], game::cmd::Command{wholeEmpire});
            EXPECT_TRUE(session->ministerResend);
            EXPECT_TRUE(session->ministerSentVehicles.empty());
            game::Empire const& own = session->state.empires[0];
            EXPECT_EQ(own.isHuman(), !computer);
            // The session's own state follows at once, beside the commands queued for the host.
            EXPECT_EQ(own.minister_areas, computer ? game::kAllMinisterAreas : 0U);
        }
        EXPECT_EQ(session->mode, mode);
    }
}

}  // namespace
}  // namespace vastrel::client::classic::testing
