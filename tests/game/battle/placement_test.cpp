/*
 * Checks how Battle::placePieces sets pieces down, along with the zones, facings, leaders and
 * formation places behind it. A test adds pieces to the fixture's battle, marks where they came
 * from, places them and reads the result back by index. Where drawn squares are pinned down, the
 * generator is copied first and the expected draws are repeated on the copy, so the order of draws
 * is tested too. The game state outlives a battle: resetting battleHeld gives an empty battle with
 * the same fleets.
 */
#include "battle_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vastrel::game::battletest {
namespace {

using combat::Battle;
using combat::MapPoint;
using combat::Piece;
using combat::PieceKind;
using combat::PlacementZone;

struct PlacementTest : BattleTest {
    Piece& at(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }

    // An armed ship of the state in the fleet, or alone with FleetId::none().
    std::int32_t addShip(FleetId fleet, bool armed, EmpireId owner = EmpireId{0}) {
        Piece piece = vehiclePiece(kShip, {kGun}, owner);
        piece.hasUsableWeapon = armed ? 1 : 0;
        piece.vehicle.fleet = fleet;
        if (fleet.isSome()) {
            // The fleet is recorded on the piece, on the vehicle and in the fleet's member list,
            // so the three agree. Members are listed in the order they are added, which the leader
            // and slot tests count on.
            state.findVehicle(piece.vehicleId)->fleet = fleet;
            state.fleet(fleet)->members.push_back(piece.vehicleId);
        }
        return battle().addPiece(piece);
    }

