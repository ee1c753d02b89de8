// The hosted game on loopback: players logged in for real, the game made
// from the lobby by the landed engine on the sample data set, the views each
// player receives, the turn status, desync reports and simultaneous turns.
// Engines that fail on purpose stand in where the test needs a failure.

#include "host_game_fixture.h"

#include "game/codec/game_state_codec.h"
#include "game/codec/order_list.h"
#include "game/codec/state_digest.h"
#include "game/commands/records/command.h"
#include "game/galaxy/random_empires.h"
#include "game/newgame/new_game.h"
#include "game/turn/process_turn.h"
#include "net/verifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace vastrel::net {
namespace {

using test::CopyReport;
using test::decodedState;
using test::emailOf;
using test::HostGameTest;
using test::kRandomPlayersSalt;
using test::LoginChoices;
using test::reportOf;

// What a recording engine was given.
struct EngineScript {
    // Holds one entry for each processTurn call, in call order. The orders are copied because the
    // engine receives them as a span, which says nothing about how long the data behind it lives.
    std::vector<std::vector<game::EmpireOrders>> ordersSeen;
};

TEST_F(HostGameTest, WhatKeepsTheGameFromStarting) {
    startHost(gameSettings());
    // The argument of checkStart and createGame waives the ready check. An empty string from
    // checkStart means nothing stands in the way, while createGame reports success as nullopt and
    // a refusal as the reason.
    EXPECT_EQ(host->checkStart(false), "The game needs at least one empire.");
    seat({"Ann", "Bob"}, false);
    EXPECT_EQ(host->checkStart(false), "Ann is not ready.");
    EXPECT_EQ(host->checkStart(true), "");
    // A refused creation has to leave the lobby as it was, since the forced call just below still
    // has to succeed on the same host.
    EXPECT_EQ(host->createGame(false), std::optional<std::string>("Ann is not ready."));
    EXPECT_EQ(host->phase(), HostPhase::Lobby);
    ASSERT_EQ(host->createGame(true), std::nullopt);
    // The flag only waives readiness: once a game exists, neither call gets past this reason, even
    // when forced.
    EXPECT_EQ(host->checkStart(true), "The game has already started.");
    EXPECT_EQ(host->createGame(true), std::optional<std::string>("The game has already started."));
}

TEST_F(HostGameTest, ALobbyBecomesAGameWithItsRandomPlayers) {
    HostSettings settings = gameSettings(true, 3);
    settings.randomComputers = true;
    settings.randomLevel = game::kRandomPlayersLow;
    startHost(settings);
    seat({"Ann"});
    ASSERT_EQ(host->createGame(false), std::nullopt);

    // The unnamed human slots went; slot i is empire i.
    game::GameState const& game = *host->game();
    // Stops the test here if no random player was drawn, because the checks below would otherwise
    // loop over nothing and pass.
    ASSERT_GE(game.empires.size(), 2u);
    ASSERT_EQ(host->slots().size(), game.empires.size());
    EXPECT_EQ(host->slots()[0].playerName, "Ann");
    EXPECT_EQ(game.empires[0].kind, game::kEmpireHuman);
    EXPECT_EQ(game.empires[0].password_check, host->slots()[0].verifier);
    EXPECT_FALSE(game.empires[0].password_check.empty());
    // Builds the expected flags: 1 for each empire, 0 for Ann, then zeros up to the length of
    // option_flags if that is longer. With three empires and five flags this gives 0, 1, 1, 0, 0.
    // The vector is never shortened, so a flag list with fewer entries than empires fails the
    // comparison.
    std::vector<std::uint8_t> marks(game.empires.size(), 1);
    marks[0] = 0;
    marks.resize(std::max(marks.size(), game.options.option_flags.size()), 0);
    EXPECT_EQ(game.options.option_flags, marks) << "the random players are marked";
    for (std::size_t i = 1; i < game.empires.size(); ++i) {
        EXPECT_TRUE(host->slots()[i].computer);
        EXPECT_NE(game.empires[i].kind, game::kEmpireHuman);
        EXPECT_TRUE(game.empires[i].password_check.empty());
    }
    for (std::size_t i = 0; i < game.empires.size(); ++i) EXPECT_EQ(host->slots()[i].empire.name, game.empires[i].name);

    // Drawn from the setup's seed with its own salt, as every host does.
    std::vector<std::string> used;
    // Repeats the host's draw outside the host. The result agrees only while 4242 is the seed in
    // the setup the host was started with, and while the generator is fresh, since each draw moves
    // it on.
    game::Random random = game::RandomState::fromSeed(4242 ^ kRandomPlayersSalt);
    // The level and the two switches mirror the settings above: computers on, neutrals off. A
    // change to those settings needs the same change here.
    std::vector<game::EmpireSetup> drawn = game::randomComputerEmpires(
        *hostRules, game::kRandomPlayersLow, true, false, 1, used, settings.setup.options.racial_points, random);
    ASSERT_EQ(drawn.size(), game.empires.size() - 1);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        // The lobby shows the names the finished game gave, which can differ from the drawn ones,
        // so the name is taken over before comparing and the other fields are still checked. The
        // index is shifted by one because Ann holds slot 0.
        drawn[i].name = game.empires[i + 1].name;
        EXPECT_EQ(host->slots()[i + 1].empire, drawn[i]) << i;
    }

