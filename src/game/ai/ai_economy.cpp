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

// Figures kept by a key of 64 bits, in a table of open places that grows
// with what it keeps: an empire meets a few of the game's designs in a few
// of its systems, and a table by every design (thousands in a long game)
// made afresh for each question cost more than the figures.
class KeptFigures {
public:
    // The figure kept for the key, made by `make` when there is none.
    template <typename Make>
    Resources const& at(std::uint64_t key, Make&& make) {
        if (keys_.empty()) grow();
        std::size_t slot = slotOf(key);
        if (keys_[slot] == key) return figures_[slot];
        if ((used_ + 1) * 2 > keys_.size()) {
            grow();
            slot = slotOf(key);
        }
        keys_[slot] = key;
        figures_[slot] = make();
        ++used_;
        return figures_[slot];
    }

private:
    static constexpr std::uint64_t kFree = ~std::uint64_t{0};

    [[nodiscard]] std::size_t slotOf(std::uint64_t key) const noexcept {
        std::size_t const mask = keys_.size() - 1;
        auto slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 20) & mask;
        while (keys_[slot] != key && keys_[slot] != kFree) slot = (slot + 1) & mask;
        return slot;
    }

    void grow() {
        std::vector<std::uint64_t> const keys = std::move(keys_);
        std::vector<Resources> const figures = std::move(figures_);
        keys_.assign(std::max<std::size_t>(keys.size() * 2, 32), kFree);
        figures_.assign(keys_.size(), Resources{});
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == kFree) continue;
            std::size_t const slot = slotOf(keys[i]);
            keys_[slot] = keys[i];
            figures_[slot] = figures[i];
        }
    }

    std::vector<std::uint64_t> keys_;
    std::vector<Resources> figures_;
    std::size_t used_ = 0;
};

// Design ids are never below 0 here, so no key is the free one.
std::uint64_t keyOf(std::int32_t design, std::int32_t second) noexcept {
    return std::uint64_t{static_cast<std::uint32_t>(design)} << 32 | static_cast<std::uint32_t>(second);
}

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
    KeptFigures costs;  // by design
    // So is each system's reduction.
    std::vector<std::optional<std::int64_t>> reductions;
    // And what one of a design's ships pays at a system's reduction: a
    // vehicle pays that times its count, and an empire's designs are few,
    // their reductions fewer.
    KeptFigures units;  // by design and reduction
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
        Resources const cost =
            costs.at(keyOf(vehicle.design, 0), [&] { return rules.designCost(design); });
        if (vehicle.status == kVehicleMothballed) {
            sum = saturatingAdd(sum, rules.vehicleMaintenanceAt(state, vehicle, percent, cost, &*index, reductions));
            continue;
        }
        // The system's reduction kept as the maintenance keeps it, so that
        // the upkeep of one reads the same; a place outside the galaxy, or a
        // reduction beyond 32 bits, is asked the plain way.
        std::optional<std::int64_t> const reduction =
            rules.keptMaintenanceReduction(state, vehicle, &*index, reductions);
        if (!reduction) {
            sum = saturatingAdd(sum, rules.vehicleMaintenanceAt(state, vehicle, percent, cost, &*index, reductions));
            continue;
        }
        auto const narrow = static_cast<std::int32_t>(*reduction);
        if (narrow != *reduction) {
            sum = saturatingAdd(sum, rules.vehicleMaintenanceAt(state, vehicle, percent, cost, &*index, reductions));
            continue;
        }
        Resources const unit = units.at(keyOf(vehicle.design, narrow), [&] {
            return rules.vehicleMaintenanceAt(state, unitOf(vehicle), percent, cost, &*index, reductions);
        });
        sum = saturatingAdd(sum, timesCount(unit, vehicle.count));
    }
    return sum;
}

bool exceedsPercentOf(std::int64_t value, std::int64_t base, std::int64_t percent) {
    Extended const share = roundToSingle(Extended::fromInteger(percent) / Extended::fromInteger(100));
    Extended const product = roundToSingle(Extended::fromInteger(base) * share);
    return Extended::fromInteger(value) > product;
}

}  // namespace vastrel::game::ai
