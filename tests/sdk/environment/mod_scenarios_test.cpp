// The scenarios of a mod: listed from its files, loaded by name only from
// what the package lists, and started as new games with the mod's options.
#include "sdk/environment/mod_scenarios.h"

#include "game/newgame/new_game.h"
#include "game/support/sample_states.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

namespace fs = std::filesystem;

// The tests below lean on these declarations: max_size runs from 0 to 100 with the default 40,
// strict is a flag without a default, and no other option exists.
constexpr std::string_view kManifest = R"([mod]
id = "crowding"
name = "Crowding"
version = "1.0"
api = 1

[rules]
modules = ["crowding.rules"]

[[rules.options]]
name = "max_size"
type = "int"
min = 0
max = 100
default = 40

[[rules.options]]
name = "strict"
type = "bool"
)";

constexpr std::string_view kScenario = R"(title = "A"
[setup]
seed = 7
[[setup.empire]]
name = "Us"
[[setup.empire]]
name = "Them"
kind = "computer"
[options]
max_size = 60
strict = true
[[objective]]
name = "hold"
when = { colonies = 3 }
)";

// Builds mod folders on disk and reads them back as packages, so the tests work on what
// readPackage really lists.
class ModScenarios : public ::testing::Test {
protected:
    // The files are written before readPackage runs, because the package lists what it finds at
    // that moment. If reading fails, the failure is recorded and an empty package is returned, so
    // the test carries on and may report further failures that follow from the first.
    mods::Package make(std::map<std::string, std::string> const& files, std::string_view manifest = kManifest) {
        // The counter gives each package of a test a folder of its own, so files from an earlier
        // call cannot show up in a later one.
        fs::path const folder = temp.path() / ("mod" + std::to_string(made++));
        test::writeFile(folder / "mod.toml", std::string(manifest));
        // The manifest names the module crowding.rules, and this is an empty file for it.
        test::writeFile(folder / "scripts" / "crowding" / "rules.py", "");
        for (auto const& [path, text] : files) test::writeFile(folder / path, text);
        auto read = mods::readPackage(folder, temp.path() / "cache");
        EXPECT_TRUE(read) << (read ? "" : read.error());
        return read ? std::move(read).value() : mods::Package{};
    }

    // If loading succeeds against expectation, the list returned is empty. Callers that index into
    // it must therefore check its size first, with an ASSERT that ends the test.
    std::vector<std::string> problems(mods::Package const& package, std::string_view name) {
        ScenarioResult const result = loadModScenario(package, name);
        EXPECT_FALSE(result.ok()) << name;
        return result.ok() ? std::vector<std::string>{} : result.error();
    }

    test::TempFolder temp;
    int made = 0;
};

TEST_F(ModScenarios, NamesAreTheTomlFilesDirectlyInTheFolder) {
    // Just B and a qualify: the others lie in a subfolder or another folder, or do not end in a
    // lower-case .toml. The names come sorted by byte value, which puts the capital B before a.
    mods::Package const package = make({{"scenarios/a.toml", ""},
                                        {"scenarios/B.toml", ""},
                                        {"scenarios/old/c.toml", ""},
                                        {"scenarios/notes.txt", ""},
                                        {"scenarios/d.TOML", ""},
                                        {"data/scenarios/f.toml", ""}});
    EXPECT_EQ(scenarioNames(package), (std::vector<std::string>{"B", "a"}));
    // In a mod of its own: where names are not case-sensitive, a Scenarios/
    // beside scenarios/ would be the same folder.
    EXPECT_TRUE(scenarioNames(make({{"Scenarios/e.toml", ""}})).empty());
    EXPECT_TRUE(scenarioNames(make({})).empty());

    // The rule on the listed paths alone.
    mods::Package listed;
    // A name is what stands between "scenarios/" and the last ".toml". So "scenarios/.toml" gives
    // an empty name and "x.toml.toml" gives "x.toml". The others lack the prefix or the ending, or
    // have a further slash after the folder.
    for (char const* path : {"scenarios/.toml", "scenarios/x.toml.toml", "scenarios/toml", "scenarios/", "scenarios",
                             "scenarios//y.toml", "scenarios/z.toml/"}) {
        // These entries have no file behind them, so the names must come from the paths in the
        // list without a look at the disk.
        listed.files.push_back(mods::PackageFile{path, {}, 0});
    }
    EXPECT_EQ(scenarioNames(listed), (std::vector<std::string>{"", "x.toml"}));
}

