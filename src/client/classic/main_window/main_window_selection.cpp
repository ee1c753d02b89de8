/*
 * Keeps the main window's selection: a shown system, a sector in it, and on top of that an object,
 * a vehicle with its fleet, or a list of the sector's contents, with the tags held apart. The
 * select functions look up what is asked for in the session's state, wipe the old selection
 * through clearSelection() and then fill in the new one. Stepping and tagging are built on them,
 * so they follow the same rules. The selection holds ids and places, not pointers, and
 * validateSelection() drops the ones a newer state no longer has. Without a session or its rules,
 * queries mostly answer empty.
 */
#include "client/classic/main_window/main_window.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/sector_list.h"
#include "client/classic/reports/sector_objects.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "game/model/empire.h"
#include "game/model/fleet.h"
#include "game/model/galaxy.h"
#include "game/model/game_state.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

// The parts of a running game the selection reads; null without a session.
struct Game {
    game::Rules const* rules = nullptr;
    game::GameState const* state = nullptr;
    game::EmpireId viewer;

    // Both pointers are needed, so one test of the Game covers every later use of rules and state.
    explicit operator bool() const noexcept { return state != nullptr && rules != nullptr; }
};

// Borrows from the session without owning anything: the result is for use within one call and must
// not outlive the session's state or rules.
Game gameOf(UiContext const& ui) noexcept {
    if (ui.session == nullptr || ui.session->rules == nullptr) return {};
    return Game{ui.session->rules.get(), &ui.session->state, ui.session->empire};
}

// Whether a selection at that place lies away from the selected sector of
// the shown system.
bool liesElsewhere(MainWindow const& window, game::Location const& place) noexcept {
    // With no sector selected, everything counts as elsewhere. Callers must therefore ask before
    // clearSelection(), which resets the sector and would make the answer true each time.
    return !window.sector || place.sector != *window.sector || place.system != window.shownSystem;
}

void removeTags(std::vector<game::VehicleId>& tags, std::vector<game::VehicleId> const& group) {
    std::erase_if(tags, [&group](game::VehicleId id) { return std::ranges::find(group, id) != group.end(); });
}

}  // namespace

// The pointers lead into the session's own vehicles, so they are for immediate use and not for
// keeping across a change of state. A location that is nowhere gives an empty list, so vehicles
// without a place are never matched with each other.
std::vector<game::Vehicle const*> vehiclesSeenAt(UiContext const& ui, game::Location const& location) {
    std::vector<game::Vehicle const*> seen;
    Game const game = gameOf(ui);
    if (!game || location.isNowhere()) return seen;
    for (game::Vehicle const& vehicle : game.state->vehicles) {
        if (vehicle.location == location && viewerSeesVehicle(*game.state, game.viewer, vehicle)) {
            seen.push_back(&vehicle);
        }
    }
    return seen;
}

void MainWindow::clearSelection() {
    // The serial dates a held sector: markedSector() honours heldSector only while its stamp
    // equals this number, so clearing the selection also ends the hold.
    ++selectionSerial;
    // Neither the shown system nor the tags are touched here. Callers rely on that: they decide
    // themselves whether the tags go, and selectSector() goes on using shownSystem afterwards.
    sector.reset();
    object.reset();
    vehicle.reset();
    fleet.reset();
    listSector.reset();
    listShown = false;
    reportBlank = false;
    cameFromList = false;
    reportTab = ReportTab::Detail;
}

void MainWindow::selectSector(UiContext const& ui, game::Sector at) {
    // The count rises even if the sector turns out empty. With a single vehicle row,
    // selectVehicle() raises it again, so 7 becomes 9, while a single object row leaves it at 8.
    // The end of a replay puts the old count back around its call of this method.
    ++selectionCount;
    Game const game = gameOf(ui);
    std::vector<SectorEntry> rows;
    if (game) {
        std::vector<game::ObjectId> const objects = sectorObjects(ui, at);
        std::vector<game::Vehicle const*> const vehicles = vehiclesSeenAt(ui, game::Location{shownSystem, at});
        rows = sectorEntries(*game.rules, *game.state, game.viewer, objects, vehicles);
    }
    clearSelection();
    tags.clear();
    sector = at;
    // One row is selected directly, several open the list, and none leaves just the sector marked.
    if (rows.size() == 1) {
        if (rows.front().object.isSome()) {
            object = rows.front().object;
        } else {
            // A fleet's row leads with its member, which selects the fleet too.
            selectVehicle(ui, rows.front().vehicle);
        }
    } else if (rows.size() > 1) {
        listShown = true;
        listSector = game::Location{shownSystem, at};
    }
}

