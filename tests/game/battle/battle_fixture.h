#pragma once
// A small data set and game state for the battle engine: every hull kind
// that fights, the combat test components plus the abilities the battle
// reads, planetary facilities in families, one formation; a turn context
// and a battle over them, and builders of pieces.

#include "game/battle/battle.h"
#include "game/model/game_state.h"
#include "game/turn/turn_context.h"

#include "../combat/combat_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::battletest {

using combattest::hull;
using combattest::part;
using combattest::weapon;
using testing::ability;

enum Hulls : std::int32_t { kShip, kBase, kFighter, kSatellite, kDrone, kPlatform, kTroop, kBigShip, kMine };
enum Parts : std::int32_t {
    kPlate,       // 10, Armor
    kEngine,      // 10, Standard Ship Movement 1
    kGun,         // direct fire, 40 falling to 21
    kPointGun,    // point defense, 40 falling
    kShield,      // Shield Generation 25
    kComputer,    // Master Computer
    kTracking,    // Multiplex Tracking 3
    kThrusters,   // Combat Movement 2
    kQuarters,    // Ship Crew Quarters
    kMarines,     // Boarding Attack 7, Boarding Defense 5
    kVeteran,     // Combat Best Experience
    kTrueAim,     // Weapons Always Hit
    kAimPlus,     // Combat To Hit Offense Plus 10 (family 500)
    kAimPlusII,   // Combat To Hit Offense Plus 20 (family 500)
    kAimMinus,    // Combat To Hit Offense Minus 25 (family 501)
    kColonizer,   // Colonize Planet - Rock
    kBay,         // Launch/Recover Fighters
    kRising,      // direct fire, 1 at range 1 rising to 20 at range 20
    kRegen,       // 10 structure, Armor Regeneration 15
    kRepairable,  // 10 structure, Armor and Armor Regeneration
    kShieldRegen, // Shield Regeneration 4
    kHold,        // Cargo Storage 50
    kAimedGun,    // direct fire at everything, 40 falling to 21
    kPusher,      // direct fire at everything, Pushes Target, 40 falling
    kLauncher,    // seeking, at everything, 40 falling
    kScreen,      // point defense at everything, 40 falling
    kBlast,       // warhead at everything, 80
    kThirsty,     // direct fire at everything, 5 supplies a shot, 40 falling
    kShort,       // direct fire at everything, 10 at ranges 1 to 3
    kBoarders,    // Boarding Attack 9
    kSwiftSeeker, // seeking at everything, speed 4, 40 falling
    kShortSeeker, // seeking at everything, speed 10, 10 at ranges 1 to 6
    kBigBay,      // Launch/Recover Fighters 12
    kDroneBay,    // Launch Drones 10
};
enum Facilities : std::int32_t {
    kTargeting, kTargetingII, kTracker, kFlawless, kWard, kPhaseWard, kDome,
    kDepot,      // Supply Generation
    kSpaceport,  // Spaceport
    kStore,      // Cargo Storage 100
};
enum Traits : std::int32_t { kNoPlagues };
enum Mounts : std::int32_t { kLongMount };

inline Component withFamily(Component made, std::int32_t family) {
    made.family = family;
    return made;
}

inline Component aimedAtAll(Component made, std::string damageType) {
    made.weapon.targets = {"All"};
    made.weapon.damageType = std::move(damageType);
    return made;
}

inline std::vector<std::int32_t> risingDamage() {
    std::vector<std::int32_t> damage;
    for (std::int32_t range = 1; range <= 20; ++range) damage.push_back(range);
    return damage;
}

