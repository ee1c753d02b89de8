// Set-up: the pieces a sector gives, the simulator's overrides, cloaks and
// contact, defenders and attackers, weapon mounts, the record and its first
// line, and a set-up that finds nothing to fight.

#include "battle_fixture.h"

#include "game/diplomacy/contact.h"

#include <algorithm>

namespace vastrel::game::battletest {
namespace {

using combat::Battle;
using combat::BattleOverrides;
using combat::Piece;
using combat::PieceKind;

// The two locations lie in the same system and differ by one in the second sector coordinate only,
// so a vehicle that came from kNextDoor to kHere has an offset of (0, 1).
inline Location const kHere{SystemId{0}, Sector{3, 4}};
inline Location const kNextDoor{SystemId{0}, Sector{3, 5}};
inline EmpireId const kA{0};
inline EmpireId const kB{1};
inline EmpireId const kC{2};

// Holds one system with id 0, which kHere names, and empires that have names and a relation entry
// for each empire. Tests first put objects and vehicles into the state, then call battleAt and
// setUp, as the battle reads its pieces from the state at set-up.
struct SetUpTest : BattleTest {
    SetUpTest() {
        System arcturus;
        arcturus.id = SystemId{0};
        arcturus.name = "Arcturus";
        state.galaxy.systems.edit().push_back(std::move(arcturus));
        char const* const names[] = {"Empire A", "Empire B", "Empire C"};
        for (std::size_t e = 0; e < state.empires.size(); ++e) {
            state.empires[e].name = names[e];
            // setTreaty indexes relations by empire without a bounds check, so the entries have to
            // exist before a test sets a treaty.
            state.empires[e].relations.resize(state.empires.size());
        }
    }

    // Rebuilds the turn and the battle in place, so a reference or piece pointer from an earlier
    // call must not be used after the next one. The turn comes first because the battle is
    // constructed from it. The fixture's generator is handed over as it stands, so a test that
    // wants a given seed sets it before the call.
    Battle& battleAt(Location where, std::optional<BattleOverrides> overrides = std::nullopt) {
        turn.emplace(rules, state);
        battleHeld.emplace(*turn, where, random);
        battleHeld->overrides = std::move(overrides);
        return *battleHeld;
    }

    // Writes the treaty into both empires' relations, so neither side sees a different one from
    // the other.
    void setTreaty(EmpireId a, EmpireId b, Treaty treaty) {
        state.empires[static_cast<std::size_t>(a.value)].relations[static_cast<std::size_t>(b.value)].treaty =
            static_cast<std::uint8_t>(treaty);
        state.empires[static_cast<std::size_t>(b.value)].relations[static_cast<std::size_t>(a.value)].treaty =
            static_cast<std::uint8_t>(treaty);
    }

    // Adds a new design on every call, so two vehicles made here don't share one and a test can
    // change the design of one alone. The stacks stay empty, and the number of units is in count
    // only.
    VehicleId vehicle(EmpireId owner, std::int32_t hullIndex, std::vector<std::int32_t> parts, std::int32_t count = 1,
                      Location where = kHere) {
        Vehicle made;
        made.owner = owner;
        made.name = "Vehicle";
        made.supply = 500;
        made.count = count;
        made.location = where;
        made.design = addDesign(hullIndex, std::move(parts), owner);
        return state.addVehicle(std::move(made)).id;
    }
    VehicleId ship(EmpireId owner, Location where = kHere) { return vehicle(owner, kShip, {kPlate, kAimedGun}, 1, where); }