// An unknown id returns before anything changes, so the old selection survives. Otherwise the view
// follows the vehicle to its system and sector, wherever it is.
void MainWindow::selectVehicle(UiContext const& ui, game::VehicleId id) {
    Game const game = gameOf(ui);
    game::Vehicle const* const found = game ? game.state->findVehicle(id) : nullptr;
    if (found == nullptr) return;
    ++selectionCount;
    bool const elsewhere = liesElsewhere(*this, found->location);
    clearSelection();
    if (elsewhere && classicSettings().clear_tags_elsewhere) tags.clear();
    shownSystem = found->location.system;
    sector = found->location.sector;
    vehicle = id;
    // The fleet is selected only for the viewer's own vehicle and only if the state still has that
    // fleet; another empire's vehicle is selected alone.
    if (found->fleet.isSome() && found->owner == game.viewer && game.state->fleet(found->fleet) != nullptr) {
        fleet = found->fleet;
    }
}

// Works as selectVehicle() does, with the same early return for an unknown id, but leaves no
// vehicle or fleet selected.
void MainWindow::selectObject(UiContext const& ui, game::ObjectId id) {
    Game const game = gameOf(ui);
    game::Object const* const found = game ? game.state->findObject(id) : nullptr;
    if (found == nullptr) return;
    ++selectionCount;
    bool const elsewhere = liesElsewhere(*this, found->location());
    clearSelection();
    if (elsewhere && classicSettings().clear_tags_elsewhere) tags.clear();
    shownSystem = found->system;
    sector = found->sector;
    object = id;
}

void MainWindow::showSystem(game::SystemId system) {
    // Asking for the system already shown keeps the sector. A real change drops it, since a sector
    // has meaning only within its system.
    if (system == shownSystem) return;
    shownSystem = system;
    sector.reset();
}

game::Vehicle const* MainWindow::selectedVehicle(UiContext const& ui) const {
    Game const game = gameOf(ui);
    if (!game || !vehicle) return nullptr;
    return game.state->findVehicle(*vehicle);
}

game::Colony const* MainWindow::selectedColony(UiContext const& ui) const {
    Game const game = gameOf(ui);
    if (!game || !object) return nullptr;
    return game.state->findColony(*object);
}

game::Vehicle const* MainWindow::findVehicle(UiContext const& ui, game::VehicleId id) const {
    Game const game = gameOf(ui);
    if (game) {
        if (game::Vehicle const* const found = game.state->findVehicle(id)) return found;
    }
    // The current state comes first; lostVehicles answers only for ids the state no longer has, or
    // when there is no game. The result may thus point into either, and null means that neither
    // knows the id.
    auto const lost = lostVehicles.find(id);
    return lost != lostVehicles.end() ? &lost->second : nullptr;
}

bool MainWindow::isTagged(game::VehicleId id) const { return std::ranges::find(tags, id) != tags.end(); }

