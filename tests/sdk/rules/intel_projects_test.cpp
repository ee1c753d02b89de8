// Intelligence projects of Types that rules mods declare, asked of the rules
// engine over a scripted host and through a real intelligence phase.

#include "game/intelligence/intel_fixture.h"
#include "game/turn/rules_hooks.h"
#include "game/turn/turn_context.h"
#include "../scripted_rules_host.h"
#include "sdk/rules/rules_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::sdk::detail {
namespace {

using namespace rulestest;
using game::kIntelProjectHandled;
using game::kIntelProjectTookEffect;

// Asks a RulesEngine over scripted mods what became of an intelligence project, first directly and
// at the end through a whole intelligence phase. The outcome is a set of bits: 0 when no mod
// declares the project's type, the handled bit when one does, and the second bit as well when its
// function reports an effect. A test builds the engine with its mods and the host's answer, asks
// for an outcome, then looks at the recorded requests. The mods' order decides which one is asked.
constexpr std::uint16_t kTookEffect = kIntelProjectHandled | kIntelProjectTookEffect;

// Declares the given types without registering functions for them; a test registers those
// separately, which lets it leave one out or spell it differently.
mods::Package projectMod(std::string id, std::vector<std::string> types) {
    mods::Package package = rulesPackage(std::move(id));
    for (std::string& type : types) package.manifest.rules.intelProjects.push_back(mods::IntelProjectDecl{std::move(type), {}, 0});
    return package;
}

class IntelProjectsTest : public game::testing::IntelFixture {
protected:
    // The engine over the mods, whose load answers `registered` and whose
    // calls answer `result`.
    RulesEngine& engine(std::vector<mods::Package> packages, std::vector<std::vector<Value>> registered,
                        Answer result = Answer::success(callAnswer(Value(true)))) {
        // The old engine goes first, because it holds pointers to the elements of packages_ that
        // are replaced below.
        engine_.reset();
        host_.requests.clear();
        packages_ = std::move(packages);
        state.mods.clear();
        std::vector<mods::Package const*> list;
        for (mods::Package const& package : packages_) {
            // The pointers stay good because packages_ is not changed again while this engine
            // lives. The game's list of mods is filled in the same order as the engine's.
            list.push_back(&package);
            state.mods.push_back(mods::ModRef{package.manifest.id, "1", package.identity, true});
        }
        // `registered` has one inner list per mod, in the order of the packages. A call other than
        // a load gets the same `result`, whichever mod or function is asked.
        host_.answer = [registered, result](Value const& request, std::int64_t) -> Answer {
            if (request.find("call")->asString() == "load") return Answer::success(loadAnswer(registered));
            return result;
        };
        engine_ = std::make_unique<RulesEngine>(*rules, state, std::move(list), true, host_);
        return *engine_;
    }

    // Asks on behalf of kUs with a fresh turn context. engine() must have been called before,
    // since engine_ starts out null.
    std::uint16_t outcome(game::IntelProjectOrder const& order) {
        game::TurnContext context{*rules, state};
        return engine_->intelProjectOutcome(context, kUs, order);
    }

    // The requests of mod calls, the load left out.
    std::vector<Value> calls() const {
        std::vector<Value> found;
        for (std::size_t i = 0; i < host_.requests.size(); ++i) {
            if (host_.callOf(i) != "load") found.push_back(host_.requests[i]);
        }
        return found;
    }

