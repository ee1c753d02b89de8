// The rules engine in a real session: rules scripts loaded into the
// session's interpreter, their calls and the sandbox they run in, module
// collisions, syntax errors and the rules session that new games get.

#include "sdk/rules/rules_engine.h"

#include "game/newgame/new_game.h"
#include "game/rules/rules.h"
#include "game/turn/rules_session.h"
#include "game/turn/turn_context.h"
#include "../log_lines.h"
#include "sdk/sessions/player_seams.h"
#include "sdk/sessions/player_session.h"
#include "sdk/sessions/player_setup.h"
#include "ruleset/load.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::sdk::detail {
namespace {

using script::Value;

// A static counter makes the identities session0, session1 and so on, so two packages built in one
// run of the program do not carry the same identity. Registrations are cached across engines, and
// a repeated identity could make different mods look alike.
std::string freshIdentity() {
    static std::atomic<int> counter{0};
    return "session" + std::to_string(counter++);
}

// Does its work in the destructor, so the installed players and the seams are put back even when
// an ASSERT leaves a test early. Both are state of the whole process and would otherwise reach the
// next test.
struct Cleanup {
    ~Cleanup() {
        uninstallPlayers();
        resetPlayerSeams();
    }
};

// Builds real mod folders on disk and a game state that lists them, then opens a session on both.
// A test adds its mods and changes the empires first, calls start() or installPlayers() next, and
// reads the state, the records and the log last.
class RulesSessionTest : public ::testing::Test {
protected:
    // The context is built on rules_ and state_, so those two have to be declared before it. Tests
    // change state_ directly, for example its turn, and the context sees the change.
    RulesSessionTest() : rules_(ruleset::Ruleset{}, std::filesystem::path{}), context_(rules_, state_) {
        // The test's name keeps the folders of different tests apart. Two runs can have the same
        // seed, so a folder left by an aborted run is removed first; remove_all does nothing when
        // there is none.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vastrel_rules_session_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        state_.turn = 3;
        state_.empires.resize(1);
        state_.empires[0].id = game::EmpireId{0};
    }
    // Runs before the members are destroyed, so the session may still exist when its script files
    // go. Whatever needs the files has to happen in the test body.
    ~RulesSessionTest() override { std::filesystem::remove_all(folder_); }

    // Writes the files under a folder named after the mod, adds the package to the setup and lists
    // the mod in the state. The order of calls is the order of the mods in the game. Use the
    // returned reference before the next addMod, as another push_back may move the packages.
    mods::Package& addMod(std::string id, std::vector<std::pair<std::string, std::string>> const& files,
                          std::uint32_t holds = mods::kHoldsRules) {
        mods::Package package;
        package.manifest.id = id;
        package.folder = folder_ / id;
        package.holds = holds;
        package.identity = freshIdentity();
        for (auto const& [rel, text] : files) {
            std::filesystem::path const path = package.folder / rel;
            // An ofstream does not create folders, and paths such as scripts/counter.py need
            // theirs. Folders that already exist are no error.
            std::filesystem::create_directories(path.parent_path());
            // Binary mode keeps the line ends as given, so text.size() below is also the size on
            // disk on every platform. The temporary stream closes at the end of the statement, and
            // the text is written out before a script is loaded.
            std::ofstream(path, std::ios::binary) << text;
            package.files.push_back(mods::PackageFile{rel, path, text.size()});
        }
        setup_->packages.push_back(std::move(package));
        // The identity is read back from the stored package because the local one has been moved
        // from. It has to be the package's own, and the last value marks the mod as one that
        // changes the game; with false its rules would not run.
        state_.mods.push_back(mods::ModRef{id, "1", setup_->packages.back().identity, true});
        return setup_->packages.back();
    }

