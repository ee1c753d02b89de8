// Slice objects and slicing of the built-in sequences. Non-ASCII str is
// walked once to find the byte offsets of the picked code points, so a
// slice costs time linear in the text.

#include "script/py/objects/slices.h"

#include "script/py/vm/builtins_more.h"

#include "script/py/vm/exceptions.h"
#include "script/py/vm/index_conversion.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/vm/tracer.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::script::py {
namespace {

// Turns the start, stop and step of a slice into positions inside a sequence of known length, then
// reads, replaces or deletes the items there. sliceIndices does the arithmetic for the rest:
// slice.indices() reports its numbers, sliceSequence copies picked items out, and assignListSlice
// places or removes items. Reading a bound or drawing from an iterator can run Python code and
// start a collection, so objects needed afterwards sit in rooted handles, and list assignment
// measures the list again after such code. Failures leave an exception pending in the Runtime and
// come back as false or an empty word.
void traceSlice(Object const* self, Tracer& tracer) {
    Slice const* s = as<Slice>(self);
    tracer.visit(s->start);
    tracer.visit(s->stop);
    tracer.visit(s->step);
}

// A slice bound: None, or an integer clamped far outside any length.
bool bound(Runtime& rt, Word w, bool& given, std::int64_t& out) {
    // For None, `out` keeps what the caller put there, so defaults must be set beforehand or
    // chosen by testing `given`.
    given = !w.isNone();
    return !given ||
           sliceIndexArgument(rt, w, out, "slice indices must be integers or None or have an __index__ method");
}

}  // namespace

// With no flags set, the collector traces instances (kNoScan is absent) and Python code cannot
// derive classes from the type (kBaseType is absent).
Type const sliceType{{&typeType}, "slice", 0, nullptr, traceSlice, {.repr = sliceRepr, .getAttribute = sliceAttribute}};

// The parts are stored unchecked, whatever their type; a bad bound is reported only when
// sliceIndices reads it.
Word makeSlice(Runtime& rt, Word start, Word stop, Word step) {
    // make() may collect, and the three words may be held by nothing else, so they are rooted
    // first. The new record needs no root, as nothing allocates before it is returned.
    RootedWord a(rt.heap(), start);
    RootedWord b(rt.heap(), stop);
    RootedWord c(rt.heap(), step);
    Slice* s = rt.heap().make<Slice>(&sliceType);
    if (s == nullptr) return rt.raiseNoMemory();
    s->start = a.get();
    s->stop = b.get();
    s->step = c.get();
    return Word::object(&s->header);
}

// On success the picked positions are start + i * step for i below count, each within 0 to length
// - 1. For length 5, [1:5:2] gives start 1, step 2, count 2 (positions 1 and 3), and [::-2] gives
// start 4, step -2, count 3 (4, 2, 0). On failure the outputs may be partly written.
bool sliceIndices(Runtime& rt, Word slice, std::int64_t length, std::int64_t& start, std::int64_t& step,
                  std::int64_t& count, std::int64_t* stopOut) {
    // Bounds with __index__ run Python code in between.
    RootedWord keep(rt.heap(), slice);
    Slice const* s = as<Slice>(slice.asObject());
    bool given = false;
    step = 1;
    // The step is read before the other bounds because its sign decides their defaults and limits.
    if (!bound(rt, s->step, given, step)) return false;
    if (given && step == 0) {
        rt.raise(&valueErrorType, "slice step cannot be zero");
        return false;
    }
    // Keeps -step representable in the count below: the lowest 64-bit value has no positive
    // counterpart.
    if (step < -(INT64_MAX / 4)) step = -(INT64_MAX / 4);
    std::int64_t stop = 0;
    bool const forward = step > 0;
    start = forward ? 0 : length - 1;
    // This -1 means "before the first item" and must not pass through the wrapping below, which
    // would turn it into length - 1. That is why defaults are set apart from given bounds.
    stop = forward ? length : -1;
    std::int64_t v = 0;
    if (!bound(rt, s->start, given, v)) return false;
    if (given) {
        // A negative bound counts from the end, once: with length 5, -2 becomes 3. One still
        // negative, such as -9, lies before the sequence and is clamped to 0 going forward or -1
        // going backward.
        if (v < 0) v += length;
        if (v < 0) v = forward ? 0 : -1;
        if (v >= length) v = forward ? length : length - 1;
        start = v;
    }
    if (!bound(rt, s->stop, given, v)) return false;
    if (given) {
        if (v < 0) v += length;
        if (v < 0) v = forward ? 0 : -1;
        if (v >= length) v = forward ? length : length - 1;
        stop = v;
    }
    // The clamped stop cannot be recovered from start, step and count, so a caller that has to
    // report it asks for it here.
    if (stopOut != nullptr) *stopOut = stop;
    // The distance divided by the step, rounded up: from 1 to 5 by 2 is (5 - 1 - 1) / 2 + 1 = 2.
    // An empty or reversed range gives 0, never a negative count.
    if (forward)
        count = stop > start ? (stop - start - 1) / step + 1 : 0;
    else
        count = start > stop ? (start - stop - 1) / (-step) + 1 : 0;
    return true;
}

