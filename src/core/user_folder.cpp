/*
 * Settles on the user's folder by trying the sources in order and returning the first that
 * answers, together with its kind. chooseUserFolder decides from its arguments, while
 * resolveUserFolder feeds it the real environment and program folder. The platform rules in
 * systemUserFolderFor likewise read through a reader passed in, so they can be run for another
 * platform than the build's.
 */
#include "core/user_folder.h"

#include "core/environment.h"
#include "core/portable.h"
#include "core/program_folder.h"
#include "core/text_encoding.h"

#include <system_error>

namespace vastrel::core {
namespace {

constexpr char kProductFolder[] = "Vastrel";

// A variable counts only with a value: an empty HOME names no folder.
std::optional<std::string> setVariable(EnvironmentReader const& reader, std::string_view name) {
    // Calling an empty std::function would throw, so it is taken as a reader that finds nothing.
    if (!reader) return std::nullopt;
    std::optional<std::string> value = reader(name);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

}  // namespace

ResolvedUserFolder chooseUserFolder(std::optional<std::string> const& environmentValue,
                                    std::filesystem::path const& programFolder,
                                    SystemFolderProvider const& provider) {
    if (environmentValue && !environmentValue->empty()) {
        return {pathFromUtf8(*environmentValue), UserFolderKind::EnvironmentVariable};
    }
    if (!programFolder.empty() && isPortable(programFolder)) {
        return {portableFolder(programFolder), UserFolderKind::Portable};
    }
    // A missing provider and one that returns an empty path both lead to the fallback below.
    std::filesystem::path systemFolder = provider ? provider() : std::filesystem::path();
    if (!systemFolder.empty()) return {std::move(systemFolder), UserFolderKind::System};
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    // When the current folder cannot be read, the result is the relative path "userdata".
    if (error) current.clear();
    return {current / "userdata", UserFolderKind::System};
}

ResolvedUserFolder resolveUserFolder(SystemFolderProvider const& provider) {
    return chooseUserFolder(environmentVariable("VASTREL_USER_DIR"), programFolder(), provider);
}

std::filesystem::path userFolder() { return resolveUserFolder(&systemUserFolder).path; }

std::filesystem::path systemUserFolder() {
    // A string_view need not end in a null character, so the name is copied into a string before
    // c_str() is taken.
    return systemUserFolderFor(kBuildPlatform, [](std::string_view name) {
        return environmentVariable(std::string(name).c_str());
    });
}

std::filesystem::path systemUserFolderFor(Platform platform, EnvironmentReader const& reader) {
    switch (platform) {
        case Platform::Windows:
            if (auto appData = setVariable(reader, "APPDATA")) return pathFromUtf8(*appData) / kProductFolder;
            return {};
        case Platform::MacOS:
            if (auto home = setVariable(reader, "HOME")) {
                return pathFromUtf8(*home) / "Library" / "Application Support" / kProductFolder;
            }
            return {};
        case Platform::Linux:
            if (auto dataHome = setVariable(reader, "XDG_DATA_HOME")) return pathFromUtf8(*dataHome) / kProductFolder;
            // HOME "/home/u" gives "/home/u/.local/share/Vastrel"; an empty XDG_DATA_HOME leads
            // here just as an unset one does.
            if (auto home = setVariable(reader, "HOME")) return pathFromUtf8(*home) / ".local" / "share" / kProductFolder;
            return {};
    }
    return {};
}

// The views point at string literals, so they stay valid for as long as the program runs.
std::string_view userFolderKindName(UserFolderKind kind) noexcept {
    switch (kind) {
        case UserFolderKind::EnvironmentVariable: return "VASTREL_USER_DIR";
        case UserFolderKind::Portable: return "portable";
        case UserFolderKind::System: return "system";
    }
    return "?";
}

}  // namespace vastrel::core
