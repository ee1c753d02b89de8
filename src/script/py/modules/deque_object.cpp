// collections.deque on a ring of slots.
#include "script/py/modules/deque_object.h"

#include "script/py/objects/arrays.h"
#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/budget.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/identity.h"
#include "script/py/vm/index_conversion.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/vm/method_args.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/special_methods.h"
#include "script/py/vm/runtime.h"
#include "script/py/vm/tracer.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <span>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;
using method_args::bind;

// Keeps a deque's items in a circular array: logical index i lives at head + i, wrapped by a mask,
// so both ends grow and shrink without moving the rest. The mask needs capacities that are powers
// of two, which holds because rings start at this size and are only doubled or halved. Appends,
// pops, clears and rotations bump `state`, and iterators and searches compare it to notice a
// change made under them. Code that may allocate or call Python roots its Words first. Methods and
// slots take `self` as the bare deque, while operands and iterables may be subclass instances and
// go through dequeOf.
constexpr std::uint64_t kFirstRing = 8;

// Does no check of its own, so the caller must already know that the Word holds a deque.
Deque* asDeque(Word w) noexcept { return as<Deque>(w.asObject()); }

// The deque itself, or the one inside an instance of a subclass; null for
// anything else.
Deque* dequeOf(Word w) noexcept {
    if (isDeque(w)) return asDeque(w);
    Word const inside = builtinBase(w);
    return isDeque(inside) ? asDeque(inside) : nullptr;
}

// A new or cleared deque has no ring at all, which counts as capacity 0 and makes the next append
// allocate one.
std::uint64_t ringCapacity(Deque const* d) noexcept {
    return d->ring.isEmpty() ? 0 : as<WordArray>(d->ring.asObject())->capacity;
}

// The mask does the wrapping: with head 6 and capacity 8, index 3 gives 9 & 7 = slot 1. A ring
// must exist. Index `length` is the first free slot on the right, and valid for writing just when
// length is below capacity; otherwise it wraps onto item 0.
Word& slotAt(Deque* d, std::uint64_t index) noexcept {
    WordArray* ring = as<WordArray>(d->ring.asObject());
    return ring->items()[(d->head + index) & (ring->capacity - 1)];
}

// Called once per item in the native loops that run without executing bytecode, so that long ones
// still use up the script's budget.
bool charge(Runtime& rt) {
    if (chargeStep(rt.budget())) return true;
    rt.raiseBudgetExceeded();
    return false;
}

// Moves the items in order into a fresh ring of `capacity` slots (a power
// of two at least the length); false with MemoryError. `self` is rooted
// by the caller.
bool resize(Runtime& rt, Word self, std::uint64_t capacity) {
    // Allocated before the deque is touched, so a failure leaves the old ring, head and length as
    // they were.
    WordArray* ring = newWordArray(rt.heap(), capacity);
    if (ring == nullptr) return rt.raiseNoMemory(), false;
    Deque* d = asDeque(self);
    // Copying in logical order unrolls the wrap: head 6, length 4 and capacity 8 occupy slots 6,
    // 7, 0, 1 and end up in 0 to 3, which is why head becomes 0. The order of items is unchanged,
    // so `state` is not bumped.
    for (std::uint64_t i = 0; i < d->length; ++i) ring->items()[i] = slotAt(d, i);
    d->ring = Word::object(&ring->header);
    d->head = 0;
    return true;
}

// Room for one more item.
bool reserveOne(Runtime& rt, Word self) {
    Deque* d = asDeque(self);
    std::uint64_t const capacity = ringCapacity(d);
    if (d->length < capacity) return true;
    // Tested by dividing, so that the doubling below cannot overflow and a ring larger than the
    // whole heap is never asked for.
    if (capacity > rt.heap().capacity() / sizeof(Word) / 2) return rt.raiseNoMemory(), false;
    return resize(rt, self, capacity == 0 ? kFirstRing : capacity * 2);
}

// A ring four times too large is halved, so that a deque that emptied does
// not keep its room; failing to get the smaller ring changes nothing.
void shrinkIfSparse(Runtime& rt, Word self) {
    Deque* d = asDeque(self);
    std::uint64_t const capacity = ringCapacity(d);
    // At capacity 64 with 16 items, 16 * 4 is not above 64, so the ring shrinks to 32. It is then
    // half full, which leaves room both ways before the next resize. Rings below 64 stay as they
    // are.
    if (capacity < 64 || d->length * 4 > capacity) return;
    // The failed resize has set a MemoryError, which must be cleared because the pop that led here
    // has succeeded.
    if (!resize(rt, self, capacity / 2)) rt.clearPending();
}

// Needs a deque that is not empty: at length 0 the decrement would wrap around. The slot is
// emptied first so that the ring no longer keeps the item alive for the tracer.
void popLeftSlot(Deque* d) noexcept {
    slotAt(d, 0) = Word();
    d->head = (d->head + 1) & (ringCapacity(d) - 1);
    --d->length;
    ++d->state;
}

// Has the same precondition as popLeftSlot; head stays, as the right end is derived from head and
// length.
void popRightSlot(Deque* d) noexcept {
    slotAt(d, d->length - 1) = Word();
    --d->length;
    ++d->state;
}

