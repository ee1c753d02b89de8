// The carried dispatcher against the engine: a player that overrides
// nothing gives exactly the built-in player's commands and no answers, and
// what the dispatcher itself costs does not grow with the view.
#include "../natives_fixture.h"

#include "game/turn/players.h"
#include "script/json.h"
#include "sdk/codec/command_codec.h"
#include "sdk/sessions/engine_natives.h"
#include "sdk/views/snapshot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vastrel::sdk {
namespace {

using script::Value;
using test::map;

constexpr game::EmpireId kEmpire = test::kScriptEmpire;

class DispatcherEngine : public test::NativesFixture {
protected:
    // Asks the player without an apply function (the nullptr), so nothing can be applied during
    // these calls. An empty result means that the call failed; the reason is then in the empire's
    // last_error.
    std::optional<Value> ask(std::string_view call, Value args = map({})) {
        return calls_.callPlayer(*context_, kEmpire, call, std::move(args), nullptr, session_);
    }
};

// Checks both halves of the default behaviour: the planning calls return the built-in player's
// commands, and the question calls return a null answer.
TEST_F(DispatcherEngine, APlayerThatOverridesNothingIsTheBuiltInPlayer) {
    start("from vastrel.ai import Player\n\n\nclass Basic(Player):\n    pass\n");
    std::size_t given = 0;
    for (auto [call, phase] : {std::pair{"politics", game::PlanCall::Politics},
                               std::pair{"orders", game::PlanCall::Orders},
                               std::pair{"economy", game::PlanCall::Economy}}) {
        // Worked out before the script is asked, from the same context and state, with every
        // minister area switched on. A plan made on a different state would not be comparable.
        Value const expected = commandsToValue(game::builtInPlan(*context_, kEmpire, phase, game::kAllMinisterAreas));
        std::optional<Value> response = ask(call);
        ASSERT_TRUE(response) << state_.empires[1].script_player_failures.last_error;
        ASSERT_NE(response->find("commands"), nullptr);
        EXPECT_EQ(*response->find("commands"), expected) << call;
        given += expected.list().size();
    }
    EXPECT_GT(given, 0U);  // the comparison means something only if there was work
    // Each row is a call name and the arguments that go with it.
    Value const questions[][2] = {
        {Value("colony_type"), map({{"colony", Value(0)}, {"planet", Value(0)}, {"choices", test::list({})}})},
        {Value("enter_sector"), map({{"vehicles", test::list({})}})},
        {Value("decloak"), map({{"object", Value(0)}, {"reason", Value("order")}})},
        {Value("battle_round"), map({{"battle", Value()}})},
    };
    for (auto const& [call, args] : questions) {
        std::optional<Value> response = ask(call.asString(), args);
        ASSERT_TRUE(response) << call.asString() << ": " << state_.empires[1].script_player_failures.last_error;
        // A missing "answer" and a null one are different things: the key has to be there before
        // its value is tested.
        ASSERT_NE(response->find("answer"), nullptr) << call.asString();
        EXPECT_TRUE(response->find("answer")->isNull()) << call.asString();
    }
}

TEST_F(DispatcherEngine, AnOrdersCallCostsTheSameWithASmallAndALargeView) {
    start("from vastrel.ai import Player\n\n\nclass Basic(Player):\n    def orders(self, view, orders):\n        pass\n");
    Value const large = snapshot(rules(), state_, static_cast<std::uint32_t>(kEmpire.value), Perspective::Options{});
    // Guards the premise of the test: were the snapshot short, equal costs would say nothing about
    // large views.
    ASSERT_GT(script::toJson(large, false).value().size(), 10'000U);
    Value const small = map({{"empire", Value(kEmpire.value)}});
    // Sends the request straight to the runtime instead of through ask, so the test decides
    // exactly what is in it. Turn, seed and arguments are fixed, which leaves the view as the only
    // difference between the later calls.
    auto costOf = [this](Value const& view, bool first = false) {
        Value request = map({{"api", Value(1)}, {"call", Value("orders")}, {"empire", Value(kEmpire.value)},
                             {"turn", Value(3)}, {"seed", Value(5)}, {"view", view}, {"args", Value()}});
        // Only the first request says which class to create and with what memory. The later ones
        // leave both out and must still be answered without an error.
        if (first) {
            request.set("player", map({{"module", Value("basic_player")}, {"class", Value("Basic")}}));
            request.set("memory", Value());
        }
        auto response = runtime_->call("vastrel._engine", "dispatch", request, 10'000'000, "test");
        EXPECT_TRUE(response) << response.error().text();
        if (response) {
            EXPECT_EQ(response.value().find("error"), nullptr) << script::toJson(response.value(), false).value();
        }
        return runtime_->lastCallCost();
    };
    (void)costOf(small, true);  // the first imports the modules
    std::int64_t const withSmall = costOf(small);
    std::int64_t const withLarge = costOf(large);
    EXPECT_GT(withSmall, 0);
    // Exact equality, not a tolerance: even a small cost per view entry would show up with a view
    // this size.
    EXPECT_EQ(withLarge, withSmall);
    // Repeating the small view after the large one rules out a cost that drifts from call to call
    // and only happened to match.
    EXPECT_EQ(costOf(small), withSmall);
}

}  // namespace
}  // namespace vastrel::sdk
