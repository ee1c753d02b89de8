/*
 * Draws the small quadrant map as a single ImGui item and returns the system nearest the pointer,
 * within a short reach. Each call fits the cells to the item's rectangle, draws grid and known
 * warp links, gathers who is present in each system and derives shape and colour from that. The
 * helpers only compute, so the drawing itself stays in galaxyMiniMap. System ids double as
 * positions in the galaxy's system list, and the occupant lists, the marked bytes and the selected
 * number all rely on that.
 */
#include "client/classic/windows/parts/galaxy_mini_map.h"

#include "client/app/frame_demand.h"
#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/widget_colours.h"
#include "game/model/empire.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vastrel::client::classic {
// Builds one owner list per system, with vehicles entered before colonies and each owner once.
// Without a known viewer no colonies are entered.
std::vector<std::vector<game::EmpireId>> systemOccupants(game::GameState const& state, game::EmpireId viewerId) {
    game::Empire const* const viewer = viewerId.isNone() ? nullptr : state.findEmpire(viewerId);
    std::vector<std::vector<game::EmpireId>> found(state.galaxy.systems.size());
    auto const note = [&](game::SystemId system, game::EmpireId owner) {
        // A system number outside the galaxy is dropped, as it would index past the lists.
        if (system.value < 0 || static_cast<std::size_t>(system.value) >= found.size()) return;
        std::vector<game::EmpireId>& list = found[static_cast<std::size_t>(system.value)];
        if (std::find(list.begin(), list.end(), owner) == list.end()) list.push_back(owner);
    };
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner.isNone() || !viewerSeesVehicle(state, viewerId, vehicle)) continue;
        note(vehicle.location.system, vehicle.owner);
    }
    for (std::optional<game::Colony> const& colony : state.colonies) {
        if (!colony) continue;
        game::Object const* const planet = state.findObject(colony->planet);
        if (planet == nullptr || viewer == nullptr) continue;
        // The viewer's own colonies count even where the system is not marked explored; those of
        // others need an explored system.
        if (colony->owner == viewer->id || viewer->knowledge.hasExplored(planet->system))
            note(planet->system, colony->owner);
    }
    return found;
}

// Two or more occupants win over the marked byte. `marked` may be shorter than the system list:
// with {0, 1}, system 1 is Filled, while 0 and 2 are Outline.
SystemMarker systemMarker(std::size_t occupants, std::span<std::uint8_t const> marked, std::size_t system) noexcept {
    if (occupants >= 2) return SystemMarker::Triangle;
    return system < marked.size() && marked[system] != 0 ? SystemMarker::Filled : SystemMarker::Outline;
}


MiniMapCells miniMapCells(ImVec2 min, ImVec2 max, float margin, std::int32_t width, std::int32_t height) noexcept {
    MiniMapCells cells;
    // At least one column and one row, so the divisions below cannot be by zero.
    cells.columns = std::max(width, 1);
    cells.rows = std::max(height, 1);
    float const across = (max.x - min.x - 2 * margin) / static_cast<float>(cells.columns);
    float const down = (max.y - min.y - 2 * margin) / static_cast<float>(cells.rows);
    // The tighter direction decides, which keeps the cells square. A 200 by 120 rectangle with
    // margin 6 and 68 by 47 cells allows 2.76 across and 2.30 down; at 2.30 the grid is about 156
    // wide and starts about 22 points in.
    cells.cell = std::min(across, down);
    float const gridWidth = cells.cell * static_cast<float>(cells.columns);
    float const gridHeight = cells.cell * static_cast<float>(cells.rows);
    cells.origin = ImVec2(min.x + (max.x - min.x - gridWidth) * 0.5F, min.y + (max.y - min.y - gridHeight) * 0.5F);
    return cells;
}

std::vector<MiniMapLine> miniMapGridLines(MiniMapCells const& cells) {
    std::vector<MiniMapLine> lines;
    float const right = cells.origin.x + cells.cell * static_cast<float>(cells.columns);
    float const bottom = cells.origin.y + cells.cell * static_cast<float>(cells.rows);
    // One line for every second cell edge; 68 columns give 35 lines, at 0 to 68.
    for (std::int32_t x = 0; x <= cells.columns; x += 2) {
        float const at = cells.origin.x + cells.cell * static_cast<float>(x);
        lines.push_back(MiniMapLine{ImVec2(at, cells.origin.y), ImVec2(at, bottom)});
    }
    for (std::int32_t y = 0; y <= cells.rows; y += 2) {
        float const at = cells.origin.y + cells.cell * static_cast<float>(y);
        lines.push_back(MiniMapLine{ImVec2(cells.origin.x, at), ImVec2(right, at)});
    }
    return lines;
}

// An unknown system gives no point, which lets the caller leave out the link instead of drawing it
// to a wrong place.
std::optional<ImVec2> systemCentre(MiniMapCells const& cells, game::GameState const& state, game::SystemId id) {
    game::System const* const system = state.findSystem(id);
    if (system == nullptr) return std::nullopt;
    return cells.centre(system->x, system->y);
}

