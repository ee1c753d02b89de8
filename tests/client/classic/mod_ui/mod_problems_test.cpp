// The problems of broken interface files as the main window's notice tells
// of them: each broken file of a mod (a wrong type, an unknown key, a file
// above 1 MiB, broken TOML, a translation that is no text) gives a problem
// naming the mod, the file and the line, and the notice shows the first,
// how many more and the log.
#include "client/classic/mod_ui/mod_interface.h"
#include "client/classic/mod_ui/mod_problems.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/signals_mod.h"
#include "client/sample_game.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

struct Broken {
    char const* name;
    char const* file;
    std::string text;
    char const* problem;  // the start of the one problem it gives
};

TEST(ModProblems, EachBrokenFileIsNamedWithItsLine) {
    (void)testing::sessionSettings();
    std::vector<Broken> const cases = {
        {"a wrong type", "ui/panels.toml",
         "[[panel]]\nname = 5\nreport = \"ship\"\n[[panel.row]]\nfield = \"name\"\n",
         "mod example.broken: ui/panels.toml:2: 'name' should be text in quotes"},
        {"an unknown key", "ui/panels.toml",
         "[[panel]]\nname = \"p\"\ntitel = \"P\"\nreport = \"ship\"\n[[panel.row]]\nfield = \"name\"\n",
         "mod example.broken: ui/panels.toml:3: unknown key 'titel' in [[panel]] ("},
        {"a file above 1 MiB", "ui/big.toml", "# " + std::string(1100 * 1024, 'x') + "\n",
         "mod example.broken: ui/big.toml: an interface declaration file may hold at most 1048576 bytes"},
        {"broken TOML", "ui/panels.toml", "[[panel]\nname = \"p\"\n", "mod example.broken: ui/panels.toml:1: "},
        {"a translation that is no text", "text/de.toml", "[panel.p]\ntitle = 3\n",
         "mod example.broken: text/de.toml:2: 'panel.p.title' should be text in quotes"},
    };
    for (Broken const& broken : cases) {
        SCOPED_TRACE(broken.name);
        test::TempFolder folder;
        fs::path const mod = folder.path() / "broken";
        test::writeFile(mod / "mod.toml",
                        "[mod]\nid = \"example.broken\"\nname = \"Broken\"\nversion = \"1.0\"\napi = 1\n");
        test::writeFile(mod / broken.file, broken.text);
        std::shared_ptr<game::Rules const> const rules =
            testing::rulesWithModFolders({mod}, std::string("mod-problems-cache-") + broken.name);
        Texts const problems = modInterfaceProblems(modInterface(*rules));
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems.size(), 1U) << ::testing::PrintToString(problems);
        EXPECT_TRUE(problems.front().starts_with(broken.problem)) << problems.front();
    }
}

TEST(ModProblems, TheNoticeShowsTheFirstHowManyMoreAndTheLog) {
    fs::path const log = fs::path("user") / "vastrel.log";
    EXPECT_EQ(modProblemsNotice({}, log).problem, "");
    EXPECT_EQ(modProblemsNotice({}, log).rest, "");
    ModProblemsText const one = modProblemsNotice({"mod a: ui/p.toml:3: bad"}, log);
    EXPECT_EQ(one.problem + one.rest,
              "The mods' interface has a problem: mod a: ui/p.toml:3: bad. All are in " + log.string() + ".");
    ModProblemsText const three = modProblemsNotice({"mod a: first", "mod a: second", "mod b: third"}, log);
    EXPECT_EQ(three.problem, "The mods' interface has a problem: mod a: first");
    EXPECT_EQ(three.rest, " (and 2 more). All are in " + log.string() + ".");
}

}  // namespace
}  // namespace vastrel::client::classic
