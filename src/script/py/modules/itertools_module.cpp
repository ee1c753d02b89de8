// uitertools: native iterators for itertools.
#include "script/py/modules/itertools_module.h"

#include "script/py/objects/arrays.h"
#include "script/py/modules/deque_object.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/index_conversion.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/vm/method_args.h"
#include "script/py/modules/native_module_table.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/vm/tracer.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <array>
#include <span>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;
using method_args::bind;

// Every iterator here: what each kind keeps in its words and numbers is
// said at its next function.
struct IterState {
    // Objects travel as the address of this member and are cast back to IterState, so it has to
    // stay first.
    Object header;
    // References belong here, since these are the words that traceState reports to the collector.
    // Slots a kind does not use stay empty.
    std::array<Word, 5> w;
    // Plain numbers that are not traced, so an object reference must not be kept here.
    std::array<std::int64_t, 4> n;
};

// Visits all five words whatever the kind, so a new iterator kind needs no tracing code as long as
// its references live in w.
void traceState(Object const* self, Tracer& tracer) {
    for (Word const w : as<IterState>(self)->w) tracer.visit(w);
}

// The word must hold an object built by makeState. Besides self, it is used on the groupby that a
// grouper points to.
IterState* stateOf(Word w) noexcept { return as<IterState>(w.asObject()); }

// An iterator is its own iterator, so looping over a half-used one goes on from where it stands.
Word iterateSelf(Runtime&, Word self) { return self; }

// The words are rooted during the allocation, so a caller may pass a fresh object it has not
// rooted itself, as makeCycle does with its list. Words and numbers left out of the braces become
// empty and 0, and the next functions rely on that: an empty function in accumulate means +, and
// an empty w1 in a chain means no current iterable.
Word makeState(Runtime& rt, Type const* type, std::array<Word, 5> words, std::array<std::int64_t, 4> numbers = {}) {
    RootRange keep(rt.heap(), words.data(), words.size());
    auto* it = rt.heap().make<IterState>(type);
    if (it == nullptr) return rt.raiseNoMemory();
    it->w = words;
    it->n = numbers;
    return Word::object(&it->header);
}

// Declared ahead because the Type constants below point at these functions, while the functions
// that build states need the types. They share one protocol: an ordinary word is the next item,
// the unbound word means the iterator has ended, and the empty word means an error is pending.
// Ending and failing must stay distinct, so callers test for both.
Word nextOfCount(Runtime& rt, Word self);
Word nextOfCycle(Runtime& rt, Word self);
Word nextOfRepeat(Runtime& rt, Word self);
Word nextOfAccumulate(Runtime& rt, Word self);
Word nextOfChain(Runtime& rt, Word self);
Word nextOfSlice(Runtime& rt, Word self);
Word nextOfProduct(Runtime& rt, Word self);
Word nextOfPermutations(Runtime& rt, Word self);
Word nextOfCombinations(Runtime& rt, Word self);
Word nextOfStarmap(Runtime& rt, Word self);
Word nextOfTakewhile(Runtime& rt, Word self);
Word nextOfDropwhile(Runtime& rt, Word self);
Word nextOfZipLongest(Runtime& rt, Word self);
Word nextOfTee(Runtime& rt, Word self);
Word nextOfGroupby(Runtime& rt, Word self);
Word nextOfGrouper(Runtime& rt, Word self);

// The kinds differ just in name and step function; tracing and iterateSelf are shared. The name is
// also read back by makeWhile for its error messages.
#define VASTREL_ITERATOR_TYPE(var, name, step) \
    Type const var{{&typeType}, name, 0, nullptr, traceState, {.iterate = iterateSelf, .next = step}}
VASTREL_ITERATOR_TYPE(countType, "count", nextOfCount);
VASTREL_ITERATOR_TYPE(cycleType, "cycle", nextOfCycle);
VASTREL_ITERATOR_TYPE(repeatType, "repeat", nextOfRepeat);
VASTREL_ITERATOR_TYPE(accumulateType, "accumulate", nextOfAccumulate);
VASTREL_ITERATOR_TYPE(chainIteratorType, "chain_iterator", nextOfChain);
VASTREL_ITERATOR_TYPE(isliceType, "islice", nextOfSlice);
VASTREL_ITERATOR_TYPE(productType, "product", nextOfProduct);
VASTREL_ITERATOR_TYPE(permutationsType, "permutations", nextOfPermutations);
VASTREL_ITERATOR_TYPE(combinationsType, "combinations", nextOfCombinations);
VASTREL_ITERATOR_TYPE(starmapType, "starmap", nextOfStarmap);
VASTREL_ITERATOR_TYPE(takewhileType, "takewhile", nextOfTakewhile);
VASTREL_ITERATOR_TYPE(dropwhileType, "dropwhile", nextOfDropwhile);
VASTREL_ITERATOR_TYPE(zipLongestType, "zip_longest", nextOfZipLongest);
VASTREL_ITERATOR_TYPE(teeType, "_tee", nextOfTee);
VASTREL_ITERATOR_TYPE(groupbyType, "groupby", nextOfGroupby);
VASTREL_ITERATOR_TYPE(grouperType, "_grouper", nextOfGrouper);
#undef VASTREL_ITERATOR_TYPE

// The state words are read again after anything that may allocate.
#define SELF stateOf(self)

// The array holds raw numbers rather than words. The pointer leads into the array object, so that
// object must stay reachable while the pointer is used; here the iterator's w1 keeps it.
std::uint64_t* indexesOf(Word array) noexcept { return as<RawArray>(array.asObject())->items(); }