    FleetId addFleet(EmpireId owner, std::int32_t formation = 0) {
        Fleet fleet;
        fleet.owner = owner;
        fleet.formation = formation;
        return state.addFleet(std::move(fleet)).id;
    }
};

TEST(PlacementSizes, AreaSizeAndEdgeDepthFollowThePieceCount) {
    struct Case {
        std::size_t pieces;
        std::int32_t d;
        std::int32_t m;
    };
    // The cases sit on either side of each step: 20 pieces still give 6, 21 give 12. The size
    // stops growing at 24, and the depth changes only at 61.
    for (Case const c : {Case{1, 6, 1}, Case{20, 6, 1}, Case{21, 12, 1}, Case{40, 12, 1}, Case{41, 18, 1},
                         Case{60, 18, 1}, Case{61, 24, 2}, Case{500, 24, 2}}) {
        SCOPED_TRACE(c.pieces);
        EXPECT_EQ(combat::placementAreaSize(c.pieces), c.d);
        EXPECT_EQ(combat::placementEdgeDepth(c.pieces), c.m);
    }
}

TEST_F(PlacementTest, EdgeZonesGrowWithThePieceCount) {
    struct Case {
        std::size_t pieces;
        std::int32_t cameFromX;
        std::int32_t cameFromY;
        PlacementZone zone;
    };
    // A zone reads as left column, top row, width, height, 1 for an edge, then the column and row
    // a leader takes, with -1 for the one left open. With 61 pieces from the north the size is 24
    // and the depth 2: 24 rows by 24 * 2 = 48 columns, centred on column 36, so it starts at 36 -
    // 24 = 12.
    std::vector<Case> const cases = {
        {20, 0, -1, {33, 0, 6, 6, 1, -1, 6}},
        {21, 0, -1, {30, 0, 12, 12, 1, -1, 12}},
        {61, 0, -1, {12, 0, 48, 24, 1, -1, 24}},
        {20, -1, 1, {0, 56, 6, 6, 1, -1, 56}},
        {61, 1, 1, {23, 38, 48, 24, 1, -1, 38}},
        {20, 1, 0, {65, 28, 6, 6, 1, 65, -1}},
        {61, -1, 0, {0, 7, 24, 48, 1, 24, -1}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.pieces);
        // The zone size comes from the number of pieces, so ships left over from the case before
        // would be counted too.
        battleHeld.reset();
        Battle& b = battle();
        for (std::size_t i = 0; i < c.pieces; ++i) addShip(FleetId::none(), false);
        b.pieces[0].cameFromX = c.cameFromX;
        b.pieces[0].cameFromY = c.cameFromY;
        b.placePieces();
        EXPECT_EQ(b.zoneOf(0), c.zone);
    }
}

TEST_F(PlacementTest, FacingOnArrival) {
    struct Case {
        std::uint8_t viaWarp;
        std::int32_t cameFromX;
        std::int32_t cameFromY;
        std::int32_t facing;
    };
    Battle& b = battle();
    std::int32_t const ship = addShip(FleetId::none(), false);
    // Facings 0 to 3 are north, east, south and west. By its direction the warp case would face 0,
    // but it gets 2. Where a piece came diagonally the vertical part decides: {1, -1} gives 2.
    for (Case const c : {Case{1, 1, 1, 2}, Case{0, 1, -1, 2}, Case{0, -1, 1, 0}, Case{0, -1, 0, 1}, Case{0, 1, 0, 3}}) {
        at(ship).viaWarp = c.viaWarp;
        at(ship).cameFromX = c.cameFromX;
        at(ship).cameFromY = c.cameFromY;
        Random const before = random;
        EXPECT_EQ(b.facingOnArrival(ship), c.facing);
        EXPECT_EQ(random, before);
    }
}

TEST_F(PlacementTest, PiecesThatDidNotMoveFaceOneToFour) {
    Battle& b = battle();
    for (int i = 0; i < 30; ++i) addShip(FleetId::none(), false);
    b.placePieces();
    std::set<std::int32_t> facings;
    for (Piece const& piece : b.pieces) {
        EXPECT_GE(piece.facing, 1);
        EXPECT_LE(piece.facing, 4);
        facings.insert(piece.facing);
    }
    EXPECT_GT(facings.size(), 1U);
}

TEST_F(PlacementTest, PlanetsDrawFacingThenRowThenColumn) {
    Battle& b = battle();
    std::int32_t const planet = b.addPiece(planetPiece({}, 1));
    Random reference = random;
    // The copy repeats the draws in the order placePieces has to make them. below(7) gives 0 to 6,
    // so the planet's corner falls on rows 28 to 34 and columns 33 to 39. Swapping row and column
    // would use as many draws but give other squares.
    std::int32_t const facing = 1 + static_cast<std::int32_t>(reference.next() % 4);
    std::int32_t const y = 28 + static_cast<std::int32_t>(reference.below(7));
    std::int32_t const x = 33 + static_cast<std::int32_t>(reference.below(7));
    b.placePieces();
    EXPECT_EQ(at(planet).facing, facing);
    EXPECT_EQ(at(planet).x, x);
    EXPECT_EQ(at(planet).y, y);
    EXPECT_EQ(random, reference);
    EXPECT_EQ(b.cellAt(x + 3, y + 3), planet);
}

TEST_F(PlacementTest, ALonePieceFromTheNorthStartsInTheTopRows) {
    Battle& b = battle();
    std::int32_t const ship = addShip(FleetId::none(), false);
    at(ship).cameFromY = -1;
    Random reference = random;
    // No facing draw: it faces south.
    std::int32_t const y = 0 + reference.uniform(0, 6);
    std::int32_t const x = 33 + reference.uniform(0, 6);
    b.placePieces();
    EXPECT_EQ(at(ship).facing, 2);
    EXPECT_EQ(at(ship).y, y);
    EXPECT_EQ(at(ship).x, x);
}

TEST_F(PlacementTest, AFleetFromTheNorthLeadsFromRowD) {
    FleetId const fleet = addFleet(EmpireId{0});
    Battle& b = battle();
    std::int32_t const leader = addShip(fleet, true);
    at(leader).cameFromY = -1;
    b.placePieces();
    EXPECT_EQ(at(leader).isLeader, 1);
    // A lone ship from the north may land on any row from 0 to 6, but a leader is held to row 6
    // and only its column varies.
    EXPECT_EQ(at(leader).y, 6);
    EXPECT_GE(at(leader).x, 33);
    EXPECT_LE(at(leader).x, 39);
    EXPECT_EQ(at(leader).facing, 2);
}

TEST_F(PlacementTest, AnAbsentChosenLeaderGivesTheFirstArmedMember) {
    FleetId const fleet = addFleet(EmpireId{0});
    // No ship in the battle has this id, so the lead falls to the first armed member in list
    // order. The unarmed ship was added earlier but is passed over and stays out of the group.
    state.fleet(fleet)->chosen_leader = VehicleId{999};
    Battle& b = battle();
    std::int32_t const unarmed = addShip(fleet, false);
    std::int32_t const first = addShip(fleet, true);
    std::int32_t const second = addShip(fleet, true);
    b.placePieces();
    EXPECT_EQ(at(first).isLeader, 1);
    EXPECT_EQ(at(first).group, 1);
    EXPECT_EQ(at(first).formation, 0);
    EXPECT_EQ(at(second).isLeader, 0);
    EXPECT_EQ(at(second).group, 1);
    EXPECT_EQ(at(second).formationSlot, 1);
    EXPECT_EQ(b.leaderOf(second), first);
    EXPECT_EQ(at(unarmed).group, -1);

    // A chosen leader in the battle leads even unarmed.
    battleHeld.reset();
    // The fleet still lists the three earlier ships, although they have no piece in this battle.
    // The reference b went with the old battle, so only `again` may be used from here.
    Battle& again = battle();
    std::int32_t const chosen = addShip(fleet, false);
    addShip(fleet, true);
    state.fleet(fleet)->chosen_leader = at(chosen).vehicleId;
    again.placePieces();
    EXPECT_EQ(at(chosen).isLeader, 1);
}

TEST_F(PlacementTest, UnarmedFleetsGetNoGroup) {
    FleetId const fleet = addFleet(EmpireId{0});
    Battle& b = battle();
    std::int32_t const one = addShip(fleet, false);
    std::int32_t const two = addShip(fleet, false);
    b.placePieces();
    for (std::int32_t index : {one, two}) {
        EXPECT_EQ(at(index).isLeader, 0);
        EXPECT_EQ(at(index).group, -1);
    }
    EXPECT_NE(b.cellAt(at(one).x, at(one).y), combat::kFreeCell);
    EXPECT_NE(b.cellAt(at(two).x, at(two).y), combat::kFreeCell);
}

TEST_F(PlacementTest, MembersTakeTheFormationAndASlotBeyondItIsPlacedByZone) {
    FleetId const fleet = addFleet(EmpireId{0});
    FleetId const second = addFleet(EmpireId{0}, 7);  // no such formation
    FleetId const foreign = addFleet(EmpireId{1});
    Battle& b = battle();
    std::int32_t const leader = addShip(fleet, true);
    std::int32_t const left = addShip(fleet, true);
    std::int32_t const right = addShip(fleet, true);
    std::int32_t const extra = addShip(fleet, true);
    std::int32_t const otherLeader = addShip(second, true);
    std::int32_t const otherMember = addShip(second, true);
    std::int32_t const foreignLeader = addShip(foreign, true, EmpireId{1});
    b.placePieces();

    EXPECT_EQ(at(leader).group, 1);
    // Groups are numbered per owner: empire 0's two fleets get 1 and 2, and empire 1's fleet
    // starts at 1 again.
    EXPECT_EQ(at(otherLeader).group, 2);
    EXPECT_EQ(at(otherLeader).formation, -1);
    EXPECT_EQ(at(foreignLeader).group, 1);

    for (std::int32_t member : {left, right}) {
        ASSERT_TRUE(b.hasFormationPlace(member));
        MapPoint const place = b.formationPosition(member);
        EXPECT_EQ(at(member).x, place.x);
        EXPECT_EQ(at(member).y, place.y);
    }
    EXPECT_EQ(at(extra).group, 1);
    // Formation 0 has places for slots 1 and 2 only, so slot 3 keeps its group but gets its square
    // from the zone.
    EXPECT_EQ(at(extra).formationSlot, 3);
    EXPECT_FALSE(b.hasFormationPlace(extra));
    EXPECT_FALSE(b.hasFormationPlace(otherMember));
    EXPECT_FALSE(b.hasFormationPlace(leader));
    EXPECT_EQ(b.cellAt(at(extra).x, at(extra).y), extra);
    EXPECT_EQ(b.cellAt(at(otherMember).x, at(otherMember).y), otherMember);
}

TEST_F(PlacementTest, FormationPositionsTurnWithTheLeader) {
    Battle& b = battle();
    Piece leader = vehiclePiece(kShip, {kGun});
    leader.isLeader = 1;
    leader.group = 1;
    leader.formation = 0;
    leader.x = 30;
    leader.y = 30;
    std::int32_t const head = b.addPiece(leader);
    Piece member = vehiclePiece(kShip, {kGun});
    member.group = 1;
    member.formationSlot = 1;  // offset (-1, +1) from the leader's square
    std::int32_t const follower = b.addPiece(member);

    // The slot lies behind and to the left of the leader. Facings 0 to 3 turn it by quarters; 4 to
    // 7 are the diagonals, where it ends up two squares along one axis, such as (-2, 0) for
    // north-east.
    std::vector<MapPoint> const offsets = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}, {-2, 0}, {0, 2}, {0, -2}, {2, 0}};
    for (std::int32_t facing = 0; facing < 8; ++facing) {
        SCOPED_TRACE(facing);
        at(head).facing = facing;
        MapPoint const place = b.formationPosition(follower);
        EXPECT_EQ(place.x, 30 + offsets[static_cast<std::size_t>(facing)].x);
        EXPECT_EQ(place.y, 30 + offsets[static_cast<std::size_t>(facing)].y);
    }

    // Off the map: pulled onto the edge.
    at(head).facing = 0;
    at(head).x = 0;
    // Facing north from (0, 62) the place would be (-1, 63). Each coordinate is limited by itself,
    // which gives (0, 62), the leader's own square. Further down, (72, 63) becomes (71, 62) in the
    // same way.
    at(head).y = 62;
    EXPECT_EQ(b.formationPosition(follower), (MapPoint{0, 62}));
    at(follower).formationSlot = 2;  // offset (+1, +1)
    at(head).x = 71;
    EXPECT_EQ(b.formationPosition(follower), (MapPoint{71, 62}));
}

