// The seeds of the fuzz_classic_import target (fuzz/corpus/classic_import/),
// each behind the byte that chooses its kind: saves of the sample data set
// that import whole, one simultaneous and one turn-based, and an empire
// file. Like the golden files they are committed and compared here,
// and regenerated deliberately by running this test with
// VASTREL_REGENERATE_GOLDEN=1 in the environment.

#include "classicfile/file_writers.h"
#include "classicfile/key_header.h"

#include "game/rules/rules.h"
#include "import_fixture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::classicfile {
namespace {

std::filesystem::path const kSeeds =
    std::filesystem::path(VASTREL_TEST_DATA).parent_path().parent_path() / "fuzz" / "corpus" / "classic_import";

ClassicEmpire seedEmpire() {
    ClassicEmpire file;
    file.key_header = makeKeyHeader(5);
    file.racial_trait_count = test::sampleRules().racialTraits.size();
    file.empire = test::playableSave(true).empires[0];
    file.empire.password = "seed";
    file.designs = test::playableSave(true).designs;
    return file;
}

TEST(ClassicImportSeeds, TheFuzzSeedsKeepTheirBytes) {
    struct Seed {
        std::string name;
        char kind;
        ClassicBytes file;
    };
    std::vector<Seed> const seeds = {{"simultaneous.gam", 0, writeSave(test::playableSave(true))},
                                     {"turn_based.gam", 0, writeSave(test::playableSave(false))},
                                     {"empire.emp", 1, writeEmpire(seedEmpire())}};
    for (Seed const& seed : seeds) {
        ASSERT_TRUE(seed.file.ok()) << seed.file.error();
        std::string const bytes = std::string(1, seed.kind) + std::string(seed.file.value().begin(), seed.file.value().end());
        std::filesystem::path const path = kSeeds / seed.name;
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
