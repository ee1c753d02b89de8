// The computer's choices in battle: the safe square, the landing, boarding
// and ram targets, and the squares of the four weapon ranges.

#include "field_fixture.h"

#include <vector>

namespace vastrel::game::battletest {
namespace {

using combat::MapPoint;

struct TacticsTest : FieldTest {
    TacticsTest() : FieldTest({part("Boarders 5", 10, {ability("Boarding Attack", "5")})}) {}

    combat::Piece& at(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }
};

TEST(SafeSquareRoot, FloorsEveryValue) {
    EXPECT_EQ(combat::safeSquareRoot(0), 0U);
    EXPECT_EQ(combat::safeSquareRoot(1), 1U);
    EXPECT_EQ(combat::safeSquareRoot(3), 1U);
    EXPECT_EQ(combat::safeSquareRoot(17800), 133U);
    EXPECT_EQ(combat::safeSquareRoot(162), 12U);
    EXPECT_EQ(combat::safeSquareRoot(~std::uint64_t{0}), 4294967295U);
    for (std::uint64_t root : {std::uint64_t{2}, std::uint64_t{1000}, std::uint64_t{3037000499}}) {
        EXPECT_EQ(combat::safeSquareRoot(root * root), root);
        EXPECT_EQ(combat::safeSquareRoot(root * root - 1), root - 1);
        EXPECT_EQ(combat::safeSquareRoot(root * root + 1), root);
    }
}

TEST_F(TacticsTest, TheSafeSquareOfTheWorkedExample) {
    std::int32_t const mover = ship(kUs, {kPlate}, 10, 10);
    ship(kThem, {kPlate}, 20, 10);
    at(mover).movementLeft = 3;
    // (7, 7) scores 133 + 12 = 145, as (7, 13) does; the first scanned wins.
    EXPECT_EQ(battle().safeSquare(mover), (MapPoint{7, 7}));
    at(mover).movementLeft = 0;
    EXPECT_EQ(battle().safeSquare(mover), (MapPoint{10, 10}));
    // Pieces of empires at peace neither threaten nor count.
    setTreaty(kUs, kThem, Treaty::MilitaryAlliance);
    at(mover).movementLeft = 3;
    EXPECT_EQ(battle().safeSquare(mover), (MapPoint{7, 7}));  // only our own ship weighs now
}

TEST_F(TacticsTest, ACellWithAHostilePieceOnItScoresNothing) {
    std::int32_t const mover = ship(kUs, {kPlate}, 1, 1);
    at(mover).movementLeft = 1;
    // Hostiles on every other candidate: away from them would be best, but
    // each of those cells holds one.
    for (std::int32_t x = 0; x <= 2; ++x)
        for (std::int32_t y = 0; y <= 2; ++y)
            if (x != 1 || y != 1) ship(kThem, {kPlate}, x, y);
    EXPECT_EQ(battle().safeSquare(mover), (MapPoint{1, 1}));
}

TEST_F(TacticsTest, LandingGoesForTheLargestPopulationUnlessOrderedElsewhere) {
    std::int32_t const small = put(planetPiece({}, 5, kThem), 20, 20);
    std::int32_t const large = put(planetPiece({}, 8, kThem), 30, 20);
    std::int32_t const same = put(planetPiece({}, 8, kOthers), 40, 20);
    put(planetPiece({}, 50, kUs), 50, 20);  // our own is never a target
    std::int32_t const lander = ship(kUs, {kPlate}, 10, 10);
    EXPECT_EQ(battle().landingTarget(lander), large);
    EXPECT_NE(large, same);  // equal populations: the first

    Order attack;
    attack.kind = 2;
    at(small).objectId = ObjectId{7};
    attack.object = 7;
    at(lander).vehicle.orders = {attack};
    EXPECT_EQ(battle().landingTarget(lander), small);

    setTreaty(kUs, kThem, Treaty::MilitaryAlliance);
    at(lander).vehicle.orders.clear();
    EXPECT_EQ(battle().landingTarget(lander), same);
}

TEST_F(TacticsTest, BoardingSkipsShieldsAndEqualStrengthAndPrefersTheLaterHull) {
    std::int32_t const boarders = partNamed("Boarders 5");
    std::int32_t const boarder = ship(kUs, {boarders, boarders}, 10, 10);  // attack 10
    std::int32_t const near = ship(kThem, {kPlate}, 12, 10);
    std::int32_t const far = ship(kThem, {kPlate}, 40, 40, kBigShip);
    EXPECT_EQ(battle().boardingTarget(boarder), far);
    at(far).shields = 3;
    EXPECT_EQ(battle().boardingTarget(boarder), near);
    at(far).shields = 0;
    // Ten to defend against ten: not below the attack.
    std::int32_t const guarded = ship(kThem, {boarders, boarders}, 45, 45, kBigShip);
    at(far).alive = 0;
    EXPECT_EQ(battle().boardingStrength(guarded), 10);
    EXPECT_EQ(battle().boardingTarget(boarder), near);
}

TEST_F(TacticsTest, RamTargets) {
    std::int32_t const rammer = ship(kUs, {kPlate}, 10, 10);
    std::int32_t const near = ship(kThem, {kPlate}, 12, 10);
    std::int32_t const nearer = ship(kOthers, {kPlate}, 11, 11);
    EXPECT_EQ(battle().ramTarget(rammer), nearer);
    at(nearer).alive = 0;
    EXPECT_EQ(battle().ramTarget(rammer), near);

    std::int32_t const drones = put(groupPiece(kDrone, {kBlast}, 3, kUs), 30, 30);
    at(drones).droneTarget = near;
    EXPECT_EQ(battle().ramTarget(drones), near);
    battle().destroyPiece(near, -1);
    EXPECT_EQ(battle().ramTarget(drones), -1);
}

}  // namespace
}  // namespace vastrel::game::battletest
