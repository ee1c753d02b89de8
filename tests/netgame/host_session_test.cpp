/*
 * Drives a HostSession through its public calls and through clients on loopback TCP, from refused
 * starts to players who leave, fall silent or break the protocol. A typical test shapes
 * HostSettings, starts the host, then alternates client messages with pump, which lets the host
 * work and gathers its reports into events. The fixtures share the host, the events and a
 * hand-moved clock, now: a timeout passes when a test adds to now and pumps again, not by
 * sleeping. The outcome is read from three sides: the host's slots and peers, the events, and the
 * messages the clients received.
 */
#include "test_player.h"

#include "core/log.h"
#include "net/host_key.h"
#include "net/password_key.h"
#include "net/verifier.h"
#include "netgame/client/client_session.h"
#include "netgame/events/peer_text.h"
#include "netgame/host/empire_setup_check.h"
#include "netgame/host/poll_wait.h"
#include "netgame/lan/lan_finder.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace vastrel::net {
namespace {

using test::PlayerTest;

using namespace std::chrono_literals;
using test::HostTest;
using test::TestClient;

TEST_F(HostTest, StartRefusesWhatItCannotHostAndChangesNothing) {
    struct Case {
        std::string name;
        // Applied to fresh test settings for each case, so one case's bad value does not reach the
        // next.
        std::function<void(HostSettings&)> change;
        std::string failure;
    };
    std::vector<Case> const cases = {
        {"no slots", [](HostSettings& s) { s.playerSlots = 0; }, "A game needs at least one human player slot."},
        {"a blank first",
         [](HostSettings& s) {
             s.hostPlayer = HostPlayer{" Ann", "", {}};
         },
         "Choose a player name of 1 to 32 characters."},
        {"33 bytes",
         [](HostSettings& s) {
             s.hostPlayer = HostPlayer{std::string(33, 'a'), "", {}};
         },
         "Choose a player name of 1 to 32 characters."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        HostSettings settings = testSettings();
        c.change(settings);
        make(settings);
        // start answers with the failure text, or with nothing on success. A refusal has to come
        // before anything is built: the phase stays Stopped and there are no slots.
        EXPECT_EQ(host->start(), c.failure);
        EXPECT_EQ(host->phase(), HostPhase::Stopped);
        EXPECT_TRUE(host->slots().empty());
    }
    startHost();
    EXPECT_EQ(host->start(), "The host is already running.");
}

TEST_F(HostTest, SlotsAreAtMost32AndTheHostPlayerTakesTheFirst) {
    HostSettings settings = testSettings();
    // 40 is cut to the cap of 32 instead of being refused. The name of 32 bytes is the longest
    // accepted, as the 33 bytes above fail.
    settings.playerSlots = 40;
    settings.hostPlayer = HostPlayer{std::string(32, 'H'), "host secret", {}};
    settings.hostPlayer->empire.name = "Home";
    // The host's own player is human whatever kind its empire came with, so this has to come out
    // as kEmpireHuman below.
    settings.hostPlayer->empire.kind = game::kEmpireComputer;
    startHost(settings);
    ASSERT_EQ(host->slots().size(), 32u);
    HostSession::Slot const& own = host->slots()[0];
    EXPECT_EQ(own.playerName, std::string(32, 'H'));
    EXPECT_TRUE(own.hostOwn);
    EXPECT_TRUE(own.connected);
    EXPECT_EQ(own.empire.name, "Home");
    EXPECT_EQ(own.empire.kind, game::kEmpireHuman);
    // A verifier is made for a password and a game id together, so it is checked against the id
    // the running host settled on.
    EXPECT_TRUE(passwordMatches(own.verifier, "host secret", host->activeGameId()));
    EXPECT_EQ(host->hostSlotId(), own.id);
    EXPECT_EQ(host->hostEmpire(), -1) << "no game yet";
    for (std::size_t i = 1; i < 32; ++i) {
        EXPECT_EQ(host->slots()[i].id, static_cast<std::int32_t>(i));
        EXPECT_TRUE(host->slots()[i].playerName.empty());
    }
    EXPECT_EQ(host->settings().hostPlayer->password, "") << "the password is gone once its verifier is made";
}

TEST_F(HostTest, MasterVerifiersAreMadeOrTakenAsGiven) {
    startHost();
    EXPECT_FALSE(host->hasMasterPassword());
    HostSettings settings = testSettings();
    // The id is fixed because the ready-made verifier was made for 77, and the host has to run
    // under the same id for it to match.
    settings.gameId = 77;
    settings.masterVerifier = makeVerifier("given", 77);
    startHost(settings);
    EXPECT_EQ(host->activeMasterVerifier(), settings.masterVerifier);
    // With no verifier given, the host makes its own from the password and then wipes the password
    // in the settings it keeps.
    settings.masterVerifier.clear();
    settings.masterPassword = "made";
    startHost(settings);
    EXPECT_TRUE(passwordMatches(host->activeMasterVerifier(), "made", 77));
    EXPECT_EQ(host->settings().masterPassword, "");
}

// The passwords are wiped once the keys are made: a session stopped and
// started again would host with no game or master password at all.
TEST_F(HostTest, AStoppedHostCannotStartAgainWithoutItsPasswords) {
    HostSettings settings = testSettings();
    settings.joinPassword = "door";
    settings.masterPassword = "crown";
    startHost(settings);
    EXPECT_TRUE(host->hasJoinPassword());
    EXPECT_TRUE(host->hasMasterPassword());
    host->stop("pause");
    // Both ways into a game, start and resumeSavedGame, have to give the same refusal. The flags
    // below show that being refused leaves the keys of the first start in place.
    EXPECT_EQ(host->start(), std::optional<std::string>(kStartedBefore));
    EXPECT_EQ(host->resumeSavedGame(game::GameState{}, game::SavedGameHeader{}),
              std::optional<std::string>(kStartedBefore));
    EXPECT_EQ(host->phase(), HostPhase::Stopped);
    EXPECT_TRUE(host->hasJoinPassword());
    EXPECT_TRUE(host->hasMasterPassword());
}

// No shipped caller can reach the tests' hooks: they are not members any
// program could call.
template <class Session>
concept HasPublicTestHooks = requires(Session& session) {
    // Each requires block asks whether one hook can be called from here; a private or absent
    // member makes its block false, and one callable hook is enough to make the concept true. The
    // arguments have to follow the hook's own parameters, since a call that does not fit counts as
    // not callable too.
    session.setEphemeralWipeHookForTest(nullptr);
} || requires(Session& session) {
    session.changeHeldGameForTest([](game::GameState&) {});
} || requires(Session& session) {
    session.joinForTest(std::uint64_t{}, Bytes32{}, Bytes32{}, std::size_t{}, std::string{}, false);
} || requires(Session& session) {
    session.setGameForTest(game::GameState{});
};
// Checked while compiling, so a hook made public in either session stops the build instead of
// failing a test run.
static_assert(!HasPublicTestHooks<HostSession>);
static_assert(!HasPublicTestHooks<ClientSession>);

TEST_F(HostTest, TheGameIdIsDrawnOrTakenAndSharedEverywhere) {
    struct Case {
        // Zero means not given. The settings' id comes first, then the set-up's, and with both
        // zero the host draws one: 66 and 55 give 66, 0 and 55 give 55.
        std::uint64_t settingsId;
        std::uint64_t setupId;
        std::uint64_t expected;  // 0: drawn
    };
    for (Case const c : {Case{0, 0, 0}, Case{0, 55, 55}, Case{66, 55, 66}}) {
        HostSettings settings = testSettings();
        settings.gameId = c.settingsId;
        settings.setup.gameId = c.setupId;
        startHost(settings);
        std::uint64_t const id = host->activeGameId();
        if (c.expected != 0) {
            EXPECT_EQ(id, c.expected);
        } else {
            EXPECT_NE(id, 0u);
        }
        // The id settled on is written back over both places it may have come from, so in the
        // third case the set-up's 55 becomes 66.
        EXPECT_EQ(host->settings().gameId, id);
        EXPECT_EQ(host->settings().setup.gameId, id);
        EXPECT_EQ(host->lobby().gameId, id);
    }
}

TEST_F(HostTest, ABusyPortLeavesTheHostStoppedAndReadyToTryAgain) {
    // Port 0 lets the system choose a free port. This socket keeps hold of it, so the host's
    // attempt on the same number has to fail.
    SocketResult taken = listenTcp("127.0.0.1", 0);
    ASSERT_TRUE(taken);
    HostSettings settings = testSettings();
    settings.port = taken.value().localPort();
    make(settings);
    std::optional<std::string> const failure = host->start();
    ASSERT_TRUE(failure);
    // rfind from position 0 tests for a prefix; what follows the colon is left open.
    EXPECT_EQ(failure->rfind("cannot listen on 127.0.0.1:", 0), 0u) << *failure;
    EXPECT_EQ(host->phase(), HostPhase::Stopped);
    taken.value().close();
    // The same host object starts once the port is free. A failed start does not use up the one
    // start a host is allowed, unlike a start followed by a stop.
    EXPECT_FALSE(host->start());
    EXPECT_EQ(host->phase(), HostPhase::Lobby);
    pump();
    EXPECT_TRUE(sawEvent(NetEventKind::Listening,
                         "Test game is waiting for players on TCP port " + std::to_string(settings.port)));
    EXPECT_TRUE(
        sawEvent(NetEventKind::Upnp, "UPnP port mapping is off. " + forwardingHint(settings.port, localAddress())));
}

TEST_F(HostTest, ABusyDiscoveryPortTurnsDiscoveryOff) {
    // Held to the end of the test, so discovery cannot bind. That costs the game its LAN listing,
    // not its start.
    UdpSocketResult taken = bindUdp(0, false);
    ASSERT_TRUE(taken);
    HostSettings settings = testSettings();
    settings.lanDiscovery = true;
    settings.discoveryPort = taken.value().localPort();
    startHost(settings);
    pump();
    EXPECT_TRUE(sawEvent(NetEventKind::Info, "LAN discovery is off: UDP port " +
                                                 std::to_string(settings.discoveryPort) + " is not available"));
    EXPECT_FALSE(host->lanDiscoveryOpen());
}

TEST_F(HostTest, DiscoveryAnswersOnItsPort) {
    // Binding to port 0 and closing again finds a free port number. The finder has to be told a
    // known number, and the host could not bind it while the probe held it.
    UdpSocketResult probe = bindUdp(0, false);
    ASSERT_TRUE(probe);
    std::uint16_t const port = probe.value().localPort();
    probe.value().close();
    HostSettings settings = testSettings();
    settings.lanDiscovery = true;
    settings.discoveryPort = port;
    settings.joinPassword = "door";
    startHost(settings);
    LanFinder finder({"127.0.0.1"});
    ASSERT_TRUE(finder.open(port));
    // Host and finder share this thread, so each round lets the host answer and then the finder
    // read; neither would get further alone.
    test::waitUntil([&] { return !finder.games().empty(); },
                    [&] {
                        pump(5);
                        finder.poll();
                    });
    ASSERT_EQ(finder.games().size(), 1u);
    DiscoveryInfo const& game = finder.games()[0];
    EXPECT_EQ(game.port, host->boundPort());
    EXPECT_EQ(game.name, "Test game");
    EXPECT_EQ(game.slots, 3u);
    EXPECT_EQ(game.players, 0u);
    EXPECT_TRUE(game.password);
    EXPECT_FALSE(game.started);
    // The listing carries a fingerprint, not the key itself, and it has to come from the key the
    // host uses in its handshake.
    EXPECT_EQ(game.key, keyFingerprint(host->handshakePublicKey()));
    EXPECT_TRUE(host->lanDiscoveryOpen());
    host->stop("done");
    EXPECT_FALSE(host->lanDiscoveryOpen());
}

TEST_F(PlayerTest, StopSaysGoodbyeOnceAndAddsNothingTheSecondTime) {
    startHost();
    TestClient client = joined("Ann");
    pump();
    host->stop("Closing time.");
    EXPECT_EQ(host->phase(), HostPhase::Stopped);
    std::optional<Message> goodbye = nextOf(client, MessageType::Goodbye);
    ASSERT_TRUE(goodbye);
    EXPECT_EQ(decoded<Goodbye>(*goodbye).reason, "Closing time.");
    pump();
    EXPECT_TRUE(sawEvent(NetEventKind::Info, "The host stopped."));
    // Emptied so that whatever shows up below can only come from the second stop.
    events.clear();
    host->stop("again");
    pump();
    EXPECT_TRUE(events.empty());
}

TEST_F(PlayerTest, APeerThatNeverReadsDelaysStopAboutAThirdOfASecond) {
    startHost();
    TestClient client = joined("Ann");
    std::string const big(1 << 20, 'x');
    // The client never reads, so 48 notices of 1 MiB pile up and stop still has unsent bytes to
    // deal with.
    for (int i = 0; i < 48; ++i) host->noticeToSlot(0, big);
    // Real time is measured, as the test's clock cannot move while stop is waiting. The lower
    // bound shows that stop does try to deliver, the upper one that it gives up and closes.
    auto const start = std::chrono::steady_clock::now();
    host->stop("bye");
    auto const took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, 250ms);
    EXPECT_LT(took, 1500ms);
}

TEST(HostPollWait, TheWaitIsCutToTheDeadline) {
    SteadyTime const now = std::chrono::steady_clock::now();
    // A negative wait becomes 0, since a poll with a negative timeout would wait without end.
    EXPECT_EQ(pollWaitMilliseconds(-5, std::nullopt, now), 0);
    EXPECT_EQ(pollWaitMilliseconds(200, std::nullopt, now), 200);
    // Part milliseconds are dropped: 2.5 ms to the deadline gives 2, so the wait ends before the
    // deadline rather than after it. A deadline already past, even by 0.5 ms, gives 0, and one
    // further off than the wait leaves the wait as it is.
    EXPECT_EQ(pollWaitMilliseconds(200, now + 2500us, now), 2);
    EXPECT_EQ(pollWaitMilliseconds(200, now - 500us, now), 0);
    EXPECT_EQ(pollWaitMilliseconds(200, now - 5ms, now), 0);
    EXPECT_EQ(pollWaitMilliseconds(1, now + 50ms, now), 1);
}

TEST_F(HostTest, The65thConnectionIsClosedAtOnceAndToldOnceItsBurstIsOver) {
    startHost();
    std::vector<TestClient> clients;
    // Connections count toward the cap before they greet, so 64 strangers are enough to fill it.
    for (int i = 0; i < 64; ++i) clients.push_back(connect());
    ASSERT_EQ(host->peers().size(), 64u);
    SocketResult extra = connectTcp("127.0.0.1", host->boundPort());
    ASSERT_TRUE(extra);
    Connection last(std::move(extra).value(), 1024);
    // The connection itself succeeds, as the system completes it. The refusal shows as the host
    // closing it, with no goodbye sent first.
    test::waitUntil([&] { return last.peerClosed(); },
                    [&] {
                        pump(2);
                        last.receive();
                    });
    EXPECT_TRUE(last.peerClosed());
    EXPECT_EQ(last.unreadBytes(), 0u) << "it received nothing";
    EXPECT_EQ(host->peers().size(), 64u);
    EXPECT_EQ(host->refusedConnections(), 1u);
    // A single refusal is named with its port, which on this side is the client's local port. The
    // event waits until kRefusedBurstQuiet has passed, because before that the host cannot know
    // whether to name one connection or to count many.
    std::string const told =
        "Refused a connection from 127.0.0.1:" + std::to_string(last.socket().localPort()) + ": too many connections";
    EXPECT_FALSE(sawEvent(NetEventKind::Info, told)) << "the burst may not be over";
    now += kRefusedBurstQuiet;
    pump();
    EXPECT_TRUE(sawEvent(NetEventKind::Info, told));
}

// A flood over the cap is counted: one event for the whole burst, while
// every connection the host took and that went without joining is one.
TEST_F(HostTest, ABurstOf200ConnectionsIsOneEventAndEachTakenStrangerOne) {
    HostSettings settings = testSettings();
    // With a cap of 16, 200 - 16 = 184 connections have to be refused.
    settings.maxConnections = 16;
    settings.greetingTimeout = 3600;  // the minute below drops no stranger
    startHost(settings);
    std::vector<Socket> burst;
    // In tens, within the listening socket's backlog; the test's clock
    // stands still, so it is one burst all the same.
    for (std::size_t i = 0; i < 200; ++i) {
        SocketResult connecting = connectTcp("127.0.0.1", host->boundPort());
        ASSERT_TRUE(connecting) << connecting.error();
        burst.push_back(std::move(connecting).value());
        if (burst.size() % 10 != 0) continue;
        // Each connection ends up either taken or refused, so the two counts together tell when
        // the host has dealt with the batch and the next one may come.
        ASSERT_TRUE(test::waitUntil([&] { return host->peers().size() + host->refusedConnections() == burst.size(); },
                                    [&] { pump(2); }))
            << host->peers().size() << " taken, " << host->refusedConnections() << " refused";
    }
    EXPECT_EQ(host->peers().size(), 16u) << "the cap holds";
    EXPECT_EQ(host->refusedConnections(), 184u);
    // Counts afresh at each call over whatever events holds by then, so it can be asked before and
    // after the clock moves.
    auto const refusals = [&] {
        return std::count_if(events.begin(), events.end(), [](NetEvent const& event) {
            return event.text.find("too many connections") != std::string::npos;
        });
    };
    EXPECT_EQ(refusals(), 0) << "not before the burst is over";
    now += kRefusedBurstQuiet;
    pump();
    EXPECT_EQ(refusals(), 1);
    EXPECT_TRUE(sawEvent(NetEventKind::Info, "Refused 184 connections from 127.0.0.1: too many connections"));
    for (NetEvent const& event : events) EXPECT_NE(event.kind, NetEventKind::Warning) << event.text;

    burst.clear();  // the strangers go without a word
    ASSERT_TRUE(test::waitUntil([&] { return host->peers().empty(); }, [&] { pump(2); }));
    // The port differs from one stranger to the next, so the fixed start and end of the text are
    // matched. The 184 refused ones get no such line: they were never taken.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](NetEvent const& event) {
                                return event.kind == NetEventKind::Info &&
                                       event.text.starts_with("Closed the connection from 127.0.0.1:") &&
                                       event.text.ends_with(" before it joined: disconnected");
                            }),
              16);

    // A burst that goes on is told every minute, counted anew.
    events.clear();
    std::vector<Socket> full;
    // Fills the cap again. These 16 never greet, and the long greeting timeout keeps them in place
    // through the 61 seconds below.
    for (int i = 0; i < 16; ++i) full.push_back(std::move(connectTcp("127.0.0.1", host->boundPort())).value());
    ASSERT_TRUE(test::waitUntil([&] { return host->peers().size() == 16; }, [&] { pump(2); }));
    // Knocks one second apart keep the burst from going quiet, so it is the full minute that
    // brings the report.
    for (int second = 0; second < 61; ++second) {
        Socket const knock = std::move(connectTcp("127.0.0.1", host->boundPort())).value();
        std::uint64_t const before = host->refusedConnections();
        ASSERT_TRUE(test::waitUntil([&] { return host->refusedConnections() > before; }, [&] { pump(2); }));
        now += 1s;
    }
    EXPECT_EQ(refusals(), 1) << "after a minute";
    // Whether the knock at the turn of the minute still falls into this report is left open, hence
    // 60 or 61.
    EXPECT_TRUE(sawEvent(NetEventKind::Info, "Refused 60 connections from 127.0.0.1: too many connections") ||
                sawEvent(NetEventKind::Info, "Refused 61 connections from 127.0.0.1: too many connections"));
}

