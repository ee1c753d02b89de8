/*
 * Turns the game state, as one empire knows it, into the drawn quadrant map and into single marks
 * for other parts of a window. galaxyMapView fixes the layout first, then finds the hovered
 * system, and only then draws the marks, since rings, distances and the floating name depend on
 * it. Marks come from markFor or claimMarkFor, which read a MarkInputs bundle and share its
 * scratch list; systemMarker and claimantsMarker run the same two functions for one system.
 * Layout, nearest system and warp segments are computed without drawing.
 */
#include "client/classic/windows/parts/galaxy_map_view.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "game/abilities/ability_totals.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kGrid = IM_COL32(21, 32, 59, 255);
constexpr ImU32 kWarpLine = IM_COL32(165, 176, 179, 255);
constexpr ImU32 kCyan = IM_COL32(0, 255, 255, 255);
constexpr ImU32 kDistance = IM_COL32(255, 220, 120, 255);
constexpr ImU32 kBlack = IM_COL32(0, 0, 0, 255);

// Unpacks 0xRRGGBB into ImGui's own byte order with full alpha: 0x647EC7 gives red 100, green 126,
// blue 199.
ImU32 opaque(std::uint32_t rgb) noexcept {
    return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
}

// Everything the marks of one frame read, looked up once.
struct MarkInputs {
    game::Rules const* rules = nullptr;
    game::GameState const* state = nullptr;
    game::Empire const* viewer = nullptr;
    game::EmpireId viewerId;
    // One list per system, indexed by system id. The span owns nothing, so the vector behind it
    // must outlive this struct; it may be empty when only claimMarkFor is called.
    std::span<std::vector<game::EmpireId> const> presence;
    std::vector<game::EmpireId>* scratch = nullptr;  // reused for the claimant lists

    // Without a viewer no system counts as explored.
    [[nodiscard]] bool explored(game::SystemId system) const noexcept {
        return viewer != nullptr && viewer->knowledge.hasExplored(system);
    }
};

// The claim and avoid commands add a system at the end of its list, so the
// lists are in no order.
bool holds(std::vector<game::SystemId> const& systems, game::SystemId system) {
    return std::find(systems.begin(), systems.end(), system) != systems.end();
}

// Relations are indexed by empire id. A negative id is turned away before the index is used, and
// an id past the end of the list counts as no contact.
bool inContact(game::Empire const& viewer, game::EmpireId other) noexcept {
    auto const index = static_cast<std::size_t>(other.value);
    return other.value >= 0 && index < viewer.relations.size() && viewer.relations[index].contact != 0;
}

// Whether a colony of the viewer lies in the system, and whether one of them
// has a facility with the ability.
std::pair<bool, bool> ownColonyWith(MarkInputs const& in, game::System const& system, game::AbilityType ability) {
    bool colony = false;
    for (game::ObjectId const object : system.objects) {
        game::Colony const* const here = in.state->findColony(object);
        if (here == nullptr || here->owner != in.viewerId) continue;
        colony = true;
        for (std::int32_t const facility : here->facilities) {
            // A negative entry names no facility; cast to unsigned, -1 would become 4294967295.
            if (facility < 0) continue;
            if (game::hasAbility(in.rules->abilitiesOfFacility(static_cast<std::uint32_t>(facility)), ability)) {
                // Both answers are settled by the first match, so the remaining colonies need no
                // look.
                return {true, true};
            }
        }
    }
    return {colony, false};
}

