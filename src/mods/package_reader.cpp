#include "mods/package.h"

#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "core/user_folder.h"
#include "mods/mod_identity.h"
#include "mods/package_unpack.h"
#include "ruleset/game_paths.h"

#include <algorithm>
#include <system_error>

namespace vastrel::mods {

namespace fs = std::filesystem;

namespace {

using PackageResult = core::Result<Package, std::string>;

// mod.identity holds four short lines; more than this is not one.
constexpr std::uint64_t kMaxIdentityFileBytes = std::uint64_t{64} << 10;
constexpr std::size_t kMaxModIdBytes = 64;

std::string shown(std::string_view text) { return core::escapeControlCharacters(text); }

std::string slashed(fs::path const& path) {
    std::string text = core::pathToUtf8(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

bool endsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    std::string_view const tail = text.substr(text.size() - ending.size());
    return std::equal(tail.begin(), tail.end(), ending.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

bool isZipFile(fs::path const& path) {
    std::string extension = core::pathToUtf8(path.extension());
    return extension.size() == 4 && endsWithNoCase(extension, ".zip");
}

// Files are listed without following links: a link could lead the reader
// to files outside the mod.
std::vector<PackageFile> listFiles(fs::path const& folder, std::vector<std::string>& notes) {
    std::vector<PackageFile> files;
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        fs::directory_entry const& entry = *walk;
        std::string const name = core::pathToUtf8(entry.path().filename());
        bool const hidden = (!name.empty() && name.front() == '.') || name == "__pycache__";
        std::error_code statusError;
        fs::file_status const status = entry.symlink_status(statusError);
        if (hidden) {
            if (status.type() == fs::file_type::directory) walk.disable_recursion_pending();
            continue;
        }
        std::string const relPath = slashed(entry.path().lexically_relative(folder));
        if (status.type() == fs::file_type::symlink) {
            notes.push_back(core::format("{}: a link, not a file of the mod: not read", shown(relPath)));
            continue;
        }
        if (status.type() != fs::file_type::regular) continue;
        std::uintmax_t const size = entry.file_size(statusError);
        files.push_back(PackageFile{relPath, entry.path(), statusError ? 0 : static_cast<std::uint64_t>(size)});
    }
    std::sort(files.begin(), files.end(),
              [](PackageFile const& a, PackageFile const& b) { return a.relPath < b.relPath; });
    return files;
}

// An archive whose mod lies in one top folder is read from inside it.
fs::path oneFolderInside(fs::path const& unpacked) {
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(unpacked, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        if (it->path().filename() != ".unpacked") entries.push_back(*it);
    }
    if (entries.size() != 1 || !fs::is_directory(entries[0].symlink_status(error))) return unpacked;
    if (fs::exists(fs::symlink_status(unpacked / "mod.toml", error))) return unpacked;
    return entries[0].path();
}

Manifest classicManifest(fs::path const& source) {
    std::string const stem = core::pathToUtf8(source.stem());
    std::string id = "classic.";
    for (char c : stem) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        bool const kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
        id += kept ? c : '-';
    }
    if (id.size() > kMaxModIdBytes) id.resize(kMaxModIdBytes);
    Manifest manifest;
    manifest.id = std::move(id);
    manifest.name = stem;
    manifest.version = *parseVersion("0");
    manifest.api = 1;
    manifest.description = "A classic mod (no mod.toml)";
    return manifest;
}

void workOutHolds(Package& package) {
    bool const hasData = hasDataFolder(package.files);
    for (PackageFile const& file : package.files) {
        if (package.classic) {
            if (!classicGamePath(file, hasData).empty()) {
                package.holds |= kHoldsData;
            } else if (file.relPath.find('/') != std::string::npos) {
                package.holds |= kHoldsAssets;
            }
            continue;
        }
        std::string const top = topFolder(file.relPath);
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
            if (ruleset::isGameFilePath(rest)) {
                package.notes.push_back(core::format(
                    "{}: game files are read from data/, not assets/ (they change the game): this one is ignored",
                    shown(file.relPath)));
            }
        } else if (top == "data") {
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

void compareIdentityFile(Package& package) {
    PackageFile const* file = package.findFile("mod.identity");
    if (file == nullptr) return;
    std::string packed;
    if (auto const bytes = core::readFileBytes(file->path, kMaxIdentityFileBytes)) {
        std::string_view const text(reinterpret_cast<char const*>(bytes.value().data()), bytes.value().size());
        constexpr std::string_view kKey = "identity = \"";
        if (std::size_t const at = text.find(kKey); at != std::string_view::npos) {
            // The value ends at its closing quote: a short or hand-edited one
            // must not carry the rest of the file into the note.
            std::string_view const value = text.substr(at + kKey.size());
            packed = std::string(value.substr(0, std::min(value.find('"'), value.find('\n'))));
        }
    }
    if (packed == package.identity) return;
    package.notes.push_back(
        core::format("{}: the files differ from those it was packed with (identity {} when packed, {} now)",
                     "mod.identity", packed.empty() ? std::string("unknown") : shown(packed), package.identity));
}

}  // namespace

fs::path modCacheFolder(fs::path const& userFolder) { return userFolder / "ModCache"; }

bool hasDataFolder(std::span<PackageFile const> files) {
    return std::any_of(files.begin(), files.end(), [](PackageFile const& f) { return topFolder(f.relPath) == "data"; });
}

PackageFile const* Package::findFile(std::string_view relPath) const noexcept {
    auto const lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    auto const found = std::find_if(files.begin(), files.end(), [&](PackageFile const& file) {
        return file.relPath.size() == relPath.size() &&
               std::equal(relPath.begin(), relPath.end(), file.relPath.begin(),
                          [&](char a, char b) { return lower(a) == lower(b); });
    });
    return found == files.end() ? nullptr : &*found;
}

PackageResult readPackage(fs::path const& source, fs::path const& cacheFolder) {
    Package package;
    package.source = source;
    std::error_code error;
    fs::file_status const status = fs::status(source, error);
    if (fs::is_directory(status)) {
        package.folder = source;
    } else if (fs::is_regular_file(status) && isZipFile(source)) {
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
    if (PackageFile const* manifestFile = package.findFile("mod.toml")) {
        std::string const label = slashed(source) + "/" + manifestFile->relPath;
        ManifestResult manifest = loadManifest(manifestFile->path, label);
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
        package.manifest = classicManifest(source);
    }
    workOutHolds(package);
    package.identity = identityDigest(package.files, package.classic);
    compareIdentityFile(package);
    return PackageResult::success(std::move(package));
}

}  // namespace vastrel::mods
