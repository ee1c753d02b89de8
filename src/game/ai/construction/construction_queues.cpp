// What the empire's construction queues hold for the Ship Construction
// minister: how long a queue takes, what the empire has and has queued by
// design type, and the tidying of the queues it manages. Costs and counts
// come from saved games and data files, so every sum saturates.

#include "game/ai/construction/ship_construction.h"

#include "game/ai/planning/ai_context.h"
#include "game/ai/designs/design_types.h"
#include "game/numbers/saturating.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::ai {
namespace {

// The most turns over the resources the builder works in that the cost
// still needs, each rounded up.
std::int64_t itemTurns(Resources const& cost, Resources const& rate) noexcept {
    // A cost of 500/90/0 at a rate of 200/100/50 takes 3 turns for minerals and 1 for organics, so
    // the item takes 3.
    std::int64_t turns = 0;
    auto const slowest = [&](std::int64_t left, std::int64_t each) {
        if (each < 1 || left < 1) return;
        // Adding one for a remainder rounds up without first adding to the cost, which could
        // overflow for a huge value.
        turns = std::max(turns, left / each + (left % each != 0 ? 1 : 0));
    };
    slowest(cost.minerals, rate.minerals);
    slowest(cost.organics, rate.organics);
    slowest(cost.radioactives, rate.radioactives);
    return turns;
}

// Overpayment counts as nothing left, so a resource paid beyond its cost doesn't go negative.
std::int64_t leftToPay(std::int64_t cost, std::int64_t spent) noexcept {
    return std::max<std::int64_t>(0, saturatingSubtract(cost, spent));
}

bool paidInto(QueueItem const& item) noexcept {
    return item.spent.minerals > 0 || item.spent.organics > 0 || item.spent.radioactives > 0;
}

}  // namespace

std::int64_t AiContext::queueTurns(QueueTarget const& builder, Resources const& rate) const {
    // Must come before the sum: with no rate at all, itemTurns would give 0 for each item and the
    // builder would look idle.
    if (rate.minerals < 1 && rate.organics < 1 && rate.radioactives < 1) return kNoRateTurns;
    ConstructionQueue const* const queue = state.queueOf(builder);
    if (queue == nullptr) return 0;
    std::int64_t turns = 0;
    for (std::size_t i = 0; i < queue->items.size(); ++i) {
        QueueItem const& item = queue->items[i];
        Resources cost = rules->queueItemCost(state, item);
        // Only the front item is credited with what has been spent on it; those behind it count at
        // full cost. Turns are rounded up item by item: two items of 300 at a rate of 200 take 2 +
        // 2 = 4 turns, not 3.
        if (i == 0) {
            cost = Resources{leftToPay(cost.minerals, item.spent.minerals), leftToPay(cost.organics, item.spent.organics),
                             leftToPay(cost.radioactives, item.spent.radioactives)};
        }
        turns = saturatingAdd(turns, itemTurns(cost, rate));
    }
    return turns;
}

void VehiclePlanner::add(std::string const& typeName, std::int64_t n) {
    // A type name seen for the first time starts at zero. countOf uses find instead, so asking
    // about a type adds no entry.
    std::int64_t& count = counts_[typeName];
    count = saturatingAdd(count, n);
}

void VehiclePlanner::countQueued(std::int32_t design, std::int64_t n) {
    DesignInfo const& info = context_.designInfo(design);
    add(info.typeName, n);
    if (info.role == static_cast<std::int32_t>(DesignRole::Colony)) colonyShips_[info.typeName] += 1;
}

std::int64_t VehiclePlanner::countOf(std::string const& typeName) const {
    auto const found = counts_.find(typeName);
    return found != counts_.end() ? found->second : 0;
}

// Fetches the slot lists on first use and keeps them, so counting, tidying and the colony memos
// all work from the same list.
OwnRecords const& VehiclePlanner::own() {
    if (!own_) own_ = ownRecords(context_);
    return *own_;
}

