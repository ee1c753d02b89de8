/*
 * Reduces the player's selection to a flat record of facts, from which ordersFromFacts decides
 * what to offer. The selection is tried in a fixed order: tags, the viewer's fleet, a vehicle, a
 * planet, then anything else. Tags, fleets and colonies fill the record begun by orderFacts,
 * whereas a vehicle gets a new one from vehicleFacts, which also serves each member of a fleet.
 * Facts a kind does not gather keep their defaults, so a new condition on an order needs its fact
 * filled here for that kind first.
 */
#include "client/classic/main_window/order_facts.h"

#include "game/abilities/ability_totals.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::AbilityType;

// One of these abilities is enough for canColonize; whether it suits a particular planet is not
// looked at here.
constexpr std::array kColonizing{AbilityType::ColonizePlanetRock, AbilityType::ColonizePlanetIce,
                                 AbilityType::ColonizePlanetGas};
constexpr std::array kManipulating{
    AbilityType::OpenWarpPointDistance, AbilityType::CloseWarpPoint, AbilityType::CreatePlanetSize,
    AbilityType::DestroyPlanetSize,     AbilityType::CreateStar,     AbilityType::DestroyStar,
    AbilityType::CreateStorm,           AbilityType::DestroyStorm,   AbilityType::CreateNebulae,
    AbilityType::DestroyNebulae,        AbilityType::CreateBlackHole, AbilityType::DestroyBlackHole,
    AbilityType::CreateConstructedPlanet,
};
// Shared by vehicles and colonies: the resulting fact offers UseComponent for a ship and
// UseFacility for a colony.
constexpr std::array kEmergency{AbilityType::EmergencyResupply, AbilityType::EmergencyEnergy};

template <std::size_t N>
bool hasAny(game::AbilityList abilities, std::array<AbilityType, N> const& kinds) noexcept {
    return std::any_of(kinds.begin(), kinds.end(), [&](AbilityType kind) { return game::hasAbility(abilities, kind); });
}

bool carriesAnything(game::Cargo const& cargo) noexcept { return !cargo.population.empty() || !cargo.units.empty(); }

// Gives null both for an id that no longer exists and for another empire's vehicle, so callers
// need one test for the two.
game::Vehicle const* viewersVehicle(game::GameState const& state, game::EmpireId viewer, game::VehicleId id) {
    game::Vehicle const* const vehicle = state.findVehicle(id);
    return vehicle != nullptr && vehicle->owner == viewer ? vehicle : nullptr;
}

// Cloaking is offered for tags only when it fits all of them. With one vehicle cloaked and one
// able to cloak, neither Cloak nor Decloak is offered; with both cloaked, only Decloak is.
void addTagFacts(game::Rules const& rules, game::GameState const& state, game::EmpireId viewer,
                 std::span<game::VehicleId const> tags, OrderFacts& facts) {
    bool any = false;
    bool allMayCloak = true;
    bool allCloaked = true;
    for (game::VehicleId const id : tags) {
        game::Vehicle const* const vehicle = viewersVehicle(state, viewer, id);
        // Lost or foreign tags are passed over and do not count against the others.
        if (vehicle == nullptr) continue;
        any = true;
        bool const cloaked = vehicle->status == game::kVehicleCloaked;
        if (rules.vehicleType(state, *vehicle) == game::VehicleType::Drone) facts.anyDrone = true;
        if (cloaked || !canCloak(rules, state, *vehicle)) allMayCloak = false;
        if (!cloaked) allCloaked = false;
    }
    // Tags of which none is left offer nothing to cloak.
    facts.canCloak = any && allMayCloak;
    // Without `any`, allCloaked would still be true from its start value when no tag is left.
    facts.canDecloak = any && allCloaked;
}

