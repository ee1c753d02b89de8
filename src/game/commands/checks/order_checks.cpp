/*
 * Checks orders against the game state and puts them on vehicles, colonies and whole fleets.
 * validateOrder first tests what an order's kind reads, then checkStoredFields tests the fields
 * that must hold for any kind. New lists reach a holder through appendOrders or replaceOrderList,
 * which both end in replaceOrders and write through the references in an OrderHolder.
 * setFleetOrders works out one expanded list for the fleet, checks every member's resulting length
 * and only then writes. It does not call validateOrder itself.
 */
#include "game/commands/checks/order_checks.h"

#include "core/format.h"
#include "game/actions/order_kind.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <iterator>

namespace vastrel::game {
namespace {

std::optional<std::string> refuse(char const* text) { return std::string{text}; }

// Only -1 means unset; 0 is an id like any other.
bool isSet(std::int32_t id) noexcept { return id != -1; }

bool isWarpPoint(GameState const& state, std::int32_t object) noexcept {
    Object const* const found = state.findObject(ObjectId{object});
    return found != nullptr && found->kind == kObjectWarpPoint;
}

// The location of a cargo order may name no system (the holder's own place).
bool isCargoPlace(GameState const& state, Location const& location) noexcept {
    // An unset system passes here, while isValidLocation insists on a system that is found.
    return location.system.isNone() || state.findSystem(location.system) != nullptr;
}

// Cargo kinds 0 to 7 pass and 8 is the first one refused.
constexpr std::uint8_t kCargoKindCount = 8;

// -1 stands for no design. With 5 designs, -1 and 0 to 4 pass, while 5 and -2 are refused.
bool isUnitDesign(GameState const& state, std::int32_t design) noexcept {
    return design == -1 || (design >= 0 && static_cast<std::size_t>(design) < state.designs.size());
}

bool isNoneOrObject(GameState const& state, std::int32_t object) noexcept {
    return object == -1 || (object >= 0 && static_cast<std::size_t>(object) < state.galaxy.objects.size());
}

// A stored order names only things that exist, whatever its kind reads:
// vehicles carry their orders into saved games, and a state whose orders
// point past the galaxy or the designs cannot be loaded again.
std::optional<std::string> checkStoredFields(GameState const& state, Order const& order) {
    // For the cargo and unit orders validateOrder has already tested location, design and cargo,
    // with a more telling text for the design; the other kinds meet these tests here first.
    if (!isCargoPlace(state, order.location)) return refuse("Invalid location");
    if (!isNoneOrObject(state, order.object)) return refuse("Invalid order");
    if (!isUnitDesign(state, order.design)) return refuse("Invalid order");
    if (order.cargo >= kCargoKindCount) return refuse("Unknown cargo kind");
    return std::nullopt;
}

// Waypoints are numbered 0 to 9.
constexpr std::uint32_t kWaypointSlots = 10;
constexpr std::uint32_t kMostConverted = 65000;

}  // namespace

// The limit itself still fits: 65,535 orders pass and 65,536 are refused.
std::optional<std::string> checkOrderListLength(std::size_t length) {
    if (length > kMaxOrderListLength) {
        return core::format("An order list holds at most 65,535 orders, not {}", length);
    }
    return std::nullopt;
}

bool isValidLocation(GameState const& state, Location const& location) noexcept {
    return state.findSystem(location.system) != nullptr && location.sector.x <= kSectorMax &&
           location.sector.y <= kSectorMax;
}

std::optional<std::string> validateOrder(GameState const& state, EmpireId empire, Order const& order) {
    // This must come before the cast, so that the switch only ever sees a kind below
    // kOrderKindCount.
    if (order.kind >= kOrderKindCount) {
        return refuse("Unknown order");
    }
    switch (static_cast<OrderKind>(order.kind)) {
    case OrderKind::MoveTo:
        if (!isValidLocation(state, order.location)) return refuse("Invalid destination");
        break;
    case OrderKind::WarpThrough:
        if (!isWarpPoint(state, order.object)) return refuse("Not a warp point");
        break;
    case OrderKind::Attack:
        // A turn-based game attacks at once whatever stands at the place.
        if (state.options.simultaneous && !isSet(order.vehicle) && !isSet(order.object) &&
            order.location.system.isSome()) {
            return refuse("No target");
        }
        break;
    case OrderKind::Colonize:
        if (state.findObject(ObjectId{order.object}) == nullptr) return refuse("Invalid planet");
        break;
    case OrderKind::LoadCargo:
    case OrderKind::DropCargo:
    case OrderKind::LaunchUnits:
    case OrderKind::RecoverUnits:
        if (!isCargoPlace(state, order.location)) return refuse("Invalid location");
        if (!isUnitDesign(state, order.design)) return refuse("Invalid unit design");
        if (order.cargo >= kCargoKindCount) return refuse("Unknown cargo kind");
        break;
    case OrderKind::UseComponent:
    case OrderKind::UseFacility:
        if (order.amount < 0) return refuse("No such position");
        break;
    case OrderKind::MoveToWaypoint:
        // The cast lets one comparison cover both ends: an amount of -1 becomes 4,294,967,295 and
        // is refused just as 10 is.
        if (static_cast<std::uint32_t>(order.amount) >= kWaypointSlots) return refuse("Invalid waypoint");
        break;
    case OrderKind::ConvertResources:
        // A negative amount turns into a huge one here too and is refused; 65,000 itself passes.
        if (static_cast<std::uint32_t>(order.amount) > kMostConverted) {
            return refuse("At most 65,000 per conversion order");
        }
        // Carrying the order out indexes the stores by these.
        if (order.from_resource >= kResourceCount || order.to_resource >= kResourceCount) {
            return refuse("Unknown resource");
        }
        break;
    case OrderKind::Seek:
        // The location counts only when the order names neither a vehicle nor an object to seek.
        if (!isSet(order.vehicle) && !isSet(order.object) && !isValidLocation(state, order.location)) {
            return refuse("Invalid destination");
        }
        break;
    case OrderKind::JoinFleet: {
        // A negative amount never reaches the fleet lookup. A fleet that does not exist and one of
        // another empire get the same answer; this is the only case that looks at the giving
        // empire.
        Fleet const* const fleet = order.amount < 0 ? nullptr : state.fleet(FleetId{order.amount});
        if (fleet == nullptr || fleet->owner != empire) return refuse("Not your fleet");
        break;
    }
    default: break;
    }
    // Each case that finds no fault breaks out to this line, and kinds without a case of their own
    // rely on it alone.
    return checkStoredFields(state, order);
}

// Searches backwards, so the first hit is the last use order. With use orders at 1 and 3 in a list
// of five and `from` 0, k goes 4, then 3, and orders 0 to 2 are erased: the use order now leads a
// list of two. With `from` 4 only order 4 is looked at, and nothing changes.
bool cutAtLastUseOrder(bool turnBased, OrderList& list, std::size_t from) {
    if (!turnBased || from >= list.size()) {
        return false;
    }
    // The test compares k before lowering it, so `from` itself is still visited and the unsigned k
    // never wraps below 0.
    for (std::size_t k = list.size(); k-- > from;) {
        if (isUseOrder(list[k].kind)) {
            // Orders before `from` go as well, so a caller that meant to extend a list can no
            // longer treat the result as an extension.
            list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(k));
            return true;
        }
    }
    return false;
}

