// The run of the mods' ui/*.py files behind the interface values: which
// files become modules and which mods are imported, the engine functions
// of "_vastrel_ui" with their answers, errors and charges, failed imports,
// and the budgets of one value and of the whole batch.

#include "game/queries/ability_value.h"
#include "../log_lines.h"
#include "sdk/rules/rules_value.h"
#include "sdk/ui/ui_scripts.h"
#include "../ui_values_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

using mods::ValueSource;
using testing::UiMod;
using testing::UiValuesTest;
using Texts = std::vector<std::string>;

// Opens every module that valueModule builds, so a body can use sys, _vastrel_ui and ui without
// importing them.
constexpr std::string_view kHeader = "import sys\nimport _vastrel_ui\nfrom vastrel import ui\n\n";

// A module of one value function per (name, body); the body sees `view`
// and `thing`.
std::string valueModule(std::vector<std::pair<std::string, std::string>> const& functions) {
    std::string text(kHeader);
    for (auto const& [name, body] : functions) {
        // The quoted name is the one a value is asked by. The function itself gets the prefix
        // value_, which is the name that shows in a traceback.
        text += "\n@ui.value(\"" + name + "\")\ndef value_" + name + "(view, thing):\n";
        std::size_t start = 0;
        // Indents the body line by line to make it the function's block: "a\nb" becomes "    a\n
        // b\n". Bodies are therefore written from column zero, with their inner indentation
        // relative to that. A newline at the very end adds no further line, because start then
        // equals the size and the loop stops.
        while (start < body.size()) {
            std::size_t const end = body.find('\n', start);
            text += "    " + body.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\n";
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    return text;
}

// Keeps the order of the requests, so one comparison checks a whole batch and a failure shows all
// its texts together.
Texts textsOf(std::vector<UiValue> const& answers) {
    Texts texts;
    for (UiValue const& answer : answers) texts.push_back(answer.text);
    return texts;
}

// An empty string in the result means that the value at that place had no error.
Texts errorsOf(std::vector<UiValue> const& answers) {
    Texts errors;
    for (UiValue const& answer : answers) errors.push_back(answer.error);
    return errors;
}

// A value that never ends and one after it.
UiMod loopMod() {
    std::string const text = valueModule({{"endless", "while True:\n    pass"}, {"after", "return 'after'"}});
    return {"e.loop", {{"ui/loop.py", text}}};
}

// Gives the file no path on disk. That is enough for uiModuleNames, whose cases here are decided
// by the relative path alone.
mods::PackageFile file(std::string relPath) { return mods::PackageFile{std::move(relPath), {}}; }

TEST(UiModuleNames, TopLevelModulesAndPackagesOfTheUiFolder) {
    struct Case {
        std::vector<std::string> paths;
        Texts names;
    };
    // A name comes from a .py file directly in ui/ or from a folder there that has an __init__.py.
    // A file and a folder of the same name give one entry, and names that Python can't import,
    // such as 2fast or a-b, give none. The folder and the ending are matched with their case. The
    // result is sorted by character code, hence Z (90), _x (95), z (122).
    std::vector<Case> const cases{
        {{"ui/panels.toml", "ui/readme.txt"}, {}},
        {{"ui/tools/util.py"}, {}},
        {{"ui/tools/__init__.py", "ui/tools/util.py"}, {"tools"}},
        {{"ui/tools.py", "ui/tools/__init__.py"}, {"tools"}},
        {{"ui/2fast.py", "ui/b.py", "ui/a.py", "ui/a-b.py"}, {"a", "b"}},
        {{"ui/z.py", "ui/Z/__init__.py", "ui/_x.py"}, {"Z", "_x", "z"}},
        {{"UI/x.py", "ui/x.PY", "ui/.py", "ui/deep/er/__init__.py", "ui/deep/__init__.pyc", "scripts/y.py", "y.py"},
         {}},
    };
    for (Case const& c : cases) {
        std::vector<mods::PackageFile> files;
        for (std::string const& path : c.paths) files.push_back(file(path));
        EXPECT_EQ(uiModuleNames(files), c.names) << ::testing::PrintToString(c.paths);
    }
}

TEST(UiScriptErrors, TextAndTracebackOfAnErrorMap) {
    using script::Value;
    struct Case {
        Value error;
        std::string text;
        std::string traceback;
    };
    // The text is "type: message", or the type alone when the message is empty. A field that is
    // missing or isn't text counts as absent: the type then reads "Error", and the traceback is
    // empty. An error that isn't a map gives just "Error", even when it is a text that looks like
    // a finished message.
    std::vector<Case> const cases{
        {Value(Value::Map{{"type", Value("KeyError")}, {"message", Value("'x'")}, {"traceback", Value("Trace\n")}}),
         "KeyError: 'x'", "Trace\n"},
        {Value(Value::Map{{"type", Value("StopIteration")}, {"message", Value("")}}), "StopIteration", ""},
        {Value(Value::Map{{"message", Value("lost")}, {"traceback", Value(3)}}), "Error: lost", ""},
        {Value(Value::Map{{"type", Value(1)}, {"message", Value(2)}}), "Error", ""},
        {Value("KeyError: 'x'"), "Error", ""},
        {Value(), "Error", ""},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(scriptErrorText(c.error), c.text);
        EXPECT_EQ(scriptErrorTraceback(c.error), c.traceback);
    }
}

TEST_F(UiValuesTest, WhichFilesBecomeModulesAndWhichModsAreImported) {
    testing::LogSince const log;
    // The helper of t.util raises as soon as it is imported, so an import by mistake would show.
    // Its folder has no __init__.py, hence the mod has no top-level module to import. In t.pkg the
    // file 2fast.py is refused while the package beside it still loads.
    make({
        {"t.toml", {{"ui/panels.toml", "[[panel]]\n"}}},
        {"t.util", {{"ui/only_util/helper.py", "raise RuntimeError('imported')\n"}}},
        {"t.pkg",
         {{"ui/tools/__init__.py", "from vastrel import ui\nfrom tools.util import LABEL\n\n\n"
                                   "@ui.value(\"label\")\ndef label(view, thing):\n    return LABEL\n"},
          {"ui/tools/util.py", "LABEL = 'from util'\n"},
          {"ui/2fast.py", "x = 1\n"}}},
        {"t.probe",
         {{"ui/probe.py", valueModule({{"imported", "names = ('tools', 'tools.util', 'only_util', 'only_util.helper')\n"
                                                    "return [n for n in names if n in sys.modules] or 'none'"},
                                       {"importable", "try:\n    __import__('only_util.helper')\nexcept ImportError:\n"
                                                      "    return 'no'\nreturn 'yes'"}})}}},
    });
    std::int64_t const empire = things_.empire.value;
    // The probe asks twice about the helper: "imported" looks in sys.modules for what the load
    // brought in, and "importable" tries the import itself. The answer "no" means that the helper
    // wasn't made a module at all, not merely left unimported.
    std::vector<UiValue> const answers = get({
        {value("t.pkg", "label"), "empire", empire},
        {value("t.probe", "imported"), "empire", empire},
        {value("t.probe", "importable"), "empire", empire},
        {value("t.util", "helper"), "empire", empire},
    });
    // A list shows as its items joined by ", ", so the two modules found read "tools, tools.util".
    EXPECT_EQ(textsOf(answers), (Texts{"from util", "tools, tools.util", "no", "error"}));
    EXPECT_EQ(answers[3].error,
              "LookupError: the mod t.util registers no value 'helper' (@ui.value(\"helper\") in its ui/*.py)");
    EXPECT_EQ(log.count("Interface: the mod t.pkg: ui/2fast.py: Usage: '2fast.py': each part of a module path is a "
                        "Python name, separated by '/'"),
              1U)
        << ::testing::PrintToString(log.lines());
    // The value asked of a mod that registers none is a failure of its own.
    EXPECT_EQ(log.count("Interface: mod t.util: the value 'helper' failed: LookupError: "), 1U)
        << ::testing::PrintToString(log.lines());
    // The shared beginning counts all the interface's lines: the refused file and the failed
    // value, and none for the mods without top-level modules.
    EXPECT_EQ(log.count("Interface: "), 2U) << ::testing::PrintToString(log.lines());
}

TEST_F(UiValuesTest, AFileAnotherModOrTheRuntimeHasIsLeftOut) {
    testing::LogSince const log;
    // The mods' order decides who keeps ui/common.py. The second mod also tries to replace the
    // engine's module and a file of the vastrel package. Its own.py has no rival and reads through
    // _vastrel_ui, so its answer shows that neither replacement took effect.
    make({
        {"c.first", {{"ui/common.py", valueModule({{"who", "return 'first'"}})}}},
        {"c.second",
         {{"ui/common.py", valueModule({{"who", "return 'second'"}})},
          {"ui/own.py", valueModule({{"own", "return _vastrel_ui.read({'what': 'my'}) is not None"}})},
          {"ui/_vastrel_ui.py", "raise RuntimeError('the natives replaced')\n"},
          {"ui/vastrel/ui.py", "def dispatch(request):\n    return {'value': 'hijacked'}\n"}}},
    });
    std::int64_t const empire = things_.empire.value;
    std::vector<UiValue> const answers = get({
        {value("c.first", "who"), "empire", empire},
        {value("c.second", "who"), "empire", empire},
        {value("c.second", "own"), "empire", empire},
    });
    EXPECT_EQ(textsOf(answers), (Texts{"first", "error", "Yes"}));
    // The value is missing because the file that would register it was left out. The mod isn't
    // answered with the first mod's value of the same name.
    EXPECT_EQ(answers[1].error,
              "LookupError: the mod c.second registers no value 'who' (@ui.value(\"who\") in its ui/*.py)");
    // In the order of the mod's files.
    EXPECT_EQ(log.lines(), (Texts{
                               "Interface: the mod c.second: ui/_vastrel_ui.py: the name is one of the engine's "
                               "modules: left out",
                               "Interface: the mod c.second has ui/common.py, which another mod's interface already "
                               "has: left out",
                               "Interface: the mod c.second: ui/vastrel/ui.py: the vastrel package has that file: "
                               "left out",
                               "Interface: mod c.second: the value 'who' failed: LookupError: the mod c.second "
                               "registers no value 'who' (@ui.value(\"who\") in its ui/*.py)",
                           }));
}

TEST_F(UiValuesTest, TheEngineFunctionsReadOnlyTheEmpiresOwnView) {
    // A vehicle that the empire's view doesn't hold. Its id is real, and the script must still get
    // None for it.
    std::int64_t const hidden = hiddenVehicle();
    std::int64_t const ship = things_.ship.value;
    // The expected name and ability amount come from the C++ functions over the same data, so the
    // test doesn't depend on the fixture's actual numbers.
    script::Value const record = readObject(oracle(), "vehicle", static_cast<std::uint64_t>(ship));
    auto const yard = game::abilityValue(rules_, oracle().state(), "colony", static_cast<std::uint64_t>(things_.planet),
                                         "Space Yard");
    // Two levels are checked: that the query succeeded, and that it found an amount. The
    // expectation below dereferences both.
    ASSERT_TRUE(yard && yard.value());
    // Each lambda delays its call until the loop is inside the try block. A wrong argument that
    // was accepted would put "no error" in the list and fail the comparison. A call without an
    // argument gets the same message as one whose 'what' isn't text.
    std::string const errors = R"(found = []
for call in (lambda: _vastrel_ui.read(), lambda: _vastrel_ui.read({'what': 3}),
             lambda: _vastrel_ui.ability('x'), lambda: _vastrel_ui.ability({}),
             lambda: _vastrel_ui.ability({'kind': 'colony', 'id': '1', 'name': 'Space Yard'}),
             lambda: _vastrel_ui.rules([])):
    try:
        call()
        found.append('no error')
    except TypeError as e:
        found.append(str(e))
return found)";
    // The bodies get the ids written into their source as numbers. "text_id" sends the same id as
    // text, which read answers with None, whereas ability refuses an id given as text with a
    // TypeError.
    make({{"n.probe",
           {{"ui/probe.py",
             valueModule({
                 {"own", "return _vastrel_ui.read({'what': 'vehicle', 'id': " + std::to_string(ship) + "})['name']"},
                 {"hidden", "return _vastrel_ui.read({'what': 'vehicle', 'id': " + std::to_string(hidden) +
                                "}) is None"},
                 {"text_id", "return _vastrel_ui.read({'what': 'vehicle', 'id': '" + std::to_string(ship) +
                                 "'}) is None"},
                 {"sections", "return [type(_vastrel_ui.read({'what': w})).__name__ for w in ('my', 'systems', "
                              "'nothing')]"},
                 {"rules", "return type(_vastrel_ui.rules({})).__name__"},
                 {"yard", "return view.ability(thing, 'Space Yard')"},
                 {"errors", errors},
                 {"offered", "found = []\nfor name in ('_vastrel', '_vastrel_rules', '_vastrel_testing'):\n"
                             "    try:\n        __import__(name)\n        found.append(name)\n"
                             "    except ImportError:\n        pass\nreturn found or 'none'"},
             })}}}});
    std::int64_t const empire = things_.empire.value;
    // The order here is the order of the texts expected below. "yard" is asked of the colony,
    // because its body passes the thing itself to view.ability.
    std::vector<UiValue> const answers = get({
        {value("n.probe", "own"), "empire", empire},
        {value("n.probe", "hidden"), "empire", empire},
        {value("n.probe", "text_id"), "empire", empire},
        {value("n.probe", "sections"), "empire", empire},
        {value("n.probe", "rules"), "empire", empire},
        {value("n.probe", "yard"), "colony", things_.planet},
        {value("n.probe", "errors"), "empire", empire},
        {value("n.probe", "offered"), "empire", empire},
    });
    // An unknown section reads as None, hence NoneType for 'nothing'. The six messages of "errors"
    // form one text, joined by ", ". The final "none" says that the engine's other native modules
    // can't be imported by interface scripts.
    EXPECT_EQ(textsOf(answers), (Texts{
                                    record.find("name")->asString(),
                                    "Yes",
                                    "Yes",
                                    "dict, list, NoneType",
                                    "dict",
                                    std::to_string(*yard.value()),
                                    "read: 'what' should be what to read, read: 'what' should be what to read, "
                                    "_vastrel_ui.ability takes a map, ability: 'kind', 'id' and 'name' are needed, "
                                    "ability: 'kind', 'id' and 'name' are needed, _vastrel_ui.rules takes a map",
                                    "none",
                                }))
        << ::testing::PrintToString(errorsOf(answers));
}

TEST_F(UiValuesTest, AnAbilityCallIsChargedOnceItsArgumentIsAMap) {
    UiValues::Limits limits;
    limits.valueBudget = 60'000;
    // Called without an argument, ability raises TypeError too, but after its charge. The loop
    // catches just that error, so the exhausted budget isn't swallowed with it and ends the value.
    std::string const loop = "for i in range(1000):\n    try:\n        _vastrel_ui.ability()\n"
                             "    except TypeError:\n        pass\nreturn 'done'";
    // The same loop with an argument that isn't a map: the refusal comes before the charge, so the
    // loop pays for little more than its own bytecodes and ends within the 60,000.
    std::string const free = "for i in range(1000):\n    try:\n        _vastrel_ui.ability('x')\n"
                             "    except TypeError:\n        pass\nreturn 'done'";
    make({{"b.charge", {{"ui/charge.py", valueModule({{"charged", loop}, {"free", free}})}}}}, limits);
    std::int64_t const empire = things_.empire.value;
    std::vector<UiValue> const answers = get({{value("b.charge", "charged"), "empire", empire},
                                              {value("b.charge", "free"), "empire", empire}});
    // A thousand calls at 100 units are beyond the value's 60,000.
    EXPECT_EQ(textsOf(answers), (Texts{"error", "done"}));
    EXPECT_EQ(answers[0].error, "Budget: BudgetExceeded: the call used up its budget of 60000 bytecodes");
}

TEST_F(UiValuesTest, SectionsAndTheRulesAreChargedByTheirSizeOnEveryCall) {
    struct Case {
        std::string call;
        std::uint64_t nodes;
    };
    // The sizes are counted on what the C++ functions return, so the expected charges follow the
    // rules and the game data when these change.
    std::vector<Case> const cases{
        {"_vastrel_ui.rules({})", describeRules(rules_).nodeCount()},
        {"_vastrel_ui.read({'what': 'my'})", readSection(oracle(), "my").nodeCount()},
        {"_vastrel_ui.read({'what': 'systems'})", readSection(oracle(), "systems").nodeCount()},
    };
    std::int64_t const empire = things_.empire.value;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Case const& c = cases[i];
        // Half a call's charge is far more than the loop itself runs.
        ASSERT_GT(c.nodes, 100U) << c.call;
        // A node costs 5 units. The budget below is three and a half calls: with 200 nodes a call
        // costs 1,000 and the budget is 3,500. Three calls then leave 500 for the loop, while four
        // would need 4,000.
        std::int64_t const perCall = 5 * static_cast<std::int64_t>(c.nodes);
        UiValues::Limits limits;
        limits.valueBudget = 3 * perCall + perCall / 2;
        // The case's number goes into the id, so that the cases make mods of different names.
        std::string const mod = "b.size" + std::to_string(i);
        // Builds the body that makes the call the given number of times. The results are dropped,
        // since the charge alone matters here.
        auto const calls = [&](int times) {
            return "for i in range(" + std::to_string(times) + "):\n    " + c.call + "\nreturn 'done'";
        };
        make({{mod, {{"ui/size.py", valueModule({{"three", calls(3)}, {"four", calls(4)}})}}}}, limits);
        // The fourth call is answered from what the first one read, and
        // charged all the same.
        std::vector<UiValue> const answers =
            get({{value(mod, "three"), "empire", empire}, {value(mod, "four"), "empire", empire}});
        // The value with three calls must finish and the one with four must fail, which brackets
        // the charge from both sides.
        EXPECT_EQ(textsOf(answers), (Texts{"done", "error"})) << c.call;
        EXPECT_EQ(answers[1].error, "Budget: BudgetExceeded: the call used up its budget of " +
                                        std::to_string(limits.valueBudget) + " bytecodes")
            << c.call;
    }
}

