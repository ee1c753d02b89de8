/*
 * Gathers the mods in the user's folder and the program's own folder into one catalog in which no
 * two packages share an id. Both scans pass candidates one at a time to addCandidate, which lists
 * the package, turns a failure into a problem text and refuses an id already taken. scanModFolders
 * then merges the two results with the user's mods in front. Who wins an id depends purely on
 * order, so the sorting and the sequence of the scans matter. The text functions at the end only
 * word packages and folders for messages.
 */
#include "mods/catalog.h"

#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "mods/mod_identity.h"
#include "mods/names.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace vastrel::mods {

namespace fs = std::filesystem;

namespace {

// bundled.txt is a short list written by whoever packs the program; more
// than this is not a list of folders.
constexpr std::uint64_t kMaxBundledListBytes = std::uint64_t{1} << 20;

std::string shownPath(fs::path const& path) { return core::escapeControlCharacters(core::pathToUtf8(path)); }

// The empty path stands for a folder that was not given. The error code form of is_directory
// answers false instead of throwing, so a folder whose state cannot be read counts as none.
bool isFolder(fs::path const& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

// A name that stays inside the folder it is listed beside: no separator of
// either system, no drive, not the folder itself or its parent.
bool isPlainFolderName(std::string_view name) {
    // "maps/big", "..\big" and "C:big" are refused, while "big..maps" passes. The empty name would
    // pass too, but bundledNames drops blank lines before they get here.
    return name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

// Reads one candidate into the catalog; the first package of an id wins.
// An archive is only listed: it is unpacked when its mod is used.
void addCandidate(Catalog& catalog, fs::path const& path, fs::path const& cacheFolder) {
    auto read = listPackage(path, cacheFolder);
    if (!read) {
        catalog.problems.push_back(read.error());
        return;
    }
    Package& package = read.value();
    // The id is known only once the package has been listed, so this test cannot come sooner.
    // `earlier` points into catalog.packages and is used before the push below, which may move the
    // vector's storage.
    if (Package const* earlier = findPackage(catalog, package.manifest.id)) {
        catalog.problems.push_back(core::format("{} and {} are both mod {}: the first is used",
                                                shownPath(earlier->source), shownPath(path), package.manifest.id));
        return;
    }
    catalog.packages.push_back(std::move(package));
}

}  // namespace

fs::path modsFolder(fs::path const& userFolder) { return userFolder / "Mods"; }

fs::path bundledModsFolder(fs::path const& programFolder) {
    if (programFolder.empty()) return {};
    fs::path folder = programFolder / "mods";
    return isFolder(folder) ? folder : fs::path();
}

Catalog scanModsFolder(fs::path const& folder, fs::path const& cacheFolder) {
    Catalog catalog;
    if (!isFolder(folder)) return catalog;
    std::vector<fs::path> candidates;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return catalog;
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        if (error) {
            catalog.problems.push_back(core::format("{}: the folder could not be listed to its end ({})", shownPath(folder),
                                                    error.message()));
            break;
        }
        fs::path const& path = entries->path();
        std::string const name = core::pathToUtf8(path.filename());
        // Tested before the type, so ".git" and ".old.zip" are both left out.
        if (name.starts_with('.')) continue;
        std::error_code typeError;
        // is_directory follows links, so a link to a folder is taken, and a folder named "x.zip"
        // counts as a folder. An entry whose type cannot be read matches neither branch and is
        // passed over.
        if (fs::is_directory(path, typeError)) {
            candidates.push_back(path);
        } else if (fs::is_regular_file(path, typeError) &&
                   asciiLowered(core::pathToUtf8(path.extension())) == ".zip") {
            candidates.push_back(path);
        }
    }
    // A directory iterator gives entries in no fixed order. Sorting makes the same package win on
    // each run: if "a.zip" and "b" hold one id, "a.zip" is used.
    std::sort(candidates.begin(), candidates.end());
    for (fs::path const& path : candidates) addCandidate(catalog, path, cacheFolder);
    return catalog;
}

namespace {

std::vector<std::string> bundledNames(std::vector<std::uint8_t> const& bytes) {
    std::vector<std::string> names;
    std::string_view const text(reinterpret_cast<char const*>(bytes.data()), bytes.size());
    std::size_t start = 0;
    // `<=` lets a last line without a newline through, and also gives an empty line after a
    // closing newline, which is then skipped. Since `start` ends at size + 1, the loop stops even
    // for an empty file.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Without a '#', find gives npos and the whole line stays. "  Big Maps # old\r" is cut to
        // "  Big Maps " here and trimmed to "Big Maps" below; the '\r' in the trimmed set serves
        // files with Windows line ends.
        line = line.substr(0, line.find('#'));
        std::size_t const first = line.find_first_not_of(" \t\r");
        if (first != std::string_view::npos) {
            std::size_t const last = line.find_last_not_of(" \t\r");
            names.emplace_back(line.substr(first, last - first + 1));
        }
        start = end + 1;
    }
    return names;
}

}  // namespace

