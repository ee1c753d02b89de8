// The random computer and neutral empires of a new game: the data set's
// limits, the draws from the game's seed, the names and the room left.

#include "client/classic/new_game/random_empires.h"

#include "client/classic/new_game/empire_edit.h"
#include "core/format.h"
#include "game/galaxy/random_empires.h"
#include "game/model/empire.h"
#include "game/numbers/random.h"
#include "game/rules/rules.h"

#include "client/classic/race_rules_fixture.h"
#include "client/classic/setup_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::listedEmpire;
using testing::tier;

// Computer presets named Preset 1 to Preset `count` (their empire names as
// given, else "Horde"), then one neutral preset.
std::vector<game::RacePreset> presets(int count, std::vector<std::string> empireNames = {}) {
    std::vector<game::RacePreset> made;
    for (int i = 1; i <= count + 1; ++i) {
        game::RacePreset preset;
        preset.folder = core::format("Preset {}", i);
        preset.name = preset.folder;
        preset.neutral = i > count;
        auto const at = static_cast<std::size_t>(i - 1);
        preset.empireName = at < empireNames.size() ? empireNames[at] : "Horde";
        preset.tiers = {tier({{"Intelligence", 120}})};
        made.push_back(preset);
    }
    return made;
}

game::GameSetup setupWith(std::vector<game::EmpireSetup> empires, std::uint64_t seed = 11) {
    game::GameSetup setup;
    setup.seed = seed;
    setup.empires = std::move(empires);
    return setup;
}

std::vector<std::string> namesOf(game::GameSetup const& setup) {
    std::vector<std::string> names;
    for (game::EmpireSetup const& empire : setup.empires) names.push_back(empire.name);
    return names;
}

TEST(RandomEmpires, LimitsComeFromTheDataSet) {
    ruleset::Ruleset set;
    set.settings.set("Minimum Computer Player Medium Setting", "7");
    set.settings.set("Maximum Computer Player Medium Setting", "4");
    set.settings.set("Minimum Neutral Player High Setting", "-3");
    set.settings.set("Maximum Neutral Player High Setting", "-8");
    set.settings.set("Maximum Neutral Player Low Setting", "many");
    auto const rules = testing::makeRules(std::move(set));
    struct Case {
        bool neutral;
        std::int32_t level;
        EmpireCountRange expected;
    };
    std::vector<Case> const cases = {
        {false, 0, {1, 2}},  {false, 1, {7, 7}},  {false, 2, {6, 9}}, {true, 0, {1, 2}}, {true, 1, {3, 5}},
        {true, 2, {0, 0}},   {false, -4, {1, 2}}, {true, 40, {0, 0}},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(randomEmpireLimits(*rules, c.neutral, c.level), c.expected) << c.neutral << " " << c.level;
    }
}

TEST(RandomEmpires, AMinimumAboveTheMaximumIsTheCount) {
    ruleset::Ruleset set;
    set.settings.set("Minimum Computer Player Medium Setting", "7");
    set.settings.set("Maximum Computer Player Medium Setting", "4");
    auto const rules = testing::makeRules(std::move(set), presets(12));
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        game::GameSetup setup = setupWith({}, seed);
        addRandomEmpires(*rules, setup, true, 1, false, 1);
        ASSERT_EQ(setup.empires.size(), 7U) << seed;
        for (game::EmpireSetup const& empire : setup.empires) EXPECT_EQ(empire.kind, game::kEmpireComputer);
    }
    // A cap holds the computer empires, never the neutral ones.
    game::GameSetup capped = setupWith({});
    capped.options.option_flags.assign(10, 1);  // flags past the last empire are dropped
    addRandomEmpires(*rules, capped, true, 1, true, 0, 2);
    ASSERT_EQ(capped.empires.size(), 3U);
    EXPECT_EQ(capped.empires[2].kind, game::kEmpireNeutral);
    EXPECT_EQ(capped.options.option_flags, (std::vector<std::uint8_t>{1, 1, 1}));
    game::GameSetup none = setupWith({});
    addRandomEmpires(*rules, none, true, 1, false, 0, 0);
    EXPECT_TRUE(none.empires.empty());
}

