#pragma once
// What a session lends the rules engine of its rules mods: the session's one
// interpreter, started on first need and run on the session's script worker.
// The rules engine never owns a runtime of its own; it asks its host.

#include "core/result.h"
#include "script/interpreter.h"
#include "script/value.h"
#include "sdk/runtime/player_events.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdk::detail {

// A module file the runtime left out because another package already had
// that path: `keptBy` is the mod whose file was taken (empty for the
// engine's own package), `leftOutOf` the mod whose file was not.
struct LeftOutModule {
    std::string path;  // below ai/ or scripts/, such as "a.py" or "b/__init__.py"
    std::string keptBy;
    std::string leftOutOf;

    friend bool operator==(LeftOutModule const&, LeftOutModule const&) = default;
};

class ScriptHost {
public:
    ScriptHost() = default;
    ScriptHost(ScriptHost const&) = delete;
    ScriptHost& operator=(ScriptHost const&) = delete;
    virtual ~ScriptHost() = default;

    // Makes sure the session's runtime runs; false when it cannot start,
    // runtimeError() then saying why. A start that failed is not retried.
    virtual bool acquireRuntime() = 0;
    // Why the runtime could not start; empty while it has not failed.
    [[nodiscard]] virtual std::string const& runtimeError() const = 0;
    // Calls module.function(argument) on the script worker under the budget
    // and logs the new printed output under "Rules script output". A runtime
    // that cannot start gives a Usage error with the start error as message.
    // Exceptions of the job reach the caller.
    [[nodiscard]] virtual core::Result<script::Value, script::Error> runScript(std::string_view module,
                                                                             std::string_view function,
                                                                             script::Value const& argument,
                                                                             std::int64_t budget) = 0;
    // The bytecodes the interpreter's last call used; 0 without interpreter.
    [[nodiscard]] virtual std::int64_t lastCallCost() const = 0;
    // Charges the engine function in progress more bytecodes; nothing
    // without interpreter.
    virtual void addBudget(std::int64_t units) = 0;
    // True while the interpreter runs a computer-player or rules call of
    // this session.
    [[nodiscard]] virtual bool inScriptCall() const = 0;
    // The module files of mods that the started runtime left out, in the
    // order it met them; none before the start.
    [[nodiscard]] virtual std::vector<LeftOutModule> leftOutModules() const { return {}; }
    // Tells the program that a rules mod failed (its `rulesMod` set);
    // nothing when the program does not listen.
    virtual void reportRulesFailure(PlayerFailure const& failure) { (void)failure; }
};

}  // namespace vastrel::sdk::detail
