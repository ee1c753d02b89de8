// The rules check of a mod: its scripts/ files and their module names, the
// import in a fresh interpreter, registrations against mod.toml's [rules]
// and the scenarios' options and objective actions.
#include "sdk/checks/mod_checks.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Each test writes a small mod into a temporary folder, reads it back as a package and runs
// checkModRules over it, then compares the report's errors and warnings with the exact texts a
// mod's author would see. The fixture's make() and check() carry that path; two tests leave it,
// because they change the files or the package between writing and checking. Expected places such
// as mod.toml:6 are counted from the fixed heads put before each test's own text, so adding a line
// to a head moves the places that tests expect. Where a text goes on with a Python traceback, its
// beginning and one telling part are compared instead.
constexpr std::string_view kHead = "[mod]\nid = \"example.mod\"\nname = \"Example\"\nversion = \"1.0\"\napi = 1\n";

constexpr std::string_view kScenarioHead =
    "title = \"A\"\n[setup]\nseed = 7\n[[setup.empire]]\nname = \"Us\"\n[[setup.empire]]\nname = \"Them\"\n"
    "kind = \"computer\"\n";

// GoogleTest builds a new fixture for each test, so the folder and the counter start afresh and
// tests share no mods.
class CheckRules : public ::testing::Test {
protected:
    // Writes mod.toml and the given files, then reads the folder as a package. A failed read is
    // reported with EXPECT, since ASSERT cannot be used in a function that returns a value; the
    // test then goes on with an empty package.
    mods::Package make(std::string_view rules, Files const& files) {
        // The counter gives every call its own folder, so a second mod in the same test does not
        // pick up files left by the first.
        fs::path const folder = temp.path() / ("mod" + std::to_string(made++));
        test::writeFile(folder / "mod.toml", std::string(kHead) + std::string(rules));
        for (auto const& [path, text] : files) test::writeFile(folder / path, text);
        auto read = mods::readPackage(folder, temp.path() / "cache");
        EXPECT_TRUE(read) << (read ? "" : read.error());
        return read ? std::move(read).value() : mods::Package{};
    }

    CheckReport check(std::string_view rules, Files const& files) { return checkModRules(make(rules, files)); }

    test::TempFolder temp;
    int made = 0;
};

TEST_F(CheckRules, NoScriptsAndNoRulesSayNothing) {
    CheckReport const report = check("", {{"README.md", "x"}});
    EXPECT_TRUE(report.errors.empty());
    EXPECT_TRUE(report.warnings.empty());
}

TEST_F(CheckRules, DeclarationsWithoutScripts) {
    // The exact lists also show what is left out: the order x gets no "has no effect" error of its
    // own, as the warning about the absent scripts/ covers it.
    CheckReport const report = check("[rules]\nmodules = [\"crowd\"]\n[[rules.orders]]\nname = \"x\"\n", {});
    EXPECT_EQ(report.errors, (std::vector<std::string>{
                                 "mod.toml: [rules] modules names crowd, but scripts/ has no crowd.py nor crowd/__init__.py"}));
    EXPECT_EQ(report.warnings, (std::vector<std::string>{
                                   "mod.toml declares rules ([rules]), but the mod has no scripts/ to carry them out"}));
}

