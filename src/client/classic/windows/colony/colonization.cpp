/*
 * Decides whether an empire can settle a planet, words the reason when it cannot, and finds and
 * orders the ships that can. Surface kinds are turned into DesignStats so that one canColonize
 * test serves both the empire's modules and a ship's design. An empty refusal text means the
 * planet can be settled. The ship searches share a cache of design stats, and colonizeOrders only
 * builds a command, so the game state is read here and not changed.
 */
#include "client/classic/windows/colony/colonization.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/actions/order_kind.h"
#include "game/model/colony.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/movement/route_queries.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <utility>

namespace vastrel::client::classic {
namespace {

// "all": as much as the hold takes, as the rules' own Colonize loads.
constexpr std::int32_t kLoadEverything = -1;
// A Colonize order whose loading is settled: the rules add no load of
// their own before it.
constexpr std::int32_t kColonizeLoaded = 1;

// The other fields keep their defaults; the caller sets amount and object where the kind needs
// them.
game::Order orderOf(game::OrderKind kind, game::Location place) {
    game::Order order;
    order.kind = game::orderKindValue(kind);
    order.location = place;
    return order;
}

// Adds up amounts instead of testing for empty lists, so groups or stacks that hold zero still
// count as nothing.
bool carriesNothing(game::Vehicle const& vehicle) {
    std::int64_t total = 0;
    for (game::PopulationGroup const& group : vehicle.cargo.population) total += group.amount;
    for (game::UnitStack const& stack : vehicle.cargo.units) total += stack.count;
    return total == 0;
}

// Expects that the rules have already refused the planet. The checks run from the missing module
// to the breathable-only option, and whatever passes both is put down to the home type, so calling
// this for a planet that can be settled would give a false reason.
std::string optionsRefusal(game::GameState const& state, game::Empire const& empire, game::Object const& planet,
                           ColonizeKinds const& kinds) {
    if (!colonizeKindReady(kinds, planet.surface))
        return core::format("No colony module for {} planets yet", planet.surface);
    if (state.options.only_breathable && !breathesAtmosphere(state, empire.id, planet)) {
        std::string_view const air = datafile::trimmed(empire.race.atmosphere);
        return core::format("This game allows only {} planets", air.empty() ? std::string_view("breathable") : air);
    }
    // What is left of the rules' refusal is their home-type limit.
    return core::format("This game allows only {} planets", empire.race.native_surface);
}

}  // namespace

game::DesignStats colonyModules(ColonizeKinds const& kinds) {
    game::DesignStats modules;
    modules.colonizeRock = kinds.rock;
    modules.colonizeIce = kinds.ice;
    modules.colonizeGas = kinds.gas;
    return modules;
}

ColonizeKinds colonizeKinds(game::Rules const& rules, game::Empire const& empire) {
    game::DesignStats const modules = rules.colonyModulesOf(empire);
    return ColonizeKinds{modules.colonizeRock, modules.colonizeIce, modules.colonizeGas};
}

bool colonizeKindReady(ColonizeKinds const& kinds, std::string_view surface) {
    return colonyModules(kinds).canColonize(surface);
}

bool breathesAtmosphere(game::GameState const& state, game::EmpireId empire, game::Object const& object) {
    game::Empire const* const found = empire.isNone() ? nullptr : state.findEmpire(empire);
    // A blank race atmosphere matches nothing; without this test it could equal a planet's blank
    // one.
    if (found == nullptr || datafile::trimmed(found->race.atmosphere).empty()) return false;
    return datafile::sameName(found->race.atmosphere, object.atmosphere);
}

std::string colonizeRefusal(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                            game::ObjectId object, ColonizeKinds const& kinds) {
    game::Object const* const planet = state.findObject(object);
    if (planet == nullptr || planet->kind != game::kObjectPlanet) return "Only planets can be colonized";
    game::Empire const* const own = state.findEmpire(empire);
    if (own == nullptr) return "No such empire";
    // The rules make the decision; colonizeRefusalOf only puts it into words.
    bool const settleable = rules.canColonize(state, empire, object, colonyModules(kinds));
    return colonizeRefusalOf(state, *own, *planet, rules.knownColony(state, empire, object), settleable, kinds);
}

std::string colonizeRefusalOf(game::GameState const& state, game::Empire const& empire, game::Object const& object,
                              game::Colony const* knownColony, bool settleable, ColonizeKinds const& kinds) {
    if (object.kind != game::kObjectPlanet) return "Only planets can be colonized";
    // A known colony is reported before settleable is looked at, so an occupied planet is refused
    // whatever the caller passed there.
    if (knownColony != nullptr) return knownColony->owner == empire.id ? "Already our colony" : "Already colonized";
    if (settleable) return {};
    return optionsRefusal(state, empire, object, kinds);
}

// Works out a design's stats on first request and keeps them. An index outside the design list
// gives default stats, which are kept too. Entries are not refreshed, so a cache should not be
// used across a change to the designs or rules.
game::DesignStats const& DesignStatsCache::get(std::int32_t design) {
    auto found = kept_.find(design);
    if (found != kept_.end()) return found->second;
    game::DesignStats stats;
    if (design >= 0 && static_cast<std::size_t>(design) < state_->designs.size()) {
        game::Design const& record = state_->designs[static_cast<std::size_t>(design)];
        stats = game::designStats(*rules_, nullptr, record.hull, record.entries);
    }
    return kept_.emplace(design, std::move(stats)).first->second;
}

std::vector<ColonyShip> colonyShips(game::Rules const& rules, game::GameState const& state, game::EmpireId empire) {
    DesignStatsCache designs(rules, state);
    return colonyShips(rules, state, empire, designs);
}

std::vector<ColonyShip> colonyShips(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                                    DesignStatsCache& designs) {
    std::vector<ColonyShip> ships;
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner != empire || vehicle.count <= 0 || game::isUnit(rules.vehicleType(state, vehicle))) continue;
        game::DesignStats const& stats = designs.get(vehicle.design);
        if (!stats.colonizeRock && !stats.colonizeIce && !stats.colonizeGas) continue;
        ColonyShip ship;
        ship.vehicle = vehicle.id;
        ship.name = vehicle.name;
        // Movement is not part of being idle; nearestColonyShip tests it separately.
        ship.idle = vehicle.orders.empty() && vehicle.status != game::kVehicleMothballed && vehicle.supply > 0;
        for (game::Order const& order : vehicle.orders) {
            // The loop does not stop at a match, so with several Colonize orders the last one that
            // names an object sets the target.
            if (game::isOrderKind(order.kind, game::OrderKind::Colonize) && order.object != -1)
                ship.target = game::ObjectId{order.object};
        }
        ships.push_back(std::move(ship));
    }
    return ships;
}

