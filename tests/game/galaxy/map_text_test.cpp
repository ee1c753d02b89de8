// The map file writer: a golden file of every feature, the exact bytes of
// each edge of the layout, the quoting of every byte, conditions in
// hundredths, and round trips of many random maps through a TOML parser.
//
// The golden file lives in tests/data/maps/. When a change to its bytes is
// deliberate, regenerate it by running this test once with
// VASTREL_REGENERATE_GOLDEN=1 in the environment, e.g.
//
//   VASTREL_REGENERATE_GOLDEN=1 vastrel_game_tests --gtest_filter='MapText*'
//
// and commit it with the change that made it differ.

#include "game/galaxy/map_text.h"

#include "core/environment.h"
#include "game/galaxy/space_objects.h"
#include "game/rules/rules.h"
#include "map_test_support.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <toml++/toml.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

using testing::addObject;
using testing::addSystem;
using testing::mapAbility;
using testing::start;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// These two ends are also what conditions too large for 64 bits are held to, so the oracle and the
// table of conditions below share them.
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// Only system types 0 and 1 have names here, so any other type number in a test stands for a type
// the data set doesn't know. The quotes inside the second name make the type key go through
// quoting as well.
std::unique_ptr<Rules const> makeRules() {
    ruleset::Ruleset set;
    set.systemTypes.resize(2);
    set.systemTypes[0].name = "Ordinary";
    set.systemTypes[1].name = "Nebula \"Field\"";
    return std::make_unique<Rules const>(std::move(set), std::filesystem::path{});
}

// The exact-byte tests put this in front of their expected text. The map's own keys, beginning
// with its name, follow directly after the last line feed.
std::string const kHead = "# A Vastrel map (docs/MAPS.md).\nformat = \"vastrel-map\"\nversion = 1\n";

// ---------------------------------------------------------------- oracle --

// Where the file puts each object: (system, position among that system's
// written objects), the last listing winning; worked out apart from the
// writer.
std::vector<std::optional<std::pair<std::int64_t, std::int64_t>>> filePlaces(Galaxy const& galaxy) {
    // An entry that stays empty marks an object no system lists. Such an object isn't written, and
    // a link to it has no place to name.
    std::vector<std::optional<std::pair<std::int64_t, std::int64_t>>> places(galaxy.objects.size());
    for (std::size_t s = 0; s < galaxy.systems.size(); ++s) {
        std::int64_t position = 0;
        for (ObjectId const id : galaxy.systems[s].objects) {
            // The skip comes before the position is counted, so a bad id leaves no gap. With two
            // objects, the list 0, 50, -1, 1 puts object 0 at position 0 and object 1 at position
            // 1.
            if (id.value < 0 || static_cast<std::size_t>(id.value) >= galaxy.objects.size()) continue;
            // Plain assignment lets a later listing replace an earlier one, while the position
            // advances for repeats too, because each listing is written as a table of its own. In
            // the golden map, Lost is first put at (1, 3) and ends at (3, 1).
            places[static_cast<std::size_t>(id.value)] = std::pair{static_cast<std::int64_t>(s), position++};
        }
    }
    return places;
}

// The conditions in hundredths by the x87 hardware: a long double product
// has the same 64-bit significand and rounding as Extended's.
std::int64_t hundredthsOracle(double factor) {
    // NaN and both infinities give 0 and aren't held to the ends of the range like large finite
    // values. The test must come first: an infinite product would otherwise pass one of the limit
    // checks below.
    if (!std::isfinite(factor)) return 0;
    long double const product = static_cast<long double>(factor) * 100.0L;
    // The bound is 2 to the 63rd, one more than the largest 64-bit integer, and a long double
    // holds it exactly. Products at or past either bound have to be handled before llrintl, whose
    // result is unspecified when the rounded value doesn't fit.
    if (product >= 9223372036854775808.0L) return kInt64Max;
    if (product <= -9223372036854775808.0L) return kInt64Min;
    return std::llrintl(product);  // the default rounding: to nearest, ties to even
}

// Comparing whole sets of keys makes a surplus key fail just as a missing one does, which checks
// of single values wouldn't show.
std::set<std::string> keysOf(toml::table const& table) {
    std::set<std::string> keys;
    for (auto const& [key, value] : table) keys.insert(std::string(key.str()));
    return keys;
}

// Takes the node by pointer because looking up an absent key gives null, and for an object or
// system without abilities that is the expected result: the key is left out, not written as an
// empty list. A failed ASSERT returns from this function only, so the caller goes on with its
// other checks.
void expectAbilities(toml::node const* node, std::vector<Ability> const& abilities, std::string const& where) {
    if (abilities.empty()) {
        EXPECT_EQ(node, nullptr) << where;
        return;
    }
    ASSERT_NE(node, nullptr) << where;
    toml::array const* list = node->as_array();
    ASSERT_NE(list, nullptr) << where;
    // The sizes must agree before the loop, since get(i) gives null past the end and the loop
    // calls as_table on its result at once.
    ASSERT_EQ(list->size(), abilities.size()) << where;
    for (std::size_t i = 0; i < abilities.size(); ++i) {
        toml::table const* entry = list->get(i)->as_table();
        ASSERT_NE(entry, nullptr) << where;
        Ability const& ability = abilities[i];
        std::set<std::string> keys{"type", "value1", "value2"};
        // An empty description must be absent from the entry, so a line holding description = ""
        // would fail the key check.
        if (!ability.description.empty()) keys.insert("description");
        EXPECT_EQ(keysOf(*entry), keys) << where << " ability " << i;
        // value() gives an empty optional when the key is missing or has another type, so such an
        // entry fails the comparison and doesn't crash the test.
        EXPECT_EQ((*entry)["type"].value<std::string>(), ability.name) << where;
        EXPECT_EQ((*entry)["value1"].value<std::string>(), ability.value1) << where;
        EXPECT_EQ((*entry)["value2"].value<std::string>(), ability.value2) << where;
        if (!ability.description.empty()) {
            EXPECT_EQ((*entry)["description"].value<std::string>(), ability.description) << where;
        }
    }
}

