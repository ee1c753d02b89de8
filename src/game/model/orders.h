#pragma once
// Orders of vehicles and colonies (a fleet follows one member's list). The
// owner of a list keeps its repeat flag and repeat position beside it: with
// repeating orders a finished order moves to the end of the stored list, and
// the position counts how far the list has turned since the player gave it.

#include "game/model/location.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vastrel::game {

inline constexpr int kOrderKindCount = 30;

struct Order {
    std::uint8_t kind = 0;            // orderKindName
    Location location;
    std::int32_t object = -1;         // space object it concerns
    std::int32_t vehicle = -1;        // vehicle it concerns
    std::int32_t design = -1;         // design it concerns
    std::int32_t amount = 0;
    std::uint8_t from_resource = 0;   // Resource converted from
    std::uint8_t to_resource = 0;     // Resource converted to
    std::uint8_t planet_size = 0;     // from 1; 0 none
    std::uint8_t cargo = 0;           // cargoKindName; 0 none

    friend bool operator==(Order const&, Order const&) = default;
};

// Stored with the order being carried out first.
using OrderList = std::vector<Order>;

// "Move To" ... "Abandon Planet"; "?" for any other kind.
[[nodiscard]] std::string_view orderKindName(std::uint8_t kind) noexcept;

// The index, in the list as the player gave it, of the stored first order.
[[nodiscard]] std::size_t currentOrderIndex(OrderList const& list, std::uint8_t repeat,
                                            std::uint16_t position) noexcept;

// The first order is done: it moves to the end when the orders repeat and is
// removed otherwise.
void finishOrder(OrderList& list, std::uint8_t repeat, std::uint16_t& position);

// The first order is taken out without being repeated.
void dropFirstOrder(OrderList& list, std::uint8_t repeat, std::uint16_t& position);

// The list as the player gave it (the turning undone).
[[nodiscard]] OrderList ordersInTurn(OrderList const& list, std::uint8_t repeat, std::uint16_t position);

// A player's new orders. With a known count equal to the stored list's length
// and a new list at least that long, the new list is read as the old orders
// followed by additions, so that a repeating list keeps its place; otherwise
// the new list replaces the stored one and starts from its first order.
void replaceOrders(OrderList& list, std::uint8_t& repeat, std::uint16_t& position, OrderList newList,
                   std::optional<std::size_t> knownCount, std::uint8_t newRepeat);

}  // namespace vastrel::game
