/*
 * Runs readPackage on mod folders and on .zip archives and compares the resulting Package, or the
 * exact error text, with what the sample mods should give. Tests that alter a mod first copy it
 * into a TempFolder, so the shared samples stay as they are. Successful reads go through
 * readOrFail, while refusals call readPackage directly because the error is the result under test.
 * An archive is unpacked into the cache folder passed in, and the reuse test needs the same cache
 * path for each of its reads. Lists are compared whole, so the order and wording of notes and
 * paths count.
 */
#include "mods/package.h"

#include "mods/mod_identity.h"
#include "mods/package_unpack.h"
#include "mods/zip_archive.h"
#include "package_support.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

namespace fs = std::filesystem;
using testing::copyOf;
using testing::sampleMod;
using testing::zipOf;

// A failed read is recorded with its error but does not stop the test: the caller goes on with an
// empty Package, so later expectations can fail as a consequence. The empty default cache is used
// for folders; the archive tests name one.
Package readOrFail(fs::path const& source, fs::path const& cache = {}) {
    auto read = readPackage(source, cache);
    EXPECT_TRUE(read) << (read ? "" : read.error());
    return read ? std::move(read).value() : Package{};
}

// Keeps the order of package.files, so a comparison checks the order as well as the names.
std::vector<std::string> relPaths(Package const& package) {
    std::vector<std::string> paths;
    for (PackageFile const& file : package.files) paths.push_back(file.relPath);
    return paths;
}

TEST(Package, ReadsAnOrdinaryModFolder) {
    fs::path const folder = sampleMod("ordinary");
    Package const package = readOrFail(folder);
    EXPECT_EQ(package.source, folder);
    EXPECT_EQ(package.folder, folder);
    EXPECT_FALSE(package.classic);
    EXPECT_FALSE(package.fromArchive);
    EXPECT_FALSE(package.comesWithProgram);
    EXPECT_EQ(package.manifest.id, "ordinary");
    // The order is by byte value, capitals before small letters: README.txt precedes ai/, and
    // data/Components.txt precedes data/ai/. A file that is ignored stays in this list; it only
    // gains a note.
    EXPECT_EQ(relPaths(package),
              (std::vector<std::string>{"README.txt", "ai/player.py", "assets/data/Components.txt",
                                        "assets/pictures/ship.bmp", "data/Components.txt", "data/ai/FOO_AI_1.txt",
                                        "data/extra.py", "data/patch.toml", "data/readme.md", "mod.toml",
                                        "scripts/rules.py", "text/en.toml", "ui/panel.toml"}));
    EXPECT_EQ(package.files[0].size, 9U);
    EXPECT_EQ(package.files[0].path, folder / "README.txt");
    // 63 is 1 + 2 + 4 + 8 + 16 + 32, so six flags are set, one for each of the six words holdsText
    // gives below.
    EXPECT_EQ(package.holds, 63U);
    EXPECT_EQ(holdsText(package.holds), "assets, data, AI, rules, interface, text");
    EXPECT_EQ(package.notes,
              (std::vector<std::string>{
                  "assets/data/Components.txt: game files are read from data/, not assets/ (they change the game): "
                  "this one is ignored",
                  "data/readme.md: not something data/ holds (patches, data files, AI tables, race files, design "
                  "names): ignored"}));
    // Only the form is fixed here, 32 lowercase hex digits, because the value changes with the
    // contents of the sample's files.
    EXPECT_EQ(package.identity.size(), 32U);
    EXPECT_EQ(package.identity.find_first_not_of("0123456789abcdef"), std::string::npos);

    // The first name of each entry differs from the path in the mod: data/Components.txt becomes
    // Data/Components.txt, and data/ai/FOO_AI_1.txt loses its data/ part. The ignored copy under
    // assets/data/ must not appear.
    EXPECT_EQ(gameFiles(package), (std::vector<PackageGameFile>{
                                      {"Data/Components.txt", "data/Components.txt", folder / "data/Components.txt"},
                                      {"ai/FOO_AI_1.txt", "data/ai/FOO_AI_1.txt", folder / "data/ai/FOO_AI_1.txt"}}));
    std::vector<std::string> patches;
    for (PackageFile const* file : patchFiles(package)) patches.push_back(file->relPath);
    // A .py file directly in data/ counts as a patch just like a .toml one, while ai/player.py and
    // scripts/rules.py do not.
    EXPECT_EQ(patches, (std::vector<std::string>{"data/extra.py", "data/patch.toml"}));
    EXPECT_EQ(assetsFolder(package), folder / "assets");
    // The lookup ignores the case of letters but returns the entry with its path as stored; a name
    // that is not found gives null.
    ASSERT_NE(package.findFile("MOD.TOML"), nullptr);
    EXPECT_EQ(package.findFile("DATA/PATCH.TOML")->relPath, "data/patch.toml");
    EXPECT_EQ(package.findFile("data\\patch.toml"), nullptr) << "no separators are normalised";
}

