// The Research minister: which projects it keeps, adds and draws, and when
// it leaves the queue alone.

#include "../economy_planners_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace vastrel::game::testing {
namespace {

// Checks the planner by planning on a context and reading back the areas of the queue it asks for,
// in order. A test sets the empire's queue, points, levels and news in the state and the goals in
// the data table, then calls plan(), or plannedAreas() when just the resulting queue matters.
// Expected random picks are found by copying the context's generator and repeating the draw.
// Several tests plan more than once: the state changes between plans only where the test edits it,
// because a planned command reaches the context's own copy.
ai::ResearchGoal goal(char const* area, std::int32_t level, std::int32_t percent) {
    // One bit for each AI state: a count of 4, say, would give (1 << 4) - 1 = 15. A goal made here
    // therefore holds in whatever state the context is in, until a test replaces its states.
    return ai::ResearchGoal{ai::AiStateSet{(1u << ai::kAiStateCount) - 1}, area, level, percent};
}

std::vector<std::int32_t> areasOf(std::vector<ResearchItem> const& queue) {
    std::vector<std::int32_t> areas;
    for (ResearchItem const& item : queue) areas.push_back(item.area);
    return areas;
}

class ResearchChoices : public EconomyPlannersFixture {
protected:
    // Replaces the queue instead of adding to it, and takes the numbers as they are, so a test can
    // put in areas that do not exist.
    void queue(std::vector<std::int32_t> const& areas) {
        us().research.queue.clear();
        for (std::int32_t const area : areas) us().research.queue.push_back(ResearchItem{area, 10});
    }

    // Adds to the log, so news from earlier calls in the same test stays there and still has its
    // say.
    void researchNews(std::int32_t turn, LogCategory category = LogCategory::Research) {
        LogEntry entry;
        entry.turn = turn;
        entry.category = static_cast<std::uint8_t>(category);
        us().turn_log.edit().push_back(entry);
    }

    // The one SetResearch planned, or nothing.
    std::optional<cmd::SetResearch> plan(std::uint32_t planTurn = 7) {
        ai::AiContext context = plannerContext();
        // Set apart from state.turn: the mine sweeping rule goes by this number, while the age of
        // news is measured against the state's turn.
        context.planTurn = planTurn;
        context.planResearch();
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty log.
        EXPECT_TRUE(context.log.empty()) << context.log.front();
        if (context.commands.empty()) return std::nullopt;
        EXPECT_EQ(context.commands.size(), 1U);
        auto const* command = std::get_if<cmd::SetResearch>(&context.commands.front());
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one, hence the failure and return by hand.
        if (command == nullptr) {
            ADD_FAILURE() << "not a SetResearch";
            return std::nullopt;
        }
        EXPECT_FALSE(command->evenly);
        EXPECT_FALSE(command->repeat);
        return *command;
    }

    std::vector<std::int32_t> plannedAreas(std::uint32_t planTurn = 7) {
        std::optional<cmd::SetResearch> const command = plan(planTurn);
        // With no command the queue in the state stands, so the result is the queue the empire
        // ends up with either way.
        return command ? areasOf(command->queue) : areasOf(us().research.queue);
    }

