/*
 * Checks the step from a list of wanted mods to the packages that load, in load order. enableMods
 * resolves paths and ids and either yields the ordered packages or a list of problems, never both;
 * idsOf and problemsOf turn that result into plain texts to compare. enableGameMods does the same
 * for the list a game carries, matching versions and files against the installed copies. The
 * Selection tests cover the list a player edits: which names it takes in, how entries move, what
 * counts as a change, and that enabling leaves the edited order alone.
 */
#include "mods/enable.h"

#include "core/text_encoding.h"
#include "mods/mod_identity.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

fs::path const kSampleMods = fs::path(VASTREL_TEST_DATA) / "mods";

// A mod folder with a manifest; `extra` is appended to it ([requires],
// [load]).
fs::path writeMod(test::TempFolder const& temp, fs::path const& relative, std::string const& id,
                  std::string const& version = "1.0", std::string const& extra = "") {
    temp.write(relative / "mod.toml", "[mod]\nid = \"" + id + "\"\nname = \"" + id + "\"\nversion = \"" + version +
                                          "\"\napi = 1\n" + extra);
    return temp.path() / relative;
}

// A failed result becomes the marker "problems:", which no expected list contains. Without it a
// failure would look the same as a success with no mods.
Texts idsOf(EnabledMods const& enabled) {
    Texts ids;
    if (!enabled) return {"problems:"};
    for (Package const& package : enabled.value()) ids.push_back(package.manifest.id);
    return ids;
}

// Gives an empty list on success, so it can be printed beside a failed comparison of ids without
// asking first which kind of result it is.
Texts problemsOf(EnabledMods const& enabled) { return enabled ? Texts{} : enabled.error(); }

std::string utf8(fs::path const& path) { return core::pathToUtf8(path); }

// One row of the table below. An empty `problems` means that the call must succeed, so a row that
// expects a failure has to list its messages in full.
struct EnableCase {
    char const* name;
    Texts requested;
    Texts ids;       // the load order when it works
    Texts problems;  // else these, with "{mods}" for the mods folder
};

