// The targets an intelligence project is offered, over a small game of the
// sample data set with three empires in contact: the kind of each project,
// the rows of each list and what they leave out, their order, the names of
// queued targets, and that every entry the lists build is one the engine
// accepts.
#include "client/classic/windows/empire/intel_targets.h"
#include "client/sample_game.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::kHuman;
using testing::sampleGame;
using testing::sharedSampleRules;

// The target lists are tested as plain functions, with no window drawn. An order starts with a
// project and perhaps an empire; targetChoices takes it with the viewer and the step, 0 for the
// empire and 1 for the second target, and returns rows that each carry the order with that choice
// filled in, while done tells whether a further list follows. The rules are shared by the tests,
// but each test has its own game state and alters it directly to control names, exploration and
// sight.
constexpr std::int32_t kUs = 0;
constexpr std::int32_t kThem = 1;

class IntelTargets : public ::testing::Test {
protected:
    IntelTargets() : state(sampleGame({kHuman, kHuman, kHuman}, true)) {
        for (game::Empire& empire : state.empires) {
            for (std::size_t j = 0; j < empire.relations.size(); ++j) {
                // An empire's relations are indexed by the other empire's id, and the entry for
                // itself is left alone.
                if (j != static_cast<std::size_t>(empire.id.value)) empire.relations[j].contact = 1;
            }
        }
    }

    [[nodiscard]] game::Empire& empire(std::int32_t id) { return *state.findEmpire(game::EmpireId{id}); }
    // The first sample project of that kind.
    [[nodiscard]] std::int32_t projectOf(IntelTargetKind kind) const {
        for (std::size_t i = 0; i < rules.intelProjects.size(); ++i) {
            if (intelTargetKind(rules.intelProjects[i]) == kind) return static_cast<std::int32_t>(i);
        }
        // ADD_FAILURE marks the test as failed without stopping it, so a value must still be
        // returned; -1 is no valid place in the project list.
        ADD_FAILURE() << "no sample project of kind " << targetKindTag(kind);
        return -1;
    }
    // An order with the project and at most the empire chosen. Passing -1 as target gives the
    // order as it stands before the first list; the other targets keep their defaults, which the
    // lists read as "any".
    [[nodiscard]] game::IntelProjectOrder against(IntelTargetKind kind, std::int32_t target = kThem) const {
        game::IntelProjectOrder entry;
        entry.project = projectOf(kind);
        entry.target_empire = target;
        return entry;
    }
    [[nodiscard]] static std::vector<std::string> labels(TargetChoices const& choices) {
        std::vector<std::string> out;
        for (TargetRow const& row : choices.rows) out.push_back(row.label);
        return out;
    }
    // Exploring is only half of what the planet list asks for: their colonies must be in sight
    // too, which the planet test arranges by moving our ships.
    void exploreAll() {
        for (game::System const& system : state.galaxy.systems.list()) {
            empire(kUs).knowledge.markExplored(system.id, state.galaxy.systems.list().size());
        }
    }

    game::Rules const& rules = *sharedSampleRules();
    game::GameState state;
};

TEST_F(IntelTargets, KindsFollowTheTypeAndAnUnknownTypeNeedsAnEmpire) {
    struct Case {
        char const* type;
        IntelTargetKind kind;
    };
    // The prefix alone does not decide: "Planet - Plague" takes an empire, while "Planet -
    // Population Anger Change" takes a planet. A type that is not known, even an empty one, falls
    // back to Empire, so a mod's project can still be aimed.
    for (Case const& each : {Case{"Intelligence Defense", IntelTargetKind::None},
                             Case{"System - Info", IntelTargetKind::Empire},
                             Case{"Planet - Plague", IntelTargetKind::Empire},
                             Case{"Planet - Population Anger Change", IntelTargetKind::Planet},
                             Case{"Ship - Damage", IntelTargetKind::Ship},
                             Case{"Research - Steal", IntelTargetKind::Technology},
                             Case{"Politics - Disrupt Trade", IntelTargetKind::ThirdEmpire},
                             Case{"Mod - Summon Comet", IntelTargetKind::Empire}, Case{"", IntelTargetKind::Empire}}) {
        game::IntelProject project;
        project.type = each.type;
        EXPECT_EQ(intelTargetKind(project), each.kind) << each.type;
    }
}