// The appends, with the maximum length's drop from the other end. `self`
// and `item` are rooted by the caller.
bool appendRight(Runtime& rt, Word self, Word item) {
    Deque* d = asDeque(self);
    // With a maximum of 0 every item is dropped at once. This has to come before the full test,
    // which would otherwise pop from an empty deque.
    if (d->maxlen == 0) return true;
    // Dropping first leaves a free slot, so a full bounded deque needs no allocation here and the
    // dropped item is not lost to a failed one. With maxlen 3, appending 4 to [1, 2, 3] gives [2,
    // 3, 4].
    if (d->maxlen > 0 && d->length == static_cast<std::uint64_t>(d->maxlen)) popLeftSlot(d);
    if (!reserveOne(rt, self)) return false;
    d = asDeque(self);
    slotAt(d, d->length) = item;
    ++d->length;
    ++d->state;
    return true;
}

bool appendLeft(Runtime& rt, Word self, Word item) {
    Deque* d = asDeque(self);
    if (d->maxlen == 0) return true;
    if (d->maxlen > 0 && d->length == static_cast<std::uint64_t>(d->maxlen)) popRightSlot(d);
    if (!reserveOne(rt, self)) return false;
    d = asDeque(self);
    // Adding capacity - 1 steps back by one without going below zero: head 0 in a ring of 8
    // becomes 7. It must follow reserveOne, which may have replaced the ring and reset head.
    d->head = (d->head + ringCapacity(d) - 1) & (ringCapacity(d) - 1);
    slotAt(d, 0) = item;
    ++d->length;
    ++d->state;
    return true;
}

// Here a negative `maxlen` means no limit. The other fields are not set, so the heap is relied on
// to hand out an object with an empty ring and zero head, length and state.
Word newDeque(Runtime& rt, std::int64_t maxlen) {
    auto* d = rt.heap().make<Deque>(&dequeType);
    if (d == nullptr) return rt.raiseNoMemory();
    d->maxlen = maxlen;
    return Word::object(&d->header);
}

// Appends every item of the iterable (at the left end, one by one, with
// `left`), an iterator step each; the deque itself is read as a copy.
bool extendFrom(Runtime& rt, Word self, Word iterable, bool left) {
    RootedWord keep(rt.heap(), self);
    RootedWord source(rt.heap(), iterable);
    // Each append bumps `state`, so a live iterator over the same deque would raise on its second
    // step. Going through dequeOf also catches a subclass instance whose inner deque is this one.
    if (dequeOf(iterable) == asDeque(self)) {
        List* copy = newList(rt.heap(), 0);
        if (copy == nullptr) return rt.raiseNoMemory(), false;
        source.set(Word::object(&copy->header));
        Deque* d = asDeque(keep.get());
        for (std::uint64_t i = 0; i < d->length; ++i) {
            if (!listAppend(rt.heap(), source.get(), slotAt(asDeque(keep.get()), i))) return rt.raiseNoMemory(), false;
            d = asDeque(keep.get());
        }
    }
    RootedWord iterator(rt.heap(), getIterator(rt, source.get()));
    if (iterator.get().isEmpty()) return false;
    for (;;) {
        RootedWord item(rt.heap(), nextItem(rt, iterator.get()));
        // nextItem has three results: empty for an error, unbound for the end, and otherwise an
        // item. Items appended before an error stay in the deque.
        if (item.get().isEmpty()) return false;
        if (item.get().isUnbound()) return true;
        // Prepending one by one reverses the input: extendleft([1, 2, 3]) on an empty deque gives
        // [3, 2, 1].
        if (!(left ? appendLeft(rt, keep.get(), item.get()) : appendRight(rt, keep.get(), item.get()))) return false;
    }
}

// The position of an index argument, or false with the error raised.
bool positionOf(Runtime& rt, Deque const* d, Word key, std::uint64_t& out) {
    Word const w = plainValue(key);
    std::int64_t i = 0;
    if (w.isSmallInt()) {
        i = w.smallIntValue();
    } else if (w.isBool()) {
        i = w == Word::trueWord() ? 1 : 0;
    } else if (isBigInt(w)) {
        // An integer too big for the small form lies beyond any possible length, so it is out of
        // range without being converted.
        rt.raise(&indexErrorType, "deque index out of range");
        return false;
    } else {
        rt.raiseFormat(&typeErrorType, "sequence index must be integer, not '{}'", typeName(w));
        return false;
    }
    auto const n = static_cast<std::int64_t>(d->length);
    // Negative indices count from the right: with 5 items, -1 becomes 4, while -6 becomes -1 and
    // is refused below. An empty deque refuses every index.
    if (i < 0) i += n;
    if (i < 0 || i >= n) {
        rt.raise(&indexErrorType, "deque index out of range");
        return false;
    }
    out = static_cast<std::uint64_t>(i);
    return true;
}

// Removes the item at `position`, closing the gap from the nearer end.
void removeAt(Deque* d, std::uint64_t position) noexcept {
    // With 5 items, position 1 is below 5 / 2 = 2, so one item moves right and the left slot is
    // dropped. Position 2 goes the other way and moves two items left. Each loop runs away from
    // the gap's far side, so no item is overwritten before it has been copied.
    if (position < d->length / 2) {
        for (std::uint64_t i = position; i > 0; --i) slotAt(d, i) = slotAt(d, i - 1);
        popLeftSlot(d);
    } else {
        for (std::uint64_t i = position; i + 1 < d->length; ++i) slotAt(d, i) = slotAt(d, i + 1);
        popRightSlot(d);
    }
}

