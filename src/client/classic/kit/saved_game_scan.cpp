/*
 * Builds the rows of a saved game list from the disk and words the reason when a file cannot be
 * opened. A rescan lists the main folder with its extra extensions as one sorted block, then
 * appends each extra folder as a sorted block of its own. If a check is set, it then gives every
 * row its problem text, and checked_ keeps the results between rescans. Filesystem queries go
 * through error codes, so a missing folder yields no rows rather than an exception.
 */
#include "client/classic/kit/saved_game_list.h"

#include "client/classic/kit/fixed_window.h"
#include "core/control_characters.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "ruleset/ascii.h"

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <utility>

namespace vastrel::client::classic {
namespace {

// A file name as the list shows it: a byte that starts no UTF-8 sequence,
// or a control character, is written as a visible escape.
std::string shownText(std::filesystem::path const& part) {
    return core::escapeControlCharacters(core::pathToUtf8(part));
}

bool isFolder(std::filesystem::path const& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Compares what the paths resolve to, so two spellings of one folder match; a failed query counts
// as different.
bool sameFolder(std::filesystem::path const& a, std::filesystem::path const& b) {
    std::error_code error;
    bool const same = std::filesystem::equivalent(a, b, error);
    return !error && same;
}

std::uintmax_t fileSize(std::filesystem::path const& path) {
    std::error_code error;
    std::uintmax_t const size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty search text is found at every position, so the loop below would never end.
    if (from.empty()) return;
    // The search resumes behind the inserted text, so a replacement that contains the search text
    // is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The reason without the whole path it begins with, if it does.
std::string_view withoutPath(std::filesystem::path const& path, std::string_view reason) {
    // The result is a view into the caller's reason, so it lives no longer than that text.
    std::string const whole = core::pathToUtf8(path) + ": ";
    if (reason.starts_with(whole)) reason.remove_prefix(whole.size());
    return reason;
}

}  // namespace

SavedGameList::SavedGameList(std::string title_, std::string nameHeader_, std::string extension_,
                             std::filesystem::path& folder_, std::filesystem::path defaultFolder_)
    : title(std::move(title_)),
      nameHeader(std::move(nameHeader_)),
      extension(std::move(extension_)),
      folder(folder_),
      defaultFolder(std::move(defaultFolder_)) {}

void SavedGameList::addExtension(std::string more) {
    extraExtensions.push_back(std::move(more));
    scanned = false;
}

void SavedGameList::addFolder(std::filesystem::path more, std::string moreExtension) {
    extraFolders.push_back(ExtraFolder{std::move(more), std::move(moreExtension)});
    scanned = false;
}

void SavedGameList::rescan() {
    rows = scanFolder(folder, extension);
    for (std::string const& more : extraExtensions) {
        std::vector<SavedGameRow> found = scanFolder(folder, more);
        // Rows of an extra extension show the whole file name, which tells them from a main row
        // with the same stem.
        useFileNames(found);
        rows.insert(rows.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    // Sorted before the extra folders are appended, so that their rows stay below the main ones
    // whatever the sort keys are.
    sortRows(rows, sortKeys);
    for (ExtraFolder const& extra : extraFolders) {
        if (extra.folder.empty() || !isFolder(extra.folder) || sameFolder(extra.folder, folder)) continue;
        std::vector<SavedGameRow> found = scanFolder(extra.folder, extra.extension);
        useFileNames(found);
        sortRows(found, sortKeys);
        rows.insert(rows.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    if (check) {
        // A column head's click rescans: only files written since are read.
        for (SavedGameRow& row : rows) {
            std::uintmax_t const size = fileSize(row.path);
            auto const known = checked_.find(row.path);
            // A kept result counts only while both time and size are unchanged; otherwise the file
            // is checked again and its entry overwritten.
            if (known != checked_.end() && known->second.time == row.time && known->second.size == size) {
                row.problem = known->second.problem;
                continue;
            }
            row.problem = check(row.path);
            checked_[row.path] = Checked{row.time, size, row.problem};
        }
    }
    scanned = true;
}

void SavedGameList::reportFailure(std::filesystem::path const& path, std::string_view reason) {
    logUnreadable(path, reason);
    status = unreadableText(path, reason);
}

void SavedGameList::chooseSortKey(SortKey key) {
    // The newest key leads and older ones break its ties: Name chosen after another key sorts by
    // name first. The rows keep their order until they are sorted again.
    sortKeys.insert(sortKeys.begin(), key);
    if (sortKeys.size() > kMaxSortKeys) sortKeys.resize(kMaxSortKeys);
}

std::vector<SavedGameRow> scanFolder(std::filesystem::path const& folder, std::string_view extension) {
    std::string const wanted = ruleset::asciiLower(extension);
    std::vector<SavedGameRow> rows;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return rows;
    // An entry that cannot be read ends the listing with what was found.
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (error) break;
        std::filesystem::directory_entry const& entry = *entries;
        std::error_code typeError;
        if (!entry.is_regular_file(typeError) || typeError) continue;
        std::filesystem::path const name = entry.path().filename();
        // The extension is compared with its leading dot and without regard to ASCII case: ".gam"
        // finds "A.GAM", while "gam" would find nothing.
        if (ruleset::asciiLower(core::pathToUtf8(name.extension())) != wanted) continue;
        std::error_code timeError;
        std::filesystem::file_time_type time = entry.last_write_time(timeError);
        // A file whose time cannot be read stays in the list with a default time.
        if (timeError) time = {};
        rows.push_back(SavedGameRow{entry.path(), shownText(name.stem()), time, {}});
    }
    // A directory is listed in no specified order, so this gives callers a repeatable one.
    std::sort(rows.begin(), rows.end(), scanOrderLess);
    return rows;
}

bool scanOrderLess(SavedGameRow const& a, SavedGameRow const& b) {
    if (a.time != b.time) return a.time > b.time;
    return a.path.filename() < b.path.filename();
}

void useFileNames(std::vector<SavedGameRow>& rows) {
    for (SavedGameRow& row : rows) row.name = shownText(row.path.filename());
}

// The first key that tells the rows apart decides. With the keys Name and then time, two rows both
// named "Alpha" come newest first; if their times are equal too, the file name settles it.
bool rowOrderLess(SavedGameRow const& a, SavedGameRow const& b, std::vector<SortKey> const& sortKeys) {
    for (SortKey const key : sortKeys) {
        if (key == SortKey::Name) {
            int const order = compareFolded(a.name, b.name, asciiUpper);
            if (order != 0) return order < 0;
        } else if (a.time != b.time) {
            return a.time > b.time;
        }
    }
    return a.path.filename() < b.path.filename();
}

void sortRows(std::vector<SavedGameRow>& rows, std::vector<SortKey> const& sortKeys) {
    std::stable_sort(rows.begin(), rows.end(),
                     [&](SavedGameRow const& a, SavedGameRow const& b) { return rowOrderLess(a, b, sortKeys); });
}

std::string unreadableText(std::filesystem::path const& path, std::string_view reason) {
    std::string const name = shownText(path.filename());
    std::string text(withoutPath(path, reason));
    // For "/s/a.gam", the reason "/s/a.gam: bad header" loses its prefix here and gets the file
    // name back below, as "a.gam: bad header". "Cannot read /s/a.gam" becomes "Cannot read a.gam",
    // which already holds the name and gets no prefix.
    replaceAll(text, core::pathToUtf8(path), name);
    if (text.find(name) == std::string::npos) text = core::format("{}: {}", name, text);
    return text;
}

void logUnreadable(std::filesystem::path const& path, std::string_view reason) {
    // The reason may quote the file's own bytes.
    core::logWarn("{} cannot be opened: {}", core::escapeControlCharacters(core::pathToUtf8(path)),
                  core::escapeControlCharacters(withoutPath(path, reason)));
}

}  // namespace vastrel::client::classic