// Moving needs every member, while colonizing, cloaking and decloaking need just one. A fleet of a
// mobile ship able to cloak and a cloaked one without speed therefore cannot move, but is offered
// both Cloak and Decloak.
void addFleetFacts(game::Rules const& rules, game::GameState const& state, game::Fleet const& fleet,
                   OrderFacts& facts) {
    std::vector<game::VehicleId> const present = state.fleetMembers(fleet);
    // An empty fleet cannot move; starting from true would let it.
    bool allMove = !present.empty();
    for (game::VehicleId const id : present) {
        game::Vehicle const* const member = state.findVehicle(id);
        if (member == nullptr) continue;
        OrderFacts const own = vehicleFacts(rules, state, *member);
        allMove = allMove && own.canMove;
        facts.canColonize = facts.canColonize || own.canColonize;
        facts.canCloak = facts.canCloak || own.canCloak;
        facts.canDecloak = facts.canDecloak || own.canDecloak;
        facts.cloaked = facts.cloaked || own.cloaked;
    }
    facts.canMove = allMove;
    // Follows canMove alone and ignores the members' own canWarp; fleetOrders tests only canMove
    // for Warp as well.
    facts.canWarp = allMove;
    // Orders count whether given to the fleet or to a single member. This walks the fleet's stored
    // member list, not `present`.
    facts.hasOrders = !state.fleetOrders(fleet).empty() ||
                      std::any_of(fleet.members.begin(), fleet.members.end(), [&](game::VehicleId id) {
                          game::Vehicle const* const member = state.findVehicle(id);
                          return member != nullptr && !member->orders.empty();
                      });
}

void addColonyFacts(game::Rules const& rules, game::GameState const& state, game::Colony const& colony,
                    OrderFacts& facts) {
    std::vector<game::ParsedAbility> const abilities = rules.planetAbilities(state, colony);
    facts.hasOrders = !colony.orders.empty();
    facts.cloaked = colony.cloaked != 0;
    // A colony is offered either Cloak or Decloak, never both, as the two depend on opposite
    // states of `cloaked`.
    facts.canCloak = colony.canCloak() && colony.cloaked == 0;
    facts.canDecloak = facts.cloaked;
    facts.hasCargoSpace = rules.colonyCargoCapacity(state, colony) > 0;
    facts.hasCargo = carriesAnything(colony.cargo);
    facts.hasEmergency = hasAny(abilities, kEmergency);
    facts.hasFacilities = !colony.facilities.empty();
    facts.canConvert = game::hasAbility(abilities, AbilityType::ResourceConversion);
}

}  // namespace

// Bases count as ships, and only these two have a mothballed kind. Troops and weapon platforms
// take no orders of their own.
OrderSubjectKind vehicleOrderKind(game::Rules const& rules, game::GameState const& state,
                              game::Vehicle const& vehicle) noexcept {
    switch (rules.vehicleType(state, vehicle)) {
    case game::VehicleType::Ship:
    case game::VehicleType::Base:
        return vehicle.status == game::kVehicleMothballed ? OrderSubjectKind::Mothballed : OrderSubjectKind::Ship;
    case game::VehicleType::Fighter: return OrderSubjectKind::Fighters;
    case game::VehicleType::Satellite: return OrderSubjectKind::Satellites;
    case game::VehicleType::Mine: return OrderSubjectKind::Mines;
    case game::VehicleType::Drone: return OrderSubjectKind::Drones;
    case game::VehicleType::Troop:
    case game::VehicleType::WeaponPlatform: return OrderSubjectKind::NoOrders;
    }
    // Reached only by a value outside the cases above; it then offers no orders.
    return OrderSubjectKind::NoOrders;
}

// Both callers test separately whether the vehicle is already cloaked before they ask this.
bool canCloak(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle) {
    return rules.canCloakNow(state, vehicle);
}