TEST_F(ModScenarios, LoadingByNameOnlyAmongTheListedFiles) {
    // The files outside the plain listing exist on purpose: "../x" would lead to x.toml and
    // "old/c" to a real file in a subfolder. Their refusal thus comes from the rule on names and
    // not from a file being absent.
    mods::Package const package = make({{"scenarios/a.toml", std::string(kScenario)},
                                        {"scenarios/old/c.toml", std::string(kScenario)},
                                        {"x.toml", std::string(kScenario)}});
    // The file is a.toml, so names are matched without regard to case. The loaded scenario keeps
    // the name as it was asked for, "A".
    ScenarioResult const found = loadModScenario(package, "A");
    ASSERT_TRUE(found.ok()) << found.error().front();
    EXPECT_EQ(found.value().name, "A");
    EXPECT_EQ(found.value().modId, "crowding");
    EXPECT_EQ(found.value().setup.empires.size(), 2u);

    // Names from saved games and hosts never reach outside the listed files.
    for (std::string_view const name : {"../x", "../../x", "old/c", "old\\c", "/etc/passwd", "b", "", "a.toml"}) {
        // The ending is added to whatever name is given, so "a.toml" looks for
        // scenarios/a.toml.toml and is refused although a.toml exists.
        std::string const path = "scenarios/" + std::string(name) + ".toml";
        EXPECT_EQ(problems(package, name), (std::vector<std::string>{"the mod crowding has no scenario " +
                                                                     std::string(name) + " (" + path + ")"}));
    }
    // A line break in the name is shown as \x0A in both places of the message, which keeps the
    // problem on one line.
    std::vector<std::string> const shown = problems(package, "a\nb");
    EXPECT_EQ(shown, (std::vector<std::string>{"the mod crowding has no scenario a\\x0Ab (scenarios/a\\x0Ab.toml)"}));
}

TEST_F(ModScenarios, ProblemsNameTheScenarioAsAskedFor) {
    mods::Package const package = make({{"scenarios/a.toml", "title = 5\nsummary = 6\n"}});
    EXPECT_EQ(problems(package, "A"),
              (std::vector<std::string>{"mod crowding: scenarios/A.toml:2: 'summary' should be text",
                                        "mod crowding: scenarios/A.toml:1: 'title' should be text"}));
    // Starting a game reports a single text, the first of the problems that loading lists.
    auto const game = newScenarioGame(*game::testing::sampleStateRules(), package, "A");
    ASSERT_FALSE(game.ok());
    EXPECT_EQ(game.error(), "mod crowding: scenarios/A.toml:2: 'summary' should be text");
}

TEST_F(ModScenarios, AFileThatCannotBeReadIsOneProblem) {
    // The big file is one byte over the limit and the other lies exactly on it. Both consist of
    // '#', which TOML reads as one long comment, so size is the sole difference between them.
    mods::Package const package = make({{"scenarios/gone.toml", std::string(kScenario)},
                                        {"scenarios/big.toml", std::string(kMaxScenarioBytes + 1, '#')},
                                        {"scenarios/limit.toml", std::string(kMaxScenarioBytes, '#')}});
    // The file is removed after the package was read, so it is still listed but can no longer be
    // opened. That leads to a different message than an unlisted name.
    fs::remove(package.findFile("scenarios/gone.toml")->path);
    std::vector<std::string> const gone = problems(package, "gone");
    ASSERT_EQ(gone.size(), 1u);
    // rfind with start 0 returns 0 exactly when the text begins with the prefix. The reason in the
    // brackets is left unchecked.
    EXPECT_EQ(gone[0].rfind("mod crowding: scenarios/gone.toml: the file cannot be read (", 0), 0u) << gone[0];
    std::vector<std::string> const big = problems(package, "big");
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0].rfind("mod crowding: scenarios/big.toml: the file cannot be read (", 0), 0u) << big[0];
    // Exactly the limit is read: a file of comments is an empty scenario.
    EXPECT_TRUE(loadModScenario(package, "limit").ok());
}

