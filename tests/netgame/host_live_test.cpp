// Turn control of a turn-based hosted game on loopback: the guarded live
// step, ending and skipping turns, refusals reported to their players, the
// host's own player and its replay, the time limit, and saving.

#include "host_game_fixture.h"

#include "game/codec/saved_game.h"
#include "game/commands/records/empire_commands.h"
#include "game/galaxy/random_empires.h"
#include "game/turn/live_turn.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vastrel::net {
namespace {

using test::HostGameTest;

// An accepted command that only sets an option of the empire, for tests where the command itself
// does not matter.
game::cmd::Command harmless() {
    game::cmd::SetEmpireOptions options;
    options.ai_minimal_changes = true;
    return options;
}

// Only the day and the empire vary, so two steps compare equal exactly when these two match.
game::MovementStep moveOf(std::int32_t empire, std::int32_t day) {
    game::MovementStep step;
    step.day = day;
    step.empire = game::EmpireId(empire);
    step.vehicle = game::VehicleId(7);
    step.members = {step.vehicle};
    step.origin = game::Location{game::SystemId(1), game::Sector{1, 1}};
    step.destination = game::Location{game::SystemId(1), game::Sector{1, 2}};
    return step;
}

// Gives the turn tests a running game and two filters over what came out of it: events seen at the
// host, and notices sent to a player.
class LiveTest : public HostGameTest {
protected:
    // Ann (0) and Bob (1), then random computers; Ann's turn first.
    void liveGame(HostSettings settings = gameSettings(false, 2)) {
        // Without computer empires the round would end with Bob, and no test could see the host
        // play them.
        settings.randomComputers = true;
        settings.randomLevel = game::kRandomPlayersLow;
        startHost(settings);
        seat({"Ann", "Bob"});
        ASSERT_EQ(host->createGame(false), std::nullopt);
        ASSERT_EQ(host->currentEmpire(), 0);
        // Collects the events of the start and then drops them, so a test sees only those of its
        // own steps.
        pump();
        events.clear();
    }

    // Keeps the order but leaves out other kinds, so saving, logins or notes cannot disturb a
    // comparison of the turn's course.
    std::vector<NetEventKind> turnEvents() const {
        std::vector<NetEventKind> kinds;
        for (NetEvent const& event : events) {
            if (event.kind == NetEventKind::Processing || event.kind == NetEventKind::NewTurn ||
                event.kind == NetEventKind::PlayerTurn) {
                kinds.push_back(event.kind);
            }
        }
        return kinds;
    }

    // Takes the messages sent to this player since the last look, so a second call gives only
    // newer notices, and messages of other types are used up with them.
    std::vector<std::string> notices(std::size_t player) {
        std::vector<std::string> texts;
        for (Message const& message : sentTo(player)) {
            if (message.type == messageNumber(MessageType::Notice)) texts.push_back(decoded<Notice>(message).text);
        }
        return texts;
    }
};

// Walks one full round. Ann's end only opens Bob's turn, with no NewTurn; Bob's end plays the
// computers, raises the turn number and comes back to Ann.
TEST_F(LiveTest, EndingTheLastHumanTurnPlaysTheComputersAndOpensTheNextRound) {
    liveGame();
    std::int32_t const turn = host->game()->turn;
    ASSERT_TRUE(endTurn(0, 1).done);
    pump();
    EXPECT_EQ(host->currentEmpire(), 1);
    EXPECT_EQ(turnEvents(), (std::vector<NetEventKind>{NetEventKind::Processing, NetEventKind::PlayerTurn}));
    EXPECT_TRUE(sawPlayerTurn("Bob"));
    events.clear();
    ASSERT_TRUE(endTurn(1, 1).done);
    pump();
    EXPECT_EQ(host->game()->turn, turn + 1) << "the computers played and the turn ended";
    EXPECT_EQ(host->currentEmpire(), 0);
    EXPECT_EQ(turnEvents(),
              (std::vector<NetEventKind>{NetEventKind::Processing, NetEventKind::NewTurn, NetEventKind::PlayerTurn}));
    EXPECT_TRUE(sawPlayerTurn("Ann"));
    EXPECT_FALSE(host->turnStatus().processing);
    for (std::size_t i = 0; i < 2; ++i) {
        // A player gets several states during the round. The loop keeps the last one, which must
        // show the new turn.
        std::optional<State> state;
        for (Message const& message : sentTo(i)) {
            if (message.type == messageNumber(MessageType::State)) state = decoded<State>(message);
        }
        ASSERT_TRUE(state) << i;
        EXPECT_EQ(state->turn, static_cast<std::uint32_t>(turn + 1));
        // Builds the report from the state the client was sent, as a true client would. If host
        // and client disagreed about the digest, a Desync event would follow, and the count below
        // must stay zero.
        test::CopyReport const honest = test::reportOf(test::decodedState(*state));
        host->checkDesyncReport(peerOf(i), state->serial, honest.digest, honest.sections);
    }
    pump();
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](NetEvent const& e) { return e.kind == NetEventKind::Desync; }),
              0);
}