    // The object is added first because its id also picks the slot in state.colonies: planet and
    // colony share one index.
    ObjectId colony(EmpireId owner, Location where = kHere, std::string name = "Planet") {
        Object planet;
        planet.kind = kObjectPlanet;
        planet.sector = where.sector;
        planet.name = std::move(name);
        ObjectId const id = state.addObject(std::move(planet), where.system);
        Colony made;
        made.planet = id;
        made.owner = owner;
        made.population = {PopulationGroup{owner, 1000}};
        state.colonies[static_cast<std::size_t>(id.value)] = made;
        return id;
    }
    // Only for an id returned by colony(), as the slot is dereferenced without a check that it
    // holds a colony.
    Colony& colonyAt(ObjectId id) { return *state.colonies[static_cast<std::size_t>(id.value)]; }

    // Returns null when the vehicle has no piece, which tests use to show that it was left out.
    // Planets are passed over even if their vehicle id should match. The pointer leads into
    // battle.pieces, so it holds only until that vector grows or the battle is rebuilt.
    Piece const* pieceOf(Battle const& battle, VehicleId id) const {
        for (Piece const& piece : battle.pieces) {
            if (piece.vehicleId == id && piece.kind != PieceKind::Planet) return &piece;
        }
        return nullptr;
    }
    Piece const* planetOf(Battle const& battle, ObjectId id) const {
        for (Piece const& piece : battle.pieces) {
            if (piece.kind == PieceKind::Planet && piece.objectId == id) return &piece;
        }
        return nullptr;
    }
};

// Checks the layout other code indexes by: pieces, record entries, acted and targetLoad run in
// parallel, one entry per piece. The star has no owner, so it adds a piece but no side.
TEST_F(SetUpTest, PlacesEveryPieceWithSerialsRecordEntriesAndGenerators) {
    ObjectId const home = colony(kA);
    VehicleId const ours = ship(kA);
    VehicleId const theirs = ship(kB);
    Object star;
    star.kind = kObjectStar;
    star.sector = kHere.sector;
    star.name = "Sun";
    ObjectId const sun = state.addObject(std::move(star), kHere.system);

    Battle& battle = battleAt(kHere);
    ASSERT_TRUE(battle.setUp());
    EXPECT_EQ(battle.sides, (std::vector<EmpireId>{kA, kB}));
    // Side by side, planets before vehicles; obstacles last.
    ASSERT_EQ(battle.pieces.size(), 4u);
    EXPECT_EQ(battle.pieces[0].objectId, home);
    EXPECT_EQ(battle.pieces[1].vehicleId, ours);
    EXPECT_EQ(battle.pieces[2].vehicleId, theirs);
    EXPECT_EQ(battle.pieces[3].kind, PieceKind::Obstacle);
    EXPECT_EQ(battle.pieces[3].objectId, sun);
    EXPECT_EQ(battle.pieces[3].name, "Sun");
    EXPECT_EQ(battle.pieces[3].size, 4);

    ASSERT_EQ(battle.record.pieces.size(), battle.pieces.size());
    ASSERT_EQ(battle.acted.size(), battle.pieces.size());
    ASSERT_EQ(battle.targetLoad.size(), battle.pieces.size());
    // For each piece, its serial, its place in the list and the number in its grid cell are the
    // same, and the record starts it on the same square.
    for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
        Piece const& piece = battle.pieces[i];
        EXPECT_EQ(piece.serial, static_cast<std::int32_t>(i));
        EXPECT_EQ(battle.record.pieces[i].x, piece.x);
        EXPECT_EQ(battle.record.pieces[i].y, piece.y);
        EXPECT_EQ(battle.cellAt(piece.x, piece.y), static_cast<std::int32_t>(i));
    }
    // Generators are keyed by an empire and a flag, two for each side: 2 sides give 4. The star
    // gets none.
    EXPECT_EQ(battle.sideRandom.size(), 4u);
    EXPECT_EQ(battle.order.size(), 2u);
    EXPECT_GT(battle.pieces[0].hitPoints, 0);
    EXPECT_EQ(battle.pieces[1].hitPoints, 20);  // plate and gun
    EXPECT_EQ(battle.pieces[1].weapons.size(), 1u);
    // Piece 1 is our ship, since the planet of the same side takes index 0.
    EXPECT_EQ(battle.pieces[1].combatSpeed, battle.combatSpeedOf(1));
    EXPECT_EQ(battle.round, 1);
}

TEST_F(SetUpTest, SummaryLineAndTurnEmpire) {
    // One row of game options and the empire index the record should then hold. In the
    // simultaneous row playerTurn is kA, index 0, yet 2 is expected, which shows that the player
    // turn is ignored there.
    struct Case {
        std::string name;
        bool simultaneous;
        EmpireId playerTurn;
        std::int32_t expected;
    };
    // Only A and B have ships, but the highest index expected is 2, that of C: it is taken over
    // all empires in the game and not over the participants.
    std::vector<Case> const cases = {
        {"a simultaneous game records the highest empire index", true, kA, 2},
        {"a turn-based game records whose player turn it is", false, kB, 1},
        {"a turn-based game with no player turn records the highest index", false, EmpireId::none(), 2},
    };
    // The ships are placed once and each case sets up a new battle over the same state, so the
    // cases differ only in the two options set in the loop.
    ship(kA);
    ship(kB);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        state.options.simultaneous = c.simultaneous;
        state.player_turn.empire = c.playerTurn;
        Battle& battle = battleAt(kHere);
        ASSERT_TRUE(battle.setUp());
        EXPECT_EQ(battle.record.turn_empire, c.expected);
        EXPECT_EQ(battle.record.turn, 12);
        EXPECT_EQ(battle.record.location, kHere);
        EXPECT_EQ(battle.record.participants, (std::vector<EmpireId>{kA, kB}));
        // The line gives the system's name, the sector and the empires in the order of the sides,
        // and is the only one in the summary after set-up.
        EXPECT_EQ(battle.record.summary, std::vector<std::string>{"Battle at Arcturus (3, 4) between Empire A, Empire B."});
    }
}

