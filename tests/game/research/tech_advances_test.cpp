/*
 * Covers the ways a tech level rises outside the research queue. Raising takes a target level and
 * stops at the area's maximum, analysis adds one level without that limit, and applying sets a
 * given level directly. Random grants pick areas by drawing from a generator the caller passes in,
 * so their tests compare the generator's state as well as the levels. The given reason ends up in
 * brackets in the level message.
 */
#include "research_fixture.h"

#include "game/numbers/random.h"

namespace vastrel::game {
namespace {

class TechAdvances : public testing::ResearchFixture {
protected:
    TurnContext context{*rules, state};
};

TEST_F(TechAdvances, AGiftOfSeveralLevelsReportsOneLevelAndEverythingBetween) {
    research().tech_levels = {2};
    context.raiseTechLevel(kUs, kPhysics, 5, "trade");
    EXPECT_EQ(research().tech_levels, (std::vector<std::int32_t>{5, 0, 0, 0}));
    // Going from 2 to 5 passes Physics 3 and 4, which unlock Plasma and Lab, then Sabotage and the
    // Biology area. Laser needed only level 1 and is not announced again. Cruiser also needs Hulls
    // 2 and stays out. The texts name level 5, the level reached, not the one each item asks for.
    EXPECT_EQ(titles(), (std::vector<std::string>{"New Tech Level", "Plasma Discovered", "Lab Discovered",
                                                  "Sabotage Developed", "New Tech Area Discovered"}));
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "Physics is now at level 5 (trade).",
                           "Plasma is now available thanks to Physics level 5.",
                           "Lab is now available thanks to Physics level 5.",
                           "Our agents can now carry out Sabotage, thanks to Physics level 5.",
                           "Biology can now be researched, thanks to Physics level 5.",
                       }));
    std::vector<std::string> subjects;
    for (LogEntry const& entry : log()) {
        subjects.push_back(entry.subject);
        EXPECT_EQ(entry.category, static_cast<std::uint8_t>(LogCategory::Research));
        EXPECT_EQ(entry.go_to, kGoToResearch);
        EXPECT_FALSE(entry.location.has_value());
    }
    // The number in a subject counts within the item's own kind: Lab is facility 0 here, though it
    // is item 3 in the index shared by all kinds.
    EXPECT_EQ(subjects, (std::vector<std::string>{"NewTechLevel", "developed:component:1", "developed:facility:0",
                                                  "developed:intel:0", "NewTechArea"}));
}

TEST_F(TechAdvances, RaisingChangesNothingUnlessItRaises) {
    research().tech_levels = {3, 0, 2};
    context.raiseTechLevel(kUs, kPhysics, 3, "trade");  // at the level
    context.raiseTechLevel(kUs, kPhysics, 1, "trade");  // below it
    context.raiseTechLevel(kUs, kPsionics, 4, "trade"); // closed: a unique area we lack
    context.raiseTechLevel(kUs, kNoArea, 4, "trade");
    context.raiseTechLevel(kUs, 4, 4, "trade");
    context.raiseTechLevel(EmpireId{7}, kPhysics, 4, "trade");
    context.raiseTechLevel(EmpireId::none(), kPhysics, 4, "trade");
    // The list also keeps its three entries: a raise that is turned down does not pad it to four.
    EXPECT_EQ(research().tech_levels, (std::vector<std::int32_t>{3, 0, 2}));
    EXPECT_TRUE(log().empty());
    // An unknown empire id must not end up at another empire, so the second log is checked too.
    EXPECT_TRUE(state.empires[1].turn_log.empty());
}

TEST_F(TechAdvances, RaisingStopsAtTheMaximum) {
    context.raiseTechLevel(kUs, kHulls, 9, "ruins");
    EXPECT_EQ(research().tech_levels, (std::vector<std::int32_t>{0, 0, 0, 2}));
    EXPECT_EQ(log().front().text, "Hulls is now at level 2 (ruins).");
    // The target 9 is cut to 2, which passes Hulls 1 and 2. Frigate needs only Hulls 1; Cruiser
    // also asks for Physics 3 and is not announced.
    EXPECT_EQ(titles(), (std::vector<std::string>{"New Tech Level", "Frigate Discovered"}));
}

