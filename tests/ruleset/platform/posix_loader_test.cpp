// The loader as a whole: which files it reads in which order, and what a
// data set that lacks files or data sections reports.

#include "ruleset/data_set_files.h"
#include "ruleset/load.h"

#include "ruleset/memory_game_files.h"
#include "ruleset/install_folders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vastrel::ruleset {
namespace {

namespace fs = std::filesystem;
using testing::kDefaultTechAreas;
using testing::kEmptySection;
using testing::TempFolder;

// Fills a real folder with a valid data set, then spoils three files in ways that could exhaust
// memory or block a reader, and checks that the load still ends with a ruleset and one error for
// each.
TEST(LoadRuleset, OversizedPipedAndDeviceFilesAreErrorsOfTheLoad) {
    TempFolder temp;
    for (DataSetFile const& file : dataSetFiles()) temp.write(std::string(file.name), kEmptySection);
    temp.write("TechArea.txt", kDefaultTechAreas);
    fs::path const happiness = temp.path() / "Happiness.txt";
    // One is widened to 64 bits before the shift, which would overflow a 32-bit int; 2^40 is the
    // 1099511627776 in the message.
    fs::resize_file(happiness, std::uint64_t{1} << 40);
    fs::path const components = temp.path() / "Components.txt";
    // mkfifo fails on a path that exists.
    fs::remove(components);
    ASSERT_EQ(::mkfifo(components.c_str(), 0600), 0);
    fs::path const events = temp.path() / "Events.txt";
    fs::remove(events);
    // /dev/zero never reaches an end of file.
    fs::create_symlink("/dev/zero", events);

    LoadResult const result = loadRuleset(temp.path());
    ASSERT_TRUE(result.ruleset);
    // The order is that of the reports, not of the alphabet.
    std::vector<std::string> const errors = {
        "Components.txt: cannot open " + components.string(),
        "Happiness.txt: cannot open " + happiness.string() +
            ": it has 1099511627776 bytes, more than a data-set file may have (67108864)",
        "Events.txt: cannot open " + events.string(),
    };
    EXPECT_EQ(result.problems.errors, errors);
}

}  // namespace
}  // namespace vastrel::ruleset