// Does not root the items, so the caller must keep them alive over the allocation. nextOfGroupby
// does so with its rooted key and group.
Word tupleOfItems(Runtime& rt, Word const* items, std::uint64_t n) {
    Tuple* t = newTuple(rt.heap(), n);
    if (t == nullptr) return rt.raiseNoMemory();
    for (std::uint64_t i = 0; i < n; ++i) t->items()[i] = items[i];
    return Word::object(&t->header);
}

// The tuple of pool[indexes[0]], ..., pool[indexes[r - 1]].
Word pickTuple(Runtime& rt, Word pool, Word indexes, std::uint64_t r) {
    // The tuple is allocated before the pointers into the pool and the index array are taken, so
    // neither is held across the allocation.
    Tuple* t = newTuple(rt.heap(), r);
    if (t == nullptr) return rt.raiseNoMemory();
    Word const* items = asTuple(pool)->items();
    std::uint64_t const* at = indexesOf(indexes);
    for (std::uint64_t i = 0; i < r; ++i) t->items()[i] = items[at[i]];
    return Word::object(&t->header);
}

// Turns a script argument into a 64-bit number. On false an error is pending and `out` is
// unchanged. Negative values are accepted, and what they mean is left to the caller: makeRepeat
// clamps them and makeTee rejects them.
bool sizeArgument(Runtime& rt, Word w, std::int64_t& out) {
    // Other types may be converted to an integer first. An empty result means that the conversion
    // itself raised, so no second error is set over it.
    w = indexOrSame(rt, w);
    if (w.isEmpty()) return false;
    if (w.isSmallInt()) {
        out = w.smallIntValue();
        return true;
    }
    // True and False count as 1 and 0, so repeat(x, True) gives x once.
    if (w.isBool()) {
        out = w == Word::trueWord() ? 1 : 0;
        return true;
    }
    // Checked before the general type error, because a big integer has an acceptable type and just
    // lies outside the range.
    if (isBigInt(w)) {
        rt.raise(&overflowErrorType, "Python int too large to convert to C ssize_t");
        return false;
    }
    rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(w));
    return false;
}

// For functions whose parameters are positional only. False means the TypeError is already pending
// and the caller just returns the empty word.
bool noKeywords(Runtime& rt, std::string_view name, Word names) {
    if (method_args::keywordCount(names) == 0) return true;
    rt.raiseFormat(&typeErrorType, "{}() takes no keyword arguments", name);
    return false;
}

// Demands exactly `count` arguments. Callers run it before indexing `args`, which has no bounds
// check of its own.
bool argumentCount(Runtime& rt, std::string_view name, Args args, std::size_t count) {
    if (args.size() == count) return true;
    rt.raiseFormat(&typeErrorType, "{} expected {} argument{}, got {}", name, count, count == 1 ? "" : "s",
                   args.size());
    return false;
}

// A tuple of the pool's items: the pool itself when it is a tuple.
Word poolOf(Runtime& rt, Word iterable) {
    // Reusing the tuple avoids a copy. Other iterables are run to their end here, so an endless
    // one never returns.
    if (isTuple(iterable)) return iterable;
    return rt.call(typeWord(&tupleType), std::span<Word const>(&iterable, 1));
}

// --- count(start=0, step=1): w0 the next value, w1 the step -------------

Word nextOfCount(Runtime& rt, Word self) {
    Word const value = SELF->w[0];
    Word const step = SELF->w[1];
    // The quick path for small integers. It is left when the sum overflows 64 bits or does not fit
    // a small integer, and the general addition below then computes the same sum.
    if (value.isSmallInt() && step.isSmallInt()) {
        std::int64_t sum = 0;
        if (!__builtin_add_overflow(value.smallIntValue(), step.smallIntValue(), &sum) && Word::fitsSmallInt(sum)) {
            SELF->w[0] = Word::smallInt(sum);
            return value;
        }
    }
    // Once w0 is overwritten the state no longer refers to the old value, so this root keeps it
    // alive until it is returned.
    RootedWord keep(rt.heap(), value);
    Word const next = binaryOperation(rt, BinaryOp::Add, true, value, step);
    // On failure w0 is left as it was, and the error is returned in place of the current value.
    if (next.isEmpty()) return next;
    SELF->w[0] = next;
    return keep.get();
}

Word makeCount(Runtime& rt, Word, Args args, Word names) {
    std::array<Word, 2> a{};
    if (!bind<2>(rt, "count", args, names, {"start", "step"}, 0, a)) return Word();
    // An omitted argument arrives as an empty word, which is replaced by the default here. The
    // types are not checked, so a start and step that cannot be added fail at the first next.
    return makeState(rt, &countType,
                     {a[0].isEmpty() ? Word::smallInt(0) : a[0], a[1].isEmpty() ? Word::smallInt(1) : a[1]});
}

// --- cycle(iterable): w0 the iterator (empty once it ended), w1 the items
// seen; n0 the next saved item to give again --------------------------