TEST_F(TechAdvances, TheHookRunsOncePerLevelAndBeforeTheMessages) {
    testing::CapturingHooks hooks;
    context.rulesHooks = &hooks;
    // A raise from 0 to 2 makes a single call that carries the level reached, not one call for
    // each step.
    context.raiseTechLevel(kUs, kHulls, 2, "trade");
    context.analyseTech(kThem, kPhysics);
    ASSERT_EQ(hooks.calls.size(), 2U);
    EXPECT_EQ(hooks.calls[0].hook, RulesHook::TechResearched);
    // The arguments are compared as a whole, so fields not set here must still hold their defaults
    // in the recorded call.
    RulesHookArgs expected;
    expected.empire = kUs;
    expected.area = static_cast<std::int32_t>(kHulls);
    expected.level = 2;
    EXPECT_EQ(hooks.calls[0].args, expected);
    expected.empire = kThem;
    expected.area = static_cast<std::int32_t>(kPhysics);
    expected.level = 1;
    EXPECT_EQ(hooks.calls[1].args, expected);
}

TEST_F(TechAdvances, AnalysisRaisesOneLevelWithoutAMaximumTest) {
    research().tech_levels = {5};
    EXPECT_TRUE(context.analyseTech(kUs, kPhysics));
    // Physics has a maximum of 5, yet analysis takes it to 6. Code that reads levels therefore has
    // to cope with values above the maximum.
    EXPECT_EQ(research().tech_levels, (std::vector<std::int32_t>{6, 0, 0, 0}));
    EXPECT_EQ(log().front().text, "Physics is now at level 6 (analysis).");
    // Its requirements are no concern, only whether the area is open.
    research().tech_levels = {0};
    EXPECT_TRUE(context.analyseTech(kUs, kBiology));
    EXPECT_EQ(research().tech_levels[kBiology], 1);
    // The result tells whether a level was gained: it is false for a closed area, for no area and
    // for an unknown empire.
    EXPECT_FALSE(context.analyseTech(kUs, kPsionics));
    EXPECT_FALSE(context.analyseTech(kUs, kNoArea));
    EXPECT_FALSE(context.analyseTech(EmpireId{5}, kPhysics));
    // The options can close an ordinary area too: the last flag belongs to Hulls.
    state.options.tech_areas_allowed = {1, 1, 1, 0};
    EXPECT_FALSE(context.analyseTech(kUs, kHulls));
}

TEST_F(TechAdvances, ApplyingALevelExtendsAShortLevelList) {
    context.applyTechLevel(kUs, kHulls, 1, "a mod's rules");
    // Missing entries count as level 0, so the empty list grows to one entry per area before Hulls
    // is set.
    EXPECT_EQ(research().tech_levels, (std::vector<std::int32_t>{0, 0, 0, 1}));
    EXPECT_EQ(log().front().text, "Hulls is now at level 1 (a mod's rules).");
}

class RandomTechLevels : public testing::ResearchFixture {
protected:
    TurnContext context{*rules, state};
};

TEST_F(RandomTechLevels, NothingWithoutAreasEmpireOrCount) {
    RandomState random = RandomState::fromSeed(7);
    RandomState const untouched = random;
    context.grantRandomTechLevels(kUs, 0, random, "ruins");
    context.grantRandomTechLevels(kUs, -3, random, "ruins");
    context.grantRandomTechLevels(EmpireId{9}, 3, random, "ruins");
    auto const bare = testing::makeRules(ruleset::Ruleset{});
    TurnContext without{*bare, state};
    without.grantRandomTechLevels(kUs, 3, random, "ruins");
    // Each of these calls must return before its first draw. A draw made for nothing would shift
    // every later result taken from the same generator.
    EXPECT_EQ(random, untouched);
    EXPECT_TRUE(research().tech_levels.empty());
}

TEST_F(RandomTechLevels, WithOneAreaNothingIsDrawnAndItMayRiseEachTime) {
    ruleset::Ruleset ruleset;
    ruleset.techAreas = {testing::techArea("Physics")};
    ruleset.techAreas[0].maximumLevel = 5;
    auto const single = testing::makeRules(std::move(ruleset));
    TurnContext one{*single, state};
    RandomState random = RandomState::fromSeed(7);
    RandomState const untouched = random;
    one.grantRandomTechLevels(kUs, 3, random, "ruins");
    // With a single area there is nothing to choose, so all three gains go to Physics and the
    // generator is left as it was.
    EXPECT_EQ(random, untouched);
    EXPECT_EQ(research().tech_levels, std::vector<std::int32_t>{3});
    EXPECT_EQ(log().back().text, "Physics is now at level 3 (ruins).");
}

