// The scrap and retrofit steps: the oldest design's vehicle to the nearest
// yard while upkeep is over the limit, facilities that no longer serve every
// tenth plan turn, refits to the newest design of the type at the nearest
// colony that builds; and the builders and yard colonies they use.

#include "../unit_planners_fixture.h"

#include "game/ai/planning/ai_orders.h"
#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/construction/builders.h"
#include "game/actions/order_kind.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vastrel::game::testing {
namespace {

// The fixture gives us one colony with a yard, on a world in kHome, and a game at turn 30. Tests
// add designs with ownDesign, place ships, then run planScrap or planRetrofits on a context and
// read both its commands and its copy of the state.
class ScrapRetrofit : public UnitPlannersFixture {
protected:
    ScrapRetrofit() {
        yardWorld = world(kHome, Sector{3, 3});
        colony(yardWorld, kUs, {kYardDock});
        // Design ages are counted from this turn: a design created at turn 10 is 20 turns old, one
        // created at turn 9 is 21.
        state.turn = 30;
        seeEverything();
    }

    // One of our designs, listed as ours, with its stored type.
    std::int32_t ownDesign(std::string type, std::int32_t created, std::int32_t role = kAttackRole,
                           std::int32_t hull = kShipHull) {
        // The type and role are written to the seams under the id that addDesign returns, so the
        // design has to be stored first. The drive in the entries is what lets these ships travel;
        // a test that needs a ship that can't move replaces the entries.
        Design made;
        made.owner = kUs;
        made.hull = hull;
        made.entries = {DesignEntry{kSlowDrive, -1}, DesignEntry{kGun, -1}};
        made.design_type = type;
        made.created_turn = created;
        std::int32_t const id = state.addDesign(std::move(made));
        // The type is moved from here, which is sound because design_type took its own copy
        // earlier.
        seams.types[id] = std::move(type);
        seams.roles[id] = role;
        return id;
    }

    // Ship upkeep far over the race's limit, or none.
    ai::AiContext planningWithUpkeep(bool over, std::uint8_t aiState = 1) {
        // The income stays the same in both cases and only the upkeep differs: 1000 against an
        // income of 100 in the first resource, or nothing at all.
        ai::AiContext c = planning(aiState);
        c.income = Resources{100, 100, 100};
        c.shipUpkeep = over ? Resources{1000, 0, 0} : Resources{};
        return c;
    }

    // Commands of other kinds give a null pointer and are skipped. The order of the commands is
    // kept, so comparing with a list also checks which scrap came first.
    static std::vector<cmd::Scrap> scraps(ai::AiContext const& c) {
        std::vector<cmd::Scrap> found;
        for (cmd::Command const& command : c.commands) {
            if (auto const* scrap = std::get_if<cmd::Scrap>(&command)) found.push_back(*scrap);
        }
        return found;
    }
    static std::vector<cmd::Retrofit> retrofits(ai::AiContext const& c) {
        std::vector<cmd::Retrofit> found;
        for (cmd::Command const& command : c.commands) {
            if (auto const* retrofit = std::get_if<cmd::Retrofit>(&command)) found.push_back(*retrofit);
        }
        return found;
    }

    // The facility fields keep their defaults, because the tests compare whole commands and a
    // vehicle scrap must not name a facility.
    static cmd::Scrap vehicleScrap(VehicleId vehicle, Location yard) {
        cmd::Scrap scrap;
        scrap.vehicle = vehicle;
        scrap.move_first = yard;
        return scrap;
    }
    static cmd::Scrap facilityScrap(ObjectId planet, std::int32_t position) {
        cmd::Scrap scrap;
        scrap.facility_planet = planet;
        scrap.facility_slot = position;
        return scrap;
    }
    // The command holds the design as an unsigned number, hence the cast; ids from ownDesign are
    // passed in as signed.
    static cmd::Retrofit retrofit(VehicleId vehicle, std::int32_t design, Location yard) {
        cmd::Retrofit made;
        made.vehicle = vehicle;
        made.design = static_cast<std::uint32_t>(design);
        made.move_first = yard;
        return made;
    }

