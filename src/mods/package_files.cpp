/*
 * Picks out of a package's listing the files that stand in for game files, the patches and the
 * assets folder, and reads the text of single files. The picking works on Package::files alone and
 * opens nothing, so it also serves a package still inside its archive. The two readers open paths
 * on the disk, which for such a package may not exist until unpackListed has run.
 */
#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "mods/mod_identity.h"
#include "mods/names.h"
#include "mods/package.h"
#include "ruleset/game_paths.h"

#include <algorithm>

namespace vastrel::mods {

namespace {

// Compares bytes as they are: callers lower the text first and give the ending in lower case.
bool endsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// The part of a path under data/, or nothing for a file elsewhere.
std::optional<std::string_view> underData(PackageFile const& file) {
    if (topFolder(file.relPath) != "data") return std::nullopt;
    // 5 is the length of "data/": "data/stars.txt" gives "stars.txt". The view points into
    // file.relPath and lives no longer than it.
    return std::string_view(file.relPath).substr(5);
}

}  // namespace

std::vector<PackageGameFile> gameFiles(Package const& package) {
    std::vector<PackageGameFile> found;
    bool const hasData = hasDataFolder(package.files);
    for (PackageFile const& file : package.files) {
        if (package.classic) {
            // An empty path means the file stands for no game file.
            std::string gamePath = classicGamePath(file, hasData);
            if (!gamePath.empty()) found.push_back({std::move(gamePath), file.relPath, file.path});
            continue;
        }
        std::optional<std::string_view> const rest = underData(file);
        if (!rest) continue;
        // Below a subfolder the path must be a known game path. A .txt directly in data/ gets
        // "Data/" in front instead: "data/stars.txt" becomes "Data/stars.txt".
        if (rest->find('/') != std::string_view::npos) {
            if (ruleset::isGameFilePath(*rest)) found.push_back({std::string(*rest), file.relPath, file.path});
        } else if (endsWith(asciiLowered(*rest), ".txt")) {
            found.push_back({"Data/" + std::string(*rest), file.relPath, file.path});
        }
    }
    return found;
}

// The pointers lead into package.files, so they hold only while that vector is left unchanged.
std::vector<PackageFile const*> patchFiles(Package const& package) {
    std::vector<PackageFile const*> patches;
    if (package.classic) return patches;
    for (PackageFile const& file : package.files) {
        std::optional<std::string_view> const rest = underData(file);
        if (!rest || rest->find('/') != std::string_view::npos) continue;
        std::string const name = asciiLowered(*rest);
        if (endsWith(name, ".toml") || endsWith(name, ".py")) patches.push_back(&file);
    }
    // Letter case does not count in the order; names that differ only in case keep their order
    // from the listing.
    std::stable_sort(patches.begin(), patches.end(), [](PackageFile const* a, PackageFile const* b) {
        return asciiLowered(a->relPath) < asciiLowered(b->relPath);
    });
    return patches;
}

std::filesystem::path assetsFolder(Package const& package) {
    if (package.classic) return package.folder;
    for (PackageFile const& file : package.files) {
        if (topFolder(file.relPath) == "assets") return package.folder / file.relPath.substr(0, file.relPath.find('/'));
    }
    return {};
}

core::Result<std::string, std::string> readPackageText(PackageFile const& file, std::uint64_t limit,
                                                       std::string_view kind) {
    using Text = core::Result<std::string, std::string>;
    std::string const shown = core::escapeControlCharacters(file.relPath);
    // The size on the disk, not the listing's: the file may have grown since.
    std::error_code error;
    std::uintmax_t const size = std::filesystem::file_size(file.path, error);
    // When the size cannot be had, the read below reports the trouble.
    if (!error && size > limit) {
        return Text::failure(
            core::format("{}: {} may hold at most {} bytes; this one holds {}", shown, kind, limit, size));
    }
    auto const bytes = core::readFileBytes(file.path, limit);
    if (!bytes) return Text::failure(core::format("{}: the file cannot be read ({})", shown, bytes.error()));
    return Text::success(std::string(bytes.value().begin(), bytes.value().end()));
}

std::string readFileText(std::filesystem::path const& path) {
    auto const bytes = core::readFileBytes(path, core::kSmallFileLimit);
    // A failed read looks the same to the caller as an empty file.
    if (!bytes) return {};
    return std::string(bytes.value().begin(), bytes.value().end());
}

}  // namespace vastrel::mods