    std::vector<mods::Package> packages_;
    ScriptedHost host_;
    std::unique_ptr<RulesEngine> engine_;
};

// Both mods declare and register the type, yet one request is made, and it goes to the mod that
// stands first.
TEST_F(IntelProjectsTest, TheFirstModDeclaringTheTypeRunsTheProjectWithItsMap) {
    engine({projectMod("first", {"Spread Rumours"}), projectMod("second", {"Spread Rumours"})},
           {{registration("intel_project", "Spread Rumours")}, {registration("intel_project", "Spread Rumours")}});
    game::IntelProjectOrder order = entry(kRumours, kThem, 100);
    order.target_planet = 12;
    EXPECT_EQ(outcome(order), kTookEffect);
    std::vector<Value> const asked = calls();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(*asked[0].find("mod"), Value("first"));
    EXPECT_EQ(*asked[0].find("call"), Value("intel_project"));
    EXPECT_EQ(*asked[0].find("name"), Value("Spread Rumours"));
    // "type" is the name the mod declared, "name" the project's own name in the rules, and
    // "project" its position there. Planet 12 is passed on, and the targets left unset arrive as
    // null instead of being dropped from the map.
    Value const expected{Value::Map{{"type", Value("Spread Rumours")},
                                    {"project", Value(static_cast<std::int32_t>(kRumours))},
                                    {"name", Value("Rumours")},
                                    {"empire", Value(0)},
                                    {"target", Value(1)},
                                    {"target_planet", Value(12)},
                                    {"target_vehicle", Value()},
                                    {"third_empire", Value()},
                                    {"target_tech", Value()},
                                    {"amount", Value(0)}}};
    EXPECT_EQ(*asked[0].find("args"), Value(Value::Map{{"project", expected}}));
}

// The first mod declares the type but registers no function. The project still counts as handled,
// without effect, and the second mod's function is not tried in its place.
TEST_F(IntelProjectsTest, OnlyTheFirstDeclaringModIsAskedEvenWithoutAFunction) {
    engine({projectMod("first", {"Spread Rumours"}), projectMod("second", {"Spread Rumours"})},
           {{}, {registration("intel_project", "Spread Rumours")}});
    EXPECT_EQ(outcome(entry(kRumours, kThem, 100)), kIntelProjectHandled);
    EXPECT_TRUE(calls().empty());
}

// Declared types are compared with the rules without regard to case or to leading, trailing and
// repeated spaces, so "  spread   RUMOURS " matches "Spread Rumours". The function, in contrast,
// is looked up by the exact declared text, which is also the name sent to the host.
TEST_F(IntelProjectsTest, TheTypeMatchesAsTheDataSetComparesNamesButTheFunctionByItsDeclaredSpelling) {
    engine({projectMod("loose", {"  spread   RUMOURS "})}, {{registration("intel_project", "  spread   RUMOURS ")}});
    EXPECT_EQ(outcome(entry(kRumours, kThem, 100)), kTookEffect);
    ASSERT_EQ(calls().size(), 1U);
    EXPECT_EQ(*calls()[0].find("name"), Value("  spread   RUMOURS "));

    // The type matches again, but the function is registered as "Spread Rumours" and the
    // declaration says "spread rumours", so no function is found and the effect bit stays off.
    engine({projectMod("loose", {"spread rumours"})}, {{registration("intel_project", "Spread Rumours")}});
    EXPECT_EQ(outcome(entry(kRumours, kThem, 100)), kIntelProjectHandled);
}

// Just False, None and a failure mean no effect. Other values count as an effect, even 0 and an
// empty text, which Python itself would treat as false. An error inside the answer and a call the
// host could not complete end the same way: handled, without effect.
TEST_F(IntelProjectsTest, TheAnswerTellsWhetherTheProjectTookEffect) {
    struct Case {
        char const* label;
        Answer answer;
        std::uint16_t outcome;
    };
    std::vector<Case> const cases{
        {"True", Answer::success(callAnswer(Value(true))), kTookEffect},
        {"False", Answer::success(callAnswer(Value(false))), kIntelProjectHandled},
        {"None", Answer::success(callAnswer(Value())), kIntelProjectHandled},
        {"0 is no bool", Answer::success(callAnswer(Value(0))), kTookEffect},
        {"a text", Answer::success(callAnswer(Value(""))), kTookEffect},
        {"an error", Answer::success(Value(Value::Map{{"error", errorMap("ValueError", "no")}})), kIntelProjectHandled},
        {"a failed call", Answer::failure(script::Error{script::Error::Kind::Exception, "RuntimeError", "x", {}}),
         kIntelProjectHandled},
    };
    for (Case const& c : cases) {
        // The host's answer is fixed when the engine is built, so each case needs its own engine.
        engine({projectMod("rumours", {"Spread Rumours"})}, {{registration("intel_project", "Spread Rumours")}},
               c.answer);
        EXPECT_EQ(outcome(entry(kRumours, kThem, 100)), c.outcome) << c.label;
    }
}

// An outcome of 0 differs from kIntelProjectHandled: it says that no mod took the project on.
TEST_F(IntelProjectsTest, NoModTypeOrAPositionBeyondTheListGivesNoOutcome) {
    engine({projectMod("rumours", {"Spread Rumours"})}, {{registration("intel_project", "Spread Rumours")}});
    EXPECT_EQ(outcome(entry(kOddity, kThem, 100)), 0);
    // Valid positions run from 0 to size() - 1, so size() is the first one past the end, and -1
    // lies before the start. Both are turned away without a call.
    EXPECT_EQ(outcome(entry(static_cast<std::int32_t>(rules->intelProjects.size()), kThem, 100)), 0);
    EXPECT_EQ(outcome(entry(-1, kThem, 100)), 0);
    EXPECT_TRUE(calls().empty());
    engine({}, {});
    EXPECT_EQ(outcome(entry(kRumours, kThem, 100)), 0);
}

// Runs the phase itself, so the outcome bits are seen through the sentence the player reads: with
// the effect bit the operation succeeded, without it the target was not valid.
TEST_F(IntelProjectsTest, TheIntelligencePhaseReportsWhatTheModsProjectDid) {
    intel(kUs).spend_evenly = 0;
    struct Case {
        Value answer;
        char const* reported;
    };
    std::vector<Case> const cases{
        {Value(true), "Intelligence Minister: The operation succeeded."},
        {Value(false), "Intelligence Minister: The operation failed: the target was not valid."},
    };
    for (Case const& c : cases) {
        // The log would otherwise keep the first case's line, and the check for a single entry
        // would fail in the second.
        empire(kUs).turn_log.clear();
        engine({projectMod("rumours", {"Spread Rumours"})}, {{registration("intel_project", "Spread Rumours")}},
               Answer::success(callAnswer(c.answer)));
        intel(kUs).queue = {entry(kRumours, kThem, 130)};
        game::TurnContext context{*rules, state};
        // Connects the phase to the mods; the phase reaches the engine through this pointer.
        context.rulesHooks = engine_.get();
        context.intelligencePhase(kUs);
        // The finished project leaves the queue whether or not it took effect, and the single
        // recorded call shows that it was run once.
        EXPECT_TRUE(intel(kUs).queue.empty());
        ASSERT_EQ(log(kUs).size(), 1U);
        EXPECT_EQ(log(kUs)[0].text, c.reported);
        EXPECT_EQ(calls().size(), 1U);
    }
}

}  // namespace
}  // namespace vastrel::sdk::detail