// Works out from the object's kind and fields which keys its table must have, compares that set,
// then compares each value. The places come from filePlaces and must belong to the same galaxy,
// because links are looked up there by object id.
void expectObject(toml::table const& table, Galaxy const& galaxy, Object const& object,
                  std::vector<std::optional<std::pair<std::int64_t, std::int64_t>>> const& places,
                  std::string const& where) {
    // Planets and asteroid fields share one group of extra keys, and stars and destroyed stars
    // another. The remaining kinds have neither, even when the object's fields for them are
    // filled.
    bool const planetLike = object.kind == kObjectPlanet || object.kind == kObjectAsteroidField;
    bool const starLike = object.kind == kObjectStar || object.kind == kObjectDestroyedStar;
    std::optional<std::pair<std::int64_t, std::int64_t>> link;
    // A link is expected only if three things hold: the object is a warp point, its destination is
    // the id of an existing object, and some system lists that object. If the last fails, the
    // copied place is itself empty and no warp_to is expected.
    if (object.kind == kObjectWarpPoint && object.destination.value >= 0 &&
        static_cast<std::size_t>(object.destination.value) < galaxy.objects.size())
        link = places[static_cast<std::size_t>(object.destination.value)];

    // These five keys are required for every object, even with an empty name, while an empty size
    // drops its key.
    std::set<std::string> keys{"kind", "sect_type", "name", "x", "y"};
    if (!object.size.empty()) keys.insert("size");
    if (planetLike) keys.insert({"surface", "atmosphere", "conditions", "values"});
    if (starLike) keys.insert({"star_age", "star_color", "star_luminosity"});
    if (!object.abilities.empty()) keys.insert("abilities");
    if (link) keys.insert("warp_to");
    EXPECT_EQ(keysOf(table), keys) << where;

    EXPECT_EQ(table["kind"].value<std::string>(), std::string(objectKindName(object.kind))) << where;
    // The number goes to the file unsigned: -1 in memory is expected as 4294967295.
    EXPECT_EQ(table["sect_type"].value<std::int64_t>(), static_cast<std::uint32_t>(object.sector_type)) << where;
    EXPECT_EQ(table["name"].value<std::string>(), object.name) << where;
    // The sector is stored as unsigned bytes but written as signed ones, so 255 is expected as -1
    // and 128 as -128.
    EXPECT_EQ(table["x"].value<std::int64_t>(), static_cast<std::int8_t>(object.sector.x)) << where;
    EXPECT_EQ(table["y"].value<std::int64_t>(), static_cast<std::int8_t>(object.sector.y)) << where;
    if (!object.size.empty()) {
        EXPECT_EQ(table["size"].value<std::string>(), object.size) << where;
    }
    if (planetLike) {
        EXPECT_EQ(table["surface"].value<std::string>(), object.surface) << where;
        EXPECT_EQ(table["atmosphere"].value<std::string>(), object.atmosphere) << where;
        // The expected number comes from the oracle and not from conditionsHundredths, so a
        // rounding error in the tested code can't appear on both sides and cancel out.
        EXPECT_EQ(table["conditions"].value<std::int64_t>(), hundredthsOracle(object.conditions))
            << where << " conditions " << object.conditions;
        toml::array const* values = table["values"].as_array();
        ASSERT_NE(values, nullptr) << where;
        ASSERT_EQ(values->size(), 3u) << where;
        // The order in the list is fixed as minerals, organics, radioactives; the array has no
        // keys to tell them apart.
        EXPECT_EQ(values->get(0)->value<std::int64_t>(), object.minerals) << where;
        EXPECT_EQ(values->get(1)->value<std::int64_t>(), object.organics) << where;
        EXPECT_EQ(values->get(2)->value<std::int64_t>(), object.radioactives) << where;
    }
    if (starLike) {
        EXPECT_EQ(table["star_age"].value<std::string>(), object.star_age) << where;
        EXPECT_EQ(table["star_color"].value<std::string>(), object.star_color) << where;
        EXPECT_EQ(table["star_luminosity"].value<std::string>(), object.star_luminosity) << where;
    }
    expectAbilities(table.get("abilities"), object.abilities, where);
    if (link) {
        // A link is a pair: the index of the target's system, then the target's position among the
        // objects written for that system. It isn't the object's id.
        toml::array const* target = table["warp_to"].as_array();
        ASSERT_NE(target, nullptr) << where;
        ASSERT_EQ(target->size(), 2u) << where;
        EXPECT_EQ(target->get(0)->value<std::int64_t>(), link->first) << where;
        EXPECT_EQ(target->get(1)->value<std::int64_t>(), link->second) << where;
    }
}

// Reads the text back with a TOML parser and checks that it holds every
// value of the map the writer was given, and no key more.
void expectFileHolds(Rules const& rules, GalaxyMap const& map, std::string const& text) {
    // Declared outside the try block so that it outlives it. FAIL returns from this function, so
    // nothing below runs on a table that wasn't parsed.
    toml::table file;
    try {
        file = toml::parse(text);
    } catch (toml::parse_error const& error) {
        FAIL() << "not TOML: " << error.description() << " at line " << error.source().begin.line;
    }
    Galaxy const& galaxy = map.galaxy;
    std::set<std::string> keys{"format", "version", "name", "width", "height"};
    if (!galaxy.quadrant_type.empty()) keys.insert("quadrant_type");
    if (!galaxy.systems.empty()) keys.insert("systems");
    if (!map.starts.empty()) keys.insert("starts");
    EXPECT_EQ(keysOf(file), keys);
    EXPECT_EQ(file["format"].value<std::string>(), "vastrel-map");
    EXPECT_EQ(file["version"].value<std::int64_t>(), 1);
    EXPECT_EQ(file["name"].value<std::string>(), map.name);
    if (!galaxy.quadrant_type.empty()) {
        EXPECT_EQ(file["quadrant_type"].value<std::string>(), galaxy.quadrant_type);
    }
    // Each side falls back by itself: any width below 1 is expected as 67 and any height below 1
    // as 46.
    EXPECT_EQ(file["width"].value<std::int64_t>(), galaxy.width < 1 ? 67 : galaxy.width);
    EXPECT_EQ(file["height"].value<std::int64_t>(), galaxy.height < 1 ? 46 : galaxy.height);

    // The places of the whole map are needed before the first object is checked, since a warp
    // point may lead to a system that comes later in the file.
    auto const places = filePlaces(galaxy);
    if (!galaxy.systems.empty()) {
        toml::array const* systems = file["systems"].as_array();
        ASSERT_NE(systems, nullptr);
        ASSERT_EQ(systems->size(), galaxy.systems.size());
        for (std::size_t s = 0; s < galaxy.systems.size(); ++s) {
            System const& system = galaxy.systems[s];
            std::string const where = "system " + std::to_string(s);
            toml::table const* table = systems->get(s)->as_table();
            ASSERT_NE(table, nullptr) << where;
            // Uses the same filter as filePlaces, so index p here is the position that links refer
            // to. Repeated ids stay in, and an object listed twice is checked at both of its
            // places.
            std::vector<Object const*> listed;
            for (ObjectId const id : system.objects) {
                if (id.value >= 0 && static_cast<std::size_t>(id.value) < galaxy.objects.size())
                    listed.push_back(&galaxy.objects[static_cast<std::size_t>(id.value)]);
            }
            std::set<std::string> systemKeys{"name", "x", "y", "type", "physical_type"};
            if (!system.abilities.empty()) systemKeys.insert("abilities");
            if (!listed.empty()) systemKeys.insert("objects");
            EXPECT_EQ(keysOf(*table), systemKeys) << where;
            EXPECT_EQ((*table)["name"].value<std::string>(), system.name) << where;
            EXPECT_EQ((*table)["x"].value<std::int64_t>(), system.x) << where;
            EXPECT_EQ((*table)["y"].value<std::int64_t>(), system.y) << where;
            // The file names a system's type by text, not by number. A number below zero or past
            // the rules' list is expected as an empty string, with the key still there.
            std::string const typeName = system.type >= 0 && static_cast<std::size_t>(system.type) < rules.systemTypes.size()
                                             ? rules.systemTypes[static_cast<std::size_t>(system.type)].name
                                             : std::string();
            EXPECT_EQ((*table)["type"].value<std::string>(), typeName) << where;
            EXPECT_EQ((*table)["physical_type"].value<std::string>(), system.physical_type) << where;
            expectAbilities(table->get("abilities"), system.abilities, where);
            // Nothing more to compare here: the key check above has already required that such a
            // system has no objects key.
            if (listed.empty()) continue;
            toml::array const* objects = (*table)["objects"].as_array();
            ASSERT_NE(objects, nullptr) << where;
            ASSERT_EQ(objects->size(), listed.size()) << where;
            for (std::size_t p = 0; p < listed.size(); ++p) {
                toml::table const* object = objects->get(p)->as_table();
                ASSERT_NE(object, nullptr) << where;
                expectObject(*object, galaxy, *listed[p], places, where + " object " + std::to_string(p));
            }
        }
    }
    if (!map.starts.empty()) {
        toml::array const* starts = file["starts"].as_array();
        ASSERT_NE(starts, nullptr);
        ASSERT_EQ(starts->size(), map.starts.size());
        for (std::size_t i = 0; i < map.starts.size(); ++i) {
            StartingPoint const& point = map.starts[i];
            toml::table const* table = starts->get(i)->as_table();
            ASSERT_NE(table, nullptr);
            std::set<std::string> startKeys{"system", "x", "y"};
            // Only -1 means that no player is assigned. Other negative numbers are written like
            // any player, so -2 is expected as -1.
            if (point.player != -1) startKeys.insert("player");
            EXPECT_EQ(keysOf(*table), startKeys) << "start " << i;
            // A start's system number isn't checked against the list of systems. It is written as
            // an unsigned number as it stands, so -1 is expected as 4294967295.
            EXPECT_EQ((*table)["system"].value<std::int64_t>(), static_cast<std::uint32_t>(point.location.system.value));
            EXPECT_EQ((*table)["x"].value<std::int64_t>(), static_cast<std::int8_t>(point.location.sector.x));
            EXPECT_EQ((*table)["y"].value<std::int64_t>(), static_cast<std::int8_t>(point.location.sector.y));
            if (point.player != -1) {
                // Players count from 0 in memory and from 1 in the file. Widening before the
                // addition matters at the top of the range: 2147483647 has to become 2147483648,
                // which 32 signed bits can't hold.
                EXPECT_EQ((*table)["player"].value<std::int64_t>(), std::int64_t{point.player} + 1);
            }
        }
    }
}

