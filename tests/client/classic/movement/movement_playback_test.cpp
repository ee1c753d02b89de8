/*
 * Drives MovementPlayback with a clock set by hand, in seconds, and checks what it shows at chosen
 * moments. A test builds a Playback, queues steps or changes the vehicle list, then advances the
 * time and asks for groups, held places, events or explosions. The list already holds the end of a
 * queued step, so the playback has to keep the old place on show until the slide is over.
 */
#include "client/classic/movement/movement_playback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::Location;
using game::SystemId;
using game::VehicleId;

constexpr SystemId kShown{3};

Location at(std::uint8_t x, std::uint8_t y, SystemId system = kShown) {
    return Location{system, game::Sector{x, y}};
}

PlaybackVehicle ship(std::int32_t id, Location where, std::int32_t facing = 0, bool own = true) {
    return PlaybackVehicle{VehicleId{id}, where, facing, true, true, own};
}

// At least one id is needed, since the first becomes the step's vehicle. The heading counts in
// units of 45 degrees and is also the facing after the step.
game::MovementStep step(std::vector<std::int32_t> const& ids, Location from, Location to, std::int32_t heading) {
    game::MovementStep made;
    for (std::int32_t const id : ids) made.members.push_back(VehicleId{id});
    made.vehicle = made.members.front();
    made.origin = from;
    made.destination = to;
    made.heading = heading;
    return made;
}

// A playback that has seen the vehicles once, at time 0, so that their
// steps register.
struct Playback {
    MovementPlayback playback;
    // Tests change these by name after construction, so the first look at time 0 has run with the
    // values given here.
    PlaybackOptions options{kShown, true, 50, 0, 1, true, true};
    std::vector<PlaybackVehicle> vehicles;
    bool allAtOnce = false;

    explicit Playback(std::vector<PlaybackVehicle> seen) : vehicles(std::move(seen)) { advance(0); }
    void advance(double now) { playback.advance(now, options, vehicles, allAtOnce); }
    // The engine reports a step once the state holds its end.
    void queue(game::MovementStep const& s, bool own = true, std::uint8_t tag = 0) {
        playback.enqueueSteps(std::span(&s, 1), own, tag);
        for (PlaybackVehicle& vehicle : vehicles) {
            if (std::find(s.members.begin(), s.members.end(), vehicle.id) == s.members.end()) continue;
            vehicle.location = s.destination;
            vehicle.facing = s.heading;
        }
    }
};

// A turn takes 5 degrees per step and 0.01 s for it; a sector is 50 pixels at 0.001 s each. From
// facing 0 to 4 that is 180 degrees in 36 steps or 0.36 s, then 0.05 s for one sector, 0.41 s
// together. Speed 2 halves both parts.
TEST(MovementPlaybackTest, TurnsTheShortWayAndSlidesAPixelPerStep) {
    struct Case {
        std::int32_t startFacing;
        std::int32_t endFacing;
        std::uint8_t toX;
        double speed;
        std::int32_t rotationSteps;
        double endHeading;
        std::int32_t moveSteps;
        double seconds;  // the whole move
    };
    Case const cases[] = {
        {0, 4, 6, 1, 36, 180, 50, 0.36 + 0.05},
        {4, 2, 6, 1, 18, 90, 50, 0.18 + 0.05},
        {2, 2, 8, 1, 0, 90, 150, 0.15},
        {0, 2, 8, 1, 18, 90, 150, 0.18 + 0.15},
        {0, 2, 8, 2, 18, 90, 150, (0.18 + 0.15) / 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startFacing << " to " << c.endFacing << " speed " << c.speed);
        Playback p({ship(1, at(5, 5), c.startFacing)});
        p.options.speed = c.speed;
        p.queue(step({1}, at(5, 5), at(c.toX, 5), c.endFacing));
        p.advance(1);
        MovingGroup const* group = p.playback.groupOf(VehicleId{1});
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->rotationSteps, c.rotationSteps);
        EXPECT_EQ(group->startHeading, c.startFacing * 45.0);
        // heading() gives the end of the turn even before its first step; startHeading keeps where
        // it began.
        EXPECT_EQ(group->heading(), c.endHeading);
        EXPECT_EQ(group->moveSteps, c.moveSteps);
        EXPECT_EQ(group->start, 1);
        // Turning first: the group stays where it was.
        if (c.rotationSteps > 0) {
            EXPECT_EQ(group->position(), (MovingGroup::Point{5.5f, 5.5f}));
        }

        // A microsecond either side of the end pins the length of the move. The group is looked up
        // anew after an advance, as it may be gone.
        p.advance(1 + c.seconds - 1e-6);
        ASSERT_NE(p.playback.groupOf(VehicleId{1}), nullptr);
        p.advance(1 + c.seconds + 1e-6);
        EXPECT_EQ(p.playback.groupOf(VehicleId{1}), nullptr);
        EXPECT_FALSE(p.playback.busy());
        EXPECT_EQ(p.playback.heldLocation(VehicleId{1}), std::nullopt);
    }
}

