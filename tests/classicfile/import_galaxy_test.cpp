/*
 * Builds classic save records in memory and checks what the importer turns them into. Queues,
 * cargo and abilities go through single SaveImporter conversions, galaxies through
 * convertSavedGame, and strategies and interface options through free functions. The galaxy tests
 * start from baseSave, which is sized to the sample data set that rulesForImport loads once and
 * shares. Classic references mostly count from one with zero for none, while the game state counts
 * from zero with -1 for none, so many expected values are the input less one. Dropped or adjusted
 * data shows up as counted notes, and a reference beyond the save shows up as an error text.
 */
#include "classicfile/interface_options_import.h"
#include "classicfile/save_importer.h"
#include "classicfile/strategy_import.h"

#include "game/combat/strategies.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>

namespace vastrel::classicfile {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kGameId = 0x5eed'0000'0000'0001;

// The static local is filled on the first call, so the data set is read from disk once and later
// calls share the same constant object. If loading throws, the static stays uninitialised and the
// next call tries again, so each test that needs the rules fails with the same message.
game::Rules const& rulesForImport() {
    static std::shared_ptr<game::Rules const> const rules = [] {
        ruleset::LoadResult loaded = ruleset::loadRuleset(fs::path(VASTREL_TEST_DATA) / "classic" / "Data");
        if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
        return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), fs::path{});
    }();
    return *rules;
}

// The smallest save the tests start from: one empire, and no systems, objects or designs until a
// test adds them. The tech levels and traits get one entry for each tech area and racial trait in
// the rules, and racial_trait_count has to agree with the length of the traits.
ClassicSave baseSave() {
    game::Rules const& rules = rulesForImport();
    ClassicSave save;
    save.racial_trait_count = rules.racialTraits.size();
    save.prologue.empire_count = 1;
    save.empires.resize(1);
    save.empires[0].player_number = 1;
    save.empires[0].tech_levels.assign(rules.techAreas.size(), 0);
    save.empires[0].traits.assign(rules.racialTraits.size(), false);
    save.empires[0].culture = 1;
    return save;
}

// An importer with two designs and two empires in its state, for the
// conversions that check references.
struct Converting {
    // Members are constructed in the order they are declared, so save and notes must stay above
    // importer, which takes both in its initialiser.
    ClassicSave save = baseSave();
    ConversionNotes notes;
    SaveImporter importer{rulesForImport(), save, kGameId, notes};
    Converting() {
        // The references are checked against the importer's state rather than the save, which has
        // one empire and no designs here. With both lists at two entries, the numbers 1 and 2 are
        // valid and anything higher is beyond the save.
        importer.state().designs.edit().resize(2);
        importer.state().empires.resize(2);
    }
};

