/*
 * Resolves an order subject to the colony, fleet or vehicle it names, reads that one's orders,
 * repeat flag or place, and builds the commands that replace a list. holderOf settles which id
 * counts and the other functions switch on its answer, so they cannot disagree about it.
 * appendOrderCommand joins reading and writing: it copies the present list, adds the order and
 * passes the result to setOrdersCommand with the present repeat flag. moveOrder stands apart and
 * works in place on a list the caller owns.
 */
#include "client/classic/windows/parts/order_subject.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vastrel::client::classic {
namespace {

enum class Holder { None, Planet, Fleet, Vehicle };

// Just -1 means unset, so an id of 0 counts: fleet 0 with vehicle 7 gives Fleet.
Holder holderOf(OrderSubject const& subject) noexcept {
    if (subject.planet != -1) return Holder::Planet;
    if (subject.fleet != -1) return Holder::Fleet;
    if (subject.vehicle != -1) return Holder::Vehicle;
    return Holder::None;
}

// Colonies are looked up by the id of their planet. The callers take null to mean that there is no
// list, flag or place.
game::Colony const* colonyOf(game::GameState const& state, OrderSubject const& subject) noexcept {
    return state.findColony(game::ObjectId{subject.planet});
}

game::Fleet const* fleetOf(game::GameState const& state, OrderSubject const& subject) noexcept {
    return state.fleet(game::FleetId{subject.fleet});
}

game::Vehicle const* vehicleOf(game::GameState const& state, OrderSubject const& subject) noexcept {
    return state.findVehicle(game::VehicleId{subject.vehicle});
}

}  // namespace

OrderSubject orderSubjectOf(game::GameState const& state, game::VehicleId vehicle) noexcept {
    game::Vehicle const* const found = state.findVehicle(vehicle);
    if (found == nullptr) return OrderSubject{};
    // The second test matters: a fleet id that the state cannot resolve would give a subject
    // without orders, so the vehicle then stands for itself. Vehicle 7 in an existing fleet 3
    // gives {-1, 3, -1}.
    if (found->fleet.isSome() && state.fleet(found->fleet) != nullptr) {
        return OrderSubject{-1, found->fleet.value, -1};
    }
    return OrderSubject{found->id.value, -1, -1};
}

// The pointer leads into the state itself, so it must not be kept across a change of the state;
// copy the list to edit it.
game::OrderList const* subjectOrders(game::GameState const& state, OrderSubject const& subject) {
    switch (holderOf(subject)) {
    case Holder::Planet: {
        game::Colony const* const colony = colonyOf(state, subject);
        return colony == nullptr ? nullptr : &colony->orders;
    }
    case Holder::Fleet: {
        game::Fleet const* const fleet = fleetOf(state, subject);
        if (fleet == nullptr) return nullptr;
        // The members follow the list of the vehicle that holds it.
        game::Vehicle const* const holder = state.fleetOrderHolder(*fleet);
        if (holder != nullptr) return &holder->orders;
        // A fleet that exists but has no holder gets an empty list, while null is left for a
        // missing one. The list is static because its address outlives the call.
        static game::OrderList const kNoOrders;
        return &kNoOrders;
    }
    case Holder::Vehicle: {
        game::Vehicle const* const vehicle = vehicleOf(state, subject);
        return vehicle == nullptr ? nullptr : &vehicle->orders;
    }
    case Holder::None: break;
    }
    return nullptr;
}

bool subjectRepeats(game::GameState const& state, OrderSubject const& subject) {
    switch (holderOf(subject)) {
    case Holder::Planet: {
        game::Colony const* const colony = colonyOf(state, subject);
        return colony != nullptr && colony->repeat_orders != 0;
    }
    case Holder::Fleet: {
        game::Fleet const* const fleet = fleetOf(state, subject);
        return fleet != nullptr && state.fleetRepeatsOrders(*fleet);
    }
    case Holder::Vehicle: {
        game::Vehicle const* const vehicle = vehicleOf(state, subject);
        return vehicle != nullptr && vehicle->repeat_orders != 0;
    }
    case Holder::None: break;
    }
    return false;
}

