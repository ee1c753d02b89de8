// Whole network games on 127.0.0.1: a host and client sessions play
// simultaneous turns and a turn-based game through several player turns
// with a reconnection, on the landed engine and the sample data set with
// the setup's defaults; and a client whose copy went wrong is told once and
// gets the host's view.

#include "network_game_fixture.h"

#include "game/codec/saved_game.h"
#include "game/galaxy/random_empires.h"
#include "game/turn/live_turn.h"
#include "game/turn/process_turn.h"

#include <gtest/gtest.h>

#include <map>

#include "support/test_files.h"

namespace vastrel::net {
namespace {

using test::markerOf;
using test::NetworkGameTest;
using test::note;

// Each client sends one marked note per turn, and a recorder around the host's turn engine shows
// which orders reached which turn.
TEST_F(NetworkGameTest, TwoPlayersPlaySimultaneousTurns) {
    // Turn number, then empire number, then the markers in the order they were processed.
    std::map<std::int32_t, std::map<std::int32_t, std::vector<std::string>>> processed;
    startGame(networkSettings(true, 2), {"Ann", "Bob"});
    // A copy of the normal engine with one function replaced. The wrapper still calls the real
    // function, so the game advances as usual.
    HostEngine recording = HostEngine::landed();
    recording.processTurn = [&](game::Rules const& rules, game::GameState& state,
                                std::span<game::EmpireOrders const> orders, game::TurnOptions const& options) {
        for (game::EmpireOrders const& given : orders) {
            for (game::cmd::Command const& command : given.commands) {
                // The marker is filed before game::processTurn is called, while state.turn is
                // still the turn the orders were given for.
                processed[state.turn][given.empire.value].push_back(markerOf(command));
            }
        }
        return game::processTurn(rules, state, orders, options);
    };
    host->setEngine(recording);
    std::int32_t const first = host->game()->turn;
    for (std::int32_t turn = first; turn < first + 4; ++turn) {
        for (std::size_t i = 0; i < clients.size(); ++i) {
            std::string const marker = "turn " + std::to_string(turn) + " of " + std::to_string(i);
            // The orders name no empire and turn 0, yet they are expected below under the player's
            // own empire and the current turn. The test leaves both to the network code.
            ASSERT_EQ(clients[i].session->sendOrders(game::EmpireOrders{game::EmpireId::none(), 0, {note(marker)}}),
                      std::nullopt);
        }
        // Waiting for the host alone would not do: a client still holding the old turn would get
        // its next orders too early. If the first turn is 1, the loop runs turns 1 to 4 and leaves
        // the host at 5.
        ASSERT_TRUE(until([&] { return host->game()->turn == turn + 1 && allHoldTheHostsTurn(); })) << turn;
        for (std::size_t i = 0; i < clients.size(); ++i) {
            auto const empire = clients[i].session->empire();
            // Comparing the whole list catches lost, doubled and misplaced orders alike. A missing
            // entry reads as an empty list and fails the comparison.
            EXPECT_EQ(processed[turn][empire],
                      std::vector<std::string>{"turn " + std::to_string(turn) + " of " + std::to_string(i)});
        }
    }
    expectCopiesEqualTheViews();
    EXPECT_EQ(eventsOf(NetEventKind::Desync), 0u) << "honest clients";
    EXPECT_EQ(eventsOf(NetEventKind::OrdersRejected), 0u);
}

TEST_F(NetworkGameTest, ATurnBasedGameGoesOnThroughAReconnection) {
    // Runs per marker. Commands that are not notes share the empty key.
    std::map<std::string, int> runs;
    HostSettings settings = networkSettings(false, 2);
    settings.randomComputers = true;
    settings.randomLevel = game::kRandomPlayersLow;
    startGame(settings, {"Ann", "Bob"});
    HostEngine counting = HostEngine::landed();
    counting.runLiveCommand = [&](game::Rules const& rules, game::GameState& state, game::EmpireId empire,
                                  game::cmd::Command const& command, bool explain) {
        // Counted before the command runs, so an attempt that the engine refuses counts too.
        ++runs[markerOf(command)];
        return game::runLiveCommand(rules, state, empire, command, nullptr, nullptr, explain);
    };
    host->setEngine(counting);
    std::int32_t const firstTurn = host->game()->turn;
    int playerTurns = 0;
    for (int round = 0; round < 8; ++round) {
        // Computers may move between the two players, so the test waits until either client has
        // the turn instead of assuming who comes next.
        ASSERT_TRUE(until([&] {
            return std::any_of(clients.begin(), clients.end(), [](auto const& p) { return p.session->isMyTurn(); });
        })) << round;
        auto const player = std::find_if(clients.begin(), clients.end(),
                                         [](auto const& p) { return p.session->isMyTurn(); });
        ClientSession& mine = *player->session;
        std::string const marker = "move " + std::to_string(round);
        auto const request = mine.sendCommand(note(marker));
        ASSERT_TRUE(request.ok()) << request.error();
        if (round == 3) {
            // The connection breaks with the request on its way; the
            // program comes back and the request goes out again.
            mine.dropConnection("the cable");
            ASSERT_FALSE(mine.connect());
        }
        // Waiting for the turn as well as the answer matters after the break in round 3, since the
        // session must be back in its turn before it can end it.
        ASSERT_TRUE(until([&] { return mine.pendingRequests().empty() && mine.isMyTurn(); })) << round;
        auto const ended = mine.endTurn();
        ASSERT_TRUE(ended.ok()) << ended.error();
        // Until the session has given up its turn, the search in the next round could pick the
        // same player turn again.
        ASSERT_TRUE(until([&] { return mine.pendingRequests().empty() && !mine.isMyTurn(); })) << round;
        ++playerTurns;
    }
    ASSERT_TRUE(until([&] { return allHoldTheHostsTurn(); }));
    EXPECT_EQ(playerTurns, 8);
    // Eight player turns shared by two players make four rounds. Three advances lie between them;
    // the fourth may still wait for the computers.
    EXPECT_GE(host->game()->turn, firstTurn + 3) << "rounds of two players and the computers";
    // A request lost in the break would count 0, and one carried out again after the reconnection
    // would count 2.
    for (int round = 0; round < 8; ++round) EXPECT_EQ(runs["move " + std::to_string(round)], 1) << round;
    expectCopiesEqualTheViews();
    EXPECT_EQ(eventsOf(NetEventKind::Desync), 0u);
}

TEST_F(NetworkGameTest, ACopyThatWentWrongIsToldOnceAndGetsTheHostsGame) {
    startGame(networkSettings(true, 2), {"Ann", "Bob"});
    ClientSession& ann = *clients[0].session;
    // Alters Ann's copy alone, so its digest no longer matches the host's view while the host's
    // own game stays right.
    ClientSessionTestAccess::changeHeldGame(ann, [](game::GameState& game) { game.peaceful_turns += 5; });
    // Empty orders are enough to bring the difference to light. Bob sends none in this test, so
    // the turn does not move on.
    ASSERT_EQ(ann.sendOrders(game::EmpireOrders{game::EmpireId::none(), 0, {}}), std::nullopt);
    ASSERT_TRUE(until([&] { return ann.ordersAccepted(); }));
    // The report and the replacement copy may arrive after the acceptance, so two more rounds
    // collect them.
    pumpAll();
    pumpAll();
    // Counts Ann's own events; eventsOf would add the host's report of the same difference.
    auto const reports = std::count_if(clients[0].events.begin(), clients[0].events.end(),
                                       [](NetEvent const& e) { return e.kind == NetEventKind::Desync; });
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(std::any_of(clients[0].events.begin(), clients[0].events.end(), [](NetEvent const& e) {
        return e.kind == NetEventKind::StateUpdated && e.text == "the host's game again";
    }));
    expectCopiesEqualTheViews();
    // ordersAccepted() may still be true from the first orders, so the second acceptance is
    // recognised by a growing event count.
    std::size_t const accepted = eventsOf(NetEventKind::OrdersAccepted);
    ASSERT_EQ(ann.sendOrders(game::EmpireOrders{game::EmpireId::none(), 0, {}}), std::nullopt);
    ASSERT_TRUE(until([&] { return eventsOf(NetEventKind::OrdersAccepted) > accepted; }));
    pumpAll();
    EXPECT_EQ(eventsOf(NetEventKind::Desync), 2u) << "one at the host, one at the client; none more";
}

TEST_F(NetworkGameTest, ASavedGameIsHostedAgainAndItsPlayersComeBack) {
    vastrel::test::TempFolder folder;
    HostSettings settings = networkSettings(true, 2);
    settings.masterPassword = "crown";
    startGame(settings, {"Ann", "Bob"});
    std::int32_t const turn = host->game()->turn;
    for (Player& player : clients) {
        ASSERT_EQ(player.session->sendOrders(game::EmpireOrders{game::EmpireId::none(), 0, {note("before")}}),
                  std::nullopt);
    }
    ASSERT_TRUE(until([&] { return host->game()->turn == turn + 1 && allHoldTheHostsTurn(); }));
    ASSERT_EQ(host->save(folder.path() / "saved.gam"), std::nullopt);
    // Noted before the host stops, to compare with the id the resumed game reports.
    std::uint64_t const gameId = host->activeGameId();
    host->stop("The host closed the game.");
    // The sessions are used again below, so each must have gone idle before it connects anew.
    ASSERT_TRUE(until([&] {
        return std::all_of(clients.begin(), clients.end(),
                           [](Player const& p) { return p.session->state() == ClientState::Idle; });
    }));

    auto loaded = game::loadSavedGame(folder.path() / "saved.gam", hostRules->dataSetSizes());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    HostSettings again = networkSettings(true, 2);
    again.masterPassword = "crown";
    make(again);
    // The state is moved out of the loaded value while the header beside it is still passed on;
    // the two are separate members.
    ASSERT_EQ(host->resumeSavedGame(std::move(loaded.value().state), loaded.value().header), std::nullopt);
    EXPECT_EQ(host->activeGameId(), gameId) << "the passwords' keys are bound to it";
    for (Player& player : clients) {
        // The new host may listen on another port. Name and password stay in the session's
        // settings, so the players return as themselves.
        player.session->settings().port = host->boundPort();
        // The host's key is new: the players' programs learn it again.
        player.session->settings().hasTrustedKey = false;
        ASSERT_FALSE(player.session->connect());
    }
    ASSERT_TRUE(until([&] { return allHoldTheHostsTurn(); }));
    // The saved turn is taken up where it stood, not run again; the orders sent next lead to turn
    // + 2.
    EXPECT_EQ(host->game()->turn, turn + 1);
    for (Player& player : clients) {
        ASSERT_EQ(player.session->sendOrders(game::EmpireOrders{game::EmpireId::none(), 0, {note("after")}}),
                  std::nullopt);
    }
    ASSERT_TRUE(until([&] { return host->game()->turn == turn + 2 && allHoldTheHostsTurn(); }));
    expectCopiesEqualTheViews();
    EXPECT_EQ(eventsOf(NetEventKind::Desync), 0u);
}

}  // namespace
}  // namespace vastrel::net
