#pragma once
// Whose order list an order goes to: a vehicle in a fleet follows its
// fleet's list and a colony keeps one of its own. The lists are only read
// here; a window replaces a list whole with the SetOrders it builds and
// submits, and the engine checks the orders when it applies it.

#include "game/commands/records/orders_commands.h"
#include "game/model/game_state.h"
#include "game/model/location.h"
#include "game/model/orders.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vastrel::client::classic {

// At most one id is set; planet wins, then fleet, then vehicle. All three -1:
// no subject.
struct OrderSubject {
    std::int32_t vehicle = -1;
    std::int32_t fleet = -1;
    std::int32_t planet = -1;  // the object whose colony owns the list

    [[nodiscard]] bool isEmpty() const noexcept { return vehicle == -1 && fleet == -1 && planet == -1; }

    friend bool operator==(OrderSubject const&, OrderSubject const&) = default;
};

// The fleet of a vehicle in an existing fleet, else the vehicle; the empty
// subject for a vehicle the state lacks.
[[nodiscard]] OrderSubject orderSubjectOf(game::GameState const& state, game::VehicleId vehicle) noexcept;

// The list the subject's orders are kept in; null when it has none.
[[nodiscard]] game::OrderList const* subjectOrders(game::GameState const& state, OrderSubject const& subject);

// The repeat flag of that list; false without one.
[[nodiscard]] bool subjectRepeats(game::GameState const& state, OrderSubject const& subject);

// Where the subject stands: a colony's planet, a fleet's chosen leader (else
// its first member), a vehicle; nothing when that is missing.
[[nodiscard]] std::optional<game::Location> subjectLocation(game::GameState const& state,
                                                            OrderSubject const& subject);

// The command that replaces the subject's list with `orders`.
[[nodiscard]] game::cmd::SetOrders setOrdersCommand(OrderSubject const& subject, game::OrderList orders,
                                                    bool repeat);

// The command that adds one order at the end of the subject's present list.
[[nodiscard]] game::cmd::SetOrders appendOrderCommand(game::GameState const& state, OrderSubject const& subject,
                                                      game::Order const& order);

// Moves the order at `index` by `step` places, held inside the list; the
// others keep their order. Where it now stands (an index past the end is
// returned as given).
std::size_t moveOrder(game::OrderList& orders, std::size_t index, std::int64_t step);

}  // namespace vastrel::client::classic
