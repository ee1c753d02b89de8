/*
 * Draws a small map of the galaxy in two stages. miniGalaxyShapes works out grid, links, system
 * circles, ring and name from the game state and what the viewer knows, without drawing, and
 * UiContext::drawMiniGalaxy paints the result in the window's draw list. Both use screen
 * coordinates, so the shapes hold only for the rectangle and scale they were made for.
 */
#include "client/classic/windows/parts/mini_galaxy.h"

#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/widget_colours.h"
#include "game/model/empire.h"

#include <algorithm>
#include <cmath>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kBorder = IM_COL32(68, 106, 216, 255);
constexpr ImU32 kGrid = IM_COL32(16, 34, 74, 200);
constexpr ImU32 kLink = IM_COL32(72, 104, 168, 230);
constexpr ImU32 kName = IM_COL32(255, 230, 150, 255);

bool isMarked(std::span<game::SystemId const> marked, game::SystemId system) {
    return std::find(marked.begin(), marked.end(), system) != marked.end();
}

}  // namespace

MiniGalaxyShapes miniGalaxyShapes(game::GameState const& state, game::EmpireId viewerId, ImVec2 min, ImVec2 max,
                                  float s, std::optional<game::SystemId> highlight,
                                  std::span<game::SystemId const> marked) {
    MiniGalaxyShapes shapes;
    MiniMapCells const cells = miniMapCells(min, max, 8 * s, state.galaxy.width, state.galaxy.height);
    shapes.grid = miniMapGridLines(cells);

    // With no viewer, every test of knowledge below fails: no links are drawn and all unmarked
    // systems look unexplored.
    game::Empire const* const viewer = viewerId.isNone() ? nullptr : state.findEmpire(viewerId);
    for (game::Object const& object : state.galaxy.objects) {
        if (object.kind != game::kObjectWarpPoint || object.destination.isNone()) continue;
        game::Object const* const far = state.findObject(object.destination);
        // A destination missing from the state, or a system without a centre on the map, drops the
        // link.
        if (far == nullptr) continue;
        std::optional<ImVec2> const from = systemCentre(cells, state, object.system);
        std::optional<ImVec2> const to = systemCentre(cells, state, far->system);
        if (!from || !to) continue;
        bool const known = viewer != nullptr && viewer->knowledge.knowsLink(object.id);
        // Where ends 5 and 9 point at each other, 5 adds the line because 9 is not below 5, and 9
        // adds nothing.
        if (known) {
            // A known pair once, from the end of the lower id.
            if (object.destination.value >= object.id.value) shapes.links.push_back(MiniMapLine{*from, *to});
        } else if (viewer != nullptr && viewer->knowledge.hasExplored(object.system)) {
            float const dx = to->x - from->x;
            float const dy = to->y - from->y;
            // At least 1, so two centres at the same spot don't divide by zero.
            float const distance = std::max(std::sqrt(dx * dx + dy * dy), 1.0F);
            // A stub of 6 scaled units towards the far system shows the direction only. From (0,
            // 0) towards (30, 40) the distance is 50, so at scale 1 it ends at (3.6, 4.8).
            ImVec2 const end(from->x + dx / distance * 6 * s, from->y + dy / distance * 6 * s);
            shapes.links.push_back(MiniMapLine{*from, end});
        }
    }

    for (game::System const& system : state.galaxy.systems) {
        ImVec2 const centre = cells.centre(system.x, system.y);
        bool const explored = viewer != nullptr && viewer->knowledge.hasExplored(system.id);
        // A mark takes precedence over the explored state. Its thickness of 0 makes drawMiniGalaxy
        // fill the circle, while the others are outlines.
        if (isMarked(marked, system.id)) {
            shapes.systems.push_back(MiniGalaxyCircle{centre, 3.2F * s, 0, empireColor(state, viewerId)});
        } else {
            ImU32 const colour = explored ? colony_colours::kExploredSystem : colony_colours::kUnexploredSystem;
            shapes.systems.push_back(MiniGalaxyCircle{centre, 3 * s, 1.2F * s, colour});
        }
        if (!highlight || *highlight != system.id) continue;
        shapes.ring = MiniGalaxyCircle{centre, 7.5F * s, 1.8F * s, colony_colours::kSelection};
        // The name of a highlighted system stays hidden until the viewer has explored it; the ring
        // is shown regardless.
        if (explored) {
            shapes.namePosition = ImVec2(centre.x + 9 * s, centre.y - 7 * s);
            shapes.name = system.name;
        }
    }
    return shapes;
}

void UiContext::drawMiniGalaxy(ImVec2 size, std::optional<game::SystemId> highlight,
                               std::span<game::SystemId const> marked) {
    // Read before the Dummy, which reserves the area in the layout and moves the cursor on.
    ImVec2 const min = ImGui::GetCursorScreenPos();
    ImVec2 const max(min.x + size.x, min.y + size.y);
    ImGui::Dummy(size);
    ImDrawList* const list = ImGui::GetWindowDrawList();
    list->AddRectFilled(min, max, colony_colours::kMapBackground);
    list->AddRect(min, max, kBorder, 0, 0, 1);
    // Without a session the empty framed map still takes up its space.
    if (session == nullptr) return;
    MiniGalaxyShapes const shapes =
        miniGalaxyShapes(session->state, session->empire, min, max, uiScale(), highlight, marked);
    // Later shapes cover earlier ones, so the order runs from the grid through links and systems
    // to the ring and the name.
    for (MiniMapLine const& line : shapes.grid) list->AddLine(line.from, line.to, kGrid, 1);
    for (MiniMapLine const& line : shapes.links) list->AddLine(line.from, line.to, kLink, 1);
    auto const draw = [&](MiniGalaxyCircle const& circle) {
        if (circle.thickness > 0) {
            list->AddCircle(circle.centre, circle.radius, circle.colour, 0, circle.thickness);
        } else {
            list->AddCircleFilled(circle.centre, circle.radius, circle.colour);
        }
    };
    for (MiniGalaxyCircle const& circle : shapes.systems) draw(circle);
    if (shapes.ring) draw(*shapes.ring);
    if (shapes.namePosition) list->AddText(*shapes.namePosition, kName, shapes.name.c_str());
}

}  // namespace vastrel::client::classic
