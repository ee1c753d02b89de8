// Within a memo scope the scores of every empire stay those worked out anew
// after each change of a field they read (vehicles, designs, colonies,
// treaties, research, planets, systems, a cloaked vehicle's sighting) and
// after changes of fields they do not read; a scope within another keeps
// a memo of its own, the outer one answering again after it; a mark that
// the state stands serves only the next ask of that state and empires; and
// the commands said to leave the scores' inputs leave the scores.

#include "../support/sample_states.h"
#include "game/ai/planning/ai_orders.h"
#include "game/commands/dispatch/apply_command.h"
#include "game/queries/system_vehicles.h"
#include "game/rules/rules.h"
#include "game/score/score_memo.h"
#include "game/score/statistics_sheet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vastrel::game::testing {
namespace {

std::vector<EmpireId> everyEmpire(GameState const& state) {
    std::vector<EmpireId> ids;
    for (Empire const& empire : state.empires) ids.push_back(empire.id);
    return ids;
}

// Worked out anew whatever the memo holds: the memo answers only without an
// index handed in.
std::vector<std::int64_t> freshScores(Rules const& rules, GameState const& state, std::vector<EmpireId> const& ids) {
    SystemVehicles const index(state);
    return scoresByEmpire(rules, state, ids, &index);
}

Colony* firstColony(GameState& state) {
    for (std::optional<Colony>& colony : state.colonies)
        if (colony && !colony->facilities.empty()) return &*colony;
    return nullptr;
}

struct Change {
    char const* name;
    std::function<void(GameState&)> apply;
};

std::vector<Change> const& changes() {
    static std::vector<Change> const kChanges = {
        {"a vehicle's count", [](GameState& s) { if (!s.vehicles.empty()) s.vehicles.front().count = 0; }},
        {"a vehicle mothballed", [](GameState& s) { if (s.vehicles.size() > 1) s.vehicles[1].status = kVehicleMothballed; }},
        {"a vehicle's owner", [](GameState& s) { if (s.vehicles.size() > 2) s.vehicles[2].owner = EmpireId{0}; }},
        {"a vehicle's design", [](GameState& s) { if (s.vehicles.size() > 3) s.vehicles[3].design = -1; }},
        {"a vehicle moved", [](GameState& s) {
             for (Vehicle& vehicle : s.vehicles) vehicle.location.sector = Sector{0, 0};
         }},
        {"a design's hull", [](GameState& s) { if (!s.designs.empty()) s.designs.edit().front().hull += 1; }},
        {"a facility built", [](GameState& s) {
             if (Colony* const colony = firstColony(s)) colony->facilities.push_back(colony->facilities.front());
         }},
        {"facilities lost", [](GameState& s) { if (Colony* const colony = firstColony(s)) colony->facilities.clear(); }},
        {"a colony's people", [](GameState& s) {
             if (Colony* const colony = firstColony(s); colony && !colony->population.empty())
                 colony->population.front().amount *= 3;
         }},
        {"a colony rioting", [](GameState& s) { if (Colony* const colony = firstColony(s)) colony->anger = 100; }},
        {"a colony's owner", [](GameState& s) {
             if (Colony* const colony = firstColony(s)) colony->owner = EmpireId{(colony->owner.value + 1) % 2};
         }},
        {"a treaty", [](GameState& s) {
             for (Empire& empire : s.empires)
                 for (Relation& relation : empire.relations) relation.treaty = static_cast<std::uint8_t>(Treaty::War);
         }},
        {"a tech level", [](GameState& s) {
             std::vector<std::int32_t>& levels = s.empires.front().research.tech_levels;
             if (levels.empty()) levels.push_back(0);
             levels.front() += 2;
         }},
        {"a characteristic", [](GameState& s) { s.empires.front().race.characteristics.front() += 40; }},
        {"a planet's minerals", [](GameState& s) {
             for (Object& object : s.galaxy.objects.edit()) object.minerals = object.minerals / 2 + 7;
         }},
        {"a planet's ability", [](GameState& s) {
             Ability bonus;
             bonus.name = "Resource Gen Modifier Planet Minerals";
             bonus.value1 = "50";
             for (Object& object : s.galaxy.objects.edit()) object.abilities.push_back(bonus);
         }},
        {"a system's objects", [](GameState& s) {
             if (!s.galaxy.systems.empty()) s.galaxy.systems.edit().front().objects.clear();
         }},
        {"finite resources", [](GameState& s) { s.options.finite_resources = !s.options.finite_resources; }},
        {"cloaked vehicles seen over the colonies", [](GameState& s) {
             std::vector<Location> places;
             for (std::optional<Colony> const& colony : s.colonies)
                 if (colony)
                     if (Object const* const planet = s.findObject(colony->planet)) places.push_back(planet->location());
             for (std::size_t i = 0; i < s.vehicles.size() && !places.empty(); ++i) {
                 s.vehicles[i].location = places[i % places.size()];
                 s.vehicles[i].status = kVehicleCloaked;
             }
             for (Empire& empire : s.empires) {
                 empire.knowledge.seen_vehicles.clear();
                 for (Vehicle const& vehicle : s.vehicles)
                     if (vehicle.owner != empire.id) empire.knowledge.seen_vehicles.push_back(vehicle.id.value);
             }
         }},
        {"sightings lost", [](GameState& s) {
             for (Empire& empire : s.empires) empire.knowledge.seen_vehicles.clear();
         }},
        {"unread fields", [](GameState& s) {
             s.turn += 1;
             for (Empire& empire : s.empires) empire.claimed_systems.clear();
             for (Vehicle& vehicle : s.vehicles) vehicle.cargo = Cargo{};
         }},
    };
    return kChanges;
}

TEST(ScoreMemo, AnswersAsWorkedOutAnewAfterEachChange) {
    Rules const& rules = *sampleStateRules();
    std::size_t changed = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        SampleSizes sizes;
        sizes.empires = 3 + static_cast<std::int32_t>(seed % 3);
        GameState state = buildTurnSample(rules, sizes, seed);
        std::vector<EmpireId> const ids = everyEmpire(state);
        ScoreMemoScope const scope;
        std::vector<std::int64_t> before = scoresByEmpire(rules, state, ids);
        EXPECT_EQ(before, freshScores(rules, state, ids));
        for (Change const& change : changes()) {
            SCOPED_TRACE(change.name);
            change.apply(state);
            std::vector<std::int64_t> const now = freshScores(rules, state, ids);
            EXPECT_EQ(scoresByEmpire(rules, state, ids), now);
            // Asked again over the same state: the kept answer.
            EXPECT_EQ(scoresByEmpire(rules, state, ids), now);
            if (now != before) ++changed;
            before = now;
        }
    }
    // The changes reach the scores, or the test would show nothing.
    EXPECT_GT(changed, changes().size() * 2);
}

