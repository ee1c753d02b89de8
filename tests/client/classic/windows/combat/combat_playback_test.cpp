// The playback over records written by hand: play order and turn table,
// seeks forth and back, the pieces through every kind of event, the frames
// of moves, shots and hits, fast mode and ticks, and damaged records that
// must change nothing and read nothing outside their lists.

#include "client/classic/windows/combat/combat_playback.h"

#include "record_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace vastrel::client::classic::test {
namespace {

using Frame = CombatPlayback::Frame;
using FrameKind = CombatPlayback::FrameKind;
using PieceState = CombatPlayback::PieceState;

// Plays small hand-made battle records through CombatPlayback and checks the order of events, the
// states of the pieces and the frames and seconds that each step takes. A test fills a
// BattleRecord, mostly starting from duel(), and hands it over through shared(). seek() applies
// events directly, while play() prepares the frames of the next event that has any and tick() goes
// through them, applying the event after its last frame. setOptions() changes which frames an
// event gets, even in the middle of playing.
constexpr std::int32_t kRed = 0;
// Both constants serve as an empire's number and as a piece's index, because duel() lists Red's
// ship first and Blue's second. A piece added by a test therefore has index 2.
constexpr std::int32_t kBlue = 1;
// Facings are radians clockwise from up: 0 is up, pi / 2 right, pi down and -pi / 2 left. Cell
// rows grow downwards.
constexpr float kPi = std::numbers::pi_v<float>;

// Red's ship at (2, 10) below Blue's at (2, 2): Red faces up, Blue down.
BattleRecord duel() {
    BattleRecord record;
    record.pieces = {piece(PieceKind::Vehicle, kRed, 2, 10), piece(PieceKind::Vehicle, kBlue, 2, 2)};
    return record;
}

int framesOf(std::vector<Frame> const& frames, FrameKind kind) {
    int counted = 0;
    for (Frame const& frame : frames) counted += frame.kind == kind ? 1 : 0;
    return counted;
}

// Ticks until the playing stops, at most `limit` ticks; how many it took.
int playToTheEnd(CombatPlayback& playback, float seconds, int limit = 1000000) {
    // The count includes the first tick after play(), which uses no time, so an event of 9 frames
    // takes 10 ticks. The limit keeps a playback that fails to stop from hanging the test.
    int ticks = 0;
    while (playback.playing() && ticks < limit) {
        playback.tick(seconds);
        ++ticks;
    }
    return ticks;
}

TEST(CombatPlaybackTimeline, ARecordWithoutEvents) {
    CombatPlayback playback(shared(duel()));
    EXPECT_EQ(playback.turnCount(), 0);
    // The table has two entries more than there are turns: one for turn 0, before the first event,
    // and a last one holding the number of events.
    EXPECT_EQ(playback.turnTable(), (std::vector<std::size_t>{0, 0}));
    EXPECT_EQ(playback.currentTurn(), 0);
    EXPECT_EQ(playback.turnStart(5), 0U);
    playback.play();
    // With nothing to play, play() does not start, and the tick after it must not move the
    // position.
    EXPECT_FALSE(playback.playing());
    playback.tick(1);
    EXPECT_EQ(playback.position(), 0U);
    // The bounds cover the visible pieces.
    EXPECT_EQ(playback.minX(), 2);
    // Both ships stand in column 2, so the least and largest x agree, while y runs from Blue's row
    // 2 to Red's row 10.
    EXPECT_EQ(playback.minY(), 2);
    EXPECT_EQ(playback.maxX(), 2);
    EXPECT_EQ(playback.maxY(), 10);

    // A null record is played like an empty one, without pieces and with bounds of 0.
    CombatPlayback none(nullptr);
    EXPECT_EQ(none.turnTable(), (std::vector<std::size_t>{0, 0}));
    EXPECT_TRUE(none.states().empty());
    EXPECT_EQ(none.maxX(), 0);
}

TEST(CombatPlaybackTimeline, EventsArePlayedByTurnInRecordedOrderWithinOne) {
    BattleRecord record = duel();
    record.events = {
        event(EventKind::Move, 3, kRed, kRed, {2, 9}),   // turn 2 of the battle
        event(EventKind::Move, 2, kBlue, kBlue, {2, 3}),  // turn 1
        event(EventKind::Move, 5, kRed, kRed, {2, 8}),   // turn 4; turn 3 is empty
        event(EventKind::Move, 2, kRed, kRed, {3, 10}),  // turn 1
        event(EventKind::Move, 3, kBlue, kBlue, {2, 4}),  // turn 2
    };
    CombatPlayback playback(shared(record));
    // Sorted by turn and stable within it: events 1 and 3 of turn 1, then 0 and 4 of turn 2, then
    // 2 of turn 4.
    EXPECT_EQ(playback.playOrder(), (std::vector<std::size_t>{1, 3, 0, 4, 2}));
    EXPECT_EQ(playback.turnCount(), 4);
    // Entry t is the position where turn t starts. The lowest recorded number, 2, counts as turn
    // 1. Turn 2 starts after two events and turn 4 after four; the empty turn 3 shares turn 4's
    // start, and 5 is the end.
    EXPECT_EQ(playback.turnTable(), (std::vector<std::size_t>{0, 0, 2, 4, 4, 5}));
    // Turns outside the table are held to its ends.
    EXPECT_EQ(playback.turnStart(-3), 0U);
    EXPECT_EQ(playback.turnStart(99), 5U);

    // Position 2 means that two events have been applied, here Blue's to (2, 3) and Red's to (3,
    // 10). The current turn is that of the last event applied, although turn 2 starts at this
    // position.
    playback.seek(2);
    EXPECT_EQ(playback.currentTurn(), 1);
    EXPECT_EQ(playback.states()[kRed].x, 3);
    EXPECT_EQ(playback.states()[kBlue].y, 3);
    playback.seek(5);
    EXPECT_EQ(playback.currentTurn(), 4);
    EXPECT_EQ(playback.states()[kRed].x, 2);
    EXPECT_EQ(playback.states()[kRed].y, 8);
    // Red went from (3, 10) to (2, 9) and on to (2, 8), so the previous cell is the one before the
    // last move.
    EXPECT_EQ(playback.states()[kRed].prevY, 9);
    playback.seek(99);
    EXPECT_EQ(playback.position(), 5U);
    // Bounds take in every cell moved to.
    EXPECT_EQ(playback.maxX(), 3);
}

TEST(CombatPlaybackTimeline, ASeekBackGivesTheStatesOfASeekThereDirectly) {
    // Seeded random battles of moves, shots, hits, launches and losses.
    std::mt19937 random(341);
    // The fixed seed repeats the same battles in every run. Taking the remainder of the
    // generator's own numbers, whose sequence the C++ standard fixes, also keeps them equal
    // between standard libraries.
    for (int round = 0; round < 20; ++round) {
        BattleRecord record;
        for (int i = 0; i < 6; ++i) {
            std::uint8_t const kind = i == 5 ? PieceKind::UnitGroup : PieceKind::Vehicle;
            record.pieces.push_back(piece(kind, i % 2, static_cast<std::int16_t>(i * 2), 5, 10));
        }
        for (int e = 0; e < 80; ++e) {
            auto const kind = static_cast<std::uint8_t>(random() % EventKind::Count);
            // The turns are drawn in no order, so the order of play differs from the recorded one.
            auto const turn = static_cast<std::uint8_t>(1 + random() % 6);
            auto const actor = static_cast<std::int32_t>(random() % 6);
            // Targets go up to 6, one past the last of the six pieces, so some events have no
            // valid target. Actors stay valid.
            auto const target = static_cast<std::int32_t>(random() % 7);
            EventAt const at{static_cast<std::int16_t>(random() % 20), static_cast<std::int16_t>(random() % 20)};
            record.events.push_back(event(kind, turn, actor, target, at, static_cast<std::int32_t>(random() % 5)));
        }
        std::shared_ptr<BattleRecord const> const made = shared(record);
        CombatPlayback walked(made);
        // Starting from the end makes the following seeks go back as well as forth, while the
        // fresh playback beside it goes forward alone.
        walked.seek(made->events.size());
        for (int step = 0; step < 10; ++step) {
            // The remainder is taken of one more than the number of events, so that the end itself
            // can be drawn.
            auto const n = static_cast<std::size_t>(random() % (made->events.size() + 1));
            walked.seek(n);
            CombatPlayback direct(made);
            direct.seek(n);
            ASSERT_EQ(walked.states(), direct.states()) << "round " << round << ", seek " << n;
            ASSERT_EQ(walked.position(), n);
        }
        walked.rewind();
        EXPECT_EQ(walked.states(), walked.initialStates());
    }
}

TEST(CombatPlaybackTimeline, NextAndPreviousTurn) {
    BattleRecord record = duel();
    record.events = {
        event(EventKind::Move, 1, kRed, kRed, {2, 9}),
        event(EventKind::Move, 1, kBlue, kBlue, {2, 3}),
        event(EventKind::Move, 2, kRed, kRed, {2, 8}),
        event(EventKind::Move, 3, kRed, kRed, {2, 7}),
    };
    CombatPlayback playback(shared(record));
    // The turns start at 0, 2 and 3 and the events end at 4; these are the positions the steps
    // below stop at.
    playback.nextTurn();
    EXPECT_EQ(playback.position(), 2U) << "the end of combat turn 1";
    playback.nextTurn();
    EXPECT_EQ(playback.position(), 3U);
    playback.nextTurn();
    playback.nextTurn();
    EXPECT_EQ(playback.position(), 4U) << "nothing beyond the last turn";
    // From the end this goes to the start of the last turn, and from inside a turn to that turn's
    // own start.
    playback.previousTurn();
    EXPECT_EQ(playback.position(), 3U);
    playback.seek(1);  // inside combat turn 1
    playback.previousTurn();
    EXPECT_EQ(playback.position(), 0U);
    playback.seekTurnEnd(2);
    EXPECT_EQ(playback.position(), 3U);
    // A turn beyond the last gives the end of the record, and a negative one its beginning.
    playback.seekTurnEnd(40);
    EXPECT_EQ(playback.position(), 4U);
    playback.seekTurnEnd(-1);
    EXPECT_EQ(playback.position(), 0U);
}

TEST(CombatPlaybackPieces, MovesTurnAndCost9TurnFramesPer45DegreesAnd36MoveFramesPerCell) {
    BattleRecord record = duel();
    // The first move ends where it began; the second goes three cells to the right.
    record.events = {event(EventKind::Move, 1, kRed, kRed, {2, 10}), event(EventKind::Move, 1, kRed, kRed, {5, 10})};
    CombatPlayback playback(shared(record));
    EXPECT_FLOAT_EQ(playback.states()[kRed].facing, 0);
    EXPECT_FLOAT_EQ(playback.states()[kBlue].facing, kPi);

    playback.play();
    // The move to its own cell had no frames and was passed at once.
    EXPECT_EQ(playback.position(), 1U);
    // The state still shows the ship before its move: it changes when the event's frames have run
    // out.
    EXPECT_FLOAT_EQ(playback.states()[kRed].facing, 0);
    EXPECT_EQ(playback.states()[kRed].x, 2);
    std::vector<Frame> const& frames = playback.frames();
    // From up to right is 90 degrees, 2 times 9 frames. Three cells at 36 frames give 108,
    // together 126.
    EXPECT_EQ(framesOf(frames, FrameKind::Turn), 18);
    EXPECT_EQ(framesOf(frames, FrameKind::Move), 108);
    ASSERT_EQ(frames.size(), 126U);
    EXPECT_EQ(frames[0], (Frame{FrameKind::Turn, 0, 18, 0.016F}));
    // A frame holds its kind, its index within that kind's run, the length of the run and its
    // seconds, so the index starts again at 0 with the first Move frame.
    EXPECT_EQ(frames[18], (Frame{FrameKind::Move, 0, 108, 0.016F}));
    EXPECT_NEAR(playback.eventSeconds(1), 126 * 0.016F, 1e-4);

    playToTheEnd(playback, 0.016F);
    EXPECT_EQ(playback.position(), 2U);
    EXPECT_NEAR(playback.states()[kRed].facing, kPi / 2, 1e-6);
    EXPECT_EQ(playback.states()[kRed].prevX, 2);

    // Without animation a move is one Jump frame; with cells out of sight
    // it has none.
    CombatPlaybackOptions jumps;
    // The one Jump frame lasts 0.112 seconds and replaces the Turn frames too.
    jumps.animateMovement = false;
    CombatPlayback jumping(shared(record));
    jumping.setOptions(std::move(jumps));
    jumping.play();
    EXPECT_EQ(jumping.frames(), (std::vector<Frame>{{FrameKind::Jump, 0, 1, 0.112F}}));
    CombatPlaybackOptions hidden;
    // The start at x 2 can be seen but the end at x 5 cannot. Both events then pass within play(),
    // which ends at position 2 without having waited for a tick.
    hidden.cellVisible = [](int x, int) { return x < 4; };
    CombatPlayback unseen(shared(record));
    unseen.setOptions(std::move(hidden));
    unseen.play();
    EXPECT_FALSE(unseen.playing());
    EXPECT_EQ(unseen.position(), 2U);
}

TEST(CombatPlaybackPieces, ShotsHitsAndTheirFrames) {
    BattleRecord record = duel();
    BattleRecord::Event fire = event(EventKind::Fire, 1, kRed, kBlue);
    fire.component = 1;
    BattleRecord::Event hit = event(EventKind::Hit, 1, kRed, kBlue, {}, 30);
    // value1 tells the two hits apart: set, the hit gets 9 timed frames; left at 0, it gets the
    // shield flash.
    hit.value1 = 1;
    BattleRecord::Event stopped = event(EventKind::Hit, 1, kRed, kBlue, {}, 5);
    record.events = {fire, hit, stopped, event(EventKind::Fire, 1, kRed, kBlue),
                     event(EventKind::Miss, 2, kRed, kBlue)};
    CombatPlayback playback(shared(record));
    // A shot's outcome is looked for after it within the same turn, here the hit at index 1.
    EXPECT_EQ(playback.shotOutcome(0), std::optional<std::size_t>{1});
    EXPECT_EQ(playback.shotOutcome(3), std::nullopt) << "its miss is of another turn";
    EXPECT_EQ(playback.shotOutcome(1), std::nullopt) << "not a Fire";
    EXPECT_TRUE(playback.shotHasFire(1));
    // The second hit is traced back past the first one to the Fire at index 0.
    EXPECT_TRUE(playback.shotHasFire(2));
    EXPECT_FALSE(playback.shotHasFire(4));
    EXPECT_FALSE(playback.shotHasFire(0));

    // A projectile over 8 cells; a beam; a seeker weapon's shot has none.
    EXPECT_NEAR(playback.eventSeconds(0), 72 * 0.016F, 1e-4);
    CombatPlaybackOptions beams;
    // The weapon lists are indexed by the event's component, which is 1 for this shot.
    beams.beamWeapon = {false, true};
    playback.setOptions(std::move(beams));
    // The beam takes 96 frames, 1.536 seconds, against the projectile's 72 frames or 1.152
    // seconds, 9 for each of the 8 cells.
    EXPECT_NEAR(playback.eventSeconds(0), 96 * 0.016F, 1e-4);
    CombatPlaybackOptions seekers;
    seekers.seekerWeapon = {false, true};
    seekers.seekerPause = true;
    playback.setOptions(std::move(seekers));
    EXPECT_EQ(playback.eventSeconds(0), 0);
    EXPECT_NEAR(playback.eventSeconds(1), 9 * 0.112F, 1e-5) << "no pause after a ship's hit";
    EXPECT_EQ(playback.eventSeconds(2), 0) << "the shield flash lasts no time";

    playback.seek(5);
    // Both Fire events count, the one without an outcome too. The damage is 30 + 5, so the stopped
    // hit adds its share.
    EXPECT_EQ(playback.states()[kRed].shots, 2);
    EXPECT_EQ(playback.states()[kBlue].damage, 35);
}

TEST(CombatPlaybackPieces, DestroyedColoniesStayWithoutOwnerAndDestroyedShipsAreGoneForGood) {
    BattleRecord record = duel();
    record.pieces.push_back(piece(PieceKind::Planet, kBlue, 6, 2));
    // The three events after the ship's loss would each move or show a piece that still existed;
    // none of them may bring this one back.
    record.events = {event(EventKind::Destroyed, 1, 2, 2), event(EventKind::Destroyed, 1, kBlue, kRed),
                     event(EventKind::Move, 2, kBlue, kBlue, {3, 3}), event(EventKind::CloseOn, 2, kBlue, kRed, {3, 4}),
                     event(EventKind::Launch, 2, kBlue, kRed, {3, 5})};
    CombatPlayback playback(shared(record));
    EXPECT_EQ(playback.states()[2].size, 4);
    playback.seek(5);
    PieceState const& colony = playback.states()[2];
    // The planet outlives its colony: it stays in sight and loses its owner.
    EXPECT_TRUE(colony.visible);
    EXPECT_TRUE(colony.unowned);
    EXPECT_EQ(colony.owner, -1);
    EXPECT_FALSE(colony.gone);
    PieceState const& ship = playback.states()[kBlue];
    EXPECT_FALSE(ship.visible);
    EXPECT_TRUE(ship.gone);
}

TEST(CombatPlaybackPieces, RecoveredGroupsHideAndShowAgainWhereLaunched) {
    BattleRecord record = duel();
    record.pieces.push_back(piece(PieceKind::UnitGroup, kRed, 2, 10, 3));
    // Of the 3 units one is lost and two are recovered, leaving 0 until the launch puts 2 out
    // again.
    record.events = {event(EventKind::LoseUnits, 1, 2, 2, {}, 1), event(EventKind::Recover, 1, 2, kRed, {}, 2),
                     event(EventKind::Launch, 2, 2, kRed, {4, 8}, 2)};
    CombatPlayback playback(shared(record));
    // The starting state takes the later Launch into account, although the record gives the group
    // a cell of its own.
    EXPECT_FALSE(playback.states()[2].visible) << "a group launched later starts aboard";
    playback.seek(1);
    EXPECT_EQ(playback.states()[2].count, 2);
    playback.seek(2);
    EXPECT_EQ(playback.states()[2].count, 0);
    EXPECT_FALSE(playback.states()[2].visible);
    // A count of 0 after a recovery hides the group without marking it gone; a gone piece could
    // not be launched again.
    EXPECT_FALSE(playback.states()[2].gone);
    playback.seek(3);
    PieceState const& group = playback.states()[2];
    EXPECT_TRUE(group.visible);
    EXPECT_EQ(group.x, 4);
    EXPECT_EQ(group.y, 8);
    // The previous cell is the launch cell as well, so the group does not seem to come from (2,
    // 10). Its facing is taken from Red's ship, which launches it.
    EXPECT_EQ(group.prevX, 4);
    EXPECT_FLOAT_EQ(group.facing, playback.states()[kRed].facing);
}

TEST(CombatPlaybackPieces, ASeekerAppearsAtItsFirstCloseOnCellFacingItsTarget) {
    BattleRecord record = duel();
    record.pieces.push_back(piece(PieceKind::Seeker, kBlue, 0, 0));
    // The first cell is where the seeker appears; the second closing is the first real movement,
    // two cells at 36 frames.
    record.events = {event(EventKind::CloseOn, 1, 2, kRed, {6, 10}), event(EventKind::CloseOn, 2, 2, kRed, {4, 10})};
    CombatPlayback playback(shared(record));
    EXPECT_FALSE(playback.states()[2].visible);
    playback.play();
    // Its first closing shows it at once: nothing to animate.
    EXPECT_EQ(playback.position(), 1U);
    PieceState const& seeker = playback.states()[2];
    EXPECT_TRUE(seeker.visible);
    EXPECT_EQ(seeker.x, 6);
    EXPECT_EQ(seeker.y, 10);
    EXPECT_NEAR(seeker.facing, -kPi / 2, 1e-6) << "towards Red, left of it";
    EXPECT_EQ(framesOf(playback.frames(), FrameKind::Move), 72);
    EXPECT_EQ(framesOf(playback.frames(), FrameKind::Turn), 0) << "closing has no Turn frames";
}

TEST(CombatPlaybackTicks, FastModeFramesLastNoTimeButEachTakesATick) {
    BattleRecord record = duel();
    BattleRecord::Event stopped = event(EventKind::Hit, 1, kRed, kBlue, {}, 5);
    record.events = {event(EventKind::Fire, 1, kRed, kBlue), stopped};
    CombatPlaybackOptions fast;
    fast.fast = true;
    CombatPlayback playback(shared(record));
    playback.setOptions(std::move(fast));
    playback.play();
    // The target is 8 cells away, so 48 frames.
    ASSERT_EQ(playback.frames().size(), 48U) << "6 frames a cell in fast mode";
    for (Frame const& frame : playback.frames()) EXPECT_EQ(frame.seconds, 0);
    playback.tick(0);
    EXPECT_EQ(playback.frameIndex(), 0U) << "the first tick after play counts no time";
    // One tick starts the event, 47 lead to the last frame and one more ends it: 49 ticks, even
    // though no time passes.
    for (std::size_t i = 1; i < 48; ++i) {
        playback.tick(0);
        ASSERT_EQ(playback.frameIndex(), i);
    }
    playback.tick(0);
    // The shot is applied; the stopped hit has no Shield frame and passes.
    EXPECT_EQ(playback.position(), 2U);
    EXPECT_FALSE(playback.playing());

    // At normal speed the shield flash is one frame of no time.
    CombatPlayback normal(shared(record));
    // Skips the Fire, so that play() prepares the hit's frames.
    normal.seek(1);
    normal.play();
    EXPECT_EQ(normal.frames(), (std::vector<Frame>{{FrameKind::Shield, 0, 1, 0}}));
}

TEST(CombatPlaybackTicks, FramesWaitForTheirSecondsAndDropLeftOverTime) {
    BattleRecord record = duel();
    BattleRecord::Event hit = event(EventKind::Hit, 1, kRed, kBlue, {}, 5);
    hit.value1 = 1;
    record.events = {hit};
    CombatPlayback playback(shared(record));
    playback.play();
    playback.tick(5);  // no time on the first tick
    EXPECT_EQ(playback.frameIndex(), 0U);
    playback.tick(0.1F);
    EXPECT_EQ(playback.frameIndex(), 0U);
    // The two ticks add up to 0.2 seconds, past the frame's 0.112. What is left does not carry on
    // into further frames.
    playback.tick(0.1F);
    EXPECT_EQ(playback.frameIndex(), 1U);
    playback.tick(1);  // one frame a tick, however long
    EXPECT_EQ(playback.frameIndex(), 2U);
    playback.stop();
    // A stopped playback keeps its frame and ignores ticks.
    playback.tick(1);
    EXPECT_EQ(playback.frameIndex(), 2U);
    playback.play();
    EXPECT_EQ(playback.frameIndex(), 0U) << "play prepares the frames afresh";
    // The hit's 9 frames and the first tick without time make 10.
    EXPECT_EQ(playToTheEnd(playback, 1), 10);
    EXPECT_EQ(playback.position(), 1U);
    playback.play();
    EXPECT_TRUE(playback.playing()) << "play at the end starts again";
    EXPECT_EQ(playback.position(), 0U);
}

// A record that must read nothing outside its lists: what it does to the
// pieces (nothing for most), checked under the sanitizers too.
struct DamagedRecord {
    std::string name;
    BattleRecord::Event event;
    std::function<void(std::vector<PieceState>&)> change;  // none: nothing changes
};

// Works on its own copy, so that an event can be changed inside the list of cases.
BattleRecord::Event withComponent(BattleRecord::Event made, std::int32_t component) {
    made.component = component;
    return made;
}

TEST(CombatPlaybackDamagedRecords, InvalidActorsTargetsAndComponentsChangeNothing) {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    // The pieces are Red's ship 0, Blue's ship 1 and the group 2, so index 3 is the first past the
    // end.
    std::vector<DamagedRecord> const cases = {
        {"move of no piece", event(EventKind::Move, 1, -1, -1, {4, 4}), {}},
        {"move of the piece past the last", event(EventKind::Move, 1, 3, 3, {4, 4}), {}},
        {"move of the largest index", event(EventKind::Move, 1, kMost, kMost, {4, 4}), {}},
        {"move of the least index", event(EventKind::Move, 1, kLeast, kLeast, {4, 4}), {}},
        {"unknown kind", event(EventKind::Count, 1, kRed, kBlue, {4, 4}, 9), {}},
        {"largest kind", event(255, 1, kRed, kBlue, {4, 4}, 9), {}},
        {"hit of no target", event(EventKind::Hit, 1, kRed, -7, {}, 50), {}},
        {"hit past the last target", event(EventKind::Hit, 1, kRed, 3, {}, 50), {}},
        {"negative damage", event(EventKind::Hit, 1, kRed, kBlue, {}, kLeast), {}},
        {"launch of a ship", event(EventKind::Launch, 1, kRed, kBlue, {7, 7}), {}},
        {"capture by no piece", event(EventKind::Captured, 1, kRed, kMost),
         [](std::vector<PieceState>& s) { s[kRed].captured = true; }},
        {"capture by itself", event(EventKind::Captured, 1, kRed, kRed),
         [](std::vector<PieceState>& s) { s[kRed].captured = true; }},
        {"negative losses", event(EventKind::LoseUnits, 1, kRed, kRed, {}, kLeast), {}},
        {"negative recovery", event(EventKind::Recover, 1, 2, kRed, {}, -5), {}},
        {"fire at no target", withComponent(event(EventKind::Fire, 1, kRed, -1), kMost),
         [](std::vector<PieceState>& s) { s[kRed].shots = 1; }},
        {"fire of a negative component", withComponent(event(EventKind::Fire, 1, kRed, kBlue), kLeast),
         [](std::vector<PieceState>& s) { s[kRed].shots = 1; }},
        {"closing on no target", event(EventKind::CloseOn, 1, 2, kMost, {2, 10}),
         [](std::vector<PieceState>& s) {
             // The second closing starts where the first ended.
             s[2].prevY = 10;
             // The group goes from (2, 4) down to (2, 10). Without a target to face it faces along
             // its way, which is pi.
             s[2].y = 10;
             s[2].facing = std::numbers::pi_v<float>;
         }},
    };
    for (DamagedRecord const& each : cases) {
        SCOPED_TRACE(each.name);
        BattleRecord record = duel();
        record.pieces.push_back(piece(PieceKind::UnitGroup, kRed, 2, 4, 2));
        // Twice, and once more in a later turn with the largest cells.
        BattleRecord::Event far = each.event;
        far.combat_turn = 255;
        far.x = std::numeric_limits<std::int16_t>::min();
        far.y = std::numeric_limits<std::int16_t>::max();
        // Applying the event twice also shows whether a repeat changes anything more.
        record.events = {each.event, each.event};
        std::shared_ptr<BattleRecord const> const made = shared(record);
        CombatPlayback playback(made);
        std::vector<PieceState> expected = playback.initialStates();
        if (each.change) {
            each.change(expected);
            // The change describes one shot, but the record holds the Fire twice. The other
            // changes give the same result when repeated.
            if (each.event.kind == EventKind::Fire) expected[kRed].shots = 2;
        }
        playback.seek(2);
        EXPECT_EQ(playback.states(), expected);
        // Index 2 is already past the last event, so these calls are also tried with an event that
        // does not exist.
        for (std::size_t n = 0; n <= 2; ++n) {
            EXPECT_GE(playback.eventSeconds(n), 0);
            (void)playback.shotOutcome(n);
            (void)playback.shotHasFire(n);
        }
        playback.play();
        playToTheEnd(playback, 1);
        EXPECT_EQ(playback.position(), 2U);

        BattleRecord later = record;
        later.events.push_back(far);
        CombatPlayback farther(shared(later));
        farther.play();
        CombatPlaybackOptions fast;
        fast.fast = true;
        // Changing to fast mode during play rebuilds the current frames. They then last no time,
        // so ticks of 0 seconds are enough to reach the end.
        farther.setOptions(std::move(fast));
        playToTheEnd(farther, 0);
        farther.seek(0);
        // Going back and seeking forward again applies the event with the extreme cells without
        // any frames.
        farther.seek(3);
        EXPECT_EQ(farther.turnCount(), 255);
    }

    // Damage and shots are held at the largest count.
    BattleRecord record = duel();
    // Three times the largest value would overflow a signed sum, so the total has to be held
    // there.
    record.events.assign(3, event(EventKind::Hit, 1, kRed, kBlue, {}, kMost));
    CombatPlayback playback(shared(record));
    playback.seek(3);
    EXPECT_EQ(playback.states()[kBlue].damage, kMost);
}

TEST(CombatPlaybackOptionsChange, NewOptionsRebuildTheFramesOfTheEventPlayed) {
    BattleRecord record = duel();
    record.events = {event(EventKind::Move, 1, kRed, kRed, {2, 7}), event(EventKind::Move, 1, kRed, kRed, {2, 6})};
    CombatPlayback playback(shared(record));
    playback.play();
    // Red already faces up, so three cells give 108 Move frames and no Turn frames.
    ASSERT_EQ(playback.frames().size(), 108U);
    for (int i = 0; i < 60; ++i) playback.tick(0.016F);
    // The first of the 60 ticks uses no time, and the other 59 go one frame each.
    EXPECT_EQ(playback.frameIndex(), 59U);
    CombatPlaybackOptions jumps;
    jumps.animateMovement = false;
    playback.setOptions(std::move(jumps));
    EXPECT_EQ(playback.frames().size(), 1U);
    EXPECT_EQ(playback.frameIndex(), 0U) << "held to the new last frame";
    CombatPlaybackOptions hidden;
    // Neither move has frames any more, so setOptions() itself passes both events and ends the
    // playing.
    hidden.cellVisible = [](int, int) { return false; };
    playback.setOptions(std::move(hidden));
    EXPECT_FALSE(playback.playing()) << "nothing left to animate";
    EXPECT_EQ(playback.position(), 2U);
}

TEST(CombatPlaybackOptionsChange, AMovedPlaybackKeepsItsOptionsAndRecord) {
    BattleRecord record = duel();
    record.events = {event(EventKind::Move, 1, kRed, kRed, {2, 7})};
    CombatPlayback playback(shared(record));
    int asked = 0;
    CombatPlaybackOptions counting;
    counting.cellVisible = [&asked](int, int) {
        ++asked;
        return true;
    };
    playback.setOptions(std::move(counting));
    CombatPlayback moved(std::move(playback));
    // Starts without a record, so the event found at the end must have come with the assignment.
    CombatPlayback target(nullptr);
    target = std::move(moved);
    target.play();
    // One move of three cells asks twice in all, not once per cell. Any count above 0 shows that
    // the function survived both the move construction and the assignment.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(target.record().events.size(), 1U);
}

}  // namespace
}  // namespace vastrel::client::classic::test
