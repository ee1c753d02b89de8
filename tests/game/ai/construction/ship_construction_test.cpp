// The Ship Construction minister's list: the turns a queue takes, what is
// counted as had, when an entry is satisfied, what the upkeep limits allow,
// the colonizer choice, the walk that starts again after every item and
// ends on the second failure of its first failing entry, and the tidying of
// queues.

#include "../ship_construction_fixture.h"

#include <algorithm>

namespace vastrel::game::testing {
namespace {

// Each test sets up queues, designs and a wanted list on the fixture's state, makes a planner
// context and reads the commands left in it. A run does not write its commands back to the state,
// so a later planner in the same test starts from what the test itself put there.
class ShipConstruction : public ShipConstructionFixture {
protected:
    // The yard colony and the two designs exist before every test, so a test that adds designs of
    // the same type competes with these.
    ShipConstruction() {
        home = yardColony(Sector{3, 3});
        attack = warshipDesign();
        defense = warshipDesign("Defense Ship");
    }

    // Keeps the order in which the items were sent. Tests compare whole lists, so both the choice
    // of design and its place in the walk are checked.
    static std::vector<std::int32_t> designsQueued(ai::AiContext const& c) {
        std::vector<std::int32_t> designs;
        for (cmd::QueueAdd const& add : sent<cmd::QueueAdd>(c)) designs.push_back(add.item.design);
        return designs;
    }

    // Puts finished ships on the map rather than in a queue, for tests of what is counted as
    // already existing.
    void warships(std::int32_t design, std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i) warship(Location{kHome, Sector{6, 6}}, design);
    }

