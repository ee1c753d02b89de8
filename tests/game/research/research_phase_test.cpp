/*
 * Runs the research phase of one turn for the fixture's first empire and checks what is left
 * behind: its level list, its queue, its point pool and the messages in its log. A test fills the
 * pool and queue, calls the phase once and compares. In these tests a project that completes earns
 * one level per phase, and points that are not used do not carry over to the next turn. Tests that
 * need more than four areas build their own rules and a second context over the same state.
 */
#include "research_fixture.h"

#include "game/turn/seams.h"

#include <algorithm>

namespace vastrel::game {
namespace {

class ResearchPhase : public testing::ResearchFixture {
protected:
    // Queue order is the default here, so the worked sums pay each project in full before the
    // next. The tests of even sharing set this back to 1.
    ResearchPhase() { research().spend_evenly = 0; }

    void run() { context.researchPhase(kUs); }

    TurnContext context{*rules, state};
};

TEST_F(ResearchPhase, AnEmptyQueueLosesThePoolSilently) {
    research().points = 900;
    run();
    // The pool is emptied even with nothing to spend it on, so the 900 points are not saved up.
    // The level list is not padded with zeros either.
    EXPECT_EQ(research().points, 0);
    EXPECT_TRUE(log().empty());
    EXPECT_TRUE(research().tech_levels.empty());
}

TEST_F(ResearchPhase, QueueOrderPaysTheFirstProjectsFirst) {
    research().points = 230;
    research().queue = {{kHulls, 0}, {kPhysics, 10}, {kBiology, 0}};
    run();
    // Hulls 1 costs 50 and completes; Physics 1 lacks 90 and gets it; the
    // 90 left go to Biology.
    EXPECT_EQ(research().tech_levels, (std::vector<std::int32_t>{1, 0, 0, 1}));
    // The sum is 230 - 50 - 90 = 90. Biology 1 costs 200, so it stays queued with those 90 as
    // progress.
    EXPECT_EQ(research().queue, (std::vector<ResearchProject>{{kBiology, 90}}));
    EXPECT_EQ(research().points, 0);
    EXPECT_EQ(texts().front(), "Hulls is now at level 1 (research).");
}

TEST_F(ResearchPhase, EvenlyASurplusIsLost) {
    research().spend_evenly = 1;
    research().points = 300;
    research().queue = {{kHulls, 0}, {kPhysics, 0}};
    run();
    // 150 each: Hulls needs only 50 and cannot take a second level.
    EXPECT_EQ(research().tech_levels, (std::vector<std::int32_t>{1, 0, 0, 1}));
    // Physics has 50 more than its cost of 100 and also stops at level 1. Both entries leave the
    // queue together.
    EXPECT_TRUE(research().queue.empty());
}

TEST_F(ResearchPhase, TheQueueIsCleanedBeforeSharing) {
    research().tech_levels = {0, 0, 0, 2};
    // Physics lacks 70, so all 40 points go to it and bring it from 30 to 70. Adding the
    // duplicate's 99 to the first entry would have completed it instead.
    research().points = 40;
    research().queue = {{-1, 0},         {7, 0},       // no such areas
                        {kHulls, 0},                   // at its maximum
                        {kPhysics, 30},  {kPhysics, 99},  // a later duplicate goes with its progress
                        {kBiology, 5}};
    run();
    EXPECT_EQ(research().queue, (std::vector<ResearchProject>{{kPhysics, 70}, {kBiology, 5}}));
}

TEST_F(ResearchPhase, ThirteenProjectsAreCutToTwelve) {
    ruleset::Ruleset ruleset;
    for (int i = 0; i < 13; ++i) {
        ruleset.techAreas.push_back(testing::techArea("Area " + std::to_string(i), 10));
        ruleset.techAreas.back().maximumLevel = 3;
    }
    auto const many = testing::makeRules(std::move(ruleset));
    // The fixture's own context is bound to the four-area rules, so run() cannot be used here.
    // This one pairs the thirteen-area rules with the same state.
    TurnContext wide{*many, state};
    research().spend_evenly = 1;
    // 11 each over twelve; over all thirteen, 10 each would still complete
    // every one.
    research().points = 130;
    for (std::int32_t area = 0; area < 13; ++area) research().queue.push_back({area, 0});
    wide.researchPhase(kUs);
    EXPECT_EQ(research().tech_levels, (std::vector<std::int32_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
    // The thirteenth project is dropped for good: it gains no level and does not wait in the queue
    // for the next turn.
    EXPECT_TRUE(research().queue.empty());
    EXPECT_EQ(log().back().title, "All Projects Completed");
}

TEST_F(ResearchPhase, ProgressThatCoversTheCostCompletesWithoutPoints) {
    // A pool below zero pays nothing but also takes nothing: Hulls keeps its progress of 10, and
    // the pool ends at 0, not at -50.
    research().points = -50;
    research().queue = {{kPhysics, 100}, {kHulls, 10}};
    run();
    EXPECT_EQ(research().tech_levels, (std::vector<std::int32_t>{1, 0, 0, 0}));
    EXPECT_EQ(research().queue, (std::vector<ResearchProject>{{kHulls, 10}}));
    EXPECT_EQ(research().points, 0);
    // Something is left in the queue: no "All Projects Completed".
    EXPECT_EQ(titles(), (std::vector<std::string>{"New Tech Level", "Laser Discovered"}));
}

TEST_F(ResearchPhase, RepeatQueuesCompletedAreasAgainAtTheEnd) {
    research().repeat = 1;
    research().tech_levels = {0, 0, 0, 1};
    research().points = 150;
    research().queue = {{kPhysics, 0}, {kHulls, 50}, {kBiology, 0}};
    run();
    // Physics 1 and Hulls 2 complete; Hulls is now at its maximum.
    EXPECT_EQ(research().tech_levels, (std::vector<std::int32_t>{1, 0, 0, 2}));
    // Physics takes 100 and Hulls the 50 it lacks of the 100 for level 2, so Biology gets nothing.
    // Physics returns behind Biology with its progress back at 0; Hulls does not return.
    EXPECT_EQ(research().queue, (std::vector<ResearchProject>{{kBiology, 0}, {kPhysics, 0}}));
    std::vector<std::string> const posted = titles();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "All Projects Completed"), 0);
}

TEST_F(ResearchPhase, RepeatFillsNoMoreThanTwelve) {
    ruleset::Ruleset ruleset;
    for (int i = 0; i < 13; ++i) {
        ruleset.techAreas.push_back(testing::techArea("Area " + std::to_string(i), 10));
        ruleset.techAreas.back().maximumLevel = 3;
    }
    auto const many = testing::makeRules(std::move(ruleset));
    TurnContext wide{*many, state};
    research().repeat = 1;
    research().points = 10;
    // Area 12 stands first so that the 10 points, exactly its cost, go to it. The others stay at 5
    // of 10. The queue starts full, so there is room for the repeat only once the completed entry
    // has been taken out.
    research().queue.push_back({12, 0});
    for (std::int32_t area = 0; area < 11; ++area) research().queue.push_back({area, 5});
    wide.researchPhase(kUs);
    // Area 12 completes; eleven stay, and it comes back as the twelfth.
    ASSERT_EQ(research().queue.size(), 12U);
    EXPECT_EQ(research().queue.back(), (ResearchProject{12, 0}));
}

TEST_F(ResearchPhase, AllProjectsCompletedFollowsTheLevelMessages) {
    research().points = 150;
    research().queue = {{kPhysics, 0}, {kHulls, 0}};
    run();
    // Each level is followed by the items it unlocks before the next project's level is reported.
    // The closing message comes once, after them all.
    EXPECT_EQ(titles(), (std::vector<std::string>{"New Tech Level", "Laser Discovered", "New Tech Level",
                                                  "Frigate Discovered", "All Projects Completed"}));
    EXPECT_EQ(log().back().text, "The research queue is empty.");
    EXPECT_EQ(log().back().subject, "NewTechArea");
    EXPECT_EQ(log().back().category, static_cast<std::uint8_t>(LogCategory::Research));
}

TEST_F(ResearchPhase, AnAreaClosedSinceItWasQueuedGainsNothing) {
    research().points = 100;
    research().queue = {{kPhysics, 0}};
    // The list holds one flag per area, by index, so this 0 closes Physics.
    state.options.tech_areas_allowed = {0};
    run();
    EXPECT_TRUE(research().tech_levels.empty());
    EXPECT_TRUE(research().queue.empty());
    // The queue held an entry when the phase began, so the closing message is posted although no
    // level was gained. A queue that starts out empty logs nothing.
    EXPECT_EQ(titles(), (std::vector<std::string>{"All Projects Completed"}));
}

TEST_F(ResearchPhase, TheHookRunsOncePerLevel) {
    testing::CapturingHooks hooks;
    context.rulesHooks = &hooks;
    // The pool could also pay for Physics 2 at 200, yet each project rises by one level, so there
    // is one call for each.
    research().points = 1000;
    research().queue = {{kPhysics, 0}, {kHulls, 0}};
    run();
    // The capturing hooks accept and record every hook, so a count of two also shows that the
    // phase runs no others.
    ASSERT_EQ(hooks.calls.size(), 2U);
    EXPECT_EQ(hooks.calls[0].args.area, static_cast<std::int32_t>(kPhysics));
    EXPECT_EQ(hooks.calls[0].args.level, 1);
    EXPECT_EQ(hooks.calls[1].args.area, static_cast<std::int32_t>(kHulls));
    EXPECT_EQ(hooks.calls[1].args.empire, kUs);
}

TEST_F(ResearchPhase, DeadAndUnknownEmpiresAreLeftAlone) {
    us().alive = 0;
    research().points = 500;
    research().queue = {{kPhysics, 0}};
    run();
    // There are only two empires, so this id is past the list and the next one names none. Both
    // calls must return before an empire is looked up.
    context.researchPhase(EmpireId{4});
    context.researchPhase(EmpireId::none());
    // A dead empire keeps its pool, whereas a living one would have it set to 0.
    EXPECT_EQ(research().points, 500);
    EXPECT_EQ(research().queue.size(), 1U);
}

TEST_F(ResearchPhase, TheTurnSeamRunsThePhase) {
    research().points = 100;
    research().queue = {{kPhysics, 0}};
    // The turn reaches the phase through this seam, and the level gained shows that the two are
    // connected.
    turnSeams().runResearch(context, kUs);
    EXPECT_EQ(research().tech_levels, (std::vector<std::int32_t>{1, 0, 0, 0}));
}

}  // namespace
}  // namespace vastrel::game