// The comparison stops at the end of the shorter list: A B C against A B D E gives 2, and an empty
// list gives 0.
std::size_t commonPrefix(OrderList const& a, OrderList const& b) noexcept {
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

std::size_t occurrences(OrderList const& list, Order const& order) noexcept {
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), order));
}

// The holder only refers to the vehicle's fields: writing through it changes the vehicle, and it
// must not outlive it.
OrderHolder holderOf(Vehicle& vehicle) noexcept {
    return OrderHolder{vehicle.orders, vehicle.repeat_orders, vehicle.repeat_position};
}

OrderHolder holderOf(Colony& colony) noexcept {
    return OrderHolder{colony.orders, colony.repeat_orders, colony.repeat_position};
}

void appendOrders(OrderHolder holder, std::span<Order const> added, bool repeat) {
    // Extends a copy, because replaceOrders is handed the holder's current list and the new one
    // side by side.
    OrderList extended = holder.orders;
    extended.insert(extended.end(), added.begin(), added.end());
    // The old length tells replaceOrders how much of the new list the holder already had: with 3
    // orders held and 2 added it gets 5 orders, 3 of them known.
    std::size_t const known = holder.orders.size();
    replaceOrders(holder.orders, holder.repeat, holder.position, std::move(extended), known, repeat ? 1 : 0);
}

