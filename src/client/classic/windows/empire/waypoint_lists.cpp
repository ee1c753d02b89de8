/*
 * Answers what the waypoint windows ask about an empire's slots by scanning the game state afresh
 * on each call. Slots are counted from 0 in the data and from 1 in the texts shown.
 */
#include "client/classic/windows/empire/waypoint_lists.h"

#include "client/classic/reports/report_kit.h"
#include "core/format.h"
#include "game/actions/order_kind.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <algorithm>

namespace vastrel::client::classic {

std::string waypointName(game::Waypoint const& waypoint, std::int32_t slot) {
    return waypoint.name.empty() ? core::format("Waypoint {}", slot + 1) : waypoint.name;
}

std::vector<MapLabel> waypointLabels(game::Empire const& empire) {
    std::vector<MapLabel> labels;
    for (std::size_t slot = 0; slot < empire.waypoints.size(); ++slot) {
        game::Waypoint const& waypoint = empire.waypoints[slot];
        // Slots that are not set are skipped without renumbering the rest: with slots 0 and 2 set,
        // the labels are "1" and "3".
        if (waypoint.set != 0) labels.push_back(MapLabel{waypoint.location.system, std::to_string(slot + 1)});
    }
    return labels;
}

std::vector<game::VehicleId> shipsHeadingTo(game::GameState const& state, game::EmpireId empire, std::int32_t slot) {
    std::vector<game::VehicleId> ships;
    std::uint8_t const kind = game::orderKindValue(game::OrderKind::MoveToWaypoint);
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner != empire || vehicle.count <= 0) continue;
        // Looks through all the orders, not just the current one, and lists a ship once however
        // many match. The kind is tested too, because only there is the amount a slot.
        bool const heading = std::any_of(vehicle.orders.begin(), vehicle.orders.end(), [&](game::Order const& order) {
            return order.kind == kind && order.amount == slot;
        });
        if (heading) ships.push_back(vehicle.id);
    }
    return ships;
}

std::vector<std::string> yardsSendingTo(game::GameState const& state, game::EmpireId empire, std::int32_t slot) {
    std::vector<std::string> yards;
    for (std::optional<game::Colony> const& colony : state.colonies) {
        // An entry without a colony is skipped before its fields are read. Colonies are listed
        // first, then vehicles, each in stored order.
        if (colony && colony->owner == empire && colony->queue.auto_waypoint == slot) {
            yards.push_back(objectName(state, colony->planet.value, empire));
        }
    }
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == empire && vehicle.queue.auto_waypoint == slot) yards.push_back(vehicle.name);
    }
    return yards;
}

}  // namespace vastrel::client::classic
