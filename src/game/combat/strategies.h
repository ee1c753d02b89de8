#pragma once
// Combat strategies as battles use them: the (field, value) texts an empire
// keeps, resolved into numbers, the default texts of a new strategy, the
// names of movement strategies, targeting criteria and target kinds, and
// what a weapon's target texts allow it to shoot at. Field and value words
// are matched loosely (normalizedWord), so hand-written, converted and
// modded strategies all read the same.

#include "game/model/empire.h"
#include "game/model/ids.h"
#include "game/names/model_names.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::game::combat {

enum class MovementStrategy : std::uint8_t {
    DontGetHurt = 0,
    DropTroops = 1,
    MaximumWeaponsRange = 2,
    OptimalWeaponsRange = 3,
    ShortWeaponsRange = 4,
    PointBlank = 5,
    BoardEnemyShips = 6,
    Ram = 7,
};

enum class TargetingCriterion : std::uint8_t {
    None = 0,
    Nearest = 1,
    Farthest = 2,
    Largest = 3,
    Smallest = 4,
    MostDamaged = 5,
    LeastDamaged = 6,
    Fastest = 7,
    Slowest = 8,
    Strongest = 9,
    Weakest = 10,
    HasWeapons = 11,
    DoesNotHaveWeapons = 12,
};

// The kinds a strategy ranks and spares; the index of the per-kind arrays.
enum class TargetKind : std::uint8_t {
    Planets = 0,
    Fighters = 1,
    SeekersOnUs = 2,
    SeekersOnOthers = 3,
    Mines = 4,
    Carriers = 5,
    ColonyShips = 6,
    Transports = 7,
    BasesNoWeapons = 8,
    ShipsNoWeapons = 9,
    Bases = 10,
    Ships = 11,
    Satellites = 12,
    Drones = 13,
};
inline constexpr std::size_t kTargetKindCount = 14;

// What a weapon may shoot at, as a set of bits.
using TargetKinds = std::uint8_t;
inline constexpr TargetKinds kTargetShips = 1;  // ships and bases
inline constexpr TargetKinds kTargetPlanets = 2;
inline constexpr TargetKinds kTargetFighters = 4;
inline constexpr TargetKinds kTargetSatellites = 8;
inline constexpr TargetKinds kTargetSeekers = 16;
inline constexpr TargetKinds kTargetDrones = 32;
inline constexpr TargetKinds kTargetAll = 63;

struct CombatStrategy {
    std::string name;
    MovementStrategy primaryMovement = MovementStrategy::OptimalWeaponsRange;
    MovementStrategy secondaryMovement = MovementStrategy::OptimalWeaponsRange;
    std::array<TargetingCriterion, 4> targeting = {TargetingCriterion::MostDamaged, TargetingCriterion::Strongest,
                                                   TargetingCriterion::Nearest, TargetingCriterion::Largest};
    bool useTypePriorityFirst = false;
    // Ranks, 1 first; the defaults are a permutation of 1 to 14.
    std::array<std::int32_t, kTargetKindCount> typePriority = {3, 12, 10, 11, 14, 5, 6, 9, 13, 4, 2, 1, 7, 8};
    std::array<bool, kTargetKindCount> dontFireOn = {true,  false, false, true,  false, false, true,
                                                     false, true,  true,  false, false, false, false};
    std::array<bool, kTargetKindCount> breakFormation = {true,  true,  true,  true,  false, true,  true,
                                                         true,  false, false, false, false, true,  false};
    std::int32_t fightersLaunchGroupAmount = 5;
    std::int32_t dronesPerTarget = 3;
    std::int32_t damagePercentPerShip = 80;
    std::int32_t damagePercentPerPlanet = 100;
    std::int32_t damagePercentPerFighterGroup = 100;
    std::int32_t damagePercentPerSatelliteGroup = 100;
    bool damageUntilAllWeaponsGone = false;

    friend bool operator==(CombatStrategy const&, CombatStrategy const&) = default;
};

// The defaults with the strategy's name, then its pairs in order (a later
// pair overrides an earlier one). Fields that name no setting, and values
// that name no movement, criterion or yes/no, leave the setting as it was.
[[nodiscard]] CombatStrategy resolveStrategy(Strategy const& strategy);

// The empire's strategy number `index`, or its first one when the index is
// out of range; the defaults for an empire the list lacks or one without
// strategies.
[[nodiscard]] CombatStrategy empireStrategy(std::span<Empire const> empires, EmpireId empire, std::int32_t index);

// A new strategy with the 56 default pairs; it resolves to the defaults.
[[nodiscard]] Strategy defaultStrategy(std::string name);

// From a weapon's target texts; words that name no kind add nothing.
[[nodiscard]] TargetKinds parseTargetKinds(std::span<std::string const> texts);
// Nothing for a text that names no movement strategy.
[[nodiscard]] std::optional<MovementStrategy> parseMovementStrategy(std::string_view text);
// True/false as the data set writes them, or yes/no; else the fallback.
[[nodiscard]] bool parseStrategyFlag(std::string_view text, bool fallback);

// "?" for a value outside the table.
[[nodiscard]] std::string_view movementStrategyName(MovementStrategy strategy) noexcept;
[[nodiscard]] std::string_view targetingCriterionName(TargetingCriterion criterion) noexcept;
// "?" for a value outside the table.
[[nodiscard]] std::string_view targetKindName(TargetKind kind) noexcept;

// The bit of a vehicle type; 0 for the types that are never a target in
// space (planets and seekers are given by the callers).
[[nodiscard]] constexpr TargetKinds targetKindOf(VehicleType type) noexcept {
    switch (type) {
    case VehicleType::Ship:
    case VehicleType::Base: return kTargetShips;
    case VehicleType::Fighter: return kTargetFighters;
    case VehicleType::Satellite: return kTargetSatellites;
    case VehicleType::Drone: return kTargetDrones;
    default: return 0;
    }
}

}  // namespace vastrel::game::combat
