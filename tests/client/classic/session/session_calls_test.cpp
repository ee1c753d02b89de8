// The session's engine calls: the options it gives the live flow, battle
// questions and the call run again, the movement replay with its caps, the
// vanished vehicles, the state copies, autosaves and failed calls.

#include "client/classic/session/classic_session.h"

#include "game/commands/records/diplomacy_commands.h"
#include "sdk/log_lines.h"

#include "client/classic/session_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

namespace vastrel::client::classic::testing {
namespace {

using sdk::testing::LogSince;

// Each mode gets one session, and the explain setting is changed after that session is made. Both
// values must show up in the options, so liveOptions has to read the shared setting when it is
// called, not when the session is built.
TEST(ClassicSessionLiveOptions, FollowTheModeAndTheClassicPreference) {
    struct Case {
        SessionMode mode;
        bool local;
    };
    // The one flag per mode stands for two options that go together: stopping the flow when no
    // human is left, and having a hook before a human's turn at all. For the two modes played
    // elsewhere the hook stays empty, so a caller must test it before calling it.
    Case const cases[] = {{SessionMode::Local, true},
                          {SessionMode::Hotseat, true},
                          {SessionMode::Network, false},
                          {SessionMode::PlayByEmail, false}};
    game::GameState const state = sampleGame({kHuman, kComputer}, true);
    for (Case const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto const session = makeSession(state, game::EmpireId{0}, c.mode);
        for (bool const explain : {false, true}) {
            sessionSettings().explain_failed_orders = explain;
            game::LiveOptions const options = session->liveOptions();
            EXPECT_TRUE(options.computerPlays.empty());
            EXPECT_EQ(options.stopWithoutHumans, c.local);
            EXPECT_EQ(static_cast<bool>(options.beforeHumanTurn), c.local) << "only local games autosave";
            EXPECT_FALSE(options.onMovementStep) << "runCall adds it";
            EXPECT_EQ(options.explainFailedOrders, explain);
        }
        // The settings object is reached through a free function and outlives the session. Left at
        // true, the value would carry over into the next mode and into later tests of the same
        // process.
        sessionSettings().explain_failed_orders = false;
    }
}

// The live flow shows each new turn number right before a human's player
// turn; a call that meets two of them saves twice, and a number it saw
// already is not saved again.
TEST(ClassicSessionAutosave, EachNewTurnNumberOfTheLiveFlowIsSavedOnce) {
    game::GameState state = sampleGame({kHuman, kComputer}, false);
    std::vector<std::int32_t> saved;
    auto const session = makeSession(std::move(state), game::EmpireId{0});
    session->autosaveHook = [&](game::GameState const& s) { saved.push_back(s.turn); };
    EXPECT_TRUE(saved.empty()) << "the turn the game was made at is not saved again";

    std::int32_t const turn = session->state.turn;
    game::LiveOptions const options = session->liveOptions();
    // The hook is fed a copy whose turn number is set by hand, so the session's own state stays at
    // its turn while the hook sees later ones.
    game::GameState reached = session->state;
    // With a session at turn 5 the hook sees 5, 6, 6, 7. The 5 is the number the session started
    // with and the second 6 is a repeat, so only 6 and 7 are saved.
    for (std::int32_t const shown : {turn, turn + 1, turn + 1, turn + 2}) {
        reached.turn = shown;
        options.beforeHumanTurn(reached);
    }
    EXPECT_EQ(saved, (std::vector<std::int32_t>{turn + 1, turn + 2}));
    EXPECT_EQ(session->lastAutosaveTurn, static_cast<std::uint32_t>(turn + 2));

    saved.clear();
    // The numbers fed by hand moved the mark to turn + 2 while the state still stands at turn.
    // Putting it back lets the real rounds below start with mark and state in agreement.
    session->lastAutosaveTurn = static_cast<std::uint32_t>(session->state.turn);
    // Here the engine itself runs: ending the human's turn carries the flow through the computer
    // player to the human's next turn, one turn number further. The check inside the loop stops
    // the test at the first round that does not get there.
    for (int round = 1; round <= 3; ++round) {
        session->beginCall(CallKind::EndLiveTurn);
        ASSERT_EQ(session->state.turn, turn + round);
    }
    EXPECT_EQ(saved, (std::vector<std::int32_t>{turn + 1, turn + 2, turn + 3})) << "one save per round";
}

// A call stopped at a question and run again with the answer reports its
// first steps and messages again: each reaches the replay once, those of the
// first run marked.
TEST_F(ClassicLiveSession, ACallRunAgainAfterAnAnswerAddsEachStepOnce) {
    start();
    game::Location const place = session->state.findVehicle(ship)->location;
    int runs = 0;
    // This stands in for the movement and runs once per attempt at the command. It reports the
    // same three steps and the note both times, which is how the test gets the repeats that the
    // replay has to leave out.
    seams.moves = [&](game::TurnContext& context, game::MoveRequest const&) {
        ++runs;
        reportStep(context, ship, human, place);
        reportStep(context, ship, human, place);
        context.addReplayNote(human, "Contact", "A ship was seen");
        reportStep(context, ship, human, place);
        // The first run finds no answer and raises the question, which leaves this function at
        // once: the last step is not reported. The second run finds the answer, passes over this
        // block and goes on to the fourth step.
        if (context.takeBattleAnswer() == nullptr) {
            game::BattleQuestion question;
            question.kind = game::kBattleQuestionEnterSector;
            question.location = place;
            question.humanSides = {human};
            question.entry = game::EntryQuestion{ship, game::FleetId::none(), place, {}};
            context.raiseBattleQuestion(question);
        }
        reportStep(context, ship, human, place);
    };
    // Whatever the start put into the replay is dropped, so the entries counted below come from
    // this one command.
    session->replay.clear();
    game::CommandResult const given = session->submit(moveOrder(ship));
    EXPECT_TRUE(given.ok) << "a command stopped at a question is taken so far";
    // The result says ok, yet the command is not finished: the call kind stays set and the command
    // is not in turnCommands until the run with the answer has come to its end.
    ASSERT_EQ(session->callKind, CallKind::LiveCommand);
    ASSERT_EQ(session->pendingQuestions.size(), 1U);
    // The addresses are compared, not the contents: while a call waits, the questions shown are
    // the waiting call's own list, not the one kept in the state.
    EXPECT_EQ(&session->sectorQuestions(), &session->pendingQuestions);
    EXPECT_FALSE(session->battleQuestion) << "an Attack Sector question is asked as such";
    // A second command during the wait is refused before it reaches the engine, so runs is still 1
    // when the question is answered.
    EXPECT_EQ(session->submit(moveOrder(ship)), game::CommandResult::refused(std::string{kBattleWaits}));
    EXPECT_TRUE(session->turnCommands.empty());

    // The answer is kept with the call and the whole command runs again from its beginning. Once
    // it ends, the questions and answers are cleared, since an answer left over would be handed to
    // the next call, and the command is recorded a single time.
    session->answerQuestion(1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(session->callKind, CallKind::None);
    EXPECT_TRUE(session->pendingQuestions.empty());
    EXPECT_TRUE(session->battleAnswers.empty());
    EXPECT_EQ(session->turnCommands, std::vector<game::cmd::Command>{moveOrder(ship)});
    EXPECT_EQ(session->callCount, 3U) << "the advance at the start, the first run and the run again";

    // Per run: event and step, event and step, the note, event and step;
    // then the second run's fourth.
    std::vector<char> shape;
    // Both lists run alongside the replay, one item per entry, so that order and marks can each be
    // compared in one go.
    std::vector<bool> marked;
    for (ReplayEntry const& entry : session->replay) {
        // The letters are s for a step, e for an event and m for a message. The first run gives
        // "esesmes", seven entries; the second run reports those seven again and adds only "es",
        // which makes nine.
        shape.push_back(entry.step ? 's' : entry.event ? 'e' : 'm');
        marked.push_back(entry.stoppedAtQuestion);
        EXPECT_EQ(entry.own, !entry.message.has_value()) << "the own turn's";
        // An entry holds exactly one of the three parts, so code that reads the replay can choose
        // by whichever is set.
        EXPECT_EQ(int{entry.step.has_value()} + int{entry.event.has_value()} + int{entry.message.has_value()}, 1);
        EXPECT_FALSE(entry.afterLiveFlow) << "from a command";
    }
    EXPECT_EQ(std::string(shape.begin(), shape.end()), "esesmeses");
    // The mark belongs to the run in which an entry was first added. The seven from the stopped
    // run keep it after the command has finished, and the two added by the second run have none.
    EXPECT_EQ(marked, (std::vector<bool>{true, true, true, true, true, true, true, false, false}));
    EXPECT_EQ(session->replay[4].message->text, "A ship was seen");
    EXPECT_EQ(session->replayStepsTaken, 0U);
}

TEST_F(ClassicLiveSession, TheReplayKeepsTheNewestStepsOfALongCall) {
    start();
    game::EmpireId const other{1};
    game::VehicleId const theirs = firstVehicleOf(session->state, other);
    seams.moves = [&](game::TurnContext& context, game::MoveRequest const&) {
        // The loop runs to the cap inclusive and so reports one step too many. The system number
        // serves as a serial number: steps 0 to kMaxReplayEntries go in, step 0 is pushed out, and
        // the replay begins at 1.
        for (std::int32_t i = 0; i <= static_cast<std::int32_t>(kMaxReplayEntries); ++i) {
            // Another empire's steps are steps only: no view goes there.
            reportStep(context, theirs, other, game::Location{game::SystemId{i}, game::Sector{}});
        }
    };
    session->replay.clear();
    ASSERT_TRUE(session->submit(moveOrder(ship)).ok);
    ASSERT_EQ(session->replay.size(), kMaxReplayEntries);
    EXPECT_EQ(session->replay.front().step->destination.system, game::SystemId{1}) << "the oldest went";
    EXPECT_EQ(session->replay.back().step->destination.system,
              game::SystemId{static_cast<std::int32_t>(kMaxReplayEntries)});
    EXPECT_FALSE(session->replay.front().own);
}

// A vehicle that moved and was gone by the end of the call is kept where its
// last step took it, only when it was the session empire's.
TEST_F(ClassicLiveSession, OnlyTheOwnEmpiresVanishedVehiclesAreKept) {
    start(SessionMode::Hotseat, {kHuman, kHuman});
    game::EmpireId const other{1};
    game::VehicleId const theirs = firstVehicleOf(session->state, other);
    // A second vehicle of the same empire, which moves but survives. It shows that moving alone
    // does not put a vehicle on the lost list.
    game::VehicleId const kept = [&] {
        for (game::Vehicle const& v : session->state.vehicles) {
            if (v.owner == human && v.id != ship) return v.id;
        }
        return game::VehicleId::none();
    }();
    game::Location const first{game::SystemId{0}, game::Sector{1, 2}};
    game::Location const last{game::SystemId{0}, game::Sector{3, 4}};
    // Three cases in one call: ship moves twice and vanishes, theirs moves and vanishes but has
    // another owner, and kept moves and stays. Only the first may end up in lostVehicles.
    seams.moves = [&](game::TurnContext& context, game::MoveRequest const&) {
        reportStep(context, ship, human, first);
        reportStep(context, theirs, other, first);
        reportStep(context, kept, human, first);
        reportStep(context, ship, human, last);
        // This step is reported last and names the ship as a member, with the earlier place as its
        // destination. Were it taken for a move, the lost ship would be listed at sector 1, 2
        // instead of 3, 4.
        game::MovementStep mines;
        mines.empire = human;
        mines.members = {ship};
        mines.minefield = true;
        mines.destination = first;
        context.recordMovementStep(mines);
        // A count of zero makes the engine remove the vehicle before the call is over. The steps
        // carry only its id, so the session needs the snapshot taken before the call to know what
        // the vehicle was.
        context.state->findVehicle(ship)->count = 0;
        context.state->findVehicle(theirs)->count = 0;
    };
    ASSERT_TRUE(session->submit(moveOrder(ship)).ok);
    ASSERT_EQ(session->lostVehicles.size(), 1U);
    game::Vehicle const& lost = session->lostVehicles.front();
    EXPECT_EQ(lost.id, ship);
    EXPECT_EQ(lost.owner, human);
    EXPECT_EQ(lost.location, last) << "a minefield pass moves nobody";
    EXPECT_EQ(lost.facing, 3);
    EXPECT_EQ(session->state.findVehicle(ship), nullptr);
    // The snapshot serves one call only and is emptied when that call ends.
    EXPECT_TRUE(session->vehicleSnapshot.empty());
}

TEST(ClassicSessionLostVehicles, KeepTheNewestThousand) {
    auto const session = makeSession(sampleGame({kHuman}, true), game::EmpireId{0});
    game::Vehicle gone;
    gone.id = game::VehicleId{100000};
    gone.owner = game::EmpireId{0};
    std::vector<game::MovementStep> steps(1);
    steps[0].members = {gone.id};
    // One round more than the cap. The x coordinate tells the rounds apart: round 0 writes 0 and
    // round 1 writes 1, so an x of 1 at the front means that just round 0 was dropped. The modulo
    // keeps the values within 0 to 12.
    for (std::size_t i = 0; i <= kMaxLostVehicles; ++i) {
        steps[0].destination.sector.x = static_cast<std::uint8_t>(i % 13);
        // The snapshot is filled anew for each round, with a vehicle whose id the state does not
        // have, so it counts as gone. The same id is listed again each time: entries are not
        // merged by vehicle.
        session->vehicleSnapshot = {gone};
        session->noteLostVehicles(steps);
    }
    ASSERT_EQ(session->lostVehicles.size(), kMaxLostVehicles);
    EXPECT_EQ(session->lostVehicles.front().location.sector.x, 1) << "the first one went";
}

// Battles of a game played elsewhere are the host's to settle: its calls
// hand the engine no answers, so no question can stop them here.
TEST_F(ClassicLiveSession, OnlyGamesOnThisComputerPassBattleAnswers) {
    struct Case {
        SessionMode mode;
        bool answers;
    };
    Case const cases[] = {{SessionMode::Local, true},
                          {SessionMode::Hotseat, true},
                          {SessionMode::Network, false},
                          {SessionMode::PlayByEmail, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        start(c.mode);
        std::vector<bool> passed;
        seams.moves = [&](game::TurnContext& context, game::MoveRequest const&) {
            // The pointer is null when the session hands over no answers, and that is all the
            // engine sees of the mode here.
            passed.push_back(context.battles != nullptr);
        };
        session->beginCall(CallKind::LiveCommand, moveOrder(ship));
        // Comparing the whole list also proves that the movement ran exactly once; an empty list
        // would mean the command never got that far.
        EXPECT_EQ(passed, std::vector<bool>{c.answers});
        EXPECT_EQ(session->callKind, CallKind::None);
    }
}

// The engine fails half-way through: nothing escapes, the session stands as
// before the call, and the player reads why.
TEST_F(ClassicLiveSession, AFailedEngineCallIsReportedAndLeavesTheSessionAsBefore) {
    start();
    seams.moves = [](game::TurnContext& context, game::MoveRequest const&) {
        // The state is changed before the exception is thrown. The comparison with the earlier
        // state below would therefore fail if the half-done work of a broken call reached the
        // session.
        context.state->vehicles.front().name = "half-way";
        throw std::runtime_error("the drive broke");
    };
    // With copies switched on, the failed call has a state copy to give up. Otherwise the checks
    // for an absent copy and a zero revision would hold for any call.
    session->setKeepStateCopies(true);
    game::GameState const before = session->state;
    std::uint64_t const counter = session->changeCounter;
    // The text has two variable parts: the exception's own words in brackets, and an ending that
    // depends on the kind of call. The failures tested further on end differently.
    std::string const reason = "The game could not go on (the drive broke): it stays as it was before the order";
    LogSince const log;
    game::CommandResult result;
    EXPECT_NO_THROW(result = session->submit(moveOrder(ship)));
    EXPECT_EQ(result, game::CommandResult::refused(reason));
    EXPECT_EQ(log.count(reason), 1U);
    EXPECT_EQ(session->state, before);
    EXPECT_EQ(session->callKind, CallKind::None);
    EXPECT_FALSE(session->callCommand);
    EXPECT_FALSE(session->callStateCopy);
    EXPECT_EQ(session->copyRevision, 0U);
    EXPECT_TRUE(session->callSteps.empty());
    EXPECT_TRUE(session->turnCommands.empty());
    EXPECT_EQ(session->messages.back(), reason);
    EXPECT_EQ(session->statusText, reason);
    // The counter goes up by exactly one although the state is equal to the one before: the
    // messages and the status text have changed.
    EXPECT_EQ(session->changeCounter, counter + 1);

    // Ending the turn fails the same way and still returns.
    seams.moves = nullptr;
    class FailingTurnStart : public game::TurnSeams {
    public:
        // An int is not a std::exception and has no text to show, so a handler for that type alone
        // would let it through. The message then speaks of an unknown exception.
        void playerTurnStart(game::TurnContext&, game::EmpireId) override { throw 42; }
    } failing;
    // Declared after the object it refers to, so it is destroyed first and does not outlive it.
    game::ScopedTurnSeams const installedFailing(failing);
    EXPECT_NO_THROW(session->beginCall(CallKind::EndLiveTurn));
    EXPECT_EQ(session->state, before);
    EXPECT_EQ(session->callKind, CallKind::None);
    EXPECT_EQ(session->statusText,
              "The game could not go on (an unknown exception): it stays as it was before the turn was ended");
    EXPECT_TRUE(session->canGiveOrders()) << "the player may try again";
}

TEST(ClassicSessionFailedCalls, AFailingAdvanceAtTheStartStillMakesTheSession) {
    class FailingTurnStart : public game::TurnSeams {
    public:
        void playerTurnStart(game::TurnContext&, game::EmpireId) override {
            throw std::runtime_error("no start");
        }
    } failing;
    // This has to stand before the session is made, because the advance of the computer players
    // already runs inside makeSession.
    game::ScopedTurnSeams const installed(failing);
    game::GameState state = sampleGame({kHuman, kComputer}, false);
    // The copy is taken first because the state is moved into the session below and cannot be
    // compared afterwards.
    game::GameState const given = state;
    std::unique_ptr<ClassicSession> session;
    ASSERT_NO_THROW(session = makeSession(std::move(state), game::EmpireId{0}));
    EXPECT_EQ(session->state, given);
    EXPECT_EQ(session->callKind, CallKind::None);
    EXPECT_EQ(session->statusText,
              "The game could not go on (no start): it stays as it was before the computer players' turns");
}

// The windows' commands come from outside the engine: a minister's mark on a
// message does not let the player skip the checks of a human's message.
TEST(ClassicSessionSubmit, AWindowsCommandReachesTheStateWithoutTheMinisterMark) {
    for (bool const simultaneous : {true, false}) {
        SCOPED_TRACE(simultaneous ? "simultaneous" : "turn-based");
        game::GameState state = sampleGame({kHuman, kComputer}, simultaneous);
        state.empires[0].relations[1].contact = 1;
        state.empires[1].relations[0].contact = 1;
        auto const session = makeSession(std::move(state), game::EmpireId{0});
        game::cmd::SendMessage send;
        send.message.to_empire = game::EmpireId{1};
        send.message.text = "Greetings";
        // The same marked message is sent twice. The first is accepted; the second must meet the
        // limit of one message per empire and turn, which it would pass if the mark still counted.
        send.minister = true;
        std::vector<game::cmd::Command> told;
        session->onCommand = [&](game::cmd::Command const& command) { told.push_back(command); };
        EXPECT_TRUE(session->submit(send).ok);
        game::CommandResult const second = session->submit(send);
        EXPECT_FALSE(second.ok);
        EXPECT_NE(second.text.find("Only one message per empire per turn"), std::string::npos) << second.text;
        EXPECT_EQ(told, std::vector<game::cmd::Command>{send}) << "only the accepted one";
        EXPECT_EQ(session->turnCommands, std::vector<game::cmd::Command>{send});
    }
}

// The state copy the replay starts from: a live command's with its new
// orders, before anything moved; the state itself before the live flow runs.
TEST(ClassicSessionStateCopies, AreKeptOnlyForTheCallsTheReplayStartsFrom) {
    auto const session = makeSession(sampleGame({kHuman, kComputer}, false), game::EmpireId{0});
    game::VehicleId const ship = firstVehicleOf(session->state, game::EmpireId{0});
    // The orders are the ones the vehicle already has, with repeat switched on. That flag is what
    // later tells a copy with the new orders from a copy of the plain state.
    game::cmd::SetOrders named;
    named.vehicle = ship;
    named.orders = session->state.findVehicle(ship)->orders;
    named.repeat = true;
    named.own_list = true;
    struct Case {
        char const* label;
        CallKind kind;
        std::optional<game::cmd::Command> command;
        bool copied;
        bool newTurn;
    };
    // A live command is copied only when it gives orders to something: the default SetOrders names
    // nobody and a system note moves nobody. Calls that run the live flow are copied without a
    // command and also set the new turn mark.
    std::vector<Case> const cases = {
        {"orders for no vehicle and no fleet", CallKind::LiveCommand, game::cmd::SetOrders{}, false, false},
        {"orders for a vehicle", CallKind::LiveCommand, named, true, false},
        {"a system note", CallKind::LiveCommand, game::cmd::SetSystemNote{game::SystemId{0}, "x"}, false, false},
        {"ending the turn", CallKind::EndLiveTurn, std::nullopt, true, true},
        {"advancing the game", CallKind::AdvanceLiveGame, std::nullopt, true, true},
        {"no call", CallKind::None, std::nullopt, false, false},
    };
    for (bool const keep : {false, true}) {
        session->setKeepStateCopies(keep);
        for (Case const& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (keep ? ", kept" : ", not kept"));
            // Only the kind is passed to keepStateCopy, which takes the command from the session,
            // so it must be set first. No engine call runs here.
            session->callCommand = c.command;
            session->keepStateCopy(c.kind);
            ASSERT_EQ(static_cast<bool>(session->callStateCopy), keep && c.copied);
            EXPECT_EQ(session->newTurnMark, keep && c.newTurn);
            if (!session->callStateCopy) continue;
            game::Vehicle const* const copied = session->callStateCopy->findVehicle(ship);
            // The cases that end the turn or advance the game come after the one with orders, and
            // their copies show no repeat. So the new orders were applied to the copy alone and
            // the session's state was left as it was.
            EXPECT_EQ(copied->repeat_orders != 0, c.kind == CallKind::LiveCommand) << "the orders given";
        }
    }
    session->callCommand.reset();
    session->keepStateCopy(CallKind::EndLiveTurn);
    ASSERT_TRUE(session->callStateCopy);
    // Set by hand to a value other than the default, so that the reset to zero can be seen.
    session->copyRevision = session->changeCounter;
    session->setKeepStateCopies(false);
    EXPECT_FALSE(session->callStateCopy) << "switching copies off drops the copy";
    EXPECT_FALSE(session->newTurnMark);
    EXPECT_EQ(session->copyRevision, 0U);
}

TEST_F(ClassicLiveSession, ALiveCommandsCopyBelongsToTheStateItLeft) {
    start();
    session->setKeepStateCopies(true);
    seams.moves = [&](game::TurnContext& context, game::MoveRequest const&) {
        reportStep(context, ship, human, game::Location{game::SystemId{0}, game::Sector{2, 2}});
    };
    ASSERT_TRUE(session->submit(moveOrder(ship)).ok);
    ASSERT_TRUE(session->callStateCopy);
    // The revision ties the copy to the counter as it stands after the call. A later change raises
    // the counter, and the two no longer match.
    EXPECT_EQ(session->copyRevision, session->changeCounter);
    EXPECT_FALSE(session->newTurnMark);
}

// The player's answer to an "Attack Sector" question of the own moves is an
// order for the first question; without one nothing happens.
TEST_F(ClassicLiveSession, AnsweringTheStatesQuestionGivesOneEnterSectorOrder) {
    start();
    std::vector<game::cmd::Command> told;
    session->onCommand = [&](game::cmd::Command const& command) { told.push_back(command); };
    session->answerQuestion(1);
    EXPECT_TRUE(told.empty()) << "no question";

    game::VehicleId const other = [&] {
        for (game::Vehicle const& v : session->state.vehicles) {
            if (v.owner == human && v.id != ship) return v.id;
        }
        return game::VehicleId::none();
    }();
    game::Location const place{game::SystemId{0}, game::Sector{5, 5}};
    game::EntryQuestion const first{ship, game::FleetId::none(), place, {}};
    // The second question names another vehicle and another sector, so the test can tell which of
    // the two was answered.
    game::EntryQuestion const second{other, game::FleetId::none(), game::Location{game::SystemId{0}, {}}, {}};
    // The moves that stopped before the sector.
    session->state.findVehicle(ship)->orders = {game::Order{}};
    // The questions are put straight into the state while no call is waiting. In that case
    // sectorQuestions gives the state's list, and an answer becomes a new command instead of
    // running a stopped one again.
    session->state.player_turn.questions = {first, second};
    EXPECT_EQ(session->sectorQuestions(), session->state.player_turn.questions);
    // Zero declines: the order goes out with enter set to false, for the vehicle and place of the
    // first question. The engine then removes that question and clears the ship's remaining
    // orders, while the second question stays for the next answer.
    session->answerQuestion(0);
    game::cmd::EnterSector expected;
    expected.vehicle = ship;
    expected.where = place;
    expected.enter = false;
    ASSERT_EQ(told.size(), 1U) << session->callMessage;
    EXPECT_EQ(told.front(), game::cmd::Command{expected});
    EXPECT_EQ(session->callKind, CallKind::None);
    EXPECT_EQ(session->state.player_turn.questions, std::vector<game::EntryQuestion>{second}) << "answered";
    EXPECT_TRUE(session->state.findVehicle(ship)->orders.empty()) << "declined";

    // The second question is still in the state, but it is not offered once the player's turn is
    // no longer marked as started.
    session->state.player_turn.started = 0;
    EXPECT_TRUE(session->sectorQuestions().empty()) << "not the own turn";
}

TEST(ClassicSessionBattlesToShow, AreTakenForTheCurrentEmpireOnly) {
    auto const session = makeSession(sampleGame({kHuman, kHuman}, true), game::EmpireId{0}, SessionMode::Hotseat);
    session->battlesToShow = {{game::EmpireId{0}, 2}, {game::EmpireId{1}, 3}, {game::EmpireId{1}, 5}};
    session->empire = game::EmpireId{1};
    // Taking empties the whole list. Empire 1 gets 3 and 5 in their order, and the entry of empire
    // 0 is dropped with them, not kept for later.
    EXPECT_EQ(session->takeBattlesToShow(), (std::vector<std::uint64_t>{3, 5}));
    EXPECT_TRUE(session->battlesToShow.empty());
    EXPECT_TRUE(session->takeBattlesToShow().empty());
}

// The 30 days of a simultaneous turn as a stand-in: a step of the first
// human's ship each turn, and a message to that human.
class SimultaneousMoves : public game::TurnSeams {
public:
    game::EmpireId human;
    game::VehicleId ship;

    void runMovement(game::TurnContext& context) override {
        // The normal movement runs first, so the extra step and note are added to a turn that was
        // really processed.
        game::TurnSeams::runMovement(context);
        reportStep(context, ship, human, game::Location{game::SystemId{0}, game::Sector{1, 1}});
        context.addReplayNote(human, "Moved", "The ship moved");
    }
};

// A simultaneous turn processed on this computer: the replay holds its steps
// only, the turn is autosaved once and a new turn begins with the first
// living human at the computer.
TEST(ClassicSessionProcessTurn, ASimultaneousTurnBeginsTheNextTurn) {
    // The session starts with the third empire, which is human but not the first. The switch to
    // empire 0 at the new turn can therefore be seen.
    auto const session =
        makeSession(sampleGame({kHuman, kComputer, kHuman}, true), game::EmpireId{2}, SessionMode::Hotseat);
    SimultaneousMoves seams;
    seams.human = game::EmpireId{0};
    seams.ship = firstVehicleOf(session->state, seams.human);
    game::ScopedTurnSeams const installed(seams);
    int saves = 0;
    int begun = 0;
    session->autosaveHook = [&](game::GameState const&) { ++saves; };
    session->onTurnBegins = [&] { ++begun; };
    for (int turn = 0; turn < 3; ++turn) {
        std::int32_t const before = session->state.turn;
        // The command, the turnOver flag and the empire are set by hand in every round, since
        // processing clears the first two and leaves the session with empire 0. Without this the
        // checks of later rounds would prove nothing.
        session->turnCommands = {game::cmd::SetSystemNote{game::SystemId{0}, "x"}};
        session->turnOver = true;
        session->empire = game::EmpireId{2};
        beginTurnProcessing(*session);
        ASSERT_EQ(session->callKind, CallKind::None);
        EXPECT_EQ(session->state.turn, before + 1);
        EXPECT_EQ(session->empire, game::EmpireId{0}) << "the first living human";
        EXPECT_TRUE(session->turnCommands.empty());
        EXPECT_FALSE(session->turnOver);
        EXPECT_TRUE(session->jobOrders.empty());
    }
    // The computers' ships move too.
    std::size_t ownSteps = 0;
    for (ReplayEntry const& entry : session->replay) {
        ASSERT_TRUE(entry.step) << "steps only in a simultaneous game";
        // Steps of other vehicles are in the replay as well, so only those of the chosen ship are
        // counted. One per turn over three turns gives 3, which also shows that the replay is not
        // emptied between turns.
        ownSteps += entry.step->vehicle == seams.ship ? 1 : 0;
        EXPECT_FALSE(entry.own) << "no own turn in a simultaneous game";
    }
    EXPECT_EQ(ownSteps, 3U);
    EXPECT_EQ(saves, 3);
    EXPECT_EQ(begun, 3);
    // One engine call per processed turn and none when the session was made, unlike a turn-based
    // game, whose start already counts as one.
    EXPECT_EQ(session->callCount, 3U);
}

// After a simultaneous turn, the battles the session's empire fought are
// offered when the data set asks for it.
TEST(ClassicSessionBattlesToShow, ASimultaneousGameShowsTheOwnBattlesWhenTheDataSetAsks) {
    for (bool const shown : {false, true}) {
        ruleset::LoadResult loaded = ruleset::loadRuleset(kSampleInstall / "Data");
        ASSERT_TRUE(loaded.ruleset);
        // The rules are const once they are shared, so the setting is changed on the freshly
        // loaded data and the loading is repeated for each value.
        loaded.ruleset->settings.set("Simultaneous Games Show Strategic Combat", shown ? "true" : "false");
        auto const rules = std::make_shared<game::Rules const>(std::move(*loaded.ruleset), kSampleInstall);
        for (bool const simultaneous : {false, true}) {
            SCOPED_TRACE(std::string(shown ? "shown" : "not shown") + (simultaneous ? ", simultaneous" : ""));
            game::GameState state = sampleGame({kHuman, kComputer, kComputer}, true);
            // The game is made the same way both times and only this option is changed, so a
            // difference in the result comes from it alone.
            state.options.simultaneous = simultaneous;
            state.battles.resize(3);
            // Empire 0 stands second in the first battle, is absent from the second and is alone
            // in the third. The expected list 0, 2 holds positions in the battle list, and the
            // place among the participants does not matter.
            state.battles[0].participants = {game::EmpireId{1}, game::EmpireId{0}};
            state.battles[1].participants = {game::EmpireId{1}, game::EmpireId{2}};
            state.battles[2].participants = {game::EmpireId{0}};
            (void)sessionSettings();
            ClassicSession session(rules, std::move(state), game::EmpireId{0}, SessionMode::Network);
            session.collectBattlesToShow();
            std::vector<std::uint64_t> const expected =
                shown && simultaneous ? std::vector<std::uint64_t>{0, 2} : std::vector<std::uint64_t>{};
            EXPECT_EQ(session.takeBattlesToShow(), expected);
        }
    }
}

}  // namespace
}  // namespace vastrel::client::classic::testing
