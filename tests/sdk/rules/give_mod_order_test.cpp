// A mod's order carried out by the rules engine over a scripted host: the
// refusals before any mod code runs, the mod's check and effect, and the
// failure policy of a turn.

#include "sdk/rules/rules_engine.h"

#include "game/support/sample_states.h"
#include "game/turn/turn_context.h"
#include "mods/manifest.h"
#include "../scripted_rules_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::sdk::detail {
namespace {

using namespace rulestest;
using game::cmd::ModCommand;

// Gives the orders of one declared mod to a RulesEngine and checks the result, the calls that
// reach the host and the failure count. An order has to pass the engine's own refusals, then the
// mod's order_check where one is registered, then its order function; a refusal or an error stops
// it at that step. The scripted host records the requests and answers them, so a test first sets
// its answers, then gives orders, then compares the recorded calls. State, package, host and
// engine are built anew for each test.
constexpr std::string_view kManifest =
    "[mod]\nid = \"walls\"\nname = \"Walls\"\nversion = \"1.0\"\napi = 1\n"
    "[rules]\n"
    "[[rules.orders]]\nname = \"rally\"\nlabel = \"Rally the fleet\"\napplies_to = \"fleet\"\n"
    "[[rules.orders.args]]\nname = \"speed\"\ntype = \"int\"\nmin = 1\nmax = 9\ndefault = 3\n"
    "[[rules.orders]]\nname = \"cheer\"\n"
    "[[rules.orders]]\nname = \"hush\"\n"
    "[[rules.orders]]\nname = \"wave\"\n";

// The order of the members matters: context_ is built from rules_ and state_, and engine_ comes
// after package_ and host_, which it goes on using, so that it is destroyed before them.
class GiveModOrderTest : public ::testing::Test {
protected:
    GiveModOrderTest()
        : state_(game::testing::buildTurnSample(rules_, game::testing::SampleSizes{}, 193)), context_(rules_, state_) {
        mods::ManifestResult read = mods::readManifest(kManifest, "mod.toml");
        // A manifest that cannot be read leaves the package's manifest empty without a report
        // here; the count of orders in SetUp then stops the test.
        if (read) package_.manifest = std::move(read).value();
        package_.holds = mods::kHoldsRules;
        package_.identity = freshIdentity();
        // The game's list of mods names the same id, version and identity as the package handed to
        // the engine.
        state_.mods.push_back(mods::ModRef{"walls", "1.0", package_.identity, true});
        for (game::Fleet const& fleet : state_.fleets) {
            // The isNone() test keeps the first fleet found for the empire; later ones do not
            // replace it.
            if (fleet.owner == game::EmpireId(0) && myFleet_.isNone()) myFleet_ = fleet.id;
            if (fleet.owner == game::EmpireId(1) && otherFleet_.isNone()) otherFleet_ = fleet.id;
        }
        engine_ = std::make_unique<RulesEngine>(rules_, state_, std::vector<mods::Package const*>{&package_}, true,
                                                host_);
        engine_->attach(context_);
    }

    // These checks stand here because gtest's ASSERT macros cannot be used in a constructor. A
    // failure keeps the test body from running with missing orders or fleets.
    void SetUp() override {
        ASSERT_EQ(package_.manifest.rules.orders.size(), 4U);
        ASSERT_TRUE(myFleet_.isSome() && otherFleet_.isSome());
    }

    // Loads answer the registrations; each order_check answers `check`, each
    // order `effect`.
    void answerWith(std::vector<Value> registered, std::function<Answer(Value const&)> check,
                    std::function<Answer(Value const&)> effect = {}) {
        // The lambda copies its three captures, since the host calls it after answerWith has
        // returned.
        host_.answer = [registered, check, effect](Value const& request, std::int64_t) -> Answer {
            std::string const call = request.find("call")->asString();
            // The load answer takes one list of registrations per mod, so the single mod's list is
            // wrapped once more.
            if (call == "load") return Answer::success(loadAnswer({registered}));
            if (call == "order_check") return check(request);
            // Without an `effect` the order function counts as having run without error.
            return effect ? effect(request) : Answer::success(callAnswer());
        };
    }

    static Answer passes(Value const&) { return Answer::success(callAnswer()); }
    // The script's error travels inside a successful host answer: the host did its work, and the
    // "error" entry tells that the mod's function raised.
    static Answer raises(Value const&) {
        Value answer = callAnswer();
        answer.set("error", errorMap("ValueError", "no"));
        return Answer::success(std::move(answer));
    }

