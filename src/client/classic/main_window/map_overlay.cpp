// The texts and marks the main window writes over its system panel and
// galaxy panel once a frame, after the panels: the system's title, warp
// and planet names, facility markers, the coordinates under the pointer,
// the sectors' counts and flags, waypoints, minefield tags, the selection's
// movement line, the command hint, the prompt or order message and the
// name of the galaxy system under the pointer.

#include "client/app/frame_demand.h"
#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/galaxy_marks.h"
#include "client/classic/kit/overlay_pen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/net_status.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/main_window/starmap_drawing.h"
#include "client/classic/main_window/starmap_geometry.h"
#include "client/classic/movement/route_lines.h"
#include "client/classic/reports/facility_markers.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "core/format.h"
#include "game/model/galaxy.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Names written under a sector stack downward, 12 pixels apart, each kind
// of name in a stack of its own.
class NameStacks {
public:
    // Only the addresses of the pen and the geometry are kept, so both must outlive the object.
    NameStacks(OverlayPen const& pen, PanelGeometry const& geometry) : pen_(&pen), geometry_(&geometry) {}

    // The sector must have passed onGrid first: its coordinates index counts_ below with no check
    // of their own.
    void write(game::Sector sector, std::string_view name) {
        float const cell = geometry_->sectorSize;
        // The half added to x gives the middle of the sector. With the grid's origin at 10 and
        // sectors of 40, x = 2 gives 10 + 40 * 2.5 = 110.
        float const centre = geometry_->gridOrigin.x + cell * (static_cast<float>(sector.x) + 0.5f);
        float const bottom = geometry_->gridOrigin.y + cell * static_cast<float>(sector.y + 1);
        // Held by reference, so that the increment at the end moves the next name in this sector
        // one line down.
        std::int32_t& written = counts_[static_cast<std::size_t>(sector.x) * kGridSide + sector.y];
        // Rounded down so that the text starts on a whole pixel: a name 31 wide centred on 110
        // would start at 94.5 and is written at 94.
        float const left = std::floor(centre - static_cast<float>(pen_->width(OverlayFace::Small, name)) / 2);
        // The first name starts 10 pixels above the sector's bottom, the second 2 below it and the
        // third 14 below it, so longer stacks run into the sector underneath.
        pen_->text(OverlayFace::Small, left, bottom - 10 + 12 * static_cast<float>(written), kOverlayWhite, name);
        ++written;
    }

private:
    OverlayPen const* pen_;
    PanelGeometry const* geometry_;
    // Names written so far in each sector, by x then y: on the stack, as
    // the overlay writes its names every frame.
    static constexpr std::size_t kGridSide = std::size_t{game::kSectorMax} + 1;
    // The braces zero the counts, so a new object starts each stack at its first line; one that
    // lived across frames would push the names ever lower.
    std::array<std::int32_t, kGridSide * kGridSide> counts_{};
};

// kSectorMax itself is still on the grid, which is why NameStacks keeps kSectorMax + 1 counts a
// side. Callers test sectors with this before they write or index by them.
bool onGrid(game::Sector sector) noexcept { return sector.x <= game::kSectorMax && sector.y <= game::kSectorMax; }

// A number or "M" in cyan with its right edge one pixel inside the
// sector's and its top 10 above the sector's bottom.
void cornerTag(OverlayPen const& pen, PanelGeometry const& geometry, game::Sector sector, std::string_view text) {
    float const cell = geometry.sectorSize;
    float const right = geometry.gridOrigin.x + cell * static_cast<float>(sector.x + 1);
    float const bottom = geometry.gridOrigin.y + cell * static_cast<float>(sector.y + 1);
    // The text is measured first because the pen writes from the left: with the sector's right
    // edge at 200 and a text 12 wide it starts at 187 and ends at 199.
    pen.text(OverlayFace::Small, right - 1 - static_cast<float>(pen.width(OverlayFace::Small, text)), bottom - 10,
             kOverlayCyan, text);
}