Word nextOfCycle(Runtime& rt, Word self) {
    // First pass: items come from the source and are saved on the way. Once the source has ended,
    // the saved list alone is used.
    if (!SELF->w[0].isEmpty()) {
        RootedWord item(rt.heap(), nextItem(rt, SELF->w[0]));
        if (item.get().isEmpty()) return Word();
        if (!item.get().isUnbound()) {
            // Saved before it is given out, so the replay holds the items in the order they were
            // first seen.
            if (!listAppend(rt.heap(), SELF->w[1], item.get())) return rt.raiseNoMemory();
            return item.get();
        }
        // Dropping the iterator is what switches to the replay, and the source is not asked again.
        // The same call goes on to give the first saved item, so the caller sees no gap between
        // passes.
        SELF->w[0] = Word();
    }
    List const* saved = asList(SELF->w[1]);
    // The source gave nothing, so the cycle ends. This also keeps the remainder below from
    // dividing by zero.
    if (saved->length == 0) return Word::unbound();
    auto const at = static_cast<std::uint64_t>(SELF->n[0]);
    // With two saved items n0 goes 0, 1, 0, 1, so the first item follows the last.
    SELF->n[0] = static_cast<std::int64_t>((at + 1) % saved->length);
    return saved->items()[at % saved->length];
}

Word makeCycle(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "cycle", names) || !argumentCount(rt, "cycle", args, 1)) return Word();
    RootedWord iterator(rt.heap(), getIterator(rt, args[0]));
    if (iterator.get().isEmpty()) return Word();
    // The list need not be rooted here, because the next allocation is inside makeState, which
    // roots the words it is given.
    List* saved = newList(rt.heap(), 0);
    if (saved == nullptr) return rt.raiseNoMemory();
    return makeState(rt, &cycleType, {iterator.get(), Word::object(&saved->header)});
}

// --- repeat(object, times=None): w0 the object; n0 the repeats left, -1
// without end ---------------------------------------------------------

Word nextOfRepeat(Runtime&, Word self) {
    // With times=2, n0 goes 2, 1, 0 and the third call ends. An endless repeat stays at -1, since
    // just positive counts are lowered.
    if (SELF->n[0] == 0) return Word::unbound();
    if (SELF->n[0] > 0) --SELF->n[0];
    return SELF->w[0];
}

Word makeRepeat(Runtime& rt, Word, Args args, Word names) {
    std::array<Word, 2> a{};
    if (!bind<2>(rt, "repeat", args, names, {"object", "times"}, 1, a)) return Word();
    std::int64_t times = -1;
    if (!a[1].isEmpty() && !a[1].isNone()) {
        if (!sizeArgument(rt, a[1], times)) return Word();
        // A negative count from the script means no repeats. It must not reach the state, where -1
        // stands for endless.
        if (times < 0) times = 0;
    }
    return makeState(rt, &repeatType, {a[0]}, {times});
}

// --- accumulate(iterable, func=None, *, initial=None): w0 the iterator,
// w1 the function (empty: +), w2 the total; n0 0 before the first item,
// 1 after, n1 1 when an initial value comes first -----------------------

Word nextOfAccumulate(Runtime& rt, Word self) {
    // The first call gives a starting total without calling the function: [1, 2, 3] gives 1, 3, 6,
    // and with initial 10 it gives 10, 11, 13, 16.
    if (SELF->n[0] == 0) {
        SELF->n[0] = 1;
        // The initial value is given before the source is read at all, so it appears even when the
        // iterable is empty.
        if (SELF->n[1] == 1) return SELF->w[2];
        Word const first = nextItem(rt, SELF->w[0]);
        if (first.isEmpty() || first.isUnbound()) return first;
        SELF->w[2] = first;
        return first;
    }
    // Rooted because the addition or the function call below may run script code while the item is
    // held nowhere else.
    RootedWord item(rt.heap(), nextItem(rt, SELF->w[0]));
    if (item.get().isEmpty() || item.get().isUnbound()) return item.get();
    Word total;
    if (SELF->w[1].isEmpty()) {
        total = binaryOperation(rt, BinaryOp::Add, false, SELF->w[2], item.get());
    } else {
        std::array<Word, 2> const pair{SELF->w[2], item.get()};
        total = rt.call(SELF->w[1], pair);
    }
    // On failure w2 keeps the last good total, but the item just read is used up.
    if (total.isEmpty()) return total;
    SELF->w[2] = total;
    return total;
}

Word makeAccumulate(Runtime& rt, Word, Args args, Word names) {
    std::array<Word, 3> a{};
    if (!bind<3>(rt, "accumulate", args, names, {"iterable", "func", "initial"}, 1, a)) return Word();
    // None and an omitted function both end up as the empty word, which nextOfAccumulate takes as
    // +.
    RootedWord function(rt.heap(), a[1].isNone() ? Word() : a[1]);
    RootedWord initial(rt.heap(), a[2]);
    RootedWord iterator(rt.heap(), getIterator(rt, a[0]));
    if (iterator.get().isEmpty()) return Word();
    // An initial of None counts as not given, so None itself cannot be the first total.
    bool const hasInitial = !initial.get().isEmpty() && !initial.get().isNone();
    return makeState(rt, &accumulateType, {iterator.get(), function.get(), hasInitial ? initial.get() : Word()},
                     {0, hasInitial ? 1 : 0});
}

// --- chained(iterables): the iterator of a chain. w0 the iterator over the
// iterables, w1 the current one's iterator or empty ----------------------

