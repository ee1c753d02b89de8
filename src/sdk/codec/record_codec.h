#pragma once
// Records described once for both directions. A record's codec is one
// function template,
//
//     template <typename Io> void describe(Io& io, Record& record);
//
// that names each key in the record's fixed order with its field and form
// (`io.field("system", location.system)`). With a MapWriter it writes the
// map; with a MapReader it reads it, strictly and in the same order.

#include "script/value.h"
#include "sdk/codec/decode_context.h"
#include "sdk/codec/map_reader.h"
#include "sdk/codec/map_writer.h"

#include <cstddef>

namespace vastrel::sdk {

// The writer only reads the record; describe takes it by reference so that
// one text serves both directions.
template <typename Record>
[[nodiscard]] Value encodeRecord(Record const& record, std::size_t expectedEntries = 8) {
    MapWriter writer(expectedEntries);
    describe(writer, const_cast<Record&>(record));
    return std::move(writer).finish();
}

// Reads the map's keys into the record, whose present values are the
// starting ones of the absent keys.
template <typename Record>
bool decodeRecord(Value const& value, DecodeContext& context, Record& record) {
    if (!value.isMap()) return context.fail("expected a map");
    MapReader reader(value.map(), context);
    describe(reader, record);
    return reader.finish();
}

template <typename Record>
struct RecordForm {
    bool decode(Value const& value, DecodeContext& context, Record& record) const {
        return decodeRecord(value, context, record);
    }
    [[nodiscard]] Value encode(Record const& record) const { return encodeRecord(record); }
};

}  // namespace vastrel::sdk