    pump();
    EXPECT_EQ(host->phase(), HostPhase::Playing);
    EXPECT_EQ(host->orders().size(), game.empires.size());
    // There is one view for each empire and a last one for somebody who owns no empire.
    EXPECT_EQ(host->views().size(), game.empires.size() + 1);
    EXPECT_TRUE(host->lobby().started);
    // Only Ann is not random, so a game of four empires announces three players here, while the
    // start event below counts all four.
    EXPECT_TRUE(sawEvent(NetEventKind::Info, std::to_string(game.empires.size() - 1) +
                                                 " random computer and neutral players join the game."));
    EXPECT_TRUE(sawEvent(NetEventKind::GameStarted, std::to_string(game.empires.size()) + " empires"));

    std::optional<State> const first = stateFor(0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->newGame);
    EXPECT_FALSE(first->hostGameAgain);
    EXPECT_EQ(first->empire, 0);
    EXPECT_EQ(first->serial, 1u) << "the first state of the session";
    EXPECT_EQ(first->turn, static_cast<std::uint32_t>(game.turn));
    EXPECT_TRUE(nextOf(players[0].client, MessageType::TurnStatus));
}

// Two players who pick one race, and a computer player the lobby adds of
// it, are told apart by name, leader and colour; the lobby shows the names
// the game gave.
TEST_F(HostGameTest, PlayersOfOneRaceGetNamesLeadersAndColoursOfTheirOwn) {
    startHost(gameSettings(true, 3));
    seat({"Ann", "Bob"}, true, "Korvane");
    // Only the preset is filled in, so the name, leader and colour checked below must come from
    // the host or the engine.
    game::EmpireSetup computer;
    computer.preset = "Korvane";
    ASSERT_TRUE(host->addEmpire(computer).ok());
    ASSERT_EQ(host->createGame(false), std::nullopt);
    game::GameState const& game = *host->game();
    ASSERT_EQ(game.empires.size(), 3u);
    // The first holder keeps the plain name, and the later ones get a number in slot order,
    // counted from 2.
    EXPECT_EQ(game.empires[0].name, "Korvane Dominion");
    EXPECT_EQ(game.empires[1].name, "Korvane Dominion 2");
    EXPECT_EQ(game.empires[2].name, "Korvane Dominion 3");
    for (std::size_t i = 0; i < game.empires.size(); ++i) {
        EXPECT_EQ(host->slots()[i].empire.name, game.empires[i].name);
        // Starting at i + 1 compares each pair once: 0 with 1, 0 with 2 and 1 with 2.
        for (std::size_t j = i + 1; j < game.empires.size(); ++j) {
            EXPECT_NE(game.empires[i].leader_name, game.empires[j].leader_name) << i << " and " << j;
            EXPECT_NE(game.empires[i].color, game.empires[j].color) << i << " and " << j;
        }
    }
}

// Runs the whole path twice, from a new host to a created game, and compares the computer slots of
// both rounds. Unlike the test of the single lobby above, it draws neutral players as well.
TEST_F(HostGameTest, TheSameSeedGivesTheSameRandomPlayersOnEveryHost) {
    std::vector<std::vector<game::EmpireSetup>> drawn;
    for (int round = 0; round < 2; ++round) {
        HostSettings settings = gameSettings(true, 2);
        settings.randomComputers = true;
        settings.randomNeutrals = true;
        startHost(settings);
        seat({"Ann"});
        ASSERT_EQ(host->createGame(false), std::nullopt);
        std::vector<game::EmpireSetup> setups;
        for (HostSession::Slot const& slot : host->slots()) {
            // Ann's slot is left out, since her empire is not part of the random draw.
            if (slot.computer) setups.push_back(slot.empire);
        }
        // Two empty lists would compare equal, so each round has to show that it drew something.
        EXPECT_FALSE(setups.empty());
        drawn.push_back(std::move(setups));
        // Drops the client of the first host, so that the second round begins without players.
        players.clear();
    }
    EXPECT_EQ(drawn[0], drawn[1]);
}

