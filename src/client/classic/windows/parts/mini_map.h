#pragma once
// The small quadrant map of the empire windows (History, Log and their
// kin): the galaxy's grid, its known warp links and its systems, marked,
// highlighted or coloured by their owners as the caller asks, with the
// system under the pointer named and, when asked, a click reported. It
// shares the cell geometry of the colony and ship windows' maps
// (galaxy_mini_map.h).

#include "game/model/ids.h"

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vastrel::client::classic {

class UiContext;

struct MiniMapOptions {
    std::vector<std::uint32_t> markedSystems;
    std::vector<std::pair<std::uint32_t, ImU32>> highlightedSystems;  // the last pair naming a system wins
    bool showOwners = false;  // by the owners of the colonies the viewer may see there
    bool clickable = false;
};

struct MiniMapResult {
    std::optional<game::SystemId> hoveredSystem;
    std::optional<game::SystemId> clickedSystem;
};

// `size` in classic pixels, at the cursor; `id` is the invisible button's,
// so two maps of one window need two ids.
MiniMapResult miniMap(UiContext& ui, char const* id, ImVec2 size, MiniMapOptions const& options);

}  // namespace vastrel::client::classic
