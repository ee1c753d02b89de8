// The session as its rules engine's script host and as an entry of the
// registry of running sessions, and what it takes of script commands.

#include "sdk/sessions/player_session.h"

#include "game/commands/records/diplomacy_commands.h"
#include "game/commands/records/empire_commands.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "../log_lines.h"
#include "sdk/codec/command_codec.h"
#include "sdk/sessions/player_seams.h"
#include "sdk/rules/rules_engine.h"
#include "sdk/sessions/session_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

using script::Value;

// Builds a state of computer empires that are all played by the script player tester:basic.
// Sessions keep to a state by its address, as the registry test shows, so each test declares the
// state before the session and thereby destroys it after.
game::GameState scriptGame(std::size_t empires) {
    game::GameState state;
    for (std::size_t i = 0; i < empires; ++i) {
        game::Empire empire;
        empire.kind = game::kEmpireComputer;
        empire.computer_player = game::ComputerPlayer{game::ComputerPlayerKind::Script, "tester", "basic", 0};
        state.empires.push_back(empire);
    }
    return state;
}

// Writes a mod to disk and describes it as a package with an id, a folder and a file list. The
// manifest declares no players, so this suits rules mods whose scripts are run by module name,
// such as scripts/ruling.py run as "ruling".
mods::Package packageWith(std::string id, std::filesystem::path const& folder,
                          std::vector<std::pair<std::string, std::string>> const& files) {
    mods::Package package;
    package.manifest.id = std::move(id);
    package.folder = folder;
    for (auto const& [rel, text] : files) {
        std::filesystem::path const path = folder / rel;
        // An output stream does not create folders, so without this the write to a nested path
        // such as scripts/ruling.py would fail silently.
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the file is listed. Binary mode keeps a newline at one byte, so that
        // text.size() equals the size on disk.
        std::ofstream(path, std::ios::binary) << text;
        package.files.push_back(mods::PackageFile{rel, path, text.size()});
    }
    return package;
}

// The seams belong to the whole process and not to a test. Resetting them in a destructor also
// works when an ASSERT leaves the test body early.
struct SeamsReset {
    ~SeamsReset() { resetPlayerSeams(); }
};

class HostTest : public ::testing::Test {
protected:
    HostTest() : rules_(ruleset::Ruleset{}, std::filesystem::path{}) {
        // The test name keeps the tests of one run apart. A seed can repeat between runs, so the
        // folder may already exist and is emptied before use.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vastrel_host_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
    }
    ~HostTest() override { std::filesystem::remove_all(folder_); }

    game::Rules rules_;
    std::filesystem::path folder_;
    // The tests put lambdas into the seams that refer to their own local variables. Those are gone
    // when the body returns, so the seams must be reset before another test can call them.
    SeamsReset reset_;
};

// An engine of the rules mods that only records its host and adds one native.
class ProbeEngine final : public SessionRulesEngine {
public:
    // Keeps a reference to the host, which is the session that the engine is made for, so the
    // engine must not outlive that session.
    ProbeEngine(std::vector<mods::Package> packages, detail::ScriptHost& host)
        : packages_(std::move(packages)), host_(host) {}
    game::RulesHooks* hooks() override { return nullptr; }
    std::span<mods::Package const> packages() const override { return packages_; }
    // Returns nothing on success and the error text otherwise.
    // ARuntimeThatCannotStartGivesAUsageError shows where such a text ends up.
    std::optional<std::string> addNatives(script::Interpreter& interpreter) override {
        // The native holds a pointer to this engine, so the engine has to live for as long as
        // scripts can call the function.
        auto added = interpreter.addFunction("_vastrel_rules", "probe", [this](std::span<Value const>) {
            // The flag can be seen as true only from inside a native, because the test finds it
            // false both before and after the script call. It is therefore stored here and checked
            // later.
            sawInCall = host_.inScriptCall();
            host_.addBudget(5000);
            return Value();
        });
        if (!added) return added.error().text();
        return std::nullopt;
    }

    bool sawInCall = false;

private:
    std::vector<mods::Package> packages_;
    detail::ScriptHost& host_;
};

