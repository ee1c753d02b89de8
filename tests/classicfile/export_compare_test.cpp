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

#include "game/galaxy/game_setup.h"
#include "game/newgame/new_game.h"
#include "game/rules/rules.h"
#include "game/turn/process_turn.h"
#include "golden_files.h"
#include "import_fixture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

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

// Engine to classic and back, as the converter does it.
game::GameState throughClassic(game::GameState const& state) {
    SaveExportOptions options;
    options.seed = 7;
    options.gameName = "Round Trip";
    BuiltSave const built = buildClassicSave(test::sampleRules(), state, nullptr, options);
    if (!built.ok()) {
        ADD_FAILURE() << built.error();
        return {};
    }
    ClassicBytes const bytes = writeSave(built.value());
    if (!bytes.ok()) {
        ADD_FAILURE() << bytes.error();
        return {};
    }
    auto const read = readSave(bytes.value(), test::sampleRules().racialTraits.size());
    if (!read.ok()) {
        ADD_FAILURE() << read.error();
        return {};
    }
    auto imported = convertSavedGame(test::sampleRules(), read.value(), 0x5eed'0209, nullptr);
    if (!imported.ok()) {
        ADD_FAILURE() << imported.error();
        return {};
    }
    return std::move(imported).value();
}

// A game of computer players as the setup makes it, played long enough that
// their designs use every strategy of their empires: each design keeps its
// strategy through the classic files, on the first trip and the second.
TEST(ClassicRoundTrip, APlayedGameKeepsEveryDesignsStrategy) {
    game::GameSetup setup;
    setup.seed = 20240612;
    setup.options.systems = 30;
    for (int i = 0; i < 4; ++i) setup.empires.emplace_back().kind = game::kEmpireComputer;
    auto made = game::newGame(test::sampleRules(), setup, {});
    ASSERT_TRUE(made.ok()) << made.error();
    game::GameState played = std::move(made).value();
    for (int turn = 0; turn < 40 && played.game_over == 0; ++turn)
        static_cast<void>(game::processTurn(test::sampleRules(), played, {}, game::TurnOptions{}));

    // The designs the empires list (the others are free slots). The
    // computer players give theirs the strategies their templates name; a
    // player may give a design any of the empire's, so the rest are handed
    // out too, that every index is in the files.
    std::set<std::int32_t> chosen;
    std::vector<bool> listed(played.designs.size(), false);
    for (game::Empire const& empire : played.empires) {
        for (std::int32_t const d : empire.designs) {
            chosen.insert(played.designs[static_cast<std::size_t>(d)].strategy);
            listed[static_cast<std::size_t>(d)] = true;
        }
    }
    ASSERT_GT(chosen.size(), 1U) << "the computer players chose no strategy for their designs";
    bool freeSlotWithStrategy = false;
    for (std::size_t d = 0; d < played.designs.size(); ++d) freeSlotWithStrategy |= !listed[d] && played.designs[d].strategy != 0;
    ASSERT_TRUE(freeSlotWithStrategy) << "no design the players left holds a strategy of its own";
    for (game::Empire const& empire : played.empires) {
        ASSERT_GT(empire.strategies.size(), 1U);
        ASSERT_GE(empire.designs.size(), empire.strategies.size());
        for (std::size_t s = 0; s < empire.strategies.size(); ++s) {
            auto const d = static_cast<std::size_t>(empire.designs[empire.designs.size() - 1 - s]);
            played.designs.edit()[d].strategy = static_cast<std::int32_t>(s);
        }
    }

    game::GameState const once = throughClassic(played);
    game::GameState const twice = throughClassic(once);
    ASSERT_EQ(once.designs.size(), played.designs.size());
    ASSERT_EQ(twice.designs.size(), played.designs.size());
    // Free slots included: they keep their records' strategies as well.
    for (std::size_t d = 0; d < played.designs.size(); ++d) {
        game::Design const& design = played.designs[d];
        EXPECT_EQ(once.designs[d].strategy, design.strategy) << "design " << d << " (" << design.name << ")";
        EXPECT_EQ(twice.designs[d].strategy, design.strategy) << "design " << d << " (" << design.name << ")";
    }
}

}  // namespace
}  // namespace vastrel::classicfile