TEST(MovementPlaybackTest, AnUnchangedFacingSlidesAtOnce) {
    Playback p({ship(1, at(5, 5), 2)});
    p.queue(step({1}, at(5, 5), at(8, 5), 2));
    p.advance(1);
    // The slide began at 1, so 50.5 ms have passed and the pixel under way counts: 5.5 + 3 * 51 /
    // 150 puts x at 6.52.
    p.advance(1.0505);  // 51 pixels of 150
    MovingGroup const* group = p.playback.groupOf(VehicleId{1});
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->rotationSteps, 0);
    EXPECT_EQ(group->progress, 51);
    EXPECT_FLOAT_EQ(group->position().x, 5.5f + 3.0f * 51 / 150);
    EXPECT_EQ(p.playback.heldLocation(VehicleId{1}), at(5, 5));
}

TEST(MovementPlaybackTest, OneGroupAtATimeWaitsForTheEndAndAllAtOnceOnlyForTheSameVehicle) {
    // Ship 1 moves twice, ship 2 once; each slide takes 0.05 s.
    auto run = [](bool allAtOnce) {
        Playback p({ship(1, at(1, 1)), ship(2, at(1, 9))});
        p.allAtOnce = allAtOnce;
        p.queue(step({1}, at(1, 1), at(2, 1), 0));
        p.queue(step({1}, at(2, 1), at(3, 1), 0));
        p.queue(step({2}, at(1, 9), at(2, 9), 0));
        p.advance(1);
        return p;
    };

    Playback one = run(false);
    EXPECT_NE(one.playback.groupOf(VehicleId{1}), nullptr);
    EXPECT_EQ(one.playback.groupOf(VehicleId{2}), nullptr);
    // One advance has to get through several steps. Ship 2 starts at 1.10, where ship 1's moves
    // ended, rather than at the time of the call, so a slow frame does not stretch the sequence.
    one.advance(1.12);  // the second step ran from 1.05 to 1.10
    ASSERT_NE(one.playback.groupOf(VehicleId{2}), nullptr);
    EXPECT_DOUBLE_EQ(one.playback.groupOf(VehicleId{2})->start, 1.10);

    Playback all = run(true);
    ASSERT_NE(all.playback.groupOf(VehicleId{1}), nullptr);
    ASSERT_NE(all.playback.groupOf(VehicleId{2}), nullptr);
    EXPECT_EQ(all.playback.groupOf(VehicleId{1})->fromX, 1.5f);
    EXPECT_EQ(all.playback.groupOf(VehicleId{2})->start, 1);
    // Ship 1's second step waits for its first even in this mode; it starts at 1.05 from x 2.5,
    // and the held place moves on from (1,1) to (2,1).
    all.advance(1.06);
    ASSERT_NE(all.playback.groupOf(VehicleId{1}), nullptr);
    EXPECT_EQ(all.playback.groupOf(VehicleId{1})->fromX, 2.5f);
    EXPECT_DOUBLE_EQ(all.playback.groupOf(VehicleId{1})->start, 1.05);
    EXPECT_EQ(all.playback.heldLocation(VehicleId{1}), at(2, 1));
}

