/*
 * Checks how folders of mods become a catalog of packages, problems and shadowed mods. The tests
 * write mods into a temporary folder with writeMod or writeZipMod, scan it, and compare the result
 * through idsOf and sourceNames, which keep the catalog's order. The first group scans the
 * player's folder alone, the next the mods that come with the program, with or without a
 * bundled.txt list beside them; a further test scans both together. The last one fills in a
 * Package by hand and checks the texts that describe it.
 */
#include "mods/catalog.h"

#include "core/text_encoding.h"
#include "mods/mod_identity.h"
#include "mods/zip_write.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// The id serves as the name too, so a test has to choose just one string. It goes into the TOML
// unescaped and so must hold no quote or backslash.
std::string manifestText(std::string const& id) {
    return "[mod]\nid = \"" + id + "\"\nname = \"" + id + "\"\nversion = \"1.0\"\napi = 1\n";
}

void writeMod(test::TempFolder const& temp, fs::path const& relative, std::string const& id) {
    temp.write(relative / "mod.toml", manifestText(id));
}

// Packs mod.toml at the root of the archive, not inside a folder of its own. The function returns
// void because ASSERT_TRUE leaves by a plain return; a failed write ends this helper, not the test
// that called it.
void writeZipMod(fs::path const& target, std::string const& id) {
    std::string const text = manifestText(id);
    std::vector<PackedFile> const files{{"mod.toml", std::vector<std::uint8_t>(text.begin(), text.end())}};
    ASSERT_TRUE(writeZip(target, files).ok());
}

std::vector<std::string> idsOf(std::vector<Package> const& packages) {
    std::vector<std::string> ids;
    for (Package const& package : packages) ids.push_back(package.manifest.id);
    return ids;
}

// Takes the last part of the path alone, so expected values need not contain the temporary folder.
// It tells apart packages that share an id, which idsOf cannot.
std::vector<std::string> sourceNames(std::vector<Package> const& packages) {
    std::vector<std::string> names;
    for (Package const& package : packages) names.push_back(core::pathToUtf8(package.source.filename()));
    return names;
}

// The order is case-sensitive: 'Z' (0x5A) sorts before 'a' (0x61), so Zeta.zip comes ahead of
// alpha. The extension is matched without regard to case, as beta.ZIP shows.
TEST(ModsFolder, IsScannedInPathOrder) {
    test::TempFolder temp;
    fs::path const mods = temp.folder("Mods");
    writeMod(temp, "Mods/alpha", "alpha");
    writeZipMod(mods / "Zeta.zip", "zeta");
    writeZipMod(mods / "beta.ZIP", "beta");
    // A folder whose name starts with a dot is passed over although its manifest is good, and so
    // is a stray text file. Neither counts as a problem.
    writeMod(temp, "Mods/.hidden", "hidden");
    temp.write("Mods/notes.txt", "not a mod");
    Catalog const catalog = scanModsFolder(mods, temp.path() / "cache");
    EXPECT_EQ(sourceNames(catalog.packages), (Texts{"Zeta.zip", "alpha", "beta.ZIP"}));
    EXPECT_EQ(idsOf(catalog.packages), (Texts{"zeta", "alpha", "beta"}));
    EXPECT_TRUE(catalog.problems.empty()) << ::testing::PrintToString(catalog.problems);
    EXPECT_TRUE(catalog.shadowed.empty());
    for (Package const& package : catalog.packages) EXPECT_FALSE(package.comesWithProgram);
}

// "one" sorts before "two", so it is the copy that stays, and the clash is reported as a problem.
// The unreadable manifest in "broken" costs that folder alone; the other mods are still found.
TEST(ModsFolder, KeepsTheFirstOfOneId) {
    test::TempFolder temp;
    fs::path const mods = temp.folder("Mods");
    writeMod(temp, "Mods/one", "same");
    writeMod(temp, "Mods/two", "same");
    temp.write("Mods/broken/mod.toml", "[mod\n");
    Catalog const catalog = scanModsFolder(mods, temp.path() / "cache");
    EXPECT_EQ(sourceNames(catalog.packages), (Texts{"one"}));
    ASSERT_EQ(catalog.problems.size(), 2U) << ::testing::PrintToString(catalog.problems);
    EXPECT_NE(catalog.problems[0].find("broken"), std::string::npos) << catalog.problems[0];
    EXPECT_EQ(catalog.problems[1], core::pathToUtf8(mods / "one") + " and " + core::pathToUtf8(mods / "two") +
                                       " are both mod same: the first is used");
}

