/*
 * Checks how a player session turns the answers of a computer player into commands, decisions and
 * refusals. The callPlayer hook of the fixture stands in for the player: it records the request
 * and the refusals waiting for that empire, then hands out the next prepared response. A test
 * fills that queue, calls the session directly or through a turn context, and compares what was
 * applied, sent and reported. A refusal becomes visible one request late, because it travels with
 * the empire's next call.
 */
#include "sdk/sessions/player_session.h"

#include "game/commands/records/empire_commands.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "sdk/codec/command_codec.h"
#include "sdk/codec/turn_codec.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

using script::Value;

Value map(std::initializer_list<std::pair<char const*, Value>> entries) {
    Value result{Value::Map{}};
    for (auto const& [key, value] : entries) result.set(key, value);
    return result;
}

// Wraps a reply the way questions expect it. A null Value in here means the player answered null,
// which differs from a map without the key and from no response at all; QuestionsCheckTheirAnswers
// tries all three.
Value answer(Value value) { return map({{"answer", std::move(value)}}); }

// Holds copies, so that a test can look at a request after the call that carried it has returned.
struct SentRequest {
    std::int32_t empire;
    std::string call;
    Value args;
};

// A computer player of scripted responses, one per request in order; past
// the end it gives nothing.
class SessionTest : public ::testing::Test {
protected:
    SessionTest() : rules_(ruleset::Ruleset{}, std::filesystem::path{}) {
        for (int i = 0; i < 3; ++i) {
            game::Empire empire;
            empire.kind = game::kEmpireComputer;
            empire.computer_player.kind = game::ComputerPlayerKind::Script;
            empire.computer_player.mod = "tester";
            empire.computer_player.player = "basic";
            // These names are the choices offered by the colony_type request, and an answer has to
            // match one of them exactly.
            empire.colony_types = {"Mining", "Farming"};
            state_.empires.push_back(empire);
        }
    }

    // The hooks point back to the fixture, so the session must not outlive it. The tests keep it
    // in a local variable, which is destroyed earlier.
    std::unique_ptr<game::Players> makeSession() {
        SessionHooks hooks;
        hooks.callPlayer = [this](PlayerRequest const& request, EmpireSession& empire) -> std::optional<Value> {
            sent.push_back(SentRequest{request.empire.value, std::string(request.call), request.args});
            // Copied before the response is given, so it shows what earlier calls left for this
            // empire and nothing from the present one.
            waitingRefusals = empire.refused;
            // An empty queue and a queued nullopt mean the same to the session: the player gave no
            // response.
            if (responses.empty()) return std::nullopt;
            std::optional<Value> next = responses.front();
            responses.pop_front();
            return next;
        };
        // Joins the call and the text into one string, such as "enter_sector: the answer should be
        // ...", which the tests compare whole.
        hooks.reportFailure = [this](game::TurnContext&, game::EmpireId, std::string_view call,
                                     std::string const& text) { failures.push_back(std::string(call) + ": " + text); };
        return makePlayerSession(rules_, state_, nullptr, std::move(hooks));
    }

    game::Rules rules_;
    game::GameState state_;
    std::deque<std::optional<Value>> responses;
    std::vector<SentRequest> sent;
    std::vector<std::string> failures;
    Value waitingRefusals;
};

Value emailCommand(std::string email) { return commandToValue(game::cmd::SetEmail{std::move(email)}); }

TEST_F(SessionTest, PlansApplyEachCommandAndKeepTheRefusals) {
    auto session = makeSession();
    game::TurnContext context(rules_, state_);
    context.players = session.get();
    std::vector<std::string> applied;
    game::ApplyFunction const apply = [&](game::cmd::Command const& command) {
        // The e-mail text serves as a label that shows which command arrived. std::get would throw
        // if a command of another kind got here.
        auto const& email = std::get<game::cmd::SetEmail>(command).email;
        applied.push_back(email);
        return email == "b" ? game::CommandResult::refused("not now") : game::CommandResult::success();
    };

    // An empty list is still an answer, so plan returns true and the built-in player does not step
    // in.
    responses.push_back(map({{"commands", Value(Value::List{})}}));
    EXPECT_TRUE(session->plan(context, game::EmpireId{0}, game::PlanCall::Orders, apply));
    EXPECT_TRUE(applied.empty());
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].call, "orders");

    Value undecodable = map({{"kind", Value("no_such_command")}});
    // The places are a = 0, b = 1, the undecodable one = 2 and c = 3. Place 1 is refused by the
    // apply function and place 2 by the decoder, and neither stops c from being applied.
    responses.push_back(
        map({{"commands", Value(Value::List{emailCommand("a"), emailCommand("b"), undecodable, emailCommand("c")})}}));
    EXPECT_TRUE(session->plan(context, game::EmpireId{0}, game::PlanCall::Economy, apply));
    EXPECT_EQ(applied, (std::vector<std::string>{"a", "b", "c"}));

    // No response: the built-in player plans; the request carried the
    // refusals of the call before.
    EXPECT_FALSE(session->plan(context, game::EmpireId{0}, game::PlanCall::Politics, apply));
    // The hook stored this during the politics request, so it holds the two refusals of the
    // economy call, with places counted from zero in the player's own list.
    ASSERT_TRUE(waitingRefusals.isList());
    ASSERT_EQ(waitingRefusals.list().size(), 2U);
    EXPECT_EQ(waitingRefusals.list()[0].find("index")->asInt(), 1);
    EXPECT_EQ(waitingRefusals.list()[0].find("reason")->asString(), "not now");
    EXPECT_EQ(waitingRefusals.list()[1].find("index")->asInt(), 2);
}

