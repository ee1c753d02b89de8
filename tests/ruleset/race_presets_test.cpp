// The ready-made races of an installation, read from its race folders.

#include "ruleset/race_presets.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

namespace vastrel::game {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

using Texts = std::vector<std::string>;

// Builds the text of a race file by putting the given lines between the section markers, for tests
// that write race folders into a temporary installation and load them as presets. A preset takes
// its texts and its tiers of characteristics and traits from the general file and its personality
// group from the settings file. Two more helpers reduce the result to what a test compares: the
// folder names in order, or the tiers of a single race. The last test reads the sample
// installation instead, by path and through its game files.
std::string general(std::initializer_list<std::string_view> lines) {
    std::string text = "*BEGIN*\n";
    for (std::string_view line : lines) (text += line) += '\n';
    return text + "*END*\n";
}

// The order of the presets is kept, so comparing the names also checks the sorting.
std::vector<std::string> folderNames(std::vector<RacePreset> const& presets) {
    std::vector<std::string> names;
    for (RacePreset const& preset : presets) names.push_back(preset.folder);
    return names;
}

TEST(RacePresets, EveryFieldOfTheGeneralAndSettingsFiles) {
    TempFolder temp;
    temp.write("Pictures/Races/Korvane/Korvane_AI_General.txt",
               general({
                   "Name := Korvane",
                   "Description := Warriors.",
                   "Empire Name := Korvane Dominion",
                   "Empire Type := Dominion",
                   "Emperor Name := Dorran Vale",
                   "Emperor Title := High Regent",
                   "Biological Description := Scaled.",
                   "Society Description := Ranked.",
                   "General History Description := Clans.",
                   "Demeanor := Aggressive",
                   "Culture := Martial",
                   "Happiness Type := Belligerent",
                   "Planet Type := Rock",
                   "Atmosphere := Carbon Dioxide",
                   "Design Name File := Korvane.txt",
                   "Race Opt 1 Num Characteristics := 2",
                   "Race Opt 1 Characteristic 1 Type := Physical Strength",
                   "Race Opt 1 Characteristic 1 Amount := +120",
                   "Race Opt 1 Characteristic 2 Type := Aggressiveness",
                   "Race Opt 1 Characteristic 2 Amount := 12.5",
                   "Race Opt 1 Num Advanced Traits := 1",
                   "Race Opt 1 Adv Trait 1 := Born Soldiers",
               }));
    // The group comes from this second file; the general file above has no such field.
    temp.write("Pictures/Races/Korvane/Korvane_AI_Settings.txt", general({"Personality Group := 2"}));

    std::vector<RacePreset> const presets = loadRacePresets(temp.path());
    ASSERT_EQ(presets.size(), 1u);
    RacePreset expected;
    expected.folder = "Korvane";
    expected.name = "Korvane";
    expected.description = "Warriors.";
    expected.empireName = "Korvane Dominion";
    expected.empireType = "Dominion";
    expected.emperorName = "Dorran Vale";
    expected.emperorTitle = "High Regent";
    expected.biologicalDescription = "Scaled.";
    expected.societyDescription = "Ranked.";
    expected.historyDescription = "Clans.";
    expected.demeanor = "Aggressive";
    expected.culture = "Martial";
    expected.happinessType = "Belligerent";
    expected.planetType = "Rock";
    expected.atmosphere = "Carbon Dioxide";
    expected.designNameFile = "Korvane.txt";
    // One tier with two characteristics and one trait. "+120" is read as 120, but "12.5" is not a
    // whole number and gives 0, not 12.
    expected.tiers = {{{{"Physical Strength", 120}, {"Aggressiveness", 0}}, {"Born Soldiers"}}};
    expected.personalityGroup = 2;
    // Comparing whole presets means that a field added to the type and its comparison has to be
    // set above if the loader fills it.
    EXPECT_EQ(presets[0], expected);
}

TEST(RacePresets, FoldersInAnyCaseAndRacesInByteOrderNeutralLast) {
    TempFolder temp;
    // The neutral race is written first, so its last place in the result cannot come from the
    // order of creation.
    temp.write("PICTURES/raceneutral/Drifters/drifters_ai_general.txt", general({"Name := Same"}));
    temp.write("PICTURES/races/alpha/alpha_AI_General.txt", general({"Name := Same"}));
    temp.write("PICTURES/races/Zeta/Zeta_AI_GENERAL.TXT", general({"Name := Zeta"}));
    temp.write("PICTURES/races/Zeta/Zeta_AI_SETTINGS.TXT", general({"Personality Group := 3"}));

    std::vector<RacePreset> const presets = loadRacePresets(temp.path());
    // In byte order "Z" comes before "a", so "Zeta" precedes "alpha". "Drifters" would come first
    // by that rule, but neutral races follow all the others.
    EXPECT_EQ(folderNames(presets), (Texts{"Zeta", "alpha", "Drifters"}));
    ASSERT_EQ(presets.size(), 3u);
    EXPECT_EQ(presets[0].personalityGroup, 3);
    EXPECT_FALSE(presets[1].neutral);
    EXPECT_TRUE(presets[2].neutral);
    // Two races may share a name; the folder is what tells them apart.
    EXPECT_EQ(presets[1].name, presets[2].name);
}

TEST(RacePresets, FoldersWithoutAUsableGeneralFileGiveNone) {
    TempFolder temp;
    temp.write("Pictures/Races/OnlySettings/OnlySettings_AI_Settings.txt", general({"Personality Group := 1"}));
    // This file has text but no data section, and the next one has a section without a record;
    // neither gives a preset.
    temp.write("Pictures/Races/NoRecord/NoRecord_AI_General.txt", "Just a line\n");
    temp.write("Pictures/Races/Empty/Empty_AI_General.txt", "*BEGIN*\n*END*\n");
    // One record with any field is enough, even without a name.
    temp.write("Pictures/Races/Good/Good_AI_General.txt", general({"Description := Fine"}));
    std::vector<RacePreset> const presets = loadRacePresets(temp.path());
    EXPECT_EQ(folderNames(presets), Texts{"Good"});
    ASSERT_EQ(presets.size(), 1u);
    // No "Name": named after its folder; no settings file: group 0.
    EXPECT_EQ(presets[0].name, "Good");
    EXPECT_EQ(presets[0].personalityGroup, 0);
}

TEST(RacePresets, TheFirstGeneralFileInSortedOrderIsUsed) {
    TempFolder temp;
    // The file that sorts second is written first, so picking the first one written would give
    // "Second".
    temp.write("Pictures/Races/Twice/b_ai_general.txt", general({"Name := Second"}));
    temp.write("Pictures/Races/Twice/a_ai_general.txt", general({"Name := First"}));
    std::vector<RacePreset> const presets = loadRacePresets(temp.path());
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].name, "First");
}