// The counts and owner flags of one listed sector, in the marker face.
void sectorCounts(OverlayPen const& pen, game::GameState const& state, StarmapSector const& entry) {
    SectorMarks const& marks = entry.marks;
    gfx::Point const box = sectorPictureBox(entry.sector);
    // A single object gets no number. The text goes at the lower left of the picture box, 28 down
    // in a box treated here as 36 high, which leaves 8 for the marker face.
    if (marks.objects > 1) pen.text(OverlayFace::Marker, box.x, box.y + 28, kOverlayWhite, std::to_string(marks.objects));
    // With flags, each owner gets a count of its own beside its flag, and the return below keeps
    // the single count from being written as well.
    if (marks.flags) {
        for (std::size_t i = 0; i < marks.owners.size(); ++i) {
            auto const& [owner, count] = marks.owners[i];
            std::string const text = std::to_string(count);
            auto const width = static_cast<float>(pen.width(OverlayFace::Marker, text));
            // Rows are spaced by the flag's width: at a width of 10 the third owner's count starts
            // 20 below the box's top.
            float const top = box.y + static_cast<float>(i) * static_cast<float>(marks.flagWidth);
            // The black backing must come before the text, or it would cover the digits.
            pen.box(box.x + 14, top, box.x + 14 + width, top + 8, kOverlayBlack);
            pen.text(OverlayFace::Marker, box.x + 14, top, empireColor(state, owner), text);
        }
        return;
    }
    // No count is not the same as a count of zero: the former writes nothing, the latter would
    // write "0".
    if (!marks.count) return;
    std::string const text = std::to_string(*marks.count);
    auto const width = static_cast<float>(pen.width(OverlayFace::Marker, text));
    // Right-aligned to the 36 pixel box: a text 10 wide starts 26 pixels in.
    float const left = box.x + 36 - width;
    // A group of units is counted in plain white, with neither the backing nor an owner's colour.
    if (marks.unitGroup) {
        pen.text(OverlayFace::Marker, left, box.y + 28, kOverlayWhite, text);
        return;
    }
    // Owners may be empty here; a default EmpireId then goes to empireColor, as front() on an
    // empty list would be undefined.
    game::EmpireId owner = marks.owners.empty() ? game::EmpireId{} : marks.owners.front().first;
    pen.box(left, box.y + 28, left + width, box.y + 36, kOverlayBlack);
    pen.text(OverlayFace::Marker, left, box.y + 28, empireColor(state, owner), text);
}

}  // namespace

