/*
 * Searches for the game's program file in two places near the tool and then along the search path,
 * and returns the first hit or an error text naming the places tried. It starts nothing.
 */
#include "tools/sdk/find_client.h"

#include "core/build_platform.h"
#include "core/executable.h"
#include "core/text_encoding.h"

#include <fmt/format.h>

#include <system_error>
#include <vector>

namespace vastrel::sdktool {
namespace {

bool isProgramFile(std::filesystem::path const& path) {
    // With the error code a missing or unreadable path gives false instead of an exception, so the
    // search goes on. A folder of that name does not count.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

core::Result<std::filesystem::path, std::string> findClient(std::filesystem::path const& toolFolder,
                                                            std::string_view searchPath) {
    using R = core::Result<std::filesystem::path, std::string>;
    std::string const name = core::executableName("vastrel");
    // From build/src/tools/sdk the second place is build/src/client, worked out on the text alone
    // without following links.
    std::vector<std::filesystem::path> const near{toolFolder, (toolFolder / ".." / ".." / "client").lexically_normal()};
    for (std::filesystem::path const& folder : near) {
        if (isProgramFile(folder / name)) return R::success(folder / name);
    }
    char const separator = core::kBuildPlatform == core::Platform::Windows ? ';' : ':';
    std::size_t at = 0;
    // For "a:b" the entries start at 0 and 2; the last ends at size 3, so `at` becomes 4 and the
    // loop stops. An empty search path makes one round with an empty entry.
    while (at <= searchPath.size()) {
        std::size_t end = searchPath.find(separator, at);
        if (end == std::string_view::npos) end = searchPath.size();
        std::string_view const folder = searchPath.substr(at, end - at);
        // An empty entry is no folder here: the working folder is not searched.
        if (!folder.empty()) {
            std::filesystem::path const candidate = core::pathFromUtf8(folder) / name;
            if (isProgramFile(candidate)) return R::success(candidate);
        }
        at = end + 1;
    }
    return R::failure(fmt::format("the game was not found: looked for {} in {}, {} and on PATH ({}); give --client=EXE",
                                  name, core::pathToUtf8(near[0]), core::pathToUtf8(near[1]),
                                  searchPath.empty() ? std::string("empty") : std::string(searchPath)));
}

}  // namespace vastrel::sdktool
