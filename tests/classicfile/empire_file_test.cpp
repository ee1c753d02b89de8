/*
 * Checks the conversion of an empire between a classic file and a game::EmpireSetup, in both
 * directions, and the test of an empire against a game's options. For import, a ClassicEmpire is
 * built in memory and either converted directly or written to a temporary file and read back.
 * Export starts from a setup, and the round trip joins the two. Whatever is changed or lost on the
 * way is expected in the ConversionNotes, while input that cannot be used gives an error. The
 * sample rules serve as the data set, and indices count from 1 in the classic record but from 0 in
 * the game.
 */
#include "classicfile/empire_file.h"
#include "classicfile/empire_option_positions.h"
#include "classicfile/file_readers.h"
#include "classicfile/file_writers.h"
#include "classicfile/key_header.h"

#include "core/format.h"
#include "game/combat/strategies.h"
#include "game/galaxy/races.h"
#include "game/rules/rules.h"
#include "import_fixture.h"
#include "net/password_fixture.h"
#include "net/verifier.h"
#include "ruleset/load.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::classicfile {
namespace {

namespace fs = std::filesystem;
using test::sampleRules;

// Password verifiers are bound to a game's id, so making one and checking it must use the same
// number.
constexpr std::uint64_t kGameId = 0x7e41'0000'0000'0207;

// The whole text must agree, so a change in a note's wording or in the count it quotes fails the
// test that looks for it.
bool hasNote(ConversionNotes const& notes, std::string_view text) {
    return std::find(notes.notes.begin(), notes.notes.end(), text) != notes.notes.end();
}

// A classic empire file of the sample data set.
ClassicEmpire classicEmpire(std::string const& version = "1.95") {
    ClassicEmpire file;
    file.key_header = makeKeyHeader(11);
    file.version = version;
    // The count and the length of the trait list both follow the data set, because the import
    // refuses a file made for another number of traits.
    file.racial_trait_count = sampleRules().racialTraits.size();
    ClassicEmpireRecord& r = file.empire;
    r.empire_name = "Veln Dominion";
    r.empire_type = "Dominion";
    r.leader_title = "Queen";
    r.leader_name = "Ora";
    // Cultures count from 1 here, so this is the first one; 0 would mean none and add a note.
    r.culture = 1;
    r.traits.assign(sampleRules().racialTraits.size(), false);
    r.characteristics.fill(100);
    r.tech_levels.assign(sampleRules().techAreas.size(), 0);
    return file;
}

SetupOfClassic convert(ClassicEmpire const& file, ConversionNotes* notes = nullptr, game::Rules const& rules = sampleRules()) {
    return empireFromClassic(rules, file, kGameId, notes);
}

// Loads a fresh copy of the sample data set for each call, so that a changed setting does not
// reach the rules the other tests share. It throws when loading fails, since the fatal ASSERT
// macros work only in functions that return void.
std::unique_ptr<game::Rules const> rulesWith(std::function<void(ruleset::Ruleset&)> const& change) {
    ruleset::LoadResult loaded = ruleset::loadRuleset(fs::path(VASTREL_TEST_DATA) / "classic" / "Data");
    if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
    // The change must come before the next line, which moves the ruleset into the constant Rules.
    change(*loaded.ruleset);
    return std::make_unique<game::Rules const>(std::move(*loaded.ruleset), fs::path(VASTREL_TEST_DATA) / "classic");
}

class ClassicEmpireFileImport : public net::test::PasswordTest {};

TEST_F(ClassicEmpireFileImport, TheFileEntry) {
    vastrel::test::TempFolder dir;
    ClassicEmpire other = classicEmpire();
    // The count and the list change together, so the record agrees with itself and is merely
    // foreign to the loaded data set.
    other.racial_trait_count = 12;
    other.empire.traits.assign(12, false);
    ClassicBytes const otherBytes = writeEmpire(other);
    ASSERT_TRUE(otherBytes.ok()) << otherBytes.error();
    fs::path const otherPath = dir.write("other.emp", std::string(otherBytes.value().begin(), otherBytes.value().end()));
    // The message quotes the first trait count with which these bytes can be read, so the test
    // asks for it here rather than expecting 12.
    std::vector<std::uint64_t> const counts = empireTraitCountsThatRead(otherBytes.value());
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(importEmpireFile(sampleRules(), otherPath, kGameId, nullptr).error(),
              core::format("other.emp: the empire was saved with a data set of {} racial traits; the loaded data set has {}. Load it with "
                           "the data set (mod) it was made with.",
                           counts.front(), sampleRules().racialTraits.size()));
    fs::path const damaged = dir.write("damaged.emp", "not an empire file");
    // A find that starts at 0 and must give 0 means the message begins with this text; the reason
    // after it is left open.
    EXPECT_EQ(importEmpireFile(sampleRules(), damaged, kGameId, nullptr).error().rfind("damaged.emp: the empire file could not be loaded: ", 0), 0U);
    std::string const missing = importEmpireFile(sampleRules(), dir.path() / "missing.emp", kGameId, nullptr).error();
    EXPECT_NE(missing.find("missing.emp"), std::string::npos) << missing;

    ClassicEmpire good = classicEmpire();
    // Outer blanks and capitals are there on purpose: the verifier is made from the trimmed
    // lower-case form, so "password" matches below.
    good.empire.password = " PassWord ";
    ClassicBytes const bytes = writeEmpire(good);
    ASSERT_TRUE(bytes.ok());
    fs::path const path = dir.write("good.emp", std::string(bytes.value().begin(), bytes.value().end()));
    ConversionNotes notes;
    EmpireImport const imported = importEmpireFile(sampleRules(), path, kGameId, &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    EXPECT_EQ(imported.value().classic.empire.password, "");  // the clear text goes no further
    std::string const& verifier = imported.value().setup.password;
    EXPECT_TRUE(verifier.starts_with("pk2:"));
    EXPECT_TRUE(net::passwordMatches(verifier, "password", kGameId));
    // The next id must fail with the same password, which shows that the id goes into the
    // verifier.
    EXPECT_FALSE(net::passwordMatches(verifier, "password", kGameId + 1));
    EXPECT_TRUE(hasNote(notes, "The empire has a password: type it in lower case in Vastrel."));
    // Id 0 stands for no id, and a verifier cannot be made without one, so the import fails
    // instead of dropping the password.
    EXPECT_EQ(importEmpireFile(sampleRules(), path, 0, nullptr).error(), "good.emp: the game has no id for the empire's password");
    // A password of blanks alone counts as none, so no verifier is needed and id 0 is accepted.
    good.empire.password = " \t ";
    EXPECT_TRUE(empireFromClassic(sampleRules(), good, 0, nullptr).value().password.empty());
}

TEST_F(ClassicEmpireFileImport, TheRecord) {
    ClassicEmpire file = classicEmpire();
    ClassicEmpireRecord& r = file.empire;
    r.empire_name = "  Veln  ";
    // Codes are turned into names: atmosphere 0 becomes "None", and surface 7 reads as "Gas Giant"
    // although the export writes a gas surface as 3.
    r.atmosphere = 0;
    r.surface = 7;
    r.race_folder = "NoSuchRace";
    r.art_folder = "Other";
    r.characteristics[0] = 300;
    r.culture = 0;
    // The flags become a list of the indices that are set, so this one flag gives the list {2}.
    r.traits[2] = true;
    r.happiness_type = sampleRules().happinessModels.at(1).name;
    // The blank in front and the control character at the end are both removed from the address.
    // The empire's name, in contrast, keeps its outer blanks.
    r.email = " ora@example.org\x07";
    r.experience = -5;
    r.ministers.fill(true);
    // The two flags become one setting: "any" set and "enemy" clear gives clearOrdersOnEncounter
    // 2.
    r.options.values[option::kClearOnAny] = 1;
    r.options.values[option::kClearOnEnemy] = 0;
    r.queue_templates.resize(2);
    r.strategies.resize(3);
    r.strategies[0].name = "First";
    r.design_types = {"Attack Ship"};
    ClassicDesign good;
    good.name = "Scout";
    good.hull = 1;
    // Both numbers of a part count from 1, and 0 in the second means none. So {1, 0} becomes {0,
    // -1}, and {5, 1} becomes {4, 0}.
    good.parts = {{1, 0}, {5, 1}};
    good.strategy = 2;
    // Turn 0 is the date 24000, so 24035 is turn 35. The design named Old, dated 23990, would come
    // out negative and is held at turn 0.
    good.date_created = 24035;
    ClassicDesign badHull = good;
    badHull.name = "Huge";
    // Hull 0 names nothing, since hulls count from 1. Such a design is left out with a detail, and
    // the import goes on with the others.
    badHull.hull = 0;
    ClassicDesign unnamed = good;
    unnamed.name = "";
    ClassicDesign old = good;
    old.name = "Old";
    old.date_created = 23990;
    old.strategy = 0;
    file.designs = {good, badHull, unnamed, old};

    ConversionNotes notes;
    SetupOfClassic const converted = convert(file, &notes);
    ASSERT_TRUE(converted.ok()) << converted.error();
    game::EmpireSetup const& setup = converted.value();
    EXPECT_EQ(setup.name, "  Veln  ");
    EXPECT_EQ(setup.kind, game::kEmpireHuman);
    ASSERT_TRUE(setup.race.has_value());
    game::Race const& race = *setup.race;
    EXPECT_EQ(race.atmosphere, "None");
    EXPECT_EQ(race.native_surface, "Gas Giant");
    // The race takes its name from the empire's, blanks included.
    EXPECT_EQ(race.name, "  Veln  ");
    // A style that is not installed is still kept in the race and as the preset; only a note tells
    // that generic art is shown.
    EXPECT_EQ(race.style, "NoSuchRace");
    EXPECT_EQ(setup.preset, "NoSuchRace");
    EXPECT_EQ(race.characteristics[0], 150);
    EXPECT_EQ(race.culture, 0);
    EXPECT_EQ(race.traits, std::vector<std::int32_t>{2});
    EXPECT_EQ(race.happiness_model, 1);
    EXPECT_EQ(setup.email, "ora@example.org");
    EXPECT_EQ(setup.experience, 0);
    ASSERT_TRUE(setup.settings.has_value());
    EXPECT_EQ(setup.settings->ministerAll, 1);
    // One bit for each minister: 0x1FFFFFF has the lowest 25 bits set. ministerAll is 1 only when
    // none of them is missing, as the second conversion below shows.
    EXPECT_EQ(setup.settings->ministerSwitches, 0x1FFFFFFU);
    EXPECT_EQ(setup.settings->clearOrdersOnEncounter, 2);
    EXPECT_EQ(setup.strategies.size(), 3U);
    EXPECT_EQ(setup.strategies[0].name, "First");
    EXPECT_EQ(setup.designTypes, std::vector<std::string>{"Attack Ship"});  // 1.95 adds no drone types
    ASSERT_EQ(setup.designs.size(), 2U);
    EXPECT_EQ(setup.designs[0].name, "Scout");
    EXPECT_EQ(setup.designs[0].hull, 0);
    EXPECT_EQ(setup.designs[0].entries, (std::vector<game::DesignEntry>{{0, -1}, {4, 0}}));
    EXPECT_EQ(setup.designs[0].strategy, 1);
    EXPECT_EQ(setup.designs[0].created_turn, 35);
    EXPECT_EQ(setup.designs[0].owner, game::EmpireId::none());
    EXPECT_EQ(setup.designs[1].created_turn, 0);
    // A strategy number of 0 gives index 0, not -1.
    EXPECT_EQ(setup.designs[1].strategy, 0);
    // Details number the designs from 1 in the file's order and count the ones left out, so they
    // still point at the right place in the file.
    EXPECT_EQ(notes.details, (std::vector<std::string>{"design 2 (Huge) names a hull or part this data set lacks; left out",
                                                       "design 3 () names a hull or part this data set lacks; left out"}));
    EXPECT_TRUE(hasNote(notes, "The race style NoSuchRace is not installed; generic art is used."));
    EXPECT_TRUE(hasNote(notes, "Physical Strength 300% is outside 50..150%; set to 150%."));
    EXPECT_TRUE(hasNote(notes, "1 empires without a culture (given the first)"));
    EXPECT_TRUE(hasNote(notes, "1 empires whose art came from another race"));
    EXPECT_TRUE(hasNote(notes, "2 construction queue templates not carried (Vastrel keeps its templates on this computer)"));
    EXPECT_TRUE(hasNote(notes, "2 designs left out (their hull or parts are not in this data set)"));

    // Computer empires bring no strategies; 24 ministers are not all.
    file.empire.computer_controlled = true;
    // With both flags set, neutral decides the kind of the empire.
    file.empire.neutral = true;
    file.empire.ministers[7] = false;
    SetupOfClassic const computer = convert(file);
    ASSERT_TRUE(computer.ok());
    EXPECT_EQ(computer.value().kind, game::kEmpireNeutral);
    EXPECT_TRUE(computer.value().strategies.empty());
    EXPECT_EQ(computer.value().settings->ministerAll, 0);
    EXPECT_EQ(computer.value().settings->ministerSwitches, 0x1FFFFFFU & ~(1U << 7));

    file.empire.atmosphere = 9;
    EXPECT_EQ(convert(file).value().race->atmosphere, "Carbon Dioxide");
    // A name of blanks alone counts as no name and stops the import, although blanks around a real
    // name are kept.
    file.empire.empire_name = " \t ";
    EXPECT_EQ(convert(file).error(), "the empire file has no empire name");
}

TEST_F(ClassicEmpireFileImport, ChecksVersionsAndStyles) {
    ClassicEmpire file = classicEmpire();
    // A culture number past the end of the list is an error, while 0 is mended with a note. The
    // message quotes the number as it stands in the file, counted from 1.
    file.empire.culture = 60;
    EXPECT_EQ(convert(file).error(),
              core::format("the empire's culture is record 60 of Cultures.txt, which has {} records: the file was made with another data set",
                           sampleRules().cultures.size()));
    file = classicEmpire("1.30");
    EXPECT_EQ(convert(file).error().rfind("the empire file was saved by version 1.30", 0), 0U);
    file = classicEmpire();
    // Only the list shrinks and racial_trait_count keeps its value, so the check goes by the
    // length of the list.
    file.empire.traits.resize(3);
    EXPECT_EQ(convert(file).error(), core::format("the empire file was read for 3 racial traits; the data set has {}", sampleRules().racialTraits.size()));

    // A file from 1.46 gets the two drone types added when they are missing. The comparison
    // ignores case, so "anti-ship drone" is not added a second time, and the spelling in the file
    // is kept.
    ClassicEmpire old = classicEmpire("1.46");
    old.empire.design_types = {"Attack Ship", "anti-ship drone"};
    EXPECT_EQ(convert(old).value().designTypes, (std::vector<std::string>{"Attack Ship", "anti-ship drone", "Anti-Planet Drone"}));
    old.empire.design_types = {"Attack Ship"};
    EXPECT_EQ(convert(old).value().designTypes,
              (std::vector<std::string>{"Attack Ship", "Anti-Planet Drone", "Anti-Ship Drone"}));
    // An empty list stays empty: the drone types are added only to a list that has entries.
    old.empire.design_types.clear();
    EXPECT_TRUE(convert(old).value().designTypes.empty());

    // A style must be a single folder name. A value with a slash or backslash is dropped with a
    // note, and the import still succeeds.
    for (std::string const bad : {"../x", "a/b", "c:\\d"}) {
        ClassicEmpire styled = classicEmpire();
        styled.empire.race_folder = bad;
        ConversionNotes notes;
        SetupOfClassic const converted = convert(styled, &notes);
        ASSERT_TRUE(converted.ok());
        EXPECT_EQ(converted.value().race->style, "") << bad;
        EXPECT_TRUE(hasNote(notes, "1 race styles that are not folder names (generic art used)"));
    }
    ClassicEmpire minister = classicEmpire();
    // A minister style that is not installed is cleared, so that the race's own takes over; a race
    // style in the same position is kept.
    minister.empire.minister_style = "Nowhere";
    ConversionNotes notes;
    EXPECT_EQ(convert(minister, &notes).value().ministerStyle, "");
    EXPECT_TRUE(hasNote(notes, "The minister style Nowhere is not installed; the race's own is used."));

    // The lower limit is set above the upper one. The two are put in order first, so the range is
    // 100 to 200, and 300 comes down to 200 instead of 100.
    auto const strict = rulesWith([](ruleset::Ruleset& r) {
        r.settings.set("Characteristic Physical Strength Min Pct", "200");
        r.settings.set("Characteristic Physical Strength Max Pct", "100");
    });
    ClassicEmpire strong = classicEmpire();
    strong.empire.characteristics[0] = 300;
    ConversionNotes clamped;
    EXPECT_EQ(convert(strong, &clamped, *strict).value().race->characteristics[0], 200);
    EXPECT_TRUE(hasNote(clamped, "Physical Strength 300% is outside 100..200%; set to 200%."));
}

// A setup with just a name; race, settings and lists are left at their defaults for the test to
// fill in.
game::EmpireSetup setupOf(std::string name) {
    game::EmpireSetup setup;
    setup.name = std::move(name);
    return setup;
}

TEST(ClassicEmpireFileExport, TheRecord) {
    EXPECT_EQ(classicEmpireFromSetup(sampleRules(), setupOf(""), nullptr, {}).error(), "the empire has no name");

    game::EmpireSetup setup = setupOf("Veln");
    game::Race race;
    // Neither the case nor the full name is needed: "hydrogen" is written as 4, and "gas" is
    // enough for the gas surface, 3.
    race.atmosphere = "hydrogen";
    race.native_surface = "gas";
    race.culture = 2;
    race.traits = {1, 999};
    setup.race = race;
    setup.password = "pk2:made-up";
    // 250 entries are exactly the limit, so this export must pass; the one added further down
    // makes it fail.
    setup.designTypes.assign(250, "Attack Ship");
    game::Design design;
    design.name = "Scout";
    design.hull = 0;
    design.entries = {{0, -1}, {4, 2}};
    design.created_turn = 0;
    design.strategy = 1;
    setup.designs = {design};
    ConversionNotes notes;
    // The options are the seed of the key header, the player number and whether designs are
    // written. Player number 0 is below the range and comes out as 1.
    EmpireOfSetup const out = classicEmpireFromSetup(sampleRules(), setup, &notes, EmpireExportOptions{3, 0, false});
    ASSERT_TRUE(out.ok()) << out.error();
    ClassicEmpireRecord const& r = out.value().empire;
    EXPECT_EQ(r.player_number, 1);
    EXPECT_EQ(r.atmosphere, 4);
    EXPECT_EQ(r.surface, 3);
    EXPECT_EQ(r.culture, 3);
    EXPECT_TRUE(r.traits[1]);
    EXPECT_EQ(r.password, "");
    EXPECT_EQ(r.tech_levels.size(), sampleRules().techAreas.size());
    // A setup has no mood or war history to give, so the export fills in starting values: anger 50
    // and 999 turns since a war.
    EXPECT_EQ(r.anger[4], 50);
    EXPECT_EQ(r.turns_since_war[4], 999);
    EXPECT_TRUE(out.value().designs.empty());
    EXPECT_TRUE(hasNote(notes, "The password is not written: Vastrel keeps only a check of it. Set it again in the original."));
    EXPECT_EQ(out.value().key_header, makeKeyHeader(3));
    // The defaults of a new empire's settings.
    for (std::size_t k = 0; k < kClassicMinisters; ++k) EXPECT_EQ(r.ministers[k], k >= 11 && k <= 24) << k;
    EXPECT_EQ(r.options.values[option::kClearOnEnemy], 1);
    EXPECT_EQ(r.options.values[option::kClearOnAny], 0);
    EXPECT_EQ(r.strategies.size(), sampleRules().strategies.size());  // the data set's, the setup having none
    EXPECT_EQ(r.colony_types.size(), sampleRules().colonyTypes.size());

    // The same setup again, now with designs and a player number above the range: 33 is brought
    // down to 20, and the design's owner follows the corrected number.
    EmpireOfSetup const withDesigns = classicEmpireFromSetup(sampleRules(), setup, nullptr, EmpireExportOptions{3, 33, true});
    ASSERT_TRUE(withDesigns.ok());
    EXPECT_EQ(withDesigns.value().empire.player_number, 20);
    ASSERT_EQ(withDesigns.value().designs.size(), 1U);
    ClassicDesign const& d = withDesigns.value().designs[0];
    EXPECT_EQ(d.owner, 20);
    EXPECT_EQ(d.hull, 1);
    // The reverse of the import: part and second number each go up by one, so {4, 2} becomes {5,
    // 3} and the -1 for none becomes 0.
    EXPECT_EQ(d.parts, (std::vector<ClassicDesignPart>{{1, 0}, {5, 3}}));
    EXPECT_EQ(d.date_created, 24000);
    EXPECT_EQ(d.strategy, 2);

    setup.designTypes.push_back("One Too Many");
    EXPECT_EQ(classicEmpireFromSetup(sampleRules(), setup, nullptr, {}).error(), "the empire has 251 design types; the original holds at most 250");
    // The design types must be cleared first, or their error would come up again and hide the one
    // about colony types.
    setup.designTypes.clear();
    setup.colonyTypes.assign(256, "Mining");
    EXPECT_EQ(classicEmpireFromSetup(sampleRules(), setup, nullptr, {}).error(), "the empire has 256 colony types; the original holds at most 255");

    // Two characters of three UTF-8 bytes each, with a blank between them. Neither is in Latin-1,
    // so the name becomes "? ?" and the note counts characters, not bytes.
    game::EmpireSetup odd = setupOf("\xe6\x88\xa6 \xe8\xa1\x93");
    game::Race thin;
    // An atmosphere the classic list does not have is written as Oxygen, code 3, with a note; the
    // export does not fail.
    thin.atmosphere = "Ammonia";
    thin.native_surface = "Lava";
    odd.race = thin;
    ConversionNotes oddNotes;
    EmpireOfSetup const written = classicEmpireFromSetup(sampleRules(), odd, &oddNotes, {});
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written.value().empire.empire_name, "? ?");
    EXPECT_EQ(written.value().empire.atmosphere, 3);
    EXPECT_EQ(written.value().empire.surface, 1);
    EXPECT_TRUE(hasNote(oddNotes, "2 characters the original's text lacks (written as '?')"));
    EXPECT_TRUE(hasNote(oddNotes, "1 races breathing an atmosphere the original lacks (written as Oxygen)"));
}

TEST(ClassicEmpireFileExport, AFallBackOnThePreset) {
    ASSERT_FALSE(sampleRules().racePresets.empty());
    game::RacePreset const& preset = sampleRules().racePresets.front();
    // No name and no race are set, only the preset's folder. The name, the leader and the race
    // folder must then all come from the preset, and the missing name is no error.
    game::EmpireSetup setup;
    setup.preset = preset.folder;
    EmpireOfSetup const out = classicEmpireFromSetup(sampleRules(), setup, nullptr, {});
    ASSERT_TRUE(out.ok()) << out.error();
    std::string const expected = !preset.empireName.empty() ? preset.empireName : preset.name;
    EXPECT_EQ(out.value().empire.empire_name, expected);
    EXPECT_EQ(out.value().empire.leader_name, preset.emperorName);
    EXPECT_EQ(out.value().empire.race_folder, game::raceOfSetup(sampleRules(), setup).style);
}

class ClassicEmpireFileRoundTrip : public net::test::PasswordTest {};

TEST_F(ClassicEmpireFileRoundTrip, ExportThenImport) {
    vastrel::test::TempFolder dir;
    game::EmpireSetup setup = setupOf("Veln Dominion");
    setup.empireType = "Dominion";
    setup.leaderTitle = "Queen";
    setup.leaderName = "Ora";
    setup.email = "ora@example.org";
    setup.password = net::makeVerifier("secret", kGameId);
    game::Race race;
    // This name is not compared after the import, because the import names the race after the
    // empire.
    race.name = "Veln";
    race.style = "";
    race.biology = "Warm";
    race.atmosphere = "Methane";
    race.native_surface = "Ice";
    race.characteristics[3] = 120;
    race.traits = {0, 3};
    race.culture = 1;
    race.happiness_model = 1;
    setup.race = race;
    game::EmpireSettings settings;
    // Bits 0 and 2, so two ministers are on; the unequal pattern would show a shifted or reversed
    // order of bits.
    settings.ministerSwitches = 0x5;
    settings.clearOrdersOnEncounter = 2;
    settings.interfaceSettings.planet_names = 1;
    setup.settings = settings;
    setup.strategies = {game::combat::defaultStrategy("Careful")};
    setup.designTypes = {"Attack Ship", "Scout"};
    setup.colonyTypes = {"Mining"};
    setup.repairPriorities = {"Ships"};
    game::Design design;
    design.name = "Scout";
    design.design_type = "Attack Ship";
    design.hull = 0;
    design.entries = {{0, -1}, {4, -1}};
    design.created_turn = 4;
    setup.designs = {design};

    // Nothing in the test makes the folder "sub", so the export has to create it before it writes.
    fs::path const path = dir.path() / "sub" / "veln.emp";
    ConversionNotes exportNotes;
    EmpireWrite const written = exportEmpireFile(sampleRules(), setup, path, &exportNotes, EmpireExportOptions{5, 2, true});
    ASSERT_TRUE(written.ok()) << written.error();
    std::string const bytes = vastrel::test::readFile(path);
    EXPECT_EQ(bytes.find("pk2:"), std::string::npos);
    EXPECT_EQ(bytes.find("secret"), std::string::npos);

    EmpireImport const imported = importEmpireFile(sampleRules(), path, kGameId, nullptr);
    ASSERT_TRUE(imported.ok()) << imported.error();
    EXPECT_EQ(imported.value().classic.empire.password, "");
    game::EmpireSetup const& back = imported.value().setup;
    EXPECT_EQ(back.name, setup.name);
    EXPECT_EQ(back.empireType, setup.empireType);
    EXPECT_EQ(back.leaderTitle, setup.leaderTitle);
    EXPECT_EQ(back.leaderName, setup.leaderName);
    EXPECT_EQ(back.email, setup.email);
    EXPECT_TRUE(back.password.empty());  // never written
    ASSERT_TRUE(back.race.has_value());
    EXPECT_EQ(back.race->biology, race.biology);
    EXPECT_EQ(back.race->atmosphere, race.atmosphere);
    EXPECT_EQ(back.race->native_surface, race.native_surface);
    EXPECT_EQ(back.race->characteristics, race.characteristics);
    EXPECT_EQ(back.race->traits, race.traits);
    EXPECT_EQ(back.race->culture, race.culture);
    EXPECT_EQ(back.race->happiness_model, race.happiness_model);
    // The settings are compared as a whole, so a field set above must be one that the classic file
    // can carry.
    EXPECT_EQ(back.settings, setup.settings);
    ASSERT_EQ(back.strategies.size(), 1U);
    // Strategies are compared in their resolved form, so the check is about what they amount to
    // and not how their fields are stored.
    EXPECT_EQ(game::combat::resolveStrategy(back.strategies[0]), game::combat::resolveStrategy(setup.strategies[0]));
    EXPECT_EQ(back.designTypes, setup.designTypes);
    EXPECT_EQ(back.colonyTypes, setup.colonyTypes);
    EXPECT_EQ(back.repairPriorities, setup.repairPriorities);
    ASSERT_EQ(back.designs.size(), 1U);
    EXPECT_EQ(back.designs[0].name, design.name);
    EXPECT_EQ(back.designs[0].hull, design.hull);
    EXPECT_EQ(back.designs[0].entries, design.entries);
    EXPECT_EQ(back.designs[0].created_turn, design.created_turn);
}

TEST(ClassicEmpireCheck, RacialPointsAndTechnology) {
    game::EmpireSetup setup = setupOf("Veln");
    game::Race race;
    race.characteristics[0] = 140;
    setup.race = race;
    // The cost is asked from the rules instead of written as a number, so the test holds when the
    // sample data changes. Spending exactly the allowance passes, and one point less allowed
    // fails.
    std::int32_t const spent = sampleRules().racialPoints(race);
    game::GameOptions options;
    options.racial_points = spent;
    EXPECT_FALSE(checkEmpireForGame(sampleRules(), options, setup, {}).has_value());
    options.racial_points = spent - 1;
    EXPECT_EQ(checkEmpireForGame(sampleRules(), options, setup, {}).value_or(""),
              core::format("This empire spent {} racial points, more than the {} this game allows for a new player.", spent, spent - 1));
    options.racial_points = spent;

    // Three areas with different limits: a fixed one, a removable one whose maximum is negative,
    // and a removable ordinary one. Each sum below lists them in this order.
    auto const rules = rulesWith([](ruleset::Ruleset& r) {
        r.techAreas.resize(3);
        r.techAreas[0].maximumLevel = 20;
        r.techAreas[0].startLevel = 1;
        r.techAreas[0].raiseLevel = 5;
        r.techAreas[0].canBeRemoved = false;
        r.techAreas[1].maximumLevel = -5;
        r.techAreas[1].canBeRemoved = true;
        r.techAreas[2].maximumLevel = 10;
        r.techAreas[2].startLevel = 2;
        r.techAreas[2].raiseLevel = 3;
        r.techAreas[2].canBeRemoved = true;
    });
    // Each level is cut to its area's maximum: 30 becomes 20, the second 30 becomes 0, and 4
    // stays. The fourth level has no area and is ignored, so the total is 24.
    std::vector<std::uint16_t> const levels = {30, 30, 4, 99};
    EXPECT_EQ(techLevelTotal(*rules, levels), 20 + 0 + 4);
    // Start level 0 takes each area's startLevel, 1 takes raiseLevel and 2 takes the maximum.
    options.start_tech_level = 0;
    EXPECT_EQ(startingTechTotal(*rules, options), 1 + 0 + 2);
    options.start_tech_level = 1;
    EXPECT_EQ(startingTechTotal(*rules, options), 5 + 0 + 3);
    options.start_tech_level = 2;
    EXPECT_EQ(startingTechTotal(*rules, options), 20 + 0 + 10);  // the maximum of -5 counts as none
    options.tech_areas_allowed = {1, 1, 0};  // the removable third area left out
    EXPECT_EQ(startingTechTotal(*rules, options), 20);
    // A list that is too short leaves out the removable areas past its end, so the third area's 10
    // is missing here too.
    options.tech_areas_allowed = {1};
    EXPECT_EQ(startingTechTotal(*rules, options), 20);
    options.tech_areas_allowed.clear();
    options.start_tech_level = 0;
    // The allowance is made large so that the racial points pass and the technology check decides:
    // a total of 24 is more than the 3 a new player starts with.
    options.racial_points = 100000;
    EXPECT_EQ(checkEmpireForGame(*rules, options, setup, levels).value_or(""),
              "This empire's technology goes beyond what this game gives a new player.");
    // With no levels given the total is 0, so the technology check passes.
    EXPECT_FALSE(checkEmpireForGame(*rules, options, setup, {}).has_value());
    options.start_tech_level = 2;
    // The total of 30 equals what start level 2 gives, and an equal total is allowed.
    EXPECT_FALSE(checkEmpireForGame(*rules, options, setup, std::vector<std::uint16_t>{20, 0, 10}).has_value());
}

}  // namespace
}  // namespace vastrel::classicfile
