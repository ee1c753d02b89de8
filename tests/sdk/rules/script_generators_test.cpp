// Data generators on the script runtime: the generator's module name, every
// outcome of generate(), what a generator cannot reach, the runtime lock and
// the one-interpreter rule, and a generated patch against the same patch
// written in TOML.

#include "sdk/rules/script_generators.h"

#include "../../mods/overlay_support.h"
#include "datafile/data_file.h"
#include "game/ai/data/field_reads.h"
#include "game/codec/data_set_identity.h"
#include "game/rules/rules.h"
#include "mods/generator_runner.h"
#include "mods/load_data_set.h"
#include "script/interpreter.h"
#include "sdk/sessions/player_setup.h"
#include "sdk/sessions/player_seams.h"
#include "sdk/runtime/script_thread.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::sdk {
namespace {

using mods::GeneratorRequest;
using mods::GeneratorResult;
using script::Value;
using namespace std::chrono_literals;

// Returns the module's own name as the patch, so a single run shows both that generate() was
// called and which name the file was given.
constexpr char const* kNameSource = "def generate():\n    return {'name': __name__}\n";

class ScriptGeneratorsTest : public ::testing::Test {
protected:
    // Long enough for a holder to finish on a loaded machine (under Wine
    // too); the cases of a refusal set their own.
    ScriptGeneratorsTest() { setScriptRuntimeWait(20000ms); }
    // The wait and the generator runner are settings of the whole process. Both are put back here,
    // or a test's short wait or installed runner would carry over into the tests after it.
    ~ScriptGeneratorsTest() override {
        setScriptRuntimeWait(60000ms);
        mods::setGeneratorRunner(nullptr);
    }

    // Makes a new runner for each request, so a test that calls this twice cannot pass through
    // something kept in a runner object.
    static GeneratorResult run(std::string file, std::string source) {
        return makeScriptGenerators()->run(GeneratorRequest{"moons", std::move(file), std::move(source)});
    }
    // Gives a text in both cases, so a check for an error fails with a readable message when the
    // generator succeeded instead.
    static std::string errorOf(GeneratorResult const& result) { return result.ok() ? "(a patch)" : result.error(); }
};

// Holds the runtime the way a game does: the lock, and an interpreter
// alive on a thread of its own, until released.
class HeldRuntime {
public:
    // Returns only when the holder thread has tried to make its interpreter, so a test can rely on
    // the runtime being occupied from the next line on.
    explicit HeldRuntime(bool takeLock) {
        // The thread is started in the body because it uses the mutex and the flags, which are
        // declared after thread_. Started from the initialiser list, it could touch them before
        // they exist.
        thread_ = std::thread([this, takeLock] {
            // With takeLock false the lock object stays empty, and the live interpreter alone
            // stands in a generator's way. That lets the tests tell the two obstacles apart.
            std::unique_lock<std::timed_mutex> lock(scriptRuntimeMutex(), std::defer_lock);
            if (takeLock) lock.lock();
            // Declared after the lock, so it is destroyed before the lock is given back. Whoever
            // gets the lock next does not find this interpreter still alive.
            auto created = script::Interpreter::create({});
            std::unique_lock<std::mutex> state(mutex_);
            // Written under the mutex before ready_ is set. The constructor waits for ready_ under
            // the same mutex, so made() can be read afterwards without a lock.
            made_ = static_cast<bool>(created);
            ready_ = true;
            changed_.notify_all();
            // The wait gives the mutex up while it sleeps, and its condition covers both a wake-up
            // without a reason and a release that came before the wait began.
            changed_.wait(state, [this] { return released_; });
            if (created) {
                // 20 + 22 is asked after the generator's run, so a 42 shows that the interpreter
                // came through it unharmed. A failed evaluation gives -1, and 0 means that it was
                // not asked.
                auto sum = created.value().eval("20 + 22", -1);
                answer_ = sum && sum.value().isInt() ? sum.value().asInt() : -1;
            }
        });
        std::unique_lock<std::mutex> state(mutex_);
        changed_.wait(state, [this] { return ready_; });
    }
    ~HeldRuntime() { release(); }

