// The runtime of a script-player session: its start and its failures, the
// module files in their order, and the printed output in the log.

#include "sdk/sessions/session_runtime.h"

#include "game/rules/rules.h"
#include "../log_lines.h"
#include "script/interpreter.h"
#include "sdk/sessions/player_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

using script::Value;
using namespace std::chrono_literals;

// Gives a test its own folder under the system's temporary directory, named after the running test
// so that two tests don't share files. The wait and the thread maker are settings of the whole
// process, not of a runtime. The constructor sets the wait and the destructor resets both, so a
// test can change them without putting them back itself.
class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("vastrel_runtime_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run that ended before its destructor may have left, so that a
        // test sees just the files it writes.
        std::filesystem::remove_all(folder_);
        // Bounds how long a start waits for the runtime. Tests that expect the wait to run out
        // shorten it to 50 or 30 ms first.
        setScriptRuntimeWait(2000ms);
    }
    ~RuntimeTest() override {
        setScriptRuntimeWait(60000ms);
        // An empty maker takes away a test's own one. Without this, the throwing maker of one test
        // would fail the starts of the tests after it.
        setScriptThreadMaker({});
        std::filesystem::remove_all(folder_);
    }

    // Writes the files below folder_/id and lists them in the package in the order given. That
    // order matters to callers, because it is the order in which the runtime meets the files.
    mods::Package package(std::string const& id, std::vector<std::pair<std::string, std::string>> const& files) {
        mods::Package made;
        made.manifest.id = id;
        made.folder = folder_ / id;
        for (auto const& [rel, text] : files) {
            std::filesystem::path const path = made.folder / rel;
            // An ofstream creates no folders and reports no exception by default, so without this
            // step a nested file such as ai/vastrel/cmd.py would be missing without a word.
            std::filesystem::create_directories(path.parent_path());
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the package is used. Binary mode keeps "\n" as one byte, which makes
            // text.size() below the size on disk too.
            std::ofstream(path, std::ios::binary) << text;
            made.files.push_back(mods::PackageFile{rel, path, text.size()});
        }
        return made;
    }

    // The packages are what the setup carries, while playerMods are the ids of the mods wanted.
    // The two needn't agree: a test can name an id that has no package.
    static RuntimeSources sourcesWith(std::vector<mods::Package> packages, std::vector<std::string> playerMods) {
        auto setup = std::make_shared<PlayerSetup>();
        setup->packages = std::move(packages);
        RuntimeSources sources;
        sources.setup = std::move(setup);
        sources.playerMods = std::move(playerMods);
        return sources;
    }

    // Calls the module's function "value" with one text and folds every outcome into a string, so
    // a test can compare it in one line. A failed call gives "error: " and its text, which a test
    // can recognise by that prefix.
    static std::string evalText(SessionRuntime& runtime, std::string const& module, std::string const& expression) {
        auto result = runtime.call(module, "value", Value(expression), 1000000, kPlayerOutputHeading);
        if (!result) return "error: " + result.error().text();
        return result.value().isString() ? result.value().asString() : "not a text";
    }

    std::filesystem::path folder_;
};

// Constructing the runtime must not create an interpreter, even with a player mod named. The last
// two calls have no expectation of their own: they have to return without a started interpreter
// behind them.
TEST_F(RuntimeTest, NothingStartsBeforeTheFirstCall) {
    SessionRuntime runtime(sourcesWith({}, {"gone"}));
    EXPECT_FALSE(runtime.started());
    EXPECT_FALSE(script::Interpreter::alive());
    EXPECT_EQ(runtime.lastCallCost(), 0);
    runtime.addBudget(5);
    runtime.logOutput(kPlayerOutputHeading);
}