TEST(EnableMods, ByPathOrIdInLoadOrder) {
    test::TempFolder temp;
    fs::path const mods = temp.folder("Mods");
    writeMod(temp, "Mods/alpha", "alpha");
    // Requiring oneself is an error even when the version fits, as 1.0 does here. The next mod
    // names itself under `after`, which is harmless, and so is naming a mod that is not there.
    writeMod(temp, "Mods/self", "self", "1.0", "[requires]\nself = \">=1\"\n");
    writeMod(temp, "Mods/selfish", "selfish", "1.0", "[load]\nafter = [\"selfish\", \"ghost\"]\n");
    writeMod(temp, "Mods/old", "old", "1.5");
    writeMod(temp, "Mods/needy", "needy", "2.0", "[requires]\nold = \">= 2.0\"\n");
    writeMod(temp, "Mods/lonely", "lonely", "1.0", "[requires]\nghost = \"^1\"\n");
    // ca and cb each load after the other. cc needs cc-dep and cc-dep needs ca, so those two are
    // no part of the loop but can never be reached past it.
    writeMod(temp, "Mods/ca", "ca", "1.0", "[load]\nafter = [\"cb\"]\n");
    writeMod(temp, "Mods/cb", "cb", "1.0", "[load]\nafter = [\"ca\"]\n");
    writeMod(temp, "Mods/cc", "cc", "1.0", "[requires]\ncc-dep = \"*\"\n");
    writeMod(temp, "Mods/z", "cc-dep", "1.0", "[requires]\nca = \"*\"\n");
    // A folder beside the request that is a mod of another id.
    writeMod(temp, "base/alpha", "beside");
    // Gives the catalog its one problem, which must then show up under each unknown id: the mod
    // looked for may be the one that could not be read.
    temp.write("Mods/broken/mod.toml", "[mod\n");

    EnableRequest request;
    request.folders.modsFolder = mods;
    // Relative requests start from here. "alpha" therefore finds base/alpha, whose id is "beside",
    // before the catalog is asked for the id alpha, and "../Mods/alpha" leads back to the mods
    // folder.
    request.baseFolder = temp.path() / "base";
    request.cacheFolder = temp.path() / "cache";
    Catalog const catalog = scanModFolders(request.folders, request.cacheFolder);
    // The rows below index the first problem, so the table must not be built without it.
    ASSERT_EQ(catalog.problems.size(), 1U) << ::testing::PrintToString(catalog.problems);
    std::string const folderText = modFoldersText(request.folders);
    std::string const alphaSource = utf8(mods / "alpha");

    // A single bad request fails the whole list: "old" is fine in the "neither" row, yet nothing
    // is enabled. Paths in messages stay as they were put together, with "../" left in. In the
    // cycle row the four stuck mods are named, also cc and cc-dep that merely wait for the loop,
    // while "old" is not.
    EnableCase const cases[] = {
        {"nothing", {}, {}, {}},
        {"a path before an id", {"alpha"}, {"beside"}, {}},
        {"neither", {"Not An Id!", "old"}, {}, {"Not An Id!: no such mod (a folder or .zip, or the id of a mod in the mods "
                                             "folder)"}},
        {"twice", {utf8(mods / "alpha"), "../Mods/alpha"}, {},
         {"mod alpha is enabled twice: " + alphaSource + " and " + utf8(temp.path() / "base" / "../Mods/alpha")}},
        {"by id and by folder", {"old", utf8(mods / "old")}, {},
         {"mod old is enabled twice: " + utf8(mods / "old") + " and " + utf8(mods / "old")}},
        {"unknown ids", {"ghost", "spook"}, {},
         {"no mod 'ghost' in " + folderText, "  " + catalog.problems[0], "no mod 'spook' in " + folderText,
          "  " + catalog.problems[0]}},
        {"out of range", {"needy", "old"}, {}, {"mod needy 2.0 needs mod old >= 2.0, but the one enabled is version 1.5"}},
        {"not enabled", {"lonely"}, {},
         {"mod lonely 1.0 needs mod ghost (^1) (" + (mods / "lonely").generic_string() + "/mod.toml:7), which is not enabled"}},
        {"itself", {"self"}, {}, {"mod self 1.0 requires itself"}},
        {"after itself", {"selfish", "old"}, {"selfish", "old"}, {}},
        {"a cycle", {"ca", "cb", "cc", "cc-dep", "old"}, {},
         {"these mods each require, or load after, another of them, so none can load first: ca, cb, cc, cc-dep"}},
    };
    for (EnableCase const& c : cases) {
        // The folders stay the same for each row; just the requested names change.
        request.requested = c.requested;
        EnabledMods const enabled = enableMods(request);
        if (c.problems.empty()) {
            EXPECT_EQ(idsOf(enabled), c.ids) << c.name << ": " << ::testing::PrintToString(problemsOf(enabled));
        } else {
            EXPECT_EQ(problemsOf(enabled), c.problems) << c.name;
        }
    }
}

// c is asked for first but loads last, so the manifests outrank the order of the request; b and a
// keep theirs. The first request finds the mods as paths under the base folder, the second as ids
// in the mods folder.
TEST(EnableMods, TheSampleLoadsAfterWhatItNames) {
    EnableRequest request;
    request.baseFolder = kSampleMods / "load_order";
    request.requested = {"c", "b", "a"};
    EXPECT_EQ(idsOf(enableMods(request)), (Texts{"b", "a", "c"}));
    // By id through the mods folder the same.
    EnableRequest byId;
    byId.folders.modsFolder = kSampleMods / "load_order";
    byId.requested = {"c", "b", "a"};
    EXPECT_EQ(idsOf(enableMods(byId)), (Texts{"b", "a", "c"}));
}

