// The interface check of a mod: the files under ui/ that nothing reads, the
// merge's and the translations' problems of the checked mod alone, the
// computed values shown against those its ui/*.py modules register, and the
// interpreter it makes for that and ends.
#include "sdk/checks/ui_check.h"

#include "core/files.h"
#include "script/interpreter.h"
#include "sdk/checks/check_interpreter.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;
using Texts = std::vector<std::string>;

// Each test lays out a mod on disk, reads it as a package and hands it to checkUiModules, then
// compares the returned errors and warnings in full or by their beginnings. Most go through the
// fixture's check(), which also demands that no interpreter is left alive; tests that hold an
// interpreter themselves, pass other mods or need a specially made package call checkUiModules
// directly. The text builders produce declarations with known line positions, so a place such as
// ui/panels.toml:7 can be worked out from the values given.
constexpr std::string_view kId = "example.ui";

std::string manifest(std::string_view id, std::string_view extra = "") {
    return "[mod]\nid = \"" + std::string(id) + "\"\nname = \"Example\"\nversion = \"1.0\"\napi = 1\n" +
           std::string(extra);
}

// A ship panel with one row per value name, the first row on line 4 and
// its value on line 5.
std::string valuePanel(std::string_view name, std::vector<std::string> const& values) {
    std::string text = "[[panel]]\nname = \"" + std::string(name) + "\"\nreport = \"ship\"\n";
    for (std::string const& value : values) text += "[[panel.row]]\nvalue = \"" + value + "\"\n";
    return text;
}

// Shows a field and no computed value, so it needs no Python module and adds no error of its own
// to the tests about unread files.
constexpr char const* kFieldPanel = "[[panel]]\nname = \"plain\"\nreport = \"ship\"\n[[panel.row]]\nfield = \"name\"\n";

// Builds a Python module that registers each value with a function returning 1. The value also
// becomes part of the function's name, so it must consist of characters allowed in a Python name.
std::string registering(std::vector<std::string> const& values) {
    std::string text = "from vastrel import ui\n";
    for (std::string const& value : values) {
        text += "@ui.value(\"" + value + "\")\ndef v_" + value + "(view, thing):\n    return 1\n";
    }
    return text;
}

// The fixture is made anew for each test, with its own temporary folder and with its folder
// counter at zero.
class UiCheck : public ::testing::Test {
protected:
    // Writes the mod into a folder of its own and reads it back. A failed read marks the test as
    // failed and yields an empty package, because a function with a return value cannot use
    // ASSERT.
    mods::Package make(Files const& files, std::string_view id = kId, std::string_view extra = "") {
        fs::path const folder = temp.path() / ("mod" + std::to_string(made++));
        test::writeFile(folder / "mod.toml", manifest(id, extra));
        for (auto const& [path, text] : files) test::writeFile(folder / path, text);
        auto read = mods::readPackage(folder, temp.path() / "cache");
        EXPECT_TRUE(read) << (read ? "" : read.error());
        return read ? std::move(read).value() : mods::Package{};
    }

    // Checks a mod by itself, with no other mods beside it.
    UiCheckResult check(Files const& files) {
        mods::Package const package = make(files);
        UiCheckResult result = checkUiModules(package, {});
        // An interpreter left over would turn the next script check in this process into a mere
        // "not checked" warning, so each use makes sure that the check has ended its own.
        EXPECT_FALSE(script::Interpreter::alive());
        return result;
    }

    test::TempFolder temp;
    int made = 0;
};

// The warning's exact wording is kept in one place for all the cases below.
std::string notRead(std::string_view path) {
    return std::string(path) + ": ui/ holds .toml declarations and .py modules; this file is not read";
}

