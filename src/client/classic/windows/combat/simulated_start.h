#pragma once
// A simulated battle started from a simulator field and fought in the
// ordinary combat windows on a game of its own, never the real one; and the
// sample battles built from the current empire's designs that links,
// lessons and the command line open. Main thread only.

#include "game/simulator/simulator_setup.h"

#include <string>

namespace vastrel::client::classic {

class UiContext;

// Checks the field against the real game, builds its battle, hands it to
// the session in place of any held one and opens the tactical or strategic
// combat window (with the text "begin" when `begin`). A strategic start
// makes every side the computer's. False with the reason in `message`.
bool startSimulatedBattle(UiContext& ui, game::combat::SimulatorSetup field, bool tactical, std::string& message,
                          bool begin);
// The player's warships against copies of them, played on two orders into
// the battle when tactical; false when it could not start.
[[nodiscard]] bool startSampleBattle(UiContext& ui, bool tactical);
// The player's troop ships landing on his homeworld, fought strategically:
// empty on success, else why not.
[[nodiscard]] std::string startSampleGroundCombat(UiContext& ui);

// The most troops a sample carrier is given.
inline constexpr std::int64_t kMostSampleTroops = 1000;

}  // namespace vastrel::client::classic
