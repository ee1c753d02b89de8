/*
 * Derives the program's folder from the file name the platform layer reports, and program names
 * from a base name and a platform.
 */
#include "core/executable.h"

#include "core/platform/system.h"
#include "core/text_encoding.h"

namespace vastrel::core {

std::filesystem::path executablePath() {
    std::string const file = platform::runningExecutableFile();
    if (file.empty()) return {};
    return pathFromUtf8(file).parent_path();
}

std::string executableNameFor(Platform platform, std::string_view baseName) {
    std::string name(baseName);
    if (platform == Platform::Windows) name += ".exe";
    return name;
}

// Fixes the platform to the build's own; executableNameFor takes any.
std::string executableName(std::string_view baseName) { return executableNameFor(kBuildPlatform, baseName); }

}  // namespace vastrel::core
