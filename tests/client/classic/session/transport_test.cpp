// The transports over real network sessions on 127.0.0.1: what each program
// hands its classic session, logs, plays and shows, how the client connects
// again after a loss and never after a refusal, how a player whose program
// dies and comes back is shown to the other, and how each leaves.

#include "client/classic/transport_fixture.h"

#include "client/classic/session/quit_warning.h"

#include "game/codec/saved_game.h"
#include "game/turn/process_turn.h"
#include "net/host_key.h"
#include "net/known_hosts.h"
#include "net/secrets.h"
#include "net/socket.h"
#include "netgame/host/host_engine.h"
#include "sdk/log_lines.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

namespace vastrel::client::classic::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Plays a host and a client transport against each other in one process and checks what each hands
// on, logs, sounds and shows in its status line. startGame must come first, and settings such as
// hostSavePath have to be in place before it. Time for reconnecting comes from the test clock now,
// which the tests move by hand, while the network itself runs in real time and is waited for with
// until, within or framesUntil. Where the host is gone, the tests drive the client alone through a
// frame of their own.
TEST_F(TransportTest, TwoNewTurnsInOnePollGiveTheLaterState) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    std::int32_t const first = hostSession().game()->turn;
    ASSERT_EQ(hostSession().runTurn(), std::nullopt);
    ASSERT_EQ(hostSession().runTurn(), std::nullopt);
    // The host alone is polled, so both turns are on their way before the client looks once.
    for (int frame = 0; frame < 5; ++frame) (void)host->poll();
    // Real time, not the test clock: the bytes need a moment to cross the loopback connection.
    std::this_thread::sleep_for(50ms);
    std::optional<game::GameState> const taken = client->poll();
    ASSERT_TRUE(taken);
    // The turn in between is not handed over as a state of its own; with a first turn of 1 the
    // single poll gives turn 3.
    EXPECT_EQ(taken->turn, first + 2);
    EXPECT_EQ(soundsOf(*client, "destsun"), 2) << "both turns were heard";
    EXPECT_TRUE(client->attention);
    EXPECT_FALSE(client->poll()) << "nothing new";
}

TEST_F(TransportTest, TheHostSavesTheWholeGameAtItsStartEachTurnAndAsItCloses) {
    vastrel::test::TempFolder temp;
    // Must be set before startGame, since the first save is expected right at the start.
    hostSavePath = temp.path() / "Transport_game.gam";
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    // Loads the file afresh at each call and returns its turn. A failed load is reported and gives
    // -1, which no expected turn equals, instead of reading a value that is not there.
    auto const savedTurn = [&] {
        auto const loaded = game::loadSavedGame(hostSavePath, rules->dataSetSizes());
        EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error());
        if (!loaded.ok()) return -1;
        EXPECT_EQ(loaded.value().header.playerNames, (std::vector<std::string>{"Hal", "Ann"}));
        EXPECT_EQ(loaded.value().header.gameId, hostSession().activeGameId());
        // The count is compared with the host's own full state, not with one empire's view of it.
        EXPECT_EQ(loaded.value().state.empires.size(), hostSession().game()->empires.size());
        return loaded.value().state.turn;
    };
    std::int32_t const first = hostSession().game()->turn;
    EXPECT_EQ(savedTurn(), first) << "at the start";
    ASSERT_EQ(hostSession().runTurn(), std::nullopt);
    (void)host->poll();
    EXPECT_EQ(savedTurn(), first + 1) << "each turn";
    // A turn the host has not yet heard of is saved when it goes.
    ASSERT_EQ(hostSession().runTurn(), std::nullopt);
    // From here the session is gone with the host, so savedTurn, which asks hostSession, can no
    // longer be used; the file is loaded directly below.
    host.reset();
    auto const closed = game::loadSavedGame(hostSavePath, rules->dataSetSizes());
    ASSERT_TRUE(closed.ok()) << closed.error();
    EXPECT_EQ(closed.value().state.turn, first + 2) << "as it closes";
}

