// Fleets: their members, leader and orders, and how they are tidied when
// members go.

#include "game/model/fleet_presence.h"
#include "game/model/game_state.h"
#include "game/model/member_lookup.h"
#include "game/model/slot_order.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace vastrel::game {
namespace {

// Whether tidyFleets would change the fleet: a member that is gone or no
// longer in it, a chosen leader it no longer lists, or nobody present. Most
// fleets need nothing, and this look writes nothing.
bool needsTidy(MemberLookup& members, Fleet const& fleet) {
    // Up to the first member present, each is asked both; after it, only
    // whether it is in the fleet.
    auto member = fleet.members.begin();
    auto const end = fleet.members.end();
    Vehicle const* vehicle = nullptr;
    for (;; ++member) {
        if (member == end) return true;  // nobody present
        vehicle = members.find(*member);
        if (!isFleetMember(vehicle, fleet)) return true;
        if (vehicle->location == fleet.location) break;
    }
    // While the members stand one after another in the list, each is the
    // record after the last; from the first that does not, the look-up's.
    for (++member; member != end; ++member) {
        Vehicle const* const next = members.next(*member, vehicle);
        if (next == nullptr) break;
        if (!isFleetMember(next, fleet)) return true;
        vehicle = next;
    }
    for (; member != end; ++member) {
        if (!isFleetMember(members.find(*member), fleet)) return true;
    }
    return fleet.chosen_leader.isSome() &&
           std::find(fleet.members.begin(), fleet.members.end(), fleet.chosen_leader) == fleet.members.end();
}

void leaveWithoutOrders(Vehicle& vehicle) noexcept {
    vehicle.fleet = FleetId::none();
    vehicle.orders.clear();
    vehicle.repeat_orders = 0;
}

}  // namespace

std::vector<VehicleId> GameState::fleetMembers(Fleet const& fleet) const {
    std::vector<VehicleId> present;
    present.reserve(fleet.members.size());
    for (VehicleId const member : fleet.members) {
        if (isPresentIn(findVehicle(member), fleet)) {
            present.push_back(member);
        }
    }
    return present;
}

bool GameState::isPresentFleetMember(Vehicle const& vehicle) const {
    if (vehicle.fleet.isNone() || vehicle.count <= 0) {
        return false;
    }
    Fleet const* owner = fleet(vehicle.fleet);
    return owner != nullptr && vehicle.location == owner->location &&
           std::find(owner->members.begin(), owner->members.end(), vehicle.id) != owner->members.end();
}

Vehicle const* GameState::fleetLeader(Fleet const& fleet) const {
    // The player's choice stands even while the leader is away from the fleet.
    if (Vehicle const* chosen = findVehicle(fleet.chosen_leader); isFleetMember(chosen, fleet)) {
        return chosen;
    }
    Vehicle const* leader = nullptr;
    for (VehicleId const member : fleet.members) {
        Vehicle const* vehicle = findVehicle(member);
        if (isFleetMember(vehicle, fleet) && (leader == nullptr || lowerSlotThenId(*vehicle, *leader))) {
            leader = vehicle;
        }
    }
    return leader;
}

Vehicle const* GameState::fleetOrderHolder(Fleet const& fleet) const {
    Vehicle const* holder = nullptr;
    for (VehicleId const member : fleet.members) {
        Vehicle const* vehicle = findVehicle(member);
        if (isPresentIn(vehicle, fleet) && !vehicle->orders.empty() &&
            (holder == nullptr || lowerSlotThenId(*vehicle, *holder))) {
            holder = vehicle;
        }
    }
    return holder;
}

OrderList GameState::fleetOrders(Fleet const& fleet) const {
    Vehicle const* holder = fleetOrderHolder(fleet);
    return holder != nullptr ? holder->orders : OrderList{};
}

bool GameState::fleetRepeatsOrders(Fleet const& fleet) const {
    Vehicle const* follow = fleetOrderHolder(fleet);
    if (follow == nullptr) {
        for (VehicleId const member : fleet.members) {
            Vehicle const* vehicle = findVehicle(member);
            if (isPresentIn(vehicle, fleet) && (follow == nullptr || lowerSlotThenId(*vehicle, *follow))) {
                follow = vehicle;
            }
        }
    }
    return follow != nullptr && follow->repeat_orders != 0;
}

std::vector<VehicleId> GameState::withFleetMates(EmpireId empire, std::vector<VehicleId> const& ids) const {
    std::vector<VehicleId> result;
    std::unordered_set<VehicleId> taken;
    auto const take = [&](VehicleId id) {
        if (taken.insert(id).second) {
            result.push_back(id);
        }
    };
    for (VehicleId const id : ids) {
        Vehicle const* vehicle = findVehicle(id);
        if (vehicle == nullptr || vehicle->count <= 0 || vehicle->owner != empire) {
            continue;
        }
        Fleet const* own = vehicle->fleet.isNone() ? nullptr : fleet(vehicle->fleet);
        if (own == nullptr) {
            take(id);
            continue;
        }
        for (VehicleId const mate : fleetMembers(*own)) {
            take(mate);
        }
    }
    return result;
}

void GameState::leaveFleet(Vehicle& vehicle) {
    leaveWithoutOrders(vehicle);
    tidyFleets(true);
}

void GameState::moveFleetWith(Vehicle const& vehicle) {
    if (vehicle.fleet.isNone()) {
        return;
    }
    if (Fleet* own = fleet(vehicle.fleet)) {
        own->location = vehicle.location;
    }
}

void GameState::tidyFleets(bool keepEmptyFleets) {
    std::vector<FleetId> marked;
    MemberLookup lookup(*this);
    for (Fleet& each : fleets) {
        if (each.members.empty()) {
            if (!keepEmptyFleets) {
                marked.push_back(each.id);
            }
            continue;
        }
        if (!needsTidy(lookup, each)) continue;
        // One look at each member: whether it stays, and whether it stands
        // where its fleet is.
        bool anyPresent = false;
        std::erase_if(each.members, [&](VehicleId member) {
            Vehicle const* const vehicle = lookup.find(member);
            if (!isFleetMember(vehicle, each)) return true;
            anyPresent = anyPresent || isPresentIn(vehicle, each);
            return false;
        });
        if (each.chosen_leader.isSome() &&
            std::find(each.members.begin(), each.members.end(), each.chosen_leader) == each.members.end()) {
            each.chosen_leader = VehicleId::none();
        }
        if (!anyPresent) {
            marked.push_back(each.id);
        }
    }
    for (FleetId const id : marked) {
        disbandFleet(id);
    }
}

void GameState::disbandFleet(FleetId id) {
    Fleet* gone = fleet(id);
    if (gone == nullptr) {
        return;
    }
    for (VehicleId const member : gone->members) {
        Vehicle* vehicle = findVehicle(member);
        if (vehicle != nullptr && vehicle->fleet == id) {
            leaveWithoutOrders(*vehicle);
        }
    }
    fleets.erase(fleets.begin() + (gone - fleets.data()));
}

void GameState::removeDestroyedVehicles() {
    std::erase_if(vehicles, [](Vehicle const& vehicle) { return vehicle.count <= 0; });
    tidyFleets(true);
}

}  // namespace vastrel::game
