#pragma once
// vastrel-sdk pack: a mod folder as the .zip that is handed out, its files
// as the package loader lists them and a fresh mod.identity last.

#include "core/result.h"
#include "mods/package.h"
#include "mods/zip_write.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::sdktool {

using PackedFilesResult = core::Result<std::vector<mods::PackedFile>, std::string>;

// The archive's entries: the package's files but an old mod.identity at the
// top and the archive itself, then the new record. A file that cannot be
// read fails the whole: an archive missing its bytes would be handed out as
// if it were the mod.
[[nodiscard]] PackedFilesResult packedFiles(mods::Package const& package, std::filesystem::path const& archive);

// The whole argument list (program, "pack", the rest); the exit status.
[[nodiscard]] int cmdPack(std::vector<std::string> const& arguments);

}  // namespace vastrel::sdktool
