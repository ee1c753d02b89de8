// What a builder can spend in a turn, what a queued item costs, and whether
// a builder can build at all or work on a given item.

#include "game/economy/racial_modifiers.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/detail/design_lookup.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/construction.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// Works out what a builder may spend in one turn, prices queued items, and judges whether a
// builder or an item is held up. constructionRate takes its base from colonyRate or vehicleRate,
// then applies the empire's bonus, clears negatives and last applies the queue's emergency or slow
// rate. A builder that cannot work shows up as a rate of zero, not as an error; builderStatus
// gives the reason in words. The riot limit below is read by both colonyRate and builderStatus, so
// the rate and the reason change together.
constexpr std::int32_t kRiotingAnger = 90;

Resources percentOfEach(Resources const& amount, std::int64_t percent) {
    return Resources{percentOf(amount.minerals, percent), percentOf(amount.organics, percent),
                     percentOf(amount.radioactives, percent)};
}

Resources timesEach(Resources const& amount, std::int64_t factor) noexcept {
    return Resources{saturatingMultiply(amount.minerals, factor), saturatingMultiply(amount.organics, factor),
                     saturatingMultiply(amount.radioactives, factor)};
}

Resources positivePart(Resources const& amount) noexcept {
    return Resources{std::max<std::int64_t>(amount.minerals, 0), std::max<std::int64_t>(amount.organics, 0),
                     std::max<std::int64_t>(amount.radioactives, 0)};
}

Resources facilityCost(Facility const& facility) noexcept {
    return Resources{facility.costMinerals, facility.costOrganics, facility.costRadioactives};
}

// A colony builds only with people and short of riots; without a yard of
// its own it works at the empire's base rates, scaled by its population
// alone.
Resources colonyRate(Rules const& rules, GameState const& state, EmpireId empire, ObjectId planet,
                     Race const& race, std::int64_t construction) {
    Colony const* const colony = state.findColony(planet);
    if (colony == nullptr || colony->owner != empire || colony->population.empty()) return Resources{};
    std::int64_t const population = colony->totalPopulation();
    if (population <= 0 || colony->anger >= kRiotingAnger) return Resources{};
    // The modifier is held as a distance from 100, so that percentages add up instead of
    // compounding. A population figure of 120 with a trait bonus of 10 and a construction figure
    // of 15 gives 20 + 10 + 15 = 45, which is 145 percent of the base.
    std::int64_t modifier = std::int64_t{rules.populationModifiers(population).spaceYard} - 100;
    Resources base;
    // The call clears base even when it returns false, so the other branch has to fill in all
    // three amounts itself.
    if (rules.colonySpaceYardRates(*colony, base)) {
        modifier = saturatingAdd(modifier, rules.traitBonus(race, "Planetary SY Rate"));
        modifier = saturatingAdd(modifier, construction);
    } else {
        base = Resources{rules.settings.integer("Empire Base Planet Mineral Usage Rate", 2000),
                         rules.settings.integer("Empire Base Planet Organic Usage Rate", 2000),
                         rules.settings.integer("Empire Base Planet Radioactive Usage Rate", 2000)};
    }
    if (modifier == 0) return base;
    // Stops at zero: a modifier of -99 still leaves 1 percent, while -100 and below give 0 instead
    // of a negative rate.
    return percentOfEach(base, modifier >= -99 ? modifier + 100 : 0);
}

// A vehicle's yard components that still work; its race's modifier is not
// held at -100, so a wild race gives a negative figure the caller clears.
Resources vehicleRate(Rules const& rules, GameState const& state, EmpireId empire, VehicleId id,
                      std::int64_t construction) {
    Vehicle const* const vehicle = state.findVehicle(id);
    if (vehicle == nullptr || vehicle->owner != empire) return Resources{};
    Resources sum;
    if (vehicle->status != kVehicleMothballed) {
        if (Design const* const design = detail::designAt(state, vehicle->design)) {
            // Walked by index because componentWorks identifies a component by its position in the
            // design. Several working yards add up.
            for (std::size_t i = 0; i < design->entries.size(); ++i) {
                if (!rules.componentWorks(state, *vehicle, i)) continue;
                AbilityList const abilities =
                    rules.abilitiesOfComponent(static_cast<std::uint32_t>(design->entries[i].component));
                sum = saturatingAdd(sum, spaceYardRates(abilities));
            }
        }
    }
    // The construction figure is a distance from 100 too: 20 gives 120 percent, while -130 gives
    // -30 percent and so a negative rate.
    return percentOfEach(sum, saturatingAdd(construction, 100));
}

}  // namespace

