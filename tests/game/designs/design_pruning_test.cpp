/*
 * Sets up designs together with the ships, groups, cargo, queues and sightings that may still need
 * them, runs the pruning pass, and checks which ids are left in the empires' lists. The fixture's
 * helpers each add one kind of use to the shared state, and the first two tests call the pass
 * directly on it. The last test plays whole turns instead, to show on which of them the pass runs.
 */
#include "../economy/economy_fixture.h"
#include "../turn/turn_fixture.h"

#include "game/turn/process_turn.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

// Looks only in the empire's own list; a design dropped from it still has its record in
// state.designs.
bool listed(Empire const& empire, std::int32_t design) {
    return std::find(empire.designs.begin(), empire.designs.end(), design) != empire.designs.end();
}

class DesignPruning : public testing::EconomyFixture {
protected:
    // Far enough from turn 0 to date sightings back across the limit: one from turn 51 is 49 turns
    // old and keeps a design, one from turn 50 no longer does.
    static constexpr std::int32_t kNow = 100;

    DesignPruning() {
        state.turn = kNow;
        // Holders of units and cargo get this design, so that the design under test is needed only
        // through what they hold or queue.
        groupDesign = design(kFighterHull);
    }

    // An obsolete (or current) design of ours.
    std::int32_t ours(bool obsolete = true) {
        Design made;
        made.owner = kUs;
        made.hull = kShipHull;
        made.obsolete = obsolete ? 1 : 0;
        return state.addDesign(std::move(made));
    }

    // A count of 0 makes a destroyed vehicle that is still in the state's list.
    Vehicle& at(std::int32_t designId, std::int32_t count = 1) {
        Vehicle& made = vehicle(kUs, designId, Location{kHome, Sector{1, 1}});
        made.count = count;
        return made;
    }

    QueueItem item(std::int32_t designId) {
        QueueItem made;
        made.design = designId;
        return made;
    }

    void seenBy(EmpireId who, std::int32_t designId, std::int32_t turn) {
        state.empires[static_cast<std::size_t>(who.value)].knowledge.markDesignSeen(designId, turn);
    }

    std::int32_t groupDesign = -1;
};

TEST_F(DesignPruning, OnlyObsoleteDesignsThatNothingNeedsLeaveTheList) {
    struct Case {
        std::string name;
        bool obsolete;
        std::function<void(std::int32_t)> use;
        bool stays;
    };
    std::vector<Case> const cases = {
        {"unused", true, [](std::int32_t) {}, false},
        {"not obsolete", false, [](std::int32_t) {}, true},
        {"a ship of it", true, [this](std::int32_t d) { at(d); }, true},
        {"only a destroyed ship of it", true, [this](std::int32_t d) { at(d, 0); }, false},
        {"units of it in a group", true,
         [this](std::int32_t d) { at(groupDesign, 3).stacks = {UnitStack{groupDesign, 1}, UnitStack{d, 2}}; }, true},
        {"units of it in a destroyed group", true,
         [this](std::int32_t d) { at(groupDesign, 0).stacks = {UnitStack{d, 2}}; }, false},
        {"carried by a ship", true, [this](std::int32_t d) { at(groupDesign).cargo.units = {UnitStack{d, 4}}; },
         true},
        {"carried by a destroyed ship", true,
         [this](std::int32_t d) { at(groupDesign, 0).cargo.units = {UnitStack{d, 4}}; }, true},
        {"carried by a colony", true,
         [this](std::int32_t d) { colony(planet(kAway), kEnemy).cargo.units = {UnitStack{d, 1}}; }, true},
        {"queued at a colony", true,
         [this](std::int32_t d) { colony(planet(kAway), kEnemy).queue.items = {item(d)}; }, true},
        {"queued at a ship", true, [this](std::int32_t d) { at(groupDesign).queue.items = {item(d)}; }, true},
        {"seen by another living empire 49 turns ago", true,
         [this](std::int32_t d) { seenBy(kEnemy, d, kNow - 49); }, true},
        {"seen 50 turns ago", true, [this](std::int32_t d) { seenBy(kEnemy, d, kNow - 50); }, false},
        {"seen on a later turn", true, [this](std::int32_t d) { seenBy(kNeighbour, d, kNow + 3); }, true},
        {"seen lately by its own empire only", true, [this](std::int32_t d) { seenBy(kUs, d, kNow); }, false},
        {"seen lately by a dead empire", true,
         [this](std::int32_t d) {
             seenBy(kNeighbour, d, kNow);
             state.empires[2].alive = 0;
         },
         false},
    };
    // The cases share one state, so vehicles, colonies, sightings and deaths are undone first;
    // otherwise one case's use could carry over to the next. Designs are not cleared and pile up,
    // each case testing a new one.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        state.vehicles.clear();
        state.colonies.assign(state.galaxy.objects.size(), std::nullopt);
        for (Empire& empire : state.empires) {
            empire.alive = 1;
            empire.knowledge.seen_designs.clear();
        }
        std::int32_t const d = ours(c.obsolete);
        c.use(d);
        TurnContext context(*rules, state);
        context.pruneObsoleteDesigns();
        EXPECT_EQ(listed(state.empires[0], d), c.stays);
        // The new design is the last record, so its id is the size less one; erasing the record
        // would make the size equal to d.
        EXPECT_EQ(state.designs.size(), static_cast<std::size_t>(d + 1));  // the record itself stays
    }
}

TEST_F(DesignPruning, TheRestKeepTheirOrderAndIdsOfNoDesignStay) {
    std::int32_t const first = ours(false);
    std::int32_t const gone = ours();
    std::int32_t const last = ours(false);
    // Neither 999 nor -5 is an index into the designs, so the pass has to keep them without
    // looking up a record.
    state.empires[0].designs.insert(state.empires[0].designs.begin() + 1, {999, -5});
    // A fallen empire's list is pruned as well.
    std::int32_t const theirs = ours();
    // Replaces the whole list. Both designs have kUs as owner, so what counts here is being
    // listed, not being owned: the obsolete one goes and the current one stays.
    state.empires[1].designs = {theirs, first};
    state.empires[1].alive = 0;

    TurnContext context(*rules, state);
    context.pruneObsoleteDesigns();
    EXPECT_EQ(state.empires[0].designs, (std::vector<std::int32_t>{first, 999, -5, last}));
    EXPECT_EQ(state.empires[1].designs, std::vector<std::int32_t>{first});
    EXPECT_FALSE(listed(state.empires[0], gone));
}

TEST(DesignPruningInTheTurn, RunsWhenTheComingTurnIsAMultipleOfTen) {
    for (std::int32_t const turn : {9, 10, 19}) {
        SCOPED_TRACE(turn);
        GameState state = testing::turnState({testing::kHuman, testing::kComputer});
        state.turn = turn;
        Design design;
        design.owner = EmpireId{0};
        design.obsolete = 1;
        std::int32_t const id = state.addDesign(design);
        (void)processTurn(testing::turnRules(), state, {}, TurnOptions{});
        ASSERT_EQ(state.turn, turn + 1);
        // Turns 9 and 19 lead into 10 and 20, so the design goes; turn 10 leads into 11, so it
        // stays listed.
        EXPECT_EQ(listed(state.empires[0], id), turn == 10);
    }
}

}  // namespace
}  // namespace vastrel::game
