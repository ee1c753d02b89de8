// What players send to play, on loopback: the orders of a simultaneous
// turn, live commands and the end of a live turn, with every check in its
// order, the answer cache, the all-or-nothing request and the movement each
// player is shown. Engines that fail or fight on purpose stand in where the
// test needs them; everything else is the landed engine.

#include "host_game_fixture.h"

#include "game/commands/records/diplomacy_commands.h"
#include "game/commands/records/empire_commands.h"
#include "game/turn/live_turn.h"
#include "game/turn/process_turn.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vastrel::net {
namespace {

using test::HostGameTest;
using test::LoginChoices;

// One option is set and nothing else, so a test can send this where it matters only whether a
// command is accepted, counted or refused, not what it does.
game::cmd::Command harmless() {
    game::cmd::SetEmpireOptions options;
    options.ai_minimal_changes = true;
    return options;
}

// Carries the minister mark as if a player had set it. The orders test sends it in and then uses
// keepsMinisterMark to see that the host's stored copy has lost it.
game::cmd::Command ministersMessage() {
    game::cmd::SendMessage message;
    message.minister = true;
    return message;
}

// False has two meanings here: the message lost its mark, or the command is no SendMessage at all.
// A caller that needs to tell them apart has to check the command's kind as well.
bool keepsMinisterMark(game::cmd::Command const& command) {
    auto const* message = std::get_if<game::cmd::SendMessage>(&command);
    return message != nullptr && message->minister;
}

// Builds one movement step for the fighting engine and for the replay expected from it. The
// vehicle id follows from the empire, 40 for empire 0 and 41 for empire 1, so steps of the two
// players can't compare equal. A step without a jump stays where it is and leaves warpPoint, warp
// and heading as MovementStep sets them.
game::MovementStep step(std::int32_t empire, std::int32_t day, bool jump) {
    game::MovementStep made;
    made.day = day;
    made.empire = game::EmpireId(empire);
    made.vehicle = game::VehicleId(40 + empire);
    made.members = {made.vehicle};
    made.fleet = game::FleetId(3);
    made.origin = game::Location{game::SystemId(1), game::Sector{2, 2}};
    // Reads made.origin, so the origin has to be filled in first.
    made.destination = jump ? game::Location{game::SystemId(2), game::Sector{5, 5}} : made.origin;
    if (jump) {
        made.warpPoint = game::ObjectId(9);
        made.warp = true;
        made.heading = 3;
    }
    return made;
}

class OrdersTest : public HostGameTest {
protected:
    // Hal plays at the host (empire 0), Ann (1) and Bob (2) on loopback.
    void simultaneousGame() {
        // Three places, one of them taken by the host's own player. Ann and Bob are therefore
        // players 0 and 1 on the test's side but empires 1 and 2 in the game, which is why calls
        // here pair answerTo(0, ...) with ordersMessage(1, ...).
        HostSettings settings = gameSettings(true, 3);
        settings.hostPlayer = HostPlayer{"Hal", "", {}};
        startHost(settings);
        seat({"Ann", "Bob"});
        ASSERT_EQ(host->createGame(true), std::nullopt);
    }

    // Ann (0) and Bob (1), Ann's turn first.
    void turnBasedGame(HostSettings settings = gameSettings(false, 2)) {
        // No host player is set, so the number of a player and of its empire are the same in this
        // game, unlike in simultaneousGame.
        startHost(settings);
        seat({"Ann", "Bob"});
        ASSERT_EQ(host->createGame(false), std::nullopt);
        ASSERT_EQ(host->currentEmpire(), 0);
    }

