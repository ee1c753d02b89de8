// The rules engine over a scripted host: which mods of a game run rules,
// their modules, the loading of what they registered with every failure
// path and the registration cache, and the policy of a mod's calls.

#include "sdk/rules/rules_engine.h"

#include "game/codec/saved_game.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "../log_lines.h"
#include "game/support/sample_states.h"
#include "sdk/rules/rules_mods.h"
#include "../scripted_rules_host.h"
#include "sdk/codec/shared_records.h"
#include "sdk/views/snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::sdk::detail {
namespace {

using namespace rulestest;

// Replaces the interpreter by a ScriptedHost, which records requests and budgets and answers what
// the test says. A test sets the mods with useMods, the answers with answerWith, and then builds
// an engine.
class RulesEngineTest : public ::testing::Test {
protected:
    // Turn 5 is what the tests expect later in value1 of a record and in the "turn" of a request.
    RulesEngineTest() : rules_(ruleset::Ruleset{}, std::filesystem::path{}), context_(rules_, state_) {
        state_.turn = 5;
    }

    // Replaces the packages and lists them in the state in the same order, which gives the mods
    // their indexes. Engines point into packages_, so an engine made earlier must not be used
    // after this call.
    void useMods(std::vector<mods::Package> packages) {
        packages_ = std::move(packages);
        state_.mods.clear();
        for (mods::Package const& package : packages_) {
            state_.mods.push_back(mods::ModRef{package.manifest.id, "1", package.identity, true});
        }
    }

    // Hands the engine pointers to the elements of packages_, not copies; a change to a manifest
    // has to be made before the engine reads it. The flag ownMods is also part of what tells
    // cached registrations apart.
    std::unique_ptr<RulesEngine> engine(bool ownMods = true) {
        std::vector<mods::Package const*> list;
        for (mods::Package const& package : packages_) list.push_back(&package);
        return std::make_unique<RulesEngine>(rules_, state_, std::move(list), ownMods, host_);
    }

    // Loads answer `registered`, then calls answer what `call` gives.
    void answerWith(std::vector<std::vector<Value>> registered, std::function<Answer(Value const&, std::int64_t)> call) {
        // The lambda keeps its own copies of both arguments, but whatever `call` itself holds by
        // reference has to outlive the engine's calls. A null `call` suits tests that go no
        // further than loading, since calling an empty std::function throws.
        host_.answer = [registered, call](Value const& request, std::int64_t budget) -> Answer {
            if (request.find("call")->asString() == "load") return Answer::success(loadAnswer(registered));
            return call(request, budget);
        };
    }

    // Looks the record up afresh each time and throws when the mod has none, so a test cannot read
    // the wrong mod's record.
    game::RulesModTurn const& record(std::string const& id) const {
        for (game::RulesModTurn const& field : state_.mod_data_fields)
            if (field.name == id) return field;
        throw std::runtime_error("no record of " + id);
    }

