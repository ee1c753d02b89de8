// Reading map files: every refusal with its exact message, the defaults and
// conversions of each key, the choice of sector types with its warnings, warp
// links and starting points, and round trips of many random maps through the
// writer.

#include "game/galaxy/map_reading.h"

#include "game/galaxy/map_reading_toml.h"
#include "game/galaxy/map_text.h"
#include "game/galaxy/space_objects.h"
#include "map_reading_fixture.h"
#include "map_test_support.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::kMapHead;
using testing::mapReadingRules;

// One system holding the given object lines, then whatever follows.
std::string oneSystem(std::string const& objects, std::string const& tail = {}) {
    return kMapHead + "[[systems]]\nname = \"A\"\nx = 1\ny = 2\ntype = \"Ordinary\"\n" + objects + tail;
}

std::string object(std::string const& lines) { return "[[systems.objects]]\n" + lines; }

// A refusal is recorded with ADD_FAILURE, which doesn't stop the test, and an empty LoadedMap
// comes back. Callers therefore check sizes with ASSERT_EQ before indexing into lists whose length
// is in question.
LoadedMap readOrFail(std::string const& text) {
    MapReadResult read = parseMapFile(*mapReadingRules(), text);
    if (!read) {
        ADD_FAILURE() << read.error() << "\nin:\n" << text;
        return {};
    }
    // The result is a local that is about to go, so the map is moved out of it instead of copied.
    return std::move(read).value();
}

// Abilities as one text (type, description, value 1, value 2 each), to
// compare them whole.
std::string shown(std::vector<Ability> const& abilities) {
    std::string out;
    // Brackets and bars keep neighbouring fields apart, so an empty value still shows: an ability
    // with a type alone gives [Echo|||].
    for (Ability const& a : abilities) out += "[" + a.name + "|" + a.description + "|" + a.value1 + "|" + a.value2 + "]";
    return out;
}

std::string errorOf(std::string const& text) {
    MapReadResult const read = parseMapFile(*mapReadingRules(), text);
    // Success becomes the marker "(read)", so a text that reads can stand in the same table as the
    // refusals, and an unexpected success shows up as a plain text mismatch.
    return read ? std::string("(read)") : read.error();
}

// ------------------------------------------------------------- refusals --

struct Refusal {
    // Printed when the entry fails; the texts alone would be hard to tell apart.
    char const* what;
    std::string text;
    // The whole message, compared exactly, or "(read)" for a text that must be accepted.
    std::string error;
};

// warp_to counts systems and the objects within a system from 0, while messages count both from 1.
// WA names object 1 of system 0, so it links to WB only when kWarpB directly follows it as the
// system's second object.
std::string const kWarpA = object("kind = \"Warp Point\"\nname = \"WA\"\nx = 1\ny = 1\nwarp_to = [0, 1]\n");
// The other end of the pair: [0, 0] is the system's first object. One refusal cuts this text off
// at "warp_to" to get a warp point that names no partner, so the key has to stay last.
std::string const kWarpB = object("kind = \"Warp Point\"\nname = \"WB\"\nx = 2\ny = 2\nwarp_to = [0, 0]\n");

