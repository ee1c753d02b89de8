// The playback over records the battle engine writes: simulated battles
// and a carrier's battle played to the end, every event kind in them with
// the frames the playback gives it, and playbacks kept up with a live
// battle and the last turn's battles by copies of their own.

#include "client/classic/windows/combat/record_source.h"

#include "game/battle/window_play.h"
#include "game/simulator/simulator_fixture.h"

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

struct EngineRecords : game::simtest::SimulatorTest {
    std::int32_t boarder = -1;     // quick, with boarding parties
    std::int32_t blueHauler = -1;  // unarmed, seen by Red

    EngineRecords() {
        using namespace game::battletest;
        boarder = named(addDesign(kShip, {kPlate, kEngine, kThrusters, kBoarders}, kRed), "Boarder", 1);
        blueHauler = named(addDesign(kShip, {kEngine, kHold}, kBlue), "Barge", 2);
        red().knowledge.markDesignSeen(blueHauler, 3);
    }

    game::combat::Simulation build(game::combat::SimulatorSetup const& setup) const {
        EXPECT_EQ(game::combat::checkSimulatorSetup(rules, state, setup), "");
        return game::combat::buildSimulation(rules, state, setup);
    }

    // Red against a computer-played second side.
    game::combat::SimulatorSetup against(std::vector<game::combat::SimulatorItem> ours,
                                         std::vector<game::combat::SimulatorItem> theirs) const {
        game::combat::SimulatorSetup setup = duel();
        setup.items.clear();
        for (game::combat::SimulatorItem& item : ours) setup.items.push_back(std::move(item));
        for (game::combat::SimulatorItem& item : theirs) {
            item.side = 1;
            setup.items.push_back(std::move(item));
        }
        return setup;
    }

    // Battles that between them have moves, shots that hit and miss, and
    // kills: warships, a base and fighters against seeker-armed raiders,
    // and boarders against unarmed barges.
    std::vector<game::combat::SimulatorSetup> battles() const {
        return {
            against({ships(redFighter, 0, 4), ships(redBase, 0), ships(redShip, 0)},
                    {ships(blueShip, 1), ships(blueShip, 1)}),
            against({ships(boarder, 0), ships(boarder, 0)}, {ships(blueHauler, 1), ships(blueHauler, 1)}),
        };
    }
};

// Plays the record through at normal speed: every kind in it is one the
// playback knows, shown only with the frames of its kind; seeking to the
// end gives the states playing gave. Adds the kinds to `written`.
void playEveryEvent(std::shared_ptr<BattleRecord const> const& record, game::Rules const& rules,
                    std::map<std::uint8_t, int>& written) {
    CombatPlayback playback(record);
    playback.setOptions(makeCombatPlaybackOptions(rules, false, true));
    std::map<std::uint8_t, std::set<FrameKind>> seen;
    playback.play();
    for (int ticks = 0; playback.playing() && ticks < 2000000; ++ticks) {
        if (!playback.frames().empty()) {
            BattleRecord::Event const& played = *playback.eventAt(playback.position());
            seen[played.kind].insert(playback.frames()[playback.frameIndex()].kind);
        }
        playback.tick(0.016F);
    }
    EXPECT_EQ(playback.position(), record->events.size());
    for (BattleRecord::Event const& event : record->events) {
        auto const known = kFramesByKind.find(event.kind);
        ASSERT_NE(known, kFramesByKind.end()) << "kind " << int{event.kind} << " is one the playback does not know";
        ++written[event.kind];
    }
    for (auto const& [kind, frames] : seen) {
        for (FrameKind frame : frames) EXPECT_TRUE(kFramesByKind.at(kind).contains(frame)) << int{kind};
    }

    CombatPlayback sought(record);
    sought.seek(record->events.size());
    EXPECT_EQ(sought.states(), playback.states());
    EXPECT_EQ(sought.currentTurn(), sought.turnCount());
    for (std::size_t n = 0; n < record->events.size(); ++n) {
        std::optional<std::size_t> const outcome = sought.shotOutcome(n);
        if (outcome) {
            EXPECT_EQ(sought.eventAt(n)->kind, Kind::Fire);
            EXPECT_TRUE(sought.shotHasFire(*outcome));
        }
    }
}