TEST_F(RuntimeTest, ModuleFilesComeInTheirOrderAndTheFirstOfAPathWins) {
    // Imports the module named by its argument and returns that module's WHO, so the answer tells
    // which package's file became the module.
    std::string const probe = "def value(name):\n    return __import__(name).WHO\n";
    // The order and the names carry the cases: admiral.py comes again in the second package, x.py
    // again in the rules package, and after.py stands behind the refused files to show that a
    // refusal doesn't stop the ones that follow. The text file and the scripts/ file of a player
    // mod become no modules.
    mods::Package const first = package("first", {{"ai/admiral.py", "WHO = 'first'\n"},
                                                  {"ai/probe.py", probe},
                                                  {"ai/x.py", "WHO = 'ai x'\n"},
                                                  {"ai/vastrel/cmd.py", "WHO = 'mod'\n"},
                                                  {"ai/_vastrel.py", "WHO = 'native'\n"},
                                                  {"ai/bad-name.py", "WHO = 'bad'\n"},
                                                  {"ai/after.py", "WHO = 'after'\n"},
                                                  {"ai/notes.txt", "not a module"},
                                                  {"scripts/ignored.py", "WHO = 'player scripts'\n"}});
    mods::Package const second = package("second", {{"ai/admiral.py", "WHO = 'second'\n"}});
    mods::Package const rules = package("ruling", {{"scripts/x.py", "WHO = 'rules x'\n"},
                                                   {"scripts/ruled.py", "WHO = 'ruled'\n"}});
    // The list's order decides a clash: "first" stands before "second", so its admiral.py is kept.
    // The package of "second" comes from gamePackages instead of the setup and is found by its id
    // all the same.
    RuntimeSources sources = sourcesWith({first}, {"gone", "first", "second"});
    sources.gamePackages = {second};
    // A rules package brings the files of its scripts/ folder. They share one set of module names
    // with the players' ai/ files and come after them, so "x" answers "ai x" while "ruled", which
    // has no rival, is loaded.
    sources.rulesPackages = {rules};

    // Has to exist before the start, since the messages about files left out are written while the
    // runtime starts.
    testing::LogSince log;
    SessionRuntime runtime(std::move(sources));
    ASSERT_TRUE(runtime.start()) << runtime.startError();
    EXPECT_EQ(evalText(runtime, "probe", "admiral"), "first");
    EXPECT_EQ(evalText(runtime, "probe", "x"), "ai x");
    EXPECT_EQ(evalText(runtime, "probe", "ruled"), "ruled");
    EXPECT_EQ(evalText(runtime, "probe", "after"), "after");
    // rfind with position 0 tests for a prefix: 0 means that the text begins with "error:". The
    // import fails because a player mod's scripts/ folder isn't taken.
    EXPECT_EQ(evalText(runtime, "probe", "ignored").rfind("error:", 0), 0U);

    struct Expected {
        std::string text;
        std::size_t times;
    };
    // The last entry expects no line at all: a wanted player mod without a package is passed over
    // silently.
    std::vector<Expected> const expected = {
        {"Computer players: the mod second has admiral.py, which another mod's computer player already has: left out",
         1},
        {"Computer players: the mod first has vastrel/cmd.py, which another mod's computer player already has: left out",
         1},
        {"Computer players: the mod ruling has x.py, which another mod's computer player already has: left out", 1},
        {"Computer players: the mod first has ai/_vastrel.py, which is the name of one of the engine's modules: left out",
         1},
        {"Computer players: the mod first: bad-name.py: Usage: 'bad-name.py': each part of a module path is a Python "
         "name, separated by '/'",
         1},
        {"gone", 0},
    };
    for (Expected const& line : expected) EXPECT_EQ(log.count(line.text), line.times) << line.text;
}

// No addEngineNatives is set in these sources, so "_vastrel" can't be imported, while the Python
// package "vastrel" still can. The probe catches ImportError alone, so another exception would
// show as an "error:" text and fail the comparison.
TEST_F(RuntimeTest, WithoutTheEnginesServicesThereIsNoEngineModule) {
    mods::Package const mod = package("tester", {{"ai/probe.py",
                                                   "def value(name):\n"
                                                   "    try:\n"
                                                   "        __import__(name)\n"
                                                   "    except ImportError:\n"
                                                   "        return 'missing'\n"
                                                   "    return 'there'\n"}});
    SessionRuntime runtime(sourcesWith({mod}, {"tester"}));
    ASSERT_TRUE(runtime.start()) << runtime.startError();
    EXPECT_EQ(evalText(runtime, "probe", "_vastrel"), "missing");
    EXPECT_EQ(evalText(runtime, "probe", "vastrel"), "there");
}