TEST_F(IntelTargets, EmpiresAreSortedIgnoringCaseWithTheirOrderKeptForEqualNames) {
    empire(1).name = "beta";
    empire(2).name = "Alpha";
    // A fourth empire would be needed for a true tie; a prefix comes first.
    std::vector<TargetRow> rows{{"beta", {}}, {"Alpha", {}}, {"alpha", {}}, {"Alp", {}}, {"ALPHA", {}}};
    // The three spellings of "alpha" count as equal and must come out in the order they went in,
    // which only a stable sort promises. Comparing bytes instead would put "ALPHA" before "Alp".
    sortTargetRows(rows);
    std::vector<std::string> sorted;
    for (TargetRow const& row : rows) sorted.push_back(row.label);
    EXPECT_EQ(sorted, (std::vector<std::string>{"Alp", "Alpha", "alpha", "ALPHA", "beta"}));

    TargetChoices const first = targetChoices(rules, state, kUs, against(IntelTargetKind::Empire, -1), 0);
    EXPECT_EQ(first.title, "Select Empire");
    EXPECT_EQ(labels(first), (std::vector<std::string>{"Alpha", "beta"}));
    // Sorting moved empire 2 to the first row; the entry holds the empire's id, not the row's
    // number.
    EXPECT_EQ(first.rows[0].entry.target_empire, 2);
    EXPECT_TRUE(first.done);
    // A planet project still needs its second list after the empire, so the first one is not the
    // last step. A project of kind None has nothing to choose and is done at once.
    EXPECT_FALSE(targetChoices(rules, state, kUs, against(IntelTargetKind::Planet, -1), 0).done);
    EXPECT_TRUE(targetChoices(rules, state, kUs, against(IntelTargetKind::None, -1), 0).done);
}

TEST_F(IntelTargets, AnEmpireMayStartTheProjectsWhoseRequirementsItMeets) {
    std::vector<std::uint32_t> expected;
    for (std::size_t i = 0; i < rules.intelProjects.size(); ++i) {
        if (rules.intelProjects[i].requirements.empty()) expected.push_back(static_cast<std::uint32_t>(i));
    }
    // Without at least one project that has requirements, the two halves of this test could not be
    // told apart.
    ASSERT_LT(expected.size(), rules.intelProjects.size()) << "some sample project needs a tech level";
    empire(kUs).research.tech_levels.assign(rules.techAreas.size(), 0);
    EXPECT_EQ(availableIntelProjects(rules, empire(kUs)), expected);

    // A level of 1000 in every area is enough for each project of the sample data, so the whole
    // list is offered.
    empire(kUs).research.tech_levels.assign(rules.techAreas.size(), 1000);
    EXPECT_EQ(availableIntelProjects(rules, empire(kUs)).size(), rules.intelProjects.size());
}

TEST_F(IntelTargets, NoRowsForAnUnknownProjectOrViewer) {
    game::IntelProjectOrder entry;
    // The size of the list is the first index past its end.
    entry.project = static_cast<std::int32_t>(rules.intelProjects.size());
    EXPECT_TRUE(targetChoices(rules, state, kUs, entry, 0).rows.empty());
    entry.project = 0;
    // Project 0 exists, so here the viewer alone is what empties the list: the game has only the
    // empires 0 to 2.
    EXPECT_TRUE(targetChoices(rules, state, -1, entry, 0).rows.empty());
    EXPECT_TRUE(targetChoices(rules, state, 9, entry, 0).rows.empty());
}

TEST_F(IntelTargets, TheThirdListLeavesOutTheTargetButKeepsAnyEmpire) {
    TargetChoices const third = targetChoices(rules, state, kUs, against(IntelTargetKind::ThirdEmpire), 1);
    // Of three empires, the viewer and the target are left out, which leaves empire 2 below the
    // row for any empire. Each row's entry keeps the target chosen in the first list.
    ASSERT_EQ(third.rows.size(), 2U);
    EXPECT_EQ(third.rows[0].label, "Any Empire");
    EXPECT_EQ(third.rows[0].entry.third_empire, -1);
    EXPECT_EQ(third.rows[1].label, empire(2).name);
    EXPECT_EQ(third.rows[1].entry.third_empire, 2);
    EXPECT_EQ(third.rows[1].entry.target_empire, kThem);
}

TEST_F(IntelTargets, PlanetsInSystemsNeverExploredAreLeftOut) {
    // With no system explored, only the "Any Planet" row is left, so the player can still finish
    // the order.
    empire(kUs).knowledge.systems_explored.clear();
    TargetChoices unexplored = targetChoices(rules, state, kUs, against(IntelTargetKind::Planet), 1);
    EXPECT_EQ(unexplored.title, "Select Planet");
    EXPECT_EQ(labels(unexplored), (std::vector<std::string>{"Any Planet"}));

    // Our ships beside theirs at home, so that their colonies are in sight.
    game::Location home;
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == game::EmpireId{kThem}) home = vehicle.location;
    }
    // All our ships join theirs, which brings the colonies into sight while the systems stay
    // unexplored. The next check thus shows that sight alone does not list a planet.
    for (game::Vehicle& vehicle : state.vehicles) {
        if (vehicle.owner == game::EmpireId{kUs}) vehicle.location = home;
    }
    EXPECT_EQ(labels(targetChoices(rules, state, kUs, against(IntelTargetKind::Planet), 1)),
              (std::vector<std::string>{"Any Planet"}))
        << "in sight but never explored";
    exploreAll();
    TargetChoices const explored = targetChoices(rules, state, kUs, against(IntelTargetKind::Planet), 1);
    ASSERT_GE(explored.rows.size(), 2U) << "their homeworld, once its system is explored";
    // Row 0 is "Any Planet" and names no colony, so the ownership check starts at row 1.
    for (std::size_t i = 1; i < explored.rows.size(); ++i) {
        game::Colony const* colony = state.findColony(game::ObjectId{explored.rows[i].entry.target_planet});
        ASSERT_NE(colony, nullptr);
        EXPECT_EQ(colony->owner, game::EmpireId{kThem});
    }
}

