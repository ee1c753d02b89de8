#pragma once
// What the classic mode may do after the moves of a turn: one pure table
// from six flags it gathers each frame to six flags it acts on, so that turn
// messages, battles and the game's end wait until the moves before them have
// been shown.

#include <array>

namespace vastrel::client::classic {

// Inputs: 0 the main window is animating; 1 a flag of the classic mode, given
// only while animating; 2 a battle of the session is not settled (a battle
// question or a tactical battle); 3 a battle waits to be shown; 4 a further
// window the classic mode tracks is open; 5 something waits for the player.
// Outputs: 0 a click or key may cut the running moves short; 1 queued
// battles may be shown; 2 the game-end check may run; 3 and 4 the classic
// mode's two following steps may run; 5 the moves still run.
using AfterMovesFlags = std::array<bool, 6>;

[[nodiscard]] AfterMovesFlags afterMovesGate(AfterMovesFlags const& in) noexcept;

}  // namespace vastrel::client::classic