// --------------------------------------------------------------- golden --

// Every ASCII byte, then letters of two, three and four bytes.
std::string everyAsciiByte() {
    // The text is built byte by byte because its first byte is zero, where a C string would end.
    // It comes to 137 bytes, 128 of ASCII and 9 for the three longer letters.
    std::string text;
    for (int byte = 0; byte < 0x80; ++byte) text += static_cast<char>(byte);
    return text + "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
}

// Every feature of the format once: all seven kinds, abilities with and
// without description, warp links (one to an object listed twice, one to
// nothing, one to an unlisted object), starts with and without a player,
// the size defaults, conditions 0.5, 0.125 and NaN, a sector of -1, every
// ASCII byte quoted.
GalaxyMap goldenMap() {
    // Any change to a value or to the order of calls here changes the golden file's bytes, which
    // then has to be regenerated. The size of 0 by -5 is expected in the file as 67 by 46.
    GalaxyMap map;
    map.name = "Golden \"Rim\"";
    map.galaxy.width = 0;
    map.galaxy.height = -5;
    map.galaxy.quadrant_type = "Spiral Arms";

    addSystem(map, "Sol", 3, 4, 0).abilities = {mapAbility("System Shield", "1", "2"),
                                                mapAbility("Sensor Echo", "x", "", "Ghosts \\ on radar")};
    {
        // The reference lives only inside this block, because adding the next object may move the
        // list and leave it dangling. The blocks below follow the same rule.
        Object& star = addObject(map, 0, kObjectStar, "Sol", 6, 6);
        star.sector_type = 3;
        star.size = "Large";
        star.star_age = "Old";
        star.star_color = "Yellow";
        star.star_luminosity = "Bright";
    }
    {
        Object& terra = addObject(map, 0, kObjectPlanet, "Sol I", 2, 9);
        terra.sector_type = 12;
        terra.size = "Medium";
        terra.surface = "Rock";
        terra.atmosphere = "Oxygen";
        terra.conditions = 0.5;
        terra.minerals = 10;
        terra.organics = 20;
        terra.radioactives = 30;
        terra.abilities = {mapAbility("Planet Shield", "25", "0")};
    }
    {
        Object& belt = addObject(map, 0, kObjectAsteroidField, "Sol Belt", 12, 0);
        belt.sector_type = 40;
        belt.size = "Small";
        belt.surface = "Rock";
        belt.atmosphere = "None";
        belt.conditions = 0.125;  // 12.5 hundredths: the tie goes to 12
        belt.minerals = -7;
        belt.organics = 2147483647;
        belt.radioactives = 0;
    }
    {
        Object& storm = addObject(map, 0, kObjectStorm, "Ion Storm", 0, 12);
        storm.sector_type = 51;
        storm.abilities = {mapAbility("Combat Modifier", "-10", "5", "Shields flicker."),
                           mapAbility("Sensor Blind", "1", "")};
    }
    // Only the id is kept for a warp point. Its destination is set near the end, once all the
    // objects that links lead to have been added.
    ObjectId const gate = addObject(map, 0, kObjectWarpPoint, "Sol Warp", 11, 6).id;

    System& far = addSystem(map, "Far\tAway", -2, 1000, 7);  // no such system type
    far.physical_type = "Nebula";
    {
        Object& husk = addObject(map, 1, kObjectDestroyedStar, "", 6, 6);
        husk.sector_type = 4;
        husk.star_age = "Dead";
    }
    addObject(map, 1, kObjectComet, "Wanderer", 1, 1).sector_type = 70;
    ObjectId const back = addObject(map, 1, kObjectWarpPoint, "Far Warp", 0, 6).id;
    ObjectId lost;
    {
        Object& planet = addObject(map, 1, kObjectPlanet, "Lost", 255, 255);  // a sector of -1
        planet.size = "Tiny";
        planet.surface = "Ice";
        planet.atmosphere = "Methane";
        // NaN has no hundredths and is expected in the file as 0, so the planet still has a
        // conditions key.
        planet.conditions = kNaN;
        lost = planet.id;
    }
    ObjectId const closed = addObject(map, 1, kObjectWarpPoint, "Closed Warp", 12, 12).id;
    ObjectId const dangling = addObject(map, 1, kObjectWarpPoint, "Dangling Warp", 5, 5).id;

    // A system with no type and no objects: its type is written as an empty string and it gets no
    // object tables.
    addSystem(map, "Empty", 0, 0, -1);

    addSystem(map, everyAsciiByte(), 66, 45, 1).physical_type = everyAsciiByte();
    {
        Object& odd = addObject(map, 3, kObjectPlanet, everyAsciiByte(), 7, 8);
        odd.size = everyAsciiByte();
        odd.surface = "Gas Giant";
        odd.atmosphere = everyAsciiByte();
        odd.conditions = 1.5;
        odd.abilities = {mapAbility(everyAsciiByte(), everyAsciiByte(), everyAsciiByte(), everyAsciiByte())};
    }
    // There are only four systems, so number 99 puts this planet among the map's objects without
    // any system listing it. The file has no table for it.
    ObjectId const unlisted = addObject(map, 99, kObjectPlanet, "Nowhere", 1, 2).id;

    // Finds an object by using its id as an index, which works because addObject gives each object
    // its position as id. Fetching it anew on each call means no reference is held while the lists
    // change.
    auto const object = [&](ObjectId id) -> Object& { return map.galaxy.objects.edit()[static_cast<std::size_t>(id.value)]; };
    object(gate).sector_type = 60;
    object(back).sector_type = 60;
    object(closed).sector_type = -1;  // written unsigned
    object(dangling).sector_type = 60;
    // The Lost planet is listed by system 1 and again, later, by system 3:
    // links to it name its last place.
    map.galaxy.systems.edit()[3].objects.push_back(lost);
    // Two of the four links reach the file. Sol Warp leads to the third object of system 1 and
    // gets [1, 2]; Far Warp leads to Lost, second in system 3, and gets [3, 1]. The other two warp
    // points are written without warp_to.
    object(gate).destination = back;
    object(back).destination = lost;
    object(closed).destination = ObjectId();  // -1
    object(dangling).destination = unlisted;

    // Players 0 and 19 are written as 1 and 20, and the middle start has no player key. The last
    // start names system 5, which this map doesn't have; the number is written all the same, and
    // its x of 255 as -1.
    map.starts = {start(0, 6, 6, 0), start(1, 0, 12, -1), start(5, 255, 3, 19)};
    return map;
}

