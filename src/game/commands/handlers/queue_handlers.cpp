// QueueAdd, QueueRemove, QueueMove and QueueSetCount: editing the items of a
// construction queue. The construction phase builds from the queues; these
// only change what waits in them.

#include "game/commands/dispatch/command_handlers.h"
#include "game/rules/construction.h"
#include "game/commands/handlers/queue_access.h"
#include "game/rules/rules.h"

#include "core/format.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

namespace vastrel::game::detail {
namespace {

constexpr std::string_view kCountNotPositive = "Count must be positive";

CommandResult refused(std::string_view text) { return CommandResult::refused(std::string{text}); }

CommandResult tooMany() { return CommandResult::refused(core::format("Count must be at most {}", kMaxQueueItemCount)); }

bool isItemOf(ConstructionQueue const& queue, std::uint32_t index) noexcept { return index < queue.items.size(); }

auto itemAt(ConstructionQueue& queue, std::size_t index) {
    return std::next(queue.items.begin(), static_cast<std::ptrdiff_t>(index));
}

// A vehicle or facility item as the queue keeps it: nothing paid yet, and
// only the field its kind reads.
QueueItem freshItem(QueueItem const& given) {
    QueueItem item;
    item.kind = given.kind;
    item.design = given.kind == kQueueItemVehicle ? given.design : -1;
    item.facility = given.kind == kQueueItemVehicle ? -1 : given.facility;
    item.count = given.count;
    return item;
}

}  // namespace

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::QueueAdd const& command) {
    // A count the sender cannot have meant is refused as QueueSetCount
    // refuses it, not quietly raised to one. An upgrade's count is the
    // colony's, whatever the command carries.
    if (command.item.kind != kQueueItemUpgrade && command.item.count < 1) return refused(kCountNotPositive);
    if (std::string refusal = rules.checkBuild(state, empire, command.target, command.item); !refusal.empty()) {
        return CommandResult::refused(std::move(refusal));
    }
    ConstructionQueue* const queue = ownQueue(state, empire, command.target);
    if (queue == nullptr) return refused(kNoSuchQueue);
    if (queue->items.size() >= cmd::kMaxQueueItems)
        return CommandResult::refused(core::format("A queue holds at most {} items", cmd::kMaxQueueItems));

    QueueItem item;
    if (command.item.kind == kQueueItemUpgrade) {
        // An upgrade converts every older facility of its family, so its
        // count is the colony's, never the sender's.
        Colony const* const colony = state.findColony(command.target.planet);
        if (colony == nullptr) return refused(kNoSuchQueue);
        item = makeUpgradeItem(rules, *colony, static_cast<std::uint32_t>(command.item.facility));
    } else {
        if (command.item.count > kMaxQueueItemCount) return tooMany();
        item = freshItem(command.item);
    }

    bool const inside = command.position >= 0 && static_cast<std::size_t>(command.position) < queue->items.size();
    if (inside) {
        queue->items.insert(itemAt(*queue, static_cast<std::size_t>(command.position)), item);
    } else {
        queue->items.push_back(item);
    }
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::QueueRemove const& command) {
    ConstructionQueue* const queue = ownQueue(state, empire, command.target);
    if (queue == nullptr) return refused(kNoSuchQueue);
    if (!isItemOf(*queue, command.index)) return refused(kNoSuchItem);
    queue->items.erase(itemAt(*queue, command.index));
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::QueueMove const& command) {
    ConstructionQueue* const queue = ownQueue(state, empire, command.target);
    if (queue == nullptr) return refused(kNoSuchQueue);
    if (!isItemOf(*queue, command.from_index) || !isItemOf(*queue, command.to_index)) return refused(kNoSuchItem);
    // to_index counts in the queue without the moved item, so the last
    // position puts the item at the end.
    QueueItem const moved = queue->items[command.from_index];
    queue->items.erase(itemAt(*queue, command.from_index));
    queue->items.insert(itemAt(*queue, command.to_index), moved);
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::QueueSetCount const& command) {
    ConstructionQueue* const queue = ownQueue(state, empire, command.target);
    if (queue == nullptr) return refused(kNoSuchQueue);
    if (!isItemOf(*queue, command.index)) return refused(kNoSuchItem);
    if (command.count <= 0) return refused(kCountNotPositive);
    QueueItem& item = queue->items[command.index];
    if (item.kind == kQueueItemUpgrade) return refused("An upgrade converts every older facility; its count is fixed");
    if (command.count > kMaxQueueItemCount) return tooMany();
    item.count = command.count;
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
