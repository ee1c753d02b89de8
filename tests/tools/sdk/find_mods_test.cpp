// Finding mods by folder, .zip or id over the mods folder and the mods that
// come with the program, with what they require, in a user folder of the
// test's own.

#include "tools/sdk/dispatch.h"
#include "tools/sdk/find_mods.h"

#include "core/executable.h"
#include "core/text_encoding.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::ScopedVariable;
using test::TempFolder;

// Builds the smallest mod.toml these tests need. The id doubles as the name and the version is
// fixed at 1.0, so a requirement of ">=1.0" is met by every mod written this way. The id goes in
// unescaped, so it must hold no quote or backslash.
std::string manifest(std::string_view id, std::string_view requirements = "") {
    std::string text = "[mod]\nid = \"" + std::string(id) + "\"\nname = \"" + std::string(id) +
                       "\"\nversion = \"1.0\"\napi = 1\n";
    // The requirements are ready TOML lines, quotes included, such as base = ">=1.0", and several
    // are joined with a newline. Without any, the [requires] table is left out rather than written
    // empty.
    if (!requirements.empty()) text += "\n[requires]\n" + std::string(requirements) + "\n";
    return text;
}

// Gives each test its own mods folder and its own user folder, so that nothing installed for
// whoever runs the tests can be found. The members are made in the order they are declared: temp
// has to stay first, because the others make their folders in it.
class FindMods : public ::testing::Test {
protected:
    TempFolder temp;
    ScopedVariable user{"VASTREL_USER_DIR", temp.folder("user").string()};
    fs::path mods = temp.folder("mods");

    // The first argument is the folder that holds mods, and the mod gets a folder in it named like
    // its id: addMod(mods, "base") writes mods/base/mod.toml. Tests also pass folders not made
    // yet, such as work, and rely on writeFile to make them.
    void addMod(fs::path const& folder, std::string_view id, std::string_view requirements = "") const {
        test::writeFile(folder / id / "mod.toml", manifest(id, requirements));
    }
    // Keeps the order and any duplicates, so comparing the result checks the load order and that
    // each mod comes once, as well as which mods are there.
    std::vector<std::string> ids(std::vector<mods::Package> const& packages) const {
        std::vector<std::string> out;
        for (mods::Package const& package : packages) out.push_back(package.manifest.id);
        return out;
    }
};

// The program's own mods lie beside it, so this one test puts a mods
// folder next to the test program and takes it away again.
TEST_F(FindMods, BundledModsAndTheSwitchThatLeavesThemOut) {
    fs::path const bundled = core::executablePath() / "mods";
    // Has to come before removeAfter exists: a folder this test did not make is reported and left
    // alone, not deleted.
    ASSERT_FALSE(fs::exists(bundled)) << "left over from an earlier run: " << bundled;
    // The folder lies outside temp, so it needs its own removal. A destructor does it because a
    // failed ASSERT returns from the test early, and a plain call at the end would then be
    // skipped.
    struct Remove {
        fs::path path;
        ~Remove() { fs::remove_all(path); }
    } const removeAfter{bundled};
    addMod(bundled, "shipped");
    // The same id in both places shows which one wins; comesWithProgram is what tells them apart.
    addMod(bundled, "both");
    addMod(mods, "both");

    // The switch is set back to true further down, which restores it only if it was true to begin
    // with.
    ASSERT_TRUE(bundledModsEnabled);
    PackageResult const shipped = findMod("shipped", mods.string());
    ASSERT_TRUE(shipped) << shipped.error();
    EXPECT_TRUE(shipped.value().comesWithProgram);
    PackageResult const both = findMod("both", mods.string());
    ASSERT_TRUE(both) << both.error();
    EXPECT_FALSE(both.value().comesWithProgram) << "the mods folder's mod wins";

    // With the bundled mods in play, the message names both places that were searched.
    PackageResult const missing = findMod("nowhere", mods.string());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "no mod 'nowhere' in the mods folder " + mods.string() +
                                   " or the mods that come with Vastrel (" +
                                   mods::bundledModsFolder(bundled.parent_path()).string() + ")");

    // The switch is shared by the whole test program. It goes back on right after the one call,
    // ahead of the ASSERT, so that a failure here cannot leave it off for the tests that follow.
    bundledModsEnabled = false;
    PackageResult const without = findMod("shipped", mods.string());
    bundledModsEnabled = true;
    ASSERT_FALSE(without);
    EXPECT_EQ(without.error(), "no mod 'shipped' in the mods folder " + mods.string());
}

TEST_F(FindMods, NamesThatAreNoIdsAreNeverLookedUp) {
    addMod(mods, "real");
    // A blank, a capital and a slash each keep a name from being an id. "Real" differs from the
    // existing mod only in case, so a lookup would find it on a file system that ignores case. The
    // message is the one for paths and does not mention the mods folder.
    for (std::string const name : {"My Mod", "Real", "missing/folder"}) {
        PackageResult const found = findMod(name, mods.string());
        ASSERT_FALSE(found) << name;
        EXPECT_EQ(found.error(), name + ": no such mod folder or .zip");
    }
    // Something that exists but is no mod is the package loader's to say.
    fs::path const file = temp.write("notes.txt", "hello");
    PackageResult const notMod = findMod(file.string(), mods.string());
    ASSERT_FALSE(notMod);
    EXPECT_EQ(notMod.error().find("no such mod folder"), std::string::npos) << notMod.error();
}

TEST_F(FindMods, FolderNamedLikeAnIdIsOpenedAsAFolder) {
    addMod(temp.path(), "here");
    addMod(mods, "here");
    // The argument is a full path whose last part equals an id in the mods folder. Both mods have
    // the same manifest, so only the package's folder shows which was opened.
    PackageResult const found = findMod((temp.path() / "here").string(), mods.string());
    ASSERT_TRUE(found) << found.error();
    EXPECT_EQ(found.value().folder, temp.path() / "here");
}