// A setup's packageFiles replace the carried "vastrel" package as a whole and aren't merged with
// it. With just __init__.py given, vastrel.cmd is therefore missing.
TEST_F(RuntimeTest, ASetupsOwnPackageTakesThePlaceOfTheCarriedOne) {
    mods::Package const mod = package(
        "tester", {{"ai/probe.py",
                    "def value(name):\n"
                    "    try:\n"
                    "        return __import__(name).WHO\n"
                    "    except ImportError:\n"
                    "        return 'missing'\n"}});
    RuntimeSources sources = sourcesWith({mod}, {"tester"});
    auto setup = std::make_shared<PlayerSetup>();
    setup->packages = {mod};
    setup->packageFiles = {{"vastrel/__init__.py", "WHO = 'own package'\n"}};
    sources.setup = setup;
    SessionRuntime runtime(std::move(sources));
    // There is no start() before this: the first call starts the runtime.
    EXPECT_EQ(evalText(runtime, "probe", "vastrel"), "own package");
    EXPECT_EQ(evalText(runtime, "probe", "vastrel.cmd"), "missing");
    EXPECT_EQ(evalText(runtime, "probe", "tester_absent"), "missing");
}

TEST_F(RuntimeTest, ABusyRuntimeFailsOnceAndIsFreedWithItsSession) {
    setScriptRuntimeWait(50ms);
    // Held by pointer so that the test can end this runtime halfway, while the second one lives
    // on.
    auto holder = std::make_unique<SessionRuntime>(sourcesWith({}, {}));
    ASSERT_TRUE(holder->start()) << holder->startError();

    testing::LogSince log;
    SessionRuntime second(sourcesWith({}, {}));
    auto const begun = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.start());
    // The lower bound shows that the second runtime waited its full time before it gave up.
    EXPECT_GE(std::chrono::steady_clock::now() - begun, 50ms);
    EXPECT_EQ(second.startError(), "the script runtime is busy with another game");
    // Failed is final: no second wait, no second warning.
    auto const again = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.start());
    EXPECT_LT(std::chrono::steady_clock::now() - again, 50ms);
    // A call on a failed runtime doesn't reach a script. It returns a Usage error with the message
    // of the failed start, and it adds no log line: the count below is still one after two starts
    // and a call.
    auto call = second.call("probe", "value", Value(), 1000, kPlayerOutputHeading);
    ASSERT_FALSE(call);
    EXPECT_EQ(call.error().kind, script::Error::Kind::Usage);
    EXPECT_EQ(call.error().message, "the script runtime is busy with another game");
    EXPECT_EQ(log.count("Computer players: the script runtime is busy with another game"), 1U);

    // Destroying the runtime ends its interpreter and frees the lock, so a third one can start
    // although the failed second one still exists.
    holder.reset();
    EXPECT_FALSE(script::Interpreter::alive());
    SessionRuntime third(sourcesWith({}, {}));
    EXPECT_TRUE(third.start()) << third.startError();
}

// The text of the maker's exception becomes the start error word for word, with no heading before
// it. Unlike the other failed starts here, this one writes nothing to the log.
TEST_F(RuntimeTest, AWorkerThatCannotStartIsTheStartError) {
    setScriptThreadMaker([](std::size_t) -> std::unique_ptr<ScriptThread> {
        throw std::runtime_error("the script players' thread could not be started");
    });
    testing::LogSince log;
    SessionRuntime runtime(sourcesWith({}, {}));
    EXPECT_FALSE(runtime.start());
    EXPECT_EQ(runtime.startError(), "the script players' thread could not be started");
    EXPECT_TRUE(log.lines().empty());
    // The lock was never taken: another runtime starts at once.
    setScriptThreadMaker({});
    SessionRuntime other(sourcesWith({}, {}));
    EXPECT_TRUE(other.start()) << other.startError();
}