namespace {

// Returns the tuple (start, stop, step) for a given length: slice(None, None, -2).indices(5) gives
// (4, -1, -2). An empty tuple of keyword names counts as no keywords.
Word sliceIndicesMethod(Runtime& rt, Word self, std::span<Word const> args, Word names) {
    if (!names.isEmpty() && asTuple(names)->length > 0)
        return rt.raise(&typeErrorType, "slice.indices() takes no keyword arguments");
    if (args.size() != 1)
        return rt.raiseFormat(&typeErrorType, "slice.indices() takes exactly one argument ({} given)", args.size());
    RootedWord keep(rt.heap(), self);
    std::int64_t length = 0;
    if (!ssizeArgument(rt, args[0], length)) return Word();
    if (length < 0) return rt.raise(&valueErrorType, "length should not be negative");
    std::int64_t start = 0;
    std::int64_t step = 0;
    std::int64_t count = 0;
    std::int64_t stop = 0;
    if (!sliceIndices(rt, keep.get(), length, start, step, count, &stop)) return Word();
    // A step of any size is given back as it is (the picking clamps it).
    Word const given = as<Slice>(keep.get().asObject())->step;
    // An integer step goes back as the slice's own word; any other gives the number it was read
    // as, so None comes back as 1.
    bool const plainStep = given.isSmallInt() || isBigInt(given);
    Tuple* t = newTuple(rt.heap(), 3);
    if (t == nullptr) return rt.raiseNoMemory();
    t->items()[0] = Word::smallInt(start);
    t->items()[1] = Word::smallInt(stop);
    t->items()[2] = plainStep ? as<Slice>(keep.get().asObject())->step : Word::smallInt(step);
    return Word::object(&t->header);
}

NativeFunction const sliceIndicesFunction{{&nativeFunctionType}, "indices", sliceIndicesMethod};

}  // namespace

