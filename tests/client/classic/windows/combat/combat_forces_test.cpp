// The forces tally over live pieces written by hand, over recorded battles
// as they play, and over battles the engine fights.

#include "client/classic/windows/combat/combat_forces.h"
#include "client/classic/windows/combat/record_source.h"

#include "game/battle/tactical_battle.h"
#include "game/simulator/simulation.h"
#include "game/simulator/simulator_fixture.h"
#include "game/turn/piece_view.h"

#include "record_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::combat::PieceView;
using Line = CombatForces::Line;
using Row = CombatForces::Row;
using namespace game::battletest;

constexpr std::uint8_t kVehicle = 0;
constexpr std::uint8_t kPlanet = 1;
constexpr std::uint8_t kGroup = 2;

// The battle data set with designs on its hulls: frigates and a cruiser on
// the ship hull, fighters on the fighter hull, one design whose hull the
// tables lack.
struct ForcesTest : ::testing::Test {
    std::shared_ptr<game::Rules const> rules = battleRules();
    // Members are initialised in declaration order: design() appends to state, and the hull names
    // read rules, so both must stand above the members that use them.
    game::GameState state;
    std::int32_t const frigate = design(kShip);
    std::int32_t const cruiser = design(kBigShip);
    std::int32_t const fighter = design(kFighter);
    // Hull 4000 is past the end of the vehicle size table, giving a design that exists but has no
    // hull to be counted under.
    std::int32_t const noHull = design(4000);
    std::string const ship = rules->vehicleSizes[kShip].name;
    std::string const bigShip = rules->vehicleSizes[kBigShip].name;
    std::string const fighterHull = rules->vehicleSizes[kFighter].name;

    ForcesTest() {
        // This becomes object 0 of the galaxy, and the nameless planet with object 0 in the table
        // of cases takes its name from here.
        game::Object moon;
        moon.name = "Luna";
        state.galaxy.objects.edit().push_back(moon);
    }

    std::int32_t design(std::int32_t hull) {
        game::Design made;
        made.id = static_cast<std::int32_t>(state.designs.size());
        made.hull = hull;
        state.designs.edit().push_back(made);
        return made.id;
    }

    static PieceView vehicle(std::int32_t owner, std::int32_t design, bool alive = true) {
        PieceView made;
        made.kind = kVehicle;
        made.owner = owner;
        made.design = design;
        made.alive = alive;
        return made;
    }
    // Stacks go in unfiltered, so a case can hand the tally counts of zero or below and design ids
    // that do not exist.
    static PieceView group(std::int32_t owner, std::vector<game::UnitStack> stacks) {
        PieceView made;
        made.kind = kGroup;
        made.owner = owner;
        for (game::UnitStack const& stack : stacks) made.stacks.push_back(stack);
        return made;
    }
    static PieceView planet(std::int32_t owner, std::string name, std::int32_t object = -1) {
        PieceView made;
        made.kind = kPlanet;
        made.owner = owner;
        made.name = std::move(name);
        made.planet = object;
        return made;
    }
};

