// Random computer and neutral empires: how many, which presets (balanced by
// personality groups), and a race for each within the racial points.

#include "game/galaxy/random_empires.h"

#include "core/format.h"
#include "game/galaxy/races.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

using testing::trait;

// Many tests below demand that each permitted result turns up at least once over these seeds, so a
// much smaller number could make them fail. The seeds are fixed, and a run therefore repeats
// exactly.
constexpr std::uint64_t kSeeds = 300;

// Turns a characteristic into its index in Race::characteristics.
std::size_t at(Characteristic which) { return static_cast<std::size_t>(which); }

// Makes a preset whose race name is its folder plus " People", so that it can be looked up by
// either. Group 0 means that it belongs to no personality group. It has no tiers until a test adds
// them.
RacePreset preset(std::string folder, std::int32_t group = 0, bool neutral = false) {
    RacePreset made;
    // Has to come before the next line, which moves the folder's text away.
    made.name = folder + " People";
    made.folder = std::move(folder);
    made.personalityGroup = group;
    made.neutral = neutral;
    return made;
}

// Five computer presets (groups 1, 1, 2, 2 and none) and seven neutral ones.
std::vector<RacePreset> standardPresets() {
    std::vector<RacePreset> presets = {preset("Aa", 1), preset("Bb", 1), preset("Cc", 2), preset("Dd", 2),
                                       preset("Ee", 0)};
    // Named N1 to N7 and in no group, so a neutral preset is easily told from a computer one in a
    // failure message.
    for (int i = 1; i <= 7; ++i) presets.push_back(preset(core::format("N{}", i), 0, true));
    return presets;
}

using SettingList = std::vector<std::pair<std::string, std::string>>;

// Intelligence costs 10 points a percent, Cunning 5 and Reproduction 2;
// traits "Swift" 30 (and a second "Swift" of 500), "Sly" 1, "Hardy" -50.
std::unique_ptr<Rules const> makeRules(std::vector<RacePreset> presets, SettingList const& settings = {}) {
    ruleset::Ruleset set;
    // Two records share the name Swift, at positions 0 and 3, to test which of them a race
    // receives.
    set.racialTraits = {trait("Swift", "Vehicle Speed", {}), trait("Sly", "Luck", {}),
                        trait("Hardy", "Tollerance", {}), trait("swift", "Vehicle Speed", {})};
    set.racialTraits[0].cost = 30;
    set.racialTraits[1].cost = 1;
    set.racialTraits[2].cost = -50;
    // The different price tells the two Swift records apart. In the row with 1000 points there is
    // room for this one too, so its absence there is due to its name and not to its cost.
    set.racialTraits[3].cost = 500;
    set.settings.set("Characteristic Intelligence Pct Cost", "10");
    set.settings.set("Characteristic Cunning Pct Cost", "5");
    set.settings.set("Characteristic Reproduction Pct Cost", "2");
    for (auto const& [name, value] : settings) set.settings.set(name, value);
    auto made = std::make_unique<Rules>(std::move(set), std::filesystem::path{});
    // Presets are filled in while the object is still non-const; the caller receives it as const.
    made->racePresets = std::move(presets);
    return made;
}

// Two groups that should each supply half of the empires. Any imbalance among the used names then
// decides which group comes next.
SettingList fiftyFifty() {
    return {{"Random Player Personality Groups", "2"},
            {"Random Player Personality Group 1 Percent", "50"},
            {"Random Player Personality Group 2 Percent", "50"}};
}

// --- How many. ---