TEST(RandomEmpires, TheSameSeedGivesTheSameEmpiresDrawnPresetThenRace) {
    game::Rules const& rules = testing::sampleRules();
    game::GameSetup first = setupWith({listedEmpire("Terrans", "Thessari")}, 0x5eed);
    first.options.racial_points = 5000;
    game::GameSetup second = first;
    addRandomEmpires(rules, first, true, 2, true, 2);
    addRandomEmpires(rules, second, true, 2, true, 2);
    EXPECT_EQ(first, second);

    // Each kind draws its count, then each empire takes its preset and then
    // its race from the one generator of the seed, as the landed draws make
    // them; when a kind's presets run out, nothing more is drawn for it.
    game::RandomState random = game::RandomState::fromSeed(0x5eed ^ kRandomEmpiresSeedMix);
    auto const drawCount = [&](bool neutral) {
        EmpireCountRange const limits = randomEmpireLimits(rules, neutral, 2);
        (void)random.below(static_cast<std::uint64_t>(limits.maximum - limits.minimum + 1));
    };
    std::vector<std::string> used = {"Thessari"};
    ASSERT_EQ(first.empires.size(), 4U);  // three presets left: two computer, one neutral
    drawCount(false);
    for (std::size_t i = 1; i < first.empires.size(); ++i) {
        bool const neutral = i == 3;
        if (neutral) drawCount(true);
        game::RacePreset const* preset = rules.randomRacePreset(random, neutral, used);
        ASSERT_NE(preset, nullptr);
        game::Race const race = game::randomRace(rules, *preset, 5000, random);
        used.push_back(preset->folder);
        game::EmpireSetup const& empire = first.empires[i];
        EXPECT_EQ(empire.preset, preset->folder) << i;
        EXPECT_EQ(empire.race, race) << i;
        EXPECT_EQ(empire.presetTier, 0U);
        EXPECT_EQ(empire.color, 0U);
        EXPECT_EQ(empire.kind, neutral ? game::kEmpireNeutral : game::kEmpireComputer);
        EXPECT_EQ(empire.computerPlayer, game::ComputerPlayer{});
        EXPECT_EQ(empire.name, preset->empireName);
    }
    EXPECT_EQ(first.options.option_flags, (std::vector<std::uint8_t>{0, 1, 1, 1}));
}

TEST(RandomEmpires, NamesTakenGetTheNextNumber) {
    auto const rules = testing::makeRules(ruleset::Ruleset{}, presets(4, {"Horde", "Horde", "Horde", "Vanguard"}));
    // "horde 2" is taken by a listed empire under another spelling.
    game::GameSetup setup = setupWith({listedEmpire("horde 2", "")});
    addRandomEmpires(*rules, setup, true, 2, true, 0);
    std::vector<std::string> names = namesOf(setup);
    ASSERT_EQ(names.size(), 6U);
    EXPECT_EQ(names[0], "horde 2");
    // The three Hordes come in the order their presets were drawn.
    std::vector<std::string> const computers(names.begin() + 1, names.begin() + 5);
    EXPECT_EQ(std::count(computers.begin(), computers.end(), "Vanguard"), 1);
    std::vector<std::string> hordes;
    for (std::string const& name : computers)
        if (name != "Vanguard") hordes.push_back(name);
    EXPECT_EQ(hordes, (std::vector<std::string>{"Horde", "Horde 3", "Horde 4"}));
    EXPECT_EQ(names[5], "Horde 5");  // the neutral preset's empire name is Horde as well
}

TEST(RandomEmpires, AGameStopsAtTwentyEmpires) {
    auto const rules = testing::makeRules(ruleset::Ruleset{}, presets(12));
    std::vector<game::EmpireSetup> listed;
    for (int i = 1; i <= 19; ++i) listed.push_back(listedEmpire(core::format("Empire {}", i), ""));
    game::GameSetup setup = setupWith(listed);
    setup.options.option_flags = {1, 1, 1};  // flags already set stay
    addRandomEmpires(*rules, setup, true, 2, true, 2);
    ASSERT_EQ(setup.empires.size(), 20U);
    EXPECT_EQ(setup.empires[19].kind, game::kEmpireComputer);
    std::vector<std::uint8_t> expected(20, 0);
    expected[0] = expected[1] = expected[2] = 1;
    expected[19] = 1;
    EXPECT_EQ(setup.options.option_flags, expected);

    game::GameSetup full = setupWith(std::vector<game::EmpireSetup>(20, listedEmpire("Same", "")));
    addRandomEmpires(*rules, full, true, 2, true, 2);
    EXPECT_EQ(full.empires.size(), 20U);
    EXPECT_TRUE(full.options.option_flags.empty());
}

}  // namespace
}  // namespace vastrel::client::classic
