// The iterator objects of the builtins and the builtins that make or drain
// iterators. Each step of an iterator made of other iterators takes its
// inner iterators' steps through nextItem, so every level pays its step
// charge.
#include "script/py/vm/iterators.h"

#include "script/py/objects/big_range.h"
#include "script/py/vm/builtin_bases.h"
#include "script/py/objects/bytearray_object.h"
#include "script/py/vm/class_object.h"
#include "script/py/modules/deque_object.h"
#include "script/py/objects/dict.h"
#include "script/py/objects/dict_views.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/index_conversion.h"
#include "script/py/vm/generators.h"
#include "script/py/objects/list.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/vm/tracer.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <array>
#include <span>
#include <string_view>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;

// The state of every iterator here: what each kind keeps in `a` and `b`
// is said at its next function.
struct IteratorState {
    // Must stay the first member: makeState hands out the address of this header, and state()
    // turns that same address back into an IteratorState.
    Object header;
    Word a;
    Word b;
    // A plain number, so the tracer has no interest in it: a count, an index that goes up or down,
    // or zip's exhausted mark.
    std::int64_t n;
    // Set when the iterator is made and not changed by its steps. Kinds that have no use for it
    // leave it 0.
    std::uint64_t flag;
};

// One trace function serves all the kinds, so both words must hold valid values at all times. A
// kind that needs one word stores None in the other.
void traceState(Object const* self, Tracer& tracer) {
    tracer.visit(as<IteratorState>(self)->a);
    tracer.visit(as<IteratorState>(self)->b);
}

IteratorState* state(Word w) noexcept { return as<IteratorState>(w.asObject()); }

// Iterating an iterator gives the iterator itself, so a for loop over a partly used one goes on
// where it stopped.
Word iterateSelf(Runtime&, Word self) { return self; }

Word makeState(Runtime& rt, Type const* type, Word a, Word b, std::int64_t n, std::uint64_t flag = 0) {
    // The allocation below may collect, so both words are rooted first and read back afterwards.
    // The new object is returned unrooted; a caller that allocates again must root it.
    RootedWord keepA(rt.heap(), a);
    RootedWord keepB(rt.heap(), b);
    auto* it = rt.heap().make<IteratorState>(type);
    if (it == nullptr) return rt.raiseNoMemory();
    it->a = keepA.get();
    it->b = keepB.get();
    it->n = n;
    it->flag = flag;
    return Word::object(&it->header);
}

// The object test comes first because a small int has no object header to compare. Subclasses
// match too, so a user-defined subclass of IndexError ends an iteration as IndexError does.
bool isInstanceOf(Word w, Type const* type) noexcept { return w.isObject() && isSubtype(typeOfWord(w), type); }

// object[index], through the class's own __getitem__ for instances of
// classes defined in Python.
Word itemAt(Runtime& rt, Word object, std::int64_t index) {
    Type const* type = typeOfWord(object);
    // Built-in types need no method lookup and go straight to getItem.
    if (!isHeapClass(type)) return getItem(rt, object, Word::smallInt(index));
    RootedWord keep(rt.heap(), object);
    Word name = rt.internString("__getitem__");
    if (name.isEmpty()) return name;
    Word method = classLookup(rt, type, name);
    if (method.isEmpty()) return getItem(rt, keep.get(), Word::smallInt(index));
    // The method comes from the class and is not bound, so the instance has to be passed as the
    // first argument.
    std::array<Word, 2> const arguments{keep.get(), Word::smallInt(index)};
    return rt.call(method, arguments);
}

// enumerate: a the iterator, n the next count; with flag 1 the count is
// an int beyond 64 bits, kept in b.
Word enumerateNext(Runtime& rt, Word self) {
    RootedWord keep(rt.heap(), self);
    // The inner iterator is stepped before the count is touched, so a raise or the end of the
    // iteration leaves the count as it was.
    Word item = nextItem(rt, state(self)->a);
    if (item.isEmpty() || item.isUnbound()) return item;
    RootedWord keepItem(rt.heap(), item);
    if (state(keep.get())->flag == 1) {
        // The present count is kept in its own root because b is about to be overwritten with the
        // next one. Starting at 2**70, the pair gets 2**70 and b then holds 2**70 + 1.
        RootedWord count(rt.heap(), state(keep.get())->b);
        Word const next = binaryOperation(rt, BinaryOp::Add, false, count.get(), Word::smallInt(1));
        if (next.isEmpty()) return next;
        state(keep.get())->b = next;
        Tuple* pair = newTuple(rt.heap(), 2);
        if (pair == nullptr) return rt.raiseNoMemory();
        pair->items()[0] = count.get();
        pair->items()[1] = keepItem.get();
        return Word::object(&pair->header);
    }
    Tuple* pair = newTuple(rt.heap(), 2);
    if (pair == nullptr) return rt.raiseNoMemory();
    // The state is fetched after newTuple, through the root, because the allocation may have run a
    // collection.
    IteratorState* s = state(keep.get());
    if (!Word::fitsSmallInt(s->n)) return rt.raise(&overflowErrorType, "enumerate count does not fit in 63 bits");
    // The pair takes the count before the increment: with a start of 5 the first pair holds 5 and
    // n becomes 6.
    pair->items()[0] = Word::smallInt(s->n++);
    pair->items()[1] = keepItem.get();
    return Word::object(&pair->header);
}

