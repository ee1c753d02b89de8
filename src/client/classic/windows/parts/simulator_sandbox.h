#pragma once
// Where the transfer windows meet the combat simulator's sandbox: the
// simulator's field made a game of its own with a session of its own, in
// which the Transfer Cargo and Fleet Transfer windows (opened with the text
// "simulator") draw their body and give their commands; when the window
// goes, the simulator takes the cargo, people or fleets back into its
// field. At most one sandbox exists in the process; main thread only.
//
// The simulator (windows/combat) builds the sandbox's state and keeps the
// sandbox here; the transfer windows see only the seam functions.

#include "game/model/ids.h"
#include "game/simulator/simulation.h"
#include "game/simulator/simulator_setup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vastrel::game {
class Rules;
struct GameState;
}  // namespace vastrel::game

namespace vastrel::client::classic {

class ClassicSession;
class UiContext;

// One of the battle's holders the cargo set-up offers: a vehicle (object
// -1) or a planet (vehicle -1), of a side.
struct SandboxCarrier {
    std::int32_t vehicle = -1;
    std::int32_t object = -1;
    std::int32_t side = 0;

    friend bool operator==(SandboxCarrier const&, SandboxCarrier const&) = default;
};

// What the cargo set-up hands the Transfer Cargo window: the battle's
// holders in row order and the Storehouse's colony (its object id, -1 for
// none).
struct SimulatorCargoSandbox {
    std::vector<SandboxCarrier> carriers;
    std::int32_t storehouseColony = -1;
};

enum class SandboxMode : std::uint8_t {
    Fleets = 0,
    Cargo = 1,
};

// The field made a game for one sandbox, with what ties the two together.
struct SandboxState {
    game::combat::Simulation simulation;
    std::int32_t side = 0;         // the side the sandbox plays
    std::int32_t sideEmpire = -1;  // that side's empire in the simulation; -1 none
    SandboxMode mode = SandboxMode::Fleets;
    std::int32_t vehicle = -1;     // the transfer window's first vehicle; -1 none
    std::int32_t storehouse = -1;  // the Storehouse planet's object id; -1 none
    std::vector<SandboxCarrier> carriers;  // in the simulator's row order
    std::int32_t storehouseColony = -1;
};

// The process-wide sandbox: its session plays the state's game.
struct SimulatorSandbox {
    std::unique_ptr<ClassicSession> session;
    SandboxState state;
    SimulatorCargoSandbox cargo;  // the state's carriers and storehouse
    bool open = false;  // its transfer window is open

    SimulatorSandbox();
    SimulatorSandbox(SimulatorSandbox&&) noexcept;
    SimulatorSandbox& operator=(SimulatorSandbox&&) noexcept;
    // Joins the session's worker thread, when one runs.
    ~SimulatorSandbox();
};

// The sandbox, null when none exists.
[[nodiscard]] SimulatorSandbox* simulatorSandbox();
// Replaces any sandbox (its session dropped first) with an open one.
void keepSimulatorSandbox(std::unique_ptr<ClassicSession> session, SandboxState state);
// Drops the sandbox, its session and state; nothing when none exists. A
// transfer window still open closes at its next frame.
void dropSimulatorSandbox();

// Takes what the player changed in the sandbox's game back into the field:
// in Cargo mode the cargo and people of its planets, ships and bases (never
// of unit groups), in Fleets mode the fleets of the sandbox's side.
void applySandboxResults(game::Rules const& rules, SandboxState const& state, game::GameState const& sandboxGame,
                         game::combat::SimulatorSetup& field);

// The body run on a copy of `ui` whose game is the sandbox's; false, the
// body not run, while no sandbox window is open.
[[nodiscard]] bool drawInSimulatorSandbox(UiContext& ui, std::function<bool(UiContext&)> const& body);
// The sandbox's window has closed.
void closeSimulatorSandbox();
// The cargo set-up while a sandbox window for cargo is open; else null.
[[nodiscard]] SimulatorCargoSandbox const* simulatorCargoSandbox();

}  // namespace vastrel::client::classic