// The random players join the lobby before the engine is asked for a game, so a failure of the
// engine finds them already there. Two attempts fail in different ways, once by a returned error
// and once by an exception, and both must end in the lobby with a reason.
TEST_F(HostGameTest, AFailedCreationKeepsItsRandomPlayers) {
    HostSettings settings = gameSettings(true, 2);
    settings.randomComputers = true;
    settings.randomLevel = game::kRandomPlayersLow;
    // A seed whose first draw leaves race presets for the second (the sample
    // data set has three).
    for (std::uint64_t seed = 1; seed < 100; ++seed) {
        // Both the name list and the generator start anew for each seed; otherwise a seed would be
        // judged by what earlier seeds left behind.
        std::vector<std::string> used;
        game::Random random = game::RandomState::fromSeed(seed ^ kRandomPlayersSalt);
        // Makes the same draw as the host will, so the arguments have to match the settings; 2000
        // stands where the racial points of the setup go. The first seed that draws exactly one
        // player is taken.
        if (game::randomComputerEmpires(*hostRules, game::kRandomPlayersLow, true, false, 1, used, 2000, random)
                .size() == 1) {
            settings.setup.seed = seed;
            break;
        }
    }
    startHost(settings);
    seat({"Ann"});
    // Starts from the working engine and replaces one callback, so everything else the host asks
    // of the engine still behaves as usual.
    HostEngine failing = HostEngine::landed();
    int attempts = 0;
    failing.newGame = [&](game::Rules const&, game::GameSetup const&) -> core::Result<game::GameState, std::string> {
        // The counter is raised before the comparison: the first call finds 1 and returns the
        // failure, the second finds 2 and throws. The host must turn both into the same kind of
        // message.
        if (++attempts == 2) throw std::runtime_error("out of galaxies");
        return core::Result<game::GameState, std::string>::failure("no room");
    };
    host->setEngine(failing);
    std::size_t const before = host->slots().size();
    EXPECT_EQ(host->createGame(false), std::optional<std::string>("Could not create the game: no room"));
    pump();
    EXPECT_TRUE(sawEvent(NetEventKind::Error, "Could not create the game: no room"));
    std::size_t const once = host->slots().size();
    EXPECT_GT(once, before) << "the random players stay in the lobby";
    EXPECT_EQ(host->createGame(false), std::optional<std::string>("Could not create the game: out of galaxies"));
    // This depends on the seed chosen above: had the first draw used up the presets, the second
    // attempt might have nothing to add.
    EXPECT_GT(host->slots().size(), once) << "the next attempt adds more";
    EXPECT_EQ(host->phase(), HostPhase::Lobby);
    EXPECT_FALSE(host->game());
    EXPECT_EQ(host->slots()[0].playerName, "Ann");
    // A successful creation removes human slots without a player, but a failed one must not, as
    // somebody may still join.
    EXPECT_EQ(host->slots()[1].playerName, "") << "the free human slot stays";
}

// Each peer is sent a state made for its empire. The test checks the bytes against the host's
// record of what was sent, then decodes them to see what they give away about the other empires.
TEST_F(HostGameTest, EveryPlayerGetsItsOwnViewAndNoSecrets) {
    startHost(gameSettings(true, 4));
    seat({"Ann", "Bob", "Cy", "Dee"});
    ASSERT_EQ(host->createGame(false), std::nullopt);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        std::optional<State> const state = stateFor(i);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->empire, static_cast<std::int32_t>(i));
        EXPECT_EQ(state->serial, i + 1) << "one counter, in peer order";
        // The first check compares the bytes, the second the pointers: the host's record for a
        // peer must be the same object as the view of that empire.
        EXPECT_EQ(*peerOf(i).lastState, state->state);
        EXPECT_EQ(peerOf(i).lastState.get(), host->views()[i].get()) << "shared, not copied";
        game::GameState const view = decodedState(*state);
        ASSERT_EQ(view.empires.size(), 4u);
        for (std::size_t j = 0; j < 4; ++j) {
            EXPECT_EQ(view.empires[j].password_check, "");
            // Only the receiver's own address survives: Bob's view holds Bob's address and an
            // empty string for the other three.
            EXPECT_EQ(view.empires[j].email, j == i ? emailOf(peerOf(i).playerName) : std::string()) << j;
        }
    }
    State outsider;
    // Only the state bytes are filled in, because the decoding helper takes a whole State message
    // and this view was not sent to anyone.
    outsider.state = *host->views().back();
    for (game::Empire const& empire : decodedState(outsider).empires) {
        EXPECT_EQ(empire.password_check, "");
        EXPECT_EQ(empire.email, "");
    }
    // Shows that the empty fields above come from making the views, and not from a game that never
    // had verifiers.
    EXPECT_FALSE(host->game()->empires[0].password_check.empty()) << "the host's own state keeps the verifiers";
}

