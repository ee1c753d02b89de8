/*
 * Turns an order id into its texts and its key action by using the id's number as a row index. Two
 * tables are read this way: kOrders for the hint name and the action, learn::orderButtons for the
 * short name and the slug. Each lookup goes through rowOf first, so an id out of range gives an
 * empty answer instead of a read past a table's end. Nothing is stored or changed, so the calls
 * may come in any order.
 */
#include "client/classic/main_window/order_kinds.h"

#include "learn/ui_tags.h"

#include <array>

namespace vastrel::client::classic {
namespace {

struct OrderRow {
    std::string_view name;
    KeyAction action;
};

// The rows must stand in the order of OrderId, since nothing but the position ties them to it. A
// row too many fails to compile, but a missing one would only leave an empty last row and shift
// those after the gap.
constexpr std::array<OrderRow, kOrderCount> kOrders{{
    {"Move To", KeyAction::MoveTo},
    {"Warp", KeyAction::Warp},
    {"Move To Waypoint", KeyAction::MoveToWaypoint},
    {"Colonize", KeyAction::Colonize},
    {"Attack", KeyAction::Attack},
    {"Fleet Transfer", KeyAction::FleetTransfer},
    {"Resupply At Nearest", KeyAction::Resupply},
    {"Repair At Nearest", KeyAction::Repair},
    {"Clear Orders", KeyAction::ClearOrders},
    {"Build Queue", KeyAction::BuildQueue},
    {"Cargo Transfer", KeyAction::CargoTransfer},
    {"Launch \\ Recover Units", KeyAction::LaunchRecover},
    {"Load Cargo", KeyAction::LoadCargo},
    {"Drop Cargo", KeyAction::DropCargo},
    {"Launch Units Remotely", KeyAction::LaunchRemote},
    {"Recover Units Remotely", KeyAction::RecoverRemote},
    {"Sentry", KeyAction::Sentry},
    {"Explore", KeyAction::Explore},
    {"Set Patrol", KeyAction::Patrol},
    {"Repeat Orders", KeyAction::RepeatOrders},
    {"Stellar Manipulation", KeyAction::Stellar},
    {"Change Name", KeyAction::Rename},
    {"Scrap \\ Analyze \\ Mothball", KeyAction::Scrap},
    {"Change Formation \\ Strategy", KeyAction::Strategy},
    {"View Orders", KeyAction::ViewOrders},
    {"Sweep Mines", KeyAction::SweepMines},
    {"Scrap Facilities", KeyAction::ScrapFacilities},
    {"Jettison Cargo", KeyAction::Jettison},
    {"Cloak", KeyAction::Cloak},
    {"Decloak", KeyAction::Decloak},
    {"Use Component", KeyAction::UseComponent},
    {"Use Facility", KeyAction::UseFacility},
    {"Abandon Planet", KeyAction::AbandonPlanet},
    {"Convert Resources", KeyAction::ConvertResources},
    {"Toggle Minister Control", KeyAction::Minister},
    {"Play Movement Log", KeyAction::ReplayPlay},
    {"Play Movement Log For All Ships", KeyAction::ReplayShip},
    {"Step Movement Log", KeyAction::ReplayStep},
    {"Rewind Movement Log", KeyAction::ReplayRewind},
}};

std::optional<std::size_t> rowOf(OrderId order) noexcept {
    // An OrderId can hold any byte by a cast: 38 is the last row, 39 and up give none.
    auto const row = static_cast<std::size_t>(order);
    if (row >= kOrderCount) return std::nullopt;
    return row;
}

}  // namespace

std::string_view orderName(OrderId order) noexcept {
    auto const row = rowOf(order);
    return row ? kOrders[*row].name : std::string_view{};
}

// learn::orderButtons holds the order kinds in their own order, with the
// mods' button after them.
std::string_view orderShortName(OrderId order) noexcept {
    // The row stays below kOrderCount, so the mods' button after the order kinds is not reached
    // from here.
    auto const row = rowOf(order);
    return row ? learn::orderButtons()[*row].shortCode : std::string_view{};
}

std::string_view orderSlug(OrderId order) noexcept {
    auto const row = rowOf(order);
    return row ? learn::orderButtons()[*row].slug : std::string_view{};
}

std::uint16_t orderKeyAction(OrderId order) noexcept {
    auto const row = rowOf(order);
    if (!row) return 0;
    // The added mark keeps an action numbered 0 apart from no action: 0 gives 0x100 and 5 gives
    // 0x105. This holds while the action's number fits in the low byte.
    return static_cast<std::uint16_t>(kHasKeyAction + static_cast<std::uint16_t>(kOrders[*row].action));
}

std::optional<KeyAction> orderAction(OrderId order) noexcept {
    auto const row = rowOf(order);
    if (!row) return std::nullopt;
    return kOrders[*row].action;
}

}  // namespace vastrel::client::classic