void replaceOrderList(OrderHolder holder, OrderList list, bool repeat) {
    // Without a known length nothing of the old list counts as kept, unlike in appendOrders.
    replaceOrders(holder.orders, holder.repeat, holder.position, std::move(list), std::nullopt, repeat ? 1 : 0);
}

CommandResult setFleetOrders(Rules const& rules, GameState& state, EmpireId empire, FleetId fleetId,
                             VehicleId vehicleId, OrderList const& orders, bool repeat) {
    Fleet const* const fleet = state.fleet(fleetId);
    if (fleet == nullptr || fleet->owner != empire) {
        return CommandResult::refused("Not your fleet");
    }
    std::vector<VehicleId> const members = state.fleetMembers(*fleet);
    if (members.empty()) {
        return CommandResult::refused("The fleet has no member at its location");
    }
    Vehicle const* const named = vehicleId.isSome() ? state.findVehicle(vehicleId) : nullptr;
    // A named vehicle that is not found falls back to the list the fleet follows.
    OrderList const current = named != nullptr ? named->orders : state.fleetOrders(*fleet);
    OrderCursor cursor = state.fleetCursor(*fleet, vehicleId);
    OrderList expanded = rules.expandOrders(state, cursor, current, orders);
    // True when the orders begin with the whole current list. With A B current, A B C extends it
    // by C, A B extends it by nothing and A C replaces it; an empty current list is extended by
    // whatever comes.
    bool extends = orders.size() >= current.size() && commonPrefix(current, orders) == current.size();
    bool givenRepeat = repeat;
    // Only the part after the current list is searched. A cut removes the current orders too, so
    // every member then takes the shortened list as a replacement, with repeat off. For example, A
    // B extended to A B C U D, with U a use order, becomes U D.
    if (extends && cutAtLastUseOrder(!state.options.simultaneous, expanded, current.size())) {
        extends = false;
        givenRepeat = false;
    }
    // This is a view into `expanded`, which must stay unchanged until the last member is served.
    // The min keeps the offset within the list should the expansion be shorter than the current
    // list.
    std::span<Order const> const added =
        extends ? std::span<Order const>(expanded).subspan(std::min(current.size(), expanded.size()))
                : std::span<Order const>{};
    // All lengths are checked before the first list is written, so a refusal leaves the whole
    // fleet as it was. Members may hold lists of different lengths: one with 65,534 orders and 2
    // added would reach 65,536, and the fleet is refused.
    for (VehicleId const member : members) {
        std::size_t const length = extends ? state.findVehicle(member)->orders.size() + added.size() : expanded.size();
        if (auto refusal = checkOrderListLength(length)) {
            return CommandResult::refused(std::move(*refusal));
        }
    }
    for (VehicleId const member : members) {
        Vehicle& vehicle = *state.findVehicle(member);
        if (extends) {
            appendOrders(holderOf(vehicle), added, givenRepeat);
        } else {
            // The list is passed by value, so each member gets its own copy and `expanded` remains
            // for the next.
            replaceOrderList(holderOf(vehicle), expanded, givenRepeat);
        }
    }
    return CommandResult::success();
}

}  // namespace vastrel::game
