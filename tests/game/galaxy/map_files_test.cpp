// Map files on disk: loading with the file's stem as a fallback name, saving
// that never harms the file already there (a map the reader would refuse, a
// write that fails), the stems of map names, and the map of a played game and
// of generated galaxies saved and loaded again.

#include "game/galaxy/map_files.h"

#include "game/galaxy/map_text.h"
#include "generation_fixture.h"
#include "map_reading_fixture.h"
#include "map_test_support.h"
#include "support/test_files.h"
#include "support/this_process.h"

#include "../codec/state_samples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace vastrel::game {
namespace {

namespace fs = std::filesystem;
using ::vastrel::test::readFile;
using ::vastrel::test::TempFolder;
using testing::mapReadingRules;

// Runs maps through saveMapFile and loadMapFile in temporary folders and compares error texts,
// file bytes and the maps read back. Hand-made maps cover the refusals, where a file already at
// the target must keep its bytes. A played game and generated galaxies cover the round trip,
// compared by expectSameMap. A map must be read with the same rules it was written with, so each
// test uses one rule set for both directions.
std::string const kGoodMap = testing::kMapHead + "[[systems]]\nname = \"A\"\nx = 1\ny = 2\ntype = \"Ordinary\"\n";

// A small good map to save: two systems, a warp link between them, a start.
GalaxyMap smallMap() {
    // Callers get a fresh, equal map each time, so a test can spoil its own or compare a loaded
    // one with a new call.
    GalaxyMap map;
    map.name = "Small";
    map.galaxy.width = 20;
    map.galaxy.height = 10;
    testing::addSystem(map, "A", 1, 1);
    testing::addSystem(map, "B", 5, 5);
    Object& a = testing::addObject(map, 0, kObjectWarpPoint, "WA", 1, 1);
    a.sector_type = 6;
    // Destinations are indexes into the galaxy's object list: WA is object 0 and WB object 1, so
    // each names the other. WA is finished before WB is added, because growing the list may move
    // its elements and leave the reference dangling.
    a.destination = ObjectId(1);
    Object& b = testing::addObject(map, 1, kObjectWarpPoint, "WB", 2, 2);
    b.sector_type = 6;
    b.destination = ObjectId(0);
    map.starts.push_back(testing::start(0, 3, 3, 0));
    return map;
}

TEST(MapFiles, LoadingNamesAMapWithoutOneAfterTheFile) {
    TempFolder folder;
    fs::path const unnamed = folder.write("Spiral Arms.toml", kGoodMap);
    MapReadResult const read = loadMapFile(unnamed, *mapReadingRules());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().map.name, "Spiral Arms");
    EXPECT_EQ(read.value().map.galaxy.systems.size(), 1u);

    // Only the last extension goes.
    MapReadResult const second = loadMapFile(folder.write("other.v2.toml", kGoodMap), *mapReadingRules());
    ASSERT_TRUE(second) << second.error();
    EXPECT_EQ(second.value().map.name, "other.v2");
    // The name stands in front because in TOML a key after the [[systems]] header would belong to
    // that system, not to the map.
    fs::path const top = folder.write("x.toml", "name = \"Kept\"\n" + kGoodMap);
    EXPECT_EQ(loadMapFile(top, *mapReadingRules()).value().map.name, "Kept");
}

