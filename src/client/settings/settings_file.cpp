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
    std::optional<std::string> const text = readSettingsText(path, problem);
    Settings settings = text ? parseSettings(*text, problem) : Settings{};
    if (!problem.empty()) core::logWarn("Settings file {}: {}", core::pathToUtf8(path), problem);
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

bool saveSettings() { return writeSettingsFile(settingsPath(), settings()); }

}  // namespace vastrel::client
