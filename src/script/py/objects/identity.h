#pragma once
// Object identities that do not depend on where objects lie in memory:
// numbers handed out from 1 in the order objects are first asked for, kept in
// a table on the interpreter heap. The table's keys are roots, so an object
// that received an identity lives as long as the interpreter and no other
// object can take its number. Values without an object (small integers,
// None, False, True) get identities from a range no counter reaches.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstdint>

namespace vastrel::script::py {

class Heap;

// id() of a small integer n is 2^63 + n; of None, False and True
// 3 * 2^62 + 0, 1 and 2. Counters start at 1 and never reach 2^62.
inline constexpr std::uint64_t kSmallIntIdentityBase = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kImmediateIdentityBase = std::uint64_t{3} << 62;

// The table: two parallel arrays of `capacity` 64-bit numbers, keys and
// identity numbers, with capacity 0 or a power of two from 64 on. A key is
// the object's offset in the heap plus 1 (odd, never 0), or the address of a
// static object (even), so the table's layout for heap objects is the same on
// every run; 0 marks an empty place.
struct IdentityTable {
    Word keys;    // a raw array on the heap, empty while capacity is 0
    Word values;  // likewise
    std::uint64_t capacity = 0;
    std::uint64_t count = 0;
    std::uint64_t next = 1;  // the next identity number
};

inline constexpr std::uint64_t kIdentityHashFactor = 0x9E3779B97F4A7C15u;

// Where a key's probe starts in a table of `capacity` places.
[[nodiscard]] constexpr std::uint64_t identityProbeStart(std::uint64_t key, std::uint64_t capacity) noexcept {
    return ((key * kIdentityHashFactor) >> 32) & (capacity - 1);
}

// The next identity number of the interpreter (given to a new instance of a
// class defined in Python).
[[nodiscard]] std::uint64_t nextObjectId(Heap& heap) noexcept;

// The identity of an object word (heap or static): its own identity field
// when it has one that is set, else its number in the table, entering it
// when new. 0 when the table had to grow and could not (MemoryError; the old
// table is kept whole).
[[nodiscard]] std::uint64_t objectId(Heap& heap, Word object);

// id() of any word: small integers and immediates by value, objects through
// objectId (0: MemoryError). The unbound marker and the empty word have none.
[[nodiscard]] std::uint64_t identity(Heap& heap, Word word);

}  // namespace vastrel::script::py
