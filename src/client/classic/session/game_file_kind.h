#pragma once
// What a game file named on the classic command line is, so that a sign-in
// takes the turn-file or the saved-game way and the host run refuses the
// wrong kinds with a text that says what to do instead.

#include <cstdint>
#include <filesystem>

namespace vastrel::client::classic {

enum class GameFileKind : std::uint8_t {
    SavedGame = 0,    // an engine saved game's header reads
    TurnFile = 1,     // otherwise a play-by-e-mail turn file decodes
    ClassicSave = 2,  // otherwise it begins as a classic saved game
    Other = 3,        // anything else, a file that cannot be read too
};

[[nodiscard]] GameFileKind gameFileKind(std::filesystem::path const& path);

}  // namespace vastrel::client::classic