TEST_F(HostTest, TwoSessionsRegisterAndDeregisterTheirOwnEntries) {
    // A rules mod is what brings a session into the registry, as the last part of the test shows.
    // A package with nothing but an id is enough for that.
    playerSeams().rulesMods = [](game::Rules const&, game::GameState const&, std::span<mods::Package const>) {
        mods::Package rulesMod;
        rulesMod.manifest.id = "ruling";
        return std::vector<mods::Package>{rulesMod};
    };
    game::GameState const first = scriptGame(1);
    game::GameState const second = scriptGame(2);
    // The test compares with this count instead of zero, so sessions left by others would not
    // disturb it. New entries are appended: with a count of 0 the two sessions stand at places 0
    // and 1.
    std::size_t const before = runningSessions().size();
    auto older = makePlayerSession(rules_, first, nullptr, SessionHooks{});
    auto newer = makePlayerSession(rules_, second, nullptr, SessionHooks{});
    std::vector<RunningSession> entries = runningSessions();
    ASSERT_EQ(entries.size(), before + 2);
    EXPECT_EQ(entries[before], (RunningSession{&first, older.get()}));
    EXPECT_EQ(entries[before + 1], (RunningSession{&second, newer.get()}));
    EXPECT_EQ(findRunningSession(&second), newer.get());
    EXPECT_NE(dynamic_cast<detail::RulesEngine*>(older->rulesHooks()), nullptr);  // the game's rules engine

    // The older session goes first on purpose. The newer entry then has to move up to its place,
    // which would not happen if a session simply removed the last entry.
    older.reset();
    entries = runningSessions();
    ASSERT_EQ(entries.size(), before + 1);
    EXPECT_EQ(entries[before], (RunningSession{&second, newer.get()}));
    EXPECT_EQ(findRunningSession(&first), nullptr);
    newer.reset();
    EXPECT_EQ(runningSessions().size(), before);

    // Without rules mods a session is not registered at all.
    resetPlayerSeams();
    auto plain = makePlayerSession(rules_, first, nullptr, SessionHooks{});
    EXPECT_EQ(runningSessions().size(), before);
}

TEST_F(HostTest, RulesScriptsRunThroughTheSessionsRuntime) {
    mods::Package const rulesMod = packageWith(
        "ruling", folder_ / "ruling",
        {{"scripts/ruling.py",
          "import _vastrel_rules\n"
          "def run(x):\n"
          "    _vastrel_rules.probe()\n"
          "    print('ruled', x)\n"
          "    return x + 1\n"}});
    playerSeams().rulesMods = [&](game::Rules const&, game::GameState const&, std::span<mods::Package const>) {
        return std::vector<mods::Package>{rulesMod};
    };
    ProbeEngine* engine = nullptr;
    playerSeams().makeRulesEngine = [&](game::Rules const&, game::GameState const&, std::vector<mods::Package> mods,
                                        bool noSetupPackages, detail::ScriptHost& host) {
        // The session below is made with a null setup, so there are no setup packages and the flag
        // arrives as true.
        EXPECT_TRUE(noSetupPackages);
        auto made = std::make_unique<ProbeEngine>(std::move(mods), host);
        // The plain pointer is taken before ownership passes to the session. It is good for
        // reading sawInCall until session.reset() below, and not after that.
        engine = made.get();
        return made;
    };
    game::GameState const state = scriptGame(1);
    auto session = makePlayerSession(rules_, state, nullptr, SessionHooks{});
    // makePlayerSession returns the interface the turn uses. The same object is also the script
    // host, which a cast has to bring out.
    auto* host = dynamic_cast<detail::ScriptHost*>(session.get());
    ASSERT_NE(host, nullptr);
    ASSERT_NE(engine, nullptr);

    // Nothing runs before the first script call.
    EXPECT_EQ(host->lastCallCost(), 0);
    // A charge outside a script call must neither start the runtime nor count as an error, as the
    // next two checks confirm.
    host->addBudget(10);
    EXPECT_FALSE(host->inScriptCall());
    EXPECT_TRUE(host->runtimeError().empty());

    testing::LogSince log;
    ASSERT_TRUE(host->acquireRuntime()) << host->runtimeError();
    // run(41) calls the probe native, prints "ruled 41" and returns 41 + 1 = 42, so one call
    // covers the native, the output log and the conversion of values both ways.
    auto result = host->runScript("ruling", "run", Value(41), 1000000);
    ASSERT_TRUE(result) << result.error().text();
    EXPECT_EQ(result.value().asInt(), 42);
    EXPECT_TRUE(engine->sawInCall);
    EXPECT_FALSE(host->inScriptCall());
    EXPECT_GE(host->lastCallCost(), 5000);  // the native's charge counts
    EXPECT_EQ(log.count("Rules script output: ruled 41"), 1U);

    // An unknown function comes back as an error value and not as an exception, and the runtime
    // that served the first call is used again.
    auto missing = host->runScript("ruling", "no_such_function", Value(), 1000000);
    ASSERT_FALSE(missing);
    EXPECT_EQ(log.count("Rules script output"), 1U);  // logged once, not again

    // The session takes its runtime with it and gives the lock back.
    session.reset();
    EXPECT_FALSE(script::Interpreter::alive());
    // The lock is only tried, so a session that kept it would make the check below fail instead of
    // hanging the test.
    std::unique_lock<std::timed_mutex> lock(scriptRuntimeMutex(), std::try_to_lock);
    EXPECT_TRUE(lock.owns_lock());
}

