// The client's copy of the game and its requests, against a host the test
// scripts frame by frame: the events each message raises, the requests kept
// until answered and sent again after a reconnection, the senders' checks,
// and the data-set check of every state held.

#include "netgame/client/client_session.h"

#include "host_fixture.h"
#include "scripted_host.h"

#include "game/codec/game_state_codec.h"
#include "game/codec/order_list.h"
#include "game/codec/state_digest.h"
#include "game/commands/records/empire_commands.h"
#include "game/newgame/new_game.h"
#include "game/turn/empire_view.h"
#include "game/turn/live_turn.h"
#include "net/password_work.h"

#include <gtest/gtest.h>

namespace vastrel::net {
namespace {

using test::ScriptedHost;
using test::waitUntil;

// A new game on the sample data set of two human empires; a turn-based one
// stands at empire 0's first turn.
game::GameState const& sampleGame(bool simultaneous) {
    // Makes one game from a fixed seed, so both kinds start from the same setup and differ only in
    // the simultaneous option and the first live advance.
    static auto const made = [](bool together) {
        game::GameSetup setup;
        setup.seed = 11;
        setup.options.simultaneous = together;
        setup.empires.resize(2);
        game::Rules const& rules = *test::sampleInstallationRules();
        game::GameState state = std::move(game::newGame(rules, setup)).value();
        if (!together) (void)game::advanceLiveGame(rules, state, game::LiveOptions{}, nullptr);
        return state;
    };
    // Both games are made once, at the first call, whichever kind is asked for, and then shared by
    // all cases. They are handed out const: a case that wants a variation changes a copy.
    static game::GameState const together = made(true);
    static game::GameState const oneByOne = made(false);
    return simultaneous ? together : oneByOne;
}

// The text is the only difference between two notes, so comparing decoded commands shows which
// request arrived and in what order.
game::cmd::Command note(std::string text) { return game::cmd::SetSystemNote{game::SystemId(0), std::move(text)}; }

// Holds one client session and the host it talks to. The client moves only when pumpClient polls
// it, so every wait on the host is given a function that pumps the client; without it both sides
// would stand still.
class ClientGameTest : public ::testing::Test {
protected:
    // The session's clock. No case moves it, so for the client no time passes while a case runs.
    SteadyTime clientNow = std::chrono::steady_clock::now();
    // Collects events over many polls, also those of join. after() empties it first; a case that
    // looks at it directly must clear it or look at the end.
    std::vector<NetEvent> clientEvents;
    std::unique_ptr<ScriptedHost> scripted = std::make_unique<ScriptedHost>();
    std::unique_ptr<ClientSession> session;
    // The serial of the state stateOf made last. It goes on counting over reconnections, so no two
    // states of a case share one.
    std::uint32_t serial = 0;

    void SetUp() override {
        // This default belongs to the whole process, not to the session, so TearDown has to put
        // the usual work back for the tests that follow.
        setDefaultPasswordWork(PasswordWork{8, 1});
        JoinSettings settings;
        settings.port = scripted->port();
        settings.playerName = "Ann";
        // The sizes that incoming states are checked against; a state naming a component beyond
        // them ends the connection.
        settings.dataSet = test::sampleInstallationRules()->dataSetSizes();
        // The clock function reads clientNow through this, so the session must not outlive the
        // fixture.
        session = std::make_unique<ClientSession>(std::move(settings), [this] { return clientNow; });
    }
    void TearDown() override {
        // Ends the session while the scripted host and the clock it uses are still there.
        session.reset();
        setDefaultPasswordWork(PasswordWork{131072, 3});
    }

    void pumpClient() {
        std::vector<NetEvent> more = session->poll(1);
        clientEvents.insert(clientEvents.end(), more.begin(), more.end());
    }

