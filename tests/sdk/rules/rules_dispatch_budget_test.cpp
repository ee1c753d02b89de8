// A rules mod's function that never ends cannot keep the engine's call: the
// bytecode budget ends it with an error of kind Budget, even when the
// function wraps its loop in `except BaseException`, and the dispatcher
// answers the next call as usual.
#include "script/interpreter.h"
#include "script/package.h"

#include <gtest/gtest.h>

#include <span>

namespace vastrel::sdk::test {
namespace {

// Two embedded Python modules and one test that runs them in a single interpreter. The driver
// module sits between the C++ side and the rules dispatcher: it builds the request dictionaries
// and reduces each answer to a bool or a string that the test can compare. The mod must load
// first, since both hook calls address it by the id "m".
constexpr char const* kHooks = R"(from vastrel import rules


@rules.on("turn_start")
def forever(game, fx):
    while True:
        try:
            while True:
                pass
        except BaseException:
            pass


@rules.on("turn_end")
def quick(game, fx):
    rules.log("done")
)";

// hook() turns an error the dispatcher reports into ordinary text, so a budget error swallowed on
// the way out would come back as a successful call and fail the test.
constexpr char const* kDriver = R"(from vastrel import _rules_engine


def load():
    answer = _rules_engine.dispatch({"api": 1, "call": "load", "mods": [{"id": "m", "modules": ["budget_hooks"]}]})
    return answer["mods"][0]["error"] is None


def hook(name):
    answer = _rules_engine.dispatch({"api": 1, "call": "hook", "mod": "m", "name": name, "args": {}})
    if "error" in answer:
        return answer["error"]["type"] + ": " + answer["error"]["message"]
    return ",".join(answer["log"])
)";

TEST(RulesDispatchBudget, ALoopingHookEndsTheCallWithABudgetErrorAndTheNextCallWorks) {
    script::Interpreter::Options options;
    // 32 << 20 is 33,554,432 bytes, or 32 MiB.
    options.heapBytes = std::size_t{32} << 20;
    auto created = script::Interpreter::create(options);
    ASSERT_TRUE(created.ok()) << created.error().text();
    script::Interpreter interpreter = std::move(created).value();
    ASSERT_TRUE(script::addPackage(interpreter).ok());
    ASSERT_TRUE(interpreter.addModule("budget_hooks.py", kHooks).ok());
    ASSERT_TRUE(interpreter.addModule("budget_driver.py", kDriver).ok());
    ASSERT_TRUE(interpreter.addFunction("_vastrel_rules", "read", [](std::span<script::Value const>) { return script::Value(); }).ok());

    auto loaded = interpreter.call("budget_driver", "load", {}, -1);
    ASSERT_TRUE(loaded.ok()) << loaded.error().text();
    ASSERT_EQ(loaded.value(), script::Value(true));

    script::Value const start("turn_start");
    // The span points at the local value, which must outlive the call.
    auto looped = interpreter.call("budget_driver", "hook", {&start, 1}, 200000);
    ASSERT_FALSE(looped.ok()) << "the loop answered";
    EXPECT_EQ(looped.error().kind, script::Error::Kind::Budget) << looped.error().text();

    script::Value const end("turn_end");
    // Same interpreter with no second load, so the mod's registration must survive the aborted
    // call. One log entry joins to plain "done", without a comma.
    auto next = interpreter.call("budget_driver", "hook", {&end, 1}, 200000);
    ASSERT_TRUE(next.ok()) << next.error().text();
    EXPECT_EQ(next.value(), script::Value("done"));
}

}  // namespace
}  // namespace vastrel::sdk::test
