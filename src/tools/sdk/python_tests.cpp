/*
 * Runs a mod's Python tests in an embedded interpreter and counts the results in a Tally. The
 * mod's scripts are collected first; a worker thread, the shared runtime lock and the interpreter
 * are then set up in that order and taken down in reverse. The test runner module, itself Python,
 * finds the tests and runs them one at a time through call(), while native functions give it views
 * of a game and the rules. That game is made on first use and shared by the tests of the run.
 */
#include "tools/sdk/python_tests.h"

#include "core/control_characters.h"
#include "core/files.h"
#include "game/galaxy/game_setup.h"
#include "game/model/empire.h"
#include "game/newgame/new_game.h"
#include "script/interpreter.h"
#include "script/package.h"
#include "sdk/runtime/interpreter_start.h"
#include "sdk/views/perspective.h"
#include "sdk/rules/rules_value.h"
#include "sdk/runtime/script_thread.h"
#include "sdk/views/snapshot.h"
#include "tools/sdk/arena_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::sdktool {
namespace {

using script::Error;
using script::Interpreter;
using script::Value;

// The three folders share one module root, so a test imports the mod's
// players and rules scripts as they import one another.
constexpr std::array<std::string_view, 3> kModuleFolders{"ai/", "scripts/", "tests/"};
constexpr std::string_view kTestsFolder = "tests/";
constexpr std::string_view kTestingModule = "_vastrel_testing";

// The path is relative to the shared module root, without its top folder: ai/foo.py is kept as
// foo.py.
struct ModuleFile {
    std::string path;
    std::string text;
};

struct ModSources {
    std::vector<ModuleFile> files;  // in the mod's file order
    std::vector<std::string> tests;  // test module names, byte order
    std::string leftOut;             // one warning line per file left out
};

// As it lies on disk, unchanged; a file that cannot be read is empty, and
// its tests then find nothing in it.
std::string fileText(std::filesystem::path const& path) {
    auto bytes = core::readFileBytes(path, core::kSmallFileLimit);
    if (!bytes) return {};
    return std::string(bytes.value().begin(), bytes.value().end());
}

ModSources collect(mods::Package const& mod) {
    ModSources sources;
    for (mods::PackageFile const& file : mod.files) {
        std::string_view const whole = file.relPath;
        if (!whole.ends_with(".py")) continue;
        auto const folder = std::find_if(kModuleFolders.begin(), kModuleFolders.end(),
                                         [&](std::string_view prefix) { return whole.starts_with(prefix); });
        if (folder == kModuleFolders.end()) continue;
        std::string_view const rest = whole.substr(folder->size());
        // Taking a native module's name would make the registration of
        // _vastrel_testing (or another) fail, and with it every test.
        if (script::isNativeModulePath(rest)) {
            sources.leftOut += fmt::format("the mod {} has {}, which is the name of one of the engine's modules: left out\n",
                                           mod.manifest.id, whole);
            continue;
        }
        if (*folder == kTestsFolder && rest.find('/') == std::string_view::npos && rest.starts_with("test_")) {
            // The last three characters are the .py that was checked at the top of the loop.
            sources.tests.emplace_back(rest.substr(0, rest.size() - 3));
        }
        sources.files.push_back(ModuleFile{std::string(rest), fileText(file.path)});
    }
    // Makes the order of the test modules independent of the order of the mod's files.
    std::sort(sources.tests.begin(), sources.tests.end());
    return sources;
}

// The shifts give 128 MiB of heap, 256 KiB of C stack and 64 KiB of kept output. The budget here,
// 2 to the 60th, is far above normal use; call() passes the run's own budget with each call.
Interpreter::Options testInterpreterOptions() {
    Interpreter::Options options;
    options.heapBytes = std::uint64_t{128} << 20;
    options.budget = std::int64_t{1} << 60;
    options.maxCallDepth = 200;
    options.cStackBytes = std::uint64_t{256} << 10;
    options.maxOutputBytes = std::uint64_t{64} << 10;
    return options;
}

// What the engine functions share for one run. The test game is made by the
// first view() and kept for every later one.
struct RunContext {
    // Null when there is no data set. Tests still run then, and only those asking for a view or
    // the rules get an error. The rules are borrowed and must outlive the run.
    game::Rules const* rules = nullptr;
    std::uint64_t seed = 0;
    std::optional<game::GameState> game;
};

constexpr char const* kViewNeedsData =
    "game_view() needs a data set: run vastrel-sdk test with --data, or the installed game";
constexpr char const* kRulesNeedsData =
    "game_rules() needs a data set: run vastrel-sdk test with --data, or the installed game";

// Needs context.rules to be set, which viewOfTestGame checks first. Two computer empires are asked
// for, and the seed alone varies the setup between runs. The result refers into the context and is
// const, so one test cannot change the game another sees.
game::GameState const& testGame(RunContext& context) {
    if (context.game) return *context.game;
    game::GameSetup setup;
    setup.seed = context.seed;
    setup.options.simultaneous = true;
    for (int i = 0; i < 2; ++i) {
        game::EmpireSetup empire;
        empire.kind = game::kEmpireComputer;
        setup.empires.push_back(std::move(empire));
    }
    auto made = game::newGame(*context.rules, setup);
    // Not kept: the next call tries again.
    if (!made) throw script::NativeError("RuntimeError", "the test game could not be made: " + made.error());
    context.game = std::move(made).value();
    return *context.game;
}

// The first argument is searched for an `empire` entry; without one, or with one that is not an
// integer, empire 0 is shown. In a game of two empires 0 and 1 are accepted, while 2 and -1 raise
// ValueError.
Value viewOfTestGame(RunContext& context, std::span<Value const> arguments) {
    if (context.rules == nullptr) throw script::NativeError("RuntimeError", kViewNeedsData);
    std::int64_t empire = 0;
    if (!arguments.empty()) {
        Value const* const asked = arguments.front().find("empire");
        if (asked != nullptr && asked->isInt()) empire = asked->asInt();
    }
    game::GameState const& game = testGame(context);
    if (empire < 0 || static_cast<std::uint64_t>(empire) >= game.empires.size()) {
        throw script::NativeError("ValueError", "no such empire in the test game");
    }
    return sdk::snapshot(*context.rules, game, static_cast<std::uint32_t>(empire), sdk::Perspective::Options{});
}

// Needs only the data set and does not cause the test game to be made.
Value rulesOfTestGame(RunContext const& context) {
    if (context.rules == nullptr) throw script::NativeError("RuntimeError", kRulesNeedsData);
    return sdk::describeRules(*context.rules);
}

// Counts the failure as well as printing it, so callers must not add to the tally themselves.
void printFailure(std::string_view name, std::string_view message, std::string_view traceback, Tally& tally) {
    std::printf("  FAIL  %s: %s\n", shownText(name).c_str(), shownText(message).c_str());
    printIndented(traceback);
    ++tally.failed;
}

// One run: the worker, the runtime lock and the interpreter, which every
// job but the first and last finds made.
class TestRun {
public:
    // Only stores what it is given; the worker and the lock are taken in run(). The tally is held
    // by reference and must outlive this object.
    TestRun(game::Rules const* rules, std::uint64_t seed, std::int64_t budget, Tally& tally)
        : budget_(budget), tally_(tally) {
        context_.rules = rules;
        context_.seed = seed;
    }
    // After a finished run() there is nothing left to stop. This serves the early return of a
    // failed start and exceptions, and the catch is needed because an exception leaving a
    // destructor ends the program.
    ~TestRun() {
        try {
            stop();
        } catch (...) {
            // The worker's end takes what is left with it.
        }
    }
    TestRun(TestRun const&) = delete;
    TestRun& operator=(TestRun const&) = delete;

