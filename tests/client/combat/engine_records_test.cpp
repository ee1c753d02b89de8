// The playback over records the battle engine writes: simulated battles
// played to the end, every event kind in them with the frames the playback
// gives it, and playbacks kept up with a live battle and the last turn's
// battles by copies of their own.

#include "client/combat/record_source.h"

#include "../../game/battle/window_play.h"
#include "../../game/simulator/simulator_fixture.h"

#include "game/battle/tactical_battle.h"
#include "game/simulator/simulation.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::BattleRecord;
using game::combat::TacticalBattle;
using game::combat::TacticalOrder;
using Kind = BattleRecord::EventKind;
using FrameKind = CombatPlayback::FrameKind;

// The frame kinds an event of each kind may be shown with; a kind missing
// here is one the playback does not know.
std::map<std::uint8_t, std::set<FrameKind>> const kFramesByKind = {
    {Kind::Move, {FrameKind::Turn, FrameKind::Move}},
    {Kind::Fire, {FrameKind::Projectile, FrameKind::BeamOut, FrameKind::BeamIn}},
    {Kind::Hit, {FrameKind::Explosion, FrameKind::AfterBlast, FrameKind::SeekerPause, FrameKind::Shield}},
    {Kind::Miss, {}},
    {Kind::Destroyed, {}},
    {Kind::Captured, {}},
    {Kind::Launch, {}},
    {Kind::CloseOn, {FrameKind::Move}},
    {Kind::LoseUnits, {}},
    {Kind::Board, {}},
    {Kind::Recover, {}},
};

// Adds to the simulator fixture a checked way to build a simulation and one battle varied enough
// to write many kinds of event.
struct EngineRecords : game::simtest::SimulatorTest {
    game::combat::Simulation build(game::combat::SimulatorSetup const& setup) const {
        // An empty text means the setup has no problem. This is an EXPECT because a fatal
        // assertion cannot be used in a function that returns a value.
        EXPECT_EQ(game::combat::checkSimulatorSetup(rules, state, setup), "");
        return game::combat::buildSimulation(rules, state, setup);
    }

    // Two warships, a base and fighters against seeker-armed raiders.
    game::combat::SimulatorSetup brawl() const {
        // The duel is the starting point; the items pushed here join the ones it already has, with
        // 0 and 1 naming the side.
        game::combat::SimulatorSetup setup = duel();
        setup.items.push_back(ships(redFighter, 0, 4));
        setup.items.push_back(ships(redBase, 0));
        setup.items.push_back(ships(redShip, 0));
        setup.items.push_back(ships(blueShip, 1));
        setup.items.push_back(ships(blueShip, 1));
        return setup;
    }
};

TEST_F(EngineRecords, EveryKindTheEngineWritesHasTheFramesOfItsKind) {
    TacticalBattle battle = game::combat::startSimulatedBattle(rules, build(brawl()), false);
    // With false the battle is played through by finish alone; the live test below passes true and
    // finds that orders are wanted.
    battle.finish();
    std::shared_ptr<BattleRecord const> const record = recordCopy(battle.currentStep());
    ASSERT_GT(record->events.size(), 10U);

    CombatPlayback playback(record);
    playback.setOptions(makeCombatPlaybackOptions(rules, false, true));
    // The two maps are kept apart on purpose: seen holds what the playback showed, written what
    // the engine recorded, and the loop below compares them kind by kind.
    std::map<std::uint8_t, std::set<FrameKind>> seen;
    std::map<std::uint8_t, int> written;
    playback.play();
    int ticks = 0;
    // The limit turns a playback that never ends into a failed position check instead of a hang.
    // At 0.016 seconds a tick it allows 32,000 seconds of playback.
    while (playback.playing() && ticks < 2000000) {
        // The frame is read before the tick, while position and frameIndex still speak of the same
        // event. With no frames there is nothing to index, so that round just ticks on.
        if (!playback.frames().empty()) {
            BattleRecord::Event const& played = *playback.eventAt(playback.position());
            seen[played.kind].insert(playback.frames()[playback.frameIndex()].kind);
        }
        playback.tick(0.016F);
        ++ticks;
    }
    // The end position is one past the last event, so reaching it means no event was left
    // unplayed.
    EXPECT_EQ(playback.position(), record->events.size());
    for (BattleRecord::Event const& event : record->events) ++written[event.kind];
    for (auto const& [kind, count] : written) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The lookup must succeed before its result is used, hence the fatal assertion. A kind
        // with an empty set, such as Miss, fails on any frame at all.
        auto const known = kFramesByKind.find(kind);
        ASSERT_NE(known, kFramesByKind.end()) << "a kind the playback does not know";
        // For a kind that was never shown, seen[kind] makes an empty set and the loop has nothing
        // to check.
        for (FrameKind frame : seen[kind]) EXPECT_TRUE(known->second.contains(frame));
    }
    // The loop above passes over kinds the battle did not write, so these lines make sure the main
    // ones were there. A shot may end either way, so a hit or a miss will do.
    EXPECT_TRUE(written.contains(Kind::Move));
    EXPECT_TRUE(written.contains(Kind::Fire));
    EXPECT_TRUE(written.contains(Kind::Hit) || written.contains(Kind::Miss));
    EXPECT_FALSE(seen[Kind::Move].empty());

    // Seeking through the battle gives the states playing it gave.
    CombatPlayback sought(record);
    // This playback is never ticked; it jumps straight to the end and must arrive at the same
    // states.
    sought.seek(record->events.size());
    EXPECT_EQ(sought.states(), playback.states());
    EXPECT_EQ(sought.currentTurn(), sought.turnCount());
    for (std::size_t n = 0; n < record->events.size(); ++n) {
        // An event without an outcome gives an empty optional and is skipped. Where there is one,
        // the link is checked from both ends: the event is a Fire, and the outcome knows it has a
        // fire.
        std::optional<std::size_t> const outcome = sought.shotOutcome(n);
        if (outcome) {
            EXPECT_EQ(sought.eventAt(n)->kind, Kind::Fire);
            EXPECT_TRUE(sought.shotHasFire(*outcome));
        }
    }
}

