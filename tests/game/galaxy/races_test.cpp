// Races made from presets, finding presets by either name, the race a setup
// stands for, the range of each characteristic and the price of a race in
// racial points.

#include "game/galaxy/races.h"

#include "core/format.h"
#include "game/galaxy/game_setup.h"
#include "game/rules/rules.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

using testing::trait;

// The two ends of the 32-bit range. The tables below use them both as inputs and as the results
// expected when a price or a limit is held to that range.
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Race keeps its characteristics in an array indexed by the enum's value, so the tests need this
// cast to reach one by name.
std::size_t at(Characteristic which) { return static_cast<std::size_t>(which); }

// Takes both lists by value and moves them in. A tier with no traits can leave out the second
// argument.
RacePresetTier tier(std::vector<RacePresetCharacteristic> characteristics, std::vector<std::string> traits = {}) {
    return RacePresetTier{std::move(characteristics), std::move(traits)};
}

// A preset with every text filled and three tiers that each raise
// Intelligence to tell them apart.
RacePreset fullPreset() {
    RacePreset preset;
    // Folder and name differ on purpose: the race takes its style from the folder and its name
    // from the name, and a mix-up of the two would show.
    preset.folder = "Zorvani";
    preset.name = "Zorvani Collective";
    preset.biologicalDescription = "Crystalline.";
    preset.societyDescription = "A hive.";
    preset.historyDescription = "Long.";
    preset.demeanor = "Cold";
    preset.designNameFile = "Zorvani_Names.txt";
    preset.culture = "warlike";  // matched without regard to case
    preset.happinessType = "Jubilant";
    preset.planetType = "Ice";
    preset.atmosphere = "Methane";
    // The traits differ as well as the percentages. With the fixture's trait table the tiers give
    // trait numbers {0}, {1} and {0, 1}.
    preset.tiers = {tier({{"Intelligence", 110}}, {"Swift"}), tier({{"Intelligence", 120}}, {"Sly"}),
                    tier({{"Intelligence", 130}}, {"Swift", "Sly"})};
    return preset;
}

// Holds one small rule set, built anew for each test and constant once the constructor ends. Trait
// numbers, culture numbers and prices expected in the tests refer to positions and settings made
// here, so reordering a list or changing a cost means recalculating the tables below.
class Races : public ::testing::Test {
protected:
    Races() {
        ruleset::Ruleset set;
        // The names used by fullPreset stand at index 1 in both lists. A name that is not found
        // gives index 0, so a failed match cannot pass for a successful one.
        set.cultures.resize(2);
        set.cultures[0].name = "Peaceful";
        set.cultures[1].name = "Warlike";
        set.happinessModels.resize(2);
        set.happinessModels[0].name = "Normal";
        set.happinessModels[1].name = "Jubilant";
        // The position in this list is the number stored in Race::traits: Swift is 0, Sly 1 and
        // Hardy 2.
        set.racialTraits = {trait("Swift", "Vehicle Speed", {}), trait("Sly", "Luck", {}),
                            trait("Hardy", "Tollerance", {})};
        set.racialTraits[0].cost = 300;
        set.racialTraits[1].cost = 150;
        // A negative cost lowers the price of the race that has the trait.
        set.racialTraits[2].cost = -50;
        // A characteristic costs its distance from 100 times this setting: Intelligence 120 costs
        // 20 * 10 = 200, and Cunning 80 at 5 a percent costs -100.
        set.settings.set("Characteristic Intelligence Pct Cost", "10");
        set.settings.set("Characteristic Cunning Pct Cost", "5");
        // Dear enough that one characteristic can come close to the 32-bit limit: 2147 percent
        // above average costs 2,147,000,000, and the limit is 2,147,483,647.
        set.settings.set("Characteristic Happiness Pct Cost", "1000000");
        // Every characteristic priced, so that a race of extremes overflows.
        for (int i = 0; i < kCharacteristicCount; ++i) {
            std::string_view const name = characteristicName(static_cast<Characteristic>(i));
            // Fills only the gaps. Without this check the loop would replace the three prices set
            // above with 2.
            if (!set.settings.has(core::format("Characteristic {} Pct Cost", name)))
                set.settings.set(core::format("Characteristic {} Pct Cost", name), "2");
        }
        // Created as a non-const object because the presets are added after construction; the
        // member only receives it as const once it is complete.
        auto made = std::make_unique<Rules>(std::move(set), std::filesystem::path{});
        made->racePresets = {fullPreset()};
        RacePreset second;
        second.folder = "Hollow Kin";
        second.name = "Zorvani";  // the first preset's folder name: the first preset still wins
        made->racePresets.push_back(second);
        RacePreset third;
        third.folder = "Drifters";
        // The same text as the second preset's folder, so a search for "Hollow Kin" has two
        // candidates and must return the earlier one.
        third.name = "Hollow Kin";
        third.neutral = true;
        made->racePresets.push_back(third);
        rules = std::move(made);
    }