// Mods that change the game must match the game's list in version and files. For the others the
// list is a mere wish: a different version is taken as it is, and a missing mod is skipped.
TEST(EnableGameMods, MatchesTheGamesListAgainstTheCatalog) {
    test::TempFolder temp;
    writeMod(temp, "user/looks", "looks", "2.0");
    writeMod(temp, "user/rules", "rules", "1.0");
    // The data patch is what makes this mod one that changes the game. "looks" has a manifest and
    // nothing else.
    temp.write("user/rules/data/p.toml", "[demeanors]\nadd = ['Calm']\n");
    writeMod(temp, "program/mods/rules", "rules", "1.0");
    temp.write("program/mods/rules/data/p.toml", "[demeanors]\nadd = ['Calm']\n");
    writeMod(temp, "program/mods/shipped", "shipped", "3.0");
    temp.write("program/mods/shipped/data/p.toml", "[demeanors]\nadd = ['Bold']\n");
    ModFolders const folders{temp.path() / "user", temp.path() / "program" / "mods"};
    fs::path const cache = temp.path() / "cache";

    EXPECT_EQ(idsOf(enableGameMods({}, folders, cache)), Texts{});

    Catalog const catalog = scanModFolders(folders, cache);
    // Taken from the scanned packages, so version and identity match what is on disk. The tests
    // below alter one field at a time.
    ModRef const rules = modRefOf(*findPackage(catalog, "rules"));
    ModRef const shipped = modRefOf(*findPackage(catalog, "shipped"));
    // Were this false, the mismatches further down would be let pass, as they are for "looks".
    ASSERT_TRUE(rules.changesGame);
    // Asks for 1.0 while 2.0 is installed. "gone" is not installed at all. Neither changes the
    // game, so the list still succeeds, with looks, rules and shipped.
    ModRef const looksOld{"looks", "1.0", "00", false};
    ModRef const gone{"gone", "1.0", "00", false};
    std::vector<ModRef> const fine{looksOld, gone, rules, shipped};
    EXPECT_EQ(idsOf(enableGameMods(fine, folders, cache)), (Texts{"looks", "rules", "shipped"}));

    std::string const userCopy = "the copy in " + utf8(folders.modsFolder) +
                                 " (it replaces the one that comes with Vastrel)";
    // The identity still fits here, so the version alone is at fault; the next two keep the
    // version and differ in identity. The message tells these cases apart.
    ModRef otherVersion = rules;
    otherVersion.version = "0.9";
    ModRef otherFiles = rules;
    otherFiles.identity = std::string(32, '0');
    ModRef shippedOther = shipped;
    shippedOther.identity = std::string(32, '1');
    ModRef const missing{"missing", "4.0", "00", true};
    // Problems come in the order of the list and the check goes on after the first. The user's
    // copy of "rules" is named by its folder, since it shadows the bundled one, which would have
    // been another candidate.
    EXPECT_EQ(problemsOf(enableGameMods(std::vector<ModRef>{otherVersion, otherFiles, shippedOther, missing}, folders,
                                        cache)),
              (Texts{"the game uses mod rules 0.9; " + userCopy + " has version 1.0",
                     "the game uses mod rules 1.0, but " + userCopy + " has other files",
                     "the game uses mod shipped 3.0, but the copy that comes with Vastrel has other files",
                     "the game uses mod missing 4.0, which is not in " + modFoldersText(folders)}));
}

TEST(Selection, KeepsThePlayersChoice) {
    test::TempFolder temp;
    // The loop variable is a std::string, as "Mods/" + id would not compile with two plain C
    // strings.
    for (std::string const id : {"a", "b", "c", "d"}) writeMod(temp, "Mods/" + id, id);
    writeMod(temp, "Mods/e", "e", "1.0", "[load]\nafter = [\"d\"]\n");
    // "x" is not in the catalog and the second "b" is a repeat, so b and a remain, in the order
    // given.
    Selection selection(scanModsFolder(temp.path() / "Mods", temp.path() / "cache"), {"b", "x", "a", "b"});
    EXPECT_EQ(selection.chosen(), (Texts{"b", "a"}));
    // An unknown id and one already chosen change nothing; new ones go to the end.
    selection.select("zzz");
    selection.select("a");
    selection.select("c");
    selection.select("e");
    selection.select("d");
    EXPECT_EQ(selection.chosen(), (Texts{"b", "a", "c", "e", "d"}));
    EXPECT_TRUE(selection.isSelected("c"));
    EXPECT_FALSE(selection.isSelected("zzz"));
    // Moves count in places and stop at the ends: c goes from index 2 to 0, not to -8, and 99 puts
    // b last.
    selection.move("c", -10);
    EXPECT_EQ(selection.chosen(), (Texts{"c", "b", "a", "e", "d"}));
    selection.move("b", 99);
    EXPECT_EQ(selection.chosen(), (Texts{"c", "a", "e", "d", "b"}));
    selection.move("a", 1);
    EXPECT_EQ(selection.chosen(), (Texts{"c", "e", "a", "d", "b"}));
    selection.move("nobody", 1);
    selection.move("a", 0);
    EXPECT_EQ(selection.chosen(), (Texts{"c", "e", "a", "d", "b"}));
    // e must load after d, so it is held back until d is placed: c, a, d, e, b. It still goes
    // ahead of b because it stands earlier in the choice. The choice itself keeps the player's
    // order, as the next line checks.
    EXPECT_EQ(idsOf(selection.enable()), (Texts{"c", "a", "d", "e", "b"}));
    EXPECT_EQ(selection.chosen(), (Texts{"c", "e", "a", "d", "b"}));
    selection.deselect("a");
    selection.deselect("zzz");
    EXPECT_EQ(selection.chosen(), (Texts{"c", "e", "d", "b"}));
}