// What the scripts hold together is bounded by the checking interpreter's
// room: a file past it is named, with the bound, and never read (the files
// here take no room on the disk); the registrations are then not compared.
TEST_F(CheckRules, ScriptsPastWhatTheFolderMayHoldAreNamedUnread) {
    // 64 << 20 is 67108864, the number written out in the expected texts; the two must change
    // together.
    std::uint64_t const bound = std::uint64_t{64} << 20;
    struct Case {
        char const* what;
        std::uint64_t bigSize;
        std::string error;
    };
    // a.py holds the six bytes of "x = 1\n" and is counted first. In the second case b.py is
    // 67108861 bytes, under the bound by itself, but 67108861 + 6 = 67108867 passes it by three.
    std::vector<Case> const cases{
        {"one file past the bound", bound + 1,
         "scripts/b.py: not read: the Python files of scripts/ may hold at most 67108864 bytes together (what the "
         "interpreter that checks them can take), and this one holds 67108865 beside the 6 of those before it"},
        {"one that with those before it passes the bound", bound - 3,
         "scripts/b.py: not read: the Python files of scripts/ may hold at most 67108864 bytes together (what the "
         "interpreter that checks them can take), and this one holds 67108861 beside the 6 of those before it"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Built by hand and not with make(), since b.py has to be given its size before the
        // package is read.
        fs::path const folder = temp.path() / ("big" + std::to_string(made++));
        test::writeFile(folder / "mod.toml", std::string(kHead) + "[[rules.orders]]\nname = \"never\"\n");
        test::writeFile(folder / "scripts" / "a.py", "x = 1\n");
        test::writeFile(folder / "scripts" / "b.py", "");
        // resize_file works on an existing file, hence the empty write just before it.
        fs::resize_file(folder / "scripts" / "b.py", c.bigSize);
        auto read = mods::readPackage(folder, temp.path() / "cache");
        ASSERT_TRUE(read) << read.error();
        CheckReport const report = checkModRules(read.value());
        // front() on an empty vector is undefined, so the test has to stop here when there is no
        // error.
        ASSERT_FALSE(report.errors.empty());
        EXPECT_EQ(report.errors.front(), c.error);
        // The order 'never' is declared and nothing registers it, so a comparison with the
        // registrations would add a "has no effect" error. Its absence shows that the comparison
        // was skipped.
        for (std::string const& error : report.errors) {
            EXPECT_EQ(error.find("has no effect"), std::string::npos) << error;
        }
    }
}

TEST_F(CheckRules, FilesThatAreNoModuleNamesAreWarnedAboutAndLeftOut) {
    // The hyphen keeps my-rules from being a Python module name. The script raises when run, so an
    // empty error list proves that it was not imported.
    mods::Package package = make("", {{"scripts/my-rules.py", "raise ValueError('imported')\n"}});
    // The package reader lists no hidden file; a package made otherwise may.
    package.files.insert(package.files.begin(), mods::PackageFile{"scripts/.py", package.folder / "scripts/.py", 0});
    CheckReport const report = checkModRules(package);
    // The streamed message is evaluated only when the expectation fails, and then the list has a
    // front.
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    EXPECT_EQ(report.warnings,
              (std::vector<std::string>{"scripts/.py: not a Python module name, so the rules cannot import it",
                                        "scripts/my-rules.py: not a Python module name, so the rules cannot import it"}));
}

TEST_F(CheckRules, ModuleListsDerivedSortedAndWithoutRepeats) {
    // Each module registers the event of its name; what got imported shows
    // in which events are undeclared.
    auto const registering = [](std::string_view name) {
        // An undeclared event yields one error with its name, so the error list serves as a record
        // of which modules ran.
        return "from vastrel import rules\n@rules.event('" + std::string(name) + "')\ndef f(game, event, fx):\n    pass\n";
    };
    // With no modules list the names come from the top of scripts/: a.py gives a, and
    // pkg/__init__.py gives pkg. The tools and sub modules inside the package are imported by
    // nobody, so their events are absent.
    CheckReport const derived = check("", {{"scripts/a.py", registering("a")},
                                           {"scripts/pkg/__init__.py", registering("pkg")},
                                           {"scripts/pkg/tools.py", registering("tools")},
                                           {"scripts/pkg/sub/__init__.py", registering("sub")}});
    EXPECT_EQ(derived.errors,
              (std::vector<std::string>{
                  "the scripts register a event 'a' that mod.toml does not declare, so it never runs",
                  "the scripts register a event 'pkg' that mod.toml does not declare, so it never runs"}));

    // The list starts with zeta and repeats it, yet the errors come as alpha, rules, zeta, each
    // once. The dotted name pkg.rules leads to pkg/rules/__init__.py, whose event is called rules.
    CheckReport const named = check("[rules]\nmodules = [\"zeta\", \"alpha\", \"zeta\", \"pkg.rules\"]\n",
                                    {{"scripts/zeta.py", registering("zeta")},
                                     {"scripts/alpha.py", registering("alpha")},
                                     {"scripts/pkg/__init__.py", ""},
                                     {"scripts/pkg/rules/__init__.py", registering("rules")}});
    EXPECT_EQ(named.errors,
              (std::vector<std::string>{
                  "the scripts register a event 'alpha' that mod.toml does not declare, so it never runs",
                  "the scripts register a event 'rules' that mod.toml does not declare, so it never runs",
                  "the scripts register a event 'zeta' that mod.toml does not declare, so it never runs"}));
}

// The script registers the undeclared order y before it raises on its fifth line, and the declared
// x stays unregistered. Either would be an error in a comparison, so a single error means that
// none was made.
TEST_F(CheckRules, AnImportThatRaisesIsOneErrorAndStopsTheCrossCheck) {
    CheckReport const report = check("[[rules.orders]]\nname = \"x\"\n",
                                     {{"scripts/main.py", "from vastrel import rules\n@rules.order('y')\ndef f(g, o, fx):\n"
                                                          "    pass\nraise ValueError('no good')\n"}});
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_TRUE(report.errors[0].starts_with("scripts/main.py:5: the rules scripts do not import: ValueError: no good\n"))
        << report.errors[0];
    // The traceback, too, names the file by its path inside the mod and not by the temporary
    // folder.
    EXPECT_NE(report.errors[0].find("File \"scripts/main.py\", line 5"), std::string::npos) << report.errors[0];
    EXPECT_TRUE(report.warnings.empty());
}

TEST_F(CheckRules, DeclarationsAgainstRegistrations) {
    std::string const rules =
        "[[rules.orders]]\nname = \"x\"\n"
        "[[rules.events]]\nname = \"storm\"\nchance = 5\n"
        "[[rules.intel_projects]]\ntype = \"Spy Ring\"\n"
        "[[rules.victory]]\nname = \"crown\"\n";
    // An order_check for x does not count as carrying out the order, so x is still reported. The
    // turn_start hook and the objective need no declaration and bring no error; the order y does.
    std::string const script =
        "from vastrel import rules\n"
        "@rules.order_check('x')\ndef a(g, o):\n    pass\n"
        "@rules.on('turn_start')\ndef b(g):\n    pass\n"
        "@rules.objective('anything')\ndef c(g, o, fx):\n    pass\n"
        "@rules.order('y')\ndef d(g, o, fx):\n    pass\n";
    CheckReport const report = check(rules, {{"scripts/main.py", script}});
    EXPECT_EQ(report.errors,
              (std::vector<std::string>{
                  "mod.toml:6: the order 'x' has no effect: register one with @rules.order(\"x\")",
                  "mod.toml:8: the event 'storm' has no effect: register one with @rules.event(\"storm\")",
                  "mod.toml:11: the intelligence project type 'Spy Ring' has no effect: register one with "
                  "@rules.intel_project(\"Spy Ring\")",
                  "mod.toml:13: the victory condition 'crown' has no test: register one with @rules.victory(\"crown\")",
                  "the scripts register a order 'y' that mod.toml does not declare, so it never runs"}));

    // One registration of the right kind for each declaration clears all four errors.
    std::string const complete =
        "from vastrel import rules\n"
        "@rules.order('x')\ndef a(g, o, fx):\n    pass\n"
        "@rules.event('storm')\ndef b(g, e, fx):\n    pass\n"
        "@rules.intel_project('Spy Ring')\ndef c(g, p, fx):\n    pass\n"
        "@rules.victory('crown')\ndef d(g):\n    pass\n";
    CheckReport const clean = check(rules, {{"scripts/main.py", complete}});
    EXPECT_TRUE(clean.errors.empty()) << clean.errors.front();
}

// The budget counts bytecodes and not time, so the result does not depend on the machine's speed.
// The whole text is compared, so a changed budget must be changed here as well.
TEST_F(CheckRules, AScriptLoopingForeverEndsAtTheBudget) {
    CheckReport const report = check("", {{"scripts/main.py", "while True:\n    pass\n"}});
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0],
              "scripts/main.py:1: the rules scripts' import did not end within the 200000000 bytecodes that loading "
              "them may use");
}