TEST(RandomEmpireCount, EachAmountDrawsOnceInItsRange) {
    // The bound is the number of values from low to high: Medium runs from 3 to 7, hence 5. An
    // amount that is none of the three known ones gives 1 and leaves the generator alone.
    struct Case {
        std::int32_t amount;
        std::int32_t low;
        std::int32_t high;
        std::uint64_t bound;  // 0: no draw
    };
    for (Case const& c : {
             Case{kRandomPlayersLow, 1, 3, 3},
             Case{kRandomPlayersMedium, 3, 7, 5},
             Case{kRandomPlayersHigh, 6, 10, 5},
             Case{3, 1, 1, 0},
             Case{-1, 1, 1, 0},
         }) {
        std::set<std::int32_t> seen;
        for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
            Random random = Random::fromSeed(seed);
            // The method used throughout these tests: a copy of the generator makes the draws that
            // are expected, and afterwards both must be in the same state. That catches a draw too
            // many or too few even when the result happens to agree.
            Random oracle = random;
            std::int32_t const count = randomEmpireCount(c.amount, random);
            // The row without a draw must not touch the oracle, otherwise the state comparison
            // below would fail.
            std::int32_t const expected = c.low + static_cast<std::int32_t>(c.bound == 0 ? 0 : oracle.below(c.bound));
            EXPECT_EQ(count, expected) << c.amount << " seed " << seed;
            EXPECT_EQ(random, oracle) << c.amount << " seed " << seed;
            seen.insert(count);
        }
        EXPECT_EQ(*seen.begin(), c.low) << c.amount;
        EXPECT_EQ(*seen.rbegin(), c.high) << c.amount;
        // Together with the two ends checked above, this proves that no value between them is left
        // out.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.high - c.low + 1)) << c.amount;
    }
}

// --- Which preset. ---

TEST(RandomRacePreset, WithoutGroupsEveryFreePresetOfTheKindIsEquallyLikely) {
    // A setting of 0 groups turns balancing off, although the presets themselves still carry group
    // numbers.
    auto const rules = makeRules(standardPresets(), {{"Random Player Personality Groups", "0"}});
    std::vector<std::string> const used = {"Bb", " dd "};  // matched like data-set names
    // What is left of the five computer presets once Bb and Dd are taken. The order must stay that
    // of the data set, because the drawn number is used as an index into this list.
    std::vector<std::string> const free = {"Aa", "Cc", "Ee"};
    std::map<std::string, int> chosen;
    for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
        Random random = Random::fromSeed(seed);
        Random oracle = random;
        RacePreset const* const found = rules->randomRacePreset(random, false, used);
        ASSERT_NE(found, nullptr);
        // One draw below the number of free presets, taken in data-set order.
        EXPECT_EQ(found->folder, free[oracle.below(free.size())]) << seed;
        EXPECT_EQ(random, oracle);
        ++chosen[found->folder];
    }
    // Each of the three free presets must have been chosen at least once.
    EXPECT_EQ(chosen.size(), free.size());
}

// A group's share is the percentage of empires it would have, counting the one about to be added:
// with "Aa" alone in use, group 1 has 1 of 2, or 50. The group with the largest shortfall against
// its setting supplies the preset, and if no group falls short, or the chosen one has nothing
// free, the choice is made among all free presets of the kind.
TEST(RandomRacePreset, TheGroupFurthestBelowItsShareIsChosen) {
    struct Case {
        char const* what;
        SettingList settings;
        std::vector<std::string> used;
        bool neutral;
        std::set<std::string> allowed;  // every result lies here
        // The default lets the other rows leave this field out; only the row about group 11 needs
        // an additional preset.
        std::vector<RacePreset> extra = {};  // presets after the standard ones
    };
    // Seven names in use and one to come make 8, so one name of group 1 gives 12.5. Halves go to
    // the even number, here 12, which is below the 13 asked for, and Bb is the only free preset of
    // that group. Rounding up to 13 would have let in Cc, Dd and Ee as well.
    std::vector<std::string> sevenUsed = {"Aa", "x1", "x2", "x3", "x4", "x5", "x6"};  // group 1: 1 of 8, 12.5
    std::vector<std::string> threeOfEight = {"Aa", "Bb", "Aa", "x1", "x2", "x3", "x4"};  // group 1: 3 of 8, 37.5
    // In the row asking 10 percent, one of three is 33 for both groups. Group 1 is above its 10,
    // and group 2 has no percentage set, so neither falls short. In the row with eleven groups,
    // group 11 would have a shortfall of 90 if it counted, and only "Eleven" would ever be chosen.
    Case const cases[] = {
        {"50/50 with one of group 1 used: group 2's share 0 is below, group 1's 50 is not", fiftyFifty(), {"Aa"},
         false, {"Cc", "Dd"}},
        {"equal shares: the lower group", fiftyFifty(), {}, false, {"Aa", "Bb"}},
        {"a name that names no preset still counts among the empires", fiftyFifty(), {"Cc", "Zz"}, false,
         {"Aa", "Bb"}},
        {"a group with nothing free: any free preset of the kind",
         {{"Random Player Personality Groups", "1"}, {"Random Player Personality Group 1 Percent", "90"}},
         {"Aa", "Bb"}, false, {"Cc", "Dd", "Ee"}},
        {"no group below its share: any free preset of the kind",
         {{"Random Player Personality Groups", "2"}, {"Random Player Personality Group 1 Percent", "10"}},
         {"Aa", "Cc"}, false, {"Bb", "Dd", "Ee"}},
        {"12.5 rounds to 12, below 13",
         {{"Random Player Personality Groups", "1"}, {"Random Player Personality Group 1 Percent", "13"}},
         sevenUsed, false, {"Bb"}},
        {"37.5 rounds to 38, not below 38",
         {{"Random Player Personality Groups", "1"}, {"Random Player Personality Group 1 Percent", "38"}},
         threeOfEight, false, {"Cc", "Dd", "Ee"}},
        {"neutral empires take no group", fiftyFifty(), {"Aa", "N1", "N2", "N3", "N4", "N5"}, true, {"N6", "N7"}},
        {"groups past 10 take no part",
         {{"Random Player Personality Groups", "11"}, {"Random Player Personality Group 11 Percent", "90"}}, {},
         false, {"Aa", "Bb", "Cc", "Dd", "Ee", "Eleven"}, {preset("Eleven", 11)}},
        {"a preset named by its race name is taken", {}, {"aa people", "Bb", "Cc", "Dd"}, false, {"Ee"}},
    };
    for (Case const& c : cases) {
        std::vector<RacePreset> presets = standardPresets();
        presets.insert(presets.end(), c.extra.begin(), c.extra.end());
        auto const rules = makeRules(std::move(presets), c.settings);
        std::set<std::string> seen;
        for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
            Random random = Random::fromSeed(seed);
            RacePreset const* const found = rules->randomRacePreset(random, c.neutral, c.used);
            ASSERT_NE(found, nullptr) << c.what;
            EXPECT_TRUE(c.allowed.contains(found->folder)) << c.what << ": " << found->folder;
            seen.insert(found->folder);
        }
        // The check inside the loop refuses results outside the set; this one also demands that
        // nothing in the set is missing.
        EXPECT_EQ(seen, c.allowed) << c.what;
    }
}

