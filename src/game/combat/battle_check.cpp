// The battle check of a location and the parties of its battle.

#include "game/combat/battle_check.h"

#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <fmt/format.h>

#include <algorithm>

namespace vastrel::game::combat {
namespace {

// Decides whether the parties in a sector fight, and lists them. contentsAt gathers the vehicles
// and colonies once, and Sight answers from that collection who sees a hostile party.
// battleHappens then asks either each owner present or, when movers are named, the side that can
// start the fight. partiesAt gathers its owners first, lets battleHappens decide if asked to, and
// fills the lists only after that. The collected pointers lead into the game state, which must not
// change while they are in use.
bool isPlanetKind(std::uint8_t kind) noexcept { return kind == kObjectPlanet || kind == kObjectAsteroidField; }

// The living, owned vehicles and the owned colonies of one sector.
struct Contents {
    std::vector<Vehicle const*> vehicles;  // in the state's order
    std::vector<Colony const*> colonies;   // in the order of planetsAt
    std::vector<ObjectId> planets;         // the colonies' planets, alike
};

Contents contentsAt(GameState const& state, Location location) {
    Contents here;
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.location == location && vehicle.count > 0 && vehicle.owner.isSome())
            here.vehicles.push_back(&vehicle);
    }
    // Colonies and planets are pushed together, so one index names both; seesColony relies on it.
    // A colony without an owner is left out, and its planet later counts as free.
    for (ObjectId const planet : state.planetsAt(location)) {
        Colony const* const colony = state.findColony(planet);
        if (colony == nullptr || colony->owner.isNone()) continue;
        here.colonies.push_back(colony);
        here.planets.push_back(planet);
    }
    return here;
}

// Holds references only: the Contents, rules and state must outlive it.
class Sight {
public:
    Sight(Rules const& rules, GameState const& state, Contents const& here)
        : rules_(rules), state_(state), here_(here) {}

    // Hostility is read in one direction, from the viewer toward the owner, so one empire may see
    // an enemy in another that does not see one in it.
    bool seesVehicle(EmpireId empire, Vehicle const& vehicle) const {
        return vehicle.owner != empire && state_.hostile(empire, vehicle.owner) &&
               rules_.detectsVehicle(state_, empire, vehicle.id);
    }
    bool seesColony(EmpireId empire, std::size_t index) const {
        EmpireId const owner = here_.colonies[index]->owner;
        return owner != empire && state_.hostile(empire, owner) &&
               rules_.detectsColony(state_, empire, here_.planets[index]);
    }
    // A hostile vehicle (Mines only when `mines`), then a hostile colony.
    bool seesEnemy(EmpireId empire, bool mines) const {
        for (Vehicle const* const vehicle : here_.vehicles) {
            if (!mines && isMine(*vehicle)) continue;
            if (seesVehicle(empire, *vehicle)) return true;
        }
        for (std::size_t i = 0; i < here_.colonies.size(); ++i) {
            if (seesColony(empire, i)) return true;
        }
        return false;
    }
    bool isMine(Vehicle const& vehicle) const { return rules_.vehicleType(state_, vehicle) == VehicleType::Mine; }

private:
    Rules const& rules_;
    GameState const& state_;
    Contents const& here_;
};

void addOnce(std::vector<EmpireId>& list, EmpireId empire) {
    if (std::find(list.begin(), list.end(), empire) == list.end()) list.push_back(empire);
}

// Only owners of uncloaked vehicles other than mines are asked. A colony alone starts nothing,
// though it can be the enemy that a visitor sees. Mines do not count as enemies here either, since
// seesEnemy is called with false.
bool wholeSectorFights(Contents const& here, Sight const& sight) {
    std::vector<EmpireId> owners;
    for (Vehicle const* const vehicle : here.vehicles) {
        if (vehicle->status != kVehicleCloaked && !sight.isMine(*vehicle)) addOnce(owners, vehicle->owner);
    }
    return std::any_of(owners.begin(), owners.end(), [&](EmpireId owner) { return sight.seesEnemy(owner, false); });
}

