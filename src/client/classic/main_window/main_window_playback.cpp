// The main window's side of the turn-movement playback: the moves the
// session reports handed to the playback once a frame with the view changes
// and turn messages between them as map events, the playback advanced over
// the vehicles as the viewer sees them, the events carried out as it reaches
// them, and what the rest of the window asks of it (whether moves still
// show, which vehicles it moves this moment and where it holds the others).
#include "client/classic/main_window/main_window.h"

#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/main_window/starmap_drawing.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "game/model/fleet.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Every vehicle of the state that still counts, in the state's order, then
// the lost ones the state no longer holds, which the viewer saw as its own.
// Written into `vehicles`, whose room is kept from frame to frame.
void playbackVehicles(game::Rules const& rules, game::GameState const& state, game::EmpireId viewer,
                      std::map<game::VehicleId, game::Vehicle> const& lost, std::vector<PlaybackVehicle>& vehicles) {
    vehicles.clear();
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

ViewChange viewChangeOf(game::MovementStep const& step, bool select) noexcept {
    ViewChange view;
    view.empire = step.empire;
    view.vehicle = step.vehicle;
    view.fleet = step.fleet;
    view.object = step.object;
    view.system = step.destination.system;
    view.sector = step.destination.sector;
    view.sectorOnly = step.vehicle.isNone() && step.object.isNone();
    view.select = select;
    return view;
}

void MainWindow::animateMoves(UiContext& ui) {
    if (ui.session == nullptr || ui.session->rules == nullptr) return;
    ClassicSession& session = *ui.session;
    if (ui.time == animatedAt && session.changeCounter == animatedChanges) return;
    noteTurnChange(ui);
    animatedAt = ui.time;
    animatedChanges = session.changeCounter;

    // The view changes and messages go between the steps as map events. Once
    // the view went to a mover (not just to a sector), the marked sector is
    // held at the viewer's next own step that moves.
    bool heldNext = false;
    for (ReplayEntry& entry : std::exchange(session.replay, {})) {
        if (entry.step) {
            game::MovementStep const& step = *entry.step;
            if (heldNext && entry.own && !step.minefield) {
                queueMapEvent(MapEvent{.view = {}, .kind = MapEvent::Hold, .message = std::nullopt});
                heldNext = false;
            }
            playback.enqueueSteps(std::span(&step, 1), entry.own, entry.stoppedAtQuestion ? 1 : 0);
        } else if (entry.event) {
            ViewChange const view = viewChangeOf(*entry.event, entry.afterLiveFlow);
            queueMapEvent(MapEvent{.view = view, .kind = MapEvent::View, .message = std::nullopt});
            heldNext = !view.sectorOnly;
        } else if (entry.message) {
            queueMapEvent(MapEvent{.view = {}, .kind = MapEvent::Message, .message = std::move(entry.message)});
        }
    }
    if (std::exchange(tagsChanged, false)) {
        queueMapEvent(MapEvent{.view = {}, .kind = MapEvent::Reselect, .message = std::nullopt});
    }
    if (session.callKind == CallKind::None) playback.flushSettled();
    for (game::Vehicle& left : std::exchange(session.lostVehicles, {})) {
        game::VehicleId const id = left.id;
        lostVehicles.insert_or_assign(id, std::move(left));
        ++lostVehicleCount;
    }

    game::Rules const& rules = *session.rules;
    game::GameState const& state = session.state;
    // Taken out while in use: a map event run below never sees it half made.
    std::vector<PlaybackVehicle> vehicles = std::move(playbackInput);
    playbackVehicles(rules, state, session.empire, lostVehicles, vehicles);
    PlaybackOptions options = playbackOptions(rules, state, shownSystem);
    options.animate = options.animate && !replayPlayer.isActive();
    double const now = playbackClock.advance(ui.time);
    // An event can release further steps in the same frame.
    for (std::size_t round = 0, rounds = mapEvents.size() + 1; round < rounds; ++round) {
        options.shownSystem = shownSystem;  // a view change of the last round counts
        playback.advance(now, options, vehicles, classicSettings().ship_movement_all_at_once);
        std::vector<std::uint64_t> const reached = playback.takeReachedEvents();
        if (reached.empty()) break;
        for (std::uint64_t const number : reached) runMapEvent(ui, number);
    }
    playbackInput = std::move(vehicles);
    for (std::size_t booms = playback.takeBooms().size(); booms > 0; --booms) playKitSound("boom1");
    trackCrossings();

    std::size_t const gone = std::erase_if(
        lostVehicles, [this](auto const& entry) { return !playback.heldLocation(entry.first).has_value(); });
    if (gone > 0) ++lostVehicleCount;
}

bool MainWindow::isAnimating(UiContext& ui) {
    animateMoves(ui);
    return playback.busy();
}

std::vector<std::uint8_t> MainWindow::newGameEnds(UiContext& ui) {
    if (ui.session == nullptr) return {};
    ClassicSession const& session = *ui.session;
    return newGameEndKinds(gameEndMemory, session.state, session.empire, session.mode);
}

void MainWindow::queueMapEvent(MapEvent event) {
    std::uint64_t const number = nextMapEvent++;
    mapEvents.insert_or_assign(number, std::move(event));
    playback.enqueueEvent(number);
}

void MainWindow::runMapEvent(UiContext& ui, std::uint64_t number) {
    auto const found = mapEvents.find(number);
    if (found == mapEvents.end()) return;
    MapEvent event = std::move(found->second);
    mapEvents.erase(found);
    if (event.kind == MapEvent::Message) {
        if (event.message) turnMessages.push_back(std::move(*event.message));
        return;
    }
    // The view follows the moves only in the player's own turn of a
    // turn-based game, and never while the replay shows another turn.
    if (ui.session == nullptr || ui.session->state.options.simultaneous || replayPlayer.isActive()) return;
    game::GameState const& state = ui.session->state;
    std::uint64_t const count = selectionCount;
    switch (event.kind) {
    case MapEvent::View: {
        ViewChange const& view = event.view;
        if (view.system.isNone() || state.findSystem(view.system) == nullptr) break;
        if (view.sectorOnly) {
            shownSystem = view.system;
            sector = view.sector;
            heldSector = {};
        } else if (view.select) {
            clearSelection();
            // Emptied without asking for the sector again: that would undo
            // the selection made here.
            tags.clear();
            shownSystem = view.system;
            sector = view.sector;
            if (!view.object.isNone()) {
                object = view.object;
            } else if (game::Vehicle const* const mover = state.findVehicle(view.vehicle)) {
                vehicle = mover->id;
                if (!mover->fleet.isNone() && mover->owner == ui.session->empire) fleet = mover->fleet;
            }
        } else if (view.system != shownSystem) {
            shownSystem = view.system;
            sector = view.sector;
        }
        break;
    }
    case MapEvent::Hold: {
        // The marker stays where it was while the viewer's ships start off.
        bool const holding = heldSector.sector && heldSector.stamp == selectionSerial;
        std::optional<game::Sector> const marked = holding ? heldSector.sector : sector;
        bool const held = holding ? heldSector.held : sector.has_value();
        heldSector = HeldSector{marked, selectionSerial, held && classicSettings().animate_system_movement};
        sector = game::Sector{0, 0};
        break;
    }
    case MapEvent::Reselect:
        if (sector && !shownSystem.isNone()) selectSector(ui, *sector);
        break;
    case MapEvent::Message: break;
    }
    selectionCount = count;
}

void MainWindow::trackCrossings() {
    auto const whole = [](float x, float y) {
        return game::Sector{static_cast<std::uint8_t>(std::floor(x)), static_cast<std::uint8_t>(std::floor(y))};
    };
    std::vector<Crossing> now;
    for (MovingGroup const& group : playback.groups()) {
        if (group.progress <= group.rotationSteps) continue;
        now.push_back(Crossing{group.lead, whole(group.fromX, group.fromY), whole(group.toX, group.toY), group.start});
    }
    // The sectors a group left or reached since the last frame.
    std::vector<game::Sector> passed;
    for (Crossing const& crossing : now) {
        if (std::ranges::find(crossings, crossing) == crossings.end()) passed.push_back(crossing.from);
    }
    for (Crossing const& crossing : crossings) {
        if (std::ranges::find(now, crossing) == now.end()) passed.push_back(crossing.to);
    }
    crossings = std::move(now);
    if (!heldSector.sector) return;
    if (heldSector.stamp != selectionSerial) {
        heldSector = {};
        return;
    }
    for (game::Sector const at : passed) {
        if (sector && at == *sector) {
            heldSector = {};
            return;
        }
        if (heldSector.held && at == *heldSector.sector) heldSector.held = false;
    }
}

bool MainWindow::movesShowing() const { return playback.busy(); }

bool MainWindow::playbackMoving(game::VehicleId id) const { return playback.groupOf(id) != nullptr; }

std::optional<game::Location> MainWindow::playbackLocation(game::VehicleId id) const {
    return playback.heldLocation(id);
}

}  // namespace vastrel::client::classic
