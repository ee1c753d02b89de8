// vastrel-sdk check on mods with an interface: the program reports what the
// interface check finds among its other checks, counts it and exits by it.

#include "sdk_program.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::runSdkProgram;
using vastrel::test::TempFolder;

// Writes small mods into temporary folders, runs the check command on them through runSdkProgram
// and reads its exit status and output. The first test goes through a table of interface mods and
// compares the end of each report. The two after it build rules and scenario mods and look for a
// single message within the output. Each run is given the sample data set by --data, so the
// expected texts hold for that data only.
constexpr char const* kManifest = "[mod]\nid = \"example.shields\"\nname = \"Shields\"\nversion = \"1.0\"\napi = 1\n";

// The value stands on the sixth line of this text, which is where the expected "ui/panels.toml:6"
// comes from. The panel has no title, so the report gives "Shields" as its own words, and its only
// row has the text key panel.shields.1, as rows count from 1.
constexpr char const* kPanel =
    "[[panel]]\nname = \"shields\"\nreport = \"ship\"\n[[panel.row]]\nlabel = \"Total\"\nvalue = \"shield_total\"\n";

// Makes a Python module that registers one value under the given name. Passing the name the panel
// shows gives a matching pair; any other leaves one side without its partner.
std::string registering(std::string const& value) {
    return "from vastrel import ui\n\n@ui.value(\"" + value + "\")\ndef value(view, ship):\n    return 3\n";
}

TEST(SdkCheckInterface, ShownValuesAgainstTheRegisteredOnes) {
    struct Case {
        char const* what;
        std::map<std::string, std::string> files;
        // Warnings alone leave the status at 0; one error makes it 1.
        int status;
        std::string report;  // the end of the output, from its empty line on
    };
    // One slip can give several findings. The table [panel.shield] in the second case is an
    // unknown key and at the same time leaves the title and row 1 of panel.shields untranslated,
    // hence three warnings. In the third, shield_sum against shield_total is one error for the
    // value shown and one warning for the value registered.
    std::vector<Case> const cases{
        {"clean",
         {{"ui/panels.toml", kPanel},
          {"ui/values.py", registering("shield_total")},
          {"text/fr.toml", "\"mod.name\" = \"Boucliers\"\n[panel.shields]\ntitle = \"Boucliers\"\n\"1\" = \"Total\"\n"}},
         0,
         "\nNo problems found.\n"},
        {"a translation that leaves texts out and has a key of none",
         {{"ui/panels.toml", kPanel},
          {"ui/values.py", registering("shield_total")},
          {"text/fr.toml", "\"mod.name\" = \"Boucliers\"\n[panel.shield]\ntitle = \"Boucliers\"\n"}},
         0,
         "\n  warning: mod example.shields: text/fr.toml: 'panel.shield.title' is no key of the mod's texts, so it is "
         "never shown (check its spelling against the names in mod.toml and ui/)\n"
         "  warning: mod example.shields: text/fr.toml has no 'panel.shields.title': the mod's own words \"Shields\" "
         "are shown\n"
         "  warning: mod example.shields: text/fr.toml has no 'panel.shields.1': the mod's own words \"Total\" are "
         "shown\n"
         "No errors; 3 warnings.\n"},
        {"a value nothing registers",
         {{"ui/panels.toml", kPanel}, {"ui/values.py", registering("shield_sum")}},
         1,
         "\n  error: ui/panels.toml:6: the value 'shield_total' is not registered: @ui.value(\"shield_total\") in a "
         "ui/*.py\n"
         "  warning: ui/: the value 'shield_sum' is registered, but no panel, column or page shows it\n"
         "The mod has problems: 1 error, 1 warning.\n"},
        {"a file nothing reads",
         {{"ui/panels.toml", kPanel}, {"ui/values.py", registering("shield_total")}, {"ui/notes.txt", "x"}},
         0,
         "\n  warning: ui/notes.txt: ui/ holds .toml declarations and .py modules; this file is not read\n"
         "No errors; 1 warning.\n"},
    };
    std::string const data = (fs::path(VASTREL_TEST_DATA) / "classic").string();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew in each pass, so no file of one case is seen by the next.
        TempFolder temp;
        fs::path const mod = temp.path() / "shields";
        vastrel::test::writeFile(mod / "mod.toml", kManifest);
        for (auto const& [path, text] : c.files) vastrel::test::writeFile(mod / path, text);
        test::Outcome const checked = runSdkProgram({"check", mod.string(), "--data=" + data}, {temp.path(), {}});
        EXPECT_EQ(checked.status, c.status) << checked.out << checked.err;
        // Only the end is compared, but it includes the closing line with the counts, so a further
        // finding printed earlier would change that line and fail the case.
        EXPECT_TRUE(checked.out.ends_with(c.report)) << checked.out;
        EXPECT_EQ(checked.err, "");
    }
}

