// The classic scenario files: found beside a path or in the scenario folder,
// read with every problem kept, listed, and paged through.
#include "client/classic/session/classic_scenario.h"

#include "client/sample_game.h"

#include "game/rules/rules.h"
#include "mods/package.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using vastrel::test::TempFolder;

std::string const kSettings = "*BEGIN*\nName := Gold Rush\nDescription := Dig fast\nStarting Game := rush.gam\n*END*\n";

std::string page(std::string const& fields) { return "*BEGIN*\n" + fields + "*END*\n"; }

// The players are parted once by a comma and once by a bare space, and both must read as
// separators: "1, 2 3" becomes 1, 2 and 3. Image stays the last field because the picture test
// cuts this text at "Image" and adds its own.
std::string const kPage =
    "ID := 1\nSeries := 1\nSegment := 1\nTurn := 3\nFor Players := 1, 2 3\nText Title := Welcome\n"
    "Text Number of Paragraphs := 1\nText Paragraph 1 := Hello\nImage := intro.bmp\n";

class ClassicScenarioFiles : public ::testing::Test {
protected:
    TempFolder folder;
    // Must be declared after the temporary folder: members are initialised in order of
    // declaration, and this one reads the folder's path.
    fs::path scenarios = folder.path() / "Scenarios";

    void SetUp() override { fs::create_directories(scenarios); }

    // Runs the text reader alone on a string, with no file on disk. The file name passed in is
    // what the expected errors start with, so changing it changes every one of them.
    ClassicScenario textOnly(std::string const& text) const {
        ClassicScenario scenario;
        readScenarioText(text, "Rush_Text.txt", scenario);
        return scenario;
    }
    ClassicScenario settingsOnly(std::string const& text) const {
        ClassicScenario scenario;
        readScenarioSettings(text, "Rush_Settings.txt", scenario);
        return scenario;
    }
};