TEST_F(TransportTest, AHostThatCannotSaveSaysSoAndPlaysOn) {
    vastrel::test::TempFolder temp;
    // A folder of the save's name stands in its way.
    hostSavePath = temp.folder("Transport_game.gam");
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    // The save at the start has already failed here, and has been reported once.
    ASSERT_EQ(std::count_if(host->log().begin(), host->log().end(),
                            [](std::string const& line) { return line.starts_with("Could not save the game: "); }),
              1)
        << logText(*host);
    ASSERT_EQ(hostSession().runTurn(), std::nullopt);
    // The turn is still handed on although its save cannot succeed.
    EXPECT_TRUE(host->poll());
    // Closed while the folder is still in the save's way.
    host.reset();
}

TEST_F(TransportTest, TheHostHandsOnItsEmpiresViewOfEachNewTurn) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    std::int32_t const first = hostSession().game()->turn;
    ASSERT_EQ(hostSession().runTurn(), std::nullopt);
    std::optional<game::GameState> const taken = host->poll();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->turn, first + 1);
    // The host plays empire 0 and must get what that empire may see, not the full state its
    // session holds.
    game::GameState const view = game::empireView(*rules, *hostSession().game(), 0);
    EXPECT_EQ(taken->vehicles.size(), view.vehicles.size());
    EXPECT_EQ(soundsOf(*host, "destsun"), 1);
    EXPECT_TRUE(host->attention);
    // The turn was taken by the poll above; a second poll must not give it again or the caller
    // would load it twice.
    EXPECT_FALSE(host->poll());
    EXPECT_TRUE(host->isHost());
    EXPECT_FALSE(client->isHost());
}

TEST_F(TransportTest, AClientConnectsAgainAtOnceThenAtMostEveryFiveSeconds) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    // Closes the client's connection from its own side. Until the next poll no attempt has begun,
    // which is why the status line has no attempt number yet.
    clientSession().dropConnection("the cable");
    EXPECT_EQ(client->statusLine(), "Not connected to the host");
    EXPECT_FALSE(client->poll());
    EXPECT_EQ(client->reconnectAttempts(), 1) << "the first attempt comes at once";
    EXPECT_EQ(client->statusLine(), "Reconnecting to the host... (attempt 1)");
    // The clock stands still meanwhile, so getting back has to work within the first attempt.
    ASSERT_TRUE(until([&] { return clientSession().state() == net::ClientState::Playing; })) << logText(*client);
    EXPECT_TRUE(clientStates.empty()) << "back at the same turn of a simultaneous game: the orders given so far stay";
    ASSERT_TRUE(until([&] { return soundsOf(*host, "openwp") == 1; })) << logText(*host);
    EXPECT_EQ(std::count_if(host->log().begin(), host->log().end(),
                            [](std::string const& line) { return line.starts_with("[player reconnected] Ann "); }),
              1)
        << logText(*host);
    EXPECT_EQ(linesOf(*client, "Back in the game."), 1) << logText(*client);

    // The clock has not moved since the first attempt, so the wait of 5 seconds still holds
    // although the client was back in between.
    clientSession().dropConnection("the cable again");
    for (int frame = 0; frame < 5; ++frame) pump();
    // The count is 0 and not 1: it starts over once the client is back in the game.
    EXPECT_EQ(client->reconnectAttempts(), 0) << "no second attempt within 5 seconds of the first";
    // Exactly at the limit, which is still too early: 5000 ms give no attempt, 5001 ms give one.
    now += 5s;
    pump();
    EXPECT_EQ(client->reconnectAttempts(), 0) << "only after more than 5 seconds";
    now += 1ms;
    pump();
    EXPECT_EQ(client->reconnectAttempts(), 1);
    ASSERT_TRUE(until([&] { return clientSession().state() == net::ClientState::Playing; })) << logText(*client);
    // The first loss is the oldest line of the client's log, so it is still there after the
    // second.
    EXPECT_EQ(client->log().front(), "[disconnected] the cable") << logText(*client);
    EXPECT_EQ(linesOf(*client, "[disconnected] the cable again"), 1) << logText(*client);
    EXPECT_EQ(linesOf(*client, "Back in the game."), 2) << logText(*client);
}