TEST_F(PlacementTest, TheLastPlanetsOwnerStartsInTheCentreAndOtherDefendersAround) {
    Battle& b = battle();
    std::int32_t const first = addShip(FleetId::none(), false, EmpireId{1});
    std::int32_t const third = addShip(FleetId::none(), false, EmpireId{2});
    Object world;
    world.name = "World";
    ObjectId const planetId = state.addObject(world, SystemId{0});
    Piece planet = planetPiece({}, 1, EmpireId{0});
    planet.objectId = planetId;
    std::int32_t const planetIndex = b.addPiece(planet);
    std::int32_t const owned = addShip(FleetId::none(), false, EmpireId{0});
    std::int32_t const arrival = addShip(FleetId::none(), false, EmpireId{0});
    at(arrival).arrived = 1;
    // The scenario needs the planet to come after the third ship in slot order, so the test stops
    // here if the state hands out slots differently.
    ASSERT_LT(state.findVehicle(at(third).vehicleId)->slot, state.objectSlot(planetId));
    b.placePieces();

    EXPECT_EQ(b.zoneOf(owned), (PlacementZone{33, 28, 6, 6, 0, -1, -1}));
    EXPECT_EQ(b.zoneOf(planetIndex), (PlacementZone{33, 28, 6, 6, 0, -1, -1}));
    // The other two defenders start 12 squares to either side of the centre (36, 31): 36 - 12 = 24
    // and 31 - 12 = 19 here, 48 and 43 for the third.
    EXPECT_EQ(b.zoneOf(first), (PlacementZone{24, 19, 6, 6, 0, -1, -1}));
    EXPECT_EQ(b.zoneOf(third), (PlacementZone{48, 43, 6, 6, 0, -1, -1}));
}

