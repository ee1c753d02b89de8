#include "client/classic/main_window/main_window.h"

#include "client/app/frame_demand.h"
#include "client/classic/kit/galaxy_marks.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/main_window/status_bar.h"
#include "client/classic/main_window/status_buttons.h"
#include "client/classic/mod_ui/mod_key_publishing.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/reports/sector_objects.h"
#include "client/classic/session/classic_session.h"
#include "game/model/colony.h"
#include "game/model/galaxy.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace vastrel::client::classic {
namespace {

SectorListSource sourceOf(UiContext const& ui, std::uint64_t lostVehicleCount, game::SystemId shownSystem) {
    SectorListSource source;
    source.lostVehicleCount = lostVehicleCount;
    source.shownSystem = shownSystem;
    source.sectorSize = panelGeometry().sectorSize;
    if (ui.session == nullptr) return source;
    source.session = ui.session;
    source.serial = ui.session->serial;
    source.changeCounter = ui.session->changeCounter;
    source.rules = ui.session->rules.get();
    source.viewer = ui.session->empire;
    source.vehicles = ui.session->state.vehicles.data();
    source.vehicleCount = ui.session->state.vehicles.size();
    return source;
}

// The first existing colony of the viewer marked as a homeworld, in slot
// order, that lies in `system`; in any system when none is given.
game::Colony const* homeworldOf(game::GameState const& state, game::EmpireId viewer,
                                std::optional<game::SystemId> system) {
    for (std::optional<game::Colony> const& colony : state.colonies) {
        if (!colony || colony->owner != viewer || colony->homeworld == 0) continue;
        game::Object const* const planet = state.findObject(colony->planet);
        if (planet == nullptr) continue;
        if (!system || planet->system == *system) return &*colony;
    }
    return nullptr;
}

// A classic rectangle as the screen points a tag area takes.
void tagClassicRect(UiContext& ui, Painter const& painter, std::string_view text, ClassicRect const& rect) {
    ui.tagArea(text, painter.toScreen(rect.left, rect.top), painter.toScreen(rect.right, rect.bottom));
}

// The lessons' and scripts' areas of the panels, and the viewer's
// homeworld sectors of the shown system.
void tagPanels(UiContext& ui, MainWindow const& window, PanelGeometry const& geometry) {
    Painter const painter = ui.painter();
    tagClassicRect(ui, painter, "panel:system", geometry.systemRect);
    tagClassicRect(ui, painter, "panel:report", geometry.reportRect);
    ClassicRect area = geometry.reportRect;
    area.left -= 4;
    area.top -= 8;
    tagClassicRect(ui, painter, "panel:report-area", area);
    tagClassicRect(ui, painter, "panel:galaxy", geometry.galaxyRect);
    if (ui.session == nullptr || window.shownSystem.isNone()) return;
    game::GameState const& state = ui.session->state;
    float const cell = geometry.sectorSize;
    for (std::optional<game::Colony> const& colony : state.colonies) {
        if (!colony || colony->owner != ui.session->empire || colony->homeworld == 0) continue;
        game::Object const* const planet = state.findObject(colony->planet);
        if (planet == nullptr || planet->system != window.shownSystem) continue;
        float const x = geometry.gridOrigin.x + cell * planet->sector.x;
        float const y = geometry.gridOrigin.y + cell * planet->sector.y;
        tagClassicRect(ui, painter, "sector:home", ClassicRect{x, y, x + cell, y + cell});
    }
}

}  // namespace

bool isMainWindowPart(ImGuiID window) noexcept {
    static ImGuiID const parts[] = {ImHashStr("##commands"), ImHashStr("##report"), ImHashStr("##statusbuttons"),
                                    ImHashStr("##playernotice")};
    return window != 0 && std::ranges::find(parts, window) != std::end(parts);
}

void MainWindow::startingSelection(UiContext const& ui) {
    std::uint64_t const count = selectionCount;
    clearSelection();
    if (ui.session == nullptr) return;
    game::GameState const& state = ui.session->state;
    game::EmpireId const viewer = ui.session->empire;
    game::Colony const* home = homeworldOf(state, viewer, state.homeSystem(viewer));
    if (home == nullptr) home = homeworldOf(state, viewer, std::nullopt);
    if (home != nullptr) {
        selectObject(ui, home->planet);
        selectionCount = count;
        return;
    }
    if (!state.galaxy.systems.empty()) shownSystem = state.galaxy.systems[0].id;
}