// Ends the strict error messages in singular or plural: 1 gives "argument 1", 2 gives "arguments
// 1-2".
std::string zipArguments(std::uint64_t count) {
    return count == 1 ? std::string(" 1") : fmt::format("s 1-{}", count);
}

// zip: a a tuple of the iterators, flag 1 for strict; n 1 once exhausted.
Word zipNext(Runtime& rt, Word self) {
    RootedWord keep(rt.heap(), self);
    std::uint64_t const count = asTuple(state(self)->a)->length;
    // Without iterators no round could ever end, so zip() is exhausted from the start. The mark in
    // n keeps a finished zip from taking further items from iterators that still have some.
    if (count == 0 || state(self)->n != 0) return Word::unbound();
    Tuple* made = newTuple(rt.heap(), count);
    if (made == nullptr) return rt.raiseNoMemory();
    // The row is rooted while it fills up, since each inner step may run Python code and collect.
    // The items already taken stay alive through it.
    RootedWord row(rt.heap(), Word::object(&made->header));
    for (std::uint64_t i = 0; i < count; ++i) {
        Word item = nextItem(rt, asTuple(state(keep.get())->a)->items()[i]);
        if (item.isEmpty()) return item;
        if (!item.isUnbound()) {
            asTuple(row.get())->items()[i] = item;
            continue;
        }
        // Marked before the strict checks, so that after their ValueError the next step reports
        // the end and does not start a new round.
        state(keep.get())->n = 1;
        // Without strict the shortest iterator ends the zip, and the items already taken from the
        // ones before it in this round are lost.
        if (state(keep.get())->flag == 0) return item;
        // The iterators before this one did give an item, so this one is too short. In a strict
        // zip of [1, 2] and [3], the second round stops at i = 1 with "argument 2 is shorter than
        // argument 1".
        if (i > 0)
            return rt.raiseFormat(&valueErrorType, "zip() argument {} is shorter than argument{}", i + 1,
                                  zipArguments(i));
        // The first iterator ended, so the others must end in this round as well, and each is
        // asked for one more item to find out. In a strict zip of [1] and [2, 3], the 3 that comes
        // for j = 1 gives "argument 2 is longer than argument 1".
        for (std::uint64_t j = 1; j < count; ++j) {
            Word other = nextItem(rt, asTuple(state(keep.get())->a)->items()[j]);
            if (other.isEmpty()) return other;
            if (!other.isUnbound())
                return rt.raiseFormat(&valueErrorType, "zip() argument {} is longer than argument{}", j + 1,
                                      zipArguments(j));
        }
        return Word::unbound();
    }
    return row.get();
}

// map: a the function, b a tuple of the iterators.
Word mapNext(Runtime& rt, Word self) {
    RootedWord keep(rt.heap(), self);
    std::uint64_t const count = asTuple(state(self)->b)->length;
    Tuple* made = newTuple(rt.heap(), count);
    if (made == nullptr) return rt.raiseNoMemory();
    // The tuple doubles as the argument array of the call below, so its root keeps the items alive
    // both while the rest are fetched and during the call.
    RootedWord arguments(rt.heap(), Word::object(&made->header));
    for (std::uint64_t i = 0; i < count; ++i) {
        Word item = nextItem(rt, asTuple(state(keep.get())->b)->items()[i]);
        // The shortest iterator ends the map. Unlike zip, nothing records the end, so a further
        // step asks the iterators again from the first one on.
        if (item.isEmpty() || item.isUnbound()) return item;
        asTuple(arguments.get())->items()[i] = item;
    }
    return rt.call(state(keep.get())->a, std::span<Word const>(asTuple(arguments.get())->items(), count));
}

// filter: a the function or None, b the iterator.
Word filterNext(Runtime& rt, Word self) {
    RootedWord keep(rt.heap(), self);
    // Loops until an item is accepted, so one step of the filter can take many steps of the inner
    // iterator.
    for (;;) {
        Word item = nextItem(rt, state(keep.get())->b);
        if (item.isEmpty() || item.isUnbound()) return item;
        RootedWord keepItem(rt.heap(), item);
        // With None as the function the item is its own verdict, so filter(None, [0, 3]) gives
        // just 3.
        Word verdict = item;
        if (!state(keep.get())->a.isNone()) {
            Word const argument = keepItem.get();
            verdict = rt.call(state(keep.get())->a, std::span<Word const>(&argument, 1));
            if (verdict.isEmpty()) return verdict;
        }
        int const t = truth(rt, verdict);
        // A negative truth value means that working it out raised, for instance in the item's own
        // __bool__.
        if (t < 0) return Word();
        if (t == 1) return keepItem.get();
    }
}

