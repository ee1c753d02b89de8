/*
 * Paints one quadrant map into the current window and finds the system nearest to the pointer, all
 * in a single call. An invisible button takes up the map's space and supplies hover and click.
 * Ground, grid, links and systems are then painted in that order, so later shapes lie over earlier
 * ones. What the viewer's empire knows decides which links appear, whose colonies count as owners
 * and whether a tooltip gives a system's name. Nothing is kept between calls, so the result holds
 * for one frame.
 */
#include "client/classic/windows/parts/mini_map.h"

#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/galaxy_mini_map.h"
#include "game/model/colony.h"
#include "game/model/empire.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kGround = IM_COL32(2, 5, 12, 255);
constexpr ImU32 kFrame = IM_COL32(44, 79, 158, 255);
constexpr ImU32 kGrid = IM_COL32(16, 34, 74, 200);
constexpr ImU32 kLink = IM_COL32(72, 104, 168, 220);
constexpr ImU32 kKnown = IM_COL32(200, 208, 220, 255);
constexpr ImU32 kUnknown = IM_COL32(80, 88, 102, 255);
constexpr ImU32 kShared = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kMark = IM_COL32(255, 208, 64, 255);

// A null viewer knows no system, so a session without an empire still gets a map, with no links
// and no tooltips.
bool knowsSystem(game::Empire const* viewer, game::SystemId system) {
    return viewer != nullptr && viewer->knowledge.hasExplored(system);
}

// The owners of the colonies the viewer may see, per system index.
std::vector<std::vector<game::EmpireId>> ownersBySystem(game::GameState const& state, game::EmpireId viewerId,
                                                        game::Empire const* viewer) {
    // The lists are filled by the value of the system id and read back in miniMap by position, so
    // the two have to agree.
    std::vector<std::vector<game::EmpireId>> owners(state.galaxy.systems.size());
    for (std::optional<game::Colony> const& colony : state.colonies) {
        if (!colony) continue;
        game::Object const* const planet = state.findObject(colony->planet);
        // A colony whose planet is not found, or whose system lies outside the list, is passed
        // over; this keeps the index below in range.
        if (planet == nullptr || planet->system.value < 0 ||
            static_cast<std::size_t>(planet->system.value) >= owners.size()) {
            continue;
        }
        // The viewer's own colonies count even in a system it has not explored, those of others
        // just in explored ones.
        if (colony->owner != viewerId && !knowsSystem(viewer, planet->system)) continue;
        std::vector<game::EmpireId>& here = owners[static_cast<std::size_t>(planet->system.value)];
        // Each owner is entered once, so the size of a list counts empires, not colonies: three
        // colonies of one empire give 1 and its colour, colonies of two empires give 2 and the
        // triangle.
        if (std::find(here.begin(), here.end(), colony->owner) == here.end()) here.push_back(colony->owner);
    }
    return owners;
}

}  // namespace

