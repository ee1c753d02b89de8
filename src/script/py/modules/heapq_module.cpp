// uheapq: heappush, heappop, heapify, heapreplace and heappushpop. The
// sift loops re-read the list after every comparison, since `<` may run
// script code that changes it; a change of length stops them with the
// reference's RuntimeError.
#include "script/py/modules/heapq_module.h"

#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/list.h"
#include "script/py/modules/native_module_table.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/vm/vm_objects.h"

#include <array>
#include <span>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;

// 1 when a < b, 0 when not, -1 raised.
int lessThan(Runtime& rt, Word a, Word b) {
    // Two small integers are compared directly, without compareOperation, so this path cannot run
    // script code.
    if (a.isSmallInt() && b.isSmallInt()) return a.smallIntValue() < b.smallIntValue() ? 1 : 0;
    // A comparison may give back an object that is not a boolean. It stays rooted while truth()
    // works out its value, and an empty result means the comparison raised.
    RootedWord result(rt.heap(), compareOperation(rt, CompareOp::Less, a, b));
    if (result.get().isEmpty()) return -1;
    if (result.get().isBool()) return result.get() == Word::trueWord() ? 1 : 0;
    return truth(rt, result.get());
}

// The sift loops return bool, so they drop the word this gives and return false themselves; the
// error is already set by then.
Word changedSize(Runtime& rt) { return rt.raise(&runtimeErrorType, "list changed size during iteration"); }

// Moves the item at `pos` up towards `start` while it is below its parent.
bool siftDown(Runtime& rt, Word heapWord, std::uint64_t start, std::uint64_t pos) {
    List* heap = asList(heapWord);
    // The length on entry is the reference for the whole climb. It is checked after each
    // comparison, before the indexes are used again, because a list that shrank may no longer have
    // a slot at `pos`.
    std::uint64_t const size = heap->length;
    if (pos >= size) {
        rt.raise(&indexErrorType, "index out of range");
        return false;
    }
    while (pos > start) {
        // The children of p are 2p+1 and 2p+2, so both lead back to p: for 5, 4 >> 1 is 2, and for
        // 6, 5 >> 1 is also 2.
        std::uint64_t const parentPos = (pos - 1) >> 1;
        int const less = lessThan(rt, heap->items()[pos], heap->items()[parentPos]);
        if (less < 0) return false;
        if (heap->length != size) {
            changedSize(rt);
            return false;
        }
        // An item equal to its parent stays below it, since only a strict `<` causes a swap.
        if (less == 0) break;
        Word* items = heap->items();
        std::swap(items[parentPos], items[pos]);
        pos = parentPos;
    }
    return true;
}

// Moves the smaller child up until `pos` reaches a leaf, then sifts the
// item there back down: fewer comparisons than stopping early.
bool siftUp(Runtime& rt, Word heapWord, std::uint64_t pos) {
    List* heap = asList(heapWord);
    std::uint64_t const end = heap->length;
    // The starting slot is kept as the upper bound for the closing siftDown, so the item cannot
    // climb out of the subtree being repaired.
    std::uint64_t const start = pos;
    if (pos >= end) {
        rt.raise(&indexErrorType, "index out of range");
        return false;
    }
    // Slots below end / 2 have at least a left child. With end = 6 the limit is 3: slot 2 has
    // child 5, while slot 3 would need child 7.
    std::uint64_t const limit = end >> 1;
    while (pos < limit) {
        std::uint64_t child = 2 * pos + 1;
        // The last parent may lack a right child, and then the left one is taken without a
        // comparison. With end = 6 and pos = 2, child is 5 and slot 6 does not exist.
        if (child + 1 < end) {
            int const less = lessThan(rt, heap->items()[child], heap->items()[child + 1]);
            if (less < 0) return false;
            if (heap->length != end) {
                changedSize(rt);
                return false;
            }
            // On a tie the right child is taken, which affects the final layout.
            if (less == 0) ++child;
        }
        Word* items = heap->items();
        // The sinking item itself is not compared here. [5,1,3,4] becomes [1,5,3,4], then
        // [1,4,3,5]; siftDown then finds that 5 is not below 4 and leaves it there.
        std::swap(items[child], items[pos]);
        pos = child;
    }
    return siftDown(rt, heapWord, start, pos);
}