// A peer that breaks the protocol leaves one event, with the reason.
TEST_F(HostTest, EachMalformedPeerLeavesOneEvent) {
    startHost();
    for (int i = 0; i < 3; ++i) {
        TestClient client = connect();
        // A chat is no greeting, so it breaks the protocol at once. The client gets no reason;
        // that is kept for the host's events.
        client.send(Chat{"hello"});
        EXPECT_TRUE(closedSilently(client));
        // A closing peer is kept for three seconds while its client's side stays open. Four
        // seconds take it past that, so the wait below can end with the peer gone.
        now += 4s;
        test::waitUntil([&] { return peer(client.peerId) == nullptr; }, [&] { pump(2); });
    }
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](NetEvent const& event) {
                                return event.kind == NetEventKind::Info &&
                                       event.text.ends_with(" before it joined: protocol error (expected a greeting)");
                            }),
              3);
}

TEST_F(HostTest, AMessageBeforeTheGreetingDropsThePeerSilently) {
    startHost();
    TestClient client = connect();
    client.send(Chat{"hello"});
    // The wait also ends if the peer is already gone, so the assertion after it comes first: the
    // reason can be read only while the entry exists.
    test::waitUntil([&] { return peer(client.peerId) == nullptr || peer(client.peerId)->closing; }, [&] { pump(2); });
    ASSERT_NE(peer(client.peerId), nullptr);
    EXPECT_EQ(peer(client.peerId)->closeReason, "protocol error (expected a greeting)");
    EXPECT_TRUE(closedSilently(client));
}

