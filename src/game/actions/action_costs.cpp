/*
 * Works out what vehicle actions cost or return, as percentages of design and component costs. The
 * percentages come from the rules' settings, and for scrapping a reclamation percentage can raise
 * them. The results are only returned: nothing is charged or credited here, and the vehicle stays
 * as it is.
 */
#include "game/actions/action_costs.h"

#include "game/actions/detail/resource_math.h"
#include "game/numbers/extended.h"
#include "game/queries/detail/design_lookup.h"
#include "game/queries/unit_stacks.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// Retrofit prices use this form and refunds and reactivation the rounded one below; exchanging
// them can change amounts. Both work on each resource separately.
Resources percentOfEach(Resources const& amount, std::int64_t percent) {
    return detail::held::eachResource(amount, [percent](std::int64_t value) { return percentOf(value, percent); });
}

Resources roundedPercentOfEach(Resources const& amount, std::int64_t percent) {
    return detail::held::eachResource(amount,
                                      [percent](std::int64_t value) { return percentOfRounded(value, percent); });
}

}  // namespace

Resources designCost(Rules const& rules, GameState const& state, std::int32_t design) {
    Design const* const found = detail::designAt(state, design);
    // A design the state lacks costs nothing, so its refund and reactivation price are nothing
    // too.
    if (found == nullptr) {
        return Resources{};
    }
    return rules.designCost(*found);
}

// Pairs equal entries one to one. Old A, A, B against new A, B, C gives the map 0, 2, -1: C is
// charged as added and the second A as removed. If C costs 100 and A 50, at 120 and 30 percent
// that makes 120 + 15 = 135.
RetrofitCost retrofitCost(Rules const& rules, Design const& oldDesign, Design const& newDesign) {
    std::int64_t const addedPercent = rules.settings.integer("Retrofit Cost Percent For Comps", 120);
    std::int64_t const removedPercent = rules.settings.integer("Retrofit Cost Percent For Comp Removal", 30);
    RetrofitCost result;
    // One slot per new entry, holding the index of the old entry it keeps, or -1 for an added one.
    result.entryMap.assign(newDesign.entries.size(), -1);
    std::vector<bool> used(oldDesign.entries.size(), false);
    for (std::size_t i = 0; i < newDesign.entries.size(); ++i) {
        DesignEntry const& entry = newDesign.entries[i];
        std::size_t match = 0;
        // Skipping used entries stops two equal new entries from claiming the same old one.
        while (match < oldDesign.entries.size() && (used[match] || oldDesign.entries[match] != entry)) {
            ++match;
        }
        if (match < oldDesign.entries.size()) {
            used[match] = true;
            result.entryMap[i] = static_cast<std::int32_t>(match);
            continue;
        }
        result.addsComponents = true;
        detail::held::addTo(result.cost, percentOfEach(rules.mountedComponent(entry).cost, addedPercent));
    }
    // Whatever no new entry claimed is being removed.
    for (std::size_t i = 0; i < oldDesign.entries.size(); ++i) {
        if (!used[i]) {
            detail::held::addTo(result.cost,
                                percentOfEach(rules.mountedComponent(oldDesign.entries[i]).cost, removedPercent));
        }
    }
    return result;
}

Resources scrapRefund(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    if (!isUnit(rules.vehicleType(state, vehicle))) {
        std::int64_t percent = rules.settings.integer("Scrap Ship Percent Returned", 30);
        if (vehicle.owner.isSome()) {
            // The larger percentage applies, not the sum: 30 and 50 give 50. A vehicle without an
            // owner keeps the plain setting.
            percent = std::max<std::int64_t>(percent,
                                             rules.reclamationPercent(state, vehicle.owner, vehicle.location));
        }
        return roundedPercentOfEach(designCost(rules, state, vehicle.design), percent);
    }
    // Rounded per unit, so a group returns what its units would one by one.
    std::int64_t const percent = rules.settings.integer("Scrap Unit Percent Returned", 30);
    Resources refund;
    for (UnitStack const& stack : unitStacks(vehicle)) {
        // At 30 percent a unit costing 6 returns 1.8, rounded to 2, so ten return 20 and not 18.
        Resources const perUnit = roundedPercentOfEach(designCost(rules, state, stack.design), percent);
        // A stack count of 0 or less is refunded as one unit.
        std::int64_t const units = std::max<std::int64_t>(stack.count, 1);
        detail::held::addTo(refund, detail::held::eachResource(perUnit, [units](std::int64_t value) {
                                return detail::held::multiply(value, units);
                            }));
    }
    return refund;
}

Resources unmothballCost(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    return roundedPercentOfEach(designCost(rules, state, vehicle.design),
                                rules.settings.integer("UnMothball Ship Percent Cost", 20));
}

std::int64_t scrapFacilityPercent(Rules const& rules, GameState const& state, EmpireId empire, ObjectId planet,
                                  bool ignoreReclamation) {
    std::int64_t percent = rules.settings.integer("Scrap Facility Percent Returned", 30);
    if (!ignoreReclamation) {
        // A planet the state lacks has no location to look up, so the setting alone applies.
        if (Object const* const object = state.findObject(planet)) {
            percent = std::max<std::int64_t>(percent, rules.reclamationPercent(state, empire, object->location()));
        }
    }
    return percent;
}

}  // namespace vastrel::game
