/*
 * Runs client sessions over loopback sockets against a real host, a bare listener or a scripted
 * peer, and checks the state each one reaches and the events it leaves for the player. Both ends
 * are moved from the test's own thread, so a wait has to pump whichever sides must make progress.
 * The sessions read a clock that moves only when a test adds to it: a limit of many seconds is
 * crossed by a one-millisecond step, while real time still bounds the waits. Drained events gather
 * in one list that the sessions of a test share, and an ending is read from its back.
 */
#include "netgame/client/client_session.h"

#include "host_fixture.h"
#include "scripted_host.h"

#include "core/log.h"
#include "game/newgame/new_game.h"
#include "net/handshake.h"
#include "net/host_key.h"
#include "net/legacy_password.h"
#include "net/verifier.h"
#include "netgame/events/peer_text.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

namespace vastrel::net {
namespace {

using namespace std::chrono_literals;
using test::waitOn;
using test::waitUntil;

using test::ScriptedHost;

class ClientTest : public test::HostTest {
protected:
    // Starts at the real time and then stands still until a test adds to it. It is separate from
    // the host's clock, so moving one side past a limit leaves the other side's timers alone.
    SteadyTime clientNow = std::chrono::steady_clock::now();
    // Grows over all sessions of a test. A test that runs several cases may have to clear it, or
    // the last event of one case could pass for the ending of the next.
    std::vector<NetEvent> clientEvents;

    // Call this after the host has started, since the port and the identity belong to the running
    // host. No trusted key is set, so a session made from these settings meets its host as a
    // stranger.
    JoinSettings joinSettings(std::uint16_t port) {
        JoinSettings settings;
        settings.port = port;
        settings.playerName = "Ann";
        // With a scripted host or a bare listener there is no host object, and the identity keeps
        // its default. The table sizes below come from the rules and are there either way, which
        // connect() insists on.
        if (host) settings.dataSetIdentity = host->settings().dataSetIdentity;
        settings.dataSet = hostRules->dataSetSizes();
        return settings;
    }

    // Takes the settings by value, so later changes to the caller's copy do not reach the session;
    // tests change a running one through settings(). The clock function holds the fixture's
    // address, so a session must not outlive the fixture.
    std::unique_ptr<ClientSession> client(JoinSettings settings) {
        return std::make_unique<ClientSession>(std::move(settings), [this] { return clientNow; });
    }

    // Events go into the shared list only through here. A test that calls poll() itself gets them
    // in its own vector, and ending() does not see those.
    void pumpClient(ClientSession& session) {
        std::vector<NetEvent> more = session.poll(1);
        clientEvents.insert(clientEvents.end(), more.begin(), more.end());
    }

    // Pumps the host (when there is one) and the client until the client
    // reaches the state or the deadline passes.
    bool reach(ClientSession& session, ClientState state) {
        // Gives false when the deadline passes first, so a caller that depends on the state has to
        // assert the result. A scripted host is not pumped here: the test must already have sent
        // what the client needs to get there.
        return waitUntil([&] { return session.state() == state; },
                         [&] {
                             if (host) pump(0);
                             pumpClient(session);
                         });
    }

    // Null until the first event has been drained. The pointer goes into the vector, so the next
    // pumpClient() may leave it dangling.
    NetEvent const* lastClientEvent() const { return clientEvents.empty() ? nullptr : &clientEvents.back(); }