TEST_F(PlacementTest, AnOverfullMapKeepsTheEarlierPiecesCells) {
    Battle& b = battle();
    Piece rock;
    rock.kind = PieceKind::Obstacle;
    rock.size = 4;
    std::int32_t const obstacle = b.addPiece(rock);
    std::int32_t const ship = addShip(FleetId::none(), false);
    // Everything on the map is the obstacle's.
    std::fill(b.grid.begin(), b.grid.end(), obstacle);

    Random reference = random;
    // This is the rock's facing. Its value is not checked, but it must be drawn for the later
    // numbers to line up.
    reference.next();
    std::int32_t const rockY = 28 + static_cast<std::int32_t>(reference.below(7));
    std::int32_t const rockX = 33 + static_cast<std::int32_t>(reference.below(7));
    std::int32_t const facing = 1 + static_cast<std::int32_t>(reference.next() % 4);
    std::int32_t y = 28 + reference.uniform(0, 6);  // the row is drawn first
    std::int32_t x = 33 + reference.uniform(0, 6);
    // The ship finds its square taken and tries ten single steps, one draw each, all onto the
    // obstacle. After the tenth it stays where it ended without entering itself in the grid. A
    // step past the edge costs its draw but does not move the ship.
    for (int step = 0; step < 10; ++step) {
        switch (reference.next() % 4) {
        case 0: x += 1; break;
        case 1: x -= 1; break;
        case 2: y += 1; break;
        default: y -= 1; break;
        }
        x = std::min(std::max(x, 0), 70);
        y = std::min(std::max(y, 0), 61);
    }

    b.placePieces();
    EXPECT_EQ(at(obstacle).x, rockX);
    EXPECT_EQ(at(obstacle).y, rockY);
    EXPECT_EQ(at(ship).facing, facing);
    EXPECT_EQ(at(ship).x, x);
    EXPECT_EQ(at(ship).y, y);
    EXPECT_EQ(random, reference);
    EXPECT_TRUE(std::all_of(b.grid.begin(), b.grid.end(), [&](std::int32_t cell) { return cell == obstacle; }));

    // Taking the newcomer off the map frees nothing the obstacle stands on.
    b.clearFromGrid(ship);
    EXPECT_EQ(b.cellAt(x, y), obstacle);
}

}  // namespace
}  // namespace vastrel::game::battletest
