/*
 * Drives folder choice, section loading, style listing and the record cache against in-memory game
 * files that count how often a path is read. Most tests build a small set of files, load a race
 * and style pair, then judge by read counts which file supplied a section, or by comparison with
 * the built-in record that none did. The cache tests compare addresses rather than contents,
 * because two separate records can hold equal data. Two tests use the sample installation on disk
 * instead.
 */
#include "game/ai/data/ai_files.h"
#include "game/ai/data/race_ai_cache.h"
#include "game/ai/data/race_ai_load.h"

#include "../fake_game_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace vastrel::game::ai {
namespace {

using testing::FakeGameFiles;

// The smallest text that still counts as a section file: one record with one field. Name sets
// general.name but no anger value, so a loaded Anger file made of this text leaves the built-in
// anger values unchanged.
constexpr char const* kRecord = "*BEGIN*\nName := x\n*END*\n";

// The sets are partial on purpose. Defaults exist for Anger and Fleets, the Bold style has Fleets
// alone, Korvane has Anger and General, and Drifters has General alone, so each fallback leaves
// its own pattern of read counts. Adding a file here changes the counts expected in several tests.
std::shared_ptr<FakeGameFiles> installation(std::string const& identity) {
    auto files = std::make_shared<FakeGameFiles>(identity);
    files->add("Ai/Default_AI_Anger.txt", kRecord);
    files->add("Ai/Default_AI_Fleets.txt", kRecord);
    files->add("Ai/Bold/Bold_AI_Fleets.txt", kRecord);
    files->add("Pictures/Races/Korvane/Korvane_AI_Anger.txt", kRecord);
    files->add("Pictures/Races/Korvane/Korvane_AI_General.txt", kRecord);
    files->add("Pictures/RaceNeutral/Drifters/Drifters_AI_General.txt", kRecord);
    return files;
}

TEST(AiFiles, JoinGamePath) {
    EXPECT_EQ(joinGamePath("", "Ai"), "Ai");
    EXPECT_EQ(joinGamePath("Ai", "Bold"), "Ai/Bold");
}

TEST(AiFiles, FoldersOfARaceOrStyle) {
    auto const files = installation("folders");
    struct Case {
        char const* race;
        char const* style;
        // Empty means that no own folder was found, which leaves the default folder to serve the
        // sections.
        char const* own;
    };
    for (auto const& c : {
             // Blanks around the name and letter case are ignored, and the answer carries the
             // spelling of the listed folder. A style outranks the race: Korvane with bold gives
             // Ai/Bold. A style that isn't listed gives no folder at all, not the race's one.
             Case{"  KORVANE ", "", "Pictures/Races/Korvane"},
             Case{"drifters", "", "Pictures/RaceNeutral/Drifters"},
             Case{"Korvane", "bold", "Ai/Bold"},
             Case{"Korvane", "Missing", ""},
             Case{"", "", ""},
             // Names from other players' states reach only listed entries.
             Case{"../Races/Korvane", "", ""},
             Case{"Races/Korvane", "", ""},
             Case{"Korvane", "../Bold", ""},
         }) {
        auto const folders = chooseAiFolders(*files, c.race, c.style);
        EXPECT_EQ(folders.ai, "Ai");
        EXPECT_EQ(folders.own, c.own) << c.race << " / " << c.style;
    }
    EXPECT_EQ(findGameEntry(*files, "", "Ai", true, false), "");
    // The same name is found with the first flag false and not found with it true, so a match
    // depends on the flag as well as on the name.
    EXPECT_EQ(findGameEntry(*files, "Ai", "default_ai_anger.txt", false, false), "Ai/Default_AI_Anger.txt");
    EXPECT_EQ(findGameEntry(*files, "Ai", "default_ai_anger.txt", true, false), "");
}

TEST(AiFiles, SectionFileFirstInByteOrderAndEndingInTxt) {
    FakeGameFiles files("byte-order");
    // Both names fit the Fleets section when case is ignored. In byte order Z (0x5A) comes before
    // z (0x7A), so the upper-case file must win whatever order the files were added in.
    files.add("Ai/Own/z_ai_fleets.txt", kRecord);
    files.add("Ai/Own/Z_AI_FLEETS.TXT", kRecord);
    files.add("Ai/Own/x_ai_anger.txt.bak", kRecord);
    // Here the name that looks like a section file is a folder, so the search for General must
    // pass over it.
    files.add("Ai/Own/Sub_AI_General.txt/inner.txt", kRecord);
    files.add("Ai/default_ai_anger.txt", kRecord);
    files.add("Ai/other_ai_general.txt", kRecord);
    EXPECT_EQ(findAiSectionFile(files, "Ai/Own", "Fleets", ""), "Ai/Own/Z_AI_FLEETS.TXT");
    EXPECT_EQ(findAiSectionFile(files, "Ai/Own", "Anger", ""), "");
    EXPECT_EQ(findAiSectionFile(files, "Ai/Own", "General", ""), "");
    EXPECT_EQ(findAiSectionFile(files, "", "Anger", ""), "");
    // The prefix is compared without case too: Default_ accepts default_ai_anger.txt, while
    // other_ai_general.txt below lacks the prefix and gives nothing.
    EXPECT_EQ(findAiSectionFile(files, "Ai", "Anger", "Default_"), "Ai/default_ai_anger.txt");
    EXPECT_EQ(findAiSectionFile(files, "Ai", "General", "default_"), "");

    // The own folder's file first, else the default one; a file without a
    // record is none.
    files.add("Ai/Own/own_ai_politics.txt", "no records here\n");
    files.add("Ai/default_ai_politics.txt", kRecord);
    // The own folder holds just a .bak file for Anger, so the default file is read, once.
    EXPECT_TRUE(readSectionFile(files, "Ai", "Ai/Own", "Anger").has_value());
    EXPECT_EQ(files.reads("Ai/default_ai_anger.txt"), 1);
    // The file is chosen by its presence, not by its content. The own Politics file has no record,
    // yet the default one is not tried, as its read count of 0 shows.
    EXPECT_FALSE(readSectionFile(files, "Ai", "Ai/Own", "Politics").has_value());
    EXPECT_EQ(files.reads("Ai/default_ai_politics.txt"), 0);
    EXPECT_FALSE(readSectionFile(files, "Ai", "Ai/Own", "Speech").has_value());
}

TEST(AiLoad, AStyleHidesTheRacesOwnFiles) {
    auto const files = installation("style-hides");
    (void)loadRaceAiData(*files, "Korvane", "Bold");
    EXPECT_EQ(files->reads("Ai/Bold/Bold_AI_Fleets.txt"), 1);
    // Ai/Bold has no Anger file, so this section falls back to the default folder and skips
    // Korvane's own Anger file.
    EXPECT_EQ(files->reads("Ai/Default_AI_Anger.txt"), 1);
    EXPECT_EQ(files->reads("Ai/Default_AI_Fleets.txt"), 0);
    EXPECT_EQ(files->reads("Pictures/Races/Korvane/Korvane_AI_Anger.txt"), 0);
    EXPECT_EQ(files->reads("Pictures/Races/Korvane/Korvane_AI_General.txt"), 0);

    (void)loadRaceAiData(*files, "korvane", "");
    // Counts add up over both loads. These files stood at 0 after the first one, so a 1 here
    // belongs to the load without a style.
    EXPECT_EQ(files->reads("Pictures/Races/Korvane/Korvane_AI_Anger.txt"), 1);
    EXPECT_EQ(files->reads("Pictures/Races/Korvane/Korvane_AI_General.txt"), 1);
    EXPECT_EQ(files->reads("Ai/Default_AI_Fleets.txt"), 1);
}

TEST(AiLoad, UnsafeRaceNamesPlayWithTheDefaultFiles) {
    auto const files = installation("unsafe");
    auto const data = loadRaceAiData(*files, "../Races/Korvane", "");
    // The rejected name gives no own folder and there is no default General file, so the built-in
    // values remain.
    EXPECT_EQ(data.general, builtInRaceAiData().general);
    EXPECT_EQ(files->reads("Pictures/Races/Korvane/Korvane_AI_Anger.txt"), 0);
    EXPECT_EQ(files->reads("Ai/Default_AI_Anger.txt"), 1);
}

TEST(AiLoad, UnitReservePercent) {
    struct Case {
        char const* text;
        std::int32_t percent;
        bool invalid;
    };
    // A plus sign, letter case and doubled blanks in the key are accepted. A number too large for
    // 32 bits is clamped to 2147483647 and is not invalid, whereas 5% is invalid and gives 0. A
    // missing key gives 0 without the invalid flag, so 0 alone doesn't tell the two apart.
    for (auto const& c : {
             Case{"Percentage of Resources To Reserve For Unit Construction := +5\n", 5, false},
             Case{"percentage of resources  to reserve for unit construction := 12\n", 12, false},
             Case{"Percentage of Resources To Reserve For Unit Construction := 5%\n", 0, true},
             Case{"Percentage of Resources To Reserve For Unit Construction := 99999999999\n", 2147483647, false},
             Case{"Other := 5\n", 0, false},
         }) {
        FakeGameFiles files("reserve");
        files.add("Ai/Default_AI_Construction_Units.txt", std::string("*BEGIN*\n") + c.text + "*END*\n");
        auto const data = loadRaceAiData(files, "", "");
        EXPECT_TRUE(data.unitsFileFound) << c.text;
        EXPECT_EQ(data.unitReservePercent, c.percent) << c.text;
        EXPECT_EQ(data.unitsInvalid, c.invalid) << c.text;
    }
    FakeGameFiles none("reserve-none");
    EXPECT_FALSE(loadRaceAiData(none, "Korvane", "").unitsFileFound);
}

TEST(AiLoad, SectionFilesReplaceTheirMembersAndSetTheFlags) {
    FakeGameFiles files("sections");
    files.add("Ai/Default_AI_Research.txt",
              "*BEGIN*\nAI State := Attack\nTech Area Name := Arms\nTech Area Level := high\n*END*\n");
    files.add("Ai/Default_AI_Construction_Units.txt",
              "*BEGIN*\nColony Type := Mining Colony\nNum Queue Entries := three\n*END*\n");
    files.add("Ai/Default_AI_Construction_Vehicles.txt", "*BEGIN*\nAI State := none\n*END*\n");
    files.add("Ai/Default_AI_Speech.txt", "*BEGIN*\nNumber of Send Gift := 1\nSend Gift 1 := Take it\n*END*\n");
    files.add("Ai/Default_AI_Strategies.txt", "*BEGIN*\nName := Hold\nRange := Max\n*END*\n");
    auto const data = loadRaceAiData(files, "", "");
    ASSERT_EQ(data.research.size(), 1u);
    // The level "high" is no number. The record is still kept, and the flag alone tells of the bad
    // value.
    EXPECT_TRUE(data.researchInvalid);
    EXPECT_TRUE(data.unitsInvalid);
    // The count "three" can't be read, so the plan stays with its colony type and an empty item
    // list.
    EXPECT_EQ(data.unitPlans, (std::vector<UnitPlan>{{"Mining Colony", {}}}));
    // A list section read from a file replaces the built-in list, even empty.
    EXPECT_TRUE(data.vehiclePlans.empty());
    EXPECT_EQ(data.facilityPlans, builtInRaceAiData().facilityPlans);
    // Fatal on failure, because the next check dereferences the pointer.
    ASSERT_NE(data.speech("Send Gift"), nullptr);
    EXPECT_EQ(*data.speech("Send Gift"), (std::vector<std::string>{"Take it"}));
    EXPECT_EQ(data.strategies.size(), 1u);

    // Speech differs from the vehicle list above: a file that yields no texts leaves the built-in
    // texts in place.
    FakeGameFiles noTexts("sections-no-texts");
    noTexts.add("Ai/Default_AI_Speech.txt", "*BEGIN*\nNumber of Send Gift := 1\n*END*\n");
    EXPECT_EQ(loadRaceAiData(noTexts, "", "").speechTexts, builtInRaceAiData().speechTexts);
}

TEST(AiLoad, FromTheSampleInstallation) {
    auto const data = loadRaceAiDataFromFolder(VASTREL_TEST_DATA "/classic", "Thessari", "");
    EXPECT_EQ(data.general.name, "Thessari");
    EXPECT_EQ(data.general.culture, "Scholarly");
    EXPECT_EQ(data.settings.personalityGroup, 1);
    EXPECT_EQ(data.settings.maxResearchPoints, 5000);
    EXPECT_EQ(data.settings.maxMaintenancePercent, 80);
    EXPECT_EQ(data.fleets.divisions, (std::vector<FleetDivision>{{10, 0, 2}, {1000000, 0, 5}}));
    EXPECT_EQ(data.fleets.defaultFormation, "Wedge");
    // Fatal on failure, since the next line indexes the second entry.
    ASSERT_EQ(data.research.size(), 2u);
    EXPECT_EQ(data.research[1].techAreaName, "Orbital Yards");
    EXPECT_FALSE(data.researchInvalid);
    // Sections without a file keep the built-in values.
    EXPECT_EQ(data.anger, builtInRaceAiData().anger);
    EXPECT_EQ(data.politics, builtInRaceAiData().politics);
    EXPECT_EQ(data.vehiclePlans, builtInRaceAiData().vehiclePlans);
}

TEST(MinisterStyles, SampleInstallation) {
    auto const files = ruleset::makeInstallGameFiles(VASTREL_TEST_DATA "/classic", {});
    EXPECT_EQ(installedMinisterStyles(files.get()), (std::vector<std::string>{"Bold", "Cautious"}));
    EXPECT_TRUE(installedMinisterStyles(nullptr).empty());
    EXPECT_TRUE(installedMinisterStyles(ruleset::Ruleset{}).empty());
}

TEST(MinisterStyles, OnlyFoldersHoldingAiFilesSortedWithoutCase) {
    FakeGameFiles files("styles");
    // Sorting ignores case, so alpha precedes both zetas, though plain byte order would put Zeta
    // first. The two spellings stay separate styles, with Zeta ahead of zeta.
    files.add("AI/zeta/zeta_ai_fleets.txt", kRecord);
    files.add("AI/Zeta/Zeta_ai_fleets.txt", kRecord);
    files.add("AI/alpha/A_AI_General.txt", kRecord);
    files.add("AI/Notes/readme.txt", kRecord);
    // The AI file lies one level too deep to make Nested a style. Nested2 fails as well, because
    // its x_ai_anger.txt is a folder.
    files.add("AI/Nested/Inner/x_ai_anger.txt", kRecord);
    files.add("AI/Nested2/x_ai_anger.txt/inner.txt", kRecord);
    files.add("AI/loose_ai_anger.txt", kRecord);
    EXPECT_EQ(installedMinisterStyles(&files), (std::vector<std::string>{"alpha", "Zeta", "zeta"}));
    FakeGameFiles noAi("styles-none");
    noAi.add("Pictures/Races/A/a_ai_anger.txt", kRecord);
    EXPECT_TRUE(installedMinisterStyles(&noAi).empty());
}

TEST(AiCache, WithoutGameFilesTheBuiltInRecordItself) {
    EXPECT_EQ(&raceAiData(ruleset::Ruleset{}, "Korvane", "Bold"), &builtInRaceAiData());
    EXPECT_EQ(&raceAiData(nullptr, "", ""), &builtInRaceAiData());
}

TEST(AiCache, SpellingsOfOneRaceShareARecordLoadedOnce) {
    auto const files = installation("cache-spellings");
    auto const& first = raceAiData(files, "Korvane", "");
    int const reads = files->totalReads();
    // Without this check, the equal read counts below would also hold if nothing had ever been
    // read.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(&raceAiData(files, "  KORVANE\t", ""), &first);
    EXPECT_EQ(files->totalReads(), reads);

    // Same style, two races: two entries alike.
    auto const& a = raceAiData(files, "Korvane", "Bold");
    auto const& b = raceAiData(files, "Drifters", "Bold");
    // The race stays part of the key even when the style hides its files, so equal contents still
    // live at two addresses.
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a, b);
}

