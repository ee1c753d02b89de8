// The Intelligence minister: friends' entries dropped, the angriest hostile
// contact as the target, up to ten drawn projects within a turn's income.

#include "../economy_planners_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace vastrel::game::testing {
namespace {

// Tests the queue that the intelligence planner asks for: which old entries stay, whom new
// projects are aimed at and how many are added. A test sets relations with meet() and setTreaty(),
// may swap the project list with onlyProjects(), and calls plan(), which gives the one command
// issued or nothing. New projects are drawn at random, so most tests leave a single usable project
// to make the result certain; one replays the draws from a copy of the generator instead.
IntelItem aimedAt(std::int32_t project, std::int32_t target) {
    IntelItem item;
    item.project = project;
    item.target_empire = target;
    item.progress = 5;
    return item;
}

struct Entry {
    std::int32_t project;
    std::int32_t target;
    bool operator==(Entry const&) const = default;
};

// Keeps only the project and its target, so progress does not take part in the comparisons made
// through it.
std::vector<Entry> entriesOf(std::vector<IntelItem> const& queue) {
    std::vector<Entry> entries;
    for (IntelItem const& item : queue) entries.push_back(Entry{item.project, item.target_empire});
    return entries;
}

class IntelligenceChoices : public EconomyPlannersFixture {
protected:
    Empire& neighbour() { return state.empires[static_cast<std::size_t>(kNeighbour.value)]; }

    Relation& toward(EmpireId other) { return us().relations[static_cast<std::size_t>(other.value)]; }

    // Changes our side of the relation only and leaves the treaty alone, so meeting a friend does
    // not turn it hostile.
    void meet(EmpireId other, std::int32_t anger) {
        toward(other).contact = 1;
        toward(other).anger = anger;
    }

    std::optional<cmd::SetIntel> plan() {
        ai::AiContext context = plannerContext();
        context.planIntelligence();
        EXPECT_TRUE(context.log.empty()) << context.log.front();
        // An empty result means the planner issued no command at all, which is different from a
        // command that carries an empty queue.
        if (context.commands.empty()) return std::nullopt;
        EXPECT_EQ(context.commands.size(), 1U);
        return std::get<cmd::SetIntel>(context.commands.front());
    }

