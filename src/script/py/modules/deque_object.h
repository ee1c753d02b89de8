#pragma once
// collections.deque: a ring of item slots on the heap, with appends and
// pops at both ends in constant time, an optional maximum length, and
// iterators that refuse to go on once the deque changed length. Its texts
// and behaviour are those of the standard library's deque; every operation
// that walks the items (in, count, index, remove, comparisons, copies,
// extends) takes a step charge per item it visits.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

struct Deque {
    Object header;
    Word ring;             // a word array whose capacity is a power of two, or empty
    std::uint64_t head;    // the ring slot of the first item
    std::uint64_t length;
    std::int64_t maxlen;   // -1: no maximum
    std::uint64_t state;   // changes with every change of length: iterators watch it
};

extern Type const dequeType;
extern Type const dequeIteratorType;
extern Type const dequeReverseIteratorType;

[[nodiscard]] inline bool isDeque(Word w) noexcept { return w.isObject() && w.asObject()->type == &dequeType; }

// The deque's methods by name, or null.
[[nodiscard]] NativeFunction const* findDequeMethod(std::string_view name) noexcept;
// reversed() of a deque.
[[nodiscard]] Word dequeReversed(Runtime& rt, Word deque);
// deque(iterable=(), maxlen=None).
[[nodiscard]] Word constructDeque(Runtime& rt, std::span<Word const> arguments, Word keywordNames);
// For other natives (tee's queues): an empty deque without a maximum,
// an append at the right (`deque` and `item` rooted by the caller), and the
// item taken from the left (the deque must not be empty).
[[nodiscard]] Word makeDeque(Runtime& rt);
[[nodiscard]] bool dequePush(Runtime& rt, Word deque, Word item);
[[nodiscard]] Word dequeShift(Word deque) noexcept;

// "deque([...])", with ", maxlen=N" when it has one; "[...]" inside itself.
[[nodiscard]] bool appendDequeRepr(Runtime& rt, Word deque, std::string& out);

}  // namespace vastrel::script::py