Resources Rules::constructionRate(GameState const& state, EmpireId empire, QueueTarget const& target) const {
    Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr) return Resources{};
    std::int64_t const construction = racialModifier(owner->race, RacialModifierKind::Construction);
    Resources rate = target.isColony() ? colonyRate(*this, state, empire, target.planet, owner->race, construction)
                                       : vehicleRate(*this, state, empire, target.vehicle, construction);
    if (std::int64_t const bonus = state.computerConstructionPercent(empire); bonus != 100)
        rate = percentOfEach(rate, bonus);
    // Comes before the queue's percentages, so a negative vehicle rate is already zero when they
    // apply.
    rate = positivePart(rate);
    // A target without a queue keeps its plain rate. Emergency wins over slow turns when both are
    // set. With the default settings a rate of 2000 becomes 3000 in an emergency and 500 when
    // slow.
    if (ConstructionQueue const* const queue = state.queueOf(target)) {
        if (queue->emergency == 1)
            rate = percentOfEach(rate, settings.integer("Construction Queue Emergency Build Rate Percent", 150));
        else if (queue->slow_turns > 0)
            rate = percentOfEach(rate, settings.integer("Construction Queue Slow Build Rate Percent", 25));
    }
    return rate;
}

// Adds up the rates of all the colony's yard facilities. The result says whether a yard exists,
// not whether it yields anything: a yard with rates of zero still returns true, and colonyRate
// then does not fall back to the base rates.
bool Rules::colonySpaceYardRates(Colony const& colony, Resources& rates) const noexcept {
    rates = Resources{};
    bool found = false;
    for (std::int32_t const facility : colony.facilities) {
        AbilityList const abilities = abilitiesOfFacility(static_cast<std::uint32_t>(facility));
        if (!hasAbility(abilities, AbilityType::SpaceYard)) continue;
        rates = saturatingAdd(rates, spaceYardRates(abilities));
        found = true;
    }
    return found;
}

// An unknown design, facility or kind costs nothing, so a zero cost does not prove that the item
// is valid.
Resources Rules::queueItemCost(GameState const& state, QueueItem const& item) const {
    // Counts come from files and peers as any 32-bit number: every product
    // saturates, so that no count can wrap a cost to nothing.
    switch (item.kind) {
    case kQueueItemVehicle: {
        Design const* const design = item.design >= 0 ? detail::designAt(state, item.design) : nullptr;
        if (design == nullptr) return Resources{};
        // A count below 1 is priced as one vehicle.
        return timesEach(designCost(*design), std::max(item.count, 1));
    }
    case kQueueItemFacility: {
        Facility const* const built = facility(static_cast<std::uint32_t>(item.facility));
        if (built == nullptr) return Resources{};
        // The count is folded into the percentage: three facilities cost 300 percent of one.
        return percentOfEach(facilityCost(*built), saturatingMultiply(std::max(item.count, 1), 100));
    }
    case kQueueItemUpgrade: {
        Facility const* const target = facility(static_cast<std::uint32_t>(item.facility));
        if (target == nullptr) return Resources{};
        // The percentage is taken for one facility before multiplying, so any rounding is repeated
        // for each. Unlike the other kinds, an upgrade with a count of 0 costs nothing, which is
        // what makeUpgradeItem yields when there is nothing lower to raise.
        Resources const each = percentOfEach(facilityCost(*target), settings.integer("Upgrade Facility Cost Percent", 50));
        return timesEach(each, std::max(item.count, 0));
    }
    default:
        return Resources{};
    }
}

// Counts facilities of the target's family with a strictly lower numeral. With numerals 1, 1 and 3
// built and a target of 3 the answer is 2; the one already at 3 is left out.
std::int32_t Rules::lowerFacilityCount(Colony const& colony, std::uint32_t facility) const noexcept {
    Facility const* const target = this->facility(facility);
    if (target == nullptr) return 0;
    std::int64_t count = 0;
    for (std::int32_t const built : colony.facilities) {
        Facility const* const older = this->facility(static_cast<std::uint32_t>(built));
        if (older != nullptr && older->family == target->family && older->romanNumeral < target->romanNumeral)
            ++count;
    }
    return clampTo32(count);
}

