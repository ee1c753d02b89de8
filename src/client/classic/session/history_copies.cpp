// The history files a saved game carries: copied beside the save when it is
// written, and put back into the history folder when it is opened, through
// a fresh folder that takes the old one's place only once it is complete.

#include "client/classic/session/history_files.h"

#include "core/files.h"
#include "core/log.h"
#include "core/private_folder.h"
#include "core/text_encoding.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// The regular files directly in the folder, in the order it lists them;
// none when it cannot be listed (`listed` then false). An empty folder is
// the working folder: the folder of a game named without one, as the
// command line may name it.
std::vector<fs::path> filesIn(fs::path const& folder, bool& listed) {
    std::vector<fs::path> files;
    std::error_code error;
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
    listed = !error;
    if (error) return files;
    for (fs::directory_iterator const end; entries != end; entries.increment(error)) {
        if (error) {
            listed = false;
            break;
        }
        std::error_code typeError;
        if (entries->is_regular_file(typeError)) files.push_back(entries->path());
    }
    return files;
}

// The writer's leftovers: a file set aside for its size, or the temporary
// of a write cut short. Neither is history a saved game needs.
bool isWritersFile(std::string_view name) { return name.ends_with(".old") || name.ends_with(".tmp"); }

// "plr_{n}_{kind}" as historyFileName makes it, n a number.
bool isHistoryFileName(std::string_view name) {
    if (!name.starts_with("plr_")) return false;
    name.remove_prefix(4);
    std::size_t const digits = name.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos || name[digits] != '_') return false;
    name.remove_prefix(digits + 1);
    return name == "stats.txt" || name == "events.txt" || name == "log.txt";
}

// Takes away the history copies beside `file` that were not just made: they
// belong to the save it replaced, perhaps of another game, and would come
// back with this one.
void removeStaleCopies(fs::path const& file, std::string const& prefix, std::set<std::string> const& made) {
    bool listed = false;
    for (fs::path const& beside : filesIn(file.parent_path(), listed)) {
        std::string const name = core::pathToUtf8(beside.filename());
        if (!name.starts_with(prefix) || made.contains(name)) continue;
        if (!isHistoryFileName(std::string_view(name).substr(prefix.size()))) continue;
        std::error_code ignored;
        fs::remove(beside, ignored);
    }
}

// Copies the file whole; the reason when it cannot.
std::optional<std::string> copyWhole(fs::path const& from, fs::path const& to) {
    auto read = core::readFileBytes(from, kHistoryCopyLimit);
    if (!read.ok()) return read.error();
    auto written = core::writeFileAtomically(to, read.value());
    if (!written.ok()) return written.error();
    return std::nullopt;
}

// Moves into `folder` whatever the old history folder held besides its
// files; true when nothing was left behind.
bool carryOverRest(fs::path const& old, fs::path const& folder) {
    bool all = true;
    std::error_code error;
    fs::directory_iterator entries(old, error);
    if (error) return false;
    for (fs::directory_iterator const end; entries != end; entries.increment(error)) {
        if (error) return false;
        std::error_code typeError;
        if (entries->is_regular_file(typeError)) continue;
        std::error_code moveError;
        fs::rename(entries->path(), folder / entries->path().filename(), moveError);
        if (moveError) all = false;
    }
    return all;
}

// Puts the complete `fresh` folder in the place of `folder`, whose old files
// then go; false, everything left as it was, when the swap fails.
bool swapIn(fs::path const& fresh, fs::path const& folder) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(folder, error))) {
        fs::rename(fresh, folder, error);
        return !error;
    }
    std::optional<fs::path> const holder = core::makeFreshFolder(folder.parent_path(), ".history-old-");
    if (!holder) return false;
    fs::path const old = *holder / folder.filename();
    fs::rename(folder, old, error);
    if (error) {
        fs::remove(*holder, error);
        return false;
    }
    fs::rename(fresh, folder, error);
    if (error) {
        std::error_code ignored;
        fs::rename(old, folder, ignored);
        fs::remove(*holder, ignored);
        return false;
    }
    if (carryOverRest(old, folder)) {
        fs::remove_all(*holder, error);
    } else {
        core::logWarn("What else {} held is kept in {}", core::pathToUtf8(folder), core::pathToUtf8(old));
    }
    return true;
}

}  // namespace

bool copyHistoryNextTo(fs::path const& file, fs::path const& folder) {
    std::string const prefix = core::pathToUtf8(file.stem()) + "_";
    bool listed = false;
    bool all = true;
    std::set<std::string> made;
    for (fs::path const& history : filesIn(folder, listed)) {
        std::string const name = core::pathToUtf8(history.filename());
        if (isWritersFile(name)) continue;
        fs::path const copy = file.parent_path() / core::pathFromUtf8(prefix + name);
        if (std::optional<std::string> const why = copyWhole(history, copy)) {
            core::logWarn("Cannot copy {} next to {}: {}", core::pathToUtf8(history), core::pathToUtf8(file), *why);
            all = false;
        } else {
            made.insert(prefix + name);
        }
    }
    removeStaleCopies(file, prefix, made);
    return all;
}

bool copyClassicPlayerFiles(fs::path const& savedGame, fs::path const& folder) {
    std::string const stem = core::pathToUtf8(savedGame.stem());
    std::string const prefix = stem + "_plr_";
    std::string const where = core::pathToUtf8(folder);
    auto const keepOld = [&](std::string const& why) {
        core::logWarn("The history files of {} are not restored ({}): {} stays as it was",
                      core::pathToUtf8(savedGame), why, where);
        return false;
    };

    std::error_code ignored;
    fs::create_directories(folder.parent_path(), ignored);
    std::optional<fs::path> const fresh = core::makeFreshFolder(folder.parent_path(), ".history-new-");
    if (!fresh) return keepOld("no folder can be made beside it");
    auto const dropFresh = [&] {
        std::error_code error;
        fs::remove_all(*fresh, error);
    };

    bool listed = false;
    std::vector<fs::path> const candidates = filesIn(savedGame.parent_path(), listed);
    if (!listed) {
        dropFresh();
        return keepOld("the saved game's folder cannot be listed");
    }
    for (fs::path const& candidate : candidates) {
        std::string const name = core::pathToUtf8(candidate.filename());
        if (!name.starts_with(prefix) || !name.ends_with(".txt")) continue;
        fs::path const restored = *fresh / core::pathFromUtf8(name.substr(stem.size() + 1));
        if (std::optional<std::string> const why = copyWhole(candidate, restored)) {
            dropFresh();
            return keepOld(*why);
        }
    }
    if (!swapIn(*fresh, folder)) {
        dropFresh();
        return keepOld("the folder cannot be replaced");
    }
    return true;
}

}  // namespace vastrel::client::classic
