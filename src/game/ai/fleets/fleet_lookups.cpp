// Formations and strategies found by name, and units of a type in a hold.

#include "game/ai/fleets/fleet_orders.h"

#include "datafile/names.h"
#include "game/rules/rules.h"

namespace vastrel::game {

// Searches lists from the front and returns the first match, by name or by vehicle type. A miss
// shows differently: formationIndex and strategyIndex give 0, which looks the same as a hit on the
// first entry, while namedStrategy gives nothing and firstUnitsOfType null. Callers that must tell
// a miss from place 0 need namedStrategy.
std::uint32_t Rules::formationIndex(std::string_view name) const {
    for (std::size_t i = 0; i < formations.size(); ++i) {
        if (datafile::sameName(formations[i].name, name)) return static_cast<std::uint32_t>(i);
    }
    return 0;
}

}  // namespace vastrel::game

namespace vastrel::game::ai {

std::optional<std::uint32_t> namedStrategy(Empire const& empire, std::string_view name) {
    for (std::size_t i = 0; i < empire.strategies.size(); ++i) {
        if (datafile::sameName(empire.strategies[i].name, name)) return static_cast<std::uint32_t>(i);
    }
    return std::nullopt;
}

std::uint32_t strategyIndex(GameState const& state, EmpireId empire, std::string_view name) {
    Empire const* const owner = state.findEmpire(empire);
    return owner != nullptr ? namedStrategy(*owner, name).value_or(0) : 0;
}

bool isStackOfType(Rules const& rules, GameState const& state, UnitStack const& stack, VehicleType type) {
    // The range test must come before the design list is indexed.
    if (stack.count <= 0 || stack.design < 0 || static_cast<std::size_t>(stack.design) >= state.designs.size())
        return false;
    std::int32_t const hull = state.designs[static_cast<std::size_t>(stack.design)].hull;
    // A negative hull is stopped here, before the cast would turn it into a huge index.
    Hull const* const size = hull >= 0 ? rules.vehicleSize(static_cast<std::uint32_t>(hull)) : nullptr;
    return size != nullptr && size->vehicleType == type;
}

UnitStack const* firstUnitsOfType(Rules const& rules, GameState const& state, std::span<UnitStack const> stacks,
                                  VehicleType type) {
    for (UnitStack const& stack : stacks) {
        // The result points into the caller's span and lives no longer than its stacks.
        if (isStackOfType(rules, state, stack, type)) return &stack;
    }
    return nullptr;
}

}  // namespace vastrel::game::ai
