/*
 * Copies one folder tree into another without replacing anything there, and tells whether one
 * folder lies within another. Both jobs normalise their folders first and then compare them name
 * by name. The copy is a single recursive walk of the source: folders are recreated as they are
 * met, regular files go to copyFile, and one MoveReport collects the outcome of the whole run.
 */
#include "core/user_files_copy.h"

#include "core/format.h"
#include "core/text_encoding.h"

#include <array>
#include <string_view>

namespace vastrel::core {
namespace {

namespace fs = std::filesystem;

// Whether the elements of `outer` start the elements of `inner`. Both are
// expected normalised already.
bool startsWithFolder(fs::path const& inner, fs::path const& outer, LetterCase letterCase) {
    // Whole names are compared, not text, so "/data/user2" does not count as inside "/data/user".
    // Equal paths do count.
    auto innerIt = inner.begin();
    for (auto outerIt = outer.begin(); outerIt != outer.end(); ++outerIt, ++innerIt) {
        // "/a" is not inside "/a/b"; without this test the end iterator would be dereferenced.
        if (innerIt == inner.end()) return false;
        if (!equalNames(pathToUtf8(*innerIt), pathToUtf8(*outerIt), letterCase)) return false;
    }
    return true;
}

// is_directory follows links, so a link to a folder passes the first test and only the second
// rules it out.
bool isRealFolder(fs::directory_entry const& entry) {
    std::error_code error;
    return entry.is_directory(error) && !entry.is_symlink(error);
}

// Files at the top of a user folder that belong to the running program, not
// to the user's data.
bool isLeftAtTop(fs::path const& name, LetterCase letterCase) {
    constexpr std::array<std::string_view, 3> kNames = {".vastrel-write-test", "vastrel.log", "vastrel.previous.log"};
    for (std::string_view skipped : kNames) {
        if (equalNames(pathToUtf8(name), skipped, letterCase)) return true;
    }
    return false;
}

// Copies one regular file, never over anything that is already there.
void copyFile(fs::directory_entry const& entry, fs::path const& target, MoveReport& report) {
    std::error_code error;
    // symlink_status looks at the link itself, so even a broken link at the target counts as
    // existing and is kept.
    fs::file_status const existing = fs::symlink_status(target, error);
    if (fs::exists(existing)) {
        ++report.kept;
        return;
    }
    fs::create_directories(target.parent_path(), error);
    if (error) {
        report.fail(target, error);
        return;
    }
    // With copy_options::none an existing target is an error, so a file that appeared since the
    // check above is not overwritten either.
    if (!fs::copy_file(entry.path(), target, fs::copy_options::none, error) || error) {
        report.fail(target, error ? error : std::make_error_code(std::errc::file_exists));
        return;
    }
    ++report.copied;
}

}  // namespace

void MoveReport::fail(fs::path const& path, std::error_code const& error) {
    ++failed;
    // The text is never empty once set, as it holds at least ": ", so emptiness marks the first
    // failure.
    if (firstError.empty()) firstError = core::format("{}: {}", pathToUtf8(path), error.message());
}

fs::path normalizedFolder(fs::path const& folder) {
    std::error_code error;
    fs::path result = fs::absolute(folder, error);
    if (error) result = folder;
    fs::path canonical = fs::weakly_canonical(result, error);
    result = error ? result.lexically_normal() : std::move(canonical);
    // "/data/user/" ends in an empty element that would spoil the comparison by elements;
    // parent_path drops it.
    if (!result.has_filename() && result != result.root_path()) result = result.parent_path();
    return result;
}

bool isWithinFolder(fs::path const& inner, fs::path const& outer, LetterCase letterCase) {
    return startsWithFolder(normalizedFolder(inner), normalizedFolder(outer), letterCase);
}

MoveReport moveUserFiles(fs::path const& from, fs::path const& to, LetterCase letterCase) {
    MoveReport report;
    std::error_code error;
    // A source that is missing or no folder gives an empty report, and the target is not created.
    if (!fs::is_directory(from, error)) return report;

    fs::path const source = normalizedFolder(from);
    fs::path const target = normalizedFolder(to);
    if (equalNames(pathToUtf8(source), pathToUtf8(target), letterCase)) return report;

    fs::create_directories(target, error);
    if (error) {
        report.fail(target, error);
        return report;
    }
    bool const targetInSource = startsWithFolder(target, source, letterCase);

    fs::recursive_directory_iterator walk(source, fs::directory_options::skip_permission_denied, error);
    if (error) {
        report.fail(source, error);
        return report;
    }
    // A failed increment sets `error` and ends the walk, so the check after the loop counts it
    // once, against the source.
    for (; walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        if (error) break;
        fs::directory_entry const& entry = *walk;
        // With source "/old", the entry "/old/saves/a" becomes "saves/a" and lands in the target's
        // "saves".
        fs::path const relative = entry.path().lexically_relative(source);
        bool const atTop = walk.depth() == 0;
        bool const realFolder = isRealFolder(entry);

        // The mods' cache is rebuilt on demand; copying it only costs time.
        if (atTop && realFolder && equalNames(pathToUtf8(relative), "ModCache", letterCase)) {
            walk.disable_recursion_pending();
            continue;
        }
        // Keep the new folder out of its own copy.
        if (targetInSource && startsWithFolder(entry.path(), target, letterCase)) {
            if (realFolder) walk.disable_recursion_pending();
            continue;
        }
        if (atTop && !realFolder && isLeftAtTop(relative, letterCase)) continue;

        fs::path const destination = target / relative;
        if (realFolder) {
            std::error_code createError;
            fs::create_directories(destination, createError);
            if (createError) report.fail(destination, createError);
            continue;
        }
        std::error_code typeError;
        // This test follows links, so a link to a regular file is copied as the file it points to.
        if (!fs::is_regular_file(entry.path(), typeError)) continue;
        copyFile(entry, destination, report);
    }
    if (error) report.fail(source, error);
    return report;
}

}  // namespace vastrel::core