void MainWindow::handOver(UiContext const& ui) {
    tags.clear();
    heldSector = HeldSector{};
    shownSystem = game::SystemId::none();
    startingSelection(ui);
}

bool MainWindow::sectorListOutdated(UiContext const& ui) const {
    return sourceOf(ui, lostVehicleCount, shownSystem) != sectorListSource;
}

void MainWindow::refreshSectorList(UiContext const& ui) {
    ++sectorListBuilds;
    sectorList.clear();
    sectorListSource = sourceOf(ui, lostVehicleCount, shownSystem);
    if (shownSystem.isNone() || ui.session == nullptr || ui.session->rules == nullptr) return;
    game::Rules const& rules = *ui.session->rules;
    game::GameState const& state = ui.session->state;
    game::EmpireId const viewer = ui.session->empire;

    struct Gathered {
        std::vector<game::ObjectId> objects;
        std::vector<game::Vehicle> vehicles;
    };
    std::map<std::pair<std::uint8_t, std::uint8_t>, Gathered> sectors;
    auto const at = [&sectors](game::Sector sector) -> Gathered& { return sectors[{sector.x, sector.y}]; };
    for (game::ObjectId const id : visibleObjects(rules, state, viewer, shownSystem)) {
        if (game::Object const* const object = state.findObject(id)) at(object->sector).objects.push_back(id);
    }
    // Each vehicle where the playback holds it; one it is moving this
    // moment is its to draw, not the sectors'.
    auto const place = [&](game::Vehicle const& vehicle, game::Location const& shownAt) {
        if (shownAt.system != shownSystem) return;
        game::Vehicle& placed = at(shownAt.sector).vehicles.emplace_back(vehicle);
        placed.location = shownAt;
    };
    if (replayRunning()) {
        // Only what the replay shows, where it stands at the replayed
        // moment; a gliding one is the replay's to draw.
        for (game::Vehicle const& copy : replayPlayer.shown()) {
            if (!replayVehicles.contains(copy.id) || replayPlayer.movingPosition(copy.id)) continue;
            std::optional<StandingShip> const standing = replayPlayer.standingFacing(copy.id);
            place(copy, standing ? standing->location : copy.location);
        }
    } else {
        for (game::Vehicle const& vehicle : state.vehicles) {
            if (!viewerSeesVehicle(state, viewer, vehicle) || playbackMoving(vehicle.id)) continue;
            place(vehicle, playbackLocation(vehicle.id).value_or(vehicle.location));
        }
        for (auto const& [id, vehicle] : lostVehicles) {
            if (state.findVehicle(id) != nullptr || playbackMoving(id)) continue;
            if (std::optional<game::Location> const held = playbackLocation(id)) place(vehicle, *held);
        }
    }

    auto const cell = static_cast<std::int32_t>(panelGeometry().sectorSize);
    sectorList.reserve(sectors.size());
    for (auto& [key, gathered] : sectors) {
        std::vector<game::Vehicle const*> vehicles;
        vehicles.reserve(gathered.vehicles.size());
        for (game::Vehicle const& vehicle : gathered.vehicles) vehicles.push_back(&vehicle);
        StarmapSector made;
        made.sector = game::Sector{key.first, key.second};
        made.marks = sectorMarks(rules, state, viewer, gathered.objects, vehicles, cell);
        made.planetDetected = made.marks.planet && rules.detectsPlanet(state, viewer, *made.marks.planet);
        made.vehicles = std::move(gathered.vehicles);
        sectorList.push_back(std::move(made));
    }
}

