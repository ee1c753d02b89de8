/*
 * Walks the session's systems while item recording is on, places each one through the same layout
 * inputs the map view was given, and records a cell-sized rectangle around every centre that lies
 * inside the view.
 */
#include "client/classic/windows/empire/map_items.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/galaxy_map_view.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/model/game_state.h"

namespace vastrel::client::classic {

void recordMapSystems(UiContext& ui, std::string_view slug, ImVec2 at, ImVec2 size) {
    if (ui.session == nullptr || !script::itemRecordingOn()) return;
    float const s = ui.uiScale();
    // Only the size is scaled, as `at` is a screen point already: at scale 2, a view 300 wide at x
    // 100 ends at 700.
    ImVec2 const end(at.x + size.x * s, at.y + size.y * s);
    GalaxyMapLayout const layout = galaxyMapLayout(at, size, s);
    ImVec2 const half(layout.cell.x * 0.5F, layout.cell.y * 0.5F);
    for (game::System const& system : ui.session->state.galaxy.systems) {
        ImVec2 const centre = layout.centre(system.x, system.y);
        // A system the view clips away is not there to point at.
        if (centre.x < at.x || centre.y < at.y || centre.x >= end.x || centre.y >= end.y) continue;
        script::recordItem(core::format("{}:system-{}", slug, system.id.value), ImVec2(centre.x - half.x, centre.y - half.y),
                   ImVec2(centre.x + half.x, centre.y + half.y));
    }
}

}  // namespace vastrel::client::classic
