// The main window's sector picks: their start and end, the requests other
// windows leave for the main window, what a clicked sector becomes and the
// things of a sector an order may aim at. A pick only offers what the
// viewer sees; whether an order is allowed is the engine's answer.

#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/order_lists.h"
#include "client/classic/reports/sector_objects.h"
#include "client/classic/session/classic_session.h"
#include "core/format.h"
#include "game/actions/order_kind.h"
#include "game/commands/records/command.h"
#include "game/model/empire.h"
#include "game/model/galaxy.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vastrel::client::classic {
namespace {

using Pick = MainWindow::Pick;

// Indexed by the value of Pick, so a change in the order of its kinds must be made here too. The
// last four share one slug.
constexpr std::array<std::string_view, 14> kPickSlugs{
    "",           "move-to",      "warp",          "colonize", "attack",   "patrol",   "load-cargo",
    "drop-cargo", "launch-units", "recover-units", "location", "location", "location", "location",
};

std::uint8_t kindValue(game::OrderKind kind) { return game::orderKindValue(kind); }

game::Order orderAt(game::OrderKind kind, game::Location const& location) {
    game::Order order = blankOrder(kindValue(kind));
    order.location = location;
    return order;
}

// Reads the session without a test, so the caller must have made sure there is one.
bool simultaneous(UiContext const& ui) { return ui.session->state.options.simultaneous; }

}  // namespace

std::string_view pickSlug(Pick pick) noexcept {
    // A value past the table gives an empty text, as the first entry does.
    auto const index = static_cast<std::uint32_t>(pick);
    return index < kPickSlugs.size() ? kPickSlugs[index] : std::string_view{};
}

void MainWindow::beginPick(Pick kind, std::string prompt) {
    // The cancel action of an earlier pick is dropped without being run. A caller with a cancel
    // action of its own must therefore store it after this call, as applyRequests does.
    pickCancelAction = nullptr;
    patrolPoints = 0;
    pick = kind;
    pickPrompt = std::move(prompt);
}

void MainWindow::endPick() {
    // Read before pick is reset below; only a location pick has someone to tell of its end.
    bool const cancelled = pick == Pick::Location;
    pick = Pick::None;
    patrolPoints = 0;
    // Moved to a local and the member emptied before the call, so that a callback which begins a
    // new pick finds clean state and nothing here overwrites what it sets.
    std::function<void()> const onCancel = std::move(pickCancelAction);
    pickCancelAction = nullptr;
    // The window that asked for the location may open again.
    if (cancelled && onCancel) onCancel();
}

void MainWindow::beginSectorPick(Pick kind, std::int32_t slot) {
    // Kept for completePick, which needs it once the sector is clicked. Slots count from 0 and the
    // prompt from 1, so slot 2 asks for Waypoint 3.
    pickSlot = slot;
    if (kind == Pick::Waypoint) {
        beginPick(kind, core::format("Set Waypoint {}: pick a sector", slot + 1));
    } else if (kind == Pick::TagMinefield) {
        beginPick(kind, "Add Tagged Minefield: pick a sector");
    } else {
        beginPick(kind, "Remove Tagged Minefield: pick a sector");
    }
}

void MainWindow::applyRequests(UiContext& ui) {
    // The requests are served in a fixed order, so when several are left at once the later ones
    // act on what the earlier ones selected.
    if (ui.selectVehicleRequest) selectVehicle(ui, *ui.selectVehicleRequest);
    if (ui.selectObjectRequest) selectObject(ui, *ui.selectObjectRequest);
    if (ui.showSector) {
        // selectSector is passed the sector alone, so the system is set before it.
        shownSystem = ui.showSector->system;
        selectSector(ui, ui.showSector->sector);
    }
    if (ui.showSystem) {
        // A reset also drops the selection and the tags and blanks the report; otherwise the
        // system is handed to showSystem.
        if (ui.showSystem->reset) {
            shownSystem = ui.showSystem->system;
            clearSelection();
            clearTags();
            reportBlank = true;
        } else {
            showSystem(ui.showSystem->system);
        }
    }
    if (ui.pickLocation) {
        // beginPick comes first because it empties pickCancelAction; storing the two actions
        // before it would lose the cancel action.
        beginPick(Pick::Location, ui.pickPrompt.empty() ? std::string("Pick a location") : ui.pickPrompt);
        pickAction = std::move(ui.pickLocation);
        pickCancelAction = std::move(ui.pickCancelled);
    }
    // Each request is served once: left standing, it would be carried out again at the next call.
    // The functions are set to null outright, since a moved-from std::function need not be empty.
    ui.selectVehicleRequest.reset();
    ui.selectObjectRequest.reset();
    ui.showSector.reset();
    ui.showSystem.reset();
    ui.pickLocation = nullptr;
    ui.pickCancelled = nullptr;
    ui.pickPrompt.clear();
}