TEST(Package, SkipsHiddenFilesAndNeverFollowsLinks) {
    test::TempFolder temp;
    fs::path const folder = copyOf(sampleMod("onefolder") / "fleet", temp.path() / "fleet");
    // These three files are skipped without a note, unlike the links below. __pycache__ is left
    // out too, though its name has no leading dot.
    test::writeFile(folder / ".git" / "config", "x");
    test::writeFile(folder / ".DS_Store", "x");
    test::writeFile(folder / "scripts" / "__pycache__" / "rules.pyc", "x");
    test::writeFile(temp.path() / "outside" / "secret.txt", "secret");
    // Stands before the first link is made, since creating one can fail on a system or for a user
    // without the right to do so.
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    fs::create_symlink(temp.path() / "outside" / "secret.txt", folder / "data" / "secret.txt");
    fs::create_directory_symlink(temp.path() / "outside", folder / "ai");
    Package const package = readOrFail(folder);
    // The linked folder gives one note under its own name, and the secret.txt that could be
    // reached through it is not listed.
    EXPECT_EQ(relPaths(package), (std::vector<std::string>{"data/patch.toml", "mod.toml"}));
    EXPECT_EQ(package.notes, (std::vector<std::string>{"ai: a link, not a file of the mod: not read",
                                                       "data/secret.txt: a link, not a file of the mod: not read"}));
}

TEST(Package, ReadsClassicMods) {
    test::TempFolder temp;
    Package const named = readOrFail(temp.folder("My Mod (2)"));
    EXPECT_TRUE(named.classic);
    // Letters become small and every other character except the digit becomes '-': the space, then
    // space and '(' as two dashes, then ')' as the last one. The display name keeps the original
    // text.
    EXPECT_EQ(named.manifest.id, "classic.my-mod--2-");
    EXPECT_EQ(named.manifest.name, "My Mod (2)");
    EXPECT_EQ(named.manifest.version.text, "0");
    EXPECT_EQ(named.manifest.api, 1);
    EXPECT_EQ(named.manifest.description, "A classic mod (no mod.toml)");
    EXPECT_TRUE(named.files.empty());
    EXPECT_EQ(named.holds, 0U);

    // The id stops at the dot, so ".Ships" is dropped as a file extension would be.
    EXPECT_EQ(readOrFail(temp.folder("Big.Ships")).manifest.id, "classic.big");
    // The accented letter is two bytes in UTF-8, and each byte turns into its own '-'.
    EXPECT_EQ(readOrFail(temp.folder(core::pathFromUtf8("Caf\xc3\xa9"))).manifest.id, "classic.caf--");
    // The limit covers the whole id: 8 characters of "classic." leave room for 56 of the 80
    // letters.
    EXPECT_EQ(readOrFail(temp.folder(std::string(80, 'x'))).manifest.id.size(), 64U);

    fs::path const flat = sampleMod("classic_flat");
    Package const flatMod = readOrFail(flat);
    EXPECT_TRUE(flatMod.classic);
    // Without a data folder the mod's own top folder serves as both data and assets, so both flags
    // are set and assetsFolder gives the folder itself.
    EXPECT_EQ(flatMod.holds, kHoldsData | kHoldsAssets);
    EXPECT_EQ(gameFiles(flatMod),
              (std::vector<PackageGameFile>{{"Data/Components.txt", "Components.txt", flat / "Components.txt"}}));
    EXPECT_TRUE(patchFiles(flatMod).empty());
    EXPECT_EQ(assetsFolder(flatMod), flat);

    fs::path const withData = sampleMod("classic_data");
    Package const dataMod = readOrFail(withData);
    EXPECT_EQ(dataMod.holds, kHoldsData);
    // A data folder that exists keeps its own spelling in the first name, "data/", where the flat
    // mod above gets "Data/".
    EXPECT_EQ(gameFiles(dataMod), (std::vector<PackageGameFile>{{"data/Components.txt", "data/Components.txt",
                                                                 withData / "data/Components.txt"}}))
        << "a top-level Components.txt beside a data folder is no game file";
}

