#pragma once
// Where the classic command line's GAMEFILE and MODFOLDER are looked for:
// as typed, then in the mod folder, the saves folder and the play-by-e-mail
// folder, in that order.

#include "client/app/classic_command_line.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

// A text that names a place from the root: a drive letter, ':' and a
// separator, two leading slashes or backslashes, or this system's own form.
[[nodiscard]] bool isAbsolutePathText(std::string_view text);

// An absolute text as it is; else the base folder joined with it when that
// is a directory; else the text (relative to the current folder).
[[nodiscard]] std::filesystem::path resolveModFolder(std::string_view text, std::filesystem::path const& baseFolder);

// The folder MODFOLDER names when it is an existing directory; none for an
// empty text.
[[nodiscard]] std::optional<std::filesystem::path> commandLineModFolder(std::string_view text,
                                                                        std::filesystem::path const& baseFolder);

// The mod folder (when MODFOLDER is given, whether or not it exists), the
// saves folder and the "pbem" folder, the last two made when missing.
[[nodiscard]] std::vector<std::filesystem::path> gameFileFolders(ClassicCommandLine const& commandLine,
                                                                 std::filesystem::path const& baseFolder);

// GAMEFILE as typed when it is a regular file; an absolute one is looked
// for nowhere else; a relative one then in each folder in order.
[[nodiscard]] std::optional<std::filesystem::path> findGameFile(std::string_view gameFile,
                                                                std::span<std::filesystem::path const> folders);

}  // namespace vastrel::client::classic