// `extra` components come after the fixed ones; find them by name.
inline std::shared_ptr<Rules const> battleRules(std::vector<Component> extra = {}) {
    ruleset::Ruleset set;
    Hull ship = hull("Ship", VehicleType::Ship);
    ship.enginesPerMove = 1;
    Hull bigShip = hull("Big Ship", VehicleType::Ship);
    bigShip.tonnage = 1000;
    set.vehicleSizes = {ship,
                        hull("Base", VehicleType::Base),
                        hull("Fighter", VehicleType::Fighter),
                        hull("Satellite", VehicleType::Satellite),
                        hull("Drone", VehicleType::Drone),
                        hull("Platform", VehicleType::WeaponPlatform),
                        hull("Troop", VehicleType::Troop),
                        bigShip,
                        hull("Mine", VehicleType::Mine)};
    set.components = {
        part("Plate", 10, {ability("Armor", "1")}),
        part("Engine", 10, {ability("Standard Ship Movement", "1")}),
        weapon("Gun", WeaponType::DirectFire, combattest::fallingDamage()),
        weapon("Point Gun", WeaponType::PointDefense, combattest::fallingDamage()),
        part("Shield", 10, {ability("Shield Generation", "25")}),
        part("Computer", 10, {ability("Master Computer", "1")}),
        part("Tracking", 10, {ability("Multiplex Tracking", "3")}),
        part("Thrusters", 10, {ability("Combat Movement", "2")}),
        part("Quarters", 10, {ability("Ship Crew Quarters", "1")}),
        part("Marines", 10, {ability("Boarding Attack", "7"), ability("Boarding Defense", "5")}),
        part("Veteran", 10, {ability("Combat Best Experience", "1")}),
        part("True Aim", 10, {ability("Weapons Always Hit", "1")}),
        withFamily(part("Aim Plus", 10, {ability("Combat To Hit Offense Plus", "10")}), 500),
        withFamily(part("Aim Plus II", 10, {ability("Combat To Hit Offense Plus", "20")}), 500),
        withFamily(part("Aim Minus", 10, {ability("Combat To Hit Offense Minus", "25")}), 501),
        part("Colonizer", 10, {ability("Colonize Planet - Rock", "1")}),
        part("Bay", 10, {ability("Launch/Recover Fighters", "1")}),
        weapon("Rising", WeaponType::DirectFire, risingDamage()),
        part("Regen", 10, {ability("Armor Regeneration", "15")}),
        part("Repairable", 10, {ability("Armor", "1"), ability("Armor Regeneration", "1")}),
        part("Shield Regen", 10, {ability("Shield Regeneration", "4")}),
        part("Hold", 10, {ability("Cargo Storage", "50")}),
        aimedAtAll(weapon("Aimed Gun", WeaponType::DirectFire, combattest::fallingDamage()), "Normal"),
        aimedAtAll(weapon("Pusher", WeaponType::DirectFire, combattest::fallingDamage()), "Pushes Target"),
        aimedAtAll(weapon("Launcher", WeaponType::Seeking, combattest::fallingDamage()), "Normal"),
        aimedAtAll(weapon("Screen", WeaponType::PointDefense, combattest::fallingDamage()), "Normal"),
        aimedAtAll(weapon("Blast", WeaponType::Warhead, {80}), "Normal"),
        [] {
            Component made = aimedAtAll(weapon("Thirsty", WeaponType::DirectFire, combattest::fallingDamage()), "Normal");
            made.supplyUsed = 5;
            return made;
        }(),
        aimedAtAll(weapon("Short", WeaponType::DirectFire, {10, 10, 10}), "Normal"),
        part("Boarders", 10, {ability("Boarding Attack", "9")}),
        [] {
            Component made = aimedAtAll(weapon("Swift Seeker", WeaponType::Seeking, combattest::fallingDamage()), "Normal");
            made.weapon.seekerSpeed = 4;
            return made;
        }(),
        [] {
            Component made = aimedAtAll(weapon("Short Seeker", WeaponType::Seeking, {10, 10, 10, 10, 10, 10}), "Normal");
            made.weapon.seekerSpeed = 10;
            return made;
        }(),
        part("Big Bay", 10, {ability("Launch/Recover Fighters", "12")}),
        part("Drone Bay", 10, {ability("Launch Drones", "10")}),
    };
    Mount longMount;
    longMount.longName = "Long";
    longMount.weaponTypeRequirement = "Any";
    longMount.rangeModifier = 2;
    set.components.insert(set.components.end(), extra.begin(), extra.end());
    set.mounts = {longMount};
    set.facilities = {
        testing::facility("Targeting", 1, 1, {}, {ability("Combat To Hit Offense Plus", "10")}),
        testing::facility("Targeting II", 1, 2, {}, {ability("Combat To Hit Offense Plus", "20")}),
        testing::facility("Tracker", 2, 1, {}, {ability("Combat To Hit Offense Plus", "10")}),
        testing::facility("Flawless", 3, 1, {}, {ability("Weapons Always Hit", "1")}),
        testing::facility("Ward", 4, 1, {}, {ability("Shield Generation", "40")}),
        testing::facility("Phase Ward", 5, 1, {}, {ability("Phased Shield Generation", "30")}),
        testing::facility("Dome", 6, 1, {}, {ability("Planet - Shield Generation", "50")}),
        testing::facility("Depot", 7, 1, {}, {ability("Supply Generation", "10")}),
        testing::facility("Spaceport", 8, 1, {}, {ability("Spaceport", "1")}),
        testing::facility("Store", 9, 1, {}, {ability("Cargo Storage", "100")}),
    };
    set.racialTraits = {testing::trait("Immune", "No Plagues", {})};
    Formation wedge;
    wedge.name = "Wedge";
    wedge.leaderX = 5;
    wedge.leaderY = 5;
    wedge.positions = {FormationPosition{4, 6, {}}, FormationPosition{6, 6, {}}};
    set.formations = {wedge};
    return testing::makeRules(std::move(set));
}

