#pragma once
// The unpacking of a .zip package into its folder of the mod cache, shared
// by the package reader and its tests. An unpacked folder is reused only
// from a cache and an unpack folder that are this user's own; otherwise, and
// whenever its marker is missing, the archive is unpacked into a fresh
// folder that is then renamed into place, so two readers at once each end
// with a complete folder.

#include "core/result.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::mods::detail {

struct Unpacked {
    std::filesystem::path folder;  // the unpack folder (before the one-folder rule)
    std::vector<std::string> notes;
};

// "{stem}-{16 hex digits}": the stem lower-cased and cut to 40 bytes on a
// character boundary, the first 8 bytes of the archive's BLAKE2b-128.
[[nodiscard]] std::string unpackFolderName(std::filesystem::path const& source, std::vector<std::uint8_t> const& bytes);

// Reads the archive (at most 1 GiB) and gives its unpack folder in `cache`.
[[nodiscard]] core::Result<Unpacked, std::string> unpackPackage(std::filesystem::path const& source,
                                                                std::filesystem::path const& cache);

}  // namespace vastrel::mods::detail