TEST(RacePresets, NoPicturesFolderNoPresets) {
    TempFolder temp;
    // The installation has data but no race pictures, which is an empty result and not a failure.
    temp.write("Data/TechArea.txt", "*BEGIN*\n*END*\n");
    EXPECT_TRUE(loadRacePresets(temp.path()).empty());
}

// Writes one race with the given lines and returns its tiers. They are copied out, so they stay
// valid after the temporary folder is gone.
std::vector<RacePresetTier> tiersOf(std::initializer_list<std::string_view> lines) {
    TempFolder temp;
    temp.write("Pictures/Races/Test/Test_AI_General.txt", general(lines));
    std::vector<RacePreset> const presets = loadRacePresets(temp.path());
    // This cannot be an ASSERT, which returns without a value and so does not compile in a
    // function that returns one. The next line therefore handles an empty list itself.
    EXPECT_EQ(presets.size(), 1u);
    return presets.empty() ? std::vector<RacePresetTier>{} : presets[0].tiers;
}

TEST(RacePresets, EmptyOptionsAreLeftOut) {
    // The single tier is option 2, so a tier's index is not its option number. Option 1 counts 0,
    // and the -4 and "many" of option 3 count as nothing. The second characteristic of option 2 is
    // announced but not written, and stays as an empty entry with amount 0.
    std::vector<RacePresetTier> const expected = {{{{"Happiness", 90}, {"", 0}}, {}}};
    EXPECT_EQ(tiersOf({
                  "Name := Test",
                  "Race Opt 1 Num Characteristics := 0",
                  "Race Opt 2 Num Characteristics := 2",
                  "Race Opt 2 Characteristic 1 Type := Happiness",
                  "Race Opt 2 Characteristic 1 Amount := 90",
                  "Race Opt 3 Num Characteristics := -4",
                  "Race Opt 3 Num Advanced Traits := many",
              }),
              expected);
}