    // Connects, secures the connection and welcomes the client.
    void join() {
        // A false result means that connect has no error to report.
        ASSERT_FALSE(session->connect());
        // join also brings a client back after a drop, so any earlier connection is let go before
        // the new one is accepted.
        scripted->connection.reset();
        auto pump = [&] { pumpClient(); };
        ASSERT_TRUE(scripted->accept(pump));
        ASSERT_TRUE(scripted->handshake(pump));
        // Login has to be the first message after the handshake; the welcome is sent only once it
        // has come.
        std::optional<Message> const login = scripted->next(pump);
        ASSERT_TRUE(login);
        ASSERT_EQ(login->type, messageNumber(MessageType::Login));
        send(Welcome{10, "Vastrel 0.15.1", "G", 7, 0, false, ""});
        // Joined means welcomed but without a game yet; the first state moves the client on to
        // Playing.
        ASSERT_TRUE(waitUntil([&] { return session->state() == ClientState::Joined; }, pump));
    }

    template <class Record>
    void send(Record const& record) {
        sendRecord(*scripted->connection, record);
        scripted->connection->flush();
    }

    // What one more message from the host raises at the client.
    template <class Record>
    std::vector<NetEvent> after(Record const& record) {
        // Leaves only what this one message raises, so a case can compare the whole list.
        clientEvents.clear();
        send(record);
        // A ping after it: once its pong is back, the record was handled.
        sendToken(*scripted->connection, MessageType::Ping, 99);
        scripted->connection->flush();
        std::optional<Message> answer;
        // Requests the client sends before the pong are not lost: they go to unread in the order
        // they came, and fromClient hands them out later. The loop ends at the pong, when nothing
        // comes, or after 20 messages.
        for (int i = 0; i < 20; ++i) {
            answer = scripted->next([&] { pumpClient(); });
            if (!answer || answer->type == messageNumber(MessageType::Pong)) break;
            unread.push_back(*answer);
        }
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(answer) << "no pong";
        return clientEvents;
    }

    // The next message the client sent, other than a pong.
    std::optional<Message> fromClient() {
        // What after() set aside is older than anything still on the connection, so it has to come
        // first to keep the order of sending.
        if (!unread.empty()) {
            Message first = unread.front();
            unread.erase(unread.begin());
            return first;
        }
        for (int i = 0; i < 20; ++i) {
            std::optional<Message> message = scripted->next([&] { pumpClient(); });
            if (!message || message->type != messageNumber(MessageType::Pong)) return message;
        }
        // Twenty pongs in a row count as no message.
        return std::nullopt;
    }

    // Nothing more from the client: a ping is answered and nothing before.
    bool clientSentNothing() {
        // A request that after() set aside was sent too, even though it is no longer on the
        // connection.
        if (!unread.empty()) return false;
        sendToken(*scripted->connection, MessageType::Ping, 98);
        scripted->connection->flush();
        std::optional<Message> const next = scripted->next([&] { pumpClient(); });
        // False both when another message comes before the pong and when nothing comes at all. A
        // message read here is not put into unread, so fromClient will not see it.
        return next && next->type == messageNumber(MessageType::Pong);
    }

    // Makes a state for empire 0. The turn is written into a copy of the game as well as into the
    // message, so the two agree and the shared sample game stays as it was.
    State stateOf(game::GameState const& game, std::int32_t turn, bool started = false, bool again = false,
                  Replay replay = {}) {
        game::GameState copy = game;
        copy.turn = turn;
        State state;
        state.turn = static_cast<std::uint32_t>(turn);
        state.empire = 0;
        state.newGame = started;
        state.state = game::encodeGameState(copy).value();
        // Counts up even when turn and game are the same, so a request can be tied to the very
        // state it was given on.
        state.serial = ++serial;
        state.hostGameAgain = again;
        state.replay = std::move(replay);
        return state;
    }

    // Ann is empire 0 and Bob empire 1. A whose of -1 means that it is nobody's turn, as in a
    // simultaneous game.
    static TurnStatus statusOf(std::int32_t turn, bool turnBased, std::int32_t whose, bool processing = false) {
        TurnStatus status;
        status.turn = static_cast<std::uint32_t>(turn);
        status.turnBased = turnBased;
        status.whoseTurn = whose;
        status.processing = processing;
        for (std::uint32_t i = 0; i < 2; ++i) {
            TurnStatusEntry entry;
            entry.empire = i;
            entry.player = i == 0 ? "Ann" : "Bob";
            // Marks at most one empire: with turnBased and whose 1 only Bob's entry is set, and
            // without turnBased neither is.
            entry.itsTurn = turnBased && static_cast<std::int32_t>(i) == whose;
            status.empires.push_back(entry);
        }
        return status;
    }