TEST_F(HostTest, APeerThatDoesNotJoinInTimeIsDroppedAndAClosingOneGoesAfterThreeSeconds) {
    startHost();
    TestClient client = connect();
    // Both limits are inclusive: exactly 10 s and exactly 3 s still pass, and one more millisecond
    // ends them. The three seconds count from when the peer began to close, at 10.001 s, so it is
    // still there at 13.001 s and gone at 13.002 s.
    now += 10s;
    pump();
    EXPECT_FALSE(peer(client.peerId)->closing) << "ten seconds are allowed";
    now += 1ms;
    pump();
    ASSERT_TRUE(peer(client.peerId)->closing);
    EXPECT_EQ(peer(client.peerId)->closeReason, "no greeting received in time");
    // The client keeps its side open: the host waits three seconds for it.
    now += 3s;
    pump();
    EXPECT_NE(peer(client.peerId), nullptr);
    now += 1ms;
    pump();
    EXPECT_EQ(peer(client.peerId), nullptr);
}

TEST_F(PlayerTest, ChatIsCutCleanedAndSentToEveryone) {
    startHost();
    TestClient ann = joined("Ann");
    TestClient bob = joined("Bob");
    std::string text(600, 'c');
    // The tab becomes a blank rather than vanishing, so position 10 still holds a character after
    // the text is cut from 600 to 500.
    text[10] = '\t';
    ann.send(Chat{text});
    std::optional<Message> const line = nextOf(bob, MessageType::ChatLine);
    ASSERT_TRUE(line);
    ChatLine const chat = decoded<ChatLine>(*line);
    EXPECT_EQ(chat.player, "Ann");
    ASSERT_EQ(chat.text.size(), 500u);
    EXPECT_EQ(chat.text[10], ' ');
    ASSERT_TRUE(nextOf(ann, MessageType::ChatLine)) << "the sender too";
    EXPECT_TRUE(sawEvent(NetEventKind::Chat, chat.text));
    events.clear();
    // Messages of one client are handled in the order sent, so the answer to the ping proves that
    // the empty chat has been dealt with. Without it, finding no chat event could just mean that
    // the host had not read that far.
    ann.send(Chat{""});
    ann.send(Ping{5});
    std::optional<Message> const pong = nextOf(ann, MessageType::Pong);
    ASSERT_TRUE(pong);
    EXPECT_EQ(decoded<Pong>(*pong).token, 5u);
    for (NetEvent const& event : events) EXPECT_NE(event.kind, NetEventKind::Chat) << "an empty chat is dropped";
}