TEST(RacePresets, OnlyPresentTraitsAreKept) {
    // Three traits are announced: the first is absent and the third is empty, so just the second
    // is kept. Unlike characteristics, traits leave no blank entries, and a single trait is enough
    // to keep the tier.
    std::vector<RacePresetTier> const expected = {{{}, {"Second Trait"}}};
    EXPECT_EQ(tiersOf({
                  "Name := Test",
                  "Race Opt 1 Num Advanced Traits := 3",
                  "Race Opt 1 Adv Trait 2 := Second Trait",
                  "Race Opt 1 Adv Trait 3 :=",
              }),
              expected);
}

TEST(RacePresets, CountsFarBeyondTheFieldsReadOnlyWhatIsThere) {
    std::vector<RacePresetTier> const tiers = tiersOf({
        "Name := Test",
        "Race Opt 1 Num Characteristics := 2000000000",
        "Race Opt 1 Characteristic 1 Type := Luck",
        "Race Opt 1 Characteristic 1 Amount := 110",
        "Race Opt 1 Num Advanced Traits := 2000000000",
        "Race Opt 1 Adv Trait 1 := Lucky",
        "Race Opt 2 Num Characteristics := 2000000000",
        "Race Opt 2 Characteristic 1999999999 Type := Far",
    });
    ASSERT_EQ(tiers.size(), 2u);
    // Read up to one past the last item written...
    EXPECT_EQ(tiers[0], (RacePresetTier{{{"Luck", 110}, {"", 0}}, {"Lucky"}}));
    // ...and never further than one past the record's fields.
    EXPECT_EQ(tiers[1].characteristics.size(), 9u);
}

TEST(RacePresets, TheSampleInstallationThroughItsGameFiles) {
    fs::path const classic = fs::path(VASTREL_TEST_DATA) / "classic";
    // The returned pointer is dereferenced in the call itself; the temporary lives until the full
    // expression ends, which covers the load.
    std::vector<RacePreset> const presets = loadRacePresets(*ruleset::makeInstallGameFiles(classic, fs::path()));
    // The three races are in byte order and the neutral "Drifters" follows them.
    EXPECT_EQ(folderNames(presets), (Texts{"Korvane", "Thessari", "Ulmari", "Drifters"}));
    ASSERT_EQ(presets.size(), 4u);
    EXPECT_EQ(presets[0].tiers.size(), 3u);
    EXPECT_EQ(presets[0].personalityGroup, 2);
    // Thessari's third option is empty, so it has two tiers.
    EXPECT_EQ(presets[1].tiers.size(), 2u);
    EXPECT_EQ(presets[2].name, "Ulmari Collective");
    ASSERT_EQ(presets[2].tiers.size(), 3u);
    // A tier can have characteristics and no traits.
    EXPECT_EQ(presets[2].tiers[0], (RacePresetTier{{{"Reproduction", 90}, {"Mining Aptitude", 95}}, {}}));
    EXPECT_EQ(presets[2].tiers[1].traits, Texts{"Deep Miners"});
    EXPECT_TRUE(presets[3].neutral);
    EXPECT_EQ(presets[3].tiers.size(), 1u);
    // Loading by path must give the same presets as loading through the game files.
    EXPECT_EQ(loadRacePresets(classic), presets);
}

}  // namespace
}  // namespace vastrel::game