// Only the exact value 1 turns regeneration on; an unset variable or any other value leaves the
// golden comparison in force.
bool regenerating() { return core::environmentVariable("VASTREL_REGENERATE_GOLDEN").value_or("") == "1"; }

std::filesystem::path const kGoldenPath = std::filesystem::path(VASTREL_TEST_DATA) / "maps" / "every_feature.toml";

// GoogleTest builds a new fixture for each test, so every test gets its own rules.
class MapText : public ::testing::Test {
protected:
    std::unique_ptr<Rules const> rules = makeRules();
};

TEST_F(MapText, TheGoldenMapIsWrittenByteForByte) {
    std::string const text = writeMapText(*rules, goldenMap());
    // A regenerating run replaces the file and then reports the test as skipped, not passed, since
    // no bytes were compared. The skip also returns, so the comparison below isn't reached.
    if (regenerating()) {
        std::filesystem::create_directories(kGoldenPath.parent_path());
        vastrel::test::writeFile(kGoldenPath, text);
        GTEST_SKIP() << "regenerated " << kGoldenPath;
    }
    EXPECT_EQ(text, vastrel::test::readFile(kGoldenPath));
}

// Checks the same map against the values it was built from and not against the stored file. A
// golden file regenerated from wrong output would satisfy the test above, but wrong values would
// still show here.
TEST_F(MapText, TheGoldenMapReadsBackWithEveryValue) {
    GalaxyMap const map = goldenMap();
    expectFileHolds(*rules, map, writeMapText(*rules, map));
}

TEST_F(MapText, WritingChangesNothingAndGivesTheSameBytesEveryTime) {
    GalaxyMap const map = goldenMap();
    std::string const first = writeMapText(*rules, map);
    EXPECT_EQ(writeMapText(*rules, map), first);
    // A copy has to give the same bytes too, so nothing in the text may depend on which map
    // instance holds the values.
    GalaxyMap const copy = map;
    EXPECT_EQ(writeMapText(*rules, copy), first);
}

// --------------------------------------------------------------- layout --

TEST_F(MapText, AnEmptyMapIsTheHeadAloneEndingInALineFeed) {
    // The sizes are 1, the least that is written as it stands. With no systems and no starts, the
    // height line ends the file.
    GalaxyMap map;
    map.galaxy.width = 1;
    map.galaxy.height = 1;
    EXPECT_EQ(writeMapText(*rules, map), kHead + "name = \"\"\nwidth = 1\nheight = 1\n");
}

TEST_F(MapText, SizesBelowOneTakeTheDefaults) {
    struct Case {
        std::int32_t width, height;
        char const* lines;
    };
    // The least 32-bit number is spelled as a subtraction because 2147483648 alone doesn't fit an
    // int, so negating it wouldn't give an int constant. The cases cover both sides of the limit,
    // with 0 replaced by the default and 1 kept.
    for (Case const& c : {
             Case{0, -5, "width = 67\nheight = 46\n"},
             Case{1, 1000, "width = 1\nheight = 1000\n"},
             Case{-2147483647 - 1, 0, "width = 67\nheight = 46\n"},
             Case{2147483647, 2, "width = 2147483647\nheight = 2\n"},
         }) {
        GalaxyMap map;
        map.name = "N";
        map.galaxy.width = c.width;
        map.galaxy.height = c.height;
        EXPECT_EQ(writeMapText(*rules, map), kHead + "name = \"N\"\n" + c.lines) << c.width << "x" << c.height;
    }
}

TEST_F(MapText, AQuadrantTypeIsWrittenOnlyWhenKnown) {
    GalaxyMap map;
    map.galaxy.width = 10;
    map.galaxy.height = 10;
    map.galaxy.quadrant_type = "Ring";
    // The exact text also fixes the key's place, between the name and the width. Its absence when
    // the type is empty is covered by the tests that set no quadrant type.
    EXPECT_EQ(writeMapText(*rules, map),
              kHead + "name = \"\"\nquadrant_type = \"Ring\"\nwidth = 10\nheight = 10\n");
}

TEST_F(MapText, SystemsWithoutObjectsAndTypesByName) {
    GalaxyMap map;
    map.galaxy.width = 5;
    map.galaxy.height = 5;
    addSystem(map, "A", 1, 2, 1);
    addSystem(map, "B", -3, 0, 2);   // past the data set's types
    addSystem(map, "C", 0, -4, -1);  // none
    map.galaxy.systems.edit()[0].physical_type = "Black Hole";
    map.galaxy.systems.edit()[2].abilities = {mapAbility("Gravity", "3", "4")};
    // Fixes several rules of layout at once: a blank line before each table header, an empty type
    // and physical type written and not dropped, and abilities last, on one line of inline tables.
    // The first system's type shows the quotes in its name escaped.
    EXPECT_EQ(writeMapText(*rules, map), kHead +
                                             "name = \"\"\nwidth = 5\nheight = 5\n"
                                             "\n[[systems]]\nname = \"A\"\nx = 1\ny = 2\n"
                                             "type = \"Nebula \\\"Field\\\"\"\nphysical_type = \"Black Hole\"\n"
                                             "\n[[systems]]\nname = \"B\"\nx = -3\ny = 0\ntype = \"\"\n"
                                             "physical_type = \"\"\n"
                                             "\n[[systems]]\nname = \"C\"\nx = 0\ny = -4\ntype = \"\"\n"
                                             "physical_type = \"\"\n"
                                             "abilities = [{ type = \"Gravity\", value1 = \"3\", value2 = \"4\" }]\n");
}

