#pragma once
// Who may play the computer empires of a new game: the built-in player,
// offered by every screen first as "Classic AI", and the script players the
// enabled mods declare. The choices are listed and labelled here, the Empire
// Setup dialog's answer is stored, and a choice given as text (the command
// line's --ai, the quick start) is read, set and checked against the mods.
// The text forms are the game's own computerPlayerText and
// parseComputerPlayer, so a choice reads back as it is written everywhere.

#include "game/galaxy/game_setup.h"
#include "game/model/computer_player.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// What the screens show for the built-in player in either of its states.
inline constexpr std::string_view kClassicAiLabel = "Classic AI";

// One script player an enabled mod declares.
struct ComputerPlayerChoice {
    game::ComputerPlayer player;  // the mod's id and the player's name, slot 0
    std::string id;               // its text form, "MOD:PLAYER"
    std::string description;      // as declared; may be empty
    std::string name;             // the player's name as declared
    std::string modLabel;         // the mod's name, its id when it has none

    friend bool operator==(ComputerPlayerChoice const&, ComputerPlayerChoice const&) = default;
};

// The declared players of the enabled mods: the mods in load order, each
// mod's players in the order its mod.toml lists them. Nothing is sorted or
// dropped; empty without mods, so an empty list also says that only the
// built-in player can be chosen.
[[nodiscard]] std::vector<ComputerPlayerChoice> computerPlayerChoices(game::Rules const& rules);

// "Classic AI" for the built-in player; "NAME (MOD)" for a player the
// enabled mods offer; the text form for any other (a bot, or a mod's player
// the game does not have).
[[nodiscard]] std::string computerPlayerLabel(game::Rules const& rules, game::ComputerPlayer const& player);

// The Empire Setup dialog's pick: no value leaves the empire to the game's
// choice, the built-in player becomes the Classic AI chosen for the empire,
// any other player is stored as it is.
void applyComputerPlayerChoice(game::EmpireSetup& empire, std::optional<game::ComputerPlayer> const& answer);

// Reads the text as a computer player and gives it to every computer empire
// of the list (human and neutral empires keep theirs), then checks every
// empire's player against the enabled mods. The error text, or none when
// the choice can be played. A text that names no player changes nothing; a
// player the mods cannot play is refused after it was set.
[[nodiscard]] std::optional<std::string> parseComputerPlayerChoice(game::Rules const& rules,
                                                                   std::vector<game::EmpireSetup>& empires,
                                                                   std::string_view text);

}  // namespace vastrel::client::classic
