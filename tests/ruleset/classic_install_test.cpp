/*
 * Builds throwaway folder trees and a made-up environment and registry, then checks how an old
 * game installation is found on disk. The cases climb from the inside out: first whether one
 * folder counts as an installation, then which Steam folders are proposed and in what order, then
 * the whole search that joins the two. The whole search is handed a fake system, so the player's
 * real variables and Steam setup don't decide the outcome. Most expected paths go through the same
 * canonical form as the answers, since the two are compared as plain paths.
 */
#include "ruleset/classic_install.h"

#include "core/text_encoding.h"
#include "install_folders.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <map>

namespace vastrel::ruleset {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::writeMarkerFiles;

// Relative to a Steam folder or to one of its libraries; the search tests put it below both.
constexpr std::string_view kGame = "steamapps/common/Farcourt Saga Gold";

// The temporary folder may itself be reached through a link, so expected paths are resolved before
// comparing. The weak form also accepts a path whose last parts don't exist.
fs::path canonicalPath(fs::path const& path) { return fs::weakly_canonical(path); }

// An environment and a registry of the test's making.
struct FakeSystem {
    // A name that isn't in the map reads as unset, which differs from a name mapped to an empty
    // text. EmptyVariablesCountAsUnset relies on that difference.
    std::map<std::string, std::string> environment;
    std::map<std::string, std::string> registry; // "hive|key|value" -> text
    // Holds each lookup in call order, misses included, so a test can tell which keys were tried
    // and where reading stopped.
    std::vector<std::string> registryReads;