TEST_F(RuntimeTest, AnotherLiveInterpreterIsWaitedForThenTheStartFails) {
    setScriptRuntimeWait(30ms);
    // Made directly, without taking the runtime's mutex. The start below thus gets the lock but
    // can't create its own interpreter, which is why its error says "could not start" and not
    // "busy".
    auto other = script::Interpreter::create(script::Interpreter::Options{});
    ASSERT_TRUE(other);
    testing::LogSince log;
    SessionRuntime runtime(sourcesWith({}, {}));
    EXPECT_FALSE(runtime.start());
    EXPECT_EQ(runtime.startError().rfind("the script runtime could not start: Usage", 0), 0U) << runtime.startError();
    EXPECT_EQ(log.count("Computer players: the script runtime could not start: "), 1U);
    // The failed start gave the lock back.
    std::unique_lock<std::timed_mutex> lock(scriptRuntimeMutex(), std::try_to_lock);
    // Taking the mutex without waiting succeeds just when nobody holds it.
    EXPECT_TRUE(lock.owns_lock());
}

// Starts that fail in the start job: each is final, logged once, and gives
// the lock back.
TEST_F(RuntimeTest, FailedStartJobsGiveTheirReason) {
    // The change is applied to otherwise empty sources before the runtime gets them. The expected
    // text is compared as a prefix, because what follows it comes from the interpreter.
    struct Case {
        char const* name;
        std::function<void(RuntimeSources&)> change;
        std::string expected;
    };
    std::vector<Case> const cases = {
        {"heap too small",
         [](RuntimeSources& sources) {
             auto setup = std::make_shared<PlayerSetup>();
             setup->scriptMemory = 1024;
             sources.setup = setup;
         },
         "the script runtime could not start: "},
        {"rules natives",
         [](RuntimeSources& sources) {
             // A text returned from this hook means failure and becomes the start error as it
             // stands, whereas an error from the engine's natives below gets a heading.
             sources.addRulesNatives = [](script::Interpreter&) { return std::optional<std::string>("no rules today"); };
         },
         "no rules today"},
        {"engine natives",
         [](RuntimeSources& sources) {
             // Adding a function under an empty module name fails, and the hook hands that error
             // on.
             sources.addEngineNatives = [](script::Interpreter& interpreter) {
                 return interpreter.addFunction("", "query", [](std::span<Value const>) { return Value(); });
             };
         },
         "the engine's services could not be added: "},
    };
    for (Case const& c : cases) {
        RuntimeSources sources = sourcesWith({}, {});
        c.change(sources);
        testing::LogSince log;
        SessionRuntime runtime(std::move(sources));
        EXPECT_FALSE(runtime.start()) << c.name;
        EXPECT_EQ(runtime.startError().rfind(c.expected, 0), 0U) << c.name << ": " << runtime.startError();
        EXPECT_FALSE(runtime.start()) << c.name;
        // One line after two starts: the second returns the remembered failure without logging it
        // again.
        EXPECT_EQ(log.count("Computer players: " + c.expected), 1U) << c.name;
        EXPECT_FALSE(script::Interpreter::alive()) << c.name;
        // The lock lives until the end of the loop's round. If it outlasted the round, the next
        // case would fail as busy and not for its own reason.
        std::unique_lock<std::timed_mutex> lock(scriptRuntimeMutex(), std::try_to_lock);
        EXPECT_TRUE(lock.owns_lock()) << c.name;
    }
}

