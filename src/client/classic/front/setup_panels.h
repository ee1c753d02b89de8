#pragma once
// The modal panels the setup screens share, with their one-line summaries:
// who plays the computer empires, how much work a mod's computer player
// may do, and the game options the enabled mods declare. Each edits the
// caller's record in place while its MenuPopup is open and returns true in
// a frame in which it changed something.

#include "client/classic/front/menu_widgets.h"
#include "game/model/computer_player.h"

#include <imgui.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
struct GameOptions;
}  // namespace vastrel::game

namespace vastrel::client::classic {

struct MenuContext;

struct ComputerPlayerPickerOptions {
    std::string title;
    std::string intro;
    bool offerGameChoice = false;
    std::string gameChoiceNote;
    bool* seeEverything = nullptr;  // null: the switch is not shown
};

// One row of the picker, built each frame.
struct PlayerPickerEntry {
    std::optional<game::ComputerPlayer> choice;  // empty: the game's choice
    std::string label;
    std::string note;
    std::string description;
    std::string tag;
};

// A summary in small grey text, its bottom at `bottomY` and its left at
// `leftX`, above a classic button of that label; window points, the
// button's size in points. True when the button was clicked.
bool summaryButton(MenuContext const& context, std::string_view label, std::string_view summary, float bottomY,
                   float leftX, ImVec2 buttonPosition, ImVec2 buttonSize, float wrapWidth);

// Whether an enabled mod declares a computer player.
[[nodiscard]] bool hasModComputerPlayers(game::Rules const& rules);
// The picker's rows in their order.
[[nodiscard]] std::vector<PlayerPickerEntry> playerPickerEntries(game::Rules const& rules,
                                                                 ComputerPlayerPickerOptions const& options);
bool drawComputerPlayerPicker(MenuPopup& popup, MenuContext const& context, game::Rules const& rules,
                              std::optional<game::ComputerPlayer>& value, ComputerPlayerPickerOptions const& options);

bool drawComputerPlayerLimitsPanel(MenuPopup& popup, MenuContext const& context, game::GameOptions& options);

// Whether an enabled mod declares an option.
[[nodiscard]] bool hasModOptions(game::Rules const& rules);
// "Mod options: LABEL VALUE, LABEL VALUE"; empty without options.
[[nodiscard]] std::string modOptionsSummary(game::Rules const& rules, game::GameOptions const& options);
bool drawModOptionsPanel(MenuPopup& popup, MenuContext const& context, game::Rules const& rules,
                         game::GameOptions& options, bool readOnly);

}  // namespace vastrel::client::classic