    ObjectId yardWorld;
};

// The list is grouped by system, with colonies ahead of vehicles inside a system and the lower
// slot first within each group. Being listed doesn't mean being able to build: a colony without a
// yard is in the list, while a ship without the yard part is not.
TEST_F(ScrapRetrofit, BuildersBySystemColoniesFirstThenSlotAndWhichCanBuild) {
    std::int32_t const yardShip = typed({kSlowDrive, kYard}, "Space Yard Ship", kYardShipRole);
    Vehicle& cloaked = ship(yardShip, home);
    cloaked.status = kVehicleCloaked;
    VehicleId const cloakedId = cloaked.id;
    Vehicle& first = ship(yardShip, home);
    // This ship is created after the cloaked one yet must come before it. It must still follow
    // both home colonies, which shows that slots are compared within a group and not across
    // colonies and vehicles.
    first.slot = 1;  // the lowest slot of all
    VehicleId const firstId = first.id;
    VehicleId const yonder = ship(yardShip, away).id;
    ship(attacker, home);  // no yard part
    ObjectId const plain = world(kAway, Sector{1, 1});
    colony(plain, kUs);
    ObjectId const second = world(kHome, Sector{9, 9});
    colony(second, kUs, {kYardDock}).cloaked = 1;
    ai::AiContext c = planning();
    std::vector<Builder> const found = ai::builders(c);
    auto const colonyAt = [&](ObjectId planetId) {
        return Builder{QueueTarget{planetId, VehicleId::none()}, placeOf(planetId)};
    };
    auto const vehicleAt = [&](VehicleId id, Location where) {
        return Builder{QueueTarget{ObjectId::none(), id}, where};
    };
    EXPECT_EQ(found, (std::vector<Builder>{colonyAt(yardWorld), colonyAt(second), vehicleAt(firstId, home),
                                           vehicleAt(cloakedId, home), colonyAt(plain), vehicleAt(yonder, away)}));
    // The flags run parallel to the found list. False falls on the cloaked colony, the cloaked
    // yard ship and the colony without a yard, at positions 1, 3 and 4.
    std::vector<bool> canBuild;
    for (Builder const& builder : found) canBuild.push_back(c.builderCanBuild(builder));
    EXPECT_EQ(canBuild, (std::vector<bool>{true, false, true, false, false, true}));
}

// The terraformers go on the Oxygen world and stay on the Methane one, so it is the planet's air
// that decides, not the kind of facility alone.
TEST_F(ScrapRetrofit, FacilitiesThatNoLongerServeGoEveryTenthPlanTurnLastFirst) {
    ObjectId const breathing = world(kAway, Sector{2, 2}, "Oxygen");
    colony(breathing, kUs, {kTerraformer, kShed, kTerraformer});
    ObjectId const foreignAir = world(kAway, Sector{4, 4}, "Methane");
    colony(foreignAir, kUs, {kTerraformer});
    // Within the upkeep limit no vehicle goes, yet the facilities are looked at.
    VehicleId const old = ship(ownDesign("Attack Ship", 1), away).id;
    // 30 is a multiple of ten and 35 is not, so the second pass must give no command although it
    // starts from the same colonies.
    for (std::uint32_t const turn : {30U, 35U}) {
        ai::AiContext c = planningWithUpkeep(false);
        c.planTurn = turn;
        c.planScrap();
        EXPECT_TRUE(c.log.empty()) << c.log.front();
        if (turn == 30) {
            // Positions refer to the facility list, so the last must go first: once position 2 is
            // removed, position 0 still names the other terraformer. In the opposite order the one
            // at 2 would have slid to 1.
            EXPECT_EQ(scraps(c), (std::vector<cmd::Scrap>{facilityScrap(breathing, 2), facilityScrap(breathing, 0)}));
            EXPECT_EQ(c.state.findColony(breathing)->facilities, std::vector<std::int32_t>{kShed});
        } else {
            EXPECT_TRUE(c.commands.empty());
        }
        EXPECT_EQ(c.state.findColony(foreignAir)->facilities, std::vector<std::int32_t>{kTerraformer});
        EXPECT_TRUE(ordersOf(c, old).empty());
    }
}

// A facility goes when the resource it works on is at 0. The third planet has a mine but lacks
// organics, so its mine must stay even with finite resources.
TEST_F(ScrapRetrofit, SpentResourceFacilitiesGoOnlyWithFiniteResources) {
    struct Case {
        std::int32_t facility;
        // A pointer to member lets one loop body zero a different resource on each planet.
        std::int32_t Object::*value;
    };
    std::vector<ObjectId> planets;
    for (Case const& k : std::vector<Case>{{kMine, &Object::minerals},
                                           {kFarm, &Object::organics},
                                           {kMine, &Object::organics}}) {
        // The column follows the number of planets made so far, giving sectors 1, 2 and 3 so that
        // no two worlds share a place.
        ObjectId const planetId = world(kAway, Sector{static_cast<std::uint8_t>(planets.size() + 1), 1});
        object(planetId).*k.value = 0;
        colony(planetId, kUs, {k.facility});
        planets.push_back(planetId);
    }
    for (bool const finite : {false, true}) {
        state.options.finite_resources = finite;
        ai::AiContext c = planningWithUpkeep(false);
        // A multiple of ten, as the facilities are not looked at on other plan turns.
        c.planTurn = 20;
        c.planScrap();
        EXPECT_EQ(c.state.findColony(planets[0])->facilities.empty(), finite);
        EXPECT_EQ(c.state.findColony(planets[1])->facilities.empty(), finite);
        EXPECT_FALSE(c.state.findColony(planets[2])->facilities.empty());
    }
}

// Two designs are older than the chosen one and are still passed over: the colony ship of turn 1
// for its type, and the design of turn 0 because its ship is mothballed away from a yard. That
// leaves turn 3 ahead of turn 5.
TEST_F(ScrapRetrofit, OverTheUpkeepLimitTheOldestDesignsVehicleGoesToTheNearestYard) {
    std::int32_t const newer = ownDesign("Attack Ship", 5);
    std::int32_t const older = ownDesign("Attack Ship", 3);
    std::int32_t const settler = ownDesign("Colony (Rock)", 1, 5);
    std::int32_t const oldest = ownDesign("Attack Ship", 0);
    ship(newer, away);
    VehicleId const chosen = ship(older, away).id;
    VehicleId const second = ship(older, away).id;
    ship(settler, away);
    Vehicle& stored = ship(oldest, away);  // mothballed away from a yard
    stored.status = kVehicleMothballed;
    units(antiShip, 3, away);  // units never
    ai::AiContext within = planningWithUpkeep(false);
    within.planTurn = 31;
    within.planScrap();
    EXPECT_TRUE(within.commands.empty());

    ai::AiContext c = planningWithUpkeep(true);
    // Plan turn 31 keeps the facility step out, so the commands compared here can come from the
    // upkeep rule alone.
    c.planTurn = 31;
    c.planScrap();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    EXPECT_EQ(scraps(c), std::vector<cmd::Scrap>{vehicleScrap(chosen, placeOf(yardWorld))});
    // The one command, with its yard to move to first, leaves two orders on the ship.
    EXPECT_EQ(ordersOf(c, chosen).size(), 2U);
    EXPECT_TRUE(c.orderedVehicles.contains(chosen));
    // The second ship of the same design is just as old, but one run scraps a single vehicle here
    // even though the upkeep is far over the limit.
    EXPECT_TRUE(ordersOf(c, second).empty());
}

// The slots are set against the order of building, 60 for the first ship and 50 for the second, so
// a choice by age of the ship would fail.
TEST_F(ScrapRetrofit, OnEqualCreatedTurnsTheLowerSlotIsScrapped) {
    std::int32_t const old = ownDesign("Attack Ship", 3);
    Vehicle& firstBuilt = ship(old, away);
    firstBuilt.slot = 60;
    Vehicle& lowerSlot = ship(old, away);
    lowerSlot.slot = 50;
    VehicleId const expected = lowerSlot.id;
    ai::AiContext c = planningWithUpkeep(true);
    c.planScrap();
    EXPECT_EQ(scraps(c), std::vector<cmd::Scrap>{vehicleScrap(expected, placeOf(yardWorld))});
}

TEST_F(ScrapRetrofit, AMothballedOrStillShipIsScrappedOnlyAtAYard) {
    std::int32_t const drifting = ownDesign("Attack Ship", 1);
    // With the gun as its sole part the design has no drive, so its ships cannot reach a yard by
    // themselves.
    state.designs.edit()[static_cast<std::size_t>(drifting)].entries = {DesignEntry{kGun, -1}};
    ship(drifting, away);
    Vehicle& stored = ship(ownDesign("Attack Ship", 2), away);
    stored.status = kVehicleMothballed;
    // Same design as the drifting ship above, but already in the yard's own sector, so there is no
    // journey to make. The ship of turn 4 could travel, yet it loses to this one because its
    // design is newer.
    VehicleId const atYard = ship(drifting, placeOf(yardWorld)).id;
    VehicleId const later = ship(ownDesign("Attack Ship", 4), away).id;
    ai::AiContext c = planningWithUpkeep(true);
    c.planScrap();
    EXPECT_EQ(scraps(c), std::vector<cmd::Scrap>{vehicleScrap(atYard, placeOf(yardWorld))});
    EXPECT_TRUE(ordersOf(c, later).empty());
}

// Cloaking the one yard colony leaves nowhere that can build, and then being over the limit isn't
// enough to scrap a ship.
TEST_F(ScrapRetrofit, NoYardThatCanBuildMeansNoScrapping) {
    state.findColony(yardWorld)->cloaked = 1;
    ship(ownDesign("Attack Ship", 1), away);
    ai::AiContext c = planningWithUpkeep(true);
    c.planScrap();
    EXPECT_TRUE(c.commands.empty());
}

// Each design besides the winner fails on one point: an earlier turn, a lower id at the same turn,
// another type, another hull, or being obsolete. Several of them are newer than the winner's turn
// 25, so a choice by turn alone would pick the wrong one.
TEST_F(ScrapRetrofit, DesignsOfTwentyOneTurnsAndMoreAreRefittedToTheNewestOfTheirTypeAndHull) {
    std::int32_t const young = ownDesign("Attack Ship", 10);  // 20 turns
    std::int32_t const old = ownDesign("Attack Ship", 9);     // 21 turns
    std::int32_t const newest = ownDesign("Attack Ship", 25);
    ownDesign("Attack Ship", 20);
    std::int32_t const tied = ownDesign("Attack Ship", 25);  // the higher id of the newest
    ownDesign("Defense Ship", 29);
    ownDesign("Attack Ship", 28, kAttackRole, kBaseHull);
    std::int32_t const retired = ownDesign("Attack Ship", 29);
    state.designs.edit()[static_cast<std::size_t>(retired)].obsolete = 1;
    ASSERT_NE(newest, tied);
    VehicleId const youngShip = ship(young, away).id;
    VehicleId const oldShip = ship(old, away).id;
    ai::AiContext c = planningWithUpkeep(false);
    // A check of the set-up: the target design must have no problems, so that a failure further
    // down points to the choice of design and not to its parts.
    ASSERT_TRUE(c.designInfo(tied).stats.problems.empty()) << c.designInfo(tied).stats.problems.front();
    c.planRetrofits();
    EXPECT_TRUE(c.log.empty()) << c.log.front();
    EXPECT_EQ(retrofits(c), std::vector<cmd::Retrofit>{retrofit(oldShip, tied, placeOf(yardWorld))});
    EXPECT_TRUE(c.orderedVehicles.contains(oldShip));
    EXPECT_FALSE(ordersOf(c, oldShip).empty());
    EXPECT_TRUE(ordersOf(c, youngShip).empty());
}

// Four ships qualify equally, and the three created first are taken in that order; the fourth gets
// no orders in this run.
TEST_F(ScrapRetrofit, AtMostThreeRetrofitsARun) {
    std::int32_t const old = ownDesign("Attack Ship", 1);
    std::int32_t const newer = ownDesign("Attack Ship", 20);
    std::vector<VehicleId> ships;
    for (int i = 0; i < 4; ++i) ships.push_back(ship(old, away).id);
    ai::AiContext c = planningWithUpkeep(false);
    c.planRetrofits();
    EXPECT_EQ(retrofits(c), (std::vector<cmd::Retrofit>{retrofit(ships[0], newer, placeOf(yardWorld)),
                                                        retrofit(ships[1], newer, placeOf(yardWorld)),
                                                        retrofit(ships[2], newer, placeOf(yardWorld))}));
    EXPECT_TRUE(ordersOf(c, ships[3]).empty());
}

TEST_F(ScrapRetrofit, NoRetrofitsWhileBusyOverTheUpkeepLimitOrForShipsThatAreNotFree) {
    std::int32_t const old = ownDesign("Attack Ship", 1);
    ownDesign("Attack Ship", 20);
    VehicleId const free = ship(old, away).id;
    // The passes share one idle ship, so each context must plan on its own copy: an order left in
    // the fixture's state would make the ship busy for the next pass.
    for (std::uint8_t aiState = 0; aiState < 10; ++aiState) {
        ai::AiContext c = planningWithUpkeep(false, aiState);
        c.planRetrofits();
        bool const busy = aiState == static_cast<std::uint8_t>(ai::AiState::Attack) ||
                          aiState == static_cast<std::uint8_t>(ai::AiState::Incursion) ||
                          aiState == static_cast<std::uint8_t>(ai::AiState::DefendShortTerm);
        EXPECT_EQ(retrofits(c).empty(), busy) << int{aiState};
    }
    ai::AiContext over = planningWithUpkeep(true);
    over.planRetrofits();
    EXPECT_TRUE(over.commands.empty());

    // From here each ship is barred for a reason of its own: orders already given, units aboard,
    // people aboard, fleet membership, or a hostile strength in its system. One command would show
    // that one of these tests is not made.
    state.findVehicle(free)->orders = {ai::moveToOrder(home)};
    VehicleId const loaded = ship(old, away).id;
    state.findVehicle(loaded)->cargo.units = {UnitStack{antiShip, 1}};
    VehicleId const peopled = ship(old, away).id;
    state.findVehicle(peopled)->cargo.population = {PopulationGroup{kUs, 10}};
    fleetOf({ship(old, away).id});
    Location const threatened{addSystem(), Sector{6, 6}};
    // The link gives the ship a route to the yard, so that the hostile strength and not a missing
    // route is what holds it back.
    link(kHome, threatened.system);
    ship(old, threatened);
    // Sized after addSystem, so that the new system's id is a valid index.
    seams.situation.hostileStrength.assign(state.galaxy.systems.size(), 0);
    seams.situation.hostileStrength[static_cast<std::size_t>(threatened.system.value)] = 5;
    ai::AiContext c = planningWithUpkeep(false);
    c.planRetrofits();
    EXPECT_TRUE(c.commands.empty());
}

// From the third system the away yard is one jump off and the home yards two. At home two yards
// tie at no jumps and the lower slot wins. A system with no links and a default id both give no
// colony.
TEST_F(ScrapRetrofit, TheNearestYardColonyByJumpsThenSlot) {
    SystemId const third = addSystem();
    link(kAway, third);
    SystemId const lonely = addSystem();
    ObjectId const awayYard = world(kAway, Sector{8, 8});
    colony(awayYard, kUs, {kYardDock});
    ObjectId const laterHomeYard = world(kHome, Sector{9, 9});
    colony(laterHomeYard, kUs, {kYardDock});
    colony(world(third, Sector{1, 1}), kUs);  // cannot build
    colony(world(third, Sector{2, 2}), kEnemy, {kYardDock});
    // Called again because systems and worlds were added after the constructor's call.
    seeEverything();
    ai::AiContext c = planning();
    EXPECT_EQ(c.nearestYardColony(third), std::optional<ObjectId>{awayYard});
    EXPECT_EQ(c.nearestYardColony(kHome), std::optional<ObjectId>{yardWorld});
    EXPECT_EQ(c.nearestYardColony(lonely), std::nullopt);
    EXPECT_EQ(c.nearestYardColony(SystemId{}), std::nullopt);
}

}  // namespace
}  // namespace vastrel::game::testing