void MainWindow::toggleTag(UiContext const& ui, game::VehicleId id) {
    Game const game = gameOf(ui);
    game::Vehicle const* const found = game ? game.state->findVehicle(id) : nullptr;
    if (found == nullptr || found->owner != game.viewer) return;
    // Tags work on whole groups: the vehicle alone, or its fleet members standing at the same
    // place. Members elsewhere are left out.
    std::vector<game::VehicleId> group{id};
    if (game::Fleet const* const fleetOf = found->fleet.isSome() ? game.state->fleet(found->fleet) : nullptr) {
        std::vector<game::VehicleId> mates = game.state->fleetMembers(*fleetOf);
        std::erase_if(mates, [&](game::VehicleId mate) {
            game::Vehicle const* const member = game.state->findVehicle(mate);
            return member == nullptr || member->location != found->location;
        });
        // A member away from its fleet's place stands with none of it.
        if (std::ranges::find(mates, id) != mates.end()) group = std::move(mates);
    }
    // The clicked vehicle decides for its group, and must be asked before the removal. With fleet
    // 4, 5, 6 and only 5 tagged, toggling 4 first removes 5 and then adds all three, so no id is
    // in the list twice; toggling 4 again removes all three.
    bool const untag = isTagged(id);
    removeTags(tags, group);
    if (!untag) tags.insert(tags.end(), group.begin(), group.end());
}

void MainWindow::tagAll(UiContext const& ui) {
    // A copy of the place is taken, because clearSelection() below resets both listSector and
    // sector. An open list takes precedence over the marked sector.
    std::optional<game::Location> place;
    if (listShown && listSector) {
        place = listSector;
    } else if (sector) {
        place = game::Location{shownSystem, *sector};
    }
    Game const game = gameOf(ui);
    if (!place || !game) return;
    tags.clear();
    for (game::Vehicle const* const seen : vehiclesSeenAt(ui, *place)) {
        // The tag test matters for fleets: toggling the first member tags its mates too, and
        // toggling a second one would take the whole group off again.
        if (seen->owner == game.viewer && !isTagged(seen->id)) toggleTag(ui, seen->id);
    }
    // With nothing of the viewer's there, the selection stays as it was, though the earlier tags
    // are already gone.
    if (tags.empty()) return;
    clearSelection();
    // The list may belong to another system than the one shown, as showSystem() leaves listSector
    // alone; its sector is then not marked on this map.
    if (place->system == shownSystem) sector = place->sector;
    listShown = true;
    listSector = place;
}

void MainWindow::stepShip(UiContext const& ui, int direction) {
    Game const game = gameOf(ui);
    game::Empire const* const viewer = game ? game.state->findEmpire(game.viewer) : nullptr;
    if (viewer == nullptr) return;
    game::InterfaceSettings const& options = viewer->interface_settings;
    // The first filter value is true in games that are not simultaneous; the other three come from
    // the viewer's own interface settings in the state.
    ShipFilter const filter{!game.state->options.simultaneous, options.skip_damaged != 0, options.skip_in_fleets != 0,
                            options.stop_once_per_location != 0};
    if (std::optional<game::VehicleId> const found =
            nextShip(*game.rules, *game.state, game.viewer, direction, filter, shipStep)) {
        selectVehicle(ui, *found);
    }
}

void MainWindow::stepFleet(UiContext const& ui, int direction) {
    Game const game = gameOf(ui);
    if (!game) return;
    if (std::optional<game::VehicleId> const found = nextFleet(*game.state, game.viewer, direction, fleetStep)) {
        selectVehicle(ui, *found);
    }
}

void MainWindow::stepColony(UiContext const& ui, int direction) {
    Game const game = gameOf(ui);
    if (!game) return;
    std::optional<game::ObjectId> const found = nextColony(*game.state, game.viewer, direction, colonyStep);
    game::Object const* const planet = found ? game.state->findObject(*found) : nullptr;
    if (planet == nullptr) return;
    // The system has to be set first, since selectSector() looks for contents in shownSystem. A
    // sector with more than the colony's planet in it opens as a list.
    shownSystem = planet->system;
    selectSector(ui, planet->sector);
}

std::vector<game::ObjectId> MainWindow::sectorObjects(UiContext const& ui, game::Sector at) const {
    Game const game = gameOf(ui);
    if (!game || shownSystem.isNone()) return {};
    return visibleObjects(*game.rules, *game.state, game.viewer, shownSystem, at);
}