// The attempts while the host is away fill the status line, which changes in
// place, and never the game's log, which keeps the chat readable.
TEST_F(TransportTest, AttemptsToConnectAgainShowInTheStatusLineAlone) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    // Read now because the session that knows it is about to go; the failure text is checked
    // against it later.
    std::uint16_t const port = hostSession().boundPort();
    std::size_t const before = client->log().size();
    // Counts only lines written from here on, so what startGame logged does not add to the numbers
    // below.
    sdk::testing::LogSince const programLog;
    // A host that goes away without closing its game for good, as a console
    // host that shuts down may come back with it.
    hostSession().stop("The server is shutting down.");
    host.reset();
    auto const clientFrame = [&] { (void)client->poll(); };
    ASSERT_TRUE(within([&] { return client->reconnectAttempts() >= 1; }, clientFrame)) << logText(*client);
    for (int minute = 0; minute < 2; ++minute) {
        for (int attempt = 0; attempt < 12; ++attempt) {
            // More than the 5 seconds between attempts, so each round may start one; two times
            // twelve rounds give the 24 expected below.
            now += 6s;
            clientFrame();
            // Lets the attempt fail before the clock moves again, so that no round is lost to an
            // attempt still running.
            ASSERT_TRUE(within([&] { return clientSession().state() == net::ClientState::Idle; }, clientFrame));
        }
    }
    // At least, not exactly: the attempt waited for before the loop may count as well.
    EXPECT_GE(client->reconnectAttempts(), 24);
    EXPECT_EQ(client->statusLine(),
              "Reconnecting to the host... (attempt " + std::to_string(client->reconnectAttempts()) + ")");
    EXPECT_NE(client->lastReconnectFailure().find(std::to_string(port)), std::string::npos)
        << client->lastReconnectFailure();
    EXPECT_EQ(client->log().size(), before + 1) << "only the loss itself:\n" << logText(*client);
    // Repeated failures for the same reason are written once, however many attempts there were.
    EXPECT_EQ(programLog.count("Network game: connecting again to 127.0.0.1:"), 1u)
        << "one line per reason: " << ::testing::PrintToString(programLog.lines());
    EXPECT_EQ(programLog.count("Network game: lost the connection to 127.0.0.1:"), 1u);
    // An unanswered attempt is not a refusal, so the client goes on trying.
    EXPECT_FALSE(client->rejected());
}

// A player's own host that closes its game says so, and its players stop
// trying to get back to a game that is no more.
TEST_F(TransportTest, AfterTheHostClosedTheGameTheClientNeverConnectsAgain) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    host.reset();  // the host closes the game
    auto const clientFrame = [&] { (void)client->poll(); };
    // The goodbye must have been read before the clock moves; otherwise the steps below would
    // start attempts as after any loss.
    ASSERT_TRUE(within([&] { return clientSession().hostClosedTheGame(); }, clientFrame)) << logText(*client);
    for (int minute = 0; minute < 3; ++minute) {
        // Far beyond the 5 seconds between attempts, so each of the three steps would show an
        // attempt if one were still allowed.
        now += 60s;
        clientFrame();
    }
    EXPECT_EQ(client->reconnectAttempts(), 0);
    EXPECT_EQ(clientSession().state(), net::ClientState::Idle);
    EXPECT_EQ(client->statusLine(), "The host closed the game: it has ended.");
    EXPECT_EQ(linesOf(*client, std::string("[disconnected] ") + net::kHostClosedTheGame), 1) << logText(*client);
}

TEST_F(TransportTest, AfterARefusalTheClientNeverConnectsAgain) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    // A second client with the name of a player in the game but another password. Making the
    // transport does not connect by itself: the first poll does, and it counts as attempt 1.
    ClientTransport impostor(std::make_unique<net::ClientSession>(joinSettings("Ann", "not Ann's"), clock()), clock());
    ASSERT_TRUE(within([&] { return impostor.rejected(); },
                       [&] {
                           pump();
                           (void)impostor.poll();
                       }))
        << logText(impostor);
    EXPECT_EQ(impostor.reconnectAttempts(), 1);
    for (int minute = 0; minute < 3; ++minute) {
        now += 60s;
        (void)impostor.poll();
    }
    EXPECT_EQ(impostor.reconnectAttempts(), 1);
    EXPECT_EQ(impostor.clientSession().state(), net::ClientState::Idle);
    ASSERT_TRUE(impostor.refusal());
    // The refusal concerns the password, so there is no new key for the player to accept.
    EXPECT_FALSE(impostor.refusal()->keyChanged);
    EXPECT_EQ(impostor.statusLine(), "The host refused to take you back.");
    EXPECT_EQ(linesOf(impostor, "[rejected] " + impostor.refusal()->reason), 1) << logText(impostor);
    // trustShownKey returns nothing on success and an error text otherwise; here an error is the
    // right answer.
    EXPECT_NE(impostor.trustShownKey(), std::nullopt) << "no key to trust";
}