TEST_F(IntelTargets, OnlyShipsInViewThisTurnAreListed) {
    std::vector<std::int32_t> theirs;
    std::vector<std::int32_t> others;
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == game::EmpireId{kThem}) theirs.push_back(vehicle.id.value);
        if (vehicle.owner == game::EmpireId{2}) others.push_back(vehicle.id.value);
    }
    ASSERT_EQ(theirs.size(), 2U);
    ASSERT_FALSE(others.empty());
    // One ship of the third empire and one of the target's two are in view. Only theirs[1] passes
    // both tests, of owner and of sight, so a list that forgot either would show a different set
    // of rows.
    empire(kUs).knowledge.seen_vehicles = {others[0], theirs[1]};
    TargetChoices const ships = targetChoices(rules, state, kUs, against(IntelTargetKind::Ship), 1);
    EXPECT_EQ(ships.title, "Select Ship");
    ASSERT_EQ(ships.rows.size(), 2U);
    EXPECT_EQ(ships.rows[0].label, "Any Ship");
    EXPECT_EQ(ships.rows[1].entry.target_vehicle, theirs[1]);
}

TEST_F(IntelTargets, VanishedTargetsAreNamedUnknown) {
    game::IntelProjectOrder planet = against(IntelTargetKind::Planet);
    EXPECT_EQ(targetLabel(rules, state, planet), "Any Planet");
    // No object of this small game has so high an id. An unset target reads as "any", while a set
    // one that can no longer be found is called unknown, so the two cases stay apart in the queue.
    planet.target_planet = 1'000'000;
    EXPECT_EQ(targetLabel(rules, state, planet), "Unknown Planet");
    game::IntelProjectOrder ship = against(IntelTargetKind::Ship);
    EXPECT_EQ(targetLabel(rules, state, ship), "Any Ship");
    ship.target_vehicle = 1'000'000;
    EXPECT_EQ(targetLabel(rules, state, ship), "Unknown Ship");
    game::IntelProjectOrder third = against(IntelTargetKind::ThirdEmpire);
    third.third_empire = 2;
    EXPECT_EQ(targetLabel(rules, state, third), empire(2).name);
    // A project aimed at an empire alone has no second target to name; the empire itself is added
    // by intelProjectLabel.
    EXPECT_EQ(targetLabel(rules, state, against(IntelTargetKind::Empire)), "");
}

TEST_F(IntelTargets, AQueuedProjectIsNamedWithItsTargetEmpire) {
    game::IntelProjectOrder entry = against(IntelTargetKind::Planet);
    std::string const project = rules.intelProjects[static_cast<std::size_t>(entry.project)].name;
    EXPECT_EQ(intelProjectLabel(rules, state, entry), project + " vs " + empire(kThem).name);
    // Without a target empire the "vs" part is left out, as for a defence.
    entry.target_empire = -1;
    EXPECT_EQ(intelProjectLabel(rules, state, entry), project);
    entry.project = static_cast<std::int32_t>(rules.intelProjects.size());
    EXPECT_EQ(intelProjectLabel(rules, state, entry), "");
}

// Whatever the lists offer, the engine takes: the first empire, then the
// first named row of the second list when there is one.
TEST_F(IntelTargets, EveryEntryTheListsBuildIsAccepted) {
    // Everything is explored and every foreign ship seen, so that the second lists have named rows
    // wherever the game offers some.
    exploreAll();
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner != game::EmpireId{kUs}) empire(kUs).knowledge.seen_vehicles.push_back(vehicle.id.value);
    }
    std::sort(empire(kUs).knowledge.seen_vehicles.begin(), empire(kUs).knowledge.seen_vehicles.end());
    for (std::size_t i = 0; i < rules.intelProjects.size(); ++i) {
        game::IntelProjectOrder pending;
        pending.project = static_cast<std::int32_t>(i);
        IntelTargetKind const kind = intelTargetKind(rules.intelProjects[i]);
        SCOPED_TRACE(rules.intelProjects[i].name);
        game::IntelProjectOrder entry = pending;
        // A project without a target goes to the engine just as it is, with only its index set.
        if (kind != IntelTargetKind::None) {
            TargetChoices const first = targetChoices(rules, state, kUs, pending, 0);
            ASSERT_FALSE(first.rows.empty());
            entry = first.rows[0].entry;
            if (!first.done) {
                // The second list is built from the entry of the first, not from the pending
                // order, because it needs the empire already chosen.
                TargetChoices const second = targetChoices(rules, state, kUs, entry, 1);
                ASSERT_FALSE(second.rows.empty());
                // Row 0 of a second list is its "any" row, so row 1 is the first named target; a
                // list with the "any" row alone falls back to that.
                entry = second.rows[second.rows.size() > 1 ? 1 : 0].entry;
            }
        }
        // An empty text is the engine's answer that nothing is wrong with the order.
        EXPECT_EQ(rules.intelProjectProblem(state, game::EmpireId{kUs}, entry), "");
    }
}

}  // namespace
}  // namespace vastrel::client::classic