bool MainWindow::sectorHasContent(UiContext const& ui, game::Sector at) const {
    if (shownSystem.isNone()) return false;
    // Asked every frame for the marked sector: answered without lists.
    Game const game = gameOf(ui);
    if (game && hasVisibleObject(*game.rules, *game.state, game.viewer, shownSystem, at)) return true;
    // During a replay the vehicles come from the player's copies, limited to replayVehicles, and
    // not from the state, whose positions are those after the moves. Objects are judged by the
    // state in both cases.
    if (replayRunning()) {
        game::Location const here{shownSystem, at};
        return std::ranges::any_of(replayPlayer.shown(), [&](game::Vehicle const& copy) {
            return copy.location == here && replayVehicles.contains(copy.id);
        });
    }
    if (!game) return false;
    game::Location const here{shownSystem, at};
    return std::ranges::any_of(game.state->vehicles, [&](game::Vehicle const& vehicle) {
        return vehicle.location == here && viewerSeesVehicle(*game.state, game.viewer, vehicle);
    });
}

bool MainWindow::selectedSectorHasContent(UiContext const& ui) const {
    return sector.has_value() && sectorHasContent(ui, *sector);
}

std::optional<game::Sector> MainWindow::markedSector() const {
    if (heldSector.held && heldSector.stamp == selectionSerial) return heldSector.sector;
    return sector;
}

std::vector<std::string> MainWindow::selectionWords(UiContext const& ui) const {
    Game const game = gameOf(ui);
    if (!game) return {};
    // The most specific selection wins: vehicle, then object, then list, then system. A selected
    // vehicle or object that the state lacks gives no words at all instead of falling through to
    // the next kind.
    if (vehicle) {
        game::Vehicle const* const found = game.state->findVehicle(*vehicle);
        if (found == nullptr) return {};
        std::vector<std::string> words;
        switch (game.rules->vehicleType(*game.state, *found)) {
        case game::VehicleType::Ship: words.emplace_back("ship"); break;
        case game::VehicleType::Base: words.emplace_back("base"); break;
        default: words.emplace_back("unit"); break;
        }
        if (fleet && found->owner == game.viewer) words.emplace_back("fleet");
        return words;
    }
    if (object) {
        game::Object const* const found = game.state->findObject(*object);
        if (found == nullptr) return {};
        switch (found->kind) {
        case game::kObjectStar:
        case game::kObjectDestroyedStar: return {"star"};
        case game::kObjectPlanet:
        case game::kObjectAsteroidField: {
            game::Colony const* const colony = game.state->findColony(*object);
            if (colony != nullptr && colony->owner == game.viewer) return {"planet", "colony"};
            return {"planet"};
        }
        case game::kObjectWarpPoint: return {"warp-point"};
        default: return {};
        }
    }
    if (listShown && listSector) return {"sector"};
    if (shownSystem.isSome()) return {"system"};
    return {};
}

void MainWindow::validateSelection(UiContext const& ui) {
    Game const game = gameOf(ui);
    if (!game) return;
    game::GameState const& state = *game.state;
    // A new state may hold fewer systems, objects or vehicles than the one
    // the selection was made in: what it lacks is gone, never an index.
    if (shownSystem.isSome() && state.findSystem(shownSystem) == nullptr) {
        shownSystem = game::SystemId::none();
        clearSelection();
    }
    bool const gone = (vehicle && state.findVehicle(*vehicle) == nullptr) ||
                      (object && state.findObject(*object) == nullptr) ||
                      (listSector && state.findSystem(listSector->system) == nullptr);
    if (gone) clearSelection();
    // A fleet is kept only while it exists and the selected vehicle is still in it, so a fleet
    // never stays selected without its member.
    if (fleet) {
        game::Vehicle const* const member = vehicle ? state.findVehicle(*vehicle) : nullptr;
        if (state.fleet(*fleet) == nullptr || member == nullptr || member->fleet != *fleet) fleet.reset();
    }
    // Tags are held to the rule of toggleTag(): existing vehicles of the viewer only. One that was
    // lost or changed owner drops out.
    std::erase_if(tags, [&](game::VehicleId id) {
        game::Vehicle const* const tagged = state.findVehicle(id);
        return tagged == nullptr || tagged->owner != game.viewer;
    });
}

}  // namespace vastrel::client::classic