std::vector<Refusal> const kRefusals = {
    {"empty text", "", "Not a Vastrel map file."},
    {"no format", "version = 1\n", "Not a Vastrel map file."},
    {"format in other letter case", "format = \"Vastrel-Map\"\nversion = 1\n", "Not a Vastrel map file."},
    {"format not a string", "format = 1\nversion = 1\n", "Not a Vastrel map file."},
    {"no version", "format = \"vastrel-map\"\n", "A map file from a newer version of Vastrel."},
    {"version 2", "format = \"vastrel-map\"\nversion = 2\n", "A map file from a newer version of Vastrel."},
    {"version as text", "format = \"vastrel-map\"\nversion = \"1\"\n", "line 2: 'version' should be a whole number"},
    {"version 1.5", "format = \"vastrel-map\"\nversion = 1.5\n", "line 2: 'version' should be a whole number"},
    {"version nan", "format = \"vastrel-map\"\nversion = nan\n", "line 2: 'version' should be a whole number"},
    {"width 0", kMapHead + "width = 0\n", "The map's width or height is out of range."},
    {"width 1001", kMapHead + "width = 1001\n", "The map's width or height is out of range."},
    {"height -5", kMapHead + "height = -5\n", "The map's width or height is out of range."},
    {"width 2^32 + 1", kMapHead + "width = 4294967297\n", "The map's width or height is out of range."},
    // A value of the wrong kind is named with its line, never taken as left out.
    {"width 1e300", kMapHead + "width = 1e300\n", "line 3: 'width' should be a whole number"},
    {"width as text", kMapHead + "width = \"wide\"\n", "line 3: 'width' should be a whole number"},
    {"name a number", kMapHead + "name = 42\n", "line 3: 'name' should be text"},
    {"quadrant type a list", kMapHead + "quadrant_type = []\n", "line 3: 'quadrant_type' should be text"},
    {"no systems key", kMapHead, "The map has no systems."},
    {"empty systems", kMapHead + "systems = []\n", "The map has no systems."},
    {"systems a number", kMapHead + "systems = 5\n", "The map has no systems."},
    {"systems a table", kMapHead + "[systems]\nname = \"A\"\n", "The map has no systems."},
    {"system not a table", kMapHead + "systems = [{ name = \"A\", x = 0, y = 0 }, 7]\n", "System 2 is not a table."},
    {"system without x", kMapHead + "[[systems]]\nname = \"A\"\ny = 2\n", "System 1 (A): x and y must lie on the map."},
    {"system x as text", kMapHead + "[[systems]]\nname = \"A\"\nx = \"1\"\ny = 2\n",
     "line 5: 'x' should be a whole number"},
    {"physical type a number", kMapHead + "[[systems]]\nx = 1\ny = 2\nphysical_type = 3\n",
     "line 6: 'physical_type' should be text"},
    {"system at x = width", kMapHead + "width = 10\n[[systems]]\nname = \"A\"\nx = 10\ny = 2\n",
     "System 1 (A): x and y must lie on the map."},
    {"system at y = height", kMapHead + "height = 10\n[[systems]]\nname = \"A\"\nx = 1\ny = 10\n",
     "System 1 (A): x and y must lie on the map."},
    {"system at x = -1", kMapHead + "[[systems]]\nname = \"A\"\nx = -1\ny = 2\n",
     "System 1 (A): x and y must lie on the map."},
    {"objects a number", oneSystem("objects = 3\n"), "System 1 (A): 'objects' must be a list."},
    {"object not a table", oneSystem("objects = [3]\n"), "System 1 (A), object 1 is not a table."},
    {"unknown kind", oneSystem(object("kind = \"Moon\"\nx = 1\ny = 1\n")), "System 1 (A), object 1: unknown kind."},
    {"no kind", oneSystem(object("x = 1\ny = 1\n")), "System 1 (A), object 1: unknown kind."},
    {"object x 13", oneSystem(object("kind = \"Comet\"\nx = 13\ny = 1\n")),
     "System 1 (A), object 1: x and y must be sectors 0 to 12."},
    {"object y -1", oneSystem(object("kind = \"Comet\"\nx = 1\ny = -1\n")),
     "System 1 (A), object 1: x and y must be sectors 0 to 12."},
    {"object without y", oneSystem(object("kind = \"Comet\"\nx = 1\n")),
     "System 1 (A), object 1: x and y must be sectors 0 to 12."},
    {"values of one", oneSystem(object("kind = \"Planet\"\nx = 1\ny = 1\nvalues = [5]\n")),
     "System 1 (A), object 1: 'values' lists minerals, organics and radioactives."},
    {"values of four", oneSystem(object("kind = \"Asteroids\"\nx = 1\ny = 1\nvalues = [1, 2, 3, 4]\n")),
     "System 1 (A), object 1: 'values' lists minerals, organics and radioactives."},
    {"system abilities a number", oneSystem("abilities = 1\n"), "System 1 (A): 'abilities' must be a list"},
    {"ability not a table", oneSystem(object("kind = \"Comet\"\nx = 1\ny = 1\nabilities = [\"Shield\"]\n")),
     "System 1 (A), object 1: every ability is a table with type, value1 and value2"},
    {"ability without type", oneSystem(object("kind = \"Comet\"\nx = 1\ny = 1\nabilities = [{ value1 = \"1\" }]\n")),
     "System 1 (A), object 1: an ability has no type"},
    {"ability with an empty type", oneSystem("abilities = [{ type = \"\", value1 = \"1\", value2 = \"2\" }]\n"),
     "System 1 (A): an ability has no type"},
    {"warp_to of one", oneSystem(object("kind = \"Warp Point\"\nname = \"W\"\nx = 1\ny = 1\nwarp_to = [0]\n")),
     "System 1 (A), object 1: warp_to is [system, object]."},
    {"warp_to of three", oneSystem(object("kind = \"Warp Point\"\nname = \"W\"\nx = 1\ny = 1\nwarp_to = [0, 0, 0]\n")),
     "System 1 (A), object 1: warp_to is [system, object]."},
    {"warp to a missing system", oneSystem(object("kind = \"Warp Point\"\nname = \"W\"\nx = 1\ny = 1\nwarp_to = [1, 0]\n")),
     "The warp point W links to an object that does not exist."},
    {"a link named by one end only reads", oneSystem(kWarpA + kWarpB.substr(0, kWarpB.find("warp_to"))),
     "(read)"},
    {"warp to a position past the list",
     oneSystem(object("kind = \"Warp Point\"\nname = \"W\"\nx = 1\ny = 1\nwarp_to = [0, 1]\n")),
     "The warp point W links to an object that does not exist."},
    {"warp to a negative system", oneSystem(object("kind = \"Warp Point\"\nname = \"W\"\nx = 1\ny = 1\nwarp_to = [-1, 0]\n")),
     "The warp point W links to an object that does not exist."},
    {"warp_to not numbers", oneSystem(object("kind = \"Warp Point\"\nname = \"W\"\nx = 1\ny = 1\nwarp_to = [\"a\", 0]\n")),
     "line 13: 'warp_to' should list whole numbers"},
    {"warp_to a text", oneSystem(object("kind = \"Warp Point\"\nname = \"W\"\nx = 1\ny = 1\nwarp_to = \"far\"\n")),
     "line 13: 'warp_to' should be [system, object]"},
    {"values a text", oneSystem(object("kind = \"Planet\"\nx = 1\ny = 1\nvalues = \"rich\"\n")),
     "line 12: 'values' should list whole numbers"},
    {"values not numbers", oneSystem(object("kind = \"Planet\"\nx = 1\ny = 1\nvalues = [\"a\", 5, 7]\n")),
     "line 12: 'values' should list whole numbers"},
    {"conditions as text", oneSystem(object("kind = \"Planet\"\nx = 1\ny = 1\nconditions = \"high\"\n")),
     "line 12: 'conditions' should be a whole number"},
    {"star colour a number", oneSystem(object("kind = \"Star\"\nx = 1\ny = 1\nstar_color = 5\n")),
     "line 12: 'star_color' should be text"},
    {"ability value a number", oneSystem("abilities = [{ type = \"Shield\", value2 = 2 }]\n"),
     "line 8: 'value2' should be text"},
    {"start system as text", oneSystem("", "[[starts]]\nsystem = \"0\"\nx = 1\ny = 1\n"),
     "line 9: 'system' should be a whole number"},
    {"warp to itself", oneSystem(object("kind = \"Warp Point\"\nname = \"W\"\nx = 1\ny = 1\nwarp_to = [0, 0]\n")),
     "The warp point W must link to another warp point."},
    {"warp to a planet",
     oneSystem(object("kind = \"Planet\"\nname = \"P\"\nx = 2\ny = 2\n") +
               object("kind = \"Warp Point\"\nname = \"W\"\nx = 1\ny = 1\nwarp_to = [0, 0]\n")),
     "The warp point W must link to another warp point."},
    {"a third warp point claims one of a pair",
     oneSystem(kWarpA + kWarpB + object("kind = \"Warp Point\"\nname = \"WC\"\nx = 3\ny = 3\nwarp_to = [0, 1]\n")),
     "The warp point WC is part of two different links."},
    {"a chain of links",
     oneSystem(object("kind = \"Warp Point\"\nname = \"W1\"\nx = 1\ny = 1\nwarp_to = [0, 1]\n") +
               object("kind = \"Warp Point\"\nname = \"W2\"\nx = 2\ny = 2\nwarp_to = [0, 2]\n") +
               object("kind = \"Warp Point\"\nname = \"W3\"\nx = 3\ny = 3\n")),
     "The warp point W2 is part of two different links."},
    {"starts a number", kMapHead + "starts = 3\nsystems = [{ x = 0, y = 0 }]\n", "'starts' must be a list."},
    {"start not a table", kMapHead + "starts = [1]\nsystems = [{ x = 0, y = 0 }]\n", "Starting point 1 is not a table."},
    {"start in no system", oneSystem("", "[[starts]]\nsystem = 1\nx = 1\ny = 1\n"), "Starting point 1: no such system."},
    {"start without system", oneSystem("", "[[starts]]\nx = 1\ny = 1\n"), "Starting point 1: no such system."},
    {"start off the sectors", oneSystem("", "[[starts]]\nsystem = 0\nx = 13\ny = 1\n"), "Starting point 1: no such sector."},
    {"start without y", oneSystem("", "[[starts]]\nsystem = 0\nx = 1\n"), "Starting point 1: no such sector."},
    {"start of player -1", oneSystem("", "[[starts]]\nsystem = 0\nx = 1\ny = 1\nplayer = -1\n"),
     "Starting point 1: players are numbered from 1."},
    {"start of a player past 32 bits", oneSystem("", "[[starts]]\nsystem = 0\nx = 1\ny = 1\nplayer = 2147483649\n"),
     "Starting point 1: no such player."},
    {"second start bad after good systems",
     oneSystem(object("kind = \"Star\"\nname = \"S\"\nx = 6\ny = 6\n"),
               "[[starts]]\nsystem = 0\nx = 1\ny = 1\n[[starts]]\nsystem = 0\nx = 1\ny = 1\nplayer = -3\n"),
     "Starting point 2: players are numbered from 1."},
};

