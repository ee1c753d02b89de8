// An empire's production: the colonies' output summed by system, raised by
// the best system-wide bonuses, and delivered through spaceports.

#include "game/economy/colony_output.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/system_vehicles.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace vastrel::game {
namespace {

// One system's figures in the order of their system bonuses.
using SystemTotals = std::array<std::int64_t, 5>;

// The order must match totalsOf: entry i names the ability that raises figure i, and
// empireProduction reads figures 3 and 4 as research and intelligence.
constexpr std::array<AbilityType, 5> kSystemBonus = {
    AbilityType::ResourceGenModifierSystemMinerals,     AbilityType::ResourceGenModifierSystemOrganics,
    AbilityType::ResourceGenModifierSystemRadioactives, AbilityType::SystemPointGenerationModifierResearch,
    AbilityType::SystemPointGenerationModifierIntelligence,
};

SystemTotals totalsOf(ColonyOutput const& output) noexcept {
    return {output.production.minerals, output.production.organics, output.production.radioactives, output.research,
            output.intelligence};
}

Resources resourcesOf(SystemTotals const& totals) noexcept { return Resources{totals[0], totals[1], totals[2]}; }

}  // namespace

EmpireProduction Rules::empireProduction(GameState const& state, EmpireId empire, std::vector<Depletion>* depletions,
                                         SystemVehicles const* vehicles) const {
    EmpireProduction production;
    // Each colony asks about the vehicles of its system: one index for all
    // of them costs less than a walk over every vehicle for each.
    std::optional<SystemVehicles> own;
    // An index handed in must describe this same state. Otherwise one is built in `own`, which
    // outlives the loop over the colonies that uses it.
    if (vehicles == nullptr) vehicles = &own.emplace(state);
    // Ordered by system id (none, as the largest unsigned id, last).
    std::map<SystemId, SystemTotals> bySystem;
    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony || colony->owner != empire) continue;
        ColonyOutput const output = colonyProduction(state, *colony, vehicles);
        Object const* const planet = state.findObject(colony->planet);
        // A system met for the first time starts with five zeros. A colony whose planet object is
        // not found still counts, under the none id.
        SystemTotals& totals = bySystem.try_emplace(planet != nullptr ? planet->system : SystemId::none()).first->second;
        SystemTotals const added = totalsOf(output);
        for (std::size_t i = 0; i < totals.size(); ++i) totals[i] = saturatingAdd(totals[i], added[i]);
        // Depletion goes straight into the empire's sum: neither the system bonus nor a missing
        // spaceport changes what the planets lose.
        production.depleted = saturatingAdd(production.depleted, output.depletion);
        if (depletions != nullptr && output.depletion != Resources{})
            depletions->push_back(Depletion{colony->planet, output.depletion});
    }

    SystemId const home = state.homeSystem(empire);
    std::int64_t const share =
        std::clamp<std::int64_t>(settings.integer("Home System Percentage Value With No Spaceport", 25), 0, 100);
    for (auto& [system, totals] : bySystem) {
        for (std::size_t i = 0; i < totals.size(); ++i) {
            std::int64_t const best = bestSystemAbility(state, empire, system, kSystemBonus[i], true);
            // The bonus is applied once to the system's sum, not colony by colony: 150 with a best
            // bonus of 20 becomes 120 percent of 150, or 180. A best below 1 leaves the figure
            // alone, so a negative ability never lowers it.
            if (best >= 1) totals[i] = percentOfRounded(totals[i], saturatingAdd(100, best));
        }
        SystemTotals delivered = totals;
        if (!hasSpaceport(state, empire, system)) {
            // Without a spaceport only the home system delivers anything: at a share of 25, 200
            // minerals give 50 delivered and 150 undelivered. The isSome test keeps an empire
            // without a home from matching the none group.
            std::int64_t const percent = home.isSome() && system == home ? share : 0;
            for (std::int64_t& figure : delivered) figure = percentOf(figure, percent);
        }
        production.delivered = saturatingAdd(production.delivered, resourcesOf(delivered));
        production.research = saturatingAdd(production.research, delivered[3]);
        production.intelligence = saturatingAdd(production.intelligence, delivered[4]);
        // Taken from the raised totals, so bonus output that cannot leave counts too. Only the
        // three resources are recorded; research and intelligence held back appear in no field.
        production.undelivered = saturatingAdd(production.undelivered,
                                               saturatingSubtract(resourcesOf(totals), resourcesOf(delivered)));
    }
    return production;
}

}  // namespace vastrel::game
