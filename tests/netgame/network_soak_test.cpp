// A host and four clients on 127.0.0.1 play a simultaneous game of 30 turns
// and a turn-based game of 60 player turns with live commands, while a
// seeded schedule breaks connections at random moments (a client that drops
// its connection, the host closing a peer, a socket shut in the middle of a
// frame) and the clients come back after random pauses, as their owners do.
// Every turn the host runs must hold every player's orders for it, every
// live request must be carried out exactly once, every copy must end equal
// to the host's view, and no copy may ever differ.
//
// VASTREL_SOAK_SEED picks another schedule; VASTREL_SOAK_SCALE (a whole
// number) plays that many times longer. The seed is in every failure.

#include "network_game_fixture.h"

#include "game/galaxy/random_empires.h"
#include "game/numbers/random.h"
#include "game/turn/live_turn.h"
#include "game/turn/process_turn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

namespace vastrel::net {
namespace {

using test::markerOf;
using test::note;
using test::waitUntil;

// Reads a decimal number, with the fallback for an unset or empty variable. Text that does not
// start with a number gives 0, and trailing text is ignored, so "12x" gives 12.
std::uint64_t fromEnvironment(char const* name, std::uint64_t fallback) {
    char const* const value = std::getenv(name);
    if (value == nullptr || *value == '\0') return fallback;
    return std::strtoull(value, nullptr, 10);
}

constexpr auto kPhaseDeadline = std::chrono::seconds(150);
constexpr int kRoundsPerTurn = 4000;  // a turn that takes more has stalled

// Adds a seeded breaking schedule to the network fixture. A test plays through soakRound(), which
// polls everyone, perhaps breaks a connection and brings lost clients back, then calls settle()
// before it compares results, and expectNothingLeftOver() last.
class SoakTest : public test::NetworkGameTest {
protected:
    // Must stay declared before random, which is initialised from it; members are initialised in
    // the order of their declaration.
    std::uint64_t const seed = fromEnvironment("VASTREL_SOAK_SEED", 20240917);
    // Zero, which text without a number also gives, is raised to 1, so the loops always have turns
    // to play.
    int const scale = static_cast<int>(std::max<std::uint64_t>(1, fromEnvironment("VASTREL_SOAK_SCALE", 1)));
    // One stream serves breaks, pauses and command counts, so an added draw shifts all later
    // choices. The seed fixes the numbers, but what they hit also depends on when data arrives at
    // the sockets.
    game::Random random = game::RandomState::fromSeed(seed);
    std::vector<int> comeBackAt;  // per client: the round to reconnect in, -1 none
    int round = 0;
    bool breaking = true;
    int breaks = 0;

    // Gives 0 to n - 1. n must be positive, since a negative value would become a huge one in the
    // cast.
    std::int32_t below(std::int32_t n) { return static_cast<std::int32_t>(random.below(static_cast<std::uint64_t>(n))); }

    HostSettings soakSettings(bool simultaneous) {
        HostSettings settings = networkSettings(simultaneous, 4);
        settings.setup.seed = seed;
        settings.randomComputers = true;
        settings.randomLevel = game::kRandomPlayersLow;
        return settings;
    }

    // Finds the host's end of a client's connection through the slot they share. Null is a normal
    // result: the host may have dropped the peer before the client notices. The host owns the
    // peer, so the pointer is for immediate use and not to be kept across polls.
    HostSession::Peer* peerOf(ClientSession const& session) {
        for (auto const& peer : host->peers()) {
            if (peer->joined && !peer->closing && peer->slotId == session.slot()) return peer.get();
        }
        return nullptr;
    }

    // One of three ways a connection breaks, now and then.
    void maybeBreak() {
        // Testing the flag first means no number is drawn once breaking has stopped. Otherwise
        // about one call in eight goes on.
        if (!breaking || below(8) != 0) return;
        std::size_t const i = static_cast<std::size_t>(below(static_cast<std::int32_t>(clients.size())));
        ClientSession& session = *clients[i].session;
        // Clients that are away or still coming back are left alone, so a break always hits a
        // session that is in the game.
        if (session.state() != ClientState::Playing) return;
        ++breaks;
        switch (below(3)) {
            case 0:
                session.dropConnection("soak: the client's connection broke");
                break;
            case 1:
                if (HostSession::Peer* peer = peerOf(session)) host->closePeer(*peer, "soak: the host let go", true);
                break;
            default:
                if (HostSession::Peer* peer = peerOf(session)) {
                    // Half a frame header, then nothing more.
                    std::uint8_t const half[] = {0x40, 0x00, 0x00};
                    (void)peer->connection.socket().send(half);
                    peer->connection.socket().shutdown();
                }
                break;
        }
    }

