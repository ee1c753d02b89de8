/*
 * Runs the planning entries against recording planners and checks what each hands back. A test
 * prepares `state`, may fill `planners.situation` as the result of the analysis, and may set
 * `planners.observe`, a hook that runs inside planner calls and sees the run's context. The
 * planning entries work on a copy, so their effect shows in the returned commands, the recorded
 * call names and what the hook captured, while `keepAccepted` and `createStartingDesigns` change
 * the state they are given. Since the hook fires for several planners, tests that care about one
 * filter by its name.
 */
#include "../ai_fixture.h"

#include "game/ai/planning/ai_economy.h"
#include "game/ai/planning/ai_entries.h"
#include "game/ai/data/race_ai_cache.h"
#include "game/codec/state_digest.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

using ai::MinisterArea;
using Calls = std::vector<std::string>;

// Helpers shared by the entry tests; `us()`, `state`, `rules` and `planners` come from the base
// fixture.
class PlanningEntries : public AiFixture {
protected:
    // A foreign colony record as the analysis appends it.
    static ai::ForeignColony foreign(std::uint32_t planet, std::uint32_t owner, std::int32_t anger,
                                     std::int32_t index) {
        // Each record gets the same distance, so two of them can differ only in planet, owner,
        // anger and creation index.
        ai::ForeignColony colony;
        colony.planet = planet;
        colony.owner = owner;
        colony.jumps = 1;
        colony.anger = anger;
        colony.creationIndex = index;
        return colony;
    }

    // An encounter option the race data does not want, so that the settings
    // pre-step has something to do.
    void unsettle() {
        // Storing the opposite of the wanted value makes the mismatch certain whichever way the
        // race data is set: wanted true gives 0, wanted false gives 1.
        ai::AiSettings const& wanted = ai::raceAiDataFor(*rules, us()).settings;
        us().avoid_tagged_minefields = wanted.avoidMinefields ? 0 : 1;
    }
};

TEST_F(PlanningEntries, ARejectedEmpireGetsNothingAndNoAnalysis) {
    state.empires[2].alive = 0;
    // Three ways to be rejected: a default id, an id one past the last of the three empires, and
    // an empire that exists but is no longer alive.
    for (EmpireId const empire : {EmpireId{}, EmpireId{3}, EmpireId{2}}) {
        EXPECT_TRUE(ai::planPolitics(*rules, state, empire, ai::kAllAreas).empty());
        EXPECT_TRUE(ai::builtinPolitics(*rules, state, empire, ai::kAllAreas).empty());
        EXPECT_TRUE(ai::colonyTargets(*rules, state, empire, std::nullopt).empty());
        EXPECT_TRUE(ai::planOrders(*rules, state, empire, std::nullopt, nullptr, std::nullopt, ai::kAllAreas).empty());
        EXPECT_TRUE(ai::planEconomy(*rules, state, empire, 0, std::nullopt, std::nullopt, ai::kAllAreas).empty());
        EXPECT_EQ(ai::takeTurnStartSnapshot(*rules, state, empire), ai::TurnStartSnapshot{});
    }
    // After eighteen calls no planner and no analysis was recorded, so the check on the empire has
    // to come before any work.
    EXPECT_TRUE(planners.calls.empty());
}

TEST_F(PlanningEntries, TheSnapshotHoldsIncomeAndEveryAnger) {
    state.empires[0].relations[1].anger = 80;
    state.empires[0].relations[2].anger = 5;
    ObjectId const home = planet();
    colony(home, kUs, {kMine});
    // The colony was put straight into the state, so the summaries are brought up to date before
    // income is read.
    rules->updateEconomySummaries(state);
    ai::TurnStartSnapshot const snapshot = ai::takeTurnStartSnapshot(*rules, state, kUs);
    // Angers are indexed by empire id and include the empire's own slot, here the 50 at index 0
    // that the test never sets.
    EXPECT_EQ(snapshot.angers, (std::vector<std::int32_t>{50, 80, 5}));
    EXPECT_GT(snapshot.income.minerals, 0);
    EXPECT_EQ(snapshot.income, ai::empireIncome(*rules, state, kUs));
    EXPECT_EQ(snapshot.netIncome, ai::netIncome(*rules, state, kUs));
}

