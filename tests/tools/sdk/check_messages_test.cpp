// vastrel-sdk check on mods with one mistake each that stops nothing from
// loading by itself: each is told as one error that names the mod's file,
// the line and, where a limit was passed, the limit, and nothing follows
// from it as errors of their own.

#include "sdk_program.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::runSdkProgram;
using vastrel::test::TempFolder;

// Builds mods from tables of file texts, runs the check command on each and takes its report
// apart. An expected error has to appear exactly once, in the listed order, and the closing counts
// must equal the length of the list, so a consequence reported as a further error fails the case.
// Texts in a case's absent list may not appear at all. The manifest text here takes five lines,
// and whatever a case adds to it begins on the sixth, which decides the line numbers expected for
// mod.toml.
std::string manifest(std::string const& extra = {}) {
    return "[mod]\nid = \"example.slip\"\nname = \"Slip\"\nversion = \"1.0\"\napi = 1\n" + extra;
}

// Counts matches that do not overlap, since each search resumes behind the last match: "aa" occurs
// twice in "aaaa". The part must not be empty, because the position would then never advance.
std::size_t occurrences(std::string const& text, std::string const& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(SdkCheckMessages, EachMistakeIsOneErrorNamingItsFileLineAndLimit) {
    struct Case {
        char const* what;
        std::map<std::string, std::string> files;
        std::vector<std::string> errors;  // each a whole error line of the report, in order
        std::vector<std::string> absent;  // texts the report must not hold
        // The default lets the cases that need no second mod leave this field out.
        std::map<std::string, std::string> other = {};  // a mod checked with it (--mod), when not empty
    };
    std::string const panel = "[[panel]]\nname = \"shields\"\nreport = \"ship\"\n[[panel.row]]\nlabel = \"Total\"\n"
                              "value = \"shield_total\"\n";
    // The presets are spelled out in the order the program lists them, so a change to those of the
    // sample data set has to be followed here.
    std::string const presets = "(its presets: Korvane, Thessari, Ulmari, Drifters)";
    std::vector<Case> const cases{
        {"a rules import that never ends",
         {{"mod.toml", manifest()}, {"scripts/endless.py", "x = 1\nwhile True:\n    x += 1\n"}},
         {"scripts/endless.py:3: the rules scripts' import did not end within the 200000000 bytecodes that loading "
          "them may use"},
         {}},
        {"an interface module that raises at import",
         {{"mod.toml", manifest()},
          {"ui/panels.toml", panel},
          {"ui/values.py", "from vastrel import ui\n\nraise ValueError('no shields here')\n\n"
                           "@ui.value('shield_total')\ndef value(view, ship):\n    return 3\n"}},
         {"ui/values.py:3: the ui/ scripts do not import: ValueError: no shields here"},
         {"is not registered", "\n\n  "}},
        {"a required mod that is nowhere",
         {{"mod.toml", manifest("\n[requires]\nabsent = \">=1.0\"\n")}},
         {"mod example.slip 1.0 needs mod absent (>=1.0) (MOD/mod.toml:8), which is not enabled"},
         {}},
        {"a data patch too large",
         {{"mod.toml", manifest()}, {"data/big.toml", std::string(5'000'000, '#')}},
         {"mod example.slip: data/big.toml: a patch file may hold at most 4194304 bytes; this one holds 5000000 (a "
          "table that big belongs in a data file)"},
         {}},
        {"a scenario with a problem in every part, its race preset among them",
         {{"mod.toml", manifest()},
          {"scenarios/first.toml", "title = 5\n[setup]\nsystems = 99999\n[[setup.empire]]\nname = \"A\"\n"
                                   "kind = \"robot\"\npreset = \"Nowhere\"\n[[objective]]\nname = \"o\"\n"
                                   "when = { turn = 1 }\nempire = 4\n"}},
         {"mod example.slip: scenarios/first.toml:6: 'kind' is \"human\", \"computer\" or \"neutral\"",
          "mod example.slip: scenarios/first.toml:3: 'systems' should be a whole number from 2 to 1000",
          "mod example.slip: scenarios/first.toml:1: 'title' should be text",
          "mod example.slip: scenarios/first.toml:8: the objective 'o' names empire 4; the scenario has 1",
          "mod example.slip: scenarios/first.toml:7: empire 1 ('A') names the race preset 'Nowhere', which this "
          "data set does not have " + presets + "; without it the empire would get a race of no traits"},
         {}},
        {"a rules module another mod loaded with it also has",
         {{"mod.toml", manifest()}, {"scripts/rules.py", "from vastrel import rules\n"}},
         {"the rules module 'rules' is also a module of the mod example.twin, which loads with this one here: the mod "
          "that loads later (example.slip) runs none of its rules; give the module a name of this mod's own"},
         {"warning:"},
         {{"mod.toml", "[mod]\nid = \"example.twin\"\nname = \"Twin\"\nversion = \"1.0\"\napi = 1\n"},
          {"scripts/rules.py", "from vastrel import rules\n"}}},
        {"an unknown race preset alone",
         {{"mod.toml", manifest()},
          {"scenarios/lone.toml", "[setup]\n[[setup.empire]]\nkind = \"human\"\n[[setup.empire]]\n"
                                  "kind = \"computer\"\npreset = \"Elsewhere\"\n"}},
         {"mod example.slip: scenarios/lone.toml:6: empire 2 ('') names the race preset 'Elsewhere', which this data "
          "set does not have " + presets + "; without it the empire would get a race of no traits"},
         {}},
    };
    std::string const data = (fs::path(VASTREL_TEST_DATA) / "classic").string();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        fs::path const mod = temp.path() / "slip";
        for (auto const& [path, text] : c.files) vastrel::test::writeFile(mod / path, text);
        std::vector<std::string> arguments{"check", mod.string(), "--data=" + data};
        // The second mod is loaded with the first by --mod and also lies in the folder given as
        // --mods-dir. The clash could therefore be told twice, as an error of the two loaded
        // together and as a warning about the folder; the case allows only the error.
        if (!c.other.empty()) {
            fs::path const other = temp.path() / "Mods" / "twin";
            for (auto const& [path, text] : c.other) vastrel::test::writeFile(other / path, text);
            arguments.push_back("--mod=" + other.string());
            arguments.push_back("--mods-dir=" + (temp.path() / "Mods").string());
        }
        test::Outcome const checked = runSdkProgram(arguments, {temp.path(), {}});
        EXPECT_EQ(checked.status, 1) << checked.out << checked.err;
        // Keeps the output from its first empty line on, including the line break that makes that
        // line empty. If there is none, npos + 1 wraps to 0 and the whole output is kept.
        std::string const report = checked.out.substr(checked.out.find("\n\n") + 1);
        // Taken by value, because the placeholder is replaced in the copy while the table stays as
        // it is.
        for (std::string error : c.errors) {
            if (std::size_t const at = error.find("MOD/"); at != std::string::npos) {
                // Replaces the three letters of MOD and keeps the slash after them, so
                // "MOD/mod.toml:8" becomes the mod's real folder followed by "/mod.toml:8". The
                // folder is known only at run time and is written with forward slashes.
                error.replace(at, 3, mod.generic_string());
            }
            // Exactly one, so that neither a missing error nor one told twice passes.
            EXPECT_EQ(occurrences(report, error), 1u) << error << "\nin\n" << report;
        }
        // Errors beyond the listed ones would raise the first count, and any warning the second,
        // so this line closes the report to everything unexpected. One error is written in the
        // singular.
        std::string const summary = "The mod has problems: " + std::to_string(c.errors.size()) +
                                    (c.errors.size() == 1 ? " error" : " errors") + ", 0 warnings.\n";
        EXPECT_TRUE(report.ends_with(summary)) << report;
        // The errors in their order, each an error line of its own (a
        // traceback may follow one).
        std::size_t from = 0;
        for (std::string error : c.errors) {
            if (std::size_t const at = error.find("MOD/"); at != std::string::npos) {
                error.replace(at, 3, mod.generic_string());
            }
            // Here the prefix is part of the search, so the text must begin an error line and not
            // merely stand somewhere within one. Starting behind the previous match is what checks
            // the order.
            std::size_t const at = report.find("  error: " + error, from);
            EXPECT_NE(at, std::string::npos) << error;
            // After a miss the position stays where it was, so the remaining errors are still
            // searched for from a valid place and each failure is told on its own.
            if (at != std::string::npos) from = at + error.size();
        }
        for (std::string const& text : c.absent) {
            EXPECT_EQ(report.find(text), std::string::npos) << text << "\n" << report;
        }
        // Findings belong to the normal output, so even a failing check must leave the error
        // stream empty.
        EXPECT_EQ(checked.err, "");
    }
}

}  // namespace
}  // namespace vastrel::sdktool
