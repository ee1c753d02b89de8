// The order in which an empire's treasury pays its builders, and what one
// builder takes from what is left. The construction step and the forecast
// of the economy summaries walk the same list, so that the forecast says
// what the turn will do.

#include "game/economy/builders_by_empire.h"
#include "game/numbers/saturating.h"
#include "game/rules/construction.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// Spaceports first, then the generators of minerals, organics and
// radioactives and of supply: what they bring pays for the rest sooner.
constexpr AbilityType kRankedAbilities[] = {
    AbilityType::Spaceport, AbilityType::ResourceGenerationMinerals, AbilityType::ResourceGenerationOrganics,
    AbilityType::ResourceGenerationRadioactives, AbilityType::SupplyGeneration,
};
constexpr std::int32_t kLastRank = 5;

struct Ranked {
    Builder builder;
    std::int32_t rank;
};

// The colonies in slot order, then the vehicles with a queue in list order,
// each put in the list `listOf` gives for its owner (none: left out).
template <typename ListOf>
void gatherBuilders(Rules const& rules, GameState const& state, ListOf&& listOf) {
    for (std::optional<Colony> const& slot : state.colonies) {
        if (!slot.has_value()) continue;
        std::vector<Ranked>* const list = listOf(slot->owner);
        if (list == nullptr) continue;
        Object const* const planet = state.findObject(slot->planet);
        Location const where = planet != nullptr ? planet->location() : Location{};
        list->push_back({Builder{QueueTarget{slot->planet, VehicleId::none()}, where}, rules.builderRank(slot->queue.items)});
    }
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.queue.items.empty()) continue;
        std::vector<Ranked>* const list = listOf(vehicle.owner);
        if (list == nullptr) continue;
        list->push_back(
            {Builder{QueueTarget{ObjectId::none(), vehicle.id}, vehicle.location}, rules.builderRank(vehicle.queue.items)});
    }
}

// By rank, builders of one rank in the order found.
std::vector<Builder> inPayingOrder(std::vector<Ranked>& ranked) {
    std::stable_sort(ranked.begin(), ranked.end(), [](Ranked const& a, Ranked const& b) { return a.rank < b.rank; });
    std::vector<Builder> builders;
    builders.reserve(ranked.size());
    for (Ranked const& each : ranked) builders.push_back(each.builder);
    return builders;
}

bool covers(Resources const& stock, Resources const& need) noexcept {
    return stock.minerals >= need.minerals && stock.organics >= need.organics &&
           stock.radioactives >= need.radioactives;
}

}  // namespace

std::int32_t Rules::builderRank(std::span<QueueItem const> items) const noexcept {
    if (items.empty() || items.front().kind != kQueueItemFacility) return kLastRank;
    if (facility(static_cast<std::uint32_t>(items.front().facility)) == nullptr) return kLastRank;
    AbilityList const abilities = abilitiesOfFacility(static_cast<std::uint32_t>(items.front().facility));
    for (std::int32_t rank = 0; rank < kLastRank; ++rank)
        if (hasAbility(abilities, kRankedAbilities[rank])) return rank;
    return kLastRank;
}

std::vector<Builder> Rules::empireBuilders(GameState const& state, EmpireId empire) const {
    std::vector<Ranked> ranked;
    gatherBuilders(*this, state, [&](EmpireId owner) { return owner == empire ? &ranked : nullptr; });
    return inPayingOrder(ranked);
}

std::vector<std::vector<Builder>> buildersOfEmpires(Rules const& rules, GameState const& state) {
    std::vector<std::vector<Ranked>> ranked(state.empires.size());
    gatherBuilders(rules, state, [&](EmpireId owner) {
        return owner.value >= 0 && static_cast<std::size_t>(owner.value) < ranked.size()
                   ? &ranked[static_cast<std::size_t>(owner.value)]
                   : nullptr;
    });
    std::vector<std::vector<Builder>> builders;
    builders.reserve(ranked.size());
    for (std::vector<Ranked>& each : ranked) builders.push_back(inPayingOrder(each));
    return builders;
}

Resources Rules::queueSpending(GameState const& state, EmpireId empire, Builder const& builder,
                               ConstructionQueue const& queue, Resources& stock) const {
    auto const item = std::find_if(queue.items.begin(), queue.items.end(), [&](QueueItem const& each) {
        return !itemBlocked(state, builder.target, each);
    });
    if (queue.on_hold != 0 || item == queue.items.end()) return Resources{};
    if (!builderStatus(*this, state, builder.target).empty()) return Resources{};
    Resources const rate = constructionRate(state, empire, builder.target);
    Resources const left = saturatingSubtract(queueItemCost(state, *item), item->spent);
    auto const needOf = [](std::int64_t rate, std::int64_t left) { return std::max<std::int64_t>(std::min(rate, left), 0); };
    Resources const need{needOf(rate.minerals, left.minerals), needOf(rate.organics, left.organics),
                         needOf(rate.radioactives, left.radioactives)};
    if (!covers(stock, need)) return Resources{};
    stock = saturatingSubtract(stock, need);
    return need;
}

}  // namespace vastrel::game