// reversed: a the sequence (None once exhausted), n the next index.
Word reversedNext(Runtime& rt, Word self) {
    IteratorState* s = state(self);
    if (s->a.isNone() || s->n < 0) {
        // Dropping the sequence releases it and also makes the end final: items added later do not
        // bring the iterator back to life.
        s->a = Word::none();
        return Word::unbound();
    }
    Word const sequence = s->a;
    // The index is lowered before the item is read, so a step that raises some other exception has
    // still used up its index.
    std::uint64_t const index = static_cast<std::uint64_t>(s->n--);
    if (isList(sequence)) {
        // The list may have shrunk since the iterator was made. If five items became two, index 4
        // is out of range and the iteration ends at once instead of skipping down to index 1.
        if (index < asList(sequence)->length) return asList(sequence)->items()[index];
        s->a = Word::none();
        return Word::unbound();
    }
    // A tuple cannot change its length, so the index taken from it at the start is still in range.
    if (isTuple(sequence)) return asTuple(sequence)->items()[index];
    RootedWord keep(rt.heap(), self);
    Word item = itemAt(rt, sequence, static_cast<std::int64_t>(index));
    // A class's own __getitem__ may signal the end by either exception, which is cleared here and
    // becomes the end marker. Other exceptions go to the caller.
    if (item.isEmpty() && (isInstanceOf(rt.pending(), &indexErrorType) || isInstanceOf(rt.pending(), &stopIterationType))) {
        rt.clearPending();
        state(keep.get())->a = Word::none();
        return Word::unbound();
    }
    return item;
}

// The sequence fallback: a the object (None once exhausted), n the index.
Word getItemNext(Runtime& rt, Word self) {
    IteratorState* s = state(self);
    if (s->a.isNone()) return Word::unbound();
    if (!Word::fitsSmallInt(s->n)) return rt.raise(&overflowErrorType, "iteration index does not fit in 63 bits");
    RootedWord keep(rt.heap(), self);
    // The loop has no length to go by: it asks for index 0, 1, 2 and so on until the object raises
    // IndexError or StopIteration.
    Word item = itemAt(rt, s->a, s->n);
    if (item.isEmpty()) {
        if (isInstanceOf(rt.pending(), &indexErrorType) || isInstanceOf(rt.pending(), &stopIterationType)) {
            rt.clearPending();
            // Once the end is seen the object is let go, so later steps do not call __getitem__
            // again even if the object has grown.
            state(keep.get())->a = Word::none();
            return Word::unbound();
        }
        return item;
    }
    // Counted up after success only, so a step that raised some other exception is tried again
    // with the same index. The root is used because __getitem__ may have run Python code.
    ++state(keep.get())->n;
    return item;
}

// iter(callable, sentinel): a the callable (None once exhausted), b the
// sentinel.
Word callableNext(Runtime& rt, Word self) {
    if (state(self)->a.isNone()) return Word::unbound();
    RootedWord keep(rt.heap(), self);
    Word item = rt.call(state(self)->a, {});
    if (item.isEmpty()) {
        // A StopIteration from the callable is a normal end, just like meeting the sentinel.
        if (isInstanceOf(rt.pending(), &stopIterationType)) {
            rt.clearPending();
            state(keep.get())->a = Word::none();
            return Word::unbound();
        }
        return item;
    }
    // The comparison may run a Python __eq__, so the item is rooted until it is returned.
    RootedWord keepItem(rt.heap(), item);
    int const same = equalValues(rt, keepItem.get(), state(keep.get())->b);
    if (same < 0) return Word();
    // The sentinel itself is not handed out: with a sentinel of 0, a callable that returns 3, 2, 0
    // gives 3 and 2.
    if (same == 1) {
        state(keep.get())->a = Word::none();
        return Word::unbound();
    }
    return keepItem.get();
}

// An empty names word means a call without keywords, so it must be tested before it is read as a
// tuple.
std::size_t keywordCount(Word names) noexcept { return names.isEmpty() ? 0 : asTuple(names)->length; }

