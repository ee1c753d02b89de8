#pragma once
// The combat simulator's field made a sandbox: a game of its own in which
// the player sets its items' cargo or fleets with the game's own transfer
// windows (windows/parts' simulator_sandbox.h keeps it and takes the
// results back). Main thread only.

#include "client/classic/windows/parts/simulator_sandbox.h"

#include "game/simulator/simulator_setup.h"

#include <cstdint>
#include <string>

namespace vastrel::game {
class Rules;
struct GameState;
}  // namespace vastrel::game

namespace vastrel::client::classic {

class UiContext;

// The field's game for a sandbox playing `side` (clamped to the sides),
// turn-based so that every transfer takes effect at once, and the side's
// player turn begun so that nothing ever makes the game go on. In Cargo
// mode the first side's empire holds every item, a Storehouse copied from
// the empire's first colony among them, so cargo moves between any two.
[[nodiscard]] SandboxState buildSandboxState(game::Rules const& rules, game::GameState const& real,
                                             game::combat::SimulatorSetup const& field, std::int32_t side,
                                             SandboxMode mode);

// The units of each design and the people of the side's race the Storehouse
// holds besides its colony's own.
inline constexpr std::int32_t kStorehouseUnits = 1000;
inline constexpr std::int64_t kStorehousePeople = 10000;

// "Fleets For Plr" and "Change Cargo": the sandbox (in place of any) with a
// session of its own that writes no file, and its transfer window opened
// with the text "simulator". False, nothing opened, with "Add some items
// first." in `message` for an empty field or without a running game.
bool openSimulatorSandbox(UiContext& ui, game::combat::SimulatorSetup const& field, std::int32_t side,
                          SandboxMode mode, std::string& message);

}  // namespace vastrel::client::classic
