// The quick start: the styles a data set offers, the player's empire of a
// style, and the setup around it with a given number of opponents or with
// random ones, each the same for the same style, seed and count.

#include "client/classic/new_game/quick_start.h"

#include "client/classic/new_game/new_game_form.h"
#include "client/classic/new_game/random_empires.h"
#include "core/format.h"
#include "game/ai/data/race_ai_cache.h"
#include "game/galaxy/random_empires.h"
#include "game/model/empire.h"
#include "game/numbers/random.h"
#include "game/rules/rules.h"

#include "client/classic/race_rules_fixture.h"
#include "game/ai/fake_game_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::tier;

// Computer presets "Preset 1" to "Preset {count}" of the races "Folk {n}",
// then `neutrals` neutral ones numbered on from there.
std::vector<game::RacePreset> presets(int count, int neutrals = 1) {
    // The numbering runs on through the neutral presets, and an index is one less than its number:
    // presets(4) puts Preset 1 to Preset 4 at 0 to 3 and the neutral Preset 5 at 4.
    std::vector<game::RacePreset> made;
    for (int i = 1; i <= count + neutrals; ++i) {
        game::RacePreset preset;
        preset.folder = core::format("Preset {}", i);
        preset.name = core::format("Folk {}", i);
        preset.empireName = core::format("Empire {}", i);
        // With a count of 0 every preset made is neutral, as presets(0, 2) uses.
        preset.neutral = i > count;
        preset.tiers = {tier({{"Intelligence", 120}, {"Reproduction", 110}})};
        made.push_back(preset);
    }
    return made;
}

std::unique_ptr<game::Rules const> rulesWith(std::vector<std::pair<std::string, std::string>> const& settings,
                                              std::vector<game::RacePreset> racePresets) {
    ruleset::Ruleset set;
    for (auto const& [name, value] : settings) set.settings.set(name, value);
    return testing::makeRules(std::move(set), std::move(racePresets));
}

// The presets in setup order, the player's first, so callers drop or skip element 0 to look at the
// opponents.
std::vector<std::string> presetsOf(game::GameSetup const& setup) {
    std::vector<std::string> names;
    for (game::EmpireSetup const& empire : setup.empires) names.push_back(empire.preset);
    return names;
}

TEST(QuickStart, TheStylesTheDataSetNamesElseEveryPresetThatIsNotNeutral) {
    using Settings = std::vector<std::pair<std::string, std::string>>;
    // Index 4 is missing because presets(4) makes that one neutral.
    std::vector<std::size_t> const every = {0, 1, 2, 3};
    struct Case {
        char const* what;
        Settings settings;
        // Indexes into racePresets in the order of the entries' numbers, not of the settings:
        // entries 1, 2 and 4 naming Preset 4, Preset 2 and Preset 1 give {3, 1, 0}.
        std::vector<std::size_t> styles;
    };
    // Names match whatever their case or doubled spaces, so "PRESET  3" repeats Preset 3 and only
    // index 2 is left. The largest number is the top of a signed 64-bit integer: counting up to it
    // would not end in any useful time, so the styles have to come from the entries present. Entry
    // 1 gives index 3 and entry 1000000000000 gives index 1, while "01" is not how any number is
    // written and is passed over.
    std::vector<Case> const cases = {
        {"no entries", {}, every},
        {"a neutral preset and a repeat left out",
         {{"Number of Quick Start Styles", "3"},
          {"Quick Start Style 1", "Preset 3"},
          {"Quick Start Style 2", "Preset 5"},
          {"Quick Start Style 3", "PRESET  3"}},
         {2}},
        {"only unknown names",
         {{"Number of Quick Start Styles", "2"}, {"Quick Start Style 1", "Nobody"}, {"Quick Start Style 2", ""}},
         every},
        {"by race name, a missing entry skipped, in number order",
         {{"Number of Quick Start Styles", "4"},
          {"Quick Start Style 4", "Preset 1"},
          {"Quick Start Style 2", "Preset 2"},
          {"Quick Start Style 1", "folk 4"}},
         {3, 1, 0}},
        {"entries past the number left out",
         {{"Number of Quick Start Styles", "2"}, {"Quick Start Style 1", "Preset 2"}, {"Quick Start Style 3", "Preset 1"}},
         {1}},
        {"the largest number, and an entry written with a leading zero that no number names",
         {{"number of  quick start styles", "9223372036854775807"},
          {"Quick Start Style 1000000000000", "Preset 2"},
          {"Quick Start Style 01", "Preset 1"},
          {"quick start style 1", "Preset 4"}},
         {3, 1}},
        {"a number of 0", {{"Number of Quick Start Styles", "0"}, {"Quick Start Style 1", "Preset 2"}}, every},
        {"a negative number", {{"Number of Quick Start Styles", "-2"}, {"Quick Start Style 1", "Preset 2"}}, every},
        {"a number that is none", {{"Number of Quick Start Styles", "two"}, {"Quick Start Style 1", "Preset 2"}}, every},
    };
    for (Case const& c : cases) {
        auto const rules = rulesWith(c.settings, presets(4));
        EXPECT_EQ(quickStartStyles(*rules), c.styles) << c.what;
    }
    // The one style named is neutral, and falling back to every preset that is not neutral finds
    // none either, so the list is empty.
    auto const neutralOnly = rulesWith({{"Number of Quick Start Styles", "1"}, {"Quick Start Style 1", "Preset 1"}},
                                       presets(0, 2));
    EXPECT_TRUE(quickStartStyles(*neutralOnly).empty());
    EXPECT_EQ(quickStartStyles(testing::sampleRules()), (std::vector<std::size_t>{0, 1, 2}));
}

