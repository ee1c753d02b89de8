#pragma once
// One combatant of a battle: a ship or base, a planet, a group of units, a
// salvo of seekers in flight or an obstacle, and the weapon mounts it fires
// with. Pieces name one another by their index in the battle's piece list,
// never by pointer, because the list grows while the battle is fought.

#include "game/combat/damage_types.h"
#include "game/combat/strategies.h"
#include "game/model/cargo.h"
#include "game/model/design.h"
#include "game/model/ids.h"
#include "game/model/vehicle.h"
#include "game/names/model_names.h"
#include "ruleset/tables/component.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::game {

// The kind of weapon a component is, as every component record stores it.
using WeaponKind = WeaponType;

// "none", "direct_fire", "seeking", "warhead", "point_defense"; "?" beyond.
[[nodiscard]] std::string_view weaponKindName(WeaponKind kind) noexcept;

}  // namespace vastrel::game

namespace vastrel::game::combat {

enum class PieceKind : std::uint8_t {
    Vehicle = 0,    // a ship or base
    Planet = 1,
    UnitGroup = 2,  // fighters, satellites, drones and the other unit types
    Seeker = 3,     // a salvo of seekers in flight
    Obstacle = 4,   // a star, warp point, comet or uncolonised planet: nobody's target
};

// "vehicle", "planet", "unit_group", "seeker", "obstacle"; "?" beyond.
[[nodiscard]] std::string_view pieceKindName(PieceKind kind) noexcept;

// The furthest range a mount's maxRange looks, as Rules::weaponMaxRange.
inline constexpr std::int32_t kWeaponMountRange = 72;

// One weapon of a piece: a design entry with its figures and one reload
// counter per instance that fires.
struct WeaponMount {
    std::int64_t entryIndex = 0;  // the entry's position in its design
    DesignEntry entry;
    Component const* component = nullptr;
    DamageType damageType = DamageType::Normal;
    TargetKinds targetMask = 0;
    std::int32_t reloadRate = 1;  // at least 1
    std::int32_t maxRange = 0;    // largest range 1 to 72 with damage
    std::int32_t range = 0;       // largest range 1 to 20 with damage
    std::int32_t firstStackInstances = 1;
    std::int32_t stackIndex = -1;  // the unit stack it came from
    // A vehicle's mount: Rules::entryStructure of its entry in the design,
    // kept when the mount is built (designs stay as they are through a
    // battle, and so does a vehicle's design); -1 where it was not, and it
    // is looked up.
    std::int32_t structure = -1;
    // The place of the entry's damage by range among the tables its battle
    // keeps (Battle::mountDamages), given when the mount is built; -1 where
    // it was not.
    std::int32_t keptDamage = -1;
    // Fighter groups only: stack index, weapons of this kind in that
    // stack's design.
    std::vector<std::pair<std::int32_t, std::int32_t>> stackCounts;
    std::vector<std::int32_t> reload;  // turns left, one per instance
    std::uint8_t enabled = 1;
};

// Facings: north is toward row 0.
inline constexpr std::int32_t kFacingNorth = 0;
inline constexpr std::int32_t kFacingEast = 1;
inline constexpr std::int32_t kFacingSouth = 2;
inline constexpr std::int32_t kFacingWest = 3;
inline constexpr std::int32_t kFacingNorthEast = 4;
inline constexpr std::int32_t kFacingNorthWest = 5;
inline constexpr std::int32_t kFacingSouthEast = 6;
inline constexpr std::int32_t kFacingSouthWest = 7;

// The counts of Piece::launched.
inline constexpr std::size_t kLaunchedFighters = 0;
inline constexpr std::size_t kLaunchedSatellites = 1;
inline constexpr std::size_t kLaunchedDrones = 2;
inline constexpr std::size_t kLaunchedMines = 3;

// Script names in the comments where scripts see a member.
// Each piece starts a cache line, so the run read first by every walk is in
// one line, and the piece list's stride is a power of two (1024 bytes):
// every index into it and every count of it is a shift, where a stride of
// 1008 took a multiply written as shifts and subtractions.
struct alignas(64) Piece {
    // The figures a kept target entry is checked against on every plan, in
    // one run of 48 bytes with no padding, so that the check compares them
    // all at once (TargetFigures in target_figures.h has the same layout).
    std::int64_t carriedDamage = 0;
    std::int64_t hitPoints = 0;  // at set-up
    std::int64_t strength = 0;
    std::int64_t seekerHitPoints = 0;
    std::int32_t combatSpeed = 0;  // "speed"
    std::int32_t seekerCount = 1;
    // Given anew (from Battle::damageClock) whenever vehicle.component_damage
    // may have been written: what was kept of the list may be trusted while
    // the stamp it was kept with is the piece's (Battle::damageWritten).
    std::uint32_t damageStamp = 0;
    PieceKind kind = PieceKind::Vehicle;
    VehicleType vehicleType = VehicleType::Ship;  // "type"
    std::uint8_t hasUsableWeapon = 0;
    std::uint8_t hasWeapons = 0;
    EmpireId owner;       // "owner": who controls it now
    // What the walks over every piece (the target lists, point defense,
    // the threat map) ask of each before anything else, next to the run
    // above: most pieces a walk meets are passed by on these, and then no
    // more of the piece is read.
    std::uint8_t alive = 1;
    std::uint8_t mothballed = 0;
    TargetKind targetKind = TargetKind::Ships;
    // What its point-defense weapons may aim at, all together (at least):
    // the reactions to every step pass a piece by without walking its
    // weapons when the mover is none of these. Set wherever the weapons are
    // built; everything until then.
    TargetKinds pointDefenseTargets = 0xFF;
    std::int32_t seekTarget = -1;
    std::int32_t x = 0;  // "position": top-left cell
    std::int32_t y = 0;
    std::int32_t size = 1;  // planets and obstacles 4
    // The furthest maxRange of its point-defense weapons (0 when none): a
    // piece further off than that draws none of their shots, and every step
    // of a seeker or fighter asks it of every hostile piece. Set wherever
    // the weapons are built; the furthest any mount looks until then, which
    // passes no piece by.
    std::int32_t pointDefenseReach = kWeaponMountRange;
    EmpireId startOwner;  // "start_owner"
    VehicleId vehicleId;  // "vehicle"
    ObjectId objectId;    // "planet": the planet or obstacle it stands for
    // A planet's piece holds a blank vehicle at the battle's place, owned
    // by the colony's owner and carrying the colony's cargo.
    Vehicle vehicle;
    UnitStacks stacks;  // a unit group's
    std::string name;
    std::int32_t facing = 0;
    std::int32_t shields = 0;
    std::int32_t shieldsMax = 0;
    std::uint8_t shieldKind = 0;  // 1 normal, 2 phased only, 0 none
    std::int64_t shieldsOnlyDamage = 0;
    std::int64_t armorRegen = 0;
    std::int32_t movementLeft = 0;  // "movement"
    std::vector<WeaponMount> weapons;  // all but warheads
    std::vector<WeaponMount> warheads;
    std::vector<std::int32_t> engaged;  // targets engaged this round
    std::int32_t targetsPerRound = 1;   // "budget"
    std::int32_t toHitOffense = 0;
    std::int32_t toHitDefense = 0;
    std::uint8_t alwaysHits = 0;
    std::uint8_t hasUsableOffensiveWeapon = 0;
    FleetId fleetId;               // ships and bases only
    std::uint8_t usesFleetStrategy = 0;
    std::int32_t designStrategy = 0;
    std::int32_t fleetStrategy = 0;
    std::uint8_t isLeader = 0;
    std::int32_t group = -1;  // combat group within its side
    std::int32_t formationSlot = 0;  // 1-based
    std::int32_t formation = -1;     // a leader's formation
    std::uint8_t arrived = 0;
    std::uint8_t viaWarp = 0;
    std::int32_t cameFromX = 0;  // -1, 0 or 1
    std::int32_t cameFromY = 0;
    std::array<std::int32_t, 4> launched = {};  // by kLaunchedFighters...
    std::int32_t seekerLauncher = -1;
    std::int32_t seekerTravelled = 0;
    std::int32_t seekerSpeed = 0;
    std::int32_t seekerLaunchRound = 0;
    std::int32_t seekerLauncherSerial = -1;
    WeaponMount seekerMount;
    std::int32_t carrier = -1;
    std::uint8_t launchedInBattle = 0;
    std::int32_t launchWindow = 0;  // "launch_window": the window of the Launch order that made it
    std::int32_t tacticalVehicleId = 0;
    std::int32_t droneTarget = -1;
    EmpireId droneTargetOwner;
    std::int32_t serial = 0;
    std::uint8_t droneTargetByOrder = 0;
    std::uint8_t cloaked = 0;
    std::int64_t hullTotal = 0;
    PopulationGroups population;
    std::vector<std::int32_t> facilities;
    std::vector<std::uint8_t> facilityLost;
    UnitStacks landedTroops;
    UnitStacks unitsLost;
    EmpireId invader;
    std::int32_t militiaLeft = -1;
    std::int64_t populationKilled = 0;
    std::uint8_t wipedOut = 0;
    EmpireId captor;
    std::int32_t plague = 0;
    std::uint8_t hasAttacked = 0;
    std::uint8_t changedHands = 0;  // "captured"
    std::int32_t destroyed = 0;  // a vehicle's flag; a unit group's units lost
    std::int32_t count = 1;

    // A planet's defender in ground combat: whoever took it in this battle,
    // else its owner at set-up.
    [[nodiscard]] EmpireId holder() const noexcept { return captor.isSome() ? captor : startOwner; }
};

// The furthest maxRange of the piece's point-defense weapons; 0 when none.
[[nodiscard]] std::int32_t pointDefenseReachOf(Piece const& piece) noexcept;

}  // namespace vastrel::game::combat
