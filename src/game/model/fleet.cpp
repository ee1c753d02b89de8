/*
 * Links vehicle and fleet both ways, without checking whether either already lists the other.
 */
#include "game/model/fleet.h"

#include "game/model/vehicle.h"

namespace vastrel::game {

void Fleet::add(Vehicle& vehicle) {
    members.push_back(vehicle.id);
    vehicle.fleet = id;
    vehicle.orders.clear();
    vehicle.repeat_orders = 0;
}

}  // namespace vastrel::game
