// Opening a data set by folder and the setup of one headless match on the
// sample data set.

#include "tools/sdk/data_set.h"

#include "game/model/empire.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::ScopedVariable;
using test::TempFolder;

// Checks how a data set is opened from a folder and how matchSetup turns options, a seed and an
// empire count into the setup of a match. The sample data set is opened once and shared by the
// tests; the opening tests compare further results of openDataSet with it or with exact error
// texts. The match tests pass its rules to matchSetup and compare races, options and messages
// written out in full, so a changed wording or a changed draw fails here.
fs::path const kClassic = fs::path(VASTREL_TEST_DATA) / "classic";

// Opened on the first call and kept until the program ends, so references into its rules stay
// valid throughout a test. When opening fails the initializer throws, the static stays
// uninitialised, and the next call tries again.
DataSet const& sample() {
    static DataSet const dataSet = [] {
        DataSetResult opened = openDataSet(kClassic.string(), {});
        if (!opened) throw std::runtime_error(opened.error());
        return std::move(opened).value();
    }();
    return dataSet;
}

// Keeps the order of the empires and any repeats, so one comparison of vectors checks number,
// order and repetition together.
std::vector<std::string> presetsOf(game::GameSetup const& setup) {
    std::vector<std::string> presets;
    for (game::EmpireSetup const& empire : setup.empires) presets.push_back(empire.preset);
    return presets;
}

TEST(OpenDataSet, TheSampleOpensByEitherFolder) {
    DataSet const& data = sample();
    ASSERT_NE(data.rules, nullptr);
    // weakly_canonical resolves links and dot parts, so the comparison does not depend on how
    // VASTREL_TEST_DATA is spelled.
    EXPECT_EQ(data.dataFolder, fs::weakly_canonical(kClassic / "Data"));
    EXPECT_EQ(data.gameFolder, data.dataFolder.parent_path());
    EXPECT_FALSE(data.rules->racePresets.empty());
    // The Data folder given directly has to lead to the same dataFolder as its parent did.
    DataSetResult const byData = openDataSet((kClassic / "Data").string(), {});
    ASSERT_TRUE(byData) << byData.error();
    EXPECT_EQ(byData.value().dataFolder, data.dataFolder);
}

TEST(OpenDataSet, NoGameAndNoDataSetAreTwoMessages) {
    TempFolder temp;
    // With HOME at a fresh folder and no value for STEAM_DIR, a game installed for the user who
    // runs the tests is not found through either of them.
    ScopedVariable home("HOME", temp.folder("home").string());
    ScopedVariable steam("STEAM_DIR", std::nullopt);
    DataSetResult const none = openDataSet("", {});
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), "no installed game found: give its folder with --data=DIR");
    // The trailing dot part stays in the typed text, which shows that the message repeats the
    // folder as it was given and not in a tidied form.
    std::string const typed = (temp.path() / "empty" / ".").string();
    temp.folder("empty");
    DataSetResult const empty = openDataSet(typed, {});
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error(), "no data set at " + typed);
}

TEST(MatchSetup, RacesAreDrawnAlikeOnEveryComputer) {
    game::Rules const& rules = *sample().rules;
    // The order for seed 42 as worked out by hand from the generator.
    MatchOptions const options;
    GameSetupResult const first = matchSetup(rules, options, 42, 5);
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(first.value().seed, 42U);
    // Five empires share three races: after the three drawn names the order starts again, so the
    // fourth and fifth empires repeat the first and second.
    EXPECT_EQ(presetsOf(first.value()), (std::vector<std::string>{"Korvane", "Ulmari Collective", "Thessari", "Korvane", "Ulmari Collective"}));
    for (game::EmpireSetup const& empire : first.value().empires) {
        EXPECT_EQ(empire.kind, game::kEmpireComputer);
        EXPECT_TRUE(empire.password.empty());
    }
    // The whole setup is compared, so the same rules, options, seed and count must give equal
    // results in every compared field, not just the same races.
    GameSetupResult const again = matchSetup(rules, options, 42, 5);
    EXPECT_EQ(again.value(), first.value());
}

TEST(MatchSetup, GivenRacesInTurn) {
    MatchOptions options;
    options.races = {"Korvane", "Thessari"};
    options.systems = 40;
    options.quadrant = "Spiral Arm";
    options.turnBased = true;
    options.quadrantSize = 2;
    GameSetupResult const made = matchSetup(*sample().rules, options, 1, 3);
    ASSERT_TRUE(made) << made.error();
    // Two races for three empires: the third empire takes the first name again.
    EXPECT_EQ(presetsOf(made.value()), (std::vector<std::string>{"Korvane", "Thessari", "Korvane"}));
    EXPECT_EQ(made.value().options.systems, 40);
    EXPECT_EQ(made.value().options.quadrant_type, "Spiral Arm");
    EXPECT_EQ(made.value().options.quadrant_size, 2);
    // The option is stored the other way round: turnBased true becomes simultaneous false.
    EXPECT_FALSE(made.value().options.simultaneous);
}