// A set-up that returns false must leave the whole state equal to what it was, and the battle
// without pieces, sides or summary. The cloaked colony makes this a sharper check, since a set-up
// that does go ahead clears that flag.
TEST_F(SetUpTest, NothingToFightChangesNothing) {
    ObjectId const hidden = colony(kA);
    colonyAt(hidden).cloaked = 1;
    ship(kA);
    ship(kB);
    setTreaty(kA, kB, Treaty::MilitaryAlliance);
    GameState const before = state;

    Battle& allies = battleAt(kHere);
    EXPECT_FALSE(allies.setUp());
    EXPECT_EQ(state, before);
    EXPECT_TRUE(allies.pieces.empty());
    EXPECT_TRUE(allies.sides.empty());
    EXPECT_TRUE(allies.record.summary.empty());

    setTreaty(kA, kB, Treaty::War);
    GameState const atWar = state;
    // A system id that matches no system and the id for none are both refused. The empires are at
    // war by now and overrides are given, so neither peace nor a treaty can be the cause.
    for (Location const nowhere : {Location{SystemId{7}, kHere.sector}, Location{SystemId::none(), kHere.sector}}) {
        Battle& battle = battleAt(nowhere, BattleOverrides{});
        EXPECT_FALSE(battle.setUp());
        EXPECT_EQ(state, atWar);
        EXPECT_TRUE(battle.pieces.empty());
        EXPECT_TRUE(battle.record.summary.empty());
    }
}