    // Needs a created game, since it reads the host's own state. The cast matches the unsigned
    // turn that the messages carry.
    std::uint32_t turn() const { return static_cast<std::uint32_t>(host->game()->turn); }
};

TEST_F(OrdersTest, OrdersAreCheckedInTheirOrder) {
    HostSettings lobby = gameSettings(true, 3);
    lobby.hostPlayer = HostPlayer{"Hal", "", {}};
    startHost(lobby);
    seat({"Ann", "Bob"});
    // Sent before createGame. The refusal repeats the turn the sender named, 3, as the host has no
    // turn of its own yet.
    OrdersAnswer const early = answerTo(0, ordersMessage(1, 3));
    EXPECT_EQ(early, (OrdersAnswer{3, false, "No turn is open."}));
    ASSERT_EQ(host->createGame(true), std::nullopt);

    std::uint32_t const now = turn();
    Orders unreadable;
    unreadable.turn = now;
    // Three bytes that don't decode as an order list. The expected text below takes its reason
    // from decodeOrders itself, so it follows the decoder's wording.
    unreadable.orders = {1, 2, 3};
    // The message is for the open turn; its container names what it names.
    auto const inside = [&](std::int32_t empire, std::uint32_t containerTurn,
                            std::vector<game::cmd::Command> commands = {}) {
        Orders orders = ordersMessage(empire, containerTurn, std::move(commands));
        // Overwrites only the message's own turn. The check on that turn then passes, and a
        // refusal has to come from what the container says.
        orders.turn = now;
        return orders;
    };
    struct Case {
        char const* what;
        Orders orders;
        std::string text;
    };
    // One entry per check, in the order the host makes them. The third has two things wrong,
    // empire 2 and turn now + 1, and expects the text about the empire: that comparison comes
    // before the one on the inner turn. Swapping the two checks in the host would fail this entry.
    std::vector<Case> const cases = {
        {"a later turn", ordersMessage(1, now + 5),
         "These orders are for turn " + std::to_string(now + 5) + ", but the game is at turn " +
             std::to_string(now) + "."},
        {"no order list", unreadable, "Unreadable orders: " + game::decodeOrders(unreadable.orders).error()},
        {"another empire and turn", inside(2, now + 1), "These orders are for another empire."},
        {"another turn inside", inside(1, now + 1), "The orders' turn does not match."},
        {"a password no host takes", inside(1, now, {game::cmd::SetEmpireOptions{std::nullopt, "swordfish", {}}}),
         "These orders set a password of a kind the host does not take."},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.what);
        // The answer echoes the turn of the message, not of the game: with the game at turn 1, the
        // first case gets 6 back and the others 1.
        EXPECT_EQ(answerTo(0, test.orders), (OrdersAnswer{test.orders.turn, false, test.text}));
    }
    // The list is indexed by empire, so 1 is Ann and 2 is Bob. After five refusals her entry must
    // still count as not received.
    EXPECT_FALSE(host->orders()[1].received);
    EXPECT_FALSE(host->orders()[2].received) << "Bob's orders untouched by Ann's";

    EXPECT_EQ(answerTo(0, ordersMessage(1, now, {harmless()})),
              (OrdersAnswer{now, true, "Orders for turn " + std::to_string(now) + " received (1 commands)."}));
    // Two commands after an earlier sending of one. A host that appended would now hold three, so
    // the size of 2 below proves replacement.
    EXPECT_EQ(answerTo(0, ordersMessage(1, now, {ministersMessage(), harmless()})).accepted, true);
    ASSERT_EQ(host->orders()[1].commands.size(), 2u) << "the second sending replaces the first";
    EXPECT_FALSE(keepsMinisterMark(host->orders()[1].commands[0])) << "marks are the engine's own";
    EXPECT_TRUE(host->orders()[1].received);
    pump();
    // Searches the whole list because other events are in it too. The event has no text; who,
    // which empire and which turn are in its fields.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](NetEvent const& event) {
        return event.kind == NetEventKind::OrdersReceived && event.text.empty() && event.player == "Ann" &&
               event.empire == 1 && event.turn == static_cast<std::int32_t>(now);
    }));
    EXPECT_TRUE(host->turnStatus().empires[1].done);

    // The host's own player, for its own empire only.
    EXPECT_EQ(host->submitHostOrders(game::EmpireOrders{game::EmpireId(1), now, {}}),
              std::optional<std::string>("No such empire."));
    // The right empire with an earlier turn. Together with the now + 5 case above, this shows that
    // a turn is refused on either side of the open one.
    EXPECT_EQ(host->submitHostOrders(game::EmpireOrders{game::EmpireId(0), now - 1, {}}),
              std::optional<std::string>("These orders are for turn " + std::to_string(now - 1) +
                                         ", but the game is at turn " + std::to_string(now) + "."));
    // Orders handed over directly by the host's player lose the minister mark just as those that
    // arrive in a message do.
    EXPECT_EQ(host->submitHostOrders(game::EmpireOrders{game::EmpireId(0), now, {ministersMessage()}}), std::nullopt);
    EXPECT_FALSE(keepsMinisterMark(host->orders()[0].commands[0]));
    EXPECT_EQ(host->submitHostOrders(game::EmpireOrders{game::EmpireId(0), now, {}}), std::nullopt);
    EXPECT_TRUE(host->orders()[0].commands.empty()) << "the second replaces the first";
}