    // Waits for the session to go idle and gives the kind and text of the last event drained. The
    // result of the wait is not checked here: a session that never ends shows up as a wrong pair
    // in the caller's comparison.
    std::pair<NetEventKind, std::string> ending(ClientSession& session) {
        reach(session, ClientState::Idle);
        NetEvent const* const last = lastClientEvent();
        if (last == nullptr) return {NetEventKind::Info, "no event"};
        return {last->kind, last->text};
    }
};

// The second connect() first ends the running connection and only then looks at the name, so even
// a refused name costs the player the old connection. One name is a single character too long (33
// against 32); the other is short enough but starts with a space.
TEST_F(ClientTest, ABadNameIsRefusedAfterTheOldConnectionEnds) {
    startHost();
    for (std::string const& bad : {std::string(33, 'n'), std::string(" Ann")}) {
        std::unique_ptr<ClientSession> session = client(joinSettings(host->boundPort()));
        // connect() returns an error text only when the attempt cannot start. False means that it
        // is under way; how it ends is learned from poll().
        EXPECT_FALSE(session->connect());
        session->settings().playerName = bad;
        EXPECT_EQ(session->connect(), "Choose a player name of 1 to 32 characters.");
        EXPECT_EQ(session->state(), ClientState::Idle);
        std::vector<NetEvent> const events = session->poll(0);
        // Exactly one event: the end of the old connection is reported, while the refused name is
        // told through the return value alone.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, NetEventKind::Disconnected);
        EXPECT_EQ(events[0].text, "reconnecting");
    }
}

// Without them every game state from the host would be refused, silently.
TEST_F(ClientTest, SettingsWithoutTheDataSetsTableSizesDoNotConnect) {
    startHost();
    JoinSettings settings = joinSettings(host->boundPort());
    // The identity stays filled in, so the missing sizes are the only reason left for a refusal.
    settings.dataSet = {};
    std::unique_ptr<ClientSession> session = client(settings);
    EXPECT_EQ(session->connect(),
              "The join settings lack the data set's table sizes, without which no game state from the host can be "
              "checked; fill them from the rules in use (game::dataSetSizes).");
    EXPECT_EQ(session->state(), ClientState::Idle);
    // The check comes before a connection is made. As nothing was running either, there is no end
    // to report and the event list stays empty.
    EXPECT_EQ(session->connection(), nullptr);
    EXPECT_TRUE(session->poll(0).empty());
}

TEST_F(ClientTest, JoinsAHostAndRaisesItsLimitAtTheWelcome) {
    startHost();
    std::unique_ptr<ClientSession> session = client(joinSettings(host->boundPort()));
    ASSERT_FALSE(session->connect());
    // Until the welcome the connection takes messages of at most 64 KiB (65,536 bytes). Afterwards
    // the limit is 512 MiB (536,870,912 bytes), 8192 times as much.
    EXPECT_EQ(session->connection()->maxMessageBytes(), 65536u);
    ASSERT_TRUE(reach(*session, ClientState::Joined));
    EXPECT_EQ(session->connection()->maxMessageBytes(), 536'870'912u);
    EXPECT_TRUE(session->isJoined());
    EXPECT_EQ(session->slot(), host->slots()[0].id);
    EXPECT_EQ(session->gameName(), "Test game");
    EXPECT_EQ(session->gameId(), host->activeGameId());
    // No key was trusted beforehand, so the client takes the one the host shows and writes it into
    // its own settings. A caller reads it from there to keep it for the next connection.
    EXPECT_TRUE(session->hostKeyLearned());
    EXPECT_TRUE(session->settings().hasTrustedKey);
    EXPECT_EQ(session->settings().trustedKey, host->handshakePublicKey());
    // At least two, not exactly two: what the host sends after the welcome may already have raised
    // more. Only the order of the first two is fixed.
    ASSERT_GE(clientEvents.size(), 2u);
    EXPECT_EQ(clientEvents[0].kind, NetEventKind::Connected);
    EXPECT_EQ(clientEvents[0].text, "127.0.0.1:" + std::to_string(host->boundPort()));
    EXPECT_EQ(clientEvents[1].kind, NetEventKind::Joined);
    EXPECT_EQ(clientEvents[1].text, "Test game (Vastrel 0.15.1)");
    EXPECT_EQ(clientEvents[1].player, "Ann");
    // The host's lobby that follows the welcome does no harm.
    for (int i = 0; i < 20; ++i) {
        pump(0);
        pumpClient(*session);
    }
    EXPECT_TRUE(session->isJoined());
    EXPECT_EQ(host->slots()[0].playerName, "Ann");
}

TEST_F(ClientTest, AHostThatNeverCompletesTheConnectIsGivenUp) {
    // A listener that never accepts: once its backlog is full, Linux drops
    // further connection requests.
    Socket listener = std::move(listenTcp("127.0.0.1", 0)).value();
    std::vector<Socket> filling;
    // The sockets stay in the vector until the test ends, because closing them could free room in
    // the backlog and let the client through.
    for (int i = 0; i < 40; ++i) filling.push_back(std::move(connectTcp("127.0.0.1", listener.localPort())).value());
    std::this_thread::sleep_for(50ms);
    std::unique_ptr<ClientSession> session = client(joinSettings(listener.localPort()));
    ASSERT_FALSE(session->connect());
    pumpClient(*session);
    // Checks the premise of the test. Had the connect been completed, the session would have moved
    // on and the steps below would measure a different timeout.
    ASSERT_EQ(session->state(), ClientState::Connecting) << "the backlog did not fill";
    // The clock has not moved since connect(), so this is the limit to the millisecond: 10.000
    // seconds still wait, 10.001 seconds give up.
    clientNow += 10s;
    pumpClient(*session);
    EXPECT_EQ(session->state(), ClientState::Connecting) << "ten seconds are allowed";
    clientNow += 1ms;
    EXPECT_EQ(ending(*session),
              std::make_pair(NetEventKind::Disconnected,
                             "Could not connect to 127.0.0.1:" + std::to_string(listener.localPort()) + ": no answer"));
}

TEST_F(ClientTest, AClosedPortIsNamed) {
    std::uint16_t port = 0;
    {
        // Port 0 lets the system choose a free port. Closing the probe at the end of the block
        // leaves a port number on which nobody listens, and a connect to it is refused.
        Socket probe = std::move(listenTcp("127.0.0.1", 0)).value();
        port = probe.localPort();
    }
    std::unique_ptr<ClientSession> session = client(joinSettings(port));
    // The refusal by the system is not an error of connect() itself; it arrives as the ending
    // event, with the address and the system's reason.
    ASSERT_FALSE(session->connect());
    EXPECT_EQ(ending(*session),
              std::make_pair(NetEventKind::Disconnected, "Could not connect to 127.0.0.1:" + std::to_string(port) +
                                                             ": " + socketErrorText(ECONNREFUSED)));
}

// A host that resets the connection ends the session with the connection's
// own error text, whole, although that connection is gone by the time the
// event is raised.
std::string const kResetReason = "connection lost (" + socketErrorText(ECONNRESET) + ")";

TEST_F(ClientTest, AListenerThatResetsAtOnceIsNamedInFull) {
    Socket listener = std::move(listenTcp("127.0.0.1", 0)).value();
    std::unique_ptr<ClientSession> session = client(joinSettings(listener.localPort()));
    ASSERT_FALSE(session->connect());
    // The session gets this far before anyone calls accept(), because the system completes the
    // connection from the listener's backlog. The greeting then waits unread on the other side.
    ASSERT_TRUE(reach(*session, ClientState::Greeted));
    {
        Socket accepted;
        // accept() may come back with nothing yet, so it is tried again until it yields an open
        // socket.
        ASSERT_TRUE(waitUntil([&] { return accepted.isOpen(); },
                              [&] {
                                  waitOn(listener, false);
                                  accepted = listener.accept();
                              }));
        // Closed with the greeting unread: the system resets the connection.
        waitOn(accepted, false, 1000);
    }
    EXPECT_EQ(ending(*session), std::make_pair(NetEventKind::Disconnected, kResetReason));
}

TEST_F(ClientTest, AHostFullOfIdleConnectionsIsNamedInFull) {
    HostSettings settings = testSettings();
    settings.maxConnections = 4;
    startHost(settings);
    std::vector<Socket> idle;
    for (int i = 0; i < 4; ++i) idle.push_back(std::move(connectTcp("127.0.0.1", host->boundPort())).value());
    // All four must be counted by the host before the client connects; otherwise the client could
    // take one of the places and would not be turned away.
    ASSERT_TRUE(waitUntil([&] { return host->peers().size() == 4; }, [&] { pump(1); }));
    std::unique_ptr<ClientSession> session = client(joinSettings(host->boundPort()));
    ASSERT_FALSE(session->connect());
    // The greeting is sent before the host takes the connection, so the
    // host's close leaves it unread.
    ASSERT_TRUE(waitUntil([&] { return session->state() == ClientState::Greeted; }, [&] { pumpClient(*session); }));
    EXPECT_EQ(ending(*session), std::make_pair(NetEventKind::Disconnected, kResetReason));
    EXPECT_EQ(host->refusedConnections(), 1u);
    // The refusal is counted at once, but its event comes only after a quiet spell. The host's
    // clock is moved over that spell and one more pump lets the event out.
    now += kRefusedBurstQuiet;
    pump(0);
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](NetEvent const& event) {
        return event.kind == NetEventKind::Info && event.text.ends_with(": too many connections");
    }));
    // The idle connections keep their places; turning one caller away does not push out another.
    EXPECT_EQ(host->peers().size(), 4u);
}

