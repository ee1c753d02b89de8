#pragma once
// The ability carriers of a vehicle, as every combat query walks them: the
// components of its own design's working entries, then every component of
// the designs of its further unit stacks (whole designs, whatever their
// damage or count). A mothballed vehicle has none where the caller says so.

#include "game/combat/design_tables.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vastrel::game::combat::detail {

[[nodiscard]] inline Design const* designOf(GameState const& state, std::int32_t design) noexcept {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(design)];
}

// The entry works while its damage is below `structure`; an entry beyond
// the damage list works.
[[nodiscard]] inline bool entryWorks(std::span<std::int32_t const> damage, std::size_t entry,
                                     std::int32_t structure) noexcept {
    return entry >= damage.size() || damage[entry] < structure;
}
// A loop over the entries takes the list as a span once, so that where the
// list keeps its entries is found once rather than at each entry.
[[nodiscard]] inline bool entryWorks(Vehicle const& vehicle, std::size_t entry, std::int32_t structure) noexcept {
    return entryWorks(std::span<std::int32_t const>(vehicle.component_damage), entry, structure);
}

// Calls visit(component index, design entry) for every entry of the designs
// of the vehicle's further unit stacks until it returns true; true when one did.
template <typename Visit>
bool anyFurtherCarrier(GameState const& state, Vehicle const& vehicle, Visit&& visit) {
    for (std::size_t s = 1; s < vehicle.stacks.size(); ++s) {
        Design const* const further = designOf(state, vehicle.stacks[s].design);
        if (further == nullptr) continue;
        for (DesignEntry const& entry : further->entries) {
            if (visit(entry.component, entry)) return true;
        }
    }
    return false;
}

// Calls visit(component index, design entry) for each carrier until it
// returns true; true when one did. `structures`, when not empty, holds the
// mounted structure of each own entry, worked out once by the caller; else
// the open design table's are used, or each is worked out as it is needed.
template <typename Visit>
bool anyCarrier(Rules const& rules, GameState const& state, Vehicle const& vehicle, Visit&& visit,
                std::span<std::int32_t const> structures = {}) {
    if (Design const* const own = designOf(state, vehicle.design)) {
        if (structures.empty()) {
            if (DesignTable const* const table = openTable(rules, state, vehicle.design)) structures = table->structures;
        }
        for (std::size_t i = 0; i < own->entries.size(); ++i) {
            std::int32_t const structure =
                i < structures.size() ? structures[i] : rules.entryStructure(own->entries[i]);
            if (entryWorks(vehicle, i, structure) && visit(own->entries[i].component, own->entries[i])) return true;
        }
    }
    return anyFurtherCarrier(state, vehicle, visit);
}

// anyCarrier for a visitor that only ever acts on abilities of one kind:
// with a design table open, the own entries whose component lacks the kind
// are passed over, since visiting them would do nothing.
template <typename Visit>
bool anyCarrierOfKind(Rules const& rules, GameState const& state, Vehicle const& vehicle, AbilityType kind,
                      Visit&& visit) {
    Design const* const own = designOf(state, vehicle.design);
    DesignTable const* const table = own != nullptr ? openTable(rules, state, vehicle.design) : nullptr;
    if (table == nullptr) return anyCarrier(rules, state, vehicle, visit);
    for (std::uint32_t const i : table->entriesWith(kind)) {
        if (entryWorks(vehicle, i, table->structures[i]) && visit(own->entries[i].component, own->entries[i]))
            return true;
    }
    return anyFurtherCarrier(state, vehicle, visit);
}

// The carriers' abilities of the kind, summed (64-bit, saturating) and at
// their largest.
struct CarrierTotals {
    std::int64_t sum = 0;
    std::int64_t max = 0;
    bool found = false;
};

[[nodiscard]] CarrierTotals carrierTotals(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                          AbilityType kind, std::span<std::int32_t const> structures = {});

}  // namespace vastrel::game::combat::detail
