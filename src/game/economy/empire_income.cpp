// An empire's income of one turn from every source, with tariffs and the
// computer bonus.

#include "game/economy/empire_income.h"

#include "game/abilities/ability_kinds.h"
#include "game/economy/production_sheet.h"

#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/model/slot_order.h"
#include "game/queries/detail/design_lookup.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vastrel::game {
namespace {

using Three = std::array<std::int64_t, 3>;

// Minerals, organics, radioactives, research, intelligence.
constexpr std::array<AbilityType, 5> kGenerated = {
    AbilityType::GeneratePointsMinerals, AbilityType::GeneratePointsOrganics,
    AbilityType::GeneratePointsRadioactives, AbilityType::GeneratePointsResearch,
    AbilityType::GeneratePointsIntelligence,
};

// The same kinds as sets, for passing over a list that holds none of them.
constexpr AbilityKinds kGeneratedKinds{kGenerated[0], kGenerated[1], kGenerated[2], kGenerated[3], kGenerated[4]};
constexpr AbilityKinds kMiningKinds{kRemoteMiningKinds[0], kRemoteMiningKinds[1], kRemoteMiningKinds[2]};

Three valuesOf(Object const& object) noexcept { return {object.minerals, object.organics, object.radioactives}; }

Resources resourcesOf(Three const& figures) noexcept { return Resources{figures[0], figures[1], figures[2]}; }

Three threeOf(Resources const& amount) noexcept { return {amount.minerals, amount.organics, amount.radioactives}; }

// The vehicle's mining rates from its working mining components; none when
// it has no such component left working.
std::optional<Three> miningRates(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    Design const* const design = detail::designAt(state, vehicle.design);
    if (design == nullptr) return std::nullopt;
    std::optional<Three> rates;
    for (std::size_t i = 0; i < design->entries.size(); ++i) {
        auto const component = static_cast<std::uint32_t>(design->entries[i].component);
        if (!rules.kindsOfComponent(component).holdsAnyOf(kMiningKinds) || !rules.componentWorks(state, vehicle, i))
            continue;
        AbilityList const own = rules.abilitiesOfComponent(component);
        if (!rates) rates = Three{};
        for (std::size_t k = 0; k < kRemoteMiningKinds.size(); ++k)
            (*rates)[k] = saturatingAdd((*rates)[k], sumAbility(own, kRemoteMiningKinds[k]));
    }
    return rates;
}

bool works(Vehicle const& vehicle, EmpireId empire) noexcept {
    return vehicle.owner == empire && vehicle.count > 0 && vehicle.status != kVehicleMothballed;
}

// Each of the empire's vehicles in list order: through the places of its
// vehicles when they are handed in, else in a walk over the whole list.
template <typename Visit>
void forEachOwned(GameState const& state, EmpireId empire, std::optional<std::span<std::uint32_t const>> owned,
                  Visit&& visit) {
    if (owned) {
        for (std::uint32_t const at : *owned) visit(state.vehicles[at]);
        return;
    }
    for (Vehicle const& vehicle : state.vehicles)
        if (vehicle.owner == empire) visit(vehicle);
}

// One miner per sector and empire, the first in slot order; each takes
// from the uncolonised planets and asteroid fields of its sector.
void mine(Rules const& rules, GameState const& state, EmpireId empire, EmpireIncome& income,
          std::optional<std::span<std::uint32_t const>> owned) {
    // Only the empire's working miners need the slot order.
    struct Miner {
        Vehicle const* vehicle;
        Three rates;
    };
    std::vector<Miner> miners;
    // Most designs hold no mining component: their vehicles are passed over
    // without walking the components.
    std::vector<std::int8_t> mining(state.designs.size(), -1);
    auto const designMines = [&](std::int32_t design) {
        if (design < 0 || static_cast<std::size_t>(design) >= mining.size()) return false;
        std::int8_t& known = mining[static_cast<std::size_t>(design)];
        if (known < 0) {
            Design const& held = state.designs[static_cast<std::size_t>(design)];
            known = std::any_of(held.entries.begin(), held.entries.end(), [&](DesignEntry const& entry) {
                return rules.kindsOfComponent(static_cast<std::uint32_t>(entry.component)).holdsAnyOf(kMiningKinds);
            }) ? 1 : 0;
        }
        return known == 1;
    };
    forEachOwned(state, empire, owned, [&](Vehicle const& vehicle) {
        if (!works(vehicle, empire) || !designMines(vehicle.design)) return;
        if (std::optional<Three> const rates = miningRates(rules, state, vehicle))
            miners.push_back(Miner{&vehicle, *rates});
    });
    std::sort(miners.begin(), miners.end(),
              [](Miner const& a, Miner const& b) { return lowerSlotThenId(*a.vehicle, *b.vehicle); });
    std::vector<Location> mined;
    std::vector<ObjectId> planets;  // each mined sector's in turn, in one list's room
    Three total{};
    for (Miner const& miner : miners) {
        Vehicle const& vehicle = *miner.vehicle;
        if (std::find(mined.begin(), mined.end(), vehicle.location) != mined.end()) continue;
        mined.push_back(vehicle.location);
        state.planetsAtInto(vehicle.location, planets);
        for (ObjectId const objectId : planets) {
            if (state.findColony(objectId) != nullptr) continue;
            Three const values = valuesOf(*state.findObject(objectId));
            for (std::size_t k = 0; k < values.size(); ++k) {
                std::int64_t const rate = miner.rates[k];
                if (rate <= 0) continue;
                std::int64_t const value = std::max<std::int64_t>(values[k], 0);
                std::int64_t const amount =
                    state.options.finite_resources ? std::min(rate, value) : percentOfRounded(rate, value);
                if (amount < 1) continue;
                income.mining.push_back(RemoteMining{static_cast<std::uint32_t>(objectId.value),
                                                     static_cast<std::int64_t>(k), amount});
                total[k] = saturatingAdd(total[k], amount);
            }
        }
    }
    income.remote_mining = resourcesOf(total);
}

// The design's hull or one of its components generates points of some
// kind; a vehicle of a design that does not adds nothing.
bool mayGenerate(Rules const& rules, Design const& design) {
    if (rules.kindsOfVehicleSize(static_cast<std::uint32_t>(design.hull)).holdsAnyOf(kGeneratedKinds)) return true;
    return std::any_of(design.entries.begin(), design.entries.end(), [&](DesignEntry const& entry) {
        return rules.kindsOfComponent(static_cast<std::uint32_t>(entry.component)).holdsAnyOf(kGeneratedKinds);
    });
}

// Points that the empire's colonies and vehicles generate outright, in the
// order of kGenerated.
std::array<std::int64_t, 5> generatedPoints(Rules const& rules, GameState const& state, EmpireId empire,
                                            std::optional<std::span<Colony const* const>> colonies,
                                            std::optional<std::span<std::uint32_t const>> owned) {
    std::array<std::int64_t, 5> points{};
    // Each colony's sums over the list Rules::planetAbilities gives (the
    // planet's own abilities, then each facility's), entry by entry in its
    // order; the lists of facilities that generate nothing are passed over.
    auto const addGenerated = [](std::array<std::int64_t, 5>& sums, ParsedAbility const& entry) {
        for (std::size_t k = 0; k < sums.size(); ++k)
            if (entry.type == kGenerated[k]) sums[k] = saturatingAdd(sums[k], entry.value1);
    };
    auto const addColony = [&](Colony const* colony) {
        std::array<std::int64_t, 5> sums{};
        if (Object const* const planet = state.findObject(colony->planet))
            for (Ability const& ability : planet->abilities) addGenerated(sums, parseAbility(ability));
        for (std::int32_t const facility : colony->facilities) {
            auto const index = static_cast<std::uint32_t>(facility);
            if (!rules.kindsOfFacility(index).holdsAnyOf(kGeneratedKinds)) continue;
            for (ParsedAbility const& entry : rules.abilitiesOfFacility(index)) addGenerated(sums, entry);
        }
        for (std::size_t k = 0; k < points.size(); ++k) points[k] = saturatingAdd(points[k], sums[k]);
    };
    // The empire's own colonies when they are handed in, else a walk over
    // every slot, in the same order.
    if (colonies) {
        for (Colony const* const colony : *colonies) addColony(colony);
    } else {
        for (std::optional<Colony> const& colony : state.colonies)
            if (colony && colony->owner == empire) addColony(&*colony);
    }
    // Most designs generate nothing: their vehicles need no ability list.
    std::vector<std::int8_t> generates(state.designs.size(), -1);
    auto const designGenerates = [&](std::int32_t design) {
        if (design < 0 || static_cast<std::size_t>(design) >= generates.size()) return false;
        std::int8_t& known = generates[static_cast<std::size_t>(design)];
        if (known < 0) known = mayGenerate(rules, state.designs[static_cast<std::size_t>(design)]) ? 1 : 0;
        return known == 1;
    };
    forEachOwned(state, empire, owned, [&](Vehicle const& vehicle) {
        if (!works(vehicle, empire)) return;
        // A group's abilities are its stacks' designs'; anything else's its design's.
        bool const any = vehicle.stacks.empty()
                             ? designGenerates(vehicle.design)
                             : std::any_of(vehicle.stacks.begin(), vehicle.stacks.end(),
                                           [&](UnitStack const& stack) { return designGenerates(stack.design); });
        if (!any) return;
        for (std::size_t k = 0; k < points.size(); ++k)
            points[k] = saturatingAdd(points[k], rules.vehicleAbilityTotal(state, vehicle, kGenerated[k], 0));
    });
    return points;
}

// What a subject pays of one total: the tariff, but never more than the
// total and nothing of what is negative.
std::int64_t tariffPaid(std::int64_t total, std::int64_t tariff) noexcept {
    return std::min(std::max<std::int64_t>(total, 0), std::max<std::int64_t>(tariff, 0));
}

}  // namespace