TEST_F(EngineRecords, EveryKindTheEngineWritesHasTheFramesOfItsKind) {
    std::map<std::uint8_t, int> written;
    for (game::combat::SimulatorSetup const& setup : battles()) {
        TacticalBattle battle = game::combat::startSimulatedBattle(rules, build(setup), false);
        battle.finish();
        ASSERT_GT(battle.currentStep().events.size(), 2U);
        playEveryEvent(recordCopy(battle.currentStep()), rules, written);
    }
    for (std::uint8_t kind : {Kind::Move, Kind::Fire, Kind::Hit, Kind::Miss, Kind::Destroyed})
        EXPECT_TRUE(written.contains(kind)) << "no battle wrote kind " << int{kind};
}

// A carrier at the window against an enemy with seekers, in the battle
// engine's own small data set: a launch, a recovery, seekers closing in and
// fighters losing units.
struct CarrierBattle : game::battletest::ResultsTest {
    static constexpr game::Location kHere{game::SystemId{0}, game::Sector{3, 4}};

    CarrierBattle() {
        for (game::Empire& empire : state.empires) empire.kind = game::kEmpireComputer;
        state.empires[0].kind = game::kEmpireHuman;
    }

    game::VehicleId stationed(game::EmpireId owner, std::vector<std::int32_t> parts) {
        game::Vehicle made;
        made.owner = owner;
        made.name = "Vehicle";
        made.supply = 500;
        made.count = 1;
        made.location = kHere;
        made.design = addDesign(game::battletest::kShip, std::move(parts), owner);
        return state.addVehicle(std::move(made)).id;
    }
};

TEST_F(CarrierBattle, LaunchesRecoveriesAndSeekersHaveTheFramesOfTheirKinds) {
    using namespace game::battletest;
    std::int32_t const smallFighter = indexOf(rules.vehicleSizes, "Small Fighter");
    ASSERT_GE(smallFighter, 0);
    std::int32_t const fighter = addDesign(smallFighter, {kGun}, kRed);
    game::VehicleId const carried = stationed(kRed, {kPlate, kEngine, kBigBay, kHold, kHold, kHold});
    state.findVehicle(carried)->cargo.units = {{fighter, 10}};
    stationed(kBlue, {kPlate, kPlate, kPlate, kEngine, kTrueAim, kSwiftSeeker, kSwiftSeeker});
    game::combat::TacticalBattleSetup setup;
    setup.location = kHere;
    setup.windowSides = {kRed};
    TacticalBattle battle(rules, game::GameState(state), std::move(setup));
    ASSERT_TRUE(battle.ordersWanted());
    std::int32_t const carrier = firstPieceOf(battle, kRed);
    ASSERT_GE(carrier, 0);

    TacticalOrder launch = windowOrder(TacticalOrder::Launch, kRed, carrier);
    launch.design = fighter;
    launch.count = 5;
    launch.group = 2;
    ASSERT_EQ(battle.giveOrder(launch), "");
    auto const group = static_cast<std::int32_t>(battle.views().size()) - 1;
    ASSERT_EQ(battle.giveOrder(windowOrder(TacticalOrder::EndPhase, kRed)), "");
    ASSERT_TRUE(battle.ordersWanted());
    TacticalOrder recover = windowOrder(TacticalOrder::Recover, kRed, carrier);
    recover.target = group;
    recover.group = 2;
    ASSERT_EQ(battle.giveOrder(recover), "");
    battle.finish();

    std::map<std::uint8_t, int> written;
    std::shared_ptr<BattleRecord const> const record = recordCopy(battle.currentStep());
    playEveryEvent(record, rules, written);
    EXPECT_TRUE(written.contains(Kind::Launch));
    EXPECT_TRUE(written.contains(Kind::Recover));
    EXPECT_TRUE(written.contains(Kind::CloseOn));
    EXPECT_TRUE(written.contains(Kind::LoseUnits));

    // The group came back aboard whole: hidden, not gone.
    CombatPlayback playback(record);
    std::size_t recovered = 0;
    for (std::size_t n = 0; n < playback.eventCount(); ++n) {
        if (playback.eventAt(n)->kind == Kind::Recover) recovered = n + 1;
    }
    playback.seek(recovered);
    ASSERT_LT(static_cast<std::size_t>(group), playback.states().size());
    EXPECT_FALSE(playback.states()[static_cast<std::size_t>(group)].visible);
    EXPECT_FALSE(playback.states()[static_cast<std::size_t>(group)].gone);
}