// The host restarts with a new key: the client says so, in the game's log,
// the status line and the program's log, and asks no more until the player
// trusts the new key.
TEST_F(TransportTest, AHostRestartedWithAnotherKeyIsRefusedAndSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    ASSERT_TRUE(clientSession().settings().hasTrustedKey) << "the key was learned at the welcome";
    net::Bytes32 const first = clientSession().settings().trustedKey;
    net::HostSettings settings = hostSettings(true);
    // The new host must listen where the old one did, or the client would find nobody there. The
    // port has to be read before the old session goes.
    settings.port = hostSession().boundPort();
    // Going away to come back: not the goodbye of a game closed for good.
    hostSession().stop("The host is restarting.");
    host.reset();
    ASSERT_TRUE(within([&] { return client->reconnectAttempts() >= 1; }, [&] { (void)client->poll(); }))
        << logText(*client);

    sdk::testing::LogSince const programLog;
    // Built without the first host's key, so it makes its own. No game is started on it: it stays
    // a lobby and is polled by hand.
    lobbyHost = std::make_unique<net::HostSession>(rules, settings, clock());  // a fresh key
    ASSERT_EQ(lobbyHost->start(), std::nullopt);
    ASSERT_TRUE(within([&] { return client->rejected(); },
                       [&] {
                           // More than 5 seconds per frame, so a failed attempt is followed by
                           // another at the next frame until one is answered.
                           now += 6s;
                           (void)lobbyHost->poll(1);
                           (void)client->poll();
                       }))
        << logText(*client);
    ASSERT_TRUE(client->refusal());
    // A copy, since trusting the key clears the client's refusal while the checks after that still
    // need the shown key.
    HostRefusal const refusal = *client->refusal();
    EXPECT_TRUE(refusal.keyChanged);
    EXPECT_TRUE(net::sameKey(refusal.trustedKey, first));
    EXPECT_FALSE(net::sameKey(refusal.shownKey, first));
    // The player can decide about the new key only by comparing it with the host's, so the reason
    // has to carry its fingerprint.
    EXPECT_NE(refusal.reason.find(net::keyFingerprint(refusal.shownKey)), std::string::npos) << refusal.reason;
    EXPECT_NE(refusal.reason.find("someone may be in between"), std::string::npos) << refusal.reason;
    EXPECT_EQ(linesOf(*client, "[rejected] " + refusal.reason), 1) << logText(*client);
    EXPECT_EQ(client->statusLine(), "The host refused to take you back.");
    EXPECT_EQ(programLog.count("Network game: 127.0.0.1:" + std::to_string(settings.port) +
                               " refused Ann: The host's key"),
              1u)
        << ::testing::PrintToString(programLog.lines());

    // Taken after the refusal, whose number of attempts depends on timing; what matters is that it
    // stays the same from here.
    std::int32_t const attempts = client->reconnectAttempts();
    for (int minute = 0; minute < 3; ++minute) {
        now += 60s;
        (void)lobbyHost->poll(1);
        (void)client->poll();
    }
    EXPECT_EQ(client->reconnectAttempts(), attempts) << "no more asking";
    EXPECT_EQ(clientSession().state(), net::ClientState::Idle);

    // The player compared the fingerprints with the host's and trusts it.
    test::TempFolder const folder;
    fs::path const knownHosts = folder.path() / "known_hosts.txt";
    ASSERT_EQ(client->trustShownKey(knownHosts), std::nullopt);
    // The key is stored under address and port together, so it holds for this host alone and not
    // for another on the same machine.
    EXPECT_TRUE(net::sameKey(net::knownHostKey(knownHosts, "127.0.0.1", settings.port).value(), refusal.shownKey));
    EXPECT_FALSE(client->refusal());
    // Trusting lifts the refusal and the client tries again by itself. The clock need not move, as
    // the last attempt lies minutes back. Joined is the goal because the new host is still in its
    // lobby.
    ASSERT_TRUE(within([&] { return clientSession().state() == net::ClientState::Joined; },
                       [&] {
                           (void)lobbyHost->poll(1);
                           (void)client->poll();
                       }))
        << logText(*client);
    EXPECT_FALSE(client->rejected());
}

