// Map files on disk: loading with the file's stem as a fallback name, saving
// that never harms the file already there (a map the reader would refuse, a
// write that fails), the stems of map names, and the map of a played game and
// of generated galaxies saved and loaded again.

#include "game/galaxy/map_files.h"

#include "game/galaxy/map_text.h"
#include "game/galaxy/generation_fixture.h"
#include "game/galaxy/map_reading_fixture.h"
#include "game/galaxy/map_test_support.h"
#include "support/test_files.h"

#include "game/codec/state_samples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace vastrel::game {
namespace {

namespace fs = std::filesystem;
using ::vastrel::test::readFile;
using ::vastrel::test::TempFolder;
using testing::mapReadingRules;

std::string const kGoodMap = testing::kMapHead + "[[systems]]\nname = \"A\"\nx = 1\ny = 2\ntype = \"Ordinary\"\n";

// A small good map to save: two systems, a warp link between them, a start.
GalaxyMap smallMap() {
    GalaxyMap map;
    map.name = "Small";
    map.galaxy.width = 20;
    map.galaxy.height = 10;
    testing::addSystem(map, "A", 1, 1);
    testing::addSystem(map, "B", 5, 5);
    Object& a = testing::addObject(map, 0, kObjectWarpPoint, "WA", 1, 1);
    a.sector_type = 6;
    a.destination = ObjectId(1);
    Object& b = testing::addObject(map, 1, kObjectWarpPoint, "WB", 2, 2);
    b.sector_type = 6;
    b.destination = ObjectId(0);
    map.starts.push_back(testing::start(0, 3, 3, 0));
    return map;
}

TEST(MapFiles, ARefusedWriteInAReadOnlyFolderLeavesTheOldFile) {
    TempFolder folder;
    std::string const old = "old bytes\n";
    if (::geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop the superuser";
    fs::path const locked = folder.write("locked/map.toml", old);
    fs::permissions(folder.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    auto const refused = saveMapFile(locked, *mapReadingRules(), smallMap());
    fs::permissions(folder.path() / "locked", fs::perms::owner_all);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "Cannot write " + locked.string());
    EXPECT_EQ(readFile(locked), old);
}

}  // namespace
}  // namespace vastrel::game
