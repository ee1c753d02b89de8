/*
 * Checks how the progress stored in defense projects becomes strength, how an attack uses it up
 * and what is refunded, and which reason is given when a project cannot run. A test fills an
 * empire's queue, calls the rules on the shared state and reads the progress back.
 * counterIntelligence changes that queue, so successive calls within one test build on each other,
 * and their order matters. The last test covers the texts by which a report names a culprit and
 * how the state recognizes them.
 */
#include "intel_fixture.h"

#include "game/intelligence/intel_reports.h"

#include <limits>

namespace vastrel::game {
namespace {

class IntelChecks : public testing::IntelFixture {
protected:
    // The same projects with "Intelligence Defense Modifier Percent" set.
    void setModifier(std::string const& percent) {
        // The finished rules are const, so a setting can change only by building new ones from a
        // fresh ruleset. The game state stays as it is, so queues filled earlier are then judged
        // by the new percentage.
        ruleset::Ruleset ruleset = intelRuleset();
        ruleset.settings.set("Intelligence Defense Modifier Percent", percent);
        rules = testing::makeRules(std::move(ruleset));
    }

    // Lists the progress in queue order, so one comparison shows which entries were spent and
    // which were left alone.
    std::vector<std::int64_t> progress(EmpireId id) {
        std::vector<std::int64_t> all;
        for (IntelProjectOrder const& item : intel(id).queue) all.push_back(item.progress);
        return all;
    }
};

TEST_F(IntelChecks, ProjectsByIndex) {
    EXPECT_TRUE(rules->isDefenseProject(kWatch));
    EXPECT_TRUE(rules->isDefenseProject(kVigil));  // the type's case does not matter
    EXPECT_FALSE(rules->isDefenseProject(kSabotage));
    // The ruleset has projects 0 to 4, so 5 is the first index past the end.
    EXPECT_FALSE(rules->isDefenseProject(5));
    // An order stores its project as a signed number. Cast to unsigned, -1 becomes 4294967295,
    // which must count as unknown and not be used as an index.
    EXPECT_FALSE(rules->isDefenseProject(static_cast<std::uint32_t>(-1)));
    // Sabotage requires level 2 in one area and level 1 in another, and the levels are added: 2 +
    // 1 = 3.
    EXPECT_EQ(rules->intelRequirementLevels(kSabotage), 3);
    EXPECT_EQ(rules->intelRequirementLevels(kWatch), 0);
    EXPECT_EQ(rules->intelRequirementLevels(5), 0);
}

TEST_F(IntelChecks, OneDefenseProjectAgainstAnAttack) {
    // A row holds the modifier percentage, the progress stored in Watch, the attack's strength,
    // the queue index expected to stop it (-1 for none) and the progress left afterwards.
    struct Case {
        std::string modifier;
        std::int64_t stored;
        std::int64_t strength;
        std::int32_t stoppedBy;
        std::int64_t kept;
    };
    // Strength is progress times the project's amount times the percentage: Watch has amount 2, so
    // 500 stored at 100 percent give 1,000. The surplus is turned back into progress by dividing
    // by the same factors. In the last row that would be (1,000 + 5,000) / 2 = 3,000, which is cut
    // to the 500 stored.
    std::vector<Case> const cases{
        {"100", 500, 700, 0, 150},   // 1,000 against 700: (1,000 - 700) / 2 / 1
        {"50", 500, 400, 0, 100},    // 500 against 400: (500 - 400) / 2 / 0.5
        {"100", 500, 1000, 0, 0},    // exactly enough
        {"100", 500, 1001, -1, 0},   // short by one: everything is spent
        {"100", 0, 0, 0, 0},         // strength 0 is stopped even by nothing stored
        {"100", -40, 0, 0, 0},       // negative progress stores nothing
        {"0", 500, 0, 0, 0},         // no modifier: no defense, nothing refunded beyond the surplus
        {"-10", 500, -30, 0, 30},    // a modifier of 0 or less refunds the surplus itself
        {"100", 500, -5'000, 0, 500},  // a refund never exceeds what was stored
    };
    for (Case const& c : cases) {
        setModifier(c.modifier);
        intel(kThem).queue = {defense(kWatch, c.stored)};
        EXPECT_EQ(rules->counterIntelligence(state, kThem, c.strength), c.stoppedBy)
            << c.modifier << " " << c.stored << " " << c.strength;
        EXPECT_EQ(intel(kThem).queue[0].progress, c.kept) << c.modifier << " " << c.stored << " " << c.strength;
    }
}

TEST_F(IntelChecks, TheBackOfTheQueueIsSpentFirst) {
    intel(kThem).queue = {defense(kWatch, 400), entry(kSabotage, kUs, 77), defense(kVigil, 100)};
    // Vigil gives 500 against 300: it stops the attack and keeps
    // (500 - 300) / 5 = 40; Watch at the front is not touched.
    EXPECT_EQ(rules->counterIntelligence(state, kThem, 300), 2);
    EXPECT_EQ(progress(kThem), (std::vector<std::int64_t>{400, 77, 40}));
    // Now Vigil gives 200, Watch 800: Watch stops 900 with 100 over.
    EXPECT_EQ(rules->counterIntelligence(state, kThem, 900), 0);
    // Vigil is emptied first for its 200, and Watch then covers the other 700 of its 800. The 100
    // left over become 100 / 2 = 50 stored points in Watch.
    EXPECT_EQ(progress(kThem), (std::vector<std::int64_t>{50, 77, 0}));
}

TEST_F(IntelChecks, DefenseThatFallsShortIsAllLost) {
    intel(kThem).queue = {defense(kWatch, 300), entry(kSabotage, kUs, 77), defense(kVigil, 100)};
    // The two defense projects give 300 * 2 + 100 * 5 = 1,100, one less than needed. Both are
    // emptied although nothing was stopped.
    EXPECT_EQ(rules->counterIntelligence(state, kThem, 1101), -1);
    EXPECT_EQ(progress(kThem), (std::vector<std::int64_t>{0, 77, 0}));
}

TEST_F(IntelChecks, NothingStopsAnAttackWithoutDefenseProjects) {
    // None of these counts as defense: an attack, a project of unknown type and an index outside
    // the ruleset. Even strength 0 then gets through, whereas a defense project with nothing
    // stored would stop it.
    intel(kThem).queue = {entry(kSabotage, kUs, 500), entry(kOddity, kUs, 3), entry(9, kUs, 4)};
    EXPECT_EQ(rules->counterIntelligence(state, kThem, 0), -1);
    EXPECT_EQ(progress(kThem), (std::vector<std::int64_t>{500, 3, 4}));
    // These are no empire, an id just past the last one, and a living empire whose queue is still
    // empty.
    for (EmpireId const nobody : {EmpireId::none(), EmpireId{3}, kThird}) {
        EXPECT_EQ(rules->counterIntelligence(state, nobody, 0), -1);
    }
    intel(kThird).queue = {defense(kWatch, 500)};
    empire(kThird).alive = 0;
    EXPECT_EQ(rules->counterIntelligence(state, kThird, 0), -1);
    // A dead empire does not defend itself, and its stored progress is not spent either.
    EXPECT_EQ(intel(kThird).queue[0].progress, 500);
}

TEST_F(IntelChecks, HugeStoredProgressSaturates) {
    std::int64_t const huge = std::numeric_limits<std::int64_t>::max();
    // Multiplying either amount by its project's factor would overflow 64 bits, so the strength
    // has to be limited without forming the plain product.
    intel(kThem).queue = {defense(kWatch, huge), defense(kVigil, huge / 3)};
    EXPECT_EQ(rules->intelDefense(state, kThem), 1'000'000'000);
    // Vigil alone reaches the cap: (1,000,000,000 - 5) / 5.
    EXPECT_EQ(rules->counterIntelligence(state, kThem, 5), 1);
    EXPECT_EQ(progress(kThem), (std::vector<std::int64_t>{huge, 199'999'999}));
    // Subtracting the smallest 64-bit number would overflow as well. The refund is still held to
    // what Vigil had stored, so its progress does not grow.
    EXPECT_EQ(rules->counterIntelligence(state, kThem, std::numeric_limits<std::int64_t>::min()), 1);
    // Vigil now gives 999,999,995, and with Watch at the cap of 1,000,000,000 the two still fall 5
    // short, so both are emptied.
    EXPECT_EQ(rules->counterIntelligence(state, kThem, 2'000'000'000), -1);
    EXPECT_EQ(progress(kThem), (std::vector<std::int64_t>{0, 0}));
}

TEST_F(IntelChecks, DefenseStrengthAddsTheDefenseProjectsInTheQueue) {
    EXPECT_EQ(rules->intelDefense(state, kThem), 0);
    intel(kThem).queue = {defense(kWatch, 300), entry(kSabotage, kUs, 900), defense(kVigil, 100),
                          defense(kWatch, -50), entry(42, kUs, 900)};
    // Watch gives 300 * 2 and Vigil 100 * 5. The entry with -50 counts as nothing instead of
    // taking 100 away, and the attack and the unknown project 42 are passed over.
    EXPECT_EQ(rules->intelDefense(state, kThem), 600 + 500);
    setModifier("50");
    EXPECT_EQ(rules->intelDefense(state, kThem), 300 + 250);
    intel(kThem).queue = {defense(kWatch, 400'000'000), defense(kWatch, 200'000'000)};
    // At 50 percent the factor of Watch is 1, so the sum is 600,000,000. At 100 percent the same
    // queue would give 1,200,000,000, which the check below expects to be cut to the cap.
    EXPECT_EQ(rules->intelDefense(state, kThem), 600'000'000);
    setModifier("100");
    EXPECT_EQ(rules->intelDefense(state, kThem), 1'000'000'000);
    EXPECT_EQ(rules->intelDefense(state, EmpireId::none()), 0);
    EXPECT_EQ(rules->intelDefense(state, EmpireId{7}), 0);
}

TEST_F(IntelChecks, WhyAnEntryCannotRun) {
    // The third empire is met and then marked dead, so a refusal for it can only come from its
    // death and not from missing contact.
    part(kUs, kThem);
    meet(kUs, kThird);
    empire(kThird).alive = 0;
    struct Case {
        IntelProjectOrder entry;
        std::string problem;
    };
    // The rows also fix the order of the checks: an unknown type is reported before a missing
    // target, and a missing target before missing contact. Oddity aimed at an empire out of
    // contact therefore still gives the type as the reason.
    std::vector<Case> const cases{
        {entry(5, kThem, 0), "Unknown project type"},
        {entry(-1, kThem, 0), "Unknown project type"},
        {defense(kWatch, 0), ""},  // needs no target, even with no one in contact
        {entry(kOddity, kThem, 0), "Unknown project type"},
        {entry(kOddity, EmpireId::none(), 0), "Unknown project type"},
        {entry(kSabotage, EmpireId::none(), 0), "No target empire"},
        {entry(kSabotage, kUs, 0), "No target empire"},
        {entry(kSabotage, EmpireId{9}, 0), "No target empire"},
        {entry(kSabotage, kThird, 0), "No target empire"},  // in contact, but dead
        {entry(kSabotage, kThem, 0), "No contact with the target empire"},
        {entry(kRumours, kThem, 0), "No contact with the target empire"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(rules->intelProjectProblem(state, kUs, c.entry), c.problem) << c.entry.project;
    }
    meet(kUs, kThem);
    EXPECT_EQ(rules->intelProjectProblem(state, kUs, entry(kSabotage, kThem, 0)), "");
    EXPECT_EQ(rules->intelProjectProblem(state, kUs, entry(kRumours, kThem, 0)), "");
    state.options.allow_intel = false;
    // The game option outranks every other reason: a defense project, a valid attack and an
    // unknown project all get the same answer.
    for (IntelProjectOrder const& any : {defense(kWatch, 0), entry(kSabotage, kThem, 0), entry(5, kThem, 0)}) {
        EXPECT_EQ(rules->intelProjectProblem(state, kUs, any), "Intelligence is disabled in this game");
    }
}

TEST_F(IntelChecks, EvidenceBlamesOneEmpireInIntelligenceReports) {
    EXPECT_EQ(evidenceText("Orrin League"), " Evidence points to the Orrin League.");
    EXPECT_EQ(ministerText("All quiet."), "Intelligence Minister: All quiet.");
    LogEntry message;
    message.category = static_cast<std::uint8_t>(LogCategory::Intelligence);
    message.text = "Intelligence Minister: A hostile intelligence operation struck us. Evidence points to the "
                   "Orrin League.";
    // The empire is recognized by its full name in the evidence sentence, here "Orrin" followed by
    // the empire type "League".
    EXPECT_TRUE(state.messageBlamesEmpire(message, kUs));
    EXPECT_FALSE(state.messageBlamesEmpire(message, kThem));
    EXPECT_FALSE(state.messageBlamesEmpire(message, EmpireId::none()));
    EXPECT_FALSE(state.messageBlamesEmpire(message, EmpireId{5}));
    // The text stays the same and only the category changes, so the words alone are not enough to
    // blame an empire.
    message.category = static_cast<std::uint8_t>(LogCategory::Events);
    EXPECT_FALSE(state.messageBlamesEmpire(message, kUs));
}

}  // namespace
}  // namespace vastrel::game
