// The damage figures of the vehicle report and the Ships window: the design
// entries lost and the boxes of the bar that shows them.

#include "client/classic/reports/report_panels.h"

#include "core/format.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

// The bar never grows beyond this many boxes.
constexpr std::int32_t kMostCells = 15;

}  // namespace

DamagedComponents damagedComponents(game::Rules const& rules, game::GameState const& state,
                                    game::Vehicle const& vehicle) noexcept {
    if (vehicle.design < 0 || static_cast<std::size_t>(vehicle.design) >= state.designs.size()) return {};
    game::Design const& design = state.designs[static_cast<std::size_t>(vehicle.design)];
    DamagedComponents counted;
    counted.entries = static_cast<std::int32_t>(design.entries.size());
    for (std::size_t entry = 0; entry < design.entries.size(); ++entry) {
        if (!rules.componentWorks(state, vehicle, entry)) ++counted.destroyed;
    }
    return counted;
}

std::string structureLostText(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle) {
    std::int64_t const structure = rules.totalStructure(state, vehicle);
    std::int64_t const lost = std::min<std::int64_t>(game::totalDamage(vehicle), structure);
    std::int64_t const percent = structure < 1 ? 0 : lost * 100 / structure;
    return core::format("Structure lost: {} of {} ({}%)", lost, structure, percent);
}

DamageCells damageCells(std::int32_t destroyed, std::int32_t entries) noexcept {
    if (entries <= 0) return {};
    std::int32_t const lost = std::clamp(destroyed, 0, entries);
    if (entries <= kMostCells) return DamageCells{entries, lost};
    // In 64 bits: a count near the 32-bit limit times 15 would wrap.
    auto const red = static_cast<std::int64_t>(lost) * kMostCells / entries;
    return DamageCells{kMostCells, static_cast<std::int32_t>(red)};
}

}  // namespace vastrel::client::classic