// Picks the evidence an overlay needs and hands it to the matching mark function. The scratch list
// is shared by all calls of a frame, so it is emptied first; otherwise claimants of the previous
// system would show on this one.
SystemMark markFor(MarkInputs const& in, game::System const& system, GalaxyMapOverlay overlay) {
    bool const explored = in.explored(system.id);
    std::vector<game::EmpireId>& claimants = *in.scratch;
    claimants.clear();
    switch (overlay) {
        case GalaxyMapOverlay::Avoid:
            return ownSystemMark(explored, in.viewer != nullptr && holds(in.viewer->systems_to_avoid, system.id),
                                 in.viewerId);
        case GalaxyMapOverlay::AllyClaimed:
            for (game::Empire const& empire : in.state->empires) {
                if (!empire.isAlive() || !holds(empire.claimed_systems, system.id)) continue;
                // The viewer's own claims count on the allied side, and claimants follow the order
                // of the empire list.
                if (empire.id == in.viewerId || in.state->allied(in.viewerId, empire.id)) claimants.push_back(empire.id);
            }
            return sideSystemMark(explored, claimants);
        case GalaxyMapOverlay::EnemyClaimed:
            // With no viewer there is nobody to be hostile to, and inContact below needs a real
            // empire, so the mark is made from the empty list.
            if (in.viewer == nullptr) return sideSystemMark(explored, claimants);
            for (game::Empire const& empire : in.state->empires) {
                if (!empire.isAlive() || empire.id == in.viewerId || !holds(empire.claimed_systems, system.id)) continue;
                // Hostility alone is not enough: the claim of a hostile empire the viewer has no
                // contact with is left out.
                if (inContact(*in.viewer, empire.id) && in.state->hostile(in.viewerId, empire.id)) {
                    claimants.push_back(empire.id);
                }
            }
            return sideSystemMark(explored, claimants);
        case GalaxyMapOverlay::Spaceports:
        case GalaxyMapOverlay::ResupplyDepots: {
            auto const [colony, facility] = ownColonyWith(
                in, system,
                overlay == GalaxyMapOverlay::Spaceports ? game::AbilityType::Spaceport
                                                        : game::AbilityType::SupplyGeneration);
            return stateSystemMark(explored, colony, facility);
        }
        case GalaxyMapOverlay::Presence:
        default:
            break;
    }
    // A negative id becomes a huge index here, so the one comparison below covers it as well as a
    // presence list that is too short or empty.
    auto const index = static_cast<std::size_t>(system.id.value);
    if (index >= in.presence.size()) return plainSystemMark(explored);
    return ownerSystemMark(explored, in.presence[index], in.viewerId);
}

// Keeps the order of `of`, not that of the empire list. Unknown ids are skipped, and unlike the
// two claim overlays it does not ask whether an empire is alive.
SystemMark claimMarkFor(MarkInputs const& in, game::System const& system, std::span<game::EmpireId const> of) {
    std::vector<game::EmpireId>& claimants = *in.scratch;
    claimants.clear();
    for (game::EmpireId const empire : of) {
        game::Empire const* const claimant = in.state->findEmpire(empire);
        if (claimant != nullptr && holds(claimant->claimed_systems, system.id)) claimants.push_back(empire);
    }
    return sideSystemMark(in.explored(system.id), claimants);
}

// FLT_MAX and 0 switch off the width limit and wrapping, so the result is one unbroken line. The
// end pointer is passed because a string_view need not be terminated.
ImVec2 textSize(ImFont* font, float size, std::string_view text) {
    return font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size());
}

// Centred under or over its system, but kept inside the map: a system at
// the map's edge would otherwise lose the end of its name to the frame.
void centredText(ImDrawList* list, ImFont* font, float size, float centreX, float top, ImU32 colour,
                 std::string_view text, float left, float right) {
    float const width = textSize(font, size, text).x;
    // The left edge is applied last and wins, so a text wider than the map keeps its beginning.
    // With a map from 0 to 300, a text 80 wide centred at 290 would start at 250; the right edge
    // pulls it back to 220.
    float const x = std::max(left, std::min(centreX - width * 0.5F, right - width));
    list->AddText(font, size, ImVec2(std::floor(x), std::floor(top)), colour, text.data(), text.data() + text.size());
}

bool listed(std::span<game::SystemId const> systems, game::SystemId system) {
    return std::find(systems.begin(), systems.end(), system) != systems.end();
}

}  // namespace