    game::Rules rules_;
    game::GameState state_;
    game::TurnContext context_;
    std::vector<mods::Package> packages_;
    ScriptedHost host_;
};

// Four of the packages drop out: the second "earlier" is a repeat, "looks" is used without
// changing the game, "unlisted" is not in the state and "data" holds no rules. What remains
// follows the state's order, so "earlier" comes before "later" although the packages stand the
// other way round.
TEST_F(RulesEngineTest, RulesModsOfAGameAreThoseItUsesAsChangingItInItsOrder) {
    std::vector<mods::Package> const extra{
        rulesPackage("later"),    rulesPackage("earlier"),
        rulesPackage("earlier"),  // the same id again: the first one found is taken
        rulesPackage("looks"),    rulesPackage("unlisted"),
        rulesPackage("data", {}, mods::kHoldsData),
    };
    game::GameState state;
    state.mods = {{"earlier", "1", "", true}, {"looks", "1", "", false}, {"data", "1", "", true},
                  {"later", "1", "", true}};
    std::vector<mods::Package const*> const found = rulesModsOf(rules_, state, extra);
    ASSERT_EQ(found.size(), 2U);
    // Addresses are compared because two packages have the id "earlier"; the id alone would not
    // show which one was taken.
    EXPECT_EQ(found[0], &extra[1]);
    EXPECT_EQ(found[1], &extra[0]);

    // Packages at hand do not matter when the game lists no mods.
    state.mods.clear();
    EXPECT_TRUE(rulesModsOf(rules_, state, extra).empty());
}

// From the folder come a.py as a, once though it is listed twice, and the package b through its
// __init__.py. Left out are b/c.py, which lies inside b, 1x.py, whose name is no Python
// identifier, the text file, the file under ai, and x.py in folders that have no __init__.py.
TEST_F(RulesEngineTest, ModuleNamesComeFromTheManifestOrTheScriptsFolder) {
    mods::Package package = rulesPackage(
        "m", {"scripts/a.py", "scripts/b/__init__.py", "scripts/b/c.py", "scripts/1x.py", "scripts/readme.txt",
              "scripts/a.py", "ai/z.py", "scripts/deep/er/x.py"});
    EXPECT_EQ(moduleNamesOf(package), (std::vector<std::string>{"a", "b"}));
    package.manifest.rules.modules = {"zeta.core", "alpha"};
    // Names given in the manifest replace those from the folder altogether. They keep their order
    // and may be dotted.
    EXPECT_EQ(moduleNamesOf(package), (std::vector<std::string>{"zeta.core", "alpha"}));
}

// Attaching twice in turn 5 keeps the failures, skipped keys and bytecodes; attaching in turn 6
// clears them and sets value1 to 6. Two records remain in both cases, and the visibility taken
// from the manifest survives the reset.
TEST_F(RulesEngineTest, RecordsAreMadeOncePerModAndResetAtANewTurn) {
    useMods({rulesPackage("a"), rulesPackage("b")});
    packages_[1].manifest.rules.playersSeeModData = true;
    auto rules = engine();
    rules->attach(context_);
    ASSERT_EQ(state_.mod_data_fields.size(), 2U);
    EXPECT_EQ(record("a").visibility, 0);
    EXPECT_EQ(record("b").visibility, 1);
    EXPECT_EQ(record("b").value1, 5);

    // The reference leads into the state, so these writes change the saved record itself. The
    // bytecodes set below are asked of the engine and not of the record.
    game::RulesModTurn& b = rules->modTurnState(state_, 1);
    b.value2 = 2;
    b.texts = {"turn_start"};
    rules->setBytecodesUsed(1, 77);
    rules->attach(context_);
    EXPECT_EQ(record("b").value2, 2);
    EXPECT_EQ(rules->bytecodesUsed(1), 77);

    state_.turn = 6;
    rules->attach(context_);
    EXPECT_EQ(state_.mod_data_fields.size(), 2U);
    EXPECT_EQ(record("b").value1, 6);
    EXPECT_EQ(record("b").value2, 0);
    EXPECT_TRUE(record("b").texts.empty());
    EXPECT_EQ(record("b").visibility, 1);
    EXPECT_EQ(rules->bytecodesUsed(1), 0);
}

// The first question about a registration sends the load request; the later ones are answered from
// its result. Index 2 lies past the last mod and gives false, not an error.
TEST_F(RulesEngineTest, TheLoadRequestNamesEveryModAndItsModules) {
    useMods({rulesPackage("first", {"scripts/one.py", "scripts/two/__init__.py"}), rulesPackage("second")});
    answerWith({{registration("hook", "turn_start")}, {}}, nullptr);
    auto rules = engine();
    EXPECT_TRUE(rules->isRegistered(0, "hook", "turn_start"));
    EXPECT_FALSE(rules->isRegistered(1, "hook", "turn_start"));
    EXPECT_FALSE(rules->isRegistered(2, "hook", "turn_start"));
    ASSERT_EQ(host_.requests.size(), 1U);  // loaded once
    // Loading has its own budget, four times the 50'000'000 bytecodes that a single call gets.
    EXPECT_EQ(host_.budgets[0], 200'000'000);
    // The mods stand in the game's order, and the answer is matched to them by position. The
    // package "second" was made without naming files, so its module main comes from the helper's
    // default.
    Value const expected{Value::Map{
        {"api", Value(1)},
        {"call", Value("load")},
        {"mods", Value(Value::List{
                     Value(Value::Map{{"id", Value("first")}, {"modules", Value(Value::List{Value("one"), Value("two")})}}),
                     Value(Value::Map{{"id", Value("second")}, {"modules", Value(Value::List{Value("main")})}})})}}};
    EXPECT_EQ(host_.requests[0], expected);
    EXPECT_TRUE(rules->scriptsImported());
}

// A registration for the step "income" and the side "after" matches when both agree: the same step
// on the other side and another step on the same side are both refused.
TEST_F(RulesEngineTest, AnEndOfTurnFunctionNarrowedToAStepAndSideMatchesOnlyThem) {
    useMods({rulesPackage("narrow")});
    answerWith({{registration("hook", "empire_end_of_turn", "income", "after")}}, nullptr);
    auto rules = engine();
    auto argsOf = [](game::EndOfTurnStep step, bool after) {
        game::RulesHookArgs args;
        args.step = static_cast<std::uint8_t>(step);
        args.after = after ? 1 : 0;
        return args;
    };
    game::RulesHookArgs const incomeAfter = argsOf(game::EndOfTurnStep::Income, true);
    game::RulesHookArgs const incomeBefore = argsOf(game::EndOfTurnStep::Income, false);
    game::RulesHookArgs const researchAfter = argsOf(game::EndOfTurnStep::Research, true);
    EXPECT_TRUE(rules->isRegistered(0, "hook", "empire_end_of_turn", &incomeAfter));
    // With no arguments the question is whether the mod has such a function at all, so the step
    // and the side are not compared.
    EXPECT_TRUE(rules->isRegistered(0, "hook", "empire_end_of_turn", nullptr));
    EXPECT_FALSE(rules->isRegistered(0, "hook", "empire_end_of_turn", &incomeBefore));
    EXPECT_FALSE(rules->isRegistered(0, "hook", "empire_end_of_turn", &researchAfter));
    EXPECT_TRUE(rules->handles(game::RulesHook::EmpireEndOfTurn, incomeAfter));
    EXPECT_FALSE(rules->handles(game::RulesHook::EmpireEndOfTurn, incomeBefore));
}

// A second engine with the same mods in the same order answers from the cache and does not even
// acquire its host. The cache belongs to the process and other tests fill it too, so sizes are
// compared with an earlier reading and not with fixed numbers.
TEST_F(RulesEngineTest, TwoGamesWithTheSameModsShareOneCacheEntryWithoutTheInterpreter) {
    useMods({rulesPackage("shared_a"), rulesPackage("shared_b")});
    answerWith({{registration("hook", "turn_end")}, {registration("victory", "won")}}, nullptr);
    auto first = engine();
    EXPECT_TRUE(first->isRegistered(1, "victory", "won"));
    std::size_t const cached = registrationCacheSize();

    ScriptedHost second;
    // Any request to this host throws, so the checks below can pass only when the registrations
    // come from the cache.
    second.answer = [](Value const&, std::int64_t) -> Answer { throw std::logic_error("no script may run"); };
    std::vector<mods::Package const*> list{&packages_[0], &packages_[1]};
    RulesEngine again(rules_, state_, list, true, second);
    EXPECT_TRUE(again.handles(game::RulesHook::TurnEnd, game::RulesHookArgs{}));
    EXPECT_TRUE(again.isRegistered(1, "victory", "won"));
    EXPECT_EQ(second.acquired, 0);
    EXPECT_FALSE(again.scriptsImported());
    EXPECT_EQ(registrationCacheSize(), cached);

    // Another first word, or another order, is another entry.
    RulesEngine package(rules_, state_, list, false, second);
    std::vector<mods::Package const*> reversed{&packages_[1], &packages_[0]};
    // The next two engines do have to load, and this answer registers nothing. An engine that
    // wrongly took the first entry would find "won" for the mod shared_b and fail the test.
    second.answer = [](Value const&, std::int64_t) { return Answer::success(loadAnswer({{}, {}})); };
    EXPECT_FALSE(package.isRegistered(1, "victory", "won"));
    RulesEngine other(rules_, state_, reversed, true, second);
    EXPECT_FALSE(other.isRegistered(0, "victory", "won"));
    // One new entry comes from the engine made with ownMods false and one from the reversed order.
    EXPECT_EQ(registrationCacheSize(), cached + 2);
}

// Covers a busy runtime, a failed load call and two answers of the wrong shape. In each case both
// mods get the same error and no registrations, and the cache keeps its size, so a later game can
// try again.
TEST_F(RulesEngineTest, EveryLoadFailureMarksTheModsAndIsNotCached) {
    // A null `logged` means that the case does not check the log, and a null `answer` that no
    // request should reach the host.
    struct Case {
        char const* name;
        bool ready;
        std::function<Answer(Value const&, std::int64_t)> answer;
        char const* loadError;
        char const* logged;
    };
    // There are two mods, so an answer with one element is too short; its valid part is not used
    // either.
    std::vector<Case> const cases{
        {"runtime not ready", false, nullptr, "the script runtime is busy with another game",
         "Rules mods: the script runtime is busy with another game"},
        {"the load call fails", true,
         [](Value const&, std::int64_t) {
             return Answer::failure(Error{Error::Kind::Exception, "SyntaxError", "bad", "Traceback\n  line 1\n"});
         },
         "Exception: SyntaxError: bad", "Rules mods: the rules scripts could not be loaded: Exception: SyntaxError: bad"},
        {"one element short", true,
         [](Value const&, std::int64_t) { return Answer::success(loadAnswer({{registration("hook", "turn_end")}})); },
         "the rules scripts' loader answered in the wrong shape", nullptr},
        {"not a map", true, [](Value const&, std::int64_t) { return Answer::success(Value(3)); },
         "the rules scripts' loader answered in the wrong shape", nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        useMods({rulesPackage("fa"), rulesPackage("fb")});
        host_.ready = c.ready;
        host_.answer = c.answer;
        std::size_t const cached = registrationCacheSize();
        testing::LogSince log;
        auto rules = engine();
        EXPECT_FALSE(rules->isRegistered(0, "hook", "turn_end"));
        ASSERT_TRUE(rules->modScripts().has_value());
        // The load as a whole failed, so the error is written to both mods and not just to the
        // first.
        for (ModScripts const& scripts : *rules->modScripts()) {
            EXPECT_EQ(scripts.loadError, c.loadError);
            EXPECT_TRUE(scripts.registrations.empty());
        }
        EXPECT_EQ(rules->modScripts()->at(1).modId, "fb");
        if (c.logged != nullptr) {
            EXPECT_EQ(log.count(c.logged), 1U);
        }
        // A traceback of several lines is logged line by line, so each of its lines is looked for
        // separately.
        if (std::string(c.name) == "the load call fails") {
            EXPECT_EQ(log.count("Traceback"), 1U);
            EXPECT_EQ(log.count("  line 1"), 1U);
        }
        // This follows the runtime and not the outcome: it is true even after a failed load, as
        // long as the host was ready.
        EXPECT_EQ(rules->scriptsImported(), c.ready);
        EXPECT_EQ(registrationCacheSize(), cached);
    }
}

// Here the load call succeeds and the error belongs to a single mod. The first mod is marked and
// runs nothing, while the second one's hook is registered.
TEST_F(RulesEngineTest, AModWhoseImportsRaiseRunsNothingWhileTheOthersLoad) {
    useMods({rulesPackage("broken"), rulesPackage("sound")});
    host_.answer = [](Value const&, std::int64_t) {
        Value answer = loadAnswer({{registration("hook", "turn_end")}, {registration("hook", "turn_end")}});
        // The path leads to the first entry of the answer, the list of mods, and to the first mod
        // in it. Its registration stays in place beside the error, which shows that the error
        // outweighs what was registered before it.
        answer.mutableMap()[0].value.mutableList()[0].set("error", errorMap("NameError", "name 'x' is not defined",
                                                                              "Traceback (most recent call last)"));
        return Answer::success(answer);
    };
    testing::LogSince log;
    auto rules = engine();
    EXPECT_FALSE(rules->isRegistered(0, "hook", "turn_end"));
    EXPECT_TRUE(rules->isRegistered(1, "hook", "turn_end"));
    EXPECT_EQ(rules->modScripts()->at(0).loadError, "NameError: name 'x' is not defined");
    EXPECT_EQ(log.count("Rules mod broken: its scripts did not load: NameError: name 'x' is not defined; its rules do "
                        "not run"),
              1U);
    EXPECT_EQ(log.count("Traceback (most recent call last)"), 1U);
}

// The host reports that the module common belongs to the mod keeper. The mod loser is then left
// out entirely, even though own.py is its own and the scripted answer still holds a registration
// for it.
TEST_F(RulesEngineTest, AModThatLostAModuleToAnotherRunsNothing) {
    useMods({rulesPackage("keeper", {"scripts/common.py"}), rulesPackage("loser", {"scripts/common.py", "scripts/own.py"})});
    // The fields are the file, the mod that keeps it and the mod that loses it.
    host_.leftOut = {LeftOutModule{"common.py", "keeper", "loser"}};
    answerWith({{registration("hook", "turn_end")}, {registration("hook", "turn_end")}}, nullptr);
    std::size_t const cached = registrationCacheSize();
    testing::LogSince log;
    auto rules = engine();
    EXPECT_TRUE(rules->isRegistered(0, "hook", "turn_end"));
    EXPECT_FALSE(rules->isRegistered(1, "hook", "turn_end"));
    std::string const& error = rules->modScripts()->at(1).loadError;
    EXPECT_NE(error.find("loser"), std::string::npos);
    EXPECT_NE(error.find("keeper"), std::string::npos);
    EXPECT_NE(error.find("common"), std::string::npos);
    EXPECT_EQ(log.count("Rules mod loser: its scripts did not load"), 1U);
    // The left-out mod imports none of its modules.
    Value const* modules = host_.requests[0].find("mods")->list()[1].find("modules");
    EXPECT_TRUE(modules->list().empty());
    // Nothing is cached, because the result came from a clash of modules and not from the scripts
    // alone.
    EXPECT_EQ(registrationCacheSize(), cached);
}

// Follows one call from the request to the result: what is sent, which call counts as the current
// one meanwhile, and how the lines logged by the mod are written.
TEST_F(RulesEngineTest, ACallSendsItsRequestAndLogsTheModsLinesEscaped) {
    useMods({rulesPackage("caller")});
    // A copy: the record lives only while the call runs.
    std::optional<RulesCall> seen;
    // The answer below needs the engine, which is made after it, so it goes through this pointer.
    // The pointer is set before the first request is sent.
    RulesEngine* self = nullptr;
    answerWith({{registration("victory", "won")}}, [&](Value const&, std::int64_t) {
        if (RulesCall const* current = self->currentCall()) seen = *current;
        // The first line holds an escape character and a carriage return, which could change how a
        // terminal shows the log. The second is a number and not a text.
        return Answer::success(callAnswer(Value(true), {Value("bell\x1b[31m and\r return"), Value(7)}));
    });
    auto rules = engine();
    self = rules.get();
    testing::LogSince log;
    std::optional<Value> result =
        rules->callModFunction(context_, 0, "victory", "won", Value(Value::Map{{"x", Value(1)}}), "victory:won");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, Value(true));
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->context, &context_);
    EXPECT_EQ(seen->mod, 0U);
    EXPECT_EQ(seen->kind, "victory");
    EXPECT_EQ(seen->name, "won");
    // The record is taken away when the call returns, so the engine has no current call outside
    // callModFunction.
    EXPECT_EQ(rules->currentCall(), nullptr);