TEST(ClassicConversions, Queues) {
    Converting c;
    ClassicQueue queue;
    queue.emergency = true;
    // One classic counter serves two fields. With the emergency flag set, the 4 becomes
    // emergency_turns and slow_turns stays 0; with the flag cleared further down, the same 4
    // becomes slow_turns.
    queue.turns_counter = 4;
    // Waypoints count from one, so 10 becomes 9. Further down, 0 and 11 both give -1 without an
    // error.
    queue.rally_waypoint = 10;
    queue.spent = {1, 2, 3};
    // An item begins with its kind and a number counted from one. {2, 2, 3} becomes a vehicle of
    // design 1, {1, 1, 1} a facility with index 0, and kind 3 is an upgrade.
    queue.items = {{2, 2, 3}, {1, 1, 1}, {3, 1, 2}};
    game::ConstructionQueue const q = c.importer.convertQueue(queue, "colony 1");
    EXPECT_EQ(q.emergency_turns, 4);
    EXPECT_EQ(q.slow_turns, 0);
    EXPECT_EQ(q.auto_waypoint, 9);
    ASSERT_EQ(q.items.size(), 3U);
    EXPECT_EQ(q.items[0].kind, game::kQueueItemVehicle);
    EXPECT_EQ(q.items[0].design, 1);
    // The classic queue has a single spent amount for the whole queue. It goes to the first item,
    // and the second starts with nothing spent.
    EXPECT_EQ(q.items[0].spent, (game::Resources{1, 2, 3}));
    EXPECT_EQ(q.items[1].kind, game::kQueueItemFacility);
    EXPECT_EQ(q.items[1].facility, 0);
    EXPECT_EQ(q.items[1].spent, game::Resources{});
    EXPECT_EQ(q.items[2].kind, game::kQueueItemUpgrade);

    queue.emergency = false;
    queue.rally_waypoint = 0;
    EXPECT_EQ(c.importer.convertQueue(queue, "colony 1").slow_turns, 4);
    EXPECT_EQ(c.importer.convertQueue(queue, "colony 1").auto_waypoint, -1);
    queue.rally_waypoint = 11;
    EXPECT_EQ(c.importer.convertQueue(queue, "colony 1").auto_waypoint, -1);

    // Kinds 0 and 9 have no counterpart. Both items are dropped and counted under one note, which
    // is not an error, so firstError stays empty.
    ClassicQueue unknown;
    unknown.spent = {5, 5, 5};
    unknown.items = {{0, 1, 1}, {9, 1, 1}};
    EXPECT_TRUE(c.importer.convertQueue(unknown, "ship 2").items.empty());
    EXPECT_EQ(c.importer.countedNotes().at("queue items of an unknown kind (dropped)"), 2);
    EXPECT_TRUE(c.importer.firstError().empty());

    // A known kind with a design number beyond the state is an error, unlike an unknown kind. The
    // message begins with the holder's name, which is the second argument, so callers must pass a
    // text that identifies the queue.
    ClassicQueue beyond;
    beyond.items = {{2, 9, 1}};
    EXPECT_TRUE(c.importer.convertQueue(beyond, "ship 2").items.empty());
    EXPECT_EQ(c.importer.firstError(), "ship 2 queue refers to design 9; the save has 2");
}

TEST(ClassicConversions, CargoAndPopulation) {
    Converting c;
    ClassicCargo cargo;
    // Stacks of the same design are merged even when their third value differs: 5 and 7 of design
    // 1 become one stack of 12. The stack of design 2 has a count of zero and disappears, and
    // number 65000 is taken as militia, dropped and counted once.
    cargo.units = {{1, 5, 0}, {1, 7, 2}, {2, 0, 0}, {65000, 3, 0}};
    cargo.population = {{2, 50000}, {2, 20000}, {1, 70000}, {3, 10}, {0, 10}, {1, 0}};
    game::Cargo const converted = c.importer.convertCargo(cargo, "ship 1");
    ASSERT_EQ(converted.units.size(), 1U);
    EXPECT_EQ(converted.units[0].design, 0);
    EXPECT_EQ(converted.units[0].count, 12);
    ASSERT_EQ(converted.population.size(), 2U);
    EXPECT_EQ(converted.population[0].race.value, 1);
    EXPECT_EQ(converted.population[0].amount, 60000);
    EXPECT_EQ(converted.population[1].amount, 70000);
    EXPECT_EQ(c.importer.countedNotes().at("militia units in cargo (dropped)"), 1);
    // Player 0 is nobody and player 3 is beyond the two empires in the state, so those two entries
    // are dropped and counted.
    EXPECT_EQ(c.importer.countedNotes().at("population of unknown players (dropped)"), 2);

    ClassicCargo full;
    // The merged count would be 65535 * 65535 = 4,294,836,225, about twice what a 32-bit signed
    // count can hold. The sum has to stop at the largest value instead of wrapping to a wrong or
    // negative count. The test does not fix how often the note is counted, just that it appears.
    full.units.assign(65535, ClassicUnitStack{2, 65535, 0});
    game::Cargo const held = c.importer.convertCargo(full, "ship 1");
    ASSERT_EQ(held.units.size(), 1U);
    EXPECT_EQ(held.units[0].count, std::numeric_limits<std::int32_t>::max());
    EXPECT_GE(c.importer.countedNotes().at("unit counts held to the largest count"), 1);
}

