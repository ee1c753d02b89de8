/*
 * Keeps one process-wide record in step with its file: the first classicSettings() call reads and
 * parses the file, and later calls return the same object. A change goes into the record first and
 * is then written out as the whole text, so a failed write leaves the new value in memory. A file
 * that gives a problem yields defaults, and its reset is noted before the caller sees the record.
 */
#include "client/classic/settings/classic_settings.h"

#include "client/settings/settings_store.h"
#include "client/settings/user_paths.h"
#include "core/log.h"
#include "core/text_encoding.h"

#include <memory>

namespace vastrel::client::classic {

namespace fs = std::filesystem;

fs::path classicSettingsPath() { return userFolder() / "classic_settings.toml"; }

ClassicSettings readClassicSettingsFile(fs::path const& path) {
    std::string problem;
    std::vector<std::string> notes;
    std::optional<std::string> const text = readSettingsText(path, problem);
    ClassicSettings settings = text ? parseClassicSettings(*text, problem, notes) : ClassicSettings{};
    for (std::string const& note : notes) core::logWarn("Settings file {}: {}", core::pathToUtf8(path), note);
    // With no problem named, a file that gave no text yields the defaults without a warning.
    if (problem.empty()) return settings;
    std::optional<fs::path> const aside = keepAsideBeforeWriting(path);
    noteSettingsReset(path, aside);
    if (aside) {
        core::logWarn("{}: {} (using defaults; the file is kept beside as {} before the first change replaces it)",
                      core::pathToUtf8(path), problem, core::pathToUtf8(aside->filename()));
    } else {
        core::logWarn("{}: {} (using defaults)", core::pathToUtf8(path), problem);
    }
    return settings;
}

bool writeClassicSettingsFile(fs::path const& path, ClassicSettings const& settings) {
    return writeSettingsText(path, classicSettingsText(settings));
}

ClassicSettings& classicSettings() {
    static std::unique_ptr<ClassicSettings> instance;
    if (!instance) {
        // Installed first and filled after: a call made while the file is
        // read finds the defaults, never a second record.
        instance = std::make_unique<ClassicSettings>();
        *instance = readClassicSettingsFile(classicSettingsPath());
    }
    return *instance;
}

bool saveClassicSettings() { return writeClassicSettingsFile(classicSettingsPath(), classicSettings()); }

void turnOnMovementLines(bool on) {
    ClassicSettings& settings = classicSettings();
    if (!on || settings.show_movement_lines) return;
    settings.show_movement_lines = true;
    saveClassicSettings();
}

// False has two meanings, nothing to change or a failed write, so the result alone does not tell a
// caller that saving went wrong.
bool rememberLastSaved(std::string_view path) {
    ClassicSettings& settings = classicSettings();
    if (settings.last_saved == path) return false;
    settings.last_saved = std::string(path);
    return saveClassicSettings();
}

}  // namespace vastrel::client::classic