// An empty path, a missing folder and a path that is a file give an empty result, not an error.
// The text for empty folders ends in a space because the path after it is empty.
TEST(ModsFolder, WithoutAFolderThereIsNothing) {
    test::TempFolder temp;
    temp.write("file", "x");
    EXPECT_TRUE(scanModsFolder({}, {}).packages.empty());
    EXPECT_TRUE(scanModsFolder(temp.path() / "missing", {}).problems.empty());
    EXPECT_TRUE(scanModsFolder(temp.path() / "file", {}).packages.empty());
    Catalog const none = scanModFolders({}, temp.path() / "cache");
    EXPECT_TRUE(none.packages.empty());
    EXPECT_TRUE(none.problems.empty());
    EXPECT_EQ(modFoldersText({}), "the mods folder ");
}

TEST(BundledMods, TheListNamesFoldersBesideIt) {
    test::TempFolder temp;
    // Covers a comment line, a comment after a name, spaces around a name, CRLF line ends and
    // lines that hold nothing but white space. The reader passes "../x/y" through as it stands;
    // judging names is left to scanBundledMods.
    fs::path const list = temp.write("list.txt", "# the mods we ship\n  gamma   # the big one\r\n\n../x/y\n\t\r\n");
    EXPECT_EQ(readBundledList(list), (Texts{"gamma", "../x/y"}));
    EXPECT_TRUE(readBundledList(temp.path() / "missing.txt").empty());

    fs::path const bundled = temp.folder("program/mods");
    writeMod(temp, "program/mods/gamma", "gamma");
    // A good mod in the same folder, left out of the list. Once bundled.txt exists it decides what
    // is loaded, so this one must not appear in the catalog.
    writeMod(temp, "program/mods/unlisted", "unlisted");
    writeMod(temp, "outside", "outside");
    // Names with a separator, a drive prefix or ".." are refused with one problem each, in list
    // order, while gamma from the same list still loads.
    temp.write("program/mods/bundled.txt", "# the mods we ship\n  gamma   # the big one\n../outside\na/b\nC:x\n..\n");
    Catalog const catalog = scanBundledMods(bundled, temp.path() / "cache");
    EXPECT_EQ(idsOf(catalog.packages), (Texts{"gamma"}));
    // Stops the test here when nothing was found, since the next line indexes the first package.
    ASSERT_FALSE(catalog.packages.empty());
    EXPECT_TRUE(catalog.packages[0].comesWithProgram);
    std::string const where = core::pathToUtf8(bundled / "bundled.txt");
    EXPECT_EQ(catalog.problems, (Texts{where + ": '../outside' is not the name of a folder beside it",
                                       where + ": 'a/b' is not the name of a folder beside it",
                                       where + ": 'C:x' is not the name of a folder beside it",
                                       where + ": '..' is not the name of a folder beside it"}));
}

TEST(BundledMods, AListTooLargeToReadIsAProblemNotAQuietEmptyList) {
    test::TempFolder temp;
    fs::path const bundled = temp.folder("program/mods");
    writeMod(temp, "program/mods/gamma", "gamma");
    // The list is 6 + 1048576 + 1 bytes long, just past 1 MiB. Its first line names a mod that
    // exists, so an empty catalog shows that no part of the list was used, and that the folder was
    // not scanned in its place.
    temp.write("program/mods/bundled.txt", "gamma\n" + std::string((std::size_t{1} << 20) + 1, '#'));
    Catalog const catalog = scanBundledMods(bundled, temp.path() / "cache");
    EXPECT_TRUE(catalog.packages.empty());
    ASSERT_EQ(catalog.problems.size(), 1U);
    std::string const where = core::pathToUtf8(bundled / "bundled.txt");
    // Compares just the start of the message, the list's path and ": " (hence the + 2), and leaves
    // the wording after it open.
    EXPECT_EQ(catalog.problems[0].substr(0, where.size() + 2), where + ": ") << catalog.problems[0];
}