// Reports on the copy of Cy (empire 2), judged against what Cy was sent.
TEST_F(HostGameTest, DesyncReportsAreJudgedAgainstTheStateLastSent) {
    startHost(gameSettings(true, 4));
    seat({"Ann", "Bob", "Cy", "Dee"});
    ASSERT_EQ(host->createGame(false), std::nullopt);
    // Keeps what each client was sent first, since every report below is computed from these bytes
    // and not from the host's own game.
    std::vector<State> firsts;
    for (std::size_t i = 0; i < 4; ++i) {
        std::optional<State> state = stateFor(i);
        ASSERT_TRUE(state);
        firsts.push_back(std::move(*state));
        (void)sentTo(i);  // the turn status after it
    }
    // An honest client of empire 3 reports its copy: nothing happens.
    CopyReport const honest = reportOf(decodedState(firsts[3]));
    // A report that matches needs no answer, so the next read of this client must find nothing.
    host->checkDesyncReport(peerOf(3), firsts[3].serial, honest.digest, honest.sections);
    EXPECT_EQ(types(sentTo(3)), std::vector<std::string>{});

    std::size_t const cy = 2;
    game::GameState copy = decodedState(firsts[cy]);
    CopyReport const right = reportOf(copy);
    // The list is one section short. Such a list cannot be matched section by section, so the host
    // is expected to name everything.
    std::vector<std::uint64_t> thirteen = right.sections;
    thirteen.pop_back();
    game::GameState changed = copy;
    // Changes a single field, so that exactly one section differs and the host can name it.
    changed.turn += 1;
    CopyReport const wrongTurn = reportOf(changed);

    // Zero is a report on no state, Current names the last state Cy was sent, and Older the one
    // sent before that.
    enum class Serial { Zero, Current, Older };
    struct Case {
        char const* what;
        Serial serial;
        std::uint64_t digest;
        std::vector<std::uint64_t> sections;
        std::optional<std::string> named;  // none: nothing is sent
    };
    // A digest of 1 stands for a copy that differs. The order of the cases matters: the older
    // state exists only because earlier cases made the host send again, so that case has to come
    // after them.
    std::vector<Case> const cases = {
        {"serial 0", Serial::Zero, 1, right.sections, std::nullopt},
        {"the state's own digest", Serial::Current, right.digest, {}, std::nullopt},
        {"thirteen sections", Serial::Current, 1, thirteen, "everything"},
        {"every section agrees", Serial::Current, 1, right.sections, "a part the host cannot name"},
        {"the turn differs", Serial::Current, wrongTurn.digest, wrongTurn.sections, "date and options"},
        {"an older state", Serial::Older, 1, right.sections, std::nullopt},
    };
    std::uint32_t current = firsts[cy].serial;
    std::uint32_t older = current;
    for (Case const& test : cases) {
        SCOPED_TRACE(test.what);
        std::uint32_t const reported = test.serial == Serial::Zero      ? 0
                                       : test.serial == Serial::Current ? current
                                                                        : older;
        // Events pile up over the cases, so a silent case is checked against the count taken just
        // before its report.
        std::size_t const desyncs = count(NetEventKind::Desync);
        host->checkDesyncReport(peerOf(cy), reported, test.digest, test.sections);
        std::vector<Message> const sent = sentTo(cy);
        pump();
        // Silence is right for a report on no state, for a matching digest, and for a state that
        // has since been replaced, where a wrong digest no longer says anything about Cy's present
        // copy.
        if (!test.named) {
            EXPECT_EQ(types(sent), std::vector<std::string>{});
            EXPECT_EQ(count(NetEventKind::Desync), desyncs);
            continue;
        }
        ASSERT_EQ(sent.size(), 2u);
        ASSERT_EQ(sent[0].type, messageNumber(MessageType::DesyncReport));
        DesyncReport const report = decoded<DesyncReport>(sent[0]);
        std::int32_t const turn = host->game()->turn;
        // If every section agrees although the digest differs, the list of sections stays empty
        // and only the text carries the phrase.
        bool const unnamed = *test.named == "a part the host cannot name";
        EXPECT_EQ(report.sections, unnamed ? std::vector<std::string>{} : std::vector<std::string>{*test.named});
        EXPECT_EQ(report.text, "Turn " + std::to_string(turn) + ": your copy of the game differed from the host's (" +
                                   *test.named + "). The host sent its game again.");
        EXPECT_TRUE(sawEvent(NetEventKind::Desync, "Turn " + std::to_string(turn) +
                                                       ": Cy's copy of the game differs from the host's (" +
                                                       *test.named + "); the host sends it again."));
        ASSERT_EQ(sent[1].type, messageNumber(MessageType::State));
        State const again = decoded<State>(sent[1]);
        EXPECT_TRUE(again.hostGameAgain);
        EXPECT_FALSE(again.newGame);
        EXPECT_GT(again.serial, current);
        // No turn ran in between, so the host must send the very same bytes, under a higher
        // serial.
        EXPECT_EQ(again.state, firsts[cy].state);
        // Moves both serials on after each resend. Cy starts with 3; after the first resend older
        // is 3, and after the third it is the serial of the second resend.
        older = current;
        current = again.serial;
    }
    EXPECT_EQ(count(NetEventKind::Desync), 3u);
}