// Gives the largest power of two not above n, so 1501 gives 1024. Zero comes back as zero, because
// the loop does not run.
std::uint64_t keepTopBit(std::uint64_t n) noexcept {
    int shift = 0;
    while (n > 1) {
        n >>= 1;
        ++shift;
    }
    return n << shift;
}

// Large heaps are built in the reference's cache-friendly order, which
// gives the same layout it gives.
bool heapifyList(Runtime& rt, Word heapWord) {
    std::uint64_t const n = asList(heapWord)->length;
    if (n <= 2500) {
        // Leaves are heaps already, so work starts at the last parent and goes down to the root.
        // The test comes before the decrement, which lets the unsigned index reach 0 without
        // wrapping; n = 5 visits 1, then 0.
        for (std::uint64_t i = n >> 1; i-- > 0;)
            if (!siftUp(rt, heapWord, i)) return false;
        return true;
    }
    std::uint64_t const m = n >> 1;
    // This is the first slot of the tree level that holds slot m. For n = 3000, m is 1500,
    // leftmost is 1023 and mhalf is 750.
    std::uint64_t const leftmost = keepTopBit(m + 1) - 1;
    std::uint64_t const mhalf = m >> 1;
    // An odd slot is a left child. Slots are taken in descending order, so its right sibling is
    // finished by then and the parent j >> 1 can be sifted at once: 1499 leads to 749, then to
    // 374, which is even and ends the climb.
    auto climb = [&](std::uint64_t j) {
        while (true) {
            if (!siftUp(rt, heapWord, j)) return false;
            if ((j & 1) == 0) return true;
            j >>= 1;
        }
    };
    // With n = 3000 this pass covers slots 1022 down to 750. It has to come before the next one,
    // whose climb from 1499 reaches 374 and needs the child 750 to be a heap already.
    for (std::uint64_t i = leftmost; i-- > mhalf;)
        if (!climb(i)) return false;
    for (std::uint64_t i = m; i-- > leftmost;)
        if (!climb(i)) return false;
    return true;
}

// The list a heap function works on (a list subclass gives the list inside).
bool heapArgument(Runtime& rt, std::string_view name, Word value, Word& list, bool single = false) {
    if (isList(value)) {
        list = value;
        return true;
    }
    // `list` may be overwritten even when the check fails, so callers use it only after a true
    // result.
    if (isInstance(value, &listType)) {
        list = builtinBase(value);
        if (isList(list)) return true;
    }
    rt.raiseFormat(&typeErrorType, "{}() argument{} must be list, not {}", name, single ? "" : " 1", typeName(value));
    return false;
}

// Keywords are refused before the count is looked at, so a call wrong in both ways reports the
// keywords.
bool checkCount(Runtime& rt, std::string_view name, Args args, Word names, std::size_t count) {
    if (keywordCountOf(names) != 0) {
        rt.raiseFormat(&typeErrorType, "_heapq.{}() takes no keyword arguments", name);
        return false;
    }
    if (args.size() == count) return true;
    if (count == 1)
        rt.raiseFormat(&typeErrorType, "_heapq.{}() takes exactly one argument ({} given)", name, args.size());
    else
        rt.raiseFormat(&typeErrorType, "{} expected {} arguments, got {}", name, count, args.size());
    return false;
}

Word heappushNative(Runtime& rt, Word, Args args, Word names) {
    Word list;
    if (!checkCount(rt, "heappush", args, names, 2) || !heapArgument(rt, "heappush", args[0], list)) return Word();
    RootedWord heap(rt.heap(), list);
    if (!listAppend(rt.heap(), heap.get(), args[1])) return rt.raiseNoMemory();
    // The new item sits in the last slot and climbs from there. If a comparison raises, the item
    // stays in the list.
    if (!siftDown(rt, heap.get(), 0, asList(heap.get())->length - 1)) return Word();
    return Word::none();
}

