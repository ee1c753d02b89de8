// How the Strategies window reads and writes a strategy's texts: exact
// names with the missing ones completed, the yes/no and number readings,
// the target type order the engine makes of the ranks, and the settings
// left to "Other settings".
#include "client/classic/windows/empire/strategy_fields.h"
#include "game/combat/strategies.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::combat::TargetKind;
using Names = std::vector<std::string>;

// Returns a pointer through which a test can change the value in place, or null when no name
// matches exactly. Adding a setting may move the list and leave the pointer invalid.
std::string* find(game::Strategy& strategy, std::string const& name) {
    for (game::StrategySetting& each : strategy.settings)
        if (each.name == name) return &each.value;
    return nullptr;
}

TEST(StrategyFields, AMissingSettingIsAddedWithItsFallbackAndNamesMatchExactly) {
    // The first name differs from the one asked for below in its capitals alone, and must not
    // count as the same setting.
    game::Strategy strategy{"S", {{"primary movement strategy", "Ram"}, {"Drones Per Target", "5"}}};
    // The stored 5 wins, and the fallback 3 is ignored.
    EXPECT_EQ(settingValue(strategy, "Drones Per Target", "3"), "5");
    EXPECT_EQ(settingValue(strategy, "Primary Movement Strategy", "Point Blank"), "Point Blank");
    ASSERT_EQ(strategy.settings.size(), 3U);
    EXPECT_EQ(strategy.settings.back().name, "Primary Movement Strategy");
    // The call yields a reference into the strategy, so assigning to it changes the stored value.
    // The setting exists by now, so the fallback x is not used and the count stays at 3.
    settingValue(strategy, "Primary Movement Strategy", "x") = "Ram";
    EXPECT_EQ(strategy.settings.back().value, "Ram");
    EXPECT_EQ(strategy.settings.size(), 3U);

    EXPECT_EQ(defaultSettingValue("Secondary Movement Strategy"), "Optimal Weapons Range");
    EXPECT_EQ(defaultSettingValue("Dont Fire On Planets"), "True");
    // An unknown name gives an empty text instead of failing.
    EXPECT_EQ(defaultSettingValue("No Such Setting"), "");
}

TEST(StrategyFields, FlagsAndNumbersReadAsTheWindowShowsThem) {
    struct Flag {
        char const* text;
        bool ticked;
    };
    // Capitals do not matter, but a leading space does: " yes" is not ticked, whereas the numbers
    // below may have spaces before them.
    for (Flag const flag : {Flag{"1", true}, Flag{"YES", true}, Flag{"True", true}, Flag{"tRuE", true},
                            Flag{"False", false}, Flag{"0", false}, Flag{" yes", false}, Flag{"", false}}) {
        EXPECT_EQ(flagTicked(flag.text), flag.ticked) << flag.text;
    }
    struct Number {
        char const* text;
        std::int32_t value;
    };
    // Reading skips leading blanks and stops at the first character that is no digit, so 40% gives
    // 40. A text without a number gives 0, and 99999999999 is held at 2147483647, the largest
    // 32-bit value.
    for (Number const number : {Number{"  75", 75}, Number{"abc", 0}, Number{"", 0}, Number{"40%", 40},
                                Number{"\t-5", -5}, Number{"99999999999", 2147483647}}) {
        EXPECT_EQ(leadingNumber(number.text), number.value) << number.text;
    }
}

// Compares the window's own reading of each default text with the engine's reading of the same
// strategy, so that the two cannot drift apart unnoticed.
TEST(StrategyFields, TheDefaultStrategyReadsAsTheEngineReadsIt) {
    game::Strategy const made = game::combat::defaultStrategy("");
    game::combat::CombatStrategy const resolved = game::combat::resolveStrategy(made);
    EXPECT_EQ(defaultSettingValue("Primary Movement Strategy"),
              game::combat::movementStrategyName(resolved.primaryMovement));
    EXPECT_EQ(defaultSettingValue("Targeting Priority 1"), game::combat::targetingCriterionName(resolved.targeting[0]));
    EXPECT_EQ(flagTicked(defaultSettingValue("Use Type Priority First")), resolved.useTypePriorityFirst);
    for (TargetKind const kind : targetKindsShown()) {
        std::string const name(game::combat::targetKindName(kind));
        // A kind's numeric value is its place in the engine's arrays per kind.
        auto const at = static_cast<std::size_t>(kind);
        EXPECT_EQ(flagTicked(defaultSettingValue("Dont Fire On " + name)), resolved.dontFireOn[at]) << name;
        EXPECT_EQ(flagTicked(defaultSettingValue("Break Formation " + name)), resolved.breakFormation[at]) << name;
    }
    EXPECT_EQ(leadingNumber(defaultSettingValue("Damage Percent Per Ship")), resolved.damagePercentPerShip);
    EXPECT_EQ(leadingNumber(defaultSettingValue("Fighters Launch Group Amount")), resolved.fightersLaunchGroupAmount);
}