// Two rules mods with one module name cannot share a game: check says so
// of every other mod in the mods folder.
TEST(SdkCheckRules, AModuleAnotherModOfTheFolderAlsoHasIsWarnedOf) {
    TempFolder temp;
    // Both mods get a script of the same file name, and the clash comes from that name alone:
    // their ids differ and the script itself does nothing of note.
    auto const rulesMod = [&](fs::path const& folder, std::string const& id) {
        vastrel::test::writeFile(folder / "mod.toml",
                                 "[mod]\nid = \"" + id + "\"\nname = \"" + id + "\"\nversion = \"1.0\"\napi = 1\n");
        vastrel::test::writeFile(folder / "scripts" / "rules.py", "x = 1\n");
    };
    // The checked mod lies outside the mods folder. The other is never named on the command line
    // and can be found only through --mods-dir.
    rulesMod(temp.path() / "mine", "example.mine");
    rulesMod(temp.path() / "Mods" / "theirs", "example.theirs");
    std::string const data = (fs::path(VASTREL_TEST_DATA) / "classic").string();
    test::Outcome const checked =
        runSdkProgram({"check", (temp.path() / "mine").string(), "--data=" + data,
                       "--mods-dir=" + (temp.path() / "Mods").string()},
                      {temp.path(), {}});
    // The message has to give the other mod's folder as well as its id. The status is not looked
    // at here, only this text.
    EXPECT_NE(checked.out.find("  warning: the rules module 'rules' is also a module of the mod example.theirs (" +
                               (temp.path() / "Mods" / "theirs").string() +
                               "): in a game with both, the mod that loads later runs none of its rules; give the "
                               "module a name of this mod's own\n"),
              std::string::npos)
        << checked.out;
}

// A scenario empire whose race preset the data set lacks is an error of the
// check, naming the presets there are.
TEST(SdkCheckRules, AScenarioRacePresetTheDataSetLacksIsNamed) {
    TempFolder temp;
    fs::path const mod = temp.path() / "frontier";
    vastrel::test::writeFile(mod / "mod.toml",
                             "[mod]\nid = \"frontier\"\nname = \"Frontier\"\nversion = \"1.0\"\napi = 1\n");
    vastrel::test::writeFile(mod / "scenarios" / "frontier.toml",
                             "title = \"The Frontier\"\n[setup]\nseed = 3\nsystems = 8\n"
                             "[[setup.empire]]\nname = \"Ardent League\"\nkind = \"human\"\npreset = \"Nowhere\"\n"
                             "[[setup.empire]]\nname = \"Bryl Compact\"\nkind = \"computer\"\n");
    std::string const data = (fs::path(VASTREL_TEST_DATA) / "classic").string();
    test::Outcome const checked = runSdkProgram({"check", mod.string(), "--data=" + data}, {temp.path(), {}});
    // Unlike the shared module name above, this is an error, so the program has to exit with 1.
    EXPECT_EQ(checked.status, 1) << checked.out << checked.err;
    // The text searched for ends where the list of presets begins, so this test does not depend on
    // which presets the sample data has. The empire is counted from 1.
    EXPECT_NE(checked.out.find("  error: mod frontier: scenarios/frontier.toml:8: empire 1 ('Ardent League') names the "
                               "race preset 'Nowhere', which this data set does not have (its presets: "),
              std::string::npos)
        << checked.out;
}

}  // namespace
}  // namespace vastrel::sdktool