// All five computer presets are in use. The seven neutral ones are still free but are of the wrong
// kind, so the answer is null, and the generator must be as it was. An empty list of presets gives
// null too.
TEST(RandomRacePreset, NothingFreeGivesNoneWithoutADraw) {
    auto const rules = makeRules(standardPresets(), fiftyFifty());
    std::vector<std::string> const used = {"Aa", "Bb", "Cc", "Dd", "Ee"};
    Random random = Random::fromSeed(9);
    Random const before = random;
    EXPECT_EQ(rules->randomRacePreset(random, false, used), nullptr);
    EXPECT_EQ(random, before);
    auto const none = makeRules({});
    EXPECT_EQ(none->randomRacePreset(random, true, {}), nullptr);
}

// Each pick is added to the used names before the next is made, which is what keeps one call from
// returning a preset twice. Picking ends early when nothing is free: 5 are wanted here and 3 are
// found.
TEST(PickRandomPresets, PicksUpToTheCountAndRecordsEachName) {
    auto const rules = makeRules(standardPresets());
    Random random = Random::fromSeed(4);
    std::vector<std::string> used = {"Aa", "Bb"};
    std::vector<std::string> const picked = pickRandomPresets(*rules, 5, false, used, random);
    ASSERT_EQ(picked.size(), 3u);  // only Cc, Dd and Ee were free
    EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()), (std::set<std::string>{"Cc", "Dd", "Ee"}));
    // Names already in the list keep their place, and new ones follow in the order picked.
    EXPECT_EQ(used, (std::vector<std::string>{"Aa", "Bb", picked[0], picked[1], picked[2]}));

    // Neutral presets are still free here, so the empty results below come from the count alone.
    // Zero and negative counts draw nothing.
    Random const before = random;
    EXPECT_TRUE(pickRandomPresets(*rules, 0, true, used, random).empty());
    EXPECT_TRUE(pickRandomPresets(*rules, -3, true, used, random).empty());
    EXPECT_EQ(random, before);
}

// --- The race. ---

struct RaceCase {
    // One row of the budget test: the tiers of the preset, the racial points allowed, and the
    // characteristics and traits that survive.
    char const* what;
    std::vector<RacePresetTier> tiers;
    std::int32_t points;
    std::vector<std::pair<Characteristic, std::int32_t>> changed;  // all others 100
    std::vector<std::int32_t> traits;
};

