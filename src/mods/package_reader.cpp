/*
 * Turns a mod folder or a .zip into a Package: its files, manifest, holds, identity and notes.
 * readPackage works from the disk and unpacks an archive into the cache first, while listPackage
 * lists an archive from memory and leaves the unpacking to unpackListed. Both ways end in
 * completePackage, which gets at file contents through a FileSource and so need not know where
 * they lie. The two listings must follow the same rules for hidden names, the single top folder
 * and the order, because unpackListed compares the identities they lead to.
 */
#include "mods/package.h"

#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "core/user_folder.h"
#include "mods/mod_identity.h"
#include "mods/package_unpack.h"
#include "mods/zip_archive.h"
#include "mods/zip_unpack.h"
#include "ruleset/game_paths.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <system_error>

namespace vastrel::mods {

namespace fs = std::filesystem;

namespace {

using PackageResult = core::Result<Package, std::string>;

// mod.identity holds four short lines; more than this is not one.
constexpr std::uint64_t kMaxIdentityFileBytes = std::uint64_t{64} << 10;
// Counts the "classic." in front too, which leaves 56 bytes for the file's own name.
constexpr std::size_t kMaxModIdBytes = 64;

std::string shown(std::string_view text) { return core::escapeControlCharacters(text); }

// Relative paths are matched with '/' throughout, so Windows separators are turned round here.
std::string slashed(fs::path const& path) {
    std::string text = core::pathToUtf8(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// Only the text is lowered, so the ending must be given in lower case.
bool endsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    std::string_view const tail = text.substr(text.size() - ending.size());
    return std::equal(tail.begin(), tail.end(), ending.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

bool isZipFile(fs::path const& path) {
    std::string extension = core::pathToUtf8(path.extension());
    // The extension includes its dot, so with four bytes and this ending it is exactly .zip in
    // some letter case: "Mod.ZIP" passes, "mod.zipx" does not.
    return extension.size() == 4 && endsWithNoCase(extension, ".zip");
}

// Files are listed without following links: a link could lead the reader
// to files outside the mod.
std::vector<PackageFile> listFiles(fs::path const& folder, std::vector<std::string>& notes) {
    std::vector<PackageFile> files;
    std::error_code error;
    // An error ends the walk, and the files found up to then are returned.
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        fs::directory_entry const& entry = *walk;
        std::string const name = core::pathToUtf8(entry.path().filename());
        // isHiddenPart makes the same test for archives; change both together. The dot rule also
        // keeps the cache's own ".unpacked" marker out of the listing.
        bool const hidden = (!name.empty() && name.front() == '.') || name == "__pycache__";
        std::error_code statusError;
        fs::file_status const status = entry.symlink_status(statusError);
        if (hidden) {
            // Skipping the entry alone would not keep the walk from going down into the folder.
            if (status.type() == fs::file_type::directory) walk.disable_recursion_pending();
            continue;
        }
        std::string const relPath = slashed(entry.path().lexically_relative(folder));
        if (status.type() == fs::file_type::symlink) {
            notes.push_back(core::format("{}: a link, not a file of the mod: not read", shown(relPath)));
            continue;
        }
        if (status.type() != fs::file_type::regular) continue;
        // A file whose size cannot be had is still listed, with size 0.
        std::uintmax_t const size = entry.file_size(statusError);
        files.push_back(PackageFile{relPath, entry.path(), statusError ? 0 : static_cast<std::uint64_t>(size)});
    }
    // Directory order differs between systems; sorting by path gives the order listArchived gives
    // too.
    std::sort(files.begin(), files.end(),
              [](PackageFile const& a, PackageFile const& b) { return a.relPath < b.relPath; });
    return files;
}

// An archive whose mod lies in one top folder is read from inside it.
fs::path oneFolderInside(fs::path const& unpacked) {
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(unpacked, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        // The marker is added by the unpacking and is no part of the mod; counted, it would make a
        // second entry and the one-folder rule would not apply.
        if (it->path().filename() != ".unpacked") entries.push_back(*it);
    }
    // The entry's own status is asked for, so a link to a folder does not pass for the folder.
    if (entries.size() != 1 || !fs::is_directory(entries[0].symlink_status(error))) return unpacked;
    if (fs::exists(fs::symlink_status(unpacked / "mod.toml", error))) return unpacked;
    return entries[0].path();
}

// Makes up a manifest from the file or folder name. For "My Mod (2).zip" the id is
// "classic.my-mod--2-": letters are lowered, and each byte outside a-z, 0-9, '-', '.' and '_'
// becomes a dash. A letter of two bytes in UTF-8 thus gives two dashes.
Manifest classicManifest(fs::path const& source) {
    std::string const stem = core::pathToUtf8(source.stem());
    std::string id = "classic.";
    for (char c : stem) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        bool const kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
        id += kept ? c : '-';
    }
    // The id is plain ASCII by now, so the cut cannot split a character.
    if (id.size() > kMaxModIdBytes) id.resize(kMaxModIdBytes);
    Manifest manifest;
    manifest.id = std::move(id);
    manifest.name = stem;
    manifest.version = *parseVersion("0");
    manifest.api = 1;
    manifest.description = "A classic mod (no mod.toml)";
    return manifest;
}

// Sets one bit in holds for each kind of content found, and adds notes on files that will be
// ignored. package.classic must be settled before the call, as the two kinds of mod are sorted by
// different rules.
void workOutHolds(Package& package) {
    bool const hasData = hasDataFolder(package.files);
    for (PackageFile const& file : package.files) {
        if (package.classic) {
            // In a classic mod a file that maps to no game path counts as an asset when it lies in
            // some folder; one loose at the top adds nothing.
            if (!classicGamePath(file, hasData).empty()) {
                package.holds |= kHoldsData;
            } else if (file.relPath.find('/') != std::string::npos) {
                package.holds |= kHoldsAssets;
            }
            continue;
        }
        std::string const top = topFolder(file.relPath);
        // The path after the top folder and its slash: "data/a/b.txt" gives "a/b.txt". A file at
        // the top has no folder to drop and keeps its whole name.
        std::string_view const rest = std::string_view(file.relPath).substr(top.size() + (top.empty() ? 0 : 1));
        if (top == "ai") {
            package.holds |= kHoldsAi;
        } else if (top == "ui") {
            package.holds |= kHoldsInterface;
        } else if (top == "text") {
            package.holds |= kHoldsText;
        } else if (top == "scripts") {
            package.holds |= kHoldsRules;
        } else if (top == "assets") {
            package.holds |= kHoldsAssets;
            // The file still counts towards the assets; the note tells the player why the game
            // file has no effect.
            if (ruleset::isGameFilePath(rest)) {
                package.notes.push_back(core::format(
                    "{}: game files are read from data/, not assets/ (they change the game): this one is ignored",
                    shown(file.relPath)));
            }
        } else if (top == "data") {
            // Must agree with gameFiles and patchFiles, which take these same files: known game
            // paths in subfolders, and directly in data/ the .txt files as game files and .toml
            // and .py as patches. A kind added in one place only would be used yet noted as
            // ignored, or the reverse.
            bool const usable =
                rest.find('/') != std::string_view::npos
                    ? ruleset::isGameFilePath(rest)
                    : endsWithNoCase(rest, ".toml") || endsWithNoCase(rest, ".py") || endsWithNoCase(rest, ".txt");
            if (usable) {
                package.holds |= kHoldsData;
            } else {
                package.notes.push_back(
                    core::format("{}: not something data/ holds (patches, data files, AI tables, "
                                 "race files, design names): ignored",
                                 shown(file.relPath)));
            }
        }
    }
}

using BytesResult = core::Result<std::vector<std::uint8_t>, std::string>;

// Where a package's files are read from while it is read: the disk, or the
// archive of a package not yet unpacked.
struct FileSource {
    // Gives a file's whole content, or an error text when it cannot be had or is larger than the
    // limit.
    std::function<BytesResult(PackageFile const& file, std::uint64_t limit)> bytes;
    FileReader const* pieces = nullptr;  // null: identityDigest's own reading from the disk
};

// A view into the vector, not a copy: the bytes must outlive it.
std::string_view textOf(std::vector<std::uint8_t> const& bytes) {
    return {reinterpret_cast<char const*>(bytes.data()), bytes.size()};
}

// Notes when the identity written at packing differs from the one just worked out, so
// package.identity must be set first. A mod without the file gets no note. A file that cannot be
// read, or has no identity line, leaves packed empty and is noted as "unknown". The difference
// never makes the package fail.
void compareIdentityFile(Package& package, FileSource const& source) {
    PackageFile const* file = package.findFile("mod.identity");
    if (file == nullptr) return;
    std::string packed;
    if (auto const bytes = source.bytes(*file, kMaxIdentityFileBytes)) {
        std::string_view const text = textOf(bytes.value());
        constexpr std::string_view kKey = "identity = \"";
        if (std::size_t const at = text.find(kKey); at != std::string_view::npos) {
            // The value ends at its closing quote: a short or hand-edited one
            // must not carry the rest of the file into the note.
            std::string_view const value = text.substr(at + kKey.size());
            // The nearer of quote and line end closes the value. If neither is there, both
            // searches give npos and the rest of the text is taken.
            packed = std::string(value.substr(0, std::min(value.find('"'), value.find('\n'))));
        }
    }
    if (packed == package.identity) return;
    package.notes.push_back(
        core::format("{}: the files differ from those it was packed with (identity {} when packed, {} now)",
                     "mod.identity", packed.empty() ? std::string("unknown") : shown(packed), package.identity));
}

// The manifest, the holds, the identity and the notes of a package whose
// files are listed.
PackageResult completePackage(Package package, FileSource const& source) {
    // findFile ignores letter case, so "Mod.toml" is found as well. A missing manifest is no error
    // but makes the mod a classic one; a manifest that is there but cannot be read or parsed fails
    // the package.
    if (PackageFile const* manifestFile = package.findFile("mod.toml")) {
        std::string const label = slashed(package.source) + "/" + manifestFile->relPath;
        BytesResult const bytes = source.bytes(*manifestFile, kMaxManifestBytes);
        // A read error is wrapped as a list of one problem, so both kinds of failure are joined
        // and returned by the same code below.
        ManifestResult manifest = bytes ? readManifest(textOf(bytes.value()), label)
                                        : ManifestResult::failure(std::vector<std::string>{bytes.error()});
        if (!manifest) {
            std::string joined;
            for (std::string const& problem : manifest.error()) {
                if (!joined.empty()) joined += '\n';
                joined += problem;
            }
            return PackageResult::failure(std::move(joined));
        }
        package.manifest = std::move(manifest).value();
    } else {
        package.classic = true;
        package.manifest = classicManifest(package.source);
    }
    // The order matters: holds and identity depend on package.classic, set just above, and the
    // comparison needs the finished identity.
    workOutHolds(package);
    package.identity = source.pieces != nullptr ? identityDigest(package.files, package.classic, *source.pieces)
                                                : identityDigest(package.files, package.classic);
    compareIdentityFile(package, source);
    return PackageResult::success(std::move(package));
}

FileSource const& diskSource() {
    // Static, so that the reference handed out stays valid after the return.
    static FileSource const source{
        [](PackageFile const& file, std::uint64_t limit) { return core::readFileBytes(file.path, limit); }, nullptr};
    return source;
}

// Looks at each part of the path, because an archive's entries come as whole paths with no walk
// that could stop at a hidden folder: "a/.git/config" is hidden by its middle part.
bool isHiddenPart(std::string_view relPath) {
    std::size_t start = 0;
    while (start <= relPath.size()) {
        std::size_t end = relPath.find('/', start);
        if (end == std::string_view::npos) end = relPath.size();
        std::string_view const part = relPath.substr(start, end - start);
        if ((!part.empty() && part.front() == '.') || part == "__pycache__") return true;
        // After the last part start becomes size + 1, which ends the loop.
        start = end + 1;
    }
    return false;
}

// A .zip read from its archive in memory: its listing stands for the walk of
// the folder it will be unpacked into, the one-folder rule included.
PackageResult listArchived(fs::path const& source, fs::path const& cache) {
    std::string const name = core::pathToUtf8(source);
    std::error_code error;
    std::uintmax_t const size = fs::file_size(source, error);
    // If the size cannot be had, the read below fails or succeeds on its own account.
    if (!error && size > kMaxZipFileBytes)
        return PackageResult::failure(core::format("{}: the archive is too large", name));
    auto read = core::readFileBytes(source, core::kLargeFileLimit);
    if (!read) return PackageResult::failure(read.error());
    // The name depends on the archive's bytes, so it is worked out before they are moved into the
    // opened archive.
    fs::path const target = cache / detail::unpackFolderName(source, read.value());
    // One unpacked already costs nothing more to read from its folder.
    if (detail::isFinishedUnpack(cache, target)) return readPackage(source, cache);

    auto opened = openZipBytes(std::move(read).value(), name);
    if (!opened) return PackageResult::failure(opened.error());
    ZipArchive const& archive = opened.value();
    auto listing = listZipEntries(name, archive);
    if (!listing) return PackageResult::failure(listing.error());
    std::vector<ZipEntry> const& entries = listing.value();

    // Names at the top of the archive; topFiles keeps apart those that are files, since only a
    // folder can become the prefix.
    std::set<std::string, std::less<>> tops;
    std::set<std::string, std::less<>> topFiles;
    for (ZipEntry const& entry : entries) {
        std::size_t const slash = entry.name.find('/');
        std::string top = entry.name.substr(0, slash);
        // Left out here as in oneFolderInside, so that both count the same entries.
        if (top == ".unpacked") continue;
        if (slash == std::string::npos && !entry.isDirectory) topFiles.insert(top);
        tops.insert(std::move(top));
    }
    std::string prefix;
    // "Foo/mod.toml" and "Foo/data/x.txt" share the one top "Foo", so the prefix is "Foo/" and the
    // files are listed as "mod.toml" and "data/x.txt". An archive holding just "mod.toml" at the
    // top keeps an empty prefix.
    if (tops.size() == 1 && !topFiles.contains(*tops.begin())) prefix = *tops.begin() + "/";

    Package package;
    package.source = source;
    package.folder = prefix.empty() ? target : target / core::pathFromUtf8(*tops.begin());
    package.fromArchive = true;
    package.packed = true;
    package.cacheFolder = cache;
    // Leads from a relative path back to its archive entry, since package.files is sorted below
    // and its positions no longer match those in entries.
    std::map<std::string, std::size_t, std::less<>> indexOf;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        ZipEntry const& entry = entries[index];
        // An empty prefix lets all entries through.
        if (entry.isDirectory || !entry.name.starts_with(prefix)) continue;
        std::string relPath = entry.name.substr(prefix.size());
        // Tested after the prefix is cut off: a top folder with a hidden name does not hide the
        // whole mod, just as the walk on the disk starts inside that folder.
        if (isHiddenPart(relPath)) continue;
        indexOf.emplace(relPath, index);
        package.files.push_back(PackageFile{relPath, package.folder / core::pathFromUtf8(relPath), entry.size});
    }
    std::sort(package.files.begin(), package.files.end(),
              [](PackageFile const& a, PackageFile const& b) { return a.relPath < b.relPath; });

    // Pieces of an entry that cannot be read end its content there; the
    // unpacking refuses the archive when the mod is used.
    FileReader const pieces = [&](PackageFile const& file, std::function<void(std::string_view)> const& piece) {
        auto const at = indexOf.find(file.relPath);
        if (at == indexOf.end()) return;
        (void)streamZipEntry(archive, name, at->second, entries[at->second], [&](std::span<std::uint8_t const> bytes) {
            piece(std::string_view(reinterpret_cast<char const*>(bytes.data()), bytes.size()));
            return true;
        });
    };
    // This reader and pieces hold references to locals of this function. That works because
    // completePackage is done with them before the return; neither may be stored in the package.
    FileSource const fromArchive{[&](PackageFile const& file, std::uint64_t limit) -> BytesResult {
                                     std::string const label = slashed(source) + "/" + file.relPath;
                                     // Judged by the listed size, so a file over the limit is
                                     // refused before any of it is unpacked.
                                     if (file.size > limit) {
                                         return BytesResult::failure(
                                             core::format("{}: file is too large ({} bytes)", label, file.size));
                                     }
                                     std::vector<std::uint8_t> bytes;
                                     bytes.reserve(static_cast<std::size_t>(file.size));
                                     pieces(file, [&](std::string_view piece) {
                                         bytes.insert(bytes.end(), piece.begin(), piece.end());
                                     });
                                     return BytesResult::success(std::move(bytes));
                                 },
                                 &pieces};
    return completePackage(std::move(package), fromArchive);
}

}  // namespace

fs::path modCacheFolder(fs::path const& userFolder) { return userFolder / "ModCache"; }

bool hasDataFolder(std::span<PackageFile const> files) {
    return std::any_of(files.begin(), files.end(), [](PackageFile const& f) { return topFolder(f.relPath) == "data"; });
}

// Letter case is ignored for A to Z only. With several matches the first in the list wins. The
// pointer leads into files and is void once that vector changes; null means no such file.
PackageFile const* Package::findFile(std::string_view relPath) const noexcept {
    auto const lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    auto const found = std::find_if(files.begin(), files.end(), [&](PackageFile const& file) {
        // The sizes must match first, since std::equal takes no end for the second range and would
        // otherwise read past it.
        return file.relPath.size() == relPath.size() &&
               std::equal(relPath.begin(), relPath.end(), file.relPath.begin(),
                          [&](char a, char b) { return lower(a) == lower(b); });
    });
    return found == files.end() ? nullptr : &*found;
}

// Reads a mod from the disk, unpacking a .zip on the way, so the files of the returned package can
// be opened by their paths.
PackageResult readPackage(fs::path const& source, fs::path const& cacheFolder) {
    Package package;
    package.source = source;
    std::error_code error;
    fs::file_status const status = fs::status(source, error);
    if (fs::is_directory(status)) {
        package.folder = source;
    } else if (fs::is_regular_file(status) && isZipFile(source)) {
        // An empty cacheFolder stands for the cache in the user's own folder.
        fs::path const cache = cacheFolder.empty() ? modCacheFolder(core::userFolder()) : cacheFolder;
        auto unpacked = detail::unpackPackage(source, cache);
        if (!unpacked) return PackageResult::failure(unpacked.error());
        package.folder = oneFolderInside(unpacked.value().folder);
        package.fromArchive = true;
        package.notes = std::move(unpacked.value().notes);
    } else {
        return PackageResult::failure(core::format("{}: not a mod (a folder or a .zip)", core::pathToUtf8(source)));
    }

    package.files = listFiles(package.folder, package.notes);
    return completePackage(std::move(package), diskSource());
}

PackageResult listPackage(fs::path const& source, fs::path const& cacheFolder) {
    std::error_code error;
    fs::file_status const status = fs::status(source, error);
    // Folders, and sources that are no mod at all, go to readPackage, which also words the error.
    if (!fs::is_regular_file(status) || !isZipFile(source)) return readPackage(source, cacheFolder);
    return listArchived(source, cacheFolder.empty() ? modCacheFolder(core::userFolder()) : cacheFolder);
}

// Call before opening files of a package that came from listPackage. A package not marked packed
// is left as it is. On success the whole package is replaced, so pointers got earlier from
// findFile or patchFiles no longer hold; on failure it stays unchanged.
core::Result<std::monostate, std::string> unpackListed(Package& package) {
    using Outcome = core::Result<std::monostate, std::string>;
    if (!package.packed) return Outcome::success({});
    auto read = readPackage(package.source, package.cacheFolder);
    if (!read) return Outcome::failure(read.error());
    // The archive is read again from the disk here and may have been swapped since the listing;
    // the identity and the id show whether it is still the same mod.
    if (read.value().identity != package.identity || read.value().manifest.id != package.manifest.id) {
        return Outcome::failure(core::format("{}: the archive changed after the mods were listed: open the list again",
                                             core::pathToUtf8(package.source)));
    }
    // readPackage does not set this mark, so it is carried over the replacement.
    bool const comesWithProgram = package.comesWithProgram;
    package = std::move(read).value();
    package.comesWithProgram = comesWithProgram;
    return Outcome::success({});
}

}  // namespace vastrel::mods
