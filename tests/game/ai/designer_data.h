#pragma once
// A data set to design with: a hull for every built-in design template (a
// plain warship and a larger one, hulls that demand bays, colony modules or
// cargo, a station and the five unit hulls) and a part for every ability
// those templates ask for, weapons of the built-in weapon families among
// them. Nothing needs research, so any empire can use every part. The design
// tests build their rules from it alone; the benchmark appends it to the
// large game's data set.

#include "ruleset/ruleset.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::testing {

enum DesignerHull : std::uint32_t {
    kWarship,        // Ship 200 kT: bridge, life support, crew, 4 engines
    kBigWarship,     // Ship 400 kT, 6 engines
    kCarrierHull,    // Ship 300 kT, 30 % fighter bays
    kColonyHull,     // Ship 200 kT, 20 % colony modules
    kFreighterHull,  // Ship 300 kT, 40 % cargo
    kStation,        // Base 500 kT: bridge, life support, crew, no engines
    kFighterHull,    // Fighter 20 kT, 2 engines
    kSatelliteHull,  // Satellite 50 kT
    kMineHull,       // Mine 10 kT
    kTroopHull,      // Troop 20 kT
    kPlatformHull,   // Weapon Platform 100 kT
    kDesignerHulls,
};

enum DesignerPart : std::uint32_t {
    kBridge,       // 10 kT each unless told
    kLifeSupport,
    kQuarters,
    kEngine,       // movement 1
    kLaser,        // 20 kT, family 200
    kMissile,      // 20 kT, family 201
    kFighterGun,   // 5 kT, family 204
    kWarhead,      // 5 kT, family 205
    kTroopGun,     // 5 kT, family 206
    kSatelliteGun, // family 207
    kShield,       // shields 10
    kArmour,       // armour 20
    kSupplyPod,    // supply 200
    kCargoHold,    // 20 kT, cargo 100
    kRockPod,      // 40 kT
    kIcePod,
    kGasPod,
    kFighterBay,
    kMinePod,      // 20 kT
    kSatelliteBay, // 20 kT
    kSweeper,      // 20 kT
    kYard,         // 50 kT
    kDesignerParts,
};

// Where the designer's records start in a data set it was appended to.
struct DesignerOffsets {
    std::uint32_t hull = 0;
    std::uint32_t part = 0;
};

inline constexpr std::uint16_t kShipBit = 1U << 0;
inline constexpr std::uint16_t kBaseBit = 1U << 1;
inline constexpr std::uint16_t kFighterBit = 1U << 2;
inline constexpr std::uint16_t kSatelliteBit = 1U << 3;
inline constexpr std::uint16_t kMineBit = 1U << 4;
inline constexpr std::uint16_t kTroopBit = 1U << 5;
inline constexpr std::uint16_t kDroneBit = 1U << 6;
inline constexpr std::uint16_t kPlatformBit = 1U << 7;

inline DesignerOffsets appendDesignerData(ruleset::Ruleset& ruleset) {
    DesignerOffsets const offsets{static_cast<std::uint32_t>(ruleset.vehicleSizes.size()),
                                  static_cast<std::uint32_t>(ruleset.components.size())};
    auto const hull = [&](std::string name, VehicleType type, std::int32_t tonnage, bool crewed, std::int32_t engines) {
        Hull made;
        made.name = std::move(name);
        made.vehicleType = type;
        made.tonnage = tonnage;
        made.mustHaveBridge = crewed;
        made.minLifeSupport = crewed ? 1 : 0;
        made.minCrewQuarters = crewed ? 1 : 0;
        made.usesEngines = engines > 0;
        made.maxEngines = engines;
        made.enginesPerMove = 1;
        ruleset.vehicleSizes.push_back(std::move(made));
        return &ruleset.vehicleSizes.back();
    };
    hull("Warship", VehicleType::Ship, 200, true, 4);
    hull("Big Warship", VehicleType::Ship, 400, true, 6);
    hull("Carrier Hull", VehicleType::Ship, 300, true, 4)->pctFighterBays = 30;
    hull("Colony Hull", VehicleType::Ship, 200, true, 4)->pctColonyModules = 20;
    hull("Freighter Hull", VehicleType::Ship, 300, true, 4)->pctCargo = 40;
    hull("Station", VehicleType::Base, 500, true, 0);
    hull("Fighter Hull", VehicleType::Fighter, 20, false, 2);
    hull("Satellite Hull", VehicleType::Satellite, 50, false, 0);
    hull("Mine Hull", VehicleType::Mine, 10, false, 0);
    hull("Troop Hull", VehicleType::Troop, 20, false, 0);
    hull("Platform Hull", VehicleType::WeaponPlatform, 100, false, 0);

    auto const part = [&](std::string name, std::uint16_t types, std::int32_t tonnage, std::string ability,
                          std::string value1, std::string value2 = "0") {
        Component made;
        made.name = std::move(name);
        made.vehicleTypes = types;
        made.tonnage = tonnage;
        made.structure = 10;
        made.costMinerals = 10;
        if (!ability.empty())
            made.abilities.push_back(Ability{std::move(ability), {}, std::move(value1), std::move(value2)});
        ruleset.components.push_back(std::move(made));
        return &ruleset.components.back();
    };
    auto const weapon = [&](std::string name, std::uint16_t types, std::int32_t tonnage, std::int32_t family) {
        Component* const made = part(std::move(name), types, tonnage, "", "");
        made->weapon.type = family == 205 ? WeaponType::Warhead : WeaponType::DirectFire;
        made->weapon.family = family;
        made->weapon.damageAtRange = {10, 10, 5};
    };
    std::uint16_t const crewed = kShipBit | kBaseBit;
    std::uint16_t const armed = kShipBit | kBaseBit | kSatelliteBit | kPlatformBit;
    part("Bridge", crewed, 10, "Ship Bridge", "1");
    part("Life Support", crewed, 10, "Ship Life Support", "1");
    part("Quarters", crewed, 10, "Ship Crew Quarters", "1");
    part("Engine", kShipBit | kFighterBit | kDroneBit, 10, "Standard Ship Movement", "1");
    weapon("Laser", armed, 20, 200);
    weapon("Missile", armed, 20, 201);
    weapon("Fighter Gun", kFighterBit, 5, 204);
    weapon("Warhead", kMineBit, 5, 205);
    weapon("Troop Gun", kTroopBit, 5, 206);
    weapon("Satellite Gun", kSatelliteBit, 10, 207);
    part("Shield", armed, 10, "Shield Generation", "10");
    part("Armour", armed | kTroopBit, 10, "Armor", "20");
    part("Supply Pod", crewed, 10, "Supply Storage", "200");
    part("Cargo Hold", crewed, 20, "Cargo Storage", "100");
    part("Rock Pod", kShipBit, 40, "Colonize Planet - Rock", "1");
    part("Ice Pod", kShipBit, 40, "Colonize Planet - Ice", "1");
    part("Gas Pod", kShipBit, 40, "Colonize Planet - Gas", "1");
    part("Fighter Bay", crewed, 10, "Launch/Recover Fighters", "2");
    part("Mine Pod", kShipBit, 20, "Lay Mines", "5");
    part("Satellite Bay", kShipBit, 20, "Launch/Recover Satellites", "2");
    part("Sweeper", kShipBit, 20, "Mine Sweeping", "10");
    part("Yard", crewed, 50, "Space Yard", "1", "10");
    return offsets;
}

}  // namespace vastrel::game::testing