TEST_F(OrdersTest, ADestroyedEmpireSendsNoOrders) {
    simultaneousGame();
    // Starts from the real engine and replaces only processTurn, so everything else behaves as in
    // a normal game.
    HostEngine ending = HostEngine::landed();
    ending.processTurn = [](game::Rules const& rules, game::GameState& state,
                            std::span<game::EmpireOrders const> orders, game::TurnOptions const& options) {
        game::TurnResult result = game::processTurn(rules, state, orders, options);
        // Set after the real turn has run, so that turn still treats Ann's empire as alive and
        // only the following one finds it gone.
        state.empires[1].alive = 0;
        return result;
    };
    host->setEngine(ending);
    // Runs although nobody has sent orders, which leaves the new turn with none received.
    ASSERT_EQ(host->runTurn(), std::nullopt);
    std::uint32_t const now = turn();
    // Ann's empire is dead, yet orders for empire 2 are refused for naming another empire:
    // ownership is checked before whether the empire lives.
    EXPECT_EQ(answerTo(0, ordersMessage(2, now)).text, "These orders are for another empire.");
    EXPECT_EQ(answerTo(0, ordersMessage(1, now)).text, "Your empire is no more.");
    EXPECT_FALSE(host->allOrdersIn()) << "Hal and Bob still owe theirs";
}

TEST_F(OrdersTest, EachKindOfGameRefusesTheOtherKindsMessages) {
    turnBasedGame();
    EXPECT_EQ(answerTo(0, ordersMessage(0, turn())).text,
              "This game is turn-based: commands are carried out as they are given, in your turn.");
    // It is Ann's turn, so the wrong turn number is the only reason left to refuse her.
    EXPECT_EQ(endTurn(0, 1, turn() + 3).text,
              "The game is at turn " + std::to_string(turn()) + ", not " + std::to_string(turn() + 3) + ".");
    EXPECT_EQ(endTurn(1, 1).text, "It is not your turn.");

    // The second game's players must start at index 0 again. With the old clients still in the
    // list, live(0, ...) below would speak through a connection of the first game.
    players.clear();
    simultaneousGame();
    CommandsAnswer const livePlay = live(0, 1, {harmless()});
    EXPECT_FALSE(livePlay.done);
    EXPECT_EQ(livePlay.text, "This game is simultaneous: send your orders for the turn instead.");
    EXPECT_EQ(endTurn(0, 2).text, "This game is simultaneous: send your orders for the turn instead.");
    // The host's own path has its own wording, "submit orders", where players are told to send
    // them.
    EXPECT_EQ(host->runHostCommands(0, {}).error(), "This game is simultaneous: submit orders for the turn instead.");
}

TEST_F(OrdersTest, ARequestSentAgainIsAnsweredAgainAndNeverRunTwice) {
    turnBasedGame();
    int runs = 0;
    HostEngine counting = HostEngine::landed();
    // Counts each command that reaches the engine and then runs it for real. The count is per
    // command, not per request, so the first request with two commands brings it to 2.
    counting.runLiveCommand = [&](game::Rules const& rules, game::GameState& state, game::EmpireId empire,
                                  game::cmd::Command const& command, bool explain) {
        ++runs;
        return game::runLiveCommand(rules, state, empire, command, nullptr, nullptr, explain);
    };
    host->setEngine(counting);
    CommandsAnswer const first = live(0, 7, {harmless(), ministersMessage()});
    EXPECT_TRUE(first.done) << first.text;
    EXPECT_EQ(first.request, 7u);
    EXPECT_EQ(runs, 2);

    // Ann's program comes back on a new connection, with the same token.
    LoginChoices ann;
    ann.name = "Ann";
    ann.password = "Ann secret";
    // The token is what ties the new connection to the answers kept for the old one. The test
    // without a token shows that the same request is then run again.
    ann.sessionToken = host->slots()[0].clientKey;
    ASSERT_EQ(join(ann), std::make_pair(-1, std::string("welcome")));
    std::size_t const back = players.size() - 1;
    // Puts the new connection in Ann's old place, so live(0, ...) goes out over it. The index is
    // taken before the list shrinks, and the emptied last entry is then dropped.
    players[0] = std::move(players[back]);
    players.pop_back();
    // Same request number and same commands. The whole answer must be equal, and the count must
    // not move.
    CommandsAnswer const again = live(0, 7, {harmless(), ministersMessage()});
    EXPECT_EQ(again, first);
    EXPECT_EQ(runs, 2) << "not carried out twice";

    // Not Bob's turn: the refusal is kept like any answer.
    CommandsAnswer const notYours = live(1, 1, {harmless()});
    EXPECT_FALSE(notYours.done);
    EXPECT_EQ(notYours.text, "It is not your turn.");
    EXPECT_EQ(live(1, 1, {harmless()}), notYours);
    // Requests 2 to 66 are 65 more after the first. With 64 answers kept, 3 to 66 remain and
    // request 1 has fallen out. Sent again, it is reported as done with no text, although it was
    // refused the first time, and it still isn't run.
    for (std::uint32_t request = 2; request <= 66; ++request) (void)live(1, request, {harmless()});
    CommandsAnswer const forgotten = live(1, 1, {harmless()});
    EXPECT_TRUE(forgotten.done) << "65 requests back: a plain done answer";
    EXPECT_EQ(forgotten.text, "");
    EXPECT_EQ(host->slots()[1].answers.size(), 64u);
    // Every request from Bob was refused before it reached the engine, so the count is still the 2
    // from Ann's first request.
    EXPECT_EQ(runs, 2);
}