// The event sits between the two steps. One group at a time, it is reached when the first slide
// ends at 1.05; all at once, it waits for nothing and is there after the first advance.
TEST(MovementPlaybackTest, AnEventWaitsForTheStepBeforeItOnlyOneGroupAtATime) {
    for (bool const allAtOnce : {false, true}) {
        SCOPED_TRACE(allAtOnce);
        Playback p({ship(1, at(1, 1)), ship(2, at(1, 9))});
        p.allAtOnce = allAtOnce;
        p.queue(step({1}, at(1, 1), at(2, 1), 0));
        p.playback.enqueueEvent(7);
        p.queue(step({2}, at(1, 9), at(2, 9), 0));
        p.advance(1);
        std::vector<std::uint64_t> const first = p.playback.takeReachedEvents();
        if (allAtOnce) {
            EXPECT_EQ(first, std::vector<std::uint64_t>{7});
            continue;
        }
        EXPECT_TRUE(first.empty());
        p.advance(1.04);
        EXPECT_TRUE(p.playback.takeReachedEvents().empty());
        p.advance(1.06);
        EXPECT_EQ(p.playback.takeReachedEvents(), std::vector<std::uint64_t>{7});
        // The owner carries the event out before the next step starts.
        EXPECT_EQ(p.playback.groupOf(VehicleId{2}), nullptr);
        // The stop for the event costs no time: the step begins at 1.05, the end of the one
        // before, though this advance comes at 1.07.
        p.advance(1.07);
        ASSERT_NE(p.playback.groupOf(VehicleId{2}), nullptr);
        EXPECT_DOUBLE_EQ(p.playback.groupOf(VehicleId{2})->start, 1.05);
    }
}

// The explosion starts at 2 with frames of 0.1 s, so 0.05 s in gives frame 0 and 0.75 s gives
// frame 7. At 0.85 s no frame is valid, the boom has come by 0.9 s, and the entry stays until
// about 1.4 s. Neither speed 4 nor animation switched off changes these times.
TEST(MovementPlaybackTest, ADestroyedStepExplodesForItsOwnTimeWhateverTheSpeed) {
    for (bool const animate : {true, false}) {
        for (double const speed : {1.0, 4.0}) {
            SCOPED_TRACE(testing::Message() << animate << " " << speed);
            Playback p({ship(1, at(4, 4))});
            p.options.animate = animate;
            p.options.speed = speed;
            game::MovementStep lost = step({1}, at(4, 4), at(4, 4), 0);
            lost.minefield = true;
            lost.destroyedByMines = 1;
            p.queue(lost);
            p.advance(2);
            struct Moment {
                double at;
                bool valid;
                std::uint32_t frame;
                bool boom;
            };
            Moment const moments[] = {{2.05, true, 0, false}, {2.75, true, 7, false}, {2.85, false, 0, false},
                                      {2.9, false, 0, true},  {3.39, false, 0, false}};
            for (Moment const& m : moments) {
                p.advance(m.at);
                ASSERT_EQ(p.playback.explosions().size(), 1u) << m.at;
                ExplosionFrame const& frame = p.playback.explosions().front();
                EXPECT_EQ(frame.valid, m.valid) << m.at;
                EXPECT_EQ(frame.frame, m.frame) << m.at;
                EXPECT_TRUE(frame.secondRow);
                EXPECT_EQ(p.playback.takeBooms().size(), m.boom ? 1u : 0u) << m.at;
            }
            p.advance(3.41);
            EXPECT_TRUE(p.playback.explosions().empty());
            EXPECT_FALSE(p.playback.busy());
        }
    }
}