    // Lets the holder finish: it asks its interpreter once more, then
    // destroys it and gives the lock back.
    void release() {
        {
            // The inner block ends before the join. The holder needs this mutex to wake from its
            // wait, so joining while still holding it would never finish.
            std::lock_guard<std::mutex> const state(mutex_);
            released_ = true;
            changed_.notify_all();
        }
        // The check makes a second call harmless: tests call release() themselves, and the
        // destructor calls it again.
        if (thread_.joinable()) thread_.join();
    }
    // Starts a second thread that join() has to collect. The destructor waits only for the holder,
    // and a std::thread destroyed while joinable ends the program, so call join() on each path
    // after this.
    void releaseAfter(std::chrono::milliseconds delay) {
        releaser_ = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            std::lock_guard<std::mutex> const state(mutex_);
            released_ = true;
            changed_.notify_all();
        });
    }
    void join() {
        // The releaser is joined first, so it is done with the mutex and the flags before the
        // holder is collected.
        if (releaser_.joinable()) releaser_.join();
        release();
    }

    [[nodiscard]] bool made() const { return made_; }
    // Read this only after release() or join(). The holder writes the answer after it is released,
    // and joining its thread is what makes the write visible here.
    [[nodiscard]] std::int64_t answer() const { return answer_; }

private:
    std::thread thread_;
    std::thread releaser_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ready_ = false;
    bool released_ = false;
    bool made_ = false;
    std::int64_t answer_ = 0;
};

// --- Names ---

TEST_F(ScriptGeneratorsTest, TheGeneratorsNameIsItsFileNameAsAPythonName) {
    struct Case {
        char const* file;
        char const* module;  // empty: refused
    };
    // The folders are dropped and "data." is put in front, so extra/more/gen.py becomes data.gen.
    // A ".py" ending is taken off but is not required. "Planets.PY" keeps its ending, and the dot
    // in it makes it no name at all.
    Case const cases[] = {
        {"data/Planets.PY", ""},  // ".py" goes only in lower case
        {"data/.py", ""},
        {"data/2moons.py", ""},
        {"data/bad-name.py", ""},
        {"data/_moons.py", "data._moons"},
        {"extra/more/gen.py", "data.gen"},  // the folders do not matter
        {"gen.py", "data.gen"},
        {"data/moons", "data.moons"},
    };
    for (Case const& entry : cases) {
        SCOPED_TRACE(entry.file);
        GeneratorResult const result = run(entry.file, kNameSource);
        if (*entry.module == '\0') {
            // The message begins with the path as it was requested, folders included, although
            // only the file name was at fault.
            EXPECT_EQ(errorOf(result), std::string(entry.file) +
                                           ": a generator's file name must be a Python name (letters, digits and "
                                           "'_', not starting with a digit)");
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.error();
        EXPECT_EQ(result.value(), Value(Value::Map{{"name", Value(entry.module)}}));
    }
}

TEST_F(ScriptGeneratorsTest, ARefusedNameNeverWaitsForTheRuntime) {
    HeldRuntime game(true);
    // The wait is longer than the limit checked below. If the name were checked only after waiting
    // for the lock, the run would take the full 5 seconds and break the 2-second limit.
    setScriptRuntimeWait(5000ms);
    auto const begun = std::chrono::steady_clock::now();
    EXPECT_NE(errorOf(run("data/2moons.py", kNameSource)).find("must be a Python name"), std::string::npos);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 2000ms);
}

// --- Outcomes ---

