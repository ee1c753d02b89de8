#pragma once
// What the Systems To Avoid and Borders windows make of a click and show
// of a system: the command that turns its mark or the current empire's
// claim over, the line under the map, and the empires the Borders presets
// choose.

#include "game/commands/records/empire_commands.h"
#include "game/model/ids.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
struct Empire;
struct GameState;
}  // namespace vastrel::game

namespace vastrel::client::classic {

class UiContext;

// The mark to avoid the system set when the empire has none on it, else
// cleared; the claim left alone.
[[nodiscard]] game::cmd::SetSystemFlags avoidToggle(game::Empire const& empire, game::SystemId system);
// The empire's claim on the system made or given up; its mark left alone.
[[nodiscard]] game::cmd::SetSystemFlags claimToggle(game::Empire const& empire, game::SystemId system);

// The hovered system's name, "  -  avoided" when the viewer avoids it, and
// "  -  claimed by {}" for each living claimant in empire order: "us" for
// the viewer, the name of an empire it is in contact with, others unnamed.
[[nodiscard]] std::string systemFlagsLine(game::GameState const& state, game::EmpireId viewer, game::SystemId system);
// "{} systems avoided, {} claimed by us".
[[nodiscard]] std::string systemFlagsSummary(game::Empire const& empire);

// The Borders window's presets, in the order of knownEmpires.
enum class BordersPreset : std::int32_t { All = 0, Allies = 1, Enemies = 2, Us = 3 };
// All: every known empire; Allies: the current empire and those it is in
// contact with under a treaty above None; Enemies: the rest but the current
// empire; Us: the current empire alone.
[[nodiscard]] std::vector<game::EmpireId> bordersPresetEmpires(UiContext const& ui, BordersPreset preset);

}  // namespace vastrel::client::classic