// The first position from `start` below `stop` whose item is (or equals)
// `value`, a step charge per item looked at; -1 when none, -2 raised. The
// deque may change while items compare: a change of length raises.
std::int64_t find(Runtime& rt, Word self, Word value, std::uint64_t start, std::uint64_t stop) {
    RootedWord keep(rt.heap(), self);
    RootedWord wanted(rt.heap(), value);
    // Taken once at the start and compared after each equality call. Because it is the state and
    // not the length, an append paired with a pop is noticed too.
    std::uint64_t const state = asDeque(self)->state;
    for (std::uint64_t i = start; i < stop && i < asDeque(keep.get())->length; ++i) {
        if (!charge(rt)) return -2;
        Word const item = slotAt(asDeque(keep.get()), i);
        // Identity is tried first, which saves a call and finds objects that are not equal to
        // themselves, such as a NaN.
        if (item == wanted.get()) return static_cast<std::int64_t>(i);
        int const eq = equalValues(rt, item, wanted.get());
        if (eq < 0) return -2;
        // Checked before a match is accepted, since the position would no longer be reliable after
        // a change.
        if (asDeque(keep.get())->state != state) {
            rt.raise(&runtimeErrorType, "deque mutated during iteration");
            return -2;
        }
        if (eq == 1) return static_cast<std::int64_t>(i);
    }
    return -1;
}

// --- methods ----------------------------------------------------------

bool noArguments(Runtime& rt, std::string_view name, Args args, Word names) {
    if (method_args::keywordCount(names) > 0) {
        rt.raiseFormat(&typeErrorType, "{}() takes no keyword arguments", name);
        return false;
    }
    if (!args.empty()) {
        rt.raiseFormat(&typeErrorType, "deque.{}() takes no arguments ({} given)", name, args.size());
        return false;
    }
    return true;
}

// `name` is used just for the messages. Once this returns true, args[0] exists and is positional.
bool oneArgument(Runtime& rt, std::string_view name, Args args, Word names) {
    if (method_args::keywordCount(names) > 0) {
        rt.raiseFormat(&typeErrorType, "{}() takes no keyword arguments", name);
        return false;
    }
    if (args.size() != 1) {
        rt.raiseFormat(&typeErrorType, "deque.{}() takes exactly one argument ({} given)", name, args.size());
        return false;
    }
    return true;
}

Word dequeAppend(Runtime& rt, Word self, Args args, Word names) {
    if (!oneArgument(rt, "append", args, names)) return Word();
    RootedWord keep(rt.heap(), self);
    RootedWord item(rt.heap(), args[0]);
    if (!appendRight(rt, keep.get(), item.get())) return Word();
    return Word::none();
}

Word dequeAppendLeft(Runtime& rt, Word self, Args args, Word names) {
    if (!oneArgument(rt, "appendleft", args, names)) return Word();
    RootedWord keep(rt.heap(), self);
    RootedWord item(rt.heap(), args[0]);
    if (!appendLeft(rt, keep.get(), item.get())) return Word();
    return Word::none();
}

Word dequePop(Runtime& rt, Word self, Args args, Word names) {
    if (!noArguments(rt, "pop", args, names)) return Word();
    Deque* d = asDeque(self);
    if (d->length == 0) return rt.raise(&indexErrorType, "pop from an empty deque");
    RootedWord keep(rt.heap(), self);
    // The root takes over from the ring: popRightSlot empties the slot, and shrinkIfSparse
    // allocates before the item is returned.
    RootedWord item(rt.heap(), slotAt(d, d->length - 1));
    popRightSlot(d);
    shrinkIfSparse(rt, keep.get());
    return item.get();
}

Word dequePopLeft(Runtime& rt, Word self, Args args, Word names) {
    if (!noArguments(rt, "popleft", args, names)) return Word();
    Deque* d = asDeque(self);
    if (d->length == 0) return rt.raise(&indexErrorType, "pop from an empty deque");
    RootedWord keep(rt.heap(), self);
    // Read and rooted before popLeftSlot clears the slot and advances head.
    RootedWord item(rt.heap(), slotAt(d, 0));
    popLeftSlot(d);
    shrinkIfSparse(rt, keep.get());
    return item.get();
}

Word dequeExtend(Runtime& rt, Word self, Args args, Word names) {
    if (!oneArgument(rt, "extend", args, names)) return Word();
    return extendFrom(rt, self, args[0], false) ? Word::none() : Word();
}

Word dequeExtendLeft(Runtime& rt, Word self, Args args, Word names) {
    if (!oneArgument(rt, "extendleft", args, names)) return Word();
    return extendFrom(rt, self, args[0], true) ? Word::none() : Word();
}

Word dequeClear(Runtime& rt, Word self, Args args, Word names) {
    if (!noArguments(rt, "clear", args, names)) return Word();
    Deque* d = asDeque(self);
    // Dropping the whole ring takes constant time and releases every item reference at once. Head
    // must be reset with it so that the next ring starts from slot 0.
    d->ring = Word();
    d->head = 0;
    d->length = 0;
    ++d->state;
    return Word::none();
}