TEST_F(ScriptGeneratorsTest, EveryOutcomeInItsWords) {
    // A result has to begin with start, and inside, where given, has to appear somewhere after
    // that beginning.
    struct Case {
        char const* what;
        std::string source;
        std::string start;  // empty: an empty patch
        std::string inside = {};
    };
    std::string const notAPatch =
        "data/gen.py: generate() should return a patch: a dict of tables, as a .toml patch holds them";
    // Only a dict is a patch: an empty one is accepted, while None is refused like a list or a
    // number. For the source that is not UTF-8 just the file's path is checked, so its wording is
    // left open.
    Case const cases[] = {
        {"an empty dict", "def generate():\n    return {}\n", ""},
        {"None", "def generate():\n    return None\n", notAPatch},
        {"no return", "def generate():\n    pass\n", notAPatch},
        {"a list", "def generate():\n    return [{'demeanors': {}}]\n", notAPatch},
        {"a number", "def generate():\n    return 7\n", notAPatch},
        {"a text", "def generate():\n    return 'demeanors'\n", notAPatch},
        {"a bool", "def generate():\n    return True\n", notAPatch},
        {"no generate", "x = 1\n",
         "data/gen.py: a generator defines generate(), which returns the patch (NotFound: "},
        {"an exception", "def generate():\n    raise ValueError('no moons here')\n",
         "data/gen.py: generate() failed: Exception: ValueError: no moons here\n", "no moons here"},
        {"an exception at the top", "raise KeyError('top')\n", "data/gen.py: generate() failed: Exception: KeyError",
         "\n"},
        {"a syntax error", "def generate(:\n    return {}\n", "data/gen.py: generate() failed: Syntax: "},
        {"deep recursion", "def f(n):\n    return f(n + 1)\ndef generate():\n    return f(0)\n",
         "data/gen.py: generate() failed: Recursion: "},
        {"not UTF-8", "def generate():\n    return {'x': '\xff'}\n", "data/gen.py: "},
    };
    for (Case const& entry : cases) {
        SCOPED_TRACE(entry.what);
        GeneratorResult const result = run("data/gen.py", entry.source);
        if (entry.start.empty()) {
            ASSERT_TRUE(result.ok()) << result.error();
            EXPECT_EQ(result.value(), Value(Value::Map{}));
            continue;
        }
        std::string const text = errorOf(result);
        // rfind with position 0 can match only at the very beginning, so this is a test for a
        // prefix.
        EXPECT_EQ(text.rfind(entry.start, 0), 0U) << text;
        if (!entry.inside.empty()) {
            // The search starts behind the prefix. "no moons here" is already part of the prefix
            // in its case, so it has to turn up a second time, in the traceback.
            EXPECT_NE(text.find(entry.inside, entry.start.size()), std::string::npos) << text;
        }
        if (entry.start.find("NotFound") != std::string::npos) {
            // The reason is quoted in brackets, which start opens, so the text has to end by
            // closing them.
            EXPECT_EQ(text.back(), ')') << text;
        }
    }
    // Each of the failed runs must have destroyed its interpreter too, since one left alive would
    // block the next user of the runtime.
    EXPECT_FALSE(script::Interpreter::alive());
}

TEST_F(ScriptGeneratorsTest, ATracebackFollowsTheErrorOnItsOwnLine) {
    std::string const text = errorOf(run("data/gen.py", "def inner():\n    raise ValueError('deep')\n"
                                                        "def generate():\n    return inner()\n"));
    std::string const first = "data/gen.py: generate() failed: Exception: ValueError: deep\n";
    // Has to stop the test on failure, because the substr() below assumes that the text is at
    // least as long as this first line.
    ASSERT_EQ(text.rfind(first, 0), 0U) << text;
    std::string const traceback = text.substr(first.size());
    // The error is raised in inner(), which generate() calls, so finding that name shows that the
    // traceback reaches down to the place of the error.
    EXPECT_NE(traceback.find("inner"), std::string::npos) << traceback;
    EXPECT_NE(traceback.find("data/gen.py"), std::string::npos) << "the module file of the name, not the mod's path";
}

TEST_F(ScriptGeneratorsTest, AnEndlessGeneratorStopsAtTheBudget) {
    // The loop has no way out of its own, so the test ends only because the interpreter's budget
    // runs out.
    std::string const text = errorOf(run("data/gen.py", "def generate():\n    while True:\n        pass\n"));
    EXPECT_EQ(text.rfind("data/gen.py: generate() failed: Budget: ", 0), 0U) << text;
    EXPECT_FALSE(script::Interpreter::alive());
}