TEST(MapReading, EveryRefusalHasItsMessage) {
    // EXPECT_EQ carries on after a mismatch, so one run lists each entry that differs, by its
    // `what`.
    for (Refusal const& refusal : kRefusals) EXPECT_EQ(errorOf(refusal.text), refusal.error) << refusal.what;
}

// The accepted side of the limits in kRefusals. Width 1000 is the largest and height 1 the
// smallest, and the system sits in the last column, x = 999, and the only row, y = 0.
TEST(MapReading, LargestPlayerAndSidesAreAccepted) {
    LoadedMap const read = readOrFail(kMapHead + "width = 1000\nheight = 1\n[[systems]]\nx = 999\ny = 0\n" +
                                      "[[starts]]\nsystem = 0\nx = 0\ny = 0\nplayer = 2147483648\n");
    EXPECT_EQ(read.map.galaxy.width, 1000);
    EXPECT_EQ(read.map.galaxy.height, 1);
    ASSERT_EQ(read.map.starts.size(), 1u);
    // Players count from 1 in the file and from 0 in memory, so 2147483648 becomes 2147483647, the
    // largest 32-bit signed value. One more, 2147483649, is refused, so the number has to be read
    // in a wider type before 1 is taken off.
    EXPECT_EQ(read.map.starts[0].player, 2147483647);
}

TEST(MapReading, SyntaxErrorsNameTheLine) {
    std::string const error = errorOf(kMapHead + "name = \"open\n");
    // rfind with position 0 can match only at the start, so this asks whether the error begins
    // with the prefix. What follows is the parser's own wording, which isn't pinned here.
    EXPECT_EQ(error.rfind("Not a valid map file (line 3): ", 0), 0u) << error;
    // The message has to go on after the prefix, so an empty reason would fail.
    EXPECT_GT(error.size(), std::string("Not a valid map file (line 3): ").size());
    // Text that is not UTF-8 is a syntax error too.
    std::string const bytes = errorOf(kMapHead + "name = \"\xC3\x28\"\n");
    // The byte C3 opens a two-byte UTF-8 sequence, but 28 is a plain "(" and can't continue it.
    EXPECT_EQ(bytes.rfind("Not a valid map file (line 3): ", 0), 0u) << bytes;
    // A non-ASCII character between values, which the TOML library cannot
    // safely look at, and one in a name, which is fine.
    EXPECT_EQ(errorOf(kMapHead + "name = \"Rim\"\xC3\xA9\n"),
              "Not a valid map file (line 3): a character outside strings and comments must be ASCII");
    // A top-level key has to come before the first [[systems]] header, and TOML refuses a key
    // given twice. So the name follows the head directly, and the head that oneSystem() adds is
    // cut off again. The text also has non-ASCII bytes in a comment, which are allowed just as
    // they are in the name.
    EXPECT_EQ(readOrFail(kMapHead + "name = \"Caf\xC3\xA9\" # \xD2\x86\n" + oneSystem("").substr(kMapHead.size())).map.name, "Caf\xC3\xA9");
    // Nesting deep enough to exhaust a recursive parser is refused politely.
    std::string const deep = errorOf(kMapHead + "x = " + std::string(100000, '[') + "\n");
    // Only the start of the message is printed, in case it quotes a good part of the 100000
    // brackets.
    EXPECT_EQ(deep.rfind("Not a valid map file (line 3): ", 0), 0u) << deep.substr(0, 200);
    // So is a table header or a dotted key of many parts: the parser makes
    // and enters one table per part.
    std::string parts = "a";
    // One "a" and 149999 times ".a" make 150000 parts, far past the 256 that the message allows.
    for (int i = 1; i < 150000; ++i) parts += ".a";
    EXPECT_EQ(errorOf(kMapHead + "[" + parts + "]\n"),
              "Not a valid map file (line 3): tables and arrays nest more than 256 deep here");
    EXPECT_EQ(errorOf(kMapHead + parts + " = 1\n"),
              "Not a valid map file (line 3): tables and arrays nest more than 256 deep here");
    // Truncated anywhere, the golden text of a good map reads or is refused
    // with a message, never half.
    std::string const good = writeMapText(*mapReadingRules(), readOrFail(oneSystem(kWarpA + kWarpB)).map);
    // Each proper prefix is tried, from the empty text up to all but the last byte, so cuts also
    // fall inside keys, strings and numbers.
    for (std::size_t length = 0; length < good.size(); ++length) {
        MapReadResult const read = parseMapFile(*mapReadingRules(), good.substr(0, length));
        // Some cuts still leave a complete map, for instance one that falls between two objects,
        // so success is allowed and only a refusal is checked for its message.
        if (!read) {
            EXPECT_FALSE(read.error().empty());
        }
    }
}