TEST_F(CheckRules, ARunawayRecursionEndsAtTheInterpreterLimits) {
    CheckReport const report = check("", {{"scripts/main.py", "def f(n):\n    return f(n + 1) + 1\nf(0)\n"}});
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_TRUE(report.errors[0].starts_with("scripts/main.py:2: the rules scripts do not import: RecursionError: "))
        << report.errors[0];
}

TEST_F(CheckRules, ScenarioOptionsAreKeyedByTheModId) {
    std::string const rules = "[[rules.options]]\nname = \"speed\"\ntype = \"int\"\nmin = 0\nmax = 10\ndefault = 1\n";
    // The scenario writes plain speed, and 5 lies within 0 to 10. An option needs no registration:
    // the script is empty and there is still no error.
    Files files = {{"scripts/main.py", ""}, {"scenarios/a.toml", std::string(kScenarioHead) + "[options]\nspeed = 5\n"}};
    CheckReport const fine = check(rules, files);
    EXPECT_TRUE(fine.errors.empty()) << fine.errors.front();

    // Two faults at once: 50 is above the maximum of 10, and slow is not declared. Both are
    // reported, slow first, under the mod's id and a colon, although the scenario names speed
    // first.
    files["scenarios/a.toml"] = std::string(kScenarioHead) + "[options]\nspeed = 50\nslow = 1\n";
    CheckReport const refused = check(rules, files);
    ASSERT_EQ(refused.errors.size(), 2u);
    for (std::string const& error : refused.errors) EXPECT_TRUE(error.starts_with("scenarios/a.toml: ")) << error;
    EXPECT_NE(refused.errors[0].find("example.mod:slow"), std::string::npos) << refused.errors[0];
}