TEST_F(PlanningEntries, BuiltinPoliticsAlignsSettingsFirstAndPlansOnTheResult) {
    unsettle();
    std::uint8_t seenOption = 9;
    planners.observe = [&](std::string const&, ai::AiContext& c) {
        seenOption = c.state.empires[0].avoid_tagged_minefields;
        c.submitCommand(cmd::SetSystemFlags{kAway, true, std::nullopt});
    };
    std::uint64_t const before = stateDigest(state);
    std::vector<cmd::Command> const commands = ai::builtinPolitics(*rules, state, kUs, ai::kAllAreas);
    // The run applies its commands to a copy; the caller's state must not move even though two
    // commands come back.
    EXPECT_EQ(stateDigest(state), before);
    ASSERT_EQ(commands.size(), 2U);
    EXPECT_TRUE(std::holds_alternative<cmd::SetEncounterOptions>(commands[0]));
    EXPECT_TRUE(std::holds_alternative<cmd::SetSystemFlags>(commands[1]));
    // The caller's option is still the unsettled one, so a different value seen by the planner
    // means the settings command had reached the run's copy before diplomacy started.
    EXPECT_NE(seenOption, us().avoid_tagged_minefields);
    // Diplomacy reads no analysis, so the politics entry makes none.
    EXPECT_EQ(planners.calls, (Calls{"diplomacy"}));
}

TEST_F(PlanningEntries, WithoutThePoliticsAreaTheSettingsStayAsTheyAre) {
    unsettle();
    // Masking out the one bit turns off both the settings step and the diplomacy planner, although
    // the option still differs from what the race data wants.
    std::vector<cmd::Command> const commands =
        ai::builtinPolitics(*rules, state, kUs, ai::kAllAreas & ~ai::areaBit(MinisterArea::Politics));
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(planners.calls.empty());
}

TEST_F(PlanningEntries, RefusedCommandsAreDroppedWhenApplied) {
    // Only the middle command is acceptable: the galaxy has two systems, so system 8 does not
    // exist, and 7 is refused as an encounter option.
    std::vector<cmd::Command> commands{cmd::SetSystemFlags{SystemId{8}, true, std::nullopt},
                                       cmd::SetSystemFlags{kAway, true, std::nullopt},
                                       cmd::SetEncounterOptions{std::uint8_t{7}, std::nullopt, std::nullopt}};
    std::vector<cmd::Command> const kept = ai::keepAccepted(*rules, state, kUs, commands);
    EXPECT_EQ(kept, std::vector<cmd::Command>{commands[1]});
    // The accepted command has been applied to the state passed in, not just returned.
    EXPECT_EQ(us().systems_to_avoid, std::vector<SystemId>{kAway});
}

TEST_F(PlanningEntries, StartAngersRankTheForeignColoniesAgain) {
    // Current angers: owner 1 at 10, owner 2 at 60; the snapshot knows only
    // owners 0 and 1, and owner 1 was at 90 when the turn started.
    planners.situation.foreignColonies = {foreign(7, 2, 60, 1), foreign(5, 1, 10, 0)};
    ai::TurnStartSnapshot snapshot;
    snapshot.income = Resources{1, 2, 3};
    snapshot.netIncome = Resources{4, 5, 6};
    // Owner 2 would need index 2, which this list lacks, so that colony has to keep its current
    // anger instead of reading past the end.
    snapshot.angers = {0, 90};
    std::vector<ai::ForeignColony> seen;
    ai::AiContext const* checked = nullptr;
    planners.observe = [&](std::string const& name, ai::AiContext& c) {
        if (name != "troops") return;
        seen = c.situation.foreignColonies;
        EXPECT_EQ(c.income, (Resources{1, 2, 3}));
        EXPECT_EQ(c.turnStartNet, (Resources{4, 5, 6}));
        // The address is kept only to prove that the hook reached the troops planner; the context
        // belongs to the run and must not be read afterwards.
        checked = &c;
    };
    std::uint64_t const before = stateDigest(state);
    static_cast<void>(ai::planOrders(*rules, state, kUs, std::nullopt, nullptr, snapshot, ai::kAllAreas));
    EXPECT_EQ(stateDigest(state), before);
    ASSERT_NE(checked, nullptr);
    ASSERT_EQ(seen.size(), 2U);
    // Planet 5 goes from 10 to 90 and so passes planet 7, which stays at 60. The list was handed
    // in as 7, 5 and comes out as 5, 7, highest anger first.
    EXPECT_EQ(seen[0].planet, 5U);
    EXPECT_EQ(seen[0].anger, 90);
    EXPECT_EQ(seen[1].anger, 60);
}

