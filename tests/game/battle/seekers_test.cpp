// Seekers in flight: waiting out their launch round, flying at their speed,
// striking with the table entry for the distance flown, and removed when
// their target is gone or at peace or their weapon runs out of reach.

#include "field_fixture.h"

namespace vastrel::game::battletest {
namespace {

using combat::PieceKind;

constexpr std::uint8_t kHitEvent = 2;

struct SeekerTest : FieldTest {
    combat::Piece& at(std::int32_t index) { return battle().pieces[static_cast<std::size_t>(index)]; }

    // A salvo of two seekers fired by `launcher` with its first weapon.
    std::int32_t salvo(std::int32_t launcher, std::int32_t target, std::int32_t x, std::int32_t y) {
        combat::Piece const& from = at(launcher);
        combat::Piece seeker;
        seeker.kind = PieceKind::Seeker;
        seeker.owner = from.owner;
        seeker.startOwner = from.owner;
        seeker.seekTarget = target;
        seeker.seekerLauncher = launcher;
        seeker.seekerLauncherSerial = from.serial;
        seeker.seekerMount = from.weapons.at(0);
        seeker.seekerSpeed = from.weapons.at(0).component->weapon.seekerSpeed;
        seeker.seekerHitPoints = 10;
        seeker.seekerCount = 2;
        seeker.seekerLaunchRound = battle().round;
        return put(std::move(seeker), x, y);
    }
    std::size_t hits() const {
        std::size_t count = 0;
        for (auto const& event : battleHeld->record.events) count += event.kind == kHitEvent ? 1 : 0;
        return count;
    }
};

TEST_F(SeekerTest, WaitsItsLaunchRoundThenStrikesWithTheEntryForTheDistance) {
    std::int32_t const launcher = ship(kUs, {kSwiftSeeker}, 10, 30);
    std::int32_t const target = ship(kThem, {kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kPlate}, 17, 30);
    std::int32_t const seeker = salvo(launcher, target, 11, 30);  // 6 squares to fly

    battle().moveSeekers(kUs);
    EXPECT_EQ(at(seeker).x, 11);
    ++battle().round;
    battle().moveSeekers(kUs);
    EXPECT_EQ(at(seeker).x, 15);
    EXPECT_EQ(at(seeker).seekerTravelled, 4);
    EXPECT_EQ(at(seeker).alive, 1);
    EXPECT_EQ(hits(), 0u);

    ++battle().round;
    battle().moveSeekers(kUs);
    EXPECT_EQ(at(seeker).alive, 0);
    ASSERT_EQ(hits(), 1u);
    auto const hit = std::find_if(battle().record.events.begin(), battle().record.events.end(),
                                  [](auto const& event) { return event.kind == kHitEvent; });
    EXPECT_EQ(hit->piece, seeker);
    EXPECT_EQ(hit->target, target);
    EXPECT_EQ(hit->amount, 2 * 35);  // two seekers, the table's 35 at range 6
    EXPECT_EQ(hit->value1, 1);
    EXPECT_EQ(battle().currentShooter, -1);
}

TEST_F(SeekerTest, ALostTargetOrPeaceRemovesTheSalvoWithoutDamage) {
    for (bool const peace : {false, true}) {
        std::int32_t const launcher = ship(kUs, {kSwiftSeeker}, 10, 30);
        std::int32_t const target = ship(kThem, {kPlate}, 17, 30);
        std::int32_t const seeker = salvo(launcher, target, 11, 30);
        ++battle().round;
        if (peace)
            setTreaty(kUs, kThem, Treaty::NonAggression);
        else
            battle().destroyPiece(target, -1);
        std::size_t const before = hits();
        // The salvo of a destroyed target is already gone with it.
        if (!peace) {
            EXPECT_EQ(at(seeker).alive, 0);
        }
        battle().moveSeekers(kUs);
        EXPECT_EQ(at(seeker).alive, 0) << peace;
        EXPECT_EQ(at(seeker).x, 11) << peace;
        EXPECT_EQ(hits(), before) << peace;
        setTreaty(kUs, kThem, Treaty::War);
        battle().destroyPiece(launcher, -1);
        battle().destroyPiece(target, -1);
    }
}

TEST_F(SeekerTest, RunsOutAfterTheLastSquareWithDamage) {
    std::int32_t const launcher = ship(kUs, {kShortSeeker}, 10, 30);  // speed 10, damage to range 6
    std::int32_t const target = ship(kThem, {kPlate}, 19, 30);
    std::int32_t const seeker = salvo(launcher, target, 11, 30);  // 8 squares to fly
    ++battle().round;
    battle().moveSeekers(kUs);
    EXPECT_EQ(at(seeker).alive, 0);
    EXPECT_EQ(at(seeker).seekerTravelled, 7);
    EXPECT_EQ(at(seeker).x, 18);
    EXPECT_EQ(hits(), 0u);
    EXPECT_EQ(at(target).alive, 1);
}

TEST_F(SeekerTest, AKillByASeekerCreditsItsLauncher) {
    std::int32_t const launcher = ship(kUs, {kSwiftSeeker}, 10, 30);
    std::int32_t const target = ship(kThem, {kPlate}, 12, 30);
    std::int32_t const seeker = salvo(launcher, target, 11, 30);
    ++battle().round;
    battle().moveSeekers(kUs);
    EXPECT_EQ(at(target).alive, 0);
    EXPECT_EQ(at(seeker).alive, 0);
    Design const& design = state.designs[static_cast<std::size_t>(at(launcher).vehicle.design)];
    EXPECT_GT(design.enemy_tonnage_destroyed, 0);
    EXPECT_EQ(state.empires[0].experience, 0);
}

}  // namespace
}  // namespace vastrel::game::battletest