TEST_F(SessionTest, ScriptAndBotCommandsEnterThroughAdmission) {
    state_.empires[1].computer_player = game::ComputerPlayer{game::ComputerPlayerKind::External, {}, {}, 4};
    auto session = makeSession();
    game::TurnContext context(rules_, state_);
    context.players = session.get();
    int applied = 0;
    game::ApplyFunction const apply = [&](game::cmd::Command const&) {
        ++applied;
        return game::CommandResult::success();
    };
    for (std::int32_t empire : {0, 1}) {
        responses = {map({{"commands", Value(Value::List{emailCommand("x@example.org")})}})};
        // The call goes through the context and not straight to plan. In the test above plan
        // passed the same kind of command on to the apply function; here it is refused before
        // that, and the call still counts as answered.
        EXPECT_TRUE(context.askPlayers(game::EmpireId{empire}, game::PlanCall::Orders, apply));
        // Read while the request was made, before its command was refused. It is null or an empty
        // list, so null is tested first.
        ASSERT_TRUE(waitingRefusals.isNull() || waitingRefusals.list().empty());
    }
    EXPECT_EQ(applied, 0);
    // The list is not cleared between the rounds, so it holds one refusal for each empire, in the
    // order they were asked.
    ASSERT_EQ(context.refusals.size(), 2U);
    EXPECT_EQ(context.refusals[0].empire, game::EmpireId{0});
    EXPECT_EQ(context.refusals[1].empire, game::EmpireId{1});
}

TEST(RefusalRecordTest, HoldsPlaceElementAndReason) {
    Value record = refusalRecord(1, Value("x"), "not now");
    ASSERT_NE(record.find("index"), nullptr);
    EXPECT_EQ(record.find("index")->asInt(), 1);
    EXPECT_EQ(record.find("command")->asString(), "x");
    EXPECT_EQ(record.find("reason")->asString(), "not now");
}

TEST_F(SessionTest, QuestionsCheckTheirAnswers) {
    auto session = makeSession();
    game::TurnContext context(rules_, state_);
    context.players = session.get();
    game::EmpireId const empire{1};
    game::ObjectId const planet{7};

    struct ColonyCase {
        std::optional<Value> response;
        std::optional<std::string> expected;
        bool failure;
    };
    // The first entry matches a choice. "mining" differs in case and 3 is not text, so both give
    // no choice and report a failure. Null, a map without an answer and no response also give no
    // choice, but they are a legitimate way to leave the decision and report nothing.
    std::vector<ColonyCase> const colonyCases = {
        {answer(Value("Mining")), "Mining", false},
        {answer(Value("mining")), std::nullopt, true},
        {answer(Value(3)), std::nullopt, true},
        {answer(Value()), std::nullopt, false},
        {Value(Value::Map{}), std::nullopt, false},
        {std::nullopt, std::nullopt, false},
    };
    for (ColonyCase const& c : colonyCases) {
        failures.clear();
        responses = {c.response};
        EXPECT_EQ(session->chooseColonyType(context, empire, planet, game::VehicleId::none()), c.expected);
        EXPECT_EQ(failures.size(), c.failure ? 1U : 0U);
    }
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().call, "colony_type");
    // An id of none is sent as null, so a script can tell a missing vehicle from a real one.
    EXPECT_TRUE(sent.back().args.find("vehicle")->isNull());
    EXPECT_EQ(sent.back().args.find("planet")->asInt(), 7);
    EXPECT_EQ(sent.back().args.find("choices")->list().size(), 2U);

    game::Location where;
    failures.clear();
    responses = {answer(Value(1))};
    // The number 1 is not taken for true. The fleet enters because that is the default after a bad
    // answer, and the failure below is what tells this apart from a real yes.
    EXPECT_TRUE(session->enterSector(context, empire, {game::VehicleId{3}}, where, {game::EmpireId{2}}));
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(failures[0], "enter_sector: the answer should be true, false or null, not 1");
    responses = {answer(Value())};
    EXPECT_TRUE(session->enterSector(context, empire, {}, where, {}));
    responses = {answer(Value(false))};
    EXPECT_FALSE(session->enterSector(context, empire, {}, where, {}));
    // The queue is empty by now, so this is the case of no response, which also lets the fleet
    // enter.
    EXPECT_TRUE(session->enterSector(context, empire, {}, where, {}));

    responses = {answer(Value(true))};
    // The last argument picks the reason sent along: false gives "order" here, and true gives
    // "attack" in the end-of-turn test.
    EXPECT_EQ(session->decideDecloak(context, empire, game::VehicleId::none(), planet, false), true);
    EXPECT_EQ(sent.back().call, "decloak");
    EXPECT_EQ(sent.back().args.find("object")->asInt(), 7);
    EXPECT_TRUE(sent.back().args.find("vehicle")->isNull());
    EXPECT_EQ(sent.back().args.find("reason")->asString(), "order");
}