// Keeps the maximum length, and since the source already fits within it, no append here drops an
// item. The result is a plain deque.
Word copyOf(Runtime& rt, Word self) {
    RootedWord keep(rt.heap(), self);
    RootedWord made(rt.heap(), newDeque(rt, asDeque(self)->maxlen));
    if (made.get().isEmpty()) return Word();
    std::uint64_t const n = asDeque(keep.get())->length;
    for (std::uint64_t i = 0; i < n; ++i) {
        if (!charge(rt)) return Word();
        if (!appendRight(rt, made.get(), slotAt(asDeque(keep.get()), i))) return Word();
    }
    return made.get();
}

Word dequeCopy(Runtime& rt, Word self, Args args, Word names) {
    if (!noArguments(rt, "copy", args, names)) return Word();
    return copyOf(rt, self);
}

// deepcopy's hook: a deque of the same maximum with deep copies of the
// items, entered in the memo first so that a deque holding itself copies.
Word dequeDeepCopy(Runtime& rt, Word self, Args args, Word names) {
    if (!oneArgument(rt, "__deepcopy__", args, names)) return Word();
    RootedWord keep(rt.heap(), self);
    RootedWord memo(rt.heap(), args[0]);
    RootedWord copyModule(rt.heap(), rt.importModule("copy"));
    if (copyModule.get().isEmpty()) return Word();
    RootedWord name(rt.heap(), rt.internString("deepcopy"));
    if (name.get().isEmpty()) return Word();
    RootedWord deepcopy(rt.heap(), getAttribute(rt, copyModule.get(), name.get()));
    if (deepcopy.get().isEmpty()) return Word();
    RootedWord made(rt.heap(), newDeque(rt, asDeque(self)->maxlen));
    if (made.get().isEmpty()) return Word();
    std::uint64_t const id = identity(rt.heap(), keep.get());
    // Zero from identity means that no id could be made, so it is reported as exhausted memory and
    // never used as a memo key.
    if (id == 0) return rt.raiseNoMemory();
    // Has to come before the loop: when an item leads back to this deque, deepcopy then finds the
    // unfinished copy in the memo instead of recursing without end.
    if (!setItem(rt, memo.get(), Word::smallInt(static_cast<std::int64_t>(id)), made.get())) return Word();
    // The length is read anew on each pass because a deepcopy call can run Python code that
    // changes the source.
    for (std::uint64_t i = 0; i < asDeque(keep.get())->length; ++i) {
        std::array<Word, 2> const call{slotAt(asDeque(keep.get()), i), memo.get()};
        RootedWord item(rt.heap(), rt.call(deepcopy.get(), call));
        if (item.get().isEmpty() || !appendRight(rt, made.get(), item.get())) return Word();
    }
    return made.get();
}

Word dequeCount(Runtime& rt, Word self, Args args, Word names) {
    if (!oneArgument(rt, "count", args, names)) return Word();
    RootedWord keep(rt.heap(), self);
    std::int64_t found = 0;
    // Each match restarts the search one past its position. In [1, 2, 1], counting 1 finds
    // position 0, then 2, then searches from 3 and stops with 2. Every item is looked at once over
    // all the searches.
    for (std::uint64_t start = 0;;) {
        std::int64_t const at = find(rt, keep.get(), args[0], start, asDeque(keep.get())->length);
        if (at == -2) return Word();
        if (at < 0) return Word::smallInt(found);
        ++found;
        start = static_cast<std::uint64_t>(at) + 1;
    }
}

// A start or stop of index(): clamped to the length as slices are.
bool boundArgument(Runtime& rt, Word w, std::uint64_t length, std::uint64_t& out) {
    w = plainValue(w);
    std::int64_t n = 0;
    if (w.isSmallInt()) {
        n = w.smallIntValue();
    } else if (w.isBool()) {
        n = w == Word::trueWord() ? 1 : 0;
    } else if (isBigInt(w)) {
        // A big integer is replaced by the length with its sign: the steps below turn the negative
        // one into 0 and the positive one into the length.
        n = asBigInt(w)->negative != 0 ? -static_cast<std::int64_t>(length) : static_cast<std::int64_t>(length);
    } else {
        rt.raise(&typeErrorType, "slice indices must be integers or have an __index__ method");
        return false;
    }
    // With length 5, -2 becomes 3, -9 becomes -4 and is raised to 0, and 9 is cut to 5 by the next
    // line. The result is thus within 0 to length, both included.
    if (n < 0) n = std::max<std::int64_t>(n + static_cast<std::int64_t>(length), 0);
    out = std::min(static_cast<std::uint64_t>(n), length);
    return true;
}

Word dequeIndex(Runtime& rt, Word self, Args args, Word names) {
    if (method_args::keywordCount(names) > 0) return rt.raise(&typeErrorType, "index() takes no keyword arguments");
    if (args.empty() || args.size() > 3)
        return rt.raiseFormat(&typeErrorType, "index expected at least 1 argument, got {}", args.size());
    RootedWord keep(rt.heap(), self);
    std::uint64_t const length = asDeque(self)->length;
    std::uint64_t start = 0;
    std::uint64_t stop = length;
    if (args.size() >= 2 && !boundArgument(rt, args[1], length, start)) return Word();
    if (args.size() == 3 && !boundArgument(rt, args[2], length, stop)) return Word();
    // A start at or past stop searches nothing and ends in the ValueError below.
    std::int64_t const at = find(rt, keep.get(), args[0], start, stop);
    if (at == -2) return Word();
    if (at < 0) return rt.raise(&valueErrorType, "value not in deque");
    return Word::smallInt(at);
}