MiniMapResult miniMap(UiContext& ui, char const* id, ImVec2 size, MiniMapOptions const& options) {
    MiniMapResult result;
    float const s = ui.uiScale();
    // Read before the button is placed, since the button moves the cursor on.
    ImVec2 const min = ImGui::GetCursorScreenPos();
    ImVec2 const pixels(size.x * s, size.y * s);
    ImVec2 const max(min.x + pixels.x, min.y + pixels.y);
    (void)ImGui::InvisibleButton(id, ImVec2(std::max(pixels.x, 1.0F), std::max(pixels.y, 1.0F)));
    // Both queries refer to the last item, so they must follow the button before any other item is
    // added.
    bool const hovered = ImGui::IsItemHovered();
    bool const clicked = options.clickable && ImGui::IsItemClicked(ImGuiMouseButton_Left);
    ImDrawList* const list = ImGui::GetWindowDrawList();
    list->AddRectFilled(min, max, kGround);
    list->AddRect(min, max, kFrame);
    // Without a session or systems the empty framed ground stays on screen and the result names no
    // system.
    if (ui.session == nullptr) return result;
    game::GameState const& state = ui.session->state;
    if (state.galaxy.systems.empty()) return result;

    game::EmpireId const viewerId = ui.session->empire;
    game::Empire const* const viewer = state.findEmpire(viewerId);
    list->PushClipRect(min, max, true);
    MiniMapCells const cells = miniMapCells(min, max, 8 * s, state.galaxy.width, state.galaxy.height);
    for (MiniMapLine const& line : miniMapGridLines(cells)) list->AddLine(line.from, line.to, kGrid);

    for (game::Object const& object : state.galaxy.objects) {
        if (object.kind != game::kObjectWarpPoint || object.destination.isNone()) continue;
        game::Object const* const far = state.findObject(object.destination);
        if (far == nullptr || viewer == nullptr || !viewer->knowledge.knowsLink(object.id)) continue;
        // Two warp points that lead to each other would draw the same line twice, so the one with
        // the higher id is passed over: 5 to 9 is drawn, 9 to 5 is not.
        if (object.destination.value < object.id.value) continue;
        std::optional<ImVec2> const from = systemCentre(cells, state, object.system);
        std::optional<ImVec2> const to = systemCentre(cells, state, far->system);
        if (from && to) list->AddLine(*from, *to, kLink);
    }

    // With owners switched off the lists are all empty, and the colours for explored and
    // unexplored systems remain.
    std::vector<std::vector<game::EmpireId>> const owners =
        options.showOwners ? ownersBySystem(state, viewerId, viewer)
                           : std::vector<std::vector<game::EmpireId>>(state.galaxy.systems.size());
    // The base radius of the marks, never under 2 pixels: at scale 0.5 the 1.5 becomes 2.
    float const k = std::max(3 * s, 2.0F);
    ImVec2 const mouse = ImGui::GetIO().MousePos;
    // Squared distances are compared, which saves the root. At scale 1 the start is 81, so a
    // pointer 8 pixels away (64) hits and one exactly 9 away does not.
    float nearest = (9 * s) * (9 * s);
    std::optional<game::SystemId> under;
    for (std::size_t index = 0; index < state.galaxy.systems.size(); ++index) {
        game::System const& system = state.galaxy.systems[index];
        ImVec2 const centre = cells.centre(system.x, system.y);
        std::vector<game::EmpireId> const& here = owners[index];
        ImU32 colour = knowsSystem(viewer, system.id) ? kKnown : kUnknown;
        if (here.size() == 1) colour = empireColor(state, here.front());
        auto const value = static_cast<std::uint32_t>(system.id.value);
        std::optional<ImU32> highlight;
        for (auto const& [named, fill] : options.highlightedSystems) {
            if (named == value) highlight = fill;
        }
        // A highlight replaces the owner's shape and colour altogether.
        if (highlight) {
            list->AddCircleFilled(centre, 1.2F * k, *highlight);
        } else if (here.size() >= 2) {
            list->AddTriangleFilled(ImVec2(centre.x, centre.y - 1.4F * k), ImVec2(centre.x - 1.2F * k, centre.y + k),
                                    ImVec2(centre.x + 1.2F * k, centre.y + k), kShared);
        } else {
            list->AddCircle(centre, k, colour, 0, 1.5F);
        }
        if (std::find(options.markedSystems.begin(), options.markedSystems.end(), value) !=
            options.markedSystems.end()) {
            // Dot and ring go on top of the shape already drawn; a highlight's disc of 1.2 k still
            // shows between the 0.7 k dot and the 2.2 k ring.
            list->AddCircleFilled(centre, 0.7F * k, kMark);
            list->AddCircle(centre, 2.2F * k, kMark, 0, 1.5F);
        }
        if (hovered) {
            float const dx = mouse.x - centre.x;
            float const dy = mouse.y - centre.y;
            float const distance = dx * dx + dy * dy;
            if (distance < nearest) {
                nearest = distance;
                under = system.id;
            }
        }
    }
    list->PopClipRect();

    if (under) {
        result.hoveredSystem = under;
        game::System const* const system = state.findSystem(*under);
        // An unexplored system is still reported as hovered or clicked; just its name is held
        // back.
        if (system != nullptr && knowsSystem(viewer, *under)) {
            ImGui::SetTooltip("%s", system->name.c_str());
        }
        if (clicked) result.clickedSystem = under;
    }
    return result;
}

}  // namespace vastrel::client::classic
