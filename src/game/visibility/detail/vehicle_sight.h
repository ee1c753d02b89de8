#pragma once
// What the sight rules share about one vehicle: whether it is a sensor
// source, what it sees with, and the abilities of a kind it brings to bear.

#include "game/abilities/ability_kinds.h"
#include "game/abilities/ability_totals.h"
#include "game/model/game_state.h"
#include "game/model/sensor_levels.h"
#include "game/rules/rules.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace vastrel::game::detail {

// Levels raised by every entry of `kind` whose value-1 text names a sensor
// type, to its value 2.
void raiseBy(SensorLevels& levels, AbilityList list, AbilityType kind) noexcept;

[[nodiscard]] bool isSensorSource(Rules const& rules, GameState const& state, Vehicle const& vehicle) noexcept;

// 1, 0, 0, 0, 0 raised by its "Sensor Level" abilities.
[[nodiscard]] SensorLevels vehicleSensorLevels(Rules const& rules, GameState const& state, Vehicle const& vehicle);

// Storms, planets and asteroid fields cast their obscuration over the
// sector they are in.
[[nodiscard]] inline bool castsOverItsSector(std::uint8_t kind) noexcept {
    return kind == kObjectPlanet || kind == kObjectAsteroidField || kind == kObjectStorm;
}

// The sectors of one system's grid, by gridIndex.
inline constexpr std::size_t kGridSide = std::size_t{kSectorMax} + 1;
inline constexpr std::size_t kGridSectors = kGridSide * kGridSide;
[[nodiscard]] constexpr std::size_t gridIndex(Sector sector) noexcept {
    return std::size_t{sector.x} * kGridSide + sector.y;
}

// GameState::sectorObscuration of every sector of the system's grid, in one
// walk over its objects. False, with the grid untouched, for a system the
// state lacks.
bool systemSectorObscurations(GameState const& state, SystemId system, std::span<std::int32_t, kGridSectors> grid);

[[nodiscard]] inline bool isUnitGroup(Rules const& rules, GameState const& state, Vehicle const& vehicle) noexcept {
    return rules.vehicleType(state, vehicle) >= VehicleType::Fighter;
}

// A design's ability lists whole: its hull's, then each entry's component's.
template <typename Visit>
void forDesignAbilityLists(Rules const& rules, Design const& design, Visit&& visit) {
    visit(rules.abilitiesOfVehicleSize(static_cast<std::uint32_t>(design.hull)));
    for (DesignEntry const& entry : design.entries)
        visit(rules.abilitiesOfComponent(static_cast<std::uint32_t>(entry.component)));
}

// The ability lists of a vehicle's own design: its hull's, then those of its
// working components whose kinds `wanted` accepts.
template <typename Wanted, typename Visit>
void forVehicleOwnAbilityLists(Rules const& rules, GameState const& state, Vehicle const& vehicle, Wanted&& wanted,
                               Visit&& visit) {
    if (vehicle.design < 0 || static_cast<std::size_t>(vehicle.design) >= state.designs.size()) return;
    Design const& own = state.designs[static_cast<std::size_t>(vehicle.design)];
    visit(rules.abilitiesOfVehicleSize(static_cast<std::uint32_t>(own.hull)));
    for (std::size_t i = 0; i < own.entries.size(); ++i) {
        auto const component = static_cast<std::uint32_t>(own.entries[i].component);
        if (wanted(rules.kindsOfComponent(component)) && rules.componentWorks(state, vehicle, i))
            visit(rules.abilitiesOfComponent(component));
    }
}

// The ability lists a vehicle brings to sight: the designs of a group's
// further stacks whole, then its own hull and those of its working
// components whose kinds `wanted` accepts. Damage counts only for the own
// design's entries.
template <typename Wanted, typename Visit>
void forVehicleAbilityLists(Rules const& rules, GameState const& state, Vehicle const& vehicle, Wanted&& wanted,
                            Visit&& visit) {
    for (std::size_t i = 1; i < vehicle.stacks.size(); ++i) {
        std::int32_t const id = vehicle.stacks[i].design;
        if (id < 0 || static_cast<std::size_t>(id) >= state.designs.size()) continue;
        forDesignAbilityLists(rules, state.designs[static_cast<std::size_t>(id)], visit);
    }
    forVehicleOwnAbilityLists(rules, state, vehicle, std::forward<Wanted>(wanted), visit);
}

// The abilities of `kind` a vehicle brings: those lists, its own components
// among them only with the kind.
template <typename Visit>
void forVehicleAbilitiesOf(Rules const& rules, GameState const& state, Vehicle const& vehicle, AbilityType kind,
                           Visit&& visit) {
    forVehicleAbilityLists(
        rules, state, vehicle, [kind](AbilityKinds kinds) { return kinds.holds(kind); },
        std::forward<Visit>(visit));
}

}  // namespace vastrel::game::detail