// Covers a simultaneous game with a time limit and a host who plays, then a turn-based game
// without a limit on a second host.
TEST_F(HostGameTest, TheTurnStatusOfBothKindsOfGame) {
    HostSettings settings = gameSettings(true, 3);
    settings.hostPlayer = HostPlayer{"Hal", "", {}};
    settings.turnTimeout = 30;
    startHost(settings);
    seat({"Ann", "Bob"});
    ASSERT_EQ(host->createGame(true), std::nullopt);
    // The index counts joined players and not empires. Hal holds empire 0, Ann 1 and Bob 2, so
    // this order from Bob marks empire 2 as done.
    order(1);
    host->refreshTurnStatus();
    TurnStatus const& status = host->turnStatus();
    EXPECT_FALSE(status.turnBased);
    // In a simultaneous game no single empire is to move, which the status shows as -1.
    EXPECT_EQ(status.whoseTurn, -1);
    EXPECT_EQ(status.secondsLeft, 30);
    ASSERT_EQ(status.empires.size(), 3u);
    EXPECT_EQ(status.empires[0].player, "Hal");
    EXPECT_TRUE(status.empires[0].present) << "the host's own slot has no peer and is taken";
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(status.empires[i].done, i == 2) << i;
        EXPECT_FALSE(status.empires[i].itsTurn);
    }
    // The test moves the clock itself. 31 seconds into a limit of 30 would leave -1, a value that
    // means no limit is running, so the host must stop at 0.
    now += std::chrono::seconds(31);
    host->refreshTurnStatus();
    EXPECT_EQ(host->turnStatus().secondsLeft, 0) << "never negative";

    startHost(gameSettings(false, 2));
    seat({"Ann", "Bob"});
    ASSERT_EQ(host->createGame(false), std::nullopt);
    TurnStatus const& live = host->turnStatus();
    EXPECT_TRUE(live.turnBased);
    EXPECT_EQ(live.secondsLeft, -1);
    // Checked first because whoseTurn is used as an index further down.
    ASSERT_GE(live.whoseTurn, 0);
    for (std::size_t i = 0; i < live.empires.size(); ++i) {
        bool const current = static_cast<std::int32_t>(i) == live.whoseTurn;
        EXPECT_EQ(live.empires[i].itsTurn, current) << i;
        // In a turn-based game the empires that are not to move count as done, so the status shows
        // exactly one empire still awaited.
        EXPECT_EQ(live.empires[i].done, !current) << i;
    }
    EXPECT_TRUE(host->hasHumanPlayer());
    EXPECT_TRUE(host->liveOptions().computerPlays.empty());
    EXPECT_FALSE(host->liveOptions().stopWithoutHumans);
    pump();
    EXPECT_TRUE(sawEvent(NetEventKind::GameStarted, "2 empires, turn-based"));
    EXPECT_TRUE(sawPlayerTurn(host->slots()[static_cast<std::size_t>(live.whoseTurn)].playerName));
}

// The turn runs by itself as soon as the last human order arrives, whether it comes from a client
// or from the host's own player. Three turns in a row show that the orders are cleared in between.
TEST_F(HostGameTest, SimultaneousTurnsRunWhenEveryOrderIsIn) {
    HostSettings settings = gameSettings(true, 3);
    settings.hostPlayer = HostPlayer{"Hal", "", {}};
    startHost(settings);
    seat({"Ann", "Bob"});
    ASSERT_EQ(host->createGame(true), std::nullopt);
    std::int32_t const first = host->game()->turn;
    // Takes the opening state from each client first, so that the reads inside the loop get the
    // state of the new turn.
    for (std::size_t i = 0; i < 2; ++i) ASSERT_TRUE(stateFor(i));
    for (int turn = 0; turn < 3; ++turn) {
        std::int32_t const at = host->game()->turn;
        EXPECT_FALSE(host->allOrdersIn());
        // Hal has no connection, so his orders are handed to the host directly. They carry the
        // current turn number and must be accepted before the other two arrive.
        EXPECT_EQ(host->submitHostOrders(game::EmpireOrders{game::EmpireId(0), static_cast<std::uint32_t>(at), {}}),
                  std::nullopt);
        order(0);
        pump();
        EXPECT_EQ(host->game()->turn, at) << "not all orders are in";
        order(1);
        EXPECT_EQ(host->game()->turn, at + 1);
        EXPECT_TRUE(sawEvent(NetEventKind::Info, "Turn " + std::to_string(at) +
                                                     " processed: 3 empires sent orders, 0 commands refused."));
        for (std::size_t i = 0; i < 2; ++i) {
            std::optional<State> const state = stateFor(i);
            ASSERT_TRUE(state);
            EXPECT_EQ(state->turn, static_cast<std::uint32_t>(at + 1));
            EXPECT_FALSE(state->newGame);
            CopyReport const honest = reportOf(decodedState(*state));
            // Honest reports after every turn must leave the count of desync events at zero, which
            // is checked at the end.
            host->checkDesyncReport(peerOf(i), state->serial, honest.digest, honest.sections);
        }
    }
    EXPECT_EQ(host->game()->turn, first + 3);
    EXPECT_EQ(count(NetEventKind::Processing), 3u);
    EXPECT_EQ(count(NetEventKind::NewTurn), 3u);
    EXPECT_EQ(count(NetEventKind::Desync), 0u) << "honest copies";
}

// With no human empire there is no order to wait for. If that counted as all orders being in, each
// poll would run another turn; only an explicit runTurn may move such a game on.
TEST_F(HostGameTest, AGameOfComputersNeverRunsATurnByItself) {
    game::GameSetup setup;
    setup.seed = 9;
    setup.options.simultaneous = true;
    for (int i = 0; i < 2; ++i) {
        game::EmpireSetup empire;
        empire.kind = game::kEmpireComputer;
        setup.empires.push_back(empire);
    }
    // The game is made without a lobby and handed over finished, as a host that resumes a game
    // would get it.
    auto made = game::newGame(*hostRules, setup);
    ASSERT_TRUE(made.ok()) << made.error();
    resumeHost(std::move(made).value());
    std::int32_t const turn = host->game()->turn;
    EXPECT_FALSE(host->allOrdersIn());
    for (int i = 0; i < 5; ++i) pump();
    EXPECT_EQ(host->game()->turn, turn);
    EXPECT_EQ(count(NetEventKind::Processing), 0u);
    EXPECT_EQ(host->runTurn(), std::nullopt) << "the host may run it";
    EXPECT_EQ(host->game()->turn, turn + 1);
}

