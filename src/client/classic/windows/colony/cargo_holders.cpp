/*
 * Settles which sector and holders a cargo move can use, then turns one move into a command and a
 * sentence. cargoPlace comes first and may rewrite the caller's source; cargoHolders then splits
 * that sector's holders into two lists, while sandboxHolders fills the same pair from the
 * simulator's set-up. keepSelections has to follow whenever the lists are rebuilt, so that both
 * selections name a holder still in them. Holders travel as pairs of ids and are looked up again
 * at each use, so no pointer into the game state is handed back.
 */
#include "client/classic/windows/colony/cargo_holders.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/ship_lookups.h"
#include "client/classic/windows/parts/ship_rows.h"
#include "client/classic/windows/parts/simulator_sandbox.h"
#include "core/format.h"
#include "game/commands/records/fields.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

bool contains(std::span<CargoHolder const> list, CargoHolder const& holder) {
    return std::find(list.begin(), list.end(), holder) != list.end();
}

}  // namespace

std::vector<CargoItem> cargoItemsOf(UiContext const& ui, CargoHolder const& holder) {
    // The vehicle is tried before the colony. A holder that is neither an own vehicle nor an own
    // colony gives an empty list, so callers can pass a stale holder without testing it first.
    if (game::Vehicle const* const vehicle = ownVehicle(ui, holder.vehicle)) return cargoItems(vehicle->cargo).present;
    if (game::Colony const* const colony = ownColony(ui, holder.object)) {
        // A colony gives its own people, not those waiting in its store.
        return cargoItems(game::Cargo{colony->population, colony->cargo.units}).present;
    }
    return {};
}

std::int64_t amountOfKind(std::span<CargoItem const> items, CargoItem const& kind) noexcept {
    for (CargoItem const& item : items) {
        // Both fields must match: people lines share a negative design and are told apart by race.
        if (item.design == kind.design && item.race == kind.race) return item.amount;
    }
    return 0;
}

// The source is written just in the two fallback branches; a source that is still an own vehicle
// or colony is left as it came.
std::optional<game::Location> cargoPlace(UiContext const& ui, CargoHolder& source) {
    if (ui.session == nullptr) return std::nullopt;
    game::GameState const& state = ui.session->state;
    if (game::Vehicle const* const vehicle = ownVehicle(ui, source.vehicle)) return vehicle->location;
    if (ownColony(ui, source.object) != nullptr) return state.findObject(source.object)->location();
    if (std::optional<game::ObjectId> const home = defaultColony(ui)) {
        source = CargoHolder{game::VehicleId::none(), *home};
        return state.findObject(*home)->location();
    }
    if (game::Vehicle const* const vehicle = ownVehicle(ui, defaultVehicle(ui))) {
        source = CargoHolder{vehicle->id, game::ObjectId::none()};
        return vehicle->location;
    }
    return std::nullopt;
}

HolderLists cargoHolders(UiContext const& ui, game::Location const& place, CargoHolder const& origin) {
    HolderLists lists;
    if (ui.session == nullptr) return lists;
    game::Rules const& rules = *ui.session->rules;
    game::GameState const& state = ui.session->state;
    std::vector<CargoHolder> all;
    for (game::ObjectId const planet : ownColoniesAt(ui, place)) all.push_back(CargoHolder{game::VehicleId::none(), planet});
    for (game::Vehicle const* const vehicle : ownVehiclesIn(ui, place)) {
        // Unit groups and vehicles with a capacity of zero or less are left out, so neither can be
        // picked as a source or a destination.
        if (isUnitVehicle(rules, state, *vehicle) || rules.cargoCapacity(state, *vehicle) <= 0) continue;
        all.push_back(CargoHolder{vehicle->id, game::ObjectId::none()});
    }
    // Null when the window was opened for a colony; then the colony alone goes left, as a colony
    // has no fleet-mates.
    game::Vehicle const* const first = ownVehicle(ui, origin.vehicle);
    for (CargoHolder const& holder : all) {
        bool left = holder == origin;
        // The isSome test matters: two ships outside any fleet have equal fleet ids, and without
        // it all loose ships would count as mates of the origin.
        if (!left && first != nullptr && first->fleet.isSome()) {
            game::Vehicle const* const mate = ownVehicle(ui, holder.vehicle);
            left = mate != nullptr && mate->fleet == first->fleet && mate->location == first->location;
        }
        (left ? lists.from : lists.to).push_back(holder);
    }
    return lists;
}

HolderLists sandboxHolders(SimulatorCargoSandbox const& sandbox) {
    HolderLists lists;
    for (SandboxCarrier const& carrier : sandbox.carriers) {
        lists.from.push_back(CargoHolder{game::VehicleId{carrier.vehicle}, game::ObjectId{carrier.object}});
    }
    // -1 stands for no storehouse colony; the right-hand list then stays empty and keepSelections
    // clears the destination.
    if (sandbox.storehouseColony != -1) {
        lists.to.push_back(CargoHolder{game::VehicleId::none(), game::ObjectId{sandbox.storehouseColony}});
    }
    return lists;
}

void keepSelections(HolderLists const& lists, CargoHolder& source, CargoHolder& destination, bool cargoSandbox) {
    // The source is repaired first because the destination is compared with it further down.
    if (!contains(lists.from, source)) source = lists.from.empty() ? CargoHolder{} : lists.from.front();
    if (lists.to.empty()) {
        destination = CargoHolder{};
        return;
    }
    if (cargoSandbox) {
        if (!contains(lists.to, destination)) destination = lists.to.front();
        return;
    }
    if (contains(lists.to, destination) && destination != source) return;
    // With a right-hand list of A and B and a source of A, a destination of A becomes B. With A
    // alone in the list it becomes the empty holder, which the window refuses as a target.
    auto const other =
        std::find_if(lists.to.begin(), lists.to.end(), [&](CargoHolder const& each) { return each != source; });
    destination = other == lists.to.end() ? CargoHolder{} : *other;
}

game::cmd::TransferCargo transferCommand(CargoHolder const& from, CargoHolder const& to, CargoItem const& kind,
                                         std::int64_t amount) {
    game::cmd::TransferCargo command;
    command.from_vehicle = from.vehicle;
    command.from_planet = from.object;
    command.to_vehicle = to.vehicle;
    command.to_planet = to.object;
    // A negative design marks people, which the command expresses as kNoIndex; the race is passed
    // along in both cases.
    command.unit_design = kind.design < 0 ? game::cmd::kNoIndex : static_cast<std::uint32_t>(kind.design);
    command.population_race = game::EmpireId{kind.race};
    command.amount = amount;
    return command;
}

std::string raceName(game::GameState const& state, std::int32_t race) {
    game::Empire const* const empire = race < 0 ? nullptr : state.findEmpire(game::EmpireId{race});
    return empire == nullptr ? std::string("Unknown") : empire->race.name;
}

std::string designName(game::GameState const& state, std::int32_t design) {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return {};
    return state.designs[static_cast<std::size_t>(design)].name;
}

// Takes the amount that arrived, which need not be the amount asked for: 7 of a design named Mine
// reads "Moved 7 Mine.".
std::string movedText(game::GameState const& state, CargoItem const& kind, std::int64_t moved) {
    std::string const what = kind.design < 0 ? core::format("{}M {} population", moved, raceName(state, kind.race))
                                             : core::format("{} {}", moved, designName(state, kind.design));
    return core::format("Moved {}.", what);
}

}  // namespace vastrel::client::classic