TEST_F(UiValuesTest, WhatAValueFunctionAnswersAndHowItShows) {
    // One function per kind of answer. "record" returns the thing it was asked about, so its text
    // can be compared with the vehicle's own name.
    make({{"r.kinds",
           {{"ui/kinds.py", valueModule({{"texts", "return ['a', 'b', 3]"},
                                         {"none", "return None"},
                                         {"flag", "return False"},
                                         {"raises", "raise KeyError('gone')"},
                                         {"float", "return 2.5"},
                                         {"record", "return thing"}})}}}});
    std::int64_t const ship = things_.ship.value;
    std::string const name = readObject(oracle(), "vehicle", static_cast<std::uint64_t>(ship)).find("name")->asString();
    // Some requests carry a format, in which {} stands for the value's text. The last one names a
    // kind of thing that doesn't exist.
    std::vector<UiValue> const answers = get({
        {value("r.kinds", "texts"), "vehicle", ship},
        {value("r.kinds", "texts", "[{}]"), "vehicle", ship},
        {value("r.kinds", "none", "[{}]"), "vehicle", ship},
        {value("r.kinds", "flag"), "vehicle", ship},
        {value("r.kinds", "raises"), "vehicle", ship},
        {value("r.kinds", "float"), "vehicle", ship},
        {value("r.kinds", "record"), "vehicle", ship},
        {value("r.kinds", "texts"), "starbase", ship},
    });
    // The format wraps a list's text, but None shows as a plain "-" in spite of it. False shows as
    // "No", a record as its name, and a failure as "error" with the reason in the error field.
    EXPECT_EQ(textsOf(answers), (Texts{"a, b, 3", "[a, b, 3]", "-", "No", "error", "error", name, "error"}));
    // The empty flag belongs to None. A value that failed isn't empty, so the two can be told
    // apart without reading the text.
    EXPECT_TRUE(answers[2].empty);
    EXPECT_FALSE(answers[4].empty);
    // KeyError's message keeps Python's quotes around the key. A float isn't rounded for the
    // script but refused, with the advice to round it.
    EXPECT_EQ(errorsOf(answers),
              (Texts{"", "", "", "", "KeyError: 'gone'",
                     "TypeError: a value is a whole number, text, True, False, None or a list of these, not a float "
                     "(round it)",
                     "", "ValueError: no kind of thing 'starbase'"}));
    // The traceback leads to the mod's own function, which valueModule named with the prefix
    // value_.
    EXPECT_NE(answers[4].traceback.find("value_raises"), std::string::npos) << answers[4].traceback;
}