TEST(MapReading, DataSetsWithoutTypesOrRecords) {
    ruleset::Ruleset noSystemTypes;
    // The set has a sector type but no system types, so the refusal can come only from the missing
    // system types.
    noSystemTypes.sectTypes.push_back(testing::sectType("Comet"));
    auto const withoutTypes = testing::makeRules(std::move(noSystemTypes));
    MapReadResult const noTypes = parseMapFile(*withoutTypes, oneSystem(""));
    // An assertion, because error() on the next line has a meaning only when the read was refused.
    ASSERT_FALSE(noTypes);
    EXPECT_EQ(noTypes.error(), "The data set has no system types.");

    ruleset::Ruleset noComets;
    noComets.systemTypes.resize(1);
    noComets.systemTypes[0].name = "Ordinary";
    noComets.sectTypes.push_back(testing::sectType("Star"));
    // A record whose text names none of the kinds must not be picked to stand in for the comet.
    // With a Star as the only other record, nothing is left to fall back on.
    noComets.sectTypes.push_back(testing::sectType("Not A Kind"));
    noComets.buildNameIndexes();
    auto const withoutComets = testing::makeRules(std::move(noComets));
    MapReadResult const comet = parseMapFile(*withoutComets, oneSystem(object("kind = \"Comet\"\nx = 1\ny = 1\n")));
    ASSERT_FALSE(comet);
    EXPECT_EQ(comet.error(), "System 1 (A), object 1: the data set has no SectType record for a Comet.");
}

// ------------------------------------------------------ values and keys --

TEST(MapReading, HeadDefaultsAndConversions) {
    // Without width and height the map is made just large enough for its system: x = 66 gives
    // width 67 and y = 45 gives height 46, since coordinates start at 0.
    LoadedMap const plain = readOrFail(kMapHead + "[[systems]]\nx = 66\ny = 45\n");
    EXPECT_EQ(plain.map.name, "");
    EXPECT_EQ(plain.map.galaxy.quadrant_type, "");
    EXPECT_EQ(plain.map.galaxy.width, 67);
    EXPECT_EQ(plain.map.galaxy.height, 46);
    EXPECT_TRUE(plain.map.starts.empty());

    // Whole numbers may also be written as floats without a fraction or as booleans: 12.0 reads as
    // 12, true as 1 and false as 0. Height 1 then leaves y = 0 as the only valid row. Version
    // takes 1.0 in the same way, while 1.5 is refused.
    LoadedMap const floats = readOrFail("format = \"vastrel-map\"\nversion = 1.0\nname = \"N\"\nquadrant_type = \"Q\"\n"
                                        "width = 12.0\nheight = true\n[[systems]]\nx = 11.0\ny = false\n");
    EXPECT_EQ(floats.map.name, "N");
    EXPECT_EQ(floats.map.galaxy.quadrant_type, "Q");
    EXPECT_EQ(floats.map.galaxy.width, 12);
    EXPECT_EQ(floats.map.galaxy.height, 1);
    EXPECT_EQ(floats.map.galaxy.systems[0].x, 11);
}

TEST(MapReading, SystemTypesPhysicalTypesAndAbilities) {
    // Three ways to a system type: a known name, an unknown one and none at all. The known name is
    // written with blanks around it and in lower case, and must still match "Nebula".
    LoadedMap const read = readOrFail(
        kMapHead +
        "[[systems]]\nname = \"Known\"\nx = 0\ny = 0\ntype = \"  nebula \"\n"
        "abilities = [{ type = \"Shield\", value1 = \"1\", value2 = \"2\", description = \"D\" }, { type = \"Echo\" }]\n"
        "[[systems]]\nname = \"Odd\"\nx = 1\ny = 0\ntype = \"Black Hole\"\nphysical_type = \"Hole\"\n"
        "[[systems]]\nname = \"Untyped\"\nx = 2\ny = 0\n");
    ASSERT_EQ(read.map.galaxy.systems.size(), 3u);
    System const& known = read.map.galaxy.systems[0];
    EXPECT_EQ(known.id, SystemId(0));
    EXPECT_EQ(known.type, 1);
    // The file gives no physical_type for this system, so the text comes from its system type.
    EXPECT_EQ(known.physical_type, "Dust");
    // Keys left out of an ability read as empty texts; only the type is required.
    EXPECT_EQ(shown(known.abilities), "[Shield|D|1|2][Echo|||]");
    System const& odd = read.map.galaxy.systems[1];
    EXPECT_EQ(odd.id, SystemId(1));
    EXPECT_EQ(odd.type, 0);
    // The file's own physical_type is kept even though the system type was unknown and fell back
    // to record 0.
    EXPECT_EQ(odd.physical_type, "Hole");
    EXPECT_EQ(read.map.galaxy.systems[2].type, 0);
    // Warnings come in file order and number systems from 1, so systems[1] is "System 2". A
    // missing type is reported like an unknown one, with empty quotes. The first system must add
    // nothing, since its name was found.
    EXPECT_EQ(read.warnings, (std::vector<std::string>{
                                 "System 2 (Odd): unknown system type 'Black Hole'; Ordinary is used.",
                                 "System 3 (Untyped): unknown system type ''; Ordinary is used.",
                             }));
}