TEST_F(HostTest, TheSessionsNativesReachItsSharedState) {
    mods::Package const rulesMod =
        packageWith("ruling", folder_ / "ruling",
                    {{"scripts/asking.py", "import _vastrel\ndef run(x):\n    return _vastrel.query(x)\n"}});
    playerSeams().rulesMods = [&](game::Rules const&, game::GameState const&, std::span<mods::Package const>) {
        return std::vector<mods::Package>{rulesMod};
    };
    SessionShared* seen = nullptr;
    SessionHooks hooks;
    // The hook runs when the runtime is set up and not when the session is made, so seen stays
    // null until the first script call.
    hooks.addEngineNatives = [&seen](script::Interpreter& interpreter, SessionShared& shared) {
        seen = &shared;
        // The native keeps a reference to the shared state, which must therefore last as long as
        // the interpreter that holds the function.
        return interpreter.addFunction("_vastrel", "query", [&shared](std::span<Value const> args) {
            shared.appliedByScripts += 1;
            return Value(args.empty() ? std::int64_t{0} : args[0].asInt() * 2);
        });
    };
    game::GameState const state = scriptGame(1);
    auto session = makePlayerSession(rules_, state, nullptr, std::move(hooks));
    auto* host = dynamic_cast<detail::ScriptHost*>(session.get());
    ASSERT_NE(host, nullptr);
    // There is no acquireRuntime before this call, so runScript has to get the runtime itself. The
    // script passes 21 to the native, which gives back 21 * 2 = 42.
    auto result = host->runScript("asking", "run", Value(21), 1000000);
    ASSERT_TRUE(result) << result.error().text();
    EXPECT_EQ(result.value().asInt(), 42);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->appliedByScripts, 1U);
    EXPECT_EQ(seen->host, host);
}

TEST_F(HostTest, ARuntimeThatCannotStartGivesAUsageError) {
    mods::Package rulesMod;
    rulesMod.manifest.id = "ruling";
    playerSeams().rulesMods = [&](game::Rules const&, game::GameState const&, std::span<mods::Package const>) {
        return std::vector<mods::Package>{rulesMod};
    };
    // This engine refuses its natives, which makes the start of the runtime fail at a point where
    // an interpreter has already been created.
    playerSeams().makeRulesEngine = [](game::Rules const&, game::GameState const&, std::vector<mods::Package>, bool,
                                       detail::ScriptHost&) -> std::unique_ptr<SessionRulesEngine> {
        class Refusing final : public SessionRulesEngine {
            game::RulesHooks* hooks() override { return nullptr; }
            std::span<mods::Package const> packages() const override { return {}; }
            std::optional<std::string> addNatives(script::Interpreter&) override {
                return std::string("the rules could not be set up");
            }
        };
        return std::make_unique<Refusing>();
    };
    game::GameState const state = scriptGame(1);
    auto session = makePlayerSession(rules_, state, nullptr, SessionHooks{});
    auto* host = dynamic_cast<detail::ScriptHost*>(session.get());
    ASSERT_NE(host, nullptr);
    testing::LogSince log;
    EXPECT_FALSE(host->acquireRuntime());
    EXPECT_EQ(host->runtimeError(), "the rules could not be set up");
    // With no runtime the call fails before any module is looked up, which is why a package
    // without files will do. The start error becomes a Usage error with an empty type, since no
    // Python exception stands behind it.
    auto result = host->runScript("ruling", "run", Value(1), 1000);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, script::Error::Kind::Usage);
    EXPECT_EQ(result.error().type, "");
    EXPECT_EQ(result.error().message, "the rules could not be set up");
    // The runtime was asked for twice, by acquireRuntime and by runScript, yet the reason is
    // logged once.
    EXPECT_EQ(log.count("Computer players: the rules could not be set up"), 1U);
    EXPECT_FALSE(script::Interpreter::alive());  // nothing left behind
}