    std::unique_ptr<Rules const> rules;
};

// Presets are tried in data-set order against both of their names. "Zorvani" fits the first
// preset's folder and the second's name, and the first preset is returned.
TEST_F(Races, PresetsAreFoundByFolderOrNameTheFirstWinning) {
    struct Case {
        char const* name;
        char const* folder;  // of the preset found; null for none
    };
    // Case, outer spaces and the length of inner runs of spaces make no difference to a match. The
    // beginning of a name is not enough, and an empty name finds nothing.
    for (Case const& c : {
             Case{"Zorvani", "Zorvani"},
             Case{"  zorvani   COLLECTIVE ", "Zorvani"},
             Case{"Hollow Kin", "Hollow Kin"},  // a folder before a later preset's name
             Case{"drifters", "Drifters"},
             Case{"Zorv", nullptr},
             Case{"", nullptr},
         }) {
        RacePreset const* const found = rules->findRacePreset(c.name);
        if (c.folder == nullptr) {
            EXPECT_EQ(found, nullptr) << c.name;
        } else {
            // Must be an ASSERT: the next line reads through the pointer, so the test has to stop
            // here on null.
            ASSERT_NE(found, nullptr) << c.name;
            EXPECT_EQ(found->folder, c.folder) << c.name;
        }
    }
}

TEST_F(Races, APresetGivesItsTextsCultureHappinessSurfaceAndAtmosphere) {
    Race const race = raceFromPreset(*rules, fullPreset(), 0);
    EXPECT_EQ(race.name, "Zorvani Collective");
    EXPECT_EQ(race.style, "Zorvani");
    EXPECT_EQ(race.biology, "Crystalline.");
    EXPECT_EQ(race.society, "A hive.");
    EXPECT_EQ(race.history, "Long.");
    EXPECT_EQ(race.demeanor, "Cold");
    EXPECT_EQ(race.design_name_file, "Zorvani_Names.txt");
    // Index 1 is "Warlike", reached from the preset's lower-case "warlike".
    EXPECT_EQ(race.culture, 1);
    EXPECT_EQ(race.happiness_model, 1);
    EXPECT_EQ(race.native_surface, "Ice");
    EXPECT_EQ(race.atmosphere, "Methane");
}