TEST_F(ClientTest, AHostThatNeverGreetsIsGivenUpAfterTheSilence) {
    ScriptedHost scripted;
    std::unique_ptr<ClientSession> session = client(joinSettings(scripted.port()));
    ASSERT_FALSE(session->connect());
    // The scripted host accepts but sends nothing, so the client has a working connection and no
    // word from the other end.
    ASSERT_TRUE(scripted.accept([&] { pumpClient(*session); }));
    ASSERT_TRUE(reach(*session, ClientState::Greeted));
    // As with the connect timeout, the limit itself still counts as in time: 90.000 seconds keep
    // the session, 90.001 seconds end it.
    clientNow += 90s;
    pumpClient(*session);
    EXPECT_EQ(session->state(), ClientState::Greeted);
    clientNow += 1ms;
    EXPECT_EQ(ending(*session),
              std::make_pair(NetEventKind::Disconnected, std::string("The host stopped answering (90 seconds).")));
}

// Once the keys are set, an unsealed message could come from anyone on the way. A welcome in the
// clear therefore ends the session as a broken protocol, while a refusal is still shown, with
// words in front that say it was not secured.
TEST_F(ClientTest, PlainMessagesAfterTheKeysAreSetBreakTheProtocolButARefusalIsShown) {
    for (bool const refusal : {false, true}) {
        SCOPED_TRACE(refusal);
        clientEvents.clear();
        ScriptedHost scripted;
        std::unique_ptr<ClientSession> session = client(joinSettings(scripted.port()));
        ASSERT_FALSE(session->connect());
        auto pumpSession = [&] { pumpClient(*session); };
        ASSERT_TRUE(scripted.accept(pumpSession));
        ASSERT_TRUE(scripted.handshake(pumpSession));
        std::optional<Message> const login = scripted.next(pumpSession);
        // Reading the sealed login first proves that the client has its keys in place before the
        // plain message reaches it. Sent earlier, the message would test a different stage.
        ASSERT_TRUE(login && login->sealed && login->type == messageNumber(MessageType::Login));
        if (refusal) {
            sendRecordPlain(*scripted.connection, Refusal{4, "The game is full."});
        } else {
            sendRecordPlain(*scripted.connection, Welcome{});
        }
        scripted.connection->flush();
        std::string const expected = refusal ? "The host said, before the connection was secured: The game is full."
                                             : "The host broke the protocol (a message in the clear).";
        EXPECT_EQ(ending(*session),
                  std::make_pair(refusal ? NetEventKind::Rejected : NetEventKind::Disconnected, expected));
    }
}