TEST(Package, RefusesWhatIsNoMod) {
    test::TempFolder temp;
    // The ending decides: ".zip" in the middle of a name does not make an archive.
    fs::path const text = temp.write("fleet.zip.txt", "x");
    EXPECT_EQ(readPackage(text, temp.path()).error(), core::pathToUtf8(text) + ": not a mod (a folder or a .zip)");
    fs::path const missing = temp.path() / "missing";
    EXPECT_EQ(readPackage(missing, temp.path()).error(),
              core::pathToUtf8(missing) + ": not a mod (a folder or a .zip)");

    fs::path const broken = copyOf(sampleMod("onefolder") / "fleet", temp.path() / "broken");
    test::writeFile(broken / "mod.toml", "[mod]\nid = \"Bad\"\n");
    // The mod's place as the reader names it: '/'-separated on every system,
    // like the names inside an archive.
    std::string label = core::pathToUtf8(broken) + "/mod.toml";
    std::replace(label.begin(), label.end(), '\\', '/');
    EXPECT_EQ(readPackage(broken, temp.path()).error(),
              label + ":1: id 'Bad' may hold only lowercase letters, digits, '.', '-' and '_' (at most 64)\n" + label +
                  ":1: [mod] needs a name\n" + label + ":1: [mod] needs a version, such as version = \"1.0.0\"\n" +
                  label + ":1: [mod] needs the SDK interface version it was written for, such as api = 1");
}

TEST(Package, FindsTheManifestWhateverItsCase) {
    test::TempFolder temp;
    fs::path const folder = temp.folder("upper");
    // If the spelling were missed on a case-sensitive file system, the folder would pass for a
    // classic mod and get a "classic." id, so both are checked.
    test::writeFile(folder / "MOD.TOML", "[mod]\nid = \"upper\"\nname = \"U\"\nversion = \"1\"\napi = 1\n");
    Package const package = readOrFail(folder);
    EXPECT_FALSE(package.classic);
    EXPECT_EQ(package.manifest.id, "upper");
}