TEST(BundledMods, WithoutAListTheFolderIsScanned) {
    test::TempFolder temp;
    fs::path const bundled = temp.folder("program/mods");
    writeMod(temp, "program/mods/b", "b");
    writeMod(temp, "program/mods/a", "a");
    Catalog const catalog = scanBundledMods(bundled, temp.path() / "cache");
    EXPECT_EQ(idsOf(catalog.packages), (Texts{"a", "b"}));
    for (Package const& package : catalog.packages) EXPECT_TRUE(package.comesWithProgram);
    // bundledModsFolder gives an empty path when there is no such folder, whereas modsFolder names
    // "Mods" even though this test never creates it.
    EXPECT_EQ(bundledModsFolder(temp.path() / "program"), bundled);
    EXPECT_EQ(bundledModsFolder(temp.path() / "nowhere"), fs::path());
    EXPECT_EQ(bundledModsFolder({}), fs::path());
    EXPECT_EQ(modsFolder(temp.path()), temp.path() / "Mods");
}

// The player's mods come first in path order, then the bundled ones whose ids are still free. The
// bundled copy of "shared" moves to the shadowed list and raises no problem, unlike two mods of
// one id within a single folder.
TEST(ModFolders, AUserModShadowsABundledOne) {
    test::TempFolder temp;
    writeMod(temp, "user/shared", "shared");
    writeMod(temp, "user/mine", "mine");
    writeMod(temp, "program/mods/shared", "shared");
    writeMod(temp, "program/mods/extra", "extra");
    ModFolders const folders{temp.path() / "user", temp.path() / "program" / "mods"};
    Catalog const catalog = scanModFolders(folders, temp.path() / "cache");
    EXPECT_EQ(idsOf(catalog.packages), (Texts{"mine", "shared", "extra"}));
    EXPECT_EQ(idsOf(catalog.shadowed), (Texts{"shared"}));
    EXPECT_TRUE(catalog.problems.empty()) << ::testing::PrintToString(catalog.problems);
    // Guards the dereferences below, as findPackage returns null for an id that the catalog lacks.
    ASSERT_NE(findPackage(catalog, "shared"), nullptr);
    EXPECT_FALSE(findPackage(catalog, "shared")->comesWithProgram);
    EXPECT_TRUE(findPackage(catalog, "extra")->comesWithProgram);
    EXPECT_TRUE(catalog.shadowed[0].comesWithProgram);
    EXPECT_EQ(findPackage(catalog, "none"), nullptr);
    EXPECT_EQ(modFoldersText(folders), "the mods folder " + core::pathToUtf8(folders.modsFolder) +
                                           " or the mods that come with Vastrel (" +
                                           core::pathToUtf8(folders.bundledFolder) + ")");
}

TEST(ModTexts, SayWhatAModIs) {
    Package package;
    package.manifest.id = "fleet";
    package.manifest.version.text = "2.1";
    EXPECT_EQ(idAndVersion(package), "fleet 2.1");
    EXPECT_EQ(contentsText(package), "nothing");
    package.holds = kHoldsInterface;
    std::string const interfaceOnly = contentsText(package);
    // Interface files alone do not count as changing the game; with data and text set below, the
    // same function adds that phrase.
    EXPECT_EQ(interfaceOnly.find("changes the game"), std::string::npos);
    package.holds = kHoldsData | kHoldsText;
    package.classic = true;
    EXPECT_EQ(contentsText(package), holdsText(kHoldsData | kHoldsText) + "; changes the game; a classic mod");
}

}  // namespace
}  // namespace vastrel::mods