// The count is fixed at the moment of the call; facilities gained or lost afterwards do not change
// the item.
QueueItem makeUpgradeItem(Rules const& rules, Colony const& colony, std::uint32_t facility) {
    QueueItem item;
    item.kind = kQueueItemUpgrade;
    item.design = -1;
    item.facility = static_cast<std::int32_t>(facility);
    item.count = rules.lowerFacilityCount(colony, facility);
    return item;
}

// An empty answer means that the builder can work. The checks run in order and the first that
// applies is reported. The texts are literals, so the returned view stays valid.
std::string_view builderStatus(Rules const& rules, GameState const& state, QueueTarget const& target) {
    if (target.isColony()) {
        Colony const* const colony = state.findColony(target.planet);
        if (colony == nullptr) return "gone";
        if (colony->population.empty() || colony->totalPopulation() < 1) return "no population";
        if (colony->anger >= kRiotingAnger) return "rioting";
        return {};
    }
    Vehicle const* const vehicle = state.findVehicle(target.vehicle);
    if (vehicle == nullptr) return "gone";
    if (vehicle->status == kVehicleMothballed) return "no yard";
    // Tested before the yard, so a cloaked vehicle without one is still reported as cloaked.
    if (vehicle->status == kVehicleCloaked) return "cloaked";
    return rules.hasSpaceYard(state, *vehicle) ? std::string_view{} : std::string_view{"no yard"};
}

// A vehicle can only build vehicles, so other kinds are blocked there. A builder that no longer
// exists blocks nothing, and neither does a colony for which colonyCanBuild holds.
bool Rules::itemBlocked(GameState const& state, QueueTarget const& target, QueueItem const& item) const {
    if (!target.isColony()) return state.findVehicle(target.vehicle) != nullptr && item.kind != kQueueItemVehicle;
    Colony const* const colony = state.findColony(target.planet);
    if (colony == nullptr || colonyCanBuild(*colony)) return false;
    if (item.kind == kQueueItemUpgrade) {
        // An upgrade is blocked once no lower facility remains to be raised. An unknown facility
        // is not blocked.
        return facility(static_cast<std::uint32_t>(item.facility)) != nullptr &&
               lowerFacilityCount(*colony, static_cast<std::uint32_t>(item.facility)) == 0;
    }
    if (item.kind == kQueueItemVehicle) {
        Design const* const design = item.design >= 0 ? detail::designAt(state, item.design) : nullptr;
        if (design == nullptr) return false;
        Hull const* const hull = vehicleSize(static_cast<std::uint32_t>(design->hull));
        // Only ships and bases are held up here; designs on other hulls can go on.
        return hull != nullptr && isShipOrBase(hull->vehicleType);
    }
    return false;
}

// A vehicle repeats as long as its design exists, whatever the state of the colony. A facility has
// to pass the checks below again, and upgrades do not repeat.
bool Rules::canRepeatItem(GameState const& state, EmpireId empire, ObjectId planet, QueueItem const& item) const {
    if (item.kind == kQueueItemVehicle) return item.design >= 0 && detail::designAt(state, item.design) != nullptr;
    if (item.kind != kQueueItemFacility) return false;
    Colony const* const colony = state.findColony(planet);
    Empire const* const owner = state.findEmpire(empire);
    Facility const* const built = facility(static_cast<std::uint32_t>(item.facility));
    if (colony == nullptr || owner == nullptr || built == nullptr) return false;
    if (!meetsRequirements(*owner, built->requirements)) return false;
    // The limit is raised to 0 before the cast: a negative one would turn into a huge unsigned
    // number and always leave room.
    if (colony->facilities.size() >= static_cast<std::size_t>(std::max(maxFacilities(state, *colony), 0))) return false;
    bool const isYard = hasAbility(abilitiesOfFacility(static_cast<std::uint32_t>(item.facility)), AbilityType::SpaceYard);
    return !isYard || !colonyHasSpaceYard(*colony);
}

}  // namespace vastrel::game