TEST(StrategyFields, TheTargetTypeOrderFollowsTheRanksThenTheShownOrder) {
    // Every kind gets rank 0 first, so that the order is empty and each rank set below has an
    // effect of its own.
    game::Strategy strategy{"S", {}};
    for (TargetKind const kind : targetKindsShown())
        strategy.settings.push_back({"Type Priority " + std::string(game::combat::targetKindName(kind)), "0"});
    EXPECT_TRUE(targetTypeOrder(strategy).empty());
    // Ties keep the shown order (Bases before Planets); 15 and -1 are left out.
    *(find(strategy, "Type Priority Planets")) = "2";
    *(find(strategy, "Type Priority Bases")) = "2";
    *(find(strategy, "Type Priority Drones")) = "1";
    *(find(strategy, "Type Priority Mines")) = "15";
    *(find(strategy, "Type Priority Ships")) = "-1";
    // Drones lead with rank 1, and Bases and Planets share rank 2. Fourteen is the highest rank
    // that counts, since there are fourteen kinds.
    EXPECT_EQ(targetTypeOrder(strategy), (Names{"Drones", "Bases", "Planets"}));
    // The default ranks are a whole order of the fourteen.
    EXPECT_EQ(targetTypeOrder(game::combat::defaultStrategy("")).size(), 14U);
}

TEST(StrategyFields, AnArrangementBecomesRanksUpToItsFirstPlaceOutsideTheNames) {
    game::Strategy strategy{"S", {{"Type Priority A", "7"}}};
    // Each number is a place in the names, listed in the new order: 2, 0, 1 means C, A, B, which
    // get ranks 1, 2, 3. The old 7 of A is overwritten, and the two missing settings are added,
    // which makes three in all.
    applyTargetOrder(strategy, Names{"A", "B", "C"}, {2, 0, 1});
    EXPECT_EQ(*find(strategy, "Type Priority C"), "1");
    EXPECT_EQ(*find(strategy, "Type Priority A"), "2");
    EXPECT_EQ(*find(strategy, "Type Priority B"), "3");
    EXPECT_EQ(strategy.settings.size(), 3U);

    game::Strategy cut{"S", {}};
    // Place 1 gives B rank 1. Place 5 is beyond the three names and ends the work, so A, at place
    // 0 after it, gets no rank.
    applyTargetOrder(cut, Names{"A", "B", "C"}, {1, 5, 0});
    ASSERT_EQ(cut.settings.size(), 1U);
    EXPECT_EQ(cut.settings[0].name, "Type Priority B");
    EXPECT_EQ(cut.settings[0].value, "1");
}

TEST(StrategyFields, OnlySettingsWithoutAPageAreOther) {
    // Names such as Secondary Movement X and Targeting Priority 9 show that these families are
    // recognised by how they begin, and not by a list of complete names.
    for (char const* paged :
         {"Primary Movement Strategy", "Secondary Movement X", "Targeting Priority 9", "Use Type Priority First",
          "Type Priority Bases", "Dont Fire On Mines", "Damage Percent Per Ship", "Damage Until All Weapons Gone",
          "Break Formation Ships", "Fighters Launch Group Amount", "Drones Per Target"}) {
        EXPECT_FALSE(isOtherSetting(paged)) << paged;
    }
    // Near misses: Damaged lacks the space after Damage, one name has a trailing space, and one is
    // in lower case. None of them may be taken for a setting with a page.
    for (char const* other : {"Retreat Threshold", "Damaged", "Drones Per Target ", "primary movement strategy", ""})
        EXPECT_TRUE(isOtherSetting(other)) << other;
}

}  // namespace
}  // namespace vastrel::client::classic
