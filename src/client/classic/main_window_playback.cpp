// The main window's side of the turn-movement playback: the moves the
// session reports handed to the playback once a frame, the playback advanced
// over the vehicles as the viewer sees them, and what the rest of the window
// asks of it (whether moves still show, which vehicles it moves this moment
// and where it holds the others).
#include "client/classic/main_window.h"

#include "client/classic/classic_session.h"
#include "client/classic/classic_settings.h"
#include "client/classic/kit_sounds.h"
#include "client/classic/panel_geometry.h"
#include "client/classic/report_kit.h"
#include "client/classic/starmap_drawing.h"
#include "client/classic/ui_context.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Every vehicle of the state that still counts, in the state's order, then
// the lost ones the state no longer holds, which the viewer saw as its own.
std::vector<PlaybackVehicle> playbackVehicles(game::Rules const& rules, game::GameState const& state,
                                              game::EmpireId viewer,
                                              std::map<game::VehicleId, game::Vehicle> const& lost) {
    std::vector<PlaybackVehicle> vehicles;
    vehicles.reserve(state.vehicles.size() + lost.size());
    auto const add = [&](game::Vehicle const& vehicle, bool visible, bool own) {
        PlaybackVehicle& made = vehicles.emplace_back();
        made.id = vehicle.id;
        made.location = vehicle.location;
        made.facing = vehicle.facing;
        made.turns = drawnTurned(state, rules, vehicle);
        made.visible = visible;
        made.own = own;
    };
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.count <= 0) continue;
        add(vehicle, viewerSeesVehicle(state, viewer, vehicle), vehicle.owner == viewer);
    }
    for (auto const& [id, vehicle] : lost) {
        if (state.findVehicle(id) == nullptr) add(vehicle, true, true);
    }
    return vehicles;
}

PlaybackOptions playbackOptions(game::Rules const& rules, game::GameState const& state, game::SystemId shown) {
    ClassicSettings const& chosen = classicSettings();
    PlaybackOptions options;
    options.shownSystem = shown;
    options.animate = chosen.animate_system_movement;
    options.sectorSize = panelGeometry().sectorSize;
    // The data sets mean this value as seconds, whatever its name says.
    options.delay = static_cast<double>(
        std::max<std::int64_t>(rules.settings.integer("System Ship Movement Delay Milliseconds", 0), 0));
    options.speed = chosen.system_movement_speed;
    options.animateOthers = chosen.animate_other_moves;
    options.turnBased = !state.options.simultaneous;
    return options;
}

}  // namespace

void MainWindow::animateMoves(UiContext& ui) {
    if (ui.session == nullptr || ui.session->rules == nullptr) return;
    ClassicSession& session = *ui.session;
    if (ui.time == animatedAt && session.changeCounter == animatedChanges) return;
    noteTurnChange(ui);
    animatedAt = ui.time;
    animatedChanges = session.changeCounter;

    // The view changes and messages of the list go with the map events; the
    // playback takes the steps.
    for (ReplayEntry const& entry : std::exchange(session.replay, {})) {
        if (!entry.step) continue;
        playback.enqueueSteps(std::span(&*entry.step, 1), entry.own, entry.stoppedAtQuestion ? 1 : 0);
    }
    if (session.callKind == CallKind::None) playback.flushSettled();
    for (game::Vehicle& left : std::exchange(session.lostVehicles, {})) {
        game::VehicleId const id = left.id;
        lostVehicles.insert_or_assign(id, std::move(left));
        ++lostVehicleCount;
    }

    game::Rules const& rules = *session.rules;
    game::GameState const& state = session.state;
    std::vector<PlaybackVehicle> const vehicles = playbackVehicles(rules, state, session.empire, lostVehicles);
    double const now = playbackClock.advance(ui.time);
    playback.advance(now, playbackOptions(rules, state, shownSystem), vehicles,
                     classicSettings().ship_movement_all_at_once);
    // No event markers are queued until the map events come.
    (void)playback.takeReachedEvents();
    for (std::size_t booms = playback.takeBooms().size(); booms > 0; --booms) playKitSound("boom1");

    std::size_t const gone = std::erase_if(
        lostVehicles, [this](auto const& entry) { return !playback.heldLocation(entry.first).has_value(); });
    if (gone > 0) ++lostVehicleCount;
}

bool MainWindow::movesShowing() const { return playback.busy(); }

bool MainWindow::playbackMoving(game::VehicleId id) const { return playback.groupOf(id) != nullptr; }

std::optional<game::Location> MainWindow::playbackLocation(game::VehicleId id) const {
    return playback.heldLocation(id);
}

}  // namespace vastrel::client::classic