// Splits the arguments into positional ones and the one keyword the
// function accepts; false with TypeError for any other keyword.
bool oneKeyword(Runtime& rt, std::string_view function, std::string_view keyword, Args args, Word names,
                Args& positional, Word& value) {
    std::size_t const keywords = keywordCount(names);
    // Keyword values sit at the end of args in the order of names. For enumerate(x, start=5), args
    // is x and 5 and names holds "start", so positional becomes x alone and value becomes 5.
    positional = args.first(args.size() - keywords);
    for (std::size_t i = 0; i < keywords; ++i) {
        std::string_view const key = asStr(asTuple(names)->items()[i])->text();
        if (key != keyword) {
            rt.raiseFormat(&typeErrorType, "{}() got an unexpected keyword argument '{}'", function, key);
            return false;
        }
        // Without the keyword, value keeps what the caller put in it. Callers pass an empty word
        // and later test it to see whether the keyword was given.
        value = args[positional.size() + i];
    }
    return true;
}

bool noKeywords(Runtime& rt, std::string_view name, Word names) {
    if (keywordCount(names) == 0) return true;
    rt.raiseFormat(&typeErrorType, "{}() takes no keyword arguments", name);
    return false;
}

// A tuple of an iterator for each argument.
Word iteratorsOf(Runtime& rt, Args args) {
    Tuple* made = newTuple(rt.heap(), args.size());
    if (made == nullptr) return rt.raiseNoMemory();
    RootedWord tuple(rt.heap(), Word::object(&made->header));
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Iterators are made from left to right, and the first failure returns with its exception.
        // The ones made so far live in the rooted tuple, because a later __iter__ may run Python
        // code.
        Word it = getIterator(rt, args[i]);
        if (it.isEmpty()) return it;
        asTuple(tuple.get())->items()[i] = it;
    }
    return tuple.get();
}

Word builtinEnumerate(Runtime& rt, Word, Args args, Word names) {
    Args positional;
    Word start;
    if (!oneKeyword(rt, "enumerate", "start", args, names, positional, start)) return Word();
    // A second positional argument is the start, unless the keyword gave one too. Then
    // enumerate(x, 1, start=2) fails both tests and is refused with 3 arguments given.
    if (positional.size() == 2 && start.isEmpty()) start = positional[1];
    else if (positional.size() != 1)
        return rt.raiseFormat(&typeErrorType, "enumerate() takes at most 2 arguments ({} given)", args.size());
    std::int64_t first = 0;
    if (mayHaveIndex(start)) {
        // Afterwards start is either a built-in int or the unchanged instance, and the checks
        // below turn the latter away with a TypeError.
        start = indexOrSame(rt, start);
        if (start.isEmpty()) return start;
    }
    bool const big = isBigInt(start);
    if (!start.isEmpty() && !big) {
        if (start.isBool()) first = start == Word::trueWord() ? 1 : 0;
        else if (start.isSmallInt()) first = start.smallIntValue();
        else
            return rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(start));
    }
    // A big start is rooted across getIterator, which may run Python code. A small one already
    // lies in first, so None fills b.
    RootedWord keepStart(rt.heap(), big ? start : Word::none());
    // The start is checked before this call, so a bad start raises without running the iterable's
    // __iter__.
    Word it = getIterator(rt, positional[0]);
    if (it.isEmpty()) return it;
    return makeState(rt, &enumerateType, it, keepStart.get(), first, big ? 1 : 0);
}

Word builtinZip(Runtime& rt, Word, Args args, Word names) {
    Args positional;
    Word strict;
    if (!oneKeyword(rt, "zip", "strict", args, names, positional, strict)) return Word();
    int isStrict = 0;
    // The truth of strict may run Python code and raise, which happens before an iterator is made
    // from the arguments.
    if (!strict.isEmpty() && (isStrict = truth(rt, strict)) < 0) return Word();
    Word iterators = iteratorsOf(rt, positional);
    if (iterators.isEmpty()) return iterators;
    return makeState(rt, &zipType, iterators, Word::none(), 0, static_cast<std::uint64_t>(isStrict));
}

Word builtinMap(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "map", names)) return Word();
    if (args.size() < 2) return rt.raise(&typeErrorType, "map() must have at least two arguments.");
    // Rooted because making the iterators may run Python code and collect before makeState takes
    // the function over.
    RootedWord function(rt.heap(), args[0]);
    Word iterators = iteratorsOf(rt, args.subspan(1));
    if (iterators.isEmpty()) return iterators;
    return makeState(rt, &mapType, function.get(), iterators, 0);
}

Word builtinFilter(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "filter", names)) return Word();
    if (args.size() != 2) return rt.raiseFormat(&typeErrorType, "filter expected 2 arguments, got {}", args.size());
    // Whether this is a function or None is not looked at here; filterNext decides that at each
    // item.
    RootedWord function(rt.heap(), args[0]);
    Word it = getIterator(rt, args[1]);
    if (it.isEmpty()) return it;
    return makeState(rt, &filterType, function.get(), it, 0);
}