    // Signed like ResearchItem::area, so the expected lists can be compared with areasOf()
    // directly.
    static constexpr auto P = static_cast<std::int32_t>(kPhysics);
    static constexpr auto B = static_cast<std::int32_t>(kBiology);
    static constexpr auto M = static_cast<std::int32_t>(kMining);
    static constexpr auto S = static_cast<std::int32_t>(kSweeping);
    static constexpr auto C = static_cast<std::int32_t>(kChemistry);
};

TEST_F(ResearchChoices, FourOpenProjectsWithoutNewsKeepTheQueue) {
    // Makes 29 the turn before: the research entry of turn 28 is too old, and the entry of turn 29
    // first used is of another category.
    state.turn = 30;
    data.research = {goal("Chemistry", 9999, 10)};
    queue({P, B, M, S});
    EXPECT_EQ(plan(), std::nullopt);
    researchNews(28);
    researchNews(29, LogCategory::Construction);
    EXPECT_EQ(plan(), std::nullopt);
    // Research news of the turn before gets the table a say again.
    researchNews(29);
    EXPECT_EQ(plannedAreas(), (std::vector<std::int32_t>{P, B, M, S, C}));
}

TEST_F(ResearchChoices, NoPointsNothingAdded) {
    data.research = {goal("Chemistry", 9999, 10)};
    // The queue is empty and Chemistry is an open goal, so the lack of points alone holds the
    // planner back. Negative points count the same.
    us().research.points = 0;
    EXPECT_EQ(plan(), std::nullopt);
    us().research.points = -5;
    queue({P});
    EXPECT_EQ(plan(), std::nullopt);
}

TEST_F(ResearchChoices, FinishedAndUnknownAreasAreDropped) {
    // Without points nothing is added, which leaves the dropping to be seen by itself. The areas
    // that stay keep their order.
    us().research.points = 0;
    us().research.tech_levels[kPhysics] = kMaximumLevel;
    queue({P, B, 99, -1, M});
    std::optional<cmd::SetResearch> const command = plan();
    ASSERT_TRUE(command);
    EXPECT_EQ(areasOf(command->queue), (std::vector<std::int32_t>{B, M}));
}

TEST_F(ResearchChoices, TheTableFillsToAFullShare) {
    ai::ResearchGoal elsewhere = goal("Mining", 9999, 40);
    // The goal now holds in the Attack state alone, so it must be passed over although it comes
    // first in the table.
    elsewhere.states = ai::AiStateSet{};
    elsewhere.states.insert(ai::AiState::Attack);
    data.research = {elsewhere,
                     goal("Chemistry", 2, 40),
                     goal("Mining", 0, 40),      // no level above ours
                     goal("Locked", 9999, 40),   // not researchable
                     goal("Alchemy", 9999, 40),  // no such area
                     goal("Physics", 9999, 40),
                     goal("Biology", 3, 40)};
    // 40 + 40 reach 80; the third brings 120.
    EXPECT_EQ(plannedAreas(), (std::vector<std::int32_t>{C, P, B}));
    // Level 2 is what the Chemistry goal asks for, so that goal is met and its 40 percent no
    // longer count. Physics and Biology make 80, and the table ends there.
    us().research.tech_levels[kChemistry] = 2;
    EXPECT_EQ(plannedAreas(), (std::vector<std::int32_t>{P, B}));
}

TEST_F(ResearchChoices, QueuedAreasAtAFullShareAddNothing) {
    data.research = {goal("Physics", 9999, 60), goal("Biology", 9999, 40), goal("Chemistry", 9999, 10)};
    // 60 + 40 fill the share of 100 with what is queued already, so the Chemistry goal is not
    // reached.
    queue({P, B});
    EXPECT_EQ(plan(), std::nullopt);
    // Only the first live entry of an area counts: Physics at level 0 is no
    // goal, so its 60 percent are not counted and the next one is.
    data.research = {goal("Physics", 0, 60), goal("Physics", 9999, 30), goal("Biology", 9999, 40),
                     goal("Chemistry", 9999, 10)};
    // 30 + 40 make 70, which leaves room for Chemistry. Had the 60 counted, the share would have
    // been full.
    EXPECT_EQ(plannedAreas(), (std::vector<std::int32_t>{P, B, C}));
}

TEST_F(ResearchChoices, MineSweepingOnlyOnEveryFifthTurnOnceMinesWereMet) {
    data.research = {goal("Chemistry", 9999, 10)};
    us().ai_memory.mines_met = 1;
    // 10 is a multiple of five and 11 is not. Sweeping goes in ahead of the table's goals.
    EXPECT_EQ(plannedAreas(10), (std::vector<std::int32_t>{S, C}));
    EXPECT_EQ(plannedAreas(11), (std::vector<std::int32_t>{C}));
    us().ai_memory.mines_met = 0;
    EXPECT_EQ(plannedAreas(10), (std::vector<std::int32_t>{C}));
    // The first sweeper alone counts: once its first requirement is met the
    // later sweeper's area is not asked for.
    us().ai_memory.mines_met = 1;
    us().research.tech_levels[kSweeping] = 3;
    EXPECT_EQ(plannedAreas(10), (std::vector<std::int32_t>{C}));
}

TEST_F(ResearchChoices, MinesWantATable) {
    // Mines met and a plan turn of 10 would ask for Sweeping if there were a usable table.
    us().ai_memory.mines_met = 1;
    // With no table (or a malformed one) the random fallback decides.
    for (bool const malformed : {false, true}) {
        data.research = malformed ? std::vector<ai::ResearchGoal>{goal("Chemistry", 9999, 10)}
                                  : std::vector<ai::ResearchGoal>{};
        // The malformed case still holds a usable Chemistry goal, so it is the flag that must set
        // the table aside.
        data.researchInvalid = malformed;
        std::vector<std::int32_t> const areas = plannedAreas(10);
        ASSERT_EQ(areas.size(), 1U);
        ai::AiContext context = plannerContext();
        // A new context from the unchanged state starts with the same generator, so this copy
        // repeats the planner's draw. The index refers to the order in which researchableAreas
        // lists the areas.
        Random draw = context.random;
        std::vector<std::uint32_t> const open = rules->researchableAreas(state, us());
        EXPECT_EQ(areas.front(), static_cast<std::int32_t>(open[draw.below(open.size())]));
    }
}

TEST_F(ResearchChoices, AnEmptyQueueWithoutAnyGoalResearchesARandomOpenArea) {
    std::vector<std::uint32_t> const open = rules->researchableAreas(state, us());
    ASSERT_EQ(open.size(), 5U);
    ai::AiContext context = plannerContext();
    // Copied before planning, since the planner moves the context's own generator on.
    Random draw = context.random;
    std::int32_t const expected = static_cast<std::int32_t>(open[draw.below(open.size())]);
    context.planResearch();
    ASSERT_EQ(context.commands.size(), 1U);
    EXPECT_EQ(areasOf(std::get<cmd::SetResearch>(context.commands.front()).queue),
              (std::vector<std::int32_t>{expected}));
    // Equal generators afterwards mean that the planner drew exactly as the test did, one time.
    EXPECT_EQ(context.random, draw);

    // One open area is taken without a draw.
    us().research.tech_levels.assign(kAreaCount, kMaximumLevel);
    // Lowered after all areas were set to the maximum, which leaves Biology as the one open area.
    us().research.tech_levels[kBiology] = 1;
    ai::AiContext single = plannerContext();
    Random const before = single.random;
    single.planResearch();
    EXPECT_EQ(single.random, before);
    ASSERT_EQ(single.commands.size(), 1U);
    EXPECT_EQ(areasOf(std::get<cmd::SetResearch>(single.commands.front()).queue), (std::vector<std::int32_t>{B}));
}

TEST_F(ResearchChoices, AQueueThatIsRightButRepeatsOrSharesIsReissued) {
    queue({P, B, M, S});
    EXPECT_EQ(plan(), std::nullopt);
    us().research.repeat = 1;
    EXPECT_EQ(plannedAreas(), (std::vector<std::int32_t>{P, B, M, S}));
    us().research.repeat = 0;
    us().research.spend_evenly = 1;
    EXPECT_EQ(plannedAreas(), (std::vector<std::int32_t>{P, B, M, S}));
}

TEST_F(ResearchChoices, ThePlannedQueueIsAppliedToTheContextsState) {
    // The planned command is applied to the context's copy at once.
    data.research = {goal("Chemistry", 9999, 10)};
    ai::AiContext context = plannerContext();
    context.planResearch();
    ASSERT_EQ(context.commands.size(), 1U);
    EXPECT_EQ(areasOf(context.self()->research.queue), (std::vector<std::int32_t>{C}));
    EXPECT_EQ(context.self()->research.spend_evenly, 0);
    // Planned again on that state, nothing changes.
    context.commands.clear();
    context.planResearch();
    EXPECT_TRUE(context.commands.empty());
}

}  // namespace
}  // namespace vastrel::game::testing