TEST_F(OrdersTest, AProgramWithoutATokenHasEveryRequestCarriedOut) {
    startHost(gameSettings(false, 1));
    LoginChoices ann;
    ann.name = "Ann";
    ann.sessionToken = 0;
    ASSERT_EQ(join(ann), std::make_pair(-1, std::string("welcome")));
    players.back().client.send(Ready{true});
    // Ready travels over the connection, so the host has to be pumped until the slot shows it.
    // Otherwise createGame could run before the message arrives.
    ASSERT_TRUE(test::waitUntil([&] { return host->slots()[0].ready; }, [&] { pump(2); }));
    ASSERT_EQ(host->createGame(false), std::nullopt);
    int runs = 0;
    HostEngine counting = HostEngine::landed();
    counting.runLiveCommand = [&](game::Rules const& rules, game::GameState& state, game::EmpireId empire,
                                  game::cmd::Command const& command, bool explain) {
        ++runs;
        return game::runLiveCommand(rules, state, empire, command, nullptr, nullptr, explain);
    };
    host->setEngine(counting);
    EXPECT_TRUE(live(0, 3, {harmless()}).done);
    // The same request number again. Without a token the host can't tell a repeat from a new
    // request, so both are carried out and runs reaches 2.
    EXPECT_TRUE(live(0, 3, {harmless()}).done);
    EXPECT_EQ(runs, 2);
}

TEST_F(OrdersTest, ARequestWhoseThirdCommandFailsChangesNothing) {
    turnBasedGame();
    int runs = 0;
    HostEngine failing = HostEngine::landed();
    failing.runLiveCommand = [&](game::Rules const& rules, game::GameState& state, game::EmpireId empire,
                                 game::cmd::Command const& command, bool explain) {
        // The first two commands run for real on the state before this one throws. That makes the
        // unchanged digest meaningful: the host has to drop work already done, not merely stop.
        if (++runs == 3) throw std::runtime_error("the hyperdrive jammed");
        return game::runLiveCommand(rules, state, empire, command, nullptr, nullptr, explain);
    };
    host->setEngine(failing);
    // Taken before the request, to compare the whole game state at once instead of single options.
    std::uint64_t const before = game::stateDigest(*host->game());
    game::cmd::SetEmpireOptions changed;
    changed.ai_minimal_changes = true;
    changed.choose_colony_type = false;
    CommandsAnswer const answer = live(0, 1, {changed, changed, changed, changed});
    EXPECT_FALSE(answer.done);
    EXPECT_EQ(answer.text, "The host could not carry out these commands (the hyperdrive jammed); nothing was changed.");
    // Four commands were sent, so a count of 3 shows that the last was not tried after the
    // failure.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(game::stateDigest(*host->game()), before);
    pump();
    // The player's answer and the host's event both carry the exception's text, but only the event
    // names the turn and the empire.
    EXPECT_TRUE(sawEvent(NetEventKind::Error, "Turn " + std::to_string(turn()) + ": commands of " +
                                                  host->game()->empires[0].name + " failed: the hyperdrive jammed"));
}