TEST(MapReading, ObjectsTakeIdsSlotsAndSystemsInFileOrder) {
    // "sun" and " ASTEROID " are other spellings of Star and Asteroids and also test letter case
    // and blanks. Each sect_type names a record of the object's own kind and each system type is
    // known, which is why no warning may appear.
    LoadedMap const read = readOrFail(kMapHead + "[[systems]]\nx = 0\ny = 0\ntype = \"Ordinary\"\n" +
                                      object("kind = \"sun\"\nsect_type = 0\nname = \"S\"\nx = 0\ny = 12\n") +
                                      object("kind = \" ASTEROID \"\nsect_type = 4\nx = 12\ny = 0\n") +
                                      "[[systems]]\nx = 1\ny = 0\ntype = \"Ordinary\"\n" +
                                      object("kind = \"Comet\"\nsect_type = 8\nname = \"C\"\nx = 3\ny = 4\n"));
    ASSERT_EQ(read.map.galaxy.objects.size(), 3u);
    EXPECT_TRUE(read.warnings.empty());
    std::vector<std::uint8_t> const kinds = {kObjectStar, kObjectAsteroidField, kObjectComet};
    std::vector<std::int32_t> const systems = {0, 0, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        Object const& o = read.map.galaxy.objects[i];
        EXPECT_EQ(o.id, ObjectId(static_cast<std::int32_t>(i)));
        // Ids and slots run on through the whole file and don't restart with a system: the comet
        // is the first object of the second system, yet has id and slot 2.
        EXPECT_EQ(o.slot, static_cast<std::int32_t>(i));
        EXPECT_EQ(o.kind, kinds[i]);
        EXPECT_EQ(o.system, SystemId(systems[i]));
        EXPECT_TRUE(o.destination.isNone());
    }
    EXPECT_EQ(read.map.galaxy.objects[0].sector, (Sector{0, 12}));
    EXPECT_EQ(read.map.galaxy.objects[2].name, "C");
    EXPECT_EQ(read.map.galaxy.systems[0].objects, (std::vector<ObjectId>{ObjectId(0), ObjectId(1)}));
    EXPECT_EQ(read.map.galaxy.systems[1].objects, (std::vector<ObjectId>{ObjectId(2)}));
    // The storm and comet records set nothing on a comet; conditions stay
    // those of a new object.
    EXPECT_EQ(read.map.galaxy.objects[2].conditions, 0.5);
}

struct PlanetNumbers {
    std::string lines;
    // The value in memory, where 1.0 stands for 100 in the file.
    double conditions;
    std::int32_t minerals, organics, radioactives;
};

TEST(MapReading, ConditionsAndValuesOfPlanets) {
    // Conditions are a percentage in the file, held to 0 to 150 and divided by 100: 200 gives 1.5,
    // -4 gives 0.0 and 12 gives 0.12. Values are held to 0 to 1000000000, so -3 becomes 0 and
    // 2000000000 becomes 1000000000. 5.0 reads as 5 and true as 1. Left out, they are 1.0 and 100
    // each.
    std::vector<PlanetNumbers> const cases = {
        {"", 1.0, 100, 100, 100},
        {"conditions = 200\nvalues = [-3, 2000000000, 7]\n", 1.5, 0, 1000000000, 7},
        {"conditions = -4\n", 0.0, 100, 100, 100},
        {"conditions = 12\nvalues = [0, 5.0, true]\n", 0.12, 0, 5, 1},
    };
    for (PlanetNumbers const& c : cases) {
        for (char const* kind : {"Planet", "Asteroids"}) {
            LoadedMap const read =
                readOrFail(oneSystem(object(std::string("kind = \"") + kind + "\"\nx = 1\ny = 1\n" + c.lines)));
            ASSERT_EQ(read.map.galaxy.objects.size(), 1u) << c.lines;
            Object const& o = read.map.galaxy.objects[0];
            EXPECT_EQ(o.conditions, c.conditions) << c.lines;
            EXPECT_EQ(o.minerals, c.minerals) << c.lines;
            EXPECT_EQ(o.organics, c.organics) << c.lines;
            EXPECT_EQ(o.radioactives, c.radioactives) << c.lines;
        }
    }
    // Other kinds ignore both keys.
    LoadedMap const storm =
        readOrFail(oneSystem(object("kind = \"Storm\"\nx = 1\ny = 1\nconditions = 90\nvalues = [5]\n")));
    // A one-number list is refused on a planet, so reading it here shows that the key isn't even
    // looked at for a storm. The object keeps its starting 0.5 and 0.
    EXPECT_EQ(storm.map.galaxy.objects[0].conditions, 0.5);
    EXPECT_EQ(storm.map.galaxy.objects[0].minerals, 0);
}

// The object's lines and the outcome expected from them: the record index and the full list of
// warnings, where an empty list means that none may be given.
struct SectChoice {
    char const* what;
    std::string lines;
    std::uint32_t record;
    std::vector<std::string> warnings;
};

