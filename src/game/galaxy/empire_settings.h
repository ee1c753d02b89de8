#pragma once
// An empire's settings (minister switches, movement options, window options)
// carried between a running empire and an empire setup: the game menu saves
// an empire as a setup, and a new game gives a setup's settings to its empire.

#include "game/galaxy/game_setup.h"
#include "game/model/empire.h"

#include <cstdint>

namespace vastrel::game {

// The empire's settings for a setup made from it. The window state that an
// empire file does not store (the log's position and scroll, the scenario
// page) comes back at its defaults, so a saved setup does not carry it.
[[nodiscard]] EmpireSettings empireSettingsOf(Empire const& empire);

// Gives the empire a setup's settings; minister bits above the 25 ministers
// are dropped.
void applyEmpireSettings(Empire& empire, EmpireSettings const& settings);

}  // namespace vastrel::game
