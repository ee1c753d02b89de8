#pragma once
// Hashes and equality of keys, the same on every computer: every hash is cut
// to 30 bits, integers hash by one rule whatever their size, text by
// FNV-1a 32 of its bytes, and an object without a hash of its own by its
// identity number, never by its address.

#include "script/py/vm/budget.h"
#include "script/py/objects/word.h"

#include <cstdint>
#include <string_view>

namespace vastrel::script::py {

class Heap;

inline constexpr std::uint32_t kHashMask = 0x3FFFFFFFu;
// 2^30 - 35, a prime.
inline constexpr std::int64_t kIntHashModulus = 1'073'741'789;

// n modulo the prime, from 0 to the prime minus 1 whatever the sign of n.
[[nodiscard]] constexpr std::uint32_t hashInt(std::int64_t n) noexcept {
    std::int64_t r = n % kIntHashModulus;
    if (r < 0) r += kIntHashModulus;
    return static_cast<std::uint32_t>(r);
}

[[nodiscard]] constexpr std::uint32_t fnv1a32(std::string_view bytes) noexcept {
    std::uint32_t h = 2166136261u;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

[[nodiscard]] constexpr std::uint32_t hashText(std::string_view bytes) noexcept { return fnv1a32(bytes) & kHashMask; }

// Tuples: start, one step per element hash, then finish with the length.
inline constexpr std::uint32_t kTupleHashStart = 0x345678u;
[[nodiscard]] constexpr std::uint32_t tupleHashStep(std::uint32_t h, std::uint32_t element) noexcept {
    return (h ^ element) * 1000003u;
}
[[nodiscard]] constexpr std::uint32_t tupleHashFinish(std::uint32_t h, std::uint64_t length) noexcept {
    return (h ^ static_cast<std::uint32_t>(length)) & kHashMask;
}

// Frozensets: the xor of this over the element hashes, so the order of the
// elements does not matter.
[[nodiscard]] constexpr std::uint32_t frozensetHashPart(std::uint32_t element) noexcept {
    return element * 0x9E3779B1u;
}

enum class HashOutcome : std::uint8_t {
    Ok,
    Unhashable,  // TypeError
    NoMemory,    // MemoryError
    TooDeep,     // RecursionError: tuples nested deeper than kMaxKeyNesting
    Raised,      // a __hash__ defined in Python raised; the exception is pending
};

// How deep hashing and comparing follow tuples, lists, dicts and sets inside
// each other, so that a value nested a million levels deep cannot exhaust
// the native stack.
inline constexpr int kMaxKeyNesting = 1000;

// The hash of any value word. Hashing an object that has no hash of its own
// hands it an identity, which may allocate (and so collect): the caller
// keeps `word` rooted. Lists, dicts and sets are unhashable, and so is a
// tuple or frozenset holding one. Instances of classes defined in Python
// hash through the heap's key hooks when it has them, which runs Python
// code (and so may collect, and change any table).
[[nodiscard]] HashOutcome hashWord(Heap& heap, Word word, std::uint32_t& hash, int depth = 0);

// Whether comparing the value as a key may run Python code: an instance of
// a class defined in Python, or a tuple holding one.
[[nodiscard]] bool comparesInPython(Word word, int depth = 0) noexcept;

// Python's == for the kinds this library knows (integers, booleans, None,
// str, tuple, list, dict, OrderedDict, set, frozenset); any other object is
// equal only to itself. Never allocates. Comparing sets and dicts looks
// their keys up, which takes the lookups' silent charges. Containers nested
// deeper than kMaxKeyNesting compare by identity.
[[nodiscard]] bool equalWords(Budget& budget, Word a, Word b, int depth = 0);

}  // namespace vastrel::script::py