TEST_F(PlayerTest, JoinedPeersBreakingTheProtocolAreToldWhy) {
    startHost();
    TestClient client = joined("Ann");
    // A login belongs before joining; from a joined player its number is reported as unknown.
    // Unlike a stranger, a joined player is told the reason in a goodbye.
    client.send(Login{});
    std::optional<Message> const goodbye = nextOf(client, MessageType::Goodbye);
    ASSERT_TRUE(goodbye);
    EXPECT_EQ(decoded<Goodbye>(*goodbye).reason, "protocol error: unknown message type 9");

    TestClient other = joined("Bob");
    // The payload is written by hand to hold 2, which is neither false nor true. The message
    // number is valid, so it is the decoding of its one byte that fails.
    other.connection->send(messageNumber(MessageType::Ready), std::vector<std::uint8_t>{2});
    other.connection->flush();
    std::optional<Message> const broken = nextOf(other, MessageType::Goodbye);
    ASSERT_TRUE(broken);
    EXPECT_EQ(decoded<Goodbye>(*broken).reason, "protocol error: invalid boolean (at byte 1)");
}

TEST_F(PlayerTest, SilentPlayersArePingedThenDropped) {
    startHost();
    TestClient client = joined("Ann");
    // Reads away what joining left in line until 50 ms bring nothing, so the ping below is one
    // sent after the clock moved. The 100 rounds keep the loop from running forever.
    for (int round = 0; round < 100 && next(client, 50ms); ++round) {
    }
    now += 6s;
    ASSERT_TRUE(nextOf(client, MessageType::Ping));
    // The client sends nothing back, so its silence adds up: 6 + 55 = 61 seconds, past the 60
    // allowed.
    now += 55s;
    std::optional<Message> const goodbye = nextOf(client, MessageType::Goodbye);
    ASSERT_TRUE(goodbye);
    EXPECT_EQ(decoded<Goodbye>(*goodbye).reason, "timed out (nothing heard for 60 seconds)");
}

