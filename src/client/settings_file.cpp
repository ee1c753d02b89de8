/*
 * Loads the settings file into the one record the client shares, and writes that record back. The
 * first call of the accessor reads the file; later calls return the same object, which pages edit
 * in place and then save. Failures end in a log warning plus defaults or a false result.
 */
#include "client/settings.h"

#include "client/user_paths.h"
#include "core/files.h"
#include "core/log.h"
#include "core/text_encoding.h"

#include <memory>
#include <span>
#include <system_error>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;

// The core's reasons begin with the path, which the warning names already.
std::string_view reasonAfterPath(std::string_view message, std::string_view path) {
    // The size test keeps at least one character of reason: for path "a.toml", "a.toml: denied"
    // becomes "denied", while a bare "a.toml: " stays whole.
    if (message.size() > path.size() + 2 && message.starts_with(path) && message.substr(path.size(), 2) == ": ") {
        message.remove_prefix(path.size() + 2);
    }
    return message;
}

}  // namespace

Settings readSettingsFile(fs::path const& path) {
    std::error_code error;
    // A file that is not there yet gives the defaults without a warning; so does a failed check,
    // since the error code is not looked at.
    if (!fs::exists(path, error)) return Settings{};
    std::string const name = core::pathToUtf8(path);
    auto const bytes = core::readFileBytes(path, core::kSmallFileLimit);
    if (!bytes) {
        core::logWarn("Settings file {}: {}", name, reasonAfterPath(bytes.error(), name));
        return Settings{};
    }
    std::vector<std::uint8_t> const& content = bytes.value();
    std::string problem;
    Settings settings =
        parseSettings(std::string_view(reinterpret_cast<char const*>(content.data()), content.size()), problem);
    // A problem is only logged: whatever parseSettings returned beside it is still used.
    if (!problem.empty()) core::logWarn("Settings file {}: {}", name, problem);
    return settings;
}

bool writeSettingsFile(fs::path const& path, Settings const& settings) {
    std::string const name = core::pathToUtf8(path);
    if (!core::replacementRefused(path)) {
        std::string const text = settingsText(settings);
        if (core::writeFileAtomically(
                path, std::span(reinterpret_cast<std::uint8_t const*>(text.data()), text.size()))) {
            return true;
        }
    }
    core::logWarn("Could not write {}", name);
    return false;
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

// If this is the first use of the record, settings() reads the file before it is written, so
// stored values are not replaced by defaults.
bool saveSettings() { return writeSettingsFile(settingsPath(), settings()); }

}  // namespace vastrel::client
