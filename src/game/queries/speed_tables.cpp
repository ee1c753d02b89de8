/*
 * Works out the speed figures of a design once and lends them to the ships built to it. A
 * SpeedTableScope puts its tables in a thread-wide pointer, tabledSpeedFigures finds them there,
 * and the slot for a design is filled on the first question or refilled when the design has
 * changed. A ship with no broken speed part gets the stored figures; otherwise the hull and the
 * parts that still work are gathered afresh.
 */
#include "game/queries/speed_tables.h"

#include "game/queries/detail/design_lookup.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace detail {

struct SpeedTable {
    // What the table was made from.
    std::int32_t hull = 0;
    std::vector<DesignEntry> entries;

    // Whether the hull's list holds a kind the speed reads, and the entries
    // whose component holds one, each with its structure, the damage that
    // breaks it, in the design's order.
    bool hullCounts = false;
    std::vector<std::pair<std::size_t, std::int32_t>> parts;
    SpeedFigures whole;  // with every part working

    [[nodiscard]] bool madeFrom(Design const& design) const noexcept {
        // Comparing bytes is only right for a type without padding, where equal entries have equal
        // bytes; the assertion stops the build if DesignEntry ever gains some.
        static_assert(std::has_unique_object_representations_v<DesignEntry>);
        return hull == design.hull && entries.size() == design.entries.size() &&
               (entries.empty() ||
                std::memcmp(entries.data(), design.entries.data(), entries.size() * sizeof(DesignEntry)) == 0);
    }
};

struct SpeedTables {
    Rules const* rules = nullptr;
    std::vector<std::optional<SpeedTable>> byDesign;  // by design id
};

namespace {

// The tables of the innermost open scope on this thread, or null. Another thread sees its own
// pointer, so a scope opened here does not serve it.
thread_local SpeedTables* tOpen = nullptr;

// The walk of detail::visitAbilityLists over an undamaged ship of the
// design, in its order, noting the entries it visits.
SpeedTable makeTable(Rules const& rules, Design const& design) {
    SpeedTable table;
    table.hull = design.hull;
    table.entries = design.entries;
    constexpr AbilityKinds const& kinds = SpeedGathering::kKinds;
    SpeedGathering gathering;
    // When no part in the rules holds a speed kind, the table lists no parts and its figures are
    // those of an empty gathering.
    if (rules.vehiclePartKinds.holdsAnyOf(kinds)) {
        auto const hull = static_cast<std::uint32_t>(design.hull);
        table.hullCounts = rules.kindsOfVehicleSize(hull).holdsAnyOf(kinds);
        if (table.hullCounts) gathering.add(rules.abilitiesOfVehicleSize(hull));
        for (std::size_t i = 0; i < design.entries.size(); ++i) {
            auto const position = static_cast<std::uint32_t>(design.entries[i].component);
            if (!rules.kindsOfComponent(position).holdsAnyOf(kinds)) continue;
            table.parts.emplace_back(i, rules.entryStructure(design.entries[i]));
            gathering.add(rules.abilitiesOfComponent(position));
        }
    }
    table.whole = gathering.figures();
    return table;
}

}  // namespace

bool tabledSpeedFigures(Rules const& rules, GameState const& state, Vehicle const& vehicle, SpeedFigures& figures) {
    SpeedTables* const tables = tOpen;
    if (tables == nullptr || tables->rules != &rules || !vehicle.stacks.empty() ||
        vehicle.status == kVehicleMothballed)
        return false;
    Design const* const design = designAt(state, vehicle.design);
    if (design == nullptr) return false;
    auto const index = static_cast<std::size_t>(vehicle.design);
    // Growing the list moves the tables, so it is done before the reference below is taken.
    if (tables->byDesign.size() <= index) tables->byDesign.resize(index + 1);
    std::optional<SpeedTable>& table = tables->byDesign[index];
    if (!table || !table->madeFrom(*design)) table = makeTable(rules, *design);
    ComponentDamage const& damage = vehicle.component_damage;
    auto const broken = [&damage](std::pair<std::size_t, std::int32_t> const& part) {
        // Damage equal to the structure breaks a part: with structure 30, 29 still works and 30
        // does not. A part past the end of the damage list works, while one of no structure is
        // broken at damage 0.
        return part.first < damage.size() && damage[part.first] >= part.second;
    };
    if (std::ranges::none_of(table->parts, broken)) {
        figures = table->whole;
        return true;
    }
    // The walk over the working parts alone.
    SpeedGathering gathering;
    // The hull goes in first and the parts follow in design order, as in makeTable.
    if (table->hullCounts) gathering.add(rules.abilitiesOfVehicleSize(static_cast<std::uint32_t>(design->hull)));
    for (auto const& part : table->parts) {
        if (!broken(part))
            gathering.add(rules.abilitiesOfComponent(static_cast<std::uint32_t>(design->entries[part.first].component)));
    }
    figures = gathering.figures();
    return true;
}

}  // namespace detail

SpeedTableScope::SpeedTableScope(Rules const& rules) : outer_(detail::tOpen) {
    if (outer_ != nullptr && outer_->rules == &rules) return;
    own_ = std::make_unique<detail::SpeedTables>();
    own_->rules = &rules;
    detail::tOpen = own_.get();
}

// Puts back what was open before; own_ is freed only after this, so the pointer never outlives its
// tables. Scopes must therefore close in the reverse order of opening, on the thread that opened
// them.
SpeedTableScope::~SpeedTableScope() { detail::tOpen = outer_; }

}  // namespace vastrel::game
