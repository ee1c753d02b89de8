#pragma once
// The scenarios a mod carries in its scenarios folder: their names, one of
// them loaded by name, and a new game started from it.

#include "core/result.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "mods/package.h"
#include "sdk/environment/scenario.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdk {

// A scenario file is read whole only up to this size, as mod.toml is.
inline constexpr std::uint64_t kMaxScenarioBytes = 1024 * 1024;

// The names of the TOML files directly in the package's scenarios/ folder,
// without ".toml", in byte order.
[[nodiscard]] std::vector<std::string> scenarioNames(mods::Package const& package);

// The name comes from saved games, turn files, hosts and setup files: it is
// looked up only among the package's listed files (case ignored), never
// joined onto a folder, so a name holding a folder finds nothing.
[[nodiscard]] ScenarioResult loadModScenario(mods::Package const& package, std::string_view name);
// The same, as far as the file reads, beside all its problems.
[[nodiscard]] ScenarioReading readModScenario(mods::Package const& package, std::string_view name);

// The first problem of the scenario, a refused option value ("the scenario
// <name>: ..."), or newGame's own refusal; nothing outside the result changes.
[[nodiscard]] core::Result<game::GameState, std::string> newScenarioGame(game::Rules const& rules,
                                                                          mods::Package const& package,
                                                                          std::string_view name);

}  // namespace vastrel::sdk
