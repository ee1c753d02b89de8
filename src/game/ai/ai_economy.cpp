#include "game/ai/ai_economy.h"

#include "game/ai/design_stats_cache.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/system_vehicles.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace vastrel::game::ai {
namespace {

std::int64_t costLeft(std::int64_t cost, std::int64_t spent, std::int64_t rate) noexcept {
    return std::min(std::max<std::int64_t>(saturatingSubtract(cost, spent), 0), rate);
}

// What one ship or base of a design pays in a system.
struct UnitUpkeep {
    std::int32_t design = 0;
    std::int32_t system = 0;
    Resources unit;
};

// A vehicle's maintenance reads of it its owner, design, place, status and
// count alone: one of the same kind where it is.
Vehicle unitOf(Vehicle const& vehicle) {
    Vehicle one;
    one.id = vehicle.id;
    one.owner = vehicle.owner;
    one.design = vehicle.design;
    one.location = vehicle.location;
    one.status = vehicle.status;
    one.count = 1;
    return one;
}

// The maintenance of `count` such vehicles from that of one, which is never
// below 0: the upkeep of one times the count, each held to 0 and up.
Resources timesCount(Resources const& unit, std::int32_t count) noexcept {
    return Resources{std::max<std::int64_t>(saturatingMultiply(unit.minerals, count), 0),
                     std::max<std::int64_t>(saturatingMultiply(unit.organics, count), 0),
                     std::max<std::int64_t>(saturatingMultiply(unit.radioactives, count), 0)};
}

}  // namespace

Resources grossIncome(EconomyReport const& report) noexcept {
    Resources sum;
    for (Resources const& part :
         {report.colonies, report.trade, report.tariffs_in, report.remote_mining, report.other_income})
        sum = saturatingAdd(sum, part);
    return sum;
}

std::int32_t computerBonusFactor(GameState const& state, EmpireId empire) noexcept {
    return static_cast<std::int32_t>(state.computerBonusFactor(empire));
}

std::int32_t effectiveDifficulty(GameState const& state, EmpireId empire) noexcept {
    return state.effectiveDifficulty(empire);
}

std::uint32_t planTurnNumber(GameState const& state) noexcept {
    return static_cast<std::uint32_t>(state.turn) + (state.options.simultaneous ? 1U : 0U);
}

Resources empireIncome(Rules const& rules, GameState const& state, EmpireId empire) {
    if (state.findEmpire(empire) == nullptr) return {};
    return grossIncome(rules.incomeForecast(state, empire));
}

Resources netIncome(Rules const& rules, GameState const& state, EmpireId empire) {
    Empire const* const found = state.findEmpire(empire);
    if (found == nullptr) return {};
    Resources net = grossIncome(found->economy);
    net = saturatingSubtract(net, rules.empireMaintenance(state, empire));
    return saturatingSubtract(net, constructionSpending(rules, state, empire));
}

Resources constructionSpending(Rules const& rules, GameState const& state, EmpireId empire) {
    Resources sum;
    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony || colony->owner != empire || colony->queue.items.empty()) continue;
        QueueItem const& first = colony->queue.items.front();
        Resources const cost = rules.queueItemCost(state, first);
        Resources const rate = rules.constructionRate(state, empire, QueueTarget{colony->planet, VehicleId{}});
        sum = saturatingAdd(sum, Resources{costLeft(cost.minerals, first.spent.minerals, rate.minerals),
                                           costLeft(cost.organics, first.spent.organics, rate.organics),
                                           costLeft(cost.radioactives, first.spent.radioactives, rate.radioactives)});
    }
    return sum;
}

Resources shipUpkeepOf(Rules const& rules, GameState const& state, EmpireId empire) {
    Resources sum;
    Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr) return sum;
    std::int64_t const percent = rules.maintenancePercent(*owner);
    // Each vehicle's reduction looks at the others in its system.
    std::optional<SystemVehicles> index;
    // A fleet is a few designs many times over: each cost is worked out once.
    // The lists below are an empire's few designs and places, not tables
    // of every design of the game.
    std::vector<std::pair<std::int32_t, Resources>> costs;  // by design, as first met
    // So is each system's reduction.
    std::vector<std::optional<std::int64_t>> reductions;
    // And what one of a design's ships pays in a system: a vehicle pays
    // that times its count, and an empire's pairs of design and system are
    // few.
    std::vector<UnitUpkeep> units;
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner != empire || vehicle.count <= 0 || vehicle.design < 0 ||
            static_cast<std::size_t>(vehicle.design) >= state.designs.size())
            continue;
        Design const& design = state.designs[static_cast<std::size_t>(vehicle.design)];
        // Colony ships are spent on arrival: planning treats them as free.
        if (design.hull >= 0) {
            Hull const* const hull = rules.vehicleSize(static_cast<std::uint32_t>(design.hull));
            if (hull != nullptr && hull->pctColonyModules > 0) continue;
        }
        if (!index) index.emplace(state);
        auto known = std::ranges::find(costs, vehicle.design, &std::pair<std::int32_t, Resources>::first);
        if (known == costs.end()) {
            costs.emplace_back(vehicle.design, sharedDesignCost(rules, design));
            known = costs.end() - 1;
        }
        Resources const& cost = known->second;
        if (vehicle.status == kVehicleMothballed) {
            sum = saturatingAdd(sum, rules.vehicleMaintenanceAt(state, vehicle, percent, cost, &*index, reductions));
            continue;
        }
        std::int32_t const system = vehicle.location.system.value;
        auto found = std::ranges::find_if(units, [&](UnitUpkeep const& kept) {
            return kept.design == vehicle.design && kept.system == system;
        });
        if (found == units.end()) {
            units.push_back(UnitUpkeep{vehicle.design, system,
                                       rules.vehicleMaintenanceAt(state, unitOf(vehicle), percent, cost, &*index,
                                                                  reductions)});
            found = units.end() - 1;
        }
        sum = saturatingAdd(sum, timesCount(found->unit, vehicle.count));
    }
    return sum;
}

bool exceedsPercentOf(std::int64_t value, std::int64_t base, std::int64_t percent) {
    Extended const share = roundToSingle(Extended::fromInteger(percent) / Extended::fromInteger(100));
    Extended const product = roundToSingle(Extended::fromInteger(base) * share);
    return Extended::fromInteger(value) > product;
}

}  // namespace vastrel::game::ai