TEST_F(HostGameTest, AFailingTurnPutsEverythingBack) {
    startHost(gameSettings(true, 2));
    seat({"Ann", "Bob"});
    ASSERT_EQ(host->createGame(false), std::nullopt);
    HostEngine failing = HostEngine::landed();
    int runs = 0;
    failing.processTurn = [&](game::Rules const& rules, game::GameState& state,
                              std::span<game::EmpireOrders const> orders, game::TurnOptions const& options) {
        ++runs;
        // Half way through, as an engine failing in the middle would leave it.
        (void)game::processTurn(rules, state, orders, options);
        // The state has already been changed by the real engine, so only a host that puts back its
        // own copy can pass the checks below.
        throw std::runtime_error("the warp drive melted");
        // Control never gets here. The statement gives the lambda its return type: with only a
        // throw, void would be deduced, and the lambda would not fit the engine's callback.
        return game::TurnResult{};
    };
    host->setEngine(failing);
    // This has to be a copy, because a reference would follow the host's game and the digests
    // would agree whatever happened.
    game::GameState const before = *host->game();
    std::int32_t const turn = before.turn;
    game::cmd::Command const command{game::cmd::SetEmpireOptions{}};
    // Ann's order carries a command, so the test can tell whether the contents of the orders
    // survive the failure and not just their received flags.
    order(0, {command});
    order(1);
    pump();
    std::string const text = "Processing turn " + std::to_string(turn) +
                             " failed (the warp drive melted); the turn was not processed.";
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(sawEvent(NetEventKind::Error, text));
    EXPECT_EQ(game::stateDigest(*host->game()), game::stateDigest(before));
    EXPECT_EQ(host->game()->turn, turn);
    ASSERT_EQ(host->orders().size(), 2u);
    EXPECT_TRUE(host->orders()[0].received);
    EXPECT_EQ(host->orders()[0].commands, std::vector<game::cmd::Command>{command});
    EXPECT_TRUE(host->orders()[1].received);
    EXPECT_FALSE(host->turnStatus().processing);
    for (std::size_t i = 0; i < 2; ++i) {
        std::optional<Message> const notice = nextOf(players[i].client, MessageType::Notice);
        ASSERT_TRUE(notice);
        EXPECT_EQ(decoded<Notice>(*notice).text, text);
    }
    // The pump does not run a failing turn again at every poll.
    for (int i = 0; i < 5; ++i) pump();
    EXPECT_EQ(runs, 1);
    // Ann's orders are still held, so a new order from Bob alone completes the set and starts a
    // second attempt.
    order(1);
    pump();
    EXPECT_EQ(runs, 2) << "new orders try again";
    host->setEngine(HostEngine::landed());
    // The kept orders are enough for the working engine, and nobody has to send anything again.
    EXPECT_EQ(host->runTurn(), std::nullopt);
    EXPECT_EQ(host->game()->turn, turn + 1);
}

// A reset is held back until a turn is processed. Until then the game keeps the old verifier, and
// the pending list holds the new one.
TEST_F(HostGameTest, APasswordResetReachesTheEmpireWithTheTurn) {
    startHost(gameSettings(true, 2));
    seat({"Ann", "Bob"});
    ASSERT_EQ(host->createGame(false), std::nullopt);
    std::string const before = host->game()->empires[1].password_check;
    auto const resets = host->resetPasswords({1});
    ASSERT_TRUE(resets.ok()) << resets.error();
    ASSERT_EQ(resets.value().size(), 1u);
    std::string const reset = resets.value()[0].verifier;
    // The verifier is checked together with the game's id, so it has to be made for the game that
    // is active.
    EXPECT_TRUE(passwordMatches(reset, resets.value()[0].password, host->activeGameId()));
    ASSERT_EQ(host->pendingResets().size(), 1u);
    EXPECT_EQ(host->pendingResets()[0].empire, 1);
    // Bob's order is missing, so this does not start the turn, and the old verifier can still be
    // observed. The host then runs the turn by hand.
    order(0);
    EXPECT_EQ(host->game()->empires[1].password_check, before) << "not before the turn";
    ASSERT_EQ(host->runTurn(), std::nullopt);
    EXPECT_EQ(host->game()->empires[1].password_check, reset);
    EXPECT_EQ(host->game()->empires[0].password_check, host->slots()[0].verifier);
    EXPECT_TRUE(host->pendingResets().empty());
}

