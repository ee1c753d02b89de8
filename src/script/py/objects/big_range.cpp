// range objects with bounds of any size. Every step of arithmetic goes
// through the int slots, so the work charges and size checks of integers
// apply here too.
#include "script/py/objects/big_range.h"

#include "script/py/numbers/bignum.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/hash.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/objects/number_ops.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/slices.h"
#include "script/py/objects/str_object.h"
#include "script/py/vm/tracer.h"
#include "script/py/vm/vm_objects.h"

#include <fmt/format.h>

namespace vastrel::script::py {
namespace {

// The compact range keeps its values within this bound, so that the value
// after the last one, the distance between the bounds and the length all
// stay small integers.
constexpr std::int64_t kCompactBound = std::int64_t{1} << 60;

// The word must hold a small int, a bool or a big int, since whatever is neither of the first two
// is read as a BigInt. A big int without digits counts as zero whatever its sign flag says.
int signOf(Word w) {
    if (w.isSmallInt()) return w.smallIntValue() < 0 ? -1 : w.smallIntValue() > 0 ? 1 : 0;
    if (w.isBool()) return w == Word::trueWord() ? 1 : 0;
    BigInt const* n = asBigInt(w);
    if (n->digitCount == 0) return 0;
    return n->negative != 0 ? -1 : 1;
}

// Both values are copied into Big numbers off the heap, so this can't raise and leaves nothing for
// the caller to root. Callers rely only on the sign of the result.
int compareIntegers(Word a, Word b) {
    bignum::Big x;
    bignum::Big y;
    readInteger(a, x);
    readInteger(b, y);
    return bignum::compare(x, y);
}

// An empty result means the int slot has raised. Callers must test for it before using the word,
// and must root whatever words they still need, since the result may be a new heap object.
Word arith(Runtime& rt, BinaryOp op, Word a, Word b) { return numberBinary(rt, op, false, a, b); }

// a + b * c.
Word addProduct(Runtime& rt, Word a, Word b, Word c) {
    // `a` isn't needed until the product is made, so it is rooted across the multiplication.
    RootedWord keep(rt.heap(), a);
    RootedWord product(rt.heap(), arith(rt, BinaryOp::Multiply, b, c));
    if (product.get().isEmpty()) return Word();
    return arith(rt, BinaryOp::Add, keep.get(), product.get());
}

// The number of values from `start` toward `stop` by `step`.
Word rangeLength(Runtime& rt, Word start, Word stop, Word step) {
    // The step must not be zero: that would be taken for a downward one here and end up as a
    // divisor below.
    bool const up = signOf(step) > 0;
    int const order = compareIntegers(start, stop);
    // With no values to count, the answer is 0 at once. This also guarantees that the span
    // computed below is at least 1.
    if (up ? order >= 0 : order <= 0) return Word::smallInt(0);
    RootedWord stride(rt.heap(), step);
    RootedWord span(rt.heap(), up ? arith(rt, BinaryOp::Subtract, stop, start) : arith(rt, BinaryOp::Subtract, start, stop));
    if (span.get().isEmpty()) return Word();
    // A downward range is measured as its upward mirror: the span was taken as start - stop, and
    // the negated step makes the divisor positive too.
    if (!up) {
        stride.set(numberUnary(rt, UnaryOp::Negative, stride.get()));
        if (stride.get().isEmpty()) return Word();
    }
    // (span - 1) // stride + 1 rounds the division up. For 0, 10, 3 the span is 10, and 9 // 3 + 1
    // = 4 values: 0, 3, 6, 9. Without the 1 taken off first, a span of 9 would also give 4 instead
    // of 3.
    span.set(arith(rt, BinaryOp::Subtract, span.get(), Word::smallInt(1)));
    if (span.get().isEmpty()) return Word();
    span.set(arith(rt, BinaryOp::FloorDivide, span.get(), stride.get()));
    if (span.get().isEmpty()) return Word();
    return arith(rt, BinaryOp::Add, span.get(), Word::smallInt(1));
}

// The length is worked out once here and stored, so that truth tests, indexing, iteration and
// comparison needn't repeat the division. The step must be non-zero.
Word newRange(Runtime& rt, Word start, Word stop, Word step) {
    RootedWord a(rt.heap(), start);
    RootedWord b(rt.heap(), stop);
    RootedWord c(rt.heap(), step);
    RootedWord length(rt.heap(), rangeLength(rt, start, stop, step));
    if (length.get().isEmpty()) return Word();
    // The object is made after the arithmetic and then filled from the roots with no allocation in
    // between, so a half-filled range is never exposed to a collection.
    auto* r = rt.heap().make<BigRange>(&bigRangeType);
    if (r == nullptr) return rt.raiseNoMemory();
    r->start = a.get();
    r->stop = b.get();
    r->step = c.get();
    r->length = length.get();
    return Word::object(&r->header);
}

// The compact form when the bounds allow it.
Word makeRangeOf(Runtime& rt, Word start, Word stop, Word step) {
    // The small-int tests must come first, as smallIntValue() has a meaning just for such words. A
    // slice of a big range can come back compact this way: range(0, 2**70)[:5] has bounds 0 and 5
    // and step 1.
    if (start.isSmallInt() && stop.isSmallInt() && step.isSmallInt() &&
        fitsCompactRange(start.smallIntValue(), stop.smallIntValue(), step.smallIntValue())) {
        auto* r = rt.heap().make<Range>(&rangeType);
        if (r == nullptr) return rt.raiseNoMemory();
        r->start = start.smallIntValue();
        r->stop = stop.smallIntValue();
        r->step = step.smallIntValue();
        return Word::object(&r->header);
    }
    return newRange(rt, start, stop, step);
}

// For the big form only. The compact Range keeps plain 64-bit numbers where this one keeps words,
// so callers that may be given either form go through partsOf or asBigForm.
BigRange const* rangeOf(Word w) { return as<BigRange>(w.asObject()); }

// Each of the four fields may refer to a big int on the heap. A word field added to BigRange has
// to be visited here as well.
void traceRange(Object const* self, Tracer& tracer) {
    auto const* r = as<BigRange>(self);
    tracer.visit(r->start);
    tracer.visit(r->stop);
    tracer.visit(r->step);
    tracer.visit(r->length);
}

// The iterator doesn't refer to its range, so these three words are what keeps its numbers alive.
void traceIterator(Object const* self, Tracer& tracer) {
    auto const* it = as<BigRangeIterator>(self);
    tracer.visit(it->next);
    tracer.visit(it->step);
    tracer.visit(it->remaining);
}

// The step is shown only when it isn't 1: range(0, 5), but range(0, 5, 2). The text is gathered in
// a std::string, off the heap, until the end.
Word rangeRepr(Runtime& rt, Word self) {
    RootedWord keep(rt.heap(), self);
    std::string out = "range(";
    int const parts = compareIntegers(rangeOf(self)->step, Word::smallInt(1)) == 0 ? 2 : 3;
    for (int i = 0; i < parts; ++i) {
        // Fetched through the root in each round, because numberRepr of the previous part may have
        // allocated.
        BigRange const* r = rangeOf(keep.get());
        Word const value = i == 0 ? r->start : i == 1 ? r->stop : r->step;
        Word const text = numberRepr(rt, value);
        if (text.isEmpty()) return Word();
        if (i > 0) out += ", ";
        out += asStr(text)->text();
    }
    out += ')';
    return rt.newString(out);
}

// A length of 2**63 or more doesn't fit the result and raises OverflowError. The -1 can't be
// mistaken for a length, as a stored length is never negative.
std::int64_t rangeLengthSlot(Runtime& rt, Word self) {
    bignum::Big n;
    readInteger(rangeOf(self)->length, n);
    std::int64_t out = 0;
    if (!bignum::toInt64(n, out)) {
        rt.raise(&overflowErrorType, "Python int too large to convert to C ssize_t");
        return -1;
    }
    return out;
}

// Looks at the sign of the stored length instead of calling the length slot, so a range too long
// for len() is still true, without an error.
int rangeTruth(Runtime&, Word self) { return signOf(rangeOf(self)->length) != 0 ? 1 : 0; }

// One bound of slice.indices for a length of any size, clamped to
// [lower, upper]; `given` is None or an integer.
Word clampBound(Runtime& rt, Word given, Word length, Word lower, Word upper, Word fallback) {
    // An omitted bound takes the fallback, which depends on the direction of the slice and is
    // already within the limits.
    if (given.isNone()) return fallback;
    RootedWord keepLength(rt.heap(), length);
    RootedWord keepLower(rt.heap(), lower);
    RootedWord keepUpper(rt.heap(), upper);
    RootedWord bound(rt.heap(), given);
    // A negative bound counts from the end: with length 10, -2 becomes 8, while -20 becomes -10
    // and is raised to `lower`. The sum is at most length - 1, so it needs no check against
    // `upper`.
    if (signOf(given) < 0) {
        bound.set(arith(rt, BinaryOp::Add, given, length));
        if (bound.get().isEmpty()) return Word();
        if (compareIntegers(bound.get(), keepLower.get()) < 0) return keepLower.get();
        return bound.get();
    }
    // A bound of zero or more can't lie below `lower`, which is 0 or -1, so only the upper limit
    // is checked.
    if (compareIntegers(bound.get(), keepUpper.get()) > 0) return keepUpper.get();
    return bound.get();
}

// Works in two stages: the slice is first resolved to positions within the range, then each
// position i is turned into the value rangeStart + i * rangeStep. For range(10, 30, 2)[1:4] the
// positions 1 and 4 become 12 and 18, and the result is range(12, 18, 2).
Word sliceOfRange(Runtime& rt, Word rangeStart, Word rangeStep, Word length, Word slice) {
    RootedWord keepSlice(rt.heap(), slice);
    RootedWord first(rt.heap(), rangeStart);
    RootedWord stride(rt.heap(), rangeStep);
    RootedWord count(rt.heap(), length);
    Slice const* s = as<Slice>(slice.asObject());
    // All three parts are checked before any is used, since signOf and the int slots below expect
    // integers.
    for (Word part : {s->start, s->stop, s->step})
        if (!part.isNone() && !isIntegerWord(part))
            return rt.raise(&typeErrorType, "slice indices must be integers or None or have an __index__ method");
    Word const step = s->step.isNone() ? Word::smallInt(1) : s->step;
    if (signOf(step) == 0) return rt.raise(&valueErrorType, "slice step cannot be zero");
    RootedWord keepStep(rt.heap(), step);
    bool const down = signOf(step) < 0;
    // Going down, positions run from length - 1 to just before 0, so the limits are -1 and length
    // - 1 instead of 0 and length. range(0, 10, 3)[::-1] has length 4 and gets the positions 3 and
    // -1, which become the bounds 9 and -3 with step -3: 9, 6, 3, 0.
    RootedWord lower(rt.heap(), Word::smallInt(down ? -1 : 0));
    RootedWord upper(rt.heap(), down ? arith(rt, BinaryOp::Subtract, length, Word::smallInt(1)) : length);
    if (upper.get().isEmpty()) return Word();
    RootedWord start(rt.heap(), clampBound(rt, s->start, length, lower.get(), upper.get(), down ? upper.get() : lower.get()));
    if (start.get().isEmpty()) return Word();
    s = as<Slice>(keepSlice.get().asObject());
    RootedWord stop(rt.heap(), clampBound(rt, s->stop, count.get(), lower.get(), upper.get(), down ? lower.get() : upper.get()));
    if (stop.get().isEmpty()) return Word();
    // From here on `start` holds a value, no longer a position. The stop is worked out from
    // `first` and `stride`, so replacing the start doesn't affect it.
    start.set(addProduct(rt, first.get(), start.get(), stride.get()));
    if (start.get().isEmpty()) return Word();
    stop.set(addProduct(rt, first.get(), stop.get(), stride.get()));
    if (stop.get().isEmpty()) return Word();
    // The steps multiply: every second value of a range with step 3 lies 6 apart, and two negative
    // steps give an upward range.
    keepStep.set(arith(rt, BinaryOp::Multiply, keepStep.get(), stride.get()));
    if (keepStep.get().isEmpty()) return Word();
    return makeRangeOf(rt, start.get(), stop.get(), keepStep.get());
}

Word rangeGetItem(Runtime& rt, Word self, Word key) {
    if (isSlice(key)) return sliceOfRange(rt, rangeOf(self)->start, rangeOf(self)->step, rangeOf(self)->length, key);
    if (!isIntegerWord(key))
        return rt.raiseFormat(&typeErrorType, "range indices must be integers or slices, not {}", typeName(key));
    RootedWord keep(rt.heap(), self);
    RootedWord index(rt.heap(), key);
    // A negative index counts from the end. With length 4, -1 becomes 3 and -4 becomes 0, but -5
    // becomes -1 and is refused below, which is why the sign is tested again after the addition.
    if (signOf(key) < 0) {
        index.set(arith(rt, BinaryOp::Add, key, rangeOf(self)->length));
        if (index.get().isEmpty()) return Word();
    }
    if (signOf(index.get()) < 0 || compareIntegers(index.get(), rangeOf(keep.get())->length) >= 0)
        return rt.raise(&indexErrorType, "range object index out of range");
    // The value is computed directly as start + index * step, at the same number of int operations
    // for any position.
    return addProduct(rt, rangeOf(keep.get())->start, index.get(), rangeOf(keep.get())->step);
}

Word rangeIterate(Runtime& rt, Word self) {
    RootedWord keep(rt.heap(), self);
    auto* it = rt.heap().make<BigRangeIterator>(&bigRangeIteratorType);
    if (it == nullptr) return rt.raiseNoMemory();
    // Read through the root after the iterator is made, since that allocation comes between the
    // call and this use.
    BigRange const* r = rangeOf(keep.get());
    it->next = r->start;
    it->step = r->step;
    it->remaining = r->length;
    return Word::object(&it->header);
}

// An iterator is its own iterator, so iterating over one again goes on from where it stands.
Word iteratorSelf(Runtime&, Word self) { return self; }

// Gives an unbound word at the end and an empty one when an int operation has raised; callers have
// to tell the two apart.
Word iteratorNext(Runtime& rt, Word self) {
    if (signOf(as<BigRangeIterator>(self.asObject())->remaining) == 0) return Word::unbound();
    RootedWord keep(rt.heap(), self);
    // The value to return is rooted, as the iterator's `next` is overwritten before the second
    // operation, which may allocate.
    RootedWord value(rt.heap(), as<BigRangeIterator>(self.asObject())->next);
    Word const following = arith(rt, BinaryOp::Add, value.get(), as<BigRangeIterator>(self.asObject())->step);
    if (following.isEmpty()) return Word();
    // Stored before the subtraction, so that the new value is reachable through the rooted
    // iterator. After the last value, `next` lies one step past the range, but `remaining` is then
    // 0 and it isn't given out.
    as<BigRangeIterator>(keep.get().asObject())->next = following;
    Word const left = arith(rt, BinaryOp::Subtract, as<BigRangeIterator>(keep.get().asObject())->remaining, Word::smallInt(1));
    if (left.isEmpty()) return Word();
    as<BigRangeIterator>(keep.get().asObject())->remaining = left;
    return value.get();
}

// The start, step and length of either form, as int words.
void partsOf(Word w, Word& start, Word& stop, Word& step, Word& length) {
    // Neither branch allocates, so the words can be read together. The caller must root those it
    // needs across later int operations.
    if (w.asObject()->type == &bigRangeType) {
        BigRange const* r = rangeOf(w);
        start = r->start, stop = r->stop, step = r->step, length = r->length;
        return;
    }
    Range const* r = as<Range>(w.asObject());
    // The compact form stores no length, so it is worked out by a division rounded up, and stays 0
    // when the step leads away from the stop. For 0, 10, 3 it is (10 - 0 + 3 - 1) / 3 = 4; for 10,
    // 0, -3 it is (10 - 0 + 3 - 1) / 3 = 4.
    std::int64_t n = 0;
    if (r->step > 0 && r->stop > r->start) n = (r->stop - r->start + r->step - 1) / r->step;
    if (r->step < 0 && r->stop < r->start) n = (r->start - r->stop - r->step - 1) / -r->step;
    start = Word::smallInt(r->start), stop = Word::smallInt(r->stop), step = Word::smallInt(r->step);
    length = Word::smallInt(n);
}

// Whether the int `item` is one of the range's values.
int holdsInteger(Runtime& rt, Word self, Word item) {
    // Takes the big form and an int, and answers 1, 0 or -1 when an operation has raised. The time
    // doesn't depend on how many values the range has.
    BigRange const* r = rangeOf(self);
    bool const up = signOf(r->step) > 0;
    int const fromStart = compareIntegers(item, r->start);
    int const fromStop = compareIntegers(item, r->stop);
    // The start belongs to the range and the stop doesn't, in both directions.
    if (up ? (fromStart < 0 || fromStop >= 0) : (fromStart > 0 || fromStop <= 0)) return 0;
    RootedWord keep(rt.heap(), self);
    RootedWord offset(rt.heap(), arith(rt, BinaryOp::Subtract, item, r->start));
    if (offset.get().isEmpty()) return -1;
    // An int between the bounds is a value when its distance from the start is a multiple of the
    // step. In range(1, 10, 3), 7 has distance 6 and remainder 0, while 8 has distance 7 and
    // remainder 1. Only zero matters, so the sign of the step makes no difference.
    Word const rest = arith(rt, BinaryOp::Remainder, offset.get(), rangeOf(keep.get())->step);
    if (rest.isEmpty()) return -1;
    return signOf(rest) == 0 ? 1 : 0;
}

// The int a range value must be to equal `item`: the int itself, or the
// one an integral float stands for. None when no int equals it (any other
// float), unbound when only comparing with each value tells.
Word matchingInteger(Runtime& rt, Word item) {
    if (isIntegerWord(item)) return item;
    if (!isFloat(item)) return Word::unbound();
    double const x = asFloat(item)->value;
    // The difference is 0 for a finite number and NaN for an infinity or a NaN, and NaN compares
    // unequal to 0.
    if (x - x != 0.0) return Word::none();  // NaN or infinite
    // From 2**52 on, a double has no fraction bits. Testing that first also keeps huge values away
    // from the cast, which is undefined for those outside the 64-bit range. Below it, 2.5 is cut
    // to 2 and fails, while 3.0 passes.
    bool const integral = x >= 0x1p52 || x <= -0x1p52 || x == static_cast<double>(static_cast<std::int64_t>(x));
    if (!integral) return Word::none();
    return makeInteger(rt, bignum::fromDoubleTruncated(x));
}

// Compares `item` with each value of the range in turn, as for any
// sequence: the number of matches, or the first one's position.
Word searchByEquality(Runtime& rt, Word self, Word item, bool index) {
    // Equality may be defined by the item's own type, so each comparison can fail, and the item,
    // the iterator and the current value are rooted throughout.
    RootedWord keepItem(rt.heap(), item);
    RootedWord it(rt.heap(), getIterator(rt, self));
    if (it.get().isEmpty()) return Word();
    std::int64_t count = 0;
    for (std::int64_t at = 0;; ++at) {
        RootedWord value(rt.heap(), nextItem(rt, it.get()));
        if (value.get().isEmpty()) return Word();
        // Unbound marks the end of the values; the empty word tested above is an error.
        if (value.get().isUnbound()) break;
        int const same = equalValues(rt, value.get(), keepItem.get());
        if (same < 0) return Word();
        if (same == 1) {
            if (index) return Word::smallInt(at);
            ++count;
        }
    }
    if (!index) return Word::smallInt(count);
    return rt.raise(&valueErrorType, "sequence.index(x): x not in sequence");
}

// The range in its big form (the compact one made over).
Word asBigForm(Runtime& rt, Word self) {
    // The words of a compact range are small ints, so they need no roots before makeBigRange takes
    // them over.
    if (self.asObject()->type == &bigRangeType) return self;
    Word start, stop, step, length;
    partsOf(self, start, stop, step, length);
    return makeBigRange(rt, start, stop, step);
}

// An int or a float is settled by arithmetic, any other item by comparing it with the values in
// turn. The result is 1, 0 or -1 with an exception raised.
int rangeContains(Runtime& rt, Word self, Word item) {
    RootedWord keep(rt.heap(), self);
    RootedWord key(rt.heap(), matchingInteger(rt, item));
    if (key.get().isEmpty()) return -1;
    if (key.get().isNone()) return 0;
    if (key.get().isUnbound()) {
        Word const count = searchByEquality(rt, self, item, false);
        if (count.isEmpty()) return -1;
        return count.smallIntValue() > 0 ? 1 : 0;
    }
    RootedWord big(rt.heap(), asBigForm(rt, keep.get()));
    if (big.get().isEmpty()) return -1;
    return holdsInteger(rt, big.get(), key.get());
}

// Shared by count() and index(), for both forms of range. `index` picks the result and the error
// texts.
Word countOrIndex(Runtime& rt, Word self, std::span<Word const> args, bool index) {
    if (args.size() != 1)
        return rt.raiseFormat(&typeErrorType, "{}() takes exactly one argument ({} given)", index ? "index" : "count",
                              args.size());
    RootedWord keep(rt.heap(), self);
    RootedWord key(rt.heap(), matchingInteger(rt, args[0]));
    if (key.get().isEmpty()) return Word();
    if (key.get().isUnbound()) return searchByEquality(rt, self, args[0], index);
    // Stays 0 when no int equals the item, as for 2.5, so that case goes through the same answers
    // as an int outside the range.
    int found = 0;
    if (!key.get().isNone()) {
        RootedWord big(rt.heap(), asBigForm(rt, keep.get()));
        if (big.get().isEmpty()) return Word();
        found = holdsInteger(rt, big.get(), key.get());
        if (found < 0) return Word();
    }
    // The step is never zero, so a value occurs at most once and `found` is the count itself.
    if (!index) return Word::smallInt(found);
    if (found == 0) {
        // An int is named in the message, as in "5 is not in range"; a float gets the general
        // text.
        if (!isIntegerWord(args[0])) return rt.raise(&valueErrorType, "sequence.index(x): x not in sequence");
        Word const shown = reprOf(rt, args[0]);
        if (shown.isEmpty()) return shown;
        return rt.raiseFormat(&valueErrorType, "{} is not in range", asStr(shown)->text());
    }
    // (value - start) // step.
    Word start, stop, step, length;
    // Taken from the root again, since holdsInteger may have allocated. The division below is
    // exact because membership is already established: 7 in range(1, 10, 3) is at 6 // 3 = 2.
    partsOf(keep.get(), start, stop, step, length);
    RootedWord keepStep(rt.heap(), step);
    RootedWord offset(rt.heap(), arith(rt, BinaryOp::Subtract, key.get(), start));
    if (offset.get().isEmpty()) return Word();
    return arith(rt, BinaryOp::FloorDivide, offset.get(), keepStep.get());
}

Word countCall(Runtime& rt, Word self, std::span<Word const> args, Word) { return countOrIndex(rt, self, args, false); }
Word indexCall(Runtime& rt, Word self, std::span<Word const> args, Word) { return countOrIndex(rt, self, args, true); }

// These method objects are constants outside the heap, so findRangeMethod can hand out their
// addresses without allocating.
NativeFunction const countFunction{{&nativeFunctionType}, "count", countCall};
NativeFunction const indexFunction{{&nativeFunctionType}, "index", indexCall};

}  // namespace

// Accepts either form of range. The result is 1, 0 or -1, so it must not be tested as a plain
// truth value.
int rangeHolds(Runtime& rt, Word range, Word item) { return rangeContains(rt, range, item); }

// Python sees the compact form's type: type(), __class__ and isinstance
// answer range for both.
Type const bigRangeType{{&typeType}, "range", type_flags::kSecondForm, &rangeType, traceRange,
                        {.repr = rangeRepr, .truth = rangeTruth, .length = rangeLengthSlot, .compare = rangeCompare,
                         .getAttribute = rangeAttribute, .getItem = rangeGetItem, .contains = rangeContains,
                         .iterate = rangeIterate}};
// Serves both directions: reversedRange makes the same iterator with the step negated.
Type const bigRangeIteratorType{{&typeType}, "longrange_iterator", 0, nullptr, traceIterator,
                                {.iterate = iteratorSelf, .next = iteratorNext}};

// The bound itself is excluded on both sides, so 2**60 - 1 fits and 2**60 doesn't. This judges
// size only; a step of zero passes.
bool fitsCompactRange(std::int64_t start, std::int64_t stop, std::int64_t step) noexcept {
    auto inside = [](std::int64_t v) { return v > -kCompactBound && v < kCompactBound; };
    return inside(start) && inside(stop) && inside(step);
}

// Gives the big form even for small bounds. asBigForm depends on that, so this must not be routed
// through makeRangeOf.
Word makeBigRange(Runtime& rt, Word start, Word stop, Word step) { return newRange(rt, start, stop, step); }

// Turns the compact fields into words and shares the slicing of the big form. The result is
// compact again when its own bounds and step fit.
Word sliceCompactRange(Runtime& rt, Word range, Word slice) {
    Range const* r = as<Range>(range.asObject());
    std::int64_t const length = lengthOf(rt, range);
    return sliceOfRange(rt, Word::smallInt(r->start), Word::smallInt(r->step), Word::smallInt(length), slice);
}

// Takes the big form. The iterator starts at start + (length - 1) * step and goes back by the
// step: range(0, 10, 3) starts at 9 with step -3 and has 4 values left. An empty range gets a
// start outside it, but `remaining` is 0 and nothing is given out.
Word reversedRange(Runtime& rt, Word range) {
    RootedWord keep(rt.heap(), range);
    BigRange const* r = rangeOf(range);
    RootedWord last(rt.heap(), arith(rt, BinaryOp::Subtract, r->length, Word::smallInt(1)));
    if (last.get().isEmpty()) return Word();
    last.set(addProduct(rt, rangeOf(keep.get())->start, last.get(), rangeOf(keep.get())->step));
    if (last.get().isEmpty()) return Word();
    RootedWord back(rt.heap(), numberUnary(rt, UnaryOp::Negative, rangeOf(keep.get())->step));
    if (back.get().isEmpty()) return Word();
    auto* it = rt.heap().make<BigRangeIterator>(&bigRangeIteratorType);
    if (it == nullptr) return rt.raiseNoMemory();
    it->next = last.get();
    it->step = back.get();
    it->remaining = rangeOf(keep.get())->length;
    return Word::object(&it->header);
}

// The isObject() test must come first, as words such as small ints have no object whose type could
// be read.
bool isRangeObject(Word w) noexcept {
    return w.isObject() && (w.asObject()->type == &rangeType || w.asObject()->type == &bigRangeType);
}

// Answers for both forms. The methods count and index aren't found here but by findRangeMethod.
Word rangeAttribute(Runtime& rt, Word self, Word name) {
    std::string_view const attribute = asStr(name)->text();
    Word start, stop, step, length;
    partsOf(self, start, stop, step, length);
    if (attribute == "start") return start;
    if (attribute == "stop") return stop;
    if (attribute == "step") return step;
    return rt.raiseFormat(&attributeErrorType, "'range' object has no attribute '{}'", attribute);
}

// The stops aren't compared: range(0, 3, 2) and range(0, 4, 2) both hold 0 and 2 and are equal. A
// compact and a big range can be equal too, as both are read through partsOf.
bool rangesEqual(Word a, Word b) {
    Word startA, stopA, stepA, lengthA;
    Word startB, stopB, stepB, lengthB;
    partsOf(a, startA, stopA, stepA, lengthA);
    partsOf(b, startB, stopB, stepB, lengthB);
    // Equal as sequences: the same length, then the same first value, then
    // the same step when there is a second value.
    if (compareIntegers(lengthA, lengthB) != 0) return false;
    // Empty ranges are equal whatever their bounds, so this must come before the starts are
    // compared.
    if (signOf(lengthA) == 0) return true;
    if (compareIntegers(startA, startB) != 0) return false;
    return compareIntegers(lengthA, Word::smallInt(1)) == 0 || compareIntegers(stepA, stepB) == 0;
}

Word rangeCompare(Runtime& rt, CompareOp op, Word left, Word right) {
    // A range and an object of another type are simply unequal; only the ordering operators raise.
    if ((op == CompareOp::Equal || op == CompareOp::NotEqual)) {
        bool const same = isRangeObject(left) && isRangeObject(right) && rangesEqual(left, right);
        return Word::boolean(same == (op == CompareOp::Equal));
    }
    // Indexed by the value of `op`, so the symbols must stay in the order of CompareOp.
    static constexpr std::string_view kSymbols[] = {"<", "<=", "==", "!=", ">", ">="};
    return rt.raiseFormat(&typeErrorType, "'{}' not supported between instances of '{}' and '{}'",
                          kSymbols[static_cast<int>(op)], typeName(left), typeName(right));
}

// Equal ranges must hash alike, so this has to change together with rangesEqual. Both forms go
// through partsOf and thus give the same hash for the same values.
std::uint32_t rangeHash(Heap& heap, Word range) {
    Word start, stop, step, length;
    partsOf(range, start, stop, step, length);
    // Only what equality looks at goes in.
    auto part = [&](Word w) {
        std::uint32_t h = 0;
        (void)hashWord(heap, w, h);
        return h;
    };
    // The length goes in first, then the start unless the range is empty, then the step if there
    // are two values or more. So range(0, 3, 2) and range(0, 4, 2) hash the same length 2, start 0
    // and step 2.
    std::uint32_t h = tupleHashStep(kTupleHashStart, part(length));
    if (signOf(length) != 0) h = tupleHashStep(h, part(start));
    if (compareIntegers(length, Word::smallInt(1)) > 0) h = tupleHashStep(h, part(step));
    // The count passed is 3 even when fewer parts went in; it depends on nothing in the range, so
    // equal ranges still agree.
    return tupleHashFinish(h, 3);
}

// Null means that a range has no method of that name, which the caller has to check.
NativeFunction const* findRangeMethod(std::string_view name) noexcept {
    if (name == "count") return &countFunction;
    if (name == "index") return &indexFunction;
    return nullptr;
}

}  // namespace vastrel::script::py