// The same sector is set up twice, first with overrides and then without. With them, allies fight,
// the given interference and disruption are taken, the modifier maps stay empty and no contact is
// made.
TEST_F(SetUpTest, SimulatorFightsAlliesWithoutModifiersOrContact) {
    state.galaxy.systems.edit()[0].abilities = {ability("Combat Modifier - System", "15")};
    ObjectId const home = colony(kA);
    colony(kB, Location{kHere.system, Sector{5, 5}}, "Far");
    ship(kA);
    ship(kB);
    VehicleId const hidden = vehicle(kB, kShip, {kPlate});
    state.findVehicle(hidden)->status = kVehicleCloaked;
    setTreaty(kA, kB, Treaty::MilitaryAlliance);

    // Kept so that the second battle starts from a state the first has not touched.
    GameState const before = state;
    BattleOverrides overrides;
    overrides.sensorInterference = 7;
    overrides.shieldDisruption = 3;
    // A is listed twice on purpose: the later entry wins, so its planet gets strategy 2 and not 1.
    overrides.strategies = {{kA, 1}, {kB, 4}, {kA, 2}};
    Battle& simulated = battleAt(kHere, overrides);
    ASSERT_TRUE(simulated.setUp());
    EXPECT_EQ(simulated.sensorInterference, 7);
    EXPECT_EQ(simulated.shieldDisruption, 3);
    EXPECT_TRUE(simulated.combatModifiers.empty());
    EXPECT_TRUE(simulated.damageModifiers.empty());
    EXPECT_TRUE(simulated.shieldModifiers.empty());
    ASSERT_NE(planetOf(simulated, home), nullptr);
    EXPECT_EQ(planetOf(simulated, home)->designStrategy, 2);  // the last choice for its owner
    EXPECT_FALSE(state.inContact(kA, kB));
    EXPECT_FALSE(state.inContact(kB, kA));

    // Fought for real between enemies, the same sector reads its modifiers
    // and the empires meet, the cloaked ship counted as seen.
    state = before;
    // The restored state still holds the alliance, under which a battle without overrides would
    // not start, so war has to be set again after the restore.
    setTreaty(kA, kB, Treaty::War);
    Battle& real = battleAt(kHere);
    ASSERT_TRUE(real.setUp());
    // The system's ability of 15 counts for both sides alike. Where no ability applies the map
    // still has an entry of 0 for each side, unlike the simulator's empty maps.
    EXPECT_EQ(real.combatModifiers, (std::map<EmpireId, std::int32_t>{{kA, 15}, {kB, 15}}));
    EXPECT_EQ(real.damageModifiers, (std::map<EmpireId, std::int32_t>{{kA, 0}, {kB, 0}}));
    EXPECT_EQ(planetOf(real, home)->designStrategy, 0);
    EXPECT_TRUE(state.inContact(kA, kB));
    EXPECT_TRUE(state.inContact(kB, kA));
    EXPECT_EQ(state.findVehicle(hidden)->status, kVehicleCloaked);
}

// A colony's cloak is dropped in the state when the battle is set up, while a ship keeps its
// cloaked status. In both cases the piece has cloaked set to 1, so after set-up the piece is the
// only place that still tells the colony was hidden.
TEST_F(SetUpTest, CloakedColonyAndShip) {
    ObjectId const hidden = colony(kA);
    colonyAt(hidden).cloaked = 1;
    ship(kA);
    ship(kB);
    VehicleId const cloaked = vehicle(kB, kShip, {kPlate});
    state.findVehicle(cloaked)->status = kVehicleCloaked;

    Battle& battle = battleAt(kHere);
    ASSERT_TRUE(battle.setUp());
    EXPECT_EQ(colonyAt(hidden).cloaked, 0);
    ASSERT_NE(planetOf(battle, hidden), nullptr);
    EXPECT_EQ(planetOf(battle, hidden)->cloaked, 1);
    EXPECT_EQ(state.findVehicle(cloaked)->status, kVehicleCloaked);
    ASSERT_NE(pieceOf(battle, cloaked), nullptr);
    EXPECT_EQ(pieceOf(battle, cloaked)->cloaked, 1);
}