    // Comparing the kinds as a list checks the number and the order of the events at once.
    static std::vector<NetEventKind> kinds(std::vector<NetEvent> const& events) {
        std::vector<NetEventKind> out;
        for (NetEvent const& event : events) out.push_back(event.kind);
        return out;
    }

    template <class Record>
    static Record decoded(Message const& message) {
        Record record;
        std::string error;
        // A payload that cannot be read fails the case but does not stop it; the record is
        // returned as the decoder left it.
        EXPECT_TRUE(decodeMessage(message.payload, record, error)) << error;
        return record;
    }

    // Filled by after(), emptied by fromClient() and looked at by clientSentNothing(). A
    // reconnection does not clear it.
    std::vector<Message> unread;
};

TEST_F(ClientGameTest, EachStateRaisesWhatItIs) {
    join();
    game::GameState const& game = sampleGame(true);
    // Differs from the sample game's own turn, so the checks see the number that was sent and not
    // one left from the sample.
    std::int32_t const t = game.turn + 3;
    std::vector<NetEvent> events = after(stateOf(game, t));
    ASSERT_EQ(kinds(events), std::vector<NetEventKind>{NetEventKind::GameStarted});
    EXPECT_EQ(events[0].empire, 0);
    EXPECT_EQ(events[0].turn, t);
    EXPECT_EQ(session->state(), ClientState::Playing);
    EXPECT_EQ(session->stateSerial(), serial);
    EXPECT_EQ(session->empire(), 0);
    EXPECT_EQ(session->game()->turn, t);

    // Sets the accepted flag anew, so that the state sent next can show whether it clears the
    // flag. The tab in the answer comes out as a blank.
    auto const accepted = [&] {
        std::vector<NetEvent> const answered = after(OrdersAnswer{static_cast<std::uint32_t>(t), true, "fine\tthanks"});
        EXPECT_EQ(kinds(answered), std::vector<NetEventKind>{NetEventKind::OrdersAccepted});
        EXPECT_EQ(answered[0].text, "fine thanks");
        EXPECT_TRUE(session->ordersAccepted());
    };
    accepted();
    events = after(stateOf(game, t));
    EXPECT_EQ(kinds(events), std::vector<NetEventKind>{NetEventKind::NewTurn}) << "same turn, simultaneous";
    EXPECT_FALSE(session->ordersAccepted());
    accepted();
    // The again flag marks a repeat of the same game, so the turn is not taken as new and the
    // accepted orders stay accepted.
    events = after(stateOf(game, t, false, true));
    ASSERT_EQ(kinds(events), std::vector<NetEventKind>{NetEventKind::StateUpdated});
    EXPECT_EQ(events[0].text, "the host's game again");
    EXPECT_TRUE(session->ordersAccepted());
    events = after(stateOf(game, t + 1));
    EXPECT_EQ(kinds(events), std::vector<NetEventKind>{NetEventKind::NewTurn});
    EXPECT_FALSE(session->ordersAccepted());
    events = after(stateOf(sampleGame(false), t + 1));
    EXPECT_EQ(kinds(events), std::vector<NetEventKind>{NetEventKind::StateUpdated}) << "turn-based, same turn";
    // The started flag decides here: the turn is the same as in the state before, which alone
    // would not start a game.
    EXPECT_EQ(kinds(after(stateOf(game, t + 1, true))), std::vector<NetEventKind>{NetEventKind::GameStarted});

    // Movement is appended across states.
    game::MovementStep step;
    step.empire = game::EmpireId(0);
    step.day = 1;
    step.origin = game::Location{game::SystemId(0), game::Sector{1, 1}};
    (void)after(stateOf(game, t + 1, false, false, Replay{{step, step}}));
    (void)after(stateOf(game, t + 1, false, false, Replay{{step}}));
    // Two steps and then one make three. Looking with replay() leaves them in place, so
    // takeReplay() still gets all three.
    EXPECT_EQ(session->replay().steps.size(), 3u);
    EXPECT_EQ(session->takeReplay().steps.size(), 3u);

    // The first state after a welcome is a fresh start, whatever its turn.
    scripted->connection.reset();
    // The client learns of the drop only by polling. It has to be Idle before join connects again.
    ASSERT_TRUE(waitUntil([&] { return session->state() == ClientState::Idle; }, [&] { pumpClient(); }));
    join();
    EXPECT_EQ(kinds(after(stateOf(game, t + 1))), std::vector<NetEventKind>{NetEventKind::GameStarted});
}

TEST_F(ClientGameTest, TheTurnStatusSaysWhenTheHostWorksAndWhoseTurnItIs) {
    join();
    (void)after(stateOf(sampleGame(false), 4));
    // Busy while Bob's turn ends: the status as it stood.
    EXPECT_EQ(kinds(after(statusOf(4, true, 1, true))),
              (std::vector<NetEventKind>{NetEventKind::Processing, NetEventKind::TurnStatus}));
    // Processing is raised when the host becomes busy, not for each status that says so.
    EXPECT_EQ(kinds(after(statusOf(4, true, 1, true))), std::vector<NetEventKind>{NetEventKind::TurnStatus});
    std::vector<NetEvent> mine = after(statusOf(4, true, 0));
    // The turn passes to Ann once the host is no longer busy. The status comes first, then the
    // announcement of whose turn it is.
    ASSERT_EQ(kinds(mine), (std::vector<NetEventKind>{NetEventKind::TurnStatus, NetEventKind::PlayerTurn}));
    EXPECT_EQ(mine[1].text, "your turn");
    EXPECT_EQ(mine[1].player, "Ann");
    EXPECT_EQ(mine[1].empire, 0);
    EXPECT_EQ(mine[1].turn, 4);
    // The same player on the same turn is not announced twice.
    EXPECT_EQ(kinds(after(statusOf(4, true, 0))), std::vector<NetEventKind>{NetEventKind::TurnStatus});
    std::vector<NetEvent> const theirs = after(statusOf(4, true, 1));
    ASSERT_EQ(theirs.size(), 2u);
    // Only the player's own turn has a text; for another player the event gives just the name.
    EXPECT_EQ(theirs[1].text, "");
    EXPECT_EQ(theirs[1].player, "Bob");
    // Leaving turn-based play names nobody, so no PlayerTurn follows.
    EXPECT_EQ(kinds(after(statusOf(5, false, -1))), std::vector<NetEventKind>{NetEventKind::TurnStatus});
}

TEST_F(ClientGameTest, AnswersChatNoticesAndReportsAreShownCleaned) {
    join();
    struct Case {
        char const* what;
        CommandsAnswer answer;
        std::string text;
    };
    // The text and the refusals are joined with "; ". The line break in "A\n" becomes a blank,
    // which gives "A ; B". An answer that was not done and says nothing still shows "refused",
    // while one that was done may stay empty.
    for (Case const& test : {Case{"not done, nothing said", CommandsAnswer{3, 4, false, "", {}}, "refused"},
                             Case{"a text and two refusals", CommandsAnswer{4, 4, true, "T", {"A", "B"}}, "T; A; B"},
                             Case{"refusals alone", CommandsAnswer{5, 4, true, "", {"A\n", "B"}}, "A ; B"},
                             Case{"done", CommandsAnswer{6, 4, true, "", {}}, ""}}) {
        SCOPED_TRACE(test.what);
        std::vector<NetEvent> const events = after(test.answer);
        ASSERT_EQ(kinds(events), std::vector<NetEventKind>{NetEventKind::CommandsDone});
        EXPECT_EQ(events[0].text, test.text);
        EXPECT_EQ(events[0].request, static_cast<std::int32_t>(test.answer.request));
        EXPECT_EQ(events[0].turn, 4);
    }
    // The name is cut from 40 to 32 characters. The text has 8 + 600 = 608 and is cut to 500; its
    // tab has become a blank, so the first eight read "hi there".
    std::vector<NetEvent> chat = after(ChatLine{std::string(40, 'n'), "hi\tthere" + std::string(600, 'x')});
    ASSERT_EQ(kinds(chat), std::vector<NetEventKind>{NetEventKind::Chat});
    EXPECT_EQ(chat[0].player, std::string(32, 'n'));
    EXPECT_EQ(chat[0].text.size(), 500u);
    EXPECT_EQ(chat[0].text.substr(0, 8), "hi there");
    // The escape ends before the "t", which is no hex digit, so the text holds one control
    // character; it is shown as a blank.
    std::vector<NetEvent> notice = after(Notice{"Mind\x01the gap"});
    ASSERT_EQ(kinds(notice), std::vector<NetEventKind>{NetEventKind::Info});
    EXPECT_EQ(notice[0].text, "Mind the gap");
    std::vector<NetEvent> desync = after(DesyncReport{9, {"map"}, "Turn 9: your copy differed."});
    ASSERT_EQ(kinds(desync), std::vector<NetEventKind>{NetEventKind::Desync});
    EXPECT_EQ(desync[0].turn, 9);
    EXPECT_EQ(kinds(after(OrdersAnswer{9, false, "no"})), std::vector<NetEventKind>{NetEventKind::OrdersRejected});

    // A new password for the administrator is no event.
    std::string const reset = "Password Reset: player 2 (Bob's Realm): 114477225588";
    EXPECT_EQ(kinds(after(Notice{reset})), std::vector<NetEventKind>{});
    // Such a notice is handed out here instead, and only once: the second call finds the list
    // empty.
    EXPECT_EQ(session->takePasswordResets(), std::vector<std::string>{reset});
    EXPECT_TRUE(session->takePasswordResets().empty());
}

TEST_F(ClientGameTest, RequestsWaitForTheirAnswersAndGoOutAgainInOrder) {
    join();
    game::GameState const& game = sampleGame(false);
    ASSERT_EQ(game.player_turn.empire, game::EmpireId(0));
    (void)after(stateOf(game, game.turn));
    (void)after(statusOf(game.turn, true, 0));
    ASSERT_TRUE(session->isMyTurn());
    // A number belongs to a request, not to a command: two notes sent together are request 1, the
    // next call is request 2.
    auto const first = session->sendCommands({note("one"), note("two")});
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_EQ(first.value(), 1u);
    auto const second = session->sendCommand(note("three"));
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value(), 2u);