TEST_F(ClientTest, PingsAreAnsweredAndOwnPingsWaitForTheInterval) {
    ScriptedHost scripted;
    std::unique_ptr<ClientSession> session = client(joinSettings(scripted.port()));
    ASSERT_FALSE(session->connect());
    auto pumpSession = [&] { pumpClient(*session); };
    ASSERT_TRUE(scripted.accept(pumpSession));
    ASSERT_TRUE(scripted.handshake(pumpSession));
    ASSERT_TRUE(scripted.next(pumpSession));  // the login
    sendRecord(*scripted.connection, Welcome{10, "Vastrel 0.15.1", "G", 7, 0, false, ""});
    // Sent right behind the welcome. Messages are handled in order, so the pong also shows that
    // the welcome was taken, and the joined state can be checked without a wait of its own.
    sendRecord(*scripted.connection, Ping{0x1122334455667788});
    std::optional<Message> const pong = scripted.next(pumpSession);
    ASSERT_TRUE(pong);
    ASSERT_EQ(pong->type, messageNumber(MessageType::Pong));
    Pong answer;
    std::string error;
    ASSERT_TRUE(decodeMessage(pong->payload, answer, error));
    EXPECT_EQ(answer.token, 0x1122334455667788u);
    EXPECT_TRUE(session->isJoined());

    // The client's clock has stood still since the start, so it now reads exactly five seconds
    // later. The interval must be exceeded before a ping goes out, which the extra millisecond
    // further down does.
    clientNow += 5s;
    pumpClient(*session);
    // Reads once by hand: this step has to show that no message came, and next() is for waiting
    // until one does.
    scripted.connection->receive();
    EXPECT_FALSE(scripted.connection->nextMessage()) << "exactly five seconds is not more";
    clientNow += 1ms;
    std::optional<Message> const ping = scripted.next(pumpSession);
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->type, messageNumber(MessageType::Ping));

    // The lobby and the notice are ordinary traffic and must pass. The greeting belongs to the
    // handshake and is unknown once the session is joined; the error names that third message's
    // number, so the first two did not end the session.
    sendRecord(*scripted.connection, Lobby{});
    sendText(*scripted.connection, MessageType::Notice, "fine");
    scripted.connection->send(messageNumber(MessageType::HostGreeting), Payload{});
    scripted.connection->flush();
    EXPECT_EQ(ending(*session),
              std::make_pair(NetEventKind::Disconnected, std::string("Protocol error: unknown message type 41")));
}