// The cell is chosen in unscaled pixels and scaled afterwards, so the grid keeps its proportions
// at every scale. If the cell came out 6 wide for a size of 420 at scale 2, the area would be 840,
// the 68 columns 816, and the origin 12 points in from the left.
GalaxyMapLayout galaxyMapLayout(ImVec2 at, ImVec2 size, float scale) noexcept {
    GalaxyMapLayout layout;
    layout.at = at;
    layout.area = ImVec2(size.x * scale, size.y * scale);
    CellSize const cell = galaxyCellSize(static_cast<std::int32_t>(size.x), static_cast<std::int32_t>(size.y));
    layout.cell = ImVec2(static_cast<float>(cell.width) * scale, static_cast<float>(cell.height) * scale);
    layout.origin = ImVec2(std::floor(at.x + (layout.area.x - kGalaxyColumns * layout.cell.x) * 0.5F),
                           std::floor(at.y + (layout.area.y - kGalaxyRows * layout.cell.y) * 0.5F));
    return layout;
}

std::optional<game::SystemId> nearestSystem(std::span<game::System const> systems, GalaxyMapLayout const& layout,
                                            ImVec2 pointer, float limit) noexcept {
    std::optional<game::SystemId> nearest;
    for (game::System const& system : systems) {
        ImVec2 const centre = layout.centre(system.x, system.y);
        float const distance = std::hypot(centre.x - pointer.x, centre.y - pointer.y);
        if (distance < limit) {
            // The limit shrinks to the best distance so far, so one strict comparison serves both
            // the reach and the search; an equal distance found later does not replace the earlier
            // system.
            limit = distance;
            nearest = system.id;
        }
    }
    return nearest;
}

// Walks the warp points rather than the systems. An unknown viewer gives no links, and a warp
// point whose far end or either system cannot be found is passed over.
std::vector<MapSegment> warpLinkSegments(game::GameState const& state, game::EmpireId viewerId,
                                         GalaxyMapLayout const& layout) {
    std::vector<MapSegment> links;
    game::Empire const* const viewer = state.findEmpire(viewerId);
    if (viewer == nullptr) return links;
    auto const explored = [&](game::SystemId system) { return viewer->knowledge.hasExplored(system); };
    for (game::Object const& warp : state.galaxy.objects) {
        if (warp.kind != game::kObjectWarpPoint || warp.destination.isNone() || !explored(warp.system)) continue;
        game::Object const* const far = state.findObject(warp.destination);
        game::System const* const from = state.findSystem(warp.system);
        game::System const* const to = far == nullptr ? nullptr : state.findSystem(far->system);
        if (from == nullptr || to == nullptr) continue;
        ImVec2 const a = layout.centre(from->x, from->y);
        ImVec2 b = layout.centre(to->x, to->y);
        if (!explored(to->id)) {
            float const dx = b.x - a.x;
            float const dy = b.y - a.y;
            // The lower bound of 1 avoids dividing by zero when both ends share a position.
            float const d = std::max(1.0F, std::sqrt(dx * dx + dy * dy));
            // The fraction of the way to draw: with cells 12 wide and the far system 100 points
            // off, 24 / 100 gives a stub of 0.24 of the line. A system nearer than two cell widths
            // gives 1, the full line.
            float const part = std::min(2 * layout.cell.x, d) / d;
            b = ImVec2(a.x + dx * part, a.y + dy * part);
        }
        links.push_back(MapSegment{a, b});
    }
    return links;
}

SystemMark claimantsMarker(UiContext const& ui, game::SystemId system, std::span<game::EmpireId const> claimants) {
    if (ui.session == nullptr) return plainSystemMark(false);
    game::GameState const& state = ui.session->state;
    game::System const* const found = state.findSystem(system);
    if (found == nullptr) return plainSystemMark(false);
    std::vector<game::EmpireId> scratch;
    // The presence list stays empty because claimMarkFor does not read it.
    MarkInputs const in{ui.session->rules.get(), &state, state.findEmpire(ui.session->empire), ui.session->empire,
                        {}, &scratch};
    return claimMarkFor(in, *found, claimants);
}

