#pragma once
// Turning the edited new-game form into the setup a new game is made from:
// the options the screens cannot hold in range themselves brought into it,
// the listed empires checked one by one (a name, no name twice, a race
// within the racial points), at least one human and at most 20 empires, the
// random empires added, who plays each computer empire settled and checked
// against the enabled mods, and passwords turned into verifiers of the game.

#include "client/classic/new_game/new_game_form.h"
#include "core/result.h"
#include "game/galaxy/game_setup.h"
#include "game/model/computer_player.h"

#include <optional>
#include <string>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The computer player the empire chose for itself: a mod's player or a bot
// as named, the Classic AI (the built-in player named "classic") as the
// built-in one; none when it leaves the choice to the game.
[[nodiscard]] std::optional<game::ComputerPlayer> chosenComputerPlayer(game::EmpireSetup const& empire);

// The setup of the new game, or the text of the first problem, a sentence
// that says what to do. A typed password becomes a verifier bound to the
// form's game id (one is drawn when the form has none), and on success the
// form keeps that verifier in place of the wiped text, so it holds no
// password afterwards; a verifier or an old check already there passes
// through as it is. Nothing else of the form changes, and a refused form is
// not changed at all.
[[nodiscard]] core::Result<game::GameSetup, std::string> buildGameSetup(game::Rules const& rules, NewGameForm& form);

}  // namespace vastrel::client::classic
