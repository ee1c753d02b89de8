// The empire file's text: what the writer puts in it, what the reader takes
// from it (refusals, tolerant values, names matched against the data set,
// warnings in the order met) and that the two agree.

#include "client/classic/new_game/empire_file.h"

#include "client/classic/new_game/empire_edit.h"
#include "game/galaxy/races.h"
#include "game/rules/rules.h"

#include "client/classic/race_rules_fixture.h"
#include "empire_file_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::kClumsy;
using testing::kKeen;
using testing::kSly;
using testing::kSwift;
using testing::kWise;
using testing::readAccepted;
using testing::refusalOf;
using Warnings = std::vector<std::string>;

class EmpireFileText : public ::testing::Test {
protected:
    std::unique_ptr<game::Rules const> rules = testing::empireFileRules();

    // A file of format 4 named Veln whose race table holds `race`, followed
    // by `rest` at the root.
    static std::string file(std::string const& race, std::string const& rest = {}) {
        // In TOML a key belongs to the last header above it, so rest has to come before [race] to
        // reach the root. A rest that opens [[design]] tables still works, since [race] is named
        // from the root again.
        return "format = 4\nname = \"Veln\"\n" + rest + "\n[race]\n" + race + "\n";
    }
};

TEST_F(EmpireFileText, ANameAndAnEmptyRaceGiveACustomRaceNamedAfterTheEmpire) {
    LoadedEmpire const loaded = readAccepted(*rules, "format = 4\nname = \"Veln\"\n[race]\n");
    EXPECT_TRUE(loaded.warnings.empty());
    game::EmpireSetup expected;
    expected.name = "Veln";
    expected.race = game::Race{};
    expected.race->name = "Veln";
    EXPECT_EQ(loaded.setup, expected);
}

// Refusals are for text that is not TOML, a format that cannot be used, and a missing empire name
// or race table. Overlong names refuse a file as well and have a test of their own below.
TEST_F(EmpireFileText, OnlyFourThingsRefuseAFile) {
    std::string const notOurs = "Not a Vastrel empire file, or one from a newer version.";
    struct Case {
        std::string text;
        std::string refusal;
    };
    // The format is taken as a whole number: 2.0 counts as 2 and true as 1, while 1.5 and a quoted
    // 4 do not count. Empty text is valid TOML and fails at the missing format. The last two texts
    // break on a control character and on a carriage return that no line feed follows.
    for (Case const& c : std::vector<Case>{
             {"format = 5\nname = \"Veln\"\n[race]\n", notOurs},
             {"format = 0\nname = \"Veln\"\n[race]\n", notOurs},
             {"format = \"4\"\nname = \"Veln\"\n[race]\n", notOurs},
             {"format = 1.5\nname = \"Veln\"\n[race]\n", notOurs},
             {"name = \"Veln\"\n[race]\n", notOurs},
             {"", notOurs},
             {"format = 2.0\nname = \"Veln\"\n[race]\n", "accepted"},
             {"format = true\nname = \"Veln\"\n[race]\n", "accepted"},
             {"format = 1\nname = \"Veln\"\n[race]\n", "accepted"},
             {"format = 4\n[race]\n", "The empire file has no empire name."},
             {"format = 4\nname = 7\n[race]\n", "The empire file has no empire name."},
             {"format = 4\nname = \"Veln\"\n", "The empire file has no [race] table."},
             {"format = 4\nname = \"Veln\"\nrace = \"Veln\"\n", "The empire file has no [race] table."},
             // The format is looked at before the name, the name before the race.
             {"format = 9\n", notOurs},
             {"format = 4\n", "The empire file has no empire name."},
             {"format = 4\nname = \"Veln\"\n[race\n", "Not a valid empire file (line 3): "},
             {"format = 4\nname = \"Ve\x01ln\"\n[race]\n", "Not a valid empire file (line 2): "},
             {"format = 4\r\nname = \"Veln\"\r[race]\n", "Not a valid empire file (line 2): "},
         }) {
        std::string const refusal = refusalOf(*rules, c.text);
        // An expected refusal that ends in a colon and a blank is a prefix, since the parser's own
        // wording follows it. That wording is left open here, but there has to be some.
        if (c.refusal.ends_with(": ")) {
            EXPECT_TRUE(refusal.starts_with(c.refusal)) << c.text << "\n" << refusal;
            EXPECT_GT(refusal.size(), c.refusal.size()) << c.text;
        } else {
            EXPECT_EQ(refusal, c.refusal) << c.text;
        }
    }
}

