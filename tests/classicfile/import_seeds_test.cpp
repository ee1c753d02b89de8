// The seeds of the fuzz_classic_import target (fuzz/corpus/classic_import/):
// saves of the sample data set that import whole, one simultaneous and one
// turn-based. Like the golden files they are committed and compared here,
// and regenerated deliberately by running this test with
// VASTREL_REGENERATE_GOLDEN=1 in the environment.

#include "classicfile/file_writers.h"

#include "import_fixture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vastrel::classicfile {
namespace {

std::filesystem::path const kSeeds =
    std::filesystem::path(VASTREL_TEST_DATA).parent_path().parent_path() / "fuzz" / "corpus" / "classic_import";

TEST(ClassicImportSeeds, TheFuzzSeedsKeepTheirBytes) {
    for (bool const simultaneous : {true, false}) {
        ClassicBytes const written = writeSave(test::playableSave(simultaneous));
        ASSERT_TRUE(written.ok()) << written.error();
        std::string const bytes(written.value().begin(), written.value().end());
        std::filesystem::path const path = kSeeds / (simultaneous ? "simultaneous.gam" : "turn_based.gam");
        if (std::getenv("VASTREL_REGENERATE_GOLDEN") != nullptr) {
            vastrel::test::writeFile(path, bytes);
            continue;
        }
        std::string const committed = vastrel::test::readFile(path);
        ASSERT_FALSE(committed.empty()) << "missing " << path;
        EXPECT_TRUE(bytes == committed) << "the seed " << path << " changed; regenerate it";
    }
}

}  // namespace
}  // namespace vastrel::classicfile
