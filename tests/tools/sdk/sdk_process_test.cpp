// vastrel-sdk run as a program: what it prints on which stream and its exit
// status for help requests, the shared option and the words it does not
// run, with its user folder and HOME in empty temporary folders.

#include "core/process.h"
#include "core/text_encoding.h"
#include "core/version.h"
#include "mods/package.h"
#include "tools/sdk/usage.h"

#include "sdk_program.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using vastrel::test::TempFolder;

// Starts vastrel-sdk as a separate program for each command line and compares its exit status,
// standard output and standard error. Most tests are tables of Case rows run through
// expectOutcomes, which wants both streams to match exactly; CheckFailures has its own loop with
// looser rules. Expected reports are put together from identityOf, which reads the mod inside the
// test process, and dataSetLines, so the program's answer is held against a second reading. Across
// the tables, 0 means done, 1 that the checked mod has errors, and 2 that the command could not be
// carried out as given.
Outcome runProgram(std::vector<std::string> const& arguments) { return test::runSdkProgram(arguments); }

// The literal is split after \xA7 because a hex escape takes in every hex digit that follows:
// joined to 14.7 it would read as \xA714, which is too large for a char. The two bytes are the
// section sign in UTF-8.
std::string const kPublishMessage =
    "vastrel-sdk: 'publish' waits for the Steam release (docs/MODDING_SDK.md \xC2\xA7"
    "14.7); `vastrel-sdk pack` already makes the package an upload would use\n";

// Under expectOutcomes an empty out or err means that the stream must be empty, not that it goes
// unchecked.
struct Case {
    char const* what;
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
};