// The host has to bring back the state from before the step, keep the turn with Ann, and give the
// same text to the caller, both players and the event list.
TEST_F(LiveTest, AStepThatFailsPutsTheGameBackAndTellsEveryone) {
    liveGame();
    HostEngine failing = HostEngine::landed();
    // Runs the real step first and throws only after it, so the state has really changed and there
    // is something to put back.
    failing.endLiveTurn = [](game::Rules const& rules, game::GameState& state, game::EmpireId empire,
                             game::LiveOptions const& options) -> game::TurnResult {
        (void)game::endLiveTurn(rules, state, empire, options, nullptr);
        throw std::runtime_error("the turn wheel broke");
    };
    host->setEngine(failing);
    (void)sentTo(0);
    (void)sentTo(1);
    // The digest covers the state as it was before the failing step; an equal one afterwards shows
    // that nothing of the step is left.
    std::uint64_t const before = game::stateDigest(*host->game());
    std::int32_t const turn = host->game()->turn;
    std::string const text =
        "Turn " + std::to_string(turn) + " could not go on (the turn wheel broke); nothing was changed.";
    EXPECT_EQ(host->endPlayerTurn(game::EmpireId(0)), std::optional<std::string>(text));
    EXPECT_EQ(game::stateDigest(*host->game()), before);
    EXPECT_EQ(host->currentEmpire(), 0);
    EXPECT_FALSE(host->turnStatus().processing);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(notices(i), std::vector<std::string>{text}) << i;
    pump();
    EXPECT_TRUE(sawEvent(NetEventKind::Error, text));

    // Through the player's message: answered done first, then told.
    ASSERT_TRUE(endTurn(0, 1).done);
    EXPECT_EQ(notices(0), (std::vector<std::string>{text, text})) << "to everyone, and to the player again";
    EXPECT_EQ(notices(1), std::vector<std::string>{text});
}

// Goes through the refusals in order: no game yet, another empire's turn, no empire at all, and
// then a simultaneous game, in which turns are not ended one by one.
TEST_F(LiveTest, EndingATurnIsRefusedOutsideThatEmpiresTurn) {
    startHost(gameSettings(false, 2));
    EXPECT_EQ(host->endPlayerTurn(game::EmpireId(0)), std::optional<std::string>("No turn is open."));
    EXPECT_EQ(host->skipPlayerTurn(), std::optional<std::string>("No turn is open."));
    seat({"Ann", "Bob"});
    ASSERT_EQ(host->createGame(false), std::nullopt);
    EXPECT_EQ(host->endPlayerTurn(game::EmpireId(1)), std::optional<std::string>("It is not that empire's turn."));
    EXPECT_EQ(host->endPlayerTurn(game::EmpireId::none()),
              std::optional<std::string>("It is not that empire's turn."));
    EXPECT_EQ(host->runHostCommands(0, {}).error(), "No such empire.") << "the host plays no empire";

    // The clients belong to the host that is about to be replaced, so they go first and new ones
    // take the seats.
    players.clear();
    startHost(gameSettings(true, 2));
    seat({"Ann", "Bob"});
    ASSERT_EQ(host->createGame(false), std::nullopt);
    EXPECT_EQ(host->endPlayerTurn(game::EmpireId(0)),
              std::optional<std::string>("This game is simultaneous: submit orders for the turn instead."));
    EXPECT_EQ(host->submitHostOrders(game::EmpireOrders{game::EmpireId(0), 0, {}}),
              std::optional<std::string>("No such empire."));
}