TEST(MovementPlaybackTest, AForeignJumpSlidesOnlyWhenOtherMovesAreAnimated) {
    for (bool const others : {true, false}) {
        SCOPED_TRACE(others);
        Playback p({ship(5, at(2, 2), 0, false)});
        p.options.animateOthers = others;
        p.options.delay = 0.1;
        // No step is queued: the playback has to notice the move by comparing the list with the
        // place it last saw.
        p.vehicles[0].location = at(4, 2);
        p.advance(1);
        MovingGroup const* group = p.playback.groupOf(VehicleId{5});
        if (!others) {
            EXPECT_EQ(group, nullptr);
            EXPECT_EQ(p.playback.heldLocation(VehicleId{5}), std::nullopt);
            continue;
        }
        ASSERT_NE(group, nullptr);
        // A move found this way waits twice the set delay, 0.2 s for 0.1, then slides 100 pixels
        // in 0.1 s. It ends at 1.3, between the two advances below.
        EXPECT_DOUBLE_EQ(group->delay, 0.2);
        EXPECT_EQ(group->moveSteps, 100);
        EXPECT_EQ(p.playback.heldLocation(VehicleId{5}), at(2, 2));
        p.advance(1.29);
        EXPECT_NE(p.playback.groupOf(VehicleId{5}), nullptr);
        p.advance(1.31);
        EXPECT_EQ(p.playback.groupOf(VehicleId{5}), nullptr);
        // The state already agrees: no second move is found.
        p.advance(1.4);
        EXPECT_FALSE(p.playback.busy());
    }
}

TEST(MovementPlaybackTest, ChangingTheShownSystemPutsSlidingShipsAtTheirEnds) {
    Playback p({ship(1, at(1, 1)), ship(2, at(1, 9))});
    p.allAtOnce = true;
    p.queue(step({1}, at(1, 1), at(6, 1), 2));
    p.queue(step({2}, at(1, 9), at(6, 9), 2));
    p.advance(1);
    ASSERT_EQ(p.playback.groups().size(), 2u);
    p.options.shownSystem = SystemId{8};
    p.advance(1.01);
    EXPECT_TRUE(p.playback.groups().empty());
    EXPECT_FALSE(p.playback.busy());
    EXPECT_EQ(p.playback.heldLocation(VehicleId{1}), std::nullopt);
}

// Tag 1 keeps the end place held after the move is over at 1.23, where an untagged step lets go.
// busy() is false by then, so it does not tell whether a place is still held; flushSettled
// releases it.
TEST(MovementPlaybackTest, ATaggedStepHoldsItsPlaceUntilNoCallRuns) {
    Playback p({ship(1, at(1, 1))});
    p.queue(step({1}, at(1, 1), at(2, 1), 2), true, 1);
    p.advance(1);
    p.advance(2);
    EXPECT_FALSE(p.playback.busy());
    EXPECT_EQ(p.playback.heldLocation(VehicleId{1}), at(2, 1));
    EXPECT_EQ(p.playback.heldFacing(VehicleId{1}), 2);
    p.playback.flushSettled();
    EXPECT_EQ(p.playback.heldLocation(VehicleId{1}), std::nullopt);
}

// finishAll comes while ship 1 moves and ship 2's step has not started. Both end, and event 3
// between them is reached without another advance.
TEST(MovementPlaybackTest, FinishAllEndsEverythingAndReachesEveryEvent) {
    Playback p({ship(1, at(1, 1)), ship(2, at(1, 9))});
    p.queue(step({1}, at(1, 1), at(2, 1), 0));
    p.playback.enqueueEvent(3);
    p.queue(step({2}, at(1, 9), at(2, 9), 0));
    p.advance(1);
    p.playback.finishAll();
    EXPECT_FALSE(p.playback.busy());
    EXPECT_TRUE(p.playback.groups().empty());
    EXPECT_EQ(p.playback.takeReachedEvents(), std::vector<std::uint64_t>{3});
    EXPECT_EQ(p.playback.heldLocation(VehicleId{2}), std::nullopt);
}

// Ship 9 is not in the vehicle list, so the playback has no known place for it. Its step is
// dropped and must not leave the queue busy.
TEST(MovementPlaybackTest, AVehicleNeverSeenIsNotShown) {
    Playback p({ship(1, at(1, 1))});
    p.queue(step({9}, at(1, 1), at(2, 1), 0));
    p.advance(1);
    EXPECT_EQ(p.playback.groupOf(VehicleId{9}), nullptr);
    EXPECT_EQ(p.playback.heldLocation(VehicleId{9}), std::nullopt);
    EXPECT_FALSE(p.playback.busy());
}

}  // namespace
}  // namespace vastrel::client::classic