TEST_F(PlayerTest, RequestAnswersAreKeptFor64Requests) {
    startHost();
    TestClient client = joined("Ann");
    for (std::uint32_t request = 1; request <= 65; ++request) client.send(EndTurn{0, request});
    std::optional<Message> last;
    // Reading 65 answers leaves the final one in last and makes sure the host has handled the
    // whole series before the slot is looked at.
    for (int i = 0; i < 65; ++i) last = nextOf(client, MessageType::CommandsDone);
    ASSERT_TRUE(last);
    CommandsAnswer const answer = decoded<CommandsAnswer>(*last);
    EXPECT_EQ(answer.request, 65u);
    EXPECT_FALSE(answer.done);
    EXPECT_EQ(answer.text, "No turn is open.");
    HostSession::Slot const& slot = host->slots()[0];
    EXPECT_EQ(slot.answers.size(), 64u);
    EXPECT_EQ(slot.lastRequest, 65u);
    // Requests 2 to 65 are the 64 kept. Request 1 has fallen out and its real answer, a refusal,
    // is no longer known, so answerFor builds a done answer with no text and passes its second
    // argument, 7, through.
    EXPECT_EQ(slot.answerFor(2, 0), (CommandsAnswer{2, 0, false, "No turn is open.", {}})) << "64 back";
    EXPECT_EQ(slot.answerFor(1, 7), (CommandsAnswer{1, 7, true, "", {}})) << "65 back: a plain done answer";
}

