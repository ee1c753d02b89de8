// The end of a turn as the game is played, the per-frame update with a
// network host's states, the computer playing turns at the start and the
// replay of the last turn.

#include "client/classic/session/classic_session.h"

#include "game/commands/records/empire_commands.h"
#include "game/commands/records/vehicle_commands.h"
#include "sdk/log_lines.h"

#include "client/classic/session_harness.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::client::classic::testing {
namespace {

using sdk::testing::LogSince;

// Two humans and a computer at one computer, giving their orders in turn.
class ClassicHotseat : public ::testing::Test {
protected:
    std::unique_ptr<ClassicSession> session;
    // Filled through watchGame, which is connected only after makeSession has returned, so the
    // counts compared in the tests come from what the test itself does with the session.
    PlayedGame played;
    game::EmpireId a;
    game::EmpireId b;

    void SetUp() override {
        // The id of an empire is its place in this list: the humans are empires 0 and 2 and the
        // computer is empire 1. The hand-over therefore has to skip one id to get from a to b.
        session = makeSession(sampleGame({kHuman, kComputer, kHuman}, true), game::EmpireId{0}, SessionMode::Hotseat);
        watchGame(*session, played);
        a = game::EmpireId{0};
        b = game::EmpireId{2};
    }
};

TEST_F(ClassicHotseat, EndTurnPassesToTheNextHumanAndTheLastOneProcessesTheTurn) {
    std::int32_t const turn = session->state.turn;
    // Gives A a command of this turn. Without it the check for empty turnCommands after the
    // hand-over would pass even if nothing had been cleared.
    ASSERT_TRUE(session->submit(game::cmd::SetSystemNote{game::SystemId{0}, "Home"}).ok);
    std::uint64_t const counter = session->changeCounter;

    session->endTurn();
    EXPECT_EQ(session->empire, b) << "B signs in next";
    EXPECT_EQ(session->state.turn, turn) << "not processed";
    EXPECT_EQ(session->callKind, CallKind::None);
    EXPECT_EQ(session->callCount, 0U);
    // One hand-over moves the counter by exactly two, where setCurrentEmpire called alone moves it
    // by one.
    EXPECT_EQ(session->changeCounter, counter + 2);
    EXPECT_TRUE(session->turnCommands.empty()) << "A's commands are in the state already";
    // The flag marks A as finished for this turn. Once the turn has been processed the whole list
    // is back at zero, one entry per empire.
    EXPECT_EQ(session->empireFlags[0], 1);
    EXPECT_EQ(played.turnsBegun, 0);

    // This one is B's. No living human is left after B, so the turn is processed: one call is
    // made, the turn goes up by one and A is the player again.
    session->endTurn();
    EXPECT_EQ(session->callCount, 1U);
    EXPECT_EQ(session->state.turn, turn + 1);
    // The call is finished when endTurn returns; nothing here runs update() to complete it.
    EXPECT_EQ(session->callKind, CallKind::None);
    EXPECT_EQ(session->empire, a) << "the first living human again";
    EXPECT_EQ(played.turnsBegun, 1);
    EXPECT_EQ(played.autosaves, 1);
    EXPECT_EQ(played.histories, 1);
    EXPECT_EQ(session->empireFlags, std::vector<std::uint8_t>(session->state.empires.size(), 0));
    // The state from before the processing is kept, still with the old turn number, while the live
    // state has moved on by one.
    ASSERT_TRUE(session->previousState);
    EXPECT_EQ(session->previousState->turn, turn);
    ASSERT_EQ(session->lastTurnOrders.size(), 2U) << "one per living human";
    // The third part is the list of commands. It is empty for A too, although A gave the note:
    // that command was already in the state when A handed over, so the record has nothing left to
    // apply.
    EXPECT_EQ(session->lastTurnOrders[0], (game::EmpireOrders{a, static_cast<std::uint32_t>(turn), {}}));
    EXPECT_EQ(session->lastTurnOrders[1], (game::EmpireOrders{b, static_cast<std::uint32_t>(turn), {}}));
}

TEST_F(ClassicHotseat, EndTurnDoesNothingOnceEveryHumanIsDead) {
    // Only the humans die. The computer stays alive, so the game still has a living empire but
    // nobody to whom the turn could pass.
    for (game::Empire& empire : session->state.empires) {
        if (empire.isHuman()) empire.alive = 0;
    }
    game::GameState const before = session->state;
    std::uint64_t const counter = session->changeCounter;
    session->endTurn();
    EXPECT_EQ(session->state, before);
    EXPECT_EQ(session->empire, a);
    EXPECT_EQ(session->changeCounter, counter);
    EXPECT_EQ(session->callCount, 0U);
}

TEST(ClassicEndTurn, DoesNothingWhileTheTurnIsOverOrACallIsPending) {
    // Each pass sets one of the two conditions and leaves the other clear: first turnOver with no
    // call, then a pending ProcessTurn call with the turn still open. Either one alone must stop
    // endTurn.
    for (bool const over : {true, false}) {
        auto const session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
        session->turnOver = over;
        session->callKind = over ? CallKind::None : CallKind::ProcessTurn;
        game::GameState const before = session->state;
        session->endTurn();
        EXPECT_EQ(session->state, before);
        EXPECT_EQ(session->callCount, 0U);
        EXPECT_FALSE(session->previousState);
    }
}

TEST(ClassicEndTurn, ATurnBasedLocalGameEndsTheLiveTurn) {
    auto const session = makeSession(sampleGame({kHuman, kComputer}, false), game::EmpireId{0});
    ASSERT_TRUE(session->canGiveOrders());
    std::int32_t const turn = session->state.turn;
    // Calls are counted from here instead of from zero, so calls made while the session was set up
    // do not matter.
    std::uint64_t const calls = session->callCount;
    session->endTurn();
    EXPECT_EQ(session->callCount, calls + 1);
    // A single endTurn covers the computer's part of the round as well, which is why the turn
    // number has gone up and the human can give orders again straight away.
    EXPECT_EQ(session->state.turn, turn + 1);
    EXPECT_TRUE(session->canGiveOrders()) << "the human's turn of the next round";
    EXPECT_FALSE(session->previousState) << "only a simultaneous turn is kept for the replay";
}

// The stand-in host of a network game, the session's transport.
class ClassicNetworkTurn : public ::testing::Test {
protected:
    // Tests read what was sent from this record and put into it what the host should answer. The
    // FakeHost built on it belongs to the session and can be reset while the record stays.
    // Declared before the session, it is also destroyed after it.
    FakeHostRecord host;
    std::unique_ptr<ClassicSession> session;
    PlayedGame played;
    game::EmpireId human;
    game::EmpireId computer;