bool moversFight(GameState const& state, Location location, Contents const& here, Sight const& sight,
                 BattleCheck const& movers) {
    std::vector<Vehicle const*> moving;
    // The ids are checked again against the state: a mover that is gone, has left the location or
    // has no units left drops out. If none remains there is no battle, and the whole sector is not
    // asked instead.
    for (VehicleId const id : movers.moving) {
        Vehicle const* const vehicle = state.findVehicle(id);
        if (vehicle != nullptr && vehicle->location == location && vehicle->count > 0 && vehicle->owner.isSome())
            moving.push_back(vehicle);
    }
    if (moving.empty()) return false;
    // The first remaining mover's owner speaks for the whole group.
    EmpireId const mover = moving.front()->owner;
    bool const seen = std::any_of(moving.begin(), moving.end(),
                                  [](Vehicle const* vehicle) { return vehicle->status != kVehicleCloaked; });
    // One uncloaked mover is enough, even if the rest are cloaked. Hostile mines count as enemies
    // in this case, unlike in wholeSectorFights.
    if (seen) return sight.seesEnemy(mover, true);

    // Every mover is cloaked: the battle is the others' to start.
    std::vector<EmpireId> others;
    // Uncloaked mines are not skipped here, so their owner is among those asked.
    for (Vehicle const* const vehicle : here.vehicles) {
        if (vehicle->status != kVehicleCloaked && vehicle->owner != mover) addOnce(others, vehicle->owner);
    }
    for (Colony const* const colony : here.colonies) {
        if (colony->cloaked == 0 && colony->owner != mover) addOnce(others, colony->owner);
    }
    for (EmpireId const other : others) {
        // seesVehicle and seesColony test hostility too; asking first spares both walks for an
        // empire at peace with the mover.
        if (!state.hostile(other, mover)) continue;
        // Looks at everything the mover's owner has in the sector, not just the vehicles that
        // moved, so a detected vehicle that was already there also brings the battle.
        for (Vehicle const* const vehicle : here.vehicles) {
            if (vehicle->owner == mover && sight.seesVehicle(other, *vehicle)) return true;
        }
        for (std::size_t i = 0; i < here.colonies.size(); ++i) {
            if (here.colonies[i]->owner == mover && sight.seesColony(other, i)) return true;
        }
    }
    return false;
}

}  // namespace

// The system is tested before the contents are gathered, so an unknown one gives false whichever
// check would follow.
bool battleHappens(Rules const& rules, GameState const& state, Location location, BattleCheck const& movers) {
    if (state.findSystem(location.system) == nullptr) return false;
    Contents const here = contentsAt(state, location);
    Sight const sight(rules, state, here);
    return movers.moving.empty() ? wholeSectorFights(here, sight) : moversFight(state, location, here, sight, movers);
}

BattleParties partiesAt(Rules const& rules, GameState const& state, Location location, BattleCheck const& movers,
                        bool check) {
    BattleParties parties;
    System const* const system = state.findSystem(location.system);
    if (system == nullptr) return parties;
    Contents const here = contentsAt(state, location);
    std::vector<EmpireId> owners;
    std::vector<VehicleId> vehicles;
    for (Vehicle const* const vehicle : here.vehicles) {
        VehicleType const type = rules.vehicleType(state, *vehicle);
        // The skipped vehicles add no owner either. A sector with nothing but mines and no colony
        // ends with no owners and no battle, even when check is false.
        if (type == VehicleType::Mine || type == VehicleType::Troop || type == VehicleType::WeaponPlatform) continue;
        vehicles.push_back(vehicle->id);
        owners.push_back(vehicle->owner);
    }
    for (Colony const* const colony : here.colonies) owners.push_back(colony->owner);
    // std::unique removes only neighbouring duplicates, so the sort must come first: owners 3, 1,
    // 3 become 1, 3, 3 and then 1, 3.
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    if (owners.empty()) return parties;

    // Without check, a single owner is enough for true. battleHappens gathers the contents again
    // for itself and does not use the lists built above.
    parties.battle = !check || battleHappens(rules, state, location, movers);
    if (!parties.battle) return parties;
    parties.empires = std::move(owners);
    parties.vehicles = std::move(vehicles);
    parties.colonisedPlanets = here.planets;
    for (ObjectId const id : system->objects) {
        Object const* const object = state.findObject(id);
        if (object == nullptr || object->sector != location.sector) continue;
        // Keeps the two lists apart: a planet already in colonisedPlanets is not listed again
        // among the other objects. Objects of kinds not named below are left out.
        bool const colonised = std::find(here.planets.begin(), here.planets.end(), id) != here.planets.end();
        if (object->kind == kObjectStar || object->kind == kObjectWarpPoint || object->kind == kObjectComet ||
            (isPlanetKind(object->kind) && !colonised))
            parties.otherObjects.push_back(id);
    }
    return parties;
}

std::string locationText(GameState const& state, Location location) {
    System const* const system = state.findSystem(location.system);
    return fmt::format("{} ({}, {})", system != nullptr ? std::string_view(system->name) : std::string_view("?"),
                       int{location.sector.x}, int{location.sector.y});
}

}  // namespace vastrel::game::combat
