#pragma once
// Hashed tables in insertion order: dict, OrderedDict, set and frozenset
// share one layout. Entries lie in an array in the order of first insertion
// (key, value, hash); a separate index table of 32-bit slots (0 empty, -1
// removed, k for entry k - 1) finds them. The index table has the smallest
// power of two from 4 up that is at least the entry capacity plus half of it
// plus 1; probes start at the hash masked by its size and step by 1. When the
// entry array is full the table is rebuilt, larger when the live entries
// plus a third of them reach the capacity, else at the same size, with the
// live entries copied in order and the holes closed. A removed entry leaves
// a hole, so a key added again goes to the end.
//
// Charges: every probe after the first in a lookup, insertion or removal is
// a silent charge of 1 (for sets also the re-insertions when they grow). An
// OrderedDict pays its number of entries divided by 8 per lookup, insertion
// or removal instead.
//
// Operations that may allocate keep their arguments rooted themselves; the
// caller keeps the table rooted.
//
// Keys that are instances of classes defined in Python hash and compare
// through the heap's key hooks (their own __hash__ and __eq__) in tableGet,
// tableSet, tableRemove and tableMoveToEnd. That Python code may change the
// very table being searched: when the entry array was replaced or the entry
// compared lost its key meanwhile, the search starts again, and an
// insertion looks for its slot afresh. Lookups by hash alone (tableFind)
// never run Python code and compare such keys by identity.

#include "script/py/vm/budget.h"
#include "script/py/objects/hash.h"
#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vastrel::script::py {

class Heap;

struct Table {
    Object header;
    std::uint64_t used;      // live entries
    std::uint64_t filled;    // entries used, holes included
    std::uint64_t capacity;  // entries the array holds
    std::uint64_t indexSize;
    Word entries;  // a word array of 3 words per entry: key (empty when removed), value, hash
    Word index;    // the index table's slots
};

extern Type const dictType;
extern Type const orderedDictType;
extern Type const setType;
extern Type const frozensetType;

[[nodiscard]] inline bool isTable(Word word) noexcept {
    if (!word.isObject()) return false;
    Type const* type = word.asObject()->type;
    return type == &dictType || type == &orderedDictType || type == &setType || type == &frozensetType;
}
[[nodiscard]] inline bool isDictKind(Type const* type) noexcept {
    return type == &dictType || type == &orderedDictType;
}
[[nodiscard]] inline bool isSetKind(Type const* type) noexcept {
    return type == &setType || type == &frozensetType;
}
[[nodiscard]] inline Table* asTable(Word word) noexcept { return as<Table>(word.asObject()); }

// The entry capacities a table goes through: 2, 4, 6, 8, 10, 12, then the
// smallest prime not below ceil(previous * 5 / 4).
[[nodiscard]] std::uint64_t nextTableCapacity(std::uint64_t capacity) noexcept;
inline constexpr std::array<std::uint64_t, 21> kTableCapacities{
    2, 4, 6, 8, 10, 12, 17, 23, 29, 37, 47, 59, 79, 101, 127, 163, 211, 269, 337, 431, 541};
// The index table's size for an entry capacity.
[[nodiscard]] constexpr std::uint64_t indexSizeFor(std::uint64_t capacity) noexcept {
    std::uint64_t const need = capacity + capacity / 2 + 1;
    std::uint64_t size = 4;
    while (size < need) size *= 2;
    return size;
}

// An empty table of the type (one of the four); null for MemoryError.
[[nodiscard]] Table* newTable(Heap& heap, Type const* type);

enum class TableOutcome : std::uint8_t {
    Ok,
    Missing,     // no such key
    Unhashable,  // TypeError: the key cannot be hashed
    TooDeep,     // RecursionError: the key nests tuples too deep to hash
    NoMemory,    // MemoryError; the table is unchanged
    Raised,      // a __hash__ or __eq__ defined in Python raised; the exception is pending
};

// Looks the key up: Ok with its value (None for sets), or Missing.
[[nodiscard]] TableOutcome tableGet(Heap& heap, Budget& budget, Word table, Word key, Word& value);
// Stores the value under the key: a new key goes to the end, a known key
// keeps its place and takes the value (sets ignore the value and keep the
// first key).
[[nodiscard]] TableOutcome tableSet(Heap& heap, Budget& budget, Word table, Word key, Word value);
// The common case of attribute names, without rooting or allocating:
// looks a str key up in a table of the dict kinds; Ok with the value, or
// Missing. Anything else (a stored key of the same hash that is not a
// str) returns Unhashable, with nothing charged: the caller then goes
// the general way (tableGet, tableSet).
[[nodiscard]] TableOutcome tableGetStr(Budget& budget, Table const* table, Word key, Word& value) noexcept;
// tableGet by way of tableGetStr when the key is a str.
[[nodiscard]] TableOutcome tableGetName(Heap& heap, Budget& budget, Word table, Word key, Word& value);
// Replaces the value of a str key already present: Ok; Missing or
// Unhashable (nothing charged or changed) for the general way.
[[nodiscard]] TableOutcome tableReplaceStr(Budget& budget, Table* table, Word key, Word value) noexcept;
// Removes the key; `value` receives its value. Missing when absent.
[[nodiscard]] TableOutcome tableRemove(Heap& heap, Budget& budget, Word table, Word key, Word& value);
// Removes every entry and the storage.
void tableClear(Table* table) noexcept;
// Removes the last entry (dict.popitem) or, with `first`, the first
// (set.pop, OrderedDict.popitem(last=False)). Missing when empty.
[[nodiscard]] TableOutcome tablePopEnd(Budget& budget, Table* table, bool first, Word& key, Word& value);
// Moves a present key to the end (or the front) of the order
// (OrderedDict.move_to_end).
[[nodiscard]] TableOutcome tableMoveToEnd(Heap& heap, Budget& budget, Word table, Word key, bool last);
// A new table of the type with the live entries of `source` in order.
[[nodiscard]] Table* tableCopy(Heap& heap, Budget& budget, Word source, Type const* type);

// Looks up with a hash already known (never allocates); the entry's
// position or -1. `depth`: how deep in a comparison of containers.
[[nodiscard]] std::int64_t tableFind(Budget& budget, Table const* table, std::uint32_t hash, Word key, int depth = 0);
// Looks up a str by its bytes (the intern table); the entry's position or -1.
[[nodiscard]] std::int64_t tableFindText(Budget& budget, Table const* table, std::uint32_t hash, std::string_view bytes);

// Entry access: the key (empty for a hole), value and hash of entry `i`
// below `filled`.
[[nodiscard]] Word entryKey(Table const* table, std::uint64_t i) noexcept;
[[nodiscard]] Word entryValue(Table const* table, std::uint64_t i) noexcept;
[[nodiscard]] std::uint32_t entryHash(Table const* table, std::uint64_t i) noexcept;
// The slot values of the index table (tests and checks).
[[nodiscard]] std::int32_t indexSlot(Table const* table, std::uint64_t i) noexcept;

// The walk in insertion order: from `position` (0 at the start), the next
// live entry; false when there is none.
[[nodiscard]] bool tableNext(Table const* table, std::uint64_t& position, Word& key, Word& value) noexcept;
[[nodiscard]] inline std::uint64_t tableSize(Table const* table) noexcept { return table->used; }

}  // namespace vastrel::script::py
