/*
 * Builds the ordered row of status marks for a vehicle, a colony, a planet or a fleet by testing
 * the game state one condition after another. The order of the add calls is the order of the
 * icons, so moving a test moves its mark. Vehicles and colonies share cargoStatusIcons for what
 * they carry, and planetStatusIcons hands an empire's own colony on to colonyStatusIcons. Nothing
 * is kept between calls; the marks are worked out afresh from the state passed in.
 */
#include "client/classic/reports/status_icons.h"

#include "game/abilities/ability.h"
#include "game/abilities/ability_totals.h"
#include "game/economy/empire_income.h"
#include "game/numbers/saturating.h"
#include "game/queries/planet_abilities.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::AbilityType;
using game::VehicleType;

constexpr std::uint8_t kSentryOrder = 7;

// Keeps an icon once: adding it again leaves the mark at its first place. The search runs over 24
// entries at most, the capacity of StatusIcons.
void add(StatusIcons& icons, std::uint32_t icon) {
    if (std::find(icons.begin(), icons.end(), icon) == icons.end()) icons.push_back(icon);
}

[[nodiscard]] bool hasRuins(game::AbilityList abilities) {
    return game::hasAbility(abilities, AbilityType::AncientRuins) ||
           game::hasAbility(abilities, AbilityType::AncientRuinsUnique);
}

// A colony slot of the state: none outside the table and for an empty one.
[[nodiscard]] game::Colony const* colonyAt(game::GameState const& state, game::ObjectId object) {
    // The object id itself is the index into the colony table. The pointer returned refers to the
    // state's own colony, not to a copy, so it lasts no longer than that entry.
    if (object.value < 0 || static_cast<std::size_t>(object.value) >= state.colonies.size()) return nullptr;
    auto const& slot = state.colonies[static_cast<std::size_t>(object.value)];
    return slot ? &*slot : nullptr;
}

// Whether a planet or asteroid field of the location's sector, as planetsAt
// lists them, passes the test; without the list, since report rows ask
// every frame.
template <class Test>
[[nodiscard]] bool anyPlanetAt(game::GameState const& state, game::Location const& location, Test const& test) {
    game::System const* const system = state.findSystem(location.system);
    if (system == nullptr) return false;
    for (game::ObjectId const id : system->objects) {
        game::Object const* const object = state.findObject(id);
        if (object == nullptr || !(object->sector == location.sector)) continue;
        if (object->kind != game::kObjectPlanet && object->kind != game::kObjectAsteroidField) continue;
        if (test(id)) return true;
    }
    return false;
}

// Gives at most one of the two supply marks, and none to types other than ships, bases, fighters
// and drones. A supply of 0 or less is "no supply" whatever the setting says.
void supplyIcon(game::Rules const& rules, game::Vehicle const& vehicle, VehicleType type, StatusIcons& icons) {
    bool const fighting = type == VehicleType::Fighter || type == VehicleType::Drone;
    if (!fighting && type != VehicleType::Ship && type != VehicleType::Base) return;
    if (vehicle.supply <= 0) {
        add(icons, status_icon::kNoSupply);
        return;
    }
    std::int64_t const warning = rules.settings.integer("Supply Amount for Low Supply Warning", 1000);
    // With a warning amount of 1000 a ship or base is low below 1000, and fighters or drones below
    // 1000 / 10 = 100, so 100 itself is not low. The division drops the remainder: a setting of 9
    // gives 0, and fighters or drones are then not marked low at all, since supply is above 0
    // here.
    bool const low = fighting ? vehicle.count > 0 && vehicle.supply < warning / 10 : vehicle.supply < warning;
    if (low) add(icons, status_icon::kLowSupply);
}

// Looks in the vehicle's own sector, first for a colony of the same owner with the repair ability,
// then for such a vehicle. The vehicle asked about is not left out of the second search, so its
// own repair ability counts too.
[[nodiscard]] bool repairsAtHand(game::Rules const& rules, game::GameState const& state,
                                 game::Vehicle const& vehicle) {
    bool const colonyRepairs = anyPlanetAt(state, vehicle.location, [&](game::ObjectId planet) {
        game::Colony const* const colony = colonyAt(state, planet);
        return colony != nullptr && colony->owner == vehicle.owner &&
               game::planetAbilitiesHold(rules, state, *colony, AbilityType::ComponentRepair);
    });
    if (colonyRepairs) return true;
    return std::any_of(state.vehicles.begin(), state.vehicles.end(), [&](game::Vehicle const& other) {
        return other.owner == vehicle.owner && other.location == vehicle.location &&
               rules.vehicleAbilitiesHold(state, other, AbilityType::ComponentRepair);
    });
}