TEST_F(ModScenarios, StartingAGame) {
    std::shared_ptr<game::Rules const> const rules = game::testing::sampleStateRules();
    // The value 101 is one above the highest max_size, and speed is not declared by the manifest.
    // The empty scenario has no empires at all.
    mods::Package const package = make({{"scenarios/a.toml", std::string(kScenario)},
                                        {"scenarios/wrong.toml", "[options]\nmax_size = 101\n"},
                                        {"scenarios/other.toml", "[options]\nspeed = 1\n"},
                                        {"scenarios/empty.toml", ""}});
    auto const game = newScenarioGame(*rules, package, "A");
    ASSERT_TRUE(game.ok()) << game.error();
    game::GameState const& state = game.value();
    EXPECT_EQ(state.scenario_mod, "crowding");
    EXPECT_EQ(state.scenario, "A");
    EXPECT_TRUE(state.reached_objectives.empty());
    EXPECT_EQ(state.empires.size(), 2u);
    // Options are stored as numbers under the mod's id, so strict = true becomes 1. The 60 comes
    // from the scenario and differs from the manifest's default of 40, which shows that the
    // scenario's value is the one in force.
    EXPECT_EQ(state.options.mod_options,
              (std::vector<game::ModOption>{{"crowding", "max_size", 60}, {"crowding", "strict", 1}}));

    // Option values are checked when the game is started, and such a refusal is prefixed with the
    // scenario's name.
    EXPECT_EQ(newScenarioGame(*rules, package, "wrong").error(),
              "the scenario wrong: the option crowding:max_size takes 0 to 100, not 101");
    // An option the mod does not declare; the scenario itself loads.
    EXPECT_TRUE(loadModScenario(package, "other").ok());
    EXPECT_EQ(newScenarioGame(*rules, package, "other").error(),
              "the scenario other: no mod of the game declares the option crowding:speed");
    // newGame's own refusal, unwrapped.
    EXPECT_EQ(newScenarioGame(*rules, package, "empty").error(), game::kNoEmpiresRefusal);
    // A scenario that cannot be found is refused with the loader's own text, without the prefix
    // used for option problems.
    EXPECT_EQ(newScenarioGame(*rules, package, "none").error(),
              "the mod crowding has no scenario none (scenarios/none.toml)");
}

TEST_F(ModScenarios, OnlyTheScenariosOwnModsOptions) {
    // The scenario of "looks" names crowding's option by its own name: only
    // looks' options are looked up, so it is refused.
    std::string const manifest =
        "[mod]\nid = \"looks\"\nname = \"Looks\"\nversion = \"1.0\"\napi = 1\n[rules]\nmodules = [\"crowding.rules\"]\n";
    // The scenario has one empire, so the start is not refused for lacking empires and the option
    // lookup decides the outcome.
    mods::Package const looks = make({{"scenarios/s.toml", "[[setup.empire]]\n[options]\nmax_size = 5\n"}}, manifest);
    // make returns an empty package when reading fails, so the id is checked first; otherwise the
    // next comparison would fail for an unrelated reason.
    ASSERT_EQ(looks.manifest.id, "looks");
    EXPECT_EQ(newScenarioGame(*game::testing::sampleStateRules(), looks, "s").error(),
              "the scenario s: no mod of the game declares the option looks:max_size");
}

}  // namespace
}  // namespace vastrel::sdk
