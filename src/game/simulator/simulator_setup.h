#pragma once
// The combat simulator's set-up as its window edits it: the sides, fleets and
// items of a test battle, the check that it can be fought, and the lists,
// numbers, labels and cargo sizes the window shows. The state is the
// player's real game or a simulation built from it.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
class Rules;

// The objects of the empire's home system in the system's order: its
// recorded home system when that names one, else the system of its first
// homeworld colony in colony order; empty when it has neither.
[[nodiscard]] std::vector<ObjectId> homeSystemObjects(GameState const& state, EmpireId empire);
}  // namespace vastrel::game

namespace vastrel::game::combat {

inline constexpr std::size_t kMaxSimulatorSides = 10;
inline constexpr std::int32_t kMaxSimulatorItemCount = 100;
inline constexpr std::int64_t kMaxSimulatorShips = 250;

inline constexpr std::uint8_t kSimulatorVehicle = 0;
inline constexpr std::uint8_t kSimulatorPlanet = 1;

struct SimulatorSide {
    std::string name;  // empty: "Side {}" with the side's number
    bool computerControl = false;

    friend bool operator==(SimulatorSide const&, SimulatorSide const&) = default;
};

struct SimulatorFleet {
    std::int32_t side = 0;
    std::string name;  // empty: "Fleet {}" with the fleet's number
    std::int32_t formation = 0;  // index into the data set's formations
    std::int32_t strategy = 0;   // index into the simulating empire's strategies

    friend bool operator==(SimulatorFleet const&, SimulatorFleet const&) = default;
};

struct SimulatorPeople {
    std::int32_t side = -1;  // -1: the race of raceEmpire
    EmpireId raceEmpire;
    std::int64_t amount = 1;

    friend bool operator==(SimulatorPeople const&, SimulatorPeople const&) = default;
};

// One row of the window's list: ships or a unit group of a design, or a
// sample planet of the home system.
struct SimulatorItem {
    std::uint8_t kind = kSimulatorVehicle;
    std::int32_t design = -1;  // a vehicle item's
    ObjectId object;           // a planet item's
    std::int32_t side = 0;
    std::int32_t count = 1;  // ships, units of a group, or 1 for a planet
    UnitStacks cargoUnits;
    bool cargoEdited = false;  // a planet's cargo units replace the colony's
    std::vector<SimulatorPeople> people;
    bool peopleEdited = false;  // a planet's people replace its population
    std::int32_t fleet = -1;
    std::int32_t firstNumber = 0;  // the number of its first ship; 0 none given

    friend bool operator==(SimulatorItem const&, SimulatorItem const&) = default;
};

struct SimulatorSetup {
    EmpireId empire;  // the player's, whom the simulation is for
    std::vector<SimulatorSide> sides;  // the first is the player's
    std::vector<SimulatorFleet> fleets;
    std::vector<SimulatorItem> items;
    std::uint64_t seed = 0;  // 0 keeps the game's random sequence
    std::vector<std::int32_t> shipNumbers;  // per side, the highest number used

    friend bool operator==(SimulatorSetup const&, SimulatorSetup const&) = default;
};

// Empty when the set-up can be fought, else the message of the first fault.
// `state` is the player's real game.
[[nodiscard]] std::string checkSimulatorSetup(Rules const& rules, GameState const& state, SimulatorSetup const& setup);

// The designs the empire may put in: its own in list order, then those it
// has seen; never mines, troops or weapon platforms.
[[nodiscard]] std::vector<std::int32_t> simulatorDesigns(Rules const& rules, GameState const& state, EmpireId empire,
                                                         bool noObsolete);
// The empire's own unit designs other than mines (the storehouse).
[[nodiscard]] std::vector<std::int32_t> simulatorUnitDesigns(Rules const& rules, GameState const& state,
                                                             EmpireId empire, bool noObsolete);

[[nodiscard]] std::int64_t simulatorCargoCapacity(Rules const& rules, GameState const& state,
                                                  SimulatorItem const& item);
[[nodiscard]] std::int64_t simulatorCargoUsed(Rules const& rules, GameState const& state, SimulatorItem const& item);

// Gives a newly added ship item its first number and counts its ships on its
// side. The rules tell unit designs, which get no number.
void numberSimulatorItem(Rules const& rules, std::vector<Design> const& designs, SimulatorSetup& setup,
                         SimulatorItem& item);
// The number of each item's first ship; 0 for items that are not ships.
[[nodiscard]] std::vector<std::int32_t> simulatorShipNumbers(Rules const& rules, GameState const& state,
                                                             SimulatorSetup const& setup);
[[nodiscard]] std::vector<std::string> simulatorItemLabels(Rules const& rules, GameState const& state,
                                                           SimulatorSetup const& setup);

namespace detail {
// The vehicle type of the design's hull; nothing for an unknown design or hull.
[[nodiscard]] std::optional<VehicleType> designVehicleType(Rules const& rules, GameState const& state,
                                                           std::int32_t design) noexcept;
[[nodiscard]] Design const* designOf(GameState const& state, std::int32_t design) noexcept;
}  // namespace detail

}  // namespace vastrel::game::combat
