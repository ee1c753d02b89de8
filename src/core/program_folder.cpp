/*
 * Finds the folder that holds the running program, stepping out of a macOS bundle where there is
 * one.
 */
#include "core/program_folder.h"

#include "core/build_platform.h"
#include "core/platform/system.h"
#include "core/text_encoding.h"

namespace vastrel::core {

std::filesystem::path runningProgramPath() { return pathFromUtf8(platform::runningExecutableFile()); }

std::filesystem::path programFolderOf(bool bundles, std::filesystem::path const& programPath) {
    if (programPath.empty()) return {};
    std::filesystem::path const folder = programPath.parent_path();
    // "/Games/X.app/Contents/MacOS/x" gives "/Games". If one of the three names does not match,
    // the plain parent folder is the answer.
    if (bundles && folder.filename() == "MacOS") {
        std::filesystem::path const contents = folder.parent_path();
        if (contents.filename() == "Contents") {
            std::filesystem::path const bundle = contents.parent_path();
            if (bundle.extension() == ".app") return bundle.parent_path();
        }
    }
    return folder;
}

std::filesystem::path programFolder() {
    // Initialised on the first call, which the language makes thread-safe; later calls return
    // copies.
    static std::filesystem::path const folder =
        programFolderOf(kBuildPlatform == Platform::MacOS, runningProgramPath());
    return folder;
}

}  // namespace vastrel::core