// One row per edge of the preset rule: what the preset is changed to, the
// tier asked for, and what the race must show.
TEST_F(Races, EdgesOfTheRaceFromAPreset) {
    struct Case {
        char const* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything. Each one
        // edits a preset made for its own row.
        void (*change)(RacePreset&);
        // 64 bits wide, so that the table can hold both the lowest 64-bit value and the largest
        // unsigned 32-bit tier without wrapping.
        std::int64_t tier;
        std::int32_t intelligence;
        // The order counts: traits are expected in the order in which the tier names them, so
        // {"Sly", "Swift", "Sly"} gives {1, 0}.
        std::vector<std::int32_t> traits;
    };
    // The tier is held to the tiers that exist: with three of them, 3 becomes 2 and -1 becomes 0.
    // Amounts replace the value and are not added to it, so 150 followed by 70 leaves 70. "Har dy"
    // is not "Hardy", because a space inside a word counts.
    Case const cases[] = {
        {"tier 0", [](RacePreset&) {}, 0, 110, {0}},
        {"tier 1", [](RacePreset&) {}, 1, 120, {1}},
        {"tier -1 takes the first", [](RacePreset&) {}, -1, 110, {0}},
        {"the lowest tier takes the first", [](RacePreset&) {}, std::numeric_limits<std::int64_t>::min(), 110, {0}},
        {"a tier past the last takes the last", [](RacePreset&) {}, 3, 130, {0, 1}},
        {"a setup's largest tier takes the last", [](RacePreset&) {}, std::numeric_limits<std::uint32_t>::max(), 130,
         {0, 1}},
        {"no tiers: average and no traits", [](RacePreset& p) { p.tiers.clear(); }, 2, 100, {}},
        {"a trait listed twice is taken once",
         [](RacePreset& p) { p.tiers[0].traits = {"Sly", "Swift", "Sly"}; }, 0, 110, {1, 0}},
        {"trait names match like data-set names; a name of no trait is skipped",
         [](RacePreset& p) { p.tiers[0].traits = {"swift", " Sly\t", "Quick", "HARDY", "Har dy"}; }, 0, 110,
         {0, 1, 2}},
        {"two names that match the same trait give it once",
         [](RacePreset& p) { p.tiers[0].traits = {"Sly", "  SLY ", "sly"}; }, 0, 110, {1}},
        {"a misspelt characteristic changes nothing",
         [](RacePreset& p) { p.tiers[0].characteristics = {{"Inteligence", 150}, {"", 150}}; }, 0, 100, {0}},
        {"characteristic names match like data-set names",
         [](RacePreset& p) { p.tiers[0].characteristics = {{" intelligence ", 150}}; }, 0, 150, {0}},
        {"a later entry wins",
         [](RacePreset& p) { p.tiers[0].characteristics = {{"Intelligence", 150}, {"Intelligence", 70}}; }, 0, 70,
         {0}},
        {"no range check on amounts",
         [](RacePreset& p) { p.tiers[0].characteristics = {{"Intelligence", -2147483647 - 1}}; }, 0, kInt32Min, {0}},
    };
    for (Case const& c : cases) {
        // A fresh copy for each row, so that one row's change does not reach the next.
        RacePreset preset = fullPreset();
        c.change(preset);
        Race const race = raceFromPreset(*rules, preset, c.tier);
        EXPECT_EQ(race.characteristics[at(Characteristic::Intelligence)], c.intelligence) << c.what;
        EXPECT_EQ(race.traits, c.traits) << c.what;
        // Only Intelligence is ever set here.
        for (int i = 0; i < kCharacteristicCount; ++i) {
            if (static_cast<Characteristic>(i) != Characteristic::Intelligence) {
                EXPECT_EQ(race.characteristics[static_cast<std::size_t>(i)], 100) << c.what << " " << i;
            }
        }
    }
}

// Needs rules of its own, since the trait names in the fixture are all different. The preset's
// names set the outer order and the data set the inner one: {"Sly", "SWIFT"} gives 1, then 0 and
// 2. A name that comes again adds nothing. This differs from randomRace, which takes only the
// first trait of a name.
TEST(PresetTraits, ANameTakesEveryTraitItMatchesInDataSetOrder) {
    ruleset::Ruleset set;
    // Two records under one name (a mod's patch beside the original).
    set.racialTraits = {trait("Swift", "Vehicle Speed", {}), trait("Sly", "Luck", {}),
                        trait("  swift", "Vehicle Speed", {})};
    Rules const rules(std::move(set), std::filesystem::path{});
    struct Case {
        std::vector<std::string> names;
        std::vector<std::int32_t> traits;
    };
    for (Case const& c : {
             Case{{"Swift"}, {0, 2}},
             Case{{"Sly", "SWIFT"}, {1, 0, 2}},
             Case{{"swift", "Swift", "Sly"}, {0, 2, 1}},
             Case{{"Swiftly"}, {}},
         }) {
        RacePreset preset;
        preset.tiers = {tier({}, c.names)};
        // Each row needs at least one name, because the failure message reads the first.
        EXPECT_EQ(raceFromPreset(rules, preset, 0).traits, c.traits) << c.names.front();
    }
}