TEST(MapReading, SectTypeChoiceAndItsWarnings) {
    std::string const label = "System 1 (A), object 1";
    // A given record of the right kind wins, even against the texts: record 10 stays despite size
    // "Huge". Otherwise the texts are matched without regard to case or outer blanks, so "small"
    // and " RED " find record 1. Failing that, the first record of the kind is used, with another
    // warning. A missing sect_type is reported as -1, and 4294967295 must be shown whole, not
    // wrapped to -1. The two Gas cases would find records 3 and 10 if a partial match were enough.
    std::vector<SectChoice> const cases = {
        {"given and of the kind", "kind = \"Planet\"\nsect_type = 3\n", 3, {}},
        {"given, of the kind, whatever the texts", "kind = \"Planet\"\nsect_type = 10\nsize = \"Huge\"\n", 10, {}},
        {"star matched by size and colour", "kind = \"Star\"\nsize = \"small\"\nstar_color = \" RED \"\n", 1,
         {label + ": SectType record -1 is not a Star here; record 1 is used."}},
        {"given record of another kind", "kind = \"Star\"\nsect_type = 2\nsize = \"Small\"\nstar_color = \"Red\"\n", 1,
         {label + ": SectType record 2 is not a Star here; record 1 is used."}},
        {"given past the records", "kind = \"Planet\"\nsect_type = 4294967295\nsize = \"Large\"\n"
                                   "surface = \"Gas Giant\"\natmosphere = \"Hydrogen\"\n",
         3, {label + ": SectType record 4294967295 is not a Planet here; record 3 is used."}},
        {"no match: the first of the kind", "kind = \"Planet\"\nsize = \"Large\"\n", 2,
         {label + ": no SectType record matches; record 2 is used."}},
        {"Gas is not Gas Giant here",
         "kind = \"Planet\"\nsize = \"Large\"\nsurface = \"Gas\"\natmosphere = \"Hydrogen\"\n", 2,
         {label + ": no SectType record matches; record 2 is used."}},
        {"Gas Giant is not Gas here",
         "kind = \"Planet\"\nsize = \"Small\"\nsurface = \"Gas Giant\"\natmosphere = \"None\"\n", 2,
         {label + ": no SectType record matches; record 2 is used."}},
        {"the first storm matches", "kind = \"Storm\"\nsect_type = 6\n", 5,
         {label + ": SectType record 6 is not a Storm here; record 5 is used."}},
        {"a warp point", "kind = \"Warp Point\"\n", 6,
         {label + ": SectType record -1 is not a Warp Point here; record 6 is used."}},
    };
    for (SectChoice const& c : cases) {
        // The position is added here, so each case holds only the lines that bear on the choice.
        LoadedMap const read = readOrFail(oneSystem(object(c.lines + "x = 1\ny = 1\n")));
        ASSERT_EQ(read.map.galaxy.objects.size(), 1u) << c.what;
        EXPECT_EQ(read.map.galaxy.objects[0].sector_type, static_cast<std::int32_t>(c.record)) << c.what;
        // Comparing the whole list also catches a surplus warning, which matters most for the
        // cases that expect none.
        EXPECT_EQ(read.warnings, c.warnings) << c.what;
    }
}

TEST(MapReading, RecordTextsUnlessTheFileGivesThem) {
    // Texts are settled key by key: the file's where it gives one that the kind uses, else the
    // record's. All four objects share sector 1, 1, which the reader accepts.
    LoadedMap const read = readOrFail(oneSystem(
        object("kind = \"Star\"\nsect_type = 1\nx = 1\ny = 1\nstar_age = \"Ancient\"\n") +
        object("kind = \"Planet\"\nsect_type = 2\nx = 1\ny = 1\nsurface = \"Ice\"\nstar_age = \"Old\"\n") +
        object("kind = \"Storm\"\nsect_type = 5\nx = 1\ny = 1\nsurface = \"Ice\"\n") +
        object("kind = \"Comet\"\nsect_type = 8\nx = 1\ny = 1\nsize = \"Tiny\"\n")));
    ASSERT_EQ(read.map.galaxy.objects.size(), 4u);
    Object const& star = read.map.galaxy.objects[0];
    EXPECT_EQ(star.size, "Small");
    EXPECT_EQ(star.star_age, "Ancient");
    EXPECT_EQ(star.star_color, "Red");
    EXPECT_EQ(star.star_luminosity, "Lum Small");
    // A star has no surface, and neither its record nor the file gives one.
    EXPECT_EQ(star.surface, "");
    Object const& planet = read.map.galaxy.objects[1];
    EXPECT_EQ(planet.size, "Medium");
    EXPECT_EQ(planet.surface, "Ice");
    EXPECT_EQ(planet.atmosphere, "Oxygen");
    // The file does give a star_age here, but a planet doesn't use that key, so it is dropped
    // without an error.
    EXPECT_EQ(planet.star_age, "");
    EXPECT_EQ(read.map.galaxy.objects[2].size, "Huge");
    // A storm takes its size from the record but ignores the surface in the file.
    EXPECT_EQ(read.map.galaxy.objects[2].surface, "");
    EXPECT_EQ(read.map.galaxy.objects[3].size, "Tiny");
}

