// The computer-player check of a mod: ai/ files and their module names, the
// textual class search through from-imports and the compile of every file.
#include "sdk/checks/mod_checks.h"

#include "core/build_platform.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Exactly five lines long. The expected messages that name mod.toml:6 depend on it, so a line
// added here moves them all.
constexpr std::string_view kHead = "[mod]\nid = \"navy\"\nname = \"Navy\"\nversion = \"1.0\"\napi = 1\n";
// The player's table begins on line 6.
constexpr std::string_view kPlayer = "[[ai.players]]\nname = \"admiral\"\nmodule = \"admiral\"\nclass = \"Admiral\"\n";

class CheckPlayers : public ::testing::Test {
protected:
    // Writes a mod folder, reads it back as a package and returns what the player check reports.
    // Every call gets its own folder (mod0, mod1, ...), so files of an earlier call in the same
    // test cannot leak into the next. A package that can't be read records a failure and yields an
    // empty report, so callers assert on the number of errors before they index into them.
    CheckReport check(std::string_view players, Files const& files) {
        fs::path const folder = temp.path() / ("mod" + std::to_string(made++));
        test::writeFile(folder / "mod.toml", std::string(kHead) + std::string(players));
        for (auto const& [path, text] : files) test::writeFile(folder / path, text);
        auto read = mods::readPackage(folder, temp.path() / "cache");
        EXPECT_TRUE(read) << (read ? "" : read.error());
        return read ? checkModPlayers(read.value()) : CheckReport{};
    }

    test::TempFolder temp;
    int made = 0;
};

// The message expected when the module file is there but the class is not. It names ai/admiral.py,
// so it fits only where that file was the one searched.
std::string const kNoClass =
    "mod.toml:6: the computer player 'admiral' is class Admiral, but ai/admiral.py defines no class Admiral";

TEST_F(CheckPlayers, FilesWithoutPlayers) {
    // The open parenthesis is a deliberate syntax error: the resulting report shows whether the
    // file was compiled at all.
    CheckReport const tools = check("", {{"ai/tools.py", "x = (\n"}});
    EXPECT_EQ(tools.warnings, (std::vector<std::string>{"the mod has Python files in ai/ but declares no computer "
                                                        "player ([[ai.players]] in mod.toml)"}));
    ASSERT_EQ(tools.errors.size(), 1u) << "tools.py is compiled all the same";
    EXPECT_TRUE(tools.errors[0].starts_with("ai/tools.py")) << tools.errors[0];

    // The same broken source as above, yet no error is expected: a file whose name can't be
    // imported gets the warning and is not compiled.
    CheckReport const dashed = check("", {{"ai/my-bot.py", "x = (\n"}});
    EXPECT_EQ(dashed.warnings,
              (std::vector<std::string>{"ai/my-bot.py: not a Python module name, so no player can import it"}));
    EXPECT_TRUE(dashed.errors.empty());

    // Windows file names hold no control characters.
    if (core::kBuildPlatform != core::Platform::Windows) {
        // The name holds a real escape character, while the expected warning spells it out as the
        // four characters \x1B, so that printing a report cannot send control sequences to a
        // terminal.
        CheckReport const escaped = check("", {{"ai/bad\x1b[2J.py", "x = 1\n"}});
        EXPECT_EQ(escaped.warnings,
                  (std::vector<std::string>{"ai/bad\\x1B[2J.py: not a Python module name, so no player can import it"}));
    }

    // A file outside ai/ triggers neither the warning about undeclared players nor a compile.
    CheckReport const none = check("", {{"README.md", "x"}});
    EXPECT_TRUE(none.warnings.empty());
    EXPECT_TRUE(none.errors.empty());
}