TEST_F(HostGameTest, AMetVictoryIsToldOnceAndTheNextTurnEndsTheGame) {
    startHost(gameSettings(true, 2));
    seat({"Ann", "Bob"});
    ASSERT_EQ(host->createGame(false), std::nullopt);
    HostEngine winning = HostEngine::landed();
    winning.processTurn = [](game::Rules const& rules, game::GameState& state,
                             std::span<game::EmpireOrders const> orders, game::TurnOptions const& options) {
        game::TurnResult result = game::processTurn(rules, state, orders, options);
        // As the victory check marks a met condition.
        if (state.last_turn == 0) {
            state.last_turn = 1;
            state.winner = game::EmpireId(1);
        }
        return result;
    };
    host->setEngine(winning);
    std::string const victory =
        "A victory condition is met: the game is complete. Turns may still be processed, but no empire produces, "
        "researches or builds any more and the computer players do nothing.";
    ASSERT_EQ(host->runTurn(), std::nullopt);
    EXPECT_EQ(host->phase(), HostPhase::Playing);
    // After the first turn the victory is known but the game is still open; the second turn sets
    // game_over and moves the host to Over.
    EXPECT_EQ(host->game()->game_over, 0);
    ASSERT_EQ(host->runTurn(), std::nullopt);
    EXPECT_EQ(host->game()->game_over, 1);
    EXPECT_EQ(host->phase(), HostPhase::Over);
    pump();
    // Counts the events instead of asking whether one was seen, because a message repeated on the
    // second turn would otherwise go unnoticed.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [&](NetEvent const& e) { return e.kind == NetEventKind::Info && e.text == victory; }),
              1);
    std::string const winner = host->game()->empires[1].name + " wins";
    EXPECT_TRUE(sawEvent(NetEventKind::GameOver, winner));
    EXPECT_EQ(host->runTurn(), std::optional<std::string>("No turn is open."));
    EXPECT_EQ(host->turnStatus().secondsLeft, -1);
}

TEST_F(HostGameTest, TheTimeLimitRunsTheTurnWithTheOrdersThatAreIn) {
    HostSettings settings = gameSettings(true, 2);
    settings.turnTimeout = 60;
    // The silence limit is far above the 60 seconds the clock is moved, so that it does not come
    // into play before the turn limit does.
    settings.silenceTimeout = 600;
    startHost(settings);
    seat({"Ann", "Bob"});
    ASSERT_EQ(host->createGame(false), std::nullopt);
    EngineScript script;
    HostEngine recording = HostEngine::landed();
    recording.processTurn = [&](game::Rules const& rules, game::GameState& state,
                                std::span<game::EmpireOrders const> orders, game::TurnOptions const& options) {
        script.ordersSeen.emplace_back(orders.begin(), orders.end());
        // Tells the engine that it may play for humans whose orders are missing, which is the case
        // for Ann here.
        EXPECT_TRUE(options.playForIdleHumans);
        return game::processTurn(rules, state, orders, options);
    };
    host->setEngine(recording);
    std::int32_t const turn = host->game()->turn;
    order(1);
    now += std::chrono::seconds(59);
    pump();
    EXPECT_EQ(host->game()->turn, turn);
    // The limit includes its last second: nothing happens at 59, and the turn runs at exactly 60.
    now += std::chrono::seconds(1);
    pump();
    EXPECT_TRUE(sawEvent(NetEventKind::Info, "Turn time is up: processing without the missing orders."));
    EXPECT_EQ(host->game()->turn, turn + 1);
    ASSERT_EQ(script.ordersSeen.size(), 1u);
    // Ann sent nothing, so the engine gets one entry, Bob's, and no empty one in her place.
    ASSERT_EQ(script.ordersSeen[0].size(), 1u);
    EXPECT_EQ(script.ordersSeen[0][0].empire, game::EmpireId(1));
    ASSERT_TRUE(host->turnDeadline());
    EXPECT_EQ(*host->turnDeadline(), now + std::chrono::seconds(60)) << "the next turn's time";
}

TEST_F(HostGameTest, AutomaticStartWaitsForEveryHumanSlot) {
    HostSettings settings = gameSettings(true, 2);
    settings.autoStart = true;
    startHost(settings);
    seat({"Ann"});
    for (int i = 0; i < 3; ++i) pump();
    EXPECT_EQ(host->phase(), HostPhase::Lobby) << "a human slot has no player yet";
    seat({"Bob"}, false);
    for (int i = 0; i < 3; ++i) pump();
    EXPECT_EQ(host->phase(), HostPhase::Lobby) << "Bob is not ready";

    HostEngine failing = HostEngine::landed();
    failing.newGame = [](game::Rules const&, game::GameSetup const&) {
        return core::Result<game::GameState, std::string>::failure("no room");
    };
    // The engine is swapped before Bob gets ready, because his message is the last thing the
    // automatic start waits for.
    host->setEngine(failing);
    players[1].client.send(Ready{true});
    ASSERT_TRUE(test::waitUntil([&] { return sawEvent(NetEventKind::Error, "Could not create the game: no room"); },
                                [&] { pump(2); }));
    // Clearing the ready flags keeps the automatic start from trying again at every poll; each
    // player has to say again that he is ready.
    EXPECT_FALSE(host->slots()[0].ready);
    EXPECT_FALSE(host->slots()[1].ready);
    // Ann's notices are read in the order they came, so the one about Bob joining has to be taken
    // before the failure.
    std::optional<Message> const joined = nextOf(players[0].client, MessageType::Notice);
    ASSERT_TRUE(joined);
    EXPECT_EQ(decoded<Notice>(*joined).text, "Bob joined the game.");
    std::optional<Message> const notice = nextOf(players[0].client, MessageType::Notice);
    ASSERT_TRUE(notice);
    EXPECT_EQ(decoded<Notice>(*notice).text, "The game could not be created: Could not create the game: no room");

    host->setEngine(HostEngine::landed());
    players[0].client.send(Ready{true});
    players[1].client.send(Ready{true});
    ASSERT_TRUE(test::waitUntil([&] { return host->phase() == HostPhase::Playing; }, [&] { pump(2); }));
}