    void run(ModSources const& sources) {
        // Carries two things: warnings when start() succeeds, the reason when it fails. Files left
        // out of the mod are put in first so that they are shown with the modules that could not
        // be added.
        std::string startText = sources.leftOut;
        if (!start(sources, startText)) {
            std::printf("  FAIL  the game's runtime could not start: %s\n", shownText(startText).c_str());
            ++tally_.failed;
            return;
        }
        if (!startText.empty()) std::printf("  warning: %s", shownLines(startText).c_str());
        runTests(sources.tests);
        // Must come before stop(), which destroys the interpreter and its output with it.
        std::string const printed = interpreter_->output();
        if (!printed.empty()) {
            std::printf("  What the tests printed:\n");
            printIndented(printed);
        }
        stop();
    }

private:
    // Nothing is kept but the failure text when no interpreter could be made.
    bool start(ModSources const& sources, std::string& startText) {
        try {
            thread_.emplace(sdk::kScriptStackBytes);
        } catch (std::exception const& error) {
            startText = error.what();
            return false;
        }
        // Deferred so that the wait can be bounded: a plain lock would hang for as long as another
        // holder keeps the runtime.
        lock_ = std::unique_lock<std::timed_mutex>(sdk::scriptRuntimeMutex(), std::defer_lock);
        if (!lock_.try_lock_for(sdk::scriptRuntimeWait())) {
            startText = "another game's scripts kept the runtime";
            return false;
        }
        std::string failure = "the interpreter could not be made";
        // Runs on the worker, so the interpreter is made on the thread that later uses and
        // destroys it. A mod file that cannot be added becomes a warning line and the rest still
        // go in, so one broken script does not stop tests that do not need it.
        auto const make = [&] {
            auto created = sdk::createInterpreterWaiting(testInterpreterOptions());
            if (!created) {
                failure = created.error().text();
                return;
            }
            interpreter_.emplace(std::move(created).value());
            Interpreter& interpreter = *interpreter_;
            (void)script::addPackage(interpreter);
            for (ModuleFile const& file : sources.files) {
                auto added = interpreter.addModule(file.path, file.text);
                if (!added) startText += fmt::format("{}: {}\n", file.path, added.error().text());
            }
            (void)interpreter.addModule(std::string(kTestRunnerModule) + ".py", std::string(testRunnerSource()));
            (void)interpreter.addFunction(kTestingModule, "view", [this](std::span<Value const> arguments) {
                return viewOfTestGame(context_, arguments);
            });
            (void)interpreter.addFunction(kTestingModule, "rules",
                                          [this](std::span<Value const>) { return rulesOfTestGame(context_); });
        };
        try {
            onWorker(make);
        } catch (std::exception const& error) {
            failure = error.what();
        }
        if (!interpreter_) {
            startText = failure;
            return false;
        }
        return true;
    }

