#pragma once
// The vehicle a start-up selection text names for an empire: "fleet" the
// first member of its first fleet that has orders, "moving" its first ship
// outside fleets that is ordered to move, anything else a vehicle id: the
// empire's own, or another's it has in sight.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::client::classic {

// Decimal digits after any leading "0"s, at most ten of them, within 32 bits
// unsigned; "0"s alone are 0. None for anything else.
[[nodiscard]] std::optional<std::uint32_t> parseVehicleNumber(std::string_view text) noexcept;

// None when the text names nothing the empire can select.
[[nodiscard]] std::optional<game::VehicleId> vehicleByText(game::GameState const& state, game::EmpireId empire,
                                                           std::string_view text);

}  // namespace vastrel::client::classic