TEST(ClassicStatesTest, LookAtTheSetupsPackagesBeforeTheGameFiles) {
    game::GameState state = scriptGame(3);
    state.empires[1].computer_player.mod = "other";
    state.empires[2].computer_player.kind = game::ComputerPlayerKind::BuiltIn;
    auto packageOf = [](std::string id, bool classic) {
        mods::Package package;
        package.manifest.id = std::move(id);
        mods::PlayerDecl player;
        player.name = "basic";
        player.classicState = classic;
        package.manifest.players = {player};
        return package;
    };
    std::vector<mods::Package> const setup{packageOf("tester", true)};
    std::vector<mods::Package> const game{packageOf("tester", false), packageOf("other", false)};
    // Empire 0 finds tester in the setup first, where the state is classic, so the game's own
    // tester is not consulted: 1. Empire 1 finds other only among the game's packages: 0. Empire 2
    // is built in and needs no package: 1.
    EXPECT_EQ(classicStates(state, setup, game), (std::vector<std::uint8_t>{1, 0, 1}));
    // Without setup packages empire 0 falls back to the game's tester, which declares no classic
    // state, so its entry changes from 1 to 0.
    EXPECT_EQ(classicStates(state, {}, game), (std::vector<std::uint8_t>{0, 0, 1}));
}

// A script's commands through the turn context: the minister mark is
// cleared, a new password check and an e-mail address are refused.
TEST_F(HostTest, ScriptCommandsLoseTheMinisterMarkAndCannotSetAPassword) {
    game::GameState state = scriptGame(2);
    // The second empire is an external bot, so the loop below puts both kinds of outside player
    // through the same checks.
    state.empires[1].computer_player = game::ComputerPlayer{game::ComputerPlayerKind::External, {}, {}, 2};
    // The hook captures this variable by reference, so what the loop stores here is what the next
    // request gets as its answer.
    Value commands;
    SessionHooks hooks;
    hooks.callPlayer = [&](PlayerRequest const&, EmpireSession&) -> std::optional<Value> {
        Value response{Value::Map{}};
        response.set("commands", commands);
        return response;
    };
    auto session = makePlayerSession(rules_, state, nullptr, std::move(hooks));
    game::TurnContext context(rules_, state);
    // askPlayers reaches the session through this pointer, so it has to be set before the loop.
    context.players = session.get();
    std::vector<game::cmd::Command> applied;
    game::ApplyFunction const apply = [&](game::cmd::Command const& command) {
        applied.push_back(command);
        return game::CommandResult::success();
    };

    game::cmd::SendMessage message;
    message.message.to_empire = game::EmpireId{1};
    message.message.text = "Hello";
    message.minister = true;
    game::cmd::AnswerMessage reply;
    reply.message = 0;
    reply.minister = true;
    game::cmd::SetEmpireOptions password;
    password.password_hash = "pk2:00";
    for (std::int32_t empire : {0, 1}) {
        // Both lists grow with every request and are emptied here, so the counts below belong to
        // one empire.
        applied.clear();
        context.refusals.clear();
        commands = Value(Value::List{commandToValue(message), commandToValue(reply), commandToValue(password)});
        EXPECT_TRUE(context.askPlayers(game::EmpireId{empire}, game::PlanCall::Politics, apply));
        // Three commands went in and two came out in their old order. The password command never
        // reached the apply function and left a refusal in the context instead.
        ASSERT_EQ(applied.size(), 2U) << "empire " << empire;
        EXPECT_FALSE(std::get<game::cmd::SendMessage>(applied[0]).minister);
        EXPECT_FALSE(std::get<game::cmd::AnswerMessage>(applied[1]).minister);
        ASSERT_EQ(context.refusals.size(), 1U);
        EXPECT_EQ(context.refusals[0].empire, game::EmpireId{empire});
        EXPECT_NE(context.refusals[0].text.find("password"), std::string::npos) << context.refusals[0].text;
    }
}

}  // namespace
}  // namespace vastrel::sdk
