/*
 * Lets a test run a rules engine against answers it makes up itself, with no script executed.
 * ScriptedHost stands where the script runtime would: each runScript call is recorded and then
 * passed to the test's own function, whose reply goes back to the engine unchanged. The free
 * functions build both ends of that exchange, packages to load on one side and registrations, load
 * answers, call answers and error maps on the other. A test sets the answer function before the
 * engine makes its first call and reads the recorded requests and budgets afterwards.
 */
#pragma once
// A rules engine's script host that answers from the test: the loading of
// the mods' registrations and each call, with the requests kept.

#include "mods/package.h"
#include "script/value.h"
#include "sdk/runtime/script_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vastrel::sdk::detail::rulestest {

using script::Error;
using script::Value;
using Answer = core::Result<Value, Error>;

// A unique identity per package made, so that engines of different tests
// never share an entry of the process-wide cache by accident.
inline std::string freshIdentity() {
    // An inline function has one such static for the whole program, so packages made in different
    // test files get distinct numbers too: id0, id1 and so on.
    static std::atomic<int> counter{0};
    return "id" + std::to_string(counter++);
}

inline mods::Package rulesPackage(std::string id, std::vector<std::string> files = {"scripts/main.py"},
                           std::uint32_t holds = mods::kHoldsRules) {
    mods::Package package;
    package.manifest.id = std::move(id);
    package.holds = holds;
    package.identity = freshIdentity();
    // The files parameter is the function's own copy, which is why its names can be moved out. The
    // packaged files carry a path but empty contents.
    for (std::string& file : files) package.files.push_back(mods::PackageFile{std::move(file), {}, 0});
    return package;
}

class ScriptedHost : public ScriptHost {
public:
    bool ready = true;
    std::string problem = "the script runtime is busy with another game";
    // Must be set before the first runScript call, because calling an empty std::function throws
    // std::bad_function_call.
    std::function<Answer(Value const& request, std::int64_t budget)> answer;
    std::vector<Value> requests;
    std::vector<std::int64_t> budgets;
    std::int64_t cost = 0;
    bool inCall = false;
    int acquired = 0;
    std::vector<LeftOutModule> leftOut;

    bool acquireRuntime() override {
        // Counted even when ready is false, so a test can tell a refused attempt from no attempt.
        ++acquired;
        return ready;
    }
    // Returns a reference, so the empty text has to be a member; a temporary string would be gone
    // before the caller read it.
    std::string const& runtimeError() const override { return ready ? empty_ : problem; }
    Answer runScript(std::string_view module, std::string_view function, Value const& argument,
                     std::int64_t budget) override {
        EXPECT_EQ(module, "vastrel._rules_engine");
        EXPECT_EQ(function, "dispatch");
        // Stored before the answer function runs, so that function can look at requests.back() or
        // requests.size() to choose its reply, and a call whose answer throws is still on record.
        requests.push_back(argument);
        budgets.push_back(budget);
        return answer(argument, budget);
    }
    std::int64_t lastCallCost() const override { return cost; }
    void addBudget(std::int64_t) override {}
    bool inScriptCall() const override { return inCall; }
    std::vector<LeftOutModule> leftOutModules() const override { return leftOut; }

    // The "call" of the n-th request.
    std::string callOf(std::size_t n) const {
        // An n past the last request throws std::out_of_range. A request whose "call" is missing
        // or not a string gives an empty string instead.
        Value const* call = requests.at(n).find("call");
        return call != nullptr && call->isString() ? call->asString() : std::string();
    }

private:
    std::string empty_;
};

inline Value registration(std::string kind, std::string name, std::string step = "", std::string when = "") {
    return Value(Value::Map{{"kind", Value(kind)}, {"name", Value(name)}, {"step", Value(step)}, {"when", Value(when)}});
}

// A load answer with the given registrations for each mod, no errors.
inline Value loadAnswer(std::vector<std::vector<Value>> perMod) {
    // One entry per inner list, in the order given. The "id" stays empty, so a mod can be told
    // from the others only by its position.
    Value::List mods;
    for (auto& registered : perMod) {
        mods.emplace_back(Value::Map{{"id", Value("")}, {"registered", Value(Value::List(registered))},
                                     {"error", Value()}});
    }
    return Value(Value::Map{{"mods", Value(std::move(mods))}});
}

inline Value callAnswer(Value result = Value(), Value::List log = {}, Value::List modData = {}) {
    return Value(Value::Map{{"result", std::move(result)},
                            {"mod_data", Value(std::move(modData))},
                            {"log", Value(std::move(log))}});
}

inline Value errorMap(std::string type, std::string message, std::string traceback = "") {
    return Value(Value::Map{{"type", Value(type)}, {"message", Value(message)}, {"traceback", Value(traceback)}});
}

}  // namespace vastrel::sdk::detail::rulestest
