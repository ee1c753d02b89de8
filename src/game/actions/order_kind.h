#pragma once
// The kinds of orders a vehicle, fleet or colony carries out, by the number
// that order lists store (Order::kind). The numbers are part of every order
// list format and must not change.

#include <cstdint>

namespace vastrel::game {

enum class OrderKind : std::uint8_t {
    MoveTo = 0,
    WarpThrough = 1,
    Attack = 2,
    Resupply = 3,
    Repair = 4,
    Explore = 5,
    Colonize = 6,
    Sentry = 7,
    LoadCargo = 8,
    DropCargo = 9,
    LaunchUnits = 10,
    RecoverUnits = 11,
    Cloak = 12,
    Decloak = 13,
    SweepMines = 14,
    UseComponent = 15,
    StellarManipulation = 16,
    MoveToWaypoint = 17,
    SelfDestruct = 18,
    UseFacility = 19,
    ConvertResources = 20,
    ScrapAnalyzeMothball = 21,
    DeconstructAnalyze = 22,
    Mothball = 23,
    Unmothball = 24,
    Retrofit = 25,
    FireOnAndDestroy = 26,
    Seek = 27,
    JoinFleet = 28,
    AbandonPlanet = 29,
};

[[nodiscard]] constexpr std::uint8_t orderKindValue(OrderKind kind) noexcept {
    return static_cast<std::uint8_t>(kind);
}

[[nodiscard]] constexpr bool isOrderKind(std::uint8_t value, OrderKind kind) noexcept {
    return value == orderKindValue(kind);
}

// Orders only a colony carries out.
[[nodiscard]] constexpr bool isColonyOnlyOrder(std::uint8_t kind) noexcept {
    return isOrderKind(kind, OrderKind::UseFacility) || isOrderKind(kind, OrderKind::ConvertResources) ||
           isOrderKind(kind, OrderKind::AbandonPlanet);
}

// A turn-based game carries a list out at once, so what stands before the
// last of these in a new list would be done and gone before the player saw
// the use happen.
[[nodiscard]] constexpr bool isUseOrder(std::uint8_t kind) noexcept {
    return isOrderKind(kind, OrderKind::UseComponent) || isOrderKind(kind, OrderKind::UseFacility);
}

}  // namespace vastrel::game