TEST_F(UiCheck, FilesUnderUiThatNothingReads) {
    struct Case {
        char const* what;
        Files files;
        Texts warnings;
    };
    // The two kinds of file differ: .TOML in capitals is accepted but .PY is not, and a module may
    // lie in a subfolder while declarations must lie directly in ui/. The folder's own name is
    // matched by case, so UI/ is some other folder.
    std::vector<Case> const cases{
        {"a lone text file", {{"ui/readme.txt", "x"}}, {notRead("ui/readme.txt")}},
        {"declarations in a folder", {{"ui/sub/panels.toml", kFieldPanel}}, {notRead("ui/sub/panels.toml")}},
        {"declarations in capitals", {{"ui/x.TOML", kFieldPanel}}, {}},
        {"a module of a package", {{"ui/tools/shared.py", "X = 1\n"}}, {}},
        {"a module in capitals", {{"ui/x.PY", "X = 1\n"}}, {notRead("ui/x.PY")}},
        {"another folder", {{"UI/readme.txt", "x"}, {"docs/readme.txt", "x"}}, {}},
        {"in the package's order",
         {{"ui/b.txt", ""}, {"ui/a/x.toml", kFieldPanel}, {"ui/panels.toml", kFieldPanel}},
         {notRead("ui/a/x.toml"), notRead("ui/b.txt")}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        UiCheckResult const result = check(c.files);
        // None of the declarations shows a computed value, so an error here would come from
        // something other than the unread files.
        EXPECT_EQ(result.errors, Texts{});
        EXPECT_EQ(result.warnings, c.warnings);
    }
}

TEST_F(UiCheck, AClassicModIsNotChecked) {
    fs::path const folder = temp.path() / "classic";
    // No mod.toml is written, which is why make() is not used. In a mod with a manifest, the text
    // file would bring a warning and the unregistered value an error.
    test::writeFile(folder / "ui/readme.txt", "x");
    test::writeFile(folder / "ui/panels.toml", valuePanel("p", {"shown"}));
    auto read = mods::readPackage(folder, temp.path() / "cache");
    ASSERT_TRUE(read) << read.error();
    // Makes sure that the silence below is about a classic mod and not about some other kind of
    // package.
    ASSERT_TRUE(read.value().classic);
    UiCheckResult const result = checkUiModules(read.value(), {});
    EXPECT_EQ(result.errors, Texts{});
    EXPECT_EQ(result.warnings, Texts{});
}

TEST_F(UiCheck, ComputedValuesWithoutAnyModule) {
    // Rows, a list column and an empire page's column; field, ability and
    // mod data sources are no business of the scripts.
    std::string const declarations = valuePanel("shields", {"shield_total", "shield_total"}) +
                                     "[[panel.row]]\nfield = \"name\"\n"
                                     "[[column]]\nname = \"charge\"\nlist = \"ships\"\nvalue = \"charge\"\n"
                                     "[[empire_page]]\nname = \"ledger\"\n"
                                     "[[empire_page.column]]\nability = \"Shield Generation\"\n"
                                     "[[empire_page.column]]\nvalue = \"income\"\n";
    // A held interpreter shows that none is even tried.
    auto held = script::Interpreter::create(detail::checkInterpreterOptions(std::uint64_t{1} << 20));
    // The test proves something only while this interpreter lives; without it, a check that made
    // its own would go unnoticed.
    ASSERT_TRUE(held);
    // Called directly because check() would fail on the interpreter held here.
    UiCheckResult const result = checkUiModules(make({{"ui/panels.toml", declarations}}), {});
    EXPECT_EQ(result.errors,
              (Texts{"ui/panels.toml:5: the value 'shield_total' is computed, but the mod has no ui/*.py to register it",
                     "ui/panels.toml:7: the value 'shield_total' is computed, but the mod has no ui/*.py to register it",
                     "ui/panels.toml:13: the value 'charge' is computed, but the mod has no ui/*.py to register it",
                     "ui/panels.toml:19: the value 'income' is computed, but the mod has no ui/*.py to register it"}));
    // Had the check tried to make an interpreter, the held one would have led to a "not checked"
    // warning here.
    EXPECT_EQ(result.warnings, Texts{});
}

TEST_F(UiCheck, RegisteredValuesAgainstTheShownOnes) {
    UiCheckResult const result = check({{"ui/panels.toml", valuePanel("shields", {"shield_total"})},
                                        {"ui/values.py", registering({"shield_total", "spare_value"})}});
    EXPECT_EQ(result.errors, Texts{});
    // The opposite mismatch is only a warning, since a registered value that nothing shows breaks
    // no panel. It names ui/ as a whole and gives no file or line.
    EXPECT_EQ(result.warnings,
              (Texts{"ui/: the value 'spare_value' is registered, but no panel, column or page shows it"}));
}

TEST_F(UiCheck, UnregisteredValuesAtEachPlaceAndPackagesOfModules) {
    // tools/ is imported as a package and registers from there; helpers
    // below it come only through it.
    std::string const declarations = valuePanel("a", {"from_package", "missing"}) +
                                     "[[column]]\nname = \"c\"\nlist = \"designs\"\nvalue = \"missing\"\n";
    // The import of tools.helper works because module names are counted from ui/. The decorator
    // gets its name from a variable, so finding from_package registered shows that the modules are
    // really run and not searched as text.
    UiCheckResult const result =
        check({{"ui/panels.toml", declarations},
               {"ui/tools/__init__.py", "from tools.helper import NAME\nfrom vastrel import ui\n"
                                        "@ui.value(NAME)\ndef f(view, thing):\n    return 1\n"},
               {"ui/tools/helper.py", "NAME = 'from_package'\n"}});
    EXPECT_EQ(result.errors,
              (Texts{"ui/panels.toml:7: the value 'missing' is not registered: @ui.value(\"missing\") in a ui/*.py",
                     "ui/panels.toml:11: the value 'missing' is not registered: @ui.value(\"missing\") in a ui/*.py"}));
    EXPECT_EQ(result.warnings, Texts{});
}

TEST_F(UiCheck, AModuleThatRaisesOnImport) {
    // The one error names the file and line by the path inside the mod;
    // b.py's value, never registered as its import stopped first, is no
    // second error.
    std::string const declarations = valuePanel("p", {"early", "late"});
    struct Case {
        char const* what;
        std::string source;
        std::string head;
        std::string place;  // how the traceback names the file
    };
    // In both cases the registration of 'late' follows the faulty second line and so does not take
    // effect: the raise ends the module there, and a syntax error keeps all of it from running.
    std::vector<Case> const cases{
        {"a raise", "x = 1\nraise ValueError('no shields here')\n" + registering({"late"}),
         "ui/b.py:2: the ui/ scripts do not import: ValueError: no shields here\n", "File \"ui/b.py\", line 2"},
        {"a syntax error", "x = 1\ny = = 2\n" + registering({"late"}),
         "ui/b.py:2: the ui/ scripts do not import: SyntaxError: invalid syntax (ui/b.py, line 2)\n",
         "(ui/b.py, line 2)"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        UiCheckResult const result =
            check({{"ui/panels.toml", declarations}, {"ui/a.py", registering({"early"})}, {"ui/b.py", c.source}});
        // The list is printed on failure, as the size alone would not tell which error was
        // unexpected.
        ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(result.errors);
        std::string const& failure = result.errors[0];
        // Must hold before the next search, which starts right behind this head.
        ASSERT_TRUE(failure.starts_with(c.head)) << failure;
        EXPECT_NE(failure.find(c.place, c.head.size()), std::string::npos) << failure;
        EXPECT_EQ(result.warnings, Texts{});
    }
}

// Importing the engine's module must work, since a mod's modules may do so at their top; calling
// read() while loading raises, as there is no game to read from. The second mod registers nothing,
// yet the raise is its one error.
TEST_F(UiCheck, TheEnginesFunctionsAreThereButReadNoGame) {
    UiCheckResult const imported =
        check({{"ui/panels.toml", valuePanel("p", {"shown"})},
               {"ui/values.py", "import _vastrel_ui\n" + registering({"shown"})}});
    EXPECT_EQ(imported.errors, Texts{});
    UiCheckResult const called = check({{"ui/panels.toml", valuePanel("p", {"shown"})},
                                        {"ui/values.py", "import _vastrel_ui\n_vastrel_ui.read({'what': 'my'})\n"}});
    ASSERT_EQ(called.errors.size(), 1u) << ::testing::PrintToString(called.errors);
    EXPECT_TRUE(called.errors[0].starts_with("ui/values.py:2: the ui/ scripts do not import: RuntimeError: "
                                             "_vastrel_ui.read reads a "
                                             "game, and the check of a mod plays none\n"))
        << called.errors[0];
}

TEST_F(UiCheck, FilesTheGameLeavesOutOrTheInterpreterRefuses) {
    // Four files are refused for four reasons: a name starting with a digit, a name the engine
    // uses, a file the vastrel package already has, and text that is not UTF-8. In the last, the
    // byte E9 would have to be followed by continuation bytes, but a quote comes next.
    UiCheckResult const result = check({{"ui/panels.toml", valuePanel("p", {"shown"})},
                                        {"ui/values.py", registering({"shown"})},
                                        {"ui/2fast.py", registering({"fast"})},
                                        {"ui/_vastrel_ui.py", ""},
                                        {"ui/vastrel/ui.py", "def dispatch(request):\n    return {}\n"},
                                        {"ui/latin.py", "X = '\xe9'\n"}});
    // Four refusals and one failed import; the slice and the index below need all five to be
    // there.
    ASSERT_EQ(result.errors.size(), 5u) << ::testing::PrintToString(result.errors);
    // The refusals come in the order of the paths, where '2' sorts before '_' and '_' before the
    // small letters. The fifth error carries a traceback, so it is compared by its beginning.
    EXPECT_EQ(Texts(result.errors.begin(), result.errors.begin() + 4),
              (Texts{"ui/2fast.py: Usage: '2fast.py': each part of a module path is a Python name, separated by '/'",
                     "ui/_vastrel_ui.py: the name is one of the engine's modules: left out",
                     "ui/latin.py: Usage: 'latin.py' is not valid UTF-8 text",
                     "ui/vastrel/ui.py: the vastrel package has that file: left out"}));
    // As in a game, a refused file's module is still asked for; latin comes
    // before values, whose registration so never happens (and is no error
    // of its own). _vastrel_ui is the engine's own, found without a word.
    EXPECT_TRUE(result.errors[4].starts_with(
        "the ui/ scripts do not import: ModuleNotFoundError: No module named 'latin'\nTraceback"))
        << result.errors[4];
    EXPECT_EQ(result.warnings, Texts{});
}

TEST_F(UiCheck, AModuleLargerThanAnyReaderTakesIsNamedUnread) {
    mods::Package const package =
        make({{"ui/panels.toml", valuePanel("p", {"shown"})}, {"ui/values.py", registering({"shown"})}});
    // Sparse: the size is what is judged, and nothing of it is read.
    fs::path const huge = package.folder / "ui" / "huge.py";
    test::writeFile(huge, "");
    // One byte past the limit: 67108864 + 1 = 67108865, the size named in the error.
    fs::resize_file(huge, core::kSmallFileLimit + 1);
    // The folder is read a second time because the first package was made before huge.py existed
    // and does not list it.
    mods::Package grown = mods::readPackage(package.folder, temp.path() / "cache").value();
    UiCheckResult const result = checkUiModules(grown, {});
    ASSERT_FALSE(result.errors.empty());
    // Just the first error is judged; others may follow it.
    EXPECT_EQ(result.errors[0], "ui/huge.py: an interface script may hold at most 67108864 bytes; this one holds "
                                "67108865");
}

TEST_F(UiCheck, ALoadThatNeverEndsUsesUpItsBudget) {
    // The loop would hang the test if loading had no budget. The value 'shown' is registered
    // nowhere, but with the load cut short that is not reported as a second error.
    UiCheckResult const result =
        check({{"ui/panels.toml", valuePanel("p", {"shown"})}, {"ui/spin.py", "while True:\n    pass\n"}});
    ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(result.errors);
    // The mod, its module and the line that was running when it ran out.
    EXPECT_TRUE(result.errors[0].starts_with(
        "the interface scripts could not be loaded: mod example.ui: ui/spin.py:1: Budget: BudgetExceeded"))
        << result.errors[0];
    EXPECT_EQ(result.warnings, Texts{});
}

TEST_F(UiCheck, WithAnotherInterpreterAliveTheScriptsGoUnchecked) {
    auto held = script::Interpreter::create(detail::checkInterpreterOptions(std::uint64_t{1} << 20));
    ASSERT_TRUE(held);
    // The interpreter is held on purpose, so check(), which expects none alive, cannot be used.
    UiCheckResult const result = checkUiModules(
        make({{"ui/panels.toml", valuePanel("p", {"shown"})}, {"ui/values.py", registering({"shown"})}}), {});
    EXPECT_EQ(result.errors, Texts{});
    // Not being able to check is no fault of the mod, so it is a warning and leaves the errors
    // empty.
    EXPECT_EQ(result.warnings,
              (Texts{"the interface scripts were not checked: Usage: " + std::string(script::kAnotherInterpreterMessage)}));
    // The check may end an interpreter it made itself, but not one that belongs to its caller.
    EXPECT_TRUE(script::Interpreter::alive());
}

TEST_F(UiCheck, TheMergeWithTheOtherModsJudgesOnlyTheCheckedOne) {
    // Declares the order in the checked mod's manifest, so that the plain name "boost" in its own
    // files and "example.ui:boost" in the other mod's mean the same order.
    constexpr char const* kBoost = "[[rules.orders]]\nname = \"boost\"\napplies_to = \"vehicle\"\n";
    // Both style the checked mod's order; the checked mod comes last, so
    // the other's style is kept and its own dropped, silently. The other
    // mod's broken file is its own affair.
    mods::Package const other =
        make({{"ui/styles.toml", "[[order]]\nname = \"example.ui:boost\"\nkey = \"Alt+B\"\n"},
              {"ui/broken.toml", "[[panel]]\nname = 1\n"}},
             "other.mod");
    // The span may hold the checked mod too: it is read once, last.
    mods::Package const checked = make(
        {{"ui/styles.toml", "[[order]]\nname = \"boost\"\nkey = \"Alt+C\"\n"
                            "[[panel]]\nname = \"p\"\nreport = \"ship\"\n"
                            "[[panel.button]]\norder = \"far.mod:jump\"\n"
                            "[[panel.button]]\norder = \"other.mod:none\"\n"
                            "[[panel.button]]\norder = \"boost\"\n"},
         {"ui/z.toml", "[[panel]]\nname = \"p\"\nreport = \"fleet\"\n[[panel.row]]\nfield = \"name\"\n"}},
        kId, kBoost);
    // The checked mod stands first here although it has to be merged last. If it were merged
    // twice, its panel p would clash with itself.
    std::vector<mods::Package> const span{checked, other};
    UiCheckResult const result = checkUiModules(checked, span);
    EXPECT_EQ(result.errors, (Texts{"mod example.ui: ui/z.toml:1: another panel is named 'p'",
                                    "mod example.ui: ui/styles.toml:8: the order far.mod:jump is of a mod that is not "
                                    "loaded (left out)",
                                    "mod example.ui: ui/styles.toml:10: the mod other.mod declares no order 'none' "
                                    "(left out)"}));
    EXPECT_EQ(result.warnings, Texts{});
}

TEST_F(UiCheck, TranslationProblemsAreErrors) {
    // The mod has no ui/ folder at all, so translations are judged even where there is no
    // interface to check.
    UiCheckResult const result = check({{"text/english.toml", "name = \"x\"\n"}, {"text/fr.toml", "name = 3\n"}});
    ASSERT_EQ(result.errors.size(), 2u) << ::testing::PrintToString(result.errors);
    EXPECT_TRUE(result.errors[0].starts_with("mod example.ui: text/english.toml: ")) << result.errors[0];
    // This prefix ends at the colon, without the space expected for english.toml, so that a line
    // number may follow it.
    EXPECT_TRUE(result.errors[1].starts_with("mod example.ui: text/fr.toml:")) << result.errors[1];
    EXPECT_EQ(result.warnings, Texts{});
}

// Needs no files and no fixture: noteValueUse is given a package made in memory, of which just the
// id is filled in.
TEST(UiCheckUses, OnlyTheCheckedModsComputedValues) {
    mods::Package package;
    package.manifest.id = "example.ui";
    std::vector<std::string> uses;
    // The one use that is kept: a computed value belonging to the checked mod. The three calls
    // after it each miss a condition, by another mod's id, by a mod data source and by a field
    // source.
    noteValueUse(package, uses, mods::ValueDecl{mods::ValueSource::Value, "charge", "example.ui", ""}, "ui/a.toml", 12);
    noteValueUse(package, uses, mods::ValueDecl{mods::ValueSource::Value, "charge", "other.mod", ""}, "ui/a.toml", 13);
    noteValueUse(package, uses, mods::ValueDecl{mods::ValueSource::ModData, "charge", "example.ui", ""}, "ui/a.toml",
                 14);
    noteValueUse(package, uses, mods::ValueDecl{mods::ValueSource::Field, "name", "example.ui", ""}, "ui/b.toml", 2);
    // An entry joins the value's name and its place with a line feed: "charge", then
    // "ui/a.toml:12".
    EXPECT_EQ(uses, (Texts{"charge\nui/a.toml:12"}));
}

}  // namespace
}  // namespace vastrel::sdk