TEST_F(PlayerTest, NoticesReachOnlyAPresentPlayer) {
    HostSettings settings = testSettings();
    settings.hostPlayer = HostPlayer{"Host", "", {}};
    // This gives the host's own slot 0, Ann's 1, Bob's 2 and the free slot 3. addEmpire then
    // appends the computer slot 4, beyond the four player slots.
    settings.playerSlots = 4;
    startHost(settings);
    TestClient ann = joined("Ann");
    TestClient bob = joined("Bob");
    ASSERT_TRUE(host->addEmpire({}).ok());
    ASSERT_EQ(host->slots().size(), 5u);
    // Five notices that must go nowhere come before the real one. Had one of them reached Bob, it
    // would stand ahead of his own and be read in its place.
    host->noticeToSlot(0, "to the host's own slot");
    host->noticeToSlot(-1, "to no slot");
    host->noticeToSlot(9, "past the slots");
    host->noticeToSlot(3, "to a free slot");
    host->noticeToSlot(4, "to a computer slot");
    host->noticeToSlot(2, "to Bob");
    std::optional<Message> const notice = nextOf(bob, MessageType::Notice);
    ASSERT_TRUE(notice);
    EXPECT_EQ(decoded<Notice>(*notice).text, "to Bob");
    // Bob is turned away: nothing more reaches him.
    ann.send(Chat{"x"});
    bob.send(Goodbye{"off"});
    // Bob's peer may be gone or merely closing here; in both states the late notice has to be
    // dropped.
    test::waitUntil([&] { return peer(bob.peerId) == nullptr || peer(bob.peerId)->closing; }, [&] { pump(2); });
    host->noticeToSlot(2, "too late");
    for (TestClient* client : {&bob, &ann}) {
        for (int round = 0; round < 100; ++round) {
            // Both clients are read until 100 ms bring nothing, so a notice sent to the wrong one
            // of them would turn up here.
            std::optional<Message> const more = next(*client, 100ms);
            if (!more) break;
            if (more->type != messageNumber(MessageType::Notice)) continue;
            std::string const text = decoded<Notice>(*more).text;
            // Ann is told that Bob came and went, and nothing meant for him.
            if (client == &ann && (text == "Bob joined the game." || text == "Bob left the lobby (left: off).")) continue;
            ADD_FAILURE() << text;
        }
    }
}