TEST(ScoreMemo, CopiesOfTheStateAndNestedScopesAnswerTheSame) {
    Rules const& rules = *sampleStateRules();
    GameState state = buildTurnSample(rules, SampleSizes{}, 5);
    std::vector<EmpireId> const ids = everyEmpire(state);
    std::vector<std::int64_t> const outside = scoresByEmpire(rules, state, ids);
    ScoreMemoScope const outer;
    EXPECT_EQ(scoresByEmpire(rules, state, ids), outside);
    GameState copy = state;  // shares the galaxy and designs with the state
    {
        ScoreMemoScope const inner;
        EXPECT_EQ(scoresByEmpire(rules, copy, ids), outside);
        copy.vehicles.front().count = 0;
        EXPECT_EQ(scoresByEmpire(rules, copy, ids), freshScores(rules, copy, ids));
    }
    // The inner scope's end left the outer memo open and true.
    EXPECT_EQ(scoresByEmpire(rules, state, ids), outside);
    std::vector<EmpireId> const some(ids.begin(), ids.begin() + 1);
    EXPECT_EQ(scoresByEmpire(rules, state, some), freshScores(rules, state, some));
}

// A joining scope opens a memo only where none is open, and otherwise answers
// from the one around it, which stays open and true after it ends.
TEST(ScoreMemo, AJoiningScopeSharesTheOpenMemo) {
    Rules const& rules = *sampleStateRules();
    GameState state = buildTurnSample(rules, SampleSizes{}, 3);
    std::vector<EmpireId> const ids = everyEmpire(state);
    std::vector<std::int64_t> const outside = scoresByEmpire(rules, state, ids);
    {
        ScoreMemoScope const alone{ScoreMemoScope::JoinOpen{}};
        EXPECT_NE(detail::openScoreMemo(), nullptr);
        EXPECT_EQ(scoresByEmpire(rules, state, ids), outside);
    }
    EXPECT_EQ(detail::openScoreMemo(), nullptr);

    ScoreMemoScope const outer;
    detail::ScoreMemo* const open = detail::openScoreMemo();
    EXPECT_EQ(scoresByEmpire(rules, state, ids), outside);
    GameState copy = state;
    {
        ScoreMemoScope const joined{ScoreMemoScope::JoinOpen{}};
        EXPECT_EQ(detail::openScoreMemo(), open);
        EXPECT_EQ(scoresByEmpire(rules, copy, ids), outside);
        copy.vehicles.front().count = 0;
        EXPECT_EQ(scoresByEmpire(rules, copy, ids), freshScores(rules, copy, ids));
    }
    EXPECT_EQ(detail::openScoreMemo(), open);
    EXPECT_EQ(scoresByEmpire(rules, state, ids), outside);
}

