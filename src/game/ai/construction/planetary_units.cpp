// The planetary units the Ship Construction minister stocks a colony with
// once its facility slots are full and its queue is idle: the race's unit
// list for the colony's type, each entry until the colony stores that many
// kT of the type, one item per colony and run, within a fresh spare income.

#include "game/ai/construction/ship_construction.h"

#include "game/ai/planning/ai_context.h"
#include "game/ai/data/ai_vocabulary.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <span>

namespace vastrel::game::ai {
namespace {

bool positive(Resources const& amount) noexcept {
    return amount.minerals > 0 && amount.organics > 0 && amount.radioactives > 0;
}

// The list names types exactly as the vocabulary spells them.
bool isExactDesignTypeName(std::string_view text) noexcept {
    std::span<std::string_view const> const names = designTypeNames();
    return std::find(names.begin(), names.end(), text) != names.end();
}

}  // namespace

void VehiclePlanner::planPlanetaryUnits() {
    RaceAiData const* const data = context_.aiData;
    if (data == nullptr || data->unitPlans.empty() || data->unitsInvalid) return;
    budget_ = context_.spareIncome();
    GameState const& state = context_.state;
    for (BuilderFacts const& facts : builderFacts()) {
        if (!positive(budget_)) return;
        if (!facts.builder.target.isColony()) continue;
        ObjectId const planet = facts.builder.target.planet;
        Colony const* const colony = state.findColony(planet);
        if (colony == nullptr || colony->owner != context_.empire ||
            !context_.mayControlColony(*colony, MinisterArea::ShipConstruction) || !colony->queue.items.empty() ||
            static_cast<std::int64_t>(colony->facilities.size()) < rules_.maxFacilities(state, *colony) ||
            colony->colony_type.empty())
            continue;
        UnitPlan const* const plan = data->unitPlanFor(colony->colony_type);
        if (plan == nullptr) continue;
        QueueTarget const builder = facts.builder.target;
        Resources const rate = rateOf(builder);
        std::int64_t const freeCargo = freeCargoOf(planet);
        // The colony's stacks are copied: queueing changes the state.
        UnitStacks const stored = colony->cargo.units;
        for (UnitPlanItem const& entry : plan->items) {
            if (!isExactDesignTypeName(entry.unitType)) continue;
            std::int64_t storedKt = 0;
            for (UnitStack const& stack : stored) {
                DesignInfo const& info = context_.designInfo(stack.design);
                if (stack.count <= 0 || info.typeName != entry.unitType) continue;
                storedKt = saturatingAdd(storedKt, saturatingMultiply(std::int64_t{stack.count},
                                                                      std::int64_t{info.stats.hullSize}));
            }
            if (storedKt >= entry.maximumKt) continue;
            std::optional<std::int32_t> const design = context_.newestDesignOfType(entry.unitType, false);
            if (!design || context_.designInfo(*design).stats.hullSize >= freeCargo) continue;
            std::int32_t const count = itemCount(*design, rate);
            if (!canBuild(*design, builder)) continue;
            if (queueItem(*design, builder, count, rate)) break;
        }
    }
}

}  // namespace vastrel::game::ai