    // The owners reconnect a session that went away, after a pause.
    void comeBack() {
        // Gives new clients the value -1 and leaves pauses already drawn as they are.
        comeBackAt.resize(clients.size(), -1);
        for (std::size_t i = 0; i < clients.size(); ++i) {
            ClientSession& session = *clients[i].session;
            if (session.state() != ClientState::Idle) continue;
            // The pause is drawn once per loss: a session found idle in round 100 that draws 7
            // connects in round 107. After breaking stops, a fresh loss gets no pause, while one
            // already drawn still runs out.
            if (comeBackAt[i] < 0) comeBackAt[i] = round + (breaking ? below(25) : 0);
            if (round < comeBackAt[i]) continue;
            // Cleared before connecting, so that the next loss draws a pause of its own.
            comeBackAt[i] = -1;
            EXPECT_FALSE(session.connect());
        }
    }

    void soakRound() {
        pumpAll(0);
        ++round;
        maybeBreak();
        comeBack();
    }

    // Breaking stops; everyone comes back and catches up with the host.
    void settle() {
        // Must come before the wait, or a new break could undo the state being waited for.
        breaking = false;
        bool const settled = waitUntil(
            [&] {
                // Holding the host's turn is not enough, because a live request may still be
                // unanswered, and the run counts are read right after this.
                return allHoldTheHostsTurn() &&
                       std::all_of(clients.begin(), clients.end(), [](auto const& p) {
                           return p.session->pendingRequests().empty();
                       });
            },
            [&] { soakRound(); }, std::chrono::milliseconds(30000));
        ASSERT_TRUE(settled);
    }

    // Ends the sessions, so it has to be a test's last step. The polling while the peers go
    // collects the events that the leaving itself causes; whatever a further poll returns is
    // unexpected.
    void expectNothingLeftOver() {
        for (Player& player : clients) player.session->leave("soak done");
        ASSERT_TRUE(waitUntil([&] { return host->peers().empty(); }, [&] { pumpAll(); }));
        EXPECT_TRUE(host->poll(0).empty()) << "no event left over";
        for (Player& player : clients) EXPECT_TRUE(player.session->poll(0).empty());
    }