    std::optional<Message> const sent = fromClient();
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->type, messageNumber(MessageType::LiveCommands));
    LiveCommands const live = decoded<LiveCommands>(*sent);
    EXPECT_EQ(live.request, 1u);
    EXPECT_EQ(live.turn, static_cast<std::uint32_t>(game.turn));
    // A request names the state it was given on by serial and digests, so the host can tell
    // whether the client's copy was the same.
    EXPECT_EQ(live.stateSerial, serial);
    EXPECT_EQ(live.stateDigest, game::stateDigest(*session->game()));
    EXPECT_EQ(live.sectionDigests, game::sectionDigests(*session->game()));
    auto const container = game::decodeOrders(live.commands);
    ASSERT_TRUE(container.ok());
    EXPECT_EQ(container.value().empire, game::EmpireId(0));
    EXPECT_EQ(container.value().commands, (std::vector<game::cmd::Command>{note("one"), note("two")}));
    std::optional<Message> const sentSecond = fromClient();
    ASSERT_TRUE(sentSecond);
    EXPECT_EQ(decoded<LiveCommands>(*sentSecond).request, 2u);

    (void)after(CommandsAnswer{1, static_cast<std::uint32_t>(game.turn), true, "", {}});
    ASSERT_EQ(session->pendingRequests().size(), 1u) << "only the answered one leaves";
    EXPECT_EQ(session->pendingRequests()[0].request, 2u);

