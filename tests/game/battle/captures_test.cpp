// Pieces changing sides in a battle: ships captured by boarding or
// converted, planets converted, and what the change does to groups, drones,
// reloads and the record.

#include "field_fixture.h"

namespace vastrel::game::battletest {
namespace {

using combat::PieceKind;

// Pieces are placed on the fixture's battle, given state by hand and passed to capturePiece or
// convertPlanet, after which the piece, its vehicle and the battle record are checked together. A
// piece repeats facts its vehicle also holds, such as owner and fleet, so the tests look at both
// copies. The change of owner has to be the last event recorded, because it is read with back()
// and its kind compared with this 5.
constexpr std::uint8_t kOwnerChangedEvent = 5;

// Tests keep a piece's index and look it up through at(). The index is used unchecked, so it must
// be one that ship() or put() returned.
struct CaptureTest : FieldTest {
    combat::Piece& at(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }
};

TEST_F(CaptureTest, BoardingCostsExperienceAndTimeConversionDoesNot) {
    for (bool const byBoarding : {true, false}) {
        std::int32_t const target = ship(kThem, {kGun, kGun, kShield}, 30, 30);
        std::int32_t const captor = ship(kUs, {kMarines}, 31, 30);
        combat::Piece& piece = at(target);
        ASSERT_EQ(piece.weapons.size(), 2u);
        // Boarding adds 10 to a reload counter but stops at 250: 245 + 10 = 255 is cut to 250,
        // while 3 + 10 gives 13. Conversion leaves both as they were.
        piece.weapons[0].reload.assign(piece.weapons[0].reload.size(), 245);
        piece.weapons[1].reload.assign(piece.weapons[1].reload.size(), 3);
        piece.vehicle.experience = 12;
        piece.vehicle.experience_tenths = 4;
        piece.fleetId = FleetId{3};
        piece.vehicle.fleet = FleetId{3};
        piece.usesFleetStrategy = 1;
        piece.designStrategy = 2;
        // Set below the expected maximum of 25, so that a refill would show.
        piece.shields = 10;

        battle().capturePiece(target, captor, byBoarding);
        EXPECT_EQ(piece.owner, kUs);
        EXPECT_EQ(piece.vehicle.owner, kUs);
        EXPECT_EQ(piece.changedHands, 1);
        EXPECT_EQ(piece.weapons[0].reload[0], byBoarding ? 250 : 245);
        EXPECT_EQ(piece.weapons[1].reload[0], byBoarding ? 13 : 3);
        EXPECT_EQ(piece.vehicle.experience, byBoarding ? 0 : 12);
        EXPECT_EQ(piece.vehicle.experience_tenths, byBoarding ? 0 : 4);
        EXPECT_TRUE(piece.fleetId.isNone());
        EXPECT_TRUE(piece.vehicle.fleet.isNone());
        EXPECT_EQ(piece.usesFleetStrategy, 0);
        EXPECT_EQ(piece.designStrategy, 0);
        EXPECT_EQ(piece.shieldsMax, 25);  // worked out again, never refilled
        EXPECT_EQ(piece.shields, 10);

        BattleRecord::Event const& event = battle().record.events.back();
        EXPECT_EQ(event.kind, kOwnerChangedEvent);
        EXPECT_EQ(event.piece, target);
        EXPECT_EQ(event.target, captor);
        EXPECT_EQ(event.amount, 0);
        EXPECT_EQ(battle().record.summary.back(),
                  byBoarding ? "Turn 1: Ship captured by Empire 0" : "Turn 1: Ship converted by Empire 0");
        // Both passes use one battle and the same cells, so this pair is removed before the next
        // is placed.
        battle().destroyPiece(target, -1);
        battle().destroyPiece(captor, -1);
    }
}

TEST_F(CaptureTest, ACapturedLeaderDissolvesItsGroup) {
    std::int32_t const leader = ship(kThem, {kPlate}, 30, 30);
    std::int32_t const member = ship(kThem, {kPlate}, 32, 30);
    std::int32_t const captor = ship(kUs, {kMarines}, 31, 31);
    at(leader).isLeader = 1;
    // Group 0 is a real group and -1 means none, so losing the leader has to write -1 into the
    // member left behind as well, though that ship keeps its owner.
    at(leader).group = 0;
    at(leader).formation = 0;
    at(member).group = 0;
    at(member).formationSlot = 1;
    battle().capturePiece(leader, captor, true);
    EXPECT_EQ(at(leader).isLeader, 0);
    EXPECT_EQ(at(leader).group, -1);
    EXPECT_EQ(at(member).group, -1);
    EXPECT_EQ(at(member).formationSlot, 0);
    EXPECT_EQ(at(member).owner, kThem);
}

TEST_F(CaptureTest, DronesHuntingTheShipLookElsewhere) {
    std::int32_t const target = ship(kThem, {kPlate}, 30, 30);
    std::int32_t const captor = ship(kUs, {kMarines}, 31, 30);
    std::int32_t const drones = put(groupPiece(kDrone, {kBlast}, 2, kUs), 10, 10);
    // The drones belong to kUs, the side about to own their target, so without a new choice they
    // would go on hunting a friendly ship. What they turn to instead is left open.
    at(drones).droneTarget = target;
    at(drones).droneTargetOwner = kThem;
    battle().capturePiece(target, captor, true);
    EXPECT_NE(at(drones).droneTarget, target);
}

TEST_F(CaptureTest, PlanetsAreConvertedOnlyToAnotherOwner) {
    std::int32_t const planet = put(planetPiece({}, 10, kThem), 20, 20);
    std::int32_t const ours = ship(kThem, {kGun}, 30, 30);
    std::int32_t const converter = ship(kUs, {kGun}, 31, 30);
    std::size_t const events = battle().record.events.size();
    std::size_t const lines = battle().record.summary.size();

    // Despite its name, ours belongs to kThem, as the planet does, so this call must change
    // nothing and record nothing.
    battle().convertPlanet(planet, ours);
    EXPECT_EQ(battle().record.events.size(), events);
    EXPECT_EQ(battle().record.summary.size(), lines);

    at(planet).isLeader = 1;
    at(planet).group = 4;
    battle().convertPlanet(planet, converter);
    EXPECT_EQ(at(planet).owner, kUs);
    EXPECT_EQ(at(planet).vehicle.owner, kUs);
    EXPECT_EQ(at(planet).isLeader, 0);
    // Conversion changes the owner without naming a captor, unlike a successful landing, which
    // sets both.
    EXPECT_TRUE(at(planet).captor.isNone());
    EXPECT_EQ(battle().record.events.back().kind, kOwnerChangedEvent);
    EXPECT_EQ(battle().record.summary.back(), "Turn 1: Planet converted by Empire 0");
}

}  // namespace
}  // namespace vastrel::game::battletest