// Bob's twelve refusals become ten notices and one line for the other 12 - 10 = 2. The limit
// counts for each player alone, so Ann still gets hers.
TEST_F(LiveTest, TwelveRefusalsGiveTenNoticesAndACount) {
    liveGame();
    (void)sentTo(0);
    (void)sentTo(1);
    std::int32_t const turn = host->game()->turn;
    ASSERT_GT(host->game()->empires.size(), 2u) << "a computer empire";
    // Hands the host a made-up step result, so the test sets the number of refusals and their
    // empires without needing real commands that fail. Those of the computer and of no empire
    // reach neither player.
    ASSERT_EQ(host->runLiveStep([&] {
        game::TurnResult result;
        for (int i = 0; i < 12; ++i) result.refusals.push_back({game::EmpireId(1), "no " + std::to_string(i)});
        result.refusals.push_back({game::EmpireId(2), "the computer's"});
        result.refusals.push_back({game::EmpireId::none(), "nobody's"});
        result.refusals.push_back({game::EmpireId(0), "Ann's"});
        return result;
    }),
              std::nullopt);
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) expected.push_back("Turn " + std::to_string(turn) + ": a command was refused: no " +
                                                    std::to_string(i));
    expected.push_back("Turn " + std::to_string(turn) + ": 2 more commands were refused.");
    EXPECT_EQ(notices(1), expected);
    EXPECT_EQ(notices(0), std::vector<std::string>{"Turn " + std::to_string(turn) + ": a command was refused: Ann's"});
}

// The host's player takes empire 0, so Ann, the first client, has empire 1. Player indexes and
// empire ids therefore differ by one in this test.
TEST_F(LiveTest, TheHostsOwnPlayerPlaysItsOwnEmpireAndKeepsItsReplay) {
    HostSettings settings = gameSettings(false, 2);
    settings.hostPlayer = HostPlayer{"Hal", "", {}};
    startHost(settings);
    seat({"Ann"});
    ASSERT_EQ(host->createGame(true), std::nullopt);
    ASSERT_EQ(host->hostEmpire(), 0);
    ASSERT_EQ(host->currentEmpire(), 0);
    (void)sentTo(0);
    HostEngine moving = HostEngine::landed();
    // Runs the real command and then replaces its movement with three steps, the middle one Ann's.
    // The host's replay must keep days 1 and 2 of empire 0 and leave hers out.
    moving.runLiveCommand = [](game::Rules const& rules, game::GameState& state, game::EmpireId empire,
                               game::cmd::Command const& command, bool explain) {
        game::TurnResult result = game::runLiveCommand(rules, state, empire, command, nullptr, nullptr, explain);
        result.movementSteps = {moveOf(0, 1), moveOf(1, 1), moveOf(0, 2)};
        return result;
    };
    host->setEngine(moving);
    EXPECT_EQ(host->runHostCommands(1, {harmless()}).error(), "No such empire.") << "Ann's empire is Ann's";
    auto const done = host->runHostCommands(0, {harmless()});
    ASSERT_TRUE(done.ok()) << done.error();
    EXPECT_EQ(host->replay(), (Replay{{moveOf(0, 1), moveOf(0, 2)}}));
    EXPECT_EQ(types(sentTo(0)), std::vector<std::string>{}) << "nothing of it reaches Ann";
    pump();
    EXPECT_TRUE(sawEvent(NetEventKind::OrdersReceived, "1 command"));

    // The host's empire's turn package stays at the host.
    TurnPackage const package{game::EmpireId(0), Replay{{moveOf(0, 3)}}};
    // The package belongs to the host's own empire, so its step joins the replay kept here, 2 + 1
    // = 3, while Ann's state arrives with an empty one.
    host->broadcastState(false, &package);
    EXPECT_EQ(host->replay().steps.size(), 3u);
    std::vector<Message> const ann = sentTo(0);
    ASSERT_EQ(types(ann), std::vector<std::string>{"35"});
    EXPECT_TRUE(decoded<State>(ann[0]).replay.steps.empty());
    // Taking the replay hands over all the steps and empties the store, so they are not shown
    // twice.
    EXPECT_EQ(host->takeReplay().steps.size(), 3u);
    EXPECT_TRUE(host->replay().steps.empty());
}