    // The connection drops; the held game still says it is this empire's turn.
    scripted->connection.reset();
    ASSERT_TRUE(waitUntil([&] { return session->state() == ClientState::Idle; }, [&] { pumpClient(); }));
    // The held game outlives the connection, and it is enough for giving requests. isMyTurn also
    // wants a live connection and so says no.
    EXPECT_TRUE(session->heldStateSaysMyTurn());
    EXPECT_FALSE(session->isMyTurn());
    // Taken while away: it gets the next number and waits among the pending requests.
    auto const third = session->sendCommand(note("four"));
    ASSERT_TRUE(third.ok());
    EXPECT_EQ(third.value(), 3u);

    join();
    // Joined but still without a state from this connection: the request is numbered and kept, not
    // sent.
    auto const ended = session->endTurn();
    ASSERT_TRUE(ended.ok()) << "joined again with a game held from before";
    EXPECT_EQ(ended.value(), 4u);
    EXPECT_TRUE(clientSentNothing()) << "nothing before the first state";
    (void)after(stateOf(game, game.turn));
    std::vector<std::pair<std::uint8_t, std::uint32_t>> resent;
    for (int i = 0; i < 3; ++i) {
        std::optional<Message> const again = fromClient();
        ASSERT_TRUE(again);
        // Both kinds of message carry a request number but have different layouts, so the type has
        // to pick the decoder.
        std::uint32_t const request = again->type == messageNumber(MessageType::EndTurn)
                                          ? decoded<EndTurn>(*again).request
                                          : decoded<LiveCommands>(*again).request;
        resent.emplace_back(again->type, request);
    }
    std::uint8_t const liveType = messageNumber(MessageType::LiveCommands);
    std::uint8_t const endType = messageNumber(MessageType::EndTurn);
    // Request 1 is missing because it was answered before the drop. The others keep their numbers
    // and go out in the order they were given, whether made before, during or after the break.
    EXPECT_EQ(resent, (std::vector<std::pair<std::uint8_t, std::uint32_t>>{{liveType, 2}, {liveType, 3}, {endType, 4}}));
    EXPECT_EQ(session->pendingRequests().size(), 3u) << "kept until answered";
}