// With both ai/admiral.py and ai/admiral/__init__.py present, only the former is searched. The
// class stands in the package alone, so the expected outcome is the missing class and not a pass.
TEST_F(CheckPlayers, TheModuleFileComesBeforeThePackage) {
    CheckReport const report =
        check(kPlayer, {{"ai/admiral.py", "x = 1\n"}, {"ai/admiral/__init__.py", "class Admiral:\n    pass\n"}});
    EXPECT_EQ(report.errors, (std::vector<std::string>{kNoClass}));

    // A class of the right name in another file doesn't help: the module itself is looked for
    // first, and the message then lists both places where it could have been.
    CheckReport const missing = check(kPlayer, {{"ai/other.py", "class Admiral:\n    pass\n"}});
    EXPECT_EQ(missing.errors, (std::vector<std::string>{"mod.toml:6: the computer player 'admiral' is in module admiral, "
                                                        "but ai/ has no admiral.py nor admiral/__init__.py"}));
}

// One row of the class search table. The field found means that the whole check reports no error,
// so the sources of such rows must also compile.
struct SearchCase {
    char const* what;
    Files files;
    bool found;
};

TEST_F(CheckPlayers, ClassSearch) {
    // The search reads text and does not parse Python. A class statement counts only at the start
    // of a line, which rules out the indented one but accepts one inside a string. An import is
    // followed under the name it had in the other module, so "Base as Admiral" looks for Base. An
    // absolute import from a module outside the mod is taken as found, whereas a relative one that
    // leads nowhere ends the search, even with an acceptable import on the next line. Names on
    // later lines of a parenthesised import are not seen.
    std::vector<SearchCase> const cases = {
        {"with bases", {{"ai/admiral.py", "import x\nclass Admiral(Player):\n    pass\n"}}, true},
        {"bare", {{"ai/admiral.py", "class Admiral:\n    pass\n"}}, true},
        {"blanks", {{"ai/admiral.py", "class \t Admiral \t:\n    pass\n"}}, true},
        {"indented", {{"ai/admiral.py", "if True:\n    class Admiral:\n        pass\n"}}, false},
        {"longer name", {{"ai/admiral.py", "class AdmiralX:\n    pass\n"}}, false},
        {"in a string", {{"ai/admiral.py", "'''\nclass Admiral:\n'''\n"}}, true},
        {"relative", {{"ai/admiral.py", "from .base import Admiral\n"}, {"ai/base.py", "class Admiral:\n  pass\n"}}, true},
        {"renamed",
         {{"ai/admiral.py", "from .base import Other, Base as Admiral\n"}, {"ai/base.py", "class Base:\n  pass\n"}},
         true},
        {"renamed, wrong class",
         {{"ai/admiral.py", "from .base import Base as Admiral\n"}, {"ai/base.py", "class Admiral:\n  pass\n"}},
         false},
        {"absolute own module",
         {{"ai/admiral.py", "from admiral_base.ships import Admiral\n"},
          {"ai/admiral_base/ships.py", "class Admiral:\n  pass\n"}},
         true},
        {"absolute foreign module", {{"ai/admiral.py", "from vastrel.ai import Admiral\n"}}, true},
        {"relative foreign module stops", {{"ai/admiral.py", "from .gone import Admiral\nfrom vastrel import Admiral\n"}},
         false},
        {"parenthesised first line",
         {{"ai/admiral.py", "from .shared import (Admiral,\n    Other)\n"}, {"ai/shared.py", "class Admiral:\n pass\n"}},
         true},
        {"parenthesised later line",
         {{"ai/admiral.py", "from .shared import (Other,\n    Admiral)\n"}, {"ai/shared.py", "class Admiral:\n pass\n"}},
         false},
    };
    for (SearchCase const& c : cases) {
        CheckReport const report = check(kPlayer, c.files);
        EXPECT_EQ(report.errors.empty(), c.found) << c.what << (report.errors.empty() ? "" : ": " + report.errors[0]);
    }
}

