/*
 * Converts hand-made classic saves into game states and checks what becomes of the empires and the
 * designs. Each test starts from saveOf, which gives a save that imports without an error, changes
 * a few fields, and passes it to convert. The tests then look at the imported empire through only,
 * at the error text, or at the notes that count what was replaced or dropped. The rules come from
 * the sample data set, and the lists in the records are sized to fit them.
 */
#include "classicfile/classic_version.h"
#include "classicfile/save_importer.h"

#include "game/codec/game_state_codec.h"
#include "game/rules/rules.h"
#include "net/password_fixture.h"
#include "net/verifier.h"
#include "ruleset/load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace vastrel::classicfile {
namespace {

namespace fs = std::filesystem;

// Must not be 0 where an empire has a password, because the import then fails.
constexpr std::uint64_t kGameId = 0x0bad'cafe'0000'0002;

// The data set is loaded on the first call and kept until the program ends, so the returned
// reference stays valid. If the load throws, the static stays unset and the next call tries again.
game::Rules const& empireRules() {
    static std::shared_ptr<game::Rules const> const rules = [] {
        ruleset::LoadResult loaded = ruleset::loadRuleset(fs::path(VASTREL_TEST_DATA) / "classic" / "Data");
        if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
        return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), fs::path(VASTREL_TEST_DATA) / "classic");
    }();
    return *rules;
}

// Gives an empire that raises no complaint by itself. The tech levels and traits get one entry for
// each record of the rules, and culture is 1 because 0 means none and adds a note.
ClassicEmpireRecord record(std::uint8_t player, std::string name) {
    game::Rules const& rules = empireRules();
    ClassicEmpireRecord r;
    r.player_number = player;
    r.empire_name = std::move(name);
    r.culture = 1;
    r.tech_levels.assign(rules.techAreas.size(), 0);
    r.traits.assign(rules.racialTraits.size(), false);
    return r;
}

// Player numbers run from 1 in list order, which the import insists on. The 20 systems are blank
// and serve as the range that system references are checked against.
ClassicSave saveOf(std::size_t empires) {
    ClassicSave save;
    save.racial_trait_count = empireRules().racialTraits.size();
    save.prologue.empire_count = static_cast<std::uint8_t>(empires);
    save.systems.resize(20);
    for (std::size_t i = 0; i < empires; ++i) save.empires.push_back(record(static_cast<std::uint8_t>(i + 1), "E" + std::to_string(i + 1)));
    return save;
}

ImportedGame convert(ClassicSave const& save, ConversionNotes* notes = nullptr, std::uint64_t gameId = kGameId) {
    return convertSavedGame(empireRules(), save, gameId, notes);
}

// Returns a reference into the given game, so with a temporary such as only(convert(names)) it may
// be used only within the same full expression. An index past the last empire throws.
game::Empire const& only(ImportedGame const& imported, std::size_t i = 0) { return imported.value().empires.at(i); }

TEST(ClassicEmpireImport, IdentityRaceAndRelations) {
    ClassicSave save = saveOf(2);
    ClassicEmpireRecord& r = save.empires[0];
    r.leader_name = "Ora";
    r.email = " ora@example.org\x01 ";
    // Both flags are set on purpose: the empire comes out as kEmpireNeutral, so neutral wins over
    // computer controlled.
    r.computer_controlled = true;
    r.neutral = true;
    r.atmosphere = 4;
    r.surface = 9;
    r.happiness_type = "Belligerent";
    r.traits[1] = true;
    r.characteristics[0] = 150;
    r.home_system = 3;
    r.home_sector = 200;
    // Treaty 12 gives contact but Treaty::None, whereas the 3 set for the other empire below gives
    // no contact at all.
    r.politics[1].treaty = 12;
    r.politics[1].trade_counter = 5;
    r.anger[1] = 70;
    // Dates count turns from 24000, so 24050 is turn 50 and a war 10 turns ago was on turn 40. The
    // 999 would reach back before the start and becomes -1.
    r.turns_since_war[1] = 10;
    r.turns_since_war[0] = 999;
    save.empires[1].politics[0].treaty = 3;
    save.empires[1].home_sector = 14;
    save.empires[1].happiness_type = "belligerent";
    save.prologue.date = 24050;
    auto const imported = convert(save);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::Empire const& e = only(imported);
    EXPECT_EQ(e.leader_name, "Ora");
    EXPECT_EQ(e.email, "ora@example.org");
    EXPECT_EQ(e.kind, game::kEmpireNeutral);
    EXPECT_EQ(e.neutral, 0);
    EXPECT_EQ(e.race.atmosphere, "Hydrogen");
    EXPECT_EQ(e.race.native_surface, "Gas Giant");
    EXPECT_EQ(e.race.happiness_model, 1);
    EXPECT_EQ(only(imported, 1).race.happiness_model, 0);  // the byte case counts
    EXPECT_EQ(e.race.traits, std::vector<std::int32_t>{1});
    EXPECT_EQ(e.race.characteristics[0], 150);
    // Systems are numbered from 1 in the save and from 0 in the game, so 3 becomes 2.
    EXPECT_EQ(e.home_system.value, 2);
    EXPECT_EQ(e.home_sector, (game::Sector{6, 6}));
    EXPECT_EQ(only(imported, 1).home_sector, (game::Sector{1, 1}));
    ASSERT_EQ(e.relations.size(), 2U);
    EXPECT_EQ(e.relations[1].contact, 1);
    EXPECT_EQ(e.relations[1].treaty, static_cast<std::uint8_t>(game::Treaty::None));
    EXPECT_EQ(e.relations[1].trade_turns, 5);
    EXPECT_EQ(e.relations[1].anger, 70);
    EXPECT_EQ(e.relations[1].last_war_turn, 40);
    EXPECT_EQ(e.relations[0].contact, 0);
    EXPECT_EQ(e.relations[0].last_war_turn, -1);
    EXPECT_EQ(only(imported, 1).relations[0].contact, 0);  // treaty 3: no contact
    EXPECT_EQ(e.strategies.size(), 1U);
    EXPECT_EQ(e.strategies[0].name, "Default");
}