TEST(Package, ComparesTheIdentityItWasPackedWith) {
    test::TempFolder temp;
    fs::path const folder = copyOf(sampleMod("onefolder") / "fleet", temp.path() / "fleet");
    // Taken before any mod.identity exists, as the value the later reads must still give.
    std::string const identity = readOrFail(folder).identity;

    // A file without an identity key still gives the note, with "unknown" in place of the packed
    // value.
    test::writeFile(folder / "mod.identity", "# no key here\n");
    EXPECT_EQ(readOrFail(folder).notes,
              (std::vector<std::string>{"mod.identity: the files differ from those it was packed with (identity "
                                        "unknown when packed, " +
                                        identity + " now)"}));
    // The packed value is repeated in the note as written, even when it is not 32 digits long.
    test::writeFile(folder / "mod.identity", "identity = \"00\"\nid = \"fleet\"\n");
    EXPECT_EQ(readOrFail(folder).notes,
              (std::vector<std::string>{"mod.identity: the files differ from those it was packed with (identity "
                                        "00 when packed, " +
                                        identity + " now)"}));
    // This read still sees the wrong mod.identity, yet its identity can be written out as the
    // right one because that file is not counted.
    Package right = readOrFail(folder);
    test::writeFile(folder / "mod.identity", identityText(right));
    right = readOrFail(folder);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(right.notes.empty()) << right.notes.front();
    EXPECT_EQ(right.identity, identity) << "mod.identity never counts";
    test::writeFile(folder / "data" / "patch.toml", "[vehicle_sizes]\n# changed\n");
    Package const changed = readOrFail(folder);
    ASSERT_EQ(changed.notes.size(), 1U);
    EXPECT_NE(changed.notes[0].find("(identity " + identity + " when packed, " + changed.identity + " now)"),
              std::string::npos);
}

TEST(Package, ReadsAFileTextByteForByte) {
    test::TempFolder temp;
    // The length is given because the text holds a zero byte: without it the string would end
    // after "b", at 4 bytes instead of 8.
    std::string const bytes("a\r\nb\0c\r\xff", 8);
    EXPECT_EQ(readFileText(temp.write("ui/x.toml", bytes)), bytes);
    // A missing file and a folder both read as empty text, so the result alone does not tell them
    // from an empty file. The ui folder exists here because the write above made it.
    EXPECT_EQ(readFileText(temp.path() / "missing.toml"), "");
    EXPECT_EQ(readFileText(temp.path() / "ui"), "");
}

TEST(PackageArchive, ReadsAnArchiveThroughTheCache) {
    test::TempFolder temp;
    fs::path const cache = temp.path() / "cache";
    // The ending is in capitals to show that its case does not matter.
    fs::path const archive = zipOf(sampleMod("ordinary"), temp.path() / "Ordinary Mod.ZIP");
    Package const package = readOrFail(archive, cache);
    EXPECT_TRUE(package.fromArchive);
    EXPECT_EQ(package.source, archive);
    EXPECT_EQ(package.folder.parent_path(), cache);
    // rfind from position 0 tests for a prefix: the folder starts with the archive's name in small
    // letters, its space kept, and a dash.
    EXPECT_EQ(core::pathToUtf8(package.folder.filename()).rfind("ordinary mod-", 0), 0U);
    EXPECT_EQ(package.manifest.id, "ordinary");
    EXPECT_EQ(package.identity, readOrFail(sampleMod("ordinary")).identity) << "packing keeps the identity";
    EXPECT_EQ(relPaths(package), relPaths(readOrFail(sampleMod("ordinary"))));
    EXPECT_EQ(test::readFile(package.folder / ".unpacked"), "Ordinary Mod.ZIP\n");

    // Reused as it stands, until its marker goes.
    test::writeFile(package.folder / "left-behind.txt", "x");
    // The added file is still there, which shows that a folder with its marker is not unpacked
    // again.
    EXPECT_NE(readOrFail(archive, cache).findFile("left-behind.txt"), nullptr);
    // Without the marker the folder counts as not unpacked, so the next read clears it and fills
    // it afresh. The path stays the same because the archive's name and bytes did.
    fs::remove(package.folder / ".unpacked");
    Package const again = readOrFail(archive, cache);
    EXPECT_EQ(again.findFile("left-behind.txt"), nullptr);
    EXPECT_EQ(again.folder, package.folder);
    EXPECT_TRUE(fs::exists(again.folder / ".unpacked"));

    // A broken manifest is named inside the archive.
    std::vector<PackedFile> const bad{{"mod.toml", {'x'}}};
    fs::path const badArchive = temp.path() / "bad.zip";
    ASSERT_TRUE(writeZip(badArchive, bad));
    std::string const error = readPackage(badArchive, cache).error();
    // The archive's path and the name inside it, in one kind of separator.
    std::string label = core::pathToUtf8(badArchive) + "/mod.toml:1: ";
    std::replace(label.begin(), label.end(), '\\', '/');
    // Only the start is compared, as the rest is the TOML reader's own message.
    EXPECT_EQ(error.rfind(label, 0), 0U) << error;
}