std::optional<game::Location> subjectLocation(game::GameState const& state, OrderSubject const& subject) {
    switch (holderOf(subject)) {
    case Holder::Planet: {
        // The planet object alone is not enough: a planet without a colony has no place as a
        // subject.
        if (colonyOf(state, subject) == nullptr) return std::nullopt;
        game::Object const* const object = state.findObject(game::ObjectId{subject.planet});
        if (object == nullptr) return std::nullopt;
        return object->location();
    }
    case Holder::Fleet: {
        game::Fleet const* const fleet = fleetOf(state, subject);
        if (fleet == nullptr) return std::nullopt;
        game::VehicleId leader = fleet->chosen_leader;
        // The first member stands in just when no leader is chosen. A chosen leader that the state
        // lacks gives no location, even if other members exist.
        if (leader.isNone()) {
            if (fleet->members.empty()) return std::nullopt;
            leader = fleet->members.front();
        }
        game::Vehicle const* const vehicle = state.findVehicle(leader);
        if (vehicle == nullptr) return std::nullopt;
        return vehicle->location;
    }
    case Holder::Vehicle: {
        game::Vehicle const* const vehicle = vehicleOf(state, subject);
        if (vehicle == nullptr) return std::nullopt;
        return vehicle->location;
    }
    case Holder::None: break;
    }
    return std::nullopt;
}

game::cmd::SetOrders setOrdersCommand(OrderSubject const& subject, game::OrderList orders, bool repeat) {
    game::cmd::SetOrders command;
    switch (holderOf(subject)) {
    case Holder::Planet: command.planet = game::ObjectId{subject.planet}; break;
    case Holder::Fleet: command.fleet = game::FleetId{subject.fleet}; break;
    case Holder::Vehicle:
    // An empty subject goes the vehicle's way and passes its -1 on as the vehicle id.
    case Holder::None: command.vehicle = game::VehicleId{subject.vehicle}; break;
    }
    command.orders = std::move(orders);
    command.repeat = repeat;
    command.own_list = false;
    command.hold = false;
    return command;
}

game::cmd::SetOrders appendOrderCommand(game::GameState const& state, OrderSubject const& subject,
                                        game::Order const& order) {
    game::OrderList orders;
    // With no present list the command carries the new order alone.
    if (game::OrderList const* const present = subjectOrders(state, subject)) orders = *present;
    orders.push_back(order);
    return setOrdersCommand(subject, std::move(orders), subjectRepeats(state, subject));
}

std::size_t moveOrder(game::OrderList& orders, std::size_t index, std::int64_t step) {
    // This also catches the empty list, for which the size less one below would wrap around.
    if (index >= orders.size()) return index;
    auto const last = static_cast<std::int64_t>(orders.size() - 1);
    // The step is cut to the list's length before the addition, so a huge one cannot overflow.
    // With 4 orders, index 1 and the largest step, 1 + 3 gives 4, which the next line holds to 3.
    std::int64_t const wanted = static_cast<std::int64_t>(index) + std::clamp<std::int64_t>(step, -last, last);
    auto const target = static_cast<std::size_t>(std::clamp<std::int64_t>(wanted, 0, last));
    if (target == index) return index;
    auto const from = orders.begin() + static_cast<std::ptrdiff_t>(index);
    auto const to = orders.begin() + static_cast<std::ptrdiff_t>(target);
    // Rotating shifts the orders in between by one place. In A B C D, moving 3 to 1 gives A D B C,
    // and moving 0 to 2 gives B C A D.
    if (target < index) {
        std::rotate(to, from, std::next(from));
    } else {
        std::rotate(from, std::next(from), std::next(to));
    }
    return target;
}

}  // namespace vastrel::client::classic
