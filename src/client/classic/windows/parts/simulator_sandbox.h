#pragma once
// Where the transfer windows meet the combat simulator's sandbox: a window
// opened with the text "simulator" draws its body on the sandbox's game
// and tells the simulator when it goes. Until the simulator keeps a
// sandbox, these answer as if none were open: the body is never drawn (the
// window closes), closing tells no one and there is no cargo set-up.

#include "game/model/ids.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vastrel::client::classic {

class UiContext;

// One of the battle's holders the cargo set-up offers: a vehicle (object
// -1) or a planet (vehicle -1), of a side.
struct SandboxCarrier {
    std::int32_t vehicle = -1;
    std::int32_t object = -1;
    std::int32_t side = 0;
};

// What the cargo set-up hands the Transfer Cargo window: the battle's
// holders in row order and the Storehouse's colony (its object id, -1 for
// none).
struct SimulatorCargoSandbox {
    std::vector<SandboxCarrier> carriers;
    std::int32_t storehouseColony = -1;
};

// The body run on a copy of `ui` whose game is the sandbox's; false, the
// body not run, while no sandbox window is open.
[[nodiscard]] bool drawInSimulatorSandbox(UiContext& ui, std::function<bool(UiContext&)> const& body);
// The sandbox's window has closed.
void closeSimulatorSandbox();
// The cargo set-up while a sandbox window for cargo is open; else null.
[[nodiscard]] SimulatorCargoSandbox const* simulatorCargoSandbox();

}  // namespace vastrel::client::classic