TEST_F(UiValuesTest, AModWhoseModulesDoNotImportAnswersThatForEachOfItsValues) {
    testing::LogSince const log;
    // In f.bad just ui/b.py fails, while ui/a.py is sound and registers "first".
    make({
        {"f.bad", {{"ui/a.py", valueModule({{"first", "return 1"}})}, {"ui/b.py", "x = 1 // 0\n"}}},
        {"f.good", {{"ui/good.py", valueModule({{"fine", "return 'fine'"}})}}},
    });
    std::int64_t const empire = things_.empire.value;
    std::vector<UiValue> const answers = get({
        {value("f.bad", "first"), "empire", empire},
        {value("f.bad", "other"), "empire", empire},
        {value("f.good", "fine"), "empire", empire},
    });
    // One failing file takes down the values of its whole mod, and another mod in the same batch
    // isn't touched.
    EXPECT_EQ(textsOf(answers), (Texts{"error", "error", "fine"}));
    std::string const failure =
        "the mod's ui/ scripts do not import: ui/b.py:1: ZeroDivisionError: integer division or modulo by zero";
    // "other" isn't registered anywhere, yet it gets the import's failure and not a LookupError:
    // the failed import is answered first.
    EXPECT_EQ(errorsOf(answers), (Texts{failure, failure, ""}));
    EXPECT_NE(answers[0].traceback.find("\"ui/b.py\", line 1"), std::string::npos) << answers[0].traceback;
    EXPECT_EQ(answers[0].traceback, answers[1].traceback);
    // The exact comparison shows that the failure is logged once for the mod, not again for each
    // of the two values that ask for it.
    EXPECT_EQ(log.lines(), (Texts{"Interface: the mod f.bad's ui/ scripts do not import: ui/b.py:1: "
                                  "ZeroDivisionError: integer division or modulo by zero"}));
}