// The lines after "[[systems.objects]]" for one object of each kind, with
// every text field filled so that leaving one out shows.
TEST_F(MapText, EachKindCarriesOnlyItsOwnKeys) {
    std::string const common = "  sect_type = 9\n  name = \"O\"\n  x = 1\n  y = 2\n  size = \"Huge\"\n";
    // The 150 comes from the conditions of 1.5 set below, and the three values are the minerals,
    // organics and radioactives in that order.
    std::string const planetKeys =
        "  surface = \"Ice\"\n  atmosphere = \"None\"\n  conditions = 150\n  values = [-1, 0, 2147483647]\n";
    std::string const starKeys = "  star_age = \"Young\"\n  star_color = \"Blue\"\n  star_luminosity = \"Dim\"\n";
    struct Case {
        std::uint8_t kind;
        std::string lines;
    };
    // The common lines end with size, so each kind's own keys must follow it. The warp point gets
    // no destination in this test, which is why its lines have no warp_to.
    Case const cases[] = {
        {kObjectStar, "  kind = \"Star\"\n" + common + starKeys},
        {kObjectPlanet, "  kind = \"Planet\"\n" + common + planetKeys},
        {kObjectAsteroidField, "  kind = \"Asteroids\"\n" + common + planetKeys},
        {kObjectStorm, "  kind = \"Storm\"\n" + common},
        {kObjectWarpPoint, "  kind = \"Warp Point\"\n" + common},
        {kObjectDestroyedStar, "  kind = \"Destroyed Star\"\n" + common + starKeys},
        {kObjectComet, "  kind = \"Comet\"\n" + common},
    };
    for (Case const& c : cases) {
        GalaxyMap map;
        map.galaxy.width = 2;
        map.galaxy.height = 2;
        addSystem(map, "S", 0, 0, 0);
        // Every kind gets the same filled fields, including those it doesn't carry, so a star
        // written with a surface or a storm with a star age breaks the exact comparison.
        Object& object = addObject(map, 0, c.kind, "O", 1, 2);
        object.sector_type = 9;
        object.size = "Huge";
        object.surface = "Ice";
        object.atmosphere = "None";
        object.conditions = 1.5;
        object.minerals = -1;
        object.organics = 0;
        object.radioactives = 2147483647;
        object.star_age = "Young";
        object.star_color = "Blue";
        object.star_luminosity = "Dim";
        std::string const expected = kHead +
                                     "name = \"\"\nwidth = 2\nheight = 2\n"
                                     "\n[[systems]]\nname = \"S\"\nx = 0\ny = 0\ntype = \"Ordinary\"\n"
                                     "physical_type = \"\"\n"
                                     "\n  [[systems.objects]]\n" +
                                     c.lines;
        EXPECT_EQ(writeMapText(*rules, map), expected) << objectKindName(c.kind);
    }
}

TEST_F(MapText, AnEmptySizeIsLeftOutButAnEmptyNameIsWritten) {
    GalaxyMap map;
    map.galaxy.width = 2;
    map.galaxy.height = 2;
    addSystem(map, "", 0, 0, 0);
    // The object's size is never set here, so the expected text goes straight from the y line to
    // the end of the file with no size line.
    addObject(map, 0, kObjectComet, "", 6, 6).sector_type = 0;
    EXPECT_EQ(writeMapText(*rules, map), kHead +
                                             "name = \"\"\nwidth = 2\nheight = 2\n"
                                             "\n[[systems]]\nname = \"\"\nx = 0\ny = 0\ntype = \"Ordinary\"\n"
                                             "physical_type = \"\"\n"
                                             "\n  [[systems.objects]]\n  kind = \"Comet\"\n  sect_type = 0\n"
                                             "  name = \"\"\n  x = 6\n  y = 6\n");
}

TEST_F(MapText, SectorsAreSignedBytesAndRecordNumbersUnsigned) {
    GalaxyMap map;
    map.galaxy.width = 2;
    map.galaxy.height = 2;
    addSystem(map, "S", 0, 0, 0);
    Object& object = addObject(map, 0, kObjectStorm, "O", 255, 128);
    object.sector_type = -1;
    // Picks values where signed and unsigned reading differ. The byte 127 stays 127 but 200
    // becomes -56, system -1 becomes 4294967295, and the largest 32-bit player number becomes
    // 2147483648 once one is added.
    map.starts = {start(-1, 127, 200, 2147483647)};
    std::string const text = writeMapText(*rules, map);
    EXPECT_NE(text.find("  sect_type = 4294967295\n  name = \"O\"\n  x = -1\n  y = -128\n"), std::string::npos);
    EXPECT_NE(text.find("[[starts]]\nsystem = 4294967295\nx = 127\ny = -56\nplayer = 2147483648\n"),
              std::string::npos);
}

TEST_F(MapText, PlanetValuesAndConditions) {
    GalaxyMap map;
    map.galaxy.width = 2;
    map.galaxy.height = 2;
    addSystem(map, "S", 0, 0, 0);
    Object& planet = addObject(map, 0, kObjectPlanet, "P", 3, 4);
    planet.conditions = 0.5;
    planet.minerals = 10;
    planet.organics = 20;
    planet.radioactives = 30;
    std::string const text = writeMapText(*rules, map);
    // Surface and atmosphere are never set, yet a planet carries both keys with empty text. Only
    // an empty size is dropped from an object's table.
    EXPECT_NE(text.find("  surface = \"\"\n  atmosphere = \"\"\n  conditions = 50\n  values = [10, 20, 30]\n"),
              std::string::npos);
}

