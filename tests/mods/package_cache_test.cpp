// The mod cache is trusted only when it and the unpack folder are this
// user's own: a folder that someone else planted, or reached through a
// link, is never read as the mod.
#include "mods/package.h"

#include "core/private_folder.h"

#include "mods/package_unpack.h"
#include "package_support.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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

TEST(PackageCache, MakesTheCacheForThisUserAlone) {
    test::TempFolder temp;
    fs::path const cache = temp.path() / "new" / "cache";
    fs::path const archive = zipOf(sampleMod("onefolder") / "fleet", temp.path() / "fleet.zip");
    expectTheArchivesOwnFiles(archive, cache);
    // The system's own test of a folder only this user may change (mode
    // bits on POSIX systems, the folder's owner and access list on Windows).
    EXPECT_TRUE(core::isPrivateFolder(cache));
    for (auto const& entry : fs::directory_iterator(cache)) {
        if (entry.is_directory()) {
            EXPECT_TRUE(core::isPrivateFolder(entry.path())) << entry.path();
        }
    }
}

TEST(PackageCache, DoesNotUseAFolderPlantedUnderALinkedCache) {
    test::TempFolder temp;
    fs::path const archive = zipOf(sampleMod("onefolder") / "fleet", temp.path() / "fleet.zip");
    fs::path const real = temp.folder("elsewhere");
    fs::path const planted = plant(real, archive);
    fs::path const cache = temp.path() / "cache";
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    fs::create_directory_symlink(real, cache);
    expectTheArchivesOwnFiles(archive, cache);
    auto const read = readPackage(archive, cache);
    ASSERT_TRUE(read);
    EXPECT_NE(read.value().folder, cache / planted.filename());
    ASSERT_FALSE(read.value().notes.empty());
    EXPECT_NE(read.value().notes[0].find("is not this user's own (or is a link)"), std::string::npos);
}

TEST(PackageCache, TwoReadersOfOneNewArchiveBothGetTheWholeFolder) {
    test::TempFolder temp;
    fs::path const archive = zipOf(sampleMod("ordinary"), temp.path() / "ordinary.zip");
    fs::path const cache = temp.path() / "cache";
    for (int round = 0; round < 5; ++round) {
        fs::remove_all(cache);
        std::vector<std::string> identities(2);
        std::vector<std::size_t> counts(2);
        std::vector<std::thread> readers;
        for (int i = 0; i < 2; ++i) {
            readers.emplace_back([&, i] {
                auto const read = readPackage(archive, cache);
                if (!read) return;
                identities[i] = read.value().identity;
                counts[i] = read.value().files.size();
            });
        }
        for (std::thread& reader : readers) reader.join();
        EXPECT_EQ(counts, (std::vector<std::size_t>{13, 13}));
        EXPECT_EQ(identities[0], identities[1]);
        EXPECT_FALSE(identities[0].empty());
        // No half-done folder is left behind.
        std::size_t folders = 0;
        for (auto const& entry : fs::directory_iterator(cache)) {
            if (!entry.is_directory()) continue;  // the readers' lock file
            ++folders;
            EXPECT_TRUE(fs::exists(entry.path() / ".unpacked")) << entry.path();
        }
        EXPECT_EQ(folders, 1U);
    }
}

}  // namespace
}  // namespace vastrel::mods