// Empire B also has a plain ship, so the battle takes place whether or not its units become
// pieces. Of the four groups only the satellites do.
TEST_F(SetUpTest, MinesTroopsAndPlatformsInSpaceAreNoPiecesPlatformsInCargoArmThePlanet) {
    ObjectId const home = colony(kA);
    std::int32_t const platform = addDesign(kPlatform, {kAimedGun, kScreen});
    colonyAt(home).cargo.units = {UnitStack{platform, 3}};
    ship(kA);
    ship(kB);
    VehicleId const mines = vehicle(kB, kMine, {kBlast}, 6);
    VehicleId const troops = vehicle(kB, kTroop, {kPlate}, 4);
    VehicleId const floating = vehicle(kB, kPlatform, {kAimedGun}, 2);
    VehicleId const satellites = vehicle(kB, kSatellite, {kAimedGun}, 2);

    Battle& battle = battleAt(kHere);
    ASSERT_TRUE(battle.setUp());
    EXPECT_EQ(pieceOf(battle, mines), nullptr);
    EXPECT_EQ(pieceOf(battle, troops), nullptr);
    EXPECT_EQ(pieceOf(battle, floating), nullptr);
    ASSERT_NE(pieceOf(battle, satellites), nullptr);
    EXPECT_EQ(pieceOf(battle, satellites)->kind, PieceKind::UnitGroup);

    Piece const* const planet = planetOf(battle, home);
    ASSERT_NE(planet, nullptr);
    ASSERT_EQ(planet->weapons.size(), 2u);
    // The cargo holds a single stack, hence stack index 0 on both mounts, and each mount has one
    // reload counter per platform: three platforms give three zeros. The entry index is the
    // component's position in the platform design.
    for (combat::WeaponMount const& weapon : planet->weapons) {
        EXPECT_EQ(weapon.stackIndex, 0);
        EXPECT_EQ(weapon.reload, (std::vector<std::int32_t>{0, 0, 0}));
    }
    EXPECT_EQ(planet->weapons[0].entryIndex, 0);
    EXPECT_EQ(planet->weapons[1].entryIndex, 1);
    EXPECT_EQ(planet->hasUsableOffensiveWeapon, 1);
}

// B's only ship arrived this turn, so B is no defender and comes last in the order. C's ship has
// the same previous location but an older step turn, which leaves C among the defenders.
TEST_F(SetUpTest, EmpiresThatAllArrivedAttackAfterEveryDefender) {
    ship(kA);
    VehicleId const raider = ship(kB);
    VehicleId const stayer = ship(kC);
    Vehicle& arrived = *state.findVehicle(raider);
    arrived.step_turn = state.turn;
    arrived.previous_location = kNextDoor;
    // A ship of C moved within the sector's own square only in an earlier turn.
    state.findVehicle(stayer)->step_turn = state.turn - 1;
    state.findVehicle(stayer)->previous_location = kNextDoor;

    // The order is tried under several seeds, because one seed could put B last by chance.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        random = Random::fromSeed(seed);
        Battle& battle = battleAt(kHere);
        ASSERT_TRUE(battle.setUp());
        EXPECT_EQ(battle.defenders, (std::vector<EmpireId>{kA, kC}));
        ASSERT_EQ(battle.order.size(), 3u);
        EXPECT_EQ(battle.order.back(), kB);
        Piece const& piece = *pieceOf(battle, raider);
        EXPECT_EQ(piece.arrived, 1);
        EXPECT_EQ(piece.viaWarp, 0);
        // The offset is the previous sector less the present one: (3, 5) less (3, 4) gives (0, 1).
        EXPECT_EQ(piece.cameFromX, 0);
        EXPECT_EQ(piece.cameFromY, 1);
    }
}

