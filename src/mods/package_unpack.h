#pragma once
// The unpacking of a .zip package into its folder of the mod cache, shared
// by the package reader and its tests. An unpacked folder is reused only
// from a cache and an unpack folder that are this user's own; otherwise, and
// whenever its marker is missing, the archive is unpacked into a fresh
// folder that is then renamed into place, so two readers at once each end
// with a complete folder.

#include "core/result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::mods::detail {

// What unpacking may take, beside the zip layer's own bounds on one
// archive: what one mod may unpack to, what the whole cache may hold, and
// what the disk keeps free. An archive that would pass one is refused
// before a byte is written, naming the mod and the bound.
struct CacheLimits {
    std::uint64_t modBytes = std::uint64_t{512} << 20;
    std::uint64_t cacheBytes = std::uint64_t{2} << 30;
    std::uint64_t spareDiskBytes = std::uint64_t{512} << 20;
};

struct Unpacked {
    std::filesystem::path folder;  // the unpack folder (before the one-folder rule)
    std::vector<std::string> notes;
};

// "{stem}-{16 hex digits}": the stem lower-cased and cut to 40 bytes on a
// character boundary, the first 8 bytes of the archive's BLAKE2b-128.
[[nodiscard]] std::string unpackFolderName(std::filesystem::path const& source, std::vector<std::uint8_t> const& bytes);

// The unpack folder of `target` in `cache` when it is finished and may be
// used as it stands (the cache and the folder this user's own).
[[nodiscard]] bool isFinishedUnpack(std::filesystem::path const& cache, std::filesystem::path const& target);

// "12 MiB", or "300 KiB" below a mebibyte, rounded up.
[[nodiscard]] std::string sizeText(std::uint64_t bytes);

// The bytes of the regular files below `folder`, links not followed.
[[nodiscard]] std::uint64_t bytesBelow(std::filesystem::path const& folder);

// Reads the archive (at most 1 GiB) and gives its unpack folder in `cache`.
// When the cache would pass its bound, the unpack folders of other versions
// of the same archive (its stem with another digest) are removed first.
[[nodiscard]] core::Result<Unpacked, std::string> unpackPackage(std::filesystem::path const& source,
                                                                std::filesystem::path const& cache,
                                                                CacheLimits const& limits = {});

}  // namespace vastrel::mods::detail