// The steps run in drawing order, so what is written later lies over what came before. Besides
// drawing, each call renews lineSectors and lineStart, which hold the movement line's sectors for
// this frame.
void MainWindow::overlayText(UiContext& ui) {
    // 1. The line's sectors are this frame's.
    lineSectors.clear();
    lineStart.reset();
    // These returns come after the reset above, so a frame with no system to show leaves no
    // sectors of an earlier line behind.
    if (shownSystem.isNone() || ui.session == nullptr || ui.session->rules == nullptr) return;
    game::Rules const& rules = *ui.session->rules;
    game::GameState const& state = ui.session->state;
    game::System const* const system = state.findSystem(shownSystem);
    if (system == nullptr) return;
    game::EmpireId const viewer = ui.session->empire;
    // Null when the viewer has no empire in the state. Such a viewer counts as having explored
    // nothing, and the waypoints and minefields are passed over.
    game::Empire const* const seer = state.findEmpire(viewer);
    // Static because shown is a reference and needs something that lasts to refer to when there is
    // no empire.
    static game::InterfaceSettings const kDefaults;
    game::InterfaceSettings const& shown = seer != nullptr ? seer->interface_settings : kDefaults;
    PanelGeometry const& geometry = panelGeometry();
    ClassicRect const& map = geometry.systemRect;
    OverlayPen const pen(ui.painter());

    // 2. The title, with the replay's day while one plays.
    if (replayRunning()) {
        pen.text(OverlayFace::Button, map.left + 5, map.top + 10, kOverlayWhite,
                 core::format("{}  (Day {})", system->name, replayDay()));
    } else {
        pen.text(OverlayFace::Button, map.left + 5, map.top + 10, kOverlayWhite, system->name);
    }

    // 3. An unexplored system shows nothing of what lies in it.
    bool const explored = seer != nullptr && seer->knowledge.hasExplored(shownSystem);
    if (!explored) {
        std::string_view const text = "Unexplored";
        float const centre = (map.left + map.right) / 2;
        float const left = std::floor(centre - static_cast<float>(pen.width(OverlayFace::Button, text)) / 2);
        // A third of the way down the panel: between 30 and 630 the text's top is at 230.
        pen.text(OverlayFace::Button, left, map.top + std::floor((map.bottom - map.top) / 3), kOverlayWhite, text);
    }

    // Inside this block seer is never null, since explored is true only with an empire. Steps 4 to
    // 7 rely on that and do not test it again.
    if (explored) {
        // 4. Where the warp points lead, once that system is known.
        if (shown.warp_point_names != 0) {
            NameStacks warps(pen, geometry);
            for (game::ObjectId const id : system->objects) {
                game::Object const* const point = state.findObject(id);
                if (point == nullptr || point->kind != game::kObjectWarpPoint || !onGrid(point->sector)) continue;
                game::Object const* const far = state.findObject(point->destination);
                // A warp point's destination is the object at the far end, and the name written is
                // that of the system this object lies in. Unless the game's omnipresent option is
                // on, the name waits until the viewer has explored that system.
                if (far == nullptr || (!state.options.omnipresent && !seer->knowledge.hasExplored(far->system))) {
                    continue;
                }
                if (game::System const* const leads = state.findSystem(far->system)) {
                    warps.write(point->sector, leads->name);
                }
            }
        }
        // 5. The planets the viewer sees, but in the corner sector.
        if (shown.planet_names != 0) {
            NameStacks planets(pen, geometry);
            for (game::ObjectId const id : system->objects) {
                game::Object const* const planet = state.findObject(id);
                if (planet == nullptr || planet->kind != game::kObjectPlanet || !onGrid(planet->sector)) continue;
                if ((planet->sector.x == 0 && planet->sector.y == 0) || !rules.seesPlanet(state, viewer, id)) continue;
                planets.write(planet->sector, planet->name);
            }
        }
        // 6. The facility markers of the viewer's and its allies' colonies.
        if (shown.facility_markers != 0) {
            // The setting does two jobs: zero turns the markers off, and any other value is handed
            // on as the groups to mark.
            auto const groups = static_cast<std::uint16_t>(shown.facility_markers);
            for (StarmapSector const& entry : sectorList) {
                if (!entry.marks.planet || !onGrid(entry.sector)) continue;
                game::ObjectId const id = *entry.marks.planet;
                game::Object const* const planet = state.findObject(id);
                game::Colony const* const colony = state.findColony(id);
                // Unowned colonies are ruled out before the alliance test, so sameOrAllied is only
                // asked about a real owner.
                if (planet == nullptr || planet->kind != game::kObjectPlanet || colony == nullptr ||
                    colony->owner.isNone() || !sameOrAllied(state, colony->owner, viewer)) {
                    continue;
                }
                // An ally's colony also needs its planet detected; the viewer's own does not.
                if (colony->owner != viewer && !entry.planetDetected) continue;
                // The codes and their colour come from the state, so during a replay a colony is
                // marked only while the replay has it under the same owner. One that changes hands
                // later goes unmarked until then.
                if (replayRunning() && replayColonyOwner(id) != colony->owner) continue;
                std::vector<std::string> const codes = facilityMarkers(rules, *colony, groups);
                if (codes.empty()) continue;
                // The packing needs the measured widths, one for each code in the same order, so
                // that places[i] belongs to codes[i] below.
                std::vector<std::int32_t> widths;
                widths.reserve(codes.size());
                for (std::string const& code : codes) widths.push_back(pen.width(OverlayFace::Marker, code));
                std::vector<MarkerPlace> const places = packMarkers(widths, 36);
                gfx::Point const box = sectorPictureBox(entry.sector);
                ImU32 const colour = empireColor(state, colony->owner);
                for (std::size_t i = 0; i < codes.size(); ++i) {
                    pen.text(OverlayFace::Marker, box.x + static_cast<float>(places[i].x),
                             box.y + 36 - 8 * static_cast<float>(places[i].line + 1), colour, codes[i]);
                }
            }
        }
        // 7. Where the pointer is, and how far from the selected sector.
        if (shown.coordinate_location != 0 && hoveredSector && geometry.layout != nullptr) {
            SectorOrigin origin;
            // Without a selected sector that holds something, the origin keeps its default and no
            // sector is passed to measure from.
            if (sector && selectedSectorHasContent(ui)) origin = SectorOrigin{*sector, true};
            ClassicPoint const at = geometry.layout->overlayAnchors.bottom;
            // Clear of a network or play-by-e-mail bar over that corner.
            float const y = statusBarShown(ui) ? std::min(at.y + 2, statusBarTop() - 12) : at.y + 2;
            // With the anchor at 700 and the bar's top at 690, y is the smaller of 702 and 678, so
            // the text starts 12 pixels above the bar.
            pen.text(OverlayFace::Small, at.x + geometry.visibleLeft, y, kOverlayWhite,
                     coordinatesText(*hoveredSector, origin));
        }
    }

    // 8. What each listed sector counts.
    for (StarmapSector const& entry : sectorList) {
        if (onGrid(entry.sector)) sectorCounts(pen, state, entry);
    }
    if (seer != nullptr) {
        // 9. The viewer's waypoints, 1 to 10.
        for (std::size_t slot = 0; slot < seer->waypoints.size(); ++slot) {
            game::Waypoint const& waypoint = seer->waypoints[slot];
            // A slot is tagged only if it is set and lies in the system on show; the others keep
            // their numbers, since the tag is the slot plus one and not a running count.
            if (waypoint.set == 0 || waypoint.location.system != shownSystem || !onGrid(waypoint.location.sector)) {
                continue;
            }
            cornerTag(pen, geometry, waypoint.location.sector, std::to_string(slot + 1));
        }
        // 10. Its tagged minefields.
        for (game::Location const& minefield : seer->tagged_minefields) {
            if (minefield.system == shownSystem && onGrid(minefield.sector)) {
                cornerTag(pen, geometry, minefield.sector, "M");
            }
        }
    }

    // 11. The selection's movement line.
    if (explored && classicSettings().show_movement_lines) drawMovementLine(ui, pen);

    // 12. The hint of the command button under the pointer.
    if (geometry.layout != nullptr) {
        OverlayAnchors const& anchors = geometry.layout->overlayAnchors;
        // Both hints are centred between the two anchors, then shifted by visibleLeft as the
        // coordinates are.
        float const centre = (anchors.top.x + anchors.secondX) / 2 + geometry.visibleLeft;
        if (!orderHint.empty()) {
            float const left = std::floor(centre - static_cast<float>(pen.width(OverlayFace::Button, orderHint)) / 2);
            pen.text(OverlayFace::Button, left, anchors.top.y, kOverlayWhite, orderHint);
        }
        // Tested apart from the order hint: a key hint alone still goes 20 pixels down, on its
        // usual line.
        if (!keyHint.empty()) {
            float const left = std::floor(centre - static_cast<float>(pen.width(OverlayFace::Small, keyHint)) / 2);
            pen.text(OverlayFace::Small, left, anchors.top.y + 20, kOverlayWhite, keyHint);
        }
    }

    // 13. The pick's prompt, else an order's message while it stands.
    std::string note;
    // A pick hides a standing message but does not clear it, so the message shows again if the
    // pick ends before its time is up.
    if (pick != Pick::None) {
        note = ui.lessonRunning ? pickPrompt : pickPrompt + "   (Esc to cancel)";
    } else if (!orderMessage.empty() && ui.time < orderMessageUntil) {
        note = orderMessage;
        // The message disappears only when a frame is drawn after its time, so a redraw is asked
        // for at that moment.
        redrawAt(orderMessageUntil);
    }
    pen.text(OverlayFace::Medium, map.left + 6, map.bottom - 40, kOverlayYellow, note);

    // 14. The galaxy system under the pointer.
    if (galaxySystemHovered) {
        if (game::System const* const hovered = state.findSystem(hoveredGalaxySystem)) {
            GalaxyGrid const grid = galaxyPanelGeometry(geometry);
            ClassicRect const& panel = geometry.galaxyRect;
            // Measured from the panel's corner, as placeLabel is given the panel's size and not
            // its position. A system at 10 with cells of 8, the origin at 500 and the panel's left
            // at 480 gives 100.
            double const x = static_cast<double>(hovered->x) * grid.cellWidth + grid.originX - panel.left;
            double const y = static_cast<double>(hovered->y) * grid.cellHeight + grid.originY - panel.top;
            // The two extra pixels leave one on each side of the name, which is why the text is
            // written one pixel right of the corner.
            double const width = pen.width(OverlayFace::Medium, hovered->name) + 2;
            LabelCorner const corner = placeLabel(x, y, grid.cellWidth, grid.cellHeight, width, 13,
                                                  panel.right - panel.left, panel.bottom - panel.top);
            pen.text(OverlayFace::Medium, panel.left + static_cast<float>(corner.x) + 1,
                     panel.top + static_cast<float>(corner.y), kOverlayCyan, hovered->name);
        }
    }
}

