#pragma once
// What the client's interface shows at the moment a condition is tested, as
// its windows publish it. The default value stands for no interface at all,
// which is what the rules engine tests scenario objectives with.

#include "game/model/ids.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::learn {

struct UiFacts {
    std::vector<std::string> openWindows;     // window ids
    std::vector<std::string> selectionKinds;  // of what the main window has selected
    game::VehicleId selectedVehicle;
    std::uint64_t selectionSerial = 0;  // grows with every selection in the main window
    std::vector<std::string> tabs;      // "<window>:<tab>" of every open window
    std::string picking;                // the order pick the main window waits for
    bool movementLines = false;
    std::string draftMessageType;  // of the message being written in Communicate
    std::string draftTreaty;
    // The design facts count only while a Create Design window is open.
    std::uint64_t designComponents = 0;
    bool designWindowOpen = false;
    bool designHullChosen = false;
    std::string designTypeChosen;
    bool designNamed = false;  // a name no other design has
    std::string designVehicle;  // a vehicle type slug
    std::uint64_t simulatorOwners = 0;
    std::uint64_t simulatorItems = 0;
    std::string simulatorOwner;  // "race-1" to "race-10"
    bool battleBegun = false;
    std::vector<std::string> battleOrders;  // tactical order kinds, oldest first
    std::int64_t battleTurn = 0;

    friend bool operator==(UiFacts const&, UiFacts const&) = default;
};

}  // namespace vastrel::learn