std::vector<std::string> readBundledList(fs::path const& file) {
    auto const bytes = core::readFileBytes(file, kMaxBundledListBytes);
    return bytes ? bundledNames(bytes.value()) : std::vector<std::string>{};
}

Catalog scanBundledMods(fs::path const& folder, fs::path const& cacheFolder) {
    Catalog catalog;
    if (!isFolder(folder)) return catalog;
    fs::path const list = folder / "bundled.txt";
    std::error_code error;
    if (fs::is_regular_file(list, error)) {
        // The list decides which mods come with the program, so a list that
        // cannot be read must say so rather than leave them out unnoticed.
        auto const bytes = core::readFileBytes(list, kMaxBundledListBytes);
        if (!bytes) catalog.problems.push_back(core::escapeControlCharacters(bytes.error()));
        // An unreadable list gives no names, and the folder is not scanned in its place, so the
        // catalog then holds the one problem and no packages.
        std::vector<std::string> const names = bytes ? bundledNames(bytes.value()) : std::vector<std::string>{};
        for (std::string const& name : names) {
            // Checked before anything is opened, so that no listed name
            // reaches outside the folder.
            if (!isPlainFolderName(name)) {
                catalog.problems.push_back(core::format("{}: '{}' is not the name of a folder beside it",
                                                        shownPath(list), core::escapeControlCharacters(name)));
                continue;
            }
            // Names are taken in the order listed, not sorted, so here the list decides which of
            // two packages with one id is kept.
            addCandidate(catalog, folder / core::pathFromUtf8(name), cacheFolder);
        }
    } else {
        catalog = scanModsFolder(folder, cacheFolder);
    }
    // Set after both branches so that it covers listed and scanned packages alike; messages about
    // a game's mods tell the two kinds of copy apart by it.
    for (Package& package : catalog.packages) package.comesWithProgram = true;
    return catalog;
}

Catalog scanModFolders(ModFolders const& folders, fs::path const& cacheFolder) {
    Catalog catalog = scanModsFolder(folders.modsFolder, cacheFolder);
    Catalog bundled = scanBundledMods(folders.bundledFolder, cacheFolder);
    for (Package& package : bundled.packages) {
        // scanBundledMods has already made its ids unique, so a match is a user mod even though
        // bundled packages join the same vector during the loop. With x from the user and x and y
        // bundled, packages becomes x, y and shadowed gets the bundled x.
        if (findPackage(catalog, package.manifest.id) != nullptr) {
            catalog.shadowed.push_back(std::move(package));
        } else {
            catalog.packages.push_back(std::move(package));
        }
    }
    catalog.problems.insert(catalog.problems.end(), std::make_move_iterator(bundled.problems.begin()),
                            std::make_move_iterator(bundled.problems.end()));
    return catalog;
}

// The pointer leads into catalog.packages and lasts only until that vector changes. Shadowed
// packages are not searched.
Package const* findPackage(Catalog const& catalog, std::string_view modId) {
    auto const found = std::find_if(catalog.packages.begin(), catalog.packages.end(),
                                    [&](Package const& package) { return package.manifest.id == modId; });
    return found == catalog.packages.end() ? nullptr : &*found;
}

std::string modFoldersText(ModFolders const& folders) {
    std::string text = core::format("the mods folder {}", shownPath(folders.modsFolder));
    if (!folders.bundledFolder.empty()) {
        text += core::format(" or the mods that come with Vastrel ({})", shownPath(folders.bundledFolder));
    }
    return text;
}

std::string idAndVersion(Package const& package) {
    return core::format("{} {}", package.manifest.id, package.manifest.version.text);
}

std::string contentsText(Package const& package) {
    // `holds` is a set of bits, so the game changes bit is masked out of it; a part that does not
    // apply adds an empty string.
    return core::format("{}{}{}", holdsText(package.holds),
                        (package.holds & kHoldsGameChanges) != 0 ? "; changes the game" : "",
                        package.classic ? "; a classic mod" : "");
}

}  // namespace vastrel::mods
