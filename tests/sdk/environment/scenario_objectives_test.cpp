// The objectives of the scenario a game was started from: when they are
// tested and for whom, what meeting one posts and calls, a victory among
// them, a scenario that cannot be read, and the end of a game.

#include "sdk/rules/rules_engine.h"

#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "../log_lines.h"
#include "../scripted_rules_host.h"
#include "sdk/environment/mod_scenarios.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::sdk::detail {
namespace {

using namespace rulestest;
namespace fs = std::filesystem;

// Runs the rules engine on a mod package written to a temporary folder, with a scripted host
// answering its calls, and checks how objectives change the game. The fixture builds a state with
// two living empires and a fallen one; useScenario() then writes the package, reads it and makes
// an engine on that state. Tests compare the met objectives in the state, the empires' logs and
// the requests the host received. useScenario() has to come before the first use of engine_, and
// loops over cases clear by hand what the previous case left in the state.
constexpr std::string_view kManifest = R"([mod]
id = "race"
name = "Race"
version = "1.0"
api = 1

[rules]
modules = ["race"]
)";

// Objectives are appended straight after this text, so a bare key at their start lands in the
// table of Cesk, the last one opened here.
constexpr std::string_view kSetup = R"(title = "Race"
[setup]
seed = 7
[[setup.empire]]
name = "Ardent"
[[setup.empire]]
name = "Bryl"
[[setup.empire]]
name = "Cesk"
)";

// Three empires with a colony each, the last one fallen, playing the
// scenario "race" of the mod "race".
class ScenarioObjectives : public ::testing::Test {
protected:
    // context_ is built from rules_ and state_, which works because both are declared before it:
    // members are initialised in declaration order.
    ScenarioObjectives() : rules_(ruleset::Ruleset{}, std::filesystem::path{}), context_(rules_, state_) {
        for (std::string name : {"Ardent", "Bryl", "Cesk"}) {
            game::Empire empire;
            empire.name = name;
            state_.empires.push_back(empire);
        }
        // Cesk keeps its colony, so a colonies condition would hold for it; only alive keeps it
        // from being tested.
        state_.empires[2].alive = 0;
        state_.galaxy.objects.edit().resize(3);
        state_.colonies.resize(3);
        for (std::int32_t i = 0; i < 3; ++i) {
            state_.galaxy.objects.edit()[static_cast<std::size_t>(i)].id = game::ObjectId(i);
            game::Colony colony;
            colony.planet = game::ObjectId(i);
            colony.owner = game::EmpireId(i);
            state_.colonies[static_cast<std::size_t>(i)] = colony;
        }
        state_.scenario_mod = "race";
        state_.scenario = "race";
    }

    // The mod with the scenario "race" holding those objectives; its scripts
    // register the objective actions named.
    void useScenario(std::string const& objectives, std::vector<std::string> actions = {}) {
        // The counter gives each call its own folder, mod0, mod1 and so on, so a looping test
        // reads no files of an earlier case.
        fs::path const folder = temp_.path() / ("mod" + std::to_string(made_++));
        test::writeFile(folder / "mod.toml", std::string(kManifest));
        test::writeFile(folder / "scripts" / "race.py", "");
        test::writeFile(folder / "scenarios" / "race.toml", std::string(kSetup) + objectives);
        auto read = mods::readPackage(folder, temp_.path() / "cache");
        ASSERT_TRUE(read) << (read ? "" : read.error());
        package_ = std::make_unique<mods::Package>(std::move(read).value());
        // Its own entry in the process-wide registration cache.
        package_->identity = freshIdentity();
        std::vector<Value> registered;
        for (std::string const& action : actions) registered.push_back(registration("objective", action));
        registered.push_back(registration("hook", "colony_founded"));
        host_.answer = [this, registered](Value const& request, std::int64_t) -> Answer {
            // The load is answered first, so failCalls does not touch registration: an action that
            // fails is still a registered one.
            if (request.find("call")->asString() == "load") return Answer::success(loadAnswer({registered}));
            if (onCall) onCall(request);
            // A script's exception arrives as an error entry inside a successful answer; the host
            // itself has not failed.
            if (failCalls) return Answer::success(Value(Value::Map{{"error", errorMap("ValueError", "no")}}));
            return Answer::success(callAnswer());
        };
        engine_ = std::make_unique<RulesEngine>(rules_, state_, std::vector<mods::Package const*>{package_.get()},
                                                true, host_);
    }