// Covers all systems in one go, so a window can fetch it once and pass it to systemMarker for each
// system it shows.
std::vector<std::vector<game::EmpireId>> currentSystemPresence(UiContext const& ui) {
    if (ui.session == nullptr) return {};
    return systemPresence(*ui.session->rules, ui.session->state, ui.session->empire);
}

SystemMark systemMarker(UiContext const& ui, game::SystemId system, GalaxyMapOverlay overlay,
                        std::span<std::vector<game::EmpireId> const> presence) {
    if (ui.session == nullptr) return plainSystemMark(false);
    game::GameState const& state = ui.session->state;
    game::System const* const found = state.findSystem(system);
    if (found == nullptr) return plainSystemMark(false);
    std::vector<game::EmpireId> scratch;
    MarkInputs const in{ui.session->rules.get(), &state, state.findEmpire(ui.session->empire), ui.session->empire,
                        presence, &scratch};
    return markFor(in, *found, overlay);
}

std::int32_t systemDistanceLy(game::System const& a, game::System const& b) noexcept {
    // Converted before subtracting, so far-apart positions cannot overflow an integer. Three cells
    // across and four down give 50; one across and one down give 14.14, rounded to 14.
    double const dx = static_cast<double>(a.x) - static_cast<double>(b.x);
    double const dy = static_cast<double>(a.y) - static_cast<double>(b.y);
    return static_cast<std::int32_t>(std::lround(10 * std::sqrt(dx * dx + dy * dy)));
}

std::vector<game::SystemId> exploredSystemsByName(UiContext const& ui) {
    std::vector<game::SystemId> found;
    if (ui.session == nullptr) return found;
    game::GameState const& state = ui.session->state;
    game::Empire const* const viewer = state.findEmpire(ui.session->empire);
    if (viewer == nullptr) return found;
    for (game::System const& system : state.galaxy.systems) {
        if (viewer->knowledge.hasExplored(system.id)) found.push_back(system.id);
    }
    // The lookups are dereferenced unchecked because the ids were just taken from this same state.
    // The id breaks ties, as std::sort does not keep the order of equal names.
    std::sort(found.begin(), found.end(), [&](game::SystemId a, game::SystemId b) {
        std::string const& left = state.findSystem(a)->name;
        std::string const& right = state.findSystem(b)->name;
        if (left != right) return left < right;
        return a.value < b.value;
    });
    return found;
}

