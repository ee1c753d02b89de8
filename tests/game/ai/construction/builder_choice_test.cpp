// Where the Ship Construction minister queues: the two orders of the
// builder rule's candidates, the five-turn limit, how many units one item
// holds and whether they fit, the base rule's builder, the planetary units
// of full and idle colonies, and the same commands from the same state.

#include "../ship_construction_fixture.h"

#include "game/ai/construction/builders.h"
#include "game/ai/planning/plan_drivers.h"

#include <algorithm>
#include <functional>

namespace vastrel::game::testing {
namespace {

// Runs the ship construction planner on a few colonies and compares the QueueAdd commands it
// sends: builder, design and count, in order. The constructor registers the designs first, so that
// test bodies can refer to them; then a test lists wants, adjusts queues, facilities or cargo, and
// plans on a new context. Two tests without a fixture check the candidate comparisons by
// themselves. PlanetaryUnits replaces the wants by a unit plan for a garrison. Planning leaves the
// fixture's state alone, so a test can change one thing and plan again.
class BuilderChoice : public ShipConstructionFixture {
protected:
    BuilderChoice() {
        attack = warshipDesign();
        fighters = unitOfType(kFighterHull, "Fighter");
        troops = unitOfType(kTroopHull, "Troop");
        base = ownDesign("Defense Base", kBaseRole, kBaseHull, {kGun});
    }

    // One attack ship stands for one turn of work at these yards, so the number of items is the
    // number of turns. It appends: a call with 1 and a later one with 4 leave five turns.
    void fillQueue(ObjectId planet, std::int32_t turns) {
        for (std::int32_t i = 0; i < turns; ++i) colonyAt(planet).queue.items.push_back(vehicleItem(attack));
    }

    // A base of ours in the planet's sector.
    void baseAt(ObjectId planet) { vehicle(kUs, base, placeOf(planet)); }