// A host trusted on first use is still a stranger: what it calls its game
// and its version reaches the player's log cleaned and cut.
TEST_F(ClientTest, TheWelcomesTextsAreCleanedForTheJoinedEvent) {
    ScriptedHost scripted;
    std::unique_ptr<ClientSession> session = client(joinSettings(scripted.port()));
    ASSERT_FALSE(session->connect());
    auto pumpSession = [&] { pumpClient(*session); };
    ASSERT_TRUE(scripted.accept(pumpSession));
    ASSERT_TRUE(scripted.handshake(pumpSession));
    ASSERT_TRUE(scripted.next(pumpSession));  // the login
    // The escape sequence would clear a terminal that prints it, and the line break in the name
    // would start what looks like a separate log line. The long tails push both texts far past the
    // cut.
    std::string const version = "Vastrel\x1b[2J" + std::string(30000, 'v');
    std::string const name = "Game\nfake log line" + std::string(30000, 'g');
    sendRecord(*scripted.connection, Welcome{10, version, name, 7, 0, true, ""});
    scripted.connection->flush();
    ASSERT_TRUE(reach(*session, ClientState::Joined));
    auto const joined = std::find_if(clientEvents.begin(), clientEvents.end(),
                                     [](NetEvent const& e) { return e.kind == NetEventKind::Joined; });
    ASSERT_NE(joined, clientEvents.end());
    // The expected text is built with cleanText() itself, so this checks that each text goes
    // through it with its own limit of 64, not how the cleaning works. The host's admin flag in
    // the welcome adds the last word.
    EXPECT_EQ(joined->text, cleanText(name, 64) + " (" + cleanText(version, 64) + "), admin");
}