// The points first select a tier, with 3000 reaching tier 1 and 5000 tier 2, held to the last tier
// there is. Its characteristics are then tried in order, each kept only if the price stays within
// the points, and its traits after them.
TEST(RandomRace, TheTierAndItsEntriesFollowTheBudget) {
    // Tier n raises Intelligence by n + 1 (10 points each percent).
    std::vector<RacePresetTier> const three = {{{{"Intelligence", 101}}, {}},
                                               {{{"Intelligence", 102}}, {}},
                                               {{{"Intelligence", 103}}, {}}};
    // Characteristics and traits stop differently. Once the price equals the budget, no further
    // characteristic is looked at, so Cunning 80 is skipped although it would lower the price.
    // Traits are still tried one by one: Hardy at -50 brings 100 down to 50, which makes room for
    // Swift at 30 and Sly at 1. With Swift named first, it would have been refused at 130.
    RaceCase const cases[] = {
        {"2999 points: tier 0", three, 2999, {{Characteristic::Intelligence, 101}}, {}},
        {"3000 points: tier 1", three, 3000, {{Characteristic::Intelligence, 102}}, {}},
        {"5000 points: tier 2", three, 5000, {{Characteristic::Intelligence, 103}}, {}},
        {"1 point: tier 0, which does not fit", three, 1, {}, {}},
        {"a tier past the last is the last", {three[0], three[1]}, 6000, {{Characteristic::Intelligence, 102}},
         {}},
        {"racial points 0: average and no traits", {{{{"Reproduction", 101}}, {"Hardy"}}}, 0, {}, {}},
        {"negative racial points: average and no traits", {{{{"Reproduction", 90}}, {"Hardy"}}}, -100, {}, {}},
        {"no tiers: average and no traits", {}, 5000, {}, {}},
        {"a tier that does not fit gives 100s",
         {{{{"Intelligence", 111}, {"Cunning", 121}}, {"Swift"}}}, 20, {}, {}},
        {"of a tier that partly fits the entries that fit stay, in order",
         {{{{"Intelligence", 105}, {"Cunning", 111}, {"Reproduction", 110}, {"Misspelt", 300}}, {"Swift", "Sly"}}},
         100,
         {{Characteristic::Intelligence, 105}, {Characteristic::Reproduction, 110}},
         {0}},  // 50 + 20 + 30 = 100; Cunning would make 105, Sly 101
        {"once the budget is reached further characteristics are skipped, even cheap ones",
         {{{{"Intelligence", 110}, {"Cunning", 80}}, {}}}, 100, {{Characteristic::Intelligence, 110}}, {}},
        {"a trait is kept whenever the price stays within the budget",
         {{{{"Intelligence", 110}}, {"Hardy", "Swift", "Sly"}}}, 100, {{Characteristic::Intelligence, 110}},
         {2, 0, 1}},  // 100 - 50 + 30 + 1 = 81
        {"only the first trait of a name; unknown and repeated names are skipped",
         {{{}, {"swift", "Quick", "Swift"}}}, 1000, {}, {0}},
        {"a cheaper value is taken while below the budget", {{{{"Cunning", 80}}, {}}}, 1,
         {{Characteristic::Cunning, 80}}, {}},
        {"a characteristic rejected later goes back to 100",
         {{{{"Intelligence", 105}, {"Reproduction", 150}, {"Intelligence", 120}}, {}}}, 100, {}, {}},
    };
    // The last row: Intelligence 105 fits (50), Reproduction 150 does not
    // (150), Intelligence 120 (200) does not fit either and falls to 100.
    for (RaceCase const& c : cases) {
        // No presets are needed in the rules, as randomRace is given its preset directly and looks
        // up only traits and prices.
        auto const rules = makeRules({});
        RacePreset made = preset("Aa");
        made.tiers = c.tiers;
        Random random = Random::fromSeed(1);
        Random const before = random;
        Race const race = randomRace(*rules, made, c.points, random);
        EXPECT_EQ(random, before) << c.what;  // a rock-dweller is never redrawn
        // Starts from the values of a new Race, all 100, and then takes the row's exceptions.
        // Comparing the whole array also catches a change to a characteristic that the row does
        // not mention.
        std::array<std::int32_t, kCharacteristicCount> expected = Race{}.characteristics;
        for (auto const& [which, value] : c.changed) expected[at(which)] = value;
        EXPECT_EQ(race.characteristics, expected) << c.what;
        EXPECT_EQ(race.traits, c.traits) << c.what;
        // With a budget of -100 the race stays average and costs 0, which is above the budget, so
        // the bound must not go below 0.
        EXPECT_LE(rules->racialPoints(race), std::max(c.points, 0)) << c.what;
    }
}

