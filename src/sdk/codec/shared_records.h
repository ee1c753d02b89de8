#pragma once
// The two small records that many others carry: a location {system, x, y}
// and resources {minerals, organics, radioactives}.

#include "game/model/location.h"
#include "game/model/resources.h"
#include "script/value.h"
#include "sdk/codec/decode_context.h"
#include "sdk/codec/value_forms.h"

namespace vastrel::sdk {

// "system" null for a place outside any system; the sector's column and row
// as signed 8-bit numbers.
[[nodiscard]] Value encodeLocation(game::Location const& location);
bool decodeLocation(Value const& value, DecodeContext& context, game::Location& location);

[[nodiscard]] Value encodeResources(game::Resources const& resources);
bool decodeResources(Value const& value, DecodeContext& context, game::Resources& resources);

struct LocationForm {
    bool decode(Value const& value, DecodeContext& context, game::Location& location) const {
        return decodeLocation(value, context, location);
    }
    [[nodiscard]] Value encode(game::Location const& location) const { return encodeLocation(location); }
};

struct ResourcesForm {
    bool decode(Value const& value, DecodeContext& context, game::Resources& resources) const {
        return decodeResources(value, context, resources);
    }
    [[nodiscard]] Value encode(game::Resources const& resources) const { return encodeResources(resources); }
};

template <>
struct FormFor<game::Location> {
    using type = LocationForm;
};

template <>
struct FormFor<game::Resources> {
    using type = ResourcesForm;
};

}  // namespace vastrel::sdk