Word nextOfChain(Runtime& rt, Word self) {
    // Loops instead of returning when an inner iterator ends, so empty iterables are passed over:
    // [[], [1], [], [2]] gives 1, 2.
    for (;;) {
        if (!SELF->w[1].isEmpty()) {
            Word const item = nextItem(rt, SELF->w[1]);
            // Returns both an item and an error; just the end of the inner iterator falls through
            // to the next iterable.
            if (item.isEmpty() || !item.isUnbound()) return item;
            SELF->w[1] = Word();
        }
        Word const iterable = nextItem(rt, SELF->w[0]);
        // Here the end of the outer iterator is the end of the whole chain.
        if (iterable.isEmpty() || iterable.isUnbound()) return iterable;
        Word const inner = getIterator(rt, iterable);
        // w1 is still empty at this point, so a call after this error moves on to the next outer
        // item.
        if (inner.isEmpty()) return inner;
        SELF->w[1] = inner;
    }
}

Word makeChained(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "chained", names) || !argumentCount(rt, "chained", args, 1)) return Word();
    // Only the outer iterator is made now. The inner iterables are fetched when reached, so an
    // endless supply of them works.
    RootedWord iterator(rt.heap(), getIterator(rt, args[0]));
    if (iterator.get().isEmpty()) return Word();
    return makeState(rt, &chainIteratorType, {iterator.get()});
}

// --- sliced(iterator, start, stop, step): w0 the iterator; n0 the items
// read, n1 the position of the next item to give, n2 the stop (-1 none),
// n3 the step. No item at or past the stop is ever read. ------------------

Word nextOfSlice(Runtime& rt, Word self) {
    // Reads and discards up to the next wanted position. With start 1, stop 5, step 2 the first
    // call drops position 0 and gives 1, the second drops 2 and gives 3, and the third drops 4 and
    // ends at the stop.
    while (SELF->n[0] < SELF->n[1]) {
        Word const skipped = nextItem(rt, SELF->w[0]);
        if (skipped.isEmpty() || skipped.isUnbound()) return skipped;
        ++SELF->n[0];
    }
    if (SELF->n[2] >= 0 && SELF->n[0] >= SELF->n[2]) return Word::unbound();
    Word const item = nextItem(rt, SELF->w[0]);
    if (item.isEmpty() || item.isUnbound()) return item;
    ++SELF->n[0];
    SELF->n[1] += SELF->n[3];
    // Keeps the skipping loop from running past the stop. With start 0, stop 4, step 3, giving
    // position 3 would set n1 to 6; it is held at 4, so the next call ends without reading two
    // more items.
    if (SELF->n[2] >= 0 && SELF->n[1] > SELF->n[2]) SELF->n[1] = SELF->n[2];
    return item;
}

Word makeSliced(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "sliced", names) || !argumentCount(rt, "sliced", args, 4)) return Word();
    std::int64_t start = 0;
    // Kept when the stop argument is None, and read by nextOfSlice as no limit.
    std::int64_t stop = -1;
    std::int64_t step = 1;
    if (!sizeArgument(rt, args[1], start) || (!args[2].isNone() && !sizeArgument(rt, args[2], stop)) ||
        !sizeArgument(rt, args[3], step))
        return Word();
    // args[0] is stored as given, without getIterator, so the caller must pass an iterator and not
    // just an iterable.
    return makeState(rt, &isliceType, {args[0]}, {0, start, stop, step});
}

// --- combinatorics over tuples of pools -----------------------------------
// product(pools): w0 a list of tuples, w1 the indexes; n0 0 before the
// first tuple, 1 running, 2 done.

Word nextOfProduct(Runtime& rt, Word self) {
    // Works like an odometer whose last wheel turns fastest. Pools of 2 and 3 items give indexes
    // (0,0), (0,1), (0,2), (1,0), (1,1), (1,2).
    if (SELF->n[0] == 2) return Word::unbound();
    List const* pools = asList(SELF->w[0]);
    std::uint64_t const n = pools->length;
    if (SELF->n[0] == 0) {
        // One empty pool makes the whole product empty. It has to be found before the first tuple
        // is built, because index 0 would not exist in that pool.
        for (std::uint64_t i = 0; i < n; ++i)
            if (asTuple(pools->items()[i])->length == 0) {
                SELF->n[0] = 2;
                return Word::unbound();
            }
        SELF->n[0] = 1;
    } else {
        std::uint64_t* at = indexesOf(SELF->w[1]);
        std::uint64_t i = n;
        while (i > 0) {
            --i;
            // Stops at the first wheel that still has an item. A wheel that ran out goes back to 0
            // and carries into the one on its left; when the leftmost runs out, the product is
            // done.
            if (++at[i] < asTuple(pools->items()[i])->length) break;
            at[i] = 0;
            if (i == 0) {
                SELF->n[0] = 2;
                return Word::unbound();
            }
        }
        // With no pools the loop above does not run. The first call gave the one empty tuple, so
        // the second has to end here.
        if (n == 0) {
            SELF->n[0] = 2;
            return Word::unbound();
        }
    }
    Tuple* t = newTuple(rt.heap(), n);
    if (t == nullptr) return rt.raiseNoMemory();
    // Fetched again after the allocation, as for the other state words.
    pools = asList(SELF->w[0]);
    std::uint64_t const* at = indexesOf(SELF->w[1]);
    for (std::uint64_t i = 0; i < n; ++i) t->items()[i] = asTuple(pools->items()[i])->items()[at[i]];
    return Word::object(&t->header);
}