TEST_F(FindMods, TheUsersModsFolderByDefault) {
    addMod(temp.path() / "user" / "Mods", "mine");
    // No --mods-dir is given, so this form of findMod, which takes the options, falls back to Mods
    // in the folder VASTREL_USER_DIR names.
    OptionsResult const options = parseOptions({"vastrel-sdk", "check", "x"}, {"mods-dir"});
    ASSERT_TRUE(options);
    PackageResult const found = findMod("mine", options.value());
    ASSERT_TRUE(found) << found.error();
    EXPECT_EQ(found.value().manifest.id, "mine");
}

// Three mods ask for base: top, middle and other. It is still listed once, ahead of all of them;
// middle comes before top, which needs it, and the given mods keep their order, top before other.
TEST_F(FindMods, RequirementsOfRequirementsOnceEach) {
    addMod(mods, "base");
    addMod(mods, "middle", "base = \">=1.0\"");
    addMod(temp.path() / "work", "top", "middle = \">=1.0\"\nbase = \">=1.0\"");
    addMod(temp.path() / "work", "other", "base = \">=1.0\"");
    std::vector<mods::Package> given;
    for (char const* name : {"top", "other"}) {
        PackageResult found = findMod((temp.path() / "work" / name).string(), mods.string());
        ASSERT_TRUE(found) << found.error();
        given.push_back(std::move(found).value());
    }
    PackagesResult const resolved = resolveMods(std::move(given), {}, mods.string());
    ASSERT_TRUE(resolved) << resolved.error().front();
    EXPECT_EQ(ids(resolved.value()), (std::vector<std::string>{"base", "middle", "top", "other"}));
}

// Nothing given on the spot needs base: plain requires nothing, and only middle, named as --mod
// would name it, leads there. Both come ahead of plain in the result.
TEST_F(FindMods, WhatAModGivenWithModRequiresIsLookedUpToo) {
    addMod(mods, "base");
    addMod(mods, "middle", "base = \">=1.0\"");
    addMod(temp.path() / "work", "plain");
    PackageResult found = findMod((temp.path() / "work" / "plain").string(), mods.string());
    ASSERT_TRUE(found) << found.error();
    PackagesResult const resolved = resolveMods({std::move(found).value()}, {"middle"}, mods.string());
    ASSERT_TRUE(resolved) << resolved.error().front();
    EXPECT_EQ(ids(resolved.value()), (std::vector<std::string>{"base", "middle", "plain"}));
}

TEST_F(FindMods, ADependencyGivenWithModIsNotLookedUp) {
    addMod(mods, "base");
    // The extra file makes this base differ in content from the given one, not only in place.
    test::writeFile(mods / "base" / "marker.txt", "from the mods folder");
    addMod(temp.path() / "given", "base");
    addMod(temp.path() / "work", "top", "base = \">=1.0\"");
    PackageResult top = findMod((temp.path() / "work" / "top").string(), mods.string());
    ASSERT_TRUE(top);
    // Goes through the parser, so the mod's path arrives as the separate value of --mod.
    OptionsResult const options =
        parseOptions({"vastrel-sdk", "check", "--mod", (temp.path() / "given" / "base").string(), "--mods-dir",
                      mods.string()},
                     {"mod", "mods-dir"});
    ASSERT_TRUE(options);
    std::vector<mods::Package> given;
    given.push_back(std::move(top).value());
    PackagesResult const resolved = resolveMods(std::move(given), options.value());
    ASSERT_TRUE(resolved) << resolved.error().front();
    ASSERT_EQ(ids(resolved.value()), (std::vector<std::string>{"base", "top"}));
    // Both bases have the same id and version; the folder proves that the given one met the
    // requirement and the mods folder's was passed over.
    EXPECT_EQ(resolved.value()[0].folder, temp.path() / "given" / "base");
}

// The list of errors is compared whole: while a named mod cannot be found, the requirement
// "absent" is not reported. Resolving the same mod alone then brings that problem up.
TEST_F(FindMods, AnUnknownModHidesTheMissingRequirement) {
    addMod(temp.path() / "work", "top", "absent = \">=1.0\"");
    PackageResult top = findMod((temp.path() / "work" / "top").string(), mods.string());
    ASSERT_TRUE(top);
    std::vector<mods::Package> given;
    given.push_back(std::move(top).value());
    PackagesResult const resolved = resolveMods(std::move(given), {"No Such"}, mods.string());
    ASSERT_FALSE(resolved);
    EXPECT_EQ(resolved.error(), (std::vector<std::string>{"No Such: no such mod folder or .zip"}));

    // The first package was moved into the earlier call, so the mod is read anew.
    PackageResult again = findMod((temp.path() / "work" / "top").string(), mods.string());
    std::vector<mods::Package> alone;
    alone.push_back(std::move(again).value());
    PackagesResult const missing = resolveMods(std::move(alone), {}, mods.string());
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().front().find("absent"), std::string::npos) << missing.error().front();
}

TEST_F(FindMods, LoadModsListsEveryProblem) {
    addMod(mods, "fine");
    LoadedModsResult const loaded = loadMods({"fine"}, mods.string());
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(ids(loaded.value()), (std::vector<std::string>{"fine"}));
    // One unknown id fails the whole load, though "fine" was found. Unlike resolveMods, the error
    // is a single text: a heading, then the problems on lines indented by two blanks.
    LoadedModsResult const failed = loadMods({"fine", "ghost"}, mods.string());
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error().starts_with("the mods could not be loaded:\n  ")) << failed.error();
}

}  // namespace
}  // namespace vastrel::sdktool
