/*
 * Finds, opens and orders map files, and prepares the map to be saved. Listing collects candidate
 * paths from the folders, opens each one through openMapFile, possibly on several threads, then
 * drops the failures and sorts the rest. openMapFile picks the reader by extension alone and gives
 * both formats the same result type, so callers needn't tell them apart. File system errors while
 * listing are taken as error codes, and an unreadable folder simply adds nothing.
 */
#include "client/classic/new_game/saved_maps.h"

#include "classicfile/map_file.h"
#include "client/classic/new_game/new_game_form.h"
#include "client/settings/user_paths.h"
#include "core/text_encoding.h"
#include "core/thread_start.h"
#include "game/galaxy/map_files.h"
#include "mods/names.h"
#include "ruleset/file_no_case.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <system_error>
#include <utility>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMostListingWorkers = 16;
// A helper thread is started only when there are enough files to occupy it.
constexpr std::size_t kFilesPerWorker = 8;

std::string loweredExtension(fs::path const& path) { return mods::asciiLowered(core::pathToUtf8(path.extension())); }

struct Candidate {
    fs::path path;
    bool classic = false;
};

// The map files of one folder; `engine` takes the engine's own ".toml" files
// beside the classic ones.
void listFolder(fs::path const& folder, bool engine, std::vector<Candidate>& found) {
    std::error_code failed;
    // The error_code forms keep a missing or unreadable folder from throwing. A failure partway
    // ends the loop but keeps the files found so far.
    for (fs::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed)) {
        // Separate from `failed`, so one entry whose type can't be read is skipped without ending
        // the listing.
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;  // follows links
        std::string const extension = loweredExtension(it->path());
        bool const classic = extension == ".map";
        if (classic || (engine && extension == ".toml")) found.push_back(Candidate{it->path(), classic});
    }
}

std::optional<MapEntry> entryOf(game::Rules const& rules, Candidate const& file) {
    game::MapReadResult const opened = openMapFile(rules, file.path);
    if (!opened.ok()) return std::nullopt;
    game::GalaxyMap const& map = opened.value().map;
    return MapEntry{file.path, map.name, static_cast<std::int32_t>(map.galaxy.systems.size()),
                    static_cast<std::int32_t>(map.starts.size()), file.classic};
}

// Every file opened, on a few workers when there are many: reading a map
// is parsing a whole file, and the list waits for all of them. The reads
// share nothing but the read-only rules.
std::vector<std::optional<MapEntry>> openAll(game::Rules const& rules, std::vector<Candidate> const& files) {
    // Sized in advance so that each result has its own slot and the threads never resize the
    // vector. An empty slot marks a file that didn't open.
    std::vector<std::optional<MapEntry>> entries(files.size());
    unsigned const cores = std::max(1U, std::thread::hardware_concurrency());
    // The smallest of the three wins and includes the calling thread. With 8 cores and 40 files,
    // 40 / 8 gives 5 workers, meaning 4 helpers. With 7 files the quotient is 0, no helper starts
    // and the caller reads them all.
    std::size_t const workers = std::min<std::size_t>({cores, kMostListingWorkers, files.size() / kFilesPerWorker});
    std::atomic<std::size_t> next{0};
    auto const work = [&] {
        // The atomic increment hands each index to exactly one thread, so no two write the same
        // slot, and a slow file delays only the thread reading it.
        for (std::size_t i = next++; i < files.size(); i = next++) entries[i] = entryOf(rules, files[i]);
    };
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < workers; ++i) {
        helpers.emplace_back([&work] {
            core::threadStarted();
            work();
        });
    }
    work();
    // The helpers use this function's locals by reference, so all of them must finish before it
    // returns.
    for (std::thread& helper : helpers) helper.join();
    return entries;
}

bool sameFolder(fs::path const& a, fs::path const& b) {
    std::error_code failed;
    // Compares what the paths lead to rather than their text, so two spellings of one folder
    // match. An error counts as different folders.
    bool const same = fs::equivalent(a, b, failed);
    return !failed && same;
}

}  // namespace

fs::path mapsFolder() {
    fs::path folder = userFolder() / "maps";
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder;
}

fs::path mapFilePath(fs::path const& folder, std::string_view name) {
    return ruleset::findFileNoCase(folder, game::mapFileStem(name) + ".toml");
}

std::vector<MapEntry> listMaps(game::Rules const& rules, fs::path const& maps, fs::path const& classic) {
    std::vector<Candidate> files;
    listFolder(maps, true, files);
    std::error_code failed;
    // Without the last test, a classic folder that is the maps folder would have its ".map" files
    // listed twice.
    if (!classic.empty() && fs::is_directory(classic, failed) && !sameFolder(classic, maps)) {
        listFolder(classic, false, files);
    }
    std::vector<MapEntry> entries;
    for (std::optional<MapEntry>& entry : openAll(rules, files)) {
        if (entry) entries.push_back(std::move(*entry));
    }
    std::sort(entries.begin(), entries.end(), mapEntryBefore);
    return entries;
}

bool mapEntryBefore(MapEntry const& a, MapEntry const& b) {
    std::string const left = mods::asciiLowered(a.name);
    std::string const right = mods::asciiLowered(b.name);
    if (left != right) return left < right;
    // Breaks ties such as "Alpha" and "alpha", which are equal once lowered, so their order
    // doesn't depend on the sort.
    return a.path.filename() < b.path.filename();
}

game::MapReadResult openMapFile(game::Rules const& rules, fs::path const& path) {
    if (loweredExtension(path) != ".map") return game::loadMapFile(path, rules);
    classicfile::ConversionNotes notes;
    // The importer fills the notes through the pointer. They travel on as warnings only when the
    // import succeeds; a failure carries just its error.
    classicfile::MapImport imported = classicfile::importMapFile(rules, path, &notes);
    if (!imported.ok()) return game::MapReadResult::failure(imported.error());
    return game::MapReadResult::success(game::LoadedMap{std::move(imported).value(), std::move(notes.notes)});
}

game::GalaxyMap mapToSave(NewGameForm const& form, game::Galaxy const& shown, std::string name) {
    game::GalaxyMap map;
    if (form.map) {
        // A full copy, so everything the loaded map holds is kept apart from the name, which is
        // replaced below.
        map = *form.map;
    } else {
        map.galaxy.width = shown.width;
        map.galaxy.height = shown.height;
        map.galaxy.quadrant_type = shown.quadrant_type;
        map.galaxy.systems = shown.systems;
        map.galaxy.objects = shown.objects;
    }
    map.name = std::move(name);
    return map;
}

std::string& classicMapFolder() {
    // Set once, on the first call, which also creates the maps folder through mapsFolder. Later
    // calls return whatever was last written through the reference.
    static std::string folder = core::pathToUtf8(mapsFolder());
    return folder;
}

}  // namespace vastrel::client::classic