// EXPECT lets the remaining rows run after a mismatch, and the trace tells which row it was.
void expectOutcomes(std::vector<Case> const& cases) {
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome const run = runProgram(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(SdkProgram, HelpDispatchAndTheSharedOption) {
    std::string const usage(usageText());
    // With no arguments the usage goes to standard output, yet the status is 2. --version counts
    // only when it stands alone, while -h works with more words after it. A help option anywhere
    // before -- wins over running the command, so check m --help never complains about m; after --
    // it is an ordinary word.
    std::vector<Case> const cases = {
        {"no arguments", {}, 2, usage, ""},
        {"--help", {"--help"}, 0, usage, ""},
        {"--version", {"--version"}, 0, std::string(core::kVersionText) + "\n", ""},
        {"--version with more", {"--version", "check"}, 2, "", "vastrel-sdk: unknown command '--version' (see --help)\n"},
        {"-h with more", {"-h", "check"}, 0, usage, ""},
        {"help alone", {"help"}, 0, usage, ""},
        {"help check", {"help", "check"}, 0, commandHelp("check"), ""},
        {"help check extra", {"help", "check", "extra"}, 0, commandHelp("check"), ""},
        {"check --help", {"check", "m", "--help"}, 0, commandHelp("check"), ""},
        {"dump a -h b", {"dump", "a", "-h", "b"}, 0, commandHelp("dump"), ""},
        {"publish --help", {"publish", "--help"}, 0, commandHelp("publish"), ""},
        {"publish", {"publish"}, 2, "", kPublishMessage},
        {"publish with the shared option", {"publish", "--no-bundled-mods", "--no-bundled-mods"}, 2, "",
         kPublishMessage},
        {"help after the shared option", {"pack", "--no-bundled-mods", "--help"}, 0, commandHelp("pack"), ""},
        {"unknown command", {"frobnicate"}, 2, "", "vastrel-sdk: unknown command 'frobnicate' (see --help)\n"},
        {"case matters", {"Check"}, 2, "", "vastrel-sdk: unknown command 'Check' (see --help)\n"},
        {"empty word", {""}, 2, "", "vastrel-sdk: unknown command '' (see --help)\n"},
        {"help help", {"help", "help"}, 2, "", "vastrel-sdk: unknown command 'help' (see --help)\n"},
        {"shared option as the word", {"--no-bundled-mods"}, 2, "",
         "vastrel-sdk: unknown command '--no-bundled-mods' (see --help)\n"},
        {"help after -- is not help", {"publish", "--", "--help"}, 2, "", kPublishMessage},
    };
    expectOutcomes(cases);
}

// check over the small mods of tests/data/sdk/check and the sample data set.
fs::path const kCheckMods = fs::path(VASTREL_TEST_DATA) / "sdk" / "check";
std::string const kSampleData = (fs::path(VASTREL_TEST_DATA) / "classic").string();

std::string identityOf(std::string_view mod) {
    TempFolder temp;
    auto read = mods::readPackage(kCheckMods / mod, temp.path() / "cache");
    EXPECT_TRUE(read) << (read ? "" : read.error());
    // If the mod cannot be read, the empty text keeps the caller going, with the failure already
    // recorded.
    return read ? read.value().identity : std::string();
}

std::string dataSetLines() {
    // The data folder as the system spells it.
    fs::path const data = (fs::path(VASTREL_TEST_DATA) / "classic" / "Data").make_preferred();
    // The four counts describe the sample data set and have to be changed along with it.
    return "Data set: " + core::pathToUtf8(data) + "\nLoaded: 22 tech areas, 18 hulls, 54 components, 24 facilities\n";
}

TEST(SdkProgram, CheckReportsAndStatus) {
    std::string const data = "--data=" + kSampleData;
    // The rows differ in status and closing line: a warning alone still ends with 0, an error with
    // 1. They also pin the wording for one and for none, as in "1 error, 0 warnings". Findings
    // belong to the report, so they are expected on standard output and standard error stays
    // empty.
    std::vector<Case> const cases = {
        {"a clean mod",
         {"check", (kCheckMods / "clean").string(), data},
         0,
         "Mod check.clean 1.0 (Clean): nothing\nIdentity " + identityOf("clean") +
             "\nLoad order: check.clean 1.0\n" + dataSetLines() + "\nNo problems found.\n",
         ""},
        {"one warning",
         {"check", (kCheckMods / "warned").string(), data},
         0,
         "Mod check.warned 1.0 (Warned): assets\nIdentity " + identityOf("warned") +
             "\nLoad order: check.warned 1.0\n" + dataSetLines() +
             "\n  warning: assets/logo.png: the game reads pictures, sounds, music and fonts only (Pictures/, Sounds/, "
             "Music/, Fonts/)\nNo errors; 1 warning.\n",
         ""},
        {"one error",
         {"check", (kCheckMods / "broken").string(), data},
         1,
         "Mod check.broken 1.0 (Broken): assets\nIdentity " + identityOf("broken") +
             "\nLoad order: check.broken 1.0\n" + dataSetLines() +
             "\n  error: assets/Pictures/ship.gif: a .gif file is not a format the game reads here\n"
             "The mod has problems: 1 error, 0 warnings.\n",
         ""},
    };
    expectOutcomes(cases);
}

TEST(SdkProgram, CheckListsErrorsBeforeWarningsAndNotesFirst) {
    // The header ends before the load order, since the second run below prints this much and then
    // stops short of it.
    std::string const header = "Mod check.mixed 1.0 (Mixed): assets, AI; changes the game\nIdentity " +
                               identityOf("mixed") +
                               "\nComputer player check.mixed:admiral (admiral.Admiral; no classic state)\n";
    // Kept apart from the picture error because it comes from the mod's own files and appears in
    // both runs, whereas the picture error needs the assets to be checked.
    std::string const rulesError =
        "  error: mod.toml: [rules] modules names gone, but scripts/ has no gone.py nor gone/__init__.py\n";
    std::string const warnings =
        "  warning: data/readme.doc: not something data/ holds (patches, data files, AI tables, race files, design "
        "names): ignored\n"
        "  warning: ai/my-bot.py: not a Python module name, so no player can import it\n"
        "  warning: mod.toml declares rules ([rules]), but the mod has no scripts/ to carry them out\n";

    Outcome const full = runProgram({"check", (kCheckMods / "mixed").string(), "--data=" + kSampleData});
    EXPECT_EQ(full.status, 1);
    // Errors come before warnings even though they stem from different checks: the rules and
    // picture errors are listed first, then the three warnings, which gives the 2 and 3 of the
    // last line.
    EXPECT_EQ(full.out, header + "Load order: check.mixed 1.0\n" + dataSetLines() + "\n" + rulesError +
                            "  error: assets/Pictures/ship.gif: a .gif file is not a format the game reads here\n" +
                            warnings + "The mod has problems: 2 errors, 3 warnings.\n");
    EXPECT_EQ(full.err, "");

    // A --mod that names nothing: the checks before it, then its error, and
    // no load order, data set or assets.
    Outcome const unresolved =
        runProgram({"check", (kCheckMods / "mixed").string(), "--data=" + kSampleData, "--mod=check.nosuch"});
    EXPECT_EQ(unresolved.status, 1);
    // The total is again 2 errors, but a different pair: the rules error and the one for
    // check.nosuch, with the picture error gone. The three warnings are unchanged, so they do not
    // depend on resolving the mods.
    ASSERT_TRUE(unresolved.out.starts_with(header + "\n" + rulesError)) << unresolved.out;
    EXPECT_NE(unresolved.out.find("check.nosuch"), std::string::npos) << unresolved.out;
    EXPECT_TRUE(unresolved.out.ends_with(warnings + "The mod has problems: 2 errors, 3 warnings.\n")) << unresolved.out;
    EXPECT_EQ(unresolved.out.find("Load order"), std::string::npos);
}

TEST(SdkProgram, CheckFailures) {
    // No --data is given and the user folder and HOME are empty, so no game can be found. The mod
    // is reported before the search for a game, which is why there is output here despite status
    // 2.
    Outcome const noGame = runProgram({"check", (kCheckMods / "clean").string()});
    EXPECT_EQ(noGame.status, 2);
    EXPECT_EQ(noGame.out, "Mod check.clean 1.0 (Clean): nothing\nIdentity " + identityOf("clean") +
                              "\nLoad order: check.clean 1.0\n");
    EXPECT_EQ(noGame.err, "vastrel-sdk: no installed game found: give its folder with --data=DIR\n");

    // In this table an empty err means that the text is not compared, unlike in expectOutcomes. An
    // empty out is replaced by the checks on the status further down.
    std::vector<Case> const cases = {
        {"no mod", {"check"}, 2, "", "vastrel-sdk: check needs one mod\n"},
        {"two mods", {"check", "a", "b"}, 2, "", "vastrel-sdk: check needs one mod\n"},
        {"no value", {"check", "a", "--mods-dir"}, 2, "", ""},
        {"a mod that is not there", {"check", "check.nosuch"}, 1, "", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome const run = runProgram(c.arguments);
        EXPECT_EQ(run.status, c.status);
        if (!c.out.empty()) {
            EXPECT_EQ(run.out, c.out);
        }
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
        // These rows fail before a mod is opened, so nothing may be printed, in contrast to the
        // run without a game above.
        if (c.status == 2) {
            EXPECT_EQ(run.out, "");
        }
        // A mod that cannot be found is a finding of the check, counted in the closing line and
        // printed on standard output, not a usage error.
        if (c.status == 1) {
            EXPECT_TRUE(run.out.starts_with("\n  error: no mod 'check.nosuch' in ")) << run.out;
            EXPECT_TRUE(run.out.ends_with("\nThe mod has problems: 1 error, 0 warnings.\n")) << run.out;
            EXPECT_EQ(run.err, "");
        }
    }
}

// Each problem of a mod.toml that cannot be read is an error of its own,
// counted as such.
TEST(SdkProgram, CheckCountsEveryProblemOfAManifest) {
    TempFolder temp;
    // Both the id, with its capitals and space, and the version, which is a word, are wrong, so a
    // reader that stopped at the first problem would report just one.
    temp.write("bad/mod.toml", "[mod]\nid = \"Bad Id\"\nname = \"Bad\"\nversion = \"one\"\napi = 1\n");
    Outcome const run = runProgram({"check", (temp.path() / "bad").string()});
    EXPECT_EQ(run.status, 1);
    std::size_t errors = 0;
    // The pattern starts with the line break, so the word is counted at the start of a line and
    // not inside a message.
    for (std::size_t at = run.out.find("\n  error: "); at != std::string::npos; at = run.out.find("\n  error: ", at + 1))
        ++errors;
    // At least two are required, leaving room for further messages, but the closing line must
    // state exactly the number counted here.
    EXPECT_GE(errors, 2U) << run.out;
    EXPECT_TRUE(run.out.ends_with(fmt::format("\nThe mod has problems: {} errors, 0 warnings.\n", errors))) << run.out;
}

}  // namespace
}  // namespace vastrel::sdktool
