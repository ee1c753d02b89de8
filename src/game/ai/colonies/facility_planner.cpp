// The Facility Construction minister: every fifth turn it upgrades the
// facilities of its colonies within half the spare income and switches
// queued facilities to the best of their family; in every call it gives a
// colony without a type one and queues the first facility the race's list
// for that type still wants, one per colony with an empty queue and free
// slots.

#include "game/ai/planning/ai_context.h"

#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/construction/builders.h"
#include "game/ai/colonies/producer_limits.h"
#include "datafile/names.h"
#include "game/abilities/ability_totals.h"
#include "game/numbers/saturating.h"
#include "game/rules/construction.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <set>
#include <span>

namespace vastrel::game::ai {
namespace {

// Compared with planTurn by remainder in planFacilities: turn 10 gives 0 and runs the upgrade
// pass, turn 11 gives 1 and does not.
constexpr std::uint32_t kUpgradeTurns = 5;
constexpr std::string_view kNoSpaceportsTrait = "No Spaceports";

using enum AbilityType;

constexpr std::array<AbilityType, 3> kResearchProducers{
    PointGenerationResearch,
    PlanetPointGenerationModifierResearch,
    SystemPointGenerationModifierResearch,
};
constexpr std::array<AbilityType, 4> kIntelligenceProducers{
    PointGenerationIntelligence,
    PlanetPointGenerationModifierIntelligence,
    SystemPointGenerationModifierIntelligence,
    ChangeBadIntelligenceChanceSystem,
};
// Abilities whose effect reaches the whole system, so one facility there is
// enough.
constexpr std::array<AbilityType, 29> kOnePerSystem{
    Palace,
    LongRangeScannerSystem,
    StopStarDestroyer,
    StopNebulaeCreator,
    StopBlackHoleCreator,
    StopOpenWarpPoint,
    StopCloseWarpPoint,
    ResourceGenModifierSystemMinerals,
    ResourceGenModifierSystemOrganics,
    ResourceGenModifierSystemRadioactives,
    SystemPointGenerationModifierResearch,
    SystemPointGenerationModifierIntelligence,
    CombatModifierSystem,
    DamageModifierSystem,
    PlanetValueChangeSystem,
    PlanetConditionsChangeSystem,
    ChangeBadEventChanceSystem,
    ChangeBadIntelligenceChanceSystem,
    ChangePopulationHappinessSystem,
    ShipTraining,
    FleetTraining,
    ShipTrainingSystem,
    FleetTrainingSystem,
    ModifyReproductionSystem,
    ChangePopulationSystem,
    PlaguePreventionSystem,
    ResourceConversion,
    ReducedMaintenanceCostSystem,
    ShieldModifierSystem,
};

// With finite resources a producer of a resource is useless on a planet
// that has none of it.
struct FiniteResource {
    // One row ties a producer kind to the planet value it draws on. The value is a pointer to
    // member, so groupsAllow can read it from whichever planet it is judging.
    AbilityType kind;
    std::int32_t Object::*value;
};
constexpr std::array<FiniteResource, 6> kFiniteResources{{
    {ResourceGenerationMinerals, &Object::minerals},
    {ResourceGenModifierPlanetMinerals, &Object::minerals},
    {ResourceGenerationOrganics, &Object::organics},
    {ResourceGenModifierPlanetOrganics, &Object::organics},
    {ResourceGenerationRadioactives, &Object::radioactives},
    {ResourceGenModifierPlanetRadioactives, &Object::radioactives},
}};

bool listed(std::span<AbilityType const> kinds, AbilityType kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Each resource must fit on its own, so a surplus of one does not cover another. Equality passes:
// spending exactly the budget still lets the next colony have its turn.
bool withinBudget(Resources const& spent, Resources const& budget) noexcept {
    return spent.minerals <= budget.minerals && spent.organics <= budget.organics &&
           spent.radioactives <= budget.radioactives;
}

// The type a colony without one is given: "Homeworld" in the home system,
// else the type of its one largest resource; none on a tie for largest.
std::optional<ColonyType> typeForUntyped(Object const& planet, std::int32_t homeSystem) noexcept {
    // The home system wins over the planet's resources. Elsewhere the comparisons are strict: 80
    // minerals, 50 organics and 20 radioactives give Mining, while 80, 80 and 20 give no type.
    if (planet.system.value == homeSystem) return ColonyType::Homeworld;
    std::int32_t const m = planet.minerals;
    std::int32_t const o = planet.organics;
    std::int32_t const r = planet.radioactives;
    if (m > o && m > r) return ColonyType::Mining;
    if (o > m && o > r) return ColonyType::Farming;
    if (r > m && r > o) return ColonyType::Refining;
    return std::nullopt;
}

// The list a colony builds from: its own type's, the homeworld's for a
// type that is none of the nine.
std::string_view listTypeOf(Colony const& colony) noexcept {
    ColonyType const type = parseColonyType(colony.colony_type);
    return colonyTypeName(type == ColonyType::None ? ColonyType::Homeworld : type);
}

// Lives for one planFacilities call and holds references into the context, so it must not outlive
// it. Its methods pass a colony's slot in state.colonies and look the colony up again, because a
// submitted command may have changed it in between.
class FacilityPlanner {
public:
    // Dereferences context.rules at once, and own() later dereferences self(), so both must be set
    // before a planner is built. planFacilities checks self() first.
    explicit FacilityPlanner(AiContext& context)
        : context_(context), rules_(*context.rules), ownColonies_(ownColonies(context)) {}

    void upgradePass() {
        Resources const spare = context_.spareIncome();
        // Integer halves: a spare 101 minerals gives a budget of 50.
        Resources const budget{spare.minerals / 2, spare.organics / 2, spare.radioactives / 2};
        Resources spent;
        for (std::uint32_t const slot : ownColonies_) {
            // Tested before each colony, not before each upgrade. With a budget of 500 and 400
            // spent, the next colony may still queue all its upgrades; once any resource is over,
            // the pass ends for all colonies that remain, queue replacements included.
            if (!withinBudget(spent, budget)) return;
            if (managed(slot) == nullptr) continue;
            // Replacements are not charged to the budget; only upgrades add to spent.
            replaceQueuedFacilities(slot);
            upgradeFacilities(slot, spent);
        }
    }

    void buildPass() {
        for (std::uint32_t const slot : ownColonies_) {
            Colony const* const colony = managed(slot);
            // A colony with anything in its queue is left alone, so a facility queued here has to
            // leave the queue before the list is consulted again.
            if (colony == nullptr || !colony->queue.items.empty()) continue;
            // A full colony is skipped before it is given a type: with five slots and five
            // facilities nothing more is done for it.
            if (static_cast<std::int64_t>(colony->facilities.size()) >=
                rules_.maxFacilities(context_.state, *colony))
                continue;
            Object const* const planet = context_.state.findObject(colony->planet);
            if (planet == nullptr) continue;
            // The type has to be set before buildOne, which reads it again through the slot to
            // choose the list.
            if (colony->colony_type.empty()) giveType(*colony, *planet);
            buildOne(slot, *planet);
        }
    }

private:
    // Requires that self() is not null; planFacilities returns early otherwise.
    [[nodiscard]] Empire const& own() const { return *context_.self(); }

    // Null for an empty slot and for a colony this minister may not control. Otherwise the pointer
    // leads into the state itself, not to a copy. The slot is not range-checked, so it must come
    // from ownColonies_.
    [[nodiscard]] Colony const* managed(std::size_t slot) const {
        std::optional<Colony> const& colony = context_.state.colonies[slot];
        return colony && context_.mayControlColony(*colony, MinisterArea::FacilityConstruction) ? &*colony : nullptr;
    }

    // Dereferences the optional without a test, so it is only for slots that managed() has already
    // accepted.
    [[nodiscard]] Colony const& colonyAt(std::size_t slot) const { return *context_.state.colonies[slot]; }

    // Negative indices become null before the cast, which would turn -1 into 4294967295. Callers
    // must test the result.
    [[nodiscard]] Facility const* facilityOf(std::int32_t index) const noexcept {
        return index < 0 ? nullptr : rules_.facility(static_cast<std::uint32_t>(index));
    }

    // The family's best facility for us when it is a higher level than this.
    [[nodiscard]] std::optional<std::uint32_t> betterOfFamily(Facility const& facility) const noexcept {
        std::optional<std::uint32_t> const best = rules_.bestFacility(own(), facility.family);
        // Only a strictly higher level counts: with level III in hand, a best of III gives nothing
        // and a best of V is returned. This is what keeps both callers from swapping a facility
        // for its equal.
        if (!best || rules_.facilities[*best].romanNumeral <= facility.romanNumeral) return std::nullopt;
        return best;
    }

    // Queue length and item are read afresh in each round, so no reference is kept across
    // submitCommand. The index sent is the item's position in the queue at that moment.
    void replaceQueuedFacilities(std::size_t slot) {
        for (std::size_t i = 0; i < colonyAt(slot).queue.items.size(); ++i) {
            QueueItem const& item = colonyAt(slot).queue.items[i];
            Facility const* const queued = facilityOf(item.facility);
            // Family 0 is passed over here and in upgradeFacilities, so such facilities are
            // neither replaced nor upgraded.
            if (item.kind != kQueueItemFacility || queued == nullptr || queued->family == 0) continue;
            std::optional<std::uint32_t> const best = betterOfFamily(*queued);
            if (!best || static_cast<std::int32_t>(*best) == item.facility) continue;
            cmd::QueueReplaceFacility command;
            command.target = QueueTarget{colonyAt(slot).planet, VehicleId{}};
            command.index = static_cast<std::uint32_t>(i);
            command.facility = *best;
            context_.submitCommand(std::move(command));
        }
    }

    // An upgrade item's facility is the one it leads to, so comparing families finds a pending
    // upgrade even if its target is not today's best. Without this test each upgrade pass would
    // add another for the same family.
    [[nodiscard]] bool upgradeQueued(Colony const& colony, std::int32_t family) const {
        return std::any_of(colony.queue.items.begin(), colony.queue.items.end(), [&](QueueItem const& item) {
            Facility const* const target = facilityOf(item.facility);
            return item.kind == kQueueItemUpgrade && target != nullptr && target->family == family;
        });
    }

    void upgradeFacilities(std::size_t slot, Resources& spent) {
        std::set<std::int32_t> handled;
        // A copy, so that the loop stays valid if a submitted command changes the colony's own
        // list.
        std::vector<std::int32_t> const built = colonyAt(slot).facilities;
        for (std::int32_t const index : built) {
            Facility const* const facility = facilityOf(index);
            if (facility == nullptr || facility->family == 0 || handled.contains(facility->family)) continue;
            std::optional<std::uint32_t> const best = betterOfFamily(*facility);
            if (!best || upgradeQueued(colonyAt(slot), facility->family)) continue;
            // Recorded before the command is sent, so a refused upgrade is not tried again for the
            // next facility of the same family.
            handled.insert(facility->family);
            cmd::QueueAdd command;
            command.target = QueueTarget{colonyAt(slot).planet, VehicleId{}};
            command.item = makeUpgradeItem(rules_, colonyAt(slot), *best);
            // The command is moved away on submission, but its item is still needed to work out
            // the cost. The cost is added only when the command was accepted.
            QueueItem const item = command.item;
            if (context_.submitCommand(std::move(command)))
                spent = saturatingAdd(spent, rules_.queueItemCost(context_.state, item));
        }
    }

    void giveType(Colony const& colony, Object const& planet) {
        std::optional<ColonyType> const type = typeForUntyped(planet, context_.situation.homeSystem);
        // On a tie no command is sent and the colony stays without a type; the next call that
        // finds it with an empty queue and a free slot tries again.
        if (!type) return;
        cmd::SetColonyType command;
        command.planet = colony.planet;
        command.colony_type = std::string(colonyTypeName(*type));
        context_.submitCommand(std::move(command));
    }

    void buildOne(std::size_t slot, Object const& planet) {
        // This test also covers groupsAllow, which reads aiData->settings without checking.
        if (context_.aiData == nullptr) return;
        FacilityPlan const* const plan =
            context_.aiData->facilityPlanFor(static_cast<AiState>(context_.aiState), listTypeOf(colonyAt(slot)));
        if (plan == nullptr) return;
        // The order of the list is the priority. A wish that is already met, not allowed or
        // refused returns false and the next is tried; the first one queued ends the search, which
        // keeps it to one facility per colony.
        for (FacilityPlanItem const& wish : plan->items) {
            if (queueFacility(slot, planet, wish)) return;
        }
    }

    // Counts by ability, not by family, and takes queued facilities as well as built ones. A wish
    // for three is met by two built and one queued.
    [[nodiscard]] std::int64_t facilitiesWith(Colony const& colony, std::string_view ability) const {
        std::int64_t have = 0;
        for (std::int32_t const index : colony.facilities) {
            if (index >= 0 && rules_.facilityServes(static_cast<std::uint32_t>(index), ability)) ++have;
        }
        for (QueueItem const& item : colony.queue.items) {
            if (item.kind == kQueueItemFacility && item.facility >= 0 &&
                rules_.facilityServes(static_cast<std::uint32_t>(item.facility), ability))
                ++have;
        }
        return have;
    }

    // A yard still in the queue counts too, so a second is not ordered while the first is waiting.
    [[nodiscard]] bool hasOrQueuesSpaceYard(Colony const& colony) const {
        if (rules_.colonyHasSpaceYard(colony)) return true;
        return std::any_of(colony.queue.items.begin(), colony.queue.items.end(), [&](QueueItem const& item) {
            return item.kind == kQueueItemFacility && item.facility >= 0 &&
                   hasAbility(rules_.abilitiesOfFacility(static_cast<std::uint32_t>(item.facility)),
                              AbilityType::SpaceYard);
        });
    }

    // The people most numerous on the colony (the first of equals) do not
    // breathe its air.
    [[nodiscard]] bool needsOtherAir(Colony const& colony, Object const& planet) const {
        // The test for an empty list must come before front(). Without any people there is nobody
        // to change the air for, so the answer is no.
        if (colony.population.empty() || colony.totalPopulation() <= 0) return false;
        PopulationGroup const* largest = &colony.population.front();
        for (PopulationGroup const& group : colony.population) {
            if (group.amount > largest->amount) largest = &group;
        }
        Empire const* const people = context_.state.findEmpire(largest->race);
        // If the empire of that race cannot be found, the air counts as wrong and the wish is
        // allowed.
        return people == nullptr || !datafile::sameName(people->race.atmosphere, planet.atmosphere);
    }

    // Rules for single abilities; groupsAllow holds those for whole groups, and a wish must pass
    // both. A name that is not a known ability becomes Unknown and passes here.
    [[nodiscard]] bool kindAllows(Colony const& colony, Object const& planet, std::string_view ability) const {
        switch (abilityTypeFromName(ability).value_or(AbilityType::Unknown)) {
        case AbilityType::PlanetChangeAtmosphere:
            return needsOtherAir(colony, planet);
        case AbilityType::SpaceYard:
            return !hasOrQueuesSpaceYard(colony);
        case AbilityType::Spaceport:
            return !context_.systemHasFacilityWith(planet.system, ability) &&
                   !rules_.hasTrait(own().race, kNoSpaceportsTrait);
        case AbilityType::SupplyGeneration:
            return !context_.systemHasFacilityWith(planet.system, ability);
        default:
            return true;
        }
    }

    // An Unknown kind is in none of the tables, so it passes. With finite resources a planet with
    // 0 minerals refuses mineral producers, while one with 1 still accepts them.
    [[nodiscard]] bool groupsAllow(Object const& planet, std::string_view ability) const {
        AiSettings const& settings = context_.aiData->settings;
        AbilityType const kind = abilityTypeFromName(ability).value_or(AbilityType::Unknown);
        if (listed(kResearchProducers, kind) && !wantsMoreResearch(rules_, context_.state, own(), settings))
            return false;
        if (listed(kIntelligenceProducers, kind) && !wantsMoreIntelligence(context_.state, own(), settings))
            return false;
        if (listed(kOnePerSystem, kind) && context_.systemHasFacilityWith(planet.system, ability)) return false;
        if (!context_.state.options.finite_resources) return true;
        return std::none_of(kFiniteResources.begin(), kFiniteResources.end(), [&](FiniteResource const& resource) {
            return resource.kind == kind && planet.*resource.value == 0;
        });
    }

    // Returns true only when a command was accepted, as buildOne stops on true. The wish names an
    // ability; the facility is the best one the empire has for it, and an amount below 1 asks for
    // nothing.
    bool queueFacility(std::size_t slot, Object const& planet, FacilityPlanItem const& wish) {
        std::optional<std::uint32_t> const best = rules_.bestFacilityFor(own(), wish.ability);
        if (!best || wish.amount < 1) return false;
        Colony const& colony = colonyAt(slot);
        if (facilitiesWith(colony, wish.ability) >= wish.amount) return false;
        if (!kindAllows(colony, planet, wish.ability) || !groupsAllow(planet, wish.ability)) return false;
        cmd::QueueAdd command;
        command.target = QueueTarget{colony.planet, VehicleId{}};
        command.item.kind = kQueueItemFacility;
        command.item.facility = static_cast<std::int32_t>(*best);
        command.item.count = 1;
        // An empty answer means there is no objection to building it. Asking first lets a wish
        // that cannot be built give way to the next one.
        if (!rules_.checkBuild(context_.state, context_.empire, command.target, command.item).empty()) return false;
        return context_.submitCommand(std::move(command));
    }

    AiContext& context_;
    Rules const& rules_;
    // Giving types and queueing settle and give up no colony.
    std::vector<std::uint32_t> const ownColonies_;
};

}  // namespace

// Looks only at this empire's colonies, so another empire's facility in the same system does not
// count. Queued facilities do, which stops two colonies of one system from both ordering a
// facility that is needed once.
bool AiContext::systemHasFacilityWith(SystemId system, std::string_view abilityName) const {
    auto const serves = [&](std::int32_t facility) {
        return facility >= 0 && rules->facilityServes(static_cast<std::uint32_t>(facility), abilityName);
    };
    for (std::optional<Colony> const& colony : state.colonies) {
        // Owner and system are settled before the facilities are searched; a colony whose planet
        // cannot be found is passed over.
        if (!colony || colony->owner != empire) continue;
        Object const* const planet = state.findObject(colony->planet);
        if (planet == nullptr || planet->system != system) continue;
        if (std::any_of(colony->facilities.begin(), colony->facilities.end(), serves)) return true;
        if (std::any_of(colony->queue.items.begin(), colony->queue.items.end(), [&](QueueItem const& item) {
                return item.kind == kQueueItemFacility && serves(item.facility);
            }))
            return true;
    }
    return false;
}

void AiContext::planFacilities(bool firstCall) {
    // The planner dereferences self(), so this has to come before it is built.
    if (self() == nullptr) return;
    FacilityPlanner planner(*this);
    // Upgrades go first so that they get hold of the queues: buildPass then passes over colonies
    // whose queue is no longer empty.
    if (!firstCall && planTurn % kUpgradeTurns == 0) planner.upgradePass();
    planner.buildPass();
}

}  // namespace vastrel::game::ai