// A flood of connections over the host's cap: one line in the program's
// log for the burst, none in the game's; each stranger it took, one line.
TEST_F(TransportTest, ABurstOfConnectionsIsOneLineOfTheProgramsLogAndNoneOfTheChat) {
    net::HostSettings settings = hostSettings(true);
    // With Ann in one place, three of the 200 connections are taken and 197 refused, which are the
    // numbers checked at the end.
    settings.maxConnections = 4;  // Ann and three more
    ASSERT_NO_FATAL_FAILURE(startGame(true, settings));
    sdk::testing::LogSince const programLog;
    // Keeps the sockets open: a closed one would free its place and let another stranger in, and
    // the count of 197 would no longer hold.
    std::vector<net::Socket> burst;
    for (std::size_t i = 0; i < 200; ++i) {
        net::SocketResult connecting = net::connectTcp("127.0.0.1", hostSession().boundPort());
        ASSERT_TRUE(connecting) << connecting.error();
        burst.push_back(std::move(connecting).value());
        // Waits after each tenth connection until the host has dealt with them all, so that they
        // do not pile up unanswered.
        if (burst.size() % 10 != 0) continue;
        ASSERT_TRUE(until([&] {
            // One peer is Ann and is taken off. After the first ten connections that is 3 taken
            // and 7 refused, together 10.
            return hostSession().peers().size() - 1 + hostSession().refusedConnections() == burst.size();
        }));
    }
    // The refusals are summed up in one line once no more have come for this long, so the clock is
    // moved past the pause before the host is polled.
    now += net::kRefusedBurstQuiet;
    pump();
    // Closing the sockets drops the three strangers who were taken; the wait ends when Ann is the
    // one peer left.
    burst.clear();
    ASSERT_TRUE(until([&] { return hostSession().peers().size() == 1; }));
    for (std::string const& line : host->log()) EXPECT_EQ(line.find("connection"), std::string::npos) << line;
    EXPECT_EQ(programLog.count("too many connections"), 1u) << ::testing::PrintToString(programLog.lines());
    EXPECT_EQ(programLog.count("Network game: [info] Refused 197 connections from 127.0.0.1: too many connections"),
              1u);
    EXPECT_EQ(programLog.count(" before it joined: disconnected"), 3u);
}

TEST_F(TransportTest, ChatIsShownAsTypedAndOnlyOthersLinesSound) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    // The text looks like placeholders of two formatting styles; it must travel and be logged as
    // plain text, without being filled in.
    host->chat("{} and %s");
    EXPECT_EQ(host->log().back(), "[chat] you: {} and %s");
    ASSERT_TRUE(until([&] { return linesOf(*client, "[chat] Hal: {} and %s") == 1; })) << logText(*client);
    client->chat("mine {:>9999} %n");
    ASSERT_TRUE(until([&] {
        // The client does not log its own line as it sends it: the line comes back from the host
        // under Ann's name and so appears once on each side.
        return linesOf(*host, "[chat] Ann: mine {:>9999} %n") == 1 && linesOf(*client, "[chat] Ann: mine {:>9999} %n") == 1;
    })) << logText(*host)
        << logText(*client);
    EXPECT_EQ(linesOf(*host, "[chat] Hal: {} and %s"), 0) << "the host's own line is logged once, as sent";
    EXPECT_EQ(soundsOf(*host, "cloakon"), 1) << "Ann's line";
    EXPECT_EQ(soundsOf(*client, "cloakon"), 1) << "Hal's line";
    // Chat sounds but does not ask for attention, unlike a new turn.
    EXPECT_FALSE(host->attention);
}

