#pragma once
// Reading and writing the user folder's settings files ("settings.toml",
// "classic_settings.toml") as whole texts. Both files are the player's
// choices, so a save never leaves half a file: the text goes through a
// temporary file, and a target the player protected from writing is
// refused here (root may write any file, so its mode bits are our check).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::client {

// The whole text of the file at `path`, at most core::kSmallFileLimit
// bytes. Nothing when there is no file; nothing either, with `problem` set
// to the reason (without the path, which the caller's warning names), when
// it cannot be read.
[[nodiscard]] std::optional<std::string> readSettingsText(std::filesystem::path const& path, std::string& problem);

// A file that could not be read is the player's all the same: it is kept
// beside as NAME.bad, or NAME.bad.1, NAME.bad.2, ... when that exists, so
// an earlier copy is never overwritten. keepAsideBeforeWriting marks a
// regular file at `path` to be moved there by the next writeSettingsText to
// it, and returns the name it will go by; nothing, and no mark, for
// anything but a regular file.
[[nodiscard]] std::optional<std::filesystem::path> keepAsideBeforeWriting(std::filesystem::path const& path);
// The first of NAME.bad, NAME.bad.1, ... that does not exist.
[[nodiscard]] std::filesystem::path asideName(std::filesystem::path const& path);

// Makes `text` the whole content of the file at `path` through
// core::writeFileAtomically; refuses a folder or a write-protected file
// there. False, with the warning "Could not write {}", on any failure, the
// old file then kept whole. A file marked by keepAsideBeforeWriting is
// moved aside first (logged); when it cannot be, nothing is written.
bool writeSettingsText(std::filesystem::path const& path, std::string_view text);

// A settings file that could not be read and was set back to the defaults,
// told to the player on screen once beside the log's warning: the reader
// notes it, the first screen that can show it takes every note so far.
void noteSettingsReset(std::filesystem::path const& path, std::optional<std::filesystem::path> const& aside);
[[nodiscard]] std::string takeSettingsResetNotice();

}  // namespace vastrel::client
