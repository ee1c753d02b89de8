#pragma once
// The design windows' hand-off to a simulated battle: while one waits to be
// fought in the tactical combat window, the Designs and Create Design
// windows close at their next frame and ask to be opened again when it
// ends. Process-wide, main thread only. Nothing marks a battle as pending
// until the simulator starts its battles in the tactical window.

namespace vastrel::client::classic {

class UiContext;

// Whether a simulated battle waits for the tactical combat window.
[[nodiscard]] bool simulatedTacticalBattlePending(UiContext& ui);
// What simulatedTacticalBattlePending answers.
[[nodiscard]] bool& simulatedBattleWaiting();
// Set by a design window that closed for the battle; the tactical combat
// window reads and clears it, reopening the Designs window.
[[nodiscard]] bool& reopenDesignsAfterSimulation();

}  // namespace vastrel::client::classic
