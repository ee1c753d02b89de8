/*
 * Builds small saves in memory, converts them with the sample data set and compares the resulting
 * game, notes and error texts with exact values. importableSave gives a save that passes the
 * import's checks, a test changes the fields it is about, and convert hands it to
 * convertSavedGame. The file test goes a longer way: it writes saves to a temporary folder and
 * lets importClassicSavedGame read them back. The reference test calls a SaveImporter directly.
 * The rules are loaded once and shared, so a test must not depend on changing them.
 */
#include "classicfile/data_checksums.h"
#include "classicfile/file_writers.h"
#include "classicfile/save_importer.h"

#include "datafile/data_file.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::classicfile {
namespace {

namespace fs = std::filesystem;

// The same id goes into each import. The game's seed does not come from it but from the save, as
// DateSeedAndRandomState shows.
constexpr std::uint64_t kGameId = 0x5eed'0000'0000'0001;

// The data set is loaded on the first call and kept for the rest of the run, so the returned
// reference stays valid. If the load throws, the static stays uninitialised and the next call
// tries again, so each test that asks for the rules fails by itself.
game::Rules const& sampleRules() {
    static std::shared_ptr<game::Rules const> const rules = [] {
        ruleset::LoadResult loaded = ruleset::loadRuleset(fs::path(VASTREL_TEST_DATA) / "classic" / "Data");
        // The fatal ASSERT macros work only in functions that return void, so a failed load is
        // reported by throwing.
        if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
        return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), fs::path{});
    }();
    return *rules;
}

// A save that the import takes: one empire that knows the data set's tech
// areas and has its racial traits, and nothing else.
ClassicSave importableSave() {
    // The counts below are taken from the loaded data set and not written as numbers, so the
    // sample data can gain a trait or a tech area without breaking this save.
    game::Rules const& rules = sampleRules();
    ClassicSave save;
    save.key_header = makeKeyHeader(5);
    save.racial_trait_count = rules.racialTraits.size();
    // The count in the prologue and the length of the list are separate fields. A save that is to
    // be written and read back needs both changed together, as the test without an empire does.
    save.prologue.empire_count = 1;
    save.empires.resize(1);
    save.empires[0].player_number = 1;
    // There must be one level for each tech area of the data set. One fewer and the import refuses
    // the save as made with another data set.
    save.empires[0].tech_levels.assign(rules.techAreas.size(), 0);
    save.empires[0].traits.assign(rules.racialTraits.size(), false);
    save.empires[0].culture = 1;
    return save;
}

// Notes may be left out by tests that look only at the game. A failed conversion comes back as a
// result holding an error text, so callers test ok() before they rely on the value.
ImportedGame convert(ClassicSave const& save, ConversionNotes* notes = nullptr) {
    return convertSavedGame(sampleRules(), save, kGameId, notes);
}