Word builtinReversed(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "reversed", names)) return Word();
    if (args.size() != 1) return rt.raiseFormat(&typeErrorType, "reversed expected 1 argument, got {}", args.size());
    Word const sequence = args[0];
    Type const* type = typeOfWord(sequence);
    if (type == &rangeType) {
        Range const* r = as<Range>(sequence.asObject());
        std::int64_t const count = lengthOf(rt, sequence);
        // The reversed range is worked out as start, stop and step of an ordinary one. For
        // range(0, 10, 3) count is 4, last is 9, stop is 9 - 12 = -3 and step is -3, which gives
        // 9, 6, 3, 0.
        std::int64_t const last = r->start + (count - 1) * r->step;
        auto* it = rt.heap().make<RangeIterator>(&rangeIteratorType);
        if (it == nullptr) return rt.raiseNoMemory();
        it->next = last;
        it->stop = last - count * r->step;
        it->step = -r->step;
        if (count == 0) it->next = it->stop;
        return Word::object(&it->header);
    }
    if (type == &bigRangeType) return reversedRange(rt, sequence);
    if (isDictKind(type) || isDictView(sequence)) return reversedDict(rt, sequence);
    if (type == &dequeType) return dequeReversed(rt, sequence);
    // A class's own __reversed__ comes before the sequence fallback, and what it returns is handed
    // on without a check that it is an iterator.
    if (isHeapClass(type)) {
        RootedWord keep(rt.heap(), sequence);
        Word name = rt.internString("__reversed__");
        if (name.isEmpty()) return name;
        Word method = classLookup(rt, type, name);
        if (!method.isEmpty()) {
            Word const self = keep.get();
            return rt.call(method, std::span<Word const>(&self, 1));
        }
        // An empty method word may come from a failed lookup, which must not be taken for a class
        // without __reversed__.
        if (rt.hasPending()) return Word();
        // A dict kind inside reverses as the dict does.
        if (Word const inside = builtinBase(keep.get()); isTable(inside) && isDictKind(inside.asObject()->type))
            return reversedDict(rt, inside);
    }
    bool sequenceKind = type == &listType || type == &tupleType || type == &strType || type == &bytesType ||
                        type == &bytearrayType;
    // An instance counts as a sequence when its class has both __getitem__ and __len__: the length
    // gives the first index, and __getitem__ gives the items on the way down.
    if (!sequenceKind && isHeapClass(type)) {
        RootedWord keep(rt.heap(), sequence);
        Word name = rt.internString("__getitem__");
        if (name.isEmpty()) return name;
        sequenceKind = !classLookup(rt, type, name).isEmpty();
        if (rt.hasPending()) return Word();
        if (sequenceKind) {
            name = rt.internString("__len__");
            if (name.isEmpty()) return name;
            sequenceKind = !classLookup(rt, type, name).isEmpty();
        }
    }
    if (!sequenceKind) return rt.raiseFormat(&typeErrorType, "'{}' object is not reversible", type->name);
    RootedWord keep(rt.heap(), sequence);
    // For an instance this may run its __len__; a negative length means that it raised.
    std::int64_t const length = lengthOf(rt, sequence);
    if (length < 0) return Word();
    // Starts at the last index. An empty sequence gives -1, which reversedNext takes for the end
    // at its first step.
    return makeState(rt, &reversedType, keep.get(), Word::none(), length - 1);
}

// Drains an iterable, calling `each` with every item; false when raised
// (also when `each` returns false) or when `each` asks to stop early by
// setting `stop`.
template <typename Each>
bool drain(Runtime& rt, Word iterable, Each&& each) {
    // The result of getIterator goes straight into the root, and a failure is then read back as an
    // empty word.
    RootedWord iterator(rt.heap(), getIterator(rt, iterable));
    if (iterator.get().isEmpty()) return false;
    bool stop = false;
    // Setting stop ends the loop after the current item and still returns true; a false result
    // means that an exception is pending.
    while (!stop) {
        Word item = nextItem(rt, iterator.get());
        if (item.isEmpty()) return false;
        if (item.isUnbound()) break;
        if (!each(item, stop)) return false;
    }
    return true;
}

Word builtinSum(Runtime& rt, Word, Args args, Word names) {
    Args positional;
    Word start;
    if (!oneKeyword(rt, "sum", "start", args, names, positional, start)) return Word();
    // As with enumerate, a start given both by position and by keyword fails both tests and ends
    // in the TypeError.
    if (positional.size() == 2 && start.isEmpty()) start = positional[1];
    else if (positional.size() != 1)
        return rt.raiseFormat(&typeErrorType, "sum() takes at most 2 arguments ({} given)", args.size());
    // The default start is also the result for an empty iterable, so sum([]) is 0.
    if (start.isEmpty()) start = Word::smallInt(0);
    if (isStr(start)) return rt.raise(&typeErrorType, "sum() can't sum strings [use ''.join(seq) instead]");
    // The running total may be a heap object, and both the steps of the iterable and the additions
    // can collect, so it lives in a root.
    RootedWord total(rt.heap(), start);
    bool const ok = drain(rt, positional[0], [&](Word item, bool&) {
        Word const a = total.get();
        if (a.isSmallInt() && item.isSmallInt()) {
            // Small ints have 63 bits, so adding two of them cannot overflow 64 bits. A sum that
            // no longer fits a small int goes on to binaryOperation below.
            std::int64_t const r = a.smallIntValue() + item.smallIntValue();
            if (Word::fitsSmallInt(r)) {
                total.set(Word::smallInt(r));
                return true;
            }
        }
        Word r = binaryOperation(rt, BinaryOp::Add, false, a, item);
        if (r.isEmpty()) return false;
        total.set(r);
        return true;
    });
    return ok ? total.get() : Word();
}

