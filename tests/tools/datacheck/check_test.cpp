// A whole run of the checker in memory: where it looks, what it prints
// where, and its exit status.

#include "tools/datacheck/check.h"
#include "tools/datacheck/usage.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vastrel::datacheck {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// What one in-memory run leaves behind, filled by runWith. The two streams are kept apart so that
// a test can check that a message went to one and that the other stayed empty. A status of -1
// means no run has been recorded.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Nowhere to search: no environment, no registry, no usual folders.
Outcome runWith(std::vector<std::string> const& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    Outcome run;
    run.status = runDataCheck(arguments, out, err, ruleset::InstallSearchSystem{});
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(DataCheckRun, NoInstalledGameNamesNoFolder) {
    Outcome const run = runWith({"-v"});
    EXPECT_EQ(run.status, kExitNoDataSet);
    EXPECT_EQ(run.err, "No data set found.\n");
    EXPECT_EQ(run.out, "");
}

TEST(DataCheckRun, TheInstalledGameIsFoundThroughSteam) {
    TempFolder temp;
    fs::path const data = temp.path() / ".steam/steam/steamapps/common/Farcourt Saga Gold/Data";
    // An empty section in each of these two files is enough for the folder to be found as a data
    // set, but not for it to load without errors, hence kExitErrors below.
    temp.write(data / "TechArea.txt", "*BEGIN*\n*END*\n");
    temp.write(data / "Components.txt", "*BEGIN*\n*END*\n");
    ruleset::InstallSearchSystem system;
    std::string const home = temp.path().string();
    system.environment = [home](char const* name) -> std::optional<std::string> {
        // The string_view makes this compare characters; comparing the bare pointer with the
        // literal would compare addresses.
        if (std::string_view(name) == "HOME") return home;
        return std::nullopt;
    };
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runDataCheck({}, out, err, system), kExitErrors);
    // Only the first line is compared, as the errors after it don't matter here. The path is
    // expected in canonical form, with any symbolic links in the temporary path resolved.
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "Data set: " + fs::weakly_canonical(data).string());
}

TEST(DataCheckRun, AFolderThatIsNoDataSet) {
    TempFolder temp;
    Outcome const run = runWith({temp.path().string()});
    EXPECT_EQ(run.status, kExitNoDataSet);
    EXPECT_EQ(run.err, "No data set found at " + temp.path().string() + ".\n");
    EXPECT_EQ(run.out, "");
}

TEST(DataCheckRun, ADataSetThatCannotBeReadIsAnError) {
    // It looks like a data set, but its tech areas cannot be opened.
    TempFolder temp;
    temp.write("Components.txt", "*BEGIN*\n*END*\n");
    // A folder under the file's name: the name exists, yet it cannot be read as a file.
    temp.folder("TechArea.txt");
    Outcome const run = runWith({temp.path().string()});
    EXPECT_EQ(run.status, kExitErrors);
    std::string const folder = fs::weakly_canonical(temp.path()).string();
    EXPECT_EQ(run.err, "vastrel-datacheck: the data set in " + folder + " could not be read\n");
    EXPECT_EQ(run.out, "Data set: " + folder + "\n\n\n1 errors, 0 warnings, 0 distinct unread fields\n"
                       "  error: TechArea.txt: cannot open " + (fs::path(folder) / "TechArea.txt").string() + "\n");
}

TEST(DataCheckRun, HelpAndUsageErrors) {
    // The help option comes first and wins, so the unknown option after it is not reported.
    Outcome const help = runWith({"-h", "--bogus"});
    EXPECT_EQ(help.status, kExitClean);
    EXPECT_EQ(help.out, usageText());
    EXPECT_EQ(help.err, "");

    Outcome const bogus = runWith({"--bogus"});
    EXPECT_EQ(bogus.status, kExitNoDataSet);
    EXPECT_EQ(bogus.out, "");
    EXPECT_EQ(bogus.err, "vastrel-datacheck: unknown option --bogus\n\n" + std::string(usageText()));
}

}  // namespace
}  // namespace vastrel::datacheck
