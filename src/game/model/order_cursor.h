#pragma once
// Where a vehicle or fleet will stand after the orders walked so far, and
// what it carries: the expansion of goal orders reads it to place each Move
// To, and writes it as it appends orders.

#include "game/model/ids.h"
#include "game/model/location.h"

#include <vector>

namespace vastrel::game {

struct OrderCursor {
    EmpireId owner;
    std::vector<VehicleId> vehicles;
    VehicleId lead;  // the member whose properties count for the group
    Location location;
    bool carriesColonists = false;
    Location origin;  // where the group starts
    bool originCarriesColonists = false;

    friend bool operator==(OrderCursor const&, OrderCursor const&) = default;
};

}  // namespace vastrel::game