bool MainWindow::attackNeedsChoice(UiContext const& ui) const {
    if (ui.session == nullptr || ui.session->rules == nullptr) return false;
    // In a simultaneous game the player always picks the target. In a turn-based one only a group
    // made up wholly of drones needs a choice: three drones do, two drones and a ship do not.
    if (simultaneous(ui)) return true;
    std::vector<game::VehicleId> receivers = tags;
    if (receivers.empty() && vehicle) receivers.push_back(*vehicle);
    // all_of is true for an empty range, so without this test no receivers at all would count as
    // all drones.
    if (receivers.empty()) return false;
    game::GameState const& state = ui.session->state;
    return std::ranges::all_of(receivers, [&](game::VehicleId id) {
        game::Vehicle const* const found = state.findVehicle(id);
        return found != nullptr && ui.session->rules->vehicleType(state, *found) == game::VehicleType::Drone;
    });
}

std::vector<MainWindow::PickCandidate> pickCandidates(UiContext const& ui, Pick pick, game::Location const& location) {
    std::vector<MainWindow::PickCandidate> candidates;
    if (ui.session == nullptr || ui.session->rules == nullptr) return candidates;
    game::Rules const& rules = *ui.session->rules;
    game::GameState const& state = ui.session->state;
    game::EmpireId const viewer = ui.session->empire;
    // Planets keep the order sectorPlanets gives them; the sort by slot below is for the other
    // kinds.
    if (pick == Pick::Colonize) {
        for (game::ObjectId const planet : sectorPlanets(state, viewer, location)) {
            candidates.push_back({planet, game::VehicleId::none()});
        }
        return candidates;
    }
    if (pick != Pick::Warp && pick != Pick::Attack && pick != Pick::DropCargo) return candidates;
    bool const turnBased = !state.options.simultaneous;

    // Objects and vehicles are gathered in two passes but offered as one list, so each carries its
    // slot as the sort key.
    std::vector<std::pair<std::int32_t, MainWindow::PickCandidate>> keyed;
    for (game::ObjectId const id : visibleObjects(rules, state, viewer, location.system, location.sector)) {
        game::Object const* const object = state.findObject(id);
        if (object == nullptr) continue;
        game::Colony const* const colony = rules.knownColony(state, viewer, id);
        bool kept = false;
        if (pick == Pick::Warp) {
            kept = object->kind == game::kObjectWarpPoint;
        } else if (pick == Pick::Attack) {
            // A colony the viewer knows of is a target when it is not the viewer's own. An object
            // without a known colony counts only if it is a warp point, and only in a turn-based
            // game.
            kept = colony != nullptr ? colony->owner != viewer : turnBased && object->kind == game::kObjectWarpPoint;
        } else {
            kept = colony != nullptr && colony->owner == viewer;
        }
        if (kept) keyed.push_back({state.objectSlot(id), {id, game::VehicleId::none()}});
    }
    if (pick != Pick::Warp) {
        for (game::Vehicle const* const seen : vehiclesSeenAt(ui, location)) {
            bool kept = false;
            if (pick == Pick::DropCargo) {
                kept = seen->owner == viewer;
            } else if (seen->owner.isSome() && seen->owner != viewer) {
                game::VehicleType const type = rules.vehicleType(state, *seen);
                // Simultaneous games offer every type of foreign vehicle, turn-based ones just
                // ships and satellites. Vehicles without an owner were already left out.
                kept = !turnBased || type == game::VehicleType::Ship || type == game::VehicleType::Satellite;
            }
            if (kept) keyed.push_back({game::slotOf(*seen), {game::ObjectId::none(), seen->id}});
        }
    }
    // The sort decides which target a turn-based attack takes, as completePick uses the front one.
    // Being stable, it keeps an object ahead of a vehicle in the same slot: an object in 7 and
    // vehicles in 3 and 7 come out as vehicle 3, object 7, vehicle 7.
    std::ranges::stable_sort(keyed, {}, &std::pair<std::int32_t, MainWindow::PickCandidate>::first);
    candidates.reserve(keyed.size());
    for (auto const& [key, candidate] : keyed) candidates.push_back(candidate);
    return candidates;
}

void MainWindow::orderCandidate(UiContext& ui, Pick kind, game::Location location, PickCandidate const& candidate,
                                std::uint16_t cargoWord) {
    game::Order order;
    if (kind == Pick::Warp || kind == Pick::Colonize) {
        order = orderAt(kind == Pick::Warp ? game::OrderKind::WarpThrough : game::OrderKind::Colonize, location);
        order.object = candidate.object.value;
    } else if (kind == Pick::Attack) {
        order = orderAt(game::OrderKind::Attack, location);
        // Both ids are copied, though a candidate from pickCandidates has just one set. A blank
        // candidate has neither, and the attack then names only the location.
        order.object = candidate.object.value;
        order.vehicle = candidate.vehicle.value;
    } else if (kind == Pick::DropCargo && (cargoWord & kCargoWordGiven) != 0) {
        order = orderAt(game::OrderKind::DropCargo, location);
        order.object = candidate.object.value;
        order.vehicle = candidate.vehicle.value;
        order.amount = -1;
        // The mark was tested above and is cut off here: the word 0x103 gives cargo kind 3.
        order.cargo = static_cast<std::uint8_t>(cargoWord & 0xFF);
    } else {
        // Other kinds, and a drop without a cargo kind, send no order.
        return;
    }
    giveOrder(ui, order);
}

