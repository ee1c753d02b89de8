// Whole network games as two players' programs play them, each on a thread
// of its own: Hal hosts inside the client and Ann joined, each program's
// classic session owns its transport, and each player gives a command and
// presses End Turn whenever the game lets them, with every frame's update
// in between. Simultaneous turns go on through a connection that drops
// right after Ann's orders went out; turn-based turns pass from player to
// player. The host carries out every command exactly once and each
// program ends holding its empire's view of the hosted game.

#include "client/classic/transport_fixture.h"

#include "game/codec/state_digest.h"
#include "game/turn/live_turn.h"
#include "game/turn/process_turn.h"
#include "netgame/host/host_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace vastrel::client::classic::testing {
namespace {

using namespace std::chrono_literals;

// One player's program: frames of the session's update; whenever the game
// lets the player act, a command marked with the player and the turn, then
// End Turn, then what the test does after it.
struct Program {
    ClassicSession& game;
    std::string player;
    std::int32_t lastTurn = 0;
    std::function<void()> afterEndTurn = [] {};
    bool reached = false;

    void run() {
        auto const deadline = std::chrono::steady_clock::now() + 60s;
        while (game.state.turn < lastTurn && std::chrono::steady_clock::now() < deadline) {
            game.update();
            bool const mayAct = game.state.options.simultaneous || game.canGiveOrders();
            if (!game.turnOver && game.callKind == CallKind::None && mayAct && game.state.turn < lastTurn) {
                (void)game.submit(note(player + " " + std::to_string(game.state.turn)));
                game.endTurn();
                afterEndTurn();
            }
            std::this_thread::sleep_for(1ms);
        }
        reached = game.state.turn == lastTurn;
    }
};

class NetworkGameTest : public TransportTest {
protected:
    std::mutex countedLock;
    std::map<std::string, int> carriedOut;  // commands by marker, as the host's engine ran them

    void count(game::cmd::Command const& command) {
        std::lock_guard const lock(countedLock);
        ++carriedOut[markerOf(command)];
    }

    // The host's engine, counting what it carries out.
    void countCommands() {
        net::HostEngine counting = net::HostEngine::landed();
        counting.processTurn = [this](game::Rules const& with, game::GameState& state,
                                      std::span<game::EmpireOrders const> orders, game::TurnOptions const& options) {
            for (game::EmpireOrders const& given : orders) {
                for (game::cmd::Command const& command : given.commands) count(command);
            }
            return game::processTurn(with, state, orders, options);
        };
        counting.runLiveCommand = [this](game::Rules const& with, game::GameState& state, game::EmpireId empire,
                                         game::cmd::Command const& command, bool explain) {
            count(command);
            return game::runLiveCommand(with, state, empire, command, nullptr, nullptr, explain);
        };
        hostSession().setEngine(counting);
    }

    // Both programs at once until each holds the state of that turn.
    void playUntil(std::int32_t lastTurn, std::function<void()> afterAnnsEndTurn) {
        Program hal{*hostGame, "Hal", lastTurn};
        Program ann{*clientGame, "Ann", lastTurn, std::move(afterAnnsEndTurn)};
        std::thread hostProgram([&] { hal.run(); });
        std::thread clientProgram([&] { ann.run(); });
        hostProgram.join();
        clientProgram.join();
        EXPECT_TRUE(hal.reached) << hostGame->state.turn << "\n" << logText(hostTransport());
        EXPECT_TRUE(ann.reached) << clientGame->state.turn << "\n" << logText(clientTransport());
    }

    // Each of the played turns' commands carried out once, and each program
    // holding its empire's view of the hosted game.
    void expectPlayedAsHosted(std::int32_t firstTurn, std::int32_t lastTurn) {
        std::map<std::string, int> expected;
        for (std::int32_t turn = firstTurn; turn < lastTurn; ++turn) {
            expected["Hal " + std::to_string(turn)] = 1;
            expected["Ann " + std::to_string(turn)] = 1;
        }
        EXPECT_EQ(carriedOut, expected);
        game::GameState const& hosted = *hostTransport().hostSession().game();
        EXPECT_EQ(hosted.turn, lastTurn);
        EXPECT_EQ(game::stateDigest(hostGame->state),
                  game::stateDigest(game::empireView(*rules, hosted, hostGame->empire.value)));
        EXPECT_EQ(game::stateDigest(clientGame->state),
                  game::stateDigest(game::empireView(*rules, hosted, clientGame->empire.value)));
        for (TurnTransport const* transport : {static_cast<TurnTransport const*>(&hostTransport()),
                                               static_cast<TurnTransport const*>(&clientTransport())}) {
            EXPECT_FALSE(std::any_of(transport->log().begin(), transport->log().end(), [](std::string const& line) {
                return line.starts_with("[desync]") || line.starts_with("Orders not") || line.starts_with("Not ") ||
                       line.starts_with("Could not") || line.starts_with("Refused");
            })) << logText(*transport);
        }
    }

};

TEST_F(NetworkGameTest, ThreeSimultaneousTurnsGoOnThroughALostConnection) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    countCommands();
    ASSERT_NO_FATAL_FAILURE(startSessions());
    std::int32_t const first = hostGame->state.turn;
    ASSERT_EQ(clientGame->state.turn, first);
    bool dropped = false;
    playUntil(first + 3, [&] {
        if (!dropped && clientGame->state.turn == first + 1) {
            dropped = true;
            clientTransport().clientSession().dropConnection("the cable");
        }
    });
    EXPECT_TRUE(dropped);
    ClientTransport const& annsWay = clientTransport();
    EXPECT_EQ(std::count(annsWay.log().begin(), annsWay.log().end(), "[disconnected] the cable"), 1)
        << logText(annsWay);
    EXPECT_EQ(std::count(annsWay.log().begin(), annsWay.log().end(), "Back in the game."), 1) << logText(annsWay);
    EXPECT_EQ(annsWay.reconnectAttempts(), 0) << "counted again from the next loss";
    EXPECT_EQ(annsWay.clientSession().state(), net::ClientState::Playing);
    expectPlayedAsHosted(first, first + 3);
    EXPECT_GE(std::count(hostTransport().pendingSounds.begin(), hostTransport().pendingSounds.end(), "destsun"), 3);
    EXPECT_GE(std::count(annsWay.pendingSounds.begin(), annsWay.pendingSounds.end(), "destsun"), 3);
}

TEST_F(NetworkGameTest, ThreeTurnBasedTurnsPassFromPlayerToPlayer) {
    ASSERT_NO_FATAL_FAILURE(startGame(false));
    countCommands();
    ASSERT_NO_FATAL_FAILURE(startSessions());
    std::int32_t const first = hostGame->state.turn;
    ASSERT_TRUE(hostGame->canGiveOrders()) << "the host's empire moves first";
    playUntil(first + 3, [] {});
    expectPlayedAsHosted(first, first + 3);
    EXPECT_EQ(std::count(clientTransport().pendingSounds.begin(), clientTransport().pendingSounds.end(), "destsun"),
              3)
        << "Ann's own player turns";
}

}  // namespace
}  // namespace vastrel::client::classic::testing