// Lets one miner per location carry the mark, the living one with the lowest id, and only where
// some planet or asteroid field has no colony. With miners 4 and 9 in one sector, asking about 9
// meets 4 and gives false, while asking about 4 stops at 4 and gives true. Owners are not
// compared.
[[nodiscard]] bool firstMinerHere(game::Rules const& rules, game::GameState const& state,
                                  game::Vehicle const& vehicle) {
    bool const open =
        anyPlanetAt(state, vehicle.location, [&](game::ObjectId planet) { return colonyAt(state, planet) == nullptr; });
    if (!open) return false;
    for (game::Vehicle const& other : state.vehicles) {
        // Ending the walk here relies on state.vehicles being in rising id order; in another order
        // a lower id further on would be missed.
        if (other.id.value >= vehicle.id.value) break;
        if (other.isAlive() && other.location == vehicle.location && isRemoteMiner(rules, state, other)) return false;
    }
    return true;
}

}  // namespace

bool isRemoteMiner(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle) {
    return std::any_of(game::kRemoteMiningKinds.begin(), game::kRemoteMiningKinds.end(), [&](AbilityType kind) {
        return rules.vehicleAbilitiesHold(state, vehicle, kind);
    });
}

void cargoStatusIcons(game::Rules const& rules, game::GameState const& state, game::Cargo const& cargo,
                      StatusIcons& icons) {
    static constexpr std::array<std::pair<VehicleType, std::uint32_t>, 6> kCarried = {{
        {VehicleType::Troop, status_icon::kTroops},
        {VehicleType::Fighter, status_icon::kFighters},
        {VehicleType::Mine, status_icon::kMines},
        {VehicleType::Satellite, status_icon::kSatellites},
        {VehicleType::WeaponPlatform, status_icon::kPlatforms},
        {VehicleType::Drone, status_icon::kDrones},
    }};
    // The table is the outer loop so that the marks come in its order, however the stacks are
    // ordered: a hold with mines listed before troops still shows troops first.
    for (auto const& [carriedType, icon] : kCarried) {
        // A structured binding cannot be captured by every compiler we build with.
        VehicleType const type = carriedType;
        bool const carried = std::any_of(cargo.units.begin(), cargo.units.end(), [&](game::UnitStack const& stack) {
            // An empty stack, or a design index outside the state's table, counts as carrying
            // nothing.
            if (stack.count <= 0 || stack.design < 0 || static_cast<std::size_t>(stack.design) >= state.designs.size())
                return false;
            // A negative hull would become a very large number in this cast, so the one upper
            // bound below rejects it as well.
            auto const hull = static_cast<std::size_t>(state.designs[static_cast<std::size_t>(stack.design)].hull);
            return hull < rules.vehicleSizes.size() && rules.vehicleSizes[hull].vehicleType == type;
        });
        if (carried) add(icons, icon);
    }
    // The groups are summed into one total, so several of them still give a single mark. The
    // saturating sum keeps huge amounts from wrapping to a negative total, which would hide it.
    std::int64_t people = 0;
    for (game::PopulationGroup const& group : cargo.population) people = game::saturatingAdd(people, group.amount);
    if (people > 0) add(icons, status_icon::kPopulation);
}