TEST_F(CheckPlayers, PackageImportsResolveFromThePackageFolder) {
    // Paths here are relative to ai/. Seen from admiral/__init__.py, ".base" is admiral/base.py
    // and "..base" is the top base.py. Class B exists only in the latter, so finding it proves
    // that the second dot climbed one folder.
    std::vector<CollectedSource> const sources = {
        {"admiral/__init__.py", "from .base import A\nfrom ..base import B\n"},
        {"admiral/base.py", "class A:\n  pass\n"},
        {"base.py", "class B:\n  pass\nclass A:\n  pass\n"},
        {"loop/__init__.py", "from . import Loop\n"},
    };
    EXPECT_TRUE(definesClass(sources, sources[0], "A", 0));
    EXPECT_TRUE(definesClass(sources, sources[0], "B", 0));
    EXPECT_FALSE(definesClass(sources, sources[0], "C", 0));
    // A package that imports its class from itself ends after five imports.
    EXPECT_FALSE(definesClass(sources, sources[3], "Loop", 0));
    // The lookup takes a module name without a suffix. The assertion comes first because the next
    // line dereferences the returned pointer.
    ASSERT_NE(findModuleSource(sources, "admiral"), nullptr);
    EXPECT_EQ(findModuleSource(sources, "admiral")->path, "admiral/__init__.py");
}

TEST_F(CheckPlayers, FiveImportsAwayIsTheLimit) {
    // Builds hops + 1 files: chain(2) gives m0.py importing from m1, m1.py importing from m2, and
    // m2.py with the class itself.
    auto const chain = [](int hops) {
        std::vector<CollectedSource> sources;
        for (int i = 0; i < hops; ++i) {
            sources.push_back({"m" + std::to_string(i) + ".py", "from .m" + std::to_string(i + 1) + " import Admiral\n"});
        }
        sources.push_back({"m" + std::to_string(hops) + ".py", "class Admiral:\n  pass\n"});
        return sources;
    };
    // From m0 the class in m5 is five imports away and still found; with one file more it sits in
    // m6 and is not. The pair pins the limit from both sides.
    std::vector<CollectedSource> const five = chain(5);
    EXPECT_TRUE(definesClass(five, five[0], "Admiral", 0));
    std::vector<CollectedSource> const six = chain(6);
    EXPECT_FALSE(definesClass(six, six[0], "Admiral", 0));
}

TEST_F(CheckPlayers, SyntaxErrorsAreLocated) {
    CheckReport const report =
        check(kPlayer, {{"ai/admiral.py", "class Admiral:\n    pass\n\n\n\n\nx = = 1\n"}});
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_TRUE(report.errors[0].starts_with("ai/admiral.py (line 7): Syntax")) << report.errors[0];
}

TEST_F(CheckPlayers, NothingOfTheModRuns) {
    // Were any of these run, the check would see an exception or the
    // budget end instead of a clean compile.
    CheckReport const report = check(kPlayer, {{"ai/admiral.py", "class Admiral:\n    pass\nraise ValueError('ran')\n"},
                                               {"ai/loop.py", "while True:\n    pass\n"}});
    // The class is found and both files compile, although one would raise and the other would
    // never return if executed.
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();

    // A file named after the check's own module is refused, not imported.
    CheckReport const shadow =
        check(kPlayer, {{"ai/admiral.py", "class Admiral:\n    pass\n"},
                        {"ai/_sdkcheck.py", "raise ValueError('ran')\ndef source(i):\n    return ''\n"}});
    // Exactly one error, so the good player file next to it is unaffected. The text "ran" would
    // appear only if the file's raise statement had been executed, hence the search for its
    // absence below.
    ASSERT_EQ(shadow.errors.size(), 1u) << ::testing::PrintToString(shadow.errors);
    EXPECT_TRUE(shadow.errors[0].starts_with("ai/_sdkcheck.py: ")) << shadow.errors[0];
    EXPECT_EQ(shadow.errors[0].find("ran"), std::string::npos) << shadow.errors[0];
}

}  // namespace
}  // namespace vastrel::sdk