TEST_F(ClientTest, LeavingAHostThatStoppedReadingTakesAboutAFifthOfASecond) {
    ScriptedHost scripted;
    std::unique_ptr<ClientSession> session = client(joinSettings(scripted.port()));
    ASSERT_FALSE(session->connect());
    auto pumpSession = [&] { pumpClient(*session); };
    ASSERT_TRUE(scripted.accept(pumpSession));
    ASSERT_TRUE(scripted.handshake(pumpSession));
    ASSERT_TRUE(scripted.next(pumpSession));  // the login
    sendRecord(*scripted.connection, Welcome{10, "Vastrel 0.15.1", "G", 7, 0, false, ""});
    scripted.connection->flush();
    ASSERT_TRUE(reach(*session, ClientState::Joined));
    // The host reads no more: the client's queue stays full.
    std::string const line(500, 'x');
    // 40,000 lines of 500 characters are 20,000,000 characters, meant to be more than the system's
    // buffers take, so that a rest stays in the session's own queue.
    for (int i = 0; i < 40000; ++i) session->sendChat(line);
    pumpClient(*session);
    // Without unsent data leave() would have nothing to wait for, and the lower bound below would
    // fail for the wrong reason.
    ASSERT_TRUE(session->connection()->hasUnsent());
    // Measured with the real clock, since leave() blocks while it tries to send the rest and the
    // session's own clock stands still. The lower bound shows that it tries, the upper one that it
    // gives up.
    auto const start = std::chrono::steady_clock::now();
    session->leave("Gone fishing.");
    auto const took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, 150ms);
    EXPECT_LT(took, 1000ms);
    EXPECT_EQ(session->state(), ClientState::Idle);
    std::vector<NetEvent> const events = session->poll(0);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, NetEventKind::Disconnected);
    EXPECT_EQ(events.back().text, "Gone fishing.");
}

TEST_F(ClientTest, GamePasswordsMustMatchWhatTheHostAsks) {
    struct Case {
        std::string hostPassword;
        std::string clientPassword;
        NetEventKind kind;
        std::string text;
    };
    // Only the last text carries the words for a refusal that came unsealed. In the first two
    // cases one side has a password and the other has none; in the third both have one and they
    // differ.
    for (Case const& c :
         {Case{"door", "", NetEventKind::Rejected, "This game needs a game password to join."},
          Case{"", "door", NetEventKind::Rejected,
               "The host does not ask for a game password, but you gave one. Leave it empty to join an open game."},
          Case{"door", "window", NetEventKind::Rejected,
               "The host said, before the connection was secured: Wrong game password."}}) {
        SCOPED_TRACE(c.text);
        clientEvents.clear();
        HostSettings settings = testSettings();
        settings.joinPassword = c.hostPassword;
        // Each round starts its own host. The join settings must be made after it, since they take
        // the port from the host now running.
        startHost(settings);
        JoinSettings join = joinSettings(host->boundPort());
        join.joinPassword = c.clientPassword;
        std::unique_ptr<ClientSession> session = client(join);
        ASSERT_FALSE(session->connect());
        EXPECT_EQ(ending(*session), std::make_pair(c.kind, c.text));
    }
}

TEST_F(ClientTest, TheHostsKeyIsLearnedOnceAndAnotherOneIsRefused) {
    startHost();
    std::unique_ptr<ClientSession> session = client(joinSettings(host->boundPort()));
    ASSERT_FALSE(session->connect());
    ASSERT_TRUE(reach(*session, ClientState::Joined));
    Bytes32 const first = host->handshakePublicKey();
    session->leave("bye");
    // Keeps the first host alive, so its listener still holds the old port and the second host has
    // to get another one.
    std::unique_ptr<HostSession> firstHost = std::move(host);
    startHost();  // another key on another port
    // The same session goes on with the key it learned in its settings. A new port does not make
    // it forget, so the second host is held against the first one's key.
    session->settings().port = host->boundPort();
    clientEvents.clear();
    ASSERT_FALSE(session->connect());
    EXPECT_EQ(ending(*session),
              std::make_pair(NetEventKind::Rejected,
                             "The host's key is not the one this computer trusts for 127.0.0.1:" +
                                 std::to_string(host->boundPort()) + " (trusted " + keyFingerprint(first) + ", shown " +
                                 keyFingerprint(host->handshakePublicKey()) +
                                 "). If the host made a new key, trust the new one; if not, someone may be in "
                                 "between."));
    EXPECT_TRUE(session->hostKeyMismatch());
}