TEST(PackageArchive, ReadsAModWrappedInOneFolderFromInsideIt) {
    test::TempFolder temp;
    fs::path const archive = zipOf(sampleMod("onefolder"), temp.path() / "fleet.zip");
    Package const package = readOrFail(archive, temp.path() / "cache");
    // The archive's entries all lie under fleet/, so the package's folder is that inner one and
    // the paths below carry no "fleet/".
    EXPECT_EQ(package.folder.filename(), "fleet");
    EXPECT_EQ(relPaths(package), (std::vector<std::string>{"data/patch.toml", "mod.toml"}));
    EXPECT_EQ(package.manifest.id, "fleet");
}

TEST(PackageArchive, RefusesABadArchiveAndLeavesNoFolder) {
    test::TempFolder temp;
    fs::path const cache = temp.path() / "cache";
    fs::path const text = temp.write("text.zip", "not an archive");
    EXPECT_EQ(readPackage(text, cache).error(), core::pathToUtf8(text) + ": not a zip archive (Not a zip archive)");
    // The iterator throws on a missing folder, so the cache itself must exist after the refusal,
    // and each entry found in it counts as a failure.
    for (auto const& entry : fs::directory_iterator(cache)) ADD_FAILURE() << entry.path();
}

TEST(PackageArchive, BoundsTheArchiveSize) {
    test::TempFolder temp;
    fs::path const cache = temp.path() / "cache";
    // Sparse files: the size costs nothing on disk.
    fs::path const over = temp.write("over.zip", "");
    // One byte over the limit is refused for its size, before the contents are judged.
    fs::resize_file(over, kMaxZipFileBytes + 1);
    EXPECT_EQ(readPackage(over, cache).error(), core::pathToUtf8(over) + ": the archive is too large");
    fs::path const exact = temp.write("exact.zip", "");
    // The file is all zeros, so at exactly the limit it passes the size check and fails as no
    // archive. The different message shows which check answered.
    fs::resize_file(exact, kMaxZipFileBytes);
    EXPECT_EQ(readPackage(exact, cache).error(), core::pathToUtf8(exact) + ": not a zip archive (Not a zip archive)")
        << "exactly 1 GiB is read and hashed";
}

TEST(PackageArchive, NamesTheUnpackFolderByStemAndBytes) {
    std::vector<std::uint8_t> const bytes{1, 2, 3};
    // The name comes from the path's text and the bytes passed in, so no such archive has to
    // exist.
    std::string const name = detail::unpackFolderName("mods/Fleet.zip", bytes);
    EXPECT_EQ(name.rfind("fleet-", 0), 0U);
    // 6 is the length of "fleet-", and 16 characters derived from the bytes follow it.
    EXPECT_EQ(name.size(), 6U + 16U);
    EXPECT_NE(detail::unpackFolderName("mods/Fleet.zip", {1, 2, 4}), name) << "other bytes, another folder";
    // Cut at 40 bytes, never inside a character.
    std::string const stem39 = std::string(39, 'a');
    // The accented letter fills bytes 40 and 41, so a cut at 40 would split it. The stem ends at
    // 39 instead, and the dash comes next.
    EXPECT_EQ(detail::unpackFolderName(stem39 + "\xc3\xa9xyz.zip", bytes).substr(0, 40), stem39 + "-");
    // The two stems differ only after byte 40, so with equal bytes both archives get the same
    // name.
    EXPECT_EQ(detail::unpackFolderName(std::string(40, 'a') + "tail-one.zip", bytes),
              detail::unpackFolderName(std::string(40, 'a') + "tail-two.zip", bytes));
}

}  // namespace
}  // namespace vastrel::mods