TEST_F(UiValuesTest, AnEndlessValueStopsAtItsOwnBudgetAndTheBatchGoesOn) {
    // Made without limits, so the default budget applies: the 2,000,000 bytecodes in the error
    // below.
    make({loopMod()});
    std::int64_t const empire = things_.empire.value;
    std::vector<UiValue> const answers = get({{value("e.loop", "endless"), "empire", empire},
                                              {value("e.loop", "after"), "empire", empire}});
    // The value after the endless one still runs in the same batch, because it doesn't pay for
    // what the first used up.
    EXPECT_EQ(textsOf(answers), (Texts{"error", "after"}));
    EXPECT_EQ(answers[0].error, "Budget: BudgetExceeded: the call used up its budget of 2000000 bytecodes");
}

TEST_F(UiValuesTest, TheBatchsBudgetSpentLeavesTheRestUncalled) {
    UiValues::Limits limits;
    limits.valueBudget = std::int64_t{1} << 40;  // only the batch's budget stops a value
    // With nothing in the batch's budget, the first script value that runs spends it.
    limits.totalBudget = 0;
    make({loopMod()}, limits);
    std::int64_t const empire = things_.empire.value;
    // The third request reads a field and needs no script call, so it is answered with the
    // empire's id even after the budget is spent. The fourth shows that script values behind it
    // stay refused.
    std::vector<UiValue> const answers = get({
        {value("e.loop", "endless"), "empire", empire},
        {value("e.loop", "after"), "empire", empire},
        {decl(ValueSource::Field, "e.loop", "id"), "empire", empire},
        {value("e.loop", "after", "{}!"), "empire", empire},
    });
    EXPECT_EQ(textsOf(answers), (Texts{"error", "error", std::to_string(empire), "error"}));
    std::string const spent = "BudgetExceeded: the values shown at once used up their budget";
    // The full text, without the "Budget: " that begins the first answer's error. That prefix
    // marks a value that was called and stopped; these two weren't called.
    EXPECT_EQ(errorsOf(answers)[1], spent);
    EXPECT_EQ(errorsOf(answers)[3], spent);
    EXPECT_TRUE(answers[0].error.starts_with("Budget: ")) << answers[0].error;
}