TEST_F(ClientGameTest, OrdersAreCompletedCheckedAndSentAgainWhenStillDue) {
    // sendOrders returns the reason for a refusal, or nothing when the orders were taken.
    EXPECT_EQ(session->sendOrders({}), std::optional<std::string>("Not in a game."));
    join();
    game::GameState const& game = sampleGame(true);
    std::int32_t const t = game.turn;
    (void)after(stateOf(game, t));
    EXPECT_EQ(session->sendOrders(game::EmpireOrders{game::EmpireId(1), 0, {}}),
              std::optional<std::string>("Those orders are for another empire."));
    EXPECT_EQ(session->sendOrders(game::EmpireOrders{game::EmpireId::none(), static_cast<std::uint32_t>(t + 1), {}}),
              std::optional<std::string>("The game is at turn " + std::to_string(t) + ", not " +
                                         std::to_string(t + 1) + "."));
    // Live commands and ending a turn belong to turn-based games; here the whole turn's orders go
    // out at once.
    EXPECT_EQ(session->sendCommand(note("x")).error(), "This game is simultaneous: submit orders for the turn.");
    EXPECT_EQ(session->endTurn().error(), "This game is simultaneous: submit orders for the turn.");

    // No empire and turn 0 are placeholders that the session fills in from the held game before it
    // sends.
    ASSERT_EQ(session->sendOrders(game::EmpireOrders{game::EmpireId::none(), 0, {note("mine")}}), std::nullopt);
    std::optional<Message> const sent = fromClient();
    ASSERT_TRUE(sent);
    Orders const orders = decoded<Orders>(*sent);
    EXPECT_EQ(orders.turn, static_cast<std::uint32_t>(t));
    auto const container = game::decodeOrders(orders.orders);
    ASSERT_TRUE(container.ok());
    EXPECT_EQ(container.value().empire, game::EmpireId(0)) << "empire -1 is the player's own";
    EXPECT_EQ(container.value().turn, static_cast<std::uint32_t>(t)) << "turn 0 is the held game's";
    EXPECT_EQ(orders.stateDigest, game::stateDigest(*session->game()));

    // Given while away: they go out after the next welcome and state, with
    // that state's digests, while it is still their turn.
    scripted->connection.reset();
    ASSERT_TRUE(waitUntil([&] { return session->state() == ClientState::Idle; }, [&] { pumpClient(); }));
    // Drops the events of the disconnection, so that the first one below is the notice about the
    // orders.
    clientEvents.clear();
    ASSERT_EQ(session->sendOrders(game::EmpireOrders{game::EmpireId::none(), 0, {note("again")}}), std::nullopt);
    pumpClient();
    ASSERT_FALSE(clientEvents.empty());
    EXPECT_EQ(clientEvents[0].text, "Not connected to the host: the orders go out when the connection is back.");
    join();
    game::GameState changed = game;
    // Changes the game but not the turn. The orders are then still due, yet the digests differ
    // from those of the state they were given on, which shows that they are worked out again for
    // sending.
    changed.peaceful_turns += 1;
    (void)after(stateOf(changed, t));
    std::optional<Message> const resent = fromClient();
    ASSERT_TRUE(resent);
    Orders const again = decoded<Orders>(*resent);
    EXPECT_EQ(again.stateSerial, serial);
    EXPECT_EQ(again.stateDigest, game::stateDigest(*session->game()));
    EXPECT_EQ(game::decodeOrders(again.orders).value().commands, std::vector<game::cmd::Command>{note("again")});

    // A first state of a later turn drops them instead.
    scripted->connection.reset();
    ASSERT_TRUE(waitUntil([&] { return session->state() == ClientState::Idle; }, [&] { pumpClient(); }));
    ASSERT_EQ(session->sendOrders(game::EmpireOrders{game::EmpireId::none(), 0, {note("late")}}), std::nullopt);
    join();
    (void)after(stateOf(game, t + 1));
    // The turn they were meant for is over, so they are forgotten and not merely held back.
    EXPECT_FALSE(session->pendingOrders());
    EXPECT_TRUE(clientSentNothing());
}