Word makeProduct(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "product_of", names) || !argumentCount(rt, "product_of", args, 1)) return Word();
    // The pools are indexed and measured as tuples at each step, so the types are checked once
    // here, before any iteration.
    if (!isList(args[0])) return rt.raise(&typeErrorType, "product_of() needs a list of tuples");
    RootedWord pools(rt.heap(), args[0]);
    for (std::uint64_t i = 0; i < asList(pools.get())->length; ++i)
        if (!isTuple(asList(pools.get())->items()[i])) return rt.raise(&typeErrorType, "product_of() needs a list of tuples");
    // One index for each pool, in the same order as the list.
    RawArray* at = newRawArray(rt.heap(), asList(pools.get())->length);
    if (at == nullptr) return rt.raiseNoMemory();
    return makeState(rt, &productType, {pools.get(), Word::object(&at->header)});
}

// permutations(pool, r): w0 the pool, w1 the indexes (n of them) then the
// cycles (r of them); n0 0 before the first tuple, 1 running, 2 done; n1 r.

Word nextOfPermutations(Runtime& rt, Word self) {
    if (SELF->n[0] == 2) return Word::unbound();
    std::uint64_t const n = asTuple(SELF->w[0])->length;
    auto const r = static_cast<std::uint64_t>(SELF->n[1]);
    if (SELF->n[0] == 0) {
        // r is compared as unsigned, so a negative r becomes a huge number and also ends here.
        // That matters because no cycles were stored for such an r.
        if (r > n) {
            SELF->n[0] = 2;
            return Word::unbound();
        }
        SELF->n[0] = 1;
        return pickTuple(rt, SELF->w[0], SELF->w[1], r);
    }
    std::uint64_t* indexes = indexesOf(SELF->w[1]);
    // Both tables share one array: n indexes first, then r counters.
    std::uint64_t* cycles = indexes + n;
    // Reached on the second call for an empty pool with r 0, after its single empty tuple.
    if (n == 0) {
        SELF->n[0] = 2;
        return Word::unbound();
    }
    // cycles[i] counts the choices left for place i. For n 3 and r 2 the tables start as 0 1 2 and
    // 3 2, giving (0,1). The next call lowers cycles[1] to 1 and swaps places 1 and 2, giving
    // (0,2). Then cycles[1] reaches 0: the tail is rotated back to 0 1 2, the counter returns to
    // 2, and place 0 moves on, giving (1,0).
    for (std::uint64_t i = r; i-- > 0;) {
        if (--cycles[i] == 0) {
            // indices[i:] = indices[i + 1:] + indices[i:i + 1]
            std::uint64_t const first = indexes[i];
            for (std::uint64_t k = i; k + 1 < n; ++k) indexes[k] = indexes[k + 1];
            indexes[n - 1] = first;
            cycles[i] = n - i;
        } else {
            std::uint64_t const j = cycles[i];
            std::swap(indexes[i], indexes[n - j]);
            return pickTuple(rt, SELF->w[0], SELF->w[1], r);
        }
    }
    // Each place has used up its choices. With r 0 the loop does not run, so this follows directly
    // after the one empty tuple.
    SELF->n[0] = 2;
    return Word::unbound();
}

Word makePermutations(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "permutations_of", names) || !argumentCount(rt, "permutations_of", args, 2)) return Word();
    std::int64_t r = 0;
    if (!sizeArgument(rt, args[1], r)) return Word();
    RootedWord pool(rt.heap(), poolOf(rt, args[0]));
    if (pool.get().isEmpty()) return Word();
    std::uint64_t const n = asTuple(pool.get())->length;
    // When r exceeds n, or is negative and so huge once unsigned, no counters are stored. This
    // keeps r from sizing the array, and nextOfPermutations ends before it would read them.
    std::uint64_t const cycles = static_cast<std::uint64_t>(r) <= n ? static_cast<std::uint64_t>(r) : 0;
    RawArray* at = newRawArray(rt.heap(), n + cycles);
    if (at == nullptr) return rt.raiseNoMemory();
    for (std::uint64_t i = 0; i < n; ++i) at->items()[i] = i;
    // Place i starts with n - i choices, because i items are already taken by the places before
    // it.
    for (std::uint64_t i = 0; i < cycles; ++i) at->items()[n + i] = n - i;
    return makeState(rt, &permutationsType, {pool.get(), Word::object(&at->header)}, {0, r});
}

// combinations(pool, r): w0 the pool, w1 the r indexes; n0 as above, n1 r.

Word nextOfCombinations(Runtime& rt, Word self) {
    if (SELF->n[0] == 2) return Word::unbound();
    std::uint64_t const n = asTuple(SELF->w[0])->length;
    auto const r = static_cast<std::uint64_t>(SELF->n[1]);
    if (SELF->n[0] == 0) {
        // Also catches a negative r, which is huge once unsigned; the index array is empty in that
        // case.
        if (r > n) {
            SELF->n[0] = 2;
            return Word::unbound();
        }
        SELF->n[0] = 1;
        return pickTuple(rt, SELF->w[0], SELF->w[1], r);
    }
    std::uint64_t* indexes = indexesOf(SELF->w[1]);
    // Looks from the right for an index that can still grow. Place i may go up to i + n - r, which
    // leaves room for the places after it. For n 4 and r 2 the limits are 2 and 3.
    std::uint64_t i = r;
    for (;;) {
        if (i == 0) {
            SELF->n[0] = 2;
            return Word::unbound();
        }
        --i;
        if (indexes[i] != i + n - r) break;
    }
    ++indexes[i];
    // The places to the right restart just above their neighbour, which keeps the indexes rising
    // and avoids repeats. After (0,3) place 0 becomes 1 and place 1 becomes 2, giving (1,2).
    for (std::uint64_t j = i + 1; j < r; ++j) indexes[j] = indexes[j - 1] + 1;
    return pickTuple(rt, SELF->w[0], SELF->w[1], r);
}

