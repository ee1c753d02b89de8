// An engine order list as the classic one: in the sequence the player gave
// it, with the classic current order found again, the classic kinds and
// targets, and what the classic game cannot say dropped or simplified.

#include "classicfile/classic_numbers.h"
#include "classicfile/save_exporter.h"

#include "game/actions/order_kind.h"
#include "game/model/cargo_kinds.h"
#include "game/rules/rules.h"
#include "game/stellar/manipulation.h"

#include <algorithm>

namespace vastrel::classicfile {

namespace {

using game::OrderKind;

// Sets the kind alone; every other field keeps its default, which callers rely on for whatever
// they do not fill in.
ClassicOrder classicOrder(std::uint8_t kind) {
    ClassicOrder order;
    order.kind = kind;
    return order;
}

}  // namespace

// A location without a system leaves out as it was, so the order keeps its default system and
// sector.
void SaveExporter::place(game::Location const& location, ClassicOrder& out) const {
    if (location.system.isNone()) return;
    out.system = systemNumber(location.system.value);
    out.sector = sectorCode(location.sector);
}

// Fills in as much as is known: the number in any case, the name if the object exists, and the
// place only if its system exists too. A missing object therefore does not drop the order.
void SaveExporter::objectTarget(std::int32_t object, ClassicOrder& out) {
    out.target = numbering.objectNumber(object);
    game::Object const* found = state_.findObject(game::ObjectId{object});
    if (found == nullptr) return;
    out.target_name = text(found->name);
    if (state_.findSystem(found->system) != nullptr) {
        out.system = systemNumber(found->system.value);
        out.sector = sectorCode(found->sector);
    }
}

// Does for vehicles what objectTarget does for objects; a vehicle that is nowhere still gives its
// number and name, but no place.
void SaveExporter::vehicleTarget(std::int32_t vehicle, ClassicOrder& out) {
    out.target = numbering.vehicleNumber(vehicle);
    game::Vehicle const* found = state_.findVehicle(game::VehicleId{vehicle});
    if (found == nullptr) return;
    out.target_name = text(found->name);
    if (!found->location.isNowhere()) {
        out.system = systemNumber(found->location.system.value);
        out.sector = sectorCode(found->location.sector);
    }
}

// The order's own cargo kind wins. Failing that, an order without a valid design means population,
// and one with a design is widened to the kind of that design's vehicle type, which is counted
// under note. 0 means the hull is unknown or its type gives no cargo kind, and callers drop the
// order.
std::uint8_t SaveExporter::cargoKindOf(game::Order const& order, std::string const& note) {
    if (order.cargo != 0) return order.cargo;
    if (order.design < 0 || static_cast<std::size_t>(order.design) >= state_.designs.size()) return game::kCargoPopulation;
    countNote(note);
    game::Hull const* hull = rules_.vehicleSize(static_cast<std::uint32_t>(state_.designs[static_cast<std::size_t>(order.design)].hull));
    return hull == nullptr ? 0 : game::cargoKindOfVehicleType(hull->vehicleType);
}

// An empty result means that the order is not written, and exportOrders then closes the gap. The
// colony matters only to UseFacility and may be null.
std::optional<ClassicOrder> SaveExporter::exportOrder(game::Order const& order, game::Colony const* colony) {
    static std::string const kOneDesignLoad = "load and drop orders of one design (now of every unit of its kind)";
    static std::string const kOneDesignLaunch = "launch and recover orders of one design (now of every unit of its kind)";
    auto const withObject = [&](std::uint8_t kind) {
        ClassicOrder out = classicOrder(kind);
        objectTarget(order.object, out);
        return out;
    };
    auto const atPlace = [&](std::uint8_t kind) {
        ClassicOrder out = classicOrder(kind);
        place(order.location, out);
        return out;
    };
    // A negative amount sets no limit, so only orders with an amount of 0 or more lose something
    // and are counted.
    auto const setAmountDropped = [&] {
        if (order.amount >= 0) countNote("load and drop orders of a set amount (now as much as fits)");
    };
    switch (static_cast<OrderKind>(order.kind)) {
    case OrderKind::MoveTo: return atPlace(1);
    case OrderKind::WarpThrough: return withObject(3);
    // The target is sought from the most exact to the least: vehicle, then object, then place.
    // With only a place, Seek becomes kind 12 with that place, while Attack becomes kind 8, which
    // is written without one; the note is counted if a place was lost by that.
    case OrderKind::Attack:
    case OrderKind::Seek: {
        bool const attack = order.kind == game::orderKindValue(OrderKind::Attack);
        ClassicOrder out = classicOrder(attack ? 11 : 13);
        if (order.vehicle != -1) {
            vehicleTarget(order.vehicle, out);
            return out;
        }
        if (order.object != -1) {
            objectTarget(order.object, out);
            return out;
        }
        if (!attack) return atPlace(12);
        if (!order.location.isNowhere()) countNote("Attack orders on a place (now where the group stands)");
        return classicOrder(8);
    }
    case OrderKind::Resupply:
    case OrderKind::Repair:
    case OrderKind::Explore:
    case OrderKind::Cloak:
    case OrderKind::Decloak:
        countNote("Explore, Resupply, Repair, Cloak and Decloak orders (not exported)");
        return std::nullopt;
    // Sets the number and place itself instead of calling objectTarget, so the target name stays
    // empty for this kind.
    case OrderKind::Colonize: {
        ClassicOrder out = classicOrder(4);
        out.target = numbering.objectNumber(order.object);
        game::Object const* planet = state_.findObject(game::ObjectId{order.object});
        if (planet != nullptr && state_.findSystem(planet->system) != nullptr) {
            out.system = systemNumber(planet->system.value);
            out.sector = sectorCode(planet->sector);
        }
        return out;
    }
    case OrderKind::Sentry: return classicOrder(25);
    case OrderKind::LoadCargo:
    case OrderKind::DropCargo: {
        bool const load = order.kind == game::orderKindValue(OrderKind::LoadCargo);
        std::uint8_t const cargo = cargoKindOf(order, kOneDesignLoad);
        // Without a cargo kind the order would not say what to move, so it is dropped, and before
        // setAmountDropped could count it.
        if (cargo == 0) return std::nullopt;
        ClassicOrder out = classicOrder(load ? 6 : 7);
        out.extra = cargo;
        // Dropping on an object names that object and writes no place. Loading, and dropping
        // without an object, write the place and no target.
        if (!load && order.object != -1) {
            out.target = numbering.objectNumber(order.object);
            if (game::Object const* planet = state_.findObject(game::ObjectId{order.object})) out.target_name = text(planet->name);
        } else {
            place(order.location, out);
        }
        setAmountDropped();
        return out;
    }
    case OrderKind::LaunchUnits:
    case OrderKind::RecoverUnits: {
        bool const launch = order.kind == game::orderKindValue(OrderKind::LaunchUnits);
        std::uint8_t const cargo = cargoKindOf(order, kOneDesignLaunch);
        // Only kinds from kCargoTroops upward go with launching and recovering. This test also
        // catches the 0 that cargoKindOf gives for an unknown hull.
        if (cargo < game::kCargoTroops) return std::nullopt;
        ClassicOrder out = classicOrder(launch ? 34 : 35);
        out.extra = cargo;
        return out;
    }
    case OrderKind::SweepMines: return classicOrder(15);
    case OrderKind::UseComponent: {
        ClassicOrder out = classicOrder(58);
        // Classic positions count from 1, so amount 0 becomes 1 and a negative amount becomes 0.
        // The sum is made in 64 bits because adding 1 to the largest 32-bit amount would overflow.
        out.target = order.amount < 0 ? 0 : clampToField<std::uint16_t>(std::int64_t{order.amount} + 1);
        return out;
    }
    case OrderKind::StellarManipulation: return exportManipulation(order);
    case OrderKind::MoveToWaypoint: {
        ClassicOrder out = classicOrder(2);
        out.target = order.amount < 0 ? 0 : clampToField<std::uint16_t>(std::int64_t{order.amount} + 1);
        return out;
    }
    case OrderKind::SelfDestruct: return classicOrder(45);
    case OrderKind::UseFacility: {
        ClassicOrder out = classicOrder(59);
        out.target = facilityTarget(order.amount, colony);
        return out;
    }
    case OrderKind::ConvertResources: {
        ClassicOrder out = classicOrder(65);
        // This kind uses fields for other things than their names say: extra holds the resource
        // given and system the resource wanted, both from 1 to 3. Resource 0 becomes 1, and
        // anything past the third becomes 3.
        out.extra = static_cast<std::uint8_t>(std::min<std::uint32_t>(order.from_resource + 1u, 3));
        out.system = static_cast<std::uint8_t>(std::min<std::uint32_t>(order.to_resource + 1u, 3));
        // The bound keeps the amount within the 16-bit target: -5 becomes 0 and 80,000 becomes
        // 65,000.
        out.target = static_cast<std::uint16_t>(std::clamp<std::int32_t>(order.amount, 0, 65000));
        return out;
    }
    case OrderKind::ScrapAnalyzeMothball: return classicOrder(9);
    case OrderKind::DeconstructAnalyze: return classicOrder(42);
    case OrderKind::Mothball: return classicOrder(43);
    case OrderKind::Unmothball: return classicOrder(44);
    case OrderKind::Retrofit: {
        ClassicOrder out = classicOrder(52);
        out.target = wordNumber(order.design);
        if (order.design >= 0 && static_cast<std::size_t>(order.design) < state_.designs.size()) {
            out.target_name = text(state_.designs[static_cast<std::size_t>(order.design)].name);
        }
        return out;
    }
    case OrderKind::FireOnAndDestroy: return classicOrder(46);
    case OrderKind::JoinFleet: {
        // For JoinFleet the amount is the fleet's id. A fleet without a classic number cannot be
        // named as a target, so the order is dropped.
        std::uint16_t const number = numbering.fleetNumber(order.amount);
        if (number == 0) return std::nullopt;
        ClassicOrder out = classicOrder(47);
        out.target = number;
        if (game::Fleet const* fleet = state_.fleet(game::FleetId{order.amount})) {
            out.target_name = text(fleet->name);
            place(fleet->location, out);
        }
        return out;
    }
    case OrderKind::AbandonPlanet: {
        ClassicOrder out = classicOrder(64);
        // Only an amount of exactly 1 sets the target; all others give 0.
        out.target = order.amount == 1 ? 1 : 0;
        return out;
    }
    }
    // Reached when the stored kind matches no case, since the cast from a number does not check
    // it. Such an order is dropped without a note.
    return std::nullopt;
}

// The order's amount says which manipulation is meant, not how much of something. If it names
// none, the order is dropped.
std::optional<ClassicOrder> SaveExporter::exportManipulation(game::Order const& order) {
    using game::ManipulationKind;
    std::optional<ManipulationKind> const action = game::manipulationKindOf(order.amount);
    if (!action) return std::nullopt;
    auto const withObject = [&](std::uint8_t kind) {
        ClassicOrder out = classicOrder(kind);
        objectTarget(order.object, out);
        return out;
    };
    auto const atPlace = [&](std::uint8_t kind) {
        ClassicOrder out = classicOrder(kind);
        place(order.location, out);
        return out;
    };
    switch (*action) {
    // The only manipulation that takes either form under one kind: the object if the order has
    // one, else the place.
    case ManipulationKind::CreatePlanet: return order.object != -1 ? withObject(21) : atPlace(21);
    case ManipulationKind::DestroyPlanet: return withObject(22);
    case ManipulationKind::CreateStar: return atPlace(23);
    case ManipulationKind::DestroyStar: return withObject(24);
    case ManipulationKind::OpenWarpPoint: {
        ClassicOrder out = classicOrder(17);
        // Here target holds a system number instead of an object number, and the order's system
        // and sector stay at their defaults.
        out.target = systemNumber(order.location.system.value);
        return out;
    }
    case ManipulationKind::CloseWarpPoint: return withObject(18);
    case ManipulationKind::CreateStorm: return atPlace(19);
    case ManipulationKind::DestroyStorm: return withObject(20);
    case ManipulationKind::CreateNebulae: return withObject(60);
    case ManipulationKind::DestroyNebulae: return atPlace(61);
    case ManipulationKind::CreateBlackHole: return withObject(62);
    case ManipulationKind::DestroyBlackHole: return atPlace(63);
    case ManipulationKind::ConstructPlanet: {
        ClassicOrder out = withObject(66);
        // The planet size travels in the extra byte, beside the object that withObject has already
        // set.
        out.extra = order.planet_size;
        return out;
    }
    }
    return std::nullopt;
}

// The engine points at one facility in the colony's list, the classic order at one of its distinct
// kinds, counted from 1. With facilities 7, 7, 9 the kinds are 7 and 9, so amounts 0 and 1 both
// give 1 and amount 2 gives 2.
std::uint16_t SaveExporter::facilityTarget(std::int32_t amount, game::Colony const* colony) const {
    if (colony != nullptr && amount >= 0 && static_cast<std::size_t>(amount) < colony->facilities.size()) {
        std::int32_t const wanted = colony->facilities[static_cast<std::size_t>(amount)];
        std::vector<std::int32_t> kinds;
        for (std::int32_t const kind : colony->facilities) {
            // Keeps each kind at its first appearance. Sorting the list would change the numbers
            // written.
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
        }
        // The search cannot fail, because wanted was taken from the same list that kinds was built
        // from.
        auto const position = std::find(kinds.begin(), kinds.end(), wanted) - kinds.begin();
        return clampToField<std::uint16_t>(position + 1);
    }
    // Without a colony, or with an amount outside its list, the plain position counted from 1 is
    // used, and 0 for a negative one.
    return amount < 0 ? 0 : clampToField<std::uint16_t>(std::int64_t{amount} + 1);
}

// Orders may be dropped on the way, so the current order cannot be copied as a number; it is
// worked out again from the orders that were really written.
ClassicOrderList SaveExporter::exportOrders(game::OrderList const& orders, bool repeat, std::uint16_t position,
                                            game::Colony const* colony) {
    ClassicOrderList out;
    out.repeat = repeat;
    out.current_order = 1;
    std::uint8_t const repeatFlag = repeat ? 1 : 0;
    // Both calls must get the same list, flag and position, since current is used below as an
    // index into given.
    std::size_t const current = game::currentOrderIndex(orders, repeatFlag, position);
    game::OrderList const given = game::ordersInTurn(orders, repeatFlag, position);
    for (std::size_t i = 0; i < given.size(); ++i) {
        // Taken before the order is exported, so it is one more than the number already written.
        // If the current order is itself dropped, the next one written takes its place: with a
        // move, an Explore that is current, and a second move, the result is 2, the second move.
        if (i == current) out.current_order = clampToField<std::uint16_t>(static_cast<std::int64_t>(out.orders.size()) + 1);
        if (std::optional<ClassicOrder> order = exportOrder(given[i], colony)) out.orders.push_back(std::move(*order));
    }
    // When the current order and all after it were dropped, the number points past the end and
    // goes back to the first. An empty list also ends at 1.
    if (out.current_order > out.orders.size()) out.current_order = 1;
    return out;
}

}  // namespace vastrel::classicfile
