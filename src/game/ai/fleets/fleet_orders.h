#pragma once
// What the fleet planner and the planners of single combat vehicles and
// loaders share beyond the context: a strategy found by name, and the units
// of one vehicle type in a cargo hold.

#include "game/model/cargo.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/names/model_names.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

// The place of the empire's first strategy of that name (blanks and case
// ignored); nothing when it has none.
[[nodiscard]] std::optional<std::uint32_t> namedStrategy(Empire const& empire, std::string_view name);
// The place of the empire's first strategy of that name (blanks and case
// ignored); 0 when it has none or the empire is unknown.
[[nodiscard]] std::uint32_t strategyIndex(GameState const& state, EmpireId empire, std::string_view name);

// Whether the fleet at the position (from 0) of a list of `fleets` attacks
// rather than stays home when the race keeps `defensePercent` of its fleets
// for defence: at most every second fleet does, worked out in single
// precision.
[[nodiscard]] bool isAttackFleet(std::size_t position, std::size_t fleets, std::int64_t defensePercent);

// The stack has units and its design a hull of the type. A stack whose
// design names nothing never counts.
[[nodiscard]] bool isStackOfType(Rules const& rules, GameState const& state, UnitStack const& stack,
                                 VehicleType type);
// The first stack with units whose design has a hull of the type; null when
// none does.
[[nodiscard]] UnitStack const* firstUnitsOfType(Rules const& rules, GameState const& state,
                                                std::span<UnitStack const> stacks, VehicleType type);

}  // namespace vastrel::game::ai
