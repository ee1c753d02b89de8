/*
 * Looks up the current empire's vehicles and colonies in the session's state, afresh on each call
 * with nothing cached. Without a session every lookup gives none, null or an empty list. The list
 * lookups work in pairs: ownColoniesIn resolves the ids from ownColoniesAt, and ownVehiclesAt
 * takes the ids from ownVehiclesIn, so each pair shares one filter and one order.
 */
#include "client/classic/windows/parts/ship_lookups.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/ship_rows.h"
#include "game/rules/rules.h"

namespace vastrel::client::classic {

game::VehicleId defaultVehicle(UiContext const& ui) {
    if (ui.session == nullptr) return game::VehicleId::none();
    ClassicSession const& session = *ui.session;
    game::VehicleId first = game::VehicleId::none();
    for (game::Vehicle const& vehicle : session.state.vehicles) {
        if (vehicle.owner != session.empire) continue;
        // A unit group doesn't end the scan, because a later vehicle that is none still wins. Own
        // vehicles group 4, group 7, ship 9 give 9; without ship 9 they give 4.
        if (!isUnitVehicle(*session.rules, session.state, vehicle)) return vehicle.id;
        if (first.isNone()) first = vehicle.id;
    }
    return first;
}

std::optional<game::ObjectId> defaultColony(UiContext const& ui) {
    if (ui.session == nullptr) return std::nullopt;
    game::GameState const& state = ui.session->state;
    std::vector<game::ObjectId> const colonies = state.empireColonies(ui.session->empire);
    for (game::ObjectId const planet : colonies) {
        if (state.findColony(planet)->homeworld != 0) return planet;
    }
    // front() on an empty vector is undefined, so this case has to leave first.
    if (colonies.empty()) return std::nullopt;
    return colonies.front();
}

game::Vehicle const* ownVehicle(UiContext const& ui, game::VehicleId id) {
    if (ui.session == nullptr || id.isNone()) return nullptr;
    game::Vehicle const* const vehicle = ui.session->state.findVehicle(id);
    return vehicle != nullptr && vehicle->owner == ui.session->empire ? vehicle : nullptr;
}

game::Colony const* ownColony(UiContext const& ui, game::ObjectId object) {
    if (ui.session == nullptr) return nullptr;
    game::Colony const* const colony = ui.session->state.findColony(object);
    return colony != nullptr && colony->owner == ui.session->empire ? colony : nullptr;
}

std::vector<game::Vehicle const*> ownVehiclesIn(UiContext const& ui, game::Location const& location) {
    std::vector<game::Vehicle const*> found;
    if (ui.session == nullptr) return found;
    for (game::Vehicle const& vehicle : ui.session->state.vehicles) {
        // The pointers lead into state.vehicles itself, so they must not be kept across a change
        // to that list; ownVehiclesAt gives ids for that.
        if (vehicle.owner == ui.session->empire && vehicle.location == location) found.push_back(&vehicle);
    }
    return found;
}

std::vector<game::Colony const*> ownColoniesIn(UiContext const& ui, game::Location const& location) {
    std::vector<game::Colony const*> found;
    if (ui.session == nullptr) return found;
    // One entry per id, so both lists have the same length and order.
    for (game::ObjectId const planet : ownColoniesAt(ui, location)) found.push_back(ui.session->state.findColony(planet));
    return found;
}

std::vector<game::ObjectId> ownColoniesAt(UiContext const& ui, game::Location const& location) {
    if (ui.session == nullptr) return {};
    return ui.session->state.ownColoniesAt(ui.session->empire, location);
}

std::vector<game::VehicleId> ownVehiclesAt(UiContext const& ui, game::Location const& location) {
    std::vector<game::VehicleId> ids;
    for (game::Vehicle const* const vehicle : ownVehiclesIn(ui, location)) ids.push_back(vehicle->id);
    return ids;
}

}  // namespace vastrel::client::classic
