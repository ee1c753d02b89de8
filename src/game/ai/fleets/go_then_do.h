#pragma once
// A trip and then an order: the computer players give the order itself only
// once the vehicle is in the target's system, so that it is never carried
// out from a route that may still change on the way.

#include "game/model/location.h"
#include "game/model/orders.h"

#include <cstdint>

namespace vastrel::game::ai {

inline constexpr std::uint8_t kOrderLoadCargo = 8;
inline constexpr std::uint8_t kOrderDropCargo = 9;
inline constexpr std::uint8_t kOrderStellarManipulation = 16;

// In the system of `from`: a Move To the target when its sector differs,
// then the order, and true. Elsewhere only the Move To, and false.
bool goThenDo(Location const& from, OrderList& orders, Location const& target, Order const& order);

}  // namespace vastrel::game::ai
