#pragma once
// `vastrel-sdk arena --replay=FILE`: one game of an earlier arena run played
// again in this process, without saving, and its final checksum compared
// with the one its first run recorded.

#include <filesystem>

namespace vastrel::sdktool {

// 0 when the checksums agree or nothing was recorded, 1 when they differ or
// the game could not be played, 2 when the description cannot be read or
// holds bot commands that were not allowed.
[[nodiscard]] int replayArenaGame(std::filesystem::path const& description, bool allowBotCommands);

}  // namespace vastrel::sdktool