// An empty `value` deletes the picked items. Returns false with the exception pending.
bool assignListSlice(Runtime& rt, Word list, Word slice, Word value) {
    RootedWord keepList(rt.heap(), list);
    RootedWord keepValue(rt.heap(), value);
    // The bounds' __index__ methods run once, first, as in CPython; the
    // slice of what they gave is measured against the list as it is when
    // the items are placed, which no Python code can change any more.
    RootedWord plain(rt.heap(), slice);
    // Each converted part goes into a fresh slice, so the caller's slice stays unchanged and later
    // rounds build on earlier results: (a, b, 2) becomes (1, b, 2), then (1, 4, 2).
    for (Word Slice::*part : {&Slice::start, &Slice::stop, &Slice::step}) {
        Word const w = as<Slice>(plain.get().asObject())->*part;
        if (!mayHaveIndex(w)) continue;
        RootedWord resolved(rt.heap(), indexOrSame(rt, w));
        if (resolved.get().isEmpty()) return false;
        Slice const* s = as<Slice>(plain.get().asObject());
        Word const made = makeSlice(rt, part == &Slice::start ? resolved.get() : s->start,
                                    part == &Slice::stop ? resolved.get() : s->stop,
                                    part == &Slice::step ? resolved.get() : s->step);
        if (made.isEmpty()) return false;
        plain.set(made);
    }
    std::int64_t start = 0;
    std::int64_t step = 0;
    std::int64_t count = 0;
    // Reads the list's length anew on each call, so calling it again picks up changes made by
    // Python code in between.
    auto measure = [&] {
        return sliceIndices(rt, plain.get(), static_cast<std::int64_t>(asList(keepList.get())->length), start, step,
                            count);
    };
    if (keepValue.get().isEmpty()) {
        if (!measure()) return false;
        if (count == 0) return true;
        // Example: 4:0:-2 over five items picks 4 and 2; start becomes 4 + (2 - 1) * -2 = 2 and
        // step 2, the same two positions.
        if (step < 0) {
            // The same positions, walked upwards.
            start += (count - 1) * step;
            step = -step;
        }
        // One unbroken run, or a single item whatever the step, is removed by replacing it with
        // nothing.
        if (step == 1 || count == 1)
            return listReplace(rt.heap(), keepList.get(), static_cast<std::uint64_t>(start),
                               static_cast<std::uint64_t>(count), nullptr, 0) ||
                   (rt.raiseNoMemory(), false);
        // Scattered positions are removed in one pass that slides the kept items down, with no
        // allocation. Deleting ::2 from five items moves items 1 and 3 to slots 0 and 1 and leaves
        // length 2.
        List* l = asList(keepList.get());
        Word* items = l->items();
        std::uint64_t kept = 0;
        for (std::uint64_t i = 0; i < l->length; ++i) {
            auto const at = static_cast<std::int64_t>(i);
            // The last test ends the picking after `count` items: with start 0, step 2 and count
            // 2, position 4 gives 4 / 2 = 2 and is kept.
            bool const picked = at >= start && (at - start) % step == 0 && (at - start) / step < count;
            if (!picked) items[kept++] = items[i];
        }
        // Clears the vacated slots before the length drops, so no stale references stay behind the
        // end.
        for (std::uint64_t i = kept; i < l->length; ++i) items[i] = Word();
        l->length = kept;
        return true;
    }
    // The step decides the message for a value that is not iterable.
    if (!measure()) return false;
    // The new items first, in a list of their own: drawing them from an
    // iterator may run code, and the list may be assigned to itself.
    RootedWord with(rt.heap(), Word());
    // A tuple or a different list is read directly: no Python code runs between here and the
    // placing, so its items cannot change.
    if (isTuple(keepValue.get()) || (isList(keepValue.get()) && keepValue.get() != keepList.get())) {
        with.set(keepValue.get());
    } else if (isList(keepValue.get())) {
        List* copy = listCopy(rt.heap(), keepValue.get());
        if (copy == nullptr) return rt.raiseNoMemory(), false;
        with.set(Word::object(&copy->header));
    } else {
        RootedWord iterator(rt.heap(), getIterator(rt, keepValue.get()));
        if (iterator.get().isEmpty()) {
            // Only a TypeError is reworded; any other exception raised while getting the iterator
            // goes on unchanged.
            if (!isInstance(rt.pending(), &typeErrorType)) return false;
            rt.clearPending();
            rt.raise(&typeErrorType, step == 1 ? "can only assign an iterable" : "must assign iterable to extended slice");
            return false;
        }
        List* made = newList(rt.heap(), 0);
        if (made == nullptr) return rt.raiseNoMemory(), false;
        with.set(Word::object(&made->header));
        for (;;) {
            Word const item = nextItem(rt, iterator.get());
            // An empty word means the iterator raised, the unbound marker that it is exhausted.
            // Nothing has been written to the target yet, so an error here leaves it as the
            // iterator's code left it.
            if (item.isEmpty()) return false;
            if (item.isUnbound()) break;
            if (!listAppend(rt.heap(), with.get(), item)) return rt.raiseNoMemory(), false;
        }
    }
    // Drawing the items may have resized the list. If 3: was measured on five items (start 3,
    // count 2) and the list has since shrunk to two, this gives start 2, count 0, and the items
    // are appended.
    if (!measure()) return false;
    Word const* newItems = isTuple(with.get()) ? asTuple(with.get())->items() : asList(with.get())->items();
    std::uint64_t const n = isTuple(with.get()) ? asTuple(with.get())->length : asList(with.get())->length;
    // A plain slice may change the list's length: `count` items give way to `n`. With count 0 this
    // inserts at start.
    if (step == 1) {
        if (!listReplace(rt.heap(), keepList.get(), static_cast<std::uint64_t>(start), static_cast<std::uint64_t>(count),
                         newItems, n))
            return rt.raiseNoMemory(), false;
        return true;
    }
    // Scattered slots cannot grow or shrink, so the sizes must match exactly; this also holds for
    // a step of -1.
    if (n != static_cast<std::uint64_t>(count)) {
        rt.raiseFormat(&valueErrorType, "attempt to assign sequence of size {} to extended slice of size {}", n, count);
        return false;
    }
    Word* items = asList(keepList.get())->items();
    // Items go in the order the slice picks positions, so assigning (1, 2, 3) to ::-1 of three
    // items puts 1 in the last slot.
    for (std::int64_t k = 0; k < count; ++k) items[start + k * step] = newItems[k];
    return true;
}

