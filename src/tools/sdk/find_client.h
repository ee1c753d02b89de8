#pragma once
// Which game `vastrel-sdk run` starts when it is not told: the one beside
// the tool (an installed copy), the one the same build made (the build
// tree keeps the tool in src/tools/sdk and the game in src/client), then
// the first on the program search path.

#include "core/result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vastrel::sdktool {

// The first of the places that holds the game's program file, else the
// error "the game was not found: looked for {} in {}, {} and on PATH ({});
// give --client=EXE" naming where it looked. `toolFolder` is the folder of
// vastrel-sdk, `searchPath` the PATH variable's value.
[[nodiscard]] core::Result<std::filesystem::path, std::string> findClient(std::filesystem::path const& toolFolder,
                                                                          std::string_view searchPath);

}  // namespace vastrel::sdktool
