// A classic save written by our writer (the export of a game played a few
// turns), imported and exported again: the comparison of the two files lists
// only what the conversions change on purpose, kept as a golden difference
// list with the notes of both conversions. Regenerated deliberately by
// running this test with VASTREL_REGENERATE_GOLDEN=1 in the environment.

#include "classicfile/file_readers.h"
#include "classicfile/file_writers.h"
#include "classicfile/inspect_compare.h"
#include "classicfile/save_exporter.h"
#include "classicfile/save_importer.h"

#include "game/rules/rules.h"
#include "game/turn/process_turn.h"
#include "golden_files.h"
#include "import_fixture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vastrel::classicfile {
namespace {

TEST(ClassicRoundTrip, ImportThenExportChangesOnlyWhatTheNotesExplain) {
    game::GameState played = test::sampleGame({game::kEmpireHuman, game::kEmpireComputer}, true, 3);
    for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(game::processTurn(test::sampleRules(), played, {}, game::TurnOptions{}).refusals.empty());
    SaveExportOptions options;
    options.seed = 7;
    options.gameName = "Round Trip";
    BuiltSave const original = buildClassicSave(test::sampleRules(), played, nullptr, options);
    ASSERT_TRUE(original.ok()) << original.error();
    ClassicBytes const bytes = writeSave(original.value());
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    auto const read = readSave(bytes.value(), test::sampleRules().racialTraits.size());
    ASSERT_TRUE(read.ok()) << read.error();
    ConversionNotes importNotes;
    auto const imported = convertSavedGame(test::sampleRules(), read.value(), 0x5eed'0209, &importNotes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    ConversionNotes exportNotes;
    BuiltSave const exported = buildClassicSave(test::sampleRules(), imported.value(), &exportNotes, options);
    ASSERT_TRUE(exported.ok()) << exported.error();

    std::string listing;
    for (std::string const& line : compareSaves(read.value(), exported.value(), 1'000'000)) {
        // The sample's system types name physical types the classic byte
        // carries, so every system finds its own type again.
        EXPECT_FALSE(line.starts_with("system ")) << line;
        listing += line + "\n";
    }
    listing += "-- import notes\n";
    for (std::string const& detail : importNotes.details) listing += "detail: " + detail + "\n";
    for (std::string const& note : importNotes.notes) listing += note + "\n";
    listing += "-- export notes\n";
    for (std::string const& detail : exportNotes.details) listing += "detail: " + detail + "\n";
    for (std::string const& note : exportNotes.notes) listing += note + "\n";

    std::filesystem::path const path = test::classicFilesFolder() / "round-trip.differences";
    if (std::getenv("VASTREL_REGENERATE_GOLDEN") != nullptr) {
        vastrel::test::writeFile(path, listing);
        GTEST_SKIP() << "wrote " << path;
    }
    std::string const committed = vastrel::test::readFile(path);
    ASSERT_FALSE(committed.empty()) << "missing " << path;
    EXPECT_EQ(listing, committed) << "the differences of a round trip changed; look at them and regenerate the file";
}

}  // namespace
}  // namespace vastrel::classicfile
