/*
 * Forecasts when the items of a construction queue will be finished and writes the queue with that
 * forecast as a script value. encodeConstructionQueue asks the rules for the holder's rate, passes
 * it to forecastQueueItems, and joins the forecasts to the items by index, so both lists must keep
 * the same length and order.
 */
#include "sdk/views/queue_forecast.h"

#include "game/numbers/resource_turns.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "sdk/codec/map_writer.h"
#include "sdk/codec/queue_codec.h"
#include "sdk/codec/shared_records.h"
#include "sdk/codec/value_forms.h"

#include <algorithm>

namespace vastrel::sdk {
namespace {

using script::Value;

// Works on each resource alone, so overpaying one does not cover another: a cost of 100 minerals
// and 50 organics with 130 and 20 spent leaves 0 and 30.
game::Resources leftToPay(game::Resources const& cost, game::Resources const& spent) {
    auto left = [](std::int64_t whole, std::int64_t paid) {
        return std::max<std::int64_t>(game::saturatingSubtract(whole, paid), 0);
    };
    return game::Resources{left(cost.minerals, spent.minerals), left(cost.organics, spent.organics),
                           left(cost.radioactives, spent.radioactives)};
}

}  // namespace

std::vector<QueueItemForecast> forecastQueueItems(game::Rules const& rules, game::GameState const& state,
                                                  game::ConstructionQueue const& queue, game::Resources const& rate) {
    std::vector<QueueItemForecast> forecasts;
    forecasts.reserve(queue.items.size());
    std::int64_t total = 0;
    // Once set, this is never cleared within the walk, because later items wait for the ones
    // ahead.
    bool stopped = queue.on_hold != 0;
    for (game::QueueItem const& item : queue.items) {
        QueueItemForecast forecast;
        forecast.cost = rules.queueItemCost(state, item);
        forecast.remaining = leftToPay(forecast.cost, item.spent);
        std::int32_t const turns = game::turnsAt(forecast.remaining, rate);
        if (turns < 0) {
            forecast.turns = turns;
            stopped = true;
        } else {
            // Items needing 3, 0 and 2 turns are done in 3, 4 and 6. Were the second one
            // impossible, the results would be 3, -1 and -1.
            forecast.turns = turns == 0 ? 1 : turns;
            // An item of a held queue still reports its own turns; only its finishing time is
            // never.
            if (queue.on_hold != 0)
                stopped = true;
            else
                total = game::saturatingAdd(total, forecast.turns);
        }
        forecast.done_in = stopped ? -1 : game::clampTo32(total);
        forecasts.push_back(forecast);
    }
    return forecasts;
}

Value encodeConstructionQueue(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                              game::QueueTarget const& holder, game::ConstructionQueue const& queue) {
    game::Resources const rate = rules.constructionRate(state, empire, holder);
    std::vector<QueueItemForecast> const forecasts = forecastQueueItems(rules, state, queue, rate);
    Value::List items;
    items.reserve(queue.items.size());
    for (std::size_t i = 0; i < queue.items.size(); ++i) {
        // The item's own keys as the queue item map writes them, then its forecast.
        Value item = encodeQueueItem(queue.items[i]);
        // The reference points into `item`, so every entry has to be added before the item is
        // moved into the list.
        Value::Map& entries = item.mutableMap();
        entries.reserve(9);
        entries.push_back(script::Entry{"cost", encodeResources(forecasts[i].cost)});
        entries.push_back(script::Entry{"remaining", encodeResources(forecasts[i].remaining)});
        entries.push_back(script::Entry{"turns", Value(forecasts[i].turns)});
        entries.push_back(script::Entry{"done_in", Value(forecasts[i].done_in)});
        items.push_back(std::move(item));
    }
    MapWriter map(8);
    map.addValue("on_hold", Value(queue.on_hold != 0));
    map.addValue("repeat", Value(queue.repeat != 0));
    map.addValue("emergency", Value(queue.emergency != 0));
    map.addValue("emergency_turns", Value(queue.emergency_turns));
    map.addValue("slow_turns", Value(queue.slow_turns));
    map.addValue("auto_waypoint", Value(queue.auto_waypoint));
    map.addValue("rate", encodeResources(rate));
    map.addValue("items", Value(std::move(items)));
    return std::move(map).finish();
}

}  // namespace vastrel::sdk
