#pragma once
// Save To File on the Players page of the Game Setup screen, after the
// player has answered "Save Designs": the work of the screen's member
// GameSetupScreen::saveChosenEmpire, which forwards here with what the
// screen holds (its rules, its listed empires, the classic option that lets
// designs be saved, the user folder) and then opens the "Save Empire" popup
// and shows the notice.

#include "game/galaxy/game_setup.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// What the Game Setup screen keeps for Save To File and its "Save Empire"
// popup.
struct EmpireSaveState {
    std::int32_t saveRow = -1;  // the row chosen when Save To File was pressed
    // The copy written, which the popup's export for the classic game writes
    // again.
    std::optional<game::EmpireSetup> saved;
    std::string message;  // the popup's text and the screen's notice
    bool failed = false;  // the notice is shown as an error
    std::string exportFileName;  // the popup's file-name field for the classic export
    std::string exportResult;    // what an export from the popup last gave

    friend bool operator==(EmpireSaveState const&, EmpireSaveState const&) = default;
};

// Saves the chosen row's empire into empiresFolder(userFolder), with its
// designs only when the answer is "Yes" and `setupSavesDesigns` (the
// classic option "Game Setup's Save To File saves the designs") is on, and
// under the name it is listed under when it leaves its name to its preset.
// Sets the message ("Saved to {}" or the error) and the popup's fields;
// false, with nothing changed, when the row is no longer listed.
bool saveChosenEmpire(EmpireSaveState& state, game::Rules const& rules, std::span<game::EmpireSetup const> empires,
                      std::string_view keepDesignsAnswer, bool setupSavesDesigns, std::filesystem::path const& userFolder);

}  // namespace vastrel::client::classic
