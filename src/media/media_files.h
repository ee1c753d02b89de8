#pragma once
// Reading a media file whole for the readers below, with the short reasons
// that reports about a mod's files print after its path.

#include "core/result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client {

using BytesResult = core::Result<std::vector<std::uint8_t>, std::string>;

// Larger sound or music files are refused as unreadable: none of the game's
// comes close.
inline constexpr std::uint64_t kMaxMediaFileBytes = std::uint64_t{1} << 30;

// The whole file; failures "it cannot be opened" and "it cannot be read"
// (also for a file above `limit`).
[[nodiscard]] BytesResult readFileBytes(std::filesystem::path const& path, std::uint64_t limit = kMaxMediaFileBytes);

}  // namespace vastrel::client
