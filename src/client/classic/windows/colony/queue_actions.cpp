/*
 * Turns requests about a whole queue into runs of single commands given to a sink, and answers
 * what the window needs beforehand: whether a button is live, whether to ask first, which text to
 * show. clearQueue and reorderQueue look the queue up in the state and stop at the first refusal,
 * so commands taken before it stay in force. Nothing here writes the state directly; changes
 * arrive through the sink, so a queue pointer found before a call may not hold after it.
 */
#include "client/classic/windows/colony/queue_actions.h"

#include "client/classic/reports/report_kit.h"
#include "client/classic/windows/parts/status_text.h"
#include "game/model/empire.h"

#include "core/format.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

// One non-zero resource is enough: spending of 0, 5 and 0 counts as paid into.
bool anyPaid(game::Resources const& spent) noexcept {
    return spent.minerals != 0 || spent.organics != 0 || spent.radioactives != 0;
}

// The order is a permutation of 0..size-1.
bool fits(std::span<std::size_t const> order, std::size_t size) {
    if (order.size() != size) return false;
    std::vector<bool> seen(size, false);
    for (std::size_t const index : order) {
        // The range test guards the lookup in seen. For size 3, {2,0,1} passes, {0,0,1} fails on
        // the repeated 0 and {0,1,3} fails on 3. With the length equal and no repeats, no index
        // can be missing.
        if (index >= size || seen[index]) return false;
        seen[index] = true;
    }
    return true;
}

}  // namespace

CommandSink statusSink(UiContext& ui, StatusText& status) {
    // The returned function holds both references, so it must not outlive the context or the
    // status text. A refusal carries on the text that submit left in the status.
    return [&ui, &status](game::cmd::Command const& command) {
        return status.submit(ui, command) ? game::CommandResult::success() : game::CommandResult::refused(status.text);
    };
}

bool emergencyClickable(game::ConstructionQueue const& queue) noexcept {
    // A running emergency is tested first, so it can be switched off whatever slow_turns says;
    // otherwise a single slow turn left blocks the switch.
    return queue.emergency != 0 || queue.slow_turns < 1;
}

std::string emergencyTooltip(game::ConstructionQueue const& queue, std::int64_t ratePercent, std::int64_t maxTurns) {
    if (!emergencyClickable(queue)) return kRecoveringYard;
    return core::format("Build at {}% for up to {} turns; afterwards the yard runs slow for as long", ratePercent,
                        std::max<std::int64_t>(maxTurns, 0));
}

bool clearQueueEnabled(game::ConstructionQueue const& queue) noexcept {
    return !queue.items.empty() || queue.on_hold != 0 || queue.repeat != 0 || queue.auto_waypoint >= 0;
}

bool clearQueueAsks(game::ConstructionQueue const& queue, bool confirmFirstItem) noexcept {
    return confirmFirstItem && !queue.items.empty();
}

bool reorderAsks(std::span<std::size_t const> order, bool confirmFirstItem) noexcept {
    // {1,0,2} asks because another item comes first; {0,2,1} does not.
    return confirmFirstItem && !order.empty() && order.front() != 0;
}

bool clearQueue(game::GameState const& state, game::EmpireId empire, QueueRef const& ref, CommandSink const& sink) {
    game::ConstructionQueue const* queue = findQueue(state, empire, ref);
    if (queue == nullptr) return true;
    // Going backwards keeps the lower indexes valid: three items are removed as 2, 1, 0.
    for (std::size_t index = queue->items.size(); index-- > 0;) {
        if (!sink(game::cmd::QueueRemove{ref, static_cast<std::uint32_t>(index)}).ok) return false;
    }
    // The removals changed the state the queue lives in.
    queue = findQueue(state, empire, ref);
    if (queue == nullptr || (queue->on_hold == 0 && queue->repeat == 0 && queue->auto_waypoint < 0)) return true;
    // Starting from the current flags sends the emergency setting along unchanged.
    game::cmd::QueueFlags flags = currentFlags(ref, *queue);
    flags.on_hold = false;
    flags.repeat = false;
    flags.auto_waypoint = -1;
    return sink(flags).ok;
}

bool reorderQueue(game::GameState const& state, game::EmpireId empire, QueueRef const& ref,
                  std::span<std::size_t const> order, CommandSink const& sink) {
    game::ConstructionQueue const* const queue = findQueue(state, empire, ref);
    if (queue == nullptr || order.empty() || !fits(order, queue->items.size())) return true;
    // A copy, since the moves below rearrange the items a reference would point into.
    game::QueueItem const oldFirst = queue->items.front();
    std::vector<std::uint32_t> wanted(order.begin(), order.end());
    for (game::cmd::QueueMove const& move : reorderMoves(ref, wanted)) {
        if (!sink(move).ok) return false;
    }
    // With items A, B, C and order {2,0,1} the queue becomes C, A, B, and a paid A is removed and
    // added again at 1. If A stays first, or nothing was paid, its progress needs no reset.
    if (order.front() == 0 || !anyPaid(oldFirst.spent)) return true;
    auto const pos = static_cast<std::uint32_t>(std::find(order.begin(), order.end(), 0U) - order.begin());
    if (!sink(game::cmd::QueueRemove{ref, pos}).ok) return false;
    game::QueueItem fresh = oldFirst;
    fresh.spent = game::Resources{};
    return sink(game::cmd::QueueAdd{ref, fresh, static_cast<std::int32_t>(pos)}).ok;
}

std::optional<std::vector<game::QueueItem>> reorderedItems(std::span<game::QueueItem const> items,
                                                           std::span<std::size_t const> order) {
    // The check also keeps items[index] below within range.
    if (!fits(order, items.size())) return std::nullopt;
    std::vector<game::QueueItem> result;
    result.reserve(items.size());
    for (std::size_t const index : order) result.push_back(items[index]);
    return result;
}

std::vector<WaypointLine> waypointLines(game::GameState const& state, game::EmpireId empire) {
    game::Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr) return {};
    std::vector<WaypointLine> lines;
    // Unset waypoints get a line too, so that line i stays waypoint i: the picker sends the line's
    // index as the waypoint.
    for (std::size_t i = 0; i < owner->waypoints.size(); ++i) {
        game::Waypoint const& waypoint = owner->waypoints[i];
        if (waypoint.set == 0) {
            lines.push_back({core::format("{}. (not set)", i + 1), false});
            continue;
        }
        std::string const name = waypoint.name.empty() ? std::string{"Waypoint"} : waypoint.name;
        lines.push_back({core::format("{}. {} - {}", i + 1, name, locationName(state, waypoint.location, empire)),
                         true});
    }
    return lines;
}

std::string waypointSetText(std::int32_t waypoint) {
    return core::format("New ships will move to waypoint {}", waypoint + 1);
}

}  // namespace vastrel::client::classic