TEST_F(PlanningEntries, OrdersHandTheTargetsOnAndTheEconomyTakesThemBack) {
    ObjectId const first = planet(kAway);
    ObjectId const second = planet(kHome);
    colony(second, kEnemy, {}, 0);
    ai::ColonyTarget target;
    target.planet = static_cast<std::uint32_t>(second.value);
    ai::ColonyTarget other;
    other.planet = static_cast<std::uint32_t>(first.value);
    planners.situation.colonyTargets = {target, other};
    // The stale 99 shows that the entry replaces the list rather than adding to it.
    ai::TargetIds ids{99};
    static_cast<void>(ai::planOrders(*rules, state, kUs, std::nullopt, &ids, std::nullopt, ai::kAllAreas));
    EXPECT_EQ(ids, (ai::TargetIds{second.value, first.value}));
    EXPECT_EQ(ai::colonyTargets(*rules, state, kUs, std::nullopt), ids);

    // With the analysis emptied, targets seen by the economy can only come from the ids passed in.
    planners.situation = {};
    std::vector<ai::ColonyTarget> seen;
    std::int64_t reserved = 0;
    planners.observe = [&](std::string const& name, ai::AiContext& c) {
        if (name != "designs") return;
        seen = c.colonyTargets();
        reserved = c.reservedPercent;
    };
    // Of the four ids, -1 and 500 name no planet here and are dropped; the other two keep their
    // given order, which is the reverse of the one above.
    static_cast<void>(
        ai::planEconomy(*rules, state, kUs, 15, ai::TargetIds{-1, first.value, 500, second.value}, std::nullopt,
                        ai::kAllAreas));
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0].planet, static_cast<std::uint32_t>(first.value));
    // Only an id was handed over, so the system and the foreign colony mark are worked out again
    // from the state.
    EXPECT_EQ(seen[0].system, static_cast<std::uint32_t>(kAway.value));
    EXPECT_FALSE(seen[0].foreignColony);
    EXPECT_TRUE(seen[1].foreignColony);
    EXPECT_EQ(reserved, 15);
}