TEST_F(ClientTest, TheOldPasswordFormGoesOnlyToAHostKnownBefore) {
    std::string const oldForm = legacyVerifier(legacyPasswordHash("swordfish"));
    // A game saved by the old release: its empire's check is the old form.
    game::GameSetup setup;
    setup.seed = 5;
    game::EmpireSetup empire;
    empire.name = "Ann's Realm";
    // The setup gets the finished old check string, not the password, so the empire's stored check
    // is in the old form from the start.
    empire.password = oldForm;
    setup.empires.push_back(empire);
    auto made = game::newGame(*hostRules, setup);
    ASSERT_TRUE(made.ok()) << made.error();
    game::GameState const state = std::move(made).value();
    // The same host key for both hostings below: the client trusts it.
    HostSettings settings = testSettings();
    // A host started without a given key makes its own, and the key trusted further down would
    // then not fit the second hosting.
    settings.hostKey = BoxKey::generate();
    resumeHost(state, {}, settings);

    JoinSettings join = joinSettings(host->boundPort());
    join.password = "swordfish";
    join.playerName = "Ann's Realm";
    // The player's consent alone is not enough: this session agrees to show the old form but has
    // no trusted key, so it withholds it and ends itself.
    join.showOldPassword = true;
    std::unique_ptr<ClientSession> stranger = client(join);
    ASSERT_FALSE(stranger->connect());
    EXPECT_EQ(ending(*stranger),
              std::make_pair(NetEventKind::Rejected,
                             "Your game shows the old form of your password only to a host it knows. Compare the "
                             "host's key " +
                                 keyFingerprint(host->handshakePublicKey()) +
                                 " with the one the host sees, trust it, and connect again."));
    EXPECT_TRUE(stranger->oldPasswordWithheld());

    // The key and its flag go together; they are all that differs between the stranger and the
    // known client.
    join.trustedKey = host->handshakePublicKey();
    join.hasTrustedKey = true;
    std::unique_ptr<ClientSession> known = client(join);
    ASSERT_FALSE(known->connect());
    ASSERT_TRUE(reach(*known, ClientState::Playing)) << "a game under way sends its state at once";
    EXPECT_FALSE(known->settings().showOldPassword) << "the welcome clears it";
    // A login with the old form is also the moment it is replaced: the running game now holds a
    // check in the new form. The saved state above is a separate, constant copy and keeps the old
    // one, which the second hosting relies on.
    EXPECT_TRUE(isValidVerifier(host->game()->empires[0].password_check));
    EXPECT_NE(host->game()->empires[0].password_check, oldForm);

    // Without the old form, the host asks for it in a sealed refusal.
    resumeHost(state, {}, settings);
    join.port = host->boundPort();
    join.showOldPassword = false;
    std::unique_ptr<ClientSession> asked = client(join);
    ASSERT_FALSE(asked->connect());
    EXPECT_EQ(ending(*asked).first, NetEventKind::Rejected);
    EXPECT_TRUE(asked->hostWantsOldPassword());
}

TEST_F(ClientTest, DestroyingAJoinedSessionSaysGoodbye) {
    startHost();
    {
        std::unique_ptr<ClientSession> session = client(joinSettings(host->boundPort()));
        ASSERT_FALSE(session->connect());
        ASSERT_TRUE(reach(*session, ClientState::Joined));
    }
    // Only the host is pumped from here on, as the session no longer exists. The goodbye must
    // therefore have been sent while it was being destroyed.
    ASSERT_TRUE(
        waitUntil([&] { return sawEvent(NetEventKind::PlayerLeft, "left: Left the game."); }, [&] { pump(2); }));
}