    // "kind name" of each call but the load.
    std::vector<std::string> calls() const {
        std::vector<std::string> made;
        for (Value const& request : host_.requests) {
            if (request.find("call")->asString() == "load") continue;
            made.push_back(request.find("call")->asString() + " " + request.find("name")->asString());
        }
        return made;
    }

    // "empire: title: text" of every log entry, empires in order.
    std::vector<std::string> posted() const {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < state_.empires.size(); ++i) {
            for (game::LogEntry const& entry : state_.empires[i].turn_log) {
                lines.push_back(std::to_string(i) + ": " + entry.title + ": " + entry.text);
                EXPECT_EQ(entry.category, 6);
                EXPECT_FALSE(entry.location.has_value());
                EXPECT_TRUE(entry.subject.empty());
            }
        }
        return lines;
    }

    void clearLogs() {
        for (game::Empire& empire : state_.empires) empire.turn_log.clear();
    }

    test::TempFolder temp_;
    int made_ = 0;
    game::Rules rules_;
    game::GameState state_;
    game::TurnContext context_;
    std::unique_ptr<mods::Package> package_;
    ScriptedHost host_;
    // Declared after the rules, state, package and host it works on, so it is destroyed before
    // them.
    std::unique_ptr<RulesEngine> engine_;
    std::function<void(Value const&)> onCall;
    bool failCalls = false;
};

// Names no empire, so it is for each living one, and the fixture's one colony per empire meets it
// on the first check.
constexpr std::string_view kSettle = R"(
[[objective]]
name = "settle"
text = "A colony of your own."
when = { colonies = 1 }
action = "cheer"
)";