TEST_F(TransportTest, NewPasswordsNeverReachTheLog) {
    net::HostSettings settings = hostSettings(true);
    settings.masterPassword = "crown";
    // Both sides need the same word before startGame: the host's settings hold it, and the client
    // has to give it as it joins to become admin.
    masterPassword = "crown";
    ASSERT_NO_FATAL_FAILURE(startGame(true, settings));
    ASSERT_TRUE(clientSession().admin());
    std::vector<std::int32_t> const empires = {0};
    clientSession().resetPasswords(empires);
    // The answer to the request shows up in the asker's log, but without the password itself.
    ASSERT_TRUE(until([&] {
        return std::any_of(client->log().begin(), client->log().end(),
                           [](std::string const& line) { return line.starts_with("[info] Done: "); });
    })) << logText(*client);
    // The new password is handed over on this way alone, apart from the log.
    std::vector<std::string> resets = clientSession().takePasswordResets();
    ASSERT_EQ(resets.size(), 1u) << "the asker has it";
    // The casts give both transports one common type, which the list in braces needs.
    for (TurnTransport const* transport : {static_cast<TurnTransport const*>(host.get()),
                                           static_cast<TurnTransport const*>(client.get())}) {
        EXPECT_FALSE(std::any_of(transport->log().begin(), transport->log().end(), [](std::string const& line) {
            return line.find("Password Reset") != std::string::npos;
        })) << logText(*transport);
    }
}

// Covers refusals by the host's session and by the client's own. The start of each line tells
// which operation failed, and the rest is the session's reason.
TEST_F(TransportTest, EveryRefusalEndsAsOneLineWithItsOperationsWords) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    std::int32_t const turn = hostSession().game()->turn;
    struct Case {
        char const* what;
        std::function<void()> call;
        TurnTransport const& transport;
        std::string line;
    };
    // The client's three refusals are decided before anything is sent, hence "not sent" where the
    // host says "not carried out" or "not accepted".
    std::vector<Case> const cases = {
        {"the host ends a simultaneous turn", [&] { host->endTurn(); }, *host,
         "Could not end the turn: This game is simultaneous: submit orders for the turn instead."},
        {"the host carries out a command of a simultaneous game", [&] { host->carryOut(note("x")); }, *host,
         "Not carried out: This game is simultaneous: submit orders for the turn instead."},
        {"the host's orders for a later turn",
         [&] { host->sendOrders(game::EmpireOrders{game::EmpireId(0), static_cast<std::uint32_t>(turn + 3), {}}); },
         *host,
         "Orders not accepted: These orders are for turn " + std::to_string(turn + 3) + ", but the game is at turn " +
             std::to_string(turn) + "."},
        {"the client's orders for another empire",
         [&] { client->sendOrders(game::EmpireOrders{game::EmpireId(0), 0, {}}); }, *client,
         "Orders not sent: Those orders are for another empire."},
        {"the client sends a command of a simultaneous game", [&] { client->carryOut(note("x")); }, *client,
         "Not sent: This game is simultaneous: submit orders for the turn."},
        {"the client ends a simultaneous turn", [&] { client->endTurn(); }, *client,
         "Could not end the turn: This game is simultaneous: submit orders for the turn."},
    };
    for (Case const& test : cases) {
        // Taken before the call, so that exactly one new line is demanded: a refusal must be
        // neither silent nor logged twice.
        std::size_t const lines = test.transport.log().size();
        test.call();
        ASSERT_EQ(test.transport.log().size(), lines + 1) << test.what;
        EXPECT_EQ(test.transport.log().back(), test.line) << test.what;
    }
    // The orders for a later turn, and the client's for empire 0, must not have been stored as the
    // host's orders.
    EXPECT_FALSE(hostSession().orders()[0].received);
}

TEST_F(TransportTest, TheStatusLinesFollowATurnBasedGame) {
    ASSERT_NO_FATAL_FAILURE(startGame(false));
    // Both sides must know whose turn it is before the lines are compared, as the client hears of
    // it later than the host.
    ASSERT_TRUE(until([&] { return hostSession().currentEmpire() == 0 && clientSession().turnStatus().whoseTurn == 0; }));
    EXPECT_EQ(host->statusLine(), "") << "the host's own turn";
    EXPECT_EQ(client->statusLine(), "It is Hal's turn");
    EXPECT_EQ(soundsOf(*client, "destsun"), 0);

    host->endTurn();
    ASSERT_TRUE(until([&] { return clientSession().isMyTurn(); })) << logText(*host);
    EXPECT_FALSE(hostStates.empty()) << "the host's End Turn hands on the new view";
    EXPECT_EQ(client->statusLine(), "");
    EXPECT_EQ(host->statusLine(), "It is Ann's turn");
    EXPECT_EQ(soundsOf(*client, "destsun"), 1) << "Ann's own turn came";
    EXPECT_EQ(soundsOf(*host, "destsun"), 0);

    // A command the host refuses comes back as a refusal line.
    client->carryOut(game::cmd::Rename{});
    // An empty list means that the host's answer has arrived, so the refusal line can be looked
    // for without waiting further.
    ASSERT_TRUE(until([&] { return clientSession().pendingRequests().empty(); }));
    ASSERT_TRUE(std::any_of(client->log().begin(), client->log().end(),
                            [](std::string const& line) { return line.starts_with("Refused: "); }))
        << logText(*client);

    hostSession().setTurnTimeLimit(30);
    // The test clock stands still, so the full 30 seconds are shown however long the message
    // takes.
    ASSERT_TRUE(until([&] { return clientSession().turnStatus().secondsLeft == 30; }));
    EXPECT_EQ(host->statusLine(), "It is Ann's turn (30s left)");
    // On the client's own turn the first part of the line is empty and the time is added behind
    // it, hence the leading blank.
    EXPECT_EQ(client->statusLine(), " (30s left)");
    // Taken off again, as the time would otherwise appear in the line expected next.
    hostSession().setTurnTimeLimit(0);

    clientSession().dropConnection("the cable");
    ASSERT_TRUE(until([&] { return host->statusLine() == "It is Ann's turn (away)"; })) << host->statusLine();
}

