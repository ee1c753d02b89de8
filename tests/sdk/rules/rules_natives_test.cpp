// The natives of "_vastrel_rules" over a sample game without interpreter:
// the wrapper's argument rules, each native's checks in order, what each
// charges the running call, and the draws on the game's generator.

#include "sdk/rules/rules_natives.h"

#include "game/queries/ability_value.h"
#include "game/rules/rules.h"
#include "game/support/sample_states.h"
#include "game/turn/turn_context.h"
#include "script/interpreter.h"
#include "script/preview.h"
#include "../scripted_rules_host.h"
#include "sdk/rules/mod_data.h"
#include "sdk/queries/queries.h"
#include "sdk/rules/rules_engine.h"
#include "sdk/rules/rules_value.h"
#include "sdk/views/snapshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::sdk::detail {
namespace {

using namespace rulestest;

// Keeps every charge the natives make.
class ChargedHost : public ScriptedHost {
public:
    // One entry is kept per addBudget() call, in order, so comparing the whole vector checks the
    // number of charges as well as their size. The entries pile up over a test, so a test that
    // looks at single calls clears the vector between them.
    std::vector<std::int64_t> charges;
    void addBudget(std::int64_t units) override { charges.push_back(units); }
};

Value map(Value::Map entries) { return Value(std::move(entries)); }

class RulesNativesTest : public ::testing::Test {
protected:
    // The initialisers depend on the order in which the members are declared: state_ is built from
    // *rules_, and context_ takes both. The engine is made last, in the body, because it also
    // needs the package list and the host.
    RulesNativesTest()
        : rules_(game::testing::sampleStateRules()),
          state_(game::testing::SampleStateBuilder(187).build(*rules_, game::testing::SampleSizes{})),
          context_(*rules_, state_) {
        mods::Package package = rulesPackage("tuner");
        // The option test leans on these two numbers: a stored value above 10 is answered as 10,
        // and with nothing stored the answer is 5.
        mods::OptionDecl speed;
        speed.name = "speed";
        speed.max = 10;
        speed.defaultValue = 5;
        package.manifest.rules.options.push_back(speed);
        // The package has to be in its final place before the engine is made, because the engine
        // is given the address of packages_[0]. A later push_back could move the element and leave
        // that pointer dangling.
        packages_.push_back(std::move(package));
        engine_ = std::make_unique<RulesEngine>(*rules_, state_, std::vector<mods::Package const*>{&packages_[0]},
                                                true, host_);
    }

    // The native's answer within a hook call, through the wrapper.
    Value call(std::string name, std::vector<Value> arguments) {
        // The scope stays open until the native's answer has been made and also closes when the
        // native throws, so a refusal in one call leaves no call open for the next.
        RulesEngine::CallScope const scope(*engine_, call_);
        return RulesNative(*engine_, std::move(name))(arguments);
    }
    // Wraps a lone value into a list of one. Passing an empty vector instead picks the overload
    // above and calls the native with no argument at all.
    Value call(std::string name, Value argument) { return call(std::move(name), std::vector<Value>{std::move(argument)}); }

    // "Type: message" of the refusal, or "answered" when there was none.
    std::string refusal(std::string name, std::vector<Value> arguments, bool inCall = true) {
        // Only script::NativeError counts as a refusal. An exception of another type passes
        // through and fails the test, rather than being turned into a text that might be compared.
        try {
            // With inCall false the native is invoked without a CallScope, which is the one
            // difference between the two branches.
            if (inCall) {
                (void)call(std::move(name), std::move(arguments));
            } else {
                (void)RulesNative(*engine_, std::move(name))(arguments);
            }
        } catch (script::NativeError const& error) {
            return error.type() + ": " + error.what();
        }
        // This cannot be mistaken for a refusal, which has a colon after its type, so a native
        // that answers unexpectedly shows up as a plain mismatch in EXPECT_EQ.
        return "answered";
    }
    std::string refusal(std::string name, Value argument) {
        return refusal(std::move(name), std::vector<Value>{std::move(argument)});
    }

