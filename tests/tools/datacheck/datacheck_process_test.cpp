// vastrel-datacheck run as a program, as mod makers and CI run it: what it
// prints on which stream and its exit status, on the sample data set, its
// faulty copy, folders that hold no data set and wrong command lines.

#include "core/process.h"
#include "core/version.h"
#include "ruleset/load.h"

#include "support/program_command.h"
#include "support/test_files.h"

#include <gtest/gtest.h>


namespace vastrel::datacheck {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// The sample data set and its faulty copy, both given as game folders whose files lie in a Data
// folder below. The tests hand these paths to runProgram, which starts the real executable, and
// compare the text and status it brings back.
fs::path const kClassic = fs::path(VASTREL_TEST_DATA) / "classic";
fs::path const kFaulty = fs::path(VASTREL_TEST_DATA) / "classic-faulty";

// The help text is written out in full here, so the tests compare the program with a fixed text
// and not with its own source. A change to the program's usage must be repeated here, or both the
// help test and the unknown option test fail.
std::string const kUsage =
    "vastrel-datacheck: load a data set of the classic game and report every problem.\n"
    "\n"
    "Usage:\n"
    "  vastrel-datacheck [DIR] [-v]\n"
    "\n"
    "DIR is the game folder or its Data folder: an installed game, or a classic mod's\n"
    "complete data set (default: the installed game, found as the game finds it). It\n"
    "prints what the data set holds, then every error and warning with its file, line\n"
    "and record, and the fields Vastrel does not read. Mods made with the SDK are\n"
    "checked over the installed game with vastrel-sdk check (docs/sdk/README.md).\n"
    "\n"
    "  -v, --verbose   Also list every ability type and weapon damage type in use\n"
    "  -h, --help      Show this help\n"
    "  --version       Print the version and exit\n"
    "\n"
    "Exit status: 0 when the data set has no errors, 1 when it has some, 2 when there is\n"
    "no data set at DIR (or none installed) or for usage errors.\n";

// The result of one child process. The status stays -1 when the program could not be started or
// did not end in time, which matches none of the statuses 0, 1 and 2 that the tests expect.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program with `arguments` and its streams caught apart, with HOME
// in an empty folder so that no installed game is ever found.
Outcome runProgram(std::vector<std::string> const& arguments) {
    TempFolder temp;
    fs::path const out = temp.path() / "out.txt";
    fs::path const err = temp.path() / "err.txt";
    std::string const command = vastrel::test::programCommand(VASTREL_DATACHECK_PROGRAM, arguments, out, err);

    core::ChildOptions options;
    options.shellCommand = command;
    options.environment = {{"HOME", temp.folder("home").string()}};
    Outcome run;
    auto started = core::ChildProcess::start(options);
    // The start gives either a running child or a message saying why there is none; get_if yields
    // null in the first case, and the run goes on.
    if (auto* failure = std::get_if<std::string>(&started)) {
        // ADD_FAILURE marks the test as failed but does not leave it, so the untouched Outcome has
        // to be returned by hand.
        ADD_FAILURE() << *failure;
        return run;
    }
    // The limit is in milliseconds. Without a status in that time the optional is empty, and
    // value_or below turns it into -1, so a hanging program fails the test instead of blocking it.
    std::optional<int> const status = std::get<core::ChildProcess>(started).wait(60'000);
    EXPECT_TRUE(status) << "still running after a minute";
    run.status = status.value_or(-1);
    // The streams were sent to files in the temporary folder, so they are read into strings here,
    // after the wait and while that folder still exists.
    run.out = test::readFile(out);
    run.err = test::readFile(err);
    return run;
}

// The program names the Data folder in canonical form even when it was given the game folder above
// it.
std::string dataFolderOf(fs::path const& install) { return fs::weakly_canonical(install / "Data").string(); }

// The lines of `text` that begin with `prefix`, without it.
std::vector<std::string> linesStartingWith(std::string const& text, std::string_view prefix) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // With the prefix "  error: " and the text "  error: x\n", the newline is found at 10, "x" is
    // kept and start becomes 11, the size, so the loop ends without adding an empty last line.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline still counts; it runs to the end of the text.
        if (end == std::string::npos) end = text.size();
        std::string_view const line(text.data() + start, end - start);
        // On a line shorter than the prefix, substr gives just that line, so the comparison fails
        // without reading past the end.
        if (line.substr(0, prefix.size()) == prefix) lines.emplace_back(line.substr(prefix.size()));
        start = end + 1;
    }
    return lines;
}