    // The interpreter is destroyed on the worker, so the worker must still exist at that point.
    // The lock goes last, so no other holder can enter the runtime while this one is being taken
    // down. Calling it again does nothing, as each part is looked at first.
    void stop() {
        if (interpreter_) onWorker([this] { interpreter_.reset(); });
        // The worker has gone when the lock is let go.
        thread_.reset();
        if (lock_.owns_lock()) lock_.unlock();
    }

    core::Result<Value, Error> call(std::string_view function, Value argument) {
        // A placeholder failure, since the job can only assign to a result that already exists.
        core::Result<Value, Error> result = core::Result<Value, Error>::failure(Error{});
        try {
            onWorker([&] {
                result = interpreter_->call(kTestRunnerModule, function, std::span<Value const>(&argument, 1), budget_);
            });
        } catch (std::exception const& error) {
            // An exception out of the worker becomes an ordinary error, so callers have one kind
            // of failure to handle and the remaining tests go on.
            result = core::Result<Value, Error>::failure(Error{Error::Kind::Usage, {}, error.what(), {}});
        }
        return result;
    }

    // `discover` takes the module names and answers with `errors` and `tests`. An entry in
    // `errors` counts as one failure but does not stop the run: if one of two modules is broken,
    // the tests listed from the other are still run.
    void runTests(std::vector<std::string> const& modules) {
        Value::List names;
        for (std::string const& name : modules) names.emplace_back(name);
        core::Result<Value, Error> const found = call("discover", Value(std::move(names)));
        if (!found) {
            std::printf("  FAIL  the tests could not be read: %s\n", shownText(found.error().text()).c_str());
            ++tally_.failed;
            return;
        }
        if (Value const* errors = found.value().find("errors"); errors != nullptr && errors->isList()) {
            for (Value const& error : errors->list()) {
                printFailure(textField(error, "test"), textField(error, "message"), textField(error, "traceback"),
                             tally_);
            }
        }
        Value const* const tests = found.value().find("tests");
        if (tests == nullptr || !tests->isList()) return;
        for (Value const& test : tests->list()) {
            if (test.isString()) runOne(test.asString());
        }
    }

    void runOne(std::string const& name) {
        auto const begun = std::chrono::steady_clock::now();
        core::Result<Value, Error> const ran = call("run_one", Value(name));
        auto const nanoseconds =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - begun).count();
        // Measured around the whole call, hand-over to the worker included. 12,400,000 ns is 12.4
        // and prints as 12 ms.
        double const milliseconds = static_cast<double>(nanoseconds) / 1000000.0;
        if (!ran) {
            printFailure(name, ran.error().text(), ran.error().traceback, tally_);
            return;
        }
        // An outcome other than `passed` or `skipped`, a missing one included, falls through to
        // the failure branch and is never counted as a pass.
        std::string const outcome = textField(ran.value(), "outcome");
        if (outcome == "passed") {
            std::printf("  ok    %s (%.0f ms)\n", shownText(name).c_str(), milliseconds);
            ++tally_.passed;
        } else if (outcome == "skipped") {
            std::printf("  skip  %s: %s\n", shownText(name).c_str(), shownText(textField(ran.value(), "message")).c_str());
            ++tally_.skipped;
        } else {
            printFailure(name, textField(ran.value(), "message"), textField(ran.value(), "traceback"), tally_);
        }
    }

    template <typename Job>
    void onWorker(Job&& job) {
        // Jobs write to the caller's locals by reference, so this relies on run() returning only
        // after the job has ended. std::function also requires the job to be copyable.
        thread_->run(std::function<void()>(std::forward<Job>(job)));
    }

    std::int64_t budget_;
    Tally& tally_;
    // Declared before the interpreter, and so destroyed after it, because the native functions
    // registered there read it through `this`.
    RunContext context_;
    // Declared so that the interpreter goes before the worker and the lock.
    std::unique_lock<std::timed_mutex> lock_;
    std::optional<sdk::ScriptThread> thread_;
    std::optional<Interpreter> interpreter_;
};

}  // namespace

// Without test modules it returns before a worker or interpreter is made, and files left out are
// then not reported.
void runPythonTests(mods::Package const& mod, game::Rules const* rules, std::uint64_t seed, std::int64_t budget,
                    Tally& tally) {
    std::fflush(stdout);
    ModSources const sources = collect(mod);
    std::printf("Python tests (tests/):\n");
    if (sources.tests.empty()) {
        std::printf("  none: the mod has no tests/test_*.py\n");
        return;
    }
    TestRun run(rules, seed, budget, tally);
    run.run(sources);
}

}  // namespace vastrel::sdktool