TEST_F(ScenarioObjectives, AGameWithoutAScenarioOfTheseModsTestsNothing) {
    useScenario(std::string(kSettle), {"cheer"});
    // An empty mod is a game without a scenario, and "elsewhere" is a mod the engine was not
    // given. Empires 0 and 1 would meet kSettle at once if it were tested.
    for (std::string mod : {"", "elsewhere"}) {
        SCOPED_TRACE(mod);
        state_.scenario_mod = mod;
        sdk::testing::LogSince log;
        engine_->checkObjectives(context_);
        EXPECT_TRUE(host_.requests.empty());
        EXPECT_TRUE(state_.reached_objectives.empty());
        EXPECT_TRUE(posted().empty());
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(ScenarioObjectives, AScenarioThatCannotBeReadWarnsOnceAndIsNeverTested) {
    struct Case {
        char const* what;
        std::string name;
        std::string objectives;
    };
    // In the first case bogus falls into the table of Cesk, where it is unknown, and the objective
    // has no name. In the second the file is valid and only the name in the state is refused.
    std::vector<Case> const cases = {
        {"two problems", "race", "bogus = 1\n[[objective]]\nwhen = { colonies = 1 }\n"},
        {"a name leading out of the folder", "../x", std::string(kSettle)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        useScenario(c.objectives, {"cheer"});
        state_.scenario = c.name;
        ScenarioResult const read = loadModScenario(*package_, c.name);
        ASSERT_FALSE(read.ok());
        sdk::testing::LogSince log;
        engine_->checkObjectives(context_);
        engine_->checkObjectives(context_);
        // Two checks leave one line, and of several problems only the first is quoted.
        EXPECT_EQ(log.lines(), std::vector<std::string>{"Rules mod race: the scenario " + c.name +
                                                        " could not be read: " + read.error().front()});
        EXPECT_TRUE(state_.reached_objectives.empty());
        EXPECT_TRUE(calls().empty());
    }
}

TEST_F(ScenarioObjectives, AnObjectiveIsTestedUpToItsLastTurn) {
    struct Case {
        std::int32_t byTurn;
        std::int32_t turn;
        bool tested;
    };
    // The last turn itself counts: by_turn 5 is tested on turn 5 and not on turn 6. A by_turn of 0
    // is a real limit, turn 0 alone, and not a missing one.
    std::vector<Case> const cases = {{5, 0, true}, {5, 5, true}, {5, 6, false}, {0, 0, true}, {0, 1, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << "by_turn " << c.byTurn << ", turn " << c.turn);
        // The list lives in the state and outlasts the engine, so early@0 from one case would
        // still be there in the next.
        state_.reached_objectives.clear();
        state_.turn = c.turn;
        // turn = 0 is a minimum that holds on each turn used here, so by_turn alone decides;
        // empire = 0 keeps the result to one entry.
        useScenario("[[objective]]\nname = \"early\"\nempire = 0\nwhen = { turn = 0 }\nby_turn = " +
                    std::to_string(c.byTurn) + "\n");
        engine_->checkObjectives(context_);
        EXPECT_EQ(state_.reached_objectives, c.tested ? std::vector<std::string>{"early@0"} : std::vector<std::string>{});
    }
}

TEST_F(ScenarioObjectives, EveryLivingEmpireMeetsAnObjectiveForAllInOrderOnce) {
    useScenario(std::string(kSettle), {"cheer"});
    RulesEngine* engine = engine_.get();
    // The action raises an event, which runs before the next empire's test.
    onCall = [&](Value const& request) {
        // The hook's own request comes through onCall as well; without this condition it would
        // raise the event again without end.
        if (request.find("call")->asString() == "objective") {
            engine->run(context_, game::RulesHook::ColonyFounded, game::RulesHookArgs{});
        }
    };
    state_.turn = 3;
    engine_->checkObjectives(context_);
    // An entry is the objective's name, '@' and the empire's index. Cesk is fallen and has none
    // though it owns a colony.
    EXPECT_EQ(state_.reached_objectives, (std::vector<std::string>{"settle@0", "settle@1"}));
    EXPECT_EQ(posted(), (std::vector<std::string>{"0: Objective met: A colony of your own.",
                                                  "1: Objective met: A colony of your own."}));
    EXPECT_EQ(calls(), (std::vector<std::string>{"objective cheer", "hook colony_founded", "objective cheer",
                                                 "hook colony_founded"}));
    Value const expected{Value::Map{{"objective", Value(Value::Map{{"name", Value("settle")},
                                                                    {"text", Value("A colony of your own.")},
                                                                    {"action", Value("cheer")},
                                                                    {"empire", Value(0)},
                                                                    {"scenario", Value("race")}})}}};
    // Request 0 is the load, so request 1 is the action for empire 0.
    EXPECT_EQ(*host_.requests[1].find("args"), expected);

    // Met on turn 3, it is not met again on turn 4 though it still holds.
    state_.turn = 4;
    clearLogs();
    host_.requests.clear();
    engine_->checkObjectives(context_);
    EXPECT_EQ(state_.reached_objectives.size(), 2U);
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(calls().empty());
}

TEST_F(ScenarioObjectives, AnObjectiveForOneEmpireWaitsWhileItIsFallen) {
    useScenario("[[objective]]\nname = \"rise\"\nempire = 2\nwhen = { colonies = 1 }\n");
    engine_->checkObjectives(context_);
    // The miss is not recorded, so the objective stays open and can be met once the empire lives
    // again.
    EXPECT_TRUE(state_.reached_objectives.empty());
    state_.empires[2].alive = 1;
    engine_->checkObjectives(context_);
    EXPECT_EQ(state_.reached_objectives, std::vector<std::string>{"rise@2"});
    // The text is the name when the objective has none.
    EXPECT_EQ(posted(), std::vector<std::string>{"2: Objective met: rise"});
}

TEST_F(ScenarioObjectives, AVictoryEndsTheGameAfterItsMessageAndAction) {
    struct Case {
        char const* what;
        std::vector<std::string> actions;  // registered
        bool fails;
        std::vector<std::string> calls;
    };
    // Neither an exception in the action nor a missing action holds back the victory; the cases
    // differ just in the calls made.
    std::vector<Case> const cases = {
        {"an action", {"cheer"}, false, {"objective cheer"}},
        {"an action that fails", {"cheer"}, true, {"objective cheer"}},
        {"an action not registered", {}, false, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a game that has not ended. A leftover win@0 would count as already met,
        // and nothing would end the game.
        state_.game_over = 0;
        state_.winner = game::EmpireId::none();
        state_.reached_objectives.clear();
        state_.mod_data_fields.clear();
        clearLogs();
        host_.requests.clear();
        failCalls = c.fails;
        // settle follows win in the file and its condition holds too, so its absence from the
        // results shows that testing stops at the victory.
        useScenario("[[objective]]\nname = \"win\"\ntext = \"The race is won.\"\nwhen = { colonies = 1 }\n"
                    "victory = true\naction = \"cheer\"\n" +
                        std::string(kSettle),
                    c.actions);
        // Through the hook run, as a turn tests them.
        ASSERT_TRUE(engine_->handles(game::RulesHook::CheckVictory, game::RulesHookArgs{}));
        // The scripts register no CheckVictory hook, only colony_founded; the scenario's
        // objectives make the engine handle it.
        engine_->run(context_, game::RulesHook::CheckVictory, game::RulesHookArgs{});
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(state_.game_over, 1);
        EXPECT_EQ(state_.winner.value, 0);
        EXPECT_EQ(state_.end_reason, "The race is won.");
        EXPECT_EQ(state_.reached_objectives, std::vector<std::string>{"win@0"});
        // Ardent sees its objective message before the end of the game, Bryl only the end, and
        // Cesk, being fallen, nothing.
        EXPECT_EQ(posted(), (std::vector<std::string>{"0: Objective met: The race is won.",
                                                      "0: The game is over: The race is won. The Ardent won.",
                                                      "1: The game is over: The race is won. The Ardent won."}));
    }
}

TEST_F(ScenarioObjectives, TheFirstEndOfAGameStands) {
    struct Case {
        std::int32_t winner;
        std::string text;
    };
    // With three empires, -1 and 7 name none of them, so the sentence about the winner is left
    // out; 7 is still stored as the winner.
    std::vector<Case> const cases = {
        {-1, "A mod's rules ended the game."},
        {0, "A mod's rules ended the game. The Ardent won."},
        {2, "A mod's rules ended the game. The Cesk won."},  // a fallen empire may be named
        {7, "A mod's rules ended the game."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.winner);
        state_.game_over = 0;
        clearLogs();
        RulesEngine::endGame(context_, game::EmpireId(c.winner), "A mod's rules ended the game.");
        // A later end changes neither winner nor reason and posts nothing, so the checks below see
        // the first call alone.
        RulesEngine::endGame(context_, game::EmpireId(1), "Later.");
        EXPECT_EQ(state_.game_over, 1);
        EXPECT_EQ(state_.winner.value, c.winner);
        EXPECT_EQ(state_.end_reason, "A mod's rules ended the game.");
        // The fallen empire is not told.
        EXPECT_EQ(posted(), (std::vector<std::string>{"0: The game is over: " + c.text,
                                                      "1: The game is over: " + c.text}));
    }
}

}  // namespace
}  // namespace vastrel::sdk::detail
