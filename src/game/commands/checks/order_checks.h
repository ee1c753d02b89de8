#pragma once
// What every command that gives orders shares: the check of each order's
// fields against the state, the cut at the last use order of a turn-based
// game, the rule by which an order list is replaced or extended, and the
// rule by which a fleet's members get new orders.

#include "game/commands/records/command_result.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/orders.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vastrel::game {

class Rules;

// The repeat position of a list is 16 bits wide, so no list may be longer.
inline constexpr std::size_t kMaxOrderListLength = 65535;

// Why a list of that length cannot be stored; nothing when it can.
[[nodiscard]] std::optional<std::string> checkOrderListLength(std::size_t length);

// A system of the galaxy and a sector within it (x and y 0 to 12).
[[nodiscard]] bool isValidLocation(GameState const& state, Location const& location) noexcept;

// Nothing when the order's fields fit the state, else why not. Who owns the
// order's targets is not looked at: the order may aim at anyone's.
[[nodiscard]] std::optional<std::string> validateOrder(GameState const& state, EmpireId empire, Order const& order);

// In a turn-based game, drops everything before the last Use Component or
// Use Facility order at or after `from` and answers true; answers false and
// changes nothing when there is none or the game is simultaneous.
bool cutAtLastUseOrder(bool turnBased, OrderList& list, std::size_t from);

// How many leading orders the two lists share, field by field.
[[nodiscard]] std::size_t commonPrefix(OrderList const& a, OrderList const& b) noexcept;

// How often the order occurs in the list, field by field.
[[nodiscard]] std::size_t occurrences(OrderList const& list, Order const& order) noexcept;

// One holder's order list with its repeat switch and position.
struct OrderHolder {
    OrderList& orders;
    std::uint8_t& repeat;
    std::uint16_t& position;
};

[[nodiscard]] OrderHolder holderOf(Vehicle& vehicle) noexcept;
[[nodiscard]] OrderHolder holderOf(Colony& colony) noexcept;

// The additions go where the list as given ends, so a repeating list keeps
// its place; when the repeat switch changes, the list is first put back in
// the order it was given and starts over.
void appendOrders(OrderHolder holder, std::span<Order const> added, bool repeat);

// The list becomes the new one and starts from its first order.
void replaceOrderList(OrderHolder holder, OrderList list, bool repeat);

// Gives a fleet new orders: every member present at the fleet's place
// extends its own list when the orders extend the list the fleet follows
// (or the named member's), and takes the expanded list otherwise. `vehicle`
// is the member a command named, or none.
[[nodiscard]] CommandResult setFleetOrders(Rules const& rules, GameState& state, EmpireId empire, FleetId fleet,
                                           VehicleId vehicle, OrderList const& orders, bool repeat);

}  // namespace vastrel::game
