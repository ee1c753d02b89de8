// The mod cache is trusted only when it and the unpack folder are this
// user's own: a folder that someone else planted, or reached through a
// link, is never read as the mod.
#include "mods/package.h"

#include "mods/package_unpack.h"
#include "mods/package_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace vastrel::mods {
namespace {

namespace fs = std::filesystem;
using testing::sampleMod;
using testing::expectTheArchivesOwnFiles;
using testing::plant;
using testing::zipOf;

TEST(PackageCache, TheCacheAndItsFilesAreForThisUserAloneByTheirModeBits) {
    test::TempFolder temp;
    fs::path const cache = temp.path() / "new" / "cache";
    fs::path const archive = zipOf(sampleMod("onefolder") / "fleet", temp.path() / "fleet.zip");
    expectTheArchivesOwnFiles(archive, cache);
    EXPECT_EQ(fs::status(cache).permissions() & fs::perms::all, fs::perms::owner_all);
    for (auto const& entry : fs::directory_iterator(cache)) {
        fs::perms const expected = entry.is_directory() ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write;
        EXPECT_EQ(fs::status(entry.path()).permissions() & fs::perms::all, expected) << entry.path();
    }
}

TEST(PackageCache, DoesNotUseAFolderOthersMayChange) {
    test::TempFolder temp;
    fs::path const archive = zipOf(sampleMod("onefolder") / "fleet", temp.path() / "fleet.zip");

    // A planted folder that others may write to is replaced.
    fs::path const cache = temp.folder("cache");
    fs::permissions(cache, fs::perms::owner_all);
    fs::path const planted = plant(cache, archive);
    fs::permissions(planted, fs::perms::all);
    expectTheArchivesOwnFiles(archive, cache);
    EXPECT_FALSE(fs::exists(planted / "data" / "patch.toml") &&
                 test::readFile(planted / "mod.toml").find("evil") != std::string::npos);

    // So is one of another user (only root can make one here).
    if (::geteuid() == 0) {
        fs::path const foreignCache = temp.folder("foreign");
        fs::permissions(foreignCache, fs::perms::owner_all);
        fs::path const foreign = plant(foreignCache, archive);
        ASSERT_EQ(::chown(foreign.c_str(), 12345, 12345), 0);
        expectTheArchivesOwnFiles(archive, foreignCache);
    }

    // A cache that others may write to is not shared at all.
    fs::path const open = temp.folder("open");
    plant(open, archive);
    fs::permissions(open, fs::perms::all);
    expectTheArchivesOwnFiles(archive, open);
}

}  // namespace
}  // namespace vastrel::mods
