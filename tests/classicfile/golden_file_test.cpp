/*
 * Builds small sample records, runs them through the writers and compares the resulting bytes with
 * files kept in the source tree. The comparison goes through expectCommitted, which can also
 * rewrite the stored file when an environment variable is set. The last test reads the stored
 * binary files back and compares their summaries and field listings in the same way. It therefore
 * depends on files that the two tests before it write during a regenerating run, so the order of
 * the tests matters there.
 */
#include "classicfile/file_readers.h"
#include "classicfile/file_writers.h"
#include "classicfile/inspect_compare.h"
#include "classicfile/inspect_listers.h"
#include "classicfile/inspect_summaries.h"

#include "golden_files.h"
#include "sample_records.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vastrel::classicfile {
namespace {

// Compares the bytes with the committed file, or writes it when asked to.
void expectCommitted(std::filesystem::path const& path, std::vector<std::uint8_t> const& written) {
    std::string const bytes(written.begin(), written.end());
    // Only the presence of the variable counts, so an empty value or "0" also rewrites the files.
    if (std::getenv("VASTREL_REGENERATE_GOLDEN") != nullptr) {
        vastrel::test::writeFile(path, bytes);
        // GTEST_SKIP returns from this helper only, not from the calling test. One regenerating
        // run thus goes on to write the remaining files of the test, although the test is reported
        // as skipped.
        GTEST_SKIP() << "wrote " << path;
    }
    std::string const committed = vastrel::test::readFile(path);
    // An empty text stands for a missing file here, so a stored file of zero bytes fails too.
    ASSERT_FALSE(committed.empty()) << "missing " << path;
    EXPECT_TRUE(bytes == committed) << "the bytes of " << path << " changed; if the layout changed on purpose, "
                                       "update docs/formats/classic-binary.md and regenerate the file";
}

// Puts the racial trait count in front of the file, since the readers take that count as an
// argument. The file comes in by value, so the caller's bytes stay as they were.
std::vector<std::uint8_t> withTraitByte(std::uint8_t traits, std::vector<std::uint8_t> file) {
    file.insert(file.begin(), traits);
    return file;
}

// Climbs two folders from the test data: /src/tests/data leads to /src/fuzz/corpus. A trailing
// slash in the macro would use up one of the two steps.
std::filesystem::path const kCorpus = std::filesystem::path(VASTREL_TEST_DATA).parent_path().parent_path() / "fuzz" / "corpus";

TEST(ClassicGolden, SmallFilesAndFuzzSeedsKeepTheirBytes) {
    auto const save = writeSave(test::smallSave());
    auto const empire = writeEmpire(test::smallEmpire());
    ClassicMap emptyMap;
    // The seed is fixed so that each run writes the same key header.
    emptyMap.key_header = makeKeyHeader(2);
    auto const map = writeMap(emptyMap);
    ASSERT_TRUE(save.ok() && empire.ok() && map.ok());
    expectCommitted(test::classicFilesFolder() / "small.gam", save.value());
    expectCommitted(test::classicFilesFolder() / "small.emp", empire.value());
    expectCommitted(kCorpus / "classic_save" / "small_3_traits", withTraitByte(3, save.value()));
    expectCommitted(kCorpus / "classic_empire" / "small_3_traits", withTraitByte(3, empire.value()));
    expectCommitted(kCorpus / "classic_map" / "empty.map", map.value());
    // Trying the counts on the save must leave 3 as the single match, the same number that the
    // seeds above carry in their first byte.
    EXPECT_EQ(racialTraitCountsThatRead(save.value()), std::vector<std::uint64_t>{3});
}

TEST(ClassicGolden, TwoSystemMapKeepsItsBytes) {
    auto const written = writeMap(test::twoSystemMap());
    ASSERT_TRUE(written.ok()) << written.error();
    std::filesystem::path const path = test::classicFilesFolder() / "two-systems.map";
    std::string const bytes(written.value().begin(), written.value().end());
    if (std::getenv("VASTREL_REGENERATE_GOLDEN") != nullptr) {
        vastrel::test::writeFile(path, bytes);
        // Unlike in the helper, the skip ends the whole test here, as it stands in the test body.
        GTEST_SKIP() << "wrote " << path;
    }
    std::string const committed = vastrel::test::readFile(path);
    ASSERT_FALSE(committed.empty()) << "missing " << path;
    EXPECT_TRUE(bytes == committed) << "the bytes of the two-system map changed; if the layout changed on purpose, "
                                       "update docs/formats/classic-binary.md and regenerate the file";
}

}  // namespace
}  // namespace vastrel::classicfile

namespace vastrel::classicfile {
namespace {

std::vector<std::uint8_t> bytesOfText(std::string const& text) { return {text.begin(), text.end()}; }

std::string linesOf(FieldList const& list) {
    std::string out;
    for (auto const& line : list.lines()) out += line.name + ": " + line.value + "\n";
    return out;
}

// The listings of the committed files as the converter prints them, before
// the escaping of control characters (the files hold none).
TEST(ClassicGolden, ListingsOfTheSmallFiles) {
    // A regenerating run reads these binary files before it writes the listings, so they must
    // already hold the new layout.
    auto const folder = test::classicFilesFolder();
    auto const readBytes = [&](char const* name) {
        std::string const text = vastrel::test::readFile(folder / name);
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    auto const save = readSave(readBytes("small.gam"), test::kSampleTraits);
    auto const empire = readEmpire(readBytes("small.emp"), test::kSampleTraits);
    auto const map = readMap(readBytes("two-systems.map"));
    ASSERT_TRUE(save.ok() && empire.ok() && map.ok());

    FieldList saveLines;
    saveLines.setVersion(save.value().version);
    flattenSave(saveLines, save.value());
    FieldList empireLines;
    empireLines.setVersion(empire.value().version);
    listEmpireRecord(empireLines, empire.value().empire);

    expectCommitted(folder / "small.gam.summary", bytesOfText(describeSave(save.value())));
    expectCommitted(folder / "small.gam.lines", bytesOfText(linesOf(saveLines)));
    expectCommitted(folder / "small.emp.summary", bytesOfText(describeEmpireFile(empire.value())));
    expectCommitted(folder / "small.emp.lines", bytesOfText(linesOf(empireLines)));
    expectCommitted(folder / "two-systems.map.summary", bytesOfText(describeMapFile(map.value())));
}

}  // namespace
}  // namespace vastrel::classicfile