TEST_F(EmpireFileText, WholeNumbersTextsAndSwitchesAreTakenByMeaningNotForm) {
    LoadedEmpire loaded = readAccepted(*rules, file("", "color = -1\nexperience = -5\ncomputer = 1\npreset_tier = 2.0\n"
                                                        "use_race_minister_style = 1.0\nleader_name = 3\n"
                                                        "email = \"  ora\\t@example.org \"\n"));
    // The low 24 bits are kept: -1 has all bits set and gives 0xFFFFFF. Further down 0x7F123456
    // loses its top byte in the same way.
    EXPECT_EQ(loaded.setup.color, 0xFFFFFFU);
    EXPECT_EQ(loaded.setup.experience, 0);
    EXPECT_EQ(loaded.setup.kind, game::kEmpireComputer);
    EXPECT_EQ(loaded.setup.presetTier, 2U);
    EXPECT_FALSE(loaded.setup.useRaceMinisterStyle);  // a float is no switch
    EXPECT_EQ(loaded.setup.leaderName, "");
    // Blanks at the ends are trimmed and the tab inside is taken out. The doubled backslash in the
    // source makes it a TOML escape, so the tab exists once the text is parsed.
    EXPECT_EQ(loaded.setup.email, "ora@example.org");
    EXPECT_TRUE(loaded.warnings.empty());

    loaded = readAccepted(*rules, file("", "color = 0x7F123456\nexperience = 9000000000\ncomputer = false\n"
                                           "preset_tier = -3\nuse_race_minister_style = true\n"));
    EXPECT_EQ(loaded.setup.color, 0x123456U);
    // 9000000000 does not fit in 32 bits; cut down to them it would be 410065408, inside the range
    // and wrong. It has to be clamped while still wide.
    EXPECT_EQ(loaded.setup.experience, 500'000'000);
    EXPECT_EQ(loaded.setup.kind, game::kEmpireHuman);
    EXPECT_EQ(loaded.setup.presetTier, 0U);
    EXPECT_TRUE(loaded.setup.useRaceMinisterStyle);

    loaded = readAccepted(*rules, file("", "experience = 1e30\ncolor = 1.5\n"));
    // 1e30 is whole but beyond 64-bit integers, and converting such a double directly is undefined
    // in C++, so the range has to be checked on the float.
    EXPECT_EQ(loaded.setup.experience, 500'000'000);
    EXPECT_EQ(loaded.setup.color, 0U);
}

