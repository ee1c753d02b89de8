#pragma once
// Opening a game file for play: an engine saved game, or a saved game of the
// classic game converted on the way in. The game must have been played with
// the mods in use and made with this data set; then it becomes a session,
// its first living human empire at this computer.

#include "classicfile/conversion_notes.h"
#include "client/classic/session/classic_session.h"
#include "core/result.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// What a game started as a scenario is opened with; its fields become the
// state's scenario fields.
struct ScenarioStart {
    bool scenario = true;
    bool tutorial = false;
    std::string name;
};

using OpenedGame = core::Result<std::unique_ptr<ClassicSession>, std::string>;

// The session of the game in the file, or why it cannot be played here: the
// reader's, converter's or loader's text, the mods that differ, or the data
// set it was made with. A classic game gets a fresh game id, which its
// passwords are bound to. `start` may be null.
[[nodiscard]] OpenedGame openSavedGame(std::shared_ptr<game::Rules const> rules, std::filesystem::path const& path,
                                       ScenarioStart const* start);

// Why the file cannot be opened as a game, from what a load list can afford
// to read: the header and the checksum of an engine's saved game, the key
// header of a classic one. Empty when it reads; opening may still refuse it.
[[nodiscard]] std::string savedGameProblem(std::filesystem::path const& path);

// "{file name} was played with other mods than the ones in use:", each
// difference on a line of its own, and where to choose them.
[[nodiscard]] std::string modsMismatchText(std::filesystem::path const& path,
                                           std::span<std::string const> differences);

// At info: "{title} {path}", then each note and each detail of a conversion.
void logConversionNotes(std::string_view title, std::filesystem::path const& path,
                        classicfile::ConversionNotes const& notes);

}  // namespace vastrel::client::classic
