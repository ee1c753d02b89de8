#pragma once
// The script runtime of one script-player session: its worker thread, the
// process-wide runtime lock and the interpreter with the package, the
// players' and rules mods' modules and the engine's natives. Nothing starts
// until the first script call; a start that fails is final for the session,
// and every later script request is answered by the built-in player.

#include "core/result.h"
#include "mods/package.h"
#include "script/interpreter.h"
#include "script/value.h"
#include "sdk/sessions/player_setup.h"
#include "sdk/runtime/script_host.h"
#include "sdk/runtime/script_thread.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdk {

// The headings printed output is logged under.
inline constexpr std::string_view kPlayerOutputHeading = "Computer player output";
inline constexpr std::string_view kRulesOutputHeading = "Rules script output";

// What a session's runtime is made of; all of it is read at the start.
struct RuntimeSources {
    SharedSetup setup;
    // The mods whose players the game uses, each once, in empire order.
    std::vector<std::string> playerMods;
    // The packages of the rules' game files, searched after the setup's.
    std::vector<mods::Package> gamePackages;
    // The rules engine's packages (their scripts/ modules) and its natives;
    // an error text stops the start.
    std::vector<mods::Package> rulesPackages;
    std::function<std::optional<std::string>(script::Interpreter&)> addRulesNatives;
    // Registers "query", "rules", "builtin", "builtin_answer" and "apply" in
    // "_vastrel"; empty: no "_vastrel" module, for scripts that never reach a
    // game.
    std::function<core::Result<script::Interpreter::Nothing, script::Error>(script::Interpreter&)> addEngineNatives;
};

class SessionRuntime {
public:
    explicit SessionRuntime(RuntimeSources sources);
    // Destroys the interpreter on its worker, then stops the worker, then
    // gives up the runtime lock. Never throws.
    ~SessionRuntime();
    SessionRuntime(SessionRuntime const&) = delete;
    SessionRuntime& operator=(SessionRuntime const&) = delete;

    // Whether the interpreter is ready; starts it on the first call. Cheap
    // once ready or after a failed start.
    bool start();
    [[nodiscard]] std::string const& startError() const noexcept { return startError_; }
    [[nodiscard]] bool started() const noexcept { return interpreter_ != nullptr; }

    // Starts the runtime if needed (a Usage error with the start error when
    // it cannot), then runs module.function(argument) on the worker under
    // the budget with the in-call flag set, keeps the call's cost and logs
    // the new output under the heading.
    [[nodiscard]] core::Result<script::Value, script::Error> call(std::string_view module, std::string_view function,
                                                                 script::Value const& argument, std::int64_t budget,
                                                                 std::string_view heading);
    // The bytecodes the interpreter's last call used; 0 without interpreter.
    [[nodiscard]] std::int64_t lastCallCost() const noexcept;
    void addBudget(std::int64_t units) noexcept;
    [[nodiscard]] bool inScriptCall() const noexcept { return inScriptCall_; }
    // The mods' module files the start left out behind another package's.
    [[nodiscard]] std::vector<detail::LeftOutModule> const& leftOutModules() const noexcept { return leftOut_; }

    // Logs the output printed since the last time, a line at a time.
    void logOutput(std::string_view heading);

    // For the natives and tests; null until started.
    [[nodiscard]] script::Interpreter* interpreter() noexcept { return interpreter_.get(); }

private:
    void makeInterpreter();
    void destroyInterpreter() noexcept;

    RuntimeSources sources_;
    std::unique_ptr<ScriptThread> thread_;
    std::unique_ptr<script::Interpreter> interpreter_;
    std::unique_lock<std::timed_mutex> lock_;
    std::string startError_;
    std::vector<detail::LeftOutModule> leftOut_;
    std::size_t outputLogged_ = 0;
    bool inScriptCall_ = false;
};

// Where the worker comes from; tests make it fail. Empty: a ScriptThread of
// the given stack.
using ScriptThreadMaker = std::function<std::unique_ptr<ScriptThread>(std::size_t stackBytes)>;
void setScriptThreadMaker(ScriptThreadMaker maker);

}  // namespace vastrel::sdk
