// Identity numbers and the identity table.
#include "script/py/objects/identity.h"

#include "script/py/objects/arrays.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/rooted.h"

namespace vastrel::script::py {
namespace {

// Numbers objects through an open-addressed hash table with linear probing. objectId turns an
// object into a key, looks it up with placeOf and, on a miss, enters it with the next counter
// value. Both arrays of the table lie on the heap, so grow may collect and replaces them. Nothing
// here removes an entry, so a probe may stop at the first empty place.
std::uint64_t keyOf(Heap const& heap, Object const* object) noexcept {
    if (heap.contains(object)) return heap.offsetOf(object) + 1;
    return reinterpret_cast<std::uintptr_t>(object);
}

std::uint64_t* keysOf(IdentityTable const& table) noexcept { return as<RawArray>(table.keys.asObject())->items(); }
std::uint64_t* valuesOf(IdentityTable const& table) noexcept {
    return as<RawArray>(table.values.asObject())->items();
}

// The place holding `key`, or the empty place where it would go.
std::uint64_t placeOf(std::uint64_t const* keys, std::uint64_t capacity, std::uint64_t key) noexcept {
    std::uint64_t place = identityProbeStart(key, capacity);
    while (keys[place] != key && keys[place] != 0) place = (place + 1) & (capacity - 1);
    return place;
}

// Doubles the table (64 places when it has none). Allocating may collect,
// so the object asked about stays rooted meanwhile; the old table stays
// whole when either array cannot be had.
bool grow(Heap& heap, Word asked) noexcept {
    IdentityTable& table = heap.identities();
    RootedWord keptObject(heap, asked);
    std::uint64_t const capacity = table.capacity == 0 ? 64 : table.capacity * 2;
    // Rooted because allocating the second array may collect; that one needs no root, as nothing
    // is allocated after it.
    Rooted<RawArray> keys(heap, newRawArray(heap, capacity));
    if (keys.get() == nullptr) return false;
    RawArray* values = newRawArray(heap, capacity);
    if (values == nullptr) return false;
    for (std::uint64_t i = 0; i < table.capacity; ++i) {
        std::uint64_t const key = keysOf(table)[i];
        if (key == 0) continue;
        // A larger capacity means a wider mask, so each key is probed afresh instead of keeping
        // its old place.
        std::uint64_t const place = placeOf(keys->items(), capacity, key);
        keys->items()[place] = key;
        values->items()[place] = valuesOf(table)[i];
    }
    table.keys = Word::object(&keys->header);
    table.values = Word::object(&values->header);
    table.capacity = capacity;
    return true;
}

}  // namespace

// Draws on the same counter as the table, so the two ways of numbering never share a number.
std::uint64_t nextObjectId(Heap& heap) noexcept { return heap.identities().next++; }

std::uint64_t objectId(Heap& heap, Word word) {
    Object const* object = word.asObject();
    if (heap.contains(object) && object->type->has(type_flags::kIdentityField)) {
        std::uint64_t const own = as<IdentifiedObject>(object)->identity;
        if (own != 0) return own;
    }
    IdentityTable& table = heap.identities();
    std::uint64_t const key = keyOf(heap, object);
    if (table.capacity != 0) {
        std::uint64_t const place = placeOf(keysOf(table), table.capacity, key);
        if (keysOf(table)[place] == key) return valuesOf(table)[place];
    }
    // Keeps the table at most half full: 64 places still take the 32nd entry, and the 33rd first
    // grows it to 128. The empty places are what ends placeOf's loop for an unknown key.
    if (table.capacity < 2 * table.count + 2 && !grow(heap, word)) return 0;
    std::uint64_t const place = placeOf(keysOf(table), table.capacity, key);
    keysOf(table)[place] = key;
    valuesOf(table)[place] = table.next++;
    ++table.count;
    return valuesOf(table)[place];
}

std::uint64_t identity(Heap& heap, Word word) {
    // The unsigned sum wraps for negative values: -1 gives 2^63 - 1.
    if (word.isSmallInt()) return kSmallIntIdentityBase + static_cast<std::uint64_t>(word.smallIntValue());
    if (word.isImmediate()) return word.isUnbound() ? 0 : kImmediateIdentityBase + word.immediateIndex();
    if (word.isObject()) return objectId(heap, word);
    return 0;
}

}  // namespace vastrel::script::py
