#pragma once
// The strict reader of one map-shaped record. Each field reader names its
// key whatever happens (so the key counts as known), reads nothing more once
// a field has failed, leaves the target as it was when the key is absent,
// and decodes a present key's value under that key's path. `finish` then
// refuses the first entry, in the map's order, that no reader asked for:
// a record accepts no key its decoder does not read.
//
// Values hold one entry per key, so a field is looked for from where the
// previous one was found: maps written in the encoder's order are read in
// one pass.

#include "script/value.h"
#include "sdk/codec/decode_context.h"
#include "sdk/codec/value_forms.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vastrel::sdk {

class MapReader {
public:
    // The entries must outlive the reader; so must the keys it is asked for.
    MapReader(Value::Map const& entries, DecodeContext& context);

    // Counts a key as known without reading it (a command's "kind").
    void ask(std::string_view key);

    template <typename T, typename Form = DefaultForm<T>>
    bool field(std::string_view key, T& target, Form const& form = Form{}) {
        Value const* value = lookUp(key);
        if (value == nullptr) return ok_;
        auto guard = context_.enterKey(key);
        ok_ = form.decode(*value, context_, target);
        return ok_;
    }

    // Fails at the key with `message`, as a field reader would (for checks
    // that look at a value beyond its form).
    bool failAt(std::string_view key, std::string message);

    // False at once when a field failed; else "unknown field" at the first
    // entry no reader asked for.
    [[nodiscard]] bool finish();

    [[nodiscard]] bool ok() const noexcept { return ok_; }
    [[nodiscard]] DecodeContext& context() noexcept { return context_; }
    [[nodiscard]] Value::Map const& entries() const noexcept { return entries_; }

private:
    // Records the key as asked; the entry's value when reading goes on and
    // the key is present.
    Value const* lookUp(std::string_view key);
    [[nodiscard]] bool wasAsked(std::string_view key) const noexcept;

    Value::Map const& entries_;
    DecodeContext& context_;
    std::vector<std::string_view> asked_;
    std::vector<bool> found_;
    std::size_t cursor_ = 0;
    std::size_t foundCount_ = 0;
    bool ok_ = true;
};

}  // namespace vastrel::sdk
