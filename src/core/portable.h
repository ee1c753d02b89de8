#pragma once
// A portable copy keeps its user files in "userdata" beside the program,
// marked by a file "portable.txt" there. These functions find, ready and
// switch that state, and prove a folder writable. Failures come back as
// lower-case texts without a final full stop, for the caller's sentences.

#include <filesystem>
#include <optional>
#include <string>

namespace vastrel::core {

// The program folder joined with "portable.txt" / "userdata".
[[nodiscard]] std::filesystem::path portableMarker(std::filesystem::path const& programFolder);
[[nodiscard]] std::filesystem::path portableFolder(std::filesystem::path const& programFolder);

// True when the marker is a regular file (links followed). A folder of that
// name does not count; errors count as not portable.
[[nodiscard]] bool isPortable(std::filesystem::path const& programFolder);

// Writes and removes ".vastrel-write-test" in `folder`; "cannot write in
// {folder}" when it cannot be written.
[[nodiscard]] std::optional<std::string> checkWritable(std::filesystem::path const& folder);

// Readies the portable user folder: the program folder and its "userdata"
// (created when missing) must both be writable.
[[nodiscard]] std::optional<std::string> prepareUserFolder(std::filesystem::path const& programFolder);

// Writes the marker (creating "userdata" first) or removes it. Nothing is
// moved: the caller offers moveUserFiles separately, and turning portability
// off leaves "userdata" and its files alone.
[[nodiscard]] std::optional<std::string> setPortable(std::filesystem::path const& programFolder, bool on);

}  // namespace vastrel::core