TEST_F(ScriptGeneratorsTest, AGeneratorReachesNoFileOsProcessOrNetwork) {
    // Some sources import inside generate() and one at the top of the module, because both places
    // must be closed. The last two show that the game's own modules are not there for a generator
    // either.
    char const* const sources[] = {
        "def generate():\n    return {'x': open('mod.toml').read()}\n",
        "def generate():\n    import os\n    return {'x': os.listdir('.')}\n",
        "import os\ndef generate():\n    return {}\n",
        "def generate():\n    import socket\n    return {'x': socket.socket()}\n",
        "def generate():\n    import subprocess\n    return {}\n",
        "def generate():\n    import io\n    return {'x': io.open('mod.toml').read()}\n",
        "def generate():\n    return {'x': __import__('posix').getcwd()}\n",
        "def generate():\n    import time\n    return {'x': time.time()}\n",
        "def generate():\n    import vastrel\n    return {}\n",
        "def generate():\n    import _vastrel_rules\n    return {}\n",
    };
    for (char const* source : sources) {
        SCOPED_TRACE(source);
        std::string const text = errorOf(run("data/gen.py", source));
        // Only the failure itself is checked. What follows may differ from case to case, since an
        // import and a call to open() need not fail in the same way.
        EXPECT_EQ(text.rfind("data/gen.py: generate() failed: ", 0), 0U) << text;
    }
}

TEST_F(ScriptGeneratorsTest, TwoGeneratorsInARowShareNoModuleOrGlobal) {
    // Leaves a mark in each place that could outlast a run: an attribute on sys, one on builtins,
    // a global of the module, and a global made from inside a function.
    std::string const first = "import sys\nsys.leak = 1\nimport builtins\nbuiltins.LEAK = 1\nSEEN = 1\n"
                              "def generate():\n    global MADE\n    MADE = 1\n    return {}\n";
    ASSERT_TRUE(run("data/gen.py", first).ok());
    std::string const second = "import sys\nimport builtins\n"
                               "def generate():\n"
                               "    try:\n        import data.first\n        found = True\n"
                               "    except ImportError:\n        found = False\n"
                               "    return {'sys': hasattr(sys, 'leak'), 'builtins': hasattr(builtins, 'LEAK'),\n"
                               "            'seen': 'SEEN' in globals(), 'made': 'MADE' in globals(), 'first': found}\n";
    // Run again under another name, so that a module data.first would be there to be imported if
    // modules outlived their run.
    ASSERT_TRUE(run("data/first.py", first).ok());
    // The three files cover a name already used by the first source, the name the second source
    // tries to import, and a name not used before.
    for (char const* file : {"data/gen.py", "data/first.py", "data/other.py"}) {
        SCOPED_TRACE(file);
        GeneratorResult const result = run(file, second);
        ASSERT_TRUE(result.ok()) << result.error();
        bool const self = std::string(file) == "data/first.py";  // it imports itself
        // All the marks have to be gone in each run. Only the import can succeed, and only in
        // data/first.py, where it finds the running module itself and nothing left over.
        EXPECT_EQ(result.value(), Value(Value::Map{{"sys", Value(false)},
                                                   {"builtins", Value(false)},
                                                   {"seen", Value(false)},
                                                   {"made", Value(false)},
                                                   {"first", Value(self)}}));
    }
}

// --- The runtime ---

TEST_F(ScriptGeneratorsTest, WithoutARunnerEveryRequestIsRefusedByName) {
    mods::setGeneratorRunner(nullptr);
    // The file that is no Python name gets the same answer as the others, so without a runner the
    // request is refused before its name is looked at.
    for (char const* file : {"data/gen.py", "data/2moons.py", "x.py"}) {
        GeneratorResult const result = mods::generatorRunner()->run(GeneratorRequest{"moons", file, "x = 1\n"});
        EXPECT_EQ(errorOf(result), std::string(file) +
                                       ": data generators need the script runtime, which this Vastrel does not have "
                                       "yet: write the records as a .toml patch for now");
    }
    mods::setGeneratorRunner(makeScriptGenerators());
    EXPECT_TRUE(mods::generatorRunner()->run(GeneratorRequest{"moons", "data/gen.py", kNameSource}).ok());
    // Setting null brings the refusing runner back after a real one was in place; the next line
    // checks that.
    mods::setGeneratorRunner(nullptr);
    EXPECT_FALSE(mods::generatorRunner()->run(GeneratorRequest{"moons", "data/gen.py", kNameSource}).ok());
}

