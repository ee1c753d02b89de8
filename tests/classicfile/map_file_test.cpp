/*
 * Checks the conversion between ClassicMap records and the engine's game::GalaxyMap in both
 * directions, first in memory and then through files on disk. Small hand-built maps pin exact
 * numbers, messages and notes, while a seeded crowd of warp points is compared with a slow
 * reference rule. The import tests feed records to the converter, and the export tests start from
 * an engine map with values the records cannot hold. The last tests chain the two: an exported map
 * is imported, then saved and loaded as an engine map file, which accepts two-way links but
 * refuses a one-way link.
 */
#include "classicfile/file_readers.h"
#include "classicfile/file_writers.h"
#include "classicfile/key_header.h"
#include "classicfile/map_file.h"

#include "core/format.h"
#include "game/galaxy/map_files.h"
#include "game/rules/rules.h"
#include "import_fixture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::classicfile {
namespace {

namespace fs = std::filesystem;
using test::sampleRules;
using test::stellarObject;

// Matches the whole text of a note, count included, so "1 objects ..." does not match a note that
// counts two. The order of the notes plays no part here.
bool hasNote(ConversionNotes const& notes, std::string_view text) {
    return std::find(notes.notes.begin(), notes.notes.end(), text) != notes.notes.end();
}

// Coordinates are given as the record holds them, counted from 1, so (5, 5) here is (4, 4) in the
// engine. A test that leaves out the physical type gets 1, which keeps that field out of its way.
ClassicSystem classicSystem(std::string name, std::uint8_t x, std::uint8_t y, std::uint8_t physical = 1) {
    ClassicSystem system;
    system.name = std::move(name);
    system.x = x;
    system.y = y;
    system.physical_type = physical;
    return system;
}

// Both systems count from 1, and a destination system of 0 leads nowhere. A sector is one number,
// column + 13 * row, so 14 is {1, 1} and 15 is {2, 1}.
ClassicObject warpPoint(std::uint16_t id, std::uint8_t system, std::uint8_t sector, std::uint8_t toSystem, std::uint8_t toSector) {
    ClassicObject point = stellarObject(kClassWarpPoint, id, system, sector);
    point.destination_system = toSystem;
    point.destination_sector = toSector;
    return point;
}

// Without notes the conversion must still work, so most callers pass none. The name is an argument
// because the caller, not the record, supplies it; the first test expects "Test" back.
MapImport convert(ClassicMap const& map, ConversionNotes* notes = nullptr) { return mapFromClassic(sampleRules(), map, notes, "Test"); }

TEST(ClassicMapImport, SystemsObjectsLinksAndStarts) {
    ClassicMap map;
    // The coordinates probe the edges of the 67 by 46 map. One is taken off and the result is held
    // within range: x 0 becomes 0, y 46 becomes 45 and x 200 becomes 66.
    map.systems = {classicSystem("Edge", 0, 46, 0), classicSystem("Far", 200, 1, 7), classicSystem("Mid", 5, 5)};
    // Sector 200 lies beyond the 169 sectors of a 13 by 13 system, so the planet must land in the
    // middle, {6, 6}.
    ClassicObject planet = stellarObject(kClassPlanet, 1, 1, 200);
    planet.name = "Rock";
    planet.values = {1, 2, 3};
    planet.colony_follows = true;
    // An object left at its defaults apart from its class stands for an unused record. It must
    // vanish from the result without being counted among the objects that are not stellar; that
    // note counts the ship alone.
    ClassicObject blank;
    blank.object_class = kClassPlanet;
    ClassicObject ship;
    ship.object_class = kClassShip;
    ClassicObject comet = stellarObject(kClassComet, 4, 3, 10);
    comet.name = "Ignored";
    ClassicObject storm = stellarObject(kClassStorm, 5, 3, 11);
    storm.name = "Ignored";
    // 6 and 7 point at each other; 8 leads to 7's sector, where 7 leads
    // elsewhere; 9 leads into an empty sector.
    ClassicObject const a = warpPoint(6, 1, 14, 2, 15);
    ClassicObject const b = warpPoint(7, 2, 15, 1, 14);
    ClassicObject const c = warpPoint(8, 3, 20, 2, 15);
    ClassicObject const d = warpPoint(9, 3, 21, 1, 100);
    map.objects = {planet, blank, ship, comet, storm, a, b, c, d};
    // Three rules meet here. The repeated start for player 2 is kept once, players count from 1 in
    // the record and from 0 in the engine, and sector 300 is out of range and so falls back to the
    // middle.
    map.specific_starting_points = {{1, 14, 2}, {1, 14, 2}, {3, 300, 1}};
    // This is the same place as the start of player 2, yet it must survive. A common start has
    // player -1 in the engine, so only an equal place with an equal player counts as a repeat.
    map.common_starting_points = {{1, 14, 0}};

    ConversionNotes notes;
    MapImport const imported = convert(map, &notes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::GalaxyMap const& m = imported.value();
    EXPECT_EQ(m.name, "Test");
    EXPECT_EQ(m.galaxy.width, 67);
    EXPECT_EQ(m.galaxy.height, 46);
    ASSERT_EQ(m.galaxy.systems.size(), 3U);
    EXPECT_EQ(m.galaxy.systems[0].x, 0);
    EXPECT_EQ(m.galaxy.systems[0].y, 45);
    EXPECT_EQ(m.galaxy.systems[1].x, 66);
    EXPECT_EQ(m.galaxy.systems[0].physical_type, "Normal");
    EXPECT_EQ(m.galaxy.systems[1].physical_type, "Black Hole");
    for (game::System const& system : m.galaxy.systems) EXPECT_GE(system.type, 0);
    // Nine records went in; the blank planet and the ship drop out.
    ASSERT_EQ(m.galaxy.objects.size(), 7U);
    game::Object const& rock = m.galaxy.objects[0];
    EXPECT_EQ(rock.id.value, 0);
    EXPECT_EQ(rock.slot, 0);
    EXPECT_EQ(rock.sector, (game::Sector{6, 6}));
    EXPECT_EQ(rock.name, "Rock");
    // The three record values map to the planet's resources in order, and radioactives takes the
    // third.
    EXPECT_EQ(rock.radioactives, 3);
    // Objects come system by system: Edge holds the planet and the first
    // warp point, Far the second, Mid the comet, the storm and the last two.
    EXPECT_EQ(m.galaxy.systems[0].objects, (std::vector<game::ObjectId>{game::ObjectId{0}, game::ObjectId{1}}));
    EXPECT_EQ(m.galaxy.systems[1].objects, (std::vector<game::ObjectId>{game::ObjectId{2}}));
    EXPECT_EQ(m.galaxy.objects[3].kind, game::kObjectComet);
    // The names stored with the comet and the storm are not used: the comet takes the name of its
    // system, and the storm that of its kind.
    EXPECT_EQ(m.galaxy.objects[3].name, "Mid");
    EXPECT_EQ(m.galaxy.objects[4].name, "Storm");
    // Destinations are indexes into the new object list, not record ids. Records 6 and 7 became
    // objects 1 and 2, so each names the other, and record 8 became object 5 and leads to object
    // 2.
    EXPECT_EQ(m.galaxy.objects[1].destination.value, 2);
    EXPECT_EQ(m.galaxy.objects[2].destination.value, 1);
    EXPECT_EQ(m.galaxy.objects[5].destination.value, 2);  // one way
    EXPECT_EQ(m.galaxy.objects[6].destination.value, -1);
    // Slots run on through the whole galaxy instead of starting again in each system, so here a
    // slot equals the object's index.
    for (std::size_t o = 0; o < m.galaxy.objects.size(); ++o) EXPECT_EQ(m.galaxy.objects[o].slot, static_cast<std::int32_t>(o));
    std::vector<game::StartingPoint> const starts = {{{game::SystemId{0}, {1, 1}}, 1}, {{game::SystemId{2}, {6, 6}}, 0},
                                                     {{game::SystemId{0}, {1, 1}}, -1}};
    EXPECT_EQ(m.starts, starts);
    // Counted notes in the order of their texts: the colony before the types.
    auto const colony = std::find(notes.notes.begin(), notes.notes.end(), "1 colonies in the map (left out)");
    auto const types = std::find(notes.notes.begin(), notes.notes.end(), "3 systems whose type was guessed from the physical type");
    // Both searches must have found something before the order is compared. A missing types note
    // would leave its iterator at the end, and the comparison below would pass for any colony
    // note.
    ASSERT_NE(colony, notes.notes.end());
    ASSERT_NE(types, notes.notes.end());
    EXPECT_LT(colony, types);
    EXPECT_TRUE(hasNote(notes, "1 objects that are not stellar objects (left out)"));
    EXPECT_TRUE(hasNote(notes, "1 one-way warp points without a far end"));
}

// The link rule stated plainly: the first other warp point at the far end
// that leads back, else the first other one there.
std::int32_t plainLink(game::Galaxy const& galaxy, std::vector<ClassicObject> const& points, std::size_t i) {
    ClassicObject const& c = points[i];
    // Destination systems count from 1, so with two systems both 0 and 3 lead nowhere and give -1.
    if (c.destination_system < 1 || c.destination_system > galaxy.systems.size()) return -1;
    game::Object const& point = galaxy.objects[i];
    std::int32_t first = -1;
    for (std::size_t k = 0; k < points.size(); ++k) {
        // A warp point may lead to its own sector. It must not be linked to itself, though another
        // point in that sector is a valid far end.
        if (k == i) continue;
        game::Object const& other = galaxy.objects[k];
        if (other.system.value != c.destination_system - 1 || other.sector != sectorOf(c.destination_sector)) continue;
        // The fallback is remembered once and the search goes on, because a later point that leads
        // back beats an earlier one that does not.
        if (first < 0) first = static_cast<std::int32_t>(k);
        // The engine's system counts from 0 and the record's from 1, hence the + 1. Comparing
        // through sectorOf lets two out-of-range sector numbers that land on the same sector count
        // as equal.
        if (points[k].destination_system == point.system.value + 1 && sectorOf(points[k].destination_sector) == point.sector)
            return static_cast<std::int32_t>(k);
    }
    return first;
}

TEST(ClassicMapImport, CrowdedWarpPointsAndStartsLinkByThePlainRule) {
    // Few places, so that many points share a place and lead to the same far
    // end; the points of one system keep their record order as the objects
    // are numbered system by system, so one system holds them all.
    std::uint32_t seed = 20261219;
    // A small generator with a fixed seed gives the same map on every run, so a failing index can
    // be looked up again. Unsigned arithmetic wraps at 32 bits, as it needs to. The high half is
    // used because the low bits of such a generator repeat after a short cycle. The result lies in
    // 0 to range - 1.
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525U + 1013904223U;
        return (seed >> 16) % range;
    };
    ClassicMap map;
    map.systems = {classicSystem("One", 1, 1), classicSystem("Two", 2, 2)};
    for (std::uint16_t id = 1; id <= 3000; ++id) {
        // Each draw has its own statement to fix the order. As arguments of a single call they
        // could be evaluated in any order, and the map would then depend on the compiler.
        auto const sector = static_cast<std::uint8_t>(next(3));
        auto const toSystem = static_cast<std::uint8_t>(next(4));  // 0 and 3 lead nowhere
        auto const toSector = static_cast<std::uint8_t>(next(3));
        map.objects.push_back(warpPoint(id, 1, sector, toSystem, toSector));
    }
    // The 20000 starts fall on only sectors 0 to 3, so nearly all are repeats. They test the
    // removal of repeats on a long list.
    for (int i = 0; i < 20000; ++i) {
        map.common_starting_points.push_back({1, static_cast<std::uint16_t>(next(4)), 0});
    }
    MapImport const imported = convert(map);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::Galaxy const& galaxy = imported.value().galaxy;
    // The reference rule uses one index for both lists, so nothing may be dropped or reordered.
    // This checks the count before the loop relies on it.
    ASSERT_EQ(galaxy.objects.size(), map.objects.size());
    for (std::size_t i = 0; i < map.objects.size(); ++i) {
        // The reference scans every point for every point, about 9 million steps for 3000 points.
        // That is affordable in a test and leaves no index structure that could share a mistake
        // with the converter.
        ASSERT_EQ(galaxy.objects[i].destination.value, plainLink(galaxy, map.objects, i)) << "warp point " << i;
    }
    EXPECT_EQ(imported.value().starts.size(), 4U);  // the repeats of four sectors go
}

TEST(ClassicMapImport, Refusals) {
    ClassicMap map;
    EXPECT_EQ(convert(map).error(), "the map has no systems");
    map.systems = {classicSystem("One", 1, 1)};
    map.specific_starting_points = {{1, 84, 21}};
    // A refused map must leave the caller's notes untouched, so the list is checked after the
    // error.
    ConversionNotes notes;
    EXPECT_EQ(convert(map, &notes).error(), "a starting point is for player 21");
    EXPECT_TRUE(notes.notes.empty());
    map.specific_starting_points = {{2, 84, 1}};
    EXPECT_EQ(convert(map).error(), "a starting point is in system 2; the map has 1");
    // The bad start has to go, so that the object is the only thing left to refuse.
    map.specific_starting_points.clear();
    ClassicObject star = stellarObject(kClassStar, 1, 2, 84);
    // The list holds a copy of the star. Later changes to the star reach the map only because the
    // list is assigned again below.
    map.objects = {star};
    EXPECT_EQ(convert(map).error(), "object 1 (star) is in system 2; the map has 1");
    star.system = 1;
    star.sector_type = 0;
    map.objects = {star};
    // Sector types count from 1 in the record, so 0 names no entry. The number of records comes
    // from the rules in use, which lets the test follow the sample data.
    EXPECT_EQ(convert(map).error(), core::format("object 1 (star) is SectType.txt record 0, which has {} records: the map was made with another data set",
                                                 sampleRules().sectTypes.size()));
    // The bad star is still in the map, so this also shows that the version is checked before the
    // objects. Finding the text at position 0 makes it a test of the beginning only; the rest of
    // the message stays open.
    map.version = "1.30";
    EXPECT_EQ(convert(map).error().rfind("the map file was saved by version 1.30", 0), 0U);

    vastrel::test::TempFolder dir;
    fs::path const damaged = dir.write("Bad.MAP", "not a map");
    // An import from disk puts the file's name, in its original case, in front of the reason.
    EXPECT_EQ(importMapFile(sampleRules(), damaged, nullptr).error().rfind("Bad.MAP: the map could not be loaded: ", 0), 0U);
}

// Builds an engine map full of values the record format must bend to: coordinates outside a byte,
// equal slots in two systems, an object no system lists, a link to that object and starts outside
// the map. The export test relies on the object numbers noted beside the calls.
game::GalaxyMap engineMap() {
    game::GalaxyMap map;
    map.name = "Engine";
    auto system = [&](std::string name, std::int32_t x, std::int32_t y) {
        game::System s;
        // The id is the size of the list before the system is added, so it equals the index the
        // system is about to get. The object helper below numbers its objects in the same way.
        s.id = game::SystemId{static_cast<std::int32_t>(map.galaxy.systems.size())};
        s.name = std::move(name);
        s.x = x;
        s.y = y;
        s.type = 0;
        map.galaxy.systems.edit().push_back(std::move(s));
    };
    system("Zero", 0, 0);
    system("Wide", 300, 1);
    system("Neg", -5, 2);
    auto object = [&](std::uint8_t kind, std::int32_t inSystem, std::int32_t slot, std::string name) {
        game::Object o;
        o.id = game::ObjectId{static_cast<std::int32_t>(map.galaxy.objects.size())};
        o.kind = kind;
        o.system = game::SystemId{inSystem};
        o.slot = slot;
        o.name = std::move(name);
        // All objects share sector {3, 4}, which the export has to write as 3 + 13 * 4 = 55.
        o.sector = {3, 4};
        map.galaxy.objects.edit().push_back(o);
        // A system of -1 leaves the object in the galaxy's list but in no system's list. The
        // export follows the systems' lists, so such an object gets no record.
        if (inSystem >= 0) map.galaxy.systems.edit()[static_cast<std::size_t>(inSystem)].objects.push_back(o.id);
        return o.id;
    };
    object(game::kObjectStar, 0, 5, "Sun");           // 0
    object(game::kObjectWarpPoint, 0, 2, "Warp");    // 1
    object(game::kObjectPlanet, 1, 1, "Rock");        // 2
    object(game::kObjectWarpPoint, 1, 2, "Warp");    // 3, the same slot as 1
    object(game::kObjectStorm, -1, 0, "Unlisted");    // 4, listed nowhere
    object(game::kObjectWarpPoint, 2, 9, "Warp");    // 5
    // The first two warp points point at each other across systems. Links are set after all
    // objects exist, because their numbers are needed.
    map.galaxy.objects.edit()[1].destination = game::ObjectId{3};
    map.galaxy.objects.edit()[3].destination = game::ObjectId{1};
    map.galaxy.objects.edit()[5].destination = game::ObjectId{4};  // not written
    // Each start has a different fate. Column 13 is outside 0 to 12, so the first moves to the
    // middle sector, 84; the second becomes a common start at 2 + 13 * 3 = 41; the third is in no
    // system and is left out.
    map.starts = {{{game::SystemId{0}, {13, 2}}, 0}, {{game::SystemId{1}, {2, 3}}, -1}, {{game::SystemId{-1}, {1, 1}}, 2}};
    return map;
}

TEST(ClassicMapExport, SystemsObjectsAndStarts) {
    game::GalaxyMap map = engineMap();
    game::Ability unknown;
    unknown.name = "Unheard Of";
    // Ability values are texts in the engine and 32-bit numbers in the record. Three billion does
    // not fit either way, so each value must stop at the nearest limit instead of wrapping.
    unknown.value1 = "3000000000";
    unknown.value2 = "-3000000000";
    game::Ability empty;
    map.galaxy.systems.edit()[0].abilities = {unknown, empty};
    map.galaxy.systems.edit()[2].name = "\xe6\x88\xa6\xe8\xa1\x93";
    ConversionNotes notes;
    // The last argument picks the key header, so the same number gives the same header and the
    // result can be compared exactly.
    MapOfGalaxy const out = mapToClassic(sampleRules(), map, &notes, 9);
    ASSERT_TRUE(out.ok()) << out.error();
    ClassicMap const& c = out.value();
    EXPECT_EQ(c.key_header, makeKeyHeader(9));
    EXPECT_EQ(c.version, "1.95");
    ASSERT_EQ(c.systems.size(), 3U);
    // One is added and the result is held within a byte: 0 becomes 1, 300 becomes 255 and -5
    // becomes 0.
    EXPECT_EQ(c.systems[0].x, 1);
    EXPECT_EQ(c.systems[1].x, 255);
    EXPECT_EQ(c.systems[2].x, 0);
    EXPECT_EQ(c.systems[0].number, 1);
    EXPECT_EQ(c.systems[2].name, "??");
    ASSERT_EQ(c.systems[0].abilities.size(), 2U);
    EXPECT_EQ(c.systems[0].abilities[0].id, 0);
    EXPECT_EQ(c.systems[0].abilities[0].value1, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(c.systems[0].abilities[0].value2, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(c.specific_starting_points, (std::vector<ClassicStartingPoint>{{1, 84, 1}}));
    EXPECT_EQ(c.common_starting_points, (std::vector<ClassicStartingPoint>{{2, 41, 0}}));
    // By slot: Rock (1), the two warp points (2) in the systems' order, the
    // star (5), the third warp point (9); the unlisted storm is not written.
    ASSERT_EQ(c.objects.size(), 5U);
    EXPECT_EQ(c.objects[0].name, "Rock");
    EXPECT_EQ(c.objects[0].object_class, kClassPlanet);
    EXPECT_EQ(c.objects[1].object_class, kClassWarpPoint);
    EXPECT_EQ(c.objects[1].system, 1);
    EXPECT_EQ(c.objects[1].destination_system, 2);
    EXPECT_EQ(c.objects[1].destination_sector, 3 + 13 * 4);
    // The engine's name for a warp point is dropped; the record's name stays empty.
    EXPECT_EQ(c.objects[1].name, "");
    EXPECT_EQ(c.objects[2].system, 2);
    EXPECT_EQ(c.objects[2].destination_system, 1);
    EXPECT_EQ(c.objects[3].name, "Sun");
    // The third warp point leads to the unlisted storm. With no record to lead to, both
    // destination fields must be 0 and not name a place that holds nothing.
    EXPECT_EQ(c.objects[4].destination_system, 0);
    EXPECT_EQ(c.objects[4].destination_sector, 0);
    for (std::size_t p = 0; p < c.objects.size(); ++p) EXPECT_EQ(c.objects[p].id, p + 1);
    EXPECT_TRUE(hasNote(notes, "1 abilities the original's table lacks (written as none)"));
    EXPECT_TRUE(hasNote(notes, "2 characters the original's text lacks (written as '?')"));

    // An object listed by two systems is written twice.
    map.galaxy.systems.edit()[2].objects.push_back(game::ObjectId{0});
    EXPECT_EQ(mapToClassic(sampleRules(), map, nullptr, 9).value().objects.size(), 6U);

    game::GalaxyMap wide = engineMap();
    // 255 systems is the largest number accepted, and one more must be refused. The added systems
    // are copies of the first, so they also list its two objects again and again.
    wide.galaxy.systems.edit().resize(255, wide.galaxy.systems[0]);
    EXPECT_TRUE(mapToClassic(sampleRules(), wide, nullptr, 1).ok());
    wide.galaxy.systems.edit().push_back(wide.galaxy.systems[0]);
    EXPECT_EQ(mapToClassic(sampleRules(), wide, nullptr, 1).error(), "the map has 256 systems; the original holds at most 255");
    EXPECT_EQ(mapToClassic(sampleRules(), game::GalaxyMap{}, nullptr, 1).error(), "the map has no systems");
}

TEST(ClassicMapExport, FileNames) {
    struct Case {
        std::string name;
        std::string extension;
        std::string file;
    };
    // Letters become lower case, characters outside a small plain set are dropped, and spaces at
    // the front and dots and spaces at the end are trimmed, while inner dots stay. If nothing is
    // left, ".map" gives "map" and other extensions give "empire"; ".MAP" shows that the extension
    // is compared by exact case and kept as given.
    std::vector<Case> const cases = {
        {"Twin Suns", ".map", "twin suns.map"},
        {"Hello!", ".emp", "hello.emp"},
        {"Caf\xc3\xa9 Nord", ".map", "caf nord.map"},
        {"  (Big) -_.x  ", ".map", "(big) -_.x.map"},
        {"...", ".emp", "empire.emp"},
        {"...", ".map", "map.map"},
        {"A name. ", ".emp", "a name.emp"},
        {"", ".MAP", "empire.MAP"},
    };
    for (Case const& c : cases) EXPECT_EQ(fileNameFor(c.name, c.extension), c.file) << c.name;
}

TEST(ClassicMapFiles, AGeneratedMapGoesThereAndBack) {
    game::GameState const state = test::sampleGame({game::kEmpireComputer, game::kEmpireComputer}, true);
    game::GalaxyMap const original = game::mapOfGame(state, "Generated");
    vastrel::test::TempFolder dir;
    // Nothing in the test creates the maps folder, so the write depends on the export making it.
    fs::path const path = dir.path() / "maps" / fileNameFor(original.name, ".map");
    ConversionNotes exportNotes;
    MapWrite const written = exportMapFile(sampleRules(), original, path, &exportNotes, 4);
    ASSERT_TRUE(written.ok()) << written.error();
    ConversionNotes importNotes;
    MapImport const imported = importMapFile(sampleRules(), path, &importNotes);
    ASSERT_TRUE(imported.ok()) << imported.error();
    game::GalaxyMap const& back = imported.value();
    // The name is taken from the file name, which was put in lower case, so the capital letter
    // does not come back.
    EXPECT_EQ(back.name, "generated");
    ASSERT_EQ(back.galaxy.systems.size(), original.galaxy.systems.size());
    for (std::size_t s = 0; s < original.galaxy.systems.size(); ++s) {
        game::System const& a = original.galaxy.systems[s];
        game::System const& b = back.galaxy.systems[s];
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.x, a.x);
        EXPECT_EQ(b.y, a.y);
        EXPECT_EQ(b.objects.size(), a.objects.size());
    }
    // Each system's objects come back in its order; links lead to the same
    // places.
    for (std::size_t sys = 0; sys < original.galaxy.systems.size(); ++sys) {
        // Objects are matched by their position in each system's list, not by id, since the trip
        // through the records may number them anew.
        std::vector<game::ObjectId> const& mine = original.galaxy.systems[sys].objects;
        std::vector<game::ObjectId> const& theirs = back.galaxy.systems[sys].objects;
        ASSERT_EQ(theirs.size(), mine.size());
        for (std::size_t k = 0; k < mine.size(); ++k) {
            game::Object const& a = original.galaxy.objects[static_cast<std::size_t>(mine[k].value)];
            game::Object const& b = back.galaxy.objects[static_cast<std::size_t>(theirs[k].value)];
            EXPECT_EQ(b.kind, a.kind);
            EXPECT_EQ(b.location(), a.location());
            EXPECT_EQ(b.sector_type, a.sector_type);
            EXPECT_EQ(b.conditions, a.conditions);
            if (a.kind != game::kObjectWarpPoint) continue;
            ASSERT_TRUE(a.destination.isSome());
            ASSERT_TRUE(b.destination.isSome());
            game::Object const& far = original.galaxy.objects[static_cast<std::size_t>(a.destination.value)];
            // For the same reason the far ends are compared by location; the two destination
            // numbers need not be equal.
            EXPECT_EQ(back.galaxy.objects[static_cast<std::size_t>(b.destination.value)].location(), far.location());
        }
    }
    EXPECT_EQ(back.starts, original.starts);

    // The imported map is an engine map like any other.
    fs::path const toml = dir.path() / "generated.toml";
    auto const saved = game::saveMapFile(toml, sampleRules(), back);
    ASSERT_TRUE(saved.ok()) << saved.error();
    auto const loaded = game::loadMapFile(toml, sampleRules());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    game::GalaxyMap const& again = loaded.value().map;
    EXPECT_EQ(again.name, back.name);
    EXPECT_EQ(again.starts, back.starts);
    EXPECT_EQ(again.galaxy.width, back.galaxy.width);
    EXPECT_EQ(again.galaxy.quadrant_type, back.galaxy.quadrant_type);
    ASSERT_EQ(again.galaxy.systems.size(), back.galaxy.systems.size());
    for (std::size_t s = 0; s < back.galaxy.systems.size(); ++s) {
        // Comparing one system at a time names the first differing index, which the comparison of
        // the whole maps at the end would not.
        EXPECT_TRUE(again.galaxy.systems[s] == back.galaxy.systems[s]) << s;
    }
    EXPECT_EQ(again, back);
}

TEST(ClassicMapFiles, AOneWayLinkImportsButIsNoEngineMapFile) {
    ClassicMap map;
    // These records go through bytes, so they get a key header. The tests above that convert in
    // memory leave it unset.
    map.key_header = makeKeyHeader(2);
    map.systems = {classicSystem("One", 1, 1), classicSystem("Two", 4, 4)};
    // The second leads into an empty sector: the first is linked to it one way.
    map.objects = {warpPoint(1, 1, 14, 2, 15), warpPoint(2, 2, 15, 1, 100)};
    ClassicBytes const bytes = writeMap(map);
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    vastrel::test::TempFolder dir;
    // Building the string from a range keeps zero bytes, where a conversion from a plain C string
    // would stop at the first.
    fs::path const path = dir.write("one-way.map", std::string(bytes.value().begin(), bytes.value().end()));
    MapImport const imported = importMapFile(sampleRules(), path, nullptr);
    ASSERT_TRUE(imported.ok()) << imported.error();
    EXPECT_EQ(imported.value().galaxy.objects[0].destination.value, 1);  // one way
    EXPECT_EQ(imported.value().galaxy.objects[1].destination.value, -1);
    fs::path const toml = dir.path() / "one-way.toml";
    auto const saved = game::saveMapFile(toml, sampleRules(), imported.value());
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().find("leads one way only"), std::string::npos) << saved.error();
    // A refused save must not leave a file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(toml));
}

}  // namespace
}  // namespace vastrel::classicfile
