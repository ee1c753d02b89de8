// The price of a preset's tiers, the points a race leaves and the text of a
// characteristic's effect.

#include "client/classic/new_game/race_points.h"

#include "core/format.h"
#include "game/rules/rules.h"

#include "client/classic/race_rules_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::tier;
using testing::trait;

constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();

TEST(RacePoints, EachTierIsPricedAsItsRace) {
    ruleset::Ruleset set;
    set.racialTraits = {trait("Swift", {}, {}, 300), trait("Clumsy", {}, {}, -120)};
    // Each percent above 100 costs 10 points and each percent below gives 10 back.
    set.settings.set("Characteristic Intelligence Pct Cost", "10");
    game::RacePreset preset;
    preset.folder = "Zorvani";
    // The first tier pays 10 times 10 for Intelligence, 100. The second gets 100 back, pays 300
    // for Swift and gets 120 back for Clumsy, 80. The third pays 200 and 300, 500.
    preset.tiers = {tier({{"Intelligence", 110}}), tier({{"Intelligence", 90}}, {"Swift", "Clumsy"}),
                    tier({{"Intelligence", 120}}, {"Swift"})};
    auto const rules = testing::makeRules(std::move(set));
    EXPECT_EQ(tierCosts(*rules, preset), (std::vector<std::int32_t>{100, 80, 500}));
    preset.tiers.clear();
    EXPECT_TRUE(tierCosts(*rules, preset).empty());

    // The sample prices no characteristic: its tiers cost their traits.
    game::Rules const& sample = testing::sampleRules();
    game::RacePreset const* thessari = sample.findRacePreset("Thessari");
    ASSERT_NE(thessari, nullptr);
    EXPECT_EQ(tierCosts(sample, *thessari), (std::vector<std::int32_t>{0, 1000}));
}

TEST(RacePoints, ARaceAtTheTopOfEveryRangeIsFarOverBudgetNeverUnder) {
    ruleset::Ruleset set;
    set.racialTraits = {trait("Gifted", {}, {}, 1'500'000'000), trait("Cursed", {}, {}, -1'500'000'000)};
    for (int i = 0; i < game::kCharacteristicCount; ++i) {
        std::string_view const name = game::characteristicName(static_cast<game::Characteristic>(i));
        // At 1,000,000 points a percent, 2,148 percent above average already costs more than 32
        // bits hold, so the sum has to be held at the top instead of wrapping.
        set.settings.set(core::format("Characteristic {} Pct Cost", name), "1000000");
        set.settings.set(core::format("Characteristic {} Max Pct", name), "2000000000");
    }
    auto const rules = testing::makeRules(std::move(set));
    game::Race top;
    for (int i = 0; i < game::kCharacteristicCount; ++i) {
        top.characteristics[static_cast<std::size_t>(i)] =
            characteristicLimits(*rules, static_cast<game::Characteristic>(i)).maximum;
    }
    top.traits = {0};
    ASSERT_EQ(rules->racialPoints(top), kMost);
    // Taking kMost from 2000 or 0 still fits in 32 bits. From -5 it gives -2147483652, below
    // kLeast, and from kLeast far less; a wrapped result would be positive, so both must stop at
    // kLeast.
    for (std::int32_t const available : {2000, 0, -5, kLeast}) {
        EXPECT_LT(pointsLeft(*rules, top, available), -2'000'000'000) << available;
    }
    EXPECT_EQ(pointsLeft(*rules, top, -5), kLeast);

    // A race that earns points leaves more than available, held to 32 bits.
    game::Race cheap;
    // Below average everywhere and holding Cursed, this race has a negative cost, and adding what
    // it earns to kMost would overflow.
    cheap.characteristics.fill(50);
    cheap.traits = {1};
    EXPECT_EQ(pointsLeft(*rules, cheap, kMost), kMost);
    EXPECT_EQ(pointsLeft(*rules, game::Race{}, 2000), 2000);
    game::Race priced;
    // One percent above average costs 1,000,000, which leaves -998,000: overspending shows as a
    // negative number and is not cut to zero.
    priced.characteristics[1] = 101;
    EXPECT_EQ(pointsLeft(*rules, priced, 2000), 2000 - 1'000'000);
}

TEST(RacePoints, AnEffectTextShowsTheChangeFromAverage) {
    struct Case {
        std::int32_t value;
        char const* text;
    };
    // The change is the value less 100 and needs more than 32 bits: kLeast less 100 is
    // -2147483748. A gain carries a plus sign, no change carries none.
    for (Case const& c : {
             Case{130, "(+30% to Research)"},
             Case{101, "(+1% to Research)"},
             Case{100, "(0% to Research)"},
             Case{70, "(-30% to Research)"},
             Case{0, "(-100% to Research)"},
             Case{kMost, "(+2147483547% to Research)"},
             Case{kLeast, "(-2147483748% to Research)"},
         }) {
        EXPECT_EQ(characteristicEffectText(c.value, "Research"), c.text) << c.value;
    }
}

}  // namespace
}  // namespace vastrel::client::classic
