#pragma once
// The combat simulator's field as its window edits and lists it: the
// default and sample set-ups, adding an item (unit groups of one design
// grow in place), removing a listed row and the rows of the Combat Vehicles
// list. The record is the engine's; `state` is the player's real game, whose
// ids the field names.

#include "game/model/design.h"
#include "game/model/ids.h"
#include "game/simulator/simulator_setup.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
struct GameState;
}  // namespace vastrel::game

namespace vastrel::client::classic {

// One line of the Combat Vehicles list: a ship or base, a unit group of one
// vehicle type (several items), or a sample planet.
struct SimulatorRow {
    std::int32_t side = 0;  // -1: a planet whose colony is gone
    std::vector<std::uint64_t> items;  // indices into the field's items
    std::string name;
    std::int32_t count = 0;  // the units of a grouped row, else 0
    std::int32_t design = -1;  // the first item's; -1 for planets
    std::int32_t object = -1;  // a planet row's
    bool showDetails = false;
    bool isUnits = false;  // the detail line reads "Units:", else "Cargo:"
    std::string cargoText;
    std::string fleetName;
};

// Ten sides "Race 1" ... "Race 10"; the first is the player's, the others
// the computer's.
[[nodiscard]] game::combat::SimulatorSetup defaultSimulatorField(game::EmpireId empire);
// A design the sample battles fight with: a ship hull with a weapon that
// fires (direct fire, seeking or point-defense).
[[nodiscard]] bool isSampleWarship(game::Rules const& rules, game::Design const& design);
// The most designs a sample battle fights with.
inline constexpr std::size_t kSampleDesigns = 3;
// The empire's first three armed warships, two of each on either side;
// no items when it has none.
[[nodiscard]] game::combat::SimulatorSetup sampleSimulatorField(game::Rules const& rules,
                                                                game::GameState const& state, game::EmpireId empire);
// False when the item cannot be added: an unknown design, or a unit group
// already at its most.
[[nodiscard]] bool addSimulatorItem(game::Rules const& rules, game::GameState const& state,
                                    game::combat::SimulatorSetup& field, game::combat::SimulatorItem item);
void removeSimulatorRow(game::combat::SimulatorSetup& field, SimulatorRow const& row);
[[nodiscard]] std::vector<SimulatorRow> simulatorRows(game::Rules const& rules, game::GameState const& state,
                                                      game::combat::SimulatorSetup const& field);

}  // namespace vastrel::client::classic