TEST(ClassicEmpireImport, ChecksThatStopTheImport) {
    ClassicSave numbers = saveOf(2);
    // The second empire must be player 2. Other records refer to empires by number, and the import
    // turns these into list positions.
    numbers.empires[1].player_number = 3;
    EXPECT_EQ(convert(numbers).error(), "empire 2 (E2) has player number 3");

    ClassicSave research = saveOf(2);
    research.empires[0].research_projects = {{60000, 2, 0}};
    std::string const error = convert(research).error();
    // rfind from position 0 equals 0 only if the text begins with the phrase, so the rest of the
    // message may vary.
    EXPECT_EQ(error.rfind("empire 1 (E1) research refers to record 60000 of TechArea.txt", 0), 0U) << error;

    ClassicSave intelligence = saveOf(1);
    intelligence.empires[0].intelligence_projects = {{60000, 1, 0, 0}};
    EXPECT_EQ(convert(intelligence).error().rfind("empire 1 intelligence refers to record 60000 of IntelProjects.txt", 0), 0U);

    ClassicSave home = saveOf(1);
    // One past the 20 systems of saveOf, the smallest number that is out of range.
    home.empires[0].home_system = 21;
    EXPECT_EQ(convert(home).error(), "empire 1 (E1) home system refers to system 21; the save has 20");
}