Word anyOrAll(Runtime& rt, Args args, Word names, std::string_view name, bool wanted) {
    if (!noKeywords(rt, name, names)) return Word();
    if (args.size() != 1)
        return rt.raiseFormat(&typeErrorType, "{}() takes exactly one argument ({} given)", name, args.size());
    // found means that an item with the wanted truth came, and the result is found == wanted.
    // any([0, 3]) finds the 3 and is true; all([1, 0]) finds the 0 and is false. Without items
    // found stays false, so any([]) is false and all([]) is true.
    bool found = false;
    bool const ok = drain(rt, args[0], [&](Word item, bool& stop) {
        int const t = truth(rt, item);
        if (t < 0) return false;
        // The first deciding item sets both variables, so the items after it are not fetched.
        if ((t == 1) == wanted) found = stop = true;
        return true;
    });
    if (!ok) return Word();
    // any: whether a true item came; all: whether no false one did.
    return Word::boolean(found == wanted);
}

Word builtinAny(Runtime& rt, Word, Args args, Word names) { return anyOrAll(rt, args, names, "any", true); }
Word builtinAll(Runtime& rt, Word, Args args, Word names) { return anyOrAll(rt, args, names, "all", false); }

Word builtinIter(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "iter", names)) return Word();
    if (args.size() == 2) {
        // The two-argument form only stores the callable and the sentinel; the first call happens
        // when callableNext is asked for an item.
        return makeState(rt, &callableIteratorType, args[0], args[1], 0);
    }
    if (args.size() != 1) return rt.raiseFormat(&typeErrorType, "iter expected at most 2 arguments, got {}", args.size());
    return getIterator(rt, args[0]);
}

Word builtinNext(Runtime& rt, Word, Args args, Word names) {
    if (!noKeywords(rt, "next", names)) return Word();
    if (args.empty() || args.size() > 2)
        return rt.raiseFormat(&typeErrorType, "next expected at {} 1 argument{}, got {}", args.empty() ? "least" : "most",
                              args.empty() ? "" : "s", args.size());
    if (!isIterator(rt, args[0])) {
        // isIterator also answers false when its lookup raised, and that exception must not be
        // replaced by the TypeError.
        if (rt.hasPending()) return Word();
        return rt.raiseFormat(&typeErrorType, "'{}' object is not an iterator", typeName(args[0]));
    }
    // An empty word means that no default was given. It cannot be confused with a default of None,
    // so next(it, None) returns None at the end while next(it) raises.
    RootedWord fallback(rt.heap(), args.size() == 2 ? args[1] : Word());
    if (isGenerator(args[0])) {
        // A generator's return value travels in the StopIteration.
        if (!chargeStep(rt.budget())) return rt.raiseBudgetExceeded();
        bool finished = false;
        Word value = rt.resumeGenerator(args[0], Word::none(), finished);
        // An empty word is an exception out of the generator; without finished, value is an item
        // it yielded.
        if (value.isEmpty() || !finished) return value;
        // The generator ended without giving an item, so the charge made above is taken back.
        refundStep(rt.budget());
        // A default takes the place of the return value; without one the value goes out in the
        // StopIteration.
        return fallback.get().isEmpty() ? raiseStopIterationWith(rt, value) : fallback.get();
    }
    Word item = nextItem(rt, args[0]);
    if (item.isEmpty() || !item.isUnbound()) return item;
    if (!fallback.get().isEmpty()) return fallback.get();
    // For iterators other than generators there is no return value at this point, so the
    // StopIteration carries nothing.
    return raiseStopIterationWith(rt, Word::none());
}

Word dunderIter(Runtime& rt, Word self, Args args, Word names) {
    if (!noKeywords(rt, "__iter__", names)) return Word();
    if (!args.empty())
        return rt.raiseFormat(&typeErrorType, "expected 0 arguments, got {}", args.size());
    return getIterator(rt, self);
}

