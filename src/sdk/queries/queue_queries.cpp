// "queue_forecast": a builder's queue, or the items a script would put in
// it, with what each costs and when it is done. "queue_item_problem": the
// queue command's own refusal of one item, or "" when it would be taken.
#include "game/model/colony.h"
#include "game/model/construction_queue.h"
#include "game/rules/rules.h"
#include "sdk/codec/map_reader.h"
#include "sdk/codec/map_writer.h"
#include "sdk/views/perspective.h"
#include "sdk/queries/query_arguments.h"
#include "sdk/queries/query_routines.h"
#include "sdk/codec/queue_codec.h"
#include "sdk/views/queue_forecast.h"
#include "sdk/codec/value_forms.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::sdk {
namespace {

// What a script's item starts from before its keys are read: one vehicle
// of no design, facility 0, nothing paid.
game::QueueItem defaultItem() {
    game::QueueItem item;
    item.kind = game::kQueueItemVehicle;
    item.design = -1;
    item.facility = 0;
    item.count = 1;
    return item;
}

struct ScriptItemForm {
    bool decode(Value const& value, DecodeContext& context, game::QueueItem& item) const {
        item = defaultItem();
        return decodeQueueItem(value, context, item);
    }
};

// The owner of the holder as the perspective's state records it.
game::EmpireId holderOwner(game::GameState const& state, game::QueueTarget const& holder) {
    if (holder.vehicle.isSome()) return state.findVehicle(holder.vehicle)->owner;
    return state.findColony(holder.planet)->owner;
}

// The first item that names no design of the state or no facility of the
// rules.
std::optional<CodecError> checkItems(game::Rules const& rules, game::GameState const& state,
                                     std::vector<game::QueueItem> const& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        game::QueueItem const& item = items[i];
        if (item.kind == game::kQueueItemVehicle) {
            auto const design = static_cast<std::uint32_t>(item.design);
            if (design == kNoId || design >= state.designs.size())
                return CodecError{fmt::format("items[{}].design", i), "no such design"};
        } else if (static_cast<std::uint32_t>(item.facility) >= rules.facilities.size()) {
            return CodecError{fmt::format("items[{}].facility", i), "no such facility"};
        }
    }
    return std::nullopt;
}

}  // namespace

QueryResult queueForecastQuery(Perspective const& perspective, script::Value const& argument) {
    game::ObjectId planet = game::ObjectId::none();
    game::VehicleId vehicle = game::VehicleId::none();
    std::optional<std::vector<game::QueueItem>> items;
    if (auto refused = readQueryArgument(argument, [&](MapReader& reader) {
            return reader.field("planet", planet, kObjectId) && reader.field("vehicle", vehicle, kVehicleId) &&
                   reader.field("items", items, optionalOf(ListForm<ScriptItemForm>{}));
        }))
        return QueryResult::failure(*refused);

    auto resolved = resolveQueueHolder(perspective, planet, vehicle);
    if (!resolved) return QueryResult::failure(resolved.error());
    game::ConstructionQueue working = *resolved.value().queue;
    if (items) working.items = std::move(*items);

    game::Rules const& rules = perspective.rules();
    game::GameState const& state = perspective.state();
    if (auto problem = checkItems(rules, state, working.items)) return QueryResult::failure(*problem);
    game::QueueTarget const& holder = resolved.value().holder;
    return QueryResult::success(
        encodeConstructionQueue(rules, state, holderOwner(state, holder), holder, working));
}

QueryResult queueItemProblemQuery(Perspective const& perspective, script::Value const& argument) {
    game::ObjectId planet = game::ObjectId::none();
    game::VehicleId vehicle = game::VehicleId::none();
    game::QueueItem item = defaultItem();
    if (auto refused = readQueryArgument(argument, [&](MapReader& reader) {
            return reader.field("planet", planet, kObjectId) && reader.field("vehicle", vehicle, kVehicleId) &&
                   reader.field("item", item, ScriptItemForm{});
        }))
        return QueryResult::failure(*refused);

    auto resolved = resolveQueueHolder(perspective, planet, vehicle);
    if (!resolved) return QueryResult::failure(resolved.error());
    game::GameState const& state = perspective.state();
    game::QueueTarget const& holder = resolved.value().holder;
    MapWriter result(1);
    result.add("problem", perspective.rules().checkBuild(state, holderOwner(state, holder), holder, item));
    return QueryResult::success(std::move(result).finish());
}

}  // namespace vastrel::sdk
