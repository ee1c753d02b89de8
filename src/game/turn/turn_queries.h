#pragma once
// Questions about a game state that the turn flow, the client's windows and
// the script snapshot ask alike: who is alive, who plays an empire, whose
// player turn it is, and whether ministers have anything to do.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>

namespace vastrel::game {

// False for -1 and for ids beyond the empires.
[[nodiscard]] bool isAlive(GameState const& state, EmpireId empire) noexcept;
[[nodiscard]] inline bool isComputerControlled(Empire const& empire) noexcept { return !empire.isHuman(); }
// A living computer empire whose player is a mod's script or an external bot.
[[nodiscard]] bool scriptPlayed(GameState const& state, EmpireId empire) noexcept;

// -1 in a simultaneous game or one that is over; else the current player-turn
// empire, or when none is current the living empire with the lowest id (-1
// when none lives).
[[nodiscard]] EmpireId playerTurnEmpire(GameState const& state) noexcept;
// A human empire destroyed during its own started player turn keeps that
// turn open until its player ends it.
[[nodiscard]] bool destroyedHumanTurnOpen(GameState const& state, EmpireId empire) noexcept;
[[nodiscard]] bool tacticalCombatAllowed(GameState const& state) noexcept;

// Always for a computer empire or with complete minister control; else the
// area's bit.
[[nodiscard]] bool ministerAreaActive(Empire const& empire, std::uint32_t area) noexcept;
// A living human empire with complete minister control, one of minister
// areas 0 to 10 on, or a colony, vehicle or fleet of its own under a
// minister.
[[nodiscard]] bool ministersHaveWork(GameState const& state, EmpireId empire) noexcept;

// The move that raised the question has been given up: its vehicle, fleet or
// tagged group is gone or has no orders left.
[[nodiscard]] bool entryQuestionMoot(GameState const& state, EntryQuestion const& question);

}  // namespace vastrel::game
