// The arguments of a mod's order as the client asks for them: the questions
// made from a declaration and its style, and the check of the answers,
// whose every accepted map the engine's own check of the command accepts
// too, so that the client never offers what the engine refuses.
#include "mods/order_arguments.h"

#include "game/support/sample_states.h"
#include "sdk/rules/mod_orders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::mods {
namespace {

using script::Value;

Value map(std::vector<script::Entry> entries) { return Value(Value::Map(std::move(entries))); }

// A bound left out keeps that side open, and the refusal messages print it as "any".
OrderArgDecl arg(std::string name, std::string type, std::optional<std::int64_t> min = {},
                 std::optional<std::int64_t> max = {}) {
    OrderArgDecl decl;
    decl.name = std::move(name);
    decl.type = std::move(type);
    decl.min = min;
    decl.max = max;
    return decl;
}

// The flag is set apart from the value because null can itself be a default, as for the fleet
// argument in the first test.
OrderArgDecl withDefault(OrderArgDecl decl, Value value) {
    decl.defaultValue = std::move(value);
    decl.hasDefault = true;
    return decl;
}

OrderDecl order(std::vector<OrderArgDecl> args) {
    OrderDecl decl;
    decl.name = "probe";
    decl.label = "Probe";
    decl.args = std::move(args);
    return decl;
}

TEST(ArgumentSteps, KindsLabelsAndChoicesFromTheDeclarationAndItsStyle) {
    // Two text arguments are declared so that one can stay typed text while the style turns the
    // other into a choice.
    OrderDecl const decl = order({arg("n", "int", 1, 9), arg("b", "bool"), arg("t", "text"), arg("pick", "text"),
                                  arg("e", "empire"), arg("d", "design"), arg("s", "system"), arg("o", "object"),
                                  arg("c", "colony"), arg("v", "vehicle"), withDefault(arg("f", "fleet"), Value())});
    OrderStyle style;
    style.mod = "walls";
    style.order = "probe";
    // The style lists b before n, so its entries must be matched by name and not by position. An
    // empty label falls back to the argument's name, and listed choices turn pick from Text into
    // Choice.
    style.arguments = {{"b", "", {}}, {"n", "Strength", {}}, {"pick", "Colour", {Value("red"), Value("blue")}}};

    std::vector<ArgumentStep> const steps = argumentSteps(decl, &style);
    // Fatal on a mismatch, since the loop uses one index for the steps, the declaration and the
    // expected rows.
    ASSERT_EQ(steps.size(), decl.args.size());
    struct Expected {
        ArgumentKind kind;
        std::string label;
        bool mayBeNone;
    };
    // Arguments that name a thing of the game may be none even without a declared default;
    // numbers, yes or no and texts may not. Five types share MapPick, so the step's type is what
    // still tells a fleet from a system.
    std::vector<Expected> const expected{
        {ArgumentKind::Number, "Strength", false}, {ArgumentKind::YesNo, "b", false},
        {ArgumentKind::Text, "t", false},          {ArgumentKind::Choice, "Colour", false},
        {ArgumentKind::Empire, "e", true},         {ArgumentKind::Design, "d", true},
        {ArgumentKind::MapPick, "s", true},        {ArgumentKind::MapPick, "o", true},
        {ArgumentKind::MapPick, "c", true},        {ArgumentKind::MapPick, "v", true},
        {ArgumentKind::MapPick, "f", true},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].name);
        EXPECT_EQ(steps[i].name, decl.args[i].name);
        EXPECT_EQ(steps[i].type, decl.args[i].type);
        EXPECT_EQ(steps[i].kind, expected[i].kind);
        EXPECT_EQ(steps[i].label, expected[i].label);
        EXPECT_EQ(steps[i].mayBeNone, expected[i].mayBeNone);
    }
    EXPECT_EQ(steps[0].min, 1);
    EXPECT_EQ(steps[0].max, 9);
    EXPECT_EQ(steps[3].choices, (std::vector<Value>{Value("red"), Value("blue")}));
    EXPECT_TRUE(steps[1].defaultValue.isNull());

    // Without a style an int is a number and a text is typed in.
    std::vector<ArgumentStep> const plain = argumentSteps(decl, nullptr);
    // The same declaration without a style keeps its types but loses the labels and choices.
    EXPECT_EQ(plain[0].kind, ArgumentKind::Number);
    EXPECT_EQ(plain[0].label, "n");
    EXPECT_EQ(plain[3].kind, ArgumentKind::Text);
    EXPECT_TRUE(plain[3].choices.empty());
    // The style still names three arguments here, but steps come from the declaration, so there
    // are none.
    EXPECT_TRUE(argumentSteps(order({}), &style).empty());
}

// A fleet of the giving empire in the sample game the engine checks against.
class OrderArguments : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so rules_ is ready when state_ is
    // built from it, and me_ and fleet_ have their values before the loop runs.
    OrderArguments() : state_(game::testing::buildTurnSample(rules_, game::testing::SampleSizes{}, 193)) {
        for (game::Fleet const& fleet : state_.fleets) {
            // Keeps the first fleet that me_ owns; a negative fleet_ means none has been found
            // yet.
            if (fleet.owner == me_ && fleet_ < 0) fleet_ = fleet.id.value;
        }
    }

    // The check sits here and not in the constructor because a fatal assertion needs a function it
    // can return from, and a failure here also keeps the test body from running.
    void SetUp() override { ASSERT_GE(fleet_, 0); }

    // Must stay declared before state_, whose initialiser uses it.
    game::Rules const& rules_ = *game::testing::sampleStateRules();
    game::GameState state_;
    game::EmpireId me_{0};
    std::int64_t fleet_ = -1;
};

