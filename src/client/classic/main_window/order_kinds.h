#pragma once
// The main window's 39 order kinds: the buttons of the order strip, the
// order keys and the orders run at once all name them by this id. Each has
// the name of its hints, the short name and slug of the learning
// vocabulary (learn::orderButtons, the one table of both) and its key
// action among the client's bindable actions.

#include "client/input/key_actions.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::client::classic {

enum class OrderId : std::uint8_t {
    MoveTo, Warp, MoveToWaypoint, Colonize, Attack, FleetTransfer, Resupply, Repair, ClearOrders, BuildQueue,
    CargoTransfer, LaunchRecover, LoadCargo, DropCargo, LaunchRemote, RecoverRemote, Sentry, Explore, Patrol,
    RepeatOrders, Stellar, Rename, Scrap, Strategy, ViewOrders, SweepMines, ScrapFacilities, Jettison, Cloak,
    Decloak, UseComponent, UseFacility, AbandonPlanet, ConvertResources, Minister, ReplayPlay, ReplayShip,
    ReplayStep, ReplayRewind,
};

inline constexpr std::size_t kOrderCount = static_cast<std::size_t>(OrderId::ReplayRewind) + 1;

// The marks of orderKeyAction: the high byte says the order has a key
// action, the low byte is its row among keyActions().
inline constexpr std::uint16_t kHasKeyAction = 0x100;

// Values beyond the 39 give empty texts and the word 0.
[[nodiscard]] std::string_view orderName(OrderId order) noexcept;
[[nodiscard]] std::string_view orderShortName(OrderId order) noexcept;
[[nodiscard]] std::string_view orderSlug(OrderId order) noexcept;
[[nodiscard]] std::uint16_t orderKeyAction(OrderId order) noexcept;
// The key action alone; none beyond the 39.
[[nodiscard]] std::optional<KeyAction> orderAction(OrderId order) noexcept;

}  // namespace vastrel::client::classic
