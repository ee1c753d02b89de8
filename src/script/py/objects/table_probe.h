#pragma once
// The probe of a str key in a table, inline for the machine's attribute and
// name fast paths. It charges nothing: the caller learns the number of
// slots looked at and pays them (tableChargeProbes) only once it knows it
// will not hand the access to the general way, which would charge again.

#include "script/py/objects/arrays.h"
#include "script/py/vm/budget.h"
#include "script/py/objects/dict.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/word.h"

#include <cstdint>

namespace vastrel::script::py {

struct StrProbe {
    std::int64_t entry = -1;  // the entry found, or -1
    std::uint64_t slot = 0;   // its slot, or the empty slot that ended the probe
    std::uint64_t probes = 0;
    bool unsure = false;  // a stored key of the same hash is not a str: only the general way can tell
};

// Walks the probe sequence of the str `key` as every table lookup does
// (start at the hash masked by the index size, step by 1, stop at an empty
// slot), matching stored keys by identity, then by their text.
[[nodiscard, gnu::always_inline]] inline StrProbe probeStrKey(Table const* table, Word key) noexcept {
    StrProbe result;
    if (table->capacity == 0) return result;
    Str const* wanted = asStr(key);
    std::uint32_t const hash = wanted->hash;
    std::uint64_t const mask = table->indexSize - 1;
    auto const* slots =
        reinterpret_cast<std::int32_t const*>(as<RawArray>(table->index.asObject())->items());
    Word const* words = as<WordArray>(table->entries.asObject())->items();
    std::uint64_t slot = hash & mask;
    for (;;) {
        ++result.probes;
        std::int32_t const value = slots[slot];
        if (value == 0) {
            result.slot = slot;
            return result;
        }
        if (value > 0) {
            std::uint64_t const entry = static_cast<std::uint64_t>(value) - 1;
            Word const* e = words + 3 * entry;
            if (static_cast<std::uint32_t>(e[2].smallIntValue()) == hash) {
                Word const k = e[0];
                bool matched = k == key;
                if (!matched) {
                    if (!isStr(k)) {
                        result.unsure = true;
                        matched = true;
                    } else {
                        matched = asStr(k)->text() == wanted->text();
                    }
                }
                if (matched) {
                    result.entry = static_cast<std::int64_t>(entry);
                    result.slot = slot;
                    return result;
                }
            }
        }
        slot = (slot + 1) & mask;
    }
}

// What a lookup, insertion or removal that looked at `probes` slots costs.
inline void tableChargeProbes(Budget& budget, Table const* table, std::uint64_t probes) noexcept {
    if (table->header.type == &orderedDictType)
        chargeSilent(budget, static_cast<std::int64_t>(table->used / 8));
    else if (probes > 1)
        chargeSilent(budget, static_cast<std::int64_t>(probes - 1));
}

[[nodiscard]] inline Word tableEntryValue(Table const* table, std::int64_t entry) noexcept {
    return as<WordArray>(table->entries.asObject())->items()[3 * static_cast<std::uint64_t>(entry) + 1];
}

}  // namespace vastrel::script::py
