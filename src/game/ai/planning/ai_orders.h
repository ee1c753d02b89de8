#pragma once
// The small constructors of the orders the computer players give. Ids not
// given are -1 and the amount 0; a location not given is nowhere, at the
// middle sector.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/orders.h"

#include <cstdint>

namespace vastrel::game::ai {

inline constexpr std::uint8_t kOrderMoveTo = 0;
inline constexpr std::uint8_t kOrderAttack = 2;
inline constexpr std::uint8_t kOrderSeek = 27;
inline constexpr std::uint8_t kOrderJoinFleet = 28;

[[nodiscard]] Order moveToOrder(Location const& location);
[[nodiscard]] Order plainOrder(std::uint8_t kind);
[[nodiscard]] Order seekOrder(Location const& location);
// Seeks the vehicle where it is now.
[[nodiscard]] Order seekVehicleOrder(Vehicle const& vehicle);
// Seeks a space object; nowhere when the id names none.
[[nodiscard]] Order seekObjectOrder(GameState const& state, ObjectId object);
// Through the warp point, at its place; nowhere when the id names none.
[[nodiscard]] Order warpThroughOrder(GameState const& state, ObjectId point);
[[nodiscard]] Order attackOrder();
// The fleet id travels in the amount.
[[nodiscard]] Order joinFleetOrder(FleetId fleet);

}  // namespace vastrel::game::ai