TEST(AiCache, SeparatorsInNamesGiveTwoRecords) {
    auto const files = installation("cache-separators");
    // Joining race and style with a bar would give "a|b|" for both pairs and hand one race the
    // other's record.
    EXPECT_NE(&raceAiData(files, "a|b", ""), &raceAiData(files, "a", "b|"));
}

TEST(AiCache, EmpireRaceAndStyle) {
    ruleset::Ruleset rules;
    auto const files = installation("cache-empire");
    rules.gameFiles = files;
    Empire empire;
    empire.race.name = "Korvane";
    empire.minister_style = "Bold";
    EXPECT_EQ(&raceAiDataFor(rules, empire), &raceAiData(files, "Korvane", "Bold"));
    // The flag overrides minister_style, which still holds Bold, so the lookup is the one with an
    // empty style.
    empire.use_race_style = 1;
    EXPECT_EQ(&raceAiDataFor(rules, empire), &raceAiData(files, "Korvane", ""));
}

TEST(AiCache, TwoThreadsTwoKeysEachFileReadOnce) {
    auto const files = installation("cache-threads");
    std::atomic<RaceAiData const*> seen[2][2] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        // The loop counter is captured by value because it changes while the threads run. Each
        // thread writes its own row of seen.
        threads.emplace_back([&, t] {
            for (int k = 0; k < 2; ++k) seen[t][k] = &raceAiData(files, k == 0 ? "Korvane" : "Drifters", "");
        });
    }
    // Both threads must end before the slots and the read counts are checked.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(seen[0][0].load(), seen[1][0].load());
    EXPECT_EQ(seen[0][1].load(), seen[1][1].load());
    EXPECT_EQ(files->reads("Pictures/Races/Korvane/Korvane_AI_General.txt"), 1);
    EXPECT_EQ(files->reads("Pictures/RaceNeutral/Drifters/Drifters_AI_General.txt"), 1);
    // Read once for each of the two races, as neither has a Fleets file of its own. Records don't
    // share what they load from a default file.
    EXPECT_EQ(files->reads("Ai/Default_AI_Fleets.txt"), 2);
    EXPECT_EQ(seen[0][0].load()->general.name, "x");
    EXPECT_EQ(seen[0][0].load()->anger, builtInRaceAiData().anger);
}

}  // namespace
}  // namespace vastrel::game::ai