TEST_F(MapText, WarpLinksNameTheLastPlaceOfTheirTarget) {
    GalaxyMap map;
    map.galaxy.width = 9;
    map.galaxy.height = 9;
    addSystem(map, "A", 0, 0, 0);
    addSystem(map, "B", 1, 1, 0);
    ObjectId const out = addObject(map, 0, kObjectWarpPoint, "Out", 0, 0).id;
    ObjectId const none = addObject(map, 0, kObjectWarpPoint, "None", 1, 0).id;
    ObjectId const unlisted = addObject(map, 0, kObjectWarpPoint, "Unlisted", 2, 0).id;
    ObjectId const beyond = addObject(map, 0, kObjectWarpPoint, "Beyond", 3, 0).id;
    addObject(map, 1, kObjectStar, "B", 6, 6);
    addObject(map, 1, kObjectPlanet, "B I", 6, 7);
    ObjectId const in = addObject(map, 1, kObjectWarpPoint, "In", 6, 8).id;
    // The map has just two systems, so number 7 leaves this warp point unlisted. The link to it
    // from Unlisted must therefore vanish.
    ObjectId const hidden = addObject(map, 7, kObjectWarpPoint, "Hidden", 6, 8).id;  // in no system's list
    ObjectId const planet = addObject(map, 0, kObjectPlanet, "Planet", 4, 0).id;
    ObjectId const twice = addObject(map, 1, kObjectWarpPoint, "Twice", 6, 9).id;
    ObjectId const toPlanet = addObject(map, 1, kObjectWarpPoint, "ToPlanet", 7, 9).id;
    // Twice is listed again by system 0, which comes first; Planet again by
    // its own system, after Twice.
    map.galaxy.systems.edit()[0].objects.push_back(twice);
    // After this, system 0 lists Out, None, Unlisted, Beyond, Planet, Twice, Planet, and system 1
    // lists B, B I, In, Twice, ToPlanet. The positions expected below are counted from these two
    // lists.
    map.galaxy.systems.edit()[0].objects.push_back(planet);
    auto const object = [&](ObjectId id) -> Object& { return map.galaxy.objects.edit()[static_cast<std::size_t>(id.value)]; };
    object(out).destination = in;
    object(none).destination = ObjectId();
    object(unlisted).destination = hidden;
    object(beyond).destination = ObjectId(1000);
    object(in).destination = twice;
    object(planet).destination = in;  // only warp points carry links
    object(twice).destination = out;
    object(toPlanet).destination = planet;

    std::string const text = writeMapText(*rules, map);
    // Returns the text of an object's link, an empty string if its table has none, and a question
    // mark if no object has that name, so a missing object can't pass for one without a link. The
    // two leading spaces match only object tables, as the names of systems aren't indented.
    auto const linkOf = [&](std::string const& name) -> std::string {
        std::size_t const at = text.find("  name = \"" + name + "\"\n");
        if (at == std::string::npos) return "?";
        // A blank line ends each table, so the search for a link stays within this object and
        // can't pick up that of the next one. The last table runs to the end of the text.
        std::size_t const end = text.find("\n\n", at);
        std::string const table = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        std::size_t const link = table.find("  warp_to = ");
        // The 12 is the length of the key with its two leading spaces and the equals sign, so only
        // the list itself is returned, as in "[1, 2]".
        return link == std::string::npos ? "" : table.substr(link + 12, table.find('\n', link) - link - 12);
    };
    EXPECT_EQ(linkOf("Out"), "[1, 2]");  // the third object of the second system
    EXPECT_EQ(linkOf("None"), "");
    EXPECT_EQ(linkOf("Unlisted"), "");
    EXPECT_EQ(linkOf("Beyond"), "");
    EXPECT_EQ(linkOf("In"), "[1, 3]");        // the later system's listing of Twice wins
    EXPECT_EQ(linkOf("ToPlanet"), "[0, 6]");  // the later listing within one system wins
    EXPECT_EQ(linkOf("Planet"), "");
    EXPECT_EQ(linkOf("Twice"), "[0, 0]");
    expectFileHolds(*rules, map, text);
}

TEST_F(MapText, StartsCountPlayersFromOne) {
    GalaxyMap map;
    map.galaxy.width = 3;
    map.galaxy.height = 3;
    // Players 0 and 3 become 1 and 4. The second start has player -1 and loses the key, while the
    // last has -2 and is written as -1. The map has no systems at all, so the system numbers pass
    // through unchecked.
    map.starts = {start(0, 6, 6, 0), start(2, 1, 12, -1), start(7, 0, 0, 3), start(1, 5, 5, -2)};
    EXPECT_EQ(writeMapText(*rules, map), kHead +
                                             "name = \"\"\nwidth = 3\nheight = 3\n"
                                             "\n[[starts]]\nsystem = 0\nx = 6\ny = 6\nplayer = 1\n"
                                             "\n[[starts]]\nsystem = 2\nx = 1\ny = 12\n"
                                             "\n[[starts]]\nsystem = 7\nx = 0\ny = 0\nplayer = 4\n"
                                             "\n[[starts]]\nsystem = 1\nx = 5\ny = 5\nplayer = -1\n");
}

TEST_F(MapText, ObjectsTheMapCannotHoldAreLeftOutOrRefusedOnReading) {
    GalaxyMap map;
    map.galaxy.width = 2;
    map.galaxy.height = 2;
    addSystem(map, "S", 0, 0, 0);
    addObject(map, 0, kObjectPlanet, "First", 0, 0);
    // Neither of these two ids names an object: 50 is past the end of the list and the other is
    // the empty id. They stand between First and Gate, where a position counted for them would
    // show in Gate's link.
    map.galaxy.systems.edit()[0].objects.push_back(ObjectId(50));  // no such object
    map.galaxy.systems.edit()[0].objects.push_back(ObjectId());
    Object& gate = addObject(map, 0, kObjectWarpPoint, "Gate", 1, 1);
    gate.destination = gate.id;  // before the next object moves the list
    // An object of unknown kind is still written, with an empty kind and none of the keys that
    // belong to particular kinds.
    addObject(map, 0, 9, "Odd", 2, 2);  // no such kind
    std::string const text = writeMapText(*rules, map);
    // The missing ids take no place: the gate is the second object written.
    EXPECT_NE(text.find("  name = \"Gate\"\n  x = 1\n  y = 1\n  warp_to = [0, 1]\n"), std::string::npos);
    EXPECT_NE(text.find("  kind = \"\"\n  sect_type = 0\n  name = \"Odd\"\n"), std::string::npos);
    EXPECT_NE(text.find("  name = \"First\"\n"), std::string::npos);
    std::size_t tables = 0;
    for (std::size_t at = text.find("[[systems.objects]]"); at != std::string::npos;
         at = text.find("[[systems.objects]]", at + 1))
        ++tables;
    // The system lists five ids and two of them name nothing, which leaves First, Gate and Odd.
    EXPECT_EQ(tables, 3u);
}

// The example of docs/MAPS.md is what the writer writes for its map.
TEST_F(MapText, TheDocumentedExampleIsTheWritersOwn) {
    std::string const doc = vastrel::test::readFile(std::filesystem::path(VASTREL_TEST_DATA) / ".." / ".." / "docs" /
                                                    "MAPS.md");
    // The example is taken from the first fenced block marked toml, so that block in the document
    // has to stay the one describing this map.
    std::size_t const begin = doc.find("```toml\n");
    ASSERT_NE(begin, std::string::npos);
    std::size_t const end = doc.find("```", begin + 8);
    ASSERT_NE(end, std::string::npos);
    // The 8 is the length of the opening fence with its line feed. The cut stops right before the
    // closing fence and keeps the line feed in front of it, which the writer's text ends with as
    // well.
    std::string const example = doc.substr(begin + 8, end - begin - 8);

    GalaxyMap map;
    map.name = "Twin Suns";
    map.galaxy.quadrant_type = "Spiral Arms";
    addSystem(map, "Sol", 3, 4, 0);
    {
        Object& star = addObject(map, 0, kObjectStar, "Sol", 6, 6);
        star.sector_type = 3;
        star.size = "Large";
        star.star_age = "Old";
        star.star_color = "Yellow";
        star.star_luminosity = "Bright";
    }
    {
        Object& planet = addObject(map, 0, kObjectPlanet, "Sol I", 2, 9);
        planet.sector_type = 12;
        planet.size = "Medium";
        planet.surface = "Rock";
        planet.atmosphere = "Oxygen";
        planet.conditions = 0.5;
        planet.minerals = 10;
        planet.organics = 20;
        planet.radioactives = 30;
        planet.abilities = {mapAbility("Planet Shield", "25", "0")};
    }
    ObjectId const near = addObject(map, 0, kObjectWarpPoint, "Sol Warp", 11, 6).id;
    addSystem(map, "Far", 10, 12, 0).physical_type = "Nebula";
    ObjectId const far = addObject(map, 1, kObjectWarpPoint, "Far Warp", 0, 6).id;
    // The two warp points get their type and links only after both exist. They lead to each other,
    // so the document must show [1, 0] for Sol Warp and [0, 2] for Far Warp.
    for (ObjectId const id : {near, far}) map.galaxy.objects.edit()[static_cast<std::size_t>(id.value)].sector_type = 60;
    map.galaxy.objects.edit()[static_cast<std::size_t>(near.value)].destination = far;
    map.galaxy.objects.edit()[static_cast<std::size_t>(far.value)].destination = near;
    map.starts = {start(0, 2, 9, 0)};
    EXPECT_EQ(writeMapText(*rules, map), example);
}