TEST_F(RuntimeTest, PrintedOutputIsLoggedLineByLineOnce) {
    mods::Package const mod = package("tester", {{"ai/talk.py",
                                                   "def value(text):\n"
                                                   "    print(text, end='')\n"
                                                   "    return text\n"}});
    SessionRuntime runtime(sourcesWith({mod}, {"tester"}));
    ASSERT_TRUE(runtime.start()) << runtime.startError();
    // Begins after the start, so that the exact comparison of lines below holds just the printed
    // output.
    testing::LogSince log;
    // The text ends without a newline, yet "two" is logged as a line of its own. Output is closed
    // off per call: were it carried over, the next call's text would join it to "twothree" under
    // the wrong heading.
    ASSERT_TRUE(runtime.call("talk", "value", Value("one\ntwo"), 100000, kPlayerOutputHeading));
    ASSERT_TRUE(runtime.call("talk", "value", Value("three\n"), 100000, kRulesOutputHeading));
    // Prints an empty text, which must give no empty log line. The logOutput after it finds
    // nothing left to write, so no line appears twice.
    ASSERT_TRUE(runtime.call("talk", "value", Value(""), 100000, kPlayerOutputHeading));
    runtime.logOutput(kPlayerOutputHeading);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Computer player output: one", "Computer player output: two",
                                                     "Rules script output: three"}));
    EXPECT_GT(runtime.lastCallCost(), 0);
    EXPECT_FALSE(runtime.inScriptCall());
}

// Two games of one process whose empires a sample mod's player plays: the
// first game's session takes the runtime, the second's waits and gives up.
TEST_F(RuntimeTest, ASecondGameOfTheProcessFindsTheRuntimeBusy) {
    setScriptRuntimeWait(50ms);
    auto read = mods::readPackage(std::filesystem::path(VASTREL_TEST_DATA) / "mods" / "ordinary", {});
    ASSERT_TRUE(read) << read.error();
    auto setup = std::make_shared<PlayerSetup>();
    setup->packages = {read.value()};
    game::Rules const rules(ruleset::Ruleset{}, std::filesystem::path{});
    game::GameState state;
    state.empires.resize(2);
    for (game::Empire& empire : state.empires)
        empire.computer_player = game::ComputerPlayer{game::ComputerPlayerKind::Script, "ordinary", "basic", 0};
    // Copied before a session exists, so that the two games start alike but share no state.
    game::GameState const other = state;

    auto first = makePlayerSession(rules, state, setup, SessionHooks{});
    // The runtime calls belong to the script host, not to the general session type. A null here
    // would mean that the empires' script players didn't lead to a script session.
    auto* firstHost = dynamic_cast<detail::ScriptHost*>(first.get());
    ASSERT_NE(firstHost, nullptr);
    ASSERT_TRUE(firstHost->acquireRuntime()) << firstHost->runtimeError();
    // Acquiring again while the session already has the runtime succeeds at once.
    ASSERT_TRUE(firstHost->acquireRuntime());
    // Shows that the runtime really runs code: len of an empty list, called from Python's own
    // builtins module.
    auto imported = firstHost->runScript("builtins", "len", Value(Value::List{}), 100000);
    ASSERT_TRUE(imported) << imported.error().text();

    testing::LogSince log;
    auto second = makePlayerSession(rules, other, setup, SessionHooks{});
    auto* secondHost = dynamic_cast<detail::ScriptHost*>(second.get());
    ASSERT_NE(secondHost, nullptr);
    EXPECT_FALSE(secondHost->acquireRuntime());
    EXPECT_FALSE(secondHost->acquireRuntime());
    EXPECT_EQ(secondHost->runtimeError(), "the script runtime is busy with another game");
    // Two failed attempts, one line in the log.
    EXPECT_EQ(log.count("the script runtime is busy with another game"), 1U);

    // Ending the first session frees the runtime for the third game, even though the second
    // session, which gave up, is still there.
    first.reset();
    auto third = makePlayerSession(rules, other, setup, SessionHooks{});
    auto* thirdHost = dynamic_cast<detail::ScriptHost*>(third.get());
    ASSERT_NE(thirdHost, nullptr);
    EXPECT_TRUE(thirdHost->acquireRuntime()) << thirdHost->runtimeError();
}

}  // namespace
}  // namespace vastrel::sdk
