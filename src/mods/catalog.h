#pragma once
// The mods a user can enable: the user's mods folder and the folder of the
// mods that come with the program, scanned into a catalog, with the short
// texts that lists and messages describe mods and folders with. Scanning
// never fails as a whole: a mod that cannot be read, an id found twice or a
// bad line of bundled.txt is one problem text, and the scan goes on.

#include "mods/package.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::mods {

struct ModFolders {
    std::filesystem::path modsFolder;     // may be empty
    std::filesystem::path bundledFolder;  // empty: no bundled mods
};

// Owns its packages: moved, never copied.
struct Catalog {
    // The user's mods in scan order, then the bundled ones no user mod
    // shadows.
    std::vector<Package> packages;
    std::vector<std::string> problems;  // the user folder's first
    std::vector<Package> shadowed;      // bundled mods a user mod of the same id replaces

    Catalog() = default;
    Catalog(Catalog const&) = delete;
    Catalog& operator=(Catalog const&) = delete;
    Catalog(Catalog&&) noexcept = default;
    Catalog& operator=(Catalog&&) noexcept = default;
    ~Catalog() = default;
};

// "Mods" in the user folder.
[[nodiscard]] std::filesystem::path modsFolder(std::filesystem::path const& userFolder);

// "mods" in the program's folder when that is a folder; else empty.
[[nodiscard]] std::filesystem::path bundledModsFolder(std::filesystem::path const& programFolder);

// One folder as the user's mods folder is read: its folders and .zip files
// (dot entries skipped) in path order; of two mods with one id the first is
// kept.
[[nodiscard]] Catalog scanModsFolder(std::filesystem::path const& folder, std::filesystem::path const& cacheFolder);

// The names bundled.txt lists: '#' starts a comment, blanks around a name
// are dropped, empty lines skipped. A file that cannot be read lists none.
[[nodiscard]] std::vector<std::string> readBundledList(std::filesystem::path const& file);

// The program's mods: the folders bundled.txt names, or without it the
// whole folder; each marked as coming with the program.
[[nodiscard]] Catalog scanBundledMods(std::filesystem::path const& folder, std::filesystem::path const& cacheFolder);

// Both folders; a user mod wins over a bundled one of the same id, which
// goes to `shadowed`.
[[nodiscard]] Catalog scanModFolders(ModFolders const& folders, std::filesystem::path const& cacheFolder);

// The first package of that id, or null.
[[nodiscard]] Package const* findPackage(Catalog const& catalog, std::string_view modId);

// "the mods folder X", with " or the mods that come with Vastrel (Y)" when
// there is a bundled folder.
[[nodiscard]] std::string modFoldersText(ModFolders const& folders);

// "id version".
[[nodiscard]] std::string idAndVersion(Package const& package);

// What the package holds, whether it changes the game, whether it is a
// classic mod.
[[nodiscard]] std::string contentsText(Package const& package);

}  // namespace vastrel::mods
