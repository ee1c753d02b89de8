/*
 * Resolves media names against maps held in memory, without touching the disk during a lookup.
 * Names are normalised first, then probed in the mod layers from the newest back and in the
 * installed game's map. Two searches share these maps: find and lookup take one exact name through
 * all places, while the picture and sound methods build a list of candidates and try the whole
 * list in one place before moving to the next. Layer order is therefore the priority, and it is
 * set by the order of the addModFiles calls.
 */
#include "media/media_index.h"

#include "core/control_characters.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "media/media_name.h"

#include <algorithm>
#include <map>
#include <utility>

namespace vastrel::client {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> inMap(MediaFileMap const& files, std::string const& key) {
    if (auto const found = files.find(key); found != files.end()) return found->second;
    return std::nullopt;
}

// The ".ogg" candidates of each name, the first name's first.
std::vector<std::string> soundCandidates(std::span<std::string const> names) {
    // Names may overlap: "a" and "a.ogg" yield "a.ogg", "a", "a.ogg". The repeat is harmless, as a
    // first-hit search stops earlier and everyHit drops duplicates.
    std::vector<std::string> candidates;
    for (std::string const& name : names) {
        for (std::string& candidate : mediaNameCandidates(name, ".ogg")) candidates.push_back(std::move(candidate));
    }
    return candidates;
}

}  // namespace

std::vector<std::string> mediaNameCandidates(std::string_view name, std::string_view extension) {
    std::string normalised = normalizeMediaName(name);
    std::size_t const slash = normalised.rfind('/');
    std::size_t const dot = normalised.rfind('.');
    // A dot counts only after the last slash, so "pack.v2/theme" has no extension and gets one
    // appended instead of being cut at the folder's dot.
    bool const hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (!hasExtension) {
        std::string twin = normalised + std::string(extension);
        return {std::move(twin), std::move(normalised)};
    }
    // The name is already in lower case here, so `extension` must be too or it would never match.
    // For ".ogg", "Music\Tune.MP3" falls through to give "music/tune.ogg", then "music/tune.mp3".
    if (std::string_view(normalised).substr(dot) == extension) return {std::move(normalised)};
    std::string twin = normalised.substr(0, dot) + std::string(extension);
    return {std::move(twin), std::move(normalised)};
}

void MediaFiles::addModFiles(fs::path const& folder, std::string_view label) {
    MediaFileMap files = indexMediaFolder(folder);
    core::logInfo("Mod files: {} ({} files from {})", core::escapeControlCharacters(label), files.size(),
                  core::escapeControlCharacters(core::pathToUtf8(folder)));
    // Appending makes this the newest layer, which the reverse walks reach first. A folder that
    // yields no files still adds a layer.
    layers_.push_back(MediaLayer{std::string(label), std::move(files)});
}

std::optional<fs::path> MediaFiles::inInstalledGame(std::string const& key) const { return inMap(files_, key); }

std::optional<fs::path> MediaFiles::inLayers(std::string const& key) const {
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
        if (auto found = inMap(layer->files, key)) return found;
    }
    return std::nullopt;
}

// With mod folder "mymod", the key "pictures/a.bmp" is tried in the layers, then as
// "mymod/pictures/a.bmp" and last as itself in the installed game. The joined text is a valid key
// because modFolder_ is stored normalised and without slashes at its ends.
std::optional<fs::path> MediaFiles::findNormalised(std::string const& key, bool underModFolder) const {
    if (auto found = inLayers(key)) return found;
    if (underModFolder && !modFolder_.empty()) {
        if (auto found = inInstalledGame(modFolder_ + "/" + key)) return found;
    }
    return inInstalledGame(key);
}

std::optional<fs::path> MediaFiles::find(std::string_view name) const {
    return findNormalised(normalizeMediaName(name), true);
}

// The constructor looks up Path.txt through this method, at a time when modFolder_ is still empty.
std::optional<fs::path> MediaFiles::lookup(std::string_view name) const {
    return findNormalised(normalizeMediaName(name), false);
}

// Each name goes through the layers and the installed game before the next is tried, so an
// installed file for an earlier name beats a mod's file for a later one, the reverse of
// findAnySound.
std::optional<fs::path> MediaFiles::lookupFirst(std::span<std::string const> names) const {
    for (std::string const& name : names) {
        if (auto found = lookup(name)) return found;
    }
    return std::nullopt;
}