StatusIcons vehicleStatusIcons(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle) {
    StatusIcons icons;
    VehicleType const type = rules.vehicleType(state, vehicle);
    // Both flags come from the one status field, so a vehicle is never mothballed and cloaked at
    // once.
    bool const mothballed = vehicle.status == game::kVehicleMothballed;
    bool const cloaked = vehicle.status == game::kVehicleCloaked;
    if (!mothballed) supplyIcon(rules, vehicle, type, icons);
    if (std::any_of(vehicle.component_damage.begin(), vehicle.component_damage.end(),
                    [](std::int32_t damage) { return damage > 0; })) {
        add(icons, status_icon::kDamaged);
        // Asked only for a damaged vehicle, since it may walk the system's objects and then the
        // state's vehicles.
        if (repairsAtHand(rules, state, vehicle)) add(icons, status_icon::kRepairsHere);
    }
    // Only the order at the front counts; a sentry order further back gives no mark yet.
    if (!vehicle.orders.empty() && vehicle.orders.front().kind == kSentryOrder) add(icons, status_icon::kSentry);
    if (cloaked) add(icons, status_icon::kCloaked);
    bool const yard = rules.hasSpaceYard(state, vehicle);
    // A yard's mark stands in for the repair mark. A cloaked vehicle with a yard falls to the
    // second test instead, so it can still show repairs.
    if (yard && !cloaked) {
        add(icons, status_icon::kSpaceYard);
    } else if (rules.vehicleAbilitiesHold(state, vehicle, AbilityType::ComponentRepair)) {
        add(icons, status_icon::kRepairs);
    }
    if (vehicle.repeat_orders != 0) add(icons, status_icon::kRepeats);
    if (vehicle.minister != 0) add(icons, status_icon::kMinister);
    if (mothballed) {
        add(icons, status_icon::kMothballed);
    } else if (!cloaked && yard && !vehicle.queue.items.empty()) {
        add(icons, status_icon::kBuilding);
    }
    cargoStatusIcons(rules, state, vehicle.cargo, icons);
    // firstMinerHere does not test whether the vehicle itself mines, so isRemoteMiner has to be
    // asked first.
    if (isRemoteMiner(rules, state, vehicle) && firstMinerHere(rules, state, vehicle))
        add(icons, status_icon::kRemoteMining);
    return icons;
}

StatusIcons colonyStatusIcons(game::Rules const& rules, game::GameState const& state, game::Colony const& colony,
                              bool spaceport) {
    StatusIcons icons;
    std::vector<game::ParsedAbility> const planet = rules.planetAbilities(state, colony);
    bool const builds = rules.colonyCanBuild(colony);
    // Cloaking hides nothing here: unlike a vehicle, a cloaked colony keeps its yard and building
    // marks.
    if (colony.cloaked != 0) add(icons, status_icon::kCloaked);
    if (builds) add(icons, status_icon::kSpaceYard);
    if (colony.minister != 0) add(icons, status_icon::kMinister);
    if (!colony.queue.items.empty()) add(icons, status_icon::kBuilding);
    if (hasRuins(planet)) add(icons, status_icon::kRuins);
    if (!state.breathable(colony)) add(icons, status_icon::kUnbreathable);
    // A colony that can build shows the yard mark alone, even when its planet also has the repair
    // ability.
    if (!builds && game::hasAbility(planet, AbilityType::ComponentRepair)) add(icons, status_icon::kRepairs);
    cargoStatusIcons(rules, state, colony.cargo, icons);
    if (!spaceport) add(icons, status_icon::kNoSpaceport);
    return icons;
}

StatusIcons planetStatusIcons(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                              std::int32_t object) {
    game::Colony const* const colony = colonyAt(state, game::ObjectId{object});
    // Passing true for the spaceport means that this way never gives the no-spaceport mark; a
    // caller who needs it calls colonyStatusIcons directly.
    if (colony != nullptr && colony->owner == empire) return colonyStatusIcons(rules, state, *colony, true);
    StatusIcons icons;
    game::Object const* const found = object < 0 ? nullptr : state.findObject(game::ObjectId{object});
    if (found != nullptr && hasRuins(game::parseAbilities(found->abilities))) add(icons, status_icon::kRuins);
    return icons;
}

StatusIcons fleetStatusIcons(game::GameState const& state, game::Fleet const& fleet) {
    StatusIcons icons;
    if (fleet.minister != 0) add(icons, status_icon::kMinister);
    // One cloaked member is enough to mark the fleet. Members the state cannot find, or that
    // belong to another owner, are passed over.
    for (game::VehicleId const member : fleet.members) {
        game::Vehicle const* const vehicle = state.findVehicle(member);
        if (vehicle != nullptr && vehicle->owner == fleet.owner && vehicle->status == game::kVehicleCloaked) {
            add(icons, status_icon::kCloaked);
            break;
        }
    }
    return icons;
}

}  // namespace vastrel::client::classic