    ObjectId home;
    // Ids into the state's design list, not counts.
    std::int32_t attack = 0;
    std::int32_t defense = 0;
};

// One queue and build rate with the turns expected. The rate is handed to the query directly, so
// the colony's own rate plays no part.
struct TurnsCase {
    char const* name;
    Resources rate;
    std::vector<std::pair<std::int32_t, Resources>> items;  // count and spent of a freighter item
    std::int64_t turns;
};

// An item takes as many turns as its slowest resource, rounded up, and the items' turns are added.
// A resource with a zero rate is left out, unless the whole rate is zero, which gives kNoRateTurns
// even for an empty queue.
TEST_F(ShipConstruction, QueueTurnsTakeEachItemAtItsSlowestResource) {
    // A freighter costs 1,000 minerals and 500 radioactives.
    std::int32_t const freighter = ownDesign("Cargo Transport", 6, kFreighterHull);
    // At 300 a turn a freighter needs 1,000 / 300, so 4 turns, for minerals and 2 for
    // radioactives: 4. With 400 minerals paid, 600 / 300 gives 2 and radioactives also 2. Two more
    // freighters behind it cost 2,000 and 1,000, so 7 turns, and 2 + 7 = 9. In the last case only
    // a resource the freighter does not use is built, so nothing is left to wait for.
    std::vector<TurnsCase> const cases{
        {"no rate, empty queue", Resources{}, {}, ai::kNoRateTurns},
        {"no rate", Resources{}, {{1, {}}}, ai::kNoRateTurns},
        {"empty queue", Resources{1, 1, 1}, {}, 0},
        {"minerals are slowest", Resources{300, 300, 300}, {{1, {}}}, 4},
        {"resources not built are passed over", Resources{300, 0, 300}, {{1, {}}}, 4},
        {"the first item's payments count", Resources{300, 0, 300}, {{1, Resources{400, 0, 0}}}, 2},
        {"later items at their whole cost", Resources{300, 0, 300}, {{1, Resources{400, 0, 0}}, {2, {}}}, 9},
        {"overpaid is paid", Resources{300, 0, 300}, {{1, Resources{5000, 0, 5000}}}, 0},
        {"no cost in what is built", Resources{0, 7, 0}, {{1, {}}}, 0},
    };
    for (TurnsCase const& each : cases) {
        colonyAt(home).queue.items.clear();
        for (auto const& [count, spent] : each.items) colonyAt(home).queue.items.push_back(vehicleItem(freighter, count, spent));
        ai::AiContext const c = planner();
        EXPECT_EQ(c.queueTurns(at(home), each.rate), each.turns) << each.name;
    }
}

// At a rate of 1 the turns equal the cost, so the huge counts push the sum to the top of the
// 64-bit range. It has to stay there: a wrapped sum could come out small or negative and make a
// hopeless queue look short.
TEST_F(ShipConstruction, QueueTurnsOfSaturatedCostsAreTooSlowNotWrapped) {
    std::int32_t const monolith = ownDesign("Attack Ship", kAttackRole, monolithHull);
    colonyAt(home).queue.items = {vehicleItem(monolith, 10'000), vehicleItem(monolith, 10'000),
                                  vehicleItem(monolith, 1)};
    ai::AiContext const c = planner();
    EXPECT_EQ(c.queueTurns(at(home), Resources{1, 1, 1}), std::numeric_limits<std::int64_t>::max());
}

// Ships on the map, ships in the queue, and how many more the planner should order to reach two.
struct HaveCase {
    char const* name;
    std::int32_t existing;
    std::int32_t queued;
    std::size_t wanted;
};

// Built and queued ships count alike, so the orders are 2 - existing - queued: one built and none
// queued leaves 1, one of each leaves 0.
TEST_F(ShipConstruction, MustHaveTwoIsMetByShipsExistingAndQueued) {
    listWants({{"Attack Ship", 0, 2}});
    std::vector<HaveCase> const cases{
        {"none", 0, 0, 2}, {"one built", 1, 0, 1}, {"one of each", 1, 1, 0}, {"two queued", 0, 2, 0}};
    for (HaveCase const& each : cases) {
        // The cases share one state, so ships and queue items of the previous row must go first or
        // they would be counted again.
        state.vehicles.clear();
        colonyAt(home).queue.items.clear();
        warships(attack, each.existing);
        for (std::int32_t i = 0; i < each.queued; ++i) colonyAt(home).queue.items.push_back(vehicleItem(attack));
        ai::AiContext c = planner();
        plan(c);
        EXPECT_EQ(sent<cmd::QueueAdd>(c).size(), each.wanted) << each.name;
        EXPECT_TRUE(c.log.empty()) << each.name;
    }
}

// The yard colony and five more make six. The expected 12 equals 6 x 10 / 5, not 6 / 5, so the
// per-planet figure works on a scale of ten.
TEST_F(ShipConstruction, FivePlanetsPerShipWithSixColoniesWantsTwelve) {
    for (std::uint8_t x = 0; x < 5; ++x) yardColony(Sector{x, 8});
    listWants({{"Attack Ship", 5, 0}});
    ai::AiContext c = planner();
    ai::VehiclePlanner minister(c);
    minister.run();
    EXPECT_EQ(sent<cmd::QueueAdd>(c).size(), 12U);
    // No attack ship is on the map or queued in the state here, so the count of 12 comes wholly
    // from what this run ordered itself. Without that the entry would never become satisfied.
    EXPECT_EQ(minister.countOf("Attack Ship"), 12);

    // The twelve orders above are only in the first context. The second planner sees just these
    // three ships and orders 12 - 3 = 9.
    warships(attack, 3);
    ai::AiContext again = planner();
    plan(again);
    EXPECT_EQ(sent<cmd::QueueAdd>(again).size(), 9U);
}

// The one colonisation target of a case: none, a world the empire can
// settle, or one it cannot settle yet, which is no colonisation target.
enum class Target { None, Settlement, BeyondReach };

// One state of the empire's upkeep, its neutrality and its target, with the types expected in list
// order.
struct UpkeepCase {
    char const* name;
    std::int64_t upkeep;  // of an income of 1,000; the race's limit is 80 percent
    bool neutral;
    Target target;
    std::vector<std::string> built;
};

// With an income of 1,000 the limit is 800. Up to 800 everything is built, from there to 1,000
// colony ships and warp openers, and above 1,000 warp openers alone. Both bounds are inclusive. A
// neutral empire drops colony ships for another reason: it builds them only when a target is
// colonisable.
TEST_F(ShipConstruction, UpkeepAboveTheLimitLeavesColonyShipsAndWarpOpenersThenOnlyWarpOpeners) {
    std::int32_t const settler = ownDesign("Colony (Rock)", kColonyRole);
    std::int32_t const opener = ownDesign("Open Warp Point", 16, kShipHull, {kWarpOpener});
    listWants({{"Attack Ship", 0, 1}, {"Colony (Rock)", 0, 1}, {"Open Warp Point", 0, 1}});
    std::vector<UpkeepCase> const cases{
        {"within", 800, false, Target::None, {"Attack Ship", "Colony (Rock)", "Open Warp Point"}},
        {"over the limit", 850, false, Target::None, {"Colony (Rock)", "Open Warp Point"}},
        {"at the margin", 1000, false, Target::None, {"Colony (Rock)", "Open Warp Point"}},
        {"over the margin", 1001, false, Target::None, {"Open Warp Point"}},
        {"kept at home", 0, true, Target::None, {"Attack Ship", "Open Warp Point"}},
        {"kept at home with a target", 0, true, Target::Settlement,
         {"Attack Ship", "Colony (Rock)", "Open Warp Point"}},
        {"kept at home with a world beyond reach", 0, true, Target::BeyondReach,
         {"Attack Ship", "Open Warp Point"}},
    };
    for (UpkeepCase const& each : cases) {
        ai::AiContext c = planner();
        c.income = Resources{1000, 1000, 1000};
        // Upkeep falls on one resource only, so 850 is over the limit by comparison with that
        // resource's 1,000. Against the 3,000 of all three together it would be well within.
        c.shipUpkeep = Resources{0, each.upkeep, 0};
        c.neutral = each.neutral;
        c.situation.colonyTargets.clear();
        if (each.target != Target::None) {
            ai::ColonyTarget target;
            target.colonisable = each.target == Target::Settlement;
            c.situation.colonyTargets.push_back(target);
        }
        plan(c);
        std::vector<std::string> built;
        for (std::int32_t const design : designsQueued(c)) built.push_back(seams.types[design]);
        EXPECT_EQ(built, each.built) << each.name;
    }
    EXPECT_NE(settler, opener);
}

// A single pass giving each entry one item in turn would yield attack, defense, attack. Starting
// over after each item fills the first entry before the second gets anything.
TEST_F(ShipConstruction, TheListIsReadAgainFromItsStartAfterEveryItem) {
    listWants({{"Attack Ship", 0, 2}, {"Defense Ship", 0, 1}});
    ai::AiContext c = planner();
    plan(c);
    EXPECT_EQ(designsQueued(c), (std::vector<std::int32_t>{attack, attack, defense}));
}

// The defense ship fails, the troops succeed and the list starts over. The defense ship then fails
// a second time, which ends the walk with only 4 of the 9 troops ordered.
TEST_F(ShipConstruction, TheFirstFailingEntryEndsTheWalkWhenItFailsAgain) {
    // The yard's queue takes five turns, so ships fail; troops go to a
    // colony without a yard, which builds at the empire's base rate.
    for (std::int32_t i = 0; i < 5; ++i) colonyAt(home).queue.items.push_back(vehicleItem(attack));
    ObjectId const plain = ownColony(Sector{8, 8}, {shed});
    std::int32_t const troops = unitOfType(kTroopHull, "Troop");
    listWants({{"Defense Ship", 0, 9}, {"Troop", 0, 9}});
    ai::AiContext c = planner();
    ai::VehiclePlanner minister(c);
    minister.run();
    std::vector<cmd::QueueAdd> const added = sent<cmd::QueueAdd>(c);
    ASSERT_EQ(added.size(), 1U);
    // 2,000 of each a turn buys four troops of 500.
    EXPECT_EQ(added.front(), queueAdd(at(plain), troops, 4));
    // Money is left over, so it was the repeated failure and not the budget that ended the walk.
    EXPECT_GT(minister.budget().minerals, 0);
    EXPECT_TRUE(c.log.empty());
}

// The budget is tested before an item and not against its price. Minerals go 250, 150, 50, -50, so
// the third ship is still ordered with 50 left and the fourth is not.
TEST_F(ShipConstruction, TheWalkStopsWhenTheBudgetRunsOut) {
    listWants({{"Attack Ship", 0, 9}});
    ai::AiContext c = planner();
    // Each ship takes 100 of each resource from the budget.
    c.turnStartNet = Resources{250, 100'000, 100'000};
    plan(c);
    EXPECT_EQ(sent<cmd::QueueAdd>(c).size(), 3U);
}

// Three colonizers are wanted and the queued rock ship is one, so two are ordered. That ship
// already serves the first rock world, the ice world gets the next and the second rock world the
// last.
TEST_F(ShipConstruction, TheColonizerGoesToTheFirstTargetWithoutAShipOnItsWay) {
    std::int32_t const rock = ownDesign("Colony (Rock)", kColonyRole);
    std::int32_t const ice = ownDesign("Colony (Ice)", kColonyRole);
    // A rock colony ship is queued already.
    colonyAt(home).queue.items.push_back(vehicleItem(rock));
    // The gas giant first in the list is a world the empire cannot settle
    // yet: no colonisation target, so it neither gets a ship nor holds the
    // others back.
    std::vector<ObjectId> targets;
    for (char const* surface : {"Gas Giant", "Rock", "Ice", "Rock"}) {
        // The number of worlds made so far serves as the x coordinate, which gives each world a
        // sector of its own.
        ObjectId const id = world(kAway, Sector{static_cast<std::uint8_t>(targets.size()), 2});
        object(id).surface = surface;
        targets.push_back(id);
    }
    listWants({{"Colonizer", 0, 3}});
    ai::AiContext c = planner();
    for (ObjectId const id : targets) {
        ai::ColonyTarget target;
        target.planet = static_cast<std::uint32_t>(id.value);
        target.system = static_cast<std::uint32_t>(kAway.value);
        target.colonisable = object(id).surface != "Gas Giant";
        c.situation.colonyTargets.push_back(target);
    }
    plan(c);
    EXPECT_EQ(designsQueued(c), (std::vector<std::int32_t>{ice, rock}));

    // Every target served: one more for a world like home; no target, or
    // only worlds beyond reach, none.
    listWants({{"Colonizer", 0, 4}});
    // The queue now holds a rock and an ice ship, so a want of four leaves two. The one target is
    // the ice world, which the ice ship serves.
    colonyAt(home).queue.items.push_back(vehicleItem(ice));
    ai::AiContext served = planner();
    served.situation.colonyTargets.push_back(c.situation.colonyTargets[2]);
    plan(served);
    EXPECT_EQ(designsQueued(served), (std::vector<std::int32_t>{rock, rock}));
    ai::AiContext none = planner();
    none.situation.colonyTargets.clear();
    plan(none);
    EXPECT_TRUE(none.commands.empty());
    ai::AiContext beyond = planner();
    beyond.situation.colonyTargets.assign(1, c.situation.colonyTargets[0]);
    plan(beyond);
    EXPECT_TRUE(beyond.commands.empty());
}

// Raider matches by template name and is built first. It then counts as one of the two attack
// ships, leaving one, for which newer is picked although raider was added after it. The entry that
// matches no design yields no command.
TEST_F(ShipConstruction, TemplatesComeBeforeTypesAndTheNewestDesignIsBuilt) {
    std::int32_t const older = warshipDesign();
    std::int32_t const newer = ownDesign("Attack Ship", kAttackRole, kShipHull, {kSlowDrive, kGun}, 20);
    std::int32_t const raider = ownDesign("Attack Ship", kAttackRole, kShipHull, {kSlowDrive, kGun}, 5);
    state.designs.edit()[static_cast<std::size_t>(raider)].template_name = "Raider";
    listWants({{"Raider", 0, 1}, {"Attack Ship", 0, 2}, {"No Such Thing", 0, 1}});
    ai::AiContext c = planner();
    plan(c);
    // The raider counts as an attack ship.
    EXPECT_EQ(designsQueued(c), (std::vector<std::int32_t>{raider, newer}));
    EXPECT_NE(older, newer);
}

// A queue given as flags per item, and the indexes expected to be removed.
struct TidyCase {
    char const* name;
    std::vector<std::pair<bool, bool>> items;  // obsolete, paid into
    std::vector<std::uint32_t> removed;        // in the order sent
};

// An obsolete item is spared only when it is both first and paid into. Removals are sent from the
// back of the queue, as in 2, 1, 0, so that each index still fits when the commands are applied
// one after another.
TEST_F(ShipConstruction, ObsoleteItemsGoUnlessFirstAndPaidInto) {
    std::int32_t const old = warshipDesign("Defense Ship");
    state.designs.edit()[static_cast<std::size_t>(old)].obsolete = 1;
    std::vector<TidyCase> const cases{
        {"first and paid stays", {{true, true}, {false, false}, {true, false}}, {2}},
        {"first unpaid goes", {{true, false}, {false, true}}, {0}},
        {"paid but later goes", {{false, false}, {true, true}}, {1}},
        {"all obsolete", {{true, false}, {true, true}, {true, false}}, {2, 1, 0}},
    };
    for (TidyCase const& each : cases) {
        colonyAt(home).queue.items.clear();
        for (auto const& [obsolete, paid] : each.items)
            colonyAt(home).queue.items.push_back(
                vehicleItem(obsolete ? old : attack, 1, paid ? Resources{10, 0, 0} : Resources{}));
        ai::AiContext c = planner();
        plan(c);
        std::vector<std::uint32_t> removed;
        for (cmd::QueueRemove const& remove : sent<cmd::QueueRemove>(c)) {
            EXPECT_EQ(remove.target, at(home));
            removed.push_back(remove.index);
        }
        EXPECT_EQ(removed, each.removed) << each.name;
        EXPECT_TRUE(c.log.empty()) << each.name;
    }
}

// Colony queues are tidied before those of ships, and the expected list depends on that order. In
// the ship's queue only index 1 goes, since the attack ship before it is not obsolete.
TEST_F(ShipConstruction, YardShipsAndColoniesOutsideTheMinistersAreTidiedOnlyWhenManaged) {
    std::int32_t const old = warshipDesign("Defense Ship");
    state.designs.edit()[static_cast<std::size_t>(old)].obsolete = 1;
    std::int32_t const yardShip = ownDesign("Space Yard Ship", kYardShipRole, kShipHull, {kSlowDrive, kYard});
    Vehicle& builder = ship(yardShip, Location{kHome, Sector{6, 6}});
    builder.queue.items = {vehicleItem(attack), vehicleItem(old)};
    colonyAt(home).queue.items = {vehicleItem(old)};
    ai::AiContext c = planner();
    plan(c);
    cmd::QueueRemove fromColony;
    fromColony.target = at(home);
    fromColony.index = 0;
    cmd::QueueRemove fromShip;
    fromShip.target = at(builder.id);
    fromShip.index = 1;
    EXPECT_EQ(sent<cmd::QueueRemove>(c), (std::vector<cmd::QueueRemove>{fromColony, fromShip}));

    // Ministers of a human empire with ship construction off touch nothing.
    us().kind = kEmpireHuman;
    // Both queues still hold their obsolete items, so the absence of commands is due to the
    // ministers' areas alone.
    ai::AiContext ministers;
    ai::setUpContext(ministers, *rules, state, kUs, true, 7, std::nullopt);
    ministers.aiData = &data;
    plan(ministers);
    EXPECT_TRUE(ministers.commands.empty());
}

struct RoomCase {
    char const* name;
    std::vector<std::int32_t> facilities;
    std::int32_t count;
    bool removed;
};

// The hangar colony holds ten fighters. An item of eleven is removed whole rather than cut down to
// the ten that would fit.
TEST_F(ShipConstruction, QueuedUnitsWithoutCargoRoomAtTheColonyGo) {
    std::int32_t const fighters = unitOfType(kFighterHull, "Fighter");
    std::vector<RoomCase> const cases{
        {"room for them", {works, hangar}, 10, false},
        {"room for some", {works, hangar}, 11, true},
        {"no room", {works}, 1, true},
    };
    for (RoomCase const& each : cases) {
        colonyAt(home).facilities = each.facilities;
        colonyAt(home).queue.items = {vehicleItem(fighters, each.count)};
        ai::AiContext c = planner();
        plan(c);
        EXPECT_EQ(sent<cmd::QueueRemove>(c).size(), each.removed ? 1U : 0U) << each.name;
    }
}

}  // namespace
}  // namespace vastrel::game::testing