// A new empire's settings but for the two the quick-start player does
// without: the ministers of the later areas, and clearing orders only on
// meeting an enemy.
game::EmpireSettings playerSettings() {
    game::EmpireSettings settings;
    settings.ministerSwitches = 0;
    settings.clearOrdersOnEncounter = game::kClearOrdersOnAnyEmpire;
    return settings;
}

TEST(QuickStart, ThePlayersEmpireIsARandomRaceOfTheStyleWithItsStrategies) {
    // The file lies in the folder of Preset 2 while the test asks for "folk 2", so the strategies
    // are found only if the style is first resolved to its preset.
    auto files = std::make_shared<game::ai::testing::FakeGameFiles>("quick start strategies");
    files->add("Pictures/Races/Preset 2/Second_AI_Strategies.txt",
               "*BEGIN*\nName := Hold\nRange := Max\n\nName := Rush\nRange := Min\n*END*\n");
    ruleset::Ruleset set;
    set.gameFiles = files;
    // A gas giant breathing nothing is drawn anew, so the race takes draws.
    std::vector<game::RacePreset> racePresets = presets(3);
    racePresets[1].planetType = "Gas Giant";
    racePresets[1].atmosphere = "None";
    auto const rules = testing::makeRules(std::move(set), std::move(racePresets));
    // Taken from the rules, because the local racePresets has been moved from.
    game::RacePreset const& second = rules->racePresets[1];

    std::set<std::pair<std::string, std::string>> homes;
    for (std::uint64_t seed = 90; seed < 110; ++seed) {
        // The seed is mixed with a constant that differs from the one in shuffled(), so the race
        // and the order of opponents draw from separate streams of one seed. The constant has to
        // equal the quick start's own, or every expected race differs.
        game::RandomState random = game::RandomState::fromSeed(seed ^ 0x3c6ef372fe94f82bULL);
        game::EmpireSetup expected;
        expected.preset = "folk 2";  // the style as given, here the race's name
        expected.race = game::randomRace(*rules, second, 3000, random);
        // Looked up by the preset's folder, not by the style text the player gave.
        expected.strategies = game::ai::raceAiData(*rules, "Preset 2", "").strategies;
        expected.settings = playerSettings();
        game::EmpireSetup const empire = quickStartEmpire(*rules, "folk 2", 3000, seed);
        EXPECT_EQ(empire, expected) << seed;
        ASSERT_TRUE(empire.race.has_value());
        homes.emplace(empire.race->native_surface, empire.race->atmosphere);
    }
    // Equality alone would not show that the seed matters. Over the seeds 90 to 109 at least two
    // different homes must come up.
    EXPECT_GT(homes.size(), 1U);

    game::EmpireSetup const empire = quickStartEmpire(*rules, "folk 2", 3000, 99);
    ASSERT_EQ(empire.strategies.size(), 2U);
    // The strategies keep the order of the file, Hold before Rush.
    EXPECT_EQ(empire.strategies[1].name, "Rush");
    ASSERT_TRUE(empire.race.has_value());
    EXPECT_EQ(empire.race->style, "Preset 2");
    EXPECT_EQ(empire.kind, game::kEmpireHuman);
    EXPECT_TRUE(empire.name.empty());
    EXPECT_EQ(empire.computerPlayer, game::ComputerPlayer{});

    // A style that names no preset keeps its text, without race or strategies.
    game::EmpireSetup unknown;
    unknown.preset = "Nobody";
    unknown.settings = playerSettings();
    // The player's two settings are applied even when no preset is found.
    EXPECT_EQ(quickStartEmpire(*rules, "Nobody", 3000, 99), unknown);
}