TEST(MapFiles, LoadingRefusals) {
    TempFolder folder;
    fs::path const missing = folder.path() / "missing.toml";
    MapReadResult const none = loadMapFile(missing, *mapReadingRules());
    ASSERT_FALSE(none);
    // The last part is the operating system's own text for a missing file.
    EXPECT_EQ(none.error(), "Cannot read " + missing.string() + ": No such file or directory");

    // The folder carries the .toml extension, so the refusal has to come from what the path is,
    // not from its name.
    MapReadResult const aFolder = loadMapFile(folder.folder("maps.toml"), *mapReadingRules());
    ASSERT_FALSE(aFolder);
    EXPECT_EQ(aFolder.error(), "Cannot read " + (folder.path() / "maps.toml").string() + ": it is a folder, not a file");

    // A value of the wrong kind is named with the file and its line.
    fs::path const wrongKind = folder.write("wrong.toml", testing::kMapHead + "width = \"thirty\"\n");
    MapReadResult const wrong = loadMapFile(wrongKind, *mapReadingRules());
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error(), wrongKind.string() + ":3: 'width' should be a whole number");

    fs::path const notToml = folder.write("picture.toml", "\x89PNG\r\n\x1A\n");
    MapReadResult const picture = loadMapFile(notToml, *mapReadingRules());
    ASSERT_FALSE(picture);
    // rfind with position 0 can match only at the start, so this tests a prefix. The rest of the
    // message is the parser's and is left open.
    EXPECT_EQ(picture.error().rfind("Not a valid map file (line 1): ", 0), 0u) << picture.error();

    // Past the size limit nothing is read at all (the file is sparse).
    fs::path const huge = folder.write("huge.toml", "");
    // 1 << 26 is 67108864, and one byte more gives the 67108865 in the message.
    fs::resize_file(huge, (std::uintmax_t{1} << 26) + 1);
    MapReadResult const tooLarge = loadMapFile(huge, *mapReadingRules());
    ASSERT_FALSE(tooLarge);
    EXPECT_EQ(tooLarge.error(), "Cannot read " + huge.string() + ": file is too large (67108865 bytes)");
}

TEST(MapFiles, SavingCreatesFoldersAndReadsBack) {
    TempFolder folder;
    fs::path const path = folder.path() / "new" / "deeper" / "Small.toml";
    auto const saved = saveMapFile(path, *mapReadingRules(), smallMap());
    ASSERT_TRUE(saved) << saved.error();
    // The file holds exactly the text writeMapText produces, with nothing added on the way to
    // disk.
    EXPECT_EQ(readFile(path), writeMapText(*mapReadingRules(), smallMap()));
    // No file under the temporary name may be left behind after a successful save.
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
    MapReadResult const read = loadMapFile(path, *mapReadingRules());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().map, smallMap());
}

// One way to spoil smallMap(): a label for failure output, the change itself, and the reason
// expected after the path in the error. The change is a plain function pointer, so its lambda
// cannot capture anything.
struct Unloadable {
    char const* what;
    void (*spoil)(GalaxyMap&);
    std::string why;
};

TEST(MapFiles, AMapTheReaderRefusesIsNotSavedAndTheOldFileStays) {
    // Reasons count systems and objects from 1 within their system: objects.edit()[1] is WB,
    // reported as object 1 of system 2. The width 1001 is the first value above the limit.
    std::vector<Unloadable> const cases = {
        {"a chained link",
         [](GalaxyMap& map) {
             Object& c = testing::addObject(map, 1, kObjectWarpPoint, "WC", 3, 3);
             c.sector_type = 6;
             // WA is already paired with WB, so a third warp point leading to WA joins two links
             // together.
             c.destination = ObjectId(0);
         },
         "The warp point WC is part of two different links."},
        {"an ability without type",
         [](GalaxyMap& map) { map.galaxy.objects.edit()[0].abilities.push_back(testing::mapAbility("", "1", "2")); },
         "System 1 (A), object 1: an ability has no type"},
        {"a sector off the grid", [](GalaxyMap& map) { map.galaxy.objects.edit()[1].sector = Sector{13, 0}; },
         "System 2 (B), object 1: x and y must be sectors 0 to 12."},
        {"a width above 1000", [](GalaxyMap& map) { map.galaxy.width = 1001; },
         "The map's width or height is out of range."},
        {"a one-way link",
         [](GalaxyMap& map) {
             testing::addObject(map, 1, kObjectWarpPoint, "WC", 3, 3).sector_type = 6;
             Object& d = testing::addObject(map, 0, kObjectWarpPoint, "WD", 4, 4);
             d.sector_type = 6;
             // Object 2 is the WC added just above, after WA and WB. WC has no destination, so
             // nothing leads back to WD.
             d.destination = ObjectId(2);
         },
         "The warp point WD leads one way only."},
        {"no systems", [](GalaxyMap& map) { map.galaxy = Galaxy{}; }, "The map has no systems."},
    };
    TempFolder folder;
    fs::path const path = folder.path() / "kept.toml";
    std::string const old = "old bytes\n";
    for (Unloadable const& c : cases) {
        // Written anew for every case, so each one starts from the same old bytes.
        folder.write("kept.toml", old);
        GalaxyMap map = smallMap();
        c.spoil(map);
        auto const saved = saveMapFile(path, *mapReadingRules(), map);
        ASSERT_FALSE(saved) << c.what;
        EXPECT_EQ(saved.error(), "Cannot write " + path.string() + ": " + c.why) << c.what;
        EXPECT_EQ(readFile(path), old) << c.what;
    }
    // Text that is not UTF-8 is refused by the reader's TOML parser.
    GalaxyMap badText = smallMap();
    // Neither byte can occur in UTF-8. The name passes through the writer and is refused only when
    // the written text is parsed again, hence the line number in the error.
    badText.name = "\xFF\xFE";
    auto const saved = saveMapFile(path, *mapReadingRules(), badText);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().rfind("Cannot write " + path.string() + ": Not a valid map file (line 4): ", 0), 0u)
        << saved.error();
    EXPECT_EQ(readFile(path), old);
}

