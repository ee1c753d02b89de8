// One classic order list as the engine's. The classic game numbers its
// orders 1 to 66 and runs a list from a current-order index; the engine runs
// a list from its first entry, so the converted list is turned to start at
// the classic current order and its repeat position says how far.

#include "classicfile/classic_numbers.h"
#include "classicfile/save_importer.h"

#include "core/format.h"
#include "game/actions/order_kind.h"
#include "game/commands/checks/order_checks.h"
#include "game/model/cargo_kinds.h"
#include "game/rules/rules.h"
#include "game/stellar/manipulation.h"

#include <algorithm>
#include <array>

namespace vastrel::classicfile {

namespace {

using game::ManipulationKind;
using game::OrderKind;

// Only the kind is filled in, as its stored number; every other field keeps the default of a new
// order, so each case below sets just the fields its kind needs.
game::Order orderOf(OrderKind kind) {
    game::Order order;
    order.kind = game::orderKindValue(kind);
    return order;
}

// The amount field says which manipulation is meant. A case that needs a parameter of its own must
// put it in another field, as kind 66 does with the planet size.
game::Order manipulation(ManipulationKind action) {
    game::Order order = orderOf(OrderKind::StellarManipulation);
    order.amount = static_cast<std::int32_t>(action);
    return order;
}

// The unit kinds a launch of every kind looks for, in the order it makes
// their orders.
constexpr std::array<game::VehicleType, 4> kLaunchedTypes{game::VehicleType::Fighter, game::VehicleType::Satellite,
                                                          game::VehicleType::Mine, game::VehicleType::Drone};

}  // namespace

// This only counts the note and adds no step, so a caller has to push the placeholder itself.
void SaveImporter::dropOrder(std::string const& text) { countNote(text); }

// Appends at least one step for each classic order: the engine order, or an empty step where it is
// dropped. convertOrders takes its turning point from the number of steps so far and skips the
// empty ones when it builds the list. The classic fields change meaning with the kind: target may
// be an object, a waypoint, a system, a fleet or a design number, and system is a resource number
// for kind 65.
void SaveImporter::convertOrder(ClassicOrder const& classic, OrderOwner const& holder, std::vector<OrderStep>& steps) {
    std::size_t const systems = state_.galaxy.systems.size();
    // A sector without a system names no place: it keeps the engine's form
    // of nowhere.
    game::Location location;
    // Classic system numbers start at 1 and the engine's at 0, so system 5 becomes index 4. Zero
    // or a number past the galaxy leaves the location as nowhere, which the cases that need a
    // place test for.
    if (classic.system >= 1 && classic.system <= systems) {
        location = game::Location{game::SystemId{classic.system - 1}, sectorOf(classic.sector)};
    }
    // An id is -1 where the classic number has no such counterpart. The vehicle ids are those
    // importVehicles recorded, so a target vehicle is found only if it was imported before this
    // runs.
    std::pair<std::int32_t, std::int32_t> const target = objectIdsOf(classic.target);
    std::int32_t const targetObject = target.first;
    std::int32_t const targetVehicle = target.second;

    auto const placeholder = [&] { steps.emplace_back(); };
    auto const missing = [&] {
        countNote("orders with a missing target (dropped)");
        placeholder();
    };
    auto const keep = [&](game::Order order) {
        // What the engine would refuse from a player it does not store.
        if (game::validateOrder(state_, holder.owner, order)) {
            dropOrder("orders that Vastrel refuses (dropped)");
            placeholder();
            return;
        }
        steps.emplace_back(std::move(order));
    };
    // Takes the order by value and returns the changed copy, so it can wrap orderOf or
    // manipulation inside a call to keep.
    auto const at = [&](game::Order order) {
        order.location = location;
        return order;
    };
    // For kinds that need an object. A target that is a vehicle has no object id and counts as
    // missing here.
    auto const onObject = [&](game::Order order) {
        if (targetObject < 0) return missing();
        order.object = targetObject;
        keep(order);
    };

    switch (classic.kind) {
    // Both kinds become the same order and need a real place; only kind 10 leaves a note that its
    // meaning changed.
    case 1:
    case 10:
        if (location.isNowhere()) return missing();
        if (classic.kind == 10) countNote("seek orders of kind 10 (now Move To)");
        return keep(at(orderOf(OrderKind::MoveTo)));
    case 2: {
        // Waypoints run from 1 to 10 in the save and from 0 to 9 here, so target 10 gives amount
        // 9.
        if (classic.target < 1 || classic.target > 10) return missing();
        game::Order order = orderOf(OrderKind::MoveToWaypoint);
        order.amount = classic.target - 1;
        return keep(order);
    }
    case 3: return onObject(orderOf(OrderKind::WarpThrough));
    case 4: {
        game::Order order = orderOf(OrderKind::Colonize);
        order.amount = 1;
        return onObject(order);
    }
    case 6:
    case 7: {
        if (classic.extra < game::kCargoPopulation || classic.extra > game::kCargoWeaponPlatforms) {
            countNote("load and drop orders of an unknown cargo kind (dropped)");
            return placeholder();
        }
        game::Order order = at(orderOf(classic.kind == 6 ? OrderKind::LoadCargo : OrderKind::DropCargo));
        order.amount = -1;
        order.cargo = classic.extra;
        // Only a drop names an object. It may still be -1, since this case does not go through
        // onObject; keep then decides whether the order stands.
        if (classic.kind == 7) order.object = targetObject;
        return keep(order);
    }
    case 8: return keep(orderOf(OrderKind::Attack));
    case 9: return keep(orderOf(OrderKind::ScrapAnalyzeMothball));
    case 11:
    case 13: {
        // Either id is enough. The other stays -1 in the order, which tells an object target from
        // a vehicle target.
        if (targetObject < 0 && targetVehicle < 0) return missing();
        game::Order order = at(orderOf(classic.kind == 11 ? OrderKind::Attack : OrderKind::Seek));
        order.object = targetObject;
        order.vehicle = targetVehicle;
        return keep(order);
    }
    case 12:
        if (location.isNowhere()) return missing();
        return keep(at(orderOf(OrderKind::Seek)));
    case 15: return keep(orderOf(OrderKind::SweepMines));
    case 17: {
        // Here target is a system number, not an object, so it is checked against the galaxy and
        // lowered by one. With 50 systems, target 50 opens towards index 49 and 51 is missing.
        if (classic.target < 1 || classic.target > systems) return missing();
        game::Order order = manipulation(ManipulationKind::OpenWarpPoint);
        order.location.system = game::SystemId{classic.target - 1};
        return keep(order);
    }
    case 18: return onObject(manipulation(ManipulationKind::CloseWarpPoint));
    case 20: return onObject(manipulation(ManipulationKind::DestroyStorm));
    case 22: return onObject(manipulation(ManipulationKind::DestroyPlanet));
    case 24: return onObject(manipulation(ManipulationKind::DestroyStar));
    case 60: return onObject(manipulation(ManipulationKind::CreateNebulae));
    case 62: return onObject(manipulation(ManipulationKind::CreateBlackHole));
    case 19: return keep(at(manipulation(ManipulationKind::CreateStorm)));
    case 23: return keep(at(manipulation(ManipulationKind::CreateStar)));
    case 61: return keep(at(manipulation(ManipulationKind::DestroyNebulae)));
    case 63: return keep(at(manipulation(ManipulationKind::DestroyBlackHole)));
    case 21: {
        game::Order order = at(manipulation(ManipulationKind::CreatePlanet));
        order.object = targetObject;
        return keep(order);
    }
    case 66: {
        game::Order order = manipulation(ManipulationKind::ConstructPlanet);
        order.planet_size = classic.extra;
        return onObject(order);
    }
    case 25: return keep(orderOf(OrderKind::Sentry));
    case 34:
    case 35: {
        // Kind 34 launches and 35 recovers. An extra in the unit range names one kind of cargo,
        // zero means every kind, and other values are dropped.
        bool const launch = classic.kind == 34;
        auto const unitOrder = [&](std::uint8_t cargo) {
            game::Order order = orderOf(launch ? OrderKind::LaunchUnits : OrderKind::RecoverUnits);
            order.amount = -1;
            order.cargo = cargo;
            return order;
        };
        if (classic.extra >= game::kCargoTroops && classic.extra <= game::kCargoWeaponPlatforms) return keep(unitOrder(classic.extra));
        if (classic.extra != 0) {
            countNote("launch and recover orders of an unknown unit kind (dropped)");
            return placeholder();
        }
        // Launching looks at what the holder carries and may find nothing; recovering has a fixed
        // pair of kinds and so is never empty.
        std::vector<std::uint8_t> const kinds =
            launch ? launchedKinds(holder) : std::vector<std::uint8_t>{game::kCargoFighters, game::kCargoSatellites};
        if (kinds.empty()) {
            countNote("launch and recover orders of every unit kind with nothing to act on (dropped)");
            return placeholder();
        }
        countNote("launch and recover orders of every unit kind (now one order per kind)");
        // One classic order becomes several steps here. A holder with fighters and mines gets two
        // launch orders, and each is validated alone, so one refusal does not lose the other.
        for (std::uint8_t const cargo : kinds) keep(unitOrder(cargo));
        return;
    }
    case 42: return keep(orderOf(OrderKind::DeconstructAnalyze));
    case 43: return keep(orderOf(OrderKind::Mothball));
    case 44: return keep(orderOf(OrderKind::Unmothball));
    case 45: return keep(orderOf(OrderKind::SelfDestruct));
    case 46: return keep(orderOf(OrderKind::FireOnAndDestroy));
    case 47: {
        // Fleet numbers are looked up together with the owner, because the key is the pair of
        // both. A fleet that was mapped but is no longer in the state is treated like an unknown
        // one.
        auto const found = fleetIds_.find({holder.owner.value, classic.target});
        if (found == fleetIds_.end() || state_.fleet(found->second) == nullptr) {
            dropOrder("Join Fleet orders for a fleet that is gone (dropped)");
            return placeholder();
        }
        game::Order order = orderOf(OrderKind::JoinFleet);
        order.amount = found->second.value;
        return keep(order);
    }
    case 52: {
        std::int32_t const design = checkDesignReference(classic.target, "a retrofit order");
        if (design < 0) return missing();
        game::Order order = orderOf(OrderKind::Retrofit);
        order.design = design;
        return keep(order);
    }
    case 58: {
        game::Order order = orderOf(OrderKind::UseComponent);
        // Zero and 1 both give position 0, and 4 gives 3; the lower bound keeps the amount from
        // going negative.
        order.amount = std::max<std::int32_t>(classic.target, 1) - 1;
        return keep(order);
    }
    case 59: {
        game::Order order = orderOf(OrderKind::UseFacility);
        order.amount = facilityPosition(holder.colony, std::max<std::int32_t>(classic.target, 1));
        return keep(order);
    }
    case 64: {
        // The order takes its place and object from the holder's own planet, not from the classic
        // target, so it has no meaning without a colony. The target only decides the amount, 1 or
        // 0.
        if (holder.colony == nullptr) {
            dropOrder("Abandon Planet orders of a vehicle (dropped)");
            return placeholder();
        }
        game::Order order = orderOf(OrderKind::AbandonPlanet);
        game::Object const* planet = state_.findObject(holder.colony->planet);
        if (planet != nullptr) order.location = game::Location{planet->system, planet->sector};
        order.object = holder.colony->planet.value;
        order.amount = classic.target == 1 ? 1 : 0;
        return keep(order);
    }
    case 65: {
        // Extra is the resource to convert from and system the one to convert to, both 1 to 3.
        // Extra 1 with system 3 becomes 0 and 2; the check comes first because the subtraction
        // would wrap below 1.
        bool const fits = classic.extra >= 1 && classic.extra <= 3 && classic.system >= 1 && classic.system <= 3;
        if (!fits) return missing();
        game::Order order = orderOf(OrderKind::ConvertResources);
        order.amount = classic.target;
        order.from_resource = static_cast<std::uint8_t>(classic.extra - 1);
        order.to_resource = static_cast<std::uint8_t>(classic.system - 1);
        return keep(order);
    }
    default:
        countNote(core::format("orders of kind {} (dropped)", classic.kind));
        return placeholder();
    }
}

// Lists the cargo kinds for a launch of every kind, in the order of kLaunchedTypes and not of the
// stacks, each at most once. A vehicle's cargo is preferred to a colony's, and a holder with
// neither gives an empty list.
std::vector<std::uint8_t> SaveImporter::launchedKinds(OrderOwner const& holder) const {
    game::Cargo const* cargo = holder.vehicle != nullptr  ? &holder.vehicle->cargo
                               : holder.colony != nullptr ? &holder.colony->cargo
                                                          : nullptr;
    std::vector<std::uint8_t> kinds;
    if (cargo == nullptr) return kinds;
    for (game::VehicleType const type : kLaunchedTypes) {
        bool const held = std::any_of(cargo->units.begin(), cargo->units.end(),
                                      [&](game::UnitStack const& s) { return s.count > 0 && unitTypeOf(s.design) == type; });
        if (held) kinds.push_back(game::cargoKindOfVehicleType(type));
    }
    return kinds;
}

std::optional<game::VehicleType> SaveImporter::unitTypeOf(std::int32_t design) const noexcept {
    if (design < 0 || static_cast<std::size_t>(design) >= state_.designs.size()) return std::nullopt;
    game::Hull const* hull = rules_.vehicleSize(static_cast<std::uint32_t>(state_.designs[static_cast<std::size_t>(design)].hull));
    if (hull == nullptr) return std::nullopt;
    return hull->vehicleType;
}

// Finds the first place of the k-th different facility kind, with k counted from 1. For facilities
// 5, 5, 8, 5, 3, k of 2 gives index 2 and k of 3 gives index 4. Without a colony, or with fewer
// kinds than k, the result is simply k - 1.
std::int32_t SaveImporter::facilityPosition(game::Colony const* colony, std::int32_t k) const {
    if (colony != nullptr) {
        std::vector<std::int32_t> seen;
        for (std::size_t i = 0; i < colony->facilities.size(); ++i) {
            std::int32_t const kind = colony->facilities[i];
            if (std::find(seen.begin(), seen.end(), kind) != seen.end()) continue;
            seen.push_back(kind);
            if (static_cast<std::int32_t>(seen.size()) == k) return static_cast<std::int32_t>(i);
        }
    }
    return k - 1;
}

game::OrderList SaveImporter::convertOrders(ClassicOrderList const& list, game::EmpireId owner, game::Vehicle const* vehicle,
                                            game::Colony const* colony, std::uint16_t& repeatPosition) {
    OrderOwner const holder{owner, vehicle, colony};
    // The classic index counts from 1. Zero or a number past the end falls back to the first
    // entry, so the list is then not turned.
    std::size_t const current =
        list.current_order >= 1 && static_cast<std::size_t>(list.current_order - 1) < list.orders.size() ? list.current_order - 1u : 0;
    std::vector<OrderStep> steps;
    steps.reserve(list.orders.size());
    std::size_t turnPoint = 0;
    for (std::size_t k = 0; k < list.orders.size(); ++k) {
        // Taken before the current order is converted, and counted in steps rather than classic
        // orders, since an earlier launch may have made several. For orders A, B, C, D with
        // current order 3, it is 2, and the result is C, D, A, B with two orders counted as
        // before.
        if (k == current) turnPoint = steps.size();
        convertOrder(list.orders[k], holder, steps);
    }
    if (turnPoint != 0) countNote("order lists turned to start at their current order");

    game::OrderList out;
    std::size_t before = 0;
    for (std::size_t k = turnPoint; k < steps.size(); ++k) {
        if (steps[k]) out.push_back(*steps[k]);
    }
    for (std::size_t k = 0; k < turnPoint; ++k) {
        if (!steps[k]) continue;
        out.push_back(*steps[k]);
        // Counts only orders that are really kept, so the repeat position fits the finished list
        // and not the classic one.
        ++before;
    }
    // A launch of every kind can make one classic order four, past what a
    // repeat position can count.
    if (game::checkOrderListLength(out.size())) {
        // The cut falls on the tail, where the orders from before the turning point stand, so
        // their count shrinks with it. With 65,540 orders and 10 of them before, 5 are cut and 5
        // remain counted.
        std::size_t const cut = out.size() - game::kMaxOrderListLength;
        out.resize(game::kMaxOrderListLength);
        before = before > cut ? before - cut : 0;
        countNote("order lists cut to 65,535 orders");
    }
    bool const turned = list.repeat && turnPoint != 0 && !out.empty();
    repeatPosition = turned ? static_cast<std::uint16_t>(before) : 0;
    return out;
}

}  // namespace vastrel::classicfile