Word dunderNext(Runtime& rt, Word self, Args args, Word names) {
    if (!noKeywords(rt, "__next__", names)) return Word();
    if (!args.empty())
        return rt.raiseFormat(&typeErrorType, "expected 0 arguments, got {}", args.size());
    Word item = nextItem(rt, self);
    if (item.isEmpty() || !item.isUnbound()) return item;
    // The unbound end marker is internal to the interpreter. Python code that calls __next__
    // itself has to see a StopIteration instead.
    return raiseStopIterationWith(rt, Word::none());
}

// Defines each builtin as a constant with an object header of its own, so a Word can point at it
// without a heap allocation.
#define VASTREL_NATIVE(var, name, fn) NativeFunction const var{{&nativeFunctionType}, name, fn}
VASTREL_NATIVE(enumerateFunction, "enumerate", builtinEnumerate);
VASTREL_NATIVE(zipFunction, "zip", builtinZip);
VASTREL_NATIVE(mapFunction, "map", builtinMap);
VASTREL_NATIVE(filterFunction, "filter", builtinFilter);
VASTREL_NATIVE(reversedFunction, "reversed", builtinReversed);
VASTREL_NATIVE(sumFunction, "sum", builtinSum);
VASTREL_NATIVE(anyFunction, "any", builtinAny);
VASTREL_NATIVE(allFunction, "all", builtinAll);
VASTREL_NATIVE(iterFunction, "iter", builtinIter);
VASTREL_NATIVE(nextFunction, "next", builtinNext);
VASTREL_NATIVE(dunderIterFunction, "__iter__", dunderIter);
VASTREL_NATIVE(dunderNextFunction, "__next__", dunderNext);
#undef VASTREL_NATIVE

}  // namespace

// The types made here share traceState and iterateSelf and differ in their name and next function.
// That works because each of them is made by makeState and so has the IteratorState layout.
#define VASTREL_ITERATOR_TYPE(var, name, nextFunction)                                              \
    Type const var {                                                                                \
        {&typeType}, name, 0, nullptr, traceState, {.iterate = iterateSelf, .next = nextFunction } \
    }
VASTREL_ITERATOR_TYPE(enumerateType, "enumerate", enumerateNext);
VASTREL_ITERATOR_TYPE(zipType, "zip", zipNext);
VASTREL_ITERATOR_TYPE(mapType, "map", mapNext);
VASTREL_ITERATOR_TYPE(filterType, "filter", filterNext);
VASTREL_ITERATOR_TYPE(reversedType, "reversed", reversedNext);
VASTREL_ITERATOR_TYPE(getItemIteratorType, "iterator", getItemNext);
VASTREL_ITERATOR_TYPE(callableIteratorType, "callable_iterator", callableNext);
#undef VASTREL_ITERATOR_TYPE

bool installIterationBuiltins(Runtime& rt, Word builtins) {
    // Interning names and storing items may allocate, so the builtins dictionary is rooted for the
    // whole installation.
    RootedWord b(rt.heap(), builtins);
    static constexpr std::array<NativeFunction const*, 10> kFunctions{
        &enumerateFunction, &zipFunction, &mapFunction,  &filterFunction, &reversedFunction,
        &sumFunction,       &anyFunction, &allFunction, &iterFunction,   &nextFunction};
    for (NativeFunction const* f : kFunctions) {
        Word key = rt.internString(f->name);
        if (key.isEmpty()) return false;
        // Word::object takes a pointer to a mutable Object, while the function objects are
        // constants, hence the cast. A failure stops here and leaves the names stored so far in
        // place.
        if (!setItem(rt, b.get(), key, Word::object(const_cast<Object*>(&f->header)))) return false;
    }
    // These two go in as the types themselves, not as native functions, so the builtin name and
    // the type are the same object.
    for (Type const* t : {&setType, &frozensetType}) {
        Word key = rt.internString(t->name);
        if (key.isEmpty()) return false;
        if (!setItem(rt, b.get(), key, typeWord(t))) return false;
    }
    return true;
}

NativeFunction const* findIterationMethod(Type const* type, std::string_view name) noexcept {
    // Classes defined in Python find these methods through their own class lookup, so they get no
    // native one here.
    if (isHeapClass(type)) return nullptr;
    // The two iterator types are named one by one beside the test of the next slot, so they count
    // as iterators whatever their slots hold.
    bool const iterator = type == &sequenceIteratorType || type == &rangeIteratorType || type->slots.next != nullptr;
    if (name == "__next__") return iterator ? &dunderNextFunction : nullptr;
    if (name != "__iter__") return nullptr;
    // An iterable need not be an iterator: a list gets __iter__ here, while asking it for __next__
    // has already returned null above.
    bool const iterable = iterator || type == &listType || type == &tupleType || type == &strType ||
                          type == &rangeType || isDictKind(type) || isSetKind(type) || type->slots.iterate != nullptr;
    return iterable ? &dunderIterFunction : nullptr;
}

