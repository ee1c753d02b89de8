#pragma once
// What the pointer and font readers share: the one error text a failed read
// reports, and their files read whole.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client {

// Stores `text` in `*error` only while it is still empty (and `error` is
// given), so the first problem met is the one reported.
void keepFirstError(std::string* error, std::string_view text);

// No pointer or font of the game comes near this; a mod's file beyond it is
// refused unread.
inline constexpr std::uint64_t kMaxCursorOrFontFileBytes = std::uint64_t{16} << 20;

// The whole file; on failure nothing, and "cannot open {path}" (or "cannot
// read {path}" for a read that fails or a file above the limit) kept in
// `error`.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> readCursorOrFontFile(std::filesystem::path const& path,
                                                                            std::string* error);

}  // namespace vastrel::client