    // Has to be the first call of each test, since the session, the two ids and the transport do
    // not exist before it.
    void start(bool simultaneous) {
        game::GameState state = sampleGame({kHuman, kComputer}, simultaneous);
        // Brings a turn-based game to a point where a player has the turn. The tests rely on that
        // player being the human, and one of them asserts it with canGiveOrders().
        if (!simultaneous) state = atAPlayerTurn(std::move(state));
        // Both ids are looked up before the state is moved into the session; afterwards the local
        // state can no longer be relied on.
        human = firstOfKind(state, kHuman);
        computer = firstOfKind(state, kComputer);
        session = makeSession(std::move(state), human, SessionMode::Network);
        session->transport = std::make_unique<FakeHost>(host);
        watchGame(*session, played);
    }

    game::BattleRecord battleOf(std::vector<game::EmpireId> sides) const {
        game::BattleRecord battle;
        // Takes the turn of the session as it is at the time of the call, so start() must have
        // run. A battle put into a state of the next turn still carries the turn in which it was
        // fought.
        battle.turn = session->state.turn;
        battle.location = game::Location{game::SystemId{0}, game::Sector{2, 2}};
        battle.participants = std::move(sides);
        return battle;
    }
};

TEST_F(ClassicNetworkTurn, EndTurnSendsTheTurnsOrdersOfASimultaneousGameAndWaits) {
    start(true);
    game::cmd::Command const note = game::cmd::SetSystemNote{game::SystemId{0}, "Home"};
    ASSERT_TRUE(session->submit(note).ok);
    session->endTurn();
    ASSERT_EQ(host.orders.size(), 1U);
    EXPECT_EQ(host.orders[0],
              (game::EmpireOrders{human, static_cast<std::uint32_t>(session->state.turn), {note}}));
    EXPECT_TRUE(session->turnOver);
    // The turn is already marked as over, so this call must send nothing: the record still holds
    // the one set of orders from before.
    session->endTurn();
    EXPECT_EQ(host.orders.size(), 1U) << "sent once";

    session->transport.reset();
    // Cleared by hand, because otherwise endTurn would stop at the finished turn and the case
    // without a transport would not be reached.
    session->turnOver = false;
    session->endTurn();
    EXPECT_TRUE(session->turnOver) << "also without a transport";
}

TEST_F(ClassicNetworkTurn, EndTurnOfATurnBasedGameAsksTheHostInTheOwnTurnOnly) {
    start(false);
    ASSERT_TRUE(session->canGiveOrders());
    session->endTurn();
    // In a turn-based game the host is asked to end the turn, where a simultaneous game sends it
    // the list of orders.
    EXPECT_EQ(host.turnsEnded, 1);
    EXPECT_TRUE(session->turnOver);

    // With turnOver cleared, the only thing left to hold endTurn back is that the turn belongs to
    // the computer. Nothing is sent then, and the turn is not marked as over.
    session->turnOver = false;
    session->state.player_turn.empire = computer;
    session->endTurn();
    EXPECT_EQ(host.turnsEnded, 1);
    EXPECT_FALSE(session->turnOver);
}

TEST_F(ClassicNetworkTurn, AHostStateOfTheSameTurnQueuesOurBattlesAndBeginsNoTurn) {
    start(false);
    game::GameState received = session->state;
    // The first battle is between others and must be left out. The human takes part in the second,
    // so the queue gets {human, 1}: the number is the battle's place in the state's whole list,
    // not a count of the human's own battles.
    received.battles.push_back(battleOf({computer}));
    received.battles.push_back(battleOf({human, computer}));
    host.states.push_back(std::move(received));
    std::uint64_t const counter = session->changeCounter;
    session->update();
    EXPECT_EQ(session->battlesToShow, (std::vector<BattleToShow>{{human, 1}}));
    EXPECT_EQ(played.turnsBegun, 0);
    EXPECT_FALSE(session->turnOver);
    EXPECT_EQ(session->changeCounter, counter + 1);

    // The list of host states is empty now, so this update must leave the counter alone. A frame
    // without news is not a change.
    session->update();
    EXPECT_EQ(session->changeCounter, counter + 1) << "nothing came";
}

TEST_F(ClassicNetworkTurn, OurNewTurnFromTheHostBeginsOnce) {
    start(false);
    // Leaves a command in turnCommands, so that the list found empty after the new turn shows that
    // it was cleared.
    ASSERT_TRUE(session->submit(game::cmd::SetSystemNote{game::SystemId{0}, "Home"}).ok);
    // Asks for the copies that callStateCopy is checked for at the end of the first new turn.
    session->setKeepStateCopies(true);
    game::GameState const ours = session->state;

    game::GameState theirs = ours;
    // Same turn number, but the computer is the one to play. That closes our turn without
    // beginning a new one.
    theirs.player_turn.empire = computer;
    host.states.push_back(theirs);
    session->update();
    EXPECT_TRUE(session->turnOver) << "the computer's turn";
    EXPECT_EQ(played.turnsBegun, 0);
    EXPECT_FALSE(session->newTurnMark);

    // Copied from our own state, so the turn belongs to the human again, and the number is one
    // higher. This is what must count as our new turn.
    game::GameState next = ours;
    next.turn = ours.turn + 1;
    host.states.push_back(next);
    game::MovementStep moved;
    moved.empire = human;
    moved.vehicle = firstVehicleOf(ours, human);
    moved.members = {moved.vehicle};
    moved.destination = game::Location{game::SystemId{0}, game::Sector{1, 1}};
    host.replay.steps = {moved};
    session->update();
    EXPECT_EQ(played.turnsBegun, 1);
    EXPECT_FALSE(session->turnOver);
    EXPECT_TRUE(session->turnCommands.empty()) << "a new turn's commands";
    ASSERT_EQ(session->replay.size(), 1U) << "the host's steps reach the replay";
    EXPECT_EQ(session->replay[0].step, moved);
    // The steps are taken out of the host's record, not copied, so a later update cannot add them
    // to the replay a second time.
    EXPECT_TRUE(host.replay.steps.empty());
    ASSERT_TRUE(session->callStateCopy);
    // The copy is the state that was live just before the new one arrived. That is the computer's
    // turn, not our earlier turn and not the state received.
    EXPECT_EQ(*session->callStateCopy, theirs);
    EXPECT_TRUE(session->newTurnMark);
    // The copy carries the counter as it stands after the update, including the update's own
    // change.
    EXPECT_EQ(session->copyRevision, session->changeCounter);

    // Our turn again, one turn later: the host's every state while it lasts
    // begins nothing more.
    game::GameState later = next;
    later.turn = next.turn + 1;
    // The same state twice, taken by one update each. The first begins the second turn and the
    // repeat begins none, hence two in all and not three.
    host.states.push_back(later);
    host.states.push_back(later);
    session->update();
    session->update();
    EXPECT_EQ(played.turnsBegun, 2);
}

TEST_F(ClassicNetworkTurn, ASimultaneousStateOfTheSameTurnKeepsTheCommandsItStillAccepts) {
    start(true);
    game::VehicleId const ship = firstVehicleOf(session->state, human);
    game::cmd::Command const note = game::cmd::SetSystemNote{game::SystemId{0}, "Home"};
    game::GameState received = session->state;
    // The copy was taken before the two commands are submitted, so it contains neither of them,
    // and in it the ship already belongs to the computer. The session still has the ship as the
    // human's, which is why the rename is accepted at first and fails only against the received
    // state.
    received.findVehicle(ship)->owner = computer;  // lost since
    game::cmd::Rename rename;
    rename.vehicle = ship;
    rename.name = "Wanderer";
    ASSERT_TRUE(session->submit(rename).ok);
    ASSERT_TRUE(session->submit(note).ok);

    host.states.push_back(std::move(received));
    std::uint64_t const counter = session->changeCounter;
    session->update();
    EXPECT_EQ(session->turnCommands, (std::vector<game::cmd::Command>{note})) << "the rename is dropped";
    EXPECT_EQ(session->state.findVehicle(ship)->owner, computer);
    // The whole update counts as one change, with one command kept and one dropped.
    EXPECT_EQ(session->changeCounter, counter + 1);
    EXPECT_EQ(played.turnsBegun, 0);
}

TEST_F(ClassicNetworkTurn, ASimultaneousNewTurnBeginsTheTurn) {
    start(true);
    ASSERT_TRUE(session->submit(game::cmd::SetSystemNote{game::SystemId{0}, "Home"}).ok);
    // Closes the turn first, so that turnOver being false after the update shows that the new turn
    // opened it again.
    session->endTurn();
    game::GameState next = session->state;
    next.turn += 1;
    next.battles = {battleOf({human, computer})};
    host.states.push_back(std::move(next));
    // A leftover entry that fits no battle of the new state. It must be gone whichever way the
    // setting stands: replaced by {human, 0} when combat is shown, and simply removed when it is
    // not.
    session->battlesToShow = {{human, 7}};
    session->update();
    EXPECT_EQ(played.turnsBegun, 1);
    EXPECT_FALSE(session->turnOver);
    EXPECT_TRUE(session->turnCommands.empty());
    bool const shown = sharedSampleRules()->settings.flag("Simultaneous Games Show Strategic Combat", false);
    std::vector<BattleToShow> const queued = shown ? std::vector<BattleToShow>{{human, 0}} : std::vector<BattleToShow>{};
    EXPECT_EQ(session->battlesToShow, queued) << "as the data set's setting says";
}

TEST(ClassicSetCurrentEmpire, ChangesThePlayerAndTheCounter) {
    auto const session = makeSession(sampleGame({kHuman, kComputer, kHuman}, true), game::EmpireId{0});
    std::uint64_t const counter = session->changeCounter;
    session->setCurrentEmpire(game::EmpireId{2});
    EXPECT_EQ(session->empire, game::EmpireId{2});
    EXPECT_EQ(session->changeCounter, counter + 1);
}

TEST(ClassicPlayTurns, NoneDoesNothing) {
    for (bool const simultaneous : {true, false}) {
        auto const session = makeSession(sampleGame({kHuman, kComputer}, simultaneous), game::EmpireId{0});
        PlayedGame played;
        watchGame(*session, played);
        game::GameState const before = session->state;
        std::uint64_t const counter = session->changeCounter;
        // Read after the session is made, since for zero turns even a turn-based game must not be
        // advanced by a single call.
        std::uint64_t const calls = session->callCount;
        session->playTurns(0);
        EXPECT_EQ(session->state, before);
        EXPECT_EQ(session->changeCounter, counter);
        EXPECT_EQ(session->callCount, calls);
        EXPECT_EQ(played.turnsBegun, 0);
        EXPECT_EQ(played.histories, 0);
    }
}

// A victory once the turns pass a year: the game ends after the second of
// five turns, simultaneous or turn-based.
TEST(ClassicPlayTurns, StopWhenTheGameEnds) {
    for (bool const simultaneous : {true, false}) {
        SCOPED_TRACE(simultaneous);
        game::GameState state = sampleGame({kHuman, kComputer}, simultaneous);
        state.options.victory.years = true;
        state.options.victory.years_turns = state.turn + 1;
        auto const session = makeSession(std::move(state), game::EmpireId{0});
        PlayedGame played;
        watchGame(*session, played);
        std::int32_t const turn = session->state.turn;
        session->playTurns(5);
        // Traced for a simultaneous game that starts at turn t with the limit t + 1: the first
        // turn brings t + 1 and the victory, the second brings t + 2 and the end. The three turns
        // still asked for are not played.
        EXPECT_NE(session->state.game_over, 0);
        // The live game's advance after them writes one more.
        EXPECT_EQ(played.histories, simultaneous ? 2 : 3) << "two turns processed";
        // The last round of a turn-based game ends it without a new turn.
        EXPECT_EQ(session->state.turn, turn + (simultaneous ? 2 : 1));
        // A run reports one beginning in total, not one for each turn it processes.
        EXPECT_EQ(played.turnsBegun, 1);
        EXPECT_EQ(session->callKind, CallKind::None);
    }
}

// A simultaneous game on this computer ends once the turn after a victory
// has been processed, as a network host ends it.
TEST(ClassicEndTurn, ASimultaneousGameEndsAfterTheTurnThatFollowsAVictory) {
    game::GameState state = sampleGame({kHuman, kComputer}, true);
    state.options.victory.years = true;
    state.options.victory.years_turns = state.turn + 1;
    auto const session = makeSession(std::move(state), game::EmpireId{0});
    PlayedGame played;
    // After this round the turn has reached the limit. The victory is only noted in last_turn, and
    // game_over follows with the next round.
    ASSERT_TRUE(playRound(*session, played));
    EXPECT_NE(session->state.last_turn, 0) << "the victory";
    EXPECT_EQ(session->state.game_over, 0) << "one more turn is played";
    ASSERT_TRUE(playRound(*session, played));
    EXPECT_NE(session->state.game_over, 0);
    std::int32_t const turn = session->state.turn;
    session->endTurn();
    EXPECT_EQ(session->state.turn, turn) << "a game that is over stays as it is";
}

// The colonies the computer founds for a human who chooses colony types
// keep the minister's type: no question waits for them; one the player was
// already asked about still waits.
TEST(ClassicPlayTurns, LeaveNoColonyTypeQuestionForTheColoniesTheComputerFounded) {
    game::GameState state = sampleGame({kHuman, kComputer}, false);
    game::Empire& human = state.empires[0];
    human.choose_colony_type = 1;
    // An existing colony stands for the question already asked. It must be the single entry left
    // after the run.
    std::int32_t const waiting = firstColonyOf(state, human.id).value;
    human.colony_type_choices = {waiting};
    auto const session = makeSession(std::move(state), game::EmpireId{0});
    // Counts anew at each call, so the same lambda serves before and after the run. Colonies are
    // kept in slots that may be empty, and an empty one has no owner to read.
    auto const colonies = [&] {
        return std::ranges::count_if(session->state.colonies, [](std::optional<game::Colony> const& colony) {
            return colony && colony->owner == game::EmpireId{0};
        });
    };
    auto const before = colonies();
    session->playTurns(12);
    // Stops the test here if no colony was founded, because the check of the waiting questions
    // would then pass without showing anything.
    ASSERT_GT(colonies(), before) << "the computer founded a colony for the human";
    EXPECT_EQ(session->state.empires[0].colony_type_choices, std::vector<std::int32_t>{waiting});
}

TEST(ClassicPlayTurns, PlayForEveryEmpireAndLeaveTheHumansTurnOpen) {
    auto const session = makeSession(sampleGame({kHuman, kComputer}, false), game::EmpireId{0});
    PlayedGame played;
    watchGame(*session, played);
    std::int32_t const turn = session->state.turn;
    session->playTurns(3);
    EXPECT_EQ(session->state.turn, turn + 3);
    EXPECT_EQ(played.histories, 3 + 1) << "the turns and the live game's advance";
    EXPECT_EQ(played.turnsBegun, 1);
    EXPECT_TRUE(session->canGiveOrders()) << "the computers whose turn it was played";
    EXPECT_FALSE(session->turnOver);

    // A turn-based game in which a player has the turn, as in the network tests, so the mode is
    // what keeps playTurns from changing the state.
    auto const pbem = makeSession(atAPlayerTurn(sampleGame({kHuman, kComputer}, false)), game::EmpireId{0},
                                  SessionMode::PlayByEmail);
    game::GameState const before = pbem->state;
    pbem->playTurns(3);
    EXPECT_EQ(pbem->state, before) << "a play-by-e-mail turn is the host's to process";
}

TEST(ClassicReplayLastTurn, FalseBeforeAnyTurnAndNeverTouchesTheSession) {
    auto const session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
    int days = 0;
    int steps = 0;
    auto const onDay = [&days](std::int32_t, game::GameState const&) { ++days; };
    auto const onStep = [&steps](game::MovementStep const&) { ++steps; };
    game::GameState const before = session->state;
    std::uint64_t const counter = session->changeCounter;
    // No turn has been processed, so there is no earlier state to start from. The replay reports
    // this by returning false and calls neither function.
    EXPECT_FALSE(session->replayLastTurn(onDay, onStep));
    EXPECT_EQ(days, 0);
    EXPECT_EQ(session->state, before);
    EXPECT_EQ(session->changeCounter, counter);

    PlayedGame played;
    // The game is simultaneous because only such a turn keeps its earlier state for the replay.
    ASSERT_TRUE(playRound(*session, played));
    game::GameState const after = session->state;
    std::uint64_t const afterCounter = session->changeCounter;
    // A copy, since the replay must leave the session's own list as it was, along with the state
    // and the counter.
    std::vector<ReplayEntry> const replay = session->replay;
    EXPECT_TRUE(session->replayLastTurn(onDay, onStep));
    EXPECT_GT(days, 0) << "the turn's movement days were watched";
    EXPECT_EQ(session->state, after);
    EXPECT_EQ(session->changeCounter, afterCounter);
    EXPECT_EQ(session->replay, replay);
}

TEST(ClassicPrepareStateForTurn, TidiesTheFleetsAndClearsTheTurnLists) {
    auto const session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
    // The expected state starts from the same state and goes through the steps one by one:
    // detection is refreshed, the turn's lists are cleared and the fleets tidied. Comparing whole
    // states also catches anything that prepareStateForTurn does beyond these.
    game::GameState expected = session->state;
    sharedSampleRules()->refreshColonyDetection(expected);
    expected.clearTurnLists();
    expected.tidyFleets(false);
    session->prepareStateForTurn();
    EXPECT_EQ(session->state, expected);
}

}  // namespace
}  // namespace vastrel::client::classic::testing