TEST_F(CheckRules, ObjectiveActionsNeedRegistrationsUntilAnErrorIsFound) {
    std::string const objective = "[[objective]]\nname = \"hold\"\nwhen = { turn = 3 }\naction = \"crown\"\n";
    // Registers a hook but no objective action, so the mod has scripts and 'crown' is still
    // unknown to them.
    std::string const script = "from vastrel import rules\n@rules.on('turn_start')\ndef b(g):\n    pass\n";
    CheckReport const missing = check("", {{"scripts/main.py", script}, {"scenarios/a.toml", std::string(kScenarioHead) + objective}});
    EXPECT_EQ(missing.errors, (std::vector<std::string>{"scenarios/a.toml:9: the objective 'hold' names the action "
                                                        "'crown', which the scripts do not register"}));

    // Without scripts there is nothing to compare the actions with.
    CheckReport const noScripts = check("", {{"scenarios/a.toml", std::string(kScenarioHead) + objective}});
    EXPECT_TRUE(noScripts.errors.empty()) << noScripts.errors.front();

    // The first scenario's option error stops the second's objective check.
    CheckReport const stopped = check("", {{"scripts/main.py", script},
                                           {"scenarios/a.toml", std::string(kScenarioHead) + "[options]\nslow = 1\n"},
                                           {"scenarios/b.toml", std::string(kScenarioHead) + objective}});
    // b.toml holds the objective that gave an error above; a count of one shows that it was not
    // judged this time.
    ASSERT_EQ(stopped.errors.size(), 1u);
    EXPECT_TRUE(stopped.errors[0].starts_with("scenarios/a.toml: ")) << stopped.errors[0];
}

}  // namespace
}  // namespace vastrel::sdk