// With 0 points nothing from the tier is applied, yet the texts, culture, surface and atmosphere
// still come from the preset. Warlike is placed at index 1 because 0 would also be the answer for
// a culture not found.
TEST(RandomRace, KeepsThePresetsTextsAndDropsItsCharacteristics) {
    ruleset::Ruleset set;
    set.cultures.resize(2);
    set.cultures[1].name = "Warlike";
    Rules rules(std::move(set), std::filesystem::path{});
    RacePreset made = preset("Aa");
    made.biologicalDescription = "Tall.";
    made.demeanor = "Calm";
    made.culture = "Warlike";
    made.planetType = "Ice";
    made.atmosphere = "Methane";
    made.tiers = {{{{"Intelligence", 150}}, {}}};
    Random random = Random::fromSeed(2);
    Race const race = randomRace(rules, made, 0, random);
    EXPECT_EQ(race.name, "Aa People");
    EXPECT_EQ(race.style, "Aa");
    EXPECT_EQ(race.biology, "Tall.");
    EXPECT_EQ(race.demeanor, "Calm");
    EXPECT_EQ(race.culture, 1);
    EXPECT_EQ(race.native_surface, "Ice");
    EXPECT_EQ(race.atmosphere, "Methane");
    EXPECT_EQ(race.characteristics, Race{}.characteristics);
}

// For this one pair of surface and atmosphere, randomRace draws a new pair, and repeats that for
// as long as the pair drawn is the forbidden one again.
TEST(RandomRace, NeverAGasGiantBreathingNothing) {
    auto const rules = makeRules({});
    RacePreset made = preset("Aa");
    made.planetType = "Gas Giant";
    made.atmosphere = "None";
    std::set<std::pair<std::string, std::string>> seen;
    for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
        Random random = Random::fromSeed(seed);
        Random oracle = random;
        Race const race = randomRace(*rules, made, 1000, random);
        EXPECT_FALSE(race.native_surface == "Gas Giant" && race.atmosphere == "None") << seed;
        // The first pair drawn: the atmosphere, then the surface.
        static constexpr char const* atmospheres[] = {"None", "Methane", "Oxygen", "Hydrogen", "Carbon Dioxide"};
        static constexpr char const* surfaces[] = {"Rock", "Ice", "Gas Giant"};
        // The two draws stand in separate statements because their order matters: the atmosphere
        // comes first, and swapping them would take different numbers from the generator.
        std::string const atmosphere = atmospheres[oracle.below(5)];
        std::string const surface = surfaces[oracle.below(3)];
        // If the first pair is itself the forbidden one, randomRace has drawn again and is ahead
        // of the oracle. Such a seed is checked only by the general condition above.
        if (!(surface == "Gas Giant" && atmosphere == "None")) {
            EXPECT_EQ(race.atmosphere, atmosphere) << seed;
            EXPECT_EQ(race.native_surface, surface) << seed;
            EXPECT_EQ(random, oracle) << seed;
        }
        seen.emplace(race.native_surface, race.atmosphere);
    }
    // Five atmospheres times three surfaces make 15 pairs, less the forbidden one.
    EXPECT_EQ(seen.size(), 14u);  // every pair but the one ruled out

    // "Gas" is not tested for, nor a Gas Giant that breathes something.
    for (auto const& [surface, atmosphere] : {std::pair{"Gas", "None"}, std::pair{"Gas Giant", "Hydrogen"}}) {
        made.planetType = surface;
        made.atmosphere = atmosphere;
        Random random = Random::fromSeed(3);
        // Surface and atmosphere are expected back unchanged, and the equal state shows that
        // nothing was drawn.
        Random const before = random;
        Race const race = randomRace(*rules, made, 1000, random);
        EXPECT_EQ(race.native_surface, surface);
        EXPECT_EQ(race.atmosphere, atmosphere);
        EXPECT_EQ(random, before);
    }
}

// --- Filling a game. ---

