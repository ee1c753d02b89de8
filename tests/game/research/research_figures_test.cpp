#include "research_fixture.h"

#include "game/numbers/saturating.h"

#include <limits>
#include <random>
#include <vector>

namespace vastrel::game {
namespace {

class ResearchFigures : public testing::ResearchFixture {};

TEST_F(ResearchFigures, LevelCostsFollowTheGamesMethod) {
    EXPECT_EQ(rules->gameTechLevelCost(state, kPhysics, 3), 300);
    state.options.tech_cost = 2;
    EXPECT_EQ(rules->gameTechLevelCost(state, kPhysics, 3), 900);
    state.options.tech_cost = 1;
    EXPECT_EQ(rules->gameTechLevelCost(state, kPhysics, 3), 450);
    EXPECT_EQ(rules->gameTechLevelCost(state, kNoArea, 1), kAmountCap);
}

TEST_F(ResearchFigures, OpenAreasAreRangeChecked) {
    EXPECT_TRUE(rules->isAreaOpen(state, us(), kPhysics));
    EXPECT_FALSE(rules->isAreaOpen(state, us(), kPsionics));  // unique, not held
    EXPECT_FALSE(rules->isAreaOpen(state, us(), kNoArea));
    EXPECT_FALSE(rules->isAreaOpen(state, us(), 4));
    research().unique_areas = {1};
    EXPECT_TRUE(rules->isAreaOpen(state, us(), kPsionics));
    EXPECT_TRUE(rules->techAreaAllowed(state, us(), kPsionics));
}

TEST_F(ResearchFigures, WhatCanBeResearchedNow) {
    research().tech_levels = {5, 0, 0, 1};
    // Physics is at its maximum; Biology needs Physics 4 (met), Psionics is
    // closed, Hulls is below its maximum.
    EXPECT_EQ(rules->researchableAreas(state, us()), (std::vector<std::uint32_t>{kBiology, kHulls}));
    EXPECT_FALSE(rules->canResearchNow(state, us(), kPhysics));
    EXPECT_TRUE(rules->canResearchNow(state, us(), kBiology));
    EXPECT_FALSE(rules->canResearchNow(state, us(), kNoArea));
    EXPECT_FALSE(rules->canResearchNow(state, us(), 4));
    // The flags make no maximum test.
    EXPECT_EQ(rules->researchableFlags(state, us()), (std::vector<bool>{true, true, false, true}));
    research().tech_levels = {3};
    EXPECT_EQ(rules->researchableAreas(state, us()), (std::vector<std::uint32_t>{kPhysics, kHulls}));
}

TEST_F(ResearchFigures, PointsAvailableAreNeverNegative) {
    research().points = 750;
    EXPECT_EQ(rules->researchPointsAvailable(us()), 750);
    research().points = -20;
    EXPECT_EQ(rules->researchPointsAvailable(us()), 0);
}

TEST_F(ResearchFigures, RemainingCostsOfTheNextLevels) {
    research().tech_levels = {2};  // the other areas are missing: level 0
    std::vector<ResearchProject> const projects = {
        {kPhysics, 120},        // level 3: 300
        {kBiology, 0},          // level 1: 200
        {kHulls, 80},           // level 1: 50, already covered
        {-1, 500},              // names no area: the cap, less its progress
        {9, 0},                 // past the areas
    };
    EXPECT_EQ(rules->remainingResearchCosts(state, us(), projects),
              (std::vector<std::int64_t>{180, 200, 0, kAmountCap - 500, kAmountCap}));
}

TEST_F(ResearchFigures, TotalsClampEachLevel) {
    research().tech_levels = {7, -3, 2};  // Physics above its maximum; Hulls missing
    // Psionics counts although it is closed to us.
    EXPECT_EQ(rules->totalTechLevels(us()), 5 + 0 + 2);
    // Psionics is closed to us: 5 + 3 + 2.
    EXPECT_EQ(rules->maxTechLevels(state, us()), 10);
    // The numerator counts the closed area too: 70 percent.
    EXPECT_EQ(rules->techPercent(state, us()), 70);
    EXPECT_FALSE(rules->researchComplete(state, us()));
    research().tech_levels = {5, 3, 0, 2};
    EXPECT_TRUE(rules->researchComplete(state, us()));
    EXPECT_EQ(rules->techPercent(state, us()), 100);
    research().tech_levels = {1};
    EXPECT_EQ(rules->techPercent(state, us()), 10);
    research().tech_levels = {1, 1, 1};
    research().unique_areas = {1};  // 3 of 14 truncates to 21
    EXPECT_EQ(rules->maxTechLevels(state, us()), 14);
    EXPECT_EQ(rules->techPercent(state, us()), 21);
}

TEST_F(ResearchFigures, NonPositiveMaximaAddNothing) {
    ruleset::Ruleset ruleset = researchRuleset();
    ruleset.techAreas[kPhysics].maximumLevel = -4;
    ruleset.techAreas[kBiology].maximumLevel = 0;
    auto const odd = testing::makeRules(std::move(ruleset));
    research().tech_levels = {3, 3, 0, 1};
    EXPECT_EQ(odd->maxTechLevels(state, us()), 2);
    EXPECT_EQ(odd->totalTechLevels(us()), 1);
    EXPECT_EQ(odd->techPercent(state, us()), 50);
}

TEST_F(ResearchFigures, WithoutTechAreas) {
    auto const bare = testing::makeRules(ruleset::Ruleset{});
    research().tech_levels = {4};
    EXPECT_TRUE(bare->researchComplete(state, us()));
    EXPECT_EQ(bare->techPercent(state, us()), 0);
    EXPECT_EQ(bare->totalTechLevels(us()), 0);
    EXPECT_TRUE(bare->researchableAreas(state, us()).empty());
    EXPECT_TRUE(bare->researchableFlags(state, us()).empty());
}

class ResearchForecast : public testing::ResearchFixture {
protected:
    std::int32_t eta(std::int32_t position) { return rules->researchEta(state, us(), position); }
};

TEST_F(ResearchForecast, NoQueuePositionOrNoPointsIsNever) {
    research().queue = {{kPhysics, 0}};
    research().points = 1000;
    EXPECT_EQ(eta(-1), -1);
    EXPECT_EQ(eta(1), -1);
    research().points = 0;
    us().economy.research = -5;
    EXPECT_EQ(eta(0), -1);
}

TEST_F(ResearchForecast, DoneOnTheFirstTurn) {
    research().queue = {{kPhysics, 0}};
    research().points = 100;
    EXPECT_EQ(eta(0), 1);
    // Covered by its progress even without points this turn.
    research().queue = {{kPhysics, 100}};
    research().points = -50;
    us().economy.research = 1;
    EXPECT_EQ(eta(0), 1);
}

TEST_F(ResearchForecast, NoIncomeAfterTheFirstTurnIsNever) {
    research().queue = {{kPhysics, 0}};
    research().points = 99;
    EXPECT_EQ(eta(0), -1);
}

TEST_F(ResearchForecast, PlaysTheQueueForwardInOrder) {
    research().spend_evenly = 0;
    research().queue = {{kHulls, 0}, {kPhysics, 0}};
    research().points = 120;     // turn 1: Hulls 1 (50) done, Physics gets 70
    us().economy.research = 30;  // turn 2: Physics gets the 30 it lacks
    EXPECT_EQ(eta(0), 1);
    EXPECT_EQ(eta(1), 2);
    // Evenly: 60 each on turn 1, then Physics lacks 40 and gets 30 a turn.
    research().spend_evenly = 1;
    EXPECT_EQ(eta(1), 3);
}

TEST_F(ResearchForecast, CompletedEntriesRaiseTheScratchLevels) {
    // The same area twice: the second entry prices level 2 once the first
    // has taken level 1.
    research().spend_evenly = 0;
    research().queue = {{kPhysics, 0}, {kPhysics, 0}};
    research().points = 100;
    us().economy.research = 100;
    EXPECT_EQ(eta(1), 3);  // 200 for level 2 after turn 1
    EXPECT_EQ(research().tech_levels, std::vector<std::int32_t>{});  // the empire is untouched
}

TEST_F(ResearchForecast, GivesUpAfterAThousandTurns) {
    research().queue = {{-1, 0}};  // names no area: costs the cap
    research().points = 2'000'000;
    us().economy.research = 1'000'000;
    EXPECT_EQ(eta(0), -1);
    us().economy.research = 2'000'000;  // done on turn 1,000
    EXPECT_EQ(eta(0), 1000);
}

// One forecast for the whole queue answers as the per-position calls do,
// over seeded queues of every shape: repeated areas, areas past the table,
// progress, both ways of sharing, no income after the first turn.
TEST_F(ResearchForecast, EveryPositionFromOneForecastAgreesWithEachPosition) {
    std::mt19937_64 random(20240611);
    auto pick = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        research().queue.clear();
        std::int64_t const length = pick(0, 12);
        for (std::int64_t i = 0; i < length; ++i) {
            std::int32_t const area = static_cast<std::int32_t>(pick(-1, 4));  // -1 and 4 name no area
            research().queue.push_back({area, pick(0, 3) == 0 ? pick(0, 400) : 0});
        }
        research().tech_levels = {static_cast<std::int32_t>(pick(0, 5)), static_cast<std::int32_t>(pick(0, 3))};
        research().spend_evenly = static_cast<std::uint8_t>(pick(0, 1));
        research().points = pick(-100, 800);
        us().economy.research = pick(0, 4) == 0 ? 0 : pick(1, 300);
        std::vector<std::int32_t> const all = rules->researchEtas(state, us());
        ASSERT_EQ(all.size(), research().queue.size());
        for (std::size_t position = 0; position < all.size(); ++position)
            EXPECT_EQ(all[position], eta(static_cast<std::int32_t>(position))) << position;
    }
    EXPECT_EQ(eta(-1), -1);
}

TEST(AddResearchAndIntel, CapsBothPools) {
    struct Case {
        std::int64_t pool;
        std::int64_t added;
        std::int64_t expected;
    };
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    for (Case const& c : {Case{100, 50, 150}, Case{-100, 50, 50}, Case{100, -50, 100}, Case{-3, -4, 0},
                          Case{1'999'999'990, 50, 2'000'000'000}, Case{2'500'000'000, 50, 2'500'000'000},
                          Case{kMost, 1, kMost}}) {
        Empire empire;
        empire.research.points = c.pool;
        empire.intelligence.points = c.pool;
        empire.addResearchAndIntel(c.added, 0);
        EXPECT_EQ(empire.research.points, c.expected) << c.pool << " + " << c.added;
        EXPECT_EQ(empire.intelligence.points, std::max<std::int64_t>(c.pool, 0));
        empire.intelligence.points = c.pool;
        empire.addResearchAndIntel(0, c.added);
        EXPECT_EQ(empire.intelligence.points, c.expected) << c.pool << " + " << c.added;
    }
}

}  // namespace
}  // namespace vastrel::game