// The other presets as the quick start shuffles them for the seed.
std::vector<std::string> shuffled(std::vector<std::string> names, std::uint64_t seed) {
    game::RandomState random = game::RandomState::fromSeed(seed ^ 0x9e3779b97f4a7c15ULL);
    // Goes from the last name down to the second, swapping each with one at or before it. Nine
    // names take eight draws, below(9) to below(2), and both the draws and their order must match
    // the quick start's. The list must not be empty, since size() - 1 is unsigned and would wrap.
    for (std::size_t i = names.size() - 1; i > 0; --i) std::swap(names[i], names[random.below(i + 1)]);
    return names;
}

// All but the preset and the kind stay at their defaults, so comparing whole setups also proves
// that an opponent carries no race, strategies or player settings.
game::EmpireSetup opponent(std::string preset) {
    game::EmpireSetup empire;
    empire.preset = std::move(preset);
    empire.kind = game::kEmpireComputer;
    return empire;
}

TEST(QuickStart, AGivenNumberOfOpponentsPlayDistinctOtherPresets) {
    // The limits of the data set are the callers' in this variant.
    auto const rules = rulesWith({{"Default Number Of Ships Per Player", "50"}}, presets(10));
    // Kept in the order of the data set, because the result of the shuffle depends on the order it
    // starts from.
    std::vector<std::string> others;
    for (int i = 1; i <= 10; ++i) {
        if (i != 4) others.push_back(core::format("Preset {}", i));
    }
    std::vector<std::string> const order = shuffled(others, 31);
    // If seed 31 happened to leave the names in place, the checks below could not tell a shuffle
    // from none.
    ASSERT_NE(order, others);

    game::GameSetup const three = quickStartSetup(*rules, "Preset 4", 31, 3);
    game::GameSetup expected;
    expected.seed = 31;
    // The player has the default 2000 racial points, and the opponents are the first three names
    // of the shuffled order.
    expected.empires = {quickStartEmpire(*rules, "Preset 4", 2000, 31), opponent(order[0]), opponent(order[1]),
                        opponent(order[2])};
    EXPECT_EQ(three, expected);
    // The ship limit stays at the default 200 here in spite of the data set's entry of 50.
    EXPECT_EQ(three.options, game::GameOptions{});
    EXPECT_EQ(quickStartSetup(*rules, "Preset 4", 31, 3), three);

    // Twenty are asked for but only nine other presets exist, so each plays once and the setup
    // ends at ten empires.
    game::GameSetup const twenty = quickStartSetup(*rules, "Preset 4", 31, 20);
    std::vector<std::string> all = order;
    all.insert(all.begin(), "Preset 4");
    EXPECT_EQ(presetsOf(twenty), all);

    // A count of zero or less leaves the player alone. The smallest 32-bit value is there because
    // it has no positive counterpart and becomes huge if taken as unsigned.
    for (std::int32_t const none : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(presetsOf(quickStartSetup(*rules, "Preset 4", 31, none)), (std::vector<std::string>{"Preset 4"}))
            << none;
    }
    // Seed 0 is kept here, where defaultNewGameForm would turn it into 1.
    EXPECT_EQ(quickStartSetup(*rules, "Preset 4", 0, 3).seed, 0U);
}

