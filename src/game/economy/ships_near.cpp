// The ships and bases near a colony, counted anew or for one empire's
// colonies one system at a time.

#include "game/economy/ships_near.h"

#include "game/queries/system_vehicles.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

namespace vastrel::game {
namespace {

// These tests read only the vehicle itself, so they come before the dearer question of its type.
// Any status but normal drops the vehicle, and the owner must be set because hostility is asked
// about it next.
bool mayCount(Vehicle const& vehicle) noexcept {
    return vehicle.isAlive() && vehicle.status == kVehicleNormal && vehicle.owner != EmpireId::none();
}

}  // namespace

ShipCounts shipsNear(Rules const& rules, GameState const& state, SystemVehicles const& index, EmpireId empire,
                     Location const& place) {
    ShipCounts counts;
    // The visitor answers false for every vehicle, which keeps the walk going to the end; the
    // counts are its real result.
    anyVehicleIn(state, &index, place.system, [&](Vehicle const& vehicle) {
        if (!mayCount(vehicle) || !isShipOrBase(rules.vehicleType(state, vehicle))) return false;
        // The empire's own vehicles are settled first, so hostility is only asked between two
        // different empires.
        bool const ours = vehicle.owner == empire || !state.hostile(empire, vehicle.owner);
        bool const here = vehicle.location.sector == place.sector;
        (ours ? counts.oursInSystem : counts.enemiesInSystem) += 1;
        // Ships in the sector are counted in the system as well: two own ships, one of them in the
        // sector, give 2 for the system and 1 for the sector.
        if (here) (ours ? counts.oursInSector : counts.enemiesInSector) += 1;
        return false;
    });
    return counts;
}

// The tables take their sizes from the state as it is now and are not resized later. Rules, state
// and index are kept by reference, so all three must outlive the counter.
ShipsNear::ShipsNear(Rules const& rules, GameState const& state, SystemVehicles const& index, EmpireId empire)
    : rules_(rules), state_(state), index_(index), empire_(empire), systems_(state.galaxy.systems.size()),
      shipDesigns_(state.designs.size(), kUnknown), friends_(state.empires.size(), kUnknown) {}

// Each system's walk asks both of every vehicle there: a design or owner
// already asked about is answered inline, any other by the rules.
inline bool ShipsNear::counts(Vehicle const& vehicle) {
    // Checked anew for each vehicle, since life, status and owner differ between vehicles of one
    // design; only the design's kind is remembered.
    if (!mayCount(vehicle)) return false;
    // The kind of a vehicle is its design's hull's.
    if (vehicle.design >= 0 && static_cast<std::size_t>(vehicle.design) < shipDesigns_.size())
        if (std::int8_t const known = shipDesigns_[static_cast<std::size_t>(vehicle.design)]; known != kUnknown)
            return known == 1;
    return learnKind(vehicle);
}

bool ShipsNear::learnKind(Vehicle const& vehicle) {
    // A design index outside the table has no slot to remember an answer in, so the rules are
    // asked each time.
    if (vehicle.design < 0 || static_cast<std::size_t>(vehicle.design) >= shipDesigns_.size())
        return isShipOrBase(rules_.vehicleType(state_, vehicle));
    std::int8_t& known = shipDesigns_[static_cast<std::size_t>(vehicle.design)];
    known = isShipOrBase(rules_.vehicleType(state_, vehicle)) ? 1 : 0;
    return known == 1;
}

inline bool ShipsNear::ours(EmpireId owner) {
    // The empire itself never takes a slot in friends_; its own ships are answered here.
    if (owner == empire_) return true;
    if (owner.value >= 0 && static_cast<std::size_t>(owner.value) < friends_.size())
        if (std::int8_t const known = friends_[static_cast<std::size_t>(owner.value)]; known != kUnknown)
            return known == 1;
    return learnOwner(owner);
}

bool ShipsNear::learnOwner(EmpireId owner) {
    // As with designs, an owner outside the table is asked about at each meeting instead of being
    // remembered.
    if (owner.value < 0 || static_cast<std::size_t>(owner.value) >= friends_.size())
        return !state_.hostile(empire_, owner);
    std::int8_t& known = friends_[static_cast<std::size_t>(owner.value)];
    known = state_.hostile(empire_, owner) ? 0 : 1;
    return known == 1;
}

// Must run once per system: a second run would add to the totals again and append the ships a
// second time. at() guards this with the made flag.
void ShipsNear::gather(SystemShips& system, SystemId id) {
    system.made = true;
    // Each system is gathered once, so every run fits the vehicle list.
    if (ships_.capacity() == 0) ships_.reserve(state_.vehicles.size());
    // The run is half open. If ships_ already holds 7 and this system adds 3, first is 7 and end
    // is 10; a system without counting ships has first equal to end and is still marked as made.
    system.first = ships_.size();
    auto const take = [&](Vehicle const& vehicle) __attribute__((always_inline)) {
        if (!counts(vehicle)) return;
        bool const friendly = ours(vehicle.owner);
        ships_.push_back(Ship{vehicle.location.sector, friendly});
        (friendly ? system.ours : system.enemies) += 1;
    };
    // As anyVehicleIn walks them: the index's when it covers the system,
    // else every vehicle's in list order.
    if (index_.covers(state_, id)) {
        for (std::uint32_t const position : index_.positionsIn(id)) take(state_.vehicles[position]);
    } else {
        for (Vehicle const& vehicle : state_.vehicles)
            if (vehicle.location.system == id) take(vehicle);
    }
    system.end = ships_.size();
}

ShipCounts ShipsNear::at(Location const& place) {
    // A system outside the galaxy's list has no entry to fill, so it gets the plain walk, with
    // nothing remembered.
    if (place.system.value < 0 || static_cast<std::size_t>(place.system.value) >= systems_.size())
        return shipsNear(rules_, state_, index_, empire_, place);
    SystemShips& system = systems_[static_cast<std::size_t>(place.system.value)];
    if (!system.made) gather(system, place.system);
    ShipCounts counts;
    counts.oursInSystem = system.ours;
    counts.enemiesInSystem = system.enemies;
    // The system totals were summed by gather, so only the sector's share is counted here, over
    // this system's run and not all of ships_.
    for (std::size_t i = system.first; i < system.end; ++i) {
        if (ships_[i].sector != place.sector) continue;
        (ships_[i].ours ? counts.oursInSector : counts.enemiesInSector) += 1;
    }
    return counts;
}

}  // namespace vastrel::game
