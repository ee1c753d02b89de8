#pragma once
// The classic game's folder as the --data option of check and dump names
// it, and the one way the mod commands write their text files.

#include "core/result.h"
#include "tools/sdk/options.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::sdktool {

struct GameFolder {
    std::filesystem::path gameFolder;  // always the parent of dataFolder
    std::filesystem::path dataFolder;
};

using GameFolderResult = core::Result<GameFolder, std::string>;

// Only the folder --data names when it is given (even empty); else the
// installed game.
[[nodiscard]] GameFolderResult findGameFolder(Options const& options);

// The bytes unchanged, the folders above made; a failed write leaves the
// old file. Returns the error text, or nothing when the file was written.
[[nodiscard]] std::optional<std::string> writeTextFile(std::filesystem::path const& path, std::string_view text);

}  // namespace vastrel::sdktool
