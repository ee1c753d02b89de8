#pragma once
// Where the cells of a small galaxy map lie: square cells that fit the
// galaxy's grid inside a rectangle with a margin, the grid centred. The
// colony windows' mini-map (UiContext::galaxyMiniMap, defined in
// galaxy_mini_map.cpp) and the Ships window's small map share it.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vastrel::client::classic {

struct MiniMapCells {
    float cell = 1;  // the side of one square cell
    ImVec2 origin;   // the grid's top-left corner
    std::int32_t columns = 1;
    std::int32_t rows = 1;

    // The centre of the cell at grid (x, y).
    [[nodiscard]] ImVec2 centre(std::int32_t x, std::int32_t y) const noexcept {
        return ImVec2(origin.x + (static_cast<float>(x) + 0.5F) * cell, origin.y + (static_cast<float>(y) + 0.5F) * cell);
    }
};

// The cells of a galaxy of `width` x `height` grid cells (each taken as at
// least 1) in the rectangle from `min` to `max`, `margin` left free on
// every side.
[[nodiscard]] MiniMapCells miniMapCells(ImVec2 min, ImVec2 max, float margin, std::int32_t width,
                                        std::int32_t height) noexcept;

struct MiniMapLine {
    ImVec2 from;
    ImVec2 to;
};

// The grid's lines over the cells: every second column edge from the first,
// then every second row edge.
[[nodiscard]] std::vector<MiniMapLine> miniMapGridLines(MiniMapCells const& cells);

// The centre of the system's cell; none for an id the state lacks.
[[nodiscard]] std::optional<ImVec2> systemCentre(MiniMapCells const& cells, game::GameState const& state,
                                                 game::SystemId id);

// How the mini-map marks a system.
enum class SystemMarker : std::uint8_t {
    Outline,   // a circle outline
    Filled,    // a filled circle: the system is marked
    Triangle,  // a white triangle: two or more empires are there
};
[[nodiscard]] SystemMarker systemMarker(std::size_t occupants, std::span<std::uint8_t const> marked,
                                        std::size_t system) noexcept;

// The empires present in each system (by system index), each once in the
// order found: the owners of the vehicles the viewer sees, then of the
// colonies that are its own or lie in systems it explored.
[[nodiscard]] std::vector<std::vector<game::EmpireId>> systemOccupants(game::GameState const& state,
                                                                       game::EmpireId viewer);

}  // namespace vastrel::client::classic
