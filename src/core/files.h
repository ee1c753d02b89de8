#pragma once
// The two ways every engine file is read and written: whole, under a size
// limit that bounds what a file can make the program allocate, and replaced
// through a temporary file so that a failed write never leaves a half-written
// target. Messages begin with the file's path in UTF-8.

#include "core/result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::core {

// The limits callers pass: saved games, player turn files and classic saved
// games may be large; orders files, drafts and classic empire and map files
// are small.
inline constexpr std::uint64_t kLargeFileLimit = std::uint64_t{1} << 30;
inline constexpr std::uint64_t kSmallFileLimit = std::uint64_t{1} << 26;

// The whole content of a file of at most `limit` bytes (a file of exactly
// the limit is read). The size is taken once, before the file is opened.
[[nodiscard]] Result<std::vector<std::uint8_t>, std::string> readFileBytes(std::filesystem::path const& path,
                                                                           std::uint64_t limit);

// At most the first `maxBytes` bytes of a file of any size, for readers of
// headers; the same messages as readFileBytes.
[[nodiscard]] Result<std::vector<std::uint8_t>, std::string> readFileHead(std::filesystem::path const& path,
                                                                          std::uint64_t maxBytes);

// Makes `bytes` the file's whole content: written to the path with ".tmp"
// appended, flushed to stable storage, then renamed over the path. Missing
// folders above the path are created. On failure the old file stays and the
// temporary file is removed.
[[nodiscard]] Result<std::monostate, std::string> writeFileAtomically(std::filesystem::path const& path,
                                                                      std::span<std::uint8_t const> bytes);

// The same, the file readable and writable by its owner only from its
// first byte on: for files that hold secrets of several people, such as a
// whole game with every player's password verifier.
[[nodiscard]] Result<std::monostate, std::string> writePrivateFileAtomically(std::filesystem::path const& path,
                                                                             std::span<std::uint8_t const> bytes);

// Whether writeFileAtomically would override, without a word, what stands at
// the path: a folder, or a file its owner protected from writing. The rename
// goes over a protected file, and the superuser's writes go through the mode
// bits too, so writers of files the player keeps (settings, empire files)
// ask the mode bits first. False when nothing stands there.
[[nodiscard]] bool replacementRefused(std::filesystem::path const& path);

}  // namespace vastrel::core