// Later drawing covers earlier drawing, so the order matters: background and grid, warp lines,
// marks with their rings and texts, distances, the floating name, then the frame.
GalaxyMapViewResult galaxyMapView(UiContext& ui, char const* id, ImVec2 size, GalaxyMapViewOptions const& options) {
    GalaxyMapViewResult result;
    float const s = ui.uiScale();
    // Read before the button is added, which moves the cursor on.
    ImVec2 const p0 = ImGui::GetCursorScreenPos();
    GalaxyMapLayout const layout = galaxyMapLayout(p0, size, s);
    ImVec2 const end(p0.x + layout.area.x, p0.y + layout.area.y);
    // ImGui does not accept an item of zero size, so each side is at least one point. This item
    // gives the click and the hover; everything else is painted over its rectangle.
    bool const clicked = ImGui::InvisibleButton(id, ImVec2(std::max(layout.area.x, 1.0F), std::max(layout.area.y, 1.0F)));
    bool const hovered = ImGui::IsItemHovered();

    ImDrawList* const list = ImGui::GetWindowDrawList();
    // Must be matched by a PopClipRect on each way out, including the early return without a
    // session.
    list->PushClipRect(p0, end, true);
    list->AddRectFilled(p0, end, kBlack);
    ImVec2 const c = layout.cell;
    ImVec2 const o = layout.origin;
    float const gridRight = o.x + kGalaxyColumns * c.x;
    float const gridBottom = o.y + kGalaxyRows * c.y;
    // Running up to and including the count adds the closing line: 69 lines for 68 columns.
    for (std::int32_t i = 0; i <= kGalaxyColumns; ++i) {
        float const x = o.x + static_cast<float>(i) * c.x;
        list->AddLine(ImVec2(x, o.y), ImVec2(x, gridBottom), kGrid, 1);
    }
    for (std::int32_t i = 0; i <= kGalaxyRows; ++i) {
        float const y = o.y + static_cast<float>(i) * c.y;
        list->AddLine(ImVec2(o.x, y), ImVec2(gridRight, y), kGrid, 1);
    }

    if (ui.session == nullptr) {
        list->PopClipRect();
        list->AddRect(p0, end, opaque(options.borderColor), 0, 0, s);
        return result;
    }
    game::GameState const& state = ui.session->state;
    game::EmpireId const viewerId = ui.session->empire;
    game::Empire const* const viewer = state.findEmpire(viewerId);
    std::vector<game::System> const& systems = state.galaxy.systems.list();
    auto const explored = [&](game::SystemId system) {
        return viewer != nullptr && viewer->knowledge.hasExplored(system);
    };
    auto const centreOf = [&](game::System const& system) { return layout.centre(system.x, system.y); };

    if (options.showWarpLines) {
        for (MapSegment const& link : warpLinkSegments(state, viewerId, layout)) {
            list->AddLine(link.from, link.to, kWarpLine, s);
        }
    }

    if (hovered) {
        // The reach is two cells, but no less than 8 scaled pixels, so small cells can still be
        // hit. At scale 1, cells of 6 by 6 give 12 points and cells of 2 by 2 give 8.
        float const limit = options.hoverAnywhere ? FLT_MAX : std::max(8 * s, 2 * std::max(c.x, c.y));
        result.hovered = nearestSystem(systems, layout, ImGui::GetIO().MousePos, limit);
    }
    // Needs the hovered system from above, so a click out of reach of any system reports none.
    if (clicked) result.clicked = result.hovered;

    // Computed once for the whole frame; it must stay alive as long as `in`, which only refers to
    // it.
    std::vector<std::vector<game::EmpireId>> const presence =
        systemPresence(*ui.session->rules, state, viewerId);
    std::vector<game::EmpireId> scratch;
    MarkInputs const in{ui.session->rules.get(), &state, viewer, viewerId, presence, &scratch};

    ImFont* const font = ui.fonts != nullptr && ui.fonts->classicPresent && ui.fonts->medium != nullptr
                             ? ui.fonts->medium
                             : ImGui::GetFont();
    float const t = std::max(9.0F, 10 * s);
    // The mark fills the smaller side of its cell but never drops below 1.5 scaled pixels: at
    // scale 1, a cell 2 wide would give 1 and gets 1.5.
    float const r = std::max(0.5F * std::min(c.x, c.y), 1.5F * s);
    float const w = std::max(s, 1.0F);
    ImU32 const viewerColour = empireColor(state, viewerId);

    for (game::System const& system : systems) {
        ImVec2 const tl(o.x + static_cast<float>(system.x) * c.x, o.y + static_cast<float>(system.y) * c.y);
        ImVec2 const m(tl.x + c.x * 0.5F, tl.y + c.y * 0.5F);
        bool const sel = options.selected && *options.selected == system.id;
        // A claimant list that is present but empty still takes over from the overlay; the marks
        // then show systems without claimants.
        SystemMark const mark = options.claimants ? claimMarkFor(in, system, *options.claimants)
                                                  : markFor(in, system, options.overlay);
        ImU32 const col = mark.empire ? empireColor(state, *mark.empire) : opaque(mark.colour);
        switch (mark.shape) {
            case kMarkDisc:
                // The black filling hides the warp lines that run to the centre beneath; a
                // selected system is filled with its own colour instead.
                list->AddCircleFilled(m, r, sel ? col : kBlack);
                list->AddCircle(m, r, col, 0, w);
                break;
            case kMarkTriangle:
                // Spans the whole cell, with its base on the bottom edge and its tip at the middle
                // of the top.
                list->AddTriangleFilled(ImVec2(tl.x, tl.y + c.y), ImVec2(tl.x + c.x, tl.y + c.y), ImVec2(m.x, tl.y),
                                        col);
                break;
            case kMarkMixedDot:
                list->AddCircleFilled(m, r, col);
                break;
            default:
                break;
        }
        // The mixed, selected and hovered rings share one radius, so the later one covers the
        // earlier and the cyan hover ring wins. In the same way the cyan ring of a marked system
        // covers the avoided ring, both two scaled pixels further out.
        if (mark.mixed) list->AddCircle(m, r + 2 * s, col, 0, w);
        if (options.showAvoided && viewer != nullptr && holds(viewer->systems_to_avoid, system.id)) {
            list->AddCircle(m, r + 4 * s, viewerColour, 0, w);
        }
        if (listed(options.marked, system.id)) list->AddCircle(m, r + 4 * s, kCyan, 0, w);
        if (sel) list->AddCircle(m, r + 2 * s, col, 0, w);
        if (result.hovered && *result.hovered == system.id) list->AddCircle(m, r + 2 * s, kCyan, 0, w);
        if (options.showNames && explored(system.id)) {
            centredText(list, font, t, m.x, m.y + r + s, kCyan, system.name, p0.x, end.x);
        }
        for (MapLabel const& label : options.labels) {
            if (label.system != system.id) continue;
            // One text height plus the radius and a small gap puts the label's lower edge just
            // above the mark.
            centredText(list, font, t, m.x, m.y - r - t - s, kCyan, label.text, p0.x, end.x);
        }
    }

    game::System const* const under = result.hovered ? state.findSystem(*result.hovered) : nullptr;
    // A pass of its own after all marks, so that no neighbour's disc or ring covers a distance.
    if (options.showDistances && under != nullptr) {
        for (game::System const& system : systems) {
            if (system.id == under->id) continue;
            char text[24];
            // The number may use only the first 16 of the 24 characters, which leaves room for the
            // three of the suffix. Neither to_chars nor the copy adds a terminator, so the length
            // is carried by the string_view.
            auto const [last, error] = std::to_chars(text, text + 16, systemDistanceLy(*under, system));
            if (error != std::errc{}) continue;
            std::memcpy(last, " ly", 3);
            std::string_view const label(text, static_cast<std::size_t>(last - text) + 3);
            ImVec2 const m = centreOf(system);
            // When the name already stands under the mark, the distance moves down by one text
            // height.
            float const top = options.showNames && explored(system.id) ? m.y + r + t + s : m.y + r + s;
            centredText(list, font, t, m.x, top, kDistance, label, p0.x, end.x);
        }
    }
    // With names switched off, only the hovered system shows its name, and only when the viewer
    // has explored it.
    if (under != nullptr && !options.showNames && explored(under->id)) {
        ImVec2 const tl(o.x + static_cast<float>(under->x) * c.x, o.y + static_cast<float>(under->y) * c.y);
        ImVec2 const text = textSize(font, t, under->name);
        // placeLabel is given positions relative to the map, so p0 is taken off here and added
        // back below. The width includes a margin of one scaled pixel on each side, which is why
        // the text starts `s` right of the corner.
        LabelCorner const corner = placeLabel(tl.x - p0.x, tl.y - p0.y, c.x, c.y, 2 * s + text.x, text.y,
                                              layout.area.x, layout.area.y);
        list->AddText(font, t,
                      ImVec2(std::floor(static_cast<float>(corner.x) + p0.x + s), std::floor(static_cast<float>(corner.y) + p0.y)),
                      kCyan, under->name.data(), under->name.data() + under->name.size());
    }

    // The clip ends first so that the frame's line is not cut at the map's edge.
    list->PopClipRect();
    list->AddRect(p0, end, opaque(options.borderColor), 0, 0, s);
    return result;
}

}  // namespace vastrel::client::classic
