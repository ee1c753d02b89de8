// What the items of a trade, gift or demand are worth to the computer
// players, whether we hold what we would hand over, and relative scores.
// Resource amounts are whatever another player wrote into a message, so every
// sum and product saturates: a huge offer is worth the most, never little.

#include "game/ai/planning/ai_context.h"

#include "game/actions/action_costs.h"
#include "game/ai/planning/planner_seams.h"
#include "game/diplomacy/package_items.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/unit_stacks.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace vastrel::game::ai {
namespace {

// Resource amounts are divided by this, rounding down: 2,500 units are worth 2 and 999 are worth
// 0.
constexpr std::int64_t kResourcesPerPoint = 1'000;
// Brings planetValue's weights down to points: a facility at 1,000,000 is worth 10, a cargo item
// at 10,000 a tenth, and a homeworld adds 10,000.
constexpr std::int64_t kPlanetDivisor = 100'000;
constexpr std::int64_t kStarChartValue = 20'000;
constexpr std::int64_t kCommChannelValue = 50'000;
constexpr std::int64_t kPerColonisableObject = 100'000;

// The exact sum of three, saturated only when the sum itself lies beyond the
// range: adding the largest to the smallest first never overflows unless all
// three share a sign.
std::int64_t saturatingSum(std::int64_t a, std::int64_t b, std::int64_t c) noexcept {
    // With the largest value, 5 and -10, adding from left to right would saturate at once and end
    // 10 below the largest. Sorted, the largest and -10 are added first, then 5, which gives the
    // exact result, 5 below.
    std::array<std::int64_t, 3> values{a, b, c};
    std::sort(values.begin(), values.end());
    return saturatingAdd(saturatingAdd(values[2], values[0]), values[1]);
}

std::int64_t sumOf(Resources const& resources) noexcept {
    return saturatingSum(resources.minerals, resources.organics, resources.radioactives);
}

// A missing empire counts as level 0, so a giver that cannot be found has nothing to teach.
std::int32_t levelIn(Empire const* empire, std::size_t area) noexcept {
    return empire != nullptr ? empire->research.level(area) : 0;
}

// Prices only the receiver's next level, however far ahead the giver is. A receiver at level 2, a
// giver at 5 and a level cost of 5,000 give 3 * 5,000 = 15,000.
std::int64_t technologyValue(Rules const& rules, GameState const& state, MessageItem const& item,
                             Empire const* giver, Empire const* receiver) {
    // Going through the unsigned type turns a negative number into a huge one, so the single range
    // test below rejects it too.
    auto const area = static_cast<std::size_t>(static_cast<std::uint32_t>(item.tech));
    if (receiver == nullptr || area >= rules.techAreas.size()) return 0;
    std::int32_t const ours = levelIn(receiver, area);
    // Worth nothing if the giver is not ahead, the area is at its maximum or the receiver may not
    // research it.
    if (ours >= levelIn(giver, area) || ours >= rules.techAreas[area].maximumLevel ||
        !rules.canResearch(state, *receiver, static_cast<std::uint32_t>(area)))
        return 0;
    return saturatingMultiply(std::int64_t{ours} + 1, rules.techAreas[area].levelCost);
}

// Heads of population and units count alike. Amounts of zero or less are skipped, so they cannot
// lower the sum.
std::int64_t cargoCount(Cargo const& cargo) noexcept {
    std::int64_t count = 0;
    for (PopulationGroup const& group : cargo.population) {
        if (group.amount > 0) count = saturatingAdd(count, group.amount);
    }
    for (UnitStack const& stack : cargo.units) {
        if (stack.count > 0) count = saturatingAdd(count, stack.count);
    }
    return count;
}

// Adds up weighted parts and divides once at the end, so small parts are not rounded away singly.
// Without finite resources, values totalling 150 give a base of 150,000; 2,000 people add 200,000
// and five facilities 5,000,000, and 5,350,000 makes 53 points.
std::int64_t planetValue(GameState const& state, MessageItem const& item, EmpireId giver) {
    Object const* const object = state.findObject(ObjectId{item.planet});
    if (object == nullptr || (object->kind != kObjectPlanet && object->kind != kObjectAsteroidField)) return 0;
    std::int64_t const perValue = state.options.finite_resources ? 1 : 1'000;
    // Widened before adding, so three 32-bit values cannot overflow.
    std::int64_t const values =
        std::int64_t{object->minerals} + std::int64_t{object->organics} + std::int64_t{object->radioactives};
    std::int64_t const base = saturatingMultiply(perValue, values);
    Colony const* const colony = state.findColony(object->id);
    // An uncolonised planet is valued by its resources alone, whoever offers it.
    if (colony == nullptr) return base / kPlanetDivisor;
    // A colony has value only when the giver is its owner.
    if (colony->owner != giver) return 0;
    std::int64_t total = base;
    total = saturatingAdd(total, saturatingMultiply(100, colony->totalPopulation()));
    total = saturatingAdd(total, saturatingMultiply(1'000'000, static_cast<std::int64_t>(colony->facilities.size())));
    total = saturatingAdd(total, saturatingMultiply(10'000, cargoCount(colony->cargo)));
    if (colony->homeworld != 0) total = saturatingAdd(total, 1'000'000'000);
    return total / kPlanetDivisor;
}

// Values units by a share of their design cost, with 30 percent as the fallback. At 30 percent a
// cost of 100 minerals and 50 organics gives 30 + 15 = 45; four such units make 180, and the
// factor of 100 makes 18,000.
std::int64_t unitGroupValue(Rules const& rules, GameState const& state, Vehicle const& group) {
    std::int64_t const percent = rules.settings.integer("Scrap Ship Percent Returned", 30);
    std::int64_t total = 0;
    for (UnitStack const& stack : unitStacks(group)) {
        Resources const cost = designCost(rules, state, stack.design);
        std::int64_t const each = saturatingSum(percentOfRounded(cost.minerals, percent),
                                                percentOfRounded(cost.organics, percent),
                                                percentOfRounded(cost.radioactives, percent));
        total = saturatingAdd(total, saturatingMultiply(each, std::max<std::int64_t>(stack.count, 0)));
    }
    return saturatingMultiply(100, total);
}

}  // namespace

// The other empire's score as a percentage of the given one, cut to a whole number: 50 against 200
// gives 25. A score of zero or less returns 0 before the division, and so does an id outside the
// score list.
std::int64_t AiContext::relativeScore(std::int64_t score, EmpireId other) const {
    auto const index = static_cast<std::size_t>(static_cast<std::uint32_t>(other.value));
    std::vector<std::int64_t> const& all = empireScores();
    std::int64_t const theirs = index < all.size() ? all[index] : 0;
    if (score <= 0 || theirs == 0) return 0;
    Extended const quotient = Extended::fromInteger(theirs) / Extended::fromInteger(score);
    return Extended::truncate(quotient * Extended::fromInteger(100));
}

std::int64_t AiContext::itemValue(MessageItem const& item, EmpireId giver, EmpireId receiver) {
    // Stands before the switch because such an item is worth 0 whatever its kind.
    if (isAnyItem(item)) return 0;
    switch (item.kind) {
        case kItemResources: {
            std::int64_t const sum = sumOf(item.amount);
            return sum < 1 ? 0 : sum / kResourcesPerPoint;
        }
        case kItemTechnology:
            return technologyValue(*rules, state, item, state.findEmpire(giver), state.findEmpire(receiver));
        case kItemPlanet: return planetValue(state, item, giver);
        case kItemVehicle: {
            Vehicle const* const vehicle = state.findVehicle(VehicleId{item.vehicle});
            // The design number is checked here because the lines below use it to look up the
            // vehicle's type and statistics.
            if (vehicle == nullptr || vehicle->count < 1 || state.findEmpire(vehicle->owner) == nullptr ||
                vehicle->design < 0 || static_cast<std::size_t>(vehicle->design) >= state.designs.size() ||
                state.findSystem(vehicle->location.system) == nullptr || vehicle->status == kVehicleMothballed)
                return 0;
            if (isUnit(rules->vehicleType(state, *vehicle))) return unitGroupValue(*rules, state, *vehicle);
            Resources const refund = scrapRefund(*rules, state, *vehicle);
            // Armed ships count their full scrap refund, unarmed ones a quarter of each resource.
            // A refund of 400, 200 and 100 is worth 70,000 with weapons and 100 * (100 + 50 + 25)
            // = 17,500 without.
            if (designInfo(vehicle->design).stats.weapons >= 1) return saturatingMultiply(100, sumOf(refund));
            return saturatingMultiply(100, saturatingSum(refund.minerals / 4, refund.organics / 4,
                                                         refund.radioactives / 4));
        }
        case kItemStarChart: {
            Empire const* const learner = state.findEmpire(receiver);
            // A system the receiver has already explored is worth nothing to it.
            return learner != nullptr && learner->knowledge.hasExplored(SystemId{item.system}) ? 0 : kStarChartValue;
        }
        case kItemTreaty: {
            // Levels below 2 move down by one, which widens the step between 1 and 2: treaty 0
            // gives 100,000, 1 gives 200,000, 2 gives 400,000 and 3 gives 500,000.
            std::int64_t const level = item.treaty < 2 ? std::int64_t{item.treaty} - 1 : std::int64_t{item.treaty};
            return level * 100'000 + 200'000;
        }
        case kItemCommChannel: return kCommChannelValue;
        case kItemSystem: {
            Empire const* const owner = state.findEmpire(giver);
            System const* const system = state.findSystem(SystemId{item.system});
            if (owner == nullptr || system == nullptr) return 0;
            std::vector<SystemId> const& claims = owner->claimed_systems;
            // Only a system the giver claims has value. It then depends on the receiver: three
            // objects it can colonise make 300,000.
            if (std::find(claims.begin(), claims.end(), system->id) == claims.end()) return 0;
            std::int64_t colonisable = 0;
            for (ObjectId const object : system->objects) {
                if (plannerSeams().canColonize(*rules, state, receiver, object)) ++colonisable;
            }
            return saturatingMultiply(kPerColonisableObject, colonisable);
        }
        default: return 0;
    }
}

bool AiContext::canGive(MessageItem const& item, EmpireId receiver) const {
    Empire const* const own = self();
    if (own == nullptr) return false;
    switch (item.kind) {
        case kItemResources:
            // Each resource must be in store by itself. Negative amounts are raised to 0, so they
            // ask for nothing and cannot offset another resource.
            return own->stored.minerals >= std::max<std::int64_t>(item.amount.minerals, 0) &&
                   own->stored.organics >= std::max<std::int64_t>(item.amount.organics, 0) &&
                   own->stored.radioactives >= std::max<std::int64_t>(item.amount.radioactives, 0);
        case kItemTechnology: {
            auto const area = static_cast<std::size_t>(static_cast<std::uint32_t>(item.tech));
            // One level in the area is enough here; whether the receiver would gain from it is
            // left to technologyValue.
            return area < rules->techAreas.size() && own->research.level(area) > 0;
        }
        case kItemPlanet: {
            Colony const* const colony = state.findColony(ObjectId{item.planet});
            return colony != nullptr && colony->owner == empire;
        }
        case kItemVehicle: {
            Vehicle const* const vehicle = state.findVehicle(VehicleId{item.vehicle});
            return vehicle != nullptr && vehicle->owner == empire;
        }
        case kItemStarChart: return own->knowledge.hasExplored(SystemId{item.system});
        case kItemTreaty:
        case kItemSystem: return true;
        case kItemCommChannel: {
            // The channel must lead to a third empire that we are in contact with, not to the
            // receiver itself.
            EmpireId const channel{item.empire};
            return state.findEmpire(channel) != nullptr && channel != receiver && state.inContact(empire, channel);
        }
        default: return false;
    }
}

}  // namespace vastrel::game::ai