TEST(MapFiles, AFailedWriteLeavesTheOldFile) {
    TempFolder folder;
    std::string const old = "old bytes\n";
    // The temporary file cannot be made where a folder has its name.
    fs::path const blocked = folder.write("blocked.toml", old);
    // Saving writes to the target's name plus ".tmp" first, so a folder of that name makes the
    // write fail before the target is touched.
    folder.folder("blocked.toml.tmp");
    auto const saved = saveMapFile(blocked, *mapReadingRules(), smallMap());
    ASSERT_FALSE(saved);
    // A failed write gives the path alone, without the reason that follows it when the reader
    // refuses a map.
    EXPECT_EQ(saved.error(), "Cannot write " + blocked.string());
    EXPECT_EQ(readFile(blocked), old);
}

TEST(MapFiles, StemsOfMapNames) {
    // Characters outside the kept set are dropped, and "Map" stands in when nothing is left. The
    // two bytes of the accented letter go, and "a\nb\0c" ends at its zero byte as a C string, so
    // only "a\nb" arrives. Windows device names get an underscore in any letter case, but only as
    // whole names: COM10 is none. The cut to 100 characters comes before the last trim: 99 letters
    // and one space remain, and the space goes.
    std::vector<std::pair<std::string, std::string>> const cases = {
        {"  My map: v2!  ", "My map v2"},
        {"../../x", "x"},
        {"..\\..\\C:\\Windows\\x", "CWindowsx"},
        {"???", "Map"},
        {"", "Map"},
        {"   ", "Map"},
        {"Caf\xC3\xA9 Noir", "Caf Noir"},
        {"a\nb\0c", "ab"},
        {"Deep-Space_9", "Deep-Space_9"},
        {"con", "con_"},
        {" NUL ", "NUL_"},
        {"Com7", "Com7_"},
        {"CONSOLE", "CONSOLE"},
        {"COM10", "COM10"},
        {std::string(150, 'a'), std::string(100, 'a')},
        {std::string(99, 'b') + "  cc", std::string(99, 'b')},
    };
    for (auto const& [name, stem] : cases) EXPECT_EQ(mapFileStem(name), stem) << name;
}

// The properties a map keeps through a file: systems in order with their
// objects' kinds, names and sectors, the links and the starts.
void expectSameMap(GalaxyMap const& read, GalaxyMap const& made) {
    Galaxy const& a = read.galaxy;
    Galaxy const& b = made.galaxy;
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.quadrant_type, b.quadrant_type);
    // Equal sizes must hold before the loop, which indexes both lists with one counter.
    ASSERT_EQ(a.systems.size(), b.systems.size());
    for (std::size_t s = 0; s < a.systems.size(); ++s) {
        EXPECT_EQ(a.systems[s].name, b.systems[s].name);
        EXPECT_EQ(a.systems[s].x, b.systems[s].x);
        EXPECT_EQ(a.systems[s].y, b.systems[s].y);
        ASSERT_EQ(a.systems[s].objects.size(), b.systems[s].objects.size()) << s;
        for (std::size_t p = 0; p < a.systems[s].objects.size(); ++p) {
            Object const& x = a.objects[static_cast<std::size_t>(a.systems[s].objects[p].value)];
            Object const& y = b.objects[static_cast<std::size_t>(b.systems[s].objects[p].value)];
            EXPECT_EQ(x.kind, y.kind);
            EXPECT_EQ(x.name, y.name);
            EXPECT_EQ(x.sector, y.sector);
            // Both ends of the link stand at the same places.
            ASSERT_EQ(x.destination.isNone(), y.destination.isNone()) << x.name;
            if (x.destination.isSome()) {
                // The far ends are compared by system and name, so the link counts as the same
                // even if the object ids differ.
                Object const& xTo = a.objects[static_cast<std::size_t>(x.destination.value)];
                Object const& yTo = b.objects[static_cast<std::size_t>(y.destination.value)];
                EXPECT_EQ(xTo.system, yTo.system);
                EXPECT_EQ(xTo.name, yTo.name);
            }
        }
    }
    EXPECT_EQ(read.starts, made.starts);
}