TEST(DataCheckProgram, TheSampleDataSetIsClean) {
    Outcome const run = runProgram({kClassic.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The whole report is pinned, column padding included. Adding or removing a record in the
    // sample data changes a count here, and the 72 and the 4 return in the verbose test below.
    std::string const expected = "Data set: " + dataFolderOf(kClassic) +
                                 "\n"
                                 "\n"
                                 "Tech areas                22\n"
                                 "Vehicle sizes             18\n"
                                 "Components                54\n"
                                 "Facilities                24\n"
                                 "Planet sizes              10\n"
                                 "Racial traits             20\n"
                                 "Cultures                   6\n"
                                 "Sector object types       33\n"
                                 "System types               8\n"
                                 "Quadrant types             5\n"
                                 "Stellar ability types      5\n"
                                 "Weapon mounts              6\n"
                                 "Formations                 5\n"
                                 "Happiness models           4\n"
                                 "Intel projects             8\n"
                                 "Event types               10\n"
                                 "Combat strategies          6\n"
                                 "Settings                  85\n"
                                 "Names (empire/sys/emp)    10 / 40 / 8\n"
                                 "\n"
                                 "72 distinct ability types in use, 4 weapon damage types.\n"
                                 "\n"
                                 "0 errors, 0 warnings, 0 distinct unread fields\n";
    EXPECT_EQ(run.out, expected);
}

TEST(DataCheckProgram, VerboseAddsTheAbilityAndDamageListsAndIsStable) {
    Outcome const first = runProgram({"-v", (kClassic / "Data").string()});
    // The same request with the other spelling of the option, the other order of arguments and a
    // second process; equal output shows that none of these matters.
    Outcome const second = runProgram({(kClassic / "Data").string(), "--verbose"});
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out, second.out);
    std::vector<std::string> const abilities = linesStartingWith(first.out, "  ability  ");
    EXPECT_EQ(abilities.size(), 72u);
    // By name in byte order, each with its count of uses in four columns.
    EXPECT_TRUE(std::is_sorted(abilities.begin(), abilities.end(), [](std::string const& a, std::string const& b) {
        // What is left of a line is a count in four columns and two spaces, so the name starts at
        // 6: "   6  Space Yard" gives "Space Yard". A line shorter than that would make substr
        // throw.
        return a.substr(6) < b.substr(6);
    }));
    EXPECT_NE(std::find(abilities.begin(), abilities.end(), "   6  Space Yard"), abilities.end());
    std::vector<std::string> const damage = {"Normal", "Only Engines", "Quad Damage To Shields",
                                             "Skips Normal Shields"};
    // Damage lines carry no count, so the third space belongs to the prefix. The vector comparison
    // checks the order as well as the names.
    EXPECT_EQ(linesStartingWith(first.out, "  damage   "), damage);
}

TEST(DataCheckProgram, TheFaultyCopyReportsEveryProblemAndFails) {
    Outcome const run = runProgram({kFaulty.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    // The program reports exactly what the reader found, in its order.
    // Read from the folder as the program names it: in the system's own
    // separators (the messages name files by it).
    ruleset::LoadResult const loaded = ruleset::loadRuleset((kFaulty / "Data").make_preferred());
    // Stops the test here if the reader found nothing, since the comparisons below would then also
    // hold for two empty lists.
    ASSERT_FALSE(loaded.problems.errors.empty());
    EXPECT_EQ(linesStartingWith(run.out, "  error: "), loaded.problems.errors);
    EXPECT_EQ(linesStartingWith(run.out, "  warning: "), loaded.problems.warnings);
    std::vector<std::string> unread;
    // Rebuilds each line as the program prints it, such as "Components.txt: Tonage Space Taken
    // (x1)", in the order in which the reader's own collection is walked.
    for (auto const& [field, count] : loaded.problems.unreadFields)
        unread.push_back(field + " (x" + std::to_string(count) + ")");
    EXPECT_EQ(linesStartingWith(run.out, "  unread: "), unread);
    // The leading newline ties the number to the start of its line; without it, "2 errors" would
    // also be found inside "12 errors". The last figure counts different fields, not how often
    // each occurs.
    EXPECT_NE(run.out.find("\n" + std::to_string(loaded.problems.errors.size()) + " errors, " +
                           std::to_string(loaded.problems.warnings.size()) + " warnings, " +
                           std::to_string(unread.size()) + " distinct unread fields\n"),
              std::string::npos);
    // A few faults of the copy, each with its file, line and record.
    for (std::string_view line : {
             "  error: DefaultStrategies.txt: no *BEGIN* data section\n",
             "  error: DefaultColonyTypes.txt:5 [Outpost]: missing field 'Name'\n",
             "  warning: Settings.txt:5 [10]: setting 'Maximum  number of SYSTEMS' appears more than once\n",
             "  error: VehicleSize.txt:518 [Hover Sled]: unknown vehicle type 'Hovercraft' in 'Vehicle Type'\n",
             "  warning: RepairPriorities.txt: cannot open ",
             "  unread: Components.txt: Tonage Space Taken (x1)\n",
         })
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
}

TEST(DataCheckProgram, AnEmptyFolderIsNoDataSet) {
    TempFolder temp;
    Outcome const run = runProgram({temp.path().string(), "-v"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The folder is named as it was typed, not in the canonical form used once a data set has been
    // found.
    EXPECT_EQ(run.err, "No data set found at " + temp.path().string() + ".\n");
}

TEST(DataCheckProgram, WithoutAFolderAndNoInstalledGame) {
    Outcome const run = runProgram({});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "No data set found.\n");
}

TEST(DataCheckProgram, HelpPrintsTheUsageAndSucceeds) {
    for (std::string_view option : {"-h", "--help"}) {
        // The unknown option after the help option must not turn success into a usage error.
        Outcome const run = runProgram({std::string(option), "--bogus"});
        EXPECT_EQ(run.status, 0) << option;
        EXPECT_EQ(run.out, kUsage) << option;
        EXPECT_EQ(run.err, "") << option;
    }
}

TEST(DataCheckProgram, VersionPrintsTheBuildsVersionAndSucceeds) {
    Outcome const run = runProgram({"--version"});
    EXPECT_EQ(run.status, 0);
    // The expected text comes from the build's own constant, so a new version needs no change
    // here.
    EXPECT_EQ(run.out, std::string(core::kVersionText) + "\n");
    EXPECT_EQ(run.err, "");
}

TEST(DataCheckProgram, WrongCommandLinesAreRefused) {
    // The valid folder after the unknown option changes nothing: standard output stays empty,
    // without even the "Data set:" line.
    Outcome const unknown = runProgram({"--bogus", kClassic.string()});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "vastrel-datacheck: unknown option --bogus\n\n" + kUsage);

    // Both folders hold a data set, so it is their number that is refused. Unlike an unknown
    // option, this message is not followed by the usage text.
    Outcome const two = runProgram({kClassic.string(), kFaulty.string()});
    EXPECT_EQ(two.status, 2);
    EXPECT_EQ(two.out, "");
    EXPECT_EQ(two.err, "vastrel-datacheck: one data set at a time (" + kClassic.string() + " and " +
                           kFaulty.string() + ")\n");
}

}  // namespace
}  // namespace vastrel::datacheck
