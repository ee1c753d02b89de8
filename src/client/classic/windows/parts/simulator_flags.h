#pragma once
// The design windows' hand-off to a simulated battle: while one waits to be
// fought in the tactical combat window, the Designs and Create Design
// windows close at their next frame and ask to be opened again when it
// ends. Process-wide, main thread only.

namespace vastrel::client::classic {

class UiContext;

// Whether the session holds the simulator's battle and the last simulated
// start was tactical.
[[nodiscard]] bool simulatedTacticalBattlePending(UiContext& ui);
// Set by every simulated battle that starts to whether it is tactical;
// cleared when a Combat Simulator window is made.
[[nodiscard]] bool& lastStartWasTactical();
// Set by a design window that closed for the battle; the tactical combat
// window reads and clears it, reopening the Designs window.
[[nodiscard]] bool& reopenDesignsAfterSimulation();

}  // namespace vastrel::client::classic
