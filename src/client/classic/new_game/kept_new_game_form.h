#pragma once
// The new-game form a player left the Game Setup screen with (Cancel or the
// Mods screen), kept for the next visit of this run. It is stamped with the
// change count of the session's mods and counts only while the enabled mods
// are the same: a form made for other mods (another data set) would carry
// options and empires that mean nothing now.

#include "client/classic/new_game/new_game_form.h"

#include <cstdint>
#include <optional>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

struct KeptNewGameForm {
    std::optional<NewGameForm> form;
    std::uint64_t generation = 0;  // the mods' change count when it was kept
};

// The process-wide record; touched only by the frame loop's thread.
[[nodiscard]] KeptNewGameForm& keptNewGameForm();

// Replaces the kept form with a copy, stamped with the current change count.
void keepNewGameForm(NewGameForm const& form);

// A started game leaves nothing to come back to.
void dropKeptNewGameForm();

// What a new visit starts from: the kept form while the mods are unchanged,
// else the data set's default form of `seed` with a game id of its own.
[[nodiscard]] NewGameForm startingNewGameForm(game::Rules const& rules, std::uint64_t seed);

}  // namespace vastrel::client::classic
