#pragma once
// What the Quick Start screen's Computer Players and Mod Options buttons
// chose, kept for every later quick game of the run until the enabled mods
// change: each choice carries the mods' change counter it was made for,
// and is put back to its starting value before a use that finds the counter
// moved.

#include "game/model/computer_player.h"
#include "game/model/game_options.h"

#include <cstdint>

namespace vastrel::client::classic {

struct QuickStartChoices {
    game::ComputerPlayer computerPlayer;  // the built-in player to start with
    bool seeEverything = false;
    std::uint64_t computerPlayerStamp = 0;
    game::GameOptions modOptions;  // only its mod option values are used
    std::uint64_t modOptionsStamp = 0;
};

// The process-wide choices, made on first use.
[[nodiscard]] QuickStartChoices& quickStartChoices();

// The computer player and its see-everything flag, or the mod options,
// reset unless made for `counter`, which becomes their stamp.
void settleComputerPlayerChoice(QuickStartChoices& choices, std::uint64_t counter);
void settleModOptionsChoice(QuickStartChoices& choices, std::uint64_t counter);

}  // namespace vastrel::client::classic