    // Counts refusals seen by the clients; unlike eventsOf, it leaves out the host's events.
    std::size_t rejections() const {
        std::size_t count = 0;
        for (Player const& player : clients) {
            count += static_cast<std::size_t>(std::count_if(player.events.begin(), player.events.end(),
                                                            [](NetEvent const& e) { return e.kind == NetEventKind::Rejected; }));
        }
        return count;
    }
};

TEST_F(SoakTest, SimultaneousTurnsHoldEveryPlayersOrdersThroughBrokenConnections) {
    SCOPED_TRACE("soak seed " + std::to_string(seed));
    std::map<std::int32_t, std::map<std::int32_t, std::vector<std::string>>> processed;
    startGame(soakSettings(true), {"Ann", "Bob", "Cy", "Dee"});
    HostEngine recording = HostEngine::landed();
    recording.processTurn = [&](game::Rules const& rules, game::GameState& state,
                                std::span<game::EmpireOrders const> orders, game::TurnOptions const& options) {
        auto& turn = processed[state.turn];
        turn.clear();  // a turn run again after a failure counts once
        for (game::EmpireOrders const& given : orders) {
            for (game::cmd::Command const& command : given.commands) turn[given.empire.value].push_back(markerOf(command));
        }
        return game::processTurn(rules, state, orders, options);
    };
    host->setEngine(recording);
    std::int32_t const first = host->game()->turn;
    std::int32_t const last = first + 30 * scale;
    // The last turn for which each client, by index, has given orders.
    std::map<std::size_t, std::int32_t> sentFor;
    auto const started = std::chrono::steady_clock::now();
    for (int rounds = 0; host->game()->turn < last; ++rounds) {
        ASSERT_LT(rounds, kRoundsPerTurn * 30 * scale) << "stalled at turn " << host->game()->turn;
        ASSERT_LT(std::chrono::steady_clock::now() - started, kPhaseDeadline);
        for (std::size_t i = 0; i < clients.size(); ++i) {
            ClientSession& session = *clients[i].session;
            // The connection is not checked: a client that is away but still holds a game is given
            // its orders too, and sendOrders must take them without an error.
            if (!session.game() || session.empire() < 0) continue;
            std::int32_t const held = session.game()->turn;
            // Orders are handed over once per turn and not repeated after a break, so getting them
            // to the host is the session's task. With 7 noted and turn 7 held the client is
            // skipped; once its copy shows 8 it sends again.
            if (sentFor.contains(i) && sentFor[i] >= held) continue;
            std::string const marker = "orders of " + std::to_string(i) + " for " + std::to_string(held);
            ASSERT_EQ(session.sendOrders(game::EmpireOrders{game::EmpireId::none(), 0, {note(marker)}}), std::nullopt);
            sentFor[i] = held;
            maybeBreak();  // now and then with the orders on their way
        }
        soakRound();
    }
    settle();
    for (std::int32_t turn = first; turn < last; ++turn) {
        for (std::size_t i = 0; i < clients.size(); ++i) {
            std::int32_t const empire = clients[i].session->empire();
            // The marker names both player and turn, so orders that arrive late and count for the
            // following turn show up as a mismatch.
            EXPECT_EQ(processed[turn][empire],
                      std::vector<std::string>{"orders of " + std::to_string(i) + " for " + std::to_string(turn)})
                << "turn " << turn << ", player " << i;
        }
    }
    expectCopiesEqualTheViews();
    EXPECT_EQ(eventsOf(NetEventKind::Desync), 0u);
    EXPECT_EQ(rejections(), 0u);
    // Without this, a schedule that hardly broke anything would pass and prove nothing.
    EXPECT_GT(breaks, 10) << "the schedule broke connections";
    std::printf("%d connections broken in %d rounds\n", breaks, round);
    expectNothingLeftOver();
}

TEST_F(SoakTest, LiveRequestsRunExactlyOnceThroughBrokenConnections) {
    SCOPED_TRACE("soak seed " + std::to_string(seed));
    std::map<std::string, int> runs;
    startGame(soakSettings(false), {"Ann", "Bob", "Cy", "Dee"});
    HostEngine counting = HostEngine::landed();
    counting.runLiveCommand = [&](game::Rules const& rules, game::GameState& state, game::EmpireId empire,
                                  game::cmd::Command const& command, bool explain) {
        ++runs[markerOf(command)];
        return game::runLiveCommand(rules, state, empire, command, nullptr, nullptr, explain);
    };
    host->setEngine(counting);
    int const playerTurns = 60 * scale;
    int played = 0;
    std::set<std::string> sent;
    // The turn in which each client last ended its move. isMyTurn() may stay true until the host's
    // answer arrives, and this keeps the client from moving twice.
    std::map<std::size_t, std::int32_t> actedIn;
    auto const started = std::chrono::steady_clock::now();
    for (int rounds = 0; played < playerTurns; ++rounds) {
        ASSERT_LT(rounds, kRoundsPerTurn * playerTurns) << "stalled after " << played << " player turns";
        ASSERT_LT(std::chrono::steady_clock::now() - started, kPhaseDeadline);
        // The count is tested here too, so the game stops at exactly the planned number even in
        // the middle of a pass over the clients.
        for (std::size_t i = 0; i < clients.size() && played < playerTurns; ++i) {
            ClientSession& session = *clients[i].session;
            if (!session.isMyTurn()) continue;
            std::int32_t const held = session.game()->turn;
            if (actedIn.contains(i) && actedIn[i] >= held) continue;
            std::int32_t const commands = 1 + below(3);
            for (std::int32_t c = 0; c < commands; ++c) {
                // played grows only after the turn has ended, so the markers stay unique: the
                // third command of player turn 12 is "move 12.2".
                std::string const marker = "move " + std::to_string(played) + "." + std::to_string(c);
                auto const request = session.sendCommand(note(marker));
                ASSERT_TRUE(request.ok()) << request.error();
                sent.insert(marker);
            }
            auto const ended = session.endTurn();
            ASSERT_TRUE(ended.ok()) << ended.error();
            actedIn[i] = held;
            ++played;
            // The one to three commands and the end of the turn were sent without waiting for
            // answers, so a break here can catch all of them on their way.
            maybeBreak();
        }
        soakRound();
    }
    settle();
    for (std::string const& marker : sent) EXPECT_EQ(runs[marker], 1) << marker;
    // The opposite check: no marked command ran that was not sent. Commands other than notes have
    // an empty marker and are passed over.
    for (auto const& [marker, count] : runs) {
        if (!marker.empty()) {
            EXPECT_TRUE(sent.contains(marker)) << marker;
        }
    }
    expectCopiesEqualTheViews();
    EXPECT_EQ(eventsOf(NetEventKind::Desync), 0u);
    EXPECT_EQ(rejections(), 0u);
    EXPECT_GT(breaks, 10) << "the schedule broke connections";
    std::printf("%d connections broken in %d rounds\n", breaks, round);
    expectNothingLeftOver();
}

}  // namespace
}  // namespace vastrel::net