// An unknown or empty culture or happiness type gives index 0. An empty surface becomes "Rock" and
// an empty atmosphere "Oxygen", while other texts are copied as they stand.
TEST_F(Races, NamesTheDataSetLacksFallBackToTheFirstRecordOrTheDefaults) {
    struct Case {
        char const* culture;
        char const* happiness;
        char const* surface;
        char const* atmosphere;
        std::int32_t cultureIndex;
        std::int32_t happinessIndex;
        char const* nativeSurface;
        char const* breathes;
    };
    for (Case const& c : {
             Case{"Stoic", "Grim", "", "", 0, 0, "Rock", "Oxygen"},
             Case{"", "", "Gas Giant", "Hydrogen", 0, 0, "Gas Giant", "Hydrogen"},
             Case{" peaceful", "NORMAL", "Rock", "None", 0, 0, "Rock", "None"},
             Case{"Warlike", "normal", "", "Methane", 1, 0, "Rock", "Methane"},
         }) {
        RacePreset preset = fullPreset();
        preset.culture = c.culture;
        preset.happinessType = c.happiness;
        preset.planetType = c.surface;
        preset.atmosphere = c.atmosphere;
        Race const race = raceFromPreset(*rules, preset, 0);
        EXPECT_EQ(race.culture, c.cultureIndex) << c.culture;
        EXPECT_EQ(race.happiness_model, c.happinessIndex) << c.happiness;
        EXPECT_EQ(race.native_surface, c.nativeSurface) << c.surface;
        EXPECT_EQ(race.atmosphere, c.breathes) << c.atmosphere;
    }
}

// With no cultures or happiness models the race still holds index 0, which then refers to no
// record. The tier's Intelligence is applied because characteristic names do not come from the
// data set. It costs nothing here, as no price is set.
TEST_F(Races, AnEmptyDataSetStillGivesARace) {
    Rules const bare(ruleset::Ruleset{}, std::filesystem::path{});
    Race const race = raceFromPreset(bare, fullPreset(), 2);
    EXPECT_EQ(race.culture, 0);
    EXPECT_EQ(race.happiness_model, 0);
    EXPECT_EQ(race.characteristics[at(Characteristic::Intelligence)], 130);
    EXPECT_TRUE(race.traits.empty());
    EXPECT_EQ(bare.racialPoints(race), 0);
}

TEST_F(Races, RacialPoints) {
    struct Case {
        char const* what;
        std::vector<std::pair<Characteristic, std::int32_t>> characteristics;
        std::vector<std::int32_t> traits;
        std::int32_t points;
    };
    // Gives every characteristic the same value, for the rows that push all prices to one end.
    auto const everything = [](std::int32_t value) {
        std::vector<std::pair<Characteristic, std::int32_t>> all;
        for (int i = 0; i < kCharacteristicCount; ++i) all.emplace_back(static_cast<Characteristic>(i), value);
        return all;
    };
    // Each price is held to 32 bits, and so is their sum. In the last row the Happiness price
    // stops at 2,147,483,647 and the Intelligence price at -2,147,483,648, which add up to -1.
    // Were only the sum held, the far larger Happiness price would win and the result would be the
    // upper limit.
    Case const cases[] = {
        {"an average race without traits costs nothing", {}, {}, 0},
        {"characteristics and traits add up", {{Characteristic::Intelligence, 120}, {Characteristic::Cunning, 80}},
         {0, 2}, 200 - 100 + 300 - 50},
        {"trait numbers past the table add nothing", {}, {1, 3, 1000, -1}, 150},
        // Happiness at 2,247 costs 2,147,000,000; with Swift and a dear
        // Intelligence the exact sum is past 2^31 and must not wrap.
        {"a sum past the 32-bit range is held at its top",
         {{Characteristic::Happiness, 2247}, {Characteristic::Intelligence, 100000}}, {0}, kInt32Max},
        {"a sum just inside the range is exact", {{Characteristic::Happiness, 2247}}, {0, 1}, 2147000000 + 450},
        {"huge characteristics are priced at the limit", everything(kInt32Max), {0, 1}, kInt32Max},
        {"and tiny ones at the lower limit", everything(kInt32Min), {2}, kInt32Min},
        {"each price is held to the range before the sum",
         {{Characteristic::Happiness, kInt32Max}, {Characteristic::Intelligence, kInt32Min}}, {}, -1},
    };
    for (Case const& c : cases) {
        Race race;
        // A new Race starts with 100 everywhere, so a row lists only the values that differ.
        for (auto const& [which, value] : c.characteristics) race.characteristics[at(which)] = value;
        race.traits = c.traits;
        EXPECT_EQ(rules->racialPoints(race), c.points) << c.what;
    }
}