// --------------------------------------------------------------- quoting --

TEST(TomlQuote, TheTextsOfTheFormat) {
    EXPECT_EQ(tomlQuote(""), "\"\"");
    // Tab, line feed and carriage return have short escapes, and other control bytes take four hex
    // digits. The letter after the byte 1 in the input is a g because a hex digit there would be
    // read as part of the C++ escape.
    EXPECT_EQ(tomlQuote("a\"b\\c\td\ne\rf\x01g\xC3\xA9"), "\"a\\\"b\\\\c\\td\\ne\\rf\\u0001g\xC3\xA9\"");
    // The length is given because the text begins with a zero byte and would otherwise be taken as
    // empty. Backspace and form feed are expected in the long form too, although TOML has short
    // escapes for them, and so is 0x7F.
    EXPECT_EQ(tomlQuote(std::string_view("\0\b\f\x1b\x1f\x7f", 6)), "\"\\u0000\\u0008\\u000C\\u001B\\u001F\\u007F\"");
    EXPECT_EQ(tomlQuote("'single' {braces} #hash"), "\"'single' {braces} #hash\"");
}

TEST(TomlQuote, EveryByte) {
    for (int value = 0; value < 256; ++value) {
        std::string const byte(1, static_cast<char>(value));
        std::string const quoted = tomlQuote(byte);
        // Two quotes and at least one character between them. Stopping here on less keeps the
        // reads of the first and last character valid.
        ASSERT_GE(quoted.size(), 3u) << value;
        EXPECT_EQ(quoted.front(), '"');
        EXPECT_EQ(quoted.back(), '"');
        // These bytes leave the loop before the parsing step: one of them alone isn't valid UTF-8,
        // and a TOML parser refuses such a file.
        if (value >= 0x80) {
            // Copied unchanged, never checked as UTF-8.
            EXPECT_EQ(quoted, "\"" + byte + "\"") << value;
            continue;
        }
        // Within the quotes only printable ASCII, so the line stays one line.
        for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
            auto const c = static_cast<unsigned char>(quoted[i]);
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << value;
        }
        toml::table const table = toml::parse("v = " + quoted);
        EXPECT_EQ(table["v"].value<std::string>(), byte) << value;
    }
}

TEST(TomlQuote, LettersOfEveryLengthPassThrough) {
    std::string const letters = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // é, euro sign, a face
    EXPECT_EQ(tomlQuote(letters), "\"" + letters + "\"");
    // The quoting doesn't look at whole letters, so the first byte of a two-byte letter comes out
    // as it went in.
    EXPECT_EQ(tomlQuote("\xC3"), "\"\xC3\"");  // a split letter too
}

TEST(TomlAbilities, ListsOfAbilities) {
    EXPECT_EQ(tomlAbilities({}), "[]");
    // An ability's type and both values are written even when empty, and the description comes
    // last and only when there is one. The quotes inside the second description must be escaped
    // within the inline table.
    std::vector<Ability> const two = {mapAbility("Supply Storage", "500", "0"),
                                      mapAbility("Cloak Level", "Normal", "2", "Hides \"well\".")};
    EXPECT_EQ(tomlAbilities(two),
              "[{ type = \"Supply Storage\", value1 = \"500\", value2 = \"0\" }, "
              "{ type = \"Cloak Level\", value1 = \"Normal\", value2 = \"2\", description = \"Hides \\\"well\\\".\" }]");
    std::vector<Ability> const blank = {mapAbility("", "", "")};
    EXPECT_EQ(tomlAbilities(blank), "[{ type = \"\", value1 = \"\", value2 = \"\" }]");
}

// ------------------------------------------------------------ conditions --

TEST(ConditionsHundredths, RoundedHalfToEvenAndHeldToTheRange) {
    struct Case {
        double factor;
        std::int64_t hundredths;
    };
    // The nearest double to 92233720368547758 is 92233720368547760, since doubles of that size lie
    // 16 apart. A hundred times that is 9223372036854776000, just past the largest 64-bit integer,
    // so this pair of cases tests the limit closely and 1e300 tests it from afar.
    for (Case const& c : {
             Case{0.0, 0},
             Case{-0.0, 0},
             Case{0.5, 50},
             Case{1.0, 100},
             Case{1.5, 150},
             Case{0.125, 12},   // 12.5: to the even 12
             Case{0.375, 38},   // 37.5: to the even 38
             Case{0.625, 62},   // 62.5
             Case{-0.125, -12},
             Case{-0.5, -50},
             Case{0.29, 29},    // 28.999...: a truncating product would give 28
             Case{0.1, 10},
             Case{1.3, 130},
             Case{0.3, 30},
             Case{0.005, 1},    // the double lies just above 0.005
             Case{1e-30, 0},
             Case{5e-324, 0},   // the least subnormal
             Case{92233720368547758.0, kInt64Max},
             Case{-92233720368547758.0, kInt64Min},
             Case{1e300, kInt64Max},
             Case{-1e300, kInt64Min},
             Case{kInfinity, 0},
             Case{-kInfinity, 0},
             Case{kNaN, 0},
             Case{-kNaN, 0},
         }) {
        EXPECT_EQ(conditionsHundredths(c.factor), c.hundredths) << c.factor;
        // Holds the oracle to the same table worked out by hand, because the random tests below
        // take its answers as the expected ones.
        EXPECT_EQ(hundredthsOracle(c.factor), c.hundredths) << "oracle " << c.factor;
    }
}

TEST(ConditionsHundredths, AgreeWithTheHardwareOnEveryKindOfDouble) {
    // The oracle rounds with llrintl, which follows the current rounding mode, so under another
    // mode its ties would go elsewhere and the comparison would mean nothing.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    // The fixed seed makes a failing value come up again on the next run.
    std::mt19937_64 bits(79);
    for (int i = 0; i < 200000; ++i) {
        double factor = 0;
        // Purely random bits seldom land near ordinary conditions or on ties, so three of the four
        // sources aim at chosen ranges. In the second, odd multiples of 512 give ties: 512 / 4096
        // is 0.125, or 12.5 hundredths. The third stays between 0 and 1.5. The last spreads full
        // 53-bit significands from very small values to ones past the 64-bit limit.
        switch (i % 4) {
            case 0: factor = std::bit_cast<double>(bits()); break;  // anything, NaNs included
            case 1: factor = static_cast<double>(bits() % 4096) / 4096.0; break;  // exact, with ties
            case 2: factor = static_cast<double>(bits() % 1000001) / 1000000.0 * 1.5; break;
            default: factor = std::ldexp(static_cast<double>(bits() >> 11), static_cast<int>(bits() % 140) - 110);
        }
        ASSERT_EQ(conditionsHundredths(factor), hundredthsOracle(factor)) << factor;
    }
}

