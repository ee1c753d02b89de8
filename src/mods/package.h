#pragma once
// One mod as it lies on disk: a folder, or a .zip archive unpacked into the
// user's mod cache and then read like a folder. Reading lists its files,
// reads its mod.toml (or makes a manifest for a classic mod, a folder of
// replacement game files), works out what it holds, notes what will be
// ignored and computes its identity.

#include "core/result.h"
#include "mods/manifest.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vastrel::mods {

struct PackageFile {
    std::string relPath;  // below the package's folder, '/' between parts, case as on disk
    std::filesystem::path path;
    std::uint64_t size = 0;

    friend bool operator==(PackageFile const&, PackageFile const&) = default;
};

// A package file that stands in for a file of the classic installation.
struct PackageGameFile {
    std::string gamePath;  // from the installation's root, such as "Data/Components.txt"
    std::string relPath;
    std::filesystem::path path;

    friend bool operator==(PackageGameFile const&, PackageGameFile const&) = default;
};

// What a package holds, as bits of its holds mask; data, AI and rules change
// the game.
enum Holds : std::uint32_t {
    kHoldsAssets = 1,
    kHoldsData = 2,
    kHoldsAi = 4,
    kHoldsRules = 8,
    kHoldsInterface = 16,
    kHoldsText = 32,
};
inline constexpr std::uint32_t kHoldsGameChanges = kHoldsData | kHoldsAi | kHoldsRules;

struct Package {
    std::filesystem::path source;  // the folder or .zip as the caller gave it
    std::filesystem::path folder;  // whose files make up the package
    bool classic = false;          // no mod.toml
    bool fromArchive = false;
    bool comesWithProgram = false;  // set by the scan of the program's own mods
    // A .zip listed from its archive and not unpacked yet: its files have the
    // paths they will have once unpackListed has put them in `folder`.
    bool packed = false;
    std::filesystem::path cacheFolder;  // where a packed archive is unpacked
    Manifest manifest;
    std::vector<PackageFile> files;  // sorted by relPath, bytes unsigned
    std::uint32_t holds = 0;
    std::string identity;            // 32 lower-case hex digits
    std::vector<std::string> notes;  // warnings; the package loads all the same

    // The first file whose path equals `relPath` with ASCII case ignored.
    [[nodiscard]] PackageFile const* findFile(std::string_view relPath) const noexcept;
};

// The mod cache of a user folder: "ModCache" in it.
[[nodiscard]] std::filesystem::path modCacheFolder(std::filesystem::path const& userFolder);

// Reads a package; an empty cache folder means the current user's mod cache.
[[nodiscard]] core::Result<Package, std::string> readPackage(std::filesystem::path const& source,
                                                             std::filesystem::path const& cacheFolder);

// As readPackage, except that a .zip not unpacked yet is read from its
// archive and nothing is written: its files are listed with the paths they
// will have, `packed` is set, and unpackListed unpacks it when the mod is
// used. The catalog lists mods so, so a list of mods fills no disk.
[[nodiscard]] core::Result<Package, std::string> listPackage(std::filesystem::path const& source,
                                                             std::filesystem::path const& cacheFolder);

// Unpacks a packed package and reads it from its folder, keeping where it
// came from; an archive that no longer holds the files it was listed with
// is refused. Nothing is done for a package that is not packed.
[[nodiscard]] core::Result<std::monostate, std::string> unpackListed(Package& package);

// The files that replace files of the classic installation, in file order.
[[nodiscard]] std::vector<PackageGameFile> gameFiles(Package const& package);

// The patches and data generators directly in data/ (".toml", ".py"), in
// the order they apply; none for a classic package.
[[nodiscard]] std::vector<PackageFile const*> patchFiles(Package const& package);

// Where the package's pictures, sounds and other assets are taken from, or
// an empty path.
[[nodiscard]] std::filesystem::path assetsFolder(Package const& package);

// The whole content of a package file as bytes (no line ends changed),
// read through core::readFileBytes at most core::kSmallFileLimit; empty
// when it cannot be read. The readers it feeds bound their own texts.
[[nodiscard]] std::string readFileText(std::filesystem::path const& path);

// The text of a package file for a reader that takes at most `limit`
// bytes of it, `kind` naming such a file ("a translation file"). A larger
// file is refused by its size and never read, so that what a mod's reader
// holds is bounded by what it takes, not by the mod's files; one that cannot
// be read is said so, never taken for an empty text. Messages begin with the
// file's path inside the mod.
[[nodiscard]] core::Result<std::string, std::string> readPackageText(PackageFile const& file, std::uint64_t limit,
                                                                     std::string_view kind);

// Whether the package has a data folder (any file under a first folder
// "data").
[[nodiscard]] bool hasDataFolder(std::span<PackageFile const> files);

}  // namespace vastrel::mods