TEST_F(Races, APresetRaceIsPricedByItsTier) {
    // Tier 2: Intelligence 130 (300) and both Swift (300) and Sly (150).
    EXPECT_EQ(rules->racialPoints(raceFromPreset(*rules, fullPreset(), 2)), 300 + 300 + 150);
    // Tier 0 has Intelligence 110 for 100 points and Swift for 300.
    EXPECT_EQ(rules->racialPoints(raceFromPreset(*rules, fullPreset(), 0)), 100 + 300);
}

// The limits come from a "Min Pct" and a "Max Pct" setting, with 50 and 150 standing in for one
// that is absent or not a whole number. The two are then put in order: a minimum of 160 against
// the default maximum of 150 gives 150 to 160.
TEST(CharacteristicLimits, SettingsGiveTheRangeInOrderWithDefaults) {
    struct Case {
        char const* what;
        std::vector<std::pair<char const*, char const*>> settings;
        Characteristic characteristic;
        CharacteristicRange range;
    };
    std::vector<Case> const cases = {
        {"no settings", {}, Characteristic::Cunning, {50, 150}},
        {"a minimum above the default maximum",
         {{"Characteristic Mining Aptitude Min Pct", "160"}},
         Characteristic::MiningAptitude,
         {150, 160}},
        {"bounds given the wrong way round",
         {{"characteristic  physical strength min pct", "200"}, {"Characteristic Physical Strength Max Pct", "100"}},
         Characteristic::PhysicalStrength,
         {100, 200}},
        {"another characteristic's settings", {{"Characteristic Cunning Min Pct", "10"}}, Characteristic::Intelligence, {50, 150}},
        {"not whole numbers", {{"Characteristic Repair Aptitude Min Pct", "7.5"}, {"Characteristic Repair Aptitude Max Pct", "x"}},
         Characteristic::RepairAptitude, {50, 150}},
        {"held to 32 bits",
         {{"Characteristic Happiness Min Pct", "-99999999999"}, {"Characteristic Happiness Max Pct", "99999999999"}},
         Characteristic::Happiness,
         {kInt32Min, kInt32Max}},
    };
    for (Case const& c : cases) {
        // A new rule set for each row keeps the settings of earlier rows out.
        ruleset::Ruleset set;
        for (auto const& [name, value] : c.settings) set.settings.set(name, value);
        Rules const rules(std::move(set), std::filesystem::path{});
        EXPECT_EQ(characteristicLimits(rules, c.characteristic), c.range) << c.what;
    }
}

// The three sources are tried in order of priority, and the same setup is altered step by step to
// uncover each of them.
TEST(RaceOfSetup, ItsOwnRaceElseItsPresetElseTheDefaultNamedAfterIt) {
    ruleset::Ruleset set;
    Rules rules(std::move(set), std::filesystem::path{});
    rules.racePresets = {fullPreset()};
    EmpireSetup setup;
    setup.name = "Orion";
    setup.preset = "zorvani";
    // The preset has three tiers, so 7 is held to the last, which is tier 2 in the comparison
    // below.
    setup.presetTier = 7;
    EXPECT_EQ(raceOfSetup(rules, setup), raceFromPreset(rules, rules.racePresets[0], 2));
    Race own;
    own.name = "Own";
    // The preset name is still filled in at this point, which shows that the setup's own race goes
    // before it.
    setup.race = own;
    EXPECT_EQ(raceOfSetup(rules, setup), own);
    // The own race has to go first, or it would hide what happens with an unknown preset.
    setup.race.reset();
    setup.preset = "Nowhere";
    Race fallback;
    fallback.name = "Orion";
    EXPECT_EQ(raceOfSetup(rules, setup), fallback);
}

}  // namespace
}  // namespace vastrel::game