Word dequeInsert(Runtime& rt, Word self, Args args, Word names) {
    if (method_args::keywordCount(names) > 0) return rt.raise(&typeErrorType, "insert() takes no keyword arguments");
    if (args.size() != 2) return rt.raiseFormat(&typeErrorType, "insert expected 2 arguments, got {}", args.size());
    Deque* d = asDeque(self);
    // Refuses instead of dropping an item, so the appendRight below is sure to add one. This also
    // covers a maximum of 0, where `d->length - 1` would otherwise wrap around.
    if (d->maxlen >= 0 && d->length >= static_cast<std::uint64_t>(d->maxlen))
        return rt.raise(&indexErrorType, "deque already at its maximum size");
    std::uint64_t position = 0;
    if (!boundArgument(rt, args[0], d->length, position)) return Word();
    RootedWord keep(rt.heap(), self);
    RootedWord item(rt.heap(), args[1]);
    // Appending is used to gain a slot and bump the state; its value is then overwritten or lands
    // in place. Inserting x at 1 in [a, b, c] goes through [a, b, c, x] and [a, b, b, c] to [a, x,
    // b, c].
    if (!appendRight(rt, keep.get(), item.get())) return Word();
    d = asDeque(keep.get());
    // Runs from the right so that each item is copied before its slot is overwritten. The position
    // was clamped to the old length, so it is at most the new last index.
    for (std::uint64_t i = d->length - 1; i > position; --i) slotAt(d, i) = slotAt(d, i - 1);
    slotAt(d, position) = item.get();
    return Word::none();
}

Word dequeRemove(Runtime& rt, Word self, Args args, Word names) {
    if (!oneArgument(rt, "remove", args, names)) return Word();
    RootedWord keep(rt.heap(), self);
    std::int64_t const at = find(rt, keep.get(), args[0], 0, asDeque(self)->length);
    if (at == -2) return Word();
    if (at < 0) return rt.raise(&valueErrorType, "deque.remove(x): x not in deque");
    // find has raised if the deque changed during a comparison, so the position still names the
    // matching item.
    removeAt(asDeque(keep.get()), static_cast<std::uint64_t>(at));
    return Word::none();
}

Word dequeReverse(Runtime& rt, Word self, Args args, Word names) {
    if (!noArguments(rt, "reverse", args, names)) return Word();
    Deque* d = asDeque(self);
    // `j` is one past the right item, which keeps it unsigned without going below zero. For length
    // 5 the pairs are 0 and 4, then 1 and 3; the middle item stays. Lengths 0 and 1 swap nothing.
    for (std::uint64_t i = 0, j = d->length; i + 1 < j; ++i, --j) std::swap(slotAt(d, i), slotAt(d, j - 1));
    return Word::none();
}

Word dequeRotate(Runtime& rt, Word self, Args args, Word names) {
    if (method_args::keywordCount(names) > 0) return rt.raise(&typeErrorType, "rotate() takes no keyword arguments");
    if (args.size() > 1)
        return rt.raiseFormat(&typeErrorType, "rotate expected at most 1 argument, got {}", args.size());
    std::int64_t n = 1;
    if (args.size() == 1) {
        Word const w = indexOrSame(rt, args[0]);
        if (w.isEmpty()) return w;
        if (w.isSmallInt()) n = w.smallIntValue();
        else if (w.isBool()) n = w == Word::trueWord() ? 1 : 0;
        else if (isBigInt(w)) return rt.raise(&overflowErrorType, "Python int too large to convert to C ssize_t");
        else return rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(w));
    }
    Deque* d = asDeque(self);
    // Leaves before the modulo below, which would divide by zero for an empty deque.
    if (d->length <= 1) return Word::none();
    auto const size = static_cast<std::int64_t>(d->length);
    // The remainder takes the sign of n, so the next line brings it into 0 to size - 1. For size
    // 5, n = 7 gives k = 2 and n = -1 gives -1 and then k = 4.
    std::int64_t k = n % size;
    if (k < 0) k += size;
    if (k == 0) return Word::none();
    // Moving the items from one end to the other, as few as there are to
    // move: with a full ring the head just turns.
    std::uint64_t const capacity = ringCapacity(d);
    // Without free slots the ring is one closed circle, so moving head is the whole rotation. With
    // capacity 8, head 0 and k = 3, head becomes 5 and old item 5 is first.
    if (d->length == capacity) {
        d->head = (d->head + capacity - static_cast<std::uint64_t>(k)) & (capacity - 1);
    } else if (k <= size / 2) {
        // Takes the last item out before head steps back, because slotAt depends on head. The
        // length stays the same, so after the step the former last but one is the last.
        for (std::int64_t i = 0; i < k; ++i) {
            Word const item = slotAt(d, d->length - 1);
            slotAt(d, d->length - 1) = Word();
            d->head = (d->head + capacity - 1) & (capacity - 1);
            slotAt(d, 0) = item;
        }
    } else {
        // For k above half it is shorter to go left: size 5 and k = 4 needs one move from front to
        // back instead of four.
        for (std::int64_t i = 0; i < size - k; ++i) {
            Word const item = slotAt(d, 0);
            slotAt(d, 0) = Word();
            d->head = (d->head + 1) & (capacity - 1);
            slotAt(d, d->length - 1) = item;
        }
    }
    ++d->state;
    return Word::none();
}