TEST_F(TransportTest, TheGameIsOverForBoth) {
    net::HostSettings settings = hostSettings(true);
    settings.setup.options.victory.years = true;
    // One turn is enough for this victory condition, so the game ends after a few empty turns.
    settings.setup.options.victory.years_turns = 1;
    ASSERT_NO_FATAL_FAILURE(startGame(true, settings));
    // Stops as soon as the game is over and gives up after 4 turns, so that a game that does not
    // end fails the check below instead of running on.
    for (int turn = 0; turn < 4 && hostSession().phase() != net::HostPhase::Over; ++turn) {
        ASSERT_EQ(hostSession().runTurn(), std::nullopt);
    }
    ASSERT_EQ(hostSession().phase(), net::HostPhase::Over);
    // The client may have no game to look at yet, so that is asked first.
    ASSERT_TRUE(until([&] { return clientSession().game() && clientSession().game()->game_over != 0; }));
    EXPECT_EQ(host->statusLine(), "The game is over.");
    EXPECT_EQ(client->statusLine(), "The game is over.");
}

TEST_F(TransportTest, AnOrderSentJustBeforeTheConnectionDropsIsProcessedOnce) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    std::map<std::string, int> processed;
    // A copy of the normal engine in which one step is replaced: the wrapper counts each command
    // by its marker and then lets the real turn processing run.
    net::HostEngine counting = net::HostEngine::landed();
    counting.processTurn = [&](game::Rules const& with, game::GameState& state,
                               std::span<game::EmpireOrders const> orders, game::TurnOptions const& options) {
        for (game::EmpireOrders const& given : orders) {
            for (game::cmd::Command const& command : given.commands) ++processed[markerOf(command)];
        }
        return game::processTurn(with, state, orders, options);
    };
    // Has to be in place before the first turn is run, or commands processed until then would be
    // missing from the count.
    hostSession().setEngine(counting);
    ASSERT_NO_FATAL_FAILURE(startSessions());
    std::int32_t const turn = clientGame->state.turn;
    game::EmpireId const ann = clientGame->empire;
    ASSERT_TRUE(clientGame->submit(note("Ann's")).ok);
    clientGame->endTurn();
    // No frame runs between the end of the turn and the loss, so the host may not have got the
    // orders; the client has to see to that after it is back.
    clientSession().dropConnection("the cable");
    EXPECT_TRUE(clientGame->turnOver);
    // Asks the session anew at each call, so a wait that uses it sees orders as they come in.
    auto const annsOrders = [&] { return hostSession().orders()[static_cast<std::size_t>(ann.value)]; };
    // Being back is not enough: the orders must have reached the host as well, before Hal ends the
    // turn and it is processed.
    ASSERT_TRUE(framesUntil([&] {
        return clientSession().state() == net::ClientState::Playing && annsOrders().received;
    })) << logText(clientTransport());
    EXPECT_EQ(clientGame->state.turn, turn);
    EXPECT_TRUE(clientGame->turnOver) << "the turn is still over here";
    // Sending the orders again replaces them and does not add to them; two commands here would be
    // carried out twice.
    EXPECT_EQ(annsOrders().commands.size(), 1u);
    ASSERT_TRUE(hostGame->submit(note("Hal's")).ok);
    hostGame->endTurn();
    ASSERT_TRUE(framesUntil([&] { return hostGame->state.turn == turn + 1 && clientGame->state.turn == turn + 1; }))
        << logText(clientTransport()) << logText(hostTransport());
    // The whole map is compared, so a command that is lost, doubled or unexpected fails alike.
    EXPECT_EQ(processed, (std::map<std::string, int>{{"Ann's", 1}, {"Hal's", 1}}));
    EXPECT_FALSE(clientGame->turnOver);
    EXPECT_FALSE(hostGame->turnOver);
}

