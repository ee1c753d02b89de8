#pragma once
// The records the queue and fleet commands carry: a queue target {planet,
// vehicle}, a queue item {kind, design, facility, count, spent} and a list
// of vehicle ids.

#include "game/model/construction_queue.h"
#include "game/model/ids.h"
#include "game/model/queue_target.h"
#include "script/value.h"
#include "sdk/codec/decode_context.h"
#include "sdk/codec/value_forms.h"

#include <cstdint>
#include <vector>

namespace vastrel::sdk {

// "vehicle", "facility", "upgrade" by the kQueueItem... numbers.
[[nodiscard]] NameTable const& queueItemKindNames() noexcept;
bool decodeQueueItemKind(Value const& value, DecodeContext& context, std::uint8_t& kind);

[[nodiscard]] Value encodeQueueTarget(game::QueueTarget const& target);
// Absent keys keep the target's values.
bool decodeQueueTarget(Value const& value, DecodeContext& context, game::QueueTarget& target);

// The model keeps "not a facility" as -1 in a signed field; it travels as
// the unsigned 32-bit pattern (4294967295) and every pattern reads back to
// the same bits.
[[nodiscard]] Value encodeQueueItem(game::QueueItem const& item);
// Absent keys keep the item's values.
bool decodeQueueItem(Value const& value, DecodeContext& context, game::QueueItem& item);

// Null for none in either direction.
[[nodiscard]] Value encodeVehicleIds(std::vector<game::VehicleId> const& ids);
bool decodeVehicleIds(Value const& value, DecodeContext& context, std::vector<game::VehicleId>& ids);

struct QueueTargetForm {
    bool decode(Value const& value, DecodeContext& context, game::QueueTarget& target) const {
        return decodeQueueTarget(value, context, target);
    }
    [[nodiscard]] Value encode(game::QueueTarget const& target) const { return encodeQueueTarget(target); }
};

struct QueueItemForm {
    bool decode(Value const& value, DecodeContext& context, game::QueueItem& item) const {
        return decodeQueueItem(value, context, item);
    }
    [[nodiscard]] Value encode(game::QueueItem const& item) const { return encodeQueueItem(item); }
};

template <>
struct FormFor<game::QueueTarget> {
    using type = QueueTargetForm;
};

template <>
struct FormFor<game::QueueItem> {
    using type = QueueItemForm;
};

}  // namespace vastrel::sdk