TEST_F(PlayerTest, APlayerLeavingTheLobbyFreesItsSlot) {
    startHost();
    TestClient ann = joined("Ann");
    TestClient bob = joined("Bob");
    // Ann's earlier messages are read away first, so that the lobbies found at the end were sent
    // after this point.
    for (int round = 0; round < 100 && next(ann, 50ms); ++round) {
    }
    // Bob is made ready first, so that the check below shows the flag being cleared and not merely
    // never set.
    bob.send(Ready{true});
    bob.send(Goodbye{"bye"});
    bob.connection->socket().shutdown();
    test::waitUntil([&] { return host->slots()[1].playerName.empty(); }, [&] { pump(2); });
    // A slot is emptied in place, not removed, so the ids and indexes of the other slots stay as
    // they were.
    HostSession::Slot const& slot = host->slots()[1];
    EXPECT_EQ(slot.playerName, "");
    EXPECT_FALSE(slot.ready);
    EXPECT_FALSE(slot.connected);
    EXPECT_EQ(slot.peerId, 0u);
    EXPECT_EQ(slot.verifier, "");
    EXPECT_EQ(slot.id, 1) << "the slot keeps its id";
    bool left = false;
    for (NetEvent const& event : events) {
        if (event.kind == NetEventKind::PlayerLeft && event.player == "Bob" && event.text == "left: bye") left = true;
    }
    EXPECT_TRUE(left);
    std::optional<Message> lobby;
    // More than one lobby may be in line, and an early one could still show Bob. The loop keeps
    // the newest and ends after 100 ms of quiet.
    for (std::optional<Message> m = nextOf(ann, MessageType::Lobby); m; m = next(ann, 100ms)) {
        if (m->type == messageNumber(MessageType::Lobby)) lobby = m;
    }
    ASSERT_TRUE(lobby);
    EXPECT_EQ(decoded<Lobby>(*lobby).slots[1].player, "") << "Ann sees the new lobby";
}