    // Both readers capture this, so the FakeSystem must outlive the returned object and stay where
    // it is. Entries added to the maps after the call are still seen, because the lookups happen
    // when a reader runs.
    InstallSearchSystem system() {
        InstallSearchSystem system;
        system.environment = [this](char const* name) -> std::optional<std::string> {
            auto const it = environment.find(name);
            if (it == environment.end()) return std::nullopt;
            return it->second;
        };
        system.registry = [this](RegistryHive hive, std::string_view key,
                                 std::string_view value) -> std::optional<std::string> {
            // Builds the text that the registry map is keyed by, for example
            // "HKCU|Software\Valve\Steam|SteamPath". A test's key must match it letter for letter,
            // as the map's lookup is exact.
            std::string const id = std::string(hive == RegistryHive::CurrentUser ? "HKCU" : "HKLM") + "|" +
                                   std::string(key) + "|" + std::string(value);
            registryReads.push_back(id);
            auto const it = registry.find(id);
            if (it == registry.end()) return std::nullopt;
            return it->second;
        };
        return system;
    }
};

TEST(CheckClassicInstall, LayoutsOfTheDataFolder) {
    struct Layout {
        std::string_view dataFolder; // under the installation
        std::string_view found;      // expected answer under the installation
    };
    Layout const layouts[] = {
        {"", ""},
        {"Data", "Data"},
        {"DATA", "DATA"},
        {"data", "data"},
        {"fcs/Data", "fcs/Data"},
        {"FCS/data", "FCS/data"},
    };
    for (Layout const& layout : layouts) {
        // Each layout needs its own tree. Marker files left in Game by the first row would answer
        // for the rows after it, and on a file system that ignores case "Data" and "DATA" would be
        // one folder.
        TempFolder temp;
        fs::path const install = temp.folder("Game");
        writeMarkerFiles(temp, fs::path("Game") / layout.dataFolder);
        std::optional<fs::path> const found = checkClassicInstall(install);
        // Stops the test here on a miss, because the next line dereferences the optional.
        ASSERT_TRUE(found) << layout.dataFolder;
        EXPECT_EQ(*found, canonicalPath(install / layout.found)) << layout.dataFolder;
    }
}

TEST(CheckClassicInstall, MarkerFilesInAnyLetterCase) {
    TempFolder temp;
    // Both files are empty, so the folder has to be accepted by the file names alone.
    temp.write("Game/Data/COMPONENTS.TXT", "");
    temp.write("Game/Data/techarea.txt", "");
    EXPECT_EQ(checkClassicInstall(temp.path() / "Game"), canonicalPath(temp.path() / "Game/Data"));
}

TEST(CheckClassicInstall, BothMarkerFilesAreNeeded) {
    TempFolder temp;
    // One lone marker sits in a Data folder and the other directly in the installation, so both
    // places are tried with half a pair. The third folder doesn't exist at all and must give an
    // empty answer, not an exception.
    temp.write("OnlyComponents/Data/Components.txt", "");
    temp.write("OnlyTechAreas/TechArea.txt", "");
    EXPECT_FALSE(checkClassicInstall(temp.path() / "OnlyComponents"));
    EXPECT_FALSE(checkClassicInstall(temp.path() / "OnlyTechAreas"));
    EXPECT_FALSE(checkClassicInstall(temp.path() / "Missing"));
}

TEST(CheckClassicInstall, TheFolderItselfComesBeforeItsDataFolder) {
    TempFolder temp;
    writeMarkerFiles(temp, "Game");
    writeMarkerFiles(temp, "Game/Data");
    EXPECT_EQ(checkClassicInstall(temp.path() / "Game"), canonicalPath(temp.path() / "Game"));
}

TEST(CheckClassicInstall, AnswerIsWeaklyCanonical) {
    TempFolder temp;
    writeMarkerFiles(temp, "Game/Data");
    temp.folder("Other");
    // Other was created above because the system can only step through ".." from a folder that
    // exists.
    fs::path const roundabout = temp.path() / "Other" / ".." / "." / "Game";
    EXPECT_EQ(checkClassicInstall(roundabout), canonicalPath(temp.path() / "Game/Data"));

    VASTREL_NEEDS_SYMBOLIC_LINKS();
    fs::create_directory_symlink(temp.path() / "Game", temp.path() / "Link");
    // The answer names Game, not Link: links are followed, as well as dots being removed.
    EXPECT_EQ(checkClassicInstall(temp.path() / "Link"), canonicalPath(temp.path() / "Game/Data"));
}

TEST(SteamFolders, HomeFoldersComeBeforeTheRegistry) {
    FakeSystem fake;
    fake.environment["HOME"] = "/home/player";
    fake.environment["ProgramFiles(x86)"] = "C:/Program Files (x86)";
    fake.registry["HKCU|Software\\Valve\\Steam|SteamPath"] = "C:/Steam";
    InstallSearchSystem system = fake.system();
    system.usualSteamFolders = {"C:/Usual"};
    // None of these folders is created, so the list holds candidates, not folders known to exist.
    // One HOME gives four entries, then come the registry, Program Files and the usual folders.
    std::vector<fs::path> const expected = {
        "/home/player/.local/share/Steam",
        "/home/player/.steam/steam",
        "/home/player/.var/app/com.valvesoftware.Steam/.local/share/Steam",
        "/home/player/Library/Application Support/Steam",
        "C:/Steam",
        "C:/Program Files (x86)/Steam",
        "C:/Usual",
    };
    EXPECT_EQ(steamFolders(system), expected);
}

TEST(SteamFolders, WithoutHomeTheRegistryComesFirst) {
    FakeSystem fake;
    // This is the last of the three keys, so the two before it must miss without ending the
    // search.
    fake.registry["HKLM|SOFTWARE\\Valve\\Steam|InstallPath"] = "D:/Steam";
    std::vector<fs::path> const expected = {"D:/Steam"};
    EXPECT_EQ(steamFolders(fake.system()), expected);
}

TEST(SteamFolders, EmptyVariablesCountAsUnset) {
    FakeSystem fake;
    // Taken as a real value, an empty HOME would yield candidates such as ".local/share/Steam"
    // with no home in front.
    fake.environment["HOME"] = "";
    fake.environment["ProgramFiles(x86)"] = "";
    EXPECT_TRUE(steamFolders(fake.system()).empty());
}

TEST(SteamFolderFromRegistry, KeysAreReadInOrderUntilOneAnswers) {
    FakeSystem fake;
    fake.registry["HKCU|Software\\Valve\\Steam|SteamPath"] = ""; // empty counts as absent
    fake.registry["HKLM|SOFTWARE\\WOW6432Node\\Valve\\Steam|InstallPath"] = "E:/Steam32";
    // Also holds a folder, but must not be read: the 32-bit key before it has answered, so two
    // reads are expected and not three.
    fake.registry["HKLM|SOFTWARE\\Valve\\Steam|InstallPath"] = "E:/Steam";
    InstallSearchSystem const system = fake.system();
    EXPECT_EQ(steamFolderFromRegistry(system.registry), fs::path("E:/Steam32"));
    std::vector<std::string> const reads = {
        "HKCU|Software\\Valve\\Steam|SteamPath",
        "HKLM|SOFTWARE\\WOW6432Node\\Valve\\Steam|InstallPath",
    };
    EXPECT_EQ(fake.registryReads, reads);
}

TEST(SteamFolderFromRegistry, NothingWhenNoKeyAnswers) {
    FakeSystem fake;
    EXPECT_FALSE(steamFolderFromRegistry(fake.system().registry));
    // With no answer anywhere, each of the three keys is read once.
    EXPECT_EQ(fake.registryReads.size(), 3u);
    // A reader that was never set gives no folder either.
    EXPECT_FALSE(steamFolderFromRegistry(RegistryReader{}));
}

#if !defined(_WIN32)
TEST(SteamFolderFromRegistry, ThisSystemHasNoRegistry) { EXPECT_FALSE(steamFolderFromRegistry()); }
#endif

TEST(FindClassicInstall, AGivenFolderIsTheOnlyOneChecked) {
    TempFolder temp;
    FakeSystem fake;
    fake.environment["HOME"] = core::pathToUtf8(temp.path() / "home");
    // A complete game under HOME makes a wrong fallback visible. The last check, with an empty
    // path, proves that this copy really can be found.
    writeMarkerFiles(temp, fs::path("home/.steam/steam") / kGame / "Data");
    writeMarkerFiles(temp, "Given/Data");
    temp.folder("NotAGame");

    EXPECT_EQ(findClassicInstall(temp.path() / "Given", fake.system()), canonicalPath(temp.path() / "Given/Data"));
    // A wrong folder is never replaced by the one Steam has.
    EXPECT_FALSE(findClassicInstall(temp.path() / "NotAGame", fake.system()));
    EXPECT_EQ(findClassicInstall(fs::path(), fake.system()),
              canonicalPath(temp.path() / "home/.steam/steam" / kGame / "Data"));
}

TEST(FindClassicInstall, FlatpakSteamUnderHome) {
    TempFolder temp;
    FakeSystem fake;
    fake.environment["HOME"] = core::pathToUtf8(temp.path());
    fs::path const steam = ".var/app/com.valvesoftware.Steam/.local/share/Steam";
    writeMarkerFiles(temp, steam / kGame / "fcs" / "Data");
    EXPECT_EQ(findClassicInstall(fs::path(), fake.system()), canonicalPath(temp.path() / steam / kGame / "fcs/Data"));
}

TEST(FindClassicInstall, LibrariesListedBySteamAreSearchedInOrder) {
    TempFolder temp;
    FakeSystem fake;
    fake.environment["HOME"] = core::pathToUtf8(temp.path() / "home");
    // Windows-style doubled backslashes only make sense on Windows; "/" paths
    // work everywhere.
    std::string const list = "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" +
                             core::pathToUtf8(temp.path() / "empty-library") + "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" +
                             core::pathToUtf8(temp.path() / "games") + "\"\n\t}\n\t\"2\"\n\t{\n\t\t\"path\"\t\t\"" +
                             core::pathToUtf8(temp.path() / "later") + "\"\n\t}\n}\n";
    // The list names three libraries in the order empty-library, games, later. Steam's own folder
    // holds no game here, so the answer has to come from the list.
    temp.write("home/.local/share/Steam/steamapps/libraryfolders.vdf", list);
    // A library without the game must not end the search.
    temp.folder("empty-library/steamapps/common");
    writeMarkerFiles(temp, fs::path("games") / kGame / "DATA");
    // Also a full installation, there to show that the earlier library wins.
    writeMarkerFiles(temp, fs::path("later") / kGame / "Data");
    EXPECT_EQ(findClassicInstall(fs::path(), fake.system()), canonicalPath(temp.path() / "games" / kGame / "DATA"));
}

TEST(FindClassicInstall, RegistryFolderAndItsLibraries) {
    TempFolder temp;
    FakeSystem fake;
    fake.registry["HKCU|Software\\Valve\\Steam|SteamPath"] = core::pathToUtf8(temp.path() / "steam");
    // A bare "path" pair without the surrounding braces is enough for the library to be picked up.
    // HOME is unset, so the registry is the only way to this Steam folder.
    temp.write("steam/steamapps/libraryfolders.vdf", "\"path\" \"" + core::pathToUtf8(temp.path() / "lib") + "\"\n");
    writeMarkerFiles(temp, fs::path("lib") / kGame);
    EXPECT_EQ(findClassicInstall(fs::path(), fake.system()), canonicalPath(temp.path() / "lib" / kGame));
}

TEST(FindClassicInstall, NothingFound) {
    TempFolder temp;
    FakeSystem fake;
    fake.environment["HOME"] = core::pathToUtf8(temp.path());
    fake.environment["ProgramFiles(x86)"] = core::pathToUtf8(temp.path() / "pf");
    EXPECT_FALSE(findClassicInstall(fs::path(), fake.system()));
}

}  // namespace
}  // namespace vastrel::ruleset