TEST_F(EmpireFileText, APasswordCheckOfAnOlderFileIsNeverTaken) {
    LoadedEmpire const loaded = readAccepted(*rules, file("", "password_hash = \"fnv1a64:0123456789abcdef\"\n"));
    EXPECT_EQ(loaded.setup.password, "");
    EXPECT_EQ(loaded.warnings, Warnings{"The empire file's password is not used; set it again in Empire Setup."});
    EXPECT_TRUE(readAccepted(*rules, file("", "password_hash = \"\"\n")).warnings.empty());

    game::EmpireSetup setup;
    setup.name = "Veln";
    // The start pk2 is what the last check searches for, so the text is caught under whatever key
    // it might be written.
    setup.password = "pk2:a-verifier-of-a-running-game";
    std::string const text = empireFileText(*rules, setup);
    EXPECT_NE(text.find("password_hash = \"\"\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("pk2"), std::string::npos) << text;
}

TEST_F(EmpireFileText, CharacteristicsAreMatchedByNameAndHeldToTheirRange) {
    // Names match without regard to letter case and to how many blanks separate the words, as
    // "physical  strength" shows. Values that are no whole number are passed over silently and
    // leave the default of 100.
    LoadedEmpire const loaded = readAccepted(*rules, file("[race.characteristics]\n"
                                                          "\"physical  strength\" = 120\n"
                                                          "Cunning = 3.5\n"
                                                          "Happiness = \"130\"\n"
                                                          "Intelligence = 141\n"
                                                          "\"Repair Aptitude\" = 20\n"
                                                          "Charm = 150\n"));
    game::Race const& race = *loaded.setup.race;
    EXPECT_EQ(race.characteristic(game::Characteristic::PhysicalStrength), 120);
    EXPECT_EQ(race.characteristic(game::Characteristic::Cunning), 100);
    EXPECT_EQ(race.characteristic(game::Characteristic::Happiness), 100);
    // The range of 60 to 140 comes from the fixture's two settings; Repair Aptitude has none there
    // and falls under 50 to 150.
    EXPECT_EQ(race.characteristic(game::Characteristic::Intelligence), 140);
    EXPECT_EQ(race.characteristic(game::Characteristic::RepairAptitude), 50);
    // In the table's key order, which is byte order.
    EXPECT_EQ(loaded.warnings, (Warnings{"Unknown characteristic Charm ignored.", "Intelligence 141% is outside 60..140%; set to 140%.",
                                         "Repair Aptitude 20% is outside 50..150%; set to 50%."}));
}

TEST_F(EmpireFileText, TraitsNeedingALaterOneAreKeptAndConflictsDroppedWithTheReason) {
    struct Case {
        std::string traits;
        std::vector<std::int32_t> kept;
        Warnings warnings;
    };
    // A trait waits until those it needs are in, so the kept list is in the order of adding: for
    // Wise, Sly, Keen first Keen goes in, then Sly, then Wise. Of two that exclude each other the
    // one listed first stays, although just Clumsy names Swift as excluded. Repeats are skipped
    // silently, and a trait that still lacks its need is dropped with one warning even when listed
    // twice.
    for (Case const& c : std::vector<Case>{
             {"[\"Sly\", \"Keen\"]", {kKeen, kSly}, {}},
             {"[\"Swift\", \"Clumsy\"]", {kSwift}, {"Trait Clumsy dropped: Cannot be combined with Swift."}},
             {"[\"Clumsy\", \"Swift\"]", {kClumsy}, {"Trait Swift dropped: Cannot be combined with Clumsy."}},
             {"[\"Swift\", \" swift \", \"Swift\"]", {kSwift}, {}},
             {"[\"Wise\", \"Sly\", \"Keen\"]", {kKeen, kSly, kWise}, {}},
             {"[\"Sly\", \"Sly\"]", {}, {"Trait Sly dropped: Requires Keen."}},
             {"[\"Haste\", 4, \"Keen\"]", {kKeen}, {"Trait Haste is not in this data set; dropped.", "Trait  is not in this data set; dropped."}},
             {"\"Swift\"", {}, {}},
         }) {
        LoadedEmpire const loaded = readAccepted(*rules, file("traits = " + c.traits));
        ASSERT_TRUE(loaded.setup.race) << c.traits;
        EXPECT_EQ(loaded.setup.race->traits, c.kept) << c.traits;
        EXPECT_EQ(loaded.warnings, c.warnings) << c.traits;
    }
}

TEST_F(EmpireFileText, CulturesAndHappinessTypesAreNamedOrTheFirstIsTaken) {
    LoadedEmpire loaded = readAccepted(*rules, file("culture = \" neutral \"\nhappiness = \"PEACEFUL\""));
    EXPECT_EQ(loaded.setup.race->culture, 1);
    EXPECT_EQ(loaded.setup.race->happiness_model, 1);
    EXPECT_TRUE(loaded.warnings.empty());
    // An unknown name falls back to index 0 in both lists, but the culture's warning alone says
    // which entry that is.
    loaded = readAccepted(*rules, file("culture = \"Zealous\"\nhappiness = \"Grim\""));
    EXPECT_EQ(loaded.setup.race->culture, 0);
    EXPECT_EQ(loaded.setup.race->happiness_model, 0);
    EXPECT_EQ(loaded.warnings, (Warnings{"Culture Zealous is not in this data set; using Warlike.",
                                         "Happiness type Grim is not in this data set."}));
    // happiness = 2 is no text and counts as not given, so there is no name to warn about.
    EXPECT_TRUE(readAccepted(*rules, file("culture = \"\"\nhappiness = 2")).warnings.empty());

    auto const bare = testing::makeRules(ruleset::Ruleset{});
    EXPECT_EQ(readAccepted(*bare, file("culture = \"Zealous\"")).warnings,
              Warnings{"Culture Zealous is not in this data set; using none."});
}

TEST_F(EmpireFileText, DesignsAreCheckedAgainstTheDataSet) {
    // Each table after the first has a defect: an unknown hull, an unknown component beside a
    // known one, an unknown mount, no name, a components key that is no list, a name that is no
    // text.
    LoadedEmpire const loaded = readAccepted(*rules, file("", R"(
[[design]]
name = "Picket"
type = "Warship"
hull = " frigate "
strategy = -4
created = 12.0
components = ["Ion Drive", "pulse lance", "Ion Drive"]
mounts = ["", "Heavy Mount"]

[[design]]
name = "Phantom"
hull = "Galleon"
components = ["Warp Coil"]

[[design]]
name = "Lancer"
hull = "Skiff"
components = ["Pulse Lance", "Warp Coil"]

[[design]]
name = "Badly Mounted"
hull = "Skiff"
components = ["Pulse Lance"]
mounts = ["Light Mount"]

[[design]]
hull = "Skiff"
components = ["Warp Coil"]

[[design]]
name = "Hull Only"
hull = "Skiff"
components = "Ion Drive"

[[design]]
name = 5
)"));
    // One unknown part drops the whole design, as with Lancer, whose Pulse Lance is known: leaving
    // the part out would change the design under its old name.
    ASSERT_EQ(loaded.setup.designs.size(), 2U);
    game::Design const& picket = loaded.setup.designs[0];
    EXPECT_EQ(picket.name, "Picket");
    EXPECT_EQ(picket.design_type, "Warship");
    EXPECT_EQ(picket.hull, 1);
    EXPECT_EQ(picket.strategy, 0);
    EXPECT_EQ(picket.created_turn, 12);
    // Each entry is a component and its mount, paired by place. The empty text at 0 and the
    // missing third mount both mean -1, no mount; Heavy Mount at 1 goes to the Pulse Lance.
    EXPECT_EQ(picket.entries, (std::vector<game::DesignEntry>{{0, -1}, {1, 0}, {0, -1}}));
    EXPECT_EQ(picket.id, -1);
    EXPECT_EQ(picket.owner, game::EmpireId::none());
    EXPECT_EQ(loaded.setup.designs[1].name, "Hull Only");
    // The components key is a text and not a list here, which counts as no components and does not
    // drop the design.
    EXPECT_TRUE(loaded.setup.designs[1].entries.empty());
    // The two designs without a usable name vanish without a warning. One of them also names an
    // unknown component, so a missing name settles the matter before the parts can warn.
    EXPECT_EQ(loaded.warnings, (Warnings{"Design Phantom left out: this data set has no the hull Galleon.",
                                         "Design Lancer left out: this data set has no the component Warp Coil.",
                                         "Design Badly Mounted left out: this data set has no the mount Light Mount."}));
}

TEST_F(EmpireFileText, TheWriterLeavesOutWhatTheDataSetCannotName) {
    game::EmpireSetup setup;
    setup.name = "Veln";
    game::Design lost;
    lost.name = "Lost";
    // The data set has hulls 0 and 1. A design whose hull has no name cannot be written, so it is
    // left out whole.
    lost.hull = 7;
    setup.designs = {lost};
    std::string text = empireFileText(*rules, setup);
    EXPECT_EQ(text.find("[[design]]"), std::string::npos) << text;

    game::Design kept;
    kept.name = "Kept";
    kept.hull = 0;
    // Component 9 does not exist and goes, together with its mount. Mount 3 does not exist either,
    // but there the component stays and loses the mount. No entry left has one, so the mounts key
    // is not written at all.
    kept.entries = {{9, 0}, {1, -1}, {0, 3}};
    setup.designs = {lost, kept};
    text = empireFileText(*rules, setup);
    EXPECT_NE(text.find("components = [ \"Pulse Lance\", \"Ion Drive\" ]"), std::string::npos) << text;
    EXPECT_EQ(text.find("mounts"), std::string::npos) << text;
    EXPECT_EQ(text.find("Lost"), std::string::npos) << text;

    // One entry left has a mount, so the list is written. It has to skip the dropped entry just as
    // the components list does: with a place for component 9 it would read back shifted by one.
    setup.designs[1].entries = {{9, 0}, {1, 0}, {0, -1}};
    text = empireFileText(*rules, setup);
    EXPECT_NE(text.find("mounts = [ \"Heavy Mount\", \"\" ]"), std::string::npos) << text;

    // A race outside the data set's lists keeps its texts, never an index.
    game::Race race;
    race.culture = 5;
    race.happiness_model = -1;
    race.traits = {kSly, 17, -2};
    setup.race = race;
    text = empireFileText(*rules, setup);
    EXPECT_NE(text.find("culture = \"\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("happiness = \"\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("traits = [ \"Sly\" ]"), std::string::npos) << text;
}

TEST_F(EmpireFileText, APresetAtOneOfItsTiersReadsBackAsThatPresetAndTier) {
    game::RacePreset const& zorvani = rules->racePresets.front();
    for (std::uint32_t tier = 0; tier < 3; ++tier) {
        game::EmpireSetup setup;
        setup.name = "Zorvani Hegemony";
        setup.preset = "Zorvani";
        setup.presetTier = tier;
        std::string const text = empireFileText(*rules, setup);
        // The setup has no own race, yet the file describes the race of the tier in full. The
        // reader has to recognise it as that tier, otherwise the comparison below would find a
        // race in the loaded setup.
        EXPECT_NE(text.find("[race.characteristics]"), std::string::npos);  // the race in full
        LoadedEmpire const loaded = readAccepted(*rules, text);
        EXPECT_EQ(loaded.setup, setup) << text;
        EXPECT_TRUE(loaded.warnings.empty());
        EXPECT_EQ(empireFileText(*rules, loaded.setup), text);
    }

    // Tier 2's race with its traits in another order, under the preset's
    // other name and another tier asked for, is still tier 2.
    game::Race race = game::raceFromPreset(*rules, zorvani, 2);
    // Tier 2 lists Swift, Keen, Sly. Here Sly precedes the Keen it needs, so the reader holds it
    // back, and the result still counts as the same race.
    race.traits = {kSly, kSwift, kKeen};
    game::EmpireSetup custom;
    custom.name = "Zorvani Hegemony";
    custom.preset = "Zorvani";
    custom.race = race;
    std::string text = empireFileText(*rules, custom);
    std::string const swapped = "preset = \"Zorvani Collective\"";
    // replace throws std::out_of_range when find returns npos, so these edits depend on the
    // writer's exact form of key, blank, equals sign, blank.
    text.replace(text.find("preset = \"Zorvani\""), std::string("preset = \"Zorvani\"").size(), swapped);
    text.replace(text.find("preset_tier = 0"), std::string("preset_tier = 0").size(), "preset_tier = 1");
    LoadedEmpire loaded = readAccepted(*rules, text);
    EXPECT_FALSE(loaded.setup.race);
    // The file asks for tier 1, which has Intelligence 120 and no Swift; the race in the file
    // decides and gives 2.
    EXPECT_EQ(loaded.setup.presetTier, 2U);
    EXPECT_EQ(loaded.setup.preset, "Zorvani Collective");

    // One point off makes it a race of its own that keeps the preset's name.
    race.characteristics[static_cast<std::size_t>(game::Characteristic::Cunning)] += 1;
    // Tier 2's Cunning of 90 is now 91, and no tier matches.
    custom.race = race;
    loaded = readAccepted(*rules, empireFileText(*rules, custom));
    ASSERT_TRUE(loaded.setup.race);
    // Uses sameRace rather than == because the reader may have put the traits in another order.
    EXPECT_TRUE(sameRace(*loaded.setup.race, race));
    EXPECT_EQ(loaded.setup.preset, "Zorvani");
}

TEST_F(EmpireFileText, NamesOfStylesTheDataSetLacksAreKeptWithAWarning) {
    LoadedEmpire const loaded = readAccepted(*rules, file("", "preset = \"Orionid\"\nminister_style = \"Bold\"\n"));
    EXPECT_EQ(loaded.setup.preset, "Orionid");
    EXPECT_EQ(loaded.setup.ministerStyle, "");
    // The preset's text serves as the style when the file gives none, which is why the second
    // warning speaks of a race style.
    EXPECT_EQ(loaded.setup.race->style, "Orionid");
    EXPECT_EQ(loaded.warnings, (Warnings{"The minister style Bold is not installed; the race's own is used.",
                                         "The race style Orionid is not installed; generic art is used."}));

    // The sample installation has the minister styles Bold and Cautious.
    game::Rules const& sample = testing::sampleRules();
    LoadedEmpire const installed = readAccepted(sample, file("", "minister_style = \" bold \"\n"));
    EXPECT_EQ(installed.setup.ministerStyle, "Bold");
    EXPECT_TRUE(installed.warnings.empty());
}

// The data set offers only what its one preset has: the home planet type
// Ice, the atmosphere Methane and the picture style Zorvani; a race's own
// defaults, Rock and Oxygen, are taken all the same.
TEST_F(EmpireFileText, AnEnvironmentOrPictureStyleTheDataSetLacksIsReplacedWithAWarning) {
    LoadedEmpire const loaded = readAccepted(
        *rules, file("native_surface = \"Plasma - Small\"\natmosphere = \"Vacuum Soup\"\nstyle = \"Nowhere\"\n",
                     "preset = \"Zorvani\"\n"));
    ASSERT_TRUE(loaded.setup.race);
    // The replacements are the race's defaults and not the preset's Ice and Methane, while the
    // style does come from the preset.
    EXPECT_EQ(loaded.setup.race->native_surface, "Rock");
    EXPECT_EQ(loaded.setup.race->atmosphere, "Oxygen");
    EXPECT_EQ(loaded.setup.race->style, "Zorvani");
    EXPECT_EQ(loaded.warnings,
              (Warnings{"The home planet type Plasma - Small is not in this data set; Rock is used.",
                        "The atmosphere Vacuum Soup is not in this data set; Oxygen is used.",
                        "The race picture style Nowhere is not installed; Zorvani's is used."}));

    LoadedEmpire const known =
        readAccepted(*rules, file("native_surface = \" ice \"\natmosphere = \"methane\"\nstyle = \"Zorvani\"\n"));
    EXPECT_TRUE(known.warnings.empty()) << ::testing::PrintToString(known.warnings);
}

TEST_F(EmpireFileText, ANameLongerThanANameMayBeRefusesTheFile) {
    // One byte over the limit; a name of exactly 128 is read without complaint at the end.
    std::string const longName(129, 'x');
    EXPECT_EQ(refusalOf(*rules, "format = 4\nname = \"" + longName + "\"\n[race]\n"),
              "The empire file's empire name is 129 bytes long; a name holds at most 128.");
    EXPECT_EQ(refusalOf(*rules, file("name = \"" + longName + "\"\n")),
              "The empire file's race name is 129 bytes long; a name holds at most 128.");
    (void)readAccepted(*rules, "format = 4\nname = \"" + std::string(128, 'x') + "\"\n[race]\n");
}

TEST_F(EmpireFileText, ListsAndStrategiesTakeTheirWellFormedParts) {
    LoadedEmpire const loaded = readAccepted(*rules, file("", R"(design_types = ["Warship", 3, "Scout"]
colony_types = "Rock"
repair_priorities = []
strategy = [
    { name = "Hold", settings = [["Range", "Close"], ["Only"], "Loose", [1, "Odd"], ["A", "B", "C"]] },
    "not a table",
    { settings = "none" },
]
)"));
    EXPECT_EQ(loaded.setup.designTypes, (std::vector<std::string>{"Warship", "Scout"}));
    EXPECT_TRUE(loaded.setup.colonyTypes.empty());
    EXPECT_TRUE(loaded.setup.repairPriorities.empty());
    // The text entry is dropped, while the table whose settings are no list stays as a default
    // strategy.
    ASSERT_EQ(loaded.setup.strategies.size(), 2U);
    EXPECT_EQ(loaded.setup.strategies[0].name, "Hold");
    // A setting needs exactly two members: the one-member and three-member lists and the bare text
    // go, while [1, "Odd"] stays with an empty text for the 1.
    EXPECT_EQ(loaded.setup.strategies[0].settings,
              (std::vector<game::StrategySetting>{{"Range", "Close"}, {"", "Odd"}}));
    EXPECT_EQ(loaded.setup.strategies[1], game::Strategy{});
}

TEST_F(EmpireFileText, WarningsComeInTheOrderTheFileIsRead) {
    LoadedEmpire const loaded = readAccepted(*rules, R"(format = 4
name = "Veln"
preset = "Orionid"
minister_style = "Bold"
password_hash = "fnv1a64:0123456789abcdef"

[race]
culture = "Zealous"
happiness = "Grim"
traits = ["Haste", "Clumsy", "Swift"]

[race.characteristics]
Charm = 1

[settings]
ministers = ["Taxes"]

[[design]]
name = "Phantom"
hull = "Galleon"
)");
    // The order is the reader's, not the file's: the password warning comes before the style
    // warnings although its key stands after theirs, and characteristics come before traits. Root
    // keys go first, then race, settings and designs. A new check has to warn at its place in this
    // sequence.
    EXPECT_EQ(loaded.warnings, (Warnings{
                                   "The empire file's password is not used; set it again in Empire Setup.",
                                   "The minister style Bold is not installed; the race's own is used.",
                                   "The race style Orionid is not installed; generic art is used.",
                                   "Culture Zealous is not in this data set; using Warlike.",
                                   "Happiness type Grim is not in this data set.",
                                   "Unknown characteristic Charm ignored.",
                                   "Trait Haste is not in this data set; dropped.",
                                   "Trait Swift dropped: Cannot be combined with Clumsy.",
                                   "Unknown minister Taxes ignored.",
                                   "Design Phantom left out: this data set has no the hull Galleon.",
                               }));
}

// Every key the writer makes, in the library's order, and every text as a
// basic string whatever it holds.
TEST_F(EmpireFileText, TheWholeTextOfAFullEmpire) {
    game::EmpireSetup setup;
    setup.name = "Veln Dominion";
    setup.empireType = "Dominion";
    setup.leaderTitle = "Queen";
    setup.leaderName = "Ora";
    // The file has one switch for the kind, so neutral is written as computer = true and reads
    // back as computer.
    setup.kind = game::kEmpireNeutral;
    setup.preset = "Zorvani";
    setup.color = 0x3A7BD5;
    setup.email = "ora@example.org";
    setup.experience = 1200;
    // Starts from tier 1, but the texts set below match no tier, so the race reads back as its own
    // and preset_tier stays 0.
    game::Race race = game::raceFromPreset(*rules, rules->racePresets.front(), 1);
    // Line breaks, triple quotes and a lone newline are texts for which a TOML writer may pick
    // multi-line or literal strings; here each has to come out in double quotes with escapes.
    race.biology = "Tall.\nThin.";
    race.society = "They say '''no''' \"twice\"";
    race.history = "\n";
    // The tab is written as it is, which TOML allows in a basic string. The expected text
    // therefore holds a real tab that an editor must not turn into blanks.
    race.demeanor = "Cold\tand calm";
    race.design_name_file = "Zorvani.txt";
    setup.race = race;
    setup.designTypes = {"Warship"};
    setup.repairPriorities = {"Ships First"};
    setup.strategies = {game::Strategy{"Hold", {{"Range", "Close"}}}};
    setup.settings = game::EmpireSettings{};
    game::Design design;
    design.name = "Picket";
    design.design_type = "Warship";
    design.hull = 1;
    design.entries = {{0, -1}, {1, 0}};
    design.strategy = 1;
    design.created_turn = 3;
    setup.designs = {design};

    // Keys are sorted within each table, and plain values come before sub-tables. The colony types
    // are an empty list and have no key. The settings are the defaults of EmpireSettings, so a
    // changed default, a new key or a renamed minister changes this text.
    std::string const expected = R"(# Vastrel empire file
color = 3832789
computer = true
design_types = [ "Warship" ]
email = "ora@example.org"
empire_type = "Dominion"
experience = 1200
format = 4
leader_name = "Ora"
leader_title = "Queen"
minister_style = ""
name = "Veln Dominion"
password_hash = ""
preset = "Zorvani"
preset_tier = 0
repair_priorities = [ "Ships First" ]
use_race_minister_style = false

[race]
atmosphere = "Methane"
biology = "Tall.\nThin."
culture = "Neutral"
demeanor = "Cold	and calm"
design_name_file = "Zorvani.txt"
happiness = "Peaceful"
history = "\n"
name = "Zorvani Collective"
native_surface = "Ice"
society = "They say '''no''' \"twice\""
style = "Zorvani"
traits = [ "Keen", "Sly" ]

    [race.characteristics]
    Aggressiveness = 100
    "Construction Aptitude" = 100
    Cunning = 100
    Defensiveness = 100
    "Environmental Resistance" = 100
    "Farming Aptitude" = 100
    Happiness = 100
    Intelligence = 120
    "Maintenance Aptitude" = 100
    "Mining Aptitude" = 100
    "Physical Strength" = 100
    "Political Savvy" = 100
    "Refining Aptitude" = 100
    "Repair Aptitude" = 100
    Reproduction = 100

[settings]
ai_minimal_changes = false
avoid_restricted_systems = true
avoid_tagged_minefields = true
choose_colony_type = true
clear_orders_on_encounter = "Enemy"
minister_all = false
ministers = [
    "Facility Construction",
    "Transports",
    "Carriers",
    "Colonization",
    "Attack",
    "Defense",
    "Exploration",
    "Patrol",
    "Mines/Satellites/Drones",
    "Fleets",
    "Stellar Manipulation",
    "Ship Cloaking",
    "Space Yard Ships",
    "Troops"
]
ministers_for_new_vehicles = false

    [settings.interface]
    auto_claim_colonized = true
    colonies_sort = [ 0, 0, 0, 0, 0 ]
    colonizable_markers = true
    confirm_delete_first_queue_item = true
    confirm_delete_intel = true
    confirm_delete_research = true
    confirm_end_turn = true
    confirm_scrap = true
    confirm_stellar_manipulation = true
    coordinate_location = true
    design_condensed = false
    design_to_hit = false
    designs_hide_obsolete = false
    designs_stats_view = false
    facility_markers = 0
    galaxy_grid_lines = true
    galaxy_warp_lines = true
    latest_components_only = false
    latest_construction_only = false
    log_filter = 0
    note_similar_abilities = true
    planet_names = false
    planets_no_systems_to_avoid = false
    planets_sort = [ 0, 0, 0, 0, 0 ]
    planets_tab = 0
    queues_shown = 15
    queues_sort = [ 0, 0, 0, 0, 0 ]
    queues_tab = 0
    replay_animate = true
    replay_fast = false
    replay_grid = false
    replay_view_rect = true
    ships_shown = 7
    ships_sort = [ 0, 0, 0, 0, 0 ]
    ships_tab = 0
    show_log_at_turn_start = true
    simulator_no_obsolete = false
    skip_damaged = false
    skip_in_fleets = false
    skip_under_construction = false
    stop_once_per_location = false
    system_grid = false
    warp_point_names = true

[[design]]
components = [ "Ion Drive", "Pulse Lance" ]
created = 3
hull = "Frigate"
mounts = [ "", "Heavy Mount" ]
name = "Picket"
strategy = 1
type = "Warship"

[[strategy]]
name = "Hold"
settings = [ [ "Range", "Close" ] ]
)";
    std::string const text = empireFileText(*rules, setup);
    EXPECT_EQ(text, expected);

    // Read back as the same empire but for what the file does not hold (a
    // neutral empire is a computer one), and written as the same text.
    LoadedEmpire const loaded = readAccepted(*rules, text);
    EXPECT_TRUE(loaded.warnings.empty());
    game::EmpireSetup back = setup;
    back.kind = game::kEmpireComputer;
    // The design from above is reused with id and owner as the reader leaves them, since the file
    // holds neither.
    design.id = -1;
    design.owner = game::EmpireId::none();
    back.designs = {design};
    EXPECT_EQ(loaded.setup, back);
    EXPECT_EQ(empireFileText(*rules, loaded.setup), text);
}

}  // namespace
}  // namespace vastrel::client::classic