TEST_F(ForcesTest, LivePiecesGiveOneRowPerOwnerWithItsHullsAndPlanets) {
    struct Case {
        char const* what;
        std::vector<PieceView> pieces;
        std::vector<Row> rows;
    };
    // A Line is name, current count, count lost. Pieces are summed by hull and not by design: two
    // frigates and a stack of three give one line of 5, while stacks of 0 and -2 add nothing. Hull
    // lines follow the table's order, which puts the ship hull before the fighter hull and the big
    // ship hull last; planets come after, at most five per owner.
    std::vector<Case> const cases = {
        {"an owner with only planets", {planet(3, "Terra")}, {Row{3, {Line{"Terra", 1, 0}}}}},
        {"designs or hulls missing give no row",
         {vehicle(0, 999), vehicle(0, noHull), vehicle(0, -1), group(0, {{999, 2}, {noHull, 3}})},
         {}},
        {"unless there are planets",
         {vehicle(2, noHull), planet(2, "Vesta")},
         {Row{2, {Line{"Vesta", 1, 0}}}}},
        {"two ships and a group of three of one hull",
         {vehicle(0, frigate), vehicle(0, frigate), group(0, {{frigate, 3}, {fighter, 0}, {fighter, -2}})},
         {Row{0, {Line{ship, 5, 0}}}}},
        {"owners in order, hulls in order, planets after hulls",
         {planet(1, "Mars"), vehicle(1, cruiser), vehicle(1, frigate), vehicle(0, cruiser), group(1, {{fighter, 4}})},
         {Row{0, {Line{bigShip, 1, 0}}},
          Row{1, {Line{ship, 1, 0}, Line{fighterHull, 4, 0}, Line{bigShip, 1, 0}, Line{"Mars", 1, 0}}}}},
        {"pieces off the field or without an owner are not counted",
         {vehicle(0, frigate, false), vehicle(-1, frigate), planet(-1, "Ceres")},
         {}},
        {"seven planets list the first five met",
         {planet(0, "A"), planet(0, "B"), planet(0, "C"), planet(0, "D"), planet(0, "E"), planet(0, "F"),
          planet(0, "G")},
         {Row{0, {Line{"A", 1, 0}, Line{"B", 1, 0}, Line{"C", 1, 0}, Line{"D", 1, 0}, Line{"E", 1, 0}}}}},
        {"a nameless planet reads its object's name, else Planet",
         {planet(0, "", 0), planet(0, "", 55), planet(0, "", -1)},
         {Row{0, {Line{"Luna", 1, 0}, Line{"Planet", 1, 0}, Line{"Planet", 1, 0}}}}},
    };
    for (Case const& c : cases) {
        CombatForces forces;
        forces.resetFromPieces(*rules, state, c.pieces);
        // A reset counts as set up even when no piece qualifies, as in the cases that expect no
        // rows at all.
        EXPECT_TRUE(forces.setUp()) << c.what;
        EXPECT_EQ(forces.rows(), c.rows) << c.what;
    }
}

TEST_F(ForcesTest, LossesAreTheMostSeenLessThoseHereNow) {
    std::vector<PieceView> pieces = {vehicle(0, frigate), vehicle(0, frigate), group(0, {{fighter, 2}}),
                                     planet(1, "Terra"), vehicle(1, cruiser)};
    CombatForces forces;
    forces.resetFromPieces(*rules, state, pieces);

    // Owner 0 starts with two ships and two fighters. One dead frigate gives 1 here and 1 lost;
    // the stack growing to 4 raises the most seen to 4, so no loss shows. Terra, taken by owner 0,
    // is 0 here and 1 lost for owner 1, and the captor gets no line for it.
    pieces[1].alive = false;           // a frigate destroyed
    pieces[2].stacks[0].count = 4;     // two more fighters launched
    pieces[3].owner = 0;               // the planet taken
    forces.updateFromPieces(*rules, state, pieces);
    std::vector<Row> const afterTheTurn = {
        Row{0, {Line{ship, 1, 1}, Line{fighterHull, 4, 0}}},
        Row{1, {Line{bigShip, 1, 0}, Line{"Terra", 0, 1}}},
    };
    EXPECT_EQ(forces.rows(), afterTheTurn) << "the captor did not start with the planet";
    ASSERT_EQ(forces.groups().size(), 2U);
    EXPECT_EQ(forces.groups()[0].hulls[1], (std::pair<std::int32_t, std::int32_t>{kFighter, 4})) << "the most seen";

    // The loss is taken from the peak and not the start: 4 seen and 1 left is 3 lost, though the
    // battle began with 2. Owner 2 had no piece at the reset, so the update adds no row for it.
    pieces[2].stacks[0].count = 1;
    pieces.push_back(vehicle(2, cruiser));  // a newcomer has no group
    forces.updateFromPieces(*rules, state, pieces);
    EXPECT_EQ(forces.rows()[0].lines[1], (Line{fighterHull, 1, 3}));
    EXPECT_EQ(forces.rows().size(), 2U);

    forces.clear();
    EXPECT_FALSE(forces.setUp());
    EXPECT_TRUE(forces.rows().empty());
    EXPECT_TRUE(forces.groups().empty());
}