// Twelve computer presets and eight neutral ones, enough for any amount.
std::vector<RacePreset> manyPresets() {
    std::vector<RacePreset> presets;
    // These presets have no personality group, so even with group settings the choice falls to all
    // free presets of the kind.
    for (int i = 1; i <= 12; ++i) presets.push_back(preset(core::format("C{}", i)));
    for (int i = 1; i <= 8; ++i) presets.push_back(preset(core::format("N{}", i), 0, true));
    // One percent of Intelligence costs 10 points, well within the budgets used below. Each race
    // made from these presets should therefore have Intelligence 101.
    for (RacePreset& each : presets) each.tiers = {{{{"Intelligence", 101}}, {}}};
    return presets;
}

TEST(RandomComputerEmpires, HowManyJoin) {
    struct Case {
        char const* what;
        std::int32_t amount;
        bool computer;
        bool neutral;
        std::size_t existing;
        std::vector<std::string> used;
        // Also tells the test how often to draw from its own copy of the generator: one count for
        // each kind of empire that is wanted.
        std::int64_t draws;  // how many counts are drawn
        // From the drawn counts, how many of each kind must join.
        std::int64_t (*computers)(std::int64_t c, std::int64_t u);
        // When only neutral empires are wanted, their count is the first and only draw, which is
        // why that row reads c and not u.
        std::int64_t (*neutrals)(std::int64_t c, std::int64_t u);
    };
    // Captures nothing, so it converts to the function pointer type of both fields.
    auto const none = [](std::int64_t, std::int64_t) -> std::int64_t { return 0; };
    // The counts are drawn before the room is considered, so a full game still uses up two draws.
    // With 18 empires there are 2 places. Medium draws at least 3 computer empires, so these take
    // both places and no neutral empire joins. A High count of 6 to 10 neutral empires is cut to
    // 5.
    Case const cases[] = {
        {"20 existing empires get none but still draw the counts", kRandomPlayersMedium, true, true, 20, {}, 2, none,
         none},
        {"more than 20 existing get none", kRandomPlayersHigh, true, true, 25, {}, 2, none, none},
        {"18 existing with Medium: at most 2, computers first", kRandomPlayersMedium, true, true, 18, {}, 2,
         [](std::int64_t c, std::int64_t) { return std::min<std::int64_t>(2, c); },
         [](std::int64_t c, std::int64_t u) { return std::min<std::int64_t>(2 - std::min<std::int64_t>(2, c), u); }},
        {"neutral empires at most 5", kRandomPlayersHigh, false, true, 0, {}, 1, none,
         [](std::int64_t c, std::int64_t) { return std::min<std::int64_t>(5, c); }},
        {"both kinds on an empty game", kRandomPlayersHigh, true, true, 0, {}, 2,
         [](std::int64_t c, std::int64_t) { return c; },
         [](std::int64_t, std::int64_t u) { return std::min<std::int64_t>(5, u); }},
        {"every preset used but two: fewer empires than drawn", kRandomPlayersHigh, true, false, 0,
         {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10"}, 1,
         [](std::int64_t, std::int64_t) -> std::int64_t { return 2; }, none},
        {"every neutral preset used: no neutral empire", kRandomPlayersLow, true, true, 0,
         {"N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8"}, 2, [](std::int64_t c, std::int64_t) { return c; }, none},
        {"neither kind wanted: nothing drawn", kRandomPlayersHigh, false, false, 0, {}, 0, none, none},
    };
    auto const rules = makeRules(manyPresets());
    for (Case const& c : cases) {
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            Random random = Random::fromSeed(seed);
            // Advanced only by the counts drawn below, so it marks where the generator stands
            // before any preset is picked.
            Random counts = random;
            std::int64_t first = c.draws >= 1 ? randomEmpireCount(c.amount, counts) : 0;
            std::int64_t second = c.draws >= 2 ? randomEmpireCount(c.amount, counts) : 0;
            // A copy, because the call adds the names it picks and the row is used again for each
            // seed.
            std::vector<std::string> used = c.used;
            std::vector<EmpireSetup> const added =
                randomComputerEmpires(*rules, c.amount, c.computer, c.neutral, c.existing, used, 2000, random);
            auto const ofKind = [&](std::uint8_t kind) {
                return std::count_if(added.begin(), added.end(), [&](EmpireSetup const& s) { return s.kind == kind; });
            };
            EXPECT_EQ(ofKind(kEmpireComputer), c.computers(first, second)) << c.what << " seed " << seed;
            EXPECT_EQ(ofKind(kEmpireNeutral), c.neutrals(first, second)) << c.what << " seed " << seed;
            // The row with 25 empires starts above the limit. Taking the larger of the two numbers
            // turns the check for that row into "nothing is added".
            EXPECT_LE(c.existing + added.size(), std::max<std::size_t>(c.existing, kMaxEmpires)) << c.what;
            // With no empire added, the counts must have been the only draws.
            if (added.empty()) {
                EXPECT_EQ(random, counts) << c.what << " seed " << seed;
            }
            // Computer empires come first.
            EXPECT_TRUE(std::is_partitioned(added.begin(), added.end(),
                                            [](EmpireSetup const& s) { return s.kind == kEmpireComputer; }))
                << c.what;
        }
    }
}