TEST_F(UiValuesTest, ALoadThatFailsAnswersItsErrorForEveryValue) {
    testing::LogSince const log;
    // The loop stands at the top level of the file, so it runs during the import, before a value
    // is asked for.
    make({{"l.huge", {{"ui/huge.py", "while True:\n    pass\n"}}},
          {"l.fine", {{"ui/fine.py", valueModule({{"fine", "return 'fine'"}})}}}});
    std::int64_t const empire = things_.empire.value;
    std::vector<UiValue> const answers = get({{value("l.fine", "fine"), "empire", empire},
                                              {value("l.huge", "x"), "empire", empire}});
    // An import that doesn't end fails the load as a whole, so the sound mod l.fine gets an error
    // too. An import that raises an ordinary exception, such as a division by zero, costs just its
    // own mod's values.
    EXPECT_EQ(textsOf(answers), (Texts{"error", "error"}));
    EXPECT_TRUE(answers[0].error.starts_with("the interface scripts could not be loaded: ")) << answers[0].error;
    EXPECT_EQ(answers[0].error, answers[1].error);
    // Both answers carry the same error, and the log has it once.
    EXPECT_EQ(log.lines(), Texts{"Interface: " + answers[0].error});
}

}  // namespace
}  // namespace vastrel::sdk