// The baseline of the other tests: an unchanged save gives no details and exactly two closing
// notes. DataChecksumsAgainstTheSave relies on that number to show that nothing was added.
TEST(ClassicImport, ASmallSaveConvertsAndValidates) {
    ConversionNotes notes;
    auto const imported = convert(importableSave(), &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    EXPECT_EQ(imported.value().turn, 0);
    EXPECT_EQ(notes.details, std::vector<std::string>{});
    EXPECT_EQ(notes.notes,
              (std::vector<std::string>{"The computer players start with partly empty memories, and the random sequence starts again "
                                        "from the game's seed.",
                                        "History graphs start at the import date."}));
}

// Each case spoils one thing in a fresh importable save, so the expected message can only come
// from that change.
TEST(ClassicImport, TheChecksThatRefuseASave) {
    struct Case {
        char const* what;
        // A plain function pointer takes only lambdas without captures. Texts that depend on the
        // size of the data set are therefore built in the error field, outside the lambda.
        void (*change)(ClassicSave&);
        std::string error;
    };
    std::size_t const traits = sampleRules().racialTraits.size();
    std::size_t const areas = sampleRules().techAreas.size();
    // The version cases lie one step outside each end of the accepted range, 1.39 below 1.40 and
    // 1.96 above 1.95. The two count cases are off by one, upwards for the traits and downwards
    // for the tech areas.
    Case const cases[] = {
        {"no empire", [](ClassicSave& s) { s.empires.clear(); }, "the save holds no empire"},
        {"early date", [](ClassicSave& s) { s.prologue.date = 23995; }, "the game date 23995 is before 2400.0"},
        {"old version", [](ClassicSave& s) { s.version = "1.39"; },
         "the game was saved by version 1.39 of Farcourt Saga; only files of versions 1.40 to 1.95 can be read"},
        {"new version", [](ClassicSave& s) { s.version = "1.96"; },
         "the game was saved by version 1.96 of Farcourt Saga; only files of versions 1.40 to 1.95 can be read"},
        {"trait count", [](ClassicSave& s) { s.racial_trait_count += 1; },
         "the save was read for " + std::to_string(traits + 1) + " racial traits; the data set has " + std::to_string(traits)},
        {"tech areas", [](ClassicSave& s) { s.empires[0].tech_levels.pop_back(); },
         "the empires know " + std::to_string(areas - 1) + " tech areas; the data set has " + std::to_string(areas) +
             ": the save was made with another data set"},
    };
    for (Case const& c : cases) {
        ClassicSave save = importableSave();
        c.change(save);
        ConversionNotes notes;
        // A note placed beforehand shows both halves of the rule: a refused import neither clears
        // what the caller had nor adds to it.
        notes.notes.push_back("kept");
        auto const imported = convert(save, &notes);
        ASSERT_FALSE(imported.ok()) << c.what;
        EXPECT_EQ(imported.error(), c.error) << c.what;
        EXPECT_EQ(notes.notes, std::vector<std::string>{"kept"}) << c.what;  // no closing notes after a failure
    }
    ClassicSave exact = importableSave();
    // Dates are stored in tenths of a year and turns count from 2400.0, so 24015 is 2401.5 and
    // gives turn 24015 - 24000 = 15.
    exact.prologue.date = 24015;
    EXPECT_EQ(convert(exact).value().turn, 15);
}

// Errors of the file entry start with the path of the file. The trait mismatch is also worded
// differently here than in convertSavedGame, with the advice to load the right data set.
TEST(ClassicImport, TheFileEntryExplainsWhyASaveDoesNotRead) {
    vastrel::test::TempFolder folder;
    std::size_t const traits = sampleRules().racialTraits.size();
    ClassicSave other = importableSave();
    // The count and the empire's own list grow together, so the file agrees with itself and is at
    // odds only with the loaded data set.
    other.racial_trait_count = traits + 2;
    other.empires[0].traits.assign(traits + 2, true);
    std::vector<std::uint8_t> const otherBytes = writeSave(other).value();
    fs::path const otherPath = folder.path() / "other.gam";
    // The string is built from a pair of iterators, so zero bytes in the save are kept and do not
    // end it early.
    vastrel::test::writeFile(otherPath, std::string(otherBytes.begin(), otherBytes.end()));
    auto const wrongTraits = importClassicSavedGame(sampleRules(), otherPath, kGameId, nullptr);
    ASSERT_FALSE(wrongTraits.ok());
    EXPECT_EQ(wrongTraits.error(), otherPath.string() + ": the game was saved with a data set of " + std::to_string(traits + 2) +
                                       " racial traits; the loaded data set has " + std::to_string(traits) +
                                       ". Load it with the data set (mod) it was played with.");

    std::vector<std::uint8_t> damaged = writeSave(importableSave()).value();
    // Without its last byte the file ends too soon, which has to be reported as damage and not as
    // a wrong data set.
    damaged.pop_back();
    fs::path const damagedPath = folder.path() / "damaged.gam";
    vastrel::test::writeFile(damagedPath, std::string(damaged.begin(), damaged.end()));
    auto const broken = importClassicSavedGame(sampleRules(), damagedPath, kGameId, nullptr);
    ASSERT_FALSE(broken.ok());
    // Searching backwards from position 0 can match only at the start, so this compares the
    // prefix. What follows is the reader's own detail and is left open.
    EXPECT_EQ(broken.error().rfind(damagedPath.string() + ": the saved game is damaged: ", 0), 0U) << broken.error();

    // The counterpart of the failures: an unchanged save passes the same way through writer, file
    // and reader, so the errors around it come from the changes made to the saves.
    std::vector<std::uint8_t> const good = writeSave(importableSave()).value();
    fs::path const goodPath = folder.path() / "good.gam";
    vastrel::test::writeFile(goodPath, std::string(good.begin(), good.end()));
    EXPECT_TRUE(importClassicSavedGame(sampleRules(), goodPath, kGameId, nullptr).ok());

    ClassicSave empty = importableSave();
    empty.empires.clear();
    // With the count at zero as well, the file reads without damage and the refusal comes from the
    // conversion, with the same text as in TheChecksThatRefuseASave behind the path.
    empty.prologue.empire_count = 0;
    std::vector<std::uint8_t> const noEmpire = writeSave(empty).value();
    fs::path const emptyPath = folder.path() / "empty.gam";
    vastrel::test::writeFile(emptyPath, std::string(noEmpire.begin(), noEmpire.end()));
    EXPECT_EQ(importClassicSavedGame(sampleRules(), emptyPath, kGameId, nullptr).error(), emptyPath.string() + ": the save holds no empire");
    // A file that does not exist gives a failed result and no exception. Its wording is not fixed
    // here.
    EXPECT_FALSE(importClassicSavedGame(sampleRules(), folder.path() / "missing.gam", kGameId, nullptr).ok());
}

// References in a save count from 1 and the checks return positions from 0. A bad reference gives
// nullopt or -1 and leaves a message in the importer, and only the first message is kept.
TEST(ClassicImport, ReferenceChecksAndCountedNotes) {
    ClassicSave const save = importableSave();
    ConversionNotes notes;
    SaveImporter importer(sampleRules(), save, kGameId, notes);
    // Record 10 of 10 is the last valid one and becomes index 9.
    EXPECT_EQ(importer.checkRecordReference(10, 10, "Components.txt", "design 3"), std::optional<std::size_t>(9));
    // System 0 gives -1 without an error, while record 0 below is an error. A caller that needs a
    // system must therefore test for -1 itself.
    EXPECT_EQ(importer.checkSystemReference(0, "fleet 1"), -1);
    EXPECT_TRUE(importer.firstError().empty());
    EXPECT_EQ(importer.checkRecordReference(0, 10, "Components.txt", "design 3"), std::nullopt);
    EXPECT_EQ(importer.firstError(),
              "design 3 refers to record 0 of Components.txt, which has 10 records: the save was made with another data set");
    // These three references fail too, yet the message about design 3 stays. An import thus
    // reports the first thing that went wrong and not the last.
    EXPECT_EQ(importer.checkRecordReference(11, 10, "Facility.txt", "colony 1"), std::nullopt);
    EXPECT_EQ(importer.checkSystemReference(3, "fleet 2"), -1);
    EXPECT_EQ(importer.checkDesignReference(1, "ship 4"), -1);
    EXPECT_EQ(importer.firstError(),
              "design 3 refers to record 0 of Components.txt, which has 10 records: the save was made with another data set");

    // The first error sticks, so each further message needs an importer of its own.
    SaveImporter fresh(sampleRules(), save, kGameId, notes);
    EXPECT_EQ(fresh.checkSystemReference(3, "fleet 2"), -1);
    EXPECT_EQ(fresh.firstError(), "fleet 2 refers to system 3; the save has 0");
    SaveImporter designs(sampleRules(), save, kGameId, notes);
    EXPECT_EQ(designs.checkDesignReference(7, "ship 4"), -1);
    EXPECT_EQ(designs.firstError(), "ship 4 refers to design 7; the save has 0");

    ConversionNotes closing;
    SaveImporter counting(sampleRules(), save, kGameId, closing);
    // Details come out sorted by text and not in the order they were counted: "b note" is counted
    // first, five times, and still follows "a note".
    for (int i = 0; i < 5; ++i) counting.countNote("b note");
    counting.countNote("a note");
    // Some counted texts also bring a sentence into the notes, here this one and the next. A
    // changed wording would have to change wherever the text is matched.
    counting.countNote("passwords (type them in lower case in Vastrel)");
    counting.countNote("one-way warp points without a far end");
    counting.addClosingNotes();
    EXPECT_EQ(closing.details, (std::vector<std::string>{"a note: 1", "b note: 5", "one-way warp points without a far end: 1",
                                                         "passwords (type them in lower case in Vastrel): 1"}));
    // Two sentences belong to the counted texts and stand first. The other two are not compared
    // here.
    ASSERT_EQ(closing.notes.size(), 4U);
    EXPECT_EQ(closing.notes[0], "One-way warp points of the original lead nowhere in Vastrel.");
    EXPECT_EQ(closing.notes[1], "Empire passwords carry over; type them in lower case.");
}

TEST(ClassicImport, DateSeedAndRandomState) {
    ClassicSave save = importableSave();
    save.globals.seed = 1234;
    auto const seeded = convert(save);
    ASSERT_TRUE(seeded.ok()) << seeded.error();
    EXPECT_EQ(seeded.value().seed, 1234U);
    // The random state is made anew from the seed, which is what the first closing note in
    // ASmallSaveConvertsAndValidates tells the player.
    EXPECT_EQ(seeded.value().random_state, game::RandomState::fromSeed(1234));
    // The game's seed is unsigned here. A negative one becomes 0 and does not wrap to a huge
    // number, and the random state follows the corrected seed.
    save.globals.seed = -5;
    auto const negative = convert(save);
    EXPECT_EQ(negative.value().seed, 0U);
    EXPECT_EQ(negative.value().random_state, game::RandomState::fromSeed(0));
    EXPECT_EQ(negative.value().mods, sampleRules().mods);
}

// Three kinds of conversion meet here. Values past the end are held, so event_frequency 9 becomes
// 3. Choices counted from 1 become choices from 0, so score_display 1 becomes 0. Others are looked
// up, so starting_planets 4 becomes 10 planets.
TEST(ClassicImport, GameOptionsAndVictory) {
    ClassicSave save = importableSave();
    ClassicGameOptions& c = save.options;
    c.quadrant_size = 7;
    c.event_frequency = 9;
    c.event_severity = 0;
    c.technology_cost = 1;
    c.starting_resources = 3;
    c.starting_planets = 4;
    c.racial_points = 0;
    c.computer_bonus = 0;
    c.computer_difficulty = 200;
    c.score_display = 1;
    c.gifts = false;
    c.save_map = true;
    c.autosave = 5;
    c.simultaneous = true;
    c.game_master_password = "secret";
    c.cheat_codes = true;
    save.victory.score_on = true;
    // Negative numbers are treated field by field: the score of -2 passes unchanged, while the -4
    // peaceful turns become 0.
    save.victory.score = -2;
    save.victory.technology = 65535;
    save.victory.peaceful_turns = -4;
    save.victory.completed = true;
    save.globals.scenario = true;
    save.globals.scenario_name = "Scen";
    ConversionNotes notes;
    auto const imported = convert(save, &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::GameState const& state = imported.value();
    game::GameOptions const& o = state.options;
    EXPECT_EQ(o.quadrant_size, 2);
    EXPECT_EQ(o.event_frequency, 3);
    EXPECT_EQ(o.max_event_severity, 0);
    EXPECT_EQ(o.tech_cost, 0);
    EXPECT_EQ(o.starting_resources, (game::Resources{100000, 100000, 100000}));
    EXPECT_EQ(o.starting_planets, 10);
    EXPECT_EQ(o.racial_points, 0);
    // A stored 0 stays 0 and does not become -1, although the bonus is otherwise one lower than
    // stored: 4 becomes 3 in the second save below.
    EXPECT_EQ(o.ai_bonus, 0);
    EXPECT_EQ(o.ai_difficulty, 2);
    EXPECT_EQ(o.score_display, 0);
    EXPECT_FALSE(o.allow_gifts);
    EXPECT_TRUE(o.players_save_map);
    EXPECT_EQ(o.autosave_turns, 5);
    EXPECT_TRUE(o.simultaneous);
    EXPECT_TRUE(o.victory.score);
    EXPECT_EQ(o.victory.score_value, -2);
    EXPECT_EQ(o.victory.tech_percent_value, 65535);
    EXPECT_EQ(state.peaceful_turns, 0);
    EXPECT_EQ(state.last_turn, 1);
    EXPECT_EQ(state.classic_scenario, 1);
    EXPECT_EQ(state.classic_scenario_name, "Scen");
    // This save names no allowed area, and the test accepts either form of the result: an empty
    // list or one flag for each tech area. AllowedTechAreas fixes the details.
    EXPECT_TRUE(o.tech_areas_allowed.empty() || o.tech_areas_allowed.size() == sampleRules().techAreas.size());
    // Settings that the new game does not take over are reported and not lost in silence. The
    // password itself does not appear in the detail.
    EXPECT_EQ(notes.details, (std::vector<std::string>{"cheat codes allowed: 1", "the game master password: 1"}));

    ClassicSave small = importableSave();
    small.options.starting_planets = 1;
    small.options.computer_bonus = 4;
    // Type 0 names no quadrant type and leaves the default. Type 2 further down is the second
    // entry of the data set, index 1. The options and the galaxy both carry the name and must
    // agree.
    small.options.quadrant_type = 0;
    auto const other = convert(small);
    EXPECT_EQ(other.value().options.starting_planets, 1);
    EXPECT_EQ(other.value().options.ai_bonus, 3);
    EXPECT_EQ(other.value().options.quadrant_type, game::GameOptions{}.quadrant_type);
    EXPECT_EQ(other.value().galaxy.quadrant_type, other.value().options.quadrant_type);
    small.options.quadrant_type = 2;
    EXPECT_EQ(convert(small).value().options.quadrant_type, sampleRules().quadrantTypes[1].name);
    EXPECT_EQ(convert(small).value().galaxy.quadrant_type, sampleRules().quadrantTypes[1].name);
}

// The save lists allowed areas by name, and the game holds one flag for each area in the order of
// the data set. When no removable area is missing, the list stays empty.
TEST(ClassicImport, AllowedTechAreas) {
    game::Rules const& rules = sampleRules();
    ClassicSave save = importableSave();
    for (game::TechArea const& area : rules.techAreas) {
        if (area.canBeRemoved) save.options.allowed_tech_areas.push_back(area.name);
    }
    EXPECT_TRUE(convert(save).value().options.tech_areas_allowed.empty());
    std::size_t removable = 0;
    while (removable < rules.techAreas.size() && !rules.techAreas[removable].canBeRemoved) ++removable;
    // Guards the index used below, in case the sample data set has no removable area.
    ASSERT_LT(removable, rules.techAreas.size());
    ClassicSave missing = save;
    std::erase(missing.options.allowed_tech_areas, rules.techAreas[removable].name);
    std::vector<std::uint8_t> const allowed = convert(missing).value().options.tech_areas_allowed;
    ASSERT_EQ(allowed.size(), rules.techAreas.size());
    // Areas that cannot be removed are flagged 1 although the save never named them. Only the one
    // left out is 0.
    for (std::size_t i = 0; i < allowed.size(); ++i) EXPECT_EQ(allowed[i], i == removable ? 0 : 1) << i;
}

TEST(ClassicImport, DataChecksumsAgainstTheSave) {
    auto const loaded = dataChecksums(sampleRules());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    ClassicSave save = importableSave();
    // All zero: nothing checked.
    ConversionNotes none;
    ASSERT_TRUE(convert(save, &none).ok());
    // These are the two usual closing notes. A checksum warning would be a third.
    EXPECT_EQ(none.notes.size(), 2U);
    for (std::size_t f = 0; f < kChecksumFiles; ++f) save.options.data_checksums[f] = loaded.value().sums[f];
    ConversionNotes same;
    ASSERT_TRUE(convert(save, &same).ok());
    EXPECT_EQ(same.notes.size(), 2U);
    // One differing sum is enough. The import still succeeds, since a differing data file is a
    // warning, and the warning stands before the closing notes.
    save.options.data_checksums[6] += 1;
    ConversionNotes traits;
    ASSERT_TRUE(convert(save, &traits).ok());
    EXPECT_EQ(traits.notes[0], "The game was saved with data files that differ from the loaded ones (RacialTraits.txt): positions in "
                               "them may mean other things here.");
    EXPECT_EQ(traits.details[0], "data-set checksums differ for RacialTraits.txt");
    // The sum at index 6 is still changed, so both files must now appear in one detail, not in
    // two.
    save.options.data_checksums[0] += 1;
    ConversionNotes two;
    ASSERT_TRUE(convert(save, &two).ok());
    EXPECT_EQ(two.details[0], "data-set checksums differ for Components.txt, RacialTraits.txt");
}

}  // namespace
}  // namespace vastrel::classicfile