Word makeCombinations(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "combinations_of", names) || !argumentCount(rt, "combinations_of", args, 2)) return Word();
    std::int64_t r = 0;
    if (!sizeArgument(rt, args[1], r)) return Word();
    RootedWord pool(rt.heap(), poolOf(rt, args[0]));
    if (pool.get().isEmpty()) return Word();
    std::uint64_t const n = asTuple(pool.get())->length;
    // Zero for an r that can give no combination, so that r does not size the array.
    std::uint64_t const count = static_cast<std::uint64_t>(r) <= n ? static_cast<std::uint64_t>(r) : 0;
    RawArray* at = newRawArray(rt.heap(), count);
    if (at == nullptr) return rt.raiseNoMemory();
    for (std::uint64_t i = 0; i < count; ++i) at->items()[i] = i;
    return makeState(rt, &combinationsType, {pool.get(), Word::object(&at->header)}, {0, r});
}

// --- starmap(function, iterable): w0 the function, w1 the iterator -------

Word nextOfStarmap(Runtime& rt, Word self) {
    RootedWord arguments(rt.heap(), nextItem(rt, SELF->w[1]));
    if (arguments.get().isEmpty() || arguments.get().isUnbound()) return arguments.get();
    // The call needs its arguments side by side in memory, so other iterables are first gathered
    // into a tuple.
    if (!isTuple(arguments.get())) {
        Word const items = arguments.get();
        arguments.set(rt.call(typeWord(&tupleType), std::span<Word const>(&items, 1)));
        if (arguments.get().isEmpty()) return Word();
    }
    // The span points into this tuple, and `arguments` keeps the tuple rooted until the call
    // returns.
    Tuple const* t = asTuple(arguments.get());
    return rt.call(SELF->w[0], std::span<Word const>(t->items(), t->length));
}

Word makeStarmap(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "starmap", names) || !argumentCount(rt, "starmap", args, 2)) return Word();
    RootedWord function(rt.heap(), args[0]);
    RootedWord iterator(rt.heap(), getIterator(rt, args[1]));
    if (iterator.get().isEmpty()) return Word();
    return makeState(rt, &starmapType, {function.get(), iterator.get()});
}

// --- takewhile and dropwhile(predicate, iterable): w0 the predicate, w1
// the iterator; n0 1 once takewhile stopped or dropwhile stopped dropping.

int holds(Runtime& rt, Word predicate, Word item) {
    Word const verdict = rt.call(predicate, std::span<Word const>(&item, 1));
    if (verdict.isEmpty()) return -1;
    return truth(rt, verdict);
}

Word nextOfTakewhile(Runtime& rt, Word self) {
    // Once an item was refused the end is final, even if the source has more items that would
    // pass.
    if (SELF->n[0] == 1) return Word::unbound();
    RootedWord item(rt.heap(), nextItem(rt, SELF->w[1]));
    if (item.get().isEmpty() || item.get().isUnbound()) return item.get();
    int const t = holds(rt, SELF->w[0], item.get());
    if (t < 0) return Word();
    if (t == 1) return item.get();
    // The refused item has been read from the source and is not given to anyone.
    SELF->n[0] = 1;
    return Word::unbound();
}

Word nextOfDropwhile(Runtime& rt, Word self) {
    // After the first item that fails the predicate, the rest pass through untested: dropping
    // values below 3 from 1, 3, 2 gives 3, 2.
    if (SELF->n[0] == 1) return nextItem(rt, SELF->w[1]);
    for (;;) {
        RootedWord item(rt.heap(), nextItem(rt, SELF->w[1]));
        if (item.get().isEmpty() || item.get().isUnbound()) return item.get();
        int const t = holds(rt, SELF->w[0], item.get());
        if (t < 0) return Word();
        // The item that ends the dropping is itself the first result.
        if (t == 0) {
            SELF->n[0] = 1;
            return item.get();
        }
    }
}

// Serves both takewhile and dropwhile, whose states are laid out alike; the type picks the next
// function and the name in error messages.
template <Type const* kType>
Word makeWhile(Runtime& rt, Word, Args args, Word names) {
    std::string_view const name = kType->name;
    if (!noKeywords(rt, name, names) || !argumentCount(rt, name, args, 2)) return Word();
    RootedWord predicate(rt.heap(), args[0]);
    RootedWord iterator(rt.heap(), getIterator(rt, args[1]));
    if (iterator.get().isEmpty()) return Word();
    return makeState(rt, kType, {predicate.get(), iterator.get()});
}

// --- zipped_longest(iterators, fillvalue): w0 a list of the iterators
// (an ended one becomes empty), w1 the fill value; n0 those still going.

Word nextOfZipLongest(Runtime& rt, Word self) {
    if (SELF->n[0] == 0) return Word::unbound();
    std::uint64_t const n = asList(SELF->w[0])->length;
    // Made before any iterator is read, so running out of memory here loses no items. It is rooted
    // because the iterators may run script code while it is being filled.
    Tuple* made = newTuple(rt.heap(), n);
    if (made == nullptr) return rt.raiseNoMemory();
    RootedWord values(rt.heap(), Word::object(&made->header));
    for (std::uint64_t i = 0; i < n; ++i) {
        // Looked up anew on each round, since the nextItem call in the round before may have run
        // script code.
        Word const iterator = asList(SELF->w[0])->items()[i];
        Word value = SELF->w[1];
        if (!iterator.isEmpty()) {
            value = nextItem(rt, iterator);
            if (value.isEmpty()) return value;
            if (value.isUnbound()) {
                // The last running iterator has ended, so the half-filled tuple is dropped and a
                // row of nothing but fill values is not given. For [1, 2] and [5] with fill 0 the
                // rows are (1, 5) and (2, 0); the third call brings n0 to 0.
                if (--SELF->n[0] == 0) return Word::unbound();
                // Emptied so that the iterator is not asked again and is not counted off n0 twice.
                asList(SELF->w[0])->items()[i] = Word();
                value = SELF->w[1];
            }
        }
        asTuple(values.get())->items()[i] = value;
    }
    return values.get();
}