TEST(ClassicConversions, Abilities) {
    Converting c;
    // The numeric values become text, so -3 arrives as "-3". Id 200 is not in the table, yet its
    // ability is kept with an empty name and counted, so two abilities in still give two out.
    std::vector<game::Ability> const abilities = c.importer.convertAbilities({{97, "Rock", -3, 2}, {200, "x", 0, 0}});
    ASSERT_EQ(abilities.size(), 2U);
    EXPECT_EQ(abilities[0].name, "Colonize Planet - Rock");
    EXPECT_EQ(abilities[0].value1, "-3");
    EXPECT_EQ(abilities[0].value2, "2");
    EXPECT_EQ(abilities[1].name, "");
    EXPECT_EQ(c.importer.countedNotes().at("abilities with an id the table lacks"), 1);
}

// Returns the record number of the first sector type with this physical type, counted from one as
// the save stores it: index 0 gives 1. It throws when there is no match, because a returned 0
// would look like a reference to no record.
std::uint16_t sectTypeOf(std::string_view physicalType) {
    auto const& types = rulesForImport().sectTypes;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (types[i].physicalType == physicalType) return static_cast<std::uint16_t>(i + 1);
    }
    throw std::runtime_error("the sample data set lacks that sector type");
}

// The system counts from one, with 0 for none, while the sector is a single number for a place on
// the system's grid and counts from zero. Classes other than warp point and star get the sector
// type of a planet.
ClassicObject classicObject(std::uint8_t objectClass, std::uint16_t id, std::uint8_t system, std::uint8_t sector) {
    ClassicObject o;
    o.object_class = objectClass;
    o.id = id;
    o.system = system;
    o.sector = sector;
    o.sector_type = sectTypeOf(objectClass == kClassWarpPoint ? "Warp Point" : objectClass == kClassStar ? "Star" : "Planet");
    return o;
}

