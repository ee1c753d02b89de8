#pragma once
// The one rule by which people and units change holders at once: the cargo
// transfer of the Colony and Cargo windows, and whatever else moves a part of
// one holder's load into another's within a capacity.

#include "game/model/cargo.h"
#include "game/model/colony.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {

class Rules;

// The people and units of one holder as a move sees them: a vehicle's or a
// colony's cargo, or a colony's own people beside its stored units.
struct CargoHold {
    PopulationGroups& population;
    UnitStacks& units;
};

[[nodiscard]] inline CargoHold holdOf(Cargo& cargo) noexcept { return CargoHold{cargo.population, cargo.units}; }
[[nodiscard]] inline CargoHold peopleOf(Colony& colony) noexcept {
    return CargoHold{colony.population, colony.cargo.units};
}

// The value of unitDesign that moves people of `race` instead of units.
inline constexpr std::uint32_t kMovePopulation = 0xFFFFFFFFU;

// Moves up to `amount` millions of the people of `race` (unitDesign
// kMovePopulation) or up to `amount` units of one design from `from` to `to`,
// as many as `capacity` (kT) holds: a million weighs "Population Mass", a
// unit its design's hull (at least 1 kT). A colony that gives people
// (fromColony) keeps at least one million in all. The emptied group or stack
// goes, the others keep their order; what arrives joins its like or is
// appended. Returns the amount moved, 0 when nothing moved. The two holds
// must not share their lists.
std::int64_t moveCargo(Rules const& rules, GameState const& state, CargoHold from, CargoHold to,
                       std::int64_t capacity, std::uint32_t unitDesign, EmpireId race, std::int64_t amount,
                       bool fromColony);

// The same move of people without a capacity: up to `most` millions of `race`
// from the first source group of that race to the destination's group of it
// (appended when missing). Nothing for `most` of 0 or less or a race the
// source lacks. Returns the amount moved.
std::int64_t movePopulation(PopulationGroups& source, PopulationGroups& destination,
                            EmpireId race, std::int64_t most);

}  // namespace vastrel::game
