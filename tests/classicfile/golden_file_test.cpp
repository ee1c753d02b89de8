#include "classicfile/file_readers.h"
#include "classicfile/file_writers.h"

#include "golden_files.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vastrel::classicfile {
namespace {

TEST(ClassicGolden, TwoSystemMapKeepsItsBytes) {
    auto const written = writeMap(test::twoSystemMap());
    ASSERT_TRUE(written.ok()) << written.error();
    std::filesystem::path const path = test::classicFilesFolder() / "two-systems.map";
    std::string const bytes(written.value().begin(), written.value().end());
    if (std::getenv("VASTREL_REGENERATE_GOLDEN") != nullptr) {
        vastrel::test::writeFile(path, bytes);
        GTEST_SKIP() << "wrote " << path;
    }
    std::string const committed = vastrel::test::readFile(path);
    ASSERT_FALSE(committed.empty()) << "missing " << path;
    EXPECT_TRUE(bytes == committed) << "the bytes of the two-system map changed; if the layout changed on purpose, "
                                       "update docs/formats/classic-binary.md and regenerate the file";
}

}  // namespace
}  // namespace vastrel::classicfile
