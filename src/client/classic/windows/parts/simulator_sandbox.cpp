#include "client/classic/windows/parts/simulator_sandbox.h"

namespace vastrel::client::classic {

bool drawInSimulatorSandbox(UiContext& /*ui*/, std::function<bool(UiContext&)> const& /*body*/) { return false; }

void closeSimulatorSandbox() {}

SimulatorCargoSandbox const* simulatorCargoSandbox() { return nullptr; }

}  // namespace vastrel::client::classic