NativeFunction const* findSliceMethod(std::string_view name) noexcept {
    return name == "indices" ? &sliceIndicesFunction : nullptr;
}

// The caller must look at `handled` first: when false, the empty result means another type and
// nothing was raised; when true, an empty result means an exception is pending.
Word sliceSequence(Runtime& rt, Word container, Word slice, bool& handled) {
    Type const* type = typeOfWord(container);
    handled = type == &strType || type == &bytesType || type == &listType || type == &tupleType;
    if (!handled) return Word();
    RootedWord keep(rt.heap(), container);
    std::int64_t const length = type == &strType     ? static_cast<std::int64_t>(asStr(container)->length)
                                : type == &bytesType ? static_cast<std::int64_t>(asBytes(container)->length)
                                : type == &listType  ? static_cast<std::int64_t>(asList(container)->length)
                                                     : static_cast<std::int64_t>(asTuple(container)->length);
    std::int64_t start = 0;
    std::int64_t step = 0;
    std::int64_t count = 0;
    if (!sliceIndices(rt, slice, length, start, step, count)) return Word();
    if (type == &strType || type == &bytesType) {
        std::string out;
        // In bytes and ASCII text one index is one byte, so positions serve directly as byte
        // offsets.
        if (type == &bytesType || asStr(container)->ascii != 0) {
            std::string_view const text = type == &bytesType ? asBytes(container)->bytes() : asStr(container)->text();
            if (step == 1) {
                out = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
            } else {
                out.reserve(static_cast<std::size_t>(count));
                for (std::int64_t i = 0, p = start; i < count; ++i, p += step) out += text[static_cast<std::size_t>(p)];
            }
        } else {
            std::string_view const text = asStr(container)->text();
            std::vector<std::uint32_t> offsets;
            offsets.reserve(static_cast<std::size_t>(length) + 1);
            // Bytes of the form 10xxxxxx continue a code point; every other byte starts one. For
            // "aéb" the starts are 0, 1 and 3.
            for (std::size_t i = 0; i < text.size(); ++i)
                if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) offsets.push_back(static_cast<std::uint32_t>(i));
            // The end of the text closes the list (0, 1, 3, 4 in that example), so the last code
            // point also finds its end at p + 1.
            offsets.push_back(static_cast<std::uint32_t>(text.size()));
            for (std::int64_t i = 0, p = start; i < count; ++i, p += step)
                out += text.substr(offsets[static_cast<std::size_t>(p)],
                                   offsets[static_cast<std::size_t>(p) + 1] - offsets[static_cast<std::size_t>(p)]);
        }
        if (type == &strType) return rt.newString(out);
        Bytes* b = newBytes(rt.heap(), out);
        if (b == nullptr) return rt.raiseNoMemory();
        return Word::object(&b->header);
    }
    // `made` is left unrooted because nothing allocates between creating the result and returning
    // it.
    Word made;
    if (type == &listType) {
        List* list = newList(rt.heap(), static_cast<std::uint64_t>(count));
        if (list == nullptr) return rt.raiseNoMemory();
        made = Word::object(&list->header);
    } else {
        Tuple* tuple = newTuple(rt.heap(), static_cast<std::uint64_t>(count));
        if (tuple == nullptr) return rt.raiseNoMemory();
        made = Word::object(&tuple->header);
    }
    Word const* from = type == &listType ? asList(keep.get())->items() : asTuple(keep.get())->items();
    Word* to = type == &listType ? asList(made)->items() : asTuple(made)->items();
    // Copies the words only, so the result shares its items with the source.
    for (std::int64_t i = 0, p = start; i < count; ++i, p += step) to[i] = from[p];
    return made;
}

}  // namespace vastrel::script::py
