// Where a window's command goes as the game is played: refused while the turn
// is over here, another empire plays or a battle waits; applied at once in a
// simultaneous game; through the live flow in a turn-based game here; applied
// and handed to the host in a turn-based network game.

#include "client/classic/session/classic_session.h"

#include "client/classic/session_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace vastrel::client::classic::testing {
namespace {

// A game whose turn is over here, or another empire's turn, lets nothing
// through: no state change, nothing kept, noted, told or sent.
TEST(ClassicSessionRouting, CommandsAreRefusedWhileTheTurnIsNotTheSessions) {
    game::GameState const turnBased = atAPlayerTurn(sampleGame({kHuman, kHuman}, false));
    ASSERT_EQ(turnBased.player_turn.started, 1);
    game::EmpireId const playing = turnBased.player_turn.empire;
    game::EmpireId const waiting{1 - playing.value};
    game::GameState const simultaneous = sampleGame({kHuman, kHuman}, true);
    struct Case {
        char const* label;
        SessionMode mode;
        bool simultaneous;
        game::EmpireId empire;
        bool turnOver;
        char const* ordersPath;
        std::string_view refusal;
    };
    Case const cases[] = {
        {"orders file written", SessionMode::PlayByEmail, true, playing, true, "game_01.plr", kOrdersSaved},
        {"play-by-e-mail turn over", SessionMode::PlayByEmail, true, playing, true, "", kNotYourTurn},
        {"play-by-e-mail, another's turn", SessionMode::PlayByEmail, false, waiting, false, "", kNotYourTurn},
        {"network, simultaneous, sent", SessionMode::Network, true, playing, true, "", kWaitingForOthers},
        {"network, turn-based, ended", SessionMode::Network, false, playing, true, "", kWaitingForOthers},
        {"network, another's turn", SessionMode::Network, false, waiting, false, "", kNotYourTurn},
        {"hotseat, turn over", SessionMode::Hotseat, true, playing, true, "", kWaitingForOthers},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        auto const session = makeSession(c.simultaneous ? simultaneous : turnBased, c.empire, c.mode);
        std::vector<game::cmd::Command> carried;
        session->transport = std::make_unique<RecordingTransport>(carried);
        session->turnOver = c.turnOver;
        session->ordersPath = c.ordersPath;
        std::vector<game::cmd::Command> told;
        session->onCommand = [&](game::cmd::Command const& command) { told.push_back(command); };
        game::GameState const before = session->state;
        std::uint64_t const counter = session->changeCounter;
        game::VehicleId const ship = firstVehicleOf(before, c.empire);
        for (game::cmd::Command const& command :
             {moveOrder(ship), game::cmd::Command{game::cmd::SetSystemNote{game::SystemId{0}, "Home"}}}) {
            EXPECT_EQ(session->submit(command), game::CommandResult::refused(std::string{c.refusal}));
        }
        EXPECT_EQ(session->state, before);
        EXPECT_EQ(session->changeCounter, counter);
        EXPECT_TRUE(session->turnCommands.empty());
        EXPECT_TRUE(session->touchedVehicles.empty());
        EXPECT_TRUE(told.empty());
        EXPECT_TRUE(carried.empty()) << "nothing reaches the host";
    }
}

// The player's own turn of a turn-based network game: the command is carried
// out here at once and handed to the host as it was given.
TEST_F(ClassicLiveSession, ATurnBasedNetworkGameAppliesTheCommandAndHandsItToTheHost) {
    start(SessionMode::Network);
    std::vector<game::cmd::Command> carried;
    session->transport = std::make_unique<RecordingTransport>(carried);
    std::vector<game::cmd::Command> told;
    session->onCommand = [&](game::cmd::Command const& command) { told.push_back(command); };
    game::cmd::SetOrders orders;
    orders.vehicle = ship;
    orders.repeat = true;
    orders.own_list = true;
    std::uint64_t const calls = session->callCount;
    std::uint64_t const counter = session->changeCounter;
    ASSERT_TRUE(session->submit(orders).ok);
    EXPECT_EQ(carried, std::vector<game::cmd::Command>{orders});
    EXPECT_EQ(session->turnCommands, std::vector<game::cmd::Command>{orders});
    EXPECT_EQ(told, std::vector<game::cmd::Command>{orders});
    EXPECT_NE(session->state.findVehicle(ship)->repeat_orders, 0) << "carried out here too";
    EXPECT_EQ(session->changeCounter, counter + 1);
    EXPECT_EQ(session->callCount, calls) << "the host runs the live flow";

    // A refusal of the engine comes back as it wrote it and is not sent.
    game::cmd::SetOrders missing;
    missing.vehicle = game::VehicleId{9999};
    game::CommandResult const refused = session->submit(missing);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.text.empty());
    EXPECT_EQ(carried.size(), 1U);
    EXPECT_EQ(session->turnCommands.size(), 1U);

    // Without a transport the command is still carried out here.
    session->transport.reset();
    EXPECT_TRUE(session->submit(game::cmd::SetSystemNote{game::SystemId{0}, "Home"}).ok);
    EXPECT_EQ(session->turnCommands.size(), 2U);
}

