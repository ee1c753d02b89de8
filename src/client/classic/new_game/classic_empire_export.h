#pragma once
// An empire just saved as an empire file, written again as an empire file of
// the classic game for its own setup screens: what the "Save Empire" popup's
// "Save for FC Saga" does, on the Game Setup screen and in the game menu.

#include "game/galaxy/game_setup.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

struct ClassicEmpireExport {
    bool saved = false;
    // "Saved for Farcourt Saga as {path}. ..." with the conversion's notes,
    // or "Not saved: {why}".
    std::string message;
};

// The folder the classic empire exports write to, for the whole process
// (UTF-8), shared by the Game Setup screen and the game menu: empty until
// the first save fills it with the user folder's "empires" folder, then
// what the player types.
[[nodiscard]] std::string& defaultClassicEmpiresFolder();

// The file name classicfile::fileNameFor gives the typed name, with ".emp".
[[nodiscard]] std::string classicEmpireFileName(std::string_view typed);

// Converts the setup with a fresh random seed and writes it into the folder
// (UTF-8 text; made when missing) under classicEmpireFileName(typed), only
// once the whole conversion has succeeded.
[[nodiscard]] ClassicEmpireExport exportClassicEmpire(game::Rules const& rules, game::EmpireSetup const& setup,
                                                      std::string_view folder, std::string_view typed,
                                                      std::uint8_t playerNumber, bool withDesigns);

}  // namespace vastrel::client::classic