std::optional<fs::path> MediaFiles::findInMods(std::string_view normalised) const {
    return inLayers(std::string(normalised));
}

// Layers form the outer loop and candidates the inner one, so a newer mod's file under the last
// candidate comes before an older mod's under the first. Candidates are used as keys unchanged and
// must be normalised already. The header only declares this template, so its callers belong in
// this file.
template <typename Take>
void MediaFiles::eachHit(std::span<std::string const> candidates, bool searchMods, Take&& take) const {
    if (searchMods && !candidates.empty()) {
        for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
            if (layer->files.empty()) continue;
            for (std::string const& candidate : candidates) {
                if (auto const found = layer->files.find(candidate); found != layer->files.end()) {
                    if (!take(found->second, false)) return;
                }
            }
        }
    }
    for (std::string const& candidate : candidates) {
        if (auto const found = files_.find(candidate); found != files_.end()) {
            if (!take(found->second, true)) return;
        }
    }
}

std::optional<fs::path> MediaFiles::findAny(std::span<std::string const> candidates, bool searchMods,
                                            bool* fromInstalledGame) const {
    if (fromInstalledGame != nullptr) *fromInstalledGame = false;
    std::optional<fs::path> first;
    eachHit(candidates, searchMods, [&](fs::path const& path, bool installed) {
        if (fromInstalledGame != nullptr) *fromInstalledGame = installed;
        first = path;
        // Answering false ends the search at the first hit.
        return false;
    });
    return first;
}

std::optional<fs::path> MediaFiles::findPicture(std::string_view name, bool* fromInstalledGame) const {
    return findAny(mediaNameCandidates(name, ".png"), true, fromInstalledGame);
}

std::optional<fs::path> MediaFiles::findSound(std::string_view name) const {
    return findAny(mediaNameCandidates(name, ".ogg"), true);
}

std::optional<fs::path> MediaFiles::findAnySound(std::span<std::string const> names) const {
    return findAny(soundCandidates(names), true);
}

std::vector<fs::path> MediaFiles::findSoundFiles(std::string_view name) const {
    return everyHit(mediaNameCandidates(name, ".ogg"));
}

std::vector<fs::path> MediaFiles::findAnySoundFiles(std::span<std::string const> names) const {
    return everyHit(soundCandidates(names));
}

// The answer is always true, so the search runs to its end and the files keep their order of
// preference.
std::vector<fs::path> MediaFiles::everyHit(std::span<std::string const> candidates) const {
    std::vector<fs::path> files;
    eachHit(candidates, true, [&](fs::path const& path, bool) {
        // A folder added as two layers gives its files twice; each is tried
        // once.
        if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
        return true;
    });
    return files;
}

std::optional<fs::path> MediaFiles::findInstalledPicture(std::string_view name) const {
    return findAny(mediaNameCandidates(name, ".png"), false);
}

std::vector<std::string> MediaFiles::listModFiles(std::string_view folder) const {
    std::string prefix = normalizeMediaName(folder);
    // The closing slash keeps "pictures" from also matching "pictures2/x.png"; an empty prefix
    // stays empty and matches every name.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    // Keyed by normalised name, which both sorts the list and merges layers: they are walked
    // oldest first, so a later one overwrites the entry.
    std::map<std::string, std::string> listed;
    for (MediaLayer const& layer : layers_) {
        for (auto const& [name, path] : layer.files) {
            if (!name.starts_with(prefix)) continue;
            std::string text = core::pathToUtf8(path);
            // Normalising keeps the byte count, so the tail of the path as long as the key is the
            // same name in its own case: the last 14 bytes of "/m/Pictures/A.BMP" give
            // "Pictures/A.BMP".
            std::replace(text.begin(), text.end(), '\\', '/');
            // The path ends in the name in the file's own letter case.
            listed[name] = text.size() >= name.size() ? text.substr(text.size() - name.size()) : name;
        }
    }
    std::vector<std::string> names;
    names.reserve(listed.size());
    for (auto& entry : listed) names.push_back(std::move(entry.second));
    return names;
}

void MediaFiles::noteMissing(std::string_view name) {
    // The insert reports whether the key is new, so later spellings that differ in case or slash
    // direction stay silent.
    if (missing_.insert(normalizeMediaName(name)).second) {
        core::logInfo("Not in the installed game: {}", core::escapeControlCharacters(name));
    }
}

}  // namespace vastrel::client