struct BattleTest : ::testing::Test {
    BattleTest() = default;
    explicit BattleTest(std::vector<Component> extra) : rulesHeld(battleRules(std::move(extra))) {}
    // A fixture over a data set of its own.
    explicit BattleTest(std::shared_ptr<Rules const> held) : rulesHeld(std::move(held)) {}

    std::shared_ptr<Rules const> rulesHeld = battleRules();
    Rules const& rules = *rulesHeld;

    // The index of the component of that name; -1 when there is none.
    std::int32_t partNamed(std::string const& name) const {
        for (std::uint32_t i = 0; rules.component(i) != nullptr; ++i)
            if (rules.component(i)->name == name) return static_cast<std::int32_t>(i);
        return -1;
    }
    GameState state = [] {
        GameState made;
        made.turn = 12;
        for (std::int32_t i = 0; i < 3; ++i) {
            Empire empire;
            empire.id = EmpireId{i};
            empire.name = "Empire " + std::to_string(i);
            made.empires.push_back(std::move(empire));
        }
        return made;
    }();
    Random random = Random::fromSeed(4242);
    std::optional<TurnContext> turn;
    std::optional<combat::Battle> battleHeld;

    // The battle at sector (6, 6) of system 0; built on first use.
    combat::Battle& battle() {
        if (!battleHeld) {
            turn.emplace(rules, state);
            battleHeld.emplace(*turn, Location{SystemId{0}, Sector{}}, random);
        }
        return *battleHeld;
    }

    std::int32_t addDesign(std::int32_t hullIndex, std::vector<std::int32_t> components, EmpireId owner = EmpireId{0}) {
        Design made = combattest::design(hullIndex, combattest::entries({}));
        for (std::int32_t const c : components) made.entries.push_back(DesignEntry{c, -1});
        made.owner = owner;
        return state.addDesign(std::move(made));
    }

    // A vehicle of the state and a piece standing for it.
    combat::Piece vehiclePiece(std::int32_t hullIndex, std::vector<std::int32_t> components, EmpireId owner = EmpireId{0}) {
        Vehicle made;
        made.owner = owner;
        made.name = "Ship";
        made.supply = 500;
        made.design = addDesign(hullIndex, std::move(components), owner);
        Vehicle const& stored = state.addVehicle(std::move(made));
        combat::Piece piece;
        piece.kind = combat::PieceKind::Vehicle;
        piece.owner = owner;
        piece.startOwner = owner;
        piece.vehicleId = stored.id;
        piece.vehicle = stored;
        piece.vehicleType = rules.vehicleType(state, stored);
        piece.name = stored.name;
        return piece;
    }

    // A unit group of one design, its stacks listed.
    combat::Piece groupPiece(std::int32_t hullIndex, std::vector<std::int32_t> components, std::int32_t count,
                             EmpireId owner = EmpireId{0}) {
        combat::Piece piece = vehiclePiece(hullIndex, std::move(components), owner);
        piece.kind = combat::PieceKind::UnitGroup;
        piece.stacks = {UnitStack{piece.vehicle.design, count}};
        piece.vehicle.stacks = piece.stacks;
        piece.vehicle.count = count;
        piece.count = count;
        return piece;
    }

    combat::Piece planetPiece(std::vector<std::int32_t> facilities, std::int64_t population,
                              EmpireId owner = EmpireId{0}) {
        combat::Piece piece;
        piece.kind = combat::PieceKind::Planet;
        piece.owner = owner;
        piece.startOwner = owner;
        piece.size = 4;
        piece.name = "Planet";
        piece.facilities = std::move(facilities);
        if (population > 0) piece.population = {PopulationGroup{owner, population}};
        piece.vehicle.owner = owner;
        return piece;
    }
};

}  // namespace vastrel::game::battletest