    // Gives the order as empire 0 of the mod walls. Empty `args` leave the arguments to their
    // declared defaults.
    game::CommandResult give(std::string name, std::string args = {}, game::FleetId fleet = game::FleetId::none()) {
        ModCommand command;
        command.mod = "walls";
        command.name = std::move(name);
        command.fleet = fleet;
        command.args = std::move(args);
        return engine_->giveModOrder(context_, game::EmpireId(0), command);
    }

    // Turns each recorded request but the loads into "call name", for example "order_check rally",
    // so that a test can compare which functions ran and in what order.
    std::vector<std::string> calls() const {
        std::vector<std::string> made;
        for (std::size_t i = 0; i < host_.requests.size(); ++i) {
            if (host_.callOf(i) != "load") made.push_back(host_.callOf(i) + " " + host_.requests[i].find("name")->asString());
        }
        return made;
    }

    // The number of failures counted this turn for the mod at index 0, read from the turn state
    // the engine keeps for it.
    std::int32_t failures() { return engine_->modTurnState(state_, 0).value2; }

    game::Rules const& rules_ = *game::testing::sampleStateRules();
    game::GameState state_;
    game::TurnContext context_;
    mods::Package package_;
    ScriptedHost host_;
    std::unique_ptr<RulesEngine> engine_;
    game::FleetId myFleet_;
    game::FleetId otherFleet_;
};

using Calls = std::vector<std::string>;

// Neither registered function would refuse, so each refusal below comes from the engine's own
// checks of the mod, the name, the fleet and the arguments.
TEST_F(GiveModOrderTest, RefusalsBeforeAnyModCodeRuns) {
    answerWith({registration("order", "rally"), registration("order", "cheer")}, passes);
    game::GameState const before = state_;
    struct Case {
        std::string what;
        std::function<game::CommandResult()> give;
        std::string refusal;
    };
    std::vector<Case> const cases{
        {"a mod the game runs no rules of",
         [&] {
             // Built by hand because give() fixes the mod to walls.
             ModCommand command;
             command.mod = "towers";
             command.name = "rally";
             return engine_->giveModOrder(context_, game::EmpireId(0), command);
         },
         "The game has no rules of the mod towers."},
        {"an order the mod does not declare", [&] { return give("zap"); }, "The mod walls has no order named zap."},
        {"another empire's fleet", [&] { return give("rally", {}, otherFleet_); },
         "The order Rally the fleet needs one of your fleets."},
        {"an argument out of range", [&] { return give("rally", "{\"speed\":10}", myFleet_); },
         "Rally the fleet: 'speed' is 10, outside 1 to 9."},
        {"an unknown argument", [&] { return give("cheer", "{\"loud\":true}"); },
         "The order cheer has no argument 'loud'."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.give(), game::CommandResult::refused(c.refusal));
    }
    // The list includes load requests, so this also shows that a refused order does not even load
    // the scripts.
    EXPECT_TRUE(host_.requests.empty());
    EXPECT_EQ(state_.mod_data_fields, before.mod_data_fields);
}

// With no arguments given, the order map still holds speed 3, the default of the manifest. Targets
// the order does not use are present as null, and check and effect receive an equal map.
TEST_F(GiveModOrderTest, TheCheckAndTheEffectGetTheOrderMap) {
    answerWith({registration("order_check", "rally"), registration("order", "rally")}, passes);
    EXPECT_EQ(give("rally", {}, myFleet_), game::CommandResult::success());
    EXPECT_EQ(calls(), (Calls{"order_check rally", "order rally"}));
    Value const order{Value::Map{{"mod", Value("walls")},
                                 {"name", Value("rally")},
                                 {"empire", Value(0)},
                                 {"vehicle", Value()},
                                 {"fleet", Value(myFleet_.value)},
                                 {"colony", Value()},
                                 {"target_empire", Value()},
                                 {"args", Value(Value::Map{{"speed", Value(3)}})}}};
    for (std::size_t i = 0; i < host_.requests.size(); ++i) {
        if (host_.callOf(i) == "load") continue;
        EXPECT_EQ(*host_.requests[i].find("args"), Value(Value::Map{{"order", order}}));
    }
}

// Just false and a text refuse. Null, true and a number such as 5 let the order go on to its
// effect. A text becomes the refusal word for word, while false gives a general sentence with the
// order's name, as cheer has no label.
TEST_F(GiveModOrderTest, WhatTheModsCheckAnswers) {
    struct Case {
        std::string what;
        Value answer;
        std::optional<std::string> refusal;
    };
    std::vector<Case> const cases{
        {"null", Value(), std::nullopt},
        {"true", Value(true), std::nullopt},
        {"a number", Value(5), std::nullopt},
        {"false, for an order declared without a label", Value(false), "The order cheer cannot be given now."},
        {"a text", Value("The walls are still wet."), "The walls are still wet."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, calls() would still hold the functions run for the earlier cases.
        host_.requests.clear();
        answerWith({registration("order_check", "cheer"), registration("order", "cheer")},
                   [&](Value const&) { return Answer::success(callAnswer(c.answer)); });
        game::CommandResult const result = give("cheer");
        if (c.refusal) {
            EXPECT_EQ(result, game::CommandResult::refused(*c.refusal));
            EXPECT_EQ(calls(), (Calls{"order_check cheer"}));
        } else {
            EXPECT_EQ(result, game::CommandResult::success());
            EXPECT_EQ(calls(), (Calls{"order_check cheer", "order cheer"}));
        }
    }
}

// cheer has an effect and no check, hush a check and no effect. The missing effect is found before
// the check is asked, so hush leaves no call at all.
TEST_F(GiveModOrderTest, AnOrderWithoutCheckRunsAtOnceAndOneWithoutEffectNever) {
    answerWith({registration("order", "cheer"), registration("order_check", "hush")}, passes);
    EXPECT_EQ(give("cheer"), game::CommandResult::success());
    EXPECT_EQ(give("hush"), game::CommandResult::refused("The mod walls gives its order hush no effect."));
    EXPECT_EQ(calls(), (Calls{"order cheer"}));
}

// Three failures in a turn are the limit: cheer's check is the first, hush the second, wave the
// third. After two the mod still runs, as wave shows; after three even rally, which has not
// failed, is refused without a call.
TEST_F(GiveModOrderTest, FailuresAreCountedAndSwitchTheModOffForTheRestOfTheTurn) {
    answerWith({registration("order_check", "cheer"), registration("order", "cheer"), registration("order", "hush"),
                registration("order", "wave"), registration("order", "rally")},
               raises, raises);
    EXPECT_EQ(give("cheer"), game::CommandResult::refused("The order cheer of the mod walls could not be checked."));
    EXPECT_EQ(failures(), 1);
    // Its skip key holds for the rest of the turn: no second call.
    EXPECT_EQ(give("cheer"), game::CommandResult::refused("The order cheer of the mod walls could not be checked."));
    EXPECT_EQ(give("hush"), game::CommandResult::refused("The order hush of the mod walls failed."));
    EXPECT_EQ(give("wave"), game::CommandResult::refused("The order wave of the mod walls failed."));
    EXPECT_EQ(calls(), (Calls{"order_check cheer", "order hush", "order wave"}));
    // Four orders were refused so far but three failures counted: the repeated cheer made no call
    // and added nothing.
    EXPECT_EQ(failures(), 3);
    EXPECT_EQ(give("rally", {}, myFleet_),
              game::CommandResult::refused("The rules of the mod walls are off for the rest of the turn."));
    EXPECT_EQ(calls().size(), 3U);

    // Moving to the next turn is what lifts the switch-off; the engine and the state stay the
    // same. The new answers make the effect succeed, so that a refusal here could come only from
    // the turn before.
    state_.turn += 1;
    answerWith({registration("order", "rally")}, passes);
    EXPECT_EQ(give("rally", {}, myFleet_), game::CommandResult::success());
    EXPECT_EQ(calls().back(), "order rally");
}

TEST_F(GiveModOrderTest, NoOrderFromInsideARunningScript) {
    answerWith({registration("order", "cheer")}, passes);
    // Makes the host report that a script is running. The engine refuses before it loads or calls
    // anything, hence the empty request list.
    host_.inCall = true;
    EXPECT_EQ(give("cheer"), game::CommandResult::refused("A mod's order cannot be given while a script is running "
                                                          "(give it with the call's commands instead)."));
    EXPECT_TRUE(host_.requests.empty());
}

}  // namespace
}  // namespace vastrel::sdk::detail
