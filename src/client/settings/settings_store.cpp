/*
 * Reads and replaces settings files as whole texts, and keeps an unreadable one from being lost to
 * the next save. Reading changes nothing on disk: a caller that finds a file bad marks its path,
 * and the rename waits until a write to that path. Marks and the pending notice for the player
 * live in function statics without a lock.
 */
#include "client/settings/settings_store.h"

#include "core/files.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;

// The core's reasons begin with the path, which the warning names already.
std::string_view reasonAfterPath(std::string_view message, std::string_view path) {
    // With the path \"a/s.toml\", the message \"a/s.toml: denied\" becomes \"denied\". A message
    // with nothing after the colon and space is left whole, so the reason is never cut to an empty
    // text.
    if (message.size() > path.size() + 2 && message.starts_with(path) && message.substr(path.size(), 2) == ": ") {
        message.remove_prefix(path.size() + 2);
    }
    return message;
}

// The files marked to be moved aside; main thread only, as settings are.
std::set<fs::path>& marked() {
    static std::set<fs::path> paths;
    return paths;
}

// Moves a marked file aside; false, with a warning, when it stays.
bool moveAside(fs::path const& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return true;  // gone meanwhile: nothing to keep
    fs::path const aside = asideName(path);
    fs::rename(path, aside, error);
    if (error) {
        core::logWarn("Could not keep the unreadable {} as {} ({}); it is not replaced", core::pathToUtf8(path),
                      core::pathToUtf8(aside), error.message());
        return false;
    }
    core::logInfo("Kept the unreadable {} as {}", core::pathToUtf8(path), core::pathToUtf8(aside));
    return true;
}

}  // namespace

fs::path asideName(fs::path const& path) {
    fs::path name = path;
    name += ".bad";
    std::error_code error;
    // The link itself is tested, not its target, so a dangling link also counts as a taken name.
    // With NAME.bad and NAME.bad.1 present, the loop ends at NAME.bad.2.
    for (int number = 1; fs::exists(fs::symlink_status(name, error)); ++number) {
        name = path;
        name += ".bad." + std::to_string(number);
    }
    return name;
}

std::optional<fs::path> keepAsideBeforeWriting(fs::path const& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    // Paths are compared as written, so the later write must pass the same spelling to find the
    // mark. Marking twice has no further effect.
    marked().insert(path);
    return asideName(path);
}

std::optional<std::string> readSettingsText(fs::path const& path, std::string& problem) {
    std::error_code error;
    if (!fs::exists(path, error)) return std::nullopt;
    auto const bytes = core::readFileBytes(path, core::kSmallFileLimit);
    if (!bytes) {
        problem = std::string(reasonAfterPath(bytes.error(), core::pathToUtf8(path)));
        return std::nullopt;
    }
    std::vector<std::uint8_t> const& content = bytes.value();
    return std::string(content.begin(), content.end());
}

bool writeSettingsText(fs::path const& path, std::string_view text) {
    if (marked().contains(path)) {
        // On failure the mark stays, so the next save tries the move again instead of replacing
        // the file.
        if (!moveAside(path)) return false;
        marked().erase(path);
    }
    // The refusal is tested first, so a protected target is not handed to the writer at all.
    if (!core::replacementRefused(path) &&
        core::writeFileAtomically(path, std::span(reinterpret_cast<std::uint8_t const*>(text.data()), text.size()))) {
        return true;
    }
    core::logWarn("Could not write {}", core::pathToUtf8(path));
    return false;
}

namespace {

// Main thread only, as every settings read is.
std::string& resetNotice() {
    static std::string notice;
    return notice;
}

}  // namespace

void noteSettingsReset(std::filesystem::path const& path, std::optional<std::filesystem::path> const& aside) {
    std::string const name = core::pathToUtf8(path.filename());
    std::string sentence =
        aside ? core::format("Your settings file {} could not be read: the defaults are used, and the old file is "
                             "kept as {}.",
                             name, core::pathToUtf8(aside->filename()))
              : core::format("Your settings file {} could not be read: the defaults are used.", name);
    std::string& notice = resetNotice();
    // Several files can be reset before a screen takes the notice, so sentences are joined with a
    // space.
    if (!notice.empty()) notice += ' ';
    notice += sentence;
}

// Taking empties the notice, so a second call returns an empty text until another reset is noted.
std::string takeSettingsResetNotice() { return std::exchange(resetNotice(), std::string{}); }

}  // namespace vastrel::client