// Without a setup file a match plays simultaneous turns, as a new setup file
// would; --turn-based alone makes it turn-based, and a file keeps its own style.
TEST(MatchSetup, TurnsAreSimultaneousUnlessTurnBasedOrTheFileSaysSo) {
    game::Rules const& rules = *sample().rules;
    MatchOptions options;
    GameSetupResult const plain = matchSetup(rules, options, 3, 2);
    ASSERT_TRUE(plain) << plain.error();
    EXPECT_TRUE(plain.value().options.simultaneous);
    // The same options and seed are used again, so turnBased is the one difference between the two
    // setups.
    options.turnBased = true;
    GameSetupResult const turnBased = matchSetup(rules, options, 3, 2);
    ASSERT_TRUE(turnBased) << turnBased.error();
    EXPECT_FALSE(turnBased.value().options.simultaneous);

    TempFolder temp;
    MatchOptions fromFile;
    // turnBased keeps its default here, so the false below has to come from the file. A default of
    // simultaneous turns applied after reading the file would break this.
    fromFile.setup = temp.write("setup.toml", "[options]\nsimultaneous = false\n").string();
    GameSetupResult const kept = matchSetup(rules, fromFile, 3, 2);
    ASSERT_TRUE(kept) << kept.error();
    EXPECT_FALSE(kept.value().options.simultaneous);
}

// Named as a setup file names them, so a name the data set lacks is refused
// before any game, where it would be dropped for a drawn race or fail every
// game at its galaxy.
TEST(MatchSetup, ARaceOrQuadrantTypeTheDataSetLacksIsRefused) {
    game::Rules const& rules = *sample().rules;
    MatchOptions race;
    // The first name is one the data set has, so the message must pick out the entry that fails
    // and not just the first one.
    race.races = {"Korvane", "Nobody"};
    GameSetupResult const noRace = matchSetup(rules, race, 1, 2);
    ASSERT_FALSE(noRace);
    EXPECT_EQ(noRace.error(), "--race: the data set has no race 'Nobody'");
    MatchOptions quadrant;
    quadrant.quadrant = "Nowhere";
    GameSetupResult const noQuadrant = matchSetup(rules, quadrant, 1, 2);
    ASSERT_FALSE(noQuadrant);
    EXPECT_EQ(noQuadrant.error(), "--quadrant: the data set has no quadrant type 'Nowhere'");
    // As the galaxy and the game find them: in any letter case, by folder too.
    MatchOptions loose;
    loose.races = {"ulmari collective", "KORVANE"};
    loose.quadrant = "spiral arm";
    EXPECT_TRUE(matchSetup(rules, loose, 1, 2));
}

TEST(MatchSetup, ASetupFileWithEmpiresWins) {
    TempFolder temp;
    // The first empire is written as a human with a password on purpose: both have to be gone from
    // the finished setup.
    fs::path const file = temp.write("setup.toml",
                                     "[options]\nsystems = 30\n"
                                     "[[empire]]\nrace = \"Korvane\"\nkind = \"human\"\npassword = \"secret\"\n"
                                     "[[empire]]\nrace = \"Thessari\"\n");
    game::Rules const& rules = *sample().rules;
    CountResult const count = setupEmpireCount(rules, file.string());
    ASSERT_TRUE(count) << count.error();
    EXPECT_EQ(count.value(), 2U);
    // An empty path means that there is no setup file, which counts as zero empires and is not an
    // error.
    EXPECT_EQ(setupEmpireCount(rules, "").value(), 0U);

    MatchOptions options;
    options.setup = file.string();
    options.races = {"Ulmari"};
    options.quadrantSize = 2;
    options.quadrant = "Grid Lattice";
    GameSetupResult const made = matchSetup(rules, options, 7, 6);
    ASSERT_TRUE(made) << made.error();
    // Six empires are asked for, but the two in the file decide the number.
    ASSERT_EQ(made.value().empires.size(), 2U);
    for (game::EmpireSetup const& empire : made.value().empires) {
        EXPECT_EQ(empire.kind, game::kEmpireComputer);
        EXPECT_TRUE(empire.password.empty());
    }
    EXPECT_EQ(made.value().options.systems, 30);
    // The quadrant type given as an option replaces the file's, unlike the quadrant size checked
    // next.
    EXPECT_EQ(made.value().options.quadrant_type, "Grid Lattice");
    EXPECT_NE(made.value().options.quadrant_size, 2) << "the file's options replace the quadrant size";

    CountResult const missing = setupEmpireCount(rules, (temp.path() / "none.toml").string());
    ASSERT_FALSE(missing);
    GameSetupResult const failed = [&] {
        MatchOptions bad;
        bad.setup = (temp.path() / "none.toml").string();
        return matchSetup(rules, bad, 7, 2);
    }();
    ASSERT_FALSE(failed);
    // Counting the empires and making the setup must report a missing file in the same words.
    EXPECT_EQ(failed.error(), missing.error());
}

}  // namespace
}  // namespace vastrel::sdktool