TEST(QuickStart, OpponentsOfAStyleThatIsNoPresetOrARacesName) {
    auto const rules = rulesWith({}, presets(10));
    // Unknown: the player has no race, and every preset may face it.
    game::GameSetup const unknown = quickStartSetup(*rules, "Nobody", 5, 20);
    // The player and all ten computer presets; the neutral Preset 11 is never an opponent.
    ASSERT_EQ(unknown.empires.size(), 11U);
    EXPECT_FALSE(unknown.empires[0].race.has_value());
    EXPECT_EQ(unknown.empires[0].preset, "Nobody");
    std::vector<std::string> drawn = presetsOf(unknown);
    drawn.erase(drawn.begin());
    std::sort(drawn.begin(), drawn.end());
    std::vector<std::string> expected;
    for (int i = 1; i <= 10; ++i) expected.push_back(core::format("Preset {}", i));
    // Sorting is by text, which puts "Preset 10" before "Preset 2", so the expected names need the
    // same sort although they were made in number order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expected);

    // Named by its race, the player's own preset still does not face it.
    game::GameSetup const byRace = quickStartSetup(*rules, "FOLK 7", 5, 20);
    // The player and nine others: "FOLK 7" is resolved to Preset 7 whatever its case, and that
    // preset is then left out of the draw.
    ASSERT_EQ(byRace.empires.size(), 10U);
    ASSERT_TRUE(byRace.empires[0].race.has_value());
    EXPECT_EQ(byRace.empires[0].race->style, "Preset 7");
    for (std::size_t i = 1; i < byRace.empires.size(); ++i) EXPECT_NE(byRace.empires[i].preset, "Preset 7");

    // One other preset needs no shuffle.
    auto const two = rulesWith({}, presets(2));
    // Four opponents are asked for, but the only other computer preset is Preset 2.
    EXPECT_EQ(presetsOf(quickStartSetup(*two, "Preset 1", 5, 4)), (std::vector<std::string>{"Preset 1", "Preset 2"}));
}

TEST(QuickStart, RandomOpponentsAsTheGameSetupScreenAddsThemAtMostNine) {
    auto const rules = rulesWith({{"Minimum Computer Player Medium Setting", "15"},
                                  {"Maximum Computer Player Medium Setting", "15"},
                                  {"Default Number Of Ships Per Player", "50"}},
                                 presets(12, 2));
    // The medium setting runs from 15 to 15, so without a limit fifteen computers would be wanted.
    // Eleven presets remain besides the player's, which is more than nine, so the nine counted
    // below come from the limit and not from a lack of presets.
    for (std::uint64_t const seed : {0ULL, 8ULL, 0xfeedULL}) {
        game::GameSetup const setup = quickStartSetup(*rules, "Preset 3", seed, std::nullopt);
        game::GameSetup expected;
        expected.seed = seed;  // 0 stays 0, though the default form's is 1
        // The options come first because the player's race is made with their racial points. The
        // player's empire then goes in before the random ones, which keeps it at index 0.
        expected.options = defaultNewGameForm(*rules, seed).options;
        expected.empires = {quickStartEmpire(*rules, "Preset 3", expected.options.racial_points, seed)};
        addRandomEmpires(*rules, expected, true, kRandomEmpiresMedium, true, kRandomEmpiresMedium, 9);
        EXPECT_EQ(setup, expected) << seed;
        // With random opponents the data set's limits do apply, unlike in the variant with a given
        // number.
        EXPECT_EQ(setup.options.max_ships_per_player, 50) << seed;

        // Counted by kind, since neutral empires may stand in the same list.
        auto const computers = std::count_if(setup.empires.begin(), setup.empires.end(),
                                             [](game::EmpireSetup const& e) { return e.kind == game::kEmpireComputer; });
        EXPECT_EQ(computers, 9) << seed;
        for (std::size_t i = 1; i < setup.empires.size(); ++i) EXPECT_NE(setup.empires[i].preset, "Preset 3") << seed;
        EXPECT_EQ(setup.empires[0].kind, game::kEmpireHuman);
        EXPECT_EQ(quickStartSetup(*rules, "Preset 3", seed, std::nullopt), setup) << seed;
    }
}

}  // namespace
}  // namespace vastrel::client::classic