Word heappopNative(Runtime& rt, Word, Args args, Word names) {
    Word list;
    if (!checkCount(rt, "heappop", args, names, 1) || !heapArgument(rt, "heappop", args[0], list, true)) return Word();
    RootedWord heap(rt.heap(), list);
    List* h = asList(list);
    if (h->length == 0) return rt.raise(&indexErrorType, "index out of range");
    // Taking the last item leaves no hole: it is put in the root slot and sifted. For [1,3,2] the
    // 2 is removed, replaces 1 at the root, and the list ends as [2,3].
    RootedWord last(rt.heap(), listRemoveAt(h, h->length - 1));
    // When the list held a single item, that item is also the smallest, and there is nothing to
    // sift.
    if (h->length == 0) return last.get();
    // Once the root slot is overwritten the list no longer holds this item, so it needs its own
    // root while the sift runs comparisons.
    RootedWord top(rt.heap(), h->items()[0]);
    h->items()[0] = last.get();
    if (!siftUp(rt, heap.get(), 0)) return Word();
    return top.get();
}

Word heapreplaceNative(Runtime& rt, Word, Args args, Word names) {
    Word list;
    if (!checkCount(rt, "heapreplace", args, names, 2) || !heapArgument(rt, "heapreplace", args[0], list))
        return Word();
    RootedWord heap(rt.heap(), list);
    List* h = asList(list);
    if (h->length == 0) return rt.raise(&indexErrorType, "index out of range");
    RootedWord top(rt.heap(), h->items()[0]);
    // The old root is returned even when the new item is smaller: on [2,5] with 1 the result is 2
    // and the heap becomes [1,5].
    h->items()[0] = args[1];
    if (!siftUp(rt, heap.get(), 0)) return Word();
    return top.get();
}

Word heappushpopNative(Runtime& rt, Word, Args args, Word names) {
    Word list;
    if (!checkCount(rt, "heappushpop", args, names, 2) || !heapArgument(rt, "heappushpop", args[0], list))
        return Word();
    RootedWord heap(rt.heap(), list);
    RootedWord item(rt.heap(), args[1]);
    if (asList(list)->length == 0) return item.get();
    int const less = lessThan(rt, asList(list)->items()[0], item.get());
    if (less < 0) return Word();
    // Unless the root is below the item, the item itself is the answer and the heap stays as it
    // is. On [2,5], 1 comes straight back, while 3 gives 2 and leaves [3,5].
    if (less == 0) return item.get();
    List* h = asList(heap.get());
    // The comparison may have run script code that emptied the list, so the length is tested again
    // before slot 0 is read.
    if (h->length == 0) return rt.raise(&indexErrorType, "index out of range");
    RootedWord top(rt.heap(), h->items()[0]);
    h->items()[0] = item.get();
    if (!siftUp(rt, heap.get(), 0)) return Word();
    return top.get();
}

Word heapifyNative(Runtime& rt, Word, Args args, Word names) {
    Word list;
    if (!checkCount(rt, "heapify", args, names, 1) || !heapArgument(rt, "heapify", args[0], list, true)) return Word();
    RootedWord heap(rt.heap(), list);
    // The list is reordered in place. When a comparison raises, the swaps made so far remain.
    if (!heapifyList(rt, heap.get())) return Word();
    return Word::none();
}

NativeFunction const heappushFunction{{&nativeFunctionType}, "heappush", heappushNative};
NativeFunction const heappopFunction{{&nativeFunctionType}, "heappop", heappopNative};
NativeFunction const heapreplaceFunction{{&nativeFunctionType}, "heapreplace", heapreplaceNative};
NativeFunction const heappushpopFunction{{&nativeFunctionType}, "heappushpop", heappushpopNative};
NativeFunction const heapifyFunction{{&nativeFunctionType}, "heapify", heapifyNative};

constexpr std::array<NativeFunction const*, 5> kFunctions{&heappushFunction, &heappopFunction, &heapreplaceFunction,
                                                          &heappushpopFunction, &heapifyFunction};

}  // namespace

Word makeHeapqModule(Runtime& rt) { return makeTableModule(rt, "uheapq", kFunctions); }

}  // namespace vastrel::script::py
