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

// Makes `text` the whole content of the file at `path` through
// core::writeFileAtomically; refuses a folder or a write-protected file
// there. False, with the warning "Could not write {}", on any failure, the
// old file then kept whole.
bool writeSettingsText(std::filesystem::path const& path, std::string_view text);

}  // namespace vastrel::client
