#pragma once
// Commands on single vehicles and their cargo: names, the Scrap window's
// actions, minister control, cloaking and units launched or recovered at once.

#include "game/model/cargo.h"
#include "game/commands/records/fields.h"
#include "game/model/ids.h"
#include "game/model/location.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game::cmd {

// Renames the first of the four targets that is given.
struct Rename {
    VehicleId vehicle;
    FleetId fleet;
    std::uint32_t design = kNoIndex;
    ObjectId planet;
    std::string name;

    friend bool operator==(Rename const&, Rename const&) = default;
};

// A vehicle (after first moving to move_first when its system is set), or,
// with no vehicle, one facility of a colony.
struct Scrap {
    VehicleId vehicle;
    ObjectId facility_planet;
    std::int32_t facility_slot = -1;
    Location move_first;
    // The empire-wide scrapping of whole facility types: the refund is the
    // data set's setting alone.
    bool type_wide = false;

    friend bool operator==(Scrap const&, Scrap const&) = default;
};

struct Mothball {
    VehicleId vehicle;
    bool mothball = true;  // false brings the vehicle back into service

    friend bool operator==(Mothball const&, Mothball const&) = default;
};

// empire_wide wins, then fleet, then vehicle, then planet.
struct SetMinister {
    VehicleId vehicle;
    ObjectId planet;
    bool empire_wide = false;
    bool on = true;
    FleetId fleet;

    friend bool operator==(SetMinister const&, SetMinister const&) = default;
};

// move_first with no system: at once (the Scrap window); with one, the yard.
struct Retrofit {
    VehicleId vehicle;
    std::uint32_t design = kNoIndex;
    Location move_first;

    friend bool operator==(Retrofit const&, Retrofit const&) = default;
};

// A human opened a foreign vehicle's report: its designs become known.
struct OpenVehicleReport {
    VehicleId vehicle;

    friend bool operator==(OpenVehicleReport const&, OpenVehicleReport const&) = default;
};

// Throws cargo of a vehicle, or of the colony on planet, away.
struct JettisonCargo {
    VehicleId vehicle;
    ObjectId planet;
    PopulationGroups population;
    UnitStacks units;

    friend bool operator==(JettisonCargo const&, JettisonCargo const&) = default;
};

// Deconstruct & Analyze.
struct Analyze {
    VehicleId vehicle;

    friend bool operator==(Analyze const&, Analyze const&) = default;
};

struct SelfDestruct {
    VehicleId vehicle;

    friend bool operator==(SelfDestruct const&, SelfDestruct const&) = default;
};

// The empire's armed ships destroy one of its own vehicles.
struct FireOn {
    VehicleId vehicle;

    friend bool operator==(FireOn const&, FireOn const&) = default;
};

struct CloakVehicles {
    std::vector<VehicleId> vehicles;
    FleetId fleet;
    bool cloak = true;

    friend bool operator==(CloakVehicles const&, CloakVehicles const&) = default;
};

// Turn-based games: launches units from a vehicle or colony at once.
struct LaunchUnitsNow {
    VehicleId vehicle;
    ObjectId planet;
    std::uint32_t design = kNoIndex;
    std::int32_t amount = -1;  // -1: as many as may be launched

    friend bool operator==(LaunchUnitsNow const&, LaunchUnitsNow const&) = default;
};

// Turn-based games: takes units of a unit group aboard at once.
struct RecoverUnitsNow {
    VehicleId vehicle;
    ObjectId planet;
    VehicleId group;
    std::uint32_t design = kNoIndex;  // none: every design
    std::int32_t amount = -1;         // -1: as many as fit

    friend bool operator==(RecoverUnitsNow const&, RecoverUnitsNow const&) = default;
};

}  // namespace vastrel::game::cmd