// Adds to the totals without clearing them, so a second run would count everything twice.
void VehiclePlanner::countEverything() {
    GameState const& state = context_.state;
    auto const addStacks = [&](UnitStacks const& stacks) {
        for (UnitStack const& stack : stacks) add(context_.designInfo(stack.design).typeName, stack.count);
    };
    auto const addQueue = [&](ConstructionQueue const& queue) {
        for (QueueItem const& item : queue.items) {
            if (item.kind == kQueueItemVehicle) countQueued(item.design, std::max(item.count, 1));
        }
    };
    OwnRecords const& records = own();
    for (std::uint32_t const at : records.vehicles) {
        Vehicle const& vehicle = state.vehicles[at];
        // A vehicle without stacks counts under its own design, as at least one; with stacks, only
        // the stacks' designs count. Units in its cargo are added in both cases.
        if (vehicle.stacks.empty()) {
            add(context_.designInfo(vehicle.design).typeName, std::max(vehicle.count, 1));
        } else {
            addStacks(vehicle.stacks);
        }
        addStacks(vehicle.cargo.units);
    }
    for (std::uint32_t const at : records.colonies) addStacks(state.colonies[at]->cargo.units);
    for (std::uint32_t const at : records.colonies) addQueue(state.colonies[at]->queue);
    for (std::uint32_t const at : records.vehicles) addQueue(state.vehicles[at].queue);
}

void VehiclePlanner::tidyQueues() {
    GameState const& state = context_.state;
    OwnRecords const& records = own();
    for (std::uint32_t const at : records.colonies) {
        Colony const& colony = *state.colonies[at];
        if (context_.mayControlColony(colony, MinisterArea::ShipConstruction))
            tidyQueue(QueueTarget{colony.planet, VehicleId::none()});
    }
    // The ids are collected first because tidying submits commands that change the state; no
    // reference to a vehicle is held while they run.
    std::vector<VehicleId> withQueues;
    for (std::uint32_t const at : records.vehicles) {
        Vehicle const& vehicle = state.vehicles[at];
        if (!vehicle.queue.items.empty() && context_.mayControlVehicle(vehicle, MinisterArea::ShipConstruction))
            withQueues.push_back(vehicle.id);
    }
    for (VehicleId const vehicle : withQueues) tidyQueue(QueueTarget{ObjectId::none(), vehicle});
}

void VehiclePlanner::tidyQueue(QueueTarget const& builder) {
    ConstructionQueue const* queue = context_.state.queueOf(builder);
    if (queue == nullptr) return;
    // Goes from the back so that a removal doesn't shift the items still to be looked at: taking
    // out index 3 leaves 0 to 2 in place.
    for (std::size_t i = queue->items.size(); i-- > 0;) {
        // A copy, because the queue it comes from may change when the command below is carried
        // out.
        QueueItem const item = queue->items[i];
        if (item.kind != kQueueItemVehicle || item.design < 0 ||
            static_cast<std::size_t>(item.design) >= context_.state.designs.size())
            continue;
        bool const obsolete = context_.state.designs[static_cast<std::size_t>(item.design)].obsolete != 0;
        // An obsolete design stays only at the front of the queue with something already paid into
        // it. The cargo test below can still remove it if it is a unit.
        bool remove = obsolete && !(i == 0 && paidInto(item));
        if (!remove && builder.isColony()) {
            DesignStats const& stats = context_.designInfo(item.design).stats;
            // Each unit item is weighed alone against the free cargo: 30 units of hull size 20
            // need 600, whatever else is queued.
            remove = isUnit(stats.vehicleType) &&
                     freeCargoOf(builder.planet) <
                         saturatingMultiply(std::int64_t{stats.hullSize}, std::int64_t{std::max(item.count, 1)});
        }
        if (!remove) continue;
        cmd::QueueRemove command;
        command.target = builder;
        command.index = static_cast<std::uint32_t>(i);
        context_.submitCommand(std::move(command));
        // Looked up again because the command may have changed the queue or left the builder
        // without one.
        queue = context_.state.queueOf(builder);
        if (queue == nullptr) return;
    }
}

}  // namespace vastrel::game::ai