    // Indices into state.designs, filled in by the constructor.
    std::int32_t attack = 0;
    std::int32_t fighters = 0;
    std::int32_t troops = 0;
    std::int32_t base = 0;
};

// Leaves the cargo fields at their defaults; the cargo test sets them on the returned copy.
ai::BuildCandidate candidate(QueueTarget builder, std::int64_t turns, Resources rate = {}) {
    ai::BuildCandidate made;
    made.builder = builder;
    made.turns = turns;
    made.rate = rate;
    return made;
}

// A pair in which better must sort before worse, with the name shown when the check fails.
struct OrderCase {
    char const* name;
    ai::BuildCandidate better;
    ai::BuildCandidate worse;
};

TEST(CandidateOrder, SoonestThenMostConstructionThenColoniesByPlanetThenVehicles) {
    // A target names either a planet or a vehicle, and the other half is none(). That is how the
    // order tells colonies from ships.
    QueueTarget const low{ObjectId{2}, VehicleId::none()};
    QueueTarget const high{ObjectId{9}, VehicleId::none()};
    QueueTarget const ship{ObjectId::none(), VehicleId{1}};
    QueueTarget const later{ObjectId::none(), VehicleId{4}};
    // Where a later key could contradict the deciding one, it favours the worse side. In the first
    // case 1 turn beats 2 although the other has the lower planet and the higher rate. In the
    // second, 10 of one resource beats 9 of another.
    std::vector<OrderCase> const cases{
        {"fewer turns", candidate(high, 1), candidate(low, 2, Resources{9, 9, 9})},
        {"more construction", candidate(high, 1, Resources{0, 0, 10}), candidate(low, 1, Resources{9, 0, 0})},
        {"lower planet", candidate(low, 1), candidate(high, 1)},
        {"colony before vehicle", candidate(high, 1), candidate(ship, 1)},
        {"lower vehicle", candidate(ship, 1), candidate(later, 1)},
    };
    for (OrderCase const& each : cases) {
        EXPECT_TRUE(ai::candidateBefore(each.better, each.worse)) << each.name;
        // The reverse must be false as well, since a comparison that says yes both ways is no
        // strict order and cannot be used for sorting.
        EXPECT_FALSE(ai::candidateBefore(each.worse, each.better)) << each.name;
    }
}

TEST(CandidateOrder, CargoUnitsWeighRoomStoresSizeAndProductionBeforeConstruction) {
    QueueTarget const low{ObjectId{2}, VehicleId::none()};
    QueueTarget const high{ObjectId{9}, VehicleId::none()};
    // Takes the candidate by value and returns the changed copy. The numbers after it are free
    // room, stored units, size rank and production.
    auto const with = [](ai::BuildCandidate made, std::int64_t freeCargo, std::int64_t stored, std::int32_t rank,
                         std::int64_t production) {
        made.freeCargo = freeCargo;
        made.storedUnits = stored;
        made.sizeRank = rank;
        made.production = production;
        return made;
    };
    // A case ties on the keys before its own and lets later ones favour the worse side. For "fewer
    // stored", room is 50 on both sides and 1 stored beats 2, despite size 0 against 5 and
    // production 0 against 99. Production comes before the rate: 7 beats 6 although the other
    // builds at 9, 9, 9.
    std::vector<OrderCase> const cases{
        {"fewer turns", with(candidate(high, 1), 0, 9, 0, 0), with(candidate(low, 2), 99, 0, 5, 99)},
        {"more room", with(candidate(high, 1), 50, 9, 0, 0), with(candidate(low, 1), 40, 0, 5, 99)},
        {"fewer stored", with(candidate(high, 1), 50, 1, 0, 0), with(candidate(low, 1), 50, 2, 5, 99)},
        {"larger planet", with(candidate(high, 1), 50, 1, 3, 0), with(candidate(low, 1), 50, 1, 2, 99)},
        {"more production", with(candidate(high, 1), 50, 1, 3, 7),
         with(candidate(low, 1, Resources{9, 9, 9}), 50, 1, 3, 6)},
        {"more construction", with(candidate(high, 1, Resources{5, 5, 5}), 50, 1, 3, 7),
         with(candidate(low, 1, Resources{4, 5, 5}), 50, 1, 3, 7)},
        {"lower planet", with(candidate(low, 1), 50, 1, 3, 7), with(candidate(high, 1), 50, 1, 3, 7)},
    };
    for (OrderCase const& each : cases) {
        EXPECT_TRUE(ai::cargoUnitCandidateBefore(each.better, each.worse)) << each.name;
        EXPECT_FALSE(ai::cargoUnitCandidateBefore(each.worse, each.better)) << each.name;
    }
}

TEST_F(BuilderChoice, ShipsGoToTheYardThatFinishesSoonestAndNotToOneOfFiveTurns) {
    ObjectId const busy = yardColony(Sector{1, 1});
    ObjectId const idle = yardColony(Sector{2, 2});
    ownColony(Sector{4, 4}, {shed});  // no yard: no ships
    fillQueue(busy, 1);
    // The attack ship in the busy yard's queue counts towards the two wanted, so one is left to
    // place.
    listWants({{"Attack Ship", 0, 2}});
    ai::AiContext c = planner();
    plan(c);
    EXPECT_EQ(sent<cmd::QueueAdd>(c), (std::vector<cmd::QueueAdd>{queueAdd(at(idle), attack)}));

    // Five turns queued everywhere: nothing; four: that yard.
    fillQueue(idle, 5);
    // Added to the one item from before, this brings the busy yard to five turns as well.
    fillQueue(busy, 4);
    // Twenty wanted, so it is the turn limit and not the want that ends the planning.
    listWants({{"Attack Ship", 0, 20}});
    ai::AiContext full = planner();
    plan(full);
    EXPECT_TRUE(full.commands.empty());
    // Four turns remain at the idle yard. The one ship queued there brings it back to five, so no
    // second command follows.
    colonyAt(idle).queue.items.pop_back();
    ai::AiContext room = planner();
    plan(room);
    EXPECT_EQ(sent<cmd::QueueAdd>(room), (std::vector<cmd::QueueAdd>{queueAdd(at(idle), attack)}));
}

TEST_F(BuilderChoice, AColonyWithoutConstructionWaitsForEver) {
    ObjectId const yard = yardColony(Sector{1, 1});
    // Without population the yard has no construction rate.
    colonyAt(yard).population.clear();
    ai::AiContext const c = planner();
    // The queue is empty here, so the answer comes from the missing rate and not from a backlog.
    EXPECT_EQ(c.queueTurns(at(yard), c.rules->constructionRate(c.state, kUs, at(yard))), ai::kNoRateTurns);
    listWants({{"Attack Ship", 0, 1}});
    ai::AiContext planned = planner();
    plan(planned);
    EXPECT_TRUE(planned.commands.empty());
}

TEST_F(BuilderChoice, YardShipsBuildShipsButNotUnits) {
    Component yardWorks = component("Yard Works", 50, {},
                                    {ability("Space Yard", "1", "800"), ability("Space Yard", "2", "800"),
                                     ability("Space Yard", "3", "800")});
    yardWorks.structure = 10;
    yardWorks.vehicleTypes = 0xFF;
    // The rules are shared and const, so the test extends a copy and installs new rules made from
    // it.
    ruleset::Ruleset more = *rules;
    // Taken before the push, so the old size is the index of the new part.
    auto const part = static_cast<std::int32_t>(more.components.size());
    more.components.push_back(yardWorks);
    // Must come before the design below, which refers to the new part by its index.
    rules = makeRules(std::move(more));
    std::int32_t const yardShip = ownDesign("Space Yard Ship", kYardShipRole, kShipHull, {kSlowDrive, part});
    VehicleId const builder = ship(yardShip, Location{kHome, Sector{6, 6}}).id;
    // A hangar gives room for units, but without works this colony builds nothing yet.
    ObjectId const plain = ownColony(Sector{1, 1}, {hangar});
    listWants({{"Attack Ship", 0, 1}, {"Troop", 0, 1}});
    ai::AiContext c = planner();
    plan(c);
    // Troops need a colony that builds with room for them: none here.
    EXPECT_EQ(sent<cmd::QueueAdd>(c), (std::vector<cmd::QueueAdd>{queueAdd(at(builder), attack)}));

    // Works and hangar together let the colony take both wants. 1,000 a turn at 500 for a troop
    // unit gives an item of two.
    colonyAt(plain).facilities = {works, hangar};
    ai::AiContext both = planner();
    plan(both);
    // 800 a turn at the ship, 1,000 at the colony, which now builds both.
    EXPECT_EQ(sent<cmd::QueueAdd>(both),
              (std::vector<cmd::QueueAdd>{queueAdd(at(plain), attack), queueAdd(at(plain), troops, 2)}));
}

// One row of the count test: the hull's cost is changed to the given one, and count is what one
// queue item must then hold.
struct CountCase {
    char const* name;
    std::string type;
    std::int32_t hull;
    Resources cost;  // of the hull
    std::int32_t count;
};

TEST_F(BuilderChoice, UnitsPerItemAreWhatTheRateBuysWithinTheQueueLimit) {
    ObjectId const yard = yardColony(Sector{1, 1});
    // The yard yields 1,000 of each resource a turn, and the count is the smallest quotient,
    // rounded down. At 100 and 400 that is 1,000 / 400, so 2; at 1,500 it would be 0 and is raised
    // to 1. Free units give nothing to divide by and are queued singly.
    std::vector<CountCase> const cases{
        {"what a turn buys", "Troop", kTroopHull, Resources{500, 500, 500}, 2},
        {"the dearest resource decides", "Troop", kTroopHull, Resources{100, 400, 0}, 2},
        {"free units", "Troop", kTroopHull, Resources{}, 1},
        {"dearer than a turn", "Troop", kTroopHull, Resources{1500, 1, 1}, 1},
        {"cheap units", "Troop", kTroopHull, Resources{1, 0, 0}, 1000},
        {"recon satellites one by one", "Recon Satellite", kSatelliteHull, Resources{1, 1, 1}, 1},
    };
    // Each case starts from these rules, so one case's hull cost does not carry over into the
    // next.
    std::shared_ptr<Rules const> const original = rules;
    std::int32_t created = 20;
    for (CountCase const& each : cases) {
        ruleset::Ruleset more = *original;
        // Refers into the copy, so the costs must be written before it is moved into the new
        // rules.
        Hull& hull = more.vehicleSizes[static_cast<std::size_t>(each.hull)];
        hull.costMinerals = each.cost.minerals;
        hull.costOrganics = each.cost.organics;
        hull.costRadioactives = each.cost.radioactives;
        rules = makeRules(std::move(more));
        // Newer than the fixture's designs of the type.
        std::int32_t const design = ownDesign(each.type, kUnitRole, each.hull, {}, created++);
        listWants({{each.type, 0, 1}});
        ai::AiContext c = planner();
        plan(c);
        ASSERT_EQ(sent<cmd::QueueAdd>(c).size(), 1U) << each.name;
        EXPECT_EQ(sent<cmd::QueueAdd>(c).front(), queueAdd(at(yard), design, each.count)) << each.name;
        // Retires the case's design by its obsolete flag, its type and the type noted in the
        // seams, so that it cannot answer for its type in a later case.
        state.designs.edit()[static_cast<std::size_t>(design)].obsolete = 1;
        state.designs.edit()[static_cast<std::size_t>(design)].design_type = "Retired";
        seams.types[design] = "Retired";
    }
}

TEST_F(BuilderChoice, AnItemHoldsNoMoreUnitsThanTheQueueTakes) {
    ruleset::Ruleset more = *rules;
    // A rate of 50,000,000 of each resource buys far more troops than one item may hold, so the
    // limit decides the count.
    more.facilities.push_back(facility("Great Works", 60, 1, {},
                                       {ability("Space Yard", "1", "50000000"), ability("Space Yard", "2", "50000000"),
                                        ability("Space Yard", "3", "50000000")}));
    more.vehicleSizes[static_cast<std::size_t>(kTroopHull)].costMinerals = 1;
    // Taken after the push, hence the minus one, and before the copy is moved away.
    auto const great = static_cast<std::int32_t>(more.facilities.size()) - 1;
    rules = makeRules(std::move(more));
    ObjectId const yard = ownColony(Sector{1, 1}, {great, hangar});
    listWants({{"Troop", 0, 1}});
    ai::AiContext c = planner();
    plan(c);
    EXPECT_EQ(sent<cmd::QueueAdd>(c), (std::vector<cmd::QueueAdd>{queueAdd(at(yard), troops, cmd::kMaxQueueItemCount)}));
    // An item of exactly the maximum count is accepted: nothing was refused.
    EXPECT_TRUE(c.log.empty());
}

TEST_F(BuilderChoice, FightersNeedCargoRoomForTheWholeItem) {
    // Works without a hangar: the colony can build but has nowhere to put a fighter.
    ObjectId const yard = ownColony(Sector{1, 1}, {works});
    listWants({{"Fighter", 0, 1}});
    ai::AiContext bare = planner();
    plan(bare);
    EXPECT_TRUE(bare.commands.empty());

    // Room for one fighter, and a turn buys two.
    colonyAt(yard).facilities = {works, hangar};
    colonyAt(yard).cargo.units = {UnitStack{troops, 9}};
    ai::AiContext cramped = planner();
    plan(cramped);
    // The item is not cut down to the one fighter that would fit; the colony is passed over.
    EXPECT_TRUE(cramped.commands.empty());

    // One stored unit fewer makes room for both fighters of the item.
    colonyAt(yard).cargo.units = {UnitStack{troops, 8}};
    ai::AiContext roomy = planner();
    plan(roomy);
    EXPECT_EQ(sent<cmd::QueueAdd>(roomy), (std::vector<cmd::QueueAdd>{queueAdd(at(yard), fighters, 2)}));
}

TEST_F(BuilderChoice, FightersGoWhereTheMostRoomIs) {
    ObjectId const small = yardColony(Sector{1, 1});
    // Both colonies are idle, so the turns tie and the second hangar decides.
    ObjectId const large = ownColony(Sector{2, 2}, {works, hangar, hangar});
    listWants({{"Fighter", 0, 1}});
    ai::AiContext c = planner();
    plan(c);
    EXPECT_EQ(sent<cmd::QueueAdd>(c), (std::vector<cmd::QueueAdd>{queueAdd(at(large), fighters, 2)}));
    EXPECT_NE(small, large);
}

TEST_F(BuilderChoice, ABaseGoesToTheFirstCapableColonyWhoseSectorHasRoom) {
    ObjectId const crowded = yardColony(Sector{1, 1});
    ObjectId const plain = ownColony(Sector{2, 2}, {shed});
    ObjectId const open = yardColony(Sector{3, 3}, kAway);
    // Three bases fill a sector. They also count towards the four wanted, which leaves one to
    // place.
    for (std::int32_t i = 0; i < 3; ++i) baseAt(crowded);
    listWants({{"Defense Base", 0, 4}});
    ai::AiContext c = planner();
    // Kept to show that no draw is made as long as some capable colony's sector has room.
    Random const before = c.random;
    plan(c);
    EXPECT_EQ(sent<cmd::QueueAdd>(c), (std::vector<cmd::QueueAdd>{queueAdd(at(open), base)}));
    EXPECT_EQ(c.random, before);
    EXPECT_NE(plain, open);
}

TEST_F(BuilderChoice, QueuedBasesCountInEverySector) {
    ObjectId const first = yardColony(Sector{1, 1});
    ObjectId const second = yardColony(Sector{2, 2});
    // With the two queued ones this makes 1 + 2 = 3 for the first sector, which is the limit. The
    // second has 0 + 2 = 2 and can take one more.
    baseAt(first);
    // Two bases queued anywhere: the first colony's sector is full, the
    // second's is not.
    colonyAt(second).queue.items = {vehicleItem(base, 2)};
    listWants({{"Defense Base", 0, 4}});
    ai::AiContext c = planner();
    plan(c);
    EXPECT_EQ(sent<cmd::QueueAdd>(c).front(), queueAdd(at(second), base));
}

TEST_F(BuilderChoice, WithEverySectorFullABaseGoesToABuilderDrawnFromTheRunsGenerator) {
    std::vector<ObjectId> colonies;
    // Four yards with three bases each make twelve, so a want of 13 asks for one more while no
    // sector has room.
    for (std::uint8_t x = 0; x < 4; ++x) {
        colonies.push_back(yardColony(Sector{x, 5}));
        for (std::int32_t i = 0; i < 3; ++i) baseAt(colonies.back());
    }
    listWants({{"Defense Base", 0, 13}});
    for (std::uint64_t const salt : {1U, 2U, 3U, 4U, 5U}) {
        ai::AiContext c;
        // Called directly because the salt has to vary. The data, the AI state and the finances
        // are therefore filled in by hand below.
        ai::setUpContext(c, *rules, state, kUs, false, salt, std::nullopt);
        c.aiData = &data;
        c.aiState = 1;
        c.turnStartNet = Resources{100'000, 100'000, 100'000};
        c.shipUpkeep = Resources{};
        std::vector<Builder> const all = ai::builders(c);
        ASSERT_EQ(all.size(), 4U);
        // Copied before planning, so the test's draw matches the planner's first one. The number
        // indexes the list from builders(), whose order is therefore part of the result.
        Random draws = c.random;
        QueueTarget const expected = all[draws.below(all.size())].target;
        plan(c);
        std::vector<cmd::QueueAdd> const added = sent<cmd::QueueAdd>(c);
        ASSERT_FALSE(added.empty());
        EXPECT_EQ(added.front(), queueAdd(expected, base)) << "salt " << salt;
    }
}

TEST_F(BuilderChoice, ABaseFailsWhenTheChosenBuilderIsBusy) {
    ObjectId const yard = yardColony(Sector{1, 1});
    // The yard's sector has room, so the base rule settles on this yard, and its five queued turns
    // then rule it out. The attack ship finds no other yard either.
    fillQueue(yard, 5);
    listWants({{"Defense Base", 0, 1}, {"Attack Ship", 0, 1}});
    ai::AiContext c = planner();
    plan(c);
    EXPECT_TRUE(c.commands.empty());
}

// Adds a colony that meets the conditions for planetary units, so that a test needs to change just
// one thing. The base constructor has run by then, and the designs exist.
class PlanetaryUnits : public BuilderChoice {
protected:
    PlanetaryUnits() {
        // Three facilities fill this colony's slots; taking one away gives the free slot case.
        garrison = ownColony(Sector{1, 1}, {works, hangar, shed});
        colonyAt(garrison).colony_type = "Military Installation";
        // The order of the entries matters: fighters up to 50 kT come first, then troops up to 20
        // kT.
        data.unitPlans = {ai::UnitPlan{"Military Installation", {{"Fighter", 50}, {"Troop", 20}}}};
    }
    ObjectId garrison;
};

// One change to the untouched garrison, and whether units are still queued after it.
struct UnitsCase {
    char const* name;
    // Held as a function so that the change is made inside the loop, after the state has been
    // saved.
    std::function<void()> change;
    bool queued;
};

TEST_F(PlanetaryUnits, OnlyFullIdleColoniesOfAListedTypeGetUnits) {
    // Untouched, the colony queues two fighters (1,000 a turn at 500 each).
    std::vector<UnitsCase> const cases{
        {"full and idle", [] {}, true},
        {"a free slot", [this] { colonyAt(garrison).facilities.pop_back(); }, false},
        {"work queued", [this] { colonyAt(garrison).queue.items = {vehicleItem(attack)}; }, false},
        {"no colony type", [this] { colonyAt(garrison).colony_type.clear(); }, false},
        {"a type without a list", [this] { colonyAt(garrison).colony_type = "Mining Colony"; }, false},
        {"the list is damaged", [this] { data.unitsInvalid = true; }, false},
        {"no list at all", [this] { data.unitPlans.clear(); }, false},
    };
    for (UnitsCase const& each : cases) {
        // Some cases change the state and others the data, so both are saved here and put back
        // after the case.
        GameState const kept = state;
        ai::RaceAiData const keptData = data;
        each.change();
        ai::AiContext c = planner();
        plan(c);
        std::vector<cmd::QueueAdd> const added = sent<cmd::QueueAdd>(c);
        if (each.queued) {
            EXPECT_EQ(added, (std::vector<cmd::QueueAdd>{queueAdd(at(garrison), fighters, 2)})) << each.name;
        } else {
            EXPECT_TRUE(added.empty()) << each.name;
        }
        state = kept;
        data = keptData;
    }
}

TEST_F(PlanetaryUnits, EntriesUpToTheirTonnageThenTheNext) {
    // 50 kT of fighters stored: the troops come next.
    colonyAt(garrison).cargo.units = {UnitStack{fighters, 5}};
    ai::AiContext c = planner();
    plan(c);
    EXPECT_EQ(sent<cmd::QueueAdd>(c), (std::vector<cmd::QueueAdd>{queueAdd(at(garrison), troops, 2)}));

    // Types are spelt exactly; a unit needs more room than its hull.
    data.unitPlans = {ai::UnitPlan{"Military Installation", {{"fighter", 50}, {"Troop", 20}}}};
    colonyAt(garrison).cargo.units = {UnitStack{fighters, 9}};
    ai::AiContext cramped = planner();
    plan(cramped);
    EXPECT_TRUE(cramped.commands.empty());
}

TEST_F(PlanetaryUnits, ObsoleteUnitsAreNotStocked) {
    // The Fighter entry then has no usable design and is skipped, without holding up the entry
    // after it.
    state.designs.edit()[static_cast<std::size_t>(fighters)].obsolete = 1;
    ai::AiContext c = planner();
    plan(c);
    EXPECT_EQ(sent<cmd::QueueAdd>(c), (std::vector<cmd::QueueAdd>{queueAdd(at(garrison), troops, 2)}));
}

TEST_F(BuilderChoice, TheSameStatePlannedTwiceGivesTheSameCommands) {
    for (std::uint8_t x = 0; x < 6; ++x) {
        ObjectId const yard = yardColony(Sector{x, 4}, x % 2 == 0 ? kHome : kAway);
        // Queues of 0, 1, 2, 0, 1 and 2 turns, in alternating systems, so that the yards differ in
        // backlog and many choices have to be made.
        fillQueue(yard, x % 3);
        if (x % 2 == 0)
            for (std::int32_t i = 0; i < 3; ++i) baseAt(yard);
    }
    // Gives the Colonizer want a design that fits the Rock planet set up below.
    std::int32_t const settler = ownDesign("Colony (Rock)", kColonyRole);
    ObjectId const target = world(kAway, Sector{9, 9});
    object(target).surface = "Rock";
    ai::ColonyTarget colonise;
    colonise.planet = static_cast<std::uint32_t>(target.value);
    seams.situation.colonyTargets = {colonise};
    listWants({{"Defense Base", 0, 12}, {"Colonizer", 0, 2}, {"Fighter", 0, 6}, {"Attack Ship", 3, 0}});
    data.unitPlans = {ai::UnitPlan{"Military Installation", {{"Troop", 50}}}};
    colonyAt(ownColony(Sector{9, 1}, {works, hangar, shed})).colony_type = "Military Installation";
    // Makes a new context from the same state on each call, so the second run starts just where
    // the first did.
    auto const planOnce = [&] {
        ai::AiContext c = planner();
        plan(c);
        EXPECT_TRUE(c.log.empty());
        return c.commands;
    };
    std::vector<cmd::Command> const first = planOnce();
    EXPECT_EQ(planOnce(), first);
    // Guards the comparison above, which two empty lists would also pass.
    EXPECT_GT(first.size(), 10U);
    EXPECT_GE(settler, 0);
}

TEST_F(BuilderChoice, TheDriverRunsThePlannerForShipConstruction) {
    yardColony(Sector{1, 1});
    listWants({{"Attack Ship", 0, 1}});
    ai::AiContext c = planner();
    // Limits the run to this one area, and goes through the driver instead of calling plan() as
    // the other tests do.
    c.areas = ai::areaBit(ai::MinisterArea::ShipConstruction);
    ai::economyDriver(c);
    EXPECT_EQ(sent<cmd::QueueAdd>(c).size(), 1U);
}

}  // namespace
}  // namespace vastrel::game::testing