TEST(ClassicEmpireImport, CountedNotesVersionsAndLists) {
    ClassicSave save = saveOf(2);
    save.empires[0].culture = 0;
    save.empires[1].culture = 0;
    // Record 1 with weight 3 and progress 10. The weight earns the note checked below, but the
    // project stays in the queue with its progress.
    save.empires[0].research_projects = {{1, 3, 10}};
    // The 0 names no system and is dropped, while 2 and 5 become the positions 1 and 4.
    save.empires[0].systems_to_avoid = {0, 2, 5};
    save.empires[0].waypoints[0] = {"Here", 2, 14};
    // The second number is the target player: 2 becomes empire 1. A target outside the game does
    // not stop the import, and the project is kept.
    save.empires[0].intelligence_projects = {{1, 2, 7, 123}, {1, 9, 0, 0}};
    ConversionNotes notes;
    auto const imported = convert(save, &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    EXPECT_NE(std::find(notes.details.begin(), notes.details.end(), "empires without a culture (given the first): 2"), notes.details.end());
    EXPECT_NE(std::find(notes.details.begin(), notes.details.end(), "research projects with a share weight other than 2: 1"),
              notes.details.end());
    game::Empire const& e = only(imported);
    EXPECT_EQ(e.research.queue.size(), 1U);
    EXPECT_EQ(e.research.queue[0].progress, 10);
    EXPECT_EQ(e.systems_to_avoid, (std::vector<game::SystemId>{game::SystemId{1}, game::SystemId{4}}));
    EXPECT_EQ(e.waypoints[0].set, 1);
    EXPECT_EQ(e.waypoints[0].location.system.value, 1);
    EXPECT_EQ(e.waypoints[1].set, 0);
    ASSERT_EQ(e.intelligence.queue.size(), 2U);
    EXPECT_EQ(e.intelligence.queue[0].target_empire, 1);
    EXPECT_EQ(e.intelligence.queue[1].target_empire, -1);  // player 9 of 2
    EXPECT_EQ(imported.value().empires.size(), 2U);

    for (char const* version : {"1.50", "1.51", "1.6"}) {
        ClassicSave old = saveOf(1);
        old.version = version;
        // "1.6" has to rank above "1.51", which fails if the parts after the dot are compared as
        // the whole numbers 6 and 51.
        if (std::string(version) == "1.6") {
            // Not a version the import reads; the gate alone decides.
            EXPECT_TRUE(versionAtLeast(version, "1.51"));
            continue;
        }
        auto const read = convert(old);
        ASSERT_TRUE(read.ok()) << read.error();
        // The import adds this design type for saves older than 1.51, so it is expected for 1.50
        // and not for 1.51.
        bool const drones = std::find(only(read).design_types.begin(), only(read).design_types.end(), "Anti-Ship Drone") !=
                            only(read).design_types.end();
        EXPECT_EQ(drones, std::string(version) == "1.50") << version;
    }
}

// Runs in its own suite because the password checks need the fixture of the net tests.
class ClassicEmpirePasswords : public net::test::PasswordTest {};

TEST_F(ClassicEmpirePasswords, BecomeVerifiersOfTheGame) {
    ClassicSave save = saveOf(2);
    // Spaces around the password and its letter case must not matter, as "password" has to match.
    // The second password is nothing but white space and counts as none.
    save.empires[0].password = " PassWord ";
    save.empires[1].password = " \t ";
    auto const imported = convert(save);
    ASSERT_TRUE(imported.ok()) << imported.error();
    std::string const& check = only(imported).password_check;
    EXPECT_TRUE(net::passwordMatches(check, "password", kGameId));
    // The verifier is bound to the game id, so the right password fails under another id.
    EXPECT_FALSE(net::passwordMatches(check, "password", kGameId + 1));
    EXPECT_TRUE(only(imported, 1).password_check.empty());
    // The password must not survive in the encoded state either, whether as typed or in lower
    // case.
    auto const bytes = game::encodeGameState(imported.value());
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    std::string const encoded(bytes.value().begin(), bytes.value().end());
    EXPECT_EQ(encoded.find("fnv1a64:"), std::string::npos);
    EXPECT_EQ(encoded.find("PassWord"), std::string::npos);
    EXPECT_EQ(encoded.find("password"), std::string::npos);

    EXPECT_EQ(convert(save, nullptr, 0).error(), "the game has no id for its passwords");
    // Without a real password no verifier is made, so the missing game id is no error.
    ClassicSave blank = saveOf(1);
    blank.empires[0].password = "  ";
    EXPECT_TRUE(convert(blank, nullptr, 0).ok());
}

TEST(ClassicEmpireImport, RaceStylesMustBeFolderNames) {
    // A style is used as a folder name, so values with a slash, a backslash or a step to the
    // parent folder are replaced by an empty style. The import itself still succeeds and counts
    // one note for each save.
    for (char const* style : {"../x", "a/b", "c:\\d"}) {
        ClassicSave save = saveOf(1);
        save.empires[0].race_folder = style;
        ConversionNotes notes;
        auto const imported = convert(save, &notes);
        ASSERT_TRUE(imported.ok()) << imported.error();
        EXPECT_TRUE(only(imported).race.style.empty()) << style;
        EXPECT_NE(std::find(notes.details.begin(), notes.details.end(), "race styles that are not folder names (generic art used): 1"),
                  notes.details.end());
    }
    ClassicSave names = saveOf(1);
    names.empires[0].ship_name_file = "../../names.txt";
    EXPECT_TRUE(only(convert(names)).race.design_name_file.empty());
    ClassicSave plain = saveOf(1);
    // A plain name is kept even if the data set has no such folder. The race has no name of its
    // own here and takes that of the empire.
    plain.empires[0].race_folder = "Unheard";
    EXPECT_EQ(only(convert(plain)).race.style, "Unheard");
    EXPECT_EQ(only(convert(plain)).race.name, "E1");
}

TEST(ClassicEmpireImport, MinisterStylesAndOptions) {
    ClassicSave save = saveOf(1);
    save.empires[0].minister_style = "Bold";
    save.empires[0].ministers[0] = true;
    // Each minister becomes one bit at its own index: 0 gives 0x1 and 24 gives 0x1000000, together
    // 0x1000001.
    save.empires[0].ministers[24] = true;
    save.empires[0].options.values[19] = 1;  // clear on any
    // Neither value is kept as it is: 9 and 3 both arrive as 2 in the game.
    save.empires[0].difficulty = 9;
    save.empires[0].state = 3;
    auto const imported = convert(save);
    ASSERT_TRUE(imported.ok()) << imported.error();
    EXPECT_EQ(only(imported).minister_style, "Bold");
    EXPECT_EQ(only(imported).minister_areas, 0x1000001U);
    EXPECT_EQ(only(imported).clear_orders_on_encounter, game::kClearOrdersOnAnyEmpire);
    EXPECT_EQ(only(imported).ai_difficulty, 2);
    EXPECT_EQ(only(imported).ai_state, 2);
    ClassicSave unknown = saveOf(1);
    unknown.empires[0].minister_style = "Nowhere";
    ConversionNotes notes;
    EXPECT_TRUE(only(convert(unknown, &notes)).minister_style.empty());
    EXPECT_NE(std::find(notes.details.begin(), notes.details.end(), "minister styles that are not installed (the race's own used): 1"),
              notes.details.end());
}

// Hull and part are record numbers counted from 1, so the game shows both as 0, and the part's
// second field of 0 becomes -1.
ClassicDesign designOf(std::uint8_t owner) {
    ClassicDesign d;
    d.owner = owner;
    d.name = "D";
    d.hull = 1;
    d.parts = {{1, 0}};
    return d;
}

TEST(ClassicDesignImport, PositionsFreeSlotsAndSeenMarks) {
    // Five empires, so that owner 9 below matches no player.
    ClassicSave save = saveOf(5);
    ClassicDesign real = designOf(1);
    real.date_created = 24000;
    real.strategy = 0;
    real.built = true;
    // The index is the empire that saw the design and the value is a date: empire 1 saw it on turn
    // 53, empire 0 on turn 10.
    real.last_seen[1] = 24053;
    real.last_seen[0] = 24010;
    // Owner 0 marks a free slot and is not counted in the note, which is why the note says 1 and
    // not 3.
    ClassicDesign freeSlot = designOf(0);
    ClassicDesign nobody = designOf(9);
    ClassicDesign badPart = designOf(0);
    badPart.parts = {{0, 0}};
    save.designs = {real, freeSlot, nobody, badPart};
    save.empires[0].queue_templates = {{"Basic", ClassicQueue{}}};
    save.empires[0].queue_templates[0].queue.items = {{2, 1, 0}};
    ConversionNotes notes;
    auto const imported = convert(save, &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    auto const& designs = imported.value().designs;
    // Free slots are kept as designs, since objects and queues refer to a design by its position.
    // Dropping one would shift those after it.
    ASSERT_EQ(designs.size(), 4U);
    EXPECT_EQ(designs[0].owner.value, 0);
    EXPECT_EQ(designs[0].created_turn, 0);
    EXPECT_EQ(designs[0].strategy, 0);
    EXPECT_EQ(designs[0].hull, 0);
    EXPECT_EQ(designs[0].entries, (std::vector<game::DesignEntry>{{0, -1}}));
    EXPECT_EQ(designs[0].retrofitted, 1);  // built before, with a built count of 0
    EXPECT_EQ(imported.value().empires[1].knowledge.designSeenTurn(0), std::optional<std::int32_t>(53));
    EXPECT_EQ(imported.value().empires[0].knowledge.designSeenTurn(0), std::optional<std::int32_t>(10));
    EXPECT_EQ(imported.value().empires[0].designs, std::vector<std::int32_t>{0});
    EXPECT_EQ(designs[1].obsolete, 1);
    // Part number 0 names no component, so the entry is left out and the design stays.
    EXPECT_EQ(designs[3].entries.size(), 0U);
    EXPECT_EQ(designs[3].hull, 0);
    EXPECT_EQ(std::count(notes.details.begin(), notes.details.end(), "designs owned by no player of the game (kept as free slots): 1"), 1);
    auto const& types = imported.value().empires[0].queue_types;
    ASSERT_EQ(types.size(), 1U);
    ASSERT_EQ(types[0].items.size(), 1U);
    EXPECT_EQ(types[0].items[0].count, 1);

    ClassicSave badHull = saveOf(1);
    badHull.designs = {designOf(1)};
    // A hull number beyond the list stops the import, unlike the empty part above.
    badHull.designs[0].hull = 60000;
    EXPECT_EQ(convert(badHull).error().rfind("design 1 (D) refers to record 60000 of VehicleSize.txt", 0), 0U);
}

}  // namespace
}  // namespace vastrel::classicfile