// The mark's promise is the caller's: here the state stands whenever a mark
// could be taken, and changes only where none may be.
TEST(ScoreMemo, AStandingMarkServesOnlyTheNextAskOfTheSameStateAndEmpires) {
    Rules const& rules = *sampleStateRules();
    GameState state = buildTurnSample(rules, SampleSizes{}, 4);
    std::vector<EmpireId> const ids = everyEmpire(state);
    EXPECT_EQ(scoreAsks(), 0U);
    scoresStandSince(1);  // no memo open: nothing to mark
    ScoreMemoScope const scope;
    std::vector<std::int64_t> const before = scoresByEmpire(rules, state, ids);
    std::uint64_t const ask = scoreAsks();
    EXPECT_EQ(ask, 1U);
    scoresStandSince(ask);
    EXPECT_EQ(scoresByEmpire(rules, state, ids), before);
    EXPECT_EQ(scoreAsks(), ask + 1);

    // Another ask came after the one marked: the state is read.
    scoresStandSince(ask);
    state.vehicles.front().count = 0;
    EXPECT_EQ(scoresByEmpire(rules, state, ids), freshScores(rules, state, ids));
    // Another state, and other empires, are read too.
    GameState copy = state;
    copy.vehicles[1].owner = copy.vehicles[1].owner == EmpireId{0} ? EmpireId{1} : EmpireId{0};
    scoresStandSince(scoreAsks());
    EXPECT_EQ(scoresByEmpire(rules, copy, ids), freshScores(rules, copy, ids));
    std::vector<EmpireId> const some(ids.begin(), ids.begin() + 1);
    scoresStandSince(scoreAsks());
    EXPECT_EQ(scoresByEmpire(rules, copy, some), freshScores(rules, copy, some));
    // A mark taken back serves no ask.
    scoresStandSince(scoreAsks());
    scoresStandSince(0);
    copy.vehicles[2].count = 0;
    EXPECT_EQ(scoresByEmpire(rules, copy, some), freshScores(rules, copy, some));
}

// Each empire's vehicles ordered to move, formed into fleets, joined, left
// and disbanded: the scores stay those of the state before.
TEST(ScoreMemo, CommandsThatLeaveTheScoreInputsLeaveTheScores) {
    Rules const& rules = *sampleStateRules();
    std::size_t applied = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        GameState state = buildTurnSample(rules, SampleSizes{}, seed);
        std::vector<EmpireId> const ids = everyEmpire(state);
        std::vector<std::int64_t> const before = freshScores(rules, state, ids);
        auto const apply = [&](EmpireId empire, cmd::Command const& command) {
            ASSERT_TRUE(leavesScoreInputs(command));
            if (applyCommand(rules, state, empire, command).ok) ++applied;
        };
        for (Empire const& empire : state.empires) {
            std::vector<VehicleId> own;
            for (Vehicle const& vehicle : state.vehicles)
                if (vehicle.owner == empire.id && vehicle.isAlive() && vehicle.fleet.isNone()) own.push_back(vehicle.id);
            if (own.size() < 3) continue;
            Location const there = state.findVehicle(own[0])->location;
            Location const elsewhere = state.findVehicle(own[2])->location;
            cmd::SetOrders moveOne;
            moveOne.vehicle = own[2];
            moveOne.orders = {ai::moveToOrder(there)};
            apply(empire.id, moveOne);
            apply(empire.id, cmd::CreateFleet{"", {own[0]}, Location{}});
            FleetId const fleet = state.findVehicle(own[0])->fleet;
            apply(empire.id, cmd::CreateFleet{"", {}, elsewhere});
            if (state.findVehicle(own[1])->location == there) apply(empire.id, cmd::JoinFleet{fleet, own[1]});
            cmd::SetOrders moveFleet;
            moveFleet.fleet = fleet;
            moveFleet.orders = {ai::moveToOrder(elsewhere)};
            apply(empire.id, moveFleet);
            apply(empire.id, cmd::LeaveFleet{own[0]});
            apply(empire.id, cmd::DisbandFleet{state.fleets.empty() ? FleetId::none() : state.fleets.back().id});
        }
        EXPECT_EQ(freshScores(rules, state, ids), before);
    }
    EXPECT_GT(applied, 20U);
    EXPECT_FALSE(leavesScoreInputs(cmd::Scrap{}));
    EXPECT_FALSE(leavesScoreInputs(cmd::TransferCargo{}));
    EXPECT_FALSE(leavesScoreInputs(cmd::CreateDesign{}));
}

}  // namespace
}  // namespace vastrel::game::testing
