#pragma once
// The galaxy map view the map windows draw their quadrant with: the 68 by 47
// cell grid fitted to an area, the warp links out of explored systems, one
// mark per system by an overlay or by claimants, names, labels, light-year
// distances from the system under the pointer, and rings for the selected,
// marked, avoided and hovered systems. It tells which system is under the
// pointer and which one was clicked; what a click means is the window's.
// The view keeps nothing between frames. Main thread, inside the frame.

#include "client/classic/kit/galaxy_marks.h"
#include "game/model/ids.h"

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
struct GameState;
struct System;
}  // namespace vastrel::game

namespace vastrel::client::classic {

class UiContext;

// What the marks show. Values beyond ResupplyDepots act as Presence.
enum class GalaxyMapOverlay : std::uint32_t {
    Presence = 0,
    Avoid = 1,
    AllyClaimed = 2,
    EnemyClaimed = 3,
    Spaceports = 4,
    ResupplyDepots = 5,
};

// A text drawn above a system.
struct MapLabel {
    game::SystemId system;
    std::string text;
};

// Filled by the calling window each frame.
struct GalaxyMapViewOptions {
    GalaxyMapOverlay overlay = GalaxyMapOverlay::Presence;
    bool showNames = false;      // every explored system's name under its mark
    bool showDistances = false;  // "{} ly" from the hovered system under every other mark
    std::optional<game::SystemId> selected;
    std::vector<game::SystemId> marked;  // an outer cyan ring
    std::vector<MapLabel> labels;
    bool showAvoided = false;  // an outer ring in the viewer's colour on its systems to avoid
    // When present the marks show which of these empires claim each system,
    // in this order, and `overlay` is not used.
    std::optional<std::vector<game::EmpireId>> claimants;
    std::uint32_t borderColor = 0x647EC7;  // 0xRRGGBB of the frame round the map
    bool showWarpLines = true;
    bool hoverAnywhere = false;  // the nearest system is hovered however far the pointer is
};

struct GalaxyMapViewResult {
    std::optional<game::SystemId> hovered;  // under the pointer this frame
    std::optional<game::SystemId> clicked;  // clicked with the left button this frame
};

// Where a view of `size` classic pixels at the screen point `at` puts its
// cells, with `scale` points per classic pixel: the area, the cell in
// points and the grid's top-left corner, centred on the area in whole
// points (it may lie outside the area, which clips it).
struct GalaxyMapLayout {
    ImVec2 at;
    ImVec2 area;
    ImVec2 cell;
    ImVec2 origin;

    // The centre of the cell at quadrant position (x, y).
    [[nodiscard]] ImVec2 centre(std::int32_t x, std::int32_t y) const noexcept {
        return ImVec2(origin.x + static_cast<float>(x) * cell.x + cell.x * 0.5F,
                      origin.y + static_cast<float>(y) * cell.y + cell.y * 0.5F);
    }
};
[[nodiscard]] GalaxyMapLayout galaxyMapLayout(ImVec2 at, ImVec2 size, float scale) noexcept;

// The system nearest `pointer` strictly within `limit` points of its centre,
// the earlier one of equal distance; none when none is.
[[nodiscard]] std::optional<game::SystemId> nearestSystem(std::span<game::System const> systems,
                                                          GalaxyMapLayout const& layout, ImVec2 pointer,
                                                          float limit) noexcept;

// One drawn line, in screen points.
struct MapSegment {
    ImVec2 from;
    ImVec2 to;
};

// The warp links as the viewer sees them, in object order: from the centre
// of every explored system with a warp point that leads somewhere to the
// centre of the far end's system, or only a stub of at most two cell widths
// toward a system it has not explored. A link between two explored systems
// comes once from each end.
[[nodiscard]] std::vector<MapSegment> warpLinkSegments(game::GameState const& state, game::EmpireId viewer,
                                                       GalaxyMapLayout const& layout);

// The view at the cursor as one item `id` of `size` classic pixels, for the
// session's current empire.
GalaxyMapViewResult galaxyMapView(UiContext& ui, char const* id, ImVec2 size, GalaxyMapViewOptions const& options);

// The mark of one system for an overlay, from the presence lists of
// currentSystemPresence.
[[nodiscard]] SystemMark systemMarker(UiContext const& ui, game::SystemId system, GalaxyMapOverlay overlay,
                                      std::span<std::vector<game::EmpireId> const> presence);

// The mark of one system by which of the claimants (in their order) claim
// it, whatever the overlay.
[[nodiscard]] SystemMark claimantsMarker(UiContext const& ui, game::SystemId system,
                                         std::span<game::EmpireId const> claimants);

// systemPresence for the session's rules, state and current empire; empty
// without a session.
[[nodiscard]] std::vector<std::vector<game::EmpireId>> currentSystemPresence(UiContext const& ui);

// The whole light years between two systems: ten per cell of their quadrant
// positions, halves rounded away from zero.
[[nodiscard]] std::int32_t systemDistanceLy(game::System const& a, game::System const& b) noexcept;

// The systems the current empire has explored, by name (byte-wise, a
// shorter name before a longer one it starts), equal names by id.
[[nodiscard]] std::vector<game::SystemId> exploredSystemsByName(UiContext const& ui);

}  // namespace vastrel::client::classic
