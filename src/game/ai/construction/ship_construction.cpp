// The Ship Construction minister's run and its walk over the race's list of
// vehicles for the current AI state: each entry names a design template, a
// design type or "Colonizer", is allowed or not by the empire's upkeep, is
// satisfied by how many the empire has and has queued, and otherwise goes
// to the base rule or the builder rule. After each item queued the list is
// read again from its start; the first entry that fails ends the walk when
// it fails a second time.

#include "game/ai/construction/ship_construction.h"

#include "datafile/names.h"
#include "game/ai/planning/ai_context.h"
#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/designs/design_types.h"
#include "game/numbers/saturating.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::ai {
namespace {

constexpr std::string_view kColonizer = "Colonizer";
constexpr std::string_view kColonyPrefix = "Colony";
constexpr std::string_view kOpenWarpPoint = "Open Warp Point";
constexpr std::string_view kDefenseBase = "Defense Base";
constexpr std::int64_t kPlanetsPerColony = 10;
constexpr std::int64_t kUpkeepMargin = 20;

bool positive(Resources const& amount) noexcept {
    return amount.minerals > 0 && amount.organics > 0 && amount.radioactives > 0;
}

bool isColonyType(std::string_view typeName) noexcept { return typeName.starts_with(kColonyPrefix); }

}  // namespace

VehiclePlanner::VehiclePlanner(AiContext& context, VehiclePlannerClock* clock)
    : context_(context), rules_(*context.rules), clock_(clock) {}

void VehiclePlanner::run() {
    if (context_.self() == nullptr) return;
    countEverything();
    tidyQueues();
    budget_ = context_.spareIncome();
    planListed();
    planPlanetaryUnits();
}

std::optional<std::int32_t> VehiclePlanner::chooseColonizer() {
    std::vector<ColonyTarget> const& targets = context_.colonyTargets();
    // Worlds the empire cannot settle yet are no targets: one of them first
    // in the list must not keep the empire from building for the others.
    if (std::ranges::none_of(targets, &ColonyTarget::isSettlement)) return std::nullopt;
    std::map<std::string, std::int64_t> waiting = colonyShips_;
    for (ColonyTarget const& target : targets) {
        if (!target.isSettlement()) continue;
        Object const* const planet = context_.state.findObject(ObjectId{static_cast<std::int32_t>(target.planet)});
        std::string const type = colonyDesignType(planet != nullptr ? std::string_view{planet->surface} : "");
        std::int64_t& queued = waiting[type];
        if (queued < 1) return context_.newestDesignOfType(type, true);
        queued -= 1;
    }
    // A ship is on its way to every target: one more for a world like home.
    return context_.newestDesignOfType(colonyDesignType(context_.self()->race.native_surface), true);
}

std::optional<std::int32_t> VehiclePlanner::designFor(std::string_view entry) {
    if (std::optional<std::int32_t> const fromTemplate = context_.newestDesignFromTemplate(entry)) return fromTemplate;
    if (isDesignTypeName(entry)) return context_.newestDesignOfType(entry, true);
    if (datafile::sameName(entry, kColonizer)) return chooseColonizer();
    return std::nullopt;
}

bool VehiclePlanner::allowed(std::string const& typeName, bool overMax, bool overMax20) const {
    if (typeName == kOpenWarpPoint) return true;
    if (isColonyType(typeName)) {
        // Colony ships are spent on arrival, so only the wider margin stops
        // them; an empire kept at home needs a target to send them to.
        std::vector<ColonyTarget> const& targets = context_.colonyTargets();
        return !overMax20 && (!context_.neutral || std::ranges::any_of(targets, &ColonyTarget::isSettlement));
    }
    return !overMax && !overMax20;
}

std::int64_t VehiclePlanner::countForEntry(std::string const& typeName) const {
    if (!isColonyType(typeName)) return countOf(typeName);
    std::int64_t sum = 0;
    for (auto const& [name, count] : counts_) {
        if (isColonyType(name)) sum = saturatingAdd(sum, count);
    }
    return sum;
}

bool VehiclePlanner::roomForUnits(std::int32_t design) {
    DesignStats const stats = context_.designInfo(design).stats;
    if (!isUnit(stats.vehicleType)) return true;
    bool const carriedBySpaceships = stats.vehicleType == VehicleType::Fighter || stats.vehicleType == VehicleType::Mine;
    for (BuilderFacts const& facts : builderFacts()) {
        if (!facts.capable || facts.freeCargo < stats.hullSize) continue;
        if (facts.builder.target.isColony() || carriedBySpaceships) return true;
    }
    return false;
}

void VehiclePlanner::planListed() {
    if (context_.aiData == nullptr) return;
    VehiclePlan const* const plan = context_.aiData->vehiclePlanFor(static_cast<AiState>(context_.aiState));
    if (plan == nullptr || plan->items.empty()) return;
    bool const overMax = context_.maintenanceOverLimit(0);
    bool const overMax20 = context_.maintenanceOverLimit(kUpkeepMargin);
    std::int64_t const wanted = saturatingMultiply(kPlanetsPerColony, static_cast<std::int64_t>(own().colonies.size()));
    std::size_t i = 0;
    std::int32_t queued = 0;
    std::optional<std::size_t> firstFailure;
    while (positive(budget_) && i < plan->items.size() && queued < kMostListedItems) {
        VehiclePlanItem const& entry = plan->items[i];
        std::optional<std::int32_t> const design = designFor(entry.designType);
        if (!design) {
            ++i;
            continue;
        }
        std::string const typeName = context_.designInfo(*design).typeName;
        std::int64_t const have = countForEntry(typeName);
        bool const enough = have >= entry.mustHaveAtLeast &&
                            (entry.planetsPerItem <= 0 ||
                             saturatingMultiply(have, std::int64_t{entry.planetsPerItem}) >= wanted);
        if (!allowed(typeName, overMax, overMax20) || enough || !roomForUnits(*design)) {
            ++i;
            continue;
        }
        bool const done = typeName == kDefenseBase ? baseRule(*design) : builderRule(*design);
        if (done) {
            ++queued;
            i = 0;
            continue;
        }
        if (firstFailure == i) return;
        if (!firstFailure) firstFailure = i;
        ++i;
    }
}

void planVehicles(AiContext& context) { VehiclePlanner(context).run(); }

}  // namespace vastrel::game::ai