TEST_F(SetUpTest, VehiclePieceTakesFleetStrategyAndExperienceOnce) {
    VehicleId const first = ship(kA);
    VehicleId const second = ship(kA);
    Fleet fleet;
    fleet.owner = kA;
    fleet.strategy = 3;
    fleet.experience = 40;
    fleet.location = kHere;
    FleetId const id = state.addFleet(std::move(fleet)).id;
    state.findVehicle(first)->fleet = id;
    state.findVehicle(second)->fleet = id;
    state.designs.edit()[static_cast<std::size_t>(state.findVehicle(first)->design)].strategy = 2;
    // One figure for a design of two components: the piece's copy is filled up with zeros to the
    // design's length, so {5} becomes {5, 0}.
    state.findVehicle(first)->component_damage = {5};

    Battle& field = battle();
    // Indexes are kept instead of references, since adding the second piece may move the pieces in
    // memory.
    std::int32_t const a = field.addVehiclePiece(first);
    // The fleet itself still says 40, so reading it again for the second ship would lose the point
    // gained and show as 40 below.
    field.fleetExperience[id] = 41;  // raised in the battle: not read again
    std::int32_t const b = field.addVehiclePiece(second);
    Piece const& piece = field.pieces[static_cast<std::size_t>(a)];
    EXPECT_EQ(piece.designStrategy, 2);
    EXPECT_EQ(piece.fleetStrategy, 3);
    EXPECT_EQ(piece.usesFleetStrategy, 1);
    EXPECT_EQ(piece.fleetId, id);
    EXPECT_EQ(piece.vehicle.component_damage, (ComponentDamage{5, 0}));
    EXPECT_EQ(field.pieces[static_cast<std::size_t>(b)].fleetId, id);
    EXPECT_EQ(field.fleetExperience.at(id), 41);
    // Adding a piece on its own writes no record entry; those appear after a full setUp.
    EXPECT_TRUE(field.record.pieces.empty());
}

// Fighter stacks with the same weapon share one mount that counts instances by stack, while a
// satellite group has one mount per weapon entry with a reload counter for every unit.
TEST_F(SetUpTest, FighterStacksShareMountsAndSatellitesCountEveryUnit) {
    std::int32_t const twin = addDesign(kFighter, {kAimedGun, kPlate, kAimedGun});
    std::int32_t const single = addDesign(kFighter, {kPlate, kAimedGun, kScreen});
    Vehicle fighters;
    fighters.owner = kA;
    fighters.design = twin;
    fighters.count = 7;
    fighters.stacks = {UnitStack{twin, 3}, UnitStack{single, 4}};
    VehicleId const wing = state.addVehicle(std::move(fighters)).id;
    VehicleId const ring = vehicle(kA, kSatellite, {kAimedGun, kPlate, kScreen}, 5);

    Battle& field = battle();
    std::int32_t const wingIndex = field.addVehiclePiece(wing);
    std::int32_t const ringIndex = field.addVehiclePiece(ring);
    Piece const& group = field.pieces[static_cast<std::size_t>(wingIndex)];
    EXPECT_EQ(group.kind, PieceKind::UnitGroup);
    ASSERT_EQ(group.weapons.size(), 2u);
    combat::WeaponMount const& gun = group.weapons[0];
    EXPECT_EQ(gun.stackIndex, 0);
    EXPECT_EQ(gun.entryIndex, 0);
    // Pairs of stack index and weapons per fighter: the first design carries two guns and the
    // second one. The counts are not multiplied by the 3 and 4 fighters in the stacks.
    EXPECT_EQ(gun.stackCounts, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 2}, {1, 1}}));
    EXPECT_EQ(gun.firstStackInstances, 2);
    EXPECT_EQ(gun.reload, std::vector<std::int32_t>{0});
    // Only the second stack carries the screen, so this mount starts at stack 1 and has no entry
    // for stack 0.
    EXPECT_EQ(group.weapons[1].stackIndex, 1);
    EXPECT_EQ(group.weapons[1].stackCounts, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 1}}));
    EXPECT_EQ(group.hitPoints, 3 * rules.designHitPoints(state.designs[static_cast<std::size_t>(twin)]) +
                                   4 * rules.designHitPoints(state.designs[static_cast<std::size_t>(single)]));
    EXPECT_EQ(group.vehicle.component_damage, (ComponentDamage{0, 0, 0}));

    Piece const& satellites = field.pieces[static_cast<std::size_t>(ringIndex)];
    ASSERT_EQ(satellites.weapons.size(), 2u);
    for (combat::WeaponMount const& weapon : satellites.weapons) {
        EXPECT_EQ(weapon.stackIndex, 0);
        // Five satellites give five counters on each of the two mounts; the plate gives no mount.
        EXPECT_EQ(weapon.reload.size(), 5u);
        EXPECT_TRUE(weapon.stackCounts.empty());
    }
}