TEST(ClassicGalaxyImport, SystemsObjectsAndWarpLinks) {
    ClassicSave save = baseSave();
    save.systems.resize(3);
    save.systems[0].name = "Origin";
    save.systems[0].x = 0;
    save.systems[0].y = 0;
    save.systems[0].number = 1;
    save.systems[1].name = "One";
    save.systems[1].number = 2;
    save.systems[1].physical_type = 7;
    save.systems[2].name = "Far";
    save.systems[2].number = 3;
    save.systems[2].physical_type = 0;
    ClassicObject blank;
    blank.object_class = kClassPlanet;
    // Sector 200 lies outside the 13 by 13 grid, whose numbers run from 0 to 168. The importer
    // puts such an object in the centre, (6, 6), instead of refusing the save.
    ClassicObject planet = classicObject(kClassPlanet, 2, 1, 200);
    planet.name = "Terra";
    planet.values = {10, 20, 30};
    planet.conditions = ClassicReal::fromTenths(7);
    // Two warp points in system 3 at sector 5; only the second points back.
    ClassicObject out = classicObject(kClassWarpPoint, 3, 1, 14);
    out.destination_system = 3;
    out.destination_sector = 5;
    ClassicObject first = classicObject(kClassWarpPoint, 4, 3, 5);
    first.destination_system = 2;
    first.destination_sector = 1;
    ClassicObject second = classicObject(kClassWarpPoint, 5, 3, 5);
    second.destination_system = 1;
    second.destination_sector = 14;
    ClassicObject nowhere = classicObject(kClassWarpPoint, 6, 2, 1);
    // System 0 names no system, so this warp point has no far end and its destination becomes -1.
    nowhere.destination_system = 0;
    ClassicObject ship;
    ship.object_class = kClassShip;
    // The blank record and the ship give no entry in galaxy.objects, so later records move down:
    // planet, out, first, second and nowhere become objects 0 to 4. The destination values checked
    // below are these new indexes, not the ids in the save.
    save.objects = {blank, planet, out, first, second, nowhere, ship};

    ConversionNotes notes;
    auto const imported = convertSavedGame(rulesForImport(), save, kGameId, &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::Galaxy const& galaxy = imported.value().galaxy;
    EXPECT_EQ(galaxy.width, 67);
    EXPECT_EQ(galaxy.height, 46);
    ASSERT_EQ(galaxy.systems.size(), 3U);
    EXPECT_EQ(galaxy.systems[0].x, 0);
    EXPECT_EQ(galaxy.systems[0].y, 0);
    EXPECT_EQ(galaxy.systems[1].x, 0);
    EXPECT_EQ(galaxy.systems[1].y, 0);
    EXPECT_EQ(galaxy.systems[1].physical_type, "Black Hole");
    EXPECT_EQ(galaxy.systems[2].physical_type, "Normal");
    ASSERT_EQ(galaxy.objects.size(), 5U);
    // The blank record keeps no object; the planet is object 0 in slot 1.
    game::Object const& terra = galaxy.objects[0];
    EXPECT_EQ(terra.slot, 1);
    EXPECT_EQ(terra.name, "Terra");
    EXPECT_EQ(terra.sector, (game::Sector{6, 6}));
    EXPECT_EQ(terra.minerals, 10);
    EXPECT_EQ(terra.radioactives, 30);
    EXPECT_DOUBLE_EQ(terra.conditions, 0.7);
    EXPECT_EQ(galaxy.objects[1].name, "Warp Point");
    EXPECT_EQ(galaxy.objects[1].destination.value, 3);  // the second, which points back
    EXPECT_EQ(galaxy.objects[2].destination.value, 4);  // the only warp point of its far sector, though it points nowhere
    EXPECT_EQ(galaxy.objects[4].destination.value, -1);
    // The colonies list runs parallel to the objects, with an entry for an object even when it has
    // no colony, so one index serves both.
    EXPECT_EQ(imported.value().colonies.size(), galaxy.objects.size());
    bool sawDetail = false;
    // The notes can hold other details as well, so the text is searched for rather than expected
    // at a fixed place. Sector 1 is written as (1, 0), because a sector number is y * 13 + x.
    for (std::string const& detail : notes.details) {
        sawDetail |= detail == "The warp point in One at (1, 0) leads to a sector without a warp point; it leads nowhere now.";
    }
    EXPECT_TRUE(sawDetail);
    EXPECT_NE(std::find(notes.details.begin(), notes.details.end(), "one-way warp points without a far end: 1"), notes.details.end());
    EXPECT_NE(std::find(notes.notes.begin(), notes.notes.end(), "One-way warp points of the original lead nowhere in Vastrel."),
              notes.notes.end());
}

TEST(ClassicGalaxyImport, AWarpPointWithoutAnAnswerLinksToTheFirstOfItsFarSector) {
    ClassicSave save = baseSave();
    save.systems.resize(2);
    ClassicObject out = classicObject(kClassWarpPoint, 1, 1, 14);
    out.destination_system = 2;
    out.destination_sector = 5;
    // The test gives neither a nor b a destination, so neither points back at the first warp
    // point. The tie goes to the one that comes first in the save, a, which is object 1.
    ClassicObject a = classicObject(kClassWarpPoint, 2, 2, 5);
    ClassicObject b = classicObject(kClassWarpPoint, 3, 2, 5);
    save.objects = {out, a, b};
    // The notes pointer is optional; with nullptr the import runs and still reports its result or
    // error.
    auto const imported = convertSavedGame(rulesForImport(), save, kGameId, nullptr);
    ASSERT_TRUE(imported.ok()) << imported.error();
    EXPECT_EQ(imported.value().galaxy.objects[0].destination.value, 1);
}

TEST(ClassicGalaxyImport, ObjectsOutsideTheSaveStopTheImport) {
    ClassicSave save = baseSave();
    save.systems.resize(1);
    // The save has one system, so 1 is the one valid system number. System 0 and system 2 give
    // different messages, and either stops the whole import instead of dropping the star.
    save.objects = {classicObject(kClassStar, 1, 0, 84)};
    EXPECT_EQ(convertSavedGame(rulesForImport(), save, kGameId, nullptr).error(), "object 1 (star) is in no system");
    save.objects = {classicObject(kClassStar, 1, 2, 84)};
    EXPECT_EQ(convertSavedGame(rulesForImport(), save, kGameId, nullptr).error(), "object 1 (star) refers to system 2; the save has 1");
    save.objects = {classicObject(kClassStar, 1, 1, 84)};
    save.objects[0].sector_type = 60000;
    std::string const error = convertSavedGame(rulesForImport(), save, kGameId, nullptr).error();
    // An rfind that may match at position 0 alone tests how the text begins, so whatever follows
    // the file name in the message is left open.
    EXPECT_EQ(error.rfind("object 1 (star) refers to record 60000 of SectType.txt", 0), 0U) << error;
}

TEST(ClassicStrategyImport, SettingsAndTheCombatReading) {
    ClassicStrategy s;
    s.name = "Hit";
    s.primary_movement = 0;
    // Number 200 is not refused; it is read as Ram, both in the settings and by the combat code.
    s.secondary_movement = 200;
    s.targeting_priorities = {13, 0, 3, 9};
    for (std::size_t i = 0; i < kClassicTargetKinds; ++i) {
        // Each slot gets its own pattern so that a mix-up between slots shows. The priority is 20
        // plus the slot, so "27" for planets means slot 7 and "20" for bases means slot 0.
        s.type_priorities[i] = static_cast<std::uint8_t>(20 + i);
        s.dont_fire_on[i] = i % 2 == 0;
        s.break_formation[i] = i % 3 == 0;
    }
    s.fighter_launch_group = 65535;
    s.drones_per_target = 4;
    s.damage_percents = {10, 20, 30, 40};
    s.until_weapons_gone = true;
    game::Strategy const converted = strategyFromClassic(s);
    EXPECT_EQ(converted.name, "Hit");
    ASSERT_EQ(converted.settings.size(), 54U);
    // Finds a setting by its exact name. The marker text keeps a missing setting apart from one
    // whose value is empty, which the two seeker checks below depend on.
    auto value = [&](std::string const& name) {
        for (auto const& setting : converted.settings) {
            if (setting.name == name) return setting.value;
        }
        return std::string("<absent>");
    };
    EXPECT_EQ(value("Primary Movement Strategy"), "Don't Get Hurt");
    EXPECT_EQ(value("Secondary Movement Strategy"), "Ram");
    EXPECT_EQ(value("Targeting Priority 1"), "Does Not Have Weapons");
    EXPECT_EQ(value("Targeting Priority 2"), "None");
    EXPECT_EQ(value("Type Priority Planets"), "27");
    EXPECT_EQ(value("Type Priority Bases"), "20");
    EXPECT_EQ(value("Fighters Launch Group Amount"), "65535");
    EXPECT_EQ(value("Break Formation Seekers(On Us)"), "<absent>");
    EXPECT_EQ(value("Break Formation Seekers(On Others)"), "<absent>");

    // Reads the converted settings with the combat code's own parser, so a setting name or value
    // text that the parser does not know would show up as a wrong field.
    game::combat::CombatStrategy const read = game::combat::resolveStrategy(converted);
    game::combat::CombatStrategy const defaults;
    EXPECT_EQ(read.primaryMovement, game::combat::MovementStrategy::DontGetHurt);
    EXPECT_EQ(read.secondaryMovement, game::combat::MovementStrategy::Ram);
    EXPECT_EQ(read.targeting[0], game::combat::TargetingCriterion::DoesNotHaveWeapons);
    EXPECT_EQ(read.targeting[3], game::combat::TargetingCriterion::Strongest);
    EXPECT_TRUE(read.useTypePriorityFirst == s.type_priority_first);
    auto const& slots = classicTargetSlots();
    for (std::size_t k = 0; k < kClassicTargetKinds; ++k) {
        // The combat code and the classic save list the target kinds in different orders. slots[k]
        // gives the classic slot for combat kind k, so a change to either order has to be matched
        // in that table.
        EXPECT_EQ(read.typePriority[k], s.type_priorities[slots[k]]) << k;
        EXPECT_EQ(read.dontFireOn[k], s.dont_fire_on[slots[k]]) << k;
        // Kinds 2 and 3 are the two seeker kinds. The conversion writes no break formation setting
        // for them, so the combat defaults must remain whatever the classic flags say.
        bool const seeker = k == 2 || k == 3;
        EXPECT_EQ(read.breakFormation[k], seeker ? defaults.breakFormation[k] : s.break_formation[slots[k]]) << k;
    }
    EXPECT_EQ(read.fightersLaunchGroupAmount, 65535);
    EXPECT_EQ(read.dronesPerTarget, 4);
    EXPECT_EQ(read.damagePercentPerShip, 10);
    EXPECT_EQ(read.damagePercentPerSatelliteGroup, 40);
    EXPECT_TRUE(read.damageUntilAllWeaponsGone);
}

TEST(ClassicInterfaceOptionsImport, TheBlockAsInterfaceOptions) {
    ClassicEmpireOptions zero;
    // A fresh block carries defaults that are not zero, so it is cleared first. Even then
    // scenario_page comes out as 1, since that field does not follow the zeros.
    zero.values.fill(0);
    game::InterfaceOptions const none = interfaceOptionsFromClassic(zero);
    EXPECT_EQ(none.show_log_at_turn_start, 0);
    EXPECT_EQ(none.auto_claim_colonized, 0);
    EXPECT_EQ(none.facility_markers, 0);
    EXPECT_EQ(none.queues_shown, 0);
    EXPECT_EQ(none.ships_shown, 0);
    EXPECT_EQ(none.cargo_step, 0);
    EXPECT_EQ(none.colonies_tab, 0);
    EXPECT_EQ(none.scenario_page, 1);
    EXPECT_EQ(none.planets_sort, game::SortSetting{});

    ClassicEmpireOptions options;
    // Tab numbers count from one, so 3 becomes 2 and 7 becomes 6. A 0 stays 0 instead of going
    // negative, and 12 comes out as 8 rather than 11.
    options.values[47] = 12;  // colonies tab
    options.values[53] = 3;   // politics tab
    options.values[48] = 7;   // planets tab
    options.values[55] = 0;   // cargo transfer tab
    // The facility markers become bits of one number: marker 1 is bit 0 and the eleventh further
    // marker is bit 11, so 0x001 + 0x800 = 0x801. The two values are 13 places apart in the block
    // but 11 bits apart in the result.
    options.values[23] = 1;   // facility marker 1
    options.values[36] = 1;   // the eleventh further marker
    game::InterfaceOptions const o = interfaceOptionsFromClassic(options);
    EXPECT_EQ(o.colonies_tab, 8);
    EXPECT_EQ(o.empires_tab, 2);
    EXPECT_EQ(o.planets_tab, 6);
    EXPECT_EQ(o.cargo_step, 0);
    EXPECT_EQ(o.facility_markers, 0x801);
    // This test does not set the values behind these fields, so they show the defaults of a fresh
    // block: 15 and 7 here, against 0 for the cleared block above.
    EXPECT_EQ(o.queues_shown, 15);
    EXPECT_EQ(o.ships_shown, 7);
    EXPECT_EQ(o.units_step, 2);  // units transfer tab 3
    // The defaults of a fresh block read back as the engine's defaults where
    // both have one.
    game::InterfaceOptions const fresh = interfaceOptionsFromClassic(ClassicEmpireOptions{});
    EXPECT_EQ(fresh.confirm_end_turn, game::InterfaceOptions{}.confirm_end_turn);
    EXPECT_EQ(fresh.replay_view_rect, game::InterfaceOptions{}.replay_view_rect);
}

}  // namespace
}  // namespace vastrel::classicfile