    // Keep rules_ ahead of state_ and context_, which are built from it. Members are destroyed in
    // reverse order, so engine_, declared after the things it was given, goes before them.
    std::shared_ptr<game::Rules const> rules_;
    std::vector<mods::Package> packages_;
    game::GameState state_;
    game::TurnContext context_;
    ChargedHost host_;
    std::unique_ptr<RulesEngine> engine_;
    // The same call is used by each call() in a test. It points at this fixture's own context_, so
    // changes a test makes to state_ are seen through it.
    RulesCall call_{&context_, 0, "hook", "turn_start"};
};

TEST_F(RulesNativesTest, OutsideARulesCallEveryNativeRaisesRuntimeError) {
    // Going through the list of names itself means that a native added to the list is covered here
    // without a change to the test.
    for (std::string_view const name : kRulesNativeNames) {
        // Inside a call an empty map is wrong for some natives: effect, for one, answers it with a
        // TypeError about 'name'. Getting the RuntimeError for all of them shows that the check
        // for a running call comes before the checks of the arguments.
        EXPECT_EQ(refusal(std::string(name), {map({})}, false),
                  "RuntimeError: the engine answers rules scripts only while it runs one of their functions")
            << name;
    }
    EXPECT_TRUE(host_.charges.empty());
}

TEST_F(RulesNativesTest, TheWrapperAndTheDispatcherRefuseBeforeAnyWork) {
    struct Case {
        char const* name;
        std::vector<Value> arguments;
        char const* refused;
    };
    // The first case passes the wrapper: a call without arguments is taken like an empty map, so
    // it is read itself that misses 'what'. Two arguments, a number and a text are stopped by the
    // wrapper, and the last case has a proper map but a name the dispatcher does not know.
    std::vector<Case> const cases{
        {"read", {}, "TypeError: read: 'what' should be what to read"},
        {"rules", {map({}), map({})}, "TypeError: _vastrel_rules.rules takes one argument"},
        {"effect", {Value(5)}, "TypeError: _vastrel_rules.effect takes a map"},
        {"random", {Value("below")}, "TypeError: _vastrel_rules.random takes a map"},
        {"teleport", {map({})}, "ValueError: 'teleport' is not one of the rules' functions"},
    };
    for (Case const& c : cases) EXPECT_EQ(refusal(c.name, c.arguments), c.refused) << c.name;
    // The random case matters here. That native charges 10 before it looks at its map, so an empty
    // list proves the wrapper refused the text before the native began.
    EXPECT_TRUE(host_.charges.empty());
}

TEST_F(RulesNativesTest, ReadAnswersThePartsOfTheWholeViewAndChargesFivePerNode) {
    // The expected values come from the same view helpers called directly, over a view with the
    // whole option set, so the test compares the native with the helpers and not with numbers
    // written out by hand.
    Perspective const view(*rules_, state_, 0xFFFF'FFFFu, Perspective::Options{.whole = true});
    // back() on an empty vector is undefined, so the test has to stop here if the sample has no
    // vehicles.
    ASSERT_FALSE(state_.vehicles.empty());
    std::int64_t const vehicle = state_.vehicles.back().id.value;
    struct Case {
        Value argument;
        Value expected;
    };
    // Asking for something that does not exist is no error: an unknown id and an unknown 'what'
    // both answer null. Only a value of the wrong kind is refused, as the two checks after the
    // loop show.
    std::vector<Case> const cases{
        {map({{"what", Value("game")}}), readSection(view, "game")},
        {map({{"what", Value("vehicle")}, {"id", Value(vehicle)}}), readObject(view, "vehicle", vehicle)},
        {map({{"what", Value("vehicle")}, {"id", Value(-1)}}), Value()},
        {map({{"what", Value("view")}}), snapshot(view)},
        {map({{"what", Value("nonsense")}}), Value()},
        // The empire of id -1 does not exist: null, not an empty map.
        {map({{"what", Value("mod_data")}, {"kind", Value("empire")}}), Value()},
        {map({{"what", Value("mod_data")}, {"kind", Value("game")}}), map({})},
    };
    for (Case const& c : cases) {
        host_.charges.clear();
        Value const answer = call("read", c.argument);
        EXPECT_EQ(answer, c.expected) << script::preview(c.argument, 80);
        // The charge follows the size of the answer: an answer of 7 nodes costs 35. A null answer
        // is charged by its own node count in the same way, and the list of one entry shows that
        // it is charged once.
        EXPECT_EQ(host_.charges, (std::vector<std::int64_t>{5 * static_cast<std::int64_t>(answer.nodeCount())}));
    }
    // Without this the vehicle case could pass by comparing null with null.
    EXPECT_FALSE(readObject(view, "vehicle", vehicle).isNull());
    EXPECT_EQ(refusal("read", map({{"what", Value("mod_data")}, {"kind", Value(3)}})),
              "TypeError: read: 'kind' should be game, empire, colony or vehicle");
    EXPECT_EQ(refusal("read", map({{"what", Value(true)}})), "TypeError: read: 'what' should be what to read");
}

TEST_F(RulesNativesTest, ReadSeesWhatChangedSinceTheLastRead) {
    // The value is written straight into the state after the engine was made, so the read can only
    // find it by looking at the state as it is now.
    ASSERT_EQ(setModData(state_, "tuner", "game", -1, map({{"n", Value(1)}})), "");
    Value const argument = map({{"what", Value("mod_data")}, {"kind", Value("game")}});
    EXPECT_EQ(call("read", argument), map({{"n", Value(1)}}));
    Value const game = call("read", map({{"what", Value("game")}}));
    // Nothing but the turn changes between the two reads, so an answer kept from the first one
    // would compare equal and fail the check.
    state_.turn += 1;
    EXPECT_NE(call("read", map({{"what", Value("game")}})), game);
}

TEST_F(RulesNativesTest, TheRulesValueIsMadeOnceAndChargedEveryCall) {
    // rules takes no argument or an empty map, and both forms must lead to the same stored
    // description.
    Value const first = call("rules", std::vector<Value>{});
    Value const second = call("rules", map({}));
    EXPECT_EQ(first, describeRules(*rules_));
    // One description shared by both answers.
    EXPECT_EQ(&first.map(), &second.map());
    std::int64_t const charge = 5 * static_cast<std::int64_t>(first.nodeCount());
    // Sharing the description saves the work of making it but not the price: the second call pays
    // for all the nodes again.
    EXPECT_EQ(host_.charges, (std::vector<std::int64_t>{charge, charge}));
}

TEST_F(RulesNativesTest, AQueryRunsOverTheWholeGameAndRefusalsAreValueErrors) {
    Value const args = map({{"origin", Value(0)}, {"destination", Value(1)}});
    // Runs the same query without the native, over the same whole view, to get the expected
    // answer.
    QueryResult const direct =
        Queries(Perspective(*rules_, state_, 0xFFFF'FFFFu, Perspective::Options{.whole = true})).run("path", args);
    ASSERT_TRUE(direct) << direct.error().text();
    Value const answer = call("query", map({{"name", Value("path")}, {"args", args}}));
    EXPECT_EQ(answer, direct.value());
    // The price is 20 per node of the answer plus a flat 20'000, so an answer of 3 nodes would
    // cost 20'060.
    EXPECT_EQ(host_.charges, (std::vector<std::int64_t>{20 * static_cast<std::int64_t>(answer.nodeCount()) + 20'000}));

    host_.charges.clear();
    EXPECT_EQ(refusal("query", map({{"name", Value("teleport")}})), "ValueError: 'teleport' is not a query");
    // The expected text is taken from running the query directly with the same wrong arguments, so
    // the test holds the native to passing the query's own message on unchanged.
    EXPECT_EQ(refusal("query", map({{"name", Value("path")}, {"args", Value(7)}})),
              "ValueError: " + Queries(Perspective(*rules_, state_, 0xFFFF'FFFFu, {.whole = true}))
                                   .run("path", Value(7))
                                   .error()
                                   .text());
    EXPECT_EQ(refusal("query", map({})), "TypeError: query: 'name' should be the query's name");
    // None of the three refusals is charged, not even the one that came from the query itself. A
    // query is paid for only when it answers, unlike random and ability, which charge first.
    EXPECT_TRUE(host_.charges.empty());
}

TEST_F(RulesNativesTest, TheRandomDrawsComeFromTheGamesGenerator) {
    struct Case {
        char const* label;
        Value argument;
        int draws;  // of the generator's raw outputs, at least
        Value answer;
    };
    game::RandomState const start = state_.random_state;
    // Each expected draw is made on a copy of the starting state, so working out the table leaves
    // the game's generator where it was.
    auto drawn = [&](auto draw) {
        game::RandomState copy = start;
        return draw(copy);
    };
    // Two kinds of certain answer behave differently. A range with a single possible value (below
    // 1, or 5 to 5) takes nothing from the generator, while a chance of 0 or 100 still takes one
    // output.
    std::vector<Case> const cases{
        {"below 1", map({{"op", Value("below")}, {"n", Value(1)}}), 0, Value(0)},
        {"below 6", map({{"op", Value("below")}, {"n", Value(6)}}), 1,
         Value(static_cast<std::int64_t>(drawn([](game::RandomState& r) { return r.below(6); })))},
        {"range 5 to 5", map({{"op", Value("range")}, {"a", Value(5)}, {"b", Value(5)}}), 0, Value(5)},
        {"range -3 to 3", map({{"op", Value("range")}, {"a", Value(-3)}, {"b", Value(3)}}), 1,
         Value(drawn([](game::RandomState& r) { return r.uniform(std::int64_t{-3}, std::int64_t{3}); }))},
        {"chance 0", map({{"op", Value("chance")}, {"percent", Value(0)}}), 1, Value(false)},
        {"chance 100", map({{"op", Value("chance")}, {"percent", Value(100)}}), 1, Value(true)},
    };
    for (Case const& c : cases) {
        // The expected answers were worked out from this state, so each case has to begin from it
        // again.
        state_.random_state = start;
        host_.charges.clear();
        EXPECT_EQ(call("random", c.argument), c.answer) << c.label;
        // The price is a flat 10, whether or not the generator is used.
        EXPECT_EQ(host_.charges, (std::vector<std::int64_t>{10})) << c.label;
        // The starting state moved on by exactly one raw output, which is what a chance must leave
        // behind. For below and range the test asks only that the state moved, since they may take
        // more than one output.
        game::RandomState once = start;
        (void)once.next();
        if (c.draws == 0) {
            EXPECT_EQ(state_.random_state, start) << c.label;
        } else if (std::string_view(c.label).starts_with("chance")) {
            EXPECT_EQ(state_.random_state, once) << c.label;
        } else {
            EXPECT_NE(state_.random_state, start) << c.label;
        }
    }
}

TEST_F(RulesNativesTest, TheWidestRangesDrawWithoutOverflow) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < 200; ++i) {
        // Copied before the draw, so that next() on the copy gives the same raw output the native
        // is about to use. The state is not reset in the loop, so each round tests new outputs.
        game::RandomState before = state_.random_state;
        // This range has 2^64 values, a count that does not fit in 64 bits. The expected sum wraps
        // as unsigned: a raw output of 0 gives the lowest value, and a raw output of 2^63 wraps
        // round to 0.
        Value const whole = call("random", map({{"op", Value("range")}, {"a", Value(lowest)}, {"b", Value(highest)}}));
        // The whole 64-bit range is the lowest value plus one raw output.
        EXPECT_EQ(whole, Value(static_cast<std::int64_t>(before.next() + (std::uint64_t{1} << 63))));
        // From the lowest value to 0 there are 2^63 + 1 values, more than a signed 64-bit number
        // can count. A mistake in the span would show as an answer above 0; the lower bound needs
        // no check.
        Value const lower = call("random", map({{"op", Value("range")}, {"a", Value(lowest)}, {"b", Value(0)}}));
        ASSERT_TRUE(lower.isInt());
        EXPECT_LE(lower.asInt(), 0);
    }
}

TEST_F(RulesNativesTest, RandomRefusalsAreChargedFirst) {
    game::RandomState const start = state_.random_state;
    struct Case {
        Value argument;
        char const* refused;
    };
    // A number out of range is a ValueError and a value that is not a whole number a TypeError. A
    // bool does not pass for a number, and a missing key gets the same words as a wrong type.
    std::vector<Case> const cases{
        {map({{"op", Value("below")}, {"n", Value(0)}}), "ValueError: game.rng.below(n): n should be at least 1"},
        {map({{"op", Value("below")}, {"n", Value(true)}}), "TypeError: random: 'n' should be a whole number"},
        {map({{"op", Value("below")}}), "TypeError: random: 'n' should be a whole number"},
        {map({{"op", Value("range")}, {"a", Value(6)}, {"b", Value(5)}}),
         "ValueError: game.rng.range(6, 5): the range is empty"},
        {map({{"op", Value("range")}, {"b", Value(5)}}), "TypeError: random: 'a' should be a whole number"},
        {map({{"op", Value("chance")}, {"percent", Value("half")}}),
         "TypeError: random: 'percent' should be a whole number"},
        {map({{"op", Value("roll")}}), R"(ValueError: random: 'op' should be "below", "range" or "chance")"},
        {map({}), R"(ValueError: random: 'op' should be "below", "range" or "chance")"},
    };
    for (Case const& c : cases) {
        host_.charges.clear();
        EXPECT_EQ(refusal("random", c.argument), c.refused);
        EXPECT_EQ(host_.charges, (std::vector<std::int64_t>{10})) << c.refused;
    }
    // Checked once after all the cases: a refused draw is paid for but must not move the
    // generator, or a script's mistake would change the game's later draws.
    EXPECT_EQ(state_.random_state, start);
}

TEST_F(RulesNativesTest, AnOptionIsTheCallingModsOwnHeldToItsRange) {
    // 12 is above the declared maximum of 10, so the native answers 10 and not the stored number.
    state_.options.mod_options = {game::ModOption{"tuner", "speed", 12}};
    EXPECT_EQ(call("option", map({{"name", Value("speed")}})), Value(10));
    state_.options.mod_options.clear();
    EXPECT_EQ(call("option", map({{"name", Value("speed")}})), Value(5));
    // Names are compared with their case, so 'Speed' does not find 'speed'.
    EXPECT_EQ(refusal("option", map({{"name", Value("Speed")}})), "KeyError: the mod tuner declares no option 'Speed'");
    EXPECT_EQ(refusal("option", map({})), "TypeError: option: 'name' should be the option's name");
    // The list was not cleared during this test, so it shows that answers and refusals of option
    // alike cost nothing.
    EXPECT_TRUE(host_.charges.empty());
}

TEST_F(RulesNativesTest, AnAbilityIsLookedUpAfterItsChargeAndItsFailuresAreValueErrors) {
    ASSERT_FALSE(rules_->vehicleSizes.empty());
    Value const known = call("ability", map({{"kind", Value("hull")}, {"id", Value(0)}, {"name", Value("Supply Storage")}}));
    auto const direct = game::abilityValue(*rules_, state_, "hull", 0, "Supply Storage");
    ASSERT_TRUE(direct) << direct.error();
    // The direct result has two layers: an outer error for a lookup that fails, and an inner value
    // that may be absent. The native answers an absent value as null and does not refuse it.
    EXPECT_EQ(known, direct.value() ? Value(*direct.value()) : Value());
    EXPECT_EQ(host_.charges, (std::vector<std::int64_t>{100}));

    struct Case {
        Value argument;
        std::string refused;
    };
    // An id of -1 is a whole number, so it passes the type check and reaches the lookup as the
    // largest unsigned 64-bit number. That is why the last expected text is made with max().
    std::vector<Case> const cases{
        {map({{"kind", Value("hull")}, {"id", Value(0)}}), "TypeError: ability: 'name' and 'kind' should be text"},
        {map({{"kind", Value("hull")}, {"name", Value("x")}, {"id", Value(true)}}),
         "TypeError: ability: 'id' should be a whole number"},
        {map({{"kind", Value("spaceship")}, {"id", Value(0)}, {"name", Value("Supply Storage")}}),
         "ValueError: " + game::abilityValue(*rules_, state_, "spaceship", 0, "Supply Storage").error()},
        {map({{"kind", Value("hull")}, {"id", Value(-1)}, {"name", Value("Supply Storage")}}),
         "ValueError: " + game::abilityValue(*rules_, state_, "hull", std::numeric_limits<std::uint64_t>::max(),
                                             "Supply Storage")
                              .error()},
    };
    for (Case const& c : cases) {
        host_.charges.clear();
        EXPECT_EQ(refusal("ability", c.argument), c.refused);
        // Even an argument of the wrong type costs 100, because the charge comes before the
        // checks.
        EXPECT_EQ(host_.charges, (std::vector<std::int64_t>{100})) << c.refused;
    }
}

TEST_F(RulesNativesTest, AnEffectOfNoNameIsRefusedAndAnUnknownOneChargedOnce) {
    EXPECT_EQ(refusal("effect", map({{"args", map({})}})), "TypeError: effect: 'name' should be the effect's name");
    EXPECT_TRUE(host_.charges.empty());
    // With a name given, the 1'000 is charged before the name is looked up, so an unknown effect
    // costs as much as this; without a name nothing is charged.
    EXPECT_EQ(refusal("effect", map({{"name", Value("teleport")}, {"args", Value()}})),
              "ValueError: fx has no effect 'teleport'");
    EXPECT_EQ(host_.charges, (std::vector<std::int64_t>{1'000}));
}

TEST_F(RulesNativesTest, TheNativesAreAddedInOrderAndARefusedAdditionIsReported) {
    auto created = script::Interpreter::create(script::Interpreter::Options{});
    ASSERT_TRUE(created) << created.error().text();
    script::Interpreter interpreter = std::move(created).value();
    // Takes one of the names beforehand, so that addNatives() meets a name in use partway through
    // its list.
    ASSERT_TRUE(interpreter.addFunction("_vastrel_rules", "random", [](std::span<Value const>) { return Value(); }));
    std::optional<std::string> const problem = engine_->addNatives(interpreter);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(*problem, "the rules' native functions could not be added: Usage: '_vastrel_rules.random' exists already");
    // read and effect came first and stay.
    for (std::string_view const name : {"read", "effect"}) {
        // Adding a name a second time fails, so a failure here proves that the engine had already
        // added it.
        EXPECT_FALSE(interpreter.addFunction("_vastrel_rules", name, [](std::span<Value const>) { return Value(); }))
            << name;
    }
    // This name is still free, so the additions stopped at the refused one and did not skip over
    // it.
    EXPECT_TRUE(interpreter.addFunction("_vastrel_rules", "ability", [](std::span<Value const>) { return Value(); }));
}

}  // namespace
}  // namespace vastrel::sdk::detail