Word makeZipLongest(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "zipped_longest", names) || !argumentCount(rt, "zipped_longest", args, 2)) return Word();
    if (!isList(args[0])) return rt.raise(&typeErrorType, "zipped_longest() needs a list of iterators");
    // The list itself becomes the state and its slots are cleared as iterators end, so the caller
    // should hand over a list it does not use elsewhere.
    return makeState(rt, &zipLongestType, {args[0], args[1]},
                     {static_cast<std::int64_t>(asList(args[0])->length)});
}

// --- teed(iterator, n): n iterators over one source, each with its own
// queue of items read ahead. w0 the source, w1 this one's queue, w2 the
// tuple of every queue. ------------------------------------------------------

Word nextOfTee(Runtime& rt, Word self) {
    // Reads the source just when this iterator has nothing queued, and then queues the item for
    // all of them, itself included. With two iterators over 1, 2, the first to move puts 1 in both
    // queues and takes its own; the other later finds 1 waiting. An iterator that lags keeps its
    // items in memory until it takes them.
    if (lengthOf(rt, SELF->w[1]) == 0) {
        RootedWord value(rt.heap(), nextItem(rt, SELF->w[0]));
        if (value.get().isEmpty() || value.get().isUnbound()) return value.get();
        RootedWord queues(rt.heap(), SELF->w[2]);
        for (std::uint64_t i = 0; i < asTuple(queues.get())->length; ++i)
            if (!dequePush(rt, asTuple(queues.get())->items()[i], value.get())) return Word();
    }
    // The queue has at least one item here: either it was not empty, or the loop above has just
    // added to it.
    return dequeShift(SELF->w[1]);
}

Word makeTee(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "teed", names) || !argumentCount(rt, "teed", args, 2)) return Word();
    std::int64_t n = 0;
    if (!sizeArgument(rt, args[1], n)) return Word();
    // Checked before the cast to unsigned below, which would turn a negative n into a huge tuple
    // size. Zero is allowed and gives an empty tuple.
    if (n < 0) return rt.raise(&valueErrorType, "n must be >= 0");
    RootedWord source(rt.heap(), args[0]);
    Tuple* queues = newTuple(rt.heap(), static_cast<std::uint64_t>(n));
    if (queues == nullptr) return rt.raiseNoMemory();
    RootedWord keepQueues(rt.heap(), Word::object(&queues->header));
    for (std::int64_t i = 0; i < n; ++i) {
        Word const queue = makeDeque(rt);
        if (queue.isEmpty()) return queue;
        asTuple(keepQueues.get())->items()[i] = queue;
    }
    Tuple* tees = newTuple(rt.heap(), static_cast<std::uint64_t>(n));
    if (tees == nullptr) return rt.raiseNoMemory();
    RootedWord keepTees(rt.heap(), Word::object(&tees->header));
    for (std::int64_t i = 0; i < n; ++i) {
        // All the iterators share the source and the tuple of queues; just w1 differs. The source
        // is stored as given, so it must already be an iterator.
        Word const it = makeState(rt, &teeType,
                                  {source.get(), asTuple(keepQueues.get())->items()[i], keepQueues.get()});
        if (it.isEmpty()) return it;
        asTuple(keepTees.get())->items()[i] = it;
    }
    return keepTees.get();
}

// --- groupby(iterable, key=None): w0 the iterator, w1 the key function
// (empty: the item itself), w2 the key of the group given last, w3 the key
// of the item read last, w4 that item; n0 the number of the current group,
// n1 1 until the first item is read. A grouper: w0 the groupby, w1 its
// key; n0 its group's number, n1 1 when it must read the next item first.

Word keyOf(Runtime& rt, Word function, Word item) {
    if (function.isEmpty()) return item;
    return rt.call(function, std::span<Word const>(&item, 1));
}

// Reads the next item and its key; false at the end or when raised.
bool advance(Runtime& rt, Word self, bool& ended) {
    ended = false;
    // `self` must be the groupby, since a grouper's words have other meanings; nextOfGrouper
    // passes its parent.
    RootedWord item(rt.heap(), nextItem(rt, SELF->w[0]));
    if (item.get().isEmpty()) return false;
    if (item.get().isUnbound()) {
        ended = true;
        return false;
    }
    Word const key = keyOf(rt, SELF->w[1], item.get());
    // The item and its key are stored together further down, so a failing key function leaves the
    // previous pair in place. The new item is lost in that case.
    if (key.isEmpty()) return false;
    SELF->w[3] = key;
    SELF->w[4] = item.get();
    SELF->n[1] = 0;
    return true;
}

