// The movement replay of the last turn on the main window: the movement-log
// orders making the turn's log once and driving the replay player, and the
// per-frame tracking that plays it, follows the replayed ship and brings the
// view of before the replay back when it ends.
#include "client/classic/main_window/main_window.h"

#include "client/classic/kit/classic_pointers.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/main_window/starmap_drawing.h"
#include "client/classic/movement/movement_log.h"
#include "client/classic/movement/route_lines.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

void addSightList(std::set<game::VehicleId>& into, game::GameState const& state, game::EmpireId viewer) {
    game::Empire const* const empire = viewer.value < 0 ? nullptr : state.findEmpire(viewer);
    if (empire == nullptr) return;
    for (std::int32_t const id : empire->knowledge.seen_vehicles) into.insert(game::VehicleId{id});
}

}  // namespace

bool MainWindow::replayRunning() const { return replayPlayer.isActive(); }

std::int32_t MainWindow::replayDay() const { return replayPlayer.day(); }

std::optional<game::EmpireId> MainWindow::replayColonyOwner(game::ObjectId object) const {
    return replayPlayer.colonyOwner(object);
}

void MainWindow::startReplay(UiContext& ui, OrderId id) {
    if (ui.session == nullptr || ui.session->rules == nullptr) return;
    // A day's moves still playing keep the movement-log orders waiting.
    if (replayPlayer.isActive() && !replayPlayer.moves().empty()) return;
    ClassicSession& session = *ui.session;
    game::GameState const& state = session.state;
    game::EmpireId const viewer = session.empire;
    std::int32_t const turn = state.turn;

    SharedMovementLog const& held = replayPlayer.log();
    if (!held || held->turn != turn) {
        replayVehicles.clear();
        SharedMovementLog made;
        if (session.previousState && session.previousState->turn + 1 == turn) {
            // The turn runs again on a copy of its start: that takes a while.
            BusyPointer const busy;
            made = recordLastTurn(session);
            if (made) {
                for (auto const& [vehicleId, copy] : made->vehicles) {
                    if (copy.owner == viewer) replayVehicles.insert(vehicleId);
                }
                addSightList(replayVehicles, *session.previousState, viewer);
                addSightList(replayVehicles, state, viewer);
            }
        } else if (state.options.simultaneous && previousTurn == static_cast<std::uint32_t>(turn) &&
                   !previousPositions.empty()) {
            std::set<game::VehicleId> seen;
            for (game::Vehicle const& vehicle : state.vehicles) {
                if (viewerSeesVehicle(state, viewer, vehicle)) seen.insert(vehicle.id);
            }
            made = estimateMovementLog(previousPositions, state, seen, static_cast<std::int32_t>(previousTurn),
                                       previousFacings);
            for (auto const& entry : made->vehicles) replayVehicles.insert(entry.first);
        }
        if (made) replayPlayer.setLog(std::move(made));
        if (!replayPlayer.log() || replayPlayer.log()->turn != turn) {
            showOrderMessage(ui, "Replay Unavailable: there is no movement log for this turn.");
            return;
        }
    }

    bool const wasIdle = !replayPlayer.isActive();
    switch (id) {
    case OrderId::ReplayPlay: replayPlayer.play(); break;
    case OrderId::ReplayShip: {
        std::vector<game::VehicleId> ships = shipsThatMoved(*replayPlayer.log(), viewer);
        if (ships.empty()) {
            showOrderMessage(ui, "None of your ships moved this turn.");
            return;
        }
        replayPlayer.playShips(std::move(ships));
        break;
    }
    case OrderId::ReplayStep: replayPlayer.step(); break;
    case OrderId::ReplayRewind: replayPlayer.rewind(); break;
    default: break;
    }
    if (!wasIdle || !replayPlayer.isActive()) return;

    // The replay has started: the view and the selection's movement line
    // are kept for it, and the tags go.
    savedShownSystem = shownSystem;
    replayRoute.reset();
    bool const tagged = !tags.empty();
    std::optional<MoverKey> const mover =
        movingSelection(*session.rules, state, viewer, tagged ? std::nullopt : vehicle,
                        tagged ? std::nullopt : fleet);
    if (mover) replayRoute = lineRoute(*session.rules, state, *mover);
    // The view of the replay selects nothing: no sector to ask for again.
    tags.clear();
}

void MainWindow::trackReplay(UiContext& ui) {
    if (ui.session == nullptr || ui.session->rules == nullptr) return;
    bool const wasActive = replayPlayer.isActive();
    game::Rules const& rules = *ui.session->rules;
    game::GameState const& state = ui.session->state;
    ClassicSettings const& chosen = classicSettings();

    ReplayOptions options;
    options.now = ui.time;
    options.shownSystem = shownSystem;
    options.animate = chosen.animate_system_movement;
    options.cellSize = panelGeometry().sectorSize;
    options.speed = chosen.system_movement_speed;
    options.allAtOnce = chosen.ship_movement_all_at_once;
    options.isReplayed = [this](game::VehicleId id) { return replayVehicles.contains(id); };
    // The log as it was before the update, held here; one reference
    // captured, so that the call keeps within the function's own room and a
    // frame allocates nothing for it.
    struct TurnedCheck {
        SharedMovementLog log;
        game::Rules const& rules;
        game::GameState const& state;
    } const turned{replayPlayer.log(), rules, state};
    options.isTurned = [&turned](game::VehicleId id) {
        if (!turned.log) return false;
        auto const copy = turned.log->vehicles.find(id);
        return copy != turned.log->vehicles.end() && drawnTurned(turned.state, turned.rules, copy->second);
    };
    replayPlayer.update(options);

    if (replayPlayer.mode() == ReplayMode::Ships) {
        if (std::optional<game::VehicleId> const ship = replayPlayer.currentShip()) {
            for (game::Vehicle const& copy : replayPlayer.shown()) {
                if (copy.id != *ship) continue;
                shownSystem = copy.location.system;
                sector = copy.location.sector;
                break;
            }
        }
    }

    if (wasActive && !replayPlayer.isActive()) {
        if (savedShownSystem) shownSystem = *std::exchange(savedShownSystem, std::nullopt);
        replayRoute.reset();
        std::uint64_t const count = selectionCount;
        selectSector(ui, game::Sector{0, 0});
        selectionCount = count;
    }
}

}  // namespace vastrel::client::classic