// Only the goodbye of a host that closed its game for good tells the player
// there is no game to come back to; joining again forgets it.
TEST_F(ClientTest, AHostThatClosedTheGameIsToldFromOneThatStopped) {
    for (std::string const& reason : {std::string(kHostClosedTheGame), std::string("The server is shutting down.")}) {
        SCOPED_TRACE(reason);
        startHost();
        std::unique_ptr<ClientSession> session = client(joinSettings(host->boundPort()));
        ASSERT_FALSE(session->connect());
        ASSERT_TRUE(reach(*session, ClientState::Joined));
        EXPECT_FALSE(session->hostClosedTheGame());
        host->stop(reason);
        EXPECT_EQ(ending(*session), std::make_pair(NetEventKind::Disconnected, reason));
        // The flag follows from the text of the goodbye: both hosts stop in the same way and only
        // the reason differs.
        EXPECT_EQ(session->hostClosedTheGame(), reason == kHostClosedTheGame);
        // Whether this attempt gets anywhere does not matter, so its result is dropped; starting
        // it is what clears the flag.
        static_cast<void>(session->connect());
        EXPECT_FALSE(session->hostClosedTheGame());
        session.reset();
        host.reset();
    }
}

TEST_F(ClientTest, RefusalsAreShownAndNoPasswordReachesTheLog) {
    vastrel::test::TempFolder folder;
    std::filesystem::path const logPath = folder.path() / "client.log";
    ASSERT_TRUE(core::openLogFile(logPath));
    // The level is kept to be put back at the end, since it belongs to the whole process and later
    // tests would otherwise log at debug level.
    core::LogLevel const level = core::logLevel();
    core::setLogLevel(core::LogLevel::Debug);
    HostSettings settings = testSettings();
    settings.joinPassword = "gate word";
    settings.masterPassword = "crown word";
    // One slot, which Ann takes, so Bob is turned away for lack of room although his passwords are
    // right.
    settings.playerSlots = 1;
    startHost(settings);
    JoinSettings join = joinSettings(host->boundPort());
    join.joinPassword = "gate word";
    join.password = "apple word";
    join.masterPassword = "crown word";
    std::unique_ptr<ClientSession> ann = client(join);
    ASSERT_FALSE(ann->connect());
    ASSERT_TRUE(reach(*ann, ClientState::Joined));
    EXPECT_TRUE(ann->admin());
    join.playerName = "Bob";
    std::unique_ptr<ClientSession> bob = client(join);
    ASSERT_FALSE(bob->connect());
    EXPECT_EQ(ending(*bob), std::make_pair(NetEventKind::Rejected, std::string("The game is full.")));
    // The taken name is tried with another player password while Ann is still in. The game
    // password stays right, so the refusal concerns the player's own password.
    join.playerName = "Ann";
    join.password = "pear word";
    std::unique_ptr<ClientSession> impostor = client(join);
    ASSERT_FALSE(impostor->connect());
    EXPECT_EQ(ending(*impostor),
              std::make_pair(NetEventKind::Rejected, std::string("That player name is taken (wrong password).")));
    ann->leave("done");
    host->stop("closed");
    pump();
    core::setLogLevel(level);
    // Moves the log to another file, so that client.log gets no further lines while it is read.
    core::openLogFile(folder.path() / "after.log");
    std::ifstream file(logPath);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The events of both sides are searched together with the log, in the form eventLine() gives
    // them.
    for (NetEvent const& event : events) text += eventLine(event) + '\n';
    for (NetEvent const& event : clientEvents) text += eventLine(event) + '\n';
    for (std::string_view const secret : {"gate word", "crown word", "apple word", "pear word"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    // Shows that the searched text really holds the refusals. An empty log would pass the search
    // for passwords just as well.
    EXPECT_NE(text.find("[rejected] The game is full."), std::string::npos);
}

}  // namespace
}  // namespace vastrel::net