// A player whose program is killed sends no goodbye: the other player's
// chat says he is away and its status line marks him so; when his program
// connects again both say he is back.
TEST_F(TransportTest, AKilledPlayerIsAwayForTheOtherUntilHeComesBack) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    // Waits until both players are shown as still to give orders, so that the later change to
    // "(away)" comes from the loss alone.
    ASSERT_TRUE(until([&] { return host->statusLine() == "Waiting for: Hal, Ann"; })) << host->statusLine();
    std::size_t const before = host->log().size();
    clientSession().dropConnection("killed");
    ASSERT_TRUE(until([&] { return host->statusLine() == "Waiting for: Hal, Ann (away)"; })) << host->statusLine();
    // The lines added since the loss, and nothing else: the comparison below demands exactly one.
    std::vector<std::string> const away(host->log().begin() + static_cast<std::ptrdiff_t>(before), host->log().end());
    EXPECT_EQ(away, std::vector<std::string>{"[player left] Ann: disconnected"}) << logText(*host);

    // Ann's program, started again, joins as before.
    ClientTransport again(std::make_unique<net::ClientSession>(joinSettings("Ann", "Ann secret"), clock()), clock());
    ASSERT_TRUE(within([&] { return host->statusLine() == "Waiting for: Hal, Ann"; },
                       [&] {
                           pump();
                           (void)again.poll();
                       }))
        << host->statusLine() << logText(*host);
    EXPECT_TRUE(host->log().back().starts_with("[player reconnected] Ann (slot 1): from 127.0.0.1:")) << logText(*host);
}

// A host who quits ends the game for its players: his quit question names
// those connected, and only while they are.
TEST_F(TransportTest, TheHostsQuitQuestionNamesThePlayersConnected) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    ASSERT_NO_FATAL_FAILURE(startSessions());
    // The warning appears once the host counts Ann as connected, which takes some frames.
    ASSERT_TRUE(framesUntil([&] { return !hostQuitWarning(*hostGame).empty(); }));
    EXPECT_EQ(hostQuitWarning(*hostGame), "Ann is connected: this game is hosted here, and it ends for them too.");
    EXPECT_EQ(hostQuitWarning(*clientGame), "") << "a joined player's quit ends nobody's game";
    clientSession().dropConnection("killed");
    ASSERT_TRUE(framesUntil([&] { return hostQuitWarning(*hostGame).empty(); }));
}

// A transport that is destroyed says goodbye. The host then logs "left: Left the game." where a
// mere loss would read "disconnected".
TEST_F(TransportTest, LeavingTellsTheOthers) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    client.reset();
    ASSERT_TRUE(until([&] { return soundsOf(*host, "closewp") == 1; })) << logText(*host);
    EXPECT_EQ(host->log().back(), "[player left] Ann: left: Left the game.");

    ClientTransport again(std::make_unique<net::ClientSession>(joinSettings("Ann", "Ann secret"), clock()), clock());
    // Leaving does not give up the player's place: the same name and password lead straight back
    // into the running game.
    ASSERT_TRUE(within([&] { return again.clientSession().state() == net::ClientState::Playing; },
                       [&] {
                           pump();
                           (void)again.poll();
                       }))
        << logText(again);
    host.reset();
    // Only the client is polled, as the host no longer exists; its goodbye is already on the way.
    ASSERT_TRUE(within([&] { return linesOf(again, "[disconnected] The host closed the game.") == 1; },
                       [&] { (void)again.poll(); }))
        << logText(again);
    EXPECT_EQ(again.statusLine(), "The host closed the game: it has ended.");
}

}  // namespace
}  // namespace vastrel::client::classic::testing
