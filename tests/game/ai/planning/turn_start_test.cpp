// The computer players' turn start: the Mega Evil Empire, difficulty
// defaults, treaty and war counters, the tenth-turn clearing, the AI state
// step and what a turn's battles and reports are remembered by.

#include "game/ai/planning/ai_state_step.h"
#include "game/ai/situation/mega_evil_empire.h"

#include "../turn_start_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::testing {
namespace {

using ai::AiState;

// --- The Mega Evil Empire. ---

struct MegaCase {
    std::string name;
    std::vector<std::int64_t> scores;
    std::int32_t viewer = 0;
    std::vector<std::pair<std::string, std::string>> settings;
    // The id of the empire that should be picked, or -1 when no empire qualifies.
    std::int32_t expected = -1;
    // Makes empire 1 human whatever the scores say, so a case that uses it must put its leader at
    // index 1. It stands last so that the other cases can leave it out.
    bool humanLeader = false;
};

class MegaEvilEmpire : public AiFixture, public ::testing::WithParamInterface<MegaCase> {};

TEST_P(MegaEvilEmpire, PicksTheFarLeader) {
    MegaCase const& c = GetParam();
    // The overrides go into the rules before the call. A case with an empty list runs on the
    // fixture's own settings.
    useRules([&](ruleset::Ruleset& r) {
        for (auto const& [key, value] : c.settings) r.settings.set(key, value);
    });
    if (c.humanLeader) state.empires[1].kind = kEmpireHuman;
    EXPECT_EQ(ai::megaEvilEmpire(*rules, c.scores, state, EmpireId{c.viewer}).value, c.expected);
}

// The cases come in pairs around each limit. The score must pass 500,000, so 500,001 is picked and
// 500,000 is not. A computer leader also needs 2.5 times the runner-up: against 400,000, a score
// of 1,000,000 qualifies and 999,999 does not. At 510,000 against 300,000 the ratio is 1.7, enough
// for a human leader but not for a computer one. With the percent set to 100 a tie qualifies, and
// the lower id wins it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MegaEvilEmpire,
    ::testing::Values(
        MegaCase{"ExactlyTheThresholdFails", {0, 500'000, 0}, 0, {}, -1},
        MegaCase{"JustAboveTheThreshold", {0, 500'001, 0}, 0, {}, 1},
        MegaCase{"ExactlyTheRoundedPercentQualifies", {400'000, 1'000'000, 0}, 0, {}, 1},
        MegaCase{"OneShortOfThePercentFails", {400'000, 999'999, 0}, 0, {}, -1},
        MegaCase{"EqualLeadersGiveTheLowerId",
                 {0, 600'000, 600'000},
                 0,
                 {{"AI Computer Mega Evil Empire Score Percent", "100"}},
                 1},
        MegaCase{"NeverTheViewer", {0, 1'000'000, 0}, 1, {}, -1},
        MegaCase{"TheSettingOff", {0, 1'000'000, 0}, 0, {{"AI Uses Mega Evil Empire", "false"}}, -1},
        MegaCase{"TheThresholdSetting",
                 {0, 2'000, 0},
                 0,
                 {{"AI Mega Evil Empire Threshold Score Thousands", "1"}},
                 1},
        MegaCase{"AHumanLeaderNeedsLess", {300'000, 510'000, 0}, 0, {}, 1, true},
        MegaCase{"AComputerLeaderNeedsMore", {300'000, 510'000, 0}, 0, {}, -1},
        MegaCase{"AnUnknownViewer", {0, 1'000'000, 0}, -1, {}, -1}),
    [](auto const& info) { return info.param.name; });

// Counted, 900,000 would leave the leader at about 1.1 times the runner-up, far short of the 2.5 a
// computer leader needs. Picking empire 1 therefore shows that the dead empire is left out of the
// comparison.
TEST_F(AiFixture, MegaEvilEmpireIgnoresTheDead) {
    state.empires[2].alive = 0;
    // Empire 2's score would hold the leader back if it counted.
    EXPECT_EQ(ai::megaEvilEmpire(*rules, {0, 1'000'000, 900'000}, state, kUs).value, 1);
}

// --- Settling the computer empires. ---

class SettleEmpires : public TurnStartFixture {};

// With the option at 2, an ordinary computer empire gets 1 and the random player gets 2. A human
// empire without ministers gets -1, meaning no level at all.
TEST_F(SettleEmpires, DifficultyDefaultsAtTheStart) {
    state.turn = 0;
    state.options.ai_difficulty = 2;
    state.options.option_flags = {0, 0, 1};  // empire 2 is a random player
    us().kind = kEmpireHuman;
    us().minister_areas = 0;
    context().settleComputerEmpires();
    EXPECT_EQ(us().ai_difficulty, -1);  // nothing for its ministers
    EXPECT_EQ(state.empires[1].ai_difficulty, 1);
    EXPECT_EQ(state.empires[2].ai_difficulty, 2);

    // Settling again on the same turn replaces the earlier -1: once ministers are on, the human
    // empire gets the same 1 as an ordinary computer empire.
    us().ministers_on = 1;
    context().settleComputerEmpires();
    EXPECT_EQ(us().ai_difficulty, 1);
}

// Past the start, the level follows the empires: both others end at the 2 that was set on empire
// 2.
TEST_F(SettleEmpires, LaterAComputerEmpireTakesTheHardest) {
    state.turn = 12;
    state.empires[2].ai_difficulty = 2;
    context().settleComputerEmpires();
    EXPECT_EQ(state.empires[1].ai_difficulty, 2);
    EXPECT_EQ(us().ai_difficulty, 2);
}

// Three declarations differ in one respect each, and just the one sent this turn to an existing
// empire lifts anger from 10 to 100. We are human without ministers here, so the rule does not
// depend on the computer running the empire.
TEST_F(SettleEmpires, DeclaringWarMakesFullAnger) {
    state.turn = 4;
    us().kind = kEmpireHuman;
    us().minister_areas = 0;
    relation(kUs, kEnemy).anger = 10;
    relation(kUs, kNeighbour).anger = 10;
    Message war;
    war.id = 0;
    war.from_empire = kUs;
    war.to_empire = kEnemy;
    war.sent_turn = 4;
    war.type = 6;
    // The list stores a copy, so the same local message can be altered and pushed again for the
    // next variant.
    state.messages.push_back(war);
    war.id = 1;
    war.to_empire = kNeighbour;
    war.sent_turn = 3;  // an older declaration
    state.messages.push_back(war);
    war.id = 2;
    war.to_empire = EmpireId{7};  // names no empire
    war.sent_turn = 4;
    state.messages.push_back(war);
    context().settleComputerEmpire(kUs);
    EXPECT_EQ(relation(kUs, kEnemy).anger, 100);
    EXPECT_EQ(relation(kUs, kNeighbour).anger, 10);
}

// Moving from Trade Alliance to Partnership keeps the count running, 999,999 to 1,000,000, while
// moving from War to Non-Intercourse starts it again at 0. The remembered treaty is brought up to
// date in the same call.
TEST_F(SettleEmpires, TreatyTurnsCount) {
    setTreaty(kUs, kEnemy, Treaty::Partnership);
    relation(kUs, kEnemy).remembered_treaty = static_cast<std::uint8_t>(Treaty::TradeAlliance);
    relation(kUs, kEnemy).memory_counter = 999'999;
    setTreaty(kUs, kNeighbour, Treaty::NonIntercourse);
    relation(kUs, kNeighbour).remembered_treaty = static_cast<std::uint8_t>(Treaty::War);
    relation(kUs, kNeighbour).memory_counter = 7;
    state.countTreatyTurns(kUs);
    EXPECT_EQ(relation(kUs, kEnemy).memory_counter, 1'000'000);
    EXPECT_EQ(relation(kUs, kEnemy).remembered_treaty, static_cast<std::uint8_t>(Treaty::Partnership));
    EXPECT_EQ(relation(kUs, kNeighbour).memory_counter, 0);
    // Nothing has changed since the last call, so the neighbour's count goes from 0 to 1, while
    // the enemy's stays at its ceiling of 1,000,000.
    state.countTreatyTurns(kUs);
    EXPECT_EQ(relation(kUs, kEnemy).memory_counter, 1'000'000);
    EXPECT_EQ(relation(kUs, kNeighbour).memory_counter, 1);
    // An id that names no empire must be turned away before it is used as an index.
    state.countTreatyTurns(EmpireId{-1});  // nothing
}

// --- The AI state update. ---

struct ClearingCase {
    bool simultaneous;
    std::int32_t turn;
    bool cleared;
};

class TenthTurnClearing : public TurnStartFixture, public ::testing::WithParamInterface<ClearingCase> {};

// Every field starts at a value that differs from its cleared one, so each expectation can tell
// clearing from leaving alone. The checks run after both calls and do not say which of the two
// cleared a given field.
TEST_P(TenthTurnClearing, FallsOnThePlanningTurn) {
    ClearingCase const c = GetParam();
    state.options.simultaneous = c.simultaneous;
    state.turn = c.turn;
    Relation& r = relation(kUs, kEnemy);
    r.stop_hostilities_count = 2;
    r.war_list = 3;
    r.first_memory_flag = 1;
    r.second_memory_flag = 1;
    r.remembered_turn = 1;
    us().ai_memory.systems_to_leave = {1};
    context().updateAiState(kUs, false);
    state.countTreatyTurns(kUs);
    EXPECT_EQ(r.stop_hostilities_count == 0, c.cleared);
    EXPECT_EQ(r.war_list == 0, c.cleared);
    EXPECT_EQ(us().ai_memory.systems_to_leave.empty(), c.cleared);
    // Clearing must reset both flags. In a case that does not clear, this passes as long as at
    // least one of them is still set.
    EXPECT_EQ(r.first_memory_flag == 0 && r.second_memory_flag == 0, c.cleared);
    EXPECT_EQ(r.remembered_turn == -1, c.cleared);
}

// Simultaneous games clear one turn number earlier, on 9 and 19 but not 10, because their orders
// are planned for the turn that follows. Otherwise 10 clears and 9 does not.
INSTANTIATE_TEST_SUITE_P(Turns, TenthTurnClearing,
                         ::testing::Values(ClearingCase{true, 9, true}, ClearingCase{true, 19, true},
                                           ClearingCase{true, 10, false}, ClearingCase{false, 10, true},
                                           ClearingCase{false, 9, false}));

// War holds the counter at 0, so 40 drops to 0, while a relation not at war goes up by one. The
// same call then runs the situation analysis and steps the state.
TEST_F(TurnStartFixture, TurnsSinceWarAndTheStateCount) {
    setTreaty(kUs, kEnemy, Treaty::War);
    relation(kUs, kEnemy).turns_since_war = 40;
    relation(kUs, kNeighbour).turns_since_war = 999'999;
    us().ai_state = static_cast<std::int32_t>(AiState::Exploration);
    us().turns_in_state = 3;
    context().updateAiState(kUs, true);
    EXPECT_EQ(relation(kUs, kEnemy).turns_since_war, 0);
    EXPECT_EQ(relation(kUs, kNeighbour).turns_since_war, 1'000'000);
    // Not in contact with anyone: it keeps exploring, one turn longer.
    EXPECT_EQ(us().ai_state, 0);
    EXPECT_EQ(us().turns_in_state, 4);
    EXPECT_EQ(planners.calls, std::vector<std::string>{"analyse"});

    // One hostile presence is enough to leave Exploration. A change of state restarts the turn
    // count, here from 4 to 0.
    planners.situation.hostilePresences.push_back(ai::Presence{});
    context().updateAiState(kUs, true);
    EXPECT_EQ(us().ai_state, static_cast<std::int32_t>(AiState::DefendShortTerm));
    EXPECT_EQ(us().turns_in_state, 0);

    // A dead empire is skipped before the analysis, so the two calls recorded so far stay two.
    us().alive = 0;
    context().updateAiState(kUs, true);
    EXPECT_EQ(planners.calls.size(), 2U);
}

// The systems to leave arrive sorted with duplicates kept: {4, 1, 4} becomes {1, 4, 4}. For a
// human empire the list to avoid stays empty.
TEST_F(TurnStartFixture, RaceSettingsReachAComputerEmpire) {
    us().ai_memory.systems_to_leave = {4, 1, 4};
    ai::applyRaceSettings(*rules, us());
    EXPECT_EQ(us().systems_to_avoid, (std::vector<SystemId>{SystemId{1}, SystemId{4}, SystemId{4}}));
    state.empires[1].kind = kEmpireHuman;
    state.empires[1].ai_memory.systems_to_leave = {1};
    ai::applyRaceSettings(*rules, state.empires[1]);
    EXPECT_TRUE(state.empires[1].systems_to_avoid.empty());
}

TEST_F(TurnStartFixture, ClaimsFollowTheTerritory) {
    planners.territory = std::vector<SystemId>{SystemId{1}};
    context().claimTerritory(kUs);
    EXPECT_EQ(us().claimed_systems, std::vector<SystemId>{SystemId{1}});
    // A human empire claims only while its politics minister is on.
    state.empires[1].kind = kEmpireHuman;
    state.empires[1].minister_areas = 0;
    context().claimTerritory(kEnemy);
    EXPECT_TRUE(state.empires[1].claimed_systems.empty());
}

// --- State steps. ---

class StateStep : public TurnStartFixture {
protected:
    // A chain 0 - 1 - 2 - 3 - 4 - 5.
    StateStep() {
        systems(6);
        for (std::int32_t i = 0; i + 1 < 6; ++i) link(i, i + 1);
        // These lists are indexed by system number, so they need one entry per system before a
        // test writes to a single element.
        situation.claimed.assign(6, 0);
        situation.claimed[0] = 1;
        situation.ownStrength.assign(6, 0);
        situation.hostileStrength.assign(6, 0);
        situation.inContact = true;
        // A long wait, so that the shorter one of team mode can be told apart from it.
        aiData.settings.turnsBetweenAttacks = 5;
    }

    void foreign(std::uint32_t system, std::uint32_t owner = 1) {
        ai::ForeignColony colony;
        colony.system = system;
        colony.owner = owner;
        situation.foreignColonies.push_back(colony);
    }

    void in(AiState state_, std::int32_t turns) {
        us().ai_state = static_cast<std::int32_t>(state_);
        us().turns_in_state = turns;
    }

    void attacking(std::vector<std::int32_t> targets, std::int32_t staging) {
        us().ai_memory.attack_targets.clear();
        for (std::int32_t t : targets) us().ai_memory.attack_targets.push_back(SystemId{t});
        us().ai_memory.staging_system = SystemId{staging};
    }

    // The result is returned and not written back to the empire. Tests rely on this: a second step
    // starts from the same state, timer and turn count unless the test changes them.
    ai::AiStateStep step() { return ai::stepAiState(state, kUs, situation, aiData); }

    ai::EmpireSituation situation;
    ai::RaceAiData aiData;
};

// Targets are taken in the order the colonies are listed. System 3 counts once, 2 is spared by its
// treaty, and 3, 4 and 5 fill the three places before 1 is reached.
TEST_F(StateStep, ThreeDistinctTargetsOfFour) {
    in(AiState::Infrastructure, 7);
    foreign(3);
    foreign(3);
    foreign(2, 2);  // Non-Aggression and met: not a target
    relation(kUs, kNeighbour).contact = 1;
    foreign(4);
    foreign(5);
    foreign(1);
    ai::AiStateStep const s = step();
    EXPECT_EQ(s.state, AiState::PrepareForAttack);
    EXPECT_EQ(s.memory.attack_targets, (std::vector<SystemId>{SystemId{3}, SystemId{4}, SystemId{5}}));
    EXPECT_EQ(s.memory.staging_system, SystemId{0});
}

TEST_F(StateStep, StagingIsTheNearestClaimOtherThanTheTarget) {
    in(AiState::Infrastructure, 0);
    // Claims on 0, 2 and 3 with the target at 3: system 0 is three jumps away and 2 is one.
    situation.claimed = {1, 0, 1, 1, 0, 0};
    foreign(3);
    ai::AiStateStep const s = step();
    EXPECT_EQ(s.memory.staging_system, SystemId{2});  // one jump; 3 itself excluded
}

// At the staging system 20 is too weak against 50 to attack, yet not hopeless, since five times 20
// is 100. Preparation therefore lasts through turn count 20 and ends at 21.
TEST_F(StateStep, PreparingFallsBackAtTwentyOne) {
    foreign(1);
    attacking({1}, 0);
    situation.ownStrength[0] = 20;
    situation.ownStrength[2] = 1000;  // enough nearby to keep weighing in favour
    situation.hostileStrength[1] = 50;
    in(AiState::PrepareForAttack, 20);
    EXPECT_EQ(step().state, AiState::PrepareForAttack);
    in(AiState::PrepareForAttack, 21);
    EXPECT_EQ(step().state, AiState::Infrastructure);
    situation.ownStrength[0] = 51;
    // The turn count is still 21, so having more strength than the target, 51 against 50, takes
    // precedence over running out of time.
    EXPECT_EQ(step().state, AiState::Attack);
}

// The comparison is strict: own strength 10 gives a limit of 50, so 51 ends the attack and 50 does
// not. Giving up an attack under way starts the pause timer at 1 and drops the targets.
TEST_F(StateStep, AHopelessAttackIsGivenUpAndPauses) {
    foreign(1);
    attacking({1}, 0);
    situation.ownStrength[0] = 10;
    situation.hostileStrength[1] = 51;  // more than five times 10
    in(AiState::Attack, 0);
    ai::AiStateStep s = step();
    EXPECT_EQ(s.state, AiState::Infrastructure);
    EXPECT_EQ(s.memory.after_attack_timer, 1);
    EXPECT_TRUE(s.memory.attack_targets.empty());

    // Still preparing: given up without a pause.
    in(AiState::PrepareForAttack, 0);
    s = step();
    EXPECT_EQ(s.state, AiState::Infrastructure);
    EXPECT_EQ(s.memory.after_attack_timer, 0);

    situation.hostileStrength[1] = 50;  // exactly five times: kept
    in(AiState::Attack, 0);
    EXPECT_EQ(step().state, AiState::Attack);
}

TEST_F(StateStep, TheWaitAfterAnAttack) {
    foreign(3);
    us().ai_memory.after_attack_timer = 1;  // becomes 2 in the step
    in(AiState::Infrastructure, 3);
    ai::AiStateStep s = step();
    EXPECT_EQ(s.state, AiState::Infrastructure);
    EXPECT_EQ(s.memory.after_attack_timer, 2);
    // In team mode the wait is one turn whatever the race says.
    state.options.team_mode = true;
    // The stored timer is still 1, so this step also counts to 2. That now exceeds the wait, and
    // the timer returns to 0 as preparation begins.
    s = step();
    EXPECT_EQ(s.state, AiState::PrepareForAttack);
    EXPECT_EQ(s.memory.after_attack_timer, 0);
}

// Strength at the held system must exceed 100 and also the hostile strength one jump away. Both
// limits are strict: 100 and 150 keep holding, 101 and 151 move on.
TEST_F(StateStep, SecureHoldingsNeedsMoreThanAHundredAndEveryNeighbour) {
    us().ai_memory.secured_system = SystemId{2};
    in(AiState::SecureHoldings, 4);
    situation.ownStrength[2] = 100;
    EXPECT_EQ(step().state, AiState::SecureHoldings);
    situation.ownStrength[2] = 101;
    ai::AiStateStep s = step();
    EXPECT_EQ(s.state, AiState::Infrastructure);
    EXPECT_EQ(s.memory.after_attack_timer, 1);
    situation.hostileStrength[3] = 150;  // one jump away
    situation.hostileStrength[4] = 900;  // two jumps: does not count
    situation.ownStrength[2] = 150;
    EXPECT_EQ(step().state, AiState::SecureHoldings);
    situation.ownStrength[2] = 151;
    EXPECT_EQ(step().state, AiState::Infrastructure);
    // Hostile forces back at the held system: attack it from there.
    situation.hostileStrength[2] = 5;
    // Even 5 hostile against our 151 turns holding into an attack, with the held system as both
    // target and staging point.
    s = step();
    EXPECT_EQ(s.state, AiState::Attack);
    EXPECT_EQ(s.memory.attack_targets, std::vector<SystemId>{SystemId{2}});
    EXPECT_EQ(s.memory.staging_system, SystemId{2});
}

// No hostile strength is left at system 1, so the attack counts as won although the foreign colony
// is still listed. The first target is the one to hold, not the second.
TEST_F(StateStep, AWonAttackSecuresTheFirstTarget) {
    foreign(1);
    attacking({1, 2}, 0);
    situation.ownStrength[0] = 10;
    in(AiState::Attack, 2);
    ai::AiStateStep const s = step();
    EXPECT_EQ(s.state, AiState::SecureHoldings);
    EXPECT_EQ(s.memory.secured_system, SystemId{1});
}

TEST_F(StateStep, DefendSystemsAreCopied) {
    situation.defendSystems = {2, 5};
    EXPECT_EQ(step().memory.systems_to_defend, (std::vector<SystemId>{SystemId{2}, SystemId{5}}));
}

// --- End-of-turn memories. ---

class TurnMemories : public TurnStartFixture {
protected:
    // Stamps the record with the current turn, so a test must set the turn first. The returned
    // reference points into the battle list, and adding another battle may invalidate it.
    BattleRecord& battle(SystemId where, std::vector<EmpireId> sides) {
        BattleRecord made;
        made.turn = state.turn;
        made.location.system = where;
        made.participants = std::move(sides);
        state.battles.push_back(std::move(made));
        return state.battles.back();
    }
};

// The entries are pairs of design and last turn, and what is recorded here is our own pieces'
// designs. On turn 30 an entry from turn 10 is exactly 20 old and stays, one from turn 9 goes, and
// design 7 is renewed from 29 to 30. The seeker, the piece without a design and the enemy's piece
// add nothing, and the result is ordered by design.
TEST_F(TurnMemories, FoughtDesignsKeepTwentyTurns) {
    state.turn = 30;
    us().ai_memory.designs_met = {{9, 10}, {5, 9}, {7, 29}};
    BattleRecord& fought = battle(kAway, {kUs, kEnemy});
    BattleRecord::Piece piece;
    piece.owner = kUs;
    piece.design = 3;
    fought.pieces.push_back(piece);
    piece.design = 7;
    fought.pieces.push_back(piece);
    piece.design = 4;
    piece.kind = 3;  // a seeker
    fought.pieces.push_back(piece);
    piece.kind = 0;
    piece.design = -1;
    fought.pieces.push_back(piece);
    piece.owner = kEnemy;
    piece.design = 8;
    fought.pieces.push_back(piece);
    context().recordTurnMemories();
    using Entry = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(us().ai_memory.designs_met, (std::vector<Entry>{{3, 30}, {7, 30}, {9, 10}}));
}

TEST_F(TurnMemories, BattlesReportsAndMines) {
    state.turn = 6;
    us().claimed_systems = {kAway};
    // The sabotage report carries no empire id for the culprit, so the name in its text is the
    // link to this empire.
    state.empires[1].name = "Varn";
    relation(kUs, kEnemy).memory_value5 = 4;
    battle(kHome, {kUs, kEnemy});
    battle(kAway, {kEnemy, kUs});
    // The helper stamps the current turn, so the record is dated back through the returned
    // reference.
    battle(kAway, {kNeighbour, kUs}).turn = 5;  // an older battle
    log(kUs, 2, "Sabotage", "Our lab burned. Evidence points to the Varn.");
    log(kUs, 5, "Mines at Away", "");
    context().recordTurnMemories();
    Relation const& r = relation(kUs, kEnemy);
    // Last turn's count of 4 moves here before the new count replaces it. The new count is 2, one
    // for each battle this turn, whichever side is listed first.
    EXPECT_EQ(r.memory_value6, 4);
    EXPECT_EQ(r.memory_value5, 2);
    EXPECT_EQ(r.first_memory_flag, 1);
    // Despite its name, the field holds a system id here: of the two systems fought over this
    // turn, the one we claim.
    EXPECT_EQ(r.remembered_turn, kAway.value);
    EXPECT_EQ(r.second_memory_flag, 1);
    EXPECT_EQ(relation(kUs, kNeighbour).memory_value5, 0);
    EXPECT_EQ(relation(kUs, kNeighbour).second_memory_flag, 0);
    EXPECT_EQ(us().ai_memory.mines_met, 1);
    EXPECT_EQ(state.empires[1].ai_memory.mines_met, 0);
}

}  // namespace
}  // namespace vastrel::game::testing