struct CheckCase {
    char const* name;
    std::vector<OrderArgDecl> args;
    Value answers;
    // The rows spell out std::string for a problem because a Value can be made from text as well,
    // and the type held is what decides between refusal and acceptance.
    std::variant<std::string, Value> outcome;  // the problem, or the map
};

TEST_F(OrderArguments, AnswersCheckedAndEveryAcceptedMapAcceptedByTheEngine) {
    OrderArgDecl const fleet = arg("f", "fleet");
    OrderArgDecl const count = arg("n", "int", 1);
    // Arguments are checked before unknown keys, so a missing n is reported ahead of the extra x,
    // while a valid n with the fleet left out lets x be reported. Null counts as no answer: it
    // takes the default, stays null for a fleet, or is refused. Bounds are inclusive. Answers that
    // are a list count as an empty map, so t becomes "hi" and f null.
    std::vector<CheckCase> const cases{
        {"below the minimum", {count}, map({{"n", Value(0)}}), std::string("'n' should be 1 to any")},
        {"above a lone maximum", {arg("n", "int", {}, 10)}, map({{"n", Value(11)}}),
         std::string("'n' should be any to 10")},
        {"at both bounds", {arg("n", "int", 1, 10), arg("m", "int", 1, 10)}, map({{"n", Value(1)}, {"m", Value(10)}}),
         map({{"n", Value(1)}, {"m", Value(10)}})},
        {"a text for an int", {count}, map({{"n", Value("5")}}), std::string("'n' should be a whole number")},
        {"a number for a bool", {arg("b", "bool")}, map({{"b", Value(1)}}), std::string("'b' should be yes or no")},
        {"a number for a text", {arg("t", "text")}, map({{"t", Value(5)}}), std::string("'t' should be text")},
        {"a text for a fleet", {fleet}, map({{"f", Value("x")}}), std::string("'f' should name a fleet")},
        {"null with a default", {withDefault(arg("b", "bool"), Value(true))}, map({{"b", Value()}}),
         map({{"b", Value(true)}})},
        {"null without a default", {arg("b", "bool")}, map({{"b", Value()}}), std::string("'b' needs an answer")},
        {"a fleet left empty", {fleet}, map({}), map({{"f", Value()}})},
        {"an extra key after valid answers", {count, fleet}, map({{"n", Value(2)}, {"x", Value(1)}}),
         std::string("the order has no argument 'x'")},
        {"a missing answer before the extra key", {count, fleet}, map({{"x", Value(1)}}),
         std::string("'n' needs an answer")},
        {"no arguments, some answer", {}, map({{"n", Value(1)}}), std::string("the order has no argument 'n'")},
        {"no arguments, no answers", {}, map({}), map({})},
        {"answers that are no map", {withDefault(arg("t", "text"), Value("hi")), fleet}, Value(Value::List{Value(1)}),
         map({{"t", Value("hi")}, {"f", Value()}})},
    };
    for (CheckCase const& c : cases) {
        SCOPED_TRACE(c.name);
        OrderDecl const decl = order(c.args);
        ArgumentsResult const checked = checkOrderArguments(decl, c.answers);
        if (std::string const* const problem = std::get_if<std::string>(&c.outcome)) {
            ASSERT_FALSE(checked);
            EXPECT_EQ(checked.error(), *problem);
            // A refused answer has no map to hand to the engine, so the rest of the loop is for
            // accepted rows.
            continue;
        }
        ASSERT_TRUE(checked) << checked.error();
        EXPECT_EQ(checked.value(), std::get<Value>(c.outcome));
        // The command carries the checked map and not the raw answers, so filled-in defaults and
        // nulls are what the engine gets to judge.
        game::cmd::ModCommand const command =
            sdk::makeModCommand(sdk::ModOrderEntry{"walls", decl}, sdk::ThingRef{"self", -1}, checked.value());
        auto const engine = sdk::checkModOrder(rules_, state_, me_, decl, command);
        ASSERT_TRUE(engine) << engine.error();
        // Being accepted is not enough: a default that the engine filled in differently would show
        // up here.
        EXPECT_EQ(engine.value(), checked.value());
    }
}

TEST_F(OrderArguments, TheMapFollowsTheDeclarationWhateverTheOrderOfTheAnswers) {
    OrderDecl const decl =
        order({arg("n", "int", 1, 10), arg("f", "fleet"), arg("b", "bool"), arg("t", "text")});
    // The answers are given in a different order from the declaration, n last instead of first.
    // The fleet id is a real one owned by me_, because the engine's check is given both the state
    // and the empire.
    Value const answers =
        map({{"t", Value("go")}, {"f", Value(fleet_)}, {"b", Value(false)}, {"n", Value(4)}});
    ArgumentsResult const checked = checkOrderArguments(decl, answers);
    ASSERT_TRUE(checked) << checked.error();
    EXPECT_EQ(checked.value(),
              map({{"n", Value(4)}, {"f", Value(fleet_)}, {"b", Value(false)}, {"t", Value("go")}}));
    game::cmd::ModCommand const command =
        sdk::makeModCommand(sdk::ModOrderEntry{"walls", decl}, sdk::ThingRef{"self", -1}, checked.value());
    auto const engine = sdk::checkModOrder(rules_, state_, me_, decl, command);
    ASSERT_TRUE(engine) << engine.error();
    // The engine must return the map as the client made it, with the real fleet id unchanged.
    EXPECT_EQ(engine.value(), checked.value());
}

}  // namespace
}  // namespace vastrel::mods