Word nextOfGroupby(Runtime& rt, Word self) {
    // Raised before anything is read, so groupers handed out earlier no longer match the number
    // and end, instead of taking items from the new group.
    ++SELF->n[0];
    for (;;) {
        // Skips what is left of the current group. For A A B, the first call stops at the first A.
        // If its group is not used, the second call finds w3 equal to w2, reads the other A, reads
        // B, and stops there because the keys differ.
        if (SELF->n[1] == 0) {
            int const same = equalValues(rt, SELF->w[3], SELF->w[2]);
            if (same < 0) return Word();
            if (same == 0) break;
        }
        bool ended = false;
        if (!advance(rt, self, ended)) return ended ? Word::unbound() : Word();
        // No group has been given yet, so the first item opens one and there is no key to compare
        // it with.
        if (SELF->n[1] == 0 && SELF->w[2].isEmpty()) break;
    }
    SELF->w[2] = SELF->w[3];
    RootedWord key(rt.heap(), SELF->w[3]);
    // The grouper holds the groupby itself, which keeps it alive and lets both read from the same
    // source. n1 starts at 0 because the group's first item has already been read.
    RootedWord group(rt.heap(), makeState(rt, &grouperType, {self, SELF->w[2]}, {SELF->n[0], 0}));
    if (group.get().isEmpty()) return Word();
    std::array<Word, 2> const pair{key.get(), group.get()};
    return tupleOfItems(rt, pair.data(), 2);
}

Word nextOfGrouper(Runtime& rt, Word self) {
    RootedWord parent(rt.heap(), SELF->w[0]);
    // The read is put off until another item is wanted, so the source is never ahead of what the
    // script has asked for.
    if (SELF->n[1] == 1) {
        SELF->n[1] = 0;
        // Checked before advancing, as an outdated group would otherwise take items away from the
        // newer one.
        if (stateOf(parent.get())->n[0] != SELF->n[0]) return Word::unbound();
        bool ended = false;
        if (!advance(rt, parent.get(), ended)) {
            if (!ended) return Word();
            // At the end the parent still holds this group's last item and key, so another call
            // would give that item again. Group numbers count up from 1, so -1 matches none of
            // them and later calls end.
            SELF->n[0] = -1;  // this group is over
            return Word::unbound();
        }
    }
    // Checked here too, since n1 may have been 0 and the read above may have run script code that
    // moved the groupby on.
    if (stateOf(parent.get())->n[0] != SELF->n[0]) return Word::unbound();
    int const same = equalValues(rt, stateOf(parent.get())->w[3], SELF->w[1]);
    // An item with another key stays in the parent, where nextOfGroupby finds it as the start of
    // the next group.
    if (same <= 0) return same < 0 ? Word() : Word::unbound();
    SELF->n[1] = 1;
    return stateOf(parent.get())->w[4];
}

Word makeGroupby(Runtime& rt, Word, Args args, Word names) {
    std::array<Word, 2> a{};
    if (!bind<2>(rt, "groupby", args, names, {"iterable", "key"}, 1, a)) return Word();
    RootedWord function(rt.heap(), a[1].isNone() ? Word() : a[1]);
    RootedWord iterator(rt.heap(), getIterator(rt, a[0]));
    if (iterator.get().isEmpty()) return Word();
    // n1 of 1 says that no item is held yet, which keeps nextOfGroupby from comparing keys that
    // are still empty.
    return makeState(rt, &groupbyType, {iterator.get(), function.get()}, {0, 1});
}

// The make functions repeat these names in their error messages, so the two should be changed
// together. Some differ from the type names above, such as product_of and product.
#define VASTREL_NATIVE(var, name, fn) NativeFunction const var{{&nativeFunctionType}, name, fn}
VASTREL_NATIVE(countFunction, "count", makeCount);
VASTREL_NATIVE(cycleFunction, "cycle", makeCycle);
VASTREL_NATIVE(repeatFunction, "repeat", makeRepeat);
VASTREL_NATIVE(accumulateFunction, "accumulate", makeAccumulate);
VASTREL_NATIVE(chainedFunction, "chained", makeChained);
VASTREL_NATIVE(slicedFunction, "sliced", makeSliced);
VASTREL_NATIVE(productFunction, "product_of", makeProduct);
VASTREL_NATIVE(permutationsFunction, "permutations_of", makePermutations);
VASTREL_NATIVE(combinationsFunction, "combinations_of", makeCombinations);
VASTREL_NATIVE(starmapFunction, "starmap", makeStarmap);
VASTREL_NATIVE(takewhileFunction, "takewhile", makeWhile<&takewhileType>);
VASTREL_NATIVE(dropwhileFunction, "dropwhile", makeWhile<&dropwhileType>);
VASTREL_NATIVE(zipLongestFunction, "zipped_longest", makeZipLongest);
VASTREL_NATIVE(teeFunction, "teed", makeTee);
VASTREL_NATIVE(groupbyFunction, "groupby", makeGroupby);
#undef VASTREL_NATIVE

}  // namespace

Word makeItertoolsModule(Runtime& rt) {
    // The size has to match the list: too small does not compile, while too large would leave null
    // pointers at the end.
    static constexpr std::array<NativeFunction const*, 15> kFunctions{
        &countFunction,        &cycleFunction,        &repeatFunction,       &accumulateFunction,
        &chainedFunction,      &slicedFunction,       &productFunction,      &permutationsFunction,
        &combinationsFunction, &starmapFunction,      &takewhileFunction,    &dropwhileFunction,
        &zipLongestFunction,   &teeFunction,          &groupbyFunction};
    return makeTableModule(rt, "uitertools", kFunctions);
}

}  // namespace vastrel::script::py
