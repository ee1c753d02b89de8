#pragma once
// The classic empire options block as the engine's interface options: the
// Empire Options switches and what the windows remembered. The encounter
// and colony-type switches of the block are the callers' to read.

#include "classicfile/empire_options.h"

#include "game/model/interface_settings.h"

namespace vastrel::classicfile {

[[nodiscard]] game::InterfaceOptions interfaceOptionsFromClassic(ClassicEmpireOptions const& options);

}  // namespace vastrel::classicfile