TEST_F(HostGameTest, APlayerWhoComesBackGetsTheGameAtOnce) {
    startHost(gameSettings(true, 2));
    seat({"Ann", "Bob"});
    ASSERT_EQ(host->createGame(false), std::nullopt);
    ASSERT_TRUE(stateFor(1));
    // Closing the socket is all the client does. The host learns of it while polling, so the test
    // waits until the slot is marked as not connected before it logs in again.
    players[1].client.connection->socket().shutdown();
    players[1].client.connection.reset();
    ASSERT_TRUE(test::waitUntil([&] { return !host->slots()[1].connected; }, [&] { pump(2); }));
    LoginChoices bob;
    bob.name = "Bob";
    bob.password = "Bob secret";
    ASSERT_EQ(join(bob), std::make_pair(-1, std::string("welcome")));
    // A new login is appended to the players, so Bob's new client is the last one and players[1]
    // stays without a connection.
    std::size_t const back = players.size() - 1;
    std::vector<std::uint8_t> order;
    // Notes states and turn statuses in order of arrival and skips other messages. The bound of 20
    // ends the test if the two never come.
    for (int i = 0; i < 20 && order.size() < 2; ++i) {
        std::optional<Message> const message = next(players[back].client);
        ASSERT_TRUE(message);
        if (message->type == messageNumber(MessageType::State) ||
            message->type == messageNumber(MessageType::TurnStatus)) {
            order.push_back(message->type);
            if (message->type == messageNumber(MessageType::State)) {
                State const state = decoded<State>(*message);
                EXPECT_EQ(state.empire, 1);
                // No turn has run, yet this is not a new game for Bob: neither flag may be set
                // when a player merely comes back.
                EXPECT_FALSE(state.newGame);
                EXPECT_FALSE(state.hostGameAgain);
            }
        }
    }
    EXPECT_EQ(order, (std::vector<std::uint8_t>{messageNumber(MessageType::State),
                                                 messageNumber(MessageType::TurnStatus)}));
}

// Nobody waits without a word: the players already in hear of each player
// who joins, drops and comes back, and the turn status marks him away.
TEST_F(HostGameTest, TheOthersAreToldWhenAPlayerJoinsDropsAndComesBack) {
    startHost(gameSettings(true, 2));
    // Whether a notice that says `text` comes to Ann, among the next messages.
    auto const heard = [&](std::string const& text) {
        // Messages read on the way are gone, so notices must be asked for in the order they are
        // sent. The search gives up after 60 messages or when none comes.
        for (int i = 0; i < 60; ++i) {
            std::optional<Message> const message = next(players[0].client);
            if (!message) return false;
            if (message->type == messageNumber(MessageType::Notice) && decoded<Notice>(*message).text == text) return true;
        }
        return false;
    };
    // Ann and Bob are seated in two steps, so that Ann is already in when Bob joins and can be
    // told about it.
    seat({"Ann"});
    seat({"Bob"});
    EXPECT_TRUE(heard("Bob joined the game."));
    ASSERT_EQ(host->createGame(false), std::nullopt);
    ASSERT_TRUE(stateFor(1));

    players[1].client.connection->socket().shutdown();
    players[1].client.connection.reset();
    EXPECT_TRUE(heard("Bob is away (disconnected)."));
    // The status that follows the notice lists him as away.
    std::optional<Message> const status = nextOf(players[0].client, MessageType::TurnStatus);
    ASSERT_TRUE(status);
    TurnStatus const away = decoded<TurnStatus>(*status);
    ASSERT_EQ(away.empires.size(), 2u);
    EXPECT_EQ(away.empires[1].player, "Bob");
    EXPECT_FALSE(away.empires[1].present);
    EXPECT_TRUE(away.empires[0].present);

    LoginChoices bob;
    bob.name = "Bob";
    bob.password = "Bob secret";
    ASSERT_EQ(join(bob), std::make_pair(-1, std::string("welcome")));
    EXPECT_TRUE(heard("Bob is back."));
}

// A host that starts the game by hand (as a client's host does) lets its
// players know, once every one is ready, whom they wait for.
TEST_F(HostGameTest, ReadyPlayersOfAHandStartedGameHearTheyWaitForTheHost) {
    startHost(gameSettings(true, 2));
    seat({"Ann"});
    seat({"Bob"}, false);
    // Takes the notice about Bob off Ann's queue, so that the next notice she reads is the one
    // under test.
    ASSERT_TRUE(nextOf(players[0].client, MessageType::Notice)) << "Bob joined";
    players[1].client.send(Ready{true});
    for (std::size_t player : {0u, 1u}) {
        std::optional<Message> const notice = nextOf(players[player].client, MessageType::Notice);
        ASSERT_TRUE(notice) << player;
        EXPECT_EQ(decoded<Notice>(*notice).text, kWaitingForTheHost) << player;
    }
    // With every player ready, the host still waits for a call to createGame, since automatic
    // start was not asked for.
    EXPECT_EQ(host->phase(), HostPhase::Lobby);
}

}  // namespace
}  // namespace vastrel::net
