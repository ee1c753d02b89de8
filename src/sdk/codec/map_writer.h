#pragma once
// The ordered writer of one map-shaped record: entries in the order they are
// added, every key written, each value by its key's form. Encoding never
// fails and checks nothing.

#include "script/value.h"
#include "sdk/codec/value_forms.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace vastrel::sdk {

class MapWriter {
public:
    explicit MapWriter(std::size_t expectedEntries = 8) { entries_.reserve(expectedEntries); }

    void addValue(std::string_view key, Value value) {
        entries_.push_back(script::Entry{std::string(key), std::move(value)});
    }

    template <typename T, typename Form = DefaultForm<T>>
    void add(std::string_view key, T const& value, Form const& form = Form{}) {
        addValue(key, form.encode(value));
    }

    // The same entry as add, under the name the records' descriptions use
    // for both directions (see record_codec.h).
    template <typename T, typename Form = DefaultForm<T>>
    void field(std::string_view key, T const& value, Form const& form = Form{}) {
        addValue(key, form.encode(value));
    }

    [[nodiscard]] Value finish() && { return Value(std::move(entries_)); }

private:
    Value::Map entries_;
};

}  // namespace vastrel::sdk