std::optional<game::VehicleId> nearestColonyShip(game::Rules const& rules, game::GameState const& state,
                                                 game::EmpireId empire, game::ObjectId object) {
    game::Object const* const planet = state.findObject(object);
    if (planet == nullptr) return std::nullopt;
    game::Location const goal = planet->location();
    DesignStatsCache designs(rules, state);
    std::optional<game::VehicleId> best;
    std::int64_t shortest = 0;
    for (ColonyShip const& ship : colonyShips(rules, state, empire, designs)) {
        if (!ship.idle) continue;
        game::Vehicle const* const vehicle = state.findVehicle(ship.vehicle);
        // A colony ship may carry a module for another surface, such as gas only for a rock
        // planet, so its design is tested against this one. The shared cache already holds the
        // stats.
        if (vehicle == nullptr || !designs.get(vehicle->design).canColonize(planet->surface)) continue;
        // Only when turns are not simultaneous does a ship with no movement left drop out.
        if (!state.options.simultaneous && vehicle->movement <= 0) continue;
        std::optional<game::movement::Route> const route =
            game::movement::routeBetween(state, empire, vehicle->location, goal);
        if (!route) continue;
        // Strictly shorter wins, so a tie keeps the ship listed first: lengths 7, 4, 4 choose the
        // second. Ships with no route were skipped above.
        if (!best || route->length < shortest) {
            best = ship.vehicle;
            shortest = route->length;
        }
    }
    return best;
}

game::cmd::SetOrders colonizeOrders(game::Rules const& rules, game::GameState const& state, game::VehicleId vehicle,
                                    game::ObjectId object) {
    game::cmd::SetOrders command;
    command.vehicle = vehicle;
    game::Vehicle const* const ship = state.findVehicle(vehicle);
    game::Object const* const planet = state.findObject(object);
    // With the ship or planet not found, the command comes back with no orders, which a caller can
    // test for.
    if (ship == nullptr || planet == nullptr) return command;
    // The load comes first and at the ship's present place, before it moves off. An empty ship
    // with a hold gets three orders: load, move, colonize. One that already carries people or
    // units, or has no hold, gets only the last two.
    if (carriesNothing(*ship) && rules.cargoCapacity(state, *ship) > 0) {
        game::Order load = orderOf(game::OrderKind::LoadCargo, ship->location);
        load.amount = kLoadEverything;
        command.orders.push_back(load);
    }
    command.orders.push_back(orderOf(game::OrderKind::MoveTo, planet->location()));
    game::Order colonize = orderOf(game::OrderKind::Colonize, planet->location());
    colonize.object = object.value;
    colonize.amount = kColonizeLoaded;
    command.orders.push_back(colonize);
    return command;
}

}  // namespace vastrel::client::classic