// ----------------------------------------------------------- round trips --

// Random maps over the whole range of every field; texts mix every ASCII
// byte with letters of two to four bytes, quotes and backslashes.
class RandomMaps {
public:
    // All maps are drawn from one stream of random numbers, so each map depends on every draw
    // before it. Adding or removing a draw anywhere in this class changes the maps that follow.
    explicit RandomMaps(std::uint64_t seed) : random_(seed) {}

    // Builds in an order that the later steps need: systems with their objects, then unlisted
    // objects and extra listings, and links only when the list of objects is complete, so that a
    // link may lead to an object added after its warp point.
    GalaxyMap next() {
        GalaxyMap map;
        map.name = text();
        map.galaxy.width = number();
        map.galaxy.height = number();
        if (below(2) == 0) map.galaxy.quadrant_type = text();
        std::size_t const systems = below(6);
        for (std::size_t s = 0; s < systems; ++s) {
            // The type runs from -1 to 2, while the rules name only 0 and 1, so about half of the
            // systems get an empty type name in the file.
            System& system = addSystem(map, text(), number(), number(), static_cast<std::int32_t>(below(4)) - 1);
            system.physical_type = text();
            system.abilities = abilities();
            std::size_t const objects = below(7);
            for (std::size_t o = 0; o < objects; ++o) addRandomObject(map, s);
        }
        // Objects no system lists, ids listed twice, and ids that name nothing.
        for (std::size_t i = below(3); i > 0; --i) addRandomObject(map, systems + below(3));
        // Picking from an empty list would call below with 0 and divide by zero, hence this check
        // and the one on the number of systems in the loop.
        if (!map.galaxy.objects.empty()) {
            for (std::size_t i = below(3); i > 0 && systems > 0; --i)
                map.galaxy.systems.edit()[below(systems)].objects.push_back(
                    map.galaxy.objects[below(map.galaxy.objects.size())].id);
        }
        // In about one map of four that has systems, one of them lists an id from one to three
        // places past the last object. This must come after all objects are added, or the id could
        // come to name a real one.
        if (systems > 0 && below(4) == 0)
            map.galaxy.systems.edit()[below(systems)].objects.push_back(
                ObjectId(static_cast<std::int32_t>(map.galaxy.objects.size() + below(3))));
        for (Object& object : map.galaxy.objects.edit()) {
            if (object.kind != kObjectWarpPoint) continue;
            // One link in five is empty and one points just past the last object. The rest lead to
            // any object of the map, be it listed once, twice or not at all, or the warp point
            // itself.
            std::size_t const choice = below(5);
            if (choice == 0) object.destination = ObjectId();
            else if (choice == 1) object.destination = ObjectId(static_cast<std::int32_t>(map.galaxy.objects.size()));
            else object.destination = map.galaxy.objects[below(map.galaxy.objects.size())].id;
        }
        for (std::size_t i = below(4); i > 0; --i) {
            // The draw of -1 makes starts without a player common. The general numbers reach the
            // largest 32-bit value too, where the player written to the file needs more than 32
            // bits.
            std::int32_t const player = below(3) == 0 ? -1 : number();
            map.starts.push_back(start(number(), byte(), byte(), player));
        }
        return map;
    }

private:
    // Gives a number from 0 to n - 1. The n must not be 0, so callers check that a list has
    // entries before picking from it.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }
    std::uint8_t byte() { return static_cast<std::uint8_t>(random_()); }

    // A quarter of the draws each: 0 to 13, the three values around zero, one of the two ends of
    // the range, and any 32 bits. Uniform numbers alone would almost never hit the small values
    // and the ends, where defaults and sign changes take effect.
    std::int32_t number() {
        switch (below(4)) {
            case 0: return static_cast<std::int32_t>(below(14));
            case 1: return static_cast<std::int32_t>(below(3)) - 1;
            case 2: return below(2) == 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
            default: return static_cast<std::int32_t>(static_cast<std::uint32_t>(random_()));
        }
    }

    // Mixes plain hundredths from 0 to 1.5, eighths that include ties such as 0.125, NaN and any
    // bit pattern. The last choice gives infinity, expected as 0, or -1e200, expected as the least
    // 64-bit integer.
    double conditions() {
        switch (below(5)) {
            case 0: return static_cast<double>(below(151)) / 100.0;
            case 1: return static_cast<double>(below(13)) / 8.0;
            case 2: return kNaN;
            case 3: return std::bit_cast<double>(random_());
            default: return below(2) == 0 ? kInfinity : -1e200;
        }
    }

    // Joins up to nine pieces, each an ASCII byte or a whole entry of the list. Letters of several
    // bytes are added only as a whole, so the text is always valid UTF-8 and the parser can read
    // it back; zero bytes and control characters do occur.
    std::string text() {
        static char const* const pieces[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\"", "\\", " ", "=", "#",
                                             "[", "]", "{", "}", "'", "\"\"\""};
        std::string made;
        for (std::size_t i = below(10); i > 0; --i) {
            if (below(3) == 0) made += pieces[below(std::size(pieces))];
            else made += static_cast<char>(below(0x80));
        }
        return made;
    }

    std::vector<Ability> abilities() {
        std::vector<Ability> made;
        // Three times in four the list is empty, and otherwise it has up to three entries, so both
        // the left-out key and the written list come up.
        for (std::size_t i = below(4) == 0 ? below(4) : 0; i > 0; --i)
            made.push_back(mapAbility(text(), text(), text(), below(2) == 0 ? std::string() : text()));
        return made;
    }

    // Fills the fields of every kind whatever kind was drawn, so a key written for an object that
    // shouldn't carry it shows in the key check. Only the size is left empty on purpose, in half
    // of the objects, since that decides whether its key appears.
    void addRandomObject(GalaxyMap& map, std::size_t system) {
        Object& object = addObject(map, system, static_cast<std::uint8_t>(below(7)), text(), byte(), byte());
        object.sector_type = number();
        if (below(2) == 0) object.size = text();
        object.surface = text();
        object.atmosphere = text();
        object.conditions = conditions();
        object.minerals = number();
        object.organics = number();
        object.radioactives = number();
        object.star_age = text();
        object.star_color = text();
        object.star_luminosity = text();
        object.abilities = abilities();
    }

    std::mt19937_64 random_;
};

TEST_F(MapText, RandomMapsReadBackWithEveryValue) {
    RandomMaps maps(0x79);
    for (int i = 0; i < 1500; ++i) {
        GalaxyMap const map = maps.next();
        // Adds the map's number to each failure reported in this round, since the checks
        // themselves name only places within one map.
        SCOPED_TRACE("map " + std::to_string(i));
        expectFileHolds(*rules, map, writeMapText(*rules, map));
        // A failed ASSERT inside expectFileHolds ends only that call, so the loop has to look for
        // failures itself. Stopping at the first bad map keeps the report to that one.
        if (HasFatalFailure() || HasNonfatalFailure()) break;
    }
}

}  // namespace
}  // namespace vastrel::game