    // The projects of the data set, replaced.
    void onlyProjects(std::vector<IntelProject> projects) {
        // Afterwards project numbers count from zero in the new list, which is why the tests that
        // use this expect project 0.
        useData([&](ruleset::Ruleset& ruleset) { ruleset.intelProjects = projects; });
    }
};

TEST_F(IntelligenceChoices, WithoutATargetOnlyFriendsEntriesGo) {
    // The two flags are given different values so that mixing them up would show; the command must
    // carry both over unchanged.
    us().intelligence.spend_evenly = 0;
    us().intelligence.repeat = 1;
    us().intelligence.queue = {aimedAt(kSabotage, kEnemy.value), aimedAt(kSabotage, kNeighbour.value),
                               aimedAt(kDefense, -1)};
    // No contact with the enemy: nobody to aim at.
    std::optional<cmd::SetIntel> const command = plan();
    ASSERT_TRUE(command);
    // The neighbour's entry goes because it is a friend. The enemy's stays although we have no
    // contact, and the defense entry stays because it has no target to judge.
    EXPECT_EQ(entriesOf(command->queue), (std::vector<Entry>{{kSabotage, kEnemy.value}, {kDefense, -1}}));
    EXPECT_FALSE(command->evenly);
    EXPECT_TRUE(command->repeat);
    // Nothing to drop and nobody to aim at: nothing to say.
    us().intelligence.queue = {aimedAt(kSabotage, kEnemy.value)};
    EXPECT_EQ(plan(), std::nullopt);
}

TEST_F(IntelligenceChoices, TheTargetIsTheAngriestHostileContact) {
    onlyProjects({project("Sabotage", 400, {})});
    struct Case {
        char const* name;
        std::function<void()> setUp;
        std::optional<EmpireId> target;
    };
    Case const cases[] = {
        {"the only hostile contact", [&] { meet(kEnemy, 60); }, kEnemy},
        {"angrier at a friend", [&] {
             meet(kEnemy, 60);
             meet(kNeighbour, 90);
         }, kEnemy},
        {"no anger", [&] { meet(kEnemy, 0); }, std::nullopt},
        {"equal anger: the earlier", [&] {
             meet(kEnemy, 60);
             // Equal anger at two hostile empires keeps the one found first; in the next case 61
             // against 60 is enough to change the target.
             meet(kNeighbour, 60);
             setTreaty(kUs, kNeighbour, Treaty::NonIntercourse);
         }, kEnemy},
        {"angrier at the later", [&] {
             meet(kEnemy, 60);
             meet(kNeighbour, 61);
             setTreaty(kUs, kNeighbour, Treaty::War);
         }, kNeighbour},
        {"the angrier one is dead", [&] {
             meet(kEnemy, 60);
             meet(kNeighbour, 61);
             setTreaty(kUs, kNeighbour, Treaty::None);
             neighbour().alive = 0;
         }, kEnemy},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The state outlives each case, so relations, treaty and the neighbour's life are reset
        // before the set-up runs. The treaty is set after the relations are cleared so that
        // clearing cannot undo it.
        for (EmpireId const other : {kEnemy, kNeighbour}) toward(other) = Relation{};
        setTreaty(kUs, kNeighbour, Treaty::NonAggression);
        neighbour().alive = 1;
        c.setUp();
        std::optional<cmd::SetIntel> const command = plan();
        if (!c.target) {
            EXPECT_EQ(command, std::nullopt);
            continue;
        }
        ASSERT_TRUE(command);
        // Draws while the 1,000 of income is not exceeded: at 0, 400 and 800.
        EXPECT_EQ(entriesOf(command->queue), (std::vector<Entry>(3, Entry{0, c.target->value})));
    }
}

TEST_F(IntelligenceChoices, DrawsStopAtTenAtTwelveEntriesAndPastTheIncome) {
    meet(kEnemy, 60);
    struct Case {
        std::int64_t cost;
        std::int64_t income;
        std::size_t queued;
        std::size_t entries;
    };
    // Spending is checked before each draw. At cost 100 and income 250 draws happen at 0, 100 and
    // 200; income 300 allows one more at 300. At cost 1 the limit of ten draws applies, or three
    // when nine entries already wait, for twelve in all. A project of 5000 is still drawn once on
    // an income of 1, as nothing is spent yet.
    for (Case const c : {Case{100, 250, 0, 3}, Case{100, 300, 0, 4}, Case{1, 1000, 0, 10}, Case{1, 1000, 9, 12},
                         Case{5000, 1, 0, 1}}) {
        onlyProjects({project("Sabotage", c.cost, {})});
        us().economy.intelligence = c.income;
        // Aimed at the enemy, so that dropping friends' entries cannot shorten the queue.
        us().intelligence.queue.assign(c.queued, aimedAt(0, kEnemy.value));
        std::optional<cmd::SetIntel> const command = plan();
        ASSERT_TRUE(command) << c.cost << " " << c.income;
        EXPECT_EQ(command->queue.size(), c.entries) << c.cost << " " << c.income << " " << c.queued;
    }
}

TEST_F(IntelligenceChoices, IntelligenceDefenseIsQueuedWithoutATarget) {
    meet(kEnemy, 60);
    // The name is recognised despite its lower case and doubled space. The second project needs a
    // technology we lack and must never be drawn, however cheap it is.
    onlyProjects({project("intelligence  defense", 600, {}), project("Secret", 1, {TechRequirement{kLocked, 1}})});
    std::optional<cmd::SetIntel> const command = plan();
    ASSERT_TRUE(command);
    // Draws happen at 0 and at 600 of the 1,000 income. Both entries go without a target although
    // a hostile contact exists.
    EXPECT_EQ(entriesOf(command->queue), (std::vector<Entry>{{0, -1}, {0, -1}}));
    for (IntelItem const& item : command->queue) {
        EXPECT_EQ(item, IntelItem{});
    }
}

TEST_F(IntelligenceChoices, DrawsComeFromTheContextsGenerator) {
    meet(kEnemy, 60);
    ai::AiContext context = plannerContext();
    // Copied before planning, while both generators are still in the same state.
    Random draw = context.random;
    context.planIntelligence();
    ASSERT_EQ(context.commands.size(), 1U);
    // Sabotage (100) and defense (50) are usable, the secret project not.
    std::vector<Entry> expected;
    std::int64_t spent = 0;
    while (expected.size() < 10 && spent <= 1000) {
        // One draw for each entry, among the usable projects only: below(2) and not below(3),
        // because the locked project is removed before drawing.
        bool const defense = draw.below(2) == 1;
        expected.push_back(defense ? Entry{kDefense, -1} : Entry{kSabotage, kEnemy.value});
        spent += defense ? 50 : 100;
    }
    EXPECT_EQ(entriesOf(std::get<cmd::SetIntel>(context.commands.front()).queue), expected);
    // Equal generators prove that the planner drew exactly as often as the loop, with nothing
    // extra before or after.
    EXPECT_EQ(context.random, draw);
}

TEST_F(IntelligenceChoices, WithoutIncomeTheQueueOnlyLosesEntries) {
    meet(kEnemy, 60);
    // Zero income stops drawing altogether, although a first draw would otherwise be allowed with
    // nothing spent.
    us().economy.intelligence = 0;
    us().intelligence.queue = {aimedAt(kSabotage, kNeighbour.value), aimedAt(kSabotage, kEnemy.value)};
    std::optional<cmd::SetIntel> const command = plan();
    ASSERT_TRUE(command);
    EXPECT_EQ(entriesOf(command->queue), (std::vector<Entry>{{kSabotage, kEnemy.value}}));
    us().intelligence.queue = {aimedAt(kSabotage, kEnemy.value)};
    EXPECT_EQ(plan(), std::nullopt);
}

TEST_F(IntelligenceChoices, NothingWhereTheGameHasNoIntelligence) {
    meet(kEnemy, 60);
    state.options.allow_intel = false;
    // This entry would normally be dropped with a command; in a game without intelligence even
    // that does not happen.
    us().intelligence.queue = {aimedAt(kSabotage, kNeighbour.value)};
    EXPECT_EQ(plan(), std::nullopt);
}

}  // namespace
}  // namespace vastrel::game::testing
