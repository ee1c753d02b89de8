/*
 * Joins the text store and the parser into loading and saving a whole file, and owns the process's
 * one settings record. The first call to settings() loads it, and saveSettings() writes what it
 * holds by then. A failed read and a failed parse take the same path: the file is marked to be
 * moved aside, the player's notice is queued and the log gives the reason.
 */
#include "client/settings/settings.h"

#include "client/settings/settings_store.h"
#include "client/settings/user_paths.h"
#include "core/log.h"
#include "core/text_encoding.h"

#include <memory>

namespace vastrel::client {

namespace fs = std::filesystem;

Settings readSettingsFile(fs::path const& path) {
    std::string problem;
    std::vector<std::string> notes;
    std::optional<std::string> const text = readSettingsText(path, problem);
    // A missing file gives no text and leaves the problem empty, so a first start gets the
    // defaults without a warning.
    Settings settings = text ? parseSettings(*text, problem, notes) : Settings{};
    std::string const shown = core::pathToUtf8(path);
    if (!problem.empty()) {
        std::optional<fs::path> const aside = keepAsideBeforeWriting(path);
        noteSettingsReset(path, aside);
        if (aside) {
            core::logWarn("Settings file {}: {}; the defaults are used, and the file is kept beside as {} before the "
                          "first change replaces it",
                          shown, problem, core::pathToUtf8(aside->filename()));
        } else {
            core::logWarn("Settings file {}: {}", shown, problem);
        }
    }
    for (std::string const& note : notes) core::logWarn("Settings file {}: {}", shown, note);
    return settings;
}

bool writeSettingsFile(fs::path const& path, Settings const& settings) {
    return writeSettingsText(path, settingsText(settings));
}

Settings& settings() {
    static std::unique_ptr<Settings> instance;
    if (!instance) {
        // Installed first and filled after: a call made while the file is
        // read finds the defaults, never a second record.
        instance = std::make_unique<Settings>();
        *instance = readSettingsFile(settingsPath());
    }
    return *instance;
}

// The record is fetched before the write begins, so even a first call reads the old file before
// replacing it.
bool saveSettings() { return writeSettingsFile(settingsPath(), settings()); }

}  // namespace vastrel::client