std::optional<game::SystemId> UiContext::galaxyMiniMap(char const* label, ImVec2 size,
                                                       std::span<std::uint8_t const> marked,
                                                       std::optional<std::uint32_t> selected) {
    float const u = uiScale();
    ImGui::InvisibleButton(label, ImVec2(size.x * u, size.y * u));
    bool const hovered = ImGui::IsItemHovered();
    ImVec2 const min = ImGui::GetItemRectMin();
    ImVec2 const max = ImGui::GetItemRectMax();
    ImDrawList* const list = ImGui::GetWindowDrawList();
    list->AddRectFilled(min, max, colony_colours::kMapBackground);
    list->AddRect(min, max, colony_colours::kMapBorder, 0, 0, 1);
    // Without a session the item still takes up its space, with background and border.
    if (session == nullptr) return std::nullopt;
    game::GameState const& state = session->state;
    game::Empire const* const viewer = state.findEmpire(session->empire);
    MiniMapCells const cells = miniMapCells(min, max, 6 * u, state.galaxy.width, state.galaxy.height);

    for (MiniMapLine const& line : miniMapGridLines(cells))
        list->AddLine(line.from, line.to, colony_colours::kMapGrid, 1);

    auto const centreOf = [&](game::SystemId id) { return systemCentre(cells, state, id); };
    for (game::Object const& object : state.galaxy.objects) {
        if (object.kind != game::kObjectWarpPoint || object.destination.isNone()) continue;
        // Warp point 3 leading to 9 is drawn when 3 comes up; 9 leading back to 3 is skipped.
        // Knowledge of the link is therefore asked of the end with the lower id.
        if (object.destination.value < object.id.value) continue;  // each pair once
        if (viewer == nullptr || !viewer->knowledge.knowsLink(object.id)) continue;
        game::Object const* const far = state.findObject(object.destination);
        if (far == nullptr) continue;
        std::optional<ImVec2> const from = centreOf(object.system);
        std::optional<ImVec2> const to = centreOf(far->system);
        if (from && to) list->AddLine(*from, *to, colony_colours::kMapWarpLine, u);
    }

    std::vector<std::vector<game::EmpireId>> const present = systemOccupants(state, session->empire);
    // About a third of a cell, held between 2.2 and 3.5 scaled pixels: at scale 1, a cell of 2.3
    // gives 2.2 and a cell of 20 gives 3.5.
    float const radius = std::max(std::min(0.35F * cells.cell, 3.5F * u), 2.2F * u);
    ImVec2 const mouse = ImGui::GetIO().MousePos;
    std::optional<std::size_t> nearest;
    float nearestDistance = 9 * u;
    for (std::size_t i = 0; i < state.galaxy.systems.size(); ++i) {
        game::System const& system = state.galaxy.systems[i];
        ImVec2 const centre = cells.centre(system.x, system.y);
        bool const explored = viewer != nullptr && viewer->knowledge.hasExplored(system.id);
        ImU32 colour = explored ? colony_colours::kExploredSystem : colony_colours::kUnexploredSystem;
        std::vector<game::EmpireId> const& here = present[i];
        // A lone occupant's colour replaces the explored or unexplored one; with several, the
        // triangle is white whatever the colour.
        if (here.size() == 1) colour = empireColor(state, here.front());
        switch (systemMarker(here.size(), marked, i)) {
        case SystemMarker::Triangle:
            list->AddTriangleFilled(ImVec2(centre.x, centre.y - 1.3F * radius),
                                    ImVec2(centre.x - 1.2F * radius, centre.y + radius),
                                    ImVec2(centre.x + 1.2F * radius, centre.y + radius), IM_COL32_WHITE);
            break;
        case SystemMarker::Filled:
            list->AddCircleFilled(centre, radius, colour);
            break;
        case SystemMarker::Outline:
            list->AddCircle(centre, radius, colour, 0, 1.2F * u);
            break;
        }
        if (hovered) {
            float const distance = std::hypot(mouse.x - centre.x, mouse.y - centre.y);
            // The first system may lie exactly 9 scaled pixels away; after that a system must be
            // strictly nearer, so the earlier of two equal ones stays.
            if (distance <= nearestDistance && (!nearest || distance < nearestDistance)) {
                nearest = i;
                nearestDistance = distance;
            }
        }
    }

    // A selected number past the end of the list draws no ring.
    if (selected && *selected < state.galaxy.systems.size()) {
        game::System const& system = state.galaxy.systems[*selected];
        ImVec2 const centre = cells.centre(system.x, system.y);
        // The sine moves the factor between 0.5 and 1, so alpha swings between 127 and 255, once
        // in about 1.26 seconds if `time` counts seconds.
        auto const alpha = static_cast<int>((0.75 + 0.25 * std::sin(5 * time)) * 255);
        // The ring's glow changes a tenth of a second on.
        redrawAt(time + 0.1);
        // Clears the selection colour's own alpha before putting in the pulsing one.
        ImU32 const ring = (colony_colours::kSelection & ~IM_COL32_A_MASK) |
                           (static_cast<ImU32>(std::clamp(alpha, 0, 255)) << IM_COL32_A_SHIFT);
        list->AddCircle(centre, radius + 4 * u, ring, 0, 1.6F * u);
        list->AddCircleFilled(centre, 1.6F * u, colony_colours::kSelection);
    }

    if (!nearest) return std::nullopt;
    game::System const& system = state.galaxy.systems[*nearest];
    bool const explored = viewer != nullptr && viewer->knowledge.hasExplored(system.id);
    // The name goes through "%s" so that a percent sign in it is not read as a format.
    ImGui::SetTooltip("%s", explored ? system.name.c_str() : "Unexplored system");
    return system.id;
}

}  // namespace vastrel::client::classic