    // callModFunction loads the scripts first when that has not been done, so the call itself is
    // the second request.
    ASSERT_EQ(host_.requests.size(), 2U);
    Value const expected{Value::Map{{"api", Value(1)},
                                    {"call", Value("victory")},
                                    {"mod", Value("caller")},
                                    {"name", Value("won")},
                                    {"turn", Value(5)},
                                    {"args", Value(Value::Map{{"x", Value(1)}})}}};
    EXPECT_EQ(host_.requests[1], expected);
    // The budget of a single call, as the mod has used next to nothing of its turn yet.
    EXPECT_EQ(host_.budgets[1], 50'000'000);

    std::vector<std::string> const lines = log.lines();
    std::size_t written = 0;
    // Looks for the mod's first line and checks that the control characters are gone while the
    // words around them are still there, on one line.
    for (std::string const& line : lines) {
        if (line.find("Rules mod caller: bell") == std::string::npos) continue;
        ++written;
        EXPECT_EQ(line.find('\x1b'), std::string::npos);
        EXPECT_EQ(line.find('\r'), std::string::npos);
        EXPECT_NE(line.find("and"), std::string::npos);
    }
    EXPECT_EQ(written, 1U);
}

// Lines a mod logs reach the program's log up to a bound per turn, then one
// line says the rest are dropped; the next turn starts afresh.
TEST_F(RulesEngineTest, TheModsLogLinesOfOneTurnStopAtTheirBoundWithOneLineSayingSo) {
    useMods({rulesPackage("chatty")});
    // Every call logs 400 lines. The first two make 800, so 200 lines of the third fit under the
    // bound of 1000 and the other 200 are dropped, with a single notice.
    answerWith({{registration("victory", "won")}}, [&](Value const&, std::int64_t) {
        return Answer::success(callAnswer(Value(false), std::vector<Value>(400, Value("tick"))));
    });
    auto rules = engine();
    // Compares whole lines, so the notice, which also starts with the mod's name, is not counted
    // as a "tick".
    auto countLines = [](std::vector<std::string> const& lines, std::string_view text) {
        return std::count(lines.begin(), lines.end(), std::string(text));
    };
    testing::LogSince log;
    for (int call = 0; call < 3; ++call) (void)rules->callModFunction(context_, 0, "victory", "won", Value(), "victory:won");
    std::vector<std::string> lines = log.lines();
    EXPECT_EQ(countLines(lines, "Rules mod chatty: tick"), 1000);
    EXPECT_EQ(countLines(lines, "Rules mod chatty: it logged more than 1000 lines this turn; the rest of this turn's "
                                "are dropped"),
              1);

    // No attach is needed: the call itself notices the new turn and starts the count afresh, so
    // all 400 lines are written.
    state_.turn += 1;
    testing::LogSince nextTurn;
    (void)rules->callModFunction(context_, 0, "victory", "won", Value(), "victory:won");
    EXPECT_EQ(countLines(nextTurn.lines(), "Rules mod chatty: tick"), 400);
}