TEST(MapReading, WarpLinksEitherWay) {
    // Named by both, by one only, and across systems.
    std::string const second = "[[systems]]\nname = \"B\"\nx = 3\ny = 3\ntype = \"Ordinary\"\n";
    // Ids follow file order: WA 0, WB 1, WC 2, WD 3, WE 4, WF 5. WC names [1, 0], which is WE in a
    // system that comes later, so links can be settled only once the systems are read. WF names
    // [0, 3], which is WD, back in the first system. The unknown key name2 is ignored.
    LoadedMap const read = readOrFail(
        oneSystem(kWarpA + kWarpB + object("kind = \"Warp Point\"\nname = \"WC\"\nx = 3\ny = 3\nwarp_to = [1, 0]\n") +
                  object("kind = \"Warp Point\"\nname = \"WD\"\nx = 4\ny = 4\n") + second +
                  object("kind = \"Warp Point\"\nname = \"WE\"\nx = 5\ny = 5\n") +
                  object("kind = \"Warp Point\"\nname = \"WF\"\nx = 5\ny = 5\nwarp_to = [0, 3]\nname2 = 1\n")));
    std::vector<Object> const& objects = read.map.galaxy.objects;
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_EQ(objects[0].destination, ObjectId(1));
    EXPECT_EQ(objects[1].destination, ObjectId(0));
    // WE and WD name no partner themselves; their destinations come from the other end, so a link
    // named once still works both ways.
    EXPECT_EQ(objects[2].destination, ObjectId(4));
    EXPECT_EQ(objects[4].destination, ObjectId(2));
    EXPECT_EQ(objects[3].destination, ObjectId(5));
    EXPECT_EQ(objects[5].destination, ObjectId(3));
}

TEST(MapReading, StartingPoints) {
    // Player 0 and a missing player both mean that the point belongs to nobody and become -1.
    // Other players lose 1, so 1 becomes 0 and 20 becomes 19. Sectors 0 and 12 are the outermost
    // ones accepted, and system 0.0 reads as 0.
    LoadedMap const read = readOrFail(oneSystem(
        "", "[[starts]]\nsystem = 0\nx = 0\ny = 12\nplayer = 0\n[[starts]]\nsystem = 0\nx = 12\ny = 0\n"
            "[[starts]]\nsystem = 0.0\nx = 6\ny = 6\nplayer = 1\n[[starts]]\nsystem = 0\nx = 1\ny = 2\nplayer = 20\n"));
    EXPECT_EQ(read.map.starts, (std::vector<StartingPoint>{testing::start(0, 0, 12, -1), testing::start(0, 12, 0, -1),
                                                          testing::start(0, 6, 6, 0), testing::start(0, 1, 2, 19)}));
}

TEST(MapReading, AbilitiesOfATable) {
    toml::table const table = toml::parse(
        "abilities = [{ type = \"A\", value1 = \"1\", value2 = \"2\", description = \"d\", extra = 5 }]\n");
    // The second argument is the label that starts an error message, as the last case shows. The
    // unknown key `extra` is skipped although its value isn't text.
    auto const read = readMapAbilities(table, "L");
    ASSERT_TRUE(read);
    EXPECT_EQ(shown(read.value()), "[A|d|1|2]");
    // A missing key and an empty list both give no abilities and no error.
    auto const none = readMapAbilities(toml::table{}, "L");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none.value().empty());
    auto const empty = readMapAbilities(toml::parse("abilities = []\n"), "L");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty.value().empty());
    // A single ability written as a table without the list around it is refused, not taken as a
    // list of one.
    auto const wrong = readMapAbilities(toml::parse("abilities = { type = \"A\" }\n"), "L");
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error(), "L: 'abilities' must be a list");
}

TEST(MapReading, TheWritersGoldenFileBreaksTheModelAndIsRefused) {
    // The writer's golden file keeps faults on purpose (a system off the map,
    // sectors of -1); the reader names the first.
    std::string const text = test::readFile(std::filesystem::path(VASTREL_TEST_DATA) / "maps" / "every_feature.toml");
    EXPECT_EQ(errorOf(text), "System 2 (Far\tAway): x and y must lie on the map.");
}

// ------------------------------------------------------------ round trips --

// Random maps that keep every rule the reader checks, with texts of every
// byte value, so that writing and reading give the very same map.
class RandomMaps {
public:
    // The generator's numbers are fixed by the seed, but the standard leaves the distributions,
    // the shuffle and the order of function arguments to the implementation. A seed therefore
    // repeats its maps within one build, not necessarily across compilers.
    explicit RandomMaps(std::uint32_t seed) : random_(seed) {}

    // Builds systems with their objects first, then the warp links, then the starting points.
    // Links come after the loop because a pair may span two systems, and starts need the number of
    // systems.
    GalaxyMap make() {
        GalaxyMap map;
        map.name = text();
        map.galaxy.quadrant_type = below(2) ? text() : "";
        map.galaxy.width = static_cast<std::int32_t>(1 + below(1000));
        map.galaxy.height = static_cast<std::int32_t>(1 + below(1000));
        std::size_t const systems = 1 + below(6);
        for (std::size_t s = 0; s < systems; ++s) {
            // Coordinates are drawn below the width and height chosen above, or the reader would
            // refuse the system. The type is 0 or 1, the two system types of mapReadingRules().
            System& system = testing::addSystem(map, text(), static_cast<std::int32_t>(below(map.galaxy.width)),
                                                static_cast<std::int32_t>(below(map.galaxy.height)),
                                                static_cast<std::int32_t>(below(2)));
            system.physical_type = text();
            system.abilities = abilities();
            std::size_t const objects = below(6);
            // May add nothing, so systems without objects are written and read as well.
            for (std::size_t o = 0; o < objects; ++o) addObject(map, s);
        }
        pairWarpPoints(map);
        std::size_t const starts = below(4);
        // The cast comes before the subtraction because below() returns an unsigned value: a draw
        // of 0 has to become -1, the mark for no player. Players thus run from -1 to 7.
        for (std::size_t k = 0; k < starts; ++k)
            map.starts.push_back(testing::start(static_cast<std::int32_t>(below(systems)), sector(), sector(),
                                                static_cast<std::int32_t>(below(9)) - 1));
        return map;
    }

private:
    std::size_t below(std::int64_t bound) {
        // The distribution includes both of its ends, hence bound - 1. A bound of 0 would make the
        // range invalid, so callers must pass at least 1.
        return static_cast<std::size_t>(std::uniform_int_distribution<std::int64_t>(0, bound - 1)(random_));
    }
    // Sectors run from 0 to 12 on both axes.
    std::uint8_t sector() { return static_cast<std::uint8_t>(below(13)); }

