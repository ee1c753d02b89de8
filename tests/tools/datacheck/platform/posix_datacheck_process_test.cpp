// vastrel-datacheck run as a program, as mod makers and CI run it: what it
// prints on which stream and its exit status, on the sample data set, its
// faulty copy, folders that hold no data set and wrong command lines.

#include "core/process.h"
#include "core/version.h"
#include "ruleset/load.h"

#include "support/program_command.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vastrel::datacheck {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

fs::path const kClassic = fs::path(VASTREL_TEST_DATA) / "classic";
fs::path const kFaulty = fs::path(VASTREL_TEST_DATA) / "classic-faulty";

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
    if (auto* failure = std::get_if<std::string>(&started)) {
        ADD_FAILURE() << *failure;
        return run;
    }
    std::optional<int> const status = std::get<core::ChildProcess>(started).wait(60'000);
    EXPECT_TRUE(status) << "still running after a minute";
    run.status = status.value_or(-1);
    run.out = test::readFile(out);
    run.err = test::readFile(err);
    return run;
}

TEST(DataCheckProgram, HostileFilesAreReportedAtOnceAndShownHarmless) {
    // A copy of the sample with a pipe for its components, a terabyte of
    // happiness models (sparse) and terminal controls in an ability type.
    TempFolder temp;
    fs::path const data = temp.path() / "Data";
    fs::copy(kClassic / "Data", data);
    fs::remove(data / "Components.txt");
    ASSERT_EQ(::mkfifo((data / "Components.txt").c_str(), 0600), 0);
    fs::resize_file(data / "Happiness.txt", std::uint64_t{1} << 40);
    std::string facilities = test::readFile(data / "Facility.txt");
    std::string const palace = "Ability 1 Type := Palace";
    facilities.replace(facilities.find(palace), palace.size(), "Ability 1 Type := Br\xFC" "cke \x80\x1B[31mRED");
    temp.write("Data/Facility.txt", facilities);

    Outcome const run = runProgram({data.string()});
    EXPECT_EQ(run.status, 1);
    std::string const folder = fs::weakly_canonical(data).string();
    for (std::string const& line : std::vector<std::string>{
             "  error: Components.txt: cannot open " + folder + "/Components.txt\n",
             "  error: Happiness.txt: cannot open " + folder +
                 "/Happiness.txt: it has 1099511627776 bytes, more than a data-set file may have (67108864)\n",
             "  error: Facility.txt:5 [Ancestral Spire]: unknown ability type 'Br\xC3\xBC" "cke \\x80\\x1B[31mRED'\n",
         })
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    EXPECT_EQ(run.out.find('\x1B'), std::string::npos);
}

}  // namespace
}  // namespace vastrel::datacheck
