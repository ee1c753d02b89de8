// The diplomacy planner in play: computer empires of a small team game talk
// through the turn flow, and what they say is accepted by the message
// handlers and carried out on delivery; the minister mark of their messages
// does not survive a trip through a script player.

#include "game/ai/planning/ai_entries.h"
#include "game/turn/live_turn.h"
#include "game/turn/players.h"
#include "game/turn/process_turn.h"

#include "../../turn/turn_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vastrel::game::testing {
namespace {

constexpr EmpireId kFirst{0};
constexpr EmpireId kSecond{1};
constexpr EmpireId kPlayer{2};

void meet(GameState& state) {
    for (Empire& empire : state.empires) {
        for (Relation& relation : empire.relations) relation.contact = 1;
    }
}

// A colony for every empire in the one system, so that no lost route ends
// their contact.
void settle(GameState& state) {
    for (Empire const& empire : state.empires) {
        Object planet;
        planet.kind = kObjectPlanet;
        planet.name = "World " + std::to_string(empire.id.value);
        planet.sector = Sector{static_cast<std::uint8_t>(empire.id.value), 0};
        ObjectId const where = state.addObject(std::move(planet), SystemId{0});
        Colony colony;
        colony.planet = where;
        colony.owner = empire.id;
        colony.population.push_back(PopulationGroup{empire.id, 1000});
        state.colonies[static_cast<std::size_t>(where.value)] = std::move(colony);
    }
}

std::uint8_t treatyOf(GameState const& state, EmpireId from, EmpireId toward) {
    return state.empires[static_cast<std::size_t>(from.value)].relations[static_cast<std::size_t>(toward.value)]
        .treaty;
}

TEST(DiplomacyGame, TeamMatesAllyAndDeclareWarOnTheHumans) {
    GameState state = turnState({kComputer, kComputer, kHuman});
    state.options.team_mode = true;
    settle(state);
    meet(state);
    std::size_t computerMessages = 0;
    for (std::int32_t turn = 0; turn < 4; ++turn) {
        // Nothing here lets them see each other: they stay in touch by hand.
        meet(state);
        EmpireOrders const none[] = {EmpireOrders{kPlayer, static_cast<std::uint32_t>(state.turn), {}}};
        TurnResult const result = processTurn(turnRules(), state, none, TurnOptions{});
        ASSERT_TRUE(result.refusals.empty()) << result.refusals.front().text;
        for (Message const& message : state.messages) {
            if (message.from_empire != kPlayer && !message.text.empty()) ++computerMessages;
        }
    }
    EXPECT_GT(computerMessages, 0U);
    // Proposed on the first turn, answered two turns on, as the simultaneous
    // answer window has it, and enacted on delivery.
    EXPECT_EQ(treatyOf(state, kFirst, kSecond), static_cast<std::uint8_t>(Treaty::Partnership));
    EXPECT_EQ(treatyOf(state, kSecond, kFirst), static_cast<std::uint8_t>(Treaty::Partnership));
    for (EmpireId const computer : {kFirst, kSecond}) {
        EXPECT_EQ(treatyOf(state, computer, kPlayer), static_cast<std::uint8_t>(Treaty::War));
    }
}

TEST(DiplomacyGame, InPlayerTurnsTheyAnswerWithinTheRound) {
    // The human at the end stops the game after each round.
    GameState state = turnState({kComputer, kComputer, kHuman}, false);
    state.options.team_mode = true;
    settle(state);
    meet(state);
    ASSERT_TRUE(advanceLiveGame(turnRules(), state, LiveOptions{}, nullptr).refusals.empty());
    for (std::int32_t round = 0; round < 2; ++round) {
        meet(state);
        TurnResult const result = endLiveTurn(turnRules(), state, kPlayer, LiveOptions{}, nullptr);
        ASSERT_TRUE(result.refusals.empty()) << result.refusals.front().text;
    }
    EXPECT_EQ(treatyOf(state, kFirst, kSecond), static_cast<std::uint8_t>(Treaty::Partnership));
    for (EmpireId const computer : {kFirst, kSecond}) {
        EXPECT_EQ(treatyOf(state, computer, kPlayer), static_cast<std::uint8_t>(Treaty::War));
    }
}

TEST(DiplomacyGame, AScriptHandingBackBuiltInMessagesLosesTheMinisterMark) {
    GameState state = turnState({kComputer, kHuman});
    state.options.team_mode = true;
    meet(state);
    state.empires[0].computer_player.kind = ComputerPlayerKind::Script;
    TurnContext context(turnRules(), state);
    Log log;
    FakePlayers players(log, nullptr);
    std::vector<cmd::Command> planned;
    // The script asks for the built-in plan and hands every command back.
    players.plans = [&](TurnContext& turn, EmpireId empire, PlanCall call, ApplyFunction const& apply) {
        planned = builtInPlan(turn, empire, call, ai::kAllAreas);
        for (cmd::Command const& command : planned) static_cast<void>(apply(command));
        return true;
    };
    context.players = &players;
    std::vector<cmd::Command> admitted;
    bool const asked = context.askPlayers(kFirst, PlanCall::Politics, [&](cmd::Command const& command) {
        admitted.push_back(command);
        return CommandResult::success();
    });
    ASSERT_TRUE(asked);
    auto const messages = [](std::vector<cmd::Command> const& commands) {
        std::vector<cmd::SendMessage> found;
        for (cmd::Command const& command : commands) {
            if (auto const* send = std::get_if<cmd::SendMessage>(&command)) found.push_back(*send);
        }
        return found;
    };
    std::vector<cmd::SendMessage> const built = messages(planned);
    std::vector<cmd::SendMessage> const handedBack = messages(admitted);
    ASSERT_FALSE(built.empty());
    ASSERT_EQ(handedBack.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_TRUE(built[i].minister);
        EXPECT_FALSE(handedBack[i].minister);
        EXPECT_EQ(handedBack[i].message, built[i].message);
    }
}

}  // namespace
}  // namespace vastrel::game::testing