TEST(Selection, FilledFromTheRequestWithMissingModsKeptAndComparedWithTheStart) {
    test::TempFolder temp;
    for (std::string const id : {"a", "c", "d"}) writeMod(temp, "Mods/" + id, id);
    fs::path const mods = temp.path() / "Mods";
    fs::path const cache = temp.path() / "cache";
    Selection selection;
    // The request splits into what the catalog has, without repeats, and what it lacks. initial()
    // keeps the raw list, with the repeat and the missing mod.
    selection.reset(scanModsFolder(mods, cache), {"a", "b", "a"});
    EXPECT_EQ(selection.chosen(), (Texts{"a"}));
    EXPECT_EQ(selection.missing(), (Texts{"b"}));
    EXPECT_EQ(selection.initial(), (Texts{"a", "b", "a"}));
    // A mod that is gone counts as a change until it is taken off the list.
    EXPECT_TRUE(selection.changed());
    selection.removeMissing("b");
    EXPECT_TRUE(selection.missing().empty());
    EXPECT_TRUE(selection.changed());  // a, b, a against a

    // Opened and closed again with nothing touched.
    selection.reset(scanModsFolder(mods, cache), {"a", "c", "d"});
    EXPECT_FALSE(selection.changed());
    // An id that is not in the catalog cannot be toggled on, and moving the first entry up is no
    // move, so neither marks the list as changed.
    selection.toggle("ghost");
    EXPECT_EQ(selection.chosen(), (Texts{"a", "c", "d"}));
    EXPECT_FALSE(selection.changed());
    selection.move("a", -1);
    EXPECT_EQ(selection.chosen(), (Texts{"a", "c", "d"}));
    EXPECT_FALSE(selection.changed());
    selection.move("a", 5);
    EXPECT_EQ(selection.chosen(), (Texts{"c", "d", "a"}));
    EXPECT_TRUE(selection.changed());
    // Back to a, c, d. changed() compares the lists as they are now, so undoing an edit by hand
    // clears it.
    selection.move("a", -2);
    EXPECT_FALSE(selection.changed());
    selection.toggle("c");
    EXPECT_EQ(selection.chosen(), (Texts{"a", "d"}));
    EXPECT_TRUE(selection.changed());
    // Toggled off and on again, c returns at the end and not in its old place. The same mods in
    // another order are a change.
    selection.toggle("c");
    EXPECT_EQ(selection.chosen(), (Texts{"a", "d", "c"}));
    EXPECT_TRUE(selection.changed());

    // Refresh: the window's choice again, compared with the settings' list.
    selection.reset(scanModsFolder(mods, cache), {"a", "d", "c", "b"}, Texts{"a", "d", "c"});
    EXPECT_EQ(selection.chosen(), (Texts{"a", "d", "c"}));
    EXPECT_EQ(selection.missing(), (Texts{"b"}));
    EXPECT_TRUE(selection.changed());
    selection.removeMissing("b");
    EXPECT_FALSE(selection.changed());
}

}  // namespace
}  // namespace vastrel::mods