// An answer to an "Attack Sector" question ends the question, whether the
// engine takes it or not; only a taken answer goes to the host.
TEST_F(ClassicLiveSession, ATurnBasedNetworkGameEndsTheAnsweredQuestionEvenWhenTheAnswerIsRefused) {
    struct Case {
        char const* label;
        bool hasOrders;
        bool accepted;
    };
    Case const cases[] = {{"refused: no orders left", false, false}, {"taken", true, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        start(SessionMode::Network);
        std::vector<game::cmd::Command> carried;
        session->transport = std::make_unique<RecordingTransport>(carried);
        game::VehicleId const other = vehiclesOf(session->state, human).back();
        ASSERT_NE(other, ship);
        game::Location const place{game::SystemId{0}, game::Sector{5, 5}};
        game::EntryQuestion const asked{ship, game::FleetId::none(), place, {}};
        game::EntryQuestion const kept{other, game::FleetId::none(), place, {}};
        session->state.player_turn.questions = {asked, kept};
        if (c.hasOrders) session->state.findVehicle(ship)->orders = {game::Order{}};
        std::uint64_t const counter = session->changeCounter;
        game::cmd::EnterSector answer;
        answer.vehicle = ship;
        answer.where = place;
        game::CommandResult const result = session->submit(answer);
        EXPECT_EQ(result.ok, c.accepted) << result.text;
        if (!c.accepted) {
            EXPECT_NE(result.text.find("The vehicle has no orders"), std::string::npos) << result.text;
        }
        EXPECT_EQ(session->state.player_turn.questions, std::vector<game::EntryQuestion>{kept});
        EXPECT_EQ(session->sectorQuestions(), std::vector<game::EntryQuestion>{kept});
        EXPECT_EQ(carried.size(), c.accepted ? 1U : 0U);
        EXPECT_EQ(session->turnCommands.size(), c.accepted ? 1U : 0U);
        EXPECT_EQ(session->changeCounter, counter + (c.accepted ? 2 : 1)) << "the questions changed";
    }
}

// A battle question stops the simultaneous turn processed here.
class BattleInMovement : public game::TurnSeams {
public:
    game::EmpireId human;

    void runMovement(game::TurnContext& context) override {
        if (context.takeBattleAnswer() == nullptr) {
            game::BattleQuestion question;
            question.humanSides = {human};
            context.raiseBattleQuestion(question);
        }
        game::TurnSeams::runMovement(context);
    }
};

// While a battle waits for the player, a game on this computer takes no
// command, simultaneous or turn-based.
TEST_F(ClassicLiveSession, ABattleWaitingForAnAnswerRefusesEveryCommand) {
    start();
    stopAtABattle();

    auto const simultaneous = makeSession(sampleGame({kHuman, kComputer}, true), human);
    BattleInMovement battle;
    battle.human = human;
    {
        game::ScopedTurnSeams const installedBattle(battle);
        beginTurnProcessing(*simultaneous);
    }
    ASSERT_EQ(simultaneous->callKind, CallKind::ProcessTurn);
    ASSERT_TRUE(simultaneous->battleQuestion);

    for (ClassicSession* const waiting : {session.get(), simultaneous.get()}) {
        SCOPED_TRACE(waiting == session.get() ? "turn-based" : "simultaneous");
        game::GameState const before = waiting->state;
        std::vector<game::cmd::Command> const kept = waiting->turnCommands;
        game::VehicleId const own = firstVehicleOf(before, human);
        for (game::cmd::Command const& command :
             {moveOrder(own), game::cmd::Command{game::cmd::SetSystemNote{game::SystemId{0}, "Home"}}}) {
            EXPECT_EQ(waiting->submit(command), game::CommandResult::refused(std::string{kBattleWaits}));
        }
        EXPECT_EQ(waiting->state, before);
        EXPECT_EQ(waiting->turnCommands, kept);
    }
}

// A simultaneous game takes each command at once and keeps it for the
// turn's orders; of the interface options only the newest stays, after the
// commands given so far.
TEST(ClassicSessionRouting, ASimultaneousGameKeepsTheTurnsCommandsWithTheNewestInterfaceOptionsLast) {
    auto const session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
    game::VehicleId const ship = firstVehicleOf(session->state, game::EmpireId{0});
    game::cmd::SetInterfaceOptions first;
    game::cmd::SetInterfaceOptions second;
    second.options.cargo_step = 4;
    game::cmd::SetSystemNote const note{game::SystemId{0}, "Home"};
    game::cmd::SetOrders orders;
    orders.vehicle = ship;
    orders.repeat = true;
    orders.own_list = true;
    std::uint64_t const counter = session->changeCounter;
    std::vector<game::cmd::Command> const given = {first, note, second, orders};
    for (game::cmd::Command const& command : given) {
        ASSERT_TRUE(session->submit(command).ok);
    }
    EXPECT_EQ(session->turnCommands, (std::vector<game::cmd::Command>{note, second, orders}));
    EXPECT_NE(session->state.findVehicle(ship)->repeat_orders, 0);
    EXPECT_EQ(session->changeCounter, counter + 4);
    EXPECT_EQ(session->callCount, 0U) << "no engine call";
    EXPECT_TRUE(session->touchedVehicles.empty()) << "a game on this computer notes nothing";
}

}  // namespace
}  // namespace vastrel::client::classic::testing