// Leaves kind, closed, turnBased and hasWaypoint at their defaults, since they depend on more than
// the vehicle. The ability list is fetched once and serves four of the facts.
OrderFacts vehicleFacts(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle) {
    std::vector<game::ParsedAbility> const abilities = rules.vehicleAbilities(state, vehicle);
    OrderFacts facts;
    facts.canMove = rules.vehicleSpeed(state, vehicle) > 0;
    // Judged by type alone: a base without speed has canWarp set, which is why shipOrders tests
    // canMove beside it.
    facts.canWarp = rules.vehicleType(state, vehicle) != game::VehicleType::Fighter;
    facts.hasOrders = !vehicle.orders.empty();
    facts.canColonize = hasAny(abilities, kColonizing);
    facts.hasSpaceYard = rules.hasSpaceYard(state, vehicle);
    facts.cloaked = vehicle.status == game::kVehicleCloaked;
    facts.canCloak = !facts.cloaked && canCloak(rules, state, vehicle);
    facts.canDecloak = facts.cloaked;
    facts.hasCargoSpace = rules.cargoCapacity(state, vehicle) > 0;
    facts.hasCargo = carriesAnything(vehicle.cargo);
    facts.canSweepMines = game::hasAbility(abilities, AbilityType::MineSweeping);
    facts.lowSupply = rules.lowOnSupply(state, vehicle);
    facts.canManipulate = hasAny(abilities, kManipulating);
    facts.hasEmergency = hasAny(abilities, kEmergency);
    return facts;
}

OrderFacts orderFacts(game::Rules const& rules, game::GameState const& state, game::EmpireId viewer,
                      SelectionSummary const& selection) {
    OrderFacts facts;
    // Set before the first return, because ordersFromFacts uses both even when the viewer's empire
    // is not found.
    facts.closed = selection.closed;
    facts.turnBased = selection.turnBased;
    game::Empire const* const empire = state.findEmpire(viewer);
    if (empire == nullptr) return facts;
    facts.hasWaypoint = std::any_of(empire->waypoints.begin(), empire->waypoints.end(),
                                    [](game::Waypoint const& waypoint) { return waypoint.set != 0; });

    // Tags outrank everything else selected. The kind is Tags even if none of the tagged vehicles
    // can still be found.
    if (!selection.tags.empty()) {
        facts.kind = OrderSubjectKind::Tags;
        addTagFacts(rules, state, viewer, selection.tags, facts);
        return facts;
    }
    game::Fleet const* const fleet = selection.fleet.isSome() ? state.fleet(selection.fleet) : nullptr;
    // A fleet that is missing or another empire's does not end the search; the vehicle and then
    // the planet are tried next.
    if (fleet != nullptr && fleet->owner == viewer) {
        facts.kind = OrderSubjectKind::Fleet;
        addFleetFacts(rules, state, *fleet, facts);
        return facts;
    }
    if (selection.vehicle.isSome()) {
        game::Vehicle const* const vehicle = state.findVehicle(selection.vehicle);
        // A vehicle that has vanished does end it: the planet is not tried, and the kind stays at
        // its default.
        if (vehicle == nullptr) return facts;
        if (vehicle->owner != viewer) {
            facts.kind = OrderSubjectKind::NoOrders;
            return facts;
        }
        // This record replaces `facts`, so whatever was gathered above must be copied over.
        // Without `closed`, for example, a closed selection would be offered orders again.
        OrderFacts own = vehicleFacts(rules, state, *vehicle);
        own.kind = vehicleOrderKind(rules, state, *vehicle);
        own.closed = facts.closed;
        own.turnBased = facts.turnBased;
        own.hasWaypoint = facts.hasWaypoint;
        return own;
    }
    if (selection.planet.isSome()) {
        game::Colony const* const colony = state.findColony(selection.planet);
        if (colony != nullptr && colony->owner == viewer) {
            facts.kind = OrderSubjectKind::Colony;
            addColonyFacts(rules, state, *colony, facts);
        } else {
            // A planet without a colony and one with another empire's colony are treated alike.
            facts.kind = OrderSubjectKind::NoOrders;
        }
        return facts;
    }
    if (selection.otherSelected) facts.kind = OrderSubjectKind::NoOrders;
    return facts;
}

}  // namespace vastrel::client::classic
