#include "client/settings/user_paths.h"

#include "core/build_platform.h"
#include "core/text_encoding.h"

#include <SDL3/SDL_filesystem.h>
#include <SDL3/SDL_stdinc.h>

#include <system_error>

namespace vastrel::client {

std::filesystem::path prefFolder() {
    // The library's Linux path differs from the console programs' (an
    // empty XDG_DATA_HOME, a trailing slash), and the key files must be one.
    if constexpr (core::kBuildPlatform == core::Platform::Linux) {
        return core::systemUserFolder();
    } else {
        char* const path = SDL_GetPrefPath("", "Vastrel");
        if (path == nullptr) return {};
        std::filesystem::path folder = core::pathFromUtf8(path);
        SDL_free(path);
        // The library ends it with a separator, which the console programs'
        // folder has not: the same folder would read as two.
        if (!folder.has_filename()) folder = folder.parent_path();
        return folder;
    }
}

UserFolderChoice userFolderChoice() {
    UserFolderChoice choice = core::resolveUserFolder(&prefFolder);
    std::error_code ignored;
    std::filesystem::create_directories(choice.path, ignored);
    return choice;
}

std::filesystem::path userFolder() { return userFolderChoice().path; }

std::filesystem::path settingsPath() { return userFolder() / "settings.toml"; }

std::filesystem::path savesFolder(std::filesystem::path const& userFolder, std::string_view configured) {
    if (configured.empty()) return userFolder / "saves";
    return (userFolder / core::pathFromUtf8(configured)).lexically_normal();
}

}  // namespace vastrel::client