TEST_F(ScriptGeneratorsTest, InstallingThePlayersInstallsTheGeneratorsLastAndUninstallingRemovesThem) {
    resetPlayerSeams();
    installPlayers(PlayerSetup{});
    GeneratorResult const installed =
        mods::generatorRunner()->run(GeneratorRequest{"moons", "data/gen.py", kNameSource});
    ASSERT_TRUE(installed.ok()) << installed.error();
    EXPECT_EQ(installed.value(), Value(Value::Map{{"name", Value("data.gen")}}));
    uninstallPlayers();
    // After uninstalling, the request gets the refusal that stands for no runner, so the players
    // took their generators with them.
    EXPECT_NE(errorOf(mods::generatorRunner()->run(GeneratorRequest{"moons", "data/gen.py", kNameSource}))
                  .find("need the script runtime"),
              std::string::npos);
}

TEST_F(ScriptGeneratorsTest, AGameHoldingTheRuntimeMakesItBusyAndIsLeftAlone) {
    HeldRuntime game(true);
    ASSERT_TRUE(game.made());
    // Set short only now, since this run is meant to give up. The lower bound below shows that it
    // did wait before it reported the runtime as busy.
    setScriptRuntimeWait(50ms);
    auto const begun = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf(run("data/gen.py", kNameSource)),
              "data/gen.py: the script runtime is busy with a game; load the data again");
    EXPECT_GE(std::chrono::steady_clock::now() - begun, 50ms);
    // The live interpreter here is the game's: the refused generator neither ended it nor made one
    // of its own.
    EXPECT_TRUE(script::Interpreter::alive());
    game.release();
    EXPECT_EQ(game.answer(), 42) << "the game's interpreter still answers";
    EXPECT_FALSE(script::Interpreter::alive());
    // The wait is still 50 ms, which is enough because release() has joined the holder, so the
    // lock is already free.
    EXPECT_TRUE(run("data/gen.py", kNameSource).ok()) << "and the lock came back";
}

TEST_F(ScriptGeneratorsTest, AnotherLiveInterpreterIsWaitedFor) {
    HeldRuntime other(false);
    ASSERT_TRUE(other.made());
    // The release comes from another thread, because run() blocks this one. 30 ms is far below the
    // fixture's wait of 20 seconds, so the generator should outlast the holder.
    other.releaseAfter(30ms);
    GeneratorResult const result = run("data/gen.py", kNameSource);
    // Comes before the ASSERT on purpose: a failed ASSERT leaves the test at once, and the
    // releaser thread would then be destroyed without being joined.
    other.join();
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(other.answer(), 42);
}

TEST_F(ScriptGeneratorsTest, AnotherLiveInterpreterThatStaysMeansTheRuntimeCouldNotStart) {
    HeldRuntime other(false);
    ASSERT_TRUE(other.made());
    setScriptRuntimeWait(50ms);
    auto const begun = std::chrono::steady_clock::now();
    std::string const text = errorOf(run("data/gen.py", kNameSource));
    EXPECT_GE(std::chrono::steady_clock::now() - begun, 50ms);
    // The lock was free here, so the text differs from the one about a busy game: the generator
    // got as far as starting its interpreter and passes on the interpreter's own refusal.
    EXPECT_EQ(text, "data/gen.py: the script runtime could not start: Usage: " +
                        std::string(script::kAnotherInterpreterMessage));
    other.release();
    EXPECT_EQ(other.answer(), 42);
    std::unique_lock<std::timed_mutex> lock(scriptRuntimeMutex(), std::try_to_lock);
    EXPECT_TRUE(lock.owns_lock()) << "the lock is free again";
}

// --- End to end ---

std::string overlaidText(mods::GameData const& data) {
    // Flattens all the data files into one text, records and loose lines alike, so two data sets
    // can be compared as a whole and a difference can be read in the test's output.
    std::string text;
    for (datafile::DataFile const* file : data.dataFiles()) {
        text += "## " + file->name + "\n";
        for (datafile::Record const& record : file->records) {
            text += "*BEGIN*\n";
            for (datafile::Field const& field : record.fields) {
                text += std::string(field.name()) + " := " + std::string(field.value()) + "\n";
            }
        }
        for (std::string const& line : file->lines) text += line + "\n";
    }
    return text;
}

