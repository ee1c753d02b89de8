#pragma once
// vastrel-sdk dump: the data set as the game reads it with a list of mods
// applied, written out as classic data files into a folder outside the
// installed game.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdktool {

// The whole argument list (program, "dump", the rest); the exit status.
[[nodiscard]] int cmdDump(std::vector<std::string> const& arguments);

// Whether `folder` is `game` or lies below it, both as far as they exist
// resolved first and then compared part by part.
[[nodiscard]] bool insideFolder(std::filesystem::path const& folder, std::filesystem::path const& game);

// Why a table's relative path must not be written below `out`: an absolute
// path, a ".." part, or a link on the way; empty when it may.
[[nodiscard]] std::string unsafeOutputPath(std::filesystem::path const& out, std::string_view relative);

}  // namespace vastrel::sdktool