EmpireIncome incomeWithTribute(Rules const& rules, GameState const& state, EmpireId empire,
                               TributeRule const& tribute, SystemVehicles const* vehicles) {
    ProductionPass pass(rules, state, vehicles);
    return incomeWithTribute(rules, state, empire, tribute, pass);
}

EmpireIncome incomeWithTribute(Rules const& rules, GameState const& state, EmpireId empire,
                               TributeRule const& tribute, ProductionPass& pass) {
    EmpireIncome income;
    income.production = pass.empire(empire, &income.depletions);
    std::optional<std::span<std::uint32_t const>> const owned = pass.vehiclesOf(empire);
    mine(rules, state, empire, income, owned);
    std::array<std::int64_t, 5> const generated =
        generatedPoints(rules, state, empire, pass.coloniesOf(empire), owned);
    income.generated = Resources{generated[0], generated[1], generated[2]};

    Empire const* const self = state.findEmpire(empire);
    if (self != nullptr && self->isAlive()) {
        // Remote mining and generated points do not count: only what the
        // colonies deliver keeps an empire off the floor.
        Resources const& delivered = income.production.delivered;
        if (delivered.minerals == 0)
            income.floor.minerals = rules.settings.integer("Minimum Empire Minerals Generation", 200);
        if (delivered.organics == 0)
            income.floor.organics = rules.settings.integer("Minimum Empire Organics Generation", 200);
        if (delivered.radioactives == 0)
            income.floor.radioactives = rules.settings.integer("Minimum Empire Radioactives Generation", 200);
    }

    Resources const totals = saturatingAdd(
        saturatingAdd(saturatingAdd(income.production.delivered, income.floor), income.remote_mining),
        income.generated);
    income.totals.delivered = totals;
    income.totals.research = saturatingAdd(income.production.research, generated[3]);
    income.totals.intelligence = saturatingAdd(income.production.intelligence, generated[4]);

    IncomeFigures tariffs;
    EmpireId const master = state.overlordOf(empire);
    if (Empire const* const overlord = state.findEmpire(master); overlord != nullptr && overlord->isAlive())
        tariffs = tribute(rules, state, empire,
                          IncomeFigures{totals, income.totals.research, income.totals.intelligence});

    Three const gross = threeOf(totals);
    Three const owed = threeOf(tariffs.resources);
    Three paid{};
    for (std::size_t k = 0; k < paid.size(); ++k) paid[k] = tariffPaid(gross[k], owed[k]);
    income.tariffs_out = resourcesOf(paid);

    // The multiplier is at most 5, but the totals may be anything a damaged
    // state or an absurd data set makes them.
    std::int64_t const multiplier = state.computerBonusFactor(empire);
    Three bonus{};
    for (std::size_t k = 0; k < bonus.size(); ++k)
        bonus[k] = saturatingMultiply(saturatingSubtract(gross[k], paid[k]), multiplier - 1);
    income.computer_bonus = resourcesOf(bonus);
    income.research = saturatingMultiply(
        saturatingSubtract(income.totals.research, tariffPaid(income.totals.research, tariffs.research)), multiplier);
    income.intelligence = saturatingMultiply(
        saturatingSubtract(income.totals.intelligence, tariffPaid(income.totals.intelligence, tariffs.intelligence)),
        multiplier);
    return income;
}

EmpireIncome Rules::empireIncome(GameState const& state, EmpireId empire, SystemVehicles const* vehicles) const {
    return incomeWithTribute(
        *this, state, empire,
        [](Rules const& rules, GameState const& at, EmpireId subject, IncomeFigures const& totals) {
            return rules.tributeShare(at, subject, totals);
        },
        vehicles);
}

EmpireProduction Rules::empireGrossIncome(GameState const& state, EmpireId empire) const {
    Empire const* const self = state.findEmpire(empire);
    if (self == nullptr || !self->isAlive()) return EmpireProduction{};
    return empireIncome(state, empire).totals;
}

}  // namespace vastrel::game