    // A session of the state with the setup; its engine.
    RulesEngine& start() {
        session_ = makePlayerSession(rules_, state_, setup_, SessionHooks{});
        // The session hands out its hooks by a base type. The cast reaches the engine's own
        // members, such as modScripts and isRegistered, which the tests look at.
        auto* engine = dynamic_cast<RulesEngine*>(session_->rulesHooks());
        EXPECT_NE(engine, nullptr);
        // Attaching makes the record of the turn for each rules mod, so record() finds one even
        // before a hook has run.
        session_->attach(context_);
        return *engine;
    }

    // Gives a mod's record for the turn: value1 is the turn, value2 the number of failures and
    // texts the keys skipped until the next turn. An unknown id throws, which fails the test with
    // the id in its message.
    game::RulesModTurn const& record(std::string const& id) const {
        for (game::RulesModTurn const& field : state_.mod_data_fields)
            if (field.name == id) return field;
        throw std::runtime_error("no record of " + id);
    }

    // Declared first and therefore destroyed last, after the session, the context and the setup
    // are gone.
    Cleanup cleanup_;
    game::Rules rules_;
    std::filesystem::path folder_;
    // installPlayers takes the contents by move in some tests. After that call this setup has
    // nothing dependable in it, so mods have to be added before.
    std::shared_ptr<PlayerSetup> setup_ = std::make_shared<PlayerSetup>();
    game::GameState state_;
    game::TurnContext context_;
    // Declared last so that it is destroyed first, while the state, the rules and the context it
    // was given still exist.
    std::unique_ptr<game::Players> session_;
};

// The first run finds no 'turns' and stores 0 + 1; the second reads the stored 1 and stores 2.
// Reaching 2 shows that the data went through the game state between the calls and did not start
// afresh.
TEST_F(RulesSessionTest, AHookRunsItsFunctionsLogsAndKeepsItsModData) {
    addMod("counter", {{"scripts/counter.py",
                        "from vastrel import rules\n"
                        "@rules.on('turn_start')\n"
                        "def count(game, fx):\n"
                        "    data = game.mod_data\n"
                        "    data['turns'] = data.get('turns', 0) + 1\n"
                        "    rules.log('counted ' + str(data['turns']))\n"}});
    RulesEngine& engine = start();
    EXPECT_TRUE(engine.handles(game::RulesHook::TurnStart, game::RulesHookArgs{}));
    EXPECT_FALSE(engine.handles(game::RulesHook::TurnEnd, game::RulesHookArgs{}));
    testing::LogSince log;
    engine.run(context_, game::RulesHook::TurnStart, game::RulesHookArgs{});
    engine.run(context_, game::RulesHook::TurnStart, game::RulesHookArgs{});
    // Mod data is kept as compact JSON text under the mod's id, so the comparison is with the
    // exact text, without spaces.
    EXPECT_EQ(state_.mod_data, (game::ModData{{"counter", "{\"turns\":2}"}})) << ::testing::PrintToString(log.lines());
    EXPECT_EQ(log.count("Rules mod counter: counted 1"), 1U);
    EXPECT_EQ(log.count("Rules mod counter: counted 2"), 1U);
    EXPECT_EQ(record("counter").value2, 0);
    // The exact count depends on the interpreter, so the test asks no more than that the two runs
    // were charged to the mod.
    EXPECT_GT(engine.bytecodesUsed(0), 0);
}

// Every hook tries one way out of the sandbox. The imports stand inside the functions, so the
// script itself loads and each refusal is a failure of its hook. The io hook first checks that
// nothing public beside StringIO and BytesIO is offered, uses both, and then reaches for FileIO.
TEST_F(RulesSessionTest, RulesScriptsRunInTheSandbox) {
    addMod("prober", {{"scripts/prober.py",
                       "from vastrel import rules\n"
                       "@rules.on('turn_start')\n"
                       "def with_os(game, fx):\n"
                       "    import os\n"
                       "@rules.on('turn_end')\n"
                       "def with_socket(game, fx):\n"
                       "    import socket\n"
                       "@rules.on('check_victory')\n"
                       "def with_subprocess(game, fx):\n"
                       "    import subprocess\n"
                       "@rules.on('after_galaxy')\n"
                       "def with_open(game, fx):\n"
                       "    open('/etc/passwd')\n"
                       "@rules.on('generate_galaxy')\n"
                       "def with_io(game, fx):\n"
                       "    import io\n"
                       "    extra = sorted(n for n in dir(io) if not n.startswith('_') and n not in ('StringIO', 'BytesIO'))\n"
                       "    if extra:\n"
                       "        raise RuntimeError('io offers ' + ', '.join(extra))\n"
                       "    io.StringIO('x').read()\n"
                       "    io.BytesIO(b'x').read()\n"
                       "    io.FileIO('/etc/passwd')\n"}});
    RulesEngine& engine = start();
    struct Attempt {
        game::RulesHook hook;
        char const* shows;
    };
    // The kind of error tells how the way is closed: the three modules cannot be found, open is
    // missing from the builtins, and io exists but lacks FileIO.
    Attempt const attempts[] = {
        {game::RulesHook::TurnStart, "ModuleNotFoundError: No module named 'os'"},
        {game::RulesHook::TurnEnd, "ModuleNotFoundError: No module named 'socket'"},
        {game::RulesHook::CheckVictory, "ModuleNotFoundError: No module named 'subprocess'"},
        {game::RulesHook::AfterGalaxy, "NameError: name 'open' is not defined"},
        {game::RulesHook::GenerateGalaxy, "AttributeError: module 'io' has no attribute 'FileIO'"},
    };
    for (Attempt const& attempt : attempts) {
        SCOPED_TRACE(attempt.shows);
        // Three failures in one turn turn a mod off. Without the new turn the fourth and fifth
        // attempts would not run at all; with it the failure count is 1 after every attempt.
        state_.turn += 1;  // a fresh turn: each attempt counts on its own
        testing::LogSince log;
        engine.run(context_, attempt.hook, game::RulesHookArgs{});
        EXPECT_EQ(record("prober").value2, 1);
        EXPECT_EQ(record("prober").texts, (std::vector<std::string>{std::string(game::rulesHookName(attempt.hook))}));
        EXPECT_EQ(log.count("Rules mod prober: " + std::string(game::rulesHookName(attempt.hook)) + " failed"), 1U)
            << ::testing::PrintToString(log.lines());
        std::string const name(game::rulesHookName(attempt.hook));
        // The place in the mod stands between the hook and the error.
        EXPECT_EQ(log.count(name + " failed (scripts/prober.py, line "), 1U) << ::testing::PrintToString(log.lines());
        // The message is checked in two pieces around the line number, so the script can be edited
        // without counting its lines again.
        EXPECT_EQ(log.count("): hook " + name + ": " + attempt.shows), 1U)
            << ::testing::PrintToString(log.lines());
        // Zero here means that the io hook passed its own check of the module's names and failed
        // at FileIO, not earlier.
        EXPECT_EQ(log.count("io offers"), 0U) << ::testing::PrintToString(log.lines());
    }
}

// The bad def is the third line of its file, after the import and an empty line, which is where
// the 3 in the messages comes from. The second mod shows that one mod's syntax error does not keep
// the next from loading.
TEST_F(RulesSessionTest, ASyntaxErrorGivesItsModALoadErrorWithFileAndLine) {
    addMod("broken", {{"scripts/broken.py", "from vastrel import rules\n\ndef broken(:\n    pass\n"}});
    addMod("fine", {{"scripts/fine.py", "from vastrel import rules\n@rules.on('turn_end')\ndef f(game, fx):\n    pass\n"}});
    // Opened before the engine starts, because the error is logged while the scripts load.
    testing::LogSince log;
    RulesEngine& engine = start();
    EXPECT_TRUE(engine.handles(game::RulesHook::TurnEnd, game::RulesHookArgs{}));
    ASSERT_TRUE(engine.modScripts().has_value());
    std::string const& error = engine.modScripts()->at(0).loadError;
    EXPECT_NE(error.find("SyntaxError"), std::string::npos) << error;
    EXPECT_NE(error.find("broken.py, line 3"), std::string::npos) << error;
    EXPECT_TRUE(engine.modScripts()->at(1).loadError.empty());
    EXPECT_EQ(log.count("Rules mod broken: its scripts did not load (scripts/broken.py, line 3): SyntaxError"), 1U)
        << ::testing::PrintToString(log.lines());
}

// All scripts of a session share one set of module names. The mod second loses common to the mod
// first, which comes earlier, and the mod third loses shared to the computer player of the mod
// players. A mod that loses one module runs none of its rules.
TEST_F(RulesSessionTest, ModuleCollisionsBetweenRulesModsAndWithAPlayerMod) {
    mods::Package& players = addMod("players", {{"ai/shared.py", "X = 'player'\n"}}, mods::kHoldsAi);
    (void)players;
    // Empire 0 is played by the script of the mod players, so the session takes in that mod's
    // ai/shared.py and the name shared is taken.
    state_.empires[0].kind = game::kEmpireComputer;
    state_.empires[0].computer_player = game::ComputerPlayer{game::ComputerPlayerKind::Script, "players", "basic", 0};
    addMod("first", {{"scripts/common.py", "from vastrel import rules\n@rules.on('turn_end')\ndef f(game, fx):\n    pass\n"}});
    // The losing file raises when it is run, so a run would show in the log. The file
    // scripts/second.py has nothing wrong with it, yet its hook must not be registered either.
    addMod("second", {{"scripts/common.py", "raise RuntimeError('the second file ran')\n"},
                      {"scripts/second.py", "from vastrel import rules\n@rules.on('turn_end')\ndef g(game, fx):\n    pass\n"}});
    addMod("third", {{"scripts/shared.py", "from vastrel import rules\n@rules.on('turn_end')\ndef h(game, fx):\n    pass\n"}});
    testing::LogSince log;
    RulesEngine& engine = start();
    EXPECT_TRUE(engine.handles(game::RulesHook::TurnEnd, game::RulesHookArgs{}));
    ASSERT_TRUE(engine.modScripts().has_value());
    // The mod players holds no rules and gets no entry, so index 0 is the mod first, 1 is second
    // and 2 is third.
    ASSERT_EQ(engine.modScripts()->size(), 3U);
    EXPECT_TRUE(engine.isRegistered(0, "hook", "turn_end"));
    EXPECT_TRUE(engine.modScripts()->at(0).loadError.empty());
    std::string const& second = engine.modScripts()->at(1).loadError;
    EXPECT_NE(second.find("the mod second has the module common"), std::string::npos) << second;
    EXPECT_NE(second.find("the mod first"), std::string::npos) << second;
    EXPECT_FALSE(engine.isRegistered(1, "hook", "turn_end"));
    std::string const& third = engine.modScripts()->at(2).loadError;
    EXPECT_NE(third.find("the mod third has the module shared"), std::string::npos) << third;
    EXPECT_NE(third.find("the mod players"), std::string::npos) << third;
    EXPECT_FALSE(engine.isRegistered(2, "hook", "turn_end"));
    EXPECT_EQ(log.count("the second file ran"), 0U);
    EXPECT_EQ(log.count("Computer players: the mod second has common.py, which another mod's computer player already has: left out"),
              1U);
}

// Goes through game::makeRulesSession and the scope in place of the fixture's start(), so the
// session is found through the installed players. Afterwards the hooks and the interpreter must be
// gone again.
TEST_F(RulesSessionTest, ANewGameRunsTheNewGameHookThroughTheFactory) {
    addMod("founder", {{"scripts/founder.py",
                        "from vastrel import rules\n"
                        "@rules.on('new_game')\n"
                        "def begin(game, setup, fx):\n"
                        "    game.mod_data['founded'] = True\n"
                        "    rules.log('a new game')\n"}});
    // Empties setup_ and makes its packages known to the whole process; the fixture's cleanup
    // takes them out again.
    installPlayers(std::move(*setup_));
    std::unique_ptr<game::RulesSession> made = game::makeRulesSession(rules_, state_);
    ASSERT_NE(made, nullptr);
    // The first session shows that the factory makes one. It is released before the scope opens,
    // because the script runtime serves one game at a time.
    made.reset();
    testing::LogSince log;
    {
        // The block ends the scope before the checks below, which expect no hooks on the context
        // and no living interpreter.
        game::RulesSessionScope scope;
        scope.attach(context_);
        ASSERT_TRUE(scope.hooksActive());
        game::RulesHookArgs args;
        ASSERT_TRUE(context_.rulesHooks->handles(game::RulesHook::NewGame, args));
        context_.rulesHooks->run(context_, game::RulesHook::NewGame, args);
        scope.finish();
    }
    EXPECT_EQ(context_.rulesHooks, nullptr);
    EXPECT_EQ(state_.mod_data, (game::ModData{{"founder", "{\"founded\":true}"}})) << ::testing::PrintToString(log.lines());
    EXPECT_EQ(log.count("Rules mod founder: a new game"), 1U);
    EXPECT_FALSE(script::Interpreter::alive());

    // A game without rules mods gets no rules session.
    game::GameState plain;
    EXPECT_EQ(game::makeRulesSession(rules_, plain), nullptr);
}

// Runs a complete game::newGame on real data. The function makes its own state, so the checks read
// the returned game and not state_.
TEST_F(RulesSessionTest, NewGameOfTheSampleDataRunsTheModsNewGameHook) {
    addMod("opener", {{"scripts/opener.py",
                       "from vastrel import rules\n"
                       "@rules.on('new_game')\n"
                       "def begin(game, setup, fx):\n"
                       "    game.mod_data['opened'] = 1\n"}});
    ruleset::LoadResult loaded = ruleset::loadRuleset(std::filesystem::path(VASTREL_TEST_DATA) / "classic" / "Data");
    ASSERT_TRUE(loaded.ruleset);
    // newGame does not get state_, so the list of mods travels in the ruleset. It has to be set
    // before the ruleset is moved into the rules on the next line.
    loaded.ruleset->mods = state_.mods;
    game::Rules const rules(std::move(*loaded.ruleset), std::filesystem::path{});
    installPlayers(std::move(*setup_));

    game::GameSetup setup;
    setup.seed = 11;
    setup.options.systems = 12;
    for (int i = 0; i < 2; ++i) {
        game::EmpireSetup empire;
        empire.name = "Empire " + std::to_string(i);
        setup.empires.push_back(empire);
    }
    auto game = game::newGame(rules, setup, {});
    ASSERT_TRUE(game.ok()) << game.error();
    EXPECT_EQ(game.value().mod_data, (game::ModData{{"opener", "{\"opened\":1}"}}));
    ASSERT_EQ(game.value().mod_data_fields.size(), 1U);
    EXPECT_EQ(game.value().mod_data_fields[0].name, "opener");
    EXPECT_EQ(game.value().mod_data_fields[0].value2, 0);
}

// Two conditions are tested in the order of the manifest. The first answers a text, which is
// refused and counted against it; the second answers 0, which is the id of empire 0 and not a
// "no", so that empire wins.
TEST_F(RulesSessionTest, TheScriptsVictoryTestsEndTheGameOrAreRefused) {
    mods::Package& judge = addMod("judge", {{"scripts/judge.py",
                                             "from vastrel import rules\n"
                                             "@rules.victory('boast')\n"
                                             "def boast(game):\n"
                                             "    return 'everyone'\n"
                                             "@rules.victory('crown')\n"
                                             "def crown(game):\n"
                                             "    return 0\n"}});
    // A condition needs both halves: the declaration here, which gives the sentence shown to the
    // players, and the registered function of the same name in the script.
    judge.manifest.rules.victory = {mods::VictoryDecl{"boast", "Boasted.", "", 0},
                                    mods::VictoryDecl{"crown", "The crown was claimed.", "", 0}};
    state_.empires[0].name = "Ardent";
    // The closing message goes to living empires, and the last checks read it from this one.
    state_.empires[0].alive = 1;
    RulesEngine& engine = start();
    ASSERT_TRUE(engine.handles(game::RulesHook::CheckVictory, game::RulesHookArgs{}));
    testing::LogSince log;
    engine.run(context_, game::RulesHook::CheckVictory, game::RulesHookArgs{});
    EXPECT_EQ(log.count("Rules mod judge: victory:boast failed: a victory condition answers an empire's id, True (no "
                        "winner) or None, not \"everyone\"; it is skipped for the rest of the turn"),
              1U)
        << ::testing::PrintToString(log.lines());
    EXPECT_EQ(state_.game_over, 1);
    EXPECT_EQ(state_.winner, game::EmpireId(0));
    EXPECT_EQ(state_.end_reason, "The crown was claimed.");
    ASSERT_FALSE(state_.empires[0].turn_log.empty());
    EXPECT_EQ(state_.empires[0].turn_log.back().title, "The game is over");
    EXPECT_EQ(state_.empires[0].turn_log.back().text, "The crown was claimed. The Ardent won.");
}

// The native functions refuse to work while a module is imported and check their arguments inside
// a hook. The helper attempt() turns an exception into text, so the hook itself does not fail and
// the failure count stays 0.
TEST_F(RulesSessionTest, TheNativesAnswerOnlyInsideAModsFunction) {
    addMod("prober", {{"scripts/prober.py",
                       "import _vastrel_rules\n"
                       "from vastrel import rules\n"
                       "def attempt(function, *args):\n"
                       "    try:\n"
                       "        return repr(function(*args))\n"
                       "    except Exception as error:\n"
                       "        return type(error).__name__ + ': ' + str(error)\n"
                       "AT_IMPORT = attempt(_vastrel_rules.option, {'name': 'speed'})\n"
                       "@rules.on('turn_start')\n"
                       "def probe(game, fx):\n"
                       "    rules.log('import ' + AT_IMPORT)\n"
                       "    rules.log('no argument ' + attempt(_vastrel_rules.read))\n"
                       "    rules.log('two maps ' + attempt(_vastrel_rules.rules, {}, {}))\n"
                       "    rules.log('five ' + attempt(_vastrel_rules.effect, 5))\n"
                       "    rules.log('below ' + attempt(_vastrel_rules.random, {'op': 'below', 'n': 1}))\n"
                       "    rules.log('fx ' + attempt(_vastrel_rules.effect, {'name': 'teleport'}))\n"}});
    RulesEngine& engine = start();
    // A draw below 1 can give nothing but 0. The copy is compared at the end to show that such a
    // draw leaves the game's random state untouched.
    game::RandomState const before = state_.random_state;
    testing::LogSince log;
    engine.run(context_, game::RulesHook::TurnStart, game::RulesHookArgs{});
    EXPECT_EQ(record("prober").value2, 0) << ::testing::PrintToString(log.lines());
    // The call without an argument gets as far as read's own check of 'what', while 5 is refused
    // earlier as not being a map and two maps are refused by their number.
    for (char const* line : {
             "Rules mod prober: import RuntimeError: the engine answers rules scripts only while it runs one of their "
             "functions",
             "Rules mod prober: no argument TypeError: read: 'what' should be what to read",
             "Rules mod prober: two maps TypeError: _vastrel_rules.rules takes one argument",
             "Rules mod prober: five TypeError: _vastrel_rules.effect takes a map",
             "Rules mod prober: below 0",
             "Rules mod prober: fx ValueError: fx has no effect 'teleport'",
         }) {
        EXPECT_EQ(log.count(line), 1U) << line << "\n" << ::testing::PrintToString(log.lines());
    }
    EXPECT_EQ(state_.random_state, before);
}

}  // namespace
}  // namespace vastrel::sdk::detail