TEST(MapFiles, TheMapOfAPlayedGameSavedAndLoaded) {
    GameState const state = test::goldenState();
    GalaxyMap const map = mapOfGame(state, "Played");
    EXPECT_EQ(map.name, "Played");
    // Galaxy and starting points are taken over unchanged; only the name comes from the caller.
    EXPECT_EQ(map.galaxy, state.galaxy);
    EXPECT_EQ(map.starts, state.starting_points);

    auto const& rules = testing::sampleGalaxyRules();
    TempFolder folder;
    fs::path const path = folder.path() / (mapFileStem(map.name) + ".toml");
    auto const saved = saveMapFile(path, *rules, map);
    ASSERT_TRUE(saved) << saved.error();
    MapReadResult const read = loadMapFile(path, *rules);
    ASSERT_TRUE(read) << read.error();
    // Checked here because expectSameMap leaves the name out.
    EXPECT_EQ(read.value().map.name, "Played");
    expectSameMap(read.value().map, map);
}

TEST(MapFiles, GeneratedGalaxiesOfEveryPlacementSavedAndLoaded) {
    auto const& rules = testing::sampleGalaxyRules();
    TempFolder folder;
    for (char const* quadrant : {"Standard Quadrant", "Spiral Arm", "Clustered Reaches", "Grid Lattice", "Sparse Void"}) {
        for (std::uint64_t seed : {1u, 87u}) {
            GalaxySettings settings;
            settings.quadrantType = quadrant;
            Random random = Random::fromSeed(seed);
            // The call needs its qualifier: the variable being declared has the same name and
            // would hide the function.
            GeneratedGalaxy const generated = testing::generated(*rules, settings, random);
            // The generator helper returns an empty galaxy when it fails. Stopping here keeps the
            // starts below from naming a system 0 that does not exist.
            ASSERT_FALSE(generated.galaxy.systems.empty()) << quadrant;
            // One start belongs to no empire (-1) and one to empire 1, so both kinds go through
            // the file.
            GalaxyMap map{quadrant, generated.galaxy, {testing::start(0, 6, 6, -1), testing::start(0, 2, 3, 1)}};
            // Both seeds of a quadrant use the same path, so the second save also replaces an
            // existing map.
            fs::path const path = folder.path() / (mapFileStem(quadrant) + ".toml");
            auto const saved = saveMapFile(path, *rules, map);
            ASSERT_TRUE(saved) << saved.error();
            MapReadResult const read = loadMapFile(path, *rules);
            ASSERT_TRUE(read) << read.error();
            expectSameMap(read.value().map, map);
        }
    }
}

TEST(MapFiles, ARefusedWriteInAReadOnlyFolderLeavesTheOldFile) {
    TempFolder folder;
    std::string const old = "old bytes\n";
    // Where permissions do not stop writes the save would succeed, so the test is skipped instead
    // of failing.
    if (!::vastrel::test::lockedFoldersStopWrites()) {
        GTEST_SKIP() << "a read-only folder stops neither the superuser nor anyone on Windows";
    }
    fs::path const locked = folder.write("locked/map.toml", old);
    // Read and execute still let the folder be entered and its files read, but no temporary file
    // can be created in it.
    fs::permissions(folder.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    auto const refused = saveMapFile(locked, *mapReadingRules(), smallMap());
    // Restored before the first ASSERT, which would return at once and leave a locked folder whose
    // contents cannot be deleted.
    fs::permissions(folder.path() / "locked", fs::perms::owner_all);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "Cannot write " + locked.string());
    EXPECT_EQ(readFile(locked), old);
}

}  // namespace
}  // namespace vastrel::game