TEST_F(SetUpTest, WeaponMountFigures) {
    Battle& field = battle();
    // The entry index is passed in and kept as given, here 4, without any design to look it up in.
    combat::WeaponMount const mount = combat::makeWeaponMount(field, DesignEntry{kPusher, kLongMount}, 4);
    EXPECT_EQ(mount.entryIndex, 4);
    EXPECT_EQ(mount.damageType, combat::DamageType::PushesTarget);
    EXPECT_EQ(mount.targetMask, combat::kTargetAll);
    EXPECT_EQ(mount.reloadRate, 1);
    EXPECT_EQ(mount.range, 20);
    // Beyond its table a mounted weapon keeps its last square's damage.
    EXPECT_EQ(mount.maxRange, 72);
    // The reload counters are left to the caller, as their number depends on the piece: one per
    // platform or satellite, but a single one for a fighter group.
    EXPECT_TRUE(mount.reload.empty());

    combat::WeaponMount const plain = combat::makeWeaponMount(field, DesignEntry{kGun, -1}, 0);
    EXPECT_EQ(plain.damageType, combat::DamageType::Normal);
    EXPECT_EQ(plain.targetMask, 0);
    EXPECT_EQ(plain.maxRange, 20);
}

// A generator put in before set-up must survive it, and its presence must not shift any other
// random draw. The battle is therefore set up twice from the same state and seed, once with such a
// generator and once without.
TEST_F(SetUpTest, SameStateAndSeedSetUpAlikeAndSideGeneratorsAlreadyThereStay) {
    colony(kA);
    ship(kA);
    ship(kB);
    ship(kC);
    GameState const before = state;
    Random const seed = random;

    Battle& first = battleAt(kHere);
    Random const kept = Random::fromSeed(99);
    first.sideRandom.emplace(std::pair{kB, false}, kept);
    ASSERT_TRUE(first.setUp());
    // Three sides with two generators each give six; the one already there fills its own key and
    // adds none.
    EXPECT_EQ(first.sideRandom.size(), 6u);
    EXPECT_EQ(first.sideRandom.at({kB, false}), kept);
    EXPECT_NE(first.sideRandom.at({kA, false}), first.sideRandom.at({kA, true}));
    // Copies are needed here, because the next battleAt destroys the battle that first refers to.
    std::vector<EmpireId> const order = first.order;
    BattleRecord const record = first.record;
    std::map<std::pair<EmpireId, bool>, Random> const generators = first.sideRandom;
    Random const after = random;

    // The draw for the kept generator is made all the same: everything
    // else comes out as without it.
    state = before;
    random = seed;
    Battle& second = battleAt(kHere);
    ASSERT_TRUE(second.setUp());
    EXPECT_EQ(second.order, order);
    EXPECT_EQ(second.record, record);
    // Equal generators at the end mean that both set-ups drew equally often, which a skipped draw
    // for the kept key would have upset.
    EXPECT_EQ(random, after);
    for (auto const& [key, generator] : generators) {
        // This key held the generator from seed 99 in the first battle and a drawn one in the
        // second, so it is the one pair that must differ.
        if (key == std::pair{kB, false}) continue;
        EXPECT_EQ(second.sideRandom.at(key), generator);
    }
    EXPECT_NE(second.sideRandom.at({kB, false}), kept);
}

}  // namespace
}  // namespace vastrel::game::battletest
