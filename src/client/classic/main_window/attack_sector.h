#pragma once
// The "Attack Sector" question: whether a ship or fleet whose move runs
// into enemy forces enters the sector and attacks. It asks the session's
// first entry question in front of the main screen and answers it through
// the session; in the no-box mode it is logged and declined.

#include "game/model/game_state.h"

#include <string>

namespace vastrel::client::classic {

class UiContext;

// Who the question's move concerns: "the tagged ships", its fleet's name,
// its vehicle's name, else empty.
[[nodiscard]] std::string questionSubject(game::GameState const& state, game::EntryQuestion const& question);
// "{system} ({x}, {y})", or "an adjacent sector" for a system not in the game.
[[nodiscard]] std::string questionPlace(game::GameState const& state, game::Location const& where);
// The question's text, an empty subject read as "the ship".
[[nodiscard]] std::string attackSectorText(game::GameState const& state, game::EntryQuestion const& question);

// Draws the question for the session's first entry question, or answers it
// No in the no-box mode. Nothing without a session or a question.
void drawAttackSector(UiContext& ui);

}  // namespace vastrel::client::classic
