/*
 * Converts queue targets, queue items and vehicle id lists to script values and back. Both records
 * have a describe template that encodeRecord and decodeRecord run for writing and reading; the id
 * list relies on the default form of its vector type.
 */
#include "sdk/codec/queue_codec.h"

#include "sdk/codec/record_codec.h"
#include "sdk/codec/shared_records.h"

#include <array>
#include <string_view>

namespace vastrel::sdk {
namespace {

constexpr std::array<std::string_view, 3> kQueueItemKinds{"vehicle", "facility", "upgrade"};
// A name's position is the stored kind, so renumbering a constant must stop the build: 1 has to
// stay "facility".
static_assert(game::kQueueItemVehicle == 0 && game::kQueueItemFacility == 1 && game::kQueueItemUpgrade == 2);

}  // namespace

NameTable const& queueItemKindNames() noexcept {
    static NameTable const table{kQueueItemKinds, "a", "queue item kind"};
    return table;
}

bool decodeQueueItemKind(Value const& value, DecodeContext& context, std::uint8_t& kind) {
    return decodeName(value, context, queueItemKindNames(), kind);
}

template <typename Io>
void describe(Io& io, game::QueueTarget& target) {
    io.field("planet", target.planet);
    io.field("vehicle", target.vehicle);
}

template <typename Io>
void describe(Io& io, game::QueueItem& item) {
    io.field("kind", item.kind, NameForm{&queueItemKindNames()});
    io.field("design", item.design, kDesignId);
    // The form carries the bits, not the signed value, so a stored -1 is not refused as negative
    // on its way back.
    io.field("facility", item.facility, BitsAsForm<std::uint32_t>{});
    io.field("count", item.count);
    io.field("spent", item.spent);
}

Value encodeQueueTarget(game::QueueTarget const& target) { return encodeRecord(target, 2); }
bool decodeQueueTarget(Value const& value, DecodeContext& context, game::QueueTarget& target) {
    return decodeRecord(value, context, target);
}

// The 5 tells the writer how many entries to expect; keep it equal to the field calls in describe.
Value encodeQueueItem(game::QueueItem const& item) { return encodeRecord(item, 5); }
bool decodeQueueItem(Value const& value, DecodeContext& context, game::QueueItem& item) {
    return decodeRecord(value, context, item);
}

Value encodeVehicleIds(std::vector<game::VehicleId> const& ids) {
    return DefaultForm<std::vector<game::VehicleId>>{}.encode(ids);
}
bool decodeVehicleIds(Value const& value, DecodeContext& context, std::vector<game::VehicleId>& ids) {
    return DefaultForm<std::vector<game::VehicleId>>{}.decode(value, context, ids);
}

}  // namespace vastrel::sdk