TEST_F(PlanningEntries, TheEconomyAndPoliticsRunsReadLinksAndTargetsOfTheStateTheyWereSetUpFrom) {
    // Both are left until a planner asks; by then the run's copy has
    // changed, as its commands change it, but the answers are those of the
    // set-up's state.
    warpLink(kHome, kAway);
    ObjectId const open = planet(kAway);
    ObjectId const taken = planet(kHome);
    colony(taken, kEnemy, {}, 0);
    // The reference answer, taken before any run. Building this context records calls of its own,
    // hence the clearing below.
    std::vector<std::vector<ai::WarpLink>> const links = contextFor(kUs).warpLinks;
    ASSERT_EQ(links.size(), 2U);
    ASSERT_EQ(links[0].size(), 1U);
    planners.calls.clear();

    // Wipes what links and targets are worked out from: without destinations no link remains, and
    // without its colony `taken` would no longer count as foreign.
    auto const changeTheCopy = [&](ai::AiContext& c) {
        for (Object& each : c.state.galaxy.objects.edit()) each.destination = ObjectId{};
        c.state.colonies[static_cast<std::size_t>(taken.value)].reset();
    };
    std::vector<std::vector<ai::WarpLink>> economyLinks;
    std::vector<std::vector<ai::WarpLink>> politicsLinks;
    std::vector<ai::ColonyTarget> targets;
    bool pending = false;
    planners.observe = [&](std::string const& name, ai::AiContext& c) {
        if (name != "designs" && name != "diplomacy") return;
        // An empty list on entry shows that the links had not been listed yet. This must be noted
        // before `links()` is called, which fills in the answer.
        pending = pending || c.warpLinks.empty();
        changeTheCopy(c);
        (name == "designs" ? economyLinks : politicsLinks) = c.links();
        if (name == "designs") targets = c.colonyTargets();
        // Distances from home by system index: 0 to itself and 1 across the link, although the
        // copy has already lost that link.
        EXPECT_EQ(c.jumpDistances(kHome), (std::vector<std::uint32_t>{0, 1}));
    };
    static_cast<void>(ai::planEconomy(*rules, state, kUs, 0, ai::TargetIds{open.value, taken.value}, std::nullopt,
                                      ai::kAllAreas));
    static_cast<void>(ai::planPolitics(*rules, state, kUs, ai::kAllAreas));
    EXPECT_TRUE(pending);
    EXPECT_EQ(economyLinks, links);
    EXPECT_EQ(politicsLinks, links);
    ASSERT_EQ(targets.size(), 2U);
    EXPECT_FALSE(targets[0].foreignColony);
    EXPECT_EQ(targets[0].colonisable, rules->canColonize(state, kUs, open));
    EXPECT_TRUE(targets[1].foreignColony);
    EXPECT_EQ(targets[1].colonisable, rules->canColonize(state, kUs, taken));

    // The orders run lists its links at the set-up, from the copy.
    planners.observe = [&](std::string const& name, ai::AiContext& c) {
        // Reads the field itself rather than `links()`, since the list must be there without
        // anyone asking for it.
        if (name == "troops") {
            EXPECT_EQ(c.warpLinks, links);
        }
    };
    static_cast<void>(ai::planOrders(*rules, state, kUs, std::nullopt, nullptr, std::nullopt, ai::kAllAreas));

    // Targets handed in are a run's own: a context set up again reads the
    // analysis's.
    ai::AiContext again = contextFor(kUs);
    ai::TargetIds const ids{open.value};
    // The pending targets hold pointers, so both `ids` and `state` have to outlive their use.
    again.pendingTargets = ai::AiContext::PendingTargets{&ids, &state};
    ai::ColonyTarget listed;
    listed.planet = 77;
    planners.situation.colonyTargets = {listed};
    // Setting up has to discard the pending ids; otherwise the target would be `open` and not the
    // analysis's planet 77.
    ai::setUpContext(again, *rules, state, kUs, false, 2, std::nullopt);
    ASSERT_EQ(again.colonyTargets().size(), 1U);
    EXPECT_EQ(again.colonyTargets()[0].planet, 77U);
}

TEST_F(PlanningEntries, MinistersPlanForHumanEmpires) {
    us().kind = kEmpireHuman;
    bool forMinisters = false;
    // `planOrders` is passed no such flag, so the run has to derive it from the state.
    planners.observe = [&](std::string const&, ai::AiContext& c) { forMinisters = c.forMinisters; };
    static_cast<void>(ai::planOrders(*rules, state, kUs, std::nullopt, nullptr, std::nullopt, ai::kAllAreas));
    EXPECT_TRUE(forMinisters);
}

TEST_F(PlanningEntries, StartingDesignsAreAppliedToTheGivenState) {
    planners.observe = [&](std::string const& name, ai::AiContext& c) {
        if (name == "designs") c.submitCommand(cmd::SetSystemFlags{kAway, std::nullopt, true});
    };
    ai::createStartingDesigns(*rules, state, kUs);
    EXPECT_EQ(us().claimed_systems, std::vector<SystemId>{kAway});
    // Cleared so that a second run, if it happened, would show.
    us().claimed_systems.clear();
    // Any value other than 1 has to be refused, not just 0; a plain test for nonzero would let
    // this empire through.
    us().alive = 2;
    ai::createStartingDesigns(*rules, state, kUs);
    EXPECT_TRUE(us().claimed_systems.empty());
}

}  // namespace
}  // namespace vastrel::game::testing