TEST_F(ForcesTest, AnUpdateBeforeAnyResetGivesNoRows) {
    CombatForces forces;
    // An update measures against the groups a reset has made; without them nothing is counted and
    // the tally stays not set up.
    forces.updateFromPieces(*rules, state, std::vector<PieceView>{vehicle(0, frigate), planet(0, "Terra")});
    EXPECT_FALSE(forces.setUp());
    EXPECT_TRUE(forces.rows().empty());
}

// A recorded battle as it plays: the playback's states count, a captured
// ship for its captor, a destroyed planet for no one.
TEST_F(ForcesTest, ARecordCountsThePiecesAsThePlaybackHasThem) {
    using namespace test;
    BattleRecord record;
    record.pieces = {piece(PieceKind::Vehicle, 0, 1, 1), piece(PieceKind::Vehicle, 0, 2, 1),
                     piece(PieceKind::Vehicle, 1, 9, 9), piece(PieceKind::UnitGroup, 1, 9, 8, 3),
                     piece(PieceKind::Planet, 1, 20, 20), piece(PieceKind::Seeker, 1, 5, 5),
                     piece(PieceKind::Obstacle, -1, 30, 30), piece(PieceKind::Vehicle, 1, 8, 8)};
    // Designs are set by piece index. The seeker at 5 has the frigate's design and so a real hull,
    // which shows that it is left out for its kind; the vehicle at 7 is left out for its hull.
    record.pieces[0].design = frigate;
    record.pieces[1].design = frigate;
    record.pieces[2].design = cruiser;
    record.pieces[3].design = fighter;
    record.pieces[4].name = "Terra";
    record.pieces[5].design = frigate;
    record.pieces[7].design = noHull;
    record.events = {event(EventKind::Captured, 1, 1, 2), event(EventKind::LoseUnits, 1, 3, 3, {}, 2),
                     event(EventKind::Destroyed, 2, 4, 0), event(EventKind::Destroyed, 2, 2, 0)};
    CombatPlayback playback(shared(record));

    CombatForces forces;
    forces.resetFromPlayback(*rules, state, record, playback.initialStates());
    std::vector<Row> const startRows = {
        Row{0, {Line{ship, 2, 0}}},
        Row{1, {Line{fighterHull, 3, 0}, Line{bigShip, 1, 0}, Line{"Terra", 1, 0}}},
    };
    EXPECT_EQ(forces.rows(), startRows) << "seekers, obstacles and hulls not in the tables are not counted";

    // Seeking to the event count applies every event. Owner 0 keeps one ship of two; owner 1 has
    // one fighter of three, and its cruiser and planet are gone. The captured frigate brings no
    // line because owner 1 had nothing counted on that hull at the reset.
    playback.seek(playback.eventCount());
    forces.updateFromPlayback(*rules, state, record, playback.states());
    std::vector<Row> const end = {
        Row{0, {Line{ship, 1, 1}}},
        Row{1, {Line{fighterHull, 1, 2}, Line{bigShip, 0, 1}, Line{"Terra", 0, 1}}},
    };
    EXPECT_EQ(forces.rows(), end) << "the captured frigate is the cruiser's side's now, listed nowhere";

    // Fewer states than pieces: only those with a state count.
    CombatForces few;
    // The one state belongs to piece 0, so owner 0 shows one ship, and owner 1, whose pieces have
    // no state, gets no row.
    few.resetFromPlayback(*rules, state, record,
                          std::span<CombatPlayback::PieceState const>(playback.initialStates()).first(1));
    EXPECT_EQ(few.rows(), (std::vector<Row>{Row{0, {Line{ship, 1, 0}}}}));
}