TEST_F(LiveTest, TimeUpHandsTheRestOfTheTurnToTheComputer) {
    HostSettings settings = gameSettings(false, 2);
    settings.turnTimeout = 30;
    // The clock jumps by 30 seconds at once. A much longer silence limit keeps the players from
    // being dropped for not answering, so only the turn limit can act.
    settings.silenceTimeout = 600;
    liveGame(settings);
    std::string const ann = host->game()->empires[0].name;
    now += std::chrono::seconds(30);
    pump();
    EXPECT_TRUE(sawEvent(NetEventKind::Info, "Turn time is up: the game goes on without the player."));
    EXPECT_TRUE(sawEvent(NetEventKind::Info, "Turn " + std::to_string(host->game()->turn) +
                                                 ": the computer plays the rest of " + ann + "'s turn."));
    EXPECT_EQ(host->currentEmpire(), 1);
    // The computer finished this turn, but the slot stays Ann's for the next one.
    EXPECT_FALSE(host->slots()[0].computerPlays) << "this turn only";
    ASSERT_TRUE(host->turnDeadline());
    // Bob's turn gets a full 30 seconds, counted from the moment it opened.
    EXPECT_EQ(*host->turnDeadline(), now + std::chrono::seconds(30));

    // A negative limit is stored as 0, which means no limit: the running deadline goes away, and
    // the lobby shows the same value.
    host->setTurnTimeLimit(-5);
    EXPECT_EQ(host->settings().turnTimeout, 0);
    EXPECT_FALSE(host->turnDeadline());
    EXPECT_EQ(host->lobby().turnTimeout, 0);
    // Setting a limit in the middle of a turn gives the open turn a deadline at once. The clock
    // has not moved, so all 45 seconds are left.
    host->setTurnTimeLimit(45);
    ASSERT_TRUE(host->turnDeadline());
    EXPECT_EQ(*host->turnDeadline(), now + std::chrono::seconds(45));
    EXPECT_EQ(host->turnStatus().secondsLeft, 45);
}

TEST_F(LiveTest, ASavedGameLoadsBackWithItsPlayers) {
    vastrel::test::TempFolder folder;
    HostSettings settings = gameSettings(false, 2);
    settings.masterPassword = "crown";
    settings.randomComputers = true;
    settings.randomLevel = game::kRandomPlayersLow;
    startHost(settings);
    EXPECT_EQ(host->save(folder.path() / "early.sav"), std::optional<std::string>("There is no game to save yet."));
    seat({"Ann", "Bob"});
    ASSERT_EQ(host->createGame(false), std::nullopt);
    // Ends Ann's turn first, so the game is saved in the middle of a round and not at its start.
    ASSERT_TRUE(endTurn(0, 1).done);
    ASSERT_EQ(host->save(folder.path() / "game.sav"), std::nullopt);
    auto loaded = game::loadSavedGame(folder.path() / "game.sav");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    game::SavedGameHeader const& header = loaded.value().header;
    EXPECT_EQ(header.gameName, "Test game");
    EXPECT_EQ(header.gameId, host->activeGameId());
    // The header carries the verifier of the master password, so the saved game can keep it
    // without the password itself.
    EXPECT_EQ(header.masterVerifier, host->activeMasterVerifier());
    EXPECT_FALSE(header.masterVerifier.empty());
    EXPECT_EQ(header.dataSet, host->settings().dataSetIdentity);
    // There is one entry for each empire, in empire order, so that a loaded game can match players
    // to their empires by index.
    std::vector<std::string> names(host->game()->empires.size());
    names[0] = "Ann";
    names[1] = "Bob";
    EXPECT_EQ(header.playerNames, names) << "empty for the computers";
    EXPECT_EQ(game::stateDigest(loaded.value().state), game::stateDigest(*host->game()));
}

}  // namespace
}  // namespace vastrel::net