    // Valid UTF-8 of any code points, control characters included.
    std::string text() {
        // Each piece is a complete UTF-8 sequence, so joining them in any order stays valid. The
        // zero byte needs the length constructor, since a literal "\0" would become an empty
        // string. Quotes, backslashes, line ends and TOML's own signs are there to test the
        // writer's escaping.
        static std::vector<std::string> const pieces = {"a", "Z", " ", "\"", "\\", "\t", "\n", "\r", std::string(1, '\0'),
                                                       "\x01", "\x1B", "\x7F", "\xC3\xA9", "\xE2\x82\xAC",
                                                       "\xF0\x9F\x98\x80", "'", "#", "=", "[", "]"};
        std::string out;
        // Zero to seven pieces, so empty texts turn up too.
        std::size_t const length = below(8);
        for (std::size_t i = 0; i < length; ++i) out += pieces[below(static_cast<std::int64_t>(pieces.size()))];
        return out;
    }

    std::vector<Ability> abilities() {
        std::vector<Ability> list;
        std::size_t const count = below(3);
        // The leading "T" keeps the type from being empty, which the reader refuses. The other
        // three texts may be empty.
        for (std::size_t i = 0; i < count; ++i) list.push_back(Ability{"T" + text(), text(), text(), text()});
        return list;
    }

    void addObject(GalaxyMap& map, std::size_t system) {
        // The reader keeps a given record of the object's kind.
        static std::vector<std::pair<std::uint8_t, std::int32_t>> const kinds = {
            {kObjectStar, 0},      {kObjectStar, 1}, {kObjectPlanet, 2},         {kObjectPlanet, 10},
            {kObjectAsteroidField, 4}, {kObjectStorm, 5}, {kObjectWarpPoint, 6}, {kObjectDestroyedStar, 7},
            {kObjectComet, 8}};
        // Kind and record are drawn as a pair, so sector_type always points to a record of the
        // object's kind. A mismatch would make the reader choose another record and warn.
        auto const [kind, record] = kinds[below(static_cast<std::int64_t>(kinds.size()))];
        Object& object = testing::addObject(map, system, kind, text(), sector(), sector());
        object.sector_type = record;
        // A size is always written, or the record's would come back.
        object.size = "S" + text();
        object.abilities = abilities();
        // Only these two kinds get the fields below, because the reader ignores their keys on
        // others and values set there would be lost on the way back.
        if (kind == kObjectPlanet || kind == kObjectAsteroidField) {
            object.surface = text();
            object.atmosphere = text();
            // Draws 0 to 150 and divides by 100, giving 0.0 to 1.5 in steps of one percent. The
            // file holds a whole percentage within that range, so a finer or larger value could
            // not return unchanged.
            object.conditions = static_cast<double>(below(151)) / 100.0;
            // The bound is exclusive, so 1000000001 lets the reader's upper limit of 1000000000
            // itself occur.
            object.minerals = static_cast<std::int32_t>(below(1000000001));
            object.organics = static_cast<std::int32_t>(below(1000000001));
            object.radioactives = static_cast<std::int32_t>(below(1000000001));
        }
        // The star texts are likewise kept for stars and destroyed stars only; the reader drops a
        // star_age on a planet.
        if (kind == kObjectStar || kind == kObjectDestroyedStar) {
            object.star_age = text();
            object.star_color = text();
            object.star_luminosity = text();
        }
    }

    void pairWarpPoints(GalaxyMap& map) {
        std::vector<std::size_t> points;
        // About a quarter of the warp points are left out, so unlinked ones occur as well. The id
        // is used as an index below, which works because ids follow the order of the object list.
        for (Object const& object : map.galaxy.objects)
            if (object.kind == kObjectWarpPoint && below(4) != 0) points.push_back(static_cast<std::size_t>(object.id.value));
        // Shuffling lets partners come from different systems and lets links point both forwards
        // and backwards in the file.
        std::shuffle(points.begin(), points.end(), random_);
        // Partners are taken two at a time, so no point lands in two links; with an odd number the
        // last stays unlinked. Writing i + 1 < size() instead of size() - 1 also copes with an
        // empty list, where the unsigned subtraction would wrap round.
        for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
            // Both ends are set because the reader completes a link in both directions; a map with
            // one end alone would come back different.
            map.galaxy.objects.edit()[points[i]].destination = ObjectId(static_cast<std::int32_t>(points[i + 1]));
            map.galaxy.objects.edit()[points[i + 1]].destination = ObjectId(static_cast<std::int32_t>(points[i]));
        }
    }

    // Shared by all draws, so adding or moving one changes everything generated after it.
    std::mt19937_64 random_;
};

TEST(MapReading, RandomMapsReadBackAsWritten) {
    Rules const& rules = *mapReadingRules();
    // One generator serves all the rounds, so each continues the number sequence and a failing
    // round depends on those before it. The failure messages print the whole text, so a case can
    // be studied without replaying them.
    RandomMaps maps(87);
    for (int round = 0; round < 300; ++round) {
        GalaxyMap const map = maps.make();
        std::string const text = writeMapText(rules, map);
        MapReadResult const read = parseMapFile(rules, text);
        ASSERT_TRUE(read) << read.error() << "\nin:\n" << text;
        // The maps use only known system types and records of the right kind, so a warning would
        // mean that the reader replaced something.
        EXPECT_TRUE(read.value().warnings.empty());
        // Stops at the first map that differs, since later rounds would mostly repeat the same
        // mismatch at great length.
        ASSERT_EQ(read.value().map, map) << text;
        // Writing the map that was read must give the same bytes, so saving a loaded map again
        // doesn't change the file.
        EXPECT_EQ(writeMapText(rules, read.value().map), text);
    }
}

}  // namespace
}  // namespace vastrel::game