// The name given here is the one findDequeMethod compares against and so what scripts see. Under
// "copy" and "__copy__" the same function is registered twice.
#define VASTREL_NATIVE(var, name, fn) NativeFunction const var{{&nativeFunctionType}, name, fn}
VASTREL_NATIVE(appendFunction, "append", dequeAppend);
VASTREL_NATIVE(appendLeftFunction, "appendleft", dequeAppendLeft);
VASTREL_NATIVE(popFunction, "pop", dequePop);
VASTREL_NATIVE(popLeftFunction, "popleft", dequePopLeft);
VASTREL_NATIVE(extendFunction, "extend", dequeExtend);
VASTREL_NATIVE(extendLeftFunction, "extendleft", dequeExtendLeft);
VASTREL_NATIVE(clearFunction, "clear", dequeClear);
VASTREL_NATIVE(copyFunction, "copy", dequeCopy);
VASTREL_NATIVE(dunderCopyFunction, "__copy__", dequeCopy);
VASTREL_NATIVE(deepCopyFunction, "__deepcopy__", dequeDeepCopy);
VASTREL_NATIVE(countFunction, "count", dequeCount);
VASTREL_NATIVE(indexFunction, "index", dequeIndex);
VASTREL_NATIVE(insertFunction, "insert", dequeInsert);
VASTREL_NATIVE(removeFunction, "remove", dequeRemove);
VASTREL_NATIVE(reverseFunction, "reverse", dequeReverse);
VASTREL_NATIVE(rotateFunction, "rotate", dequeRotate);
#undef VASTREL_NATIVE

// Lookup goes through this table, so a new method needs an entry here besides its definition, and
// the array size must grow with it.
constexpr std::array<NativeFunction const*, 16> kMethods{
    &deepCopyFunction,
    &appendFunction, &appendLeftFunction, &popFunction,   &popLeftFunction,    &extendFunction,
    &extendLeftFunction, &clearFunction,  &copyFunction,  &dunderCopyFunction, &countFunction,
    &indexFunction,  &insertFunction,     &removeFunction, &reverseFunction,   &rotateFunction,
};

// --- the type's slots ---------------------------------------------------

void traceDeque(Object const* self, Tracer& tracer) { tracer.visit(as<Deque>(self)->ring); }

std::int64_t dequeLength(Runtime&, Word self) { return static_cast<std::int64_t>(asDeque(self)->length); }

// Answers from the length alone and so cannot fail.
int dequeTruth(Runtime&, Word self) { return asDeque(self)->length != 0 ? 1 : 0; }

Word dequeRepr(Runtime& rt, Word self) {
    std::string out;
    if (!appendDequeRepr(rt, self, out)) return Word();
    return rt.newString(out);
}

Word dequeGetItem(Runtime& rt, Word self, Word key) {
    std::uint64_t position = 0;
    if (!positionOf(rt, asDeque(self), key, position)) return Word();
    return slotAt(asDeque(self), position);
}

int dequeSetItem(Runtime& rt, Word self, Word key, Word value) {
    std::uint64_t position = 0;
    if (!positionOf(rt, asDeque(self), key, position)) return -1;
    // An empty value is the request to delete the item, as in `del d[i]`. Deleting bumps the state
    // through the slot pops, while plain assignment leaves iterators valid.
    if (value.isEmpty())
        removeAt(asDeque(self), position);
    else
        slotAt(asDeque(self), position) = value;
    return 0;
}

// Folds find's result into the slot's three: -2 becomes -1 for an error, any position becomes 1,
// and -1 for no match becomes 0.
int dequeContains(Runtime& rt, Word self, Word item) {
    std::int64_t const at = find(rt, self, item, 0, asDeque(self)->length);
    return at == -2 ? -1 : at >= 0 ? 1 : 0;
}

// Iterators keep the deque, the next position and the state they began
// with.
struct DequeIterator {
    Object header;
    // The reference traced by traceIterator, which keeps the deque alive for as long as the
    // iterator exists.
    Word deque;
    // Counts the items handed out so far, in either direction; the reverse iterator turns it into
    // an index from the right.
    std::uint64_t position;
    // Compared with the deque's own on every step.
    std::uint64_t state;
};

void traceIterator(Object const* self, Tracer& tracer) { tracer.visit(as<DequeIterator>(self)->deque); }

Word makeIterator(Runtime& rt, Type const* type, Word self) {
    // The deque is rooted because the iterator that will hold it has yet to be allocated.
    RootedWord keep(rt.heap(), self);
    auto* it = rt.heap().make<DequeIterator>(type);
    if (it == nullptr) return rt.raiseNoMemory();
    it->deque = keep.get();
    it->state = asDeque(keep.get())->state;
    return Word::object(&it->header);
}

Word dequeIterate(Runtime& rt, Word self) { return makeIterator(rt, &dequeIteratorType, self); }

Word iterateSelf(Runtime&, Word self) { return self; }

Word iteratorNext(Runtime& rt, Word self, bool reverse) {
    auto* it = as<DequeIterator>(self.asObject());
    Deque* d = asDeque(it->deque);
    if (d->state != it->state) {
        it->position = d->length;
        return rt.raise(&runtimeErrorType, "deque mutated during iteration");
    }
    // Unbound marks the end without an error, which keeps it apart from an empty Word, the sign of
    // a raised one.
    if (it->position >= d->length) return Word::unbound();
    std::uint64_t const i = it->position++;
    // For 3 items in reverse, positions 0, 1, 2 read indices 2, 1, 0. The length cannot have
    // changed since the iterator was made, as the state check above has passed.
    return slotAt(d, reverse ? d->length - 1 - i : i);
}

