#include "sdk/codec/shared_records.h"

#include "sdk/codec/record_codec.h"

namespace vastrel::sdk {

// The model keeps a sector's coordinates as bytes; scripts see them as the
// signed numbers they are read as, so every byte travels and comes back.
template <typename Io>
void describe(Io& io, game::Location& location) {
    io.field("system", location.system);
    io.field("x", location.sector.x, BitsAsForm<std::int8_t>{});
    io.field("y", location.sector.y, BitsAsForm<std::int8_t>{});
}

template <typename Io>
void describe(Io& io, game::Resources& resources) {
    io.field("minerals", resources.minerals);
    io.field("organics", resources.organics);
    io.field("radioactives", resources.radioactives);
}

Value encodeLocation(game::Location const& location) { return encodeRecord(location, 3); }
bool decodeLocation(Value const& value, DecodeContext& context, game::Location& location) {
    return decodeRecord(value, context, location);
}

Value encodeResources(game::Resources const& resources) { return encodeRecord(resources, 3); }
bool decodeResources(Value const& value, DecodeContext& context, game::Resources& resources) {
    return decodeRecord(value, context, resources);
}

}  // namespace vastrel::sdk