TEST_F(ClientGameTest, RequestsOutOfTurnOrTooLargeAreRefusedBeforeTheyAreNumbered) {
    EXPECT_EQ(session->sendCommand(note("x")).error(), "Not in a game.");
    join();
    game::GameState const& game = sampleGame(false);
    (void)after(stateOf(game, game.turn));
    (void)after(statusOf(game.turn, true, 1));
    EXPECT_EQ(session->sendCommand(note("x")).error(), "It is not your turn.");
    EXPECT_EQ(session->endTurn().error(), "It is not your turn.");
    (void)after(statusOf(game.turn, true, 0, true));
    EXPECT_EQ(session->sendCommand(note("x")).error(), "It is not your turn.") << "the host is busy";
    (void)after(statusOf(game.turn, true, 0));
    // 65,537 notes are one more than 65,536 and too many for one request; all other conditions are
    // met, so the size alone is refused.
    std::vector<game::cmd::Command> const tooMany(65'537, note("x"));
    auto const refused = session->sendCommands(tooMany);
    ASSERT_FALSE(refused.ok());
    // rfind with position 0 matches only at the start, so this checks the opening words and leaves
    // the reason after them open.
    EXPECT_EQ(refused.error().rfind("The orders could not be sent: ", 0), 0u) << refused.error();
    // A refused request uses up no number: the next one accepted would still be 1.
    EXPECT_EQ(session->nextRequest(), 1u);
    EXPECT_TRUE(session->pendingRequests().empty());
    EXPECT_TRUE(clientSentNothing());
}

TEST_F(ClientGameTest, HostActionsGoOutInTheirStates) {
    join();
    // Called too early, these two are dropped and not queued: nothing of them goes out when a
    // state arrives further down.
    session->processTurn();
    session->setAiControl(1, true);
    EXPECT_TRUE(clientSentNothing()) << "game actions wait for a game";
    struct Case {
        char const* what;
        std::function<void()> send;
        HostAction expected;
    };
    game::EmpireSetup computer;
    computer.name = "Bots";
    // Expected as 5 in the last row: empire 0 sets bit 0 (1) and empire 2 sets bit 2 (4), while 40
    // adds nothing.
    std::int32_t const empires[] = {0, 2, 40};
    // In the expected actions the first number is the kind, the second the slot or -1 for none,
    // and the third the value, such as 1 for true or 90 for the time-out. The lambdas hold
    // references to the locals above and run while those still exist.
    std::vector<Case> const lobby = {
        {"start", [&] { session->startGame(true); }, HostAction{0, -1, 1, {}, {}}},
        {"add", [&] { session->addComputerEmpire(computer); }, HostAction{1, -1, 0, computer, {}}},
        {"remove", [&] { session->removeSlot(3); }, HostAction{2, 3, 0, {}, {}}},
        {"kick", [&] { session->kickPlayer(2, "rude"); }, HostAction{3, 2, 0, {}, "rude"}},
        {"time-out", [&] { session->setTurnTimeout(90); }, HostAction{6, -1, 90, {}, {}}},
        {"resets", [&] { session->resetPasswords(empires); }, HostAction{7, -1, 5, {}, {}}},
    };
    for (Case const& test : lobby) {
        SCOPED_TRACE(test.what);
        test.send();
        std::optional<Message> const sent = fromClient();
        ASSERT_TRUE(sent);
        EXPECT_EQ(decoded<HostAction>(*sent), test.expected);
    }
    (void)after(stateOf(sampleGame(true), 3));
    session->startGame(false);
    session->removeSlot(1);
    EXPECT_TRUE(clientSentNothing()) << "lobby actions end with the lobby";
    session->processTurn();
    std::optional<Message> const process = fromClient();
    ASSERT_TRUE(process);
    EXPECT_EQ(decoded<HostAction>(*process), (HostAction{4, -1, 0, {}, {}}));
    session->setAiControl(1, true);
    std::optional<Message> const control = fromClient();
    ASSERT_TRUE(control);
    EXPECT_EQ(decoded<HostAction>(*control), (HostAction{5, 1, 1, {}, {}}));
}

TEST_F(ClientGameTest, AStateNamingWhatTheDataSetLacksIsRefused) {
    join();
    game::GameState named = sampleGame(true);
    game::Design design;
    // The id is the design's own place in the list, so the component is the only thing wrong with
    // it.
    design.id = static_cast<std::int32_t>(named.designs.size());
    design.name = "Impossible";
    design.owner = game::EmpireId(0);
    design.hull = 0;
    // A component number far beyond what the sample data set has.
    design.entries.push_back(game::DesignEntry{100000, -1});
    named.designs.edit().push_back(design);
    // Sent with send and not after(): the client closes the connection over this state, so no pong
    // would come back.
    send(stateOf(named, 2));
    ASSERT_TRUE(waitUntil([&] { return session->state() == ClientState::Idle; }, [&] { pumpClient(); }));
    ASSERT_FALSE(clientEvents.empty());
    // The last event is the one to look at, as clientEvents still holds those from join.
    EXPECT_EQ(clientEvents.back().kind, NetEventKind::Disconnected);
    EXPECT_EQ(clientEvents.back().text, "Protocol error: unreadable game state: the game state is inconsistent: design " +
                                            std::to_string(design.id) + " uses a component the data set lacks");
    EXPECT_FALSE(session->game()) << "nothing held";
}

// An honest host's views always pass the client's check.
TEST(ClientViews, EveryViewOfASampleGamePassesTheDataSetCheck) {
    game::Rules const& rules = *game::testing::sampleStateRules();
    game::DataSetSizes const sizes = rules.dataSetSizes();
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        game::GameState const state = game::testing::SampleStateBuilder(seed).build(rules, {});
        // Starts at -1, a viewer that is no empire, so a game of n empires is checked in n + 1
        // views.
        for (std::int32_t viewer = -1; viewer < static_cast<std::int32_t>(state.empires.size()); ++viewer) {
            auto const bytes = game::encodeGameState(game::empireView(rules, state, viewer));
            ASSERT_TRUE(bytes.ok());
            // Passing the sizes makes the decoder compare the numbers in the view with the data
            // set, which goes beyond whether the bytes can be read.
            auto const decoded = game::decodeGameState(bytes.value(), sizes);
            EXPECT_TRUE(decoded.ok()) << seed << " " << viewer << ": " << decoded.error();
        }
    }
}

}  // namespace
}  // namespace vastrel::net