// An exception from the host passes through callModFunction to the caller. The current call must
// be cleared on that way too, or the engine would go on pointing to a call that has ended.
TEST_F(RulesEngineTest, TheCurrentCallIsRestoredWhenTheCallThrows) {
    useMods({rulesPackage("thrower")});
    answerWith({{registration("hook", "turn_end")}},
               [](Value const&, std::int64_t) -> Answer { throw std::runtime_error("worker gone"); });
    auto rules = engine();
    EXPECT_THROW((void)rules->callModFunction(context_, 0, "hook", "turn_end", Value(), "turn_end"), std::runtime_error);
    EXPECT_EQ(rules->currentCall(), nullptr);
}

// The turn allows 2'000'000'000 bytecodes, of which 1'999'999'000 are used, so this call gets the
// last 1000 and not the usual 50'000'000. Running out of those is the end of the turn's budget and
// not a failure of the function.
TEST_F(RulesEngineTest, TheLastThousandBytecodesOfTheTurnRunOutWithoutAFailure) {
    useMods({rulesPackage("spender")});
    // The cost is what the host charges for a request; here it matches what is left of the turn.
    host_.cost = 1000;
    answerWith({{registration("hook", "turn_end")}}, [](Value const&, std::int64_t budget) {
        return Answer::failure(Error{Error::Kind::Budget, "", core::format("the budget of {} ran out", budget), ""});
    });
    auto rules = engine();
    // The record of turn 5 has to exist before the count is set, because starting a new turn puts
    // the count back to 0.
    rules->attach(context_);
    rules->setBytecodesUsed(0, 1'999'999'000);
    testing::LogSince log;
    EXPECT_FALSE(rules->callModFunction(context_, 0, "hook", "turn_end", Value(), "turn_end"));
    EXPECT_EQ(host_.budgets.back(), 1000);
    EXPECT_EQ(record("spender").value2, 0);
    // A marker stands in place of a hook's key and applies to the whole mod, which is why the call
    // to "other" below is skipped as well.
    EXPECT_EQ(record("spender").texts, (std::vector<std::string>{"*budget*"}));
    EXPECT_EQ(rules->bytecodesUsed(0), 2'000'000'000);
    EXPECT_EQ(log.count("Rules mod spender: hook turn_end used up the turn's budget (2000000000 bytecodes); its "
                        "functions are skipped for the rest of the turn"),
              1U);
    // Counts the requests before the next call; an equal number afterwards shows that the host was
    // not asked again.
    std::size_t const sent = host_.requests.size();
    EXPECT_FALSE(rules->callModFunction(context_, 0, "hook", "other", Value(), "other"));
    EXPECT_EQ(host_.requests.size(), sent);
    EXPECT_EQ(log.count("used up"), 1U);
}

// The budget is already used up before the call, so nothing is sent, not even the load. The first
// call logs the notice and the second is silent.
TEST_F(RulesEngineTest, AModThatReachesTheTurnBudgetIsToldOnceAndSkipped) {
    useMods({rulesPackage("rich")});
    // With no cost the count stays at exactly 2'000'000'000, the lowest number at which the mod is
    // skipped.
    host_.cost = 0;
    answerWith({{registration("hook", "turn_end")}}, [](Value const&, std::int64_t) { return Answer::success(callAnswer()); });
    auto rules = engine();
    rules->attach(context_);
    rules->setBytecodesUsed(0, 2'000'000'000);
    testing::LogSince log;
    EXPECT_FALSE(rules->callModFunction(context_, 0, "hook", "turn_end", Value(), "turn_end"));
    EXPECT_FALSE(rules->callModFunction(context_, 0, "hook", "turn_end", Value(), "turn_end"));
    EXPECT_EQ(log.count("Rules mod rich: its functions used up the turn's budget (2000000000 bytecodes); they are "
                        "skipped for the rest of the turn"),
              1U);
    EXPECT_TRUE(host_.requests.empty());
    EXPECT_EQ(record("rich").value2, 0);
}

// The call uses its full 50'000'000 bytecodes while the turn has plenty left. That makes it a
// failure of the function: it is counted, and its key is skipped until the next turn.
TEST_F(RulesEngineTest, ACallOverThePerCallBudgetIsACountedFailureAndItsKeyIsSkipped) {
    useMods({rulesPackage("loop")});
    host_.cost = 50'000'000;
    answerWith({{registration("hook", "turn_end")}}, [](Value const&, std::int64_t) {
        return Answer::failure(Error{Error::Kind::Budget, "", "the call's budget ran out", ""});
    });
    auto rules = engine();
    testing::LogSince log;
    EXPECT_FALSE(rules->callModFunction(context_, 0, "hook", "turn_end", Value(), "turn_end"));
    EXPECT_EQ(record("loop").value2, 1);
    EXPECT_EQ(record("loop").texts, (std::vector<std::string>{"turn_end"}));
    EXPECT_EQ(rules->bytecodesUsed(0), 50'000'000);
    EXPECT_EQ(log.count("Rules mod loop: turn_end failed: hook turn_end: Budget: the call's budget ran out; it is "
                        "skipped for the rest of the turn"),
              1U);
    std::size_t const sent = host_.requests.size();
    EXPECT_FALSE(rules->callModFunction(context_, 0, "hook", "turn_end", Value(), "turn_end"));
    EXPECT_EQ(host_.requests.size(), sent);
    // Another key of the same mod is still sent, since a single failure closes no more than its
    // own key.
    EXPECT_FALSE(rules->callModFunction(context_, 0, "hook", "turn_start", Value(), "turn_start"));
    EXPECT_EQ(host_.requests.size(), sent + 1);
}

// The first and second failure skip their own key and the third turns the whole mod off. The next
// turn clears both.
TEST_F(RulesEngineTest, ThreeFailuresTurnTheModOffUntilTheNextTurn) {
    useMods({rulesPackage("failing")});
    answerWith({{registration("hook", "turn_end")}}, [](Value const&, std::int64_t) {
        Value answer = callAnswer();
        // The host reports success here, and the error stands inside the answer. This is how an
        // exception raised by the mod's function arrives, unlike a failed call.
        answer.set("error", errorMap("ValueError", "no", "Traceback\n  File \"x\"\nValueError: no"));
        return Answer::success(answer);
    });
    auto rules = engine();
    testing::LogSince log;
    // Three different keys are needed, because a second call with a failed key would be skipped
    // and not counted. The names were not registered, and callModFunction sends them all the same.
    for (std::string key : {"a", "b", "c"}) EXPECT_FALSE(rules->callModFunction(context_, 0, "hook", key, Value(), key));
    EXPECT_EQ(log.count("Rules mod failing: c failed: hook c: ValueError: no; the mod's rules are off for the rest of "
                        "the turn"),
              1U);
    EXPECT_EQ(log.count("it is skipped for the rest of the turn"), 2U);
    EXPECT_EQ(log.count("  File \"x\""), 3U);
    std::size_t const sent = host_.requests.size();
    std::size_t const lines = log.lines().size();
    // A mod that is turned off is passed over in silence: no request and no further log line.
    EXPECT_FALSE(rules->callModFunction(context_, 0, "hook", "d", Value(), "d"));
    EXPECT_EQ(host_.requests.size(), sent);
    EXPECT_EQ(log.lines().size(), lines);
    EXPECT_EQ(record("failing").value2, 3);

    // A saved and reloaded game keeps the failures and the skipped keys.
    auto bytes = game::encodeSavedGame(state_, game::SavedGameHeader{});
    ASSERT_TRUE(bytes) << bytes.error();
    auto loaded = game::decodeSavedGame(bytes.value());
    ASSERT_TRUE(loaded) << loaded.error();
    ASSERT_EQ(loaded.value().state.mod_data_fields.size(), 1U);
    // The record is part of the saved state, so saving and loading in the middle of a turn does
    // not give a mod its failures back.
    EXPECT_EQ(loaded.value().state.mod_data_fields[0], record("failing"));

    // The turn is advanced without attach. The call resets the record itself, and the key "a",
    // skipped before, runs and gives its result.
    state_.turn += 1;
    host_.answer = [](Value const&, std::int64_t) { return Answer::success(callAnswer(Value(4))); };
    EXPECT_EQ(rules->callModFunction(context_, 0, "hook", "a", Value(), "a"), std::optional<Value>(Value(4)));
    EXPECT_EQ(record("failing").value2, 0);
    EXPECT_TRUE(record("failing").texts.empty());
}

// The two refusals differ. A call made while another one runs is turned away without a trace,
// while a runtime that is not ready counts as a failure of the mod and is logged.
TEST_F(RulesEngineTest, NoCallRunsInsideAnotherAndAMissingRuntimeIsAFailure) {
    useMods({rulesPackage("nested")});
    answerWith({{registration("hook", "turn_end")}}, [](Value const&, std::int64_t) { return Answer::success(callAnswer()); });
    auto rules = engine();
    host_.inCall = true;
    EXPECT_FALSE(rules->callModFunction(context_, 0, "hook", "turn_end", Value(), "turn_end"));
    EXPECT_TRUE(host_.requests.empty());
    EXPECT_EQ(record("nested").value2, 0);

    host_.inCall = false;
    host_.ready = false;
    testing::LogSince log;
    EXPECT_FALSE(rules->callModFunction(context_, 0, "hook", "turn_end", Value(), "turn_end"));
    EXPECT_EQ(record("nested").value2, 1);
    EXPECT_EQ(log.count("Rules mod nested: turn_end failed: the script runtime is busy with another game"), 1U);
}

// The cache knows what was registered, but the functions themselves are not in the interpreter
// yet. Asking handles() stays free of requests, and the first run sends the load before its hook.
TEST_F(RulesEngineTest, ACacheHitImportsTheScriptsOnTheFirstRealCall) {
    useMods({rulesPackage("lazy")});
    answerWith({{registration("hook", "turn_end")}}, [](Value const&, std::int64_t) { return Answer::success(callAnswer()); });
    { auto warm = engine(); EXPECT_TRUE(warm->isRegistered(0, "hook", "turn_end")); }
    // Drops the load of the first engine, so the requests counted below belong to the second one.
    host_.requests.clear();
    auto rules = engine();
    EXPECT_TRUE(rules->handles(game::RulesHook::TurnEnd, game::RulesHookArgs{}));
    EXPECT_TRUE(host_.requests.empty());
    EXPECT_FALSE(rules->scriptsImported());
    rules->run(context_, game::RulesHook::TurnEnd, game::RulesHookArgs{});
    ASSERT_EQ(host_.requests.size(), 2U);
    EXPECT_EQ(host_.callOf(0), "load");
    EXPECT_EQ(host_.callOf(1), "hook");
    EXPECT_TRUE(rules->scriptsImported());
}

// Three calls return mod data: the first is stored, the second fails and its value 2 is dropped,
// and the third returns more than the game allows, which is itself a failure.
TEST_F(RulesEngineTest, ChangedModDataOfACallIsTakenOverUnlessTheCallFailed) {
    useMods({rulesPackage("keeping")});
    Value answer = callAnswer(Value(), {}, {Value(Value::Map{{"kind", Value("game")}, {"id", Value()},
                                                             {"value", Value(Value::Map{{"n", Value(1)}})}})});
    // The answer is held by reference, so the edits made to it further down change what the next
    // call returns.
    answerWith({{registration("hook", "turn_end")}}, [&](Value const&, std::int64_t) { return Answer::success(answer); });
    auto rules = engine();
    EXPECT_TRUE(rules->callModFunction(context_, 0, "hook", "turn_end", Value(), "turn_end"));
    EXPECT_EQ(state_.mod_data, (game::ModData{{"keeping", "{\"n\":1}"}}));

    // The second entry of the answer is the list of changed mod data. The error set after it
    // becomes the last entry, which is what pop_back removes later.
    answer.mutableMap()[1].value.mutableList()[0].set("value", Value(Value::Map{{"n", Value(2)}}));
    answer.set("error", errorMap("KeyError", "'x'"));
    // A key that has not failed yet is used for each step, since a skipped call would not reach
    // the mod data at all.
    EXPECT_FALSE(rules->callModFunction(context_, 0, "hook", "turn_start", Value(), "turn_start"));
    EXPECT_EQ(state_.mod_data, (game::ModData{{"keeping", "{\"n\":1}"}}));

    // The JSON text {"n":2} is 7 bytes long and so is over a limit of 4. The whole value is
    // refused, not shortened.
    state_.options.mod_data_limit = 4;
    answer.mutableMap().pop_back();
    testing::LogSince log;
    EXPECT_FALSE(rules->callModFunction(context_, 0, "hook", "movement_day", Value(), "movement_day"));
    EXPECT_EQ(log.count("hook movement_day: the mod data of game -1 takes 7 bytes as JSON; the game allows 4"), 1U);
    // Two failures: the raised KeyError and the mod data over the limit.
    EXPECT_EQ(record("keeping").value2, 2);
}

// Both mods of the hook get equal arguments, and they run in the game's order. The third mod
// registered another hook and gets no request.
TEST_F(RulesEngineTest, TwoModsOfOneHookShareOneValueFirstModFirst) {
    useMods({rulesPackage("first"), rulesPackage("second"), rulesPackage("other")});
    answerWith({{registration("hook", "colony_end_of_turn")},
                {registration("hook", "colony_end_of_turn")},
                {registration("hook", "turn_end")}},
               [](Value const&, std::int64_t) { return Answer::success(callAnswer()); });
    auto rules = engine();
    game::RulesHookArgs args;
    args.colony = game::ObjectId(12);
    ASSERT_TRUE(rules->handles(game::RulesHook::ColonyEndOfTurn, args));
    rules->run(context_, game::RulesHook::ColonyEndOfTurn, args);
    std::vector<std::string> mods;
    for (Value const& request : host_.requests) {
        if (request.find("call")->asString() == "load") continue;
        mods.push_back(request.find("mod")->asString());
        EXPECT_EQ(*request.find("args"), Value(Value::Map{{"colony", Value(12)}}));
    }
    EXPECT_EQ(mods, (std::vector<std::string>{"first", "second"}));
}

// Event hooks are not run where they are raised. run() puts the event in a queue without any
// request, and deliverRaisedEvents sends it.
TEST_F(RulesEngineTest, AnEventHookIsQueuedWithItsValueAndDeliveredLater) {
    useMods({rulesPackage("watcher")});
    answerWith({{registration("hook", "vehicle_entered_sector")}},
               [](Value const&, std::int64_t) { return Answer::success(callAnswer()); });
    auto rules = engine();
    game::RulesHookArgs args;
    args.vehicle = game::VehicleId(4);
    rules->run(context_, game::RulesHook::VehicleEnteredSector, args);
    EXPECT_EQ(host_.requests.size(), 0u);
    args.vehicle = game::VehicleId(5);  // the queued value was built when raised
    rules->deliverRaisedEvents(context_);
    ASSERT_EQ(host_.requests.size(), 2u);  // the load, then the one call
    // The vehicle is 4, as it was when the event was raised, although args was changed to 5 before
    // the delivery.
    EXPECT_EQ(host_.requests.back().find("args")->find("vehicle")->asInt(), 4);
}

// Every delivered event raises two more, so the queue grows by one each time. After 100'000
// deliveries from a single event, 100'001 are still waiting, and that is the number in the
// message.
TEST_F(RulesEngineTest, EventsRaisingEventsAreCutAfterAHundredThousand) {
    useMods({rulesPackage("looper")});
    RulesEngine* raw = nullptr;
    int calls = 0;
    answerWith({{registration("hook", "colony_founded")}}, [&](Value const&, std::int64_t) {
        ++calls;
        // Raising an event during a call is allowed, because it is queued and does not start a
        // call inside another.
        raw->run(context_, game::RulesHook::ColonyFounded, game::RulesHookArgs{});
        raw->run(context_, game::RulesHook::ColonyFounded, game::RulesHookArgs{});
        return Answer::success(callAnswer());
    });
    auto rules = engine();
    raw = rules.get();
    // The per-turn budget is not what stops this loop.
    rules->run(context_, game::RulesHook::ColonyFounded, game::RulesHookArgs{});
    testing::LogSince log;
    rules->deliverRaisedEvents(context_);
    EXPECT_EQ(calls, 100'000);
    std::vector<std::string> const lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(),
              "Rules mods: 100001 events raised while delivering the events of one moment are dropped (a loop?)");
    // The events left over were thrown away and not kept for later, so a second delivery has
    // nothing to do.
    calls = 0;
    rules->deliverRaisedEvents(context_);
    EXPECT_EQ(calls, 0);
}

// The new game hook is handled although no script registered it, because the options in the
// manifests have to be settled. No function of a mod is called for that.
TEST_F(RulesEngineTest, ANewGameOfAModThatOnlyDeclaresOptionsOnlySettlesThem) {
    mods::Package first = rulesPackage("tuned");
    auto option = [](std::string name, std::int64_t min, std::int64_t max, std::int64_t value) {
        mods::OptionDecl decl;
        decl.name = std::move(name);
        decl.min = min;
        decl.max = max;
        decl.defaultValue = value;
        return decl;
    };
    // The order of these declarations is the order of the settled list, whatever order the game's
    // own values had.
    first.manifest.rules.options = {option("pace", 1, 5, 3), option("rare", 0, 10, 2), option("fresh", 0, 9, 4)};
    mods::Package second = rulesPackage("plain");
    useMods({first, second});
    // The first value names a mod the game does not have and the last an option its mod does not
    // declare; both are dropped. The 50 is held to 10 and the -7 to 1, and "fresh", which has no
    // value here, gets its default 4.
    state_.options.mod_options = {{"gone", "pace", 1}, {"tuned", "rare", 50}, {"tuned", "pace", -7},
                                  {"plain", "stray", 1}};
    // A call to a mod's function would throw, so the test also proves that the load is the sole
    // request.
    answerWith({{}, {}}, [](Value const&, std::int64_t) -> Answer { throw std::logic_error("nothing to call"); });
    auto rules = engine();
    EXPECT_TRUE(rules->handles(game::RulesHook::NewGame, game::RulesHookArgs{}));
    EXPECT_FALSE(rules->handles(game::RulesHook::TurnEnd, game::RulesHookArgs{}));
    rules->run(context_, game::RulesHook::NewGame, game::RulesHookArgs{});
    std::vector<game::ModOption> const expected = {{"tuned", "pace", 1}, {"tuned", "rare", 10}, {"tuned", "fresh", 4}};
    EXPECT_EQ(state_.options.mod_options, expected);
    for (Value const& request : host_.requests) EXPECT_EQ(request.find("call")->asString(), "load");
}

}  // namespace
}  // namespace vastrel::sdk::detail

namespace vastrel::sdk::detail {
namespace {

// A game of four empires, the last one fallen, whose mod "judge" declares
// the victory condition "crown" (label "The crown was claimed.").
class VictoryTest : public RulesEngineTest {
protected:
    // The empires are known by their place: 0 to 2 are alive and 3 has fallen. The tests give
    // these numbers as winners.
    VictoryTest() {
        for (std::string name : {"Ardent", "Bryl", "Cesk", "Dorn"}) {
            game::Empire empire;
            empire.name = name;
            empire.alive = 1;
            state_.empires.push_back(empire);
        }
        state_.empires.back().alive = 0;
    }

    // Makes the label from the name, so "crown" reads "The crown was claimed." A condition with an
    // option name is tested only while that option is switched on.
    static mods::VictoryDecl condition(std::string name, std::string option = "") {
        return mods::VictoryDecl{name, "The " + name + " was claimed.", std::move(option), 0};
    }

    // The names of the calls made, "kind name", without the load.
    std::vector<std::string> calls() const {
        std::vector<std::string> made;
        for (Value const& request : host_.requests) {
            if (request.find("call")->asString() == "load") continue;
            made.push_back(request.find("call")->asString() + " " + request.find("name")->asString());
        }
        return made;
    }

    // Counts the closing messages over all empires, so a message sent twice would show as well as
    // one that is missing.
    std::size_t overMessages() const {
        std::size_t found = 0;
        for (game::Empire const& empire : state_.empires) {
            for (game::LogEntry const& entry : empire.turn_log) found += entry.title == "The game is over" ? 1 : 0;
        }
        return found;
    }
};

// None and False let the game go on, True ends it without a winner and an empire's id ends it with
// one. Everything else is refused as a failure of the condition. A call that fails does not end
// the game.
TEST_F(VictoryTest, TheAnswerOfAVictoryTestDecidesTheGame) {
    struct Case {
        char const* what;
        std::optional<Value> answer;  // none: the call fails
        bool over;
        std::int32_t winner;
        std::string shown;  // the refused answer as the log shows it; empty when not refused
    };
    // The refused answer is shown as JSON cut to 60 characters: the opening quote and 59 of the
    // 100 letters, followed by three dots.
    std::string const longText(100, 'x');
    std::vector<Case> const cases = {
        {"None goes on", Value(), false, -1, ""},
        {"False goes on", Value(false), false, -1, ""},
        {"a failed call goes on", std::nullopt, false, -1, ""},
        {"True ends without a winner", Value(true), true, -1, ""},
        {"an empire's id wins", Value(2), true, 2, ""},
        {"a fallen empire may still be named", Value(3), true, 3, ""},
        {"7 of four empires", Value(7), false, -1, "7"},
        {"below 0", Value(-1), false, -1, "-1"},
        {"a text", Value("Bryl"), false, -1, "\"Bryl\""},
        {"a list", Value(Value::List{Value(1)}), false, -1, "[1]"},
        {"a long text is cut", Value(longText), false, -1, "\"" + std::string(59, 'x') + "..."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one state. A game that is already over would stop the test of the
        // condition, and an old record would keep "victory:crown" skipped, so both are cleared
        // each time.
        state_.game_over = 0;
        state_.winner = game::EmpireId::none();
        state_.end_reason.clear();
        state_.mod_data_fields.clear();
        for (game::Empire& empire : state_.empires) empire.turn_log.clear();
        host_.requests.clear();
        mods::Package judge = rulesPackage("judge");
        judge.manifest.rules.victory = {condition("crown")};
        useMods({judge});
        answerWith({{registration("victory", "crown")}}, [&](Value const&, std::int64_t) -> Answer {
            // Stands for a function that raised. It is logged as an ordinary failure, which is why
            // the check for an empty log further down leaves this case out.
            if (!c.answer) return Answer::success(Value(Value::Map{{"error", errorMap("ValueError", "no")}}));
            return Answer::success(callAnswer(*c.answer));
        });
        auto rules = engine();
        ASSERT_TRUE(rules->handles(game::RulesHook::CheckVictory, game::RulesHookArgs{}));
        testing::LogSince log;
        rules->run(context_, game::RulesHook::CheckVictory, game::RulesHookArgs{});
        EXPECT_EQ(calls(), std::vector<std::string>{"victory crown"});
        // A victory test gets an empty map of arguments.
        EXPECT_EQ(host_.requests.back().find("args")->map().size(), 0U);
        EXPECT_EQ(state_.game_over != 0, c.over);
        EXPECT_EQ(state_.winner.value, c.winner);
        EXPECT_EQ(state_.end_reason, c.over ? "The crown was claimed." : "");
        // Told to the three living empires only.
        EXPECT_EQ(overMessages(), c.over ? 3U : 0U);
        // The message names the winner after the label. With True there is no winner, and the
        // label stands alone.
        if (c.over && c.winner >= 0) {
            EXPECT_EQ(state_.empires[0].turn_log.back().text,
                      "The crown was claimed. The " + state_.empires[static_cast<std::size_t>(c.winner)].name + " won.");
        } else if (c.over) {
            EXPECT_EQ(state_.empires[0].turn_log.back().text, "The crown was claimed.");
        }
        if (!c.shown.empty()) {
            EXPECT_EQ(log.count("Rules mod judge: victory:crown failed: a victory condition answers an empire's id, "
                                "True (no winner) or None, not " +
                                c.shown + "; it is skipped for the rest of the turn"),
                      1U);
            EXPECT_EQ(record("judge").value2, 1);
            // Skipped for the rest of the turn.
            rules->run(context_, game::RulesHook::CheckVictory, game::RulesHookArgs{});
            // The refused answer put the condition's key among the skipped ones, so the second run
            // makes no call and the number stays 1.
            EXPECT_EQ(calls().size(), 1U);
        } else if (c.answer) {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

// Of the four conditions of the first mod, "siege" alone is called: "crown" is switched off,
// "stray" names an option the mod does not declare, and "unwritten" has no function. It ends the
// game, so "late" of the second mod is not tested.
TEST_F(VictoryTest, ConditionsRunInOrderUntilTheGameIsOverAndOnlyWhenSwitchedOn) {
    mods::OptionDecl off;
    off.name = "crowns";
    off.min = 0;
    off.max = 1;
    off.defaultValue = 1;
    mods::Package first = rulesPackage("first");
    first.manifest.rules.options = {off};
    // Switched off by the game's value; naming an option the mod lacks; a
    // condition the scripts never registered; then the one that ends it.
    first.manifest.rules.victory = {condition("crown", "crowns"), condition("stray", "missing"),
                                    condition("unwritten"), condition("siege")};
    mods::Package second = rulesPackage("second");
    second.manifest.rules.victory = {condition("late")};
    useMods({first, second});
    // The game's own value 0 goes before the default of 1.
    state_.options.mod_options = {{"first", "crowns", 0}};
    answerWith({{registration("victory", "crown"), registration("victory", "stray"), registration("victory", "siege")},
                {registration("victory", "late")}},
               [](Value const& request, std::int64_t) {
                   // The condition "siege" answers 1, the id of Bryl; the others answer None and
                   // let the testing go on.
                   return Answer::success(callAnswer(request.find("name")->asString() == "siege" ? Value(1) : Value()));
               });
    auto rules = engine();
    EXPECT_EQ(rules->optionValue(state_, 0, "crowns"), 0);
    // An unknown option gives no value, which is different from the value 0 of one that is
    // switched off.
    EXPECT_FALSE(rules->optionValue(state_, 0, "missing"));
    rules->run(context_, game::RulesHook::CheckVictory, game::RulesHookArgs{});
    EXPECT_EQ(calls(), std::vector<std::string>{"victory siege"});
    EXPECT_EQ(state_.winner.value, 1);
    EXPECT_EQ(state_.end_reason, "The siege was claimed.");

    // Once the game is over nothing more is tested.
    host_.requests.clear();
    rules->run(context_, game::RulesHook::CheckVictory, game::RulesHookArgs{});
    EXPECT_TRUE(calls().empty());
    // Still three messages, one for every living empire: the second run did not announce the end
    // again.
    EXPECT_EQ(overMessages(), 3U);

    // Switched on, the first condition is tested before the others.
    state_.game_over = 0;
    // With the option on, "crown" is called first and answers None, so "siege" follows and ends
    // the game as before.
    state_.options.mod_options = {{"first", "crowns", 1}};
    host_.requests.clear();
    rules->run(context_, game::RulesHook::CheckVictory, game::RulesHookArgs{});
    EXPECT_EQ(calls(), (std::vector<std::string>{"victory crown", "victory siege"}));
}

// The event is raised first but waits in the queue. The check_victory hooks run, then the raised
// events are delivered, and the conditions are tested last, so they see what both have changed.
TEST_F(VictoryTest, CheckVictoryDeliversTheRaisedEventsBeforeTheTests) {
    mods::Package judge = rulesPackage("judge");
    judge.manifest.rules.victory = {condition("crown")};
    useMods({judge});
    answerWith({{registration("hook", "check_victory"), registration("hook", "colony_founded"),
                 registration("victory", "crown")}},
               [](Value const&, std::int64_t) { return Answer::success(callAnswer()); });
    auto rules = engine();
    rules->run(context_, game::RulesHook::ColonyFounded, game::RulesHookArgs{});
    rules->run(context_, game::RulesHook::CheckVictory, game::RulesHookArgs{});
    EXPECT_EQ(calls(), (std::vector<std::string>{"hook check_victory", "hook colony_founded", "victory crown"}));
}

// The manifest declares "crown" while the script registered "other", so there is nothing to test
// and the hook is not wanted. Once the state names a scenario's mod, the hook is wanted even
// without a condition.
TEST_F(VictoryTest, CheckVictoryIsWantedOnlyForARegisteredConditionOrAScenario) {
    mods::Package judge = rulesPackage("judge");
    judge.manifest.rules.victory = {condition("crown")};
    useMods({judge});
    answerWith({{registration("victory", "other")}},
               [](Value const&, std::int64_t) { return Answer::success(callAnswer()); });
    auto rules = engine();
    EXPECT_FALSE(rules->handles(game::RulesHook::CheckVictory, game::RulesHookArgs{}));
    state_.scenario_mod = "judge";
    EXPECT_TRUE(rules->handles(game::RulesHook::CheckVictory, game::RulesHookArgs{}));
}

}  // namespace
}  // namespace vastrel::sdk::detail

namespace vastrel::sdk::detail {
namespace {

// A ship of a game in progress on the sample data set, lost to a hazard on
// its way: the mods learn of it as it was, not as the loss left it.
TEST(LostShipHook, AShipLostToAHazardIsHandedOverAsItWasBeforeTheLoss) {
    std::shared_ptr<game::Rules const> const rules = game::testing::sampleStateRules();
    game::GameState state = game::testing::SampleStateBuilder(184).build(*rules, game::testing::SampleSizes{});
    game::TurnContext context(*rules, state);
    // Takes the first ship or base that still counts at least one. Vehicles with a count of 0 are
    // already lost and cannot be lost again.
    auto const ship = std::find_if(state.vehicles.begin(), state.vehicles.end(), [&](game::Vehicle const& vehicle) {
        return vehicle.count > 0 && game::isShipOrBase(rules->vehicleType(state, vehicle));
    });
    ASSERT_NE(ship, state.vehicles.end());
    game::VehicleId const id = ship->id;
    // A copy, because the damage below changes the vehicle inside the state and the iterator would
    // show it after the loss.
    game::Vehicle const before = *ship;

    mods::Package watcher = rulesPackage("watcher");
    ScriptedHost host;
    host.answer = [](Value const& request, std::int64_t) -> Answer {
        if (request.find("call")->asString() == "load") {
            return Answer::success(loadAnswer({{registration("hook", "vehicle_destroyed")}}));
        }
        return Answer::success(callAnswer());
    };
    // The engine keeps to the package and the host given here, so both are declared before it and
    // outlive it.
    RulesEngine engine(*rules, state, {&watcher}, true, host);
    // There is no session in this test, so the hooks are put on the context by hand. Without them
    // the loss would reach no mod.
    context.rulesHooks = &engine;
    ASSERT_TRUE(context.damageVehicle(id, 1'000'000, "Storm."));
    game::Vehicle const& lost = *state.findVehicle(id);
    ASSERT_EQ(lost.count, 0);
    // The delivery comes after the loss, when the state shows a count of 0. The values checked
    // below can only come from the moment the event was raised.
    context.deliverRulesEvents();

    ASSERT_EQ(host.requests.size(), 2U);  // the load and the one call
    Value const& args = *host.requests.back().find("args");
    EXPECT_EQ(host.requests.back().find("name")->asString(), "vehicle_destroyed");
    EXPECT_EQ(args.find("cause")->asString(), "hazard");
    EXPECT_EQ(args.find("empire")->asInt(), before.owner.value);
    EXPECT_EQ(*args.find("location"), encodeLocation(before.location));
    // The damage that destroyed it shows; the loss itself (its count and
    // stacks gone) does not.
    game::Vehicle asRaised = lost;
    // Builds the expected vehicle from the lost one, which carries the damage, with the count and
    // the stacks from before the loss.
    asRaised.count = before.count;
    asRaised.stacks = before.stacks;
    Perspective const view(*rules, state, 0xFFFF'FFFFu, Perspective::Options{.whole = true});
    EXPECT_EQ(*args.find("vehicle"), vehicleValue(view, asRaised));
    EXPECT_EQ(args.find("vehicle")->find("id")->asInt(), id.value);
    // Checks the count against the copy directly, so the test does not rest on vehicleValue alone,
    // which made both sides of the comparison above.
    EXPECT_EQ(args.find("vehicle")->find("count")->asInt(), before.count);
}

}  // namespace
}  // namespace vastrel::sdk::detail