Word forwardNext(Runtime& rt, Word self) { return iteratorNext(rt, self, false); }
Word reverseNext(Runtime& rt, Word self) { return iteratorNext(rt, self, true); }

// Lexicographic comparison with another deque, as lists compare; a step
// charge per pair of items looked at.
Word dequeCompare(Runtime& rt, CompareOp op, Word left, Word right) {
    Deque* a = dequeOf(left);
    Deque* b = dequeOf(right);
    if (a == nullptr || b == nullptr) {
        // Equality with a foreign type has an answer, unequal, while an ordering with one is a
        // TypeError.
        if (op == CompareOp::Equal || op == CompareOp::NotEqual) return Word::boolean(op == CompareOp::NotEqual);
        // Indexed by the operator's numeric value, so the order must match the enumerators of
        // CompareOp.
        static constexpr std::string_view kSymbols[] = {"<", "<=", "==", "!=", ">", ">="};
        return rt.raiseFormat(&typeErrorType, "'{}' not supported between instances of '{}' and '{}'",
                              kSymbols[static_cast<int>(op)], typeName(left), typeName(right));
    }
    RootedWord l(rt.heap(), Word::object(&a->header));
    RootedWord r(rt.heap(), Word::object(&b->header));
    std::uint64_t i = 0;
    for (;; ++i) {
        // Both deques are fetched again and their lengths retested on each pass, because an item's
        // equality can run code that changes them.
        a = asDeque(l.get());
        b = asDeque(r.get());
        if (i >= a->length || i >= b->length) break;
        if (!charge(rt)) return Word();
        int const eq = equalValues(rt, slotAt(a, i), slotAt(b, i));
        if (eq < 0) return Word();
        if (eq == 0) break;
    }
    a = asDeque(l.get());
    b = asDeque(r.get());
    // One deque ran out with all pairs equal, so the lengths decide: [1, 2] < [1, 2, 3] becomes 2
    // < 3. The same comparison settles == and !=.
    if (i >= a->length || i >= b->length) {
        auto const x = static_cast<std::int64_t>(a->length);
        auto const y = static_cast<std::int64_t>(b->length);
        return compareOperation(rt, op, Word::smallInt(x), Word::smallInt(y));
    }
    if (op == CompareOp::Equal) return Word::falseWord();
    if (op == CompareOp::NotEqual) return Word::trueWord();
    // An ordering is decided by the first unequal pair, so its own comparison is the result and
    // may be any object or an error.
    return compareOperation(rt, op, slotAt(a, i), slotAt(b, i));
}

Word dequeBinary(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right) {
    if (op == BinaryOp::Add && isDeque(left)) {
        // In place, any iterable is accepted on the right, as with extend(); the plain + below
        // requires a deque.
        if (inPlace) return extendFrom(rt, left, right, false) ? left : Word();
        if (dequeOf(right) == nullptr)
            return rt.raiseFormat(&typeErrorType, "can only concatenate deque (not \"{}\") to deque", typeName(right));
        RootedWord other(rt.heap(), right);
        // The result takes the left operand's maximum length, so a bounded left side drops items
        // from its left end while the right side is added.
        RootedWord made(rt.heap(), copyOf(rt, left));
        if (made.get().isEmpty() || !extendFrom(rt, made.get(), other.get(), false)) return Word();
        return made.get();
    }
    if (op == BinaryOp::Multiply) {
        // The deque may stand on either side, so 3 * d and d * 3 take the same path.
        Word const d = isDeque(left) ? left : right;
        Word const n = isDeque(left) ? right : left;
        if (!isDeque(d) || !(n.isSmallInt() || n.isBool())) return notImplemented();
        std::int64_t const times = n.isBool() ? (n == Word::trueWord() ? 1 : 0) : n.smallIntValue();
        RootedWord source(rt.heap(), d);
        std::uint64_t const length = asDeque(d)->length;
        std::int64_t const maxlen = asDeque(d)->maxlen;
        // Dividing instead of multiplying avoids overflow: if the heap holds 1000 Words and length
        // is 300, the limit is 3 and times = 4 is refused before any copying. A bounded deque is
        // exempt because it cannot outgrow its maximum.
        if (times > 0 && length > 0 && static_cast<std::uint64_t>(times) > rt.heap().capacity() / sizeof(Word) / length &&
            maxlen < 0)
            return rt.raiseNoMemory();
        RootedWord made(rt.heap(), inPlace && d == left ? d : newDeque(rt, maxlen));
        if (made.get().isEmpty()) return Word();
        if (made.get() == source.get()) {
            if (times <= 0) return dequeClear(rt, made.get(), {}, Word()).isEmpty() ? Word() : made.get();
            if (times == 1) return made.get();
        }
        std::uint64_t const copies = made.get() == source.get() ? static_cast<std::uint64_t>(times - 1)
                                                                : static_cast<std::uint64_t>(std::max<std::int64_t>(times, 0));
        for (std::uint64_t c = 0; c < copies; ++c)
            for (std::uint64_t i = 0; i < length; ++i) {
                if (!charge(rt)) return Word();
                if (!appendRight(rt, made.get(), slotAt(asDeque(source.get()), i))) return Word();
            }
        return made.get();
    }
    return notImplemented();
}

