/*
 * Turns a construction queue into the short strings a report shows: the name of an item, the head
 * of the queue with its count, and the time until that head is done. The head's name builds on the
 * per-item name, which looks designs up in the state and facilities in the rules. Nothing is kept
 * between calls.
 */
#include "client/classic/reports/queue_head.h"

#include "core/format.h"
#include "game/rules/rules.h"
#include "sdk/views/queue_forecast.h"

#include <cstddef>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Turns from here on read as never done.
constexpr std::int32_t kNever = 9999;

}  // namespace

std::string queueItemName(game::Rules const& rules, game::GameState const& state, game::QueueItem const& item) {
    auto facilityName = [&]() -> game::Facility const* {
        // The sign is tested before the cast: -1 turned into a size_t would be a huge index.
        if (item.facility < 0 || static_cast<std::size_t>(item.facility) >= rules.facilities.size()) return nullptr;
        return &rules.facilities[static_cast<std::size_t>(item.facility)];
    };
    switch (item.kind) {
    case game::kQueueItemVehicle:
        if (item.design < 0 || static_cast<std::size_t>(item.design) >= state.designs.size()) return "Unknown design";
        return state.designs[static_cast<std::size_t>(item.design)].name;
    case game::kQueueItemFacility:
        if (game::Facility const* const facility = facilityName()) return facility->name;
        return "Unknown facility";
    case game::kQueueItemUpgrade:
        if (game::Facility const* const facility = facilityName()) return "Upg. " + facility->name;
        return "Upg.";
    default:
        return {};
    }
}

bool vehicleCanBuild(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle) {
    return vehicle.status != game::kVehicleCloaked && rules.hasSpaceYard(state, vehicle);
}

std::string queueHeadName(game::Rules const& rules, game::GameState const& state,
                          game::ConstructionQueue const& queue) {
    if (queue.items.empty()) return "None";
    game::QueueItem const& head = queue.items.front();
    std::string name = queueItemName(rules, state, head);
    return head.count >= 2 ? core::format("{} x {}", name, head.count) : name;
}

std::string queueTimeRemaining(game::Rules const& rules, game::GameState const& state,
                               game::ConstructionQueue const& queue, game::Resources const& rate) {
    if (queue.items.empty()) return {};
    // Tested after the empty queue, so a held queue without items gives the empty string, not "On
    // Hold".
    if (queue.on_hold != 0) return "On Hold";
    std::vector<sdk::QueueItemForecast> const forecast = sdk::forecastQueueItems(rules, state, queue, rate);
    std::int32_t const turns = forecast.front().turns;
    if (turns < 0 || turns >= kNever) return "Never";
    // 0 turns are shown as 1, hence "0.1 years"; 23 turns give 23 / 10 = 2 and 23 % 10 = 3, hence
    // "2.3 years".
    std::int32_t const shown = turns < 1 ? 1 : turns;
    return core::format("{}.{} years", shown / 10, shown % 10);
}

}  // namespace vastrel::client::classic