TEST_F(PlayerTest, SetEmpireAndReadyChangeTheLobby) {
    startHost();
    TestClient ann = joined("Ann");
    game::EmpireSetup setup;
    // 110 bytes with a tab among them, so the host has to both clean the name and cut it.
    setup.name = std::string("Ann\tEmpire") + std::string(100, 'e');
    setup.password = "pk2:not:sent";
    setup.email = "ann@example.org";
    ann.send(SetEmpire{setup});
    // Sent after the empire on the same connection, so once the slot is ready the empire has been
    // taken in as well.
    ann.send(Ready{true});
    test::waitUntil([&] { return host->slots()[0].ready; }, [&] { pump(2); });
    HostSession::Slot const& slot = host->slots()[0];
    EXPECT_EQ(slot.empire.name, cleanText(setup.name, 64));
    EXPECT_EQ(slot.empire.password, "");
    EXPECT_EQ(host->lobby().slots[0].empire.email, "") << "no address leaves the host";
    EXPECT_EQ(host->lobby().slots[0].empire.name, slot.empire.name);
    EXPECT_TRUE(host->lobby().slots[0].ready);
    game::EmpireSetup unknown;
    // A refused set-up is answered with a notice, not a goodbye: the player stays and may send
    // another, as happens next.
    unknown.preset = "No Such Race";
    ann.send(SetEmpire{unknown});
    std::optional<Message> const notice = nextOf(ann, MessageType::Notice);
    ASSERT_TRUE(notice);
    EXPECT_EQ(decoded<Notice>(*notice).text, "Unknown race 'No Such Race'.");

    // A set-up that every lobby would carry to every player is bounded.
    game::EmpireSetup crowded;
    // One design over the limit. The whole set-up is turned down rather than cut to fit, so the
    // slot keeps the name from the first one and takes no designs.
    crowded.designs.assign(kMostSetupDesigns + 1, game::Design{});
    ann.send(SetEmpire{crowded});
    std::optional<Message> const bounded = nextOf(ann, MessageType::Notice);
    ASSERT_TRUE(bounded);
    EXPECT_EQ(decoded<Notice>(*bounded).text, "An empire may bring at most 250 designs and 250 strategies.");
    EXPECT_TRUE(host->slots()[0].empire.designs.empty());
    EXPECT_EQ(host->slots()[0].empire.name, cleanText(setup.name, 64));
}

TEST_F(PlayerTest, OtherKeysGetTheWrongPasswordRefusalInTheClear) {
    HostSettings settings = testSettings();
    settings.joinPassword = "door";
    startHost(settings);
    // greet goes no further than the greeting, so the login below is sent by the test itself,
    // under keys of its choosing.
    Player player = greet();
    std::optional<Message> const greeting = next(player.client);
    ASSERT_TRUE(greeting);
    ASSERT_EQ(greeting->type, messageNumber(MessageType::HostGreeting));
    TestClient& client = player.client;
    client.connection->setKeys(test::keyOf(9), test::keyOf(1));  // not the handshake's keys
    // The host cannot open a login sealed with other keys, and it answers that as a wrong game
    // password.
    client.send(Login{});
    std::optional<Message> const refusal = nextOf(client, MessageType::Refusal);
    ASSERT_TRUE(refusal);
    EXPECT_FALSE(refusal->sealed) << "the client could not open a sealed one";
    Refusal const decodedRefusal = decoded<Refusal>(*refusal);
    EXPECT_EQ(decodedRefusal.code, static_cast<std::uint8_t>(RefusalCode::Password));
    EXPECT_EQ(decodedRefusal.text, "Wrong game password.");
    EXPECT_TRUE(sawEvent(NetEventKind::Info, "Refused " + peer(client.peerId)->address + ": Wrong game password."));
}

TEST_F(PlayerTest, NoPasswordReachesTheLogOrAnEvent) {
    vastrel::test::TempFolder folder;
    std::filesystem::path const logPath = folder.path() / "host.log";
    ASSERT_TRUE(core::openLogFile(logPath));
    // The log level is shared by the whole process, so it is kept here and put back before the log
    // is read.
    core::LogLevel const level = core::logLevel();
    core::setLogLevel(core::LogLevel::Debug);
    std::vector<std::string> const secrets = {"open sesame", "master key", "host secret"};
    HostSettings settings = testSettings();
    settings.joinPassword = secrets[0];
    settings.masterPassword = secrets[1];
    settings.hostPlayer = HostPlayer{"Host", secrets[2], {}};
    settings.lanDiscovery = true;
    settings.discoveryPort = 0;
    startHost(settings);
    TestClient ann = joined("Ann", secrets[1], secrets[0]);
    ann.send(Chat{"hi"});
    ann.send(HostAction{});
    nextOf(ann, MessageType::Notice);
    host->stop("done");
    pump();
    core::setLogLevel(level);
    // Opening another file moves the log off host.log, so that nothing more is written to it while
    // it is read.
    core::openLogFile(folder.path() / "after.log");
    std::ifstream file(logPath);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (NetEvent const& event : events) text += eventLine(event) + '\n';
    for (std::string const& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    // The chat line has to be there: an empty text would hold no secret either, and the checks
    // above would pass for nothing.
    EXPECT_NE(text.find("[chat] Ann: hi"), std::string::npos);
}

}  // namespace
}  // namespace vastrel::net