// A live move that ends in a battle with Bob: Ann replays her own fleet's
// start and jump before her answer; Bob gets his new view and nothing of
// the move.
TEST_F(OrdersTest, ABattleBringsTheOtherPlayerItsViewAndTheActorItsReplay) {
    turnBasedGame();
    HostEngine fighting = HostEngine::landed();
    fighting.runLiveCommand = [](game::Rules const& rules, game::GameState& state, game::EmpireId empire,
                                 game::cmd::Command const& command, bool explain) {
        // The command runs for real first; the battle, the steps and the note are then added to
        // its outcome, so the host sees a fight without one being played.
        game::TurnResult result = game::runLiveCommand(rules, state, empire, command, nullptr, nullptr, explain);
        game::BattleRecord battle;
        battle.turn = state.turn;
        battle.turn_empire = empire.value;
        battle.participants = {game::EmpireId(0), game::EmpireId(1)};
        state.battles.push_back(battle);
        // Two steps of Ann's and one of Bob's, so the replay sent to each can be checked for steps
        // of the other.
        result.movementSteps = {step(0, 0, false), step(0, 1, true), step(1, 1, false)};
        // Addressed to empire 1, so it should reach Bob as a notice and not Ann.
        result.replayNotes.push_back(game::ReplayNote{game::EmpireId(1), "Battle", "Ships of Ann attacked.", 2});
        return result;
    };
    host->setEngine(fighting);
    // What was queued before the request.
    (void)sentTo(0);
    (void)sentTo(1);
    std::size_t const before = host->views().size();
    // Sent directly, with the replies read one by one below, because the order in which they
    // arrive is what matters here.
    players[0].client.send([&] {
        LiveCommands message;
        message.turn = turn();
        message.request = 1;
        message.commands =
            game::encodeOrders(game::EmpireOrders{game::EmpireId(0), turn(), {harmless()}}).value();
        return message;
    }());
    std::vector<Message> ann;
    // The limit of 20 ends the loop if the answer never comes; the check on the types then fails.
    for (int i = 0; i < 20; ++i) {
        std::optional<Message> message = next(players[0].client);
        ASSERT_TRUE(message);
        ann.push_back(*message);
        if (message->type == messageNumber(MessageType::CommandsDone)) break;
    }
    ASSERT_EQ(types(ann), (std::vector<std::string>{"35", "40"})) << "the State before the answer";
    State const mine = decoded<State>(ann[0]);
    EXPECT_EQ(mine.empire, 0);
    Replay expected{{step(0, 0, false), step(0, 1, true)}};
    // step() sets no heading without a jump, and the replay is expected to show 0 there.
    expected.steps[0].heading = 0;
    EXPECT_EQ(mine.replay, expected) << "the start and the jump, and nothing of Bob's";
    EXPECT_TRUE(decoded<CommandsAnswer>(ann[1]).done);

    std::vector<Message> const bob = sentTo(1);
    ASSERT_EQ(types(bob), (std::vector<std::string>{"35", "39"}));
    State const theirs = decoded<State>(bob[0]);
    EXPECT_EQ(theirs.empire, 1);
    // Bob gets no steps at all, not even the one the engine reported for his own empire: only the
    // acting player has a replay.
    EXPECT_TRUE(theirs.replay.steps.empty());
    EXPECT_EQ(decoded<Notice>(bob[1]).text, "Battle: Ships of Ann attacked.");
    EXPECT_EQ(host->views().size(), before);
    // The host's stored view for Bob must be the one he was sent, and the number of views stays as
    // it was.
    EXPECT_EQ(*host->views()[1], theirs.state);
    pump();
    EXPECT_TRUE(sawEvent(NetEventKind::StateUpdated, "its own commands"));
    EXPECT_TRUE(sawEvent(NetEventKind::StateUpdated, "a battle"));
    EXPECT_TRUE(sawEvent(NetEventKind::OrdersReceived, "1 command"));
}

TEST_F(OrdersTest, AnAcceptedEndOfTurnIsAnsweredBeforeTheTurnMovesOn) {
    turnBasedGame();
    (void)sentTo(0);
    (void)sentTo(1);
    players[0].client.send(EndTurn{turn(), 4});
    std::vector<std::uint8_t> seen;
    // Stops after three messages, enough for the answer, the busy status and the new state.
    for (int i = 0; i < 20 && seen.size() < 3; ++i) {
        std::optional<Message> const message = next(players[0].client);
        ASSERT_TRUE(message);
        seen.push_back(message->type);
        if (message->type == messageNumber(MessageType::CommandsDone)) {
            EXPECT_TRUE(decoded<CommandsAnswer>(*message).done);
        }
        // The type was already added to seen, so a size of 2 means this status is the second
        // message.
        if (message->type == messageNumber(MessageType::TurnStatus) && seen.size() == 2) {
            EXPECT_TRUE(decoded<TurnStatus>(*message).processing) << "busy first";
        }
    }
    EXPECT_EQ(seen, (std::vector<std::uint8_t>{messageNumber(MessageType::CommandsDone),
                                                messageNumber(MessageType::TurnStatus),
                                                messageNumber(MessageType::State)}));
    EXPECT_EQ(host->currentEmpire(), 1) << "Bob's turn";
    EXPECT_TRUE(live(1, 1, {harmless()}).done);
    // Request 5 is a number Ann hasn't used yet, so this is a fresh refusal and not a kept answer.
    EXPECT_EQ(live(0, 5, {harmless()}).text, "It is not your turn.");
}

}  // namespace
}  // namespace vastrel::net