TEST_F(RandomTechLevels, OneQualifyingAreaTakesEveryGain) {
    research().tech_levels = {5, 0, 0, 0};  // Biology needs 4: open; Psionics closed; Hulls open
    // Hulls would qualify at 0 of 2, so it is closed here. That leaves Biology, since Physics is
    // at its maximum. Draws that land on other areas are tried again, and the three gains take
    // Biology exactly to its maximum of 3.
    state.options.tech_areas_allowed = {1, 1, 1, 0};
    RandomState random = RandomState::fromSeed(11);
    context.grantRandomTechLevels(kUs, 3, random, "ruins");
    EXPECT_EQ(research().tech_levels, (std::vector<std::int32_t>{5, 3, 0, 0}));
}

TEST_F(RandomTechLevels, WhenNothingQualifiesEachGainStillDrawsItsTries) {
    research().tech_levels = {5, 3, 0, 2};  // Psionics, the only one below its maximum, is closed
    RandomState random = RandomState::fromSeed(3);
    RandomState expected = random;
    // Each gain makes 1,001 tries before it gives up, and the second is attempted although the
    // first failed: 2,002 draws. With four areas each try costs one raw number; a count that does
    // not divide 2^64 could need extra ones.
    for (int i = 0; i < 2 * 1001; ++i) expected.next();  // 2^64 mod 4 = 0: nothing is drawn again
    context.grantRandomTechLevels(kUs, 2, random, "ruins");
    EXPECT_EQ(random, expected);
    EXPECT_TRUE(log().empty());
}

TEST_F(RandomTechLevels, AnAreaFoundOnlyOnTheThousandthTryIsSkipped) {
    // A thousand areas, of which only area 7 can still be researched. From
    // seed 735 the first draw of 7 is the 1,000th, from seed 188 the 999th.
    ruleset::Ruleset ruleset;
    ruleset.techAreas.resize(1000);
    ruleset.techAreas[7].name = "Relics";
    // The maximum of 1 lies above the current level 0, which lets this area qualify.
    ruleset.techAreas[7].maximumLevel = 1;
    auto const wide = testing::makeRules(std::move(ruleset));
    TurnContext thousand{*wide, state};
    // Both seeds depend on the generator and on how a number is mapped to an area. A change to
    // either means searching for new ones.
    RandomState late = RandomState::fromSeed(735);
    thousand.grantRandomTechLevels(kUs, 1, late, "ruins");
    EXPECT_TRUE(research().tech_levels.empty());
    EXPECT_TRUE(log().empty());
    // A hit on try 999 still counts and one on try 1,000 does not, so the two seeds together fix
    // the limit exactly.
    RandomState inTime = RandomState::fromSeed(188);
    thousand.grantRandomTechLevels(kUs, 1, inTime, "ruins");
    ASSERT_EQ(research().tech_levels.size(), 1000U);
    EXPECT_EQ(research().tech_levels[7], 1);
}

TEST_F(RandomTechLevels, AFixedSeedGivesFixedAreas) {
    // This holds the area's unique number, which is 1 for Psionics, not its index among the tech
    // areas, which is 2.
    research().unique_areas = {1};
    RandomState random = RandomState::fromSeed(20240601);
    context.grantRandomTechLevels(kUs, 6, random, "ruins");
    std::vector<std::string> levels;
    for (LogEntry const& entry : log()) {
        // Item messages share the log, so the title filter keeps one line per gain.
        if (entry.title == "New Tech Level") levels.push_back(entry.text);
    }
    // Biology cannot appear: it needs Physics 4, which only the sixth and last gain reaches.
    EXPECT_EQ(levels, (std::vector<std::string>{
                          "Psionics is now at level 1 (ruins).",
                          "Physics is now at level 1 (ruins).",
                          "Physics is now at level 2 (ruins).",
                          "Hulls is now at level 1 (ruins).",
                          "Physics is now at level 3 (ruins).",
                          "Physics is now at level 4 (ruins).",
                      }));
}

}  // namespace
}  // namespace vastrel::game