TEST_F(EngineRecords, ALiveBattleGivenAnOrderGetsANewCopyAndTheOldOneStaysReadable) {
    game::combat::SimulatorSetup setup = duel();
    game::combat::Simulation simulation = build(setup);
    game::EmpireId const player = simulation.sideEmpires[0];
    game::EmpireId const enemy = simulation.sideEmpires[1];
    TacticalBattle battle = game::combat::startSimulatedBattle(rules, std::move(simulation), true);
    ASSERT_TRUE(battle.ordersWanted());

    std::optional<SourcedPlayback> held;
    EXPECT_TRUE(followLiveBattle(held, battle, 7));
    EXPECT_FALSE(followLiveBattle(held, battle, 7)) << "nothing moved on";
    std::shared_ptr<BattleRecord const> const old = held->playback.sharedRecord();
    std::size_t const eventsBefore = old->events.size();
    EXPECT_NE(old.get(), &battle.currentStep()) << "a copy of its own";

    game::battletest::playSomeRounds(battle, player, enemy, 1);
    EXPECT_TRUE(followLiveBattle(held, battle, 7));
    EXPECT_NE(held->playback.sharedRecord(), old);
    EXPECT_EQ(held->playback.eventCount(), battle.currentStep().events.size());
    EXPECT_GT(held->playback.eventCount(), eventsBefore);
    // The first copy is the battle as it was, still whole.
    ASSERT_EQ(old->events.size(), eventsBefore);
    for (BattleRecord::Event const& event : old->events) EXPECT_LT(event.kind, Kind::Count);

    battle.finish();
    EXPECT_TRUE(followLiveBattle(held, battle, 7)) << "finished, it is the state's record";
    EXPECT_EQ(held->playback.record(), battle.state().battles.back());
}

TEST_F(EngineRecords, ALastTurnBattleIsFollowedByIndexAndTurn) {
    TacticalBattle battle = game::combat::startSimulatedBattle(rules, build(duel()), false);
    battle.finish();
    game::GameState replayed = battle.state();
    ASSERT_FALSE(replayed.battles.empty());

    std::optional<SourcedPlayback> held;
    EXPECT_TRUE(followReplay(held, replayed, 3, 0));
    EXPECT_FALSE(followReplay(held, replayed, 3, 0));
    EXPECT_TRUE(followReplay(held, replayed, 4, 0)) << "another game loaded at the same turn";
    EXPECT_FALSE(followReplay(held, replayed, 4, 0));
    std::shared_ptr<BattleRecord const> const old = held->playback.sharedRecord();

    // The next turn replaces the list; the copy does not go with it.
    replayed.battles = {BattleRecord{}};
    replayed.turn += 1;
    EXPECT_TRUE(followReplay(held, replayed, 4, 0));
    EXPECT_EQ(held->playback.eventCount(), 0U);
    EXPECT_FALSE(old->events.empty());

    EXPECT_TRUE(followReplay(held, replayed, 4, 5));
    EXPECT_FALSE(held.has_value());
    EXPECT_FALSE(followReplay(held, replayed, 4, -1));
}

}  // namespace
}  // namespace vastrel::client::classic