void MainWindow::dropCargoAt(UiContext& ui, game::Location location, std::uint16_t cargoWord) {
    // A drop needs a cargo kind: without one (the cargo list was cancelled)
    // there is nothing to drop, so nothing is asked either.
    if ((cargoWord & kCargoWordGiven) == 0) return;
    std::vector<PickCandidate> candidates = pickCandidates(ui, Pick::DropCargo, location);
    if (candidates.size() == 1) {
        orderCandidate(ui, Pick::DropCargo, location, candidates.front(), cargoWord);
    } else if (candidates.size() > 1) {
        // The cargo word is kept with the candidates, since orderCandidate needs it again when one
        // of them is chosen.
        objectPick = ObjectPick{Pick::DropCargo, location, std::move(candidates), cargoWord};
        objectPickFocused = false;
    }
}

void MainWindow::completePick(UiContext& ui, game::Location location) {
    Pick const kind = pick;
    // Cleared before anything is carried out, so a step below that begins another pick does not
    // have it wiped afterwards.
    pick = Pick::None;
    if (ui.session == nullptr) return;
    switch (kind) {
    case Pick::MoveTo:
        giveOrder(ui, orderAt(game::OrderKind::MoveTo, location));
        return;
    case Pick::Warp:
    case Pick::Colonize:
    case Pick::Attack: {
        std::vector<PickCandidate> candidates = pickCandidates(ui, kind, location);
        // Without a choice to make, the front candidate is attacked at once. An empty sector still
        // gives an attack order, aimed at the location by a blank candidate.
        if (kind == Pick::Attack && !attackNeedsChoice(ui)) {
            PickCandidate const first = candidates.empty() ? PickCandidate{} : candidates.front();
            orderCandidate(ui, kind, location, first, 0);
        } else if (candidates.size() == 1) {
            // A single candidate needs no question, several open the object pick, and none ends
            // the pick without an order.
            orderCandidate(ui, kind, location, candidates.front(), 0);
        } else if (candidates.size() > 1) {
            objectPick = ObjectPick{kind, location, std::move(candidates), 0};
            objectPickFocused = false;
        }
        return;
    }
    case Pick::Patrol:
        // A route takes several clicks, so the pick is put back before the point is added.
        pick = Pick::Patrol;
        addPatrolPoint(ui, location);
        return;
    case Pick::LoadCargo:
    case Pick::DropCargo:
    case Pick::LaunchUnits:
    case Pick::RecoverUnits:
        chooseCargo(ui, kind, location);
        return;
    case Pick::Location: {
        // Taken out of the member before the call, as the action may ask for another location. The
        // cancel action goes too: a completed pick must not also report a cancel.
        std::function<void(game::Location)> action = std::move(pickAction);
        pickAction = nullptr;
        pickCancelAction = nullptr;
        if (action) action(location);
        return;
    }
    case Pick::Waypoint: {
        game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
        std::int32_t const slot = std::clamp(pickSlot, 0, static_cast<std::int32_t>(game::kWaypointCount) - 1);
        std::string name;
        if (empire != nullptr) name = empire->waypoints[static_cast<std::size_t>(slot)].name;
        // A waypoint that already has a name keeps it when it is moved; an unnamed slot 0 becomes
        // Waypoint 1.
        if (name.empty()) name = core::format("Waypoint {}", pickSlot + 1);
        game::cmd::SetWaypoint command;
        command.slot = pickSlot;
        command.waypoint = game::Waypoint{std::move(name), location, 1};
        game::CommandResult const result = ui.session->submit(command);
        if (!result.ok) showOrderMessage(ui, result.text);
        return;
    }
    case Pick::TagMinefield:
    case Pick::UntagMinefield: {
        game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
        bool const listed = empire != nullptr && std::ranges::find(empire->tagged_minefields, location) !=
                                                     empire->tagged_minefields.end();
        bool const tagging = kind == Pick::TagMinefield;
        // Tagging a listed sector or untagging an unlisted one would change nothing, so no command
        // is sent.
        if (listed == tagging) return;
        (void)ui.session->submit(game::cmd::TagMinefield{location, tagging});
        return;
    }
    case Pick::None:
        return;
    }
}

}  // namespace vastrel::client::classic
