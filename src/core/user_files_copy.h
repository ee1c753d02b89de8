#pragma once
// Copying the user's files from the folder used until now to a new user
// folder when the user switches. Nothing is moved, deleted or overwritten:
// the old folder stays as it was, and files the new one already has are kept.

#include "core/build_platform.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace vastrel::core {

struct MoveReport {
    std::uint64_t copied = 0;  // files copied
    std::uint64_t kept = 0;    // files the target already had, left as they were
    std::uint64_t failed = 0;  // failures
    std::string firstError;    // "{path}: {system message}" of the first failure

    // Counts a failure; only the first one's text is kept.
    void fail(std::filesystem::path const& path, std::error_code const& error);

    friend bool operator==(MoveReport const&, MoveReport const&) = default;
};

// An absolute form of `folder` for comparisons: links and dot segments
// resolved as far as the folders exist, without a trailing separator.
[[nodiscard]] std::filesystem::path normalizedFolder(std::filesystem::path const& folder);

// True when `inner` is `outer` or lies below it, comparing the normalised
// folders element by element with the given letter case.
[[nodiscard]] bool isWithinFolder(std::filesystem::path const& inner, std::filesystem::path const& outer,
                                  LetterCase letterCase = fileNameCase(kBuildPlatform));

// Copies the files of `from` into `to` (created when missing), folders
// included, and reports what happened. Left behind: at the top of `from`, the
// mods' cache folder "ModCache", the write test ".vastrel-write-test" and the
// running program's logs "vastrel.log" and "vastrel.previous.log"; and `to`
// itself when it lies inside `from`. Links to folders, devices and broken
// links are not copied. A failed file is counted and the copy goes on.
// `letterCase` decides when two folder names are the same one.
MoveReport moveUserFiles(std::filesystem::path const& from, std::filesystem::path const& to,
                         LetterCase letterCase = fileNameCase(kBuildPlatform));

}  // namespace vastrel::core
