/*
 * Picks the assets folder from the given text or by climbing from the program's folder, reporting
 * no failure to the caller.
 */
#include "client/app/assets_folder.h"

#include "core/text_encoding.h"

#include <system_error>

namespace vastrel::client {

std::filesystem::path chooseAssetsFolder(std::string_view given, std::optional<std::filesystem::path> const& base) {
    if (!given.empty()) return core::pathFromUtf8(given);
    if (!base) return "assets";
    std::filesystem::path above = *base;
    // The climb is in the loop header so that `continue` also goes up a level.
    for (int level = 0; level < 4; ++level, above /= "..") {
        std::filesystem::path const candidate = above / "assets";
        std::error_code error;
        // Any kind of entry counts; an error while looking counts as none.
        std::filesystem::file_status const fonts = std::filesystem::symlink_status(candidate / "fonts", error);
        if (error || !std::filesystem::exists(fonts)) continue;
        std::filesystem::path canonical = std::filesystem::weakly_canonical(candidate, error);
        // A path that cannot be made canonical is still returned, in its plain form.
        return error ? candidate : canonical;
    }
    return *base / "assets";
}

}  // namespace vastrel::client
