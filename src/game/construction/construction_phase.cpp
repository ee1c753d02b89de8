// The construction step of an empire's end of turn: the treasury pays each
// builder's head item in builder order, paid items are built, shortages are
// reported, and the emergency counters of the empire's queues move on.

#include "game/construction/completion.h"
#include "game/construction/queue_counters.h"
#include "game/names/model_names.h"
#include "game/names/subject_keys.h"
#include "game/numbers/saturating.h"
#include "game/queries/rule_subjects.h"
#include "game/rules/rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace vastrel::game::construction {
namespace {

std::int64_t needOf(std::int64_t rate, std::int64_t left) noexcept {
    return std::max<std::int64_t>(std::min(rate, left), 0);
}

bool covers(Resources const& stock, Resources const& need) noexcept {
    return stock.minerals >= need.minerals && stock.organics >= need.organics &&
           stock.radioactives >= need.radioactives;
}

bool paidInFull(Resources const& spent, Resources const& cost) noexcept { return covers(spent, cost); }

// "Minerals, Radioactives": the resources the stock is short of, in order.
std::string shortResources(Resources const& stock, Resources const& need) {
    std::array<bool, kResourceCount> const isShort = {stock.minerals < need.minerals, stock.organics < need.organics,
                                                      stock.radioactives < need.radioactives};
    std::string names;
    for (int r = 0; r < kResourceCount; ++r) {
        if (!isShort[static_cast<std::size_t>(r)]) continue;
        if (!names.empty()) names += ", ";
        names += resourceName(static_cast<Resource>(r));
    }
    return names;
}

std::string builderSubject(Rules const& rules, GameState const& state, Builder const& builder) {
    if (builder.target.isColony()) return planetSubject(builder.target.planet);
    Vehicle const* const vehicle = state.findVehicle(builder.target.vehicle);
    return vehicle != nullptr ? vehicleSubject(rules, state, *vehicle) : std::string{};
}

void reportShortage(TurnContext& context, EmpireId empire, Builder const& builder, Resources const& stock,
                    Resources const& need) {
    GameState const& state = *context.state;
    postConstructionReport(
        context, empire, builder, fmt::format("Lack of Resources at {}", builderName(state, builder)),
        fmt::format("Nothing was built this turn: the treasury is short of {}.", shortResources(stock, need)),
        builderSubject(*context.rules, state, builder));
}

// The builder's queue; none when the colony or vehicle is gone, and a yard
// ship destroyed earlier in the turn (left in the list until the dead are
// removed) is gone too.
ConstructionQueue* builderQueue(GameState& state, Builder const& builder) {
    if (!builder.target.isColony()) {
        Vehicle* const vehicle = state.findVehicle(builder.target.vehicle);
        return vehicle != nullptr && vehicle->isAlive() ? &vehicle->queue : nullptr;
    }
    return state.queueOf(builder.target);
}

// A cloaked colony's counters move a second time each step.
void advanceEmpireQueues(Rules const& rules, GameState& state, EmpireId empire) {
    std::int32_t const maxTurns =
        clampTo32(std::max<std::int64_t>(rules.settings.integer("Maximum Emergency Build Turns", 10), 0));
    for (std::optional<Colony>& colony : state.colonies)
        if (colony.has_value() && colony->owner == empire) advanceQueueCounters(colony->queue, maxTurns);
    for (Vehicle& vehicle : state.vehicles)
        if (vehicle.owner == empire) advanceQueueCounters(vehicle.queue, maxTurns);
    for (std::optional<Colony>& colony : state.colonies)
        if (colony.has_value() && colony->owner == empire && colony->cloaked != 0)
            advanceQueueCounters(colony->queue, maxTurns);
}

}  // namespace
}  // namespace vastrel::game::construction

namespace vastrel::game {

void TurnContext::constructionPhase(EmpireId empireId) {
    using namespace construction;
    Empire const* const found = state->findEmpire(empireId);
    if (found == nullptr || !found->isAlive()) return;

    Resources spending;
    bool shipLimitReported = false;
    for (Builder const& builder : rules->empireBuilders(*state, empireId)) {
        ConstructionQueue* queue = builderQueue(*state, builder);
        if (queue == nullptr) continue;
        std::erase_if(queue->items,
                      [&](QueueItem const& item) { return rules->itemBlocked(*state, builder.target, item); });
        if (queue->items.empty() || queue->on_hold != 0 || !builderStatus(*rules, *state, builder.target).empty())
            continue;

        Resources const rate = rules->constructionRate(*state, empireId, builder.target);
        QueueItem& head = queue->items.front();
        Resources const cost = rules->queueItemCost(*state, head);
        Resources const left = saturatingSubtract(cost, head.spent);
        Resources const need{needOf(rate.minerals, left.minerals), needOf(rate.organics, left.organics),
                             needOf(rate.radioactives, left.radioactives)};
        // Hooks of earlier completions may have changed the empires.
        Empire* const empire = state->findEmpire(empireId);
        if (empire == nullptr) break;
        if (!covers(empire->stored, need)) {
            reportShortage(*this, empireId, builder, empire->stored, need);
            continue;
        }
        empire->stored = saturatingSubtract(empire->stored, need);
        spending = saturatingAdd(spending, need);
        // The whole rate counts as spent, even past the cost.
        head.spent = saturatingAdd(head.spent, rate);
        if (!paidInFull(head.spent, cost)) continue;

        // The payment is spent whatever the completion makes of it.
        QueueItem const paid = head;
        head.spent = Resources{};
        ItemOutcome const outcome = completeQueueItem(empireId, builder, paid, queue->auto_waypoint, shipLimitReported);
        // New vehicles and hooks may have moved or removed the queue.
        queue = builderQueue(*state, builder);
        if (queue == nullptr || queue->items.empty() || outcome == ItemOutcome::NotBuilt) continue;
        bool const again = outcome == ItemOutcome::Built && queue->repeat != 0 &&
                           rules->canRepeatItem(*state, empireId, builder.target.planet, queue->items.front());
        if (!again) queue->items.erase(queue->items.begin());
    }
    if (Empire* const empire = state->findEmpire(empireId)) empire->economy.construction = spending;
    advanceEmpireQueues(*rules, *state, empireId);
}

}  // namespace vastrel::game
