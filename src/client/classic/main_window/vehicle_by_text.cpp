/*
 * Resolves a selection text to a vehicle id: two fixed words search the state in its own order,
 * and other text is parsed as a number and checked against the state. Each step that finds nothing
 * yields an empty result rather than an error.
 */
#include "client/classic/main_window/vehicle_by_text.h"

#include "client/classic/reports/report_kit.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

// The order kinds that count as moving: "Move To" and "Move To Waypoint".
constexpr std::uint8_t kMoveTo = 0;
constexpr std::uint8_t kMoveToWaypoint = 17;

std::optional<game::VehicleId> firstFleetMember(game::GameState const& state, game::EmpireId empire) {
    for (game::Fleet const& fleet : state.fleets) {
        // A fleet with orders but no members is passed over too, and the search goes on to the
        // next.
        if (fleet.owner != empire || state.fleetOrders(fleet).empty()) continue;
        std::vector<game::VehicleId> const members = state.fleetMembers(fleet);
        if (!members.empty()) return members.front();
    }
    return std::nullopt;
}

std::optional<game::VehicleId> firstMovingShip(game::GameState const& state, game::EmpireId empire) {
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner != empire || vehicle.fleet.isSome()) continue;
        // An order to move counts wherever it stands in the list, not just at the front.
        bool const moving = std::ranges::any_of(vehicle.orders, [](game::Order const& order) {
            return order.kind == kMoveTo || order.kind == kMoveToWaypoint;
        });
        if (moving) return vehicle.id;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> parseVehicleNumber(std::string_view text) noexcept {
    if (text.empty()) return std::nullopt;
    // Leading zeros do not count towards the ten digits: "0042" gives 42.
    std::size_t const first = text.find_first_not_of('0');
    if (first == std::string_view::npos) return 0;
    std::string_view const digits = text.substr(first);
    // Ten digits stay below 10^10, so the 64-bit sum cannot overflow; the exact limit is tested
    // after the loop.
    if (digits.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (char const c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // 4294967295 passes, 4294967296 does not.
    if (value > 0xffff'ffffULL) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::optional<game::VehicleId> vehicleByText(game::GameState const& state, game::EmpireId empire,
                                             std::string_view text) {
    if (text == "fleet") return firstFleetMember(state, empire);
    if (text == "moving") return firstMovingShip(state, empire);
    std::optional<std::uint32_t> const number = parseVehicleNumber(text);
    if (!number) return std::nullopt;
    // Ids are stored as the formats store them: the 32 bits as they are.
    game::VehicleId const id(static_cast<std::int32_t>(*number));
    // Numbers above 2147483647 turn negative in the cast, 4294967295 into -1, so the test for none
    // is made on the id, not on the number.
    if (id.isNone()) return std::nullopt;
    // What the player may select is what his view holds: his own, and
    // another empire's only while in sight.
    game::Vehicle const* const vehicle = state.findVehicle(id);
    if (vehicle == nullptr || !viewerSeesVehicle(state, empire, *vehicle)) return std::nullopt;
    return id;
}

}  // namespace vastrel::client::classic