// Fills lineSectors and lineStart as well as drawing. It appends to the list, so it relies on
// overlayText having emptied it earlier in the same frame.
void MainWindow::drawMovementLine(UiContext& ui, OverlayPen const& pen) {
    game::movement::RoutePreview const* const route = movementLine(ui);
    if (route == nullptr || route->path.empty()) return;
    for (game::Location const& step : route->path) {
        // A route may cross several systems; only the steps in the one on show are kept, in route
        // order, and a sector passed twice is listed twice.
        if (step.system == shownSystem) lineSectors.push_back(step.sector);
    }
    // Stays empty when the route begins in another system, even if it later passes through this
    // one.
    if (route->path.front().system == shownSystem) lineStart = route->path.front().sector;
    PanelGeometry const& geometry = panelGeometry();
    // Turns a sector into the whole pixel at its middle, rounding only the final sum so that
    // errors do not add up across the grid. With the origin at 10 and sectors of 40.5, sector 1
    // gives 70.75 and so 71.
    SectorPoint const centre = [&geometry](game::Sector sector) {
        float const half = geometry.sectorSize / 2;
        return IntPoint{static_cast<std::int32_t>(std::lround(geometry.gridOrigin.x + sector.x * geometry.sectorSize + half)),
                        static_cast<std::int32_t>(std::lround(geometry.gridOrigin.y + sector.y * geometry.sectorSize + half))};
    };
    for (RouteSegment const& segment : routeSegments(*route, shownSystem, centre)) {
        switch (segment.kind) {
        case RouteSegment::Line:
            for (IntPoint const& point : sectorLine(segment.a, segment.b)) pen.dot(point.first, point.second, kOverlayBlue);
            break;
        case RouteSegment::Ring:
            // The offsets are relative, so each is added to the segment's centre a; b is not used
            // for a ring.
            for (IntPoint const& offset : ringOffsets()) {
                pen.dot(segment.a.first + offset.first, segment.a.second + offset.second, kOverlayBlue);
            }
            break;
        case RouteSegment::Label: {
            std::string const text = std::to_string(segment.number);
            // Whole-number halving keeps the label on a pixel: a number 9 wide starts 4 left of
            // the centre.
            std::int32_t const left = segment.a.first - pen.width(OverlayFace::Marker, text) / 2;
            pen.text(OverlayFace::Marker, static_cast<float>(left), static_cast<float>(segment.a.second - 4),
                     kOverlayWhite, text);
            break;
        }
        default:
            break;
        }
    }
}

}  // namespace vastrel::client::classic
