#pragma once
// The seven actions of the Scrap window and the order kinds that carry them
// out when a simultaneous game leaves them to the movement phase.

#include "game/actions/order_kind.h"
#include "game/model/ids.h"
#include "game/model/vehicle.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::game {

// One byte in commands and in the Scrap window; the order is shared with
// both and with the order kinds below.
enum class VehicleAction : std::uint8_t {
    Scrap = 0,
    Analyze = 1,
    Mothball = 2,
    Unmothball = 3,
    Retrofit = 4,
    SelfDestruct = 5,
    FireOn = 6,
};

inline constexpr int kVehicleActionCount = 7;

// The order kind that carries the action out; any value outside the seven
// gives the plain scrap order.
[[nodiscard]] OrderKind vehicleActionOrderKind(VehicleAction action) noexcept;

// The action an order kind carries out: Self-Destruct and the Scrap
// window's kinds; nothing for every other kind.
[[nodiscard]] std::optional<VehicleAction> orderVehicleAction(std::uint8_t kind) noexcept;

// Orders that only the Scrap window gives (Self-Destruct is not one of them:
// players may queue it like any other order).
[[nodiscard]] constexpr bool isScrapWindowOrder(std::uint8_t kind) noexcept {
    return kind >= orderKindValue(OrderKind::ScrapAnalyzeMothball) &&
           kind <= orderKindValue(OrderKind::FireOnAndDestroy);
}

// The Scrap window's word for how much an analysis would teach: "None",
// "Minor", "Moderate", "Sizable", then "Major" for four gains or more.
[[nodiscard]] std::string_view analysisGainText(std::size_t gains) noexcept;

// The vehicles the Scrap window lists: living, the empire's, in no fleet and
// not cloaked.
[[nodiscard]] bool isScrapWindowVehicle(Vehicle const& vehicle, EmpireId empire) noexcept;

}  // namespace vastrel::game
