// Archives listed without unpacking, as the catalog lists them, and
// unpacked only when their mod is used.

#include "mods/catalog.h"
#include "mods/enable.h"
#include "mods/package.h"
#include "mods/package_unpack.h"
#include "package_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

namespace fs = std::filesystem;
using testing::sampleMod;
using testing::zipOf;

// Comparing paths alone gives a readable failure before the whole file entries are compared.
std::vector<std::string> relPaths(Package const& package) {
    std::vector<std::string> paths;
    for (PackageFile const& file : package.files) paths.push_back(file.relPath);
    return paths;
}

// A listed archive says what reading it unpacked says, and writes nothing;
// its files' paths are those the unpacking gives them.
TEST(PackageListing, AnArchiveIsListedAsItsUnpackedFolderReadsWithoutWritingAnything) {
    struct Case {
        std::string label;
        fs::path folder;
        std::string prefix;  // a folder the archive wraps the mod in
    };
    // The wrapped case zips the same kind of folder under a prefix, so the listing has to find the
    // mod below the archive's top.
    std::vector<Case> const cases{
        {"a mod at the archive's top", sampleMod("ordinary"), ""},
        {"a mod in one folder", sampleMod("onefolder") / "fleet", "fleet/"},
        {"a classic mod", sampleMod("classic_data"), ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempFolder temp;
        fs::path const archive = zipOf(c.folder, temp.path() / "mod.zip", c.prefix);
        fs::path const cache = temp.path() / "cache";

        // Listing has to come before reading: once the archive is unpacked in the cache, the same
        // call reports packed as false, as the end of the loop shows.
        auto const listed = listPackage(archive, cache);
        ASSERT_TRUE(listed) << listed.error();
        EXPECT_TRUE(listed.value().packed);
        // The listing may create the cache folder as long as no bytes land in it. The existence
        // test comes first so that a missing folder is not measured.
        EXPECT_TRUE(!fs::exists(cache) || detail::bytesBelow(cache) == 0) << "the listing wrote into the cache";

        auto const read = readPackage(archive, cache);
        ASSERT_TRUE(read) << read.error();
        Package const& unpacked = read.value();
        Package const& package = listed.value();
        EXPECT_FALSE(unpacked.packed);
        // The listing must already name the folder that unpacking will use, although nothing has
        // been written there yet.
        EXPECT_EQ(package.folder, unpacked.folder);
        EXPECT_EQ(relPaths(package), relPaths(unpacked));
        EXPECT_EQ(package.files, unpacked.files);
        EXPECT_EQ(package.identity, unpacked.identity);
        EXPECT_EQ(package.holds, unpacked.holds);
        EXPECT_EQ(package.classic, unpacked.classic);
        EXPECT_EQ(package.manifest.id, unpacked.manifest.id);
        EXPECT_EQ(package.notes, unpacked.notes);

        // Once unpacked, the listing reads the folder as it stands.
        auto const again = listPackage(archive, cache);
        ASSERT_TRUE(again) << again.error();
        // The same call on the same archive now gives the other answer, because the read in
        // between left an unpacked folder in the cache.
        EXPECT_FALSE(again.value().packed);
    }
}

TEST(PackageListing, TheCatalogUnpacksNothingAndEnablingTheModUnpacksIt) {
    test::TempFolder temp;
    fs::path const mods = temp.folder("Mods");
    (void)zipOf(sampleMod("onefolder") / "fleet", mods / "fleet.zip");
    fs::path const cache = temp.path() / "cache";

    Catalog const catalog = scanModsFolder(mods, cache);
    // Fatal on any other count, because the lines below index the first package; the catalog's
    // problems are printed to say why a mod is absent.
    ASSERT_EQ(catalog.packages.size(), 1U) << ::testing::PrintToString(catalog.problems);
    EXPECT_TRUE(catalog.packages[0].packed);
    // The path is filled in, yet nothing exists at it until the mod is enabled.
    EXPECT_FALSE(fs::exists(catalog.packages[0].folder));

    // The mod is asked for by its id, with the same mods folder and cache as the scan, and not by
    // handing over the catalog's package.
    auto const enabled = enableMods(EnableRequest{{"fleet"}, ModFolders{mods, {}}, {}, cache});
    ASSERT_TRUE(enabled) << ::testing::PrintToString(enabled.error());
    ASSERT_EQ(enabled.value().size(), 1U);
    Package const& package = enabled.value()[0];
    EXPECT_FALSE(package.packed);
    // The identity worked out from the packed archive must survive unpacking, or the mod would
    // seem to change by being enabled.
    EXPECT_EQ(package.identity, catalog.packages[0].identity);
    EXPECT_TRUE(fs::exists(package.folder / "data" / "patch.toml"));
}

TEST(PackageListing, AnArchiveChangedAfterItWasListedIsNotUnpackedAsTheListedMod) {
    test::TempFolder temp;
    fs::path const archive = zipOf(sampleMod("onefolder") / "fleet", temp.path() / "fleet.zip");
    // This listing describes the first archive; a different mod is then zipped to the same path,
    // so the listing no longer fits the file.
    auto listed = listPackage(archive, temp.path() / "cache");
    ASSERT_TRUE(listed) << listed.error();
    (void)zipOf(sampleMod("ordinary"), archive);

    // Works on a separate package object, so its packed flag can be checked after the refusal.
    Package package = listed.value();
    auto const unpacked = unpackListed(package);
    ASSERT_FALSE(unpacked);
    EXPECT_EQ(unpacked.error(), archive.string() + ": the archive changed after the mods were listed: open the list again");
    // A refused unpack must leave the package marked as packed, or a caller could take its folder
    // for one that is ready to read.
    EXPECT_TRUE(package.packed);
}

}  // namespace
}  // namespace vastrel::mods
