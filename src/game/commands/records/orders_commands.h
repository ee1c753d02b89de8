#pragma once
// Commands that give orders and form fleets. Field order is the order of the
// binary command layout; defaults are what a reader starts each command from.

#include "game/commands/records/fields.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/orders.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game::cmd {

// Replaces the orders of a vehicle, a fleet or a colony; planet wins when set.
struct SetOrders {
    VehicleId vehicle;
    FleetId fleet;
    std::vector<Order> orders;
    bool repeat = false;
    ObjectId planet;
    // With vehicle: only that vehicle's own list, even inside a fleet.
    bool own_list = false;
    // Turn-based games: keep the list until the next order given without it.
    bool hold = false;

    friend bool operator==(SetOrders const&, SetOrders const&) = default;
};

// Members in leading order; location only matters for an empty fleet; an
// empty name asks for the empire's next default fleet name.
struct CreateFleet {
    std::string name;
    std::vector<VehicleId> members;
    Location location;

    friend bool operator==(CreateFleet const&, CreateFleet const&) = default;
};

struct JoinFleet {
    FleetId fleet;
    VehicleId vehicle;

    friend bool operator==(JoinFleet const&, JoinFleet const&) = default;
};

struct LeaveFleet {
    VehicleId vehicle;

    friend bool operator==(LeaveFleet const&, LeaveFleet const&) = default;
};

struct DisbandFleet {
    FleetId fleet;

    friend bool operator==(DisbandFleet const&, DisbandFleet const&) = default;
};

struct SetFleetOptions {
    FleetId fleet;
    std::uint32_t formation = 0;  // data-set formation
    std::uint32_t strategy = 0;   // position in the empire's strategies

    friend bool operator==(SetFleetOptions const&, SetFleetOptions const&) = default;
};

// The combat strategy of every vehicle of a design.
struct SetVehicleStrategy {
    std::uint32_t design = kNoIndex;
    std::uint32_t strategy = 0;

    friend bool operator==(SetVehicleStrategy const&, SetVehicleStrategy const&) = default;
};

// The answer to whether a group that stopped before a sector with enemies
// goes on (turn-based games).
struct EnterSector {
    VehicleId vehicle;
    FleetId fleet;
    Location where;  // the sector the question was about
    bool enter = true;
    std::vector<VehicleId> tagged;  // a tagged group, in tag order

    friend bool operator==(EnterSector const&, EnterSector const&) = default;
};

// Adds orders to several tagged vehicles.
struct OrderTagged {
    std::vector<VehicleId> vehicles;  // in the order tagged
    std::vector<Order> orders;
    bool repeat = false;
    bool toggle_repeat = false;
    bool hold = false;

    friend bool operator==(OrderTagged const&, OrderTagged const&) = default;
};

struct SetFleetLeader {
    FleetId fleet;
    VehicleId vehicle;

    friend bool operator==(SetFleetLeader const&, SetFleetLeader const&) = default;
};

}  // namespace vastrel::game::cmd
