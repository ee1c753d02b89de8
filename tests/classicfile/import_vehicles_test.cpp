/*
 * Converts classic saves of ships, unit groups, colonies, fleets and orders, and checks what each
 * becomes, what is dropped and which note says so. Saves are put together from the fixture's
 * helpers, and the tests run them through convert. Objects, designs, systems and players are
 * numbered from 1 in a save and from 0 in the game, so many expected numbers are one lower than
 * the stored ones. An object's place in save.objects is its number, so the order of that list
 * matters. orderSave puts one order list on a ship or a colony of a fixed save, and the last test
 * also passes through the file writer and reader.
 */
#include "classicfile/file_readers.h"
#include "classicfile/file_writers.h"
#include "classicfile/save_importer.h"

#include "game/actions/order_kind.h"
#include "game/codec/validation.h"
#include "game/model/cargo_kinds.h"
#include "game/rules/rules.h"
#include "import_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::classicfile {
namespace {

using test::classicDesign;
using test::classicGroup;
using test::classicShip;
using test::sampleRules;
using test::smallSave;
using test::stellarObject;

constexpr std::uint64_t kGameId = 0x7e41'0000'0000'0203;

// Tests of a refusal read error() from the result at once. Those that expect a game check ok()
// first.
ImportedGame convert(ClassicSave const& save, ConversionNotes* notes = nullptr) {
    return convertSavedGame(sampleRules(), save, kGameId, notes);
}

// Compares the whole line with its count, so a detail expected with ": 1" is not found when the
// importer counted two.
bool hasDetail(ConversionNotes const& notes, std::string const& text) {
    return std::find(notes.details.begin(), notes.details.end(), text) != notes.details.end();
}

// For values finer than a tenth, such as 45.26, which ClassicReal::fromTenths cannot give.
ClassicReal realOf(double value) { return ClassicReal::fromExtended(game::Extended::fromDouble(value)); }

// Designs 1 to 6 of player 1: a ship with plating in its second entry, a
// fighter, two satellites, a drone and a troop.
void addDesigns(ClassicSave& save) {
    using namespace test;
    // The place in this list is the design's number: Wasp is design 2 for a ship or group in the
    // save and design 1 in the game.
    save.designs = {classicDesign(1, "Scout", kSkiffHull, {kCommandDeck, kPlating, kIonDrive}),
                    classicDesign(1, "Wasp", kFighterHull, {kDartCannon}),
                    classicDesign(1, "Eye", kSatelliteHull, {}),
                    classicDesign(1, "Ear", kSatelliteHull, {}),
                    classicDesign(1, "Buzz", kDroneHull, {}),
                    classicDesign(1, "Trooper", kTroopHull, {})};
}

// Ten objects go in and seven vehicles come out: the planet is no vehicle, the fighter group has
// no units left and one ship has no design. The checks below follow the remaining seven in the
// order of the save.
TEST(ClassicVehicleImport, ShipsAndUnitGroups) {
    ClassicSave save = smallSave(2, 2);
    addDesigns(save);
    ClassicObject planet = stellarObject(kClassPlanet, 1, 1, 84);
    // Two entries that both count zero units make an empty group, which is dropped before it takes
    // an id.
    ClassicObject zeros = classicGroup(kClassFighterGroup, 2, 1, 1, 84, {{2, 0, 0}, {2, 0, 0}});
    // Design 3 appears twice. Its entries are joined at the place of the first one, 2 + 4 = 6,
    // followed by 3 of design 4, so the group counts 9.
    ClassicObject satellites = classicGroup(kClassSatelliteGroup, 3, 1, 1, 84, {{3, 2, 0}, {4, 3, 0}, {3, 4, 0}});
    ClassicObject scout = classicShip(4, 1, 2, 14, 1);
    // Experience is split into whole points and rounded tenths: 45.26 gives 45 and 3. The
    // mothballed ship's 45.25 is an exact tie and gives 45 and 2, not 3.
    scout.experience = realOf(45.26);
    // Headings are renumbered and not copied: 1 becomes facing 2 here, and the drones' 8 becomes
    // facing 0.
    scout.heading = 1;
    scout.supply = -5;
    scout.movement = 3;
    scout.destroyed_parts = ClassicMemberSet(5);
    scout.destroyed_parts.add(1);
    // The design has three entries, so member 4 points at none. It must not disturb member 1,
    // which does name an entry.
    scout.destroyed_parts.add(4);
    ClassicObject mothballed = classicShip(5, 2, 1, 84, 1);
    mothballed.experience = realOf(45.25);
    mothballed.status = 3;
    // The game has one status for what the save keeps in two fields. A mothballed ship stays
    // mothballed even if it is also cloaked.
    mothballed.cloaked = true;
    ClassicObject building = classicShip(6, 1, 1, 84, 1);
    building.experience = realOf(-1.0);
    building.status = 2;
    // The construction status has no counterpart: the ship is finished, counted in the notes, and
    // its cloak then decides the status.
    building.cloaked = true;
    ClassicObject veteran = classicShip(7, 1, 1, 84, 1);
    // Experience is held between 0 and 10000: this ship is above the range, and the one under
    // construction, at -1, is below it.
    veteran.experience = realOf(20000.0);
    // The last number of a unit entry counts units marked killed in a battle. The mark is
    // reported, and the group is kept with its unit.
    ClassicObject drones = classicGroup(kClassDroneGroup, 8, 1, 1, 84, {{5, 1, 1}});
    drones.name = "Stingers";
    drones.heading = 8;
    drones.cloaked = true;
    ClassicObject nameless = classicShip(9, 1, 1, 84, 0);
    // Only the scout's set is not empty: the other ships count too.
    ClassicObject last = classicShip(11, 1, 1, 84, 1);
    // The last ship has id 11 but is the tenth object. Numbering goes by position, so the stored
    // id is only reported as different.
    save.objects = {planet, zeros, satellites, scout, mothballed, building, veteran, drones, nameless, last};

    ConversionNotes notes;
    auto const imported = convert(save, &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::GameState const& state = imported.value();
    ASSERT_EQ(state.vehicles.size(), 7U);
    // The empty fighter group gave its id and serial to the satellites.
    game::Vehicle const& group = state.vehicles[0];
    EXPECT_EQ(group.id.value, 0);
    EXPECT_EQ(group.arrival_serial, 1);
    EXPECT_EQ(group.slot, 2);
    EXPECT_EQ(group.design, 2);
    EXPECT_EQ(group.count, 9);
    EXPECT_EQ(group.stacks, (game::UnitStacks{{2, 6}, {3, 3}}));
    // The group ends up with the name of its first design.
    EXPECT_EQ(group.name, "Eye");

    game::Vehicle const& ship = state.vehicles[1];
    EXPECT_EQ(ship.owner.value, 0);
    // A sector number holds both coordinates as x + 13 * y. Sector 14 is 1 + 13 * 1 and so lies at
    // (1, 1). System 2 becomes 1.
    EXPECT_EQ(ship.location, (game::Location{game::SystemId{1}, {1, 1}}));
    EXPECT_EQ(ship.experience, 45);
    EXPECT_EQ(ship.experience_tenths, 3);
    EXPECT_EQ(ship.facing, 2);
    // A supply below zero passes unchanged, unlike the experience, which is held at 0.
    EXPECT_EQ(ship.supply, -5);
    EXPECT_EQ(ship.movement, 3);
    EXPECT_EQ(ship.name, "Ship 4");
    // Entry 1 (the plating) is destroyed: its damage reaches its structure.
    ASSERT_EQ(ship.component_damage.size(), 3U);
    // Damage is kept per design entry, so the list has as many elements as the design even when
    // only one part is hit.
    EXPECT_EQ(ship.component_damage[0], 0);
    EXPECT_EQ(ship.component_damage[1], 60);
    EXPECT_FALSE(sampleRules().componentWorks(state, ship, 1));
    EXPECT_TRUE(sampleRules().componentWorks(state, ship, 2));

    EXPECT_EQ(state.vehicles[2].status, game::kVehicleMothballed);
    EXPECT_EQ(state.vehicles[2].experience, 45);
    EXPECT_EQ(state.vehicles[2].experience_tenths, 2);
    // A ship without destroyed parts keeps the list empty and does not fill it with zeros.
    EXPECT_TRUE(state.vehicles[2].component_damage.empty());
    EXPECT_EQ(state.vehicles[3].status, game::kVehicleCloaked);
    EXPECT_EQ(state.vehicles[3].experience, 0);
    EXPECT_EQ(state.vehicles[4].experience, 10000);
    EXPECT_EQ(state.vehicles[4].experience_tenths, 0);

    game::Vehicle const& drone = state.vehicles[5];
    EXPECT_EQ(drone.name, "Stingers");
    EXPECT_EQ(drone.design, 4);
    // A group of a single design needs no stacks. Its design and count say everything.
    EXPECT_TRUE(drone.stacks.empty());
    EXPECT_EQ(drone.facing, 0);
    EXPECT_EQ(drone.status, game::kVehicleCloaked);
    // The ship without a design used its id and serial.
    EXPECT_EQ(state.vehicles[6].id.value, 7);
    EXPECT_EQ(state.vehicles[6].arrival_serial, 8);
    // Ids start at 0 and arrival serials at 1. Eight vehicles took a pair, the ship without a
    // design included, so the next id and the last serial are both 8.
    EXPECT_EQ(state.next_vehicle_id, 8);
    EXPECT_EQ(state.arrival_serial, 8);

    EXPECT_TRUE(hasDetail(notes, "unit groups without units (dropped): 1"));
    // The five are the ships that have a design. The one without a design is dropped and not
    // compared.
    EXPECT_TRUE(hasDetail(notes, "ships whose destroyed-part set does not match the design: 5"));
    EXPECT_TRUE(hasDetail(notes, "ships under construction (now finished): 1"));
    EXPECT_TRUE(hasDetail(notes, "units marked killed in a battle in progress: 1"));
    EXPECT_TRUE(hasDetail(notes, "object ids that differ from their positions: 1"));
    EXPECT_NE(std::find(notes.notes.begin(), notes.notes.end(), "Ships the original had under construction are finished."),
              notes.notes.end());
}

// Cargo and build queues refer to designs and players as well, and these numbers must be shifted
// like those of the ship itself.
TEST(ClassicVehicleImport, CargoAndQueueOfAShip) {
    ClassicSave save = smallSave(1, 1);
    using namespace test;
    save.designs = {classicDesign(1, "Hauler", kSkiffHull, {kCommandDeck, kCargoHold, kYardFrame}),
                    classicDesign(1, "Wasp", kFighterHull, {kDartCannon})};
    ClassicObject ship = classicShip(1, 1, 1, 84, 1);
    ship.cargo.population = {{1, 30}};
    // Number 65001 is not a design but marks militia. It has to be caught before the design check,
    // which would otherwise stop the import. The detail counts the entry once, although it holds
    // two units.
    ship.cargo.units = {{2, 4, 0}, {65001, 2, 0}};
    ship.queue_follows = true;
    // Three of design 2 in the save become three of design 1 in the game.
    ship.queue.make().items = {{2, 2, 3}};
    save.objects = {ship};
    ConversionNotes notes;
    auto const imported = convert(save, &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::Vehicle const& v = imported.value().vehicles.at(0);
    EXPECT_EQ(v.cargo.population, (game::PopulationGroups{{game::EmpireId{0}, 30}}));
    EXPECT_EQ(v.cargo.units, (game::UnitStacks{{1, 4}}));
    ASSERT_EQ(v.queue.items.size(), 1U);
    EXPECT_EQ(v.queue.items[0].design, 1);
    EXPECT_EQ(v.queue.items[0].count, 3);
    EXPECT_TRUE(hasDetail(notes, "militia units in cargo (dropped): 1"));
}

// A reference that makes the object itself meaningless stops the whole import, unlike the order
// targets further down, most of which are dropped with a note.
TEST(ClassicVehicleImport, ReferencesThatStopTheImport) {
    struct Case {
        std::uint8_t owner;
        std::uint8_t system;
        std::uint16_t design;
        std::string error;
    };
    // Owner 0 and owner 3 lie on either side of the two players of the save. System 0 has a text
    // of its own, since it names no system at all, while system 9 is simply past the end.
    std::vector<Case> const cases = {
        {0, 1, 1, "object 1 (ship) belongs to player 0; the save has 2 empires"},
        {3, 1, 1, "object 1 (ship) belongs to player 3; the save has 2 empires"},
        {1, 0, 1, "object 1 (ship) is in no system"},
        {1, 9, 1, "object 1 (ship) refers to system 9; the save has 2"},
        {1, 1, 9, "object 1 (ship) refers to design 9; the save has 6"},
    };
    for (Case const& c : cases) {
        ClassicSave save = smallSave(2, 2);
        addDesigns(save);
        save.objects = {classicShip(1, c.owner, c.system, 84, c.design)};
        EXPECT_EQ(convert(save).error(), c.error);
    }
    ClassicSave save = smallSave(2, 2);
    addDesigns(save);
    // A group has no design of its own in the save. The check runs on its unit entries, with 7 one
    // past the six designs.
    save.objects = {classicGroup(kClassMineField, 1, 1, 1, 84, {{7, 1, 0}})};
    EXPECT_EQ(convert(save).error(), "object 1 (mine field) refers to design 7; the save has 6");
}

// The total of a group is held to the largest 32-bit count, and the stacks are cut along with it
// so that their sum still equals the count.
TEST(ClassicVehicleImport, UnitCountsPastTheLargestAreHeld) {
    ClassicSave save = smallSave(1, 1);
    save.designs = {classicDesign(1, "Eye", test::kSatelliteHull, {}), classicDesign(1, "Ear", test::kSatelliteHull, {})};
    ClassicObject group = classicGroup(kClassSatelliteGroup, 1, 1, 1, 84, {});
    // Entries alternate between two designs. Each gets 20,000 * 65,535 = 1,310,700,000 units,
    // which fits by itself, but together they are 2,621,400,000, more than 2,147,483,647.
    for (int i = 0; i < 40000; ++i) group.units.push_back({static_cast<std::uint16_t>(1 + i % 2), 65535, 0});
    save.objects = {group};
    ConversionNotes notes;
    auto const imported = convert(save, &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::Vehicle const& v = imported.value().vehicles.at(0);
    EXPECT_EQ(v.count, std::numeric_limits<std::int32_t>::max());
    ASSERT_EQ(v.stacks.size(), 2U);
    // Added in 64 bits, so the sum cannot overflow even if the stacks were not cut.
    EXPECT_EQ(std::int64_t{v.stacks[0].count} + v.stacks[1].count, v.count);
    EXPECT_TRUE(hasDetail(notes, "unit counts held to the largest count: 1"));
}

// The colony list has one slot for each planet, so a planet without a usable colony leaves its
// slot empty and does not move the others.
TEST(ClassicColonyImport, ColoniesInTheirPlanetsSlots) {
    ClassicSave save = smallSave(2, 1);
    addDesigns(save);
    ClassicObject alpha = stellarObject(kClassPlanet, 1, 1, 10);
    alpha.name = "Alpha";
    alpha.colony_follows = true;
    // Owner 0 is no player. The colony is dropped, which alone is no reason to refuse the save.
    alpha.colony.make().owner = 0;
    ClassicObject beta = stellarObject(kClassPlanet, 2, 1, 11);
    beta.name = "Beta";
    beta.colony_follows = true;
    ClassicColony& b = beta.colony.make();
    b.owner = 1;
    b.colony_type = "Mining";
    // Anger is held to at most 100.
    b.anger = 180;
    b.plague = 2;
    b.cloaked = true;
    b.atmosphere_counter = 7;
    // Player 9 does not exist, so those 5 are dropped with a note while the 500 of player 1 stay.
    b.population = {{1, 500}, {9, 5}};
    // Each entry is a kind, the number standing and the number destroyed. Standing facilities are
    // written out one by one in stored order: 2 and 1 of kind 2, then 1 of kind 5, give 1, 1, 1,
    // 4. Kind 3 has none standing, so its three destroyed ones are dropped.
    b.facilities = {{2, 2, 1}, {3, 0, 3}, {2, 1, 0}, {5, 1, 2}};
    b.landed_troops = {{6, 5, 0}, {65000, 3, 0}};
    // Landed troops mean something only under an invader. Without one the list is emptied and the
    // militia is set to -1.
    b.invader = 0;
    b.capital = true;
    b.minister = true;
    ClassicObject gamma = stellarObject(kClassPlanet, 3, 1, 12);
    gamma.name = "Gamma";
    gamma.colony_follows = true;
    ClassicColony& g = gamma.colony.make();
    g.owner = 2;
    // With an invader the ground battle is kept: the militia of 40 and the five troops of design
    // 6, now 5. The entry with design 0 and the one with no units leave nothing.
    g.invader = 1;
    g.militia = 40;
    g.landed_troops = {{6, 5, 0}, {0, 2, 0}, {6, 0, 0}};
    save.objects = {alpha, beta, gamma};

    ConversionNotes notes;
    auto const imported = convert(save, &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::GameState const& state = imported.value();
    ASSERT_EQ(state.colonies.size(), 3U);
    EXPECT_FALSE(state.colonies[0].has_value());
    ASSERT_TRUE(state.colonies[1].has_value());
    game::Colony const& colony = *state.colonies[1];
    EXPECT_EQ(colony.planet.value, 1);
    EXPECT_EQ(colony.owner.value, 0);
    EXPECT_EQ(colony.colony_type, "Mining");
    EXPECT_EQ(colony.anger, 100);
    EXPECT_EQ(colony.plague_level, 2);
    EXPECT_EQ(colony.cloaked, 0);  // nothing on the planet can cloak it
    EXPECT_EQ(colony.atmosphere_turns, 7);
    EXPECT_EQ(colony.population, (game::PopulationGroups{{game::EmpireId{0}, 500}}));
    EXPECT_EQ(colony.facilities, (std::vector<std::int32_t>{1, 1, 1, 4}));
    EXPECT_EQ(colony.destroyed_facilities, (std::vector<game::DestroyedFacility>{{1, 1}, {4, 2}}));
    EXPECT_TRUE(colony.landed_troops.empty());
    EXPECT_TRUE(colony.invader.isNone());
    EXPECT_EQ(colony.militia, -1);
    EXPECT_EQ(colony.homeworld, 1);
    EXPECT_EQ(colony.minister, 1);
    game::Colony const& invaded = *state.colonies[2];
    EXPECT_EQ(invaded.invader.value, 0);
    EXPECT_EQ(invaded.militia, 40);
    EXPECT_EQ(invaded.landed_troops, (game::UnitStacks{{5, 5}}));

    EXPECT_TRUE(hasDetail(notes, "colonies of unknown players (dropped): 1"));
    EXPECT_TRUE(hasDetail(notes, "destroyed facility counts of kinds the colony no longer has (dropped): 1"));
    EXPECT_TRUE(hasDetail(notes, "militia units of a ground battle in progress (dropped): 1"));
    EXPECT_TRUE(hasDetail(notes, "population of unknown players (dropped): 1"));

    // The list is assigned again so that the changed planet is the one converted. A facility kind
    // past the end of the data set stops the import, and the message names the planet.
    gamma.colony.get()->facilities = {{99, 1, 0}};
    save.objects = {alpha, beta, gamma};
    std::string const error = convert(save).error();
    // Only the beginning is compared, since the rest gives the size of the data set's table.
    EXPECT_EQ(error.rfind("the colony on Gamma refers to record 99 of Facility.txt", 0), 0U) << error;
}

// Fleets are numbered from 1 within their empire, empty slots included, and vehicles name them by
// that number. A fleet survives only if one of its members stands in the fleet's own sector.
TEST(ClassicFleetImport, FleetsMembersAndLeaders) {
    ClassicSave save = smallSave(2, 2);
    addDesigns(save);
    ClassicEmpireRecord& e1 = save.empires[0];
    e1.fleets_created = 7;
    ClassicFleet alpha;
    alpha.name = "Alpha";
    alpha.system = 1;
    alpha.sector = 84;
    alpha.formation = 2;
    alpha.strategy = 1;
    // The leader is an object number: object 2 is the second ship and becomes vehicle 1.
    alpha.leader = 2;
    alpha.experience = ClassicReal::fromTenths(25);
    alpha.minister = true;
    ClassicFleet empty;  // an empty slot: no name, system and sector 0
    ClassicFleet gone;
    // It has a name but no place, so its only member, ship 4, cannot stand in its sector. It is
    // disbanded, yet its id stays used.
    gone.name = "Gone";
    gone.formation = 9;
    ClassicFleet split;
    split.name = "Split";
    split.system = 2;
    // Ship 6 stands in this sector and keeps the fleet alive, although ship 5, the first member,
    // is in sector 20.
    split.sector = 14;
    split.formation = 0;
    split.strategy = 5;
    split.leader = 1;
    e1.fleets = {alpha, empty, gone, split};
    auto inFleet = [](ClassicObject o, std::uint16_t fleet) {
        o.fleet = fleet;
        return o;
    };
    // Ship 3 names fleet 1 but belongs to player 2, who has no fleets, so it must not join the
    // fleet of player 1.
    save.objects = {inFleet(classicShip(1, 1, 1, 84, 1), 1), inFleet(classicShip(2, 1, 1, 84, 1), 1),
                    inFleet(classicShip(3, 2, 1, 84, 1), 1), inFleet(classicShip(4, 1, 1, 84, 1), 3),
                    inFleet(classicShip(5, 1, 2, 20, 1), 4), inFleet(classicShip(6, 1, 2, 14, 1), 4),
                    inFleet(classicShip(7, 1, 1, 84, 1), 2)};

    ConversionNotes notes;
    auto const imported = convert(save, &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::GameState const& state = imported.value();
    EXPECT_EQ(state.empires[0].fleets_created, 7);
    ASSERT_EQ(state.fleets.size(), 2U);
    EXPECT_EQ(state.next_fleet_id, 3);  // the empty slot took no id; "Gone" took 1
    game::Fleet const& a = state.fleets[0];
    EXPECT_EQ(a.id.value, 0);
    EXPECT_EQ(a.name, "Alpha");
    EXPECT_EQ(a.formation, 1);
    EXPECT_EQ(a.strategy, 0);
    EXPECT_EQ(a.experience, 2);
    // 25 tenths are split into 2 whole points and 5 tenths.
    EXPECT_EQ(a.experience_tenths, 5);
    EXPECT_EQ(a.minister, 1);
    EXPECT_EQ(a.members, (std::vector<game::VehicleId>{game::VehicleId{0}, game::VehicleId{1}}));
    EXPECT_EQ(a.chosen_leader.value, 1);
    game::Fleet const& s = state.fleets[1];
    EXPECT_EQ(s.id.value, 2);
    // A stored formation of 0 stays 0 and does not become -1, though 2 became 1 for the first
    // fleet.
    EXPECT_EQ(s.formation, 0);
    EXPECT_EQ(s.strategy, 0);
    // Kept for its member at its own place, and moved to its first member.
    EXPECT_EQ(s.location, (game::Location{game::SystemId{1}, {7, 1}}));
    EXPECT_TRUE(s.chosen_leader.isNone());  // the leader named is in another fleet
    EXPECT_TRUE(state.vehicles[2].fleet.isNone());  // player 2 has no fleet 1
    EXPECT_TRUE(state.vehicles[3].fleet.isNone());  // its fleet was disbanded
    EXPECT_TRUE(state.vehicles[6].fleet.isNone());  // fleet 2 is an empty slot
    EXPECT_EQ(state.vehicles[4].fleet.value, 2);
    // These are ships 3 and 7. Ship 4 named a fleet that did exist and was disbanded, so it is not
    // counted here.
    EXPECT_TRUE(hasDetail(notes, "vehicles naming a fleet that does not exist (released): 2"));
    EXPECT_TRUE(hasDetail(notes, "fleets without a member in their sector (disbanded, as the original does): 1"));
    EXPECT_NE(std::find(notes.notes.begin(), notes.notes.end(),
                        "Fleets with no ship in their own sector were disbanded, as the original does on loading."),
              notes.notes.end());

    // A fleet in a system past the end stops the import, unlike one in system 0.
    save.empires[0].fleets[0].system = 5;
    EXPECT_EQ(convert(save).error(), "fleet 1 of empire 1 refers to system 5; the save has 2");
}

// One order list of a ship (object 3) of a save whose objects are a planet
// with a colony, a warp point and that ship, a carrier holding fighters
// and drones.
struct OrderCase {
    std::string name;
    std::vector<ClassicOrder> orders;
    // Counts from 1. Both 0 and a number past the end are taken as the first order.
    std::uint16_t current = 1;
    bool repeat = false;
    std::vector<std::uint8_t> kinds;  // of the engine list as stored
    // The stored list starts at the current order, with the earlier ones moved to its end. The
    // position is the number of orders moved, or 0 for a list that does not repeat. Orders 1, 2, 3
    // with 2 current are stored as 2, 3, 1 at position 1.
    std::uint16_t position = 0;
    std::string detail;  // one detail the notes must hold; empty for none
    // Of a repeating list: the kinds as the player gave them (the classic
    // order without what was dropped) and the classic current order's index.
    std::vector<std::uint8_t> given = {};
    std::size_t currentIndex = 0;
};

// Puts the list on the planet's colony or on the ship. The rest of the save is the same in both
// cases, so order targets mean the same thing.
ClassicSave orderSave(ClassicOrderList const& list, bool onColony) {
    using namespace test;
    ClassicSave save = smallSave(2, 2);
    save.designs = {classicDesign(1, "Carrier", kCarrierHull, {kCommandDeck, kFighterBay}),
                    classicDesign(1, "Wasp", kFighterHull, {kDartCannon}), classicDesign(1, "Buzz", kDroneHull, {}),
                    classicDesign(1, "Eye", kSatelliteHull, {})};
    ClassicObject planet = stellarObject(kClassPlanet, 1, 1, 84);
    planet.name = "Home";
    planet.colony_follows = true;
    ClassicColony& colony = planet.colony.make();
    colony.owner = 1;
    // Kind 2 appears in two entries with another kind between them. OrdersOfAColony needs this to
    // show that positions go by first appearance.
    colony.facilities = {{2, 2, 0}, {5, 1, 0}, {2, 1, 0}, {9, 1, 0}};
    ClassicObject warp = stellarObject(kClassWarpPoint, 2, 1, 10);
    ClassicObject ship = classicShip(3, 1, 1, 84, 1);
    // Ten fighters and two drones but no satellites, so an order for every unit kind becomes two
    // orders here and not more.
    ship.cargo.units = {{2, 10, 0}, {3, 2, 0}};
    ship.fleet = 1;
    (onColony ? colony.orders : ship.orders) = list;
    // The fleet stands where the ship does, so it is not disbanded and Join Fleet orders have a
    // fleet 1 to find.
    ClassicFleet fleet;
    fleet.name = "Home Fleet";
    fleet.system = 1;
    fleet.sector = 84;
    save.empires[0].fleets = {fleet};
    // Order targets use these places: 1 is the planet, 2 the warp point and 3 the ship.
    save.objects = {planet, warp, ship};
    return save;
}

// Reduces a list to its kinds, which shows what was kept and in which order.
// FieldsOfTheConvertedOrders compares the other fields.
std::vector<std::uint8_t> kindsOf(game::OrderList const& list) {
    std::vector<std::uint8_t> kinds;
    for (game::Order const& order : list) kinds.push_back(order.kind);
    return kinds;
}

constexpr std::uint8_t kind(game::OrderKind k) { return game::orderKindValue(k); }

// Covers the two things that change a list: turning it to start at the current order, and orders
// that are dropped or become several. A missing target costs only the one order, and the import
// goes on.
TEST(ClassicOrderImport, OrderListsOfShips) {
    using K = game::OrderKind;
    // In these cases the numbers after the kind are a system, a sector, a cargo or unit kind, and
    // a target or amount. Some kinds use them differently.
    ClassicOrder const moveA{1, 1, 84, 0, 0, ""};
    ClassicOrder const sentryB{25, 0, 0, 0, 0, ""};
    ClassicOrder const attackC{8, 0, 0, 0, 0, ""};
    ClassicOrder const sweepD{15, 0, 0, 0, 0, ""};
    ClassicOrder const kind14{14, 0, 0, 0, 0, ""};
    // In the case with kind 14 on both sides, the first dropped order stood before the current
    // one. It must not count towards the position, which is 1 for the one kept order before it,
    // although the classic number was 3.
    std::vector<OrderCase> const cases = {
        {"empty", {}, 1, true, {}, 0, ""},
        {"current 0", {moveA, sentryB}, 0, true, {kind(K::MoveTo), kind(K::Sentry)}, 0, "", {kind(K::MoveTo), kind(K::Sentry)}, 0},
        {"current beyond", {moveA, sentryB}, 9, true, {kind(K::MoveTo), kind(K::Sentry)}, 0, "", {kind(K::MoveTo), kind(K::Sentry)}, 0},
        {"turned 2-3-1", {moveA, sentryB, attackC}, 2, true, {kind(K::Sentry), kind(K::Attack), kind(K::MoveTo)}, 1,
         "order lists turned to start at their current order: 1", {kind(K::MoveTo), kind(K::Sentry), kind(K::Attack)}, 1},
        {"turned without repeat", {moveA, sentryB, attackC}, 2, false, {kind(K::Sentry), kind(K::Attack), kind(K::MoveTo)}, 0, ""},
        {"kind 14 before and after the turn", {kind14, moveA, sentryB, kind14, attackC}, 3, true,
         {kind(K::Sentry), kind(K::Attack), kind(K::MoveTo)}, 1, "orders of kind 14 (dropped): 2",
         {kind(K::MoveTo), kind(K::Sentry), kind(K::Attack)}, 1},
        {"B, C, D, A at position 1", {sentryB, attackC, sweepD, moveA}, 4, true,
         {kind(K::MoveTo), kind(K::Sentry), kind(K::Attack), kind(K::SweepMines)}, 3, "",
         {kind(K::Sentry), kind(K::Attack), kind(K::SweepMines), kind(K::MoveTo)}, 3},
        {"launch of every kind", {{34, 0, 0, 0, 0, ""}}, 1, false, {kind(K::LaunchUnits), kind(K::LaunchUnits)}, 0,
         "launch and recover orders of every unit kind (now one order per kind): 1"},
        {"recover of every kind", {{35, 0, 0, 0, 0, ""}}, 1, false, {kind(K::RecoverUnits), kind(K::RecoverUnits)}, 0, ""},
        {"launch of an unknown kind", {{34, 0, 0, 9, 0, ""}}, 1, false, {}, 0,
         "launch and recover orders of an unknown unit kind (dropped): 1"},
        {"load of an unknown kind", {{6, 0, 0, 8, 0, ""}}, 1, false, {}, 0, "load and drop orders of an unknown cargo kind (dropped): 1"},
        {"drop of troops", {{7, 0, 0, 2, 1, ""}}, 1, false, {kind(K::DropCargo)}, 0, ""},
        {"move to system 0", {{1, 0, 84, 0, 0, ""}}, 1, false, {}, 0, "orders with a missing target (dropped): 1"},
        {"seek of kind 10", {{10, 2, 84, 0, 0, ""}}, 1, false, {kind(K::MoveTo)}, 0, "seek orders of kind 10 (now Move To): 1"},
        {"attack on a target without a system", {{11, 0, 0, 0, 1, ""}}, 1, false, {kind(K::Attack)}, 0, ""},
        {"warp through object 65535", {{3, 0, 0, 0, 65535, ""}}, 1, false, {}, 0, "orders with a missing target (dropped): 1"},
        {"warp through the warp point", {{3, 0, 0, 0, 2, ""}}, 1, false, {kind(K::WarpThrough)}, 0, ""},
        {"warp through a ship", {{3, 0, 0, 0, 3, ""}}, 1, false, {}, 0, "orders with a missing target (dropped): 1"},
        {"retrofit to design 0", {{52, 0, 0, 0, 0, ""}}, 1, false, {}, 0, "orders with a missing target (dropped): 1"},
        {"retrofit", {{52, 0, 0, 0, 2, ""}}, 1, false, {kind(K::Retrofit)}, 0, ""},
        {"kind 5", {{5, 0, 0, 0, 0, ""}}, 1, false, {}, 0, "orders of kind 5 (dropped): 1"},
        {"kind 67", {{67, 0, 0, 0, 0, ""}}, 1, false, {}, 0, "orders of kind 67 (dropped): 1"},
        {"waypoint 3 and 11", {{2, 0, 0, 0, 3, ""}, {2, 0, 0, 0, 11, ""}}, 1, false, {kind(K::MoveToWaypoint)}, 0,
         "orders with a missing target (dropped): 1"},
        {"join fleet 1 and 9", {{47, 0, 0, 0, 1, ""}, {47, 0, 0, 0, 9, ""}}, 1, false, {kind(K::JoinFleet)}, 0,
         "Join Fleet orders for a fleet that is gone (dropped): 1"},
        {"abandon planet by a ship", {{64, 0, 0, 0, 1, ""}}, 1, false, {}, 0, "Abandon Planet orders of a vehicle (dropped): 1"},
        {"stellar actions", {{17, 0, 0, 0, 2, ""}, {17, 0, 0, 0, 3, ""}, {19, 1, 84, 0, 0, ""}, {66, 0, 0, 4, 1, ""}}, 1, false,
         {kind(K::StellarManipulation), kind(K::StellarManipulation), kind(K::StellarManipulation)}, 0,
         "orders with a missing target (dropped): 1"},
    };
    for (OrderCase const& c : cases) {
        SCOPED_TRACE(c.name);
        ClassicOrderList list;
        list.orders = c.orders;
        list.current_order = c.current;
        list.repeat = c.repeat;
        ConversionNotes notes;
        auto const imported = convert(orderSave(list, false), &notes);
        ASSERT_TRUE(imported.ok()) << imported.error();
        game::Vehicle const& ship = imported.value().vehicles.at(0);
        EXPECT_EQ(kindsOf(ship.orders), c.kinds);
        EXPECT_EQ(ship.repeat_position, c.position);
        // The repeat flag is kept even when the list is empty.
        EXPECT_EQ(ship.repeat_orders, c.repeat ? 1 : 0);
        if (!c.detail.empty()) {
            EXPECT_TRUE(hasDetail(notes, c.detail)) << ::testing::PrintToString(notes.details);
        }
        // An empty list has no current order, and a list that does not repeat is not turned back,
        // so both are left out.
        if (c.repeat && !ship.orders.empty()) {
            // The engine reads back the list in the classic order and the
            // classic current order in it.
            EXPECT_EQ(kindsOf(game::ordersInTurn(ship.orders, ship.repeat_orders, ship.repeat_position)), c.given);
            EXPECT_EQ(game::currentOrderIndex(ship.orders, ship.repeat_orders, ship.repeat_position), c.currentIndex);
        }
    }
}

// The list is read from its start and does not repeat, so the converted orders stay in the order
// given here.
TEST(ClassicOrderImport, FieldsOfTheConvertedOrders) {
    ClassicOrderList list;
    // Eight orders go in and eight come out, but not one for one: the launch of every kind becomes
    // two, and the second conversion, of 65001, is refused.
    list.orders = {{34, 0, 0, 0, 0, ""}, {11, 0, 0, 0, 1, ""}, {6, 2, 14, 1, 0, ""},
                   {65, 2, 0, 1, 500, ""}, {65, 2, 0, 1, 65001, ""}, {47, 0, 0, 0, 1, ""}, {58, 0, 0, 0, 0, ""}, {66, 0, 0, 4, 1, ""}};
    ConversionNotes notes;
    auto const imported = convert(orderSave(list, false), &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::OrderList const& orders = imported.value().vehicles.at(0).orders;
    ASSERT_EQ(orders.size(), 8U);
    EXPECT_EQ(orders[0].cargo, game::kCargoFighters);
    EXPECT_EQ(orders[1].cargo, game::kCargoDrones);
    // An amount of -1 stands for all of that kind and not for a number of units.
    EXPECT_EQ(orders[1].amount, -1);
    EXPECT_TRUE(orders[2].location.isNowhere());
    // Target 1 is the planet, object 0. Objects and vehicles have separate fields, and the unused
    // one holds -1.
    EXPECT_EQ(orders[2].object, 0);
    EXPECT_EQ(orders[2].vehicle, -1);
    EXPECT_EQ(orders[3].location, (game::Location{game::SystemId{1}, {1, 1}}));
    EXPECT_EQ(orders[3].cargo, game::kCargoPopulation);
    EXPECT_EQ(orders[3].amount, -1);
    EXPECT_EQ(orders[4].amount, 500);
    // A conversion order keeps its two resources in the fields that other orders use for the
    // system and the cargo kind. Counted from 1 there, 1 and 2 become 0 and 1.
    EXPECT_EQ(orders[4].from_resource, 0);
    EXPECT_EQ(orders[4].to_resource, 1);
    EXPECT_EQ(orders[5].amount, 0);  // the fleet's id
    EXPECT_EQ(orders[6].kind, kind(game::OrderKind::UseComponent));
    EXPECT_EQ(orders[6].amount, 0);
    // The conversion of 65,001 is more than one order may convert.
    EXPECT_TRUE(hasDetail(notes, "orders that Vastrel refuses (dropped): 1"));
    // A planet made of nothing but a planet-size byte: kept on the planet.
    ClassicOrderList made;
    made.orders = {{66, 0, 0, 4, 1, ""}};
    auto const constructed = convert(orderSave(made, false));
    ASSERT_TRUE(constructed.ok()) << constructed.error();
    game::Order const& construct = constructed.value().vehicles.at(0).orders.at(0);
    EXPECT_EQ(construct.amount, 12);
    EXPECT_EQ(construct.planet_size, 4);
    EXPECT_EQ(construct.object, 0);

    ClassicOrderList retrofit;
    // Design 99 lies past the four designs and stops the import, while a retrofit to design 0 in
    // the cases above is only dropped.
    retrofit.orders = {{52, 0, 0, 0, 99, ""}};
    EXPECT_EQ(convert(orderSave(retrofit, false)).error(), "a retrofit order refers to design 99; the save has 4");
}

// A colony takes orders that a ship cannot carry out, such as Abandon Planet, which is dropped
// when a vehicle holds it.
TEST(ClassicOrderImport, OrdersOfAColony) {
    ClassicOrderList list;
    // Use Facility on the colony's A, B, A, C: the second kind is at 2, the
    // third at 3, a fourth kind it lacks reads as position 3.
    list.orders = {{59, 0, 0, 0, 2, ""}, {59, 0, 0, 0, 3, ""}, {59, 0, 0, 0, 4, ""}, {59, 0, 0, 0, 0, ""},
                   {64, 0, 0, 0, 1, ""}, {34, 0, 0, 0, 0, ""}};
    ConversionNotes notes;
    auto const imported = convert(orderSave(list, true), &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::Colony const& colony = *imported.value().colonies.at(0);
    // Facilities are written out in stored order, so the two entries of kind 2 stay apart and the
    // third kind first stands at index 4. The amounts of the first four orders below are positions
    // in this list.
    ASSERT_EQ(colony.facilities, (std::vector<std::int32_t>{1, 1, 4, 1, 8}));
    ASSERT_EQ(colony.orders.size(), 5U);
    EXPECT_EQ(colony.orders[0].amount, 2);
    EXPECT_EQ(colony.orders[1].amount, 4);
    EXPECT_EQ(colony.orders[2].amount, 3);
    EXPECT_EQ(colony.orders[3].amount, 0);
    EXPECT_EQ(colony.orders[4].kind, kind(game::OrderKind::AbandonPlanet));
    EXPECT_EQ(colony.orders[4].object, 0);
    EXPECT_EQ(colony.orders[4].amount, 1);
    // The order itself gives no place. It takes that of the planet, sector 84 = 6 + 13 * 6.
    EXPECT_EQ(colony.orders[4].location, (game::Location{game::SystemId{0}, {6, 6}}));
    // The colony holds no units: a launch of every kind has nothing to launch.
    EXPECT_TRUE(hasDetail(notes, "launch and recover orders of every unit kind with nothing to act on (dropped): 1"));
}

// The limit applies to the converted list and not to the stored one, since single orders can
// become several.
TEST(ClassicOrderImport, ListsLongerThanARepeatPositionCountsAreCut) {
    ClassicOrderList list;
    // Each launch of every kind becomes two orders, for fighters and for drones, so 40,000 grow to
    // 80,000 and 14,465 have to go.
    list.orders.assign(40000, ClassicOrder{34, 0, 0, 0, 0, ""});
    list.current_order = 2;
    list.repeat = true;
    ConversionNotes notes;
    auto const imported = convert(orderSave(list, false), &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::Vehicle const& ship = imported.value().vehicles.at(0);
    EXPECT_EQ(ship.orders.size(), 65535U);
    // Two orders stood before the current one; the cut took them from the end.
    EXPECT_EQ(ship.repeat_position, 0);
    EXPECT_TRUE(hasDetail(notes, "order lists cut to 65,535 orders: 1"));
}

// Here the save also passes through bytes, so a field that the writer or the reader loses would
// show up in the converted game.
TEST(ClassicSaveImport, AWholeSaveWrittenAndReadBack) {
    using namespace test;
    ClassicSave save = smallSave(2, 3);
    save.designs = {classicDesign(1, "Carrier", kCarrierHull, {kCommandDeck, kFighterBay}),
                    classicDesign(1, "Wasp", kFighterHull, {kDartCannon}), classicDesign(2, "Raider", kSkiffHull, {kCommandDeck, kIonDrive}),
                    classicDesign(2, "Eye", kSatelliteHull, {})};
    ClassicObject home = stellarObject(kClassPlanet, 1, 1, 84);
    home.name = "Home";
    home.colony_follows = true;
    ClassicColony& colony = home.colony.make();
    colony.owner = 1;
    colony.population = {{1, 1000}};
    colony.facilities = {{1, 1, 0}, {12, 1, 0}};
    colony.queue.items = {{2, 2, 4}};
    // The second facility kind of the colony stands at index 1, which is the amount expected at
    // the end.
    colony.orders.orders = {{59, 0, 0, 0, 2, ""}};
    ClassicObject other = stellarObject(kClassPlanet, 2, 3, 40);
    other.name = "Far";
    other.colony_follows = true;
    other.colony.make().owner = 2;
    ClassicObject star = stellarObject(kClassStar, 3, 1, 84);
    star.name = "Sun";
    ClassicObject warp = stellarObject(kClassWarpPoint, 4, 1, 12);
    // The two warp points lead to each other, so each has its far end.
    warp.destination_system = 2;
    warp.destination_sector = 156;
    ClassicObject back = stellarObject(kClassWarpPoint, 5, 2, 156);
    back.destination_system = 1;
    back.destination_sector = 12;
    ClassicObject carrier = classicShip(6, 1, 1, 84, 1);
    carrier.cargo.units_follow = true;
    carrier.cargo.units = {{2, 6, 0}};
    carrier.fleet = 1;
    carrier.orders.orders = {{3, 0, 0, 0, 4, ""}, {1, 2, 84, 0, 0, ""}, {34, 0, 0, 0, 0, ""}};
    carrier.orders.repeat = true;
    // The launch is the current order. The list is turned to launch, warp, move, or rather starts
    // there once the kinds are converted, with the one earlier order at the end.
    carrier.orders.current_order = 2;
    ClassicObject escort = classicShip(7, 1, 1, 84, 1);
    escort.fleet = 1;
    ClassicObject raider = classicShip(8, 2, 3, 40, 3);
    // The attack names object 6, the carrier. In the game it becomes a vehicle target, vehicle 0.
    raider.orders.orders = {{11, 3, 40, 0, 6, ""}};
    ClassicObject fighters = classicGroup(kClassFighterGroup, 9, 1, 1, 84, {{2, 12, 0}});
    ClassicObject satellites = classicGroup(kClassSatelliteGroup, 10, 2, 3, 40, {{4, 3, 0}});
    // The last object has only its class set. It must survive writing and reading without becoming
    // a vehicle.
    save.objects = {home, other, star, warp, back, carrier, escort, raider, fighters, satellites, ClassicObject{}};
    save.objects.back().object_class = kClassStorm;
    save.objects.back().record_class = kClassStorm;
    ClassicFleet fleet;
    fleet.name = "First";
    fleet.system = 1;
    fleet.sector = 84;
    // Object 7 is the escort, vehicle 1, and it is a member of this fleet, so the choice of leader
    // is kept.
    fleet.leader = 7;
    save.empires[0].fleets = {fleet};

    ClassicBytes const written = writeSave(save);
    ASSERT_TRUE(written.ok()) << written.error();
    // The reader has to be told the number of racial traits.
    auto const read = readSave(written.value(), save.racial_trait_count);
    ASSERT_TRUE(read.ok()) << read.error();
    ConversionNotes notes;
    auto const imported = convert(read.value(), &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::GameState const& state = imported.value();
    game::DataSetSizes const sizes = sampleRules().dataSetSizes();
    // The result must also pass the game's own validation against the sizes of the loaded data
    // set, beyond the fields compared below.
    EXPECT_EQ(game::validateGameState(state, &sizes), "");
    // The carrier, the escort, the raider and the two unit groups.
    EXPECT_EQ(state.vehicles.size(), 5U);
    ASSERT_EQ(state.fleets.size(), 1U);
    EXPECT_EQ(state.fleets[0].members.size(), 2U);
    EXPECT_EQ(state.fleets[0].chosen_leader.value, 1);
    EXPECT_EQ(kindsOf(state.vehicles[0].orders),
              (std::vector<std::uint8_t>{kind(game::OrderKind::MoveTo), kind(game::OrderKind::LaunchUnits),
                                         kind(game::OrderKind::WarpThrough)}));
    EXPECT_EQ(state.vehicles[0].repeat_position, 1);
    EXPECT_EQ(state.vehicles[2].orders.at(0).vehicle, 0);
    EXPECT_EQ(state.colonies[0]->orders.at(0).amount, 1);
    EXPECT_EQ(state.colonies[1]->owner.value, 1);
}

}  // namespace
}  // namespace vastrel::classicfile