TEST_F(ClassicScenarioFiles, AScenarioReadsWholeFromTheScenarioFolder) {
    // The file name differs in case from the "_Settings.txt" form on purpose. It must still be
    // found, and the path kept in the scenario must be the spelling on disk.
    folder.write("Scenarios/rush_settings.TXT", kSettings);
    // The line ahead of the first marker is skipped, and blank lines part the records. Two blank
    // lines in a row must not yield an empty page between the two, so exactly two pages come out.
    folder.write("Scenarios/Rush_Text.txt", "A line before the records.\n*BEGIN*\n" + kPage + "\n\n" + kPage + "*END*\n");
    ClassicScenario const scenario = loadClassicScenario("Rush", scenarios);
    EXPECT_TRUE(scenario.readWithoutErrors()) << scenarioErrorsText(scenario);
    EXPECT_EQ(scenario.title, "Gold Rush");
    EXPECT_EQ(scenario.description, "Dig fast");
    EXPECT_EQ(scenario.startingGame, "rush.gam");
    EXPECT_EQ(scenario.settingsPath, scenarios / "rush_settings.TXT");
    ASSERT_EQ(scenario.pages.size(), 2u);
    ScenarioPage const& first = scenario.pages[0];
    EXPECT_EQ(first.players, (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(first.turn, 3);
    EXPECT_EQ(first.title, "Welcome");
    EXPECT_EQ(first.paragraphs, (std::vector<std::string>{"Hello"}));
    // The image name comes back with the scenario folder's name in front, joined by a forward
    // slash, although the field holds just "intro.bmp".
    EXPECT_EQ(scenarioImageName(first), "Scenarios/intro.bmp");
    EXPECT_EQ(scenarioErrorsText(scenario), "");
}

TEST_F(ClassicScenarioFiles, APathLooksBesideItselfFirstAndABareNameOnlyInTheFolder) {
    folder.write("elsewhere/Rush_Settings.txt", "*BEGIN*\nName := Beside\nStarting Game := a.gam\n*END*\n");
    folder.write("Scenarios/Rush_Settings.txt", kSettings);
    folder.write("Scenarios/Rush_Text.txt", page(kPage));
    // A name with a folder in it is searched for beside itself first. The two settings files carry
    // different titles, "Beside" and "Gold Rush", so the title tells which one was read.
    std::string const path = (folder.path() / "elsewhere" / "Rush").string();
    ClassicScenario const beside = loadClassicScenario(path, scenarios);
    EXPECT_EQ(beside.title, "Beside");
    // The text file is not beside the path: the scenario folder's is used.
    EXPECT_EQ(beside.textPath, scenarios / "Rush_Text.txt");
    // The two files are looked up independently, so taking one from each folder is no error.
    EXPECT_TRUE(beside.readWithoutErrors()) << scenarioErrorsText(beside);

    ClassicScenario const missing = loadClassicScenario("Nowhere", scenarios);
    ASSERT_EQ(missing.settingsErrors.size(), 1u);
    EXPECT_EQ(missing.settingsErrors[0], (scenarios / "Nowhere_Settings.txt").string() +
                                             " was found neither there nor in the scenario folder " +
                                             scenarios.string());
    // The path is filled in even when nothing was found, and the heading of the error text takes
    // its file name from the same name.
    EXPECT_EQ(missing.settingsPath, scenarios / "Nowhere_Settings.txt");
    ASSERT_EQ(missing.textErrors.size(), 1u);
    // Settings errors come before text errors. Each group has a heading with the file name, then
    // its errors indented by two spaces, and no newline ends the text.
    EXPECT_EQ(scenarioErrorsText(missing),
              "Scenario Settings Errors: Nowhere_Settings.txt\n  " + missing.settingsErrors[0] +
                  "\nScenario Text Errors: Nowhere_Text.txt\n  " + missing.textErrors[0]);
}

TEST_F(ClassicScenarioFiles, SettingsTakeTheFirstRecordAndNeedAStartingGame) {
    struct Case {
        char const* text;
        char const* startingGame;
        std::vector<std::string> errors;
    };
    // A blank line ends the first record, so "two.gam" is passed over without an error. A field
    // that is there but empty and a field that is absent get different messages, and both leave
    // the starting game empty. Fields outside the markers do not count, so the fourth case reports
    // the same as an empty pair of markers.
    std::vector<Case> const cases = {
        {"*BEGIN*\nStarting Game := one.gam\n\nStarting Game := two.gam\n*END*\n", "one.gam", {}},
        {"*BEGIN*\nName := N\nStarting Game :=\n*END*\n", "",
         {"Rush_Settings.txt:2 [N]: 'Starting Game' names no file"}},
        {"*BEGIN*\nName := N\n*END*\n", "", {"Rush_Settings.txt:2 [N]: missing field 'Starting Game'"}},
        {"Name := N\n", "", {"Rush_Settings.txt: no record between *BEGIN* and *END*"}},
        {"*BEGIN*\n*END*\n", "", {"Rush_Settings.txt: no record between *BEGIN* and *END*"}},
    };
    for (Case const& c : cases) {
        ClassicScenario const scenario = settingsOnly(c.text);
        EXPECT_EQ(scenario.startingGame, c.startingGame) << c.text;
        EXPECT_EQ(scenario.settingsErrors, c.errors) << c.text;
    }
}

TEST_F(ClassicScenarioFiles, PagesKeepEveryProblemAndReadOn) {
    struct Case {
        char const* what;
        std::string fields;
        std::vector<std::string> errors;
    };
    std::string const base = "Series := 1\nSegment := 1\nTurn := 2\nFor Players := 1\nText Title := T\n";
    std::vector<Case> const cases = {
        {"negative turn", "Series := 1\nSegment := 1\nTurn := -4\nFor Players := 1\nText Title := T\n"
                          "Text Number of Paragraphs := 0\n",
         {"Rush_Text.txt:2 [1]: 'Turn' cannot be negative"}},
        {"a semicolon joins two items",
         "Series := 1\nSegment := 1\nTurn := 2\nFor Players := 1;2 256 x\nText Title := T\n"
         "Text Number of Paragraphs := 0\n",
         {"Rush_Text.txt:2 [1]: 'For Players' should list player numbers, not '1;2'",
          "Rush_Text.txt:2 [1]: 'For Players' should list player numbers, not '256'",
          "Rush_Text.txt:2 [1]: 'For Players' should list player numbers, not 'x'"}},
        {"negative paragraphs", base + "Text Number of Paragraphs := -1\n",
         {"Rush_Text.txt:2 [1]: 'Text Number of Paragraphs' cannot be negative"}},
        {"a bad whole number", base + "ID := seven\nText Number of Paragraphs := 0\n",
         {"Rush_Text.txt:7: 'ID' should be a whole number, not 'seven'"}},
    };
    for (Case const& c : cases) {
        ClassicScenario const scenario = textOnly(page(c.fields));
        EXPECT_EQ(scenario.textErrors, c.errors) << c.what;
        // A bad field does not cost the page: it is still added, whatever was reported about it.
        EXPECT_EQ(scenario.pages.size(), 1u) << c.what;
    }
    ClassicScenario const negative = textOnly(page(cases[0].fields));
    // The refused -4 is not kept; the turn reads as 0.
    EXPECT_EQ(negative.pages[0].turn, 0);
    ClassicScenario const players = textOnly(page(cases[1].fields));
    // None of the three items was a valid player number, so the page is left for nobody.
    EXPECT_TRUE(players.pages[0].players.empty());

    // Without markers the text file is in error, but markers with nothing between them are
    // accepted as a scenario without pages. The settings file differs here: there, empty markers
    // are an error.
    ClassicScenario const none = textOnly("Series := 1\n");
    EXPECT_EQ(none.textErrors, (std::vector<std::string>{"Rush_Text.txt: no records between *BEGIN* and *END*"}));
    ClassicScenario const empty = textOnly("*BEGIN*\n*END*\n");
    EXPECT_TRUE(empty.pages.empty());
    EXPECT_TRUE(empty.textErrors.empty());
}

TEST_F(ClassicScenarioFiles, ParagraphsFollowTheirCountAndAHugeCountIsReportedOnce) {
    std::string const base = "Series := 1\nSegment := 1\nTurn := 2\nFor Players := 1\nText Title := T\n";
    // The count fixes the length of the list, and a missing paragraph leaves an empty string, so
    // paragraph 2 stays at index 1 instead of moving up. The unknown field is ignored without an
    // error.
    ClassicScenario const gaps =
        textOnly(page(base + "Text Number of Paragraphs := 3\nText Paragraph 2 := Middle\nUnknown Field := x\n"));
    ASSERT_EQ(gaps.pages.size(), 1u);
    EXPECT_EQ(gaps.pages[0].paragraphs, (std::vector<std::string>{"", "Middle", ""}));
    EXPECT_EQ(gaps.textErrors, (std::vector<std::string>{"Rush_Text.txt:2 [1]: missing field 'Text Paragraph 1'",
                                                         "Rush_Text.txt:2 [1]: missing field 'Text Paragraph 3'"}));

    // The count is the largest signed 32-bit number and no paragraph follows. A reader that made
    // an entry or an error for each would run out of memory, so the checks set only upper bounds.
    ClassicScenario const huge = textOnly(page(base + "Text Number of Paragraphs := 2147483647\n"));
    ASSERT_EQ(huge.pages.size(), 1u);
    EXPECT_LE(huge.pages[0].paragraphs.size(), 1u);
    EXPECT_LE(huge.textErrors.size(), 2u);
}

TEST_F(ClassicScenarioFiles, AnImageOfNoneOrOneThatLeavesTheFolderShowsNoPicture) {
    // No name comes back for an empty image, for "None" in any case, or for a path that could lead
    // out of the folder. "a/../../b.bmp" goes down one level and up two, so looking at its first
    // part would not be enough. Rooted paths and drive letters are refused with either kind of
    // slash.
    for (char const* image : {"", "None", "nOnE", "../secret.bmp", "a/../../b.bmp", "/etc/x.bmp", "\\x.bmp",
                              "C:x.bmp", "c:\\x.bmp"}) {
        ScenarioPage page;
        page.image = image;
        EXPECT_FALSE(scenarioImageName(page)) << image;
    }
    ScenarioPage nested;
    nested.image = "maps/one.bmp";
    EXPECT_EQ(scenarioImageName(nested), "Scenarios/maps/one.bmp");
    // Here the reader itself clears the word, so the page's field is already empty before any
    // image name is asked for.
    EXPECT_TRUE(textOnly(page(kPage.substr(0, kPage.find("Image")) + "Image := NONE\n")).pages[0].image.empty());
}

TEST_F(ClassicScenarioFiles, ListingTakesSettingsFilesInAnyCaseSortedWithoutCase) {
    folder.write("Scenarios/tutorial_settings.txt", "");
    folder.write("Scenarios/Tutorial_SETTINGS.TXT", "");
    // Nothing is left of this name once the ending is taken off, so it is not listed. Neither are
    // the text file and the folder that is named like a settings file, which leaves four names.
    folder.write("Scenarios/_Settings.txt", "");
    folder.write("Scenarios/beta_Settings.txt", "");
    folder.write("Scenarios/Alpha_Settings.txt", "");
    folder.write("Scenarios/Alpha_Text.txt", "");
    fs::create_directories(scenarios / "Dir_Settings.txt");
    std::vector<std::string> const names = listClassicScenarios(scenarios);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "Alpha");
    EXPECT_EQ(names[1], "beta");
    // Names equal but for case sit together, in either order.
    EXPECT_TRUE((names[2] == "tutorial" && names[3] == "Tutorial") || (names[2] == "Tutorial" && names[3] == "tutorial"));
    EXPECT_TRUE(isClassicTutorial(names[2]));
    // Only the part after the last slash of either kind is compared, without regard to case. It
    // must match whole, so "tutorial2" is not the tutorial.
    EXPECT_TRUE(isClassicTutorial("some/where\\TUTORIAL"));
    EXPECT_FALSE(isClassicTutorial("tutorial2"));
    // A missing folder and an empty path both give an empty list rather than an exception.
    EXPECT_TRUE(listClassicScenarios(folder.path() / "missing").empty());
    EXPECT_TRUE(listClassicScenarios({}).empty());
}

TEST_F(ClassicScenarioFiles, TheStartingGameIsFoundInAnyCaseBesideTheScenario) {
    folder.write("Scenarios/RUSH.GAM", "x");
    ClassicScenario scenario;
    scenario.folder = scenarios;
    // The folder part, written with a backslash, is dropped, and only "rush.gam" is looked for
    // beside the scenario. The answer has the spelling on disk.
    scenario.startingGame = "Games\\rush.gam";
    EXPECT_EQ(scenarioStartingGame(scenario), scenarios / "RUSH.GAM");
    // A file that is not there still gives the path where it was expected, so the result alone
    // does not prove that the game exists.
    scenario.startingGame = "gone.gam";
    EXPECT_EQ(scenarioStartingGame(scenario), scenarios / "gone.gam");

    // This test writes no scenario of that name, so the tutorial flag follows from the name alone.
    // The name keeps its folder, which a later load needs to look beside it.
    ScenarioStart const start = classicScenarioStart((scenarios / "Tutorial").string());
    EXPECT_TRUE(start.scenario);
    EXPECT_TRUE(start.tutorial);
    EXPECT_EQ(start.name, (scenarios / "Tutorial").string());
}

TEST_F(ClassicScenarioFiles, TheLastClassicModWithTheFolderWinsOverTheInstallation) {
    auto const& rules = *testing::sharedSampleRules();
    // With no mod and no such folder in the installation the answer is an empty path. The next
    // check asks for "data" and gets "Data", so case is ignored here too.
    EXPECT_EQ(classicFolder(rules, {}, "Scenarios"), fs::path());
    EXPECT_EQ(classicFolder(rules, {}, "data"), rules.installFolder / "Data");

    std::vector<mods::Package> packages(3);
    for (std::size_t i = 0; i < packages.size(); ++i) {
        packages[i].folder = folder.path() / ("mod" + std::to_string(i));
        // All three packages have the folder, but the last is not classic. Package 1 must win: it
        // comes after package 0, and package 2 is passed over.
        packages[i].classic = i != 2;
        fs::create_directories(packages[i].folder / "SCENARIOS");
    }
    EXPECT_EQ(classicFolder(rules, packages, "Scenarios"), packages[1].folder / "SCENARIOS");
}

TEST(ScenarioPaging, PagesComeUpByTurnAndPlayerAndPageWithinTheirSeries) {
    auto pageOf = [](std::int32_t series, std::int32_t segment, std::int32_t turn, std::vector<std::uint32_t> players) {
        ScenarioPage page;
        page.series = series;
        page.segment = segment;
        page.turn = turn;
        page.players = std::move(players);
        return page;
    };
    // Indexes 0 and 1 are the two segments of series 1, and index 2 is a series of its own.
    std::vector<ScenarioPage> const pages = {pageOf(1, 1, 1, {1}), pageOf(1, 2, 0, {}), pageOf(2, 1, 5, {2, 3})};
    // A position is the page's place in its series, counted from one, and the size of that series.
    // An index past the end gives 0 and 0.
    EXPECT_EQ(scenarioPagePosition(pages, 0), (std::pair<std::size_t, std::size_t>{1, 2}));
    EXPECT_EQ(scenarioPagePosition(pages, 1), (std::pair<std::size_t, std::size_t>{2, 2}));
    EXPECT_EQ(scenarioPagePosition(pages, 2), (std::pair<std::size_t, std::size_t>{1, 1}));
    EXPECT_EQ(scenarioPagePosition(pages, 3), (std::pair<std::size_t, std::size_t>{0, 0}));
    // Paging answers with an index into the whole list but stops at the ends of the series: index
    // 1 has no next page although index 2 exists.
    EXPECT_EQ(nextScenarioPage(pages, 0), 1u);
    EXPECT_EQ(nextScenarioPage(pages, 1), std::nullopt);
    EXPECT_EQ(nextScenarioPage(pages, 2), std::nullopt);
    EXPECT_EQ(previousScenarioPage(pages, 1), 0u);
    EXPECT_EQ(previousScenarioPage(pages, 0), std::nullopt);
    EXPECT_EQ(previousScenarioPage(pages, 2), std::nullopt);
    EXPECT_EQ(previousScenarioPage(pages, 9), std::nullopt);
    // Turn and player must both match: the page for turn 5 lists players 2 and 3, so player 1 gets
    // none.
    EXPECT_EQ(scenarioPageForTurn(pages, 5, 3), 2u);
    EXPECT_EQ(scenarioPageForTurn(pages, 5, 1), std::nullopt);
    // A page for nobody never comes up by its turn.
    EXPECT_EQ(scenarioPageForTurn(pages, 0, 0), std::nullopt);
    // Numbers count from one, so 3 is index 2. Zero also means the first page, unless there are no
    // pages at all.
    EXPECT_EQ(scenarioPageByNumber(pages, 0), 0u);
    EXPECT_EQ(scenarioPageByNumber(pages, 1), 0u);
    EXPECT_EQ(scenarioPageByNumber(pages, 3), 2u);
    EXPECT_EQ(scenarioPageByNumber(pages, 4), std::nullopt);
    EXPECT_EQ(scenarioPageByNumber({}, 0), std::nullopt);
}

}  // namespace
}  // namespace vastrel::client::classic