TEST(ScriptGeneratorsData, AGeneratedPatchChangesTheDataSetAsTheSameTomlPatch) {
    std::filesystem::path const sample = std::filesystem::path(VASTREL_TEST_DATA) / "classic";
    std::string const toml = R"([[components.change]]
name = 'Command Deck'
set = { 'Cost Minerals' = 35, 'Description' = 'Where the captain sits.' }

[[components.add]]
copy_from = 'Command Deck'
name = 'Bridge'
set = { 'Tonnage Space Taken' = 15 }

[demeanors]
add = ['Calm', 'Wary']
)";
    // Builds the same patch with a helper function, a variable and a sum: 5 * 7 gives the 35 of
    // the TOML text. The generated patch is thus truly the result of running code.
    std::string const python = R"(def deck():
    return {'name': 'Command Deck', 'set': {'Cost Minerals': 5 * 7, 'Description': 'Where the captain sits.'}}

def generate():
    bridge = {'copy_from': 'Command Deck', 'name': 'Bridge', 'set': {'Tonnage Space Taken': 15}}
    return {'components': {'change': [deck()], 'add': [bridge]},
            'demeanors': {'add': ['Calm', 'Wary']}}
)";
    // Both mods are called "moons", so that their names do not set the data sets apart; each
    // therefore needs a folder of its own.
    test::TempFolder tomlFolder;
    test::TempFolder pythonFolder;
    mods::Package const written = mods::testing::makeMod(tomlFolder, "moons", {{"data/p.toml", toml}});
    mods::Package const generated = mods::testing::makeMod(pythonFolder, "moons", {{"data/p.py", python}});
    // The runner is passed in here, so the test does not depend on the one set for the process.
    // The same loader serves both mods, which leaves the patch file as the only difference.
    auto load = [&](mods::Package const& package) {
        return mods::loadDataSet(sample, {}, std::span<mods::Package const>(&package, 1), makeScriptGenerators(),
                                 game::ai::aiFieldsNotRead);
    };
    mods::LoadedDataSet fromToml = load(written);
    mods::LoadedDataSet fromPython = load(generated);
    // The data set without any mod, to compare against further down.
    mods::LoadedDataSet plain = mods::loadDataSet(sample, {}, {}, nullptr, game::ai::aiFieldsNotRead);
    ASSERT_TRUE(fromToml.ruleset && fromPython.ruleset && plain.ruleset);
    // Compares the errors of the two with each other, so a problem that both patches meet alike
    // does not count as a difference.
    EXPECT_EQ(fromPython.problems.errors, fromToml.problems.errors);
    EXPECT_EQ(overlaidText(*fromPython.gameData), overlaidText(*fromToml.gameData));
    // Two patches that both did nothing would also be equal; this shows that the change arrived.
    EXPECT_NE(overlaidText(*fromPython.gameData), overlaidText(*plain.gameData));

    // The mods' own digests differ (one holds a .py file, the other a
    // .toml), so they are set alike: all else of the identity is the data.
    ASSERT_EQ(fromToml.ruleset->mods.size(), 1U);
    ASSERT_EQ(fromPython.ruleset->mods.size(), 1U);
    EXPECT_NE(fromToml.ruleset->mods[0].identity, fromPython.ruleset->mods[0].identity);
    fromPython.ruleset->mods[0].identity = fromToml.ruleset->mods[0].identity;
    // Takes the rule set over by move, so the changes and comparisons on fromToml.ruleset and
    // fromPython.ruleset have to come before this point.
    game::Rules const viaToml(std::move(*fromToml.ruleset), sample);
    game::Rules const viaPython(std::move(*fromPython.ruleset), sample);
    game::Rules const unchanged(std::move(*plain.ruleset), sample);
    EXPECT_EQ(game::dataSetIdentity(viaPython), game::dataSetIdentity(viaToml));
    EXPECT_EQ(game::baseDataSetIdentity(viaPython), game::baseDataSetIdentity(viaToml));
    // Shows that the base identity does react to a patch, without which the equality above would
    // prove little.
    EXPECT_NE(game::baseDataSetIdentity(viaPython), game::baseDataSetIdentity(unchanged));
}

}  // namespace
}  // namespace vastrel::sdk
