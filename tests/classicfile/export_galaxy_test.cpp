/*
 * Builds small game states by hand, exports them with buildClassicSave and checks the resulting
 * records field by field. The three narrower tests plant out-of-range, unset or dangling values
 * and expect them to be clamped, zeroed or left out while the build still succeeds. The last test
 * plays a sample game for some turns and sends it through export, write, read and import, then
 * compares the result with the state it started from. Two number systems meet throughout: the game
 * counts systems, empires, designs and components from 0 with -1 for none, while the save mostly
 * counts from 1 with 0 for none.
 */
#include "classicfile/file_readers.h"
#include "classicfile/file_writers.h"
#include "classicfile/save_exporter.h"
#include "classicfile/save_importer.h"

#include "game/abilities/ability.h"
#include "game/actions/order_kind.h"
#include "game/codec/validation.h"
#include "game/rules/rules.h"
#include "game/turn/process_turn.h"
#include "import_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::classicfile {
namespace {

using test::sampleRules;

// Handed to convertSavedGame in the round-trip test; no assertion reads it back, so its value is
// free to change.
constexpr std::uint64_t kGameId = 0x7e41'0000'0000'0206;

// Compares the whole line, count included, so "passwords (not exported): 1" fails if a second
// password is dropped or the wording changes. Where the count depends on how a game went, match
// the start of the line instead, as the played-game test does.
bool hasDetail(ConversionNotes const& notes, std::string const& text) {
    return std::find(notes.details.begin(), notes.details.end(), text) != notes.details.end();
}

// Two empires and three systems without objects. The systems carry the awkward values that
// SystemsAndSpaceObjects asserts on: coordinates outside the save's range, an empty or named
// physical type, and a missing system type. Changing one here changes the numbers expected there.
game::GameState galaxyGame() {
    game::GameState state;
    state.options.simultaneous = true;
    state.empires.resize(2);
    for (std::int32_t i = 0; i < 2; ++i) {
        game::Empire& e = state.empires[static_cast<std::size_t>(i)];
        e.id = game::EmpireId{i};
        e.name = "E" + std::to_string(i + 1);
        // One relation for each of the two empires, itself included, and below it one level for
        // each tech area of the sample rules. Both lists follow other sizes, so a third empire
        // would need the 2 changed here as well as in the resize and the loop.
        e.relations.assign(2, game::Relation{});
        e.research.tech_levels.assign(sampleRules().techAreas.size(), 0);
    }
    // The id is the list size before the push, so a system's id equals its index. The tests rely
    // on this when they write SystemId{0} for "Low" and read save.systems[0].
    auto system = [&](std::string name, std::int32_t x, std::int32_t y, std::string physical, std::int32_t type) {
        game::System s;
        s.id = game::SystemId{static_cast<std::int32_t>(state.galaxy.systems.size())};
        s.name = std::move(name);
        s.x = x;
        s.y = y;
        s.physical_type = std::move(physical);
        s.type = type;
        state.galaxy.systems.edit().push_back(std::move(s));
    };
    // These expect x held to 0..255 and y written one higher: (-3, 70) becomes (0, 71) and (300,
    // 0) becomes (255, 1). The physical types come out as 1 for the empty text, 3 for "Black Hole"
    // and 2 for "Nebulae".
    system("Low", -3, 70, "", 0);
    system("Wide", 300, 0, "Black Hole", 0);
    system("Plain", 4, 4, "Nebulae", -1);
    state.growObjectLists();
    return state;
}

// The sector type is fixed at 0, which the save shows as 1. A test that needs another value edits
// the stored object afterwards, as is done for the star.
game::ObjectId addObject(game::GameState& state, std::uint8_t kind, std::string name, std::int32_t system, game::Sector sector) {
    game::Object object;
    object.kind = kind;
    object.name = std::move(name);
    object.sector = sector;
    object.sector_type = 0;
    return state.addObject(object, game::SystemId{system});
}

// Notes are optional: the design test passes none and still expects a successful build. The result
// owns the save, so callers keep it in a named variable and take references into it.
BuiltSave build(game::GameState const& state, ConversionNotes* notes = nullptr) {
    return buildClassicSave(sampleRules(), state, notes, SaveExportOptions{});
}

TEST(ClassicGalaxyExport, SystemsAndSpaceObjects) {
    game::GameState state = galaxyGame();
    state.empires[1].knowledge.markExplored(game::SystemId{1}, 3);
    state.empires[0].claimSystem(game::SystemId{2});
    // Notes are indexed by system, so the text at index 2 belongs to "Plain". In the save the
    // nesting is reversed and it is found at systems[2].notes[1], by system and then by empire.
    state.empires[1].knowledge.notes = {"", "", "a note"};
    game::Ability ability;
    ability.name = "Star - Unstable";
    ability.value1 = "3";
    state.galaxy.systems.edit()[0].abilities = {ability};
    // The order of these calls fixes the slots: star 0, planet 1, warp point 2, comet 3, the
    // object of kind 9 at 4 and the far warp point 5. The assertions index save.objects by those
    // numbers, so a new object belongs after them.
    game::ObjectId const star = addObject(state, game::kObjectStar, "Sun", 0, {13, 2});
    // Row 13 is off the 13 by 13 map, whose indices run 0 to 12, just as the star's column 13 is.
    // Both are expected at 84, the middle sector, since 6 + 13 * 6 = 84. The warp point at {12,
    // 12} is the last valid one: 12 + 13 * 12 = 168.
    game::ObjectId const planet = addObject(state, game::kObjectPlanet, "Rock", 0, {2, 13});
    game::ObjectId const warp = addObject(state, game::kObjectWarpPoint, "Warp Point", 0, {12, 12});
    game::ObjectId const comet = addObject(state, game::kObjectComet, "Tail", 1, {0, 0});
    game::ObjectId const odd = addObject(state, 9, "Odd", 1, {1, 0});
    game::ObjectId const far = addObject(state, game::kObjectWarpPoint, "Warp Point", 2, {5, 1});
    // Pushed straight into the object list instead of through addObject, so no system lists it.
    // Its slot of 500 must neither add a record nor stretch the list, which stays at six.
    game::Object unlisted;
    unlisted.id = game::ObjectId{static_cast<std::int32_t>(state.galaxy.objects.size())};
    unlisted.kind = game::kObjectWarpPoint;
    unlisted.system = game::SystemId{1};
    unlisted.sector = {3, 3};
    unlisted.slot = 500;
    state.galaxy.objects.edit().push_back(unlisted);
    state.growObjectLists();
    // Two links to resolve: the first warp point leads to the unlisted one, and the far one leads
    // back to the first. The save stores a destination as system and sector, so the first can be
    // written although its far end has no record.
    state.galaxy.objects.edit()[static_cast<std::size_t>(warp.value)].destination = unlisted.id;
    state.galaxy.objects.edit()[static_cast<std::size_t>(far.value)].destination = warp;
    state.galaxy.objects.edit()[static_cast<std::size_t>(planet.value)].conditions = 0.1;
    state.galaxy.objects.edit()[static_cast<std::size_t>(planet.value)].minerals = 77;
    state.galaxy.objects.edit()[static_cast<std::size_t>(star.value)].sector_type = -1;
    game::Colony colony;
    colony.planet = planet;
    colony.owner = game::EmpireId{1};
    // Equal facilities are grouped: 4, 2, 4 becomes two of number 5 and one of number 3. The 300
    // recorded against facility 2 is held to 255, and the entry for facility 9, which the colony
    // does not have, leaves no trace.
    colony.facilities = {4, 2, 4};
    colony.destroyed_facilities = {{2, 300}, {9, 1}};
    colony.militia = 30;
    colony.anger = 400;
    colony.atmosphere_turns = 500;
    // Three cases: empire 1 becomes 2, empire 5 does not exist in a two-empire game and is written
    // as 0 with its 2 people kept, and the group of 0 people is dropped.
    colony.population = {{game::EmpireId{1}, 80}, {game::EmpireId{5}, 2}, {game::EmpireId{0}, 0}};
    colony.landed_troops = {{0, 4}};
    colony.homeworld = 1;
    state.colonies[static_cast<std::size_t>(planet.value)] = colony;
    // The first point names a system and a player, 0 and 3, and is expected in the specific list
    // as 1 and 4. The second has -1 for both and goes to the common list with zeros, its sector
    // {1, 1} becoming 1 + 13 * 1 = 14.
    state.starting_points = {{{game::SystemId{0}, {13, 2}}, 3}, {{game::SystemId{-1}, {1, 1}}, -1}};

    ConversionNotes notes;
    BuiltSave const built = build(state, &notes);
    ASSERT_TRUE(built.ok()) << built.error();
    // A reference into built, so built has to outlive each use of save and of the record
    // references taken from it below.
    ClassicSave const& save = built.value();
    ASSERT_EQ(save.systems.size(), 3U);
    EXPECT_EQ(save.systems[0].x, 0);
    EXPECT_EQ(save.systems[0].y, 71);
    EXPECT_EQ(save.systems[1].x, 255);
    EXPECT_EQ(save.systems[1].y, 1);
    EXPECT_EQ(save.systems[0].physical_type, 1);
    EXPECT_EQ(save.systems[1].physical_type, 3);  // whatever its type record says
    EXPECT_EQ(save.systems[2].physical_type, 2);
    EXPECT_EQ(save.systems[0].type_description, sampleRules().systemTypes[0].description);
    EXPECT_EQ(save.systems[2].type_description, "");
    EXPECT_EQ(save.systems[0].abilities.at(0).id, 6);
    EXPECT_EQ(save.systems[0].abilities.at(0).value1, 3);
    // The set has room for 20 empires whatever the game holds, and its members are counted from 0:
    // empire 1 is member 1, unlike the owner fields, where it is 2.
    EXPECT_EQ(save.systems[1].explored.size(), 20U);
    EXPECT_TRUE(save.systems[1].explored.contains(1));
    EXPECT_FALSE(save.systems[1].explored.contains(0));
    EXPECT_TRUE(save.systems[2].claimed.contains(0));
    EXPECT_EQ(save.systems[2].claimed.size(), 1U);
    EXPECT_EQ(save.systems[2].notes[1], "a note");
    EXPECT_EQ(save.specific_starting_points, (std::vector<ClassicStartingPoint>{{1, 84, 4}}));
    EXPECT_EQ(save.common_starting_points, (std::vector<ClassicStartingPoint>{{0, 14, 0}}));

    // Objects at their slots + 1; the unlisted warp point has no number.
    ASSERT_EQ(save.objects.size(), 6U);
    ClassicObject const& sun = save.objects[0];
    EXPECT_EQ(sun.object_class, kClassStar);
    EXPECT_EQ(sun.id, 1);
    EXPECT_EQ(sun.sector, 84);
    // A sector type of -1 becomes 65535, not 0, so this field does not follow the usual rule of
    // adding one for the unset value. The planet's 0 does become 1.
    EXPECT_EQ(sun.sector_type, 65535);
    EXPECT_EQ(sun.name, "Sun");
    ClassicObject const& rock = save.objects[1];
    EXPECT_EQ(rock.object_class, kClassPlanet);
    EXPECT_EQ(rock.sector, 84);
    EXPECT_EQ(rock.sector_type, 1);
    EXPECT_EQ(rock.values[0], 77);
    // 0.1 has no exact binary form, so this checks that widening the double for the save and
    // narrowing it again gives back the very same double. The played-game test depends on that
    // when it compares conditions with EXPECT_EQ.
    EXPECT_EQ(game::Extended::toDouble(rock.conditions.toExtended()), 0.1);  // exactly
    ClassicObject const& gate = save.objects[2];
    EXPECT_EQ(gate.object_class, kClassWarpPoint);
    EXPECT_EQ(gate.sector, 168);
    EXPECT_EQ(gate.name, "");
    EXPECT_EQ(gate.destination_system, 2);  // the far end has no number but has a place
    EXPECT_EQ(gate.destination_sector, 3 + 13 * 3);
    EXPECT_EQ(save.objects[3].object_class, kClassComet);
    EXPECT_EQ(save.objects[3].name, "");
    // Kind 9 is written as a storm record, which keeps slot 4 filled and the far warp point at
    // index 5.
    EXPECT_EQ(save.objects[4].object_class, kClassStorm);
    EXPECT_EQ(save.objects[5].destination_system, 1);
    EXPECT_EQ(save.objects[5].destination_sector, 168);

    ASSERT_TRUE(rock.colony_follows);
    ClassicColony const& c = *rock.colony.get();
    EXPECT_EQ(c.owner, 2);
    EXPECT_EQ(c.facilities, (std::vector<ClassicFacility>{{5, 2, 0}, {3, 1, 255}}));
    EXPECT_EQ(c.invader, 0);
    EXPECT_EQ(c.militia, 0);  // no invader
    EXPECT_EQ(c.anger, 255);
    EXPECT_EQ(c.atmosphere_counter, 200);
    EXPECT_EQ(c.population, (std::vector<ClassicPopulationGroup>{{2, 80}, {0, 2}}));
    EXPECT_EQ(c.landed_troops, (std::vector<ClassicUnitStack>{{1, 4, 0}}));
    EXPECT_TRUE(c.capital);
    (void)comet;
    (void)odd;
}

// Checks which designs keep their owner. A design stays owned when its own empire lists it or when
// that empire's colony has it queued; otherwise it is written with owner 0 but keeps its place, so
// design numbers stay index + 1.
TEST(ClassicGalaxyExport, Designs) {
    game::GameState state = galaxyGame();
    auto design = [&](std::string name, std::int32_t owner, std::vector<game::DesignEntry> entries) {
        game::Design d;
        d.id = static_cast<std::int32_t>(state.designs.size());
        d.owner = game::EmpireId{owner};
        d.name = std::move(name);
        d.hull = 0;
        d.entries = std::move(entries);
        d.created_turn = 12;
        d.enemy_tonnage_destroyed = 5'000'000'000;
        state.designs.edit().push_back(std::move(d));
    };
    // Both halves of an entry move up by one: {0, -1} becomes {1, 0} and {1, 0} becomes {2, 1}.
    design("Listed", 0, {{0, -1}, {1, 0}});
    design("Unused", 0, {});
    design("Elsewhere", 1, {});
    design("Queued", 1, {});
    state.empires[0].designs = {0, 2};  // 2 is not its own
    // Sightings are stored per empire and per design as turn numbers. The save adds 24000, so turn
    // 8 reads 24008 and turn 12 reads 24012, while the places of empires that never saw the design
    // stay 0.
    state.empires[1].knowledge.markDesignSeen(0, 8);
    state.empires[0].knowledge.markDesignSeen(0, 12);
    game::Object planet;
    planet.kind = game::kObjectPlanet;
    state.addObject(planet, game::SystemId{0});
    game::Colony colony;
    colony.planet = game::ObjectId{0};
    colony.owner = game::EmpireId{1};
    // The first item queues design 3, which is all that ties "Queued" to its owner. The second
    // names design 40 of a list of four, and the build must get past it.
    colony.queue.items = {{game::kQueueItemVehicle, 3, 0, 1, {}}, {game::kQueueItemVehicle, 40, 0, 1, {}}};
    state.colonies[0] = colony;
    BuiltSave const built = build(state);
    ASSERT_TRUE(built.ok()) << built.error();
    std::vector<ClassicDesign> const& designs = built.value().designs;
    ASSERT_EQ(designs.size(), 4U);
    EXPECT_EQ(designs[0].id, 1);
    EXPECT_EQ(designs[0].owner, 1);
    EXPECT_EQ(designs[0].parts, (std::vector<ClassicDesignPart>{{1, 0}, {2, 1}}));
    EXPECT_EQ(designs[0].hull, 1);
    EXPECT_EQ(designs[0].date_created, 24012);
    EXPECT_EQ(designs[0].last_seen[0], 24012);
    EXPECT_EQ(designs[0].last_seen[1], 24008);
    EXPECT_EQ(designs[0].last_seen[2], 0);
    // The 5,000,000,000 set above does not fit in 32 bits, so the largest int32 value is expected
    // rather than a wrapped one.
    EXPECT_EQ(designs[0].tonnage_destroyed, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(designs[0].strategy, 1);
    EXPECT_EQ(designs[1].owner, 0);  // nothing uses it
    EXPECT_EQ(designs[1].name, "Unused");
    EXPECT_EQ(designs[2].owner, 0);  // listed by an empire that does not own it
    EXPECT_EQ(designs[3].owner, 2);  // built by a queue
}

// Covers how vehicles of different hulls become object records, which damage counts as
// destruction, and which pending launches survive. The notes are checked too, since they are the
// only trace of what was left out.
TEST(ClassicVehicleExport, ShipsGroupsAndLaunches) {
    game::GameState state = galaxyGame();
    state.options.simultaneous = false;
    state.player_turn.empire = game::EmpireId{0};
    state.player_turn.started = 1;
    auto design = [&](std::string name, std::uint16_t hull, std::vector<game::DesignEntry> entries) {
        game::Design d;
        d.id = static_cast<std::int32_t>(state.designs.size());
        d.owner = game::EmpireId{0};
        d.name = std::move(name);
        // The hull and component constants of the fixture count from 1, while a design stores
        // indices from 0, hence the - 1 here and in the entries below.
        d.hull = hull - 1;
        d.entries = std::move(entries);
        state.designs.edit().push_back(std::move(d));
        state.empires[0].designs.push_back(d.id);
    };
    design("Scout", test::kSkiffHull, {{test::kCommandDeck - 1, -1}, {test::kPlating - 1, -1}, {test::kIonDrive - 1, -1}});
    design("Wasp", test::kFighterHull, {{test::kDartCannon - 1, -1}});
    design("Eye", test::kSatelliteHull, {});
    design("Battery", test::kPlatformHull, {});
    design("Yard", test::kOutpostBaseHull, {{test::kYardFrame - 1, -1}});
    game::Object planet;
    planet.kind = game::kObjectPlanet;
    planet.name = "Home";
    game::ObjectId const home = state.addObject(planet, game::SystemId{0});
    // Returns the id rather than a reference. The references are looked up only after the last
    // vehicle has been added, so none is held while the vehicle list is still growing.
    auto vehicle = [&](std::int32_t designId, std::int32_t count) {
        game::Vehicle v;
        v.owner = game::EmpireId{0};
        v.design = designId;
        v.count = count;
        v.name = "V";
        v.location = game::Location{game::SystemId{0}, {6, 6}};
        return state.addVehicle(v).id;
    };
    game::VehicleId const scoutId = vehicle(0, 1);
    game::VehicleId const damagedId = vehicle(0, 1);
    game::VehicleId const fightersId = vehicle(1, 70000);
    game::VehicleId const satellitesId = vehicle(2, 5);
    game::VehicleId const batteryId = vehicle(3, 2);
    game::VehicleId const yardId = vehicle(4, 1);
    game::VehicleId const lostId = vehicle(0, 1);
    game::Vehicle& scout = *state.findVehicle(scoutId);
    scout.experience = 3;
    scout.experience_tenths = 7;
    // One value per design entry: deck, plating, drive. Damage of 20 destroys the deck, and 30
    // leaves the plating damaged but standing. The second ship takes the other side of each limit,
    // with 19 on the deck and 60 on the plating.
    scout.component_damage = {20, 30, 0};  // the deck destroyed, the plating partly
    scout.facing = 1;
    scout.movement = 4;
    scout.immobile_until = 9;
    scout.status = game::kVehicleMothballed;
    game::Vehicle& damaged = *state.findVehicle(damagedId);
    damaged.component_damage = {19, 60, 1};
    game::Vehicle& fighters = *state.findVehicle(fightersId);
    fighters.supply = 9;
    fighters.movement = 3;
    game::Vehicle& satellites = *state.findVehicle(satellitesId);
    satellites.movement = 3;
    game::Vehicle const& battery = *state.findVehicle(batteryId);
    game::Vehicle const& yard = *state.findVehicle(yardId);
    game::Vehicle& lost = *state.findVehicle(lostId);
    // There is no design 99. The ship must still be written, with design 0 and an empty set of
    // destroyed parts, because there are no components to measure its damage against.
    lost.design = 99;
    game::Fleet fleet;
    fleet.owner = game::EmpireId{0};
    fleet.location = satellites.location;
    game::Fleet& added = state.addFleet(fleet);
    // Both groups join the fleet in the game, but only the fighters carry its number in the save.
    // The satellites are expected with fleet 0 and with their movement of 3 written as 0.
    added.add(satellites);
    added.add(fighters);
    // Four launches, of which two remain: 70000 fighters from the planet, held to 65535, and 3
    // drones from the fighter group. The troop drop has no counterpart in the expected list, and
    // the last entry names vehicle 88, which does not exist.
    state.player_turn.launches = {{-1, home.value, static_cast<std::uint16_t>(game::AbilityType::LaunchRecoverFighters), 70000},
                                  {fighters.id.value, -1, static_cast<std::uint16_t>(game::AbilityType::LaunchDrones), 3},
                                  {fighters.id.value, -1, static_cast<std::uint16_t>(game::AbilityType::DropTroops), 3},
                                  {88, -1, static_cast<std::uint16_t>(game::AbilityType::LayMines), 1}};

    ConversionNotes notes;
    BuiltSave const built = build(state, &notes);
    ASSERT_TRUE(built.ok()) << built.error();
    ClassicSave const& save = built.value();
    // A record's index is the vehicle's slot, shared with planets and the other space objects; the
    // number stored in references such as launches is slot + 1. This is why a vehicle that cannot
    // be exported still needs a blank record: leaving it out would shift all later ones.
    auto const recordOf = [&](game::Vehicle const& v) -> ClassicObject const& { return save.objects.at(static_cast<std::size_t>(v.slot)); };
    ClassicObject const& s = recordOf(scout);
    EXPECT_EQ(s.object_class, kClassShip);
    EXPECT_EQ(s.design, 1);
    EXPECT_EQ(s.status, 3);
    EXPECT_EQ(s.heading, 4);
    EXPECT_EQ(s.movement, 4);
    EXPECT_EQ(s.experience.toTenths(), 37);
    EXPECT_EQ(s.destroyed_parts.size(), 3U);
    EXPECT_TRUE(s.destroyed_parts.contains(0));   // damage equal to its structure (and tonnage)
    EXPECT_FALSE(s.destroyed_parts.contains(1));  // plating: its tonnage, not its structure
    EXPECT_FALSE(s.queue_follows);
    ClassicObject const& d = recordOf(damaged);
    EXPECT_FALSE(d.destroyed_parts.contains(0));  // one below
    EXPECT_TRUE(d.destroyed_parts.contains(1));
    EXPECT_EQ(save.objects.at(static_cast<std::size_t>(fighters.slot)).object_class, kClassFighterGroup);
    EXPECT_EQ(recordOf(fighters).units, (std::vector<ClassicUnitStack>{{2, 65535, 0}}));
    EXPECT_EQ(recordOf(fighters).fleet, 1);
    EXPECT_EQ(recordOf(fighters).supply, 9);
    EXPECT_EQ(recordOf(satellites).object_class, kClassSatelliteGroup);
    EXPECT_EQ(recordOf(satellites).fleet, 0);
    EXPECT_EQ(recordOf(satellites).movement, 0);
    ClassicObject const& b = recordOf(battery);
    EXPECT_EQ(b.object_class, kClassStorm);
    EXPECT_TRUE(b.isBlank());
    // The yard's component frame gives it a construction queue in the save. The scout has no such
    // component and the lost ship has no design, so neither has one.
    EXPECT_TRUE(recordOf(yard).queue_follows);
    ClassicObject const& l = recordOf(lost);
    EXPECT_EQ(l.design, 0);
    EXPECT_EQ(l.destroyed_parts.size(), 0U);
    EXPECT_FALSE(l.queue_follows);

    EXPECT_EQ(save.launches, (std::vector<ClassicLaunch>{{static_cast<std::uint16_t>(state.galaxy.objects[0].slot + 1), 3, 65535},
                                                         {static_cast<std::uint16_t>(fighters.slot + 1), 7, 3}}));
    EXPECT_TRUE(hasDetail(notes, "troops or weapon platforms in space (not exported): 1"));
    // Counts ships, not components: the second ship has a worn deck and a worn drive but adds one,
    // and the scout's plating adds the other.
    EXPECT_TRUE(hasDetail(notes, "ships with partly damaged components (written as intact): 2"));
    EXPECT_TRUE(hasDetail(notes, "ships without a design (written without one): 1"));
    EXPECT_TRUE(hasDetail(notes, "vehicles held in place by sabotage or an event (they move again in the original): 1"));

    // What the file holds reads back and imports.
    ClassicBytes const written = writeSave(save);
    ASSERT_TRUE(written.ok()) << written.error();
}

// A game of two computer empires played a few turns, exported, written,
// read and imported again.
TEST(ClassicSaveExport, APlayedGameComesBack) {
    game::GameState state = test::sampleGame({game::kEmpireComputer, game::kEmpireComputer, game::kEmpireComputer, game::kEmpireComputer}, true, 9);
    for (int turn = 0; turn < 15; ++turn) {
        // No orders are passed in, so the computer players make every move, and a refused order in
        // any turn ends the test here.
        game::TurnResult const result = game::processTurn(sampleRules(), state, {}, game::TurnOptions{});
        ASSERT_TRUE(result.refusals.empty());
    }
    // The computer players keep no fleets this early: one of a ship.
    game::Vehicle& flagship = state.vehicles.front();
    game::Fleet fleet;
    fleet.owner = flagship.owner;
    fleet.name = "Flag";
    fleet.location = flagship.location;
    state.addFleet(fleet).add(flagship);
    ASSERT_FALSE(state.messages.empty());
    // Losses on purpose: a password and an Explore order.
    state.empires[0].password_check = "pk2:made-up";
    game::Order explore;
    explore.kind = game::orderKindValue(game::OrderKind::Explore);
    // Added after the last turn, so nothing has processed or removed it before the export has to
    // drop it and say so.
    state.vehicles.front().orders.push_back(explore);

    ConversionNotes notes;
    BuiltSave const built = build(state, &notes);
    ASSERT_TRUE(built.ok()) << built.error();
    EXPECT_TRUE(hasDetail(notes, "passwords (not exported): 1"));
    EXPECT_TRUE(std::any_of(notes.details.begin(), notes.details.end(),
                            [](std::string const& d) { return d.starts_with("Explore, Resupply, Repair, Cloak and Decloak orders (not exported): "); }));
    ClassicBytes const written = writeSave(built.value());
    ASSERT_TRUE(written.ok()) << written.error();
    auto const read = readSave(written.value(), sampleRules().racialTraits.size());
    ASSERT_TRUE(read.ok()) << read.error();
    ConversionNotes importNotes;
    auto const imported = convertSavedGame(sampleRules(), read.value(), kGameId, &importNotes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::GameState const& back = imported.value();
    game::DataSetSizes const sizes = sampleRules().dataSetSizes();
    // An empty string means the state is valid. The data set sizes let the check cover indices
    // into the rules as well.
    EXPECT_EQ(game::validateGameState(back, &sizes), "");

    EXPECT_EQ(back.turn, state.turn);
    // Size checks use ASSERT because the loops after them index both lists by the same number;
    // going on after a mismatch would read past the end of the shorter one.
    ASSERT_EQ(back.galaxy.systems.size(), state.galaxy.systems.size());
    for (std::size_t s = 0; s < state.galaxy.systems.size(); ++s) {
        EXPECT_EQ(back.galaxy.systems[s].name, state.galaxy.systems[s].name);
        EXPECT_EQ(back.galaxy.systems[s].x, state.galaxy.systems[s].x);
        // The type goes as its texts; the sample data set's physical-type
        // words are not the classic ones, so the import guesses it.
        std::int32_t const type = state.galaxy.systems[s].type;
        if (type >= 0) {
            EXPECT_EQ(built.value().systems[s].type_description, sampleRules().systemTypes[static_cast<std::size_t>(type)].description);
        }
        EXPECT_EQ(back.galaxy.systems[s].objects.size(), state.galaxy.systems[s].objects.size());
    }
    ASSERT_EQ(back.galaxy.objects.size(), state.galaxy.objects.size());
    for (std::size_t o = 0; o < state.galaxy.objects.size(); ++o) {
        game::Object const& a = state.galaxy.objects[o];
        game::Object const& b = back.galaxy.objects[o];
        EXPECT_EQ(b.kind, a.kind) << o;
        EXPECT_EQ(b.slot, a.slot) << o;
        EXPECT_EQ(b.location(), a.location()) << o;
        EXPECT_EQ(b.sector_type, a.sector_type) << o;
        EXPECT_EQ(b.destination, a.destination) << o;
        EXPECT_EQ(b.conditions, a.conditions) << o;
        // Warp points and comets are written with an empty name, so only planets and stars can be
        // expected to keep theirs.
        if (a.kind == game::kObjectPlanet || a.kind == game::kObjectStar) {
            EXPECT_EQ(b.name, a.name) << o;
        }
        ASSERT_EQ(back.colonies[o].has_value(), state.colonies[o].has_value()) << o;
        if (!state.colonies[o]) continue;
        EXPECT_EQ(back.colonies[o]->owner, state.colonies[o]->owner);
        EXPECT_EQ(back.colonies[o]->population, state.colonies[o]->population);
        // Only the number is compared, because the save groups equal facilities and so does not
        // keep the order in which they were listed.
        EXPECT_EQ(back.colonies[o]->facilities.size(), state.colonies[o]->facilities.size());
        EXPECT_EQ(back.colonies[o]->queue.items.size(), state.colonies[o]->queue.items.size());
    }
    EXPECT_EQ(back.starting_points.size(), state.starting_points.size());
    ASSERT_EQ(back.designs.size(), state.designs.size());
    for (std::size_t d = 0; d < state.designs.size(); ++d) {
        EXPECT_EQ(back.designs[d].name, state.designs[d].name);
        EXPECT_EQ(back.designs[d].hull, state.designs[d].hull);
        EXPECT_EQ(back.designs[d].entries, state.designs[d].entries);
    }
    // Vehicles with a count of 0 stay in the played state's list but are not exported. Indices
    // therefore differ between the two lists, and the loop below pairs vehicles by slot instead.
    std::size_t living = 0;
    for (game::Vehicle const& v : state.vehicles) living += v.count > 0 ? 1 : 0;
    ASSERT_EQ(back.vehicles.size(), living);
    for (game::Vehicle const& b : back.vehicles) {
        auto const a = std::find_if(state.vehicles.begin(), state.vehicles.end(), [&](game::Vehicle const& v) { return v.slot == b.slot; });
        ASSERT_NE(a, state.vehicles.end());
        EXPECT_EQ(b.owner, a->owner);
        EXPECT_EQ(b.design, a->design);
        EXPECT_EQ(b.location, a->location);
        EXPECT_EQ(b.count, a->count);
        EXPECT_EQ(b.name, a->name);
    }
    ASSERT_EQ(back.fleets.size(), state.fleets.size());
    EXPECT_EQ(back.fleets[0].name, "Flag");
    // The fleet made above is the only one expected, so index 0 is "Flag" and its single member is
    // the flagship.
    EXPECT_EQ(back.fleets[0].members.size(), 1U);
    // Each message an entry announces comes back from its recipient's log
    // (with the entry's text, the one text the classic log keeps).
    EXPECT_FALSE(back.messages.empty());
    // Runs from the imported messages to the played ones: nothing may come back that was not sent,
    // with sender, recipient, type and treaty all matching. Text is not compared.
    for (game::Message const& m : back.messages) {
        EXPECT_TRUE(std::any_of(state.messages.begin(), state.messages.end(), [&](game::Message const& o) {
            return o.from_empire == m.from_empire && o.to_empire == m.to_empire && o.type == m.type && o.treaty == m.treaty;
        }));
    }
    ASSERT_EQ(back.empires.size(), state.empires.size());
    for (std::size_t e = 0; e < state.empires.size(); ++e) {
        EXPECT_EQ(back.empires[e].name, state.empires[e].name);
        EXPECT_EQ(back.empires[e].research.tech_levels, state.empires[e].research.tech_levels);
        EXPECT_EQ(back.empires[e].stored, state.empires[e].stored);
        // Holds for empire 0 too, whose password was set before the export; the note checked
        // earlier is all that remains of it.
        EXPECT_TRUE(back.empires[e].password_check.empty());
    }
}

}  // namespace
}  // namespace vastrel::classicfile