TEST_F(EngineRecords, ALiveBattleGivenAnOrderGetsANewCopyAndTheOldOneStaysReadable) {
    game::combat::SimulatorSetup setup = duel();
    game::combat::Simulation simulation = build(setup);
    // The empires are read here because the simulation is moved into the battle just below.
    game::EmpireId const player = simulation.sideEmpires[0];
    game::EmpireId const enemy = simulation.sideEmpires[1];
    TacticalBattle battle = game::combat::startSimulatedBattle(rules, std::move(simulation), true);
    ASSERT_TRUE(battle.ordersWanted());

    std::optional<SourcedPlayback> held;
    // The result tells whether held was given a new playback: true for the first call, false when
    // the battle has not moved since.
    EXPECT_TRUE(followLiveBattle(held, battle));
    EXPECT_FALSE(followLiveBattle(held, battle)) << "nothing moved on";
    // This shared pointer keeps the first copy alive after held has gone on to a newer one.
    std::shared_ptr<BattleRecord const> const old = held->playback.sharedRecord();
    std::size_t const eventsBefore = old->events.size();
    EXPECT_NE(old.get(), &battle.currentStep()) << "a copy of its own";

    // One round is enough to add events, so the next call has to replace the copy.
    game::battletest::playSomeRounds(battle, player, enemy, 1);
    EXPECT_TRUE(followLiveBattle(held, battle));
    EXPECT_NE(held->playback.sharedRecord(), old);
    EXPECT_EQ(held->playback.eventCount(), battle.currentStep().events.size());
    EXPECT_GT(held->playback.eventCount(), eventsBefore);
    // The first copy is the battle as it was, still whole.
    ASSERT_EQ(old->events.size(), eventsBefore);
    // Reading through the old events shows they were neither freed nor overwritten when the newer
    // copy was made.
    for (BattleRecord::Event const& event : old->events) EXPECT_LT(event.kind, Kind::Count);

    battle.finish();
    EXPECT_TRUE(followLiveBattle(held, battle)) << "finished, it is the state's record";
    // After the finish the playback is compared with the last record in the battle's state, no
    // longer with the current step.
    EXPECT_EQ(held->playback.record(), battle.state().battles.back());
}

TEST_F(EngineRecords, ALastTurnBattleIsFollowedByIndexAndTurn) {
    TacticalBattle battle = game::combat::startSimulatedBattle(rules, build(duel()), false);
    battle.finish();
    // A state of its own, so that the test can replace its battle list without touching the
    // battle.
    game::GameState replayed = battle.state();
    ASSERT_FALSE(replayed.battles.empty());

    std::optional<SourcedPlayback> held;
    EXPECT_TRUE(followReplay(held, replayed, 0));
    EXPECT_FALSE(followReplay(held, replayed, 0));
    std::shared_ptr<BattleRecord const> const old = held->playback.sharedRecord();

    // The next turn replaces the list; the copy does not go with it.
    replayed.battles = {BattleRecord{}};
    // The index asked for stays 0, so what has to be noticed is the new turn with its single,
    // empty record.
    replayed.turn += 1;
    EXPECT_TRUE(followReplay(held, replayed, 0));
    EXPECT_EQ(held->playback.eventCount(), 0U);
    EXPECT_FALSE(old->events.empty());

    // The list has one battle, so index 5 names none: the playback is dropped, and that counts as
    // a change. With nothing held, -1 then changes nothing and gives false.
    EXPECT_TRUE(followReplay(held, replayed, 5));
    EXPECT_FALSE(held.has_value());
    EXPECT_FALSE(followReplay(held, replayed, -1));
}

}  // namespace
}  // namespace vastrel::client::classic