Word maxlenAttribute(Runtime& rt, Word self, Word name) {
    std::string_view const attribute = asStr(name)->text();
    if (attribute == "maxlen") {
        std::int64_t const maxlen = asDeque(self)->maxlen;
        // The internal negative value for no limit is shown to scripts as None.
        return maxlen < 0 ? Word::none() : Word::smallInt(maxlen);
    }
    return rt.raiseFormat(&attributeErrorType, "'deque' object has no attribute '{}'", attribute);
}

}  // namespace

// The type may be subclassed but not hashed, since its contents can change. The tracer visits just
// the ring, through which the items are reached.
Type const dequeType{{&typeType},
                     "deque",
                     type_flags::kBaseType | type_flags::kUnhashable,
                     nullptr,
                     traceDeque,
                     {.repr = dequeRepr,
                      .truth = dequeTruth,
                      .length = dequeLength,
                      .binary = dequeBinary,
                      .compare = dequeCompare,
                      .getAttribute = maxlenAttribute,
                      .getItem = dequeGetItem,
                      .setItem = dequeSetItem,
                      .contains = dequeContains,
                      .iterate = dequeIterate}};
// An iterator returns itself when iterated, so it can be used directly in a loop and goes on from
// where it stands.
Type const dequeIteratorType{
    {&typeType}, "_deque_iterator", 0, nullptr, traceIterator, {.iterate = iterateSelf, .next = forwardNext}};
Type const dequeReverseIteratorType{
    {&typeType}, "_deque_reverse_iterator", 0, nullptr, traceIterator, {.iterate = iterateSelf, .next = reverseNext}};

NativeFunction const* findDequeMethod(std::string_view name) noexcept {
    // A linear scan over a short fixed table; an unknown name ends in null and sets no error,
    // which is left to the caller.
    for (NativeFunction const* f : kMethods)
        if (f->name == name) return f;
    return nullptr;
}

Word makeDeque(Runtime& rt) { return newDeque(rt, -1); }

// Follows appendRight's contract: the caller keeps both Words rooted, and false means that an
// error is set.
bool dequePush(Runtime& rt, Word deque, Word item) { return appendRight(rt, deque, item); }

// The caller must make sure that the deque is not empty, as nothing here checks it. Unlike
// popleft() it never shrinks the ring, so it allocates nothing and the unrooted item cannot be
// collected before it is returned.
Word dequeShift(Word deque) noexcept {
    Deque* d = asDeque(deque);
    Word const item = slotAt(d, 0);
    popLeftSlot(d);
    return item;
}

Word dequeReversed(Runtime& rt, Word deque) { return makeIterator(rt, &dequeReverseIteratorType, deque); }

Word constructDeque(Runtime& rt, Args arguments, Word keywordNames) {
    std::array<Word, 2> a{};
    if (!bind<2>(rt, "deque", arguments, keywordNames, {"iterable", "maxlen"}, 0, a)) return Word();
    std::int64_t maxlen = -1;
    // A missing maximum and an explicit None both mean no limit and keep the -1.
    if (!a[1].isEmpty() && !a[1].isNone()) {
        Word const m = a[1];
        if (m.isSmallInt())
            maxlen = m.smallIntValue();
        else if (m.isBool())
            maxlen = m == Word::trueWord() ? 1 : 0;
        else if (isBigInt(m))
            return rt.raise(&overflowErrorType, "Python int too large to convert to C ssize_t");
        else
            return rt.raise(&typeErrorType, "an integer is required");
        // Tested inside this branch so that a script's own -1 is refused instead of passing for
        // the internal mark of no limit. Zero is accepted and makes a deque that stays empty.
        if (maxlen < 0) return rt.raise(&valueErrorType, "maxlen must be non-negative");
    }
    RootedWord source(rt.heap(), a[0]);
    RootedWord made(rt.heap(), newDeque(rt, maxlen));
    if (made.get().isEmpty()) return Word();
    // With a maximum, the whole iterable is still consumed and the last items remain: deque([1, 2,
    // 3], 2) holds 2 and 3.
    if (!source.get().isEmpty() && !extendFrom(rt, made.get(), source.get(), false)) return Word();
    return made.get();
}

bool appendDequeRepr(Runtime& rt, Word deque, std::string& out) {
    RootedWord keep(rt.heap(), deque);
    ReprGuard const guard(rt, deque);
    // Reached when a deque contains itself: the inner occurrence is cut short, and the text
    // becomes deque([[...]]).
    if (guard.recursive()) {
        out += "[...]";
        return true;
    }
    out += "deque([";
    // The length is read again on each pass because an item's repr may run code that changes the
    // deque.
    for (std::uint64_t i = 0; i < asDeque(keep.get())->length; ++i) {
        if (i > 0) out += ", ";
        if (!appendText(rt, slotAt(asDeque(keep.get()), i), false, out, 1)) return false;
    }
    out += ']';
    if (asDeque(keep.get())->maxlen >= 0) out += fmt::format(", maxlen={}", asDeque(keep.get())->maxlen);
    out += ')';
    return true;
}

}  // namespace vastrel::script::py