bool isIterator(Runtime& rt, Word value) {
    Type const* type = typeOfWord(value);
    if (type == &sequenceIteratorType || type == &rangeIteratorType || type == &generatorType ||
        type->slots.next != nullptr)
        return true;
    // For built-in types the tests above are the full answer. Only a class defined in Python can
    // still have a __next__ to look up.
    if (!isHeapClass(type)) return false;
    RootedWord keep(rt.heap(), value);
    Word name = rt.internString("__next__");
    // False with an exception pending means the question could not be answered, so callers check
    // hasPending before raising an error of their own.
    if (name.isEmpty()) return false;
    return !classLookup(rt, type, name).isEmpty();
}

int containsByIteration(Runtime& rt, Word container, Word item) {
    Type const* type = typeOfWord(container);
    bool const iterable = type == &sequenceIteratorType || type == &rangeIteratorType || type == &generatorType ||
                          type->slots.iterate != nullptr || isHeapClass(type);
    // Returns 1 for found, 0 for not found and -1 for raised. -2 tells the caller, with nothing
    // raised, that the container cannot be searched by iterating.
    if (!iterable) return -2;
    RootedWord keepItem(rt.heap(), item);
    RootedWord iterator(rt.heap(), Word());
    if (isHeapClass(type)) {
        bool found = false;
        // Goes through iterateInstance and not getIterator because found shows whether the class
        // can be iterated at all; getIterator gives no such answer.
        iterator.set(iterateInstance(rt, container, found));
        if (!found && !rt.hasPending()) return -2;
    } else {
        iterator.set(getIterator(rt, container));
    }
    // Either way of getting the iterator may have raised; the exception is pending and the search
    // ends with -1.
    if (iterator.get().isEmpty()) return -1;
    for (;;) {
        Word value = nextItem(rt, iterator.get());
        if (value.isEmpty()) return -1;
        if (value.isUnbound()) return 0;
        // Identity is tested before equality, as Python does for in: a NaN object is found in a
        // list that holds that same object, though it does not equal itself.
        if (value == keepItem.get()) return 1;
        int const same = equalValues(rt, value, keepItem.get());
        // A nonzero answer is already the result, 1 for equal or -1 for raised; 0 goes on to the
        // next item.
        if (same != 0) return same;
    }
}

Word iterateInstance(Runtime& rt, Word object, bool& found) {
    found = false;
    Type const* type = typeOfWord(object);
    if (!isHeapClass(type)) return Word();
    RootedWord keep(rt.heap(), object);
    Word name = rt.internString("__iter__");
    if (name.isEmpty()) return name;
    Word method = classLookup(rt, type, name);
    if (!method.isEmpty()) {
        // Set before the call, so an exception out of __iter__ is not taken for a class that has
        // no such method.
        found = true;
        Word const self = keep.get();
        Word it = rt.call(method, std::span<Word const>(&self, 1));
        if (it.isEmpty()) return it;
        // The result is checked here, so a wrong __iter__ fails at once with a clear message and
        // not at the first step.
        if (!isIterator(rt, it)) {
            if (rt.hasPending()) return Word();
            return rt.raiseFormat(&typeErrorType, "iter() returned non-iterator of type '{}'", typeName(it));
        }
        return it;
    }
    // The __getitem__ fallback is for classes without __iter__; a failed lookup must not slip into
    // it.
    if (rt.hasPending()) return Word();
    name = rt.internString("__getitem__");
    if (name.isEmpty()) return name;
    // Empty with found still false means either that the class cannot be iterated or that the
    // lookup raised. hasPending tells the caller which.
    if (classLookup(rt, typeOfWord(keep.get()), name).isEmpty()) return Word();
    found = true;
    // The old sequence protocol: getItemNext takes over from index 0 and calls __getitem__ step by
    // step.
    return makeState(rt, &getItemIteratorType, keep.get(), Word::none(), 0);
}

Word nextOfInstance(Runtime& rt, Word object, bool& found) {
    found = false;
    Type const* type = typeOfWord(object);
    if (!isHeapClass(type)) return Word();
    RootedWord keep(rt.heap(), object);
    Word name = rt.internString("__next__");
    if (name.isEmpty()) return name;
    Word method = classLookup(rt, type, name);
    // With found false the caller learns that there is no __next__ to call, or that the lookup
    // raised if an exception is pending.
    if (method.isEmpty()) return Word();
    found = true;
    Word const self = keep.get();
    Word item = rt.call(method, std::span<Word const>(&self, 1));
    // The reverse of dunderNext: a StopIteration out of Python code becomes the internal end
    // marker. The exception is cleared, and with it goes the value it may have carried.
    if (item.isEmpty() && isInstanceOf(rt.pending(), &stopIterationType)) {
        rt.clearPending();
        return Word::unbound();
    }
    return item;
}

}  // namespace vastrel::script::py