GalaxyGrid galaxyPanelGeometry(PanelGeometry const& geometry) noexcept {
    GalaxyGrid grid;
    if (geometry.layout == nullptr) return grid;
    ClassicRect const& rect = geometry.galaxyRect;
    float const width = rect.right - rect.left;
    float const height = rect.bottom - rect.top;
    if (geometry.wide) {
        // Widened, the grid takes the panel's room: the smaller of the two
        // whole cells that fit across and down, for both sides.
        CellSize const cell = galaxyCellSize(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
        float const side = static_cast<float>(std::min(cell.width, cell.height));
        grid.cellWidth = side;
        grid.cellHeight = side;
        grid.originX = rect.left + std::floor((width - side * kGalaxyColumns) / 2);
        grid.originY = rect.top + std::floor((height - side * kGalaxyRows) / 2);
        return grid;
    }
    ClassicLayout const& layout = *geometry.layout;
    grid.cellWidth = layout.galaxyCellSide;
    grid.cellHeight = layout.galaxyCellSide;
    float offsetX = layout.galaxyGridOffset.x;
    float const layoutWidth = layout.galaxyPanel.right - layout.galaxyPanel.left;
    if (width > layoutWidth + 0.5f) offsetX = std::floor((width - grid.cellWidth * kGalaxyColumns) / 2);
    grid.originX = rect.left + offsetX;
    grid.originY = rect.top + layout.galaxyGridOffset.y;
    return grid;
}

float MainWindow::galaxyPanelCellSide() const {
    GalaxyGrid const grid = galaxyPanelGeometry(panelGeometry());
    return std::max(grid.cellWidth, grid.cellHeight);
}

bool MainWindow::playbackTracksSelection(UiContext const& ui) const {
    if (!tags.empty() || ui.session == nullptr) return false;
    if (vehicle && playbackMoving(*vehicle)) return true;
    if (!fleet) return false;
    for (game::Vehicle const& member : ui.session->state.vehicles) {
        if (member.fleet == *fleet && playbackMoving(member.id)) return true;
    }
    return false;
}

bool MainWindow::popupShown() const {
    return choiceList.has_value() || objectPick.has_value() || modEntry.has_value();
}

void MainWindow::draw(UiContext& ui, bool covered) {
    PanelGeometry const& geometry = arrangePanels(ui.visibleLeft, ui.visibleRight);
    noteTurnChange(ui);
    // Once per UI time, whichever draw comes first.
    if (ui.time != replayTick) {
        replayTick = ui.time;
        trackReplay(ui);
    }
    bool const wasShowing = movesShowing();
    animateMoves(ui);
    if (movesShowing() || replayRunning()) keepAnimating();
    inputLatch = releasedLatch(inputLatch, movesShowing(), popupShown());
    if (shownSystem.isNone() && ui.session != nullptr && !ui.session->state.galaxy.systems.empty()) {
        startingSelection(ui);
    }
    // The 2D pass has usually brought the list up to date already; a steady
    // frame builds nothing.
    if (sectorListOutdated(ui) || wasShowing || movesShowing() || replayRunning()) refreshSectorList(ui);
    validateSelection(ui);
    refreshAiNotes(ui);
    orderHint.clear();
    keyHint.clear();
    panelsLocked = covered || popupShown();
    reportLocked = panelsLocked || inputLatch == kLatchMapClick;
    mapInputRan = false;

    drawStatusBar(ui, geometry, statusBarKept);
    drawCommandPanel(ui);
    if (ui.session != nullptr && ui.session->rules != nullptr) publishModKeyActions(*ui.session->rules);
    drawReport(ui);
    overlayText(ui);
    drawAiNotes(ui);
    drawStatusButtons(ui);
    drawPlayerNotice(ui);
    drawModProblemsNotice(ui);
    // The item report and the ship report popups come here.
    tagPanels(ui, *this, geometry);

    if (choiceList) {
        drawChoiceList(ui);
    } else if (objectPick) {
        drawObjectPick(ui);
    } else if (modEntry) {
        drawModArgumentEntry(ui);
    } else if (!covered) {
        mapInputRan = true;
        if (inputLatch != kLatchMapClick) pickInput(ui);
        if (inputLatch != kLatchMapClick) mapMouse(ui);
        if (inputLatch != kLatchMapClick) hotkeys(ui);
        return;
    }
    galaxySystemHovered = false;
    hoveredSector.reset();
}

}  // namespace vastrel::client::classic
