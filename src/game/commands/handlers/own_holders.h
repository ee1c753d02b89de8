#pragma once
// The holders a command may act on: the acting empire's colony, living
// vehicle or design, found by the id or index the command carries; null when
// it names nothing or the empire does not own it.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>

namespace vastrel::game::detail {

[[nodiscard]] Colony* ownColonyOn(GameState& state, EmpireId empire, ObjectId planet) noexcept;

[[nodiscard]] Vehicle* ownLivingVehicle(GameState& state, EmpireId empire, VehicleId id) noexcept;

// The writable one takes the state's own design list (a copy of a shared
// one): check ownership through the const one where nothing is written.
[[nodiscard]] Design* ownDesignAt(GameState& state, EmpireId empire, std::uint32_t index) noexcept;
[[nodiscard]] Design const* ownDesignAt(GameState const& state, EmpireId empire, std::uint32_t index) noexcept;

}  // namespace vastrel::game::detail
