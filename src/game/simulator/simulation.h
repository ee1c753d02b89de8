#pragma once
// A checked simulator set-up turned into a battle: a copy of the player's
// game with one new system, one new empire per side and the set-up's ships,
// groups, planets and fleets in one sector, fought like any other battle.
// Nothing of it reaches the real game.

#include "game/battle/tactical_battle.h"
#include "game/model/game_state.h"
#include "game/simulator/simulator_setup.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace vastrel::game::combat {

inline constexpr char kSimulatorSystemName[] = "Combat Simulator";
// The battle's sector in the simulator's system.
inline constexpr Sector kSimulatorSector{6, 6};

struct Simulation {
    GameState state;
    Location location;  // the new system, sector (6, 6)
    std::vector<EmpireId> sideEmpires;  // one per side, in side order
    // Per set-up item, the vehicles it made (or the group it joined).
    std::vector<std::vector<VehicleId>> itemVehicles;
    std::vector<ObjectId> itemObjects;  // per item; none for vehicle items
    std::vector<std::pair<std::int32_t, std::int32_t>> designMap;  // (simulated, real)
    std::vector<EmpireId> windowSides;  // the sides the player plays, in side order
    std::int32_t sensorInterference = 0;  // of the empire's home sector
    std::int32_t shieldDisruption = 0;
    // (empire, strategy) of each side with a colonised sample planet.
    std::vector<std::pair<EmpireId, std::int32_t>> planetStrategies;

    // The item is a sample planet that carries a colony in the simulation.
    [[nodiscard]] bool itemHasColony(std::size_t item) const noexcept;
};

// Copies made while a simulation is built, each once per side.
class SimulationBuilder {
public:
    // Templates: per side, the empire its empire was copied from.
    SimulationBuilder(Simulation& simulation, std::vector<EmpireId> templates);

    // The side's copy of a real design, made on first use; -1 for an id
    // that names no design.
    std::int32_t copyDesign(std::int32_t side, std::int32_t realDesign);
    // The owner's strategy appended once to the side's empire; the index
    // unchanged when the owner is the side's template or has none.
    std::int32_t copyStrategy(std::int32_t side, EmpireId owner, std::int32_t index);

private:
    Simulation& simulation_;
    std::vector<EmpireId> templates_;  // per side
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> designs_;
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::int32_t> strategies_;
};

// The set-up must have passed checkSimulatorSetup on the same real state.
[[nodiscard]] Simulation buildSimulation(Rules const& rules, GameState const& real, SimulatorSetup const& setup);

// The simulation fought tactically; with `watch` and no window sides it
// only advances when stepped.
[[nodiscard]] TacticalBattle startSimulatedBattle(Rules const& rules, Simulation&& simulation, bool watch);

}  // namespace vastrel::game::combat
