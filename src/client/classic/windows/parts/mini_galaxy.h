#pragma once
// The Ships window's small galaxy map beside its totals: the grid, the warp
// links the empire knows (and stubs of those it saw leave an explored
// system), the systems by what it explored, its marked systems filled in its
// colour and one system ringed and named. The shapes are worked out from
// the state first, on the colony mini-map's cell geometry (miniMapCells),
// and then drawn by UiContext::drawMiniGalaxy (defined in mini_galaxy.cpp).

#include "client/classic/windows/parts/galaxy_mini_map.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <imgui.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::client::classic {

// A circle: filled when `thickness` is 0.
struct MiniGalaxyCircle {
    ImVec2 centre;
    float radius = 0;
    float thickness = 0;
    ImU32 colour = 0;
};

struct MiniGalaxyShapes {
    std::vector<MiniMapLine> grid;
    std::vector<MiniMapLine> links;
    std::vector<MiniGalaxyCircle> systems;  // in the state's order
    std::optional<MiniGalaxyCircle> ring;   // around the highlighted system
    std::optional<ImVec2> namePosition;     // of the highlighted system's name, when explored
    std::string name;
};

// The map of the galaxy seen by `viewer` in the rectangle `min` to `max`
// (points) at UI scale `s`.
[[nodiscard]] MiniGalaxyShapes miniGalaxyShapes(game::GameState const& state, game::EmpireId viewer, ImVec2 min,
                                                ImVec2 max, float s, std::optional<game::SystemId> highlight,
                                                std::span<game::SystemId const> marked);

}  // namespace vastrel::client::classic