TEST_F(SessionTest, BattleRoundsKeepDecodedOrdersAndReportRefusals) {
    auto session = makeSession();
    game::TurnContext context(rules_, state_);
    context.players = session.get();
    game::EmpireId const empire{2};
    game::combat::TacticalView view;

    Value good = encodeTacticalOrder(game::combat::TacticalOrder{});
    Value bad = map({{"kind", Value("no_such_order")}});
    // The good order has place 0 and the bad one place 1. One bad order does not spoil the answer:
    // the good one is kept and the bad one becomes a refusal.
    responses = {answer(map({{"orders", Value(Value::List{good, bad})}}))};
    auto orders = session->battleRound(context, empire, view);
    ASSERT_TRUE(orders.has_value());
    EXPECT_EQ(orders->size(), 1U);
    EXPECT_EQ(sent.back().call, "battle_round");
    EXPECT_NE(sent.back().args.find("battle"), nullptr);
    // The places here count the orders that were handed out, which is one. Place 0 is traced back
    // to place 0 of the player's list, while place 5 matches no order and is dropped.
    session->battleRoundResults(empire, {{0, "out of range"}, {5, "passed over"}});
    // This round is played only to make a request that carries the refusals. The decoder's comes
    // first because it was recorded first, then the battle's.
    responses = {std::nullopt};
    (void)session->battleRound(context, empire, view);
    ASSERT_TRUE(waitingRefusals.isList());
    ASSERT_EQ(waitingRefusals.list().size(), 2U);
    EXPECT_EQ(waitingRefusals.list()[0].find("index")->asInt(), 1);
    EXPECT_EQ(waitingRefusals.list()[1].find("index")->asInt(), 0);
    EXPECT_EQ(waitingRefusals.list()[1].find("reason")->asString(), "out of range");

    failures.clear();
    responses = {answer(map({{"orders", Value(5)}}))};
    EXPECT_FALSE(session->battleRound(context, empire, view).has_value());
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(failures[0], "battle_round: the answer should be {orders: [tactical orders]} or null");
}

TEST_F(SessionTest, EndTurnGoesToAskedEmpiresWithFewerThanThreeFailures) {
    auto session = makeSession();
    game::TurnContext context(rules_, state_);
    context.players = session.get();
    // Empire 0 asked, empire 1 asked and failed three times, empire 2 never asked.
    responses = {std::nullopt};
    (void)session->decideDecloak(context, game::EmpireId{0}, game::VehicleId{1}, game::ObjectId::none(), true);
    for (int i = 0; i < 3; ++i) {
        // Text is no valid answer to a yes or no question, so every round adds a failure, and the
        // third one reaches the limit.
        responses = {answer(Value("yes"))};
        (void)session->decideDecloak(context, game::EmpireId{1}, game::VehicleId{1}, game::ObjectId::none(), true);
    }
    EXPECT_EQ(sent.back().args.find("reason")->asString(), "attack");
    // Removes the questions from the record, so whatever is in it afterwards was sent by endTurn.
    sent.clear();
    session->endTurn(context);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].call, "end_session");
    EXPECT_EQ(sent[0].empire, 0);
}

TEST_F(SessionTest, TakesTheKeptAnswersAndEmptiesThemOnAttach) {
    // One kept answer is enough to see that attach takes the list out of the state.
    state_.player_notices.second.push_back(game::PlayerNotice{});
    auto session = makeSession();
    game::TurnContext context(rules_, state_);
    context.players = session.get();
    session->attach(context);
    EXPECT_TRUE(state_.player_notices.second.empty());
    EXPECT_TRUE(session->wantsBuiltInStart(game::EmpireId{0}));
    EXPECT_TRUE(session->wantsBuiltInStart(game::EmpireId::none()));
}

TEST(ClassicStatesTest, FollowTheDeclaredPlayer) {
    game::GameState state;
    state.empires.resize(3);
    for (game::Empire& empire : state.empires) {
        empire.computer_player.kind = game::ComputerPlayerKind::Script;
        empire.computer_player.mod = "tester";
    }
    state.empires[0].computer_player.player = "quiet";
    state.empires[1].computer_player.player = "basic";
    state.empires[2].computer_player.player = "missing";
    mods::Package package;
    package.manifest.id = "tester";
    mods::PlayerDecl quiet;
    quiet.name = "quiet";
    quiet.classicState = false;
    mods::PlayerDecl basic;
    basic.name = "basic";
    package.manifest.players = {quiet, basic};
    std::vector<mods::Package> packages{package};
    // "quiet" is declared without a classic state and gives 0. "basic" leaves the field at its
    // default and gives 1. "missing" is not declared by the mod and also gives 1, so an unknown
    // player is treated as classic.
    EXPECT_EQ(classicStates(state, packages), (std::vector<std::uint8_t>{0, 1, 1}));
}

}  // namespace
}  // namespace vastrel::sdk