// Battles the engine fights: at the start every owner's forces are all
// current; at the end every line still adds up to what it started with,
// and the record played to its end tells the same losses as the pieces.
// Boarders and fighters against two unarmed barges.
struct EngineForces : game::simtest::SimulatorTest {
    std::int32_t boarder = -1;    // quick, with boarding parties
    std::int32_t blueBarge = -1;  // unarmed, seen by Red

    EngineForces() {
        boarder = named(addDesign(kShip, {kPlate, kEngine, kThrusters, kBoarders}, kRed), "Boarder", 1);
        blueBarge = named(addDesign(kShip, {kEngine, kHold}, kBlue), "Barge", 2);
        red().knowledge.markDesignSeen(blueBarge, 3);
    }
};

TEST_F(EngineForces, EngineBattlesTallyTheirLosses) {
    game::combat::SimulatorSetup setup = duel();
    // Two boarders, four fighters and two barges make the eight that the starting total is checked
    // against.
    setup.items = {ships(boarder, 0), ships(boarder, 0), ships(redFighter, 0, 4), ships(blueBarge, 1),
                   ships(blueBarge, 1)};
    ASSERT_EQ(game::combat::checkSimulatorSetup(rules, state, setup), "");
    game::combat::TacticalBattle battle =
        game::combat::startSimulatedBattle(rules, game::combat::buildSimulation(rules, state, setup), false);

    CombatForces live;
    live.resetFromPieces(rules, battle.state(), battle.views());
    ASSERT_EQ(live.rows().size(), 2U);
    int starting = 0;
    for (Row const& row : live.rows()) {
        for (Line const& line : row.lines) {
            EXPECT_EQ(line.lost, 0);
            starting += line.current;
        }
    }
    EXPECT_EQ(starting, 8);

    battle.finish();
    live.updateFromPieces(rules, battle.state(), battle.views());
    // The record is copied after finish, so it holds the battle to its end. The replayed tally
    // resets from the states before the first event and is updated after the seek, the same start
    // and end that live saw.
    std::shared_ptr<game::BattleRecord const> const record = recordCopy(battle.currentStep());
    CombatPlayback playback(record);
    CombatForces replayed;
    replayed.resetFromPlayback(rules, battle.state(), *record, playback.initialStates());
    EXPECT_EQ(replayed.rows().size(), 2U);
    playback.seek(playback.eventCount());
    replayed.updateFromPlayback(rules, battle.state(), *record, playback.states());

    int lost = 0;
    for (CombatForces const* forces : {&live, &replayed}) {
        // Rows and groups run in parallel, and a row lists its hulls first and then its planets,
        // which is why the hull index i also addresses the line.
        ASSERT_EQ(forces->rows().size(), forces->groups().size());
        for (std::size_t r = 0; r < forces->rows().size(); ++r) {
            Row const& row = forces->rows()[r];
            CombatForces::Group const& group = forces->groups()[r];
            ASSERT_EQ(row.lines.size(), group.hulls.size() + group.planets.size());
            // The sum is held against the most seen, not the start, so it holds even where a side
            // gained ships: two barges with one lost read 1 and 1 against 2.
            for (std::size_t i = 0; i < group.hulls.size(); ++i)
                EXPECT_EQ(row.lines[i].current + row.lines[i].lost, group.hulls[i].second);
            // Losses are added from live alone, as replayed tells the same battle a second time.
            for (Line const& line : row.lines) lost += forces == &live ? line.lost : 0;
        }
    }
    EXPECT_GT(lost, 0) << "the battle destroyed something";
    // The ships' losses agree between the pieces and the record.
    for (std::size_t r = 0; r < live.rows().size(); ++r) {
        EXPECT_EQ(live.rows()[r].owner, replayed.rows()[r].owner);
        // The first line is the lowest hull each side has, the ship hull that boarders and barges
        // share, so this compares the ships and leaves the fighters out.
        EXPECT_EQ(live.rows()[r].lines.front(), replayed.rows()[r].lines.front());
    }
}

}  // namespace
}  // namespace vastrel::client::classic