// Rebuilds the whole result from functions tested above and compares empires, used names and
// generator state, which fixes the order of the steps: both counts, then the computer empires,
// then the neutral ones.
TEST(RandomComputerEmpires, DrawsCountsThenPresetsAndRacesOfEachKindInOrder) {
    auto const rules = makeRules(manyPresets());
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        Random random = Random::fromSeed(seed);
        // "C3" is a preset and must not be picked again. "Player's own" matches none; it excludes
        // nothing but has to remain in the list.
        std::vector<std::string> used = {"C3", "Player's own"};
        // Low adds at most 3 of each kind to the 4 existing empires, so no count is cut for lack
        // of room and the oracle needs no such rule.
        std::vector<EmpireSetup> const added =
            randomComputerEmpires(*rules, kRandomPlayersLow, true, true, 4, used, 1000, random);

        Random oracle = Random::fromSeed(seed);
        std::int64_t const computers = randomEmpireCount(kRandomPlayersLow, oracle);
        std::int64_t const neutrals = randomEmpireCount(kRandomPlayersLow, oracle);
        std::vector<std::string> expectedUsed = {"C3", "Player's own"};
        std::vector<EmpireSetup> expected;
        for (auto const& [count, kind] : {std::pair{computers, kEmpireComputer}, std::pair{neutrals, kEmpireNeutral}}) {
            // pickRandomPresets adds to the list it is given. It works on a copy here, since the
            // loop below adds the same names to expectedUsed itself.
            std::vector<std::string> scratch = expectedUsed;
            // The range is evaluated once, so all names of a kind are picked before the first race
            // of that kind is made.
            for (std::string const& name : pickRandomPresets(*rules, count, kind == kEmpireNeutral, scratch, oracle)) {
                EmpireSetup setup;
                setup.kind = kind;
                setup.preset = name;
                // The name was picked from these same presets, so the search finds one and the
                // result can be dereferenced. The budget must match the 1000 passed above.
                setup.race = randomRace(*rules, *rules->findRacePreset(name), 1000, oracle);
                expected.push_back(setup);
                expectedUsed.push_back(name);
            }
        }
        EXPECT_EQ(added, expected) << seed;
        EXPECT_EQ(used, expectedUsed) << seed;
        EXPECT_EQ(random, oracle) << seed;
        for (EmpireSetup const& setup : added) {
            // The tier stays at its default because the setup carries a finished race, which
            // raceOfSetup prefers to the preset.
            EXPECT_EQ(setup.presetTier, 0u);
            ASSERT_TRUE(setup.race.has_value());
            EXPECT_EQ(setup.race->characteristic(Characteristic::Intelligence), 101);
            EXPECT_NE(setup.preset, "C3");
        }
    }
}

// Two generators from one seed, each with its own list of used names, must produce equal empires,
// lists and final states.
TEST(RandomComputerEmpires, TheSameStateGivesTheSameEmpires) {
    auto const rules = makeRules(manyPresets(), fiftyFifty());
    std::vector<std::string> usedA;
    std::vector<std::string> usedB;
    Random a = Random::fromSeed(77);
    Random b = Random::fromSeed(77);
    // Neither call touches the other's generator or list, so the order in which the two arguments
    // are evaluated has no effect.
    EXPECT_EQ(randomComputerEmpires(*rules, kRandomPlayersHigh, true, true, 1, usedA, 3000, a),
              randomComputerEmpires(*rules, kRandomPlayersHigh, true, true, 1, usedB, 3000, b));
    EXPECT_EQ(usedA, usedB);
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace vastrel::game
