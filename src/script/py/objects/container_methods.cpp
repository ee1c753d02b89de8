// List, tuple, dict and set methods.
#include "script/py/objects/container_methods.h"

#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/call_args.h"
#include "script/py/vm/class_object.h"
#include "script/py/objects/dict.h"
#include "script/py/objects/dict_views.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/index_conversion.h"
#include "script/py/objects/list.h"
#include "script/py/objects/list_sort.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/special_methods.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <array>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;

// Implements the named methods of the built-in containers together with the operators and
// comparisons of sets. A method checks its arguments first and then works on the list or hash
// table behind self; findContainerMethod selects an array of descriptors by type and searches it
// by name. The set algebra methods pass through setCombine into setOperation, and their updating
// forms write the outcome back into self. Comparing, hashing and iterating can run script code, so
// RootedWord keeps values alive across such calls and lengths are read again afterwards. An empty
// Word means that an exception has been raised.
bool plainCall(Runtime& rt, CallArgs const& a, std::string_view name, std::size_t least, std::size_t most) {
    return onlyKeywords(rt, a, name, {}) && positionalCount(rt, a, name, least, most);
}

// Callers must deal with Ok and Missing themselves before coming here, because whatever the two
// named cases do not catch is reported as lack of memory.
Word raiseOutcome(Runtime& rt, TableOutcome outcome, Word key) {
    switch (outcome) {
    case TableOutcome::Unhashable: return rt.raiseFormat(&typeErrorType, "unhashable type: '{}'", typeName(key));
    case TableOutcome::TooDeep: return rt.raiseRecursionError();
    default: return rt.raiseNoMemory();
    }
}

// The exception carries the key object itself in its argument tuple, not a text made from it. Key
// and tuple are rooted in turn, since each is still needed after a further allocation.
Word raiseKeyError(Runtime& rt, Word key) {
    RootedWord keep(rt.heap(), key);
    Tuple* args = newTuple(rt.heap(), 1);
    if (args == nullptr) return rt.raiseNoMemory();
    args->items()[0] = keep.get();
    RootedWord argsWord(rt.heap(), Word::object(&args->header));
    ExceptionObject* e = newExceptionObject(rt, &keyErrorType, argsWord.get());
    if (e == nullptr) return rt.raiseNoMemory();
    return rt.raiseException(Word::object(&e->header));
}

// --- list --------------------------------------------------------------

Word listSort(Runtime& rt, Word self, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    // Tested before the keywords, so a positional argument gets this message whatever else was
    // passed.
    if (!a.positional.empty()) return rt.raise(&typeErrorType, "sort() takes no positional arguments");
    if (!onlyKeywords(rt, a, "sort", {"key", "reverse"})) return Word();
    Word const key = a.named("key");
    Word const reverse = a.named("reverse");
    // Stays 0 when `reverse` is not given, which sorts in ascending order.
    int r = 0;
    if (!reverse.isEmpty()) {
        if (!reverse.isSmallInt() && !reverse.isBool())
            return rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(reverse));
        r = truth(rt, reverse);
    }
    // A missing key is passed on as None, so sort() and sort(key=None) take the same path.
    if (!stableSort(rt, self, key.isEmpty() ? Word::none() : key, r == 1)) return Word();
    return Word::none();
}

Word listClearMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainCall(rt, splitCallArgs(args, names), "list.clear", 0, 0)) return Word();
    listClear(asList(self));
    return Word::none();
}

Word listCopyMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainCall(rt, splitCallArgs(args, names), "list.copy", 0, 0)) return Word();
    List* copy = listCopy(rt.heap(), self);
    return copy == nullptr ? rt.raiseNoMemory() : Word::object(&copy->header);
}

// Items of a list or tuple, read again after every call that may run code.
struct Sequence {
    // Not a root by itself. The loops below build a Sequence afresh from a rooted word for each
    // access and do not keep one.
    Word word;
    [[nodiscard]] std::uint64_t length() const noexcept {
        return isTuple(word) ? asTuple(word)->length : asList(word)->length;
    }
    // There is no bounds check: the index must be below a length() read since script code last
    // ran.
    [[nodiscard]] Word at(std::uint64_t i) const noexcept {
        return isTuple(word) ? asTuple(word)->items()[i] : asList(word)->items()[i];
    }
};

// The length is read again on each round, because an __eq__ may shorten or lengthen a list while
// it is being counted.
Word sequenceCount(Runtime& rt, Word self, Args args, Word names) {
    if (!plainCall(rt, splitCallArgs(args, names), isTuple(self) ? "tuple.count" : "list.count", 1, 1))
        return Word();
    RootedWord keepSelf(rt.heap(), self);
    RootedWord item(rt.heap(), args[0]);
    std::int64_t count = 0;
    for (std::uint64_t i = 0; i < Sequence{keepSelf.get()}.length(); ++i) {
        Word const x = Sequence{keepSelf.get()}.at(i);
        RootedWord keepX(rt.heap(), x);  // an __eq__ may take it out of the container
        // The same word counts as equal without calling __eq__, so an object that is not equal to
        // itself, such as a NaN, is still counted when it is the very object searched for.
        int const same = x == item.get() ? 1 : equalValues(rt, keepX.get(), item.get());
        if (same < 0) return Word();
        count += same;
    }
    return Word::smallInt(count);
}

// Clamps a start or stop as slices do.
std::uint64_t clampIndex(std::int64_t i, std::uint64_t length) noexcept {
    auto const n = static_cast<std::int64_t>(length);
    // With length 5, -2 becomes 3, -9 becomes -4 and then 0, and 9 is cut to 5. The result may
    // equal the length, which is one past the last item.
    if (i < 0) i += n;
    if (i < 0) return 0;
    return static_cast<std::uint64_t>(i > n ? n : i);
}

Word sequenceIndex(Runtime& rt, Word self, Args args, Word names) {
    bool const tuple = isTuple(self);
    if (!plainCall(rt, splitCallArgs(args, names), tuple ? "tuple.index" : "index", 1, 3)) return Word();
    // Rooted before the bounds are converted, since an __index__ method may run script code.
    RootedWord keepSelf(rt.heap(), self);
    RootedWord item(rt.heap(), args[0]);
    std::int64_t start = 0;
    // The default lies beyond any length and is clamped to the end of the sequence.
    std::int64_t stop = std::numeric_limits<std::int64_t>::max();
    constexpr std::string_view kBoundError = "slice indices must be integers or have an __index__ method";
    if (args.size() > 1 && !sliceIndexArgument(rt, args[1], start, kBoundError)) return Word();
    if (args.size() > 2 && !sliceIndexArgument(rt, args[2], stop, kBoundError)) return Word();
    // The start is clamped once, but the stop is clamped again on each round against the current
    // length, so a list shortened by an __eq__ is not read past its end.
    for (std::uint64_t i = clampIndex(start, Sequence{keepSelf.get()}.length());
         i < clampIndex(stop, Sequence{keepSelf.get()}.length()); ++i) {
        Word const x = Sequence{keepSelf.get()}.at(i);
        RootedWord keepX(rt.heap(), x);  // an __eq__ may take it out of the container
        int const same = x == item.get() ? 1 : equalValues(rt, keepX.get(), item.get());
        if (same < 0) return Word();
        // The position counts from the start of the sequence and not from `start`: [7, 8,
        // 7].index(7, 1) returns 2.
        if (same == 1) return Word::smallInt(static_cast<std::int64_t>(i));
    }
    if (tuple) return rt.raise(&valueErrorType, "tuple.index(x): x not in tuple");
    std::string text;
    // The list message contains the item's text. Producing that text can itself fail, and then
    // that exception is the one that stands.
    if (!appendText(rt, item.get(), false, text)) return Word();
    return rt.raiseFormat(&valueErrorType, "{} is not in list", text);
}

Word listExtendMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainCall(rt, splitCallArgs(args, names), "list.extend", 1, 1)) return Word();
    RootedWord keepSelf(rt.heap(), self);
    // Extending a list by itself takes the items it had.
    RootedWord source(rt.heap(), args[0]);
    // Without the copy, the loop would walk a list that grows with each item it appends, and might
    // not end.
    if (source.get() == self) {
        List* copy = listCopy(rt.heap(), self);
        if (copy == nullptr) return rt.raiseNoMemory();
        source.set(Word::object(&copy->header));
    }
    RootedWord iterator(rt.heap(), getIterator(rt, source.get()));
    if (iterator.get().isEmpty()) return Word();
    for (;;) {
        Word const item = nextItem(rt, iterator.get());
        // nextItem has two special answers that must be kept apart: the empty word for a raised
        // exception and the unbound word for the normal end. Items appended before an exception
        // stay in the list.
        if (item.isEmpty()) return Word();
        if (item.isUnbound()) return Word::none();
        if (!listAppend(rt.heap(), keepSelf.get(), item)) return rt.raiseNoMemory();
    }
}

Word listInsertMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainCall(rt, splitCallArgs(args, names), "insert", 2, 2)) return Word();
    RootedWord keepSelf(rt.heap(), self);
    RootedWord item(rt.heap(), args[1]);
    std::int64_t index = 0;
    // The conversion may run an __index__ method, so the list and the item are rooted before it.
    if (!ssizeArgument(rt, args[0], index)) return Word();
    // The length is read after the conversion, which may have changed the list. For three items,
    // index -1 becomes 2 and inserts before the last item, while 10 is cut to 3 and appends.
    if (!listInsert(rt.heap(), keepSelf.get(), clampIndex(index, asList(keepSelf.get())->length), item.get()))
        return rt.raiseNoMemory();
    return Word::none();
}

// Removes the first match only, and raises ValueError when the walk ends without one.
Word listRemoveMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainCall(rt, splitCallArgs(args, names), "list.remove", 1, 1)) return Word();
    RootedWord keepSelf(rt.heap(), self);
    RootedWord item(rt.heap(), args[0]);
    for (std::uint64_t i = 0; i < asList(keepSelf.get())->length; ++i) {
        Word const x = asList(keepSelf.get())->items()[i];
        RootedWord keepX(rt.heap(), x);  // an __eq__ may take it out of the container
        int const same = x == item.get() ? 1 : equalValues(rt, keepX.get(), item.get());
        if (same < 0) return Word();
        // The length is tested again because the comparison may have shortened the list below this
        // position.
        if (same == 1 && i < asList(keepSelf.get())->length) {
            (void)listRemoveAt(asList(keepSelf.get()), i);
            return Word::none();
        }
    }
    return rt.raise(&valueErrorType, "list.remove(x): x not in list");
}

Word listReverseMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainCall(rt, splitCallArgs(args, names), "list.reverse", 0, 0)) return Word();
    List* l = asList(self);
    if (l->length > 1) std::reverse(l->items(), l->items() + l->length);
    return Word::none();
}

// --- dict --------------------------------------------------------------

Word dictClearMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainCall(rt, splitCallArgs(args, names), "clear", 0, 0)) return Word();
    tableClear(asTable(self));
    return Word::none();
}

Word tableCopyMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainCall(rt, splitCallArgs(args, names), "copy", 0, 0)) return Word();
    // A copy keeps the built-in kind (OrderedDict stays one); classes
    // derived in Python copy to their built-in base, as in CPython.
    Type const* type = typeOfWord(self);
    // A class derived from OrderedDict therefore copies to a plain dict. The last choice can
    // assume a set, because this method is listed only for dict, set and frozenset.
    if (isHeapClass(type))
        type = isSubtype(type, &dictType) ? &dictType : isSubtype(type, &frozensetType) ? &frozensetType : &setType;
    Table* copy = tableCopy(rt.heap(), rt.budget(), self, type);
    return copy == nullptr ? rt.raiseNoMemory() : Word::object(&copy->header);
}

Word dictPopMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainCall(rt, splitCallArgs(args, names), "pop", 1, 2)) return Word();
    Word value;
    TableOutcome const o = tableRemove(rt.heap(), rt.budget(), self, args[0], value);
    if (o == TableOutcome::Ok) return value;
    // This test stands before the default: an unhashable key raises TypeError even when a default
    // was given. Only a missing key falls through to the lines below.
    if (o != TableOutcome::Missing) return raiseOutcome(rt, o, args[0]);
    if (args.size() == 2) return args[1];
    return raiseKeyError(rt, args[0]);
}

Word dictPopitemMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainCall(rt, splitCallArgs(args, names), "popitem", 0, 0)) return Word();
    Word key;
    Word value;
    if (tablePopEnd(rt.budget(), asTable(self), false, key, value) != TableOutcome::Ok)
        return rt.raise(&keyErrorType, "popitem(): dictionary is empty");
    // The pair has already left the table, so these roots are what keeps key and value alive while
    // the tuple is allocated.
    RootedWord k(rt.heap(), key);
    RootedWord v(rt.heap(), value);
    Tuple* pair = newTuple(rt.heap(), 2);
    if (pair == nullptr) return rt.raiseNoMemory();
    pair->items()[0] = k.get();
    pair->items()[1] = v.get();
    return Word::object(&pair->header);
}

Word dictSetdefaultMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainCall(rt, splitCallArgs(args, names), "setdefault", 1, 2)) return Word();
    Word value;
    TableOutcome o = tableGet(rt.heap(), rt.budget(), self, args[0], value);
    if (o == TableOutcome::Ok) return value;
    if (o != TableOutcome::Missing) return raiseOutcome(rt, o, args[0]);
    // Without a second argument, None is both stored and returned. The argument is ignored when
    // the key exists, even if the stored value is None.
    Word const fallback = args.size() == 2 ? args[1] : Word::none();
    o = tableSet(rt.heap(), rt.budget(), self, args[0], fallback);
    if (o != TableOutcome::Ok) return raiseOutcome(rt, o, args[0]);
    return fallback;
}

Word dictUpdateMethod(Runtime& rt, Word self, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!positionalCount(rt, a, "update", 0, 1)) return Word();
    RootedWord keepSelf(rt.heap(), self);
    // dict() gathers the pairs with its own rules for mappings, iterables of
    // pairs and keywords; then they are stored in order.
    RootedWord made(rt.heap(), constructTable(rt, &dictType, args, names));
    // Self has not been touched up to this point, so an iterable that raises halfway leaves the
    // dict as it was.
    if (made.get().isEmpty()) return Word();
    std::uint64_t position = 0;
    Word key;
    Word value;
    while (tableNext(asTable(made.get()), position, key, value)) {
        TableOutcome const o = tableSet(rt.heap(), rt.budget(), keepSelf.get(), key, value);
        if (o != TableOutcome::Ok) return raiseOutcome(rt, o, key);
    }
    return Word::none();
}

// The receiver is ignored, and the result is a plain dict.
Word dictFromkeys(Runtime& rt, Word, Args args, Word names) {
    if (!plainCall(rt, splitCallArgs(args, names), "fromkeys", 1, 2)) return Word();
    // One word serves all keys, so fromkeys([1, 2], []) gives both keys the same list object, and
    // a change through one shows through the other.
    RootedWord fill(rt.heap(), args.size() == 2 ? args[1] : Word::none());
    RootedWord source(rt.heap(), args[0]);
    Table* t = newTable(rt.heap(), &dictType);
    if (t == nullptr) return rt.raiseNoMemory();
    RootedWord dict(rt.heap(), Word::object(&t->header));
    RootedWord iterator(rt.heap(), getIterator(rt, source.get()));
    if (iterator.get().isEmpty()) return Word();
    for (;;) {
        Word const item = nextItem(rt, iterator.get());
        if (item.isEmpty()) return Word();
        if (item.isUnbound()) return dict.get();
        // A repeated item stores the same value again, so it does not add a second entry.
        TableOutcome const o = tableSet(rt.heap(), rt.budget(), dict.get(), item, fill.get());
        if (o != TableOutcome::Ok) return raiseOutcome(rt, o, item);
    }
}

// --- set ---------------------------------------------------------------

bool replaceEntries(Runtime& rt, Word self, Word from);

// The argument as a set (itself when it is one).
Word asSetOperand(Runtime& rt, Word w) {
    // The operand itself comes back, not a copy, so callers may read the result but must not
    // change it.
    if (isTable(w) && isSetKind(typeOfWord(w))) return w;
    // The single word is passed as a span of one argument, as if set(w) had been called; an empty
    // result means that this raised.
    return constructTable(rt, &setType, std::span<Word const>(&w, 1), Word());
}

// 1 present, 0 absent, -1 raised.
int hasMember(Runtime& rt, Word table, Word key) {
    Word value;
    TableOutcome const o = tableGet(rt.heap(), rt.budget(), table, key, value);
    if (o == TableOutcome::Ok) return 1;
    if (o == TableOutcome::Missing) return 0;
    // The returned word is not needed, as the exception is already recorded; -1 tells the caller
    // about it.
    raiseOutcome(rt, o, key);
    return -1;
}

// Adds the members of `from` to `to` that are (`wanted` 1) or are not
// (`wanted` 0) in `filter` (every member when `filter` is empty).
bool addMembers(Runtime& rt, Word to, Word from, Word filter, int wanted) {
    RootedWord target(rt.heap(), to);
    RootedWord source(rt.heap(), from);
    RootedWord other(rt.heap(), filter);
    std::uint64_t position = 0;
    Word key;
    Word value;
    while (tableNext(asTable(source.get()), position, key, value)) {
        // The lookup and the store below may run an __eq__ that takes the key out of the source.
        RootedWord k(rt.heap(), key);
        if (!other.get().isEmpty()) {
            int const present = hasMember(rt, other.get(), k.get());
            if (present < 0) return false;
            // With members {1, 2, 3} and filter {2, 3}, `wanted` 1 adds 2 and 3, and `wanted` 0
            // adds just 1.
            if (present != wanted) continue;
        }
        // Sets use the same table as dicts, with None as the value of each member.
        TableOutcome const o = tableSet(rt.heap(), rt.budget(), target.get(), k.get(), Word::none());
        if (o != TableOutcome::Ok) {
            raiseOutcome(rt, o, k.get());
            return false;
        }
    }
    return true;
}

// union, intersection, difference, symmetric_difference: the operator over
// every argument in turn, starting from a copy of the set.
Word setCombine(Runtime& rt, Word self, Args args, Word names, BinaryOp op, std::string_view name) {
    if (!onlyKeywords(rt, splitCallArgs(args, names), name, {})) return Word();
    // The result has a built-in type even when self belongs to a derived class.
    Type const* type = isSubtype(typeOfWord(self), &frozensetType) ? &frozensetType : &setType;
    // The copy guarantees a new object: union() without arguments returns a separate set with the
    // same members.
    Table* copy = tableCopy(rt.heap(), rt.budget(), self, type);
    if (copy == nullptr) return rt.raiseNoMemory();
    RootedWord result(rt.heap(), Word::object(&copy->header));
    // Each step narrows or widens the previous result: {1, 2, 3}.intersection([2, 3], [3]) goes
    // through {2, 3} to {3}. The arguments may be other iterables, since asSetOperand converts
    // them first.
    for (Word const arg : args) {
        RootedWord other(rt.heap(), asSetOperand(rt, arg));
        if (other.get().isEmpty()) return Word();
        Word const next = setOperation(rt, op, false, result.get(), other.get());
        if (next.isEmpty()) return Word();
        result.set(next);
    }
    return result.get();
}

Word setUnion(Runtime& rt, Word self, Args args, Word names) {
    return setCombine(rt, self, args, names, BinaryOp::Or, "union");
}
Word setIntersection(Runtime& rt, Word self, Args args, Word names) {
    return setCombine(rt, self, args, names, BinaryOp::And, "intersection");
}
Word setDifference(Runtime& rt, Word self, Args args, Word names) {
    return setCombine(rt, self, args, names, BinaryOp::Subtract, "difference");
}
Word setSymmetricDifference(Runtime& rt, Word self, Args args, Word names) {
    // setCombine accepts any number of arguments, so the limit to exactly one has to be enforced
    // here.
    if (!plainCall(rt, splitCallArgs(args, names), "symmetric_difference", 1, 1)) return Word();
    return setCombine(rt, self, args, names, BinaryOp::Xor, "symmetric_difference");
}

// Replaces the set's entries by those of `from`.
bool replaceEntries(Runtime& rt, Word self, Word from) {
    RootedWord keepSelf(rt.heap(), self);
    RootedWord source(rt.heap(), from);
    // The source must be a different table from self, because it would be emptied here before
    // being read. Both callers pass a newly built result.
    tableClear(asTable(keepSelf.get()));
    std::uint64_t position = 0;
    Word key;
    Word value;
    while (tableNext(asTable(source.get()), position, key, value)) {
        TableOutcome const o = tableSet(rt.heap(), rt.budget(), keepSelf.get(), key, value);
        if (o != TableOutcome::Ok) {
            raiseOutcome(rt, o, key);
            return false;
        }
    }
    return true;
}

// The combination is computed in full before self is changed, so an argument that raises leaves
// the set as it was. The set keeps its identity and only its entries are replaced.
Word setInPlace(Runtime& rt, Word self, Args args, Word names, Word (*combine)(Runtime&, Word, Args, Word)) {
    RootedWord keepSelf(rt.heap(), self);
    RootedWord result(rt.heap(), combine(rt, self, args, names));
    if (result.get().isEmpty()) return Word();
    return replaceEntries(rt, keepSelf.get(), result.get()) ? Word::none() : Word();
}

// Adds straight into self without an intermediate set, so members taken in before an argument
// raises remain.
Word setUpdate(Runtime& rt, Word self, Args args, Word names) {
    if (!onlyKeywords(rt, splitCallArgs(args, names), "update", {})) return Word();
    RootedWord keepSelf(rt.heap(), self);
    for (Word const arg : args) {
        RootedWord iterator(rt.heap(), getIterator(rt, arg));
        if (iterator.get().isEmpty()) return Word();
        for (;;) {
            Word const item = nextItem(rt, iterator.get());
            if (item.isEmpty()) return Word();
            if (item.isUnbound()) break;
            TableOutcome const o = tableSet(rt.heap(), rt.budget(), keepSelf.get(), item, Word::none());
            if (o != TableOutcome::Ok) return raiseOutcome(rt, o, item);
        }
    }
    return Word::none();
}
Word setIntersectionUpdate(Runtime& rt, Word self, Args args, Word names) {
    return setInPlace(rt, self, args, names, setIntersection);
}
Word setDifferenceUpdate(Runtime& rt, Word self, Args args, Word names) {
    return setInPlace(rt, self, args, names, setDifference);
}
Word setSymmetricDifferenceUpdate(Runtime& rt, Word self, Args args, Word names) {
    return setInPlace(rt, self, args, names, setSymmetricDifference);
}

// The two methods differ only for a missing key: remove raises KeyError, discard returns None. An
// unhashable key raises in both.
Word setDiscardOrRemove(Runtime& rt, Word self, Args args, Word names, bool remove) {
    if (!plainCall(rt, splitCallArgs(args, names), remove ? "set.remove" : "set.discard", 1, 1)) return Word();
    Word value;
    TableOutcome const o = tableRemove(rt.heap(), rt.budget(), self, args[0], value);
    if (o == TableOutcome::Ok || (o == TableOutcome::Missing && !remove)) return Word::none();
    if (o == TableOutcome::Missing) return raiseKeyError(rt, args[0]);
    return raiseOutcome(rt, o, args[0]);
}
Word setDiscard(Runtime& rt, Word self, Args args, Word names) { return setDiscardOrRemove(rt, self, args, names, false); }
Word setRemove(Runtime& rt, Word self, Args args, Word names) { return setDiscardOrRemove(rt, self, args, names, true); }

Word setPop(Runtime& rt, Word self, Args args, Word names) {
    if (!plainCall(rt, splitCallArgs(args, names), "set.pop", 0, 0)) return Word();
    Word key;
    Word value;
    if (tablePopEnd(rt.budget(), asTable(self), true, key, value) != TableOutcome::Ok)
        return rt.raise(&keyErrorType, "pop from an empty set");
    // Unlike popitem, this needs no roots, because nothing is allocated between taking the key out
    // and returning it.
    return key;
}

Word setClear(Runtime& rt, Word self, Args args, Word names) {
    if (!plainCall(rt, splitCallArgs(args, names), "set.clear", 0, 0)) return Word();
    tableClear(asTable(self));
    return Word::none();
}

// issubset, issuperset, isdisjoint.
Word setRelation(Runtime& rt, Word self, Args args, Word names, std::string_view name) {
    if (!plainCall(rt, splitCallArgs(args, names), name, 1, 1)) return Word();
    RootedWord keepSelf(rt.heap(), self);
    // The argument may be any iterable, as in {1}.issubset([1, 2]); the operators <= and >= get no
    // such conversion from setCompare.
    RootedWord other(rt.heap(), asSetOperand(rt, args[0]));
    if (other.get().isEmpty()) return Word();
    if (name == "isdisjoint") {
        Word const common = binaryOperation(rt, BinaryOp::And, false, keepSelf.get(), other.get());
        if (common.isEmpty()) return Word();
        // Two sets are disjoint when their intersection has no entries in use.
        return Word::boolean(asTable(common)->used == 0);
    }
    // With isdisjoint handled above, the only name left besides issubset is issuperset, so a new
    // name passed in here would silently be compared with >=.
    CompareOp const op = name == "issubset" ? CompareOp::LessEqual : CompareOp::GreaterEqual;
    return compareOperation(rt, op, keepSelf.get(), other.get());
}
Word setIssubset(Runtime& rt, Word self, Args args, Word names) { return setRelation(rt, self, args, names, "issubset"); }
Word setIssuperset(Runtime& rt, Word self, Args args, Word names) {
    return setRelation(rt, self, args, names, "issuperset");
}
Word setIsdisjoint(Runtime& rt, Word self, Args args, Word names) {
    return setRelation(rt, self, args, names, "isdisjoint");
}

// Builds a constant descriptor from a variable name, the Python name and the function. Names
// repeat, with three descriptors called "clear", so a name identifies a method only within the
// array of one type.
#define VASTREL_NATIVE(var, name, fn) NativeFunction const var{{&nativeFunctionType}, name, fn}
VASTREL_NATIVE(listSortFunction, "sort", listSort);
VASTREL_NATIVE(listClearFunction, "clear", listClearMethod);
VASTREL_NATIVE(listCopyFunction, "copy", listCopyMethod);
VASTREL_NATIVE(countFunction, "count", sequenceCount);
VASTREL_NATIVE(indexFunction, "index", sequenceIndex);
VASTREL_NATIVE(listExtendFunction, "extend", listExtendMethod);
VASTREL_NATIVE(listInsertFunction, "insert", listInsertMethod);
VASTREL_NATIVE(listRemoveFunction, "remove", listRemoveMethod);
VASTREL_NATIVE(listReverseFunction, "reverse", listReverseMethod);
VASTREL_NATIVE(dictClearFunction, "clear", dictClearMethod);
VASTREL_NATIVE(tableCopyFunction, "copy", tableCopyMethod);
VASTREL_NATIVE(dictPopFunction, "pop", dictPopMethod);
VASTREL_NATIVE(dictPopitemFunction, "popitem", dictPopitemMethod);
VASTREL_NATIVE(dictSetdefaultFunction, "setdefault", dictSetdefaultMethod);
VASTREL_NATIVE(dictUpdateFunction, "update", dictUpdateMethod);
VASTREL_NATIVE(setUnionFunction, "union", setUnion);
VASTREL_NATIVE(setIntersectionFunction, "intersection", setIntersection);
VASTREL_NATIVE(setDifferenceFunction, "difference", setDifference);
VASTREL_NATIVE(setSymmetricDifferenceFunction, "symmetric_difference", setSymmetricDifference);
VASTREL_NATIVE(setUpdateFunction, "update", setUpdate);
VASTREL_NATIVE(setIntersectionUpdateFunction, "intersection_update", setIntersectionUpdate);
VASTREL_NATIVE(setDifferenceUpdateFunction, "difference_update", setDifferenceUpdate);
VASTREL_NATIVE(setSymmetricDifferenceUpdateFunction, "symmetric_difference_update", setSymmetricDifferenceUpdate);
VASTREL_NATIVE(setDiscardFunction, "discard", setDiscard);
VASTREL_NATIVE(setRemoveFunction, "remove", setRemove);
VASTREL_NATIVE(setPopFunction, "pop", setPop);
VASTREL_NATIVE(setClearFunction, "clear", setClear);
VASTREL_NATIVE(setIssubsetFunction, "issubset", setIssubset);
VASTREL_NATIVE(setIssupersetFunction, "issuperset", setIssuperset);
VASTREL_NATIVE(setIsdisjointFunction, "isdisjoint", setIsdisjoint);
#undef VASTREL_NATIVE

// A descriptor can be found only through these arrays; a new method must be entered here as well
// as defined above.
constexpr std::array kListMethods{&listSortFunction,   &listClearFunction,  &listCopyFunction,
                                  &countFunction,      &indexFunction,      &listExtendFunction,
                                  &listInsertFunction, &listRemoveFunction, &listReverseFunction};
// The list array contains the same two descriptors, which is why sequenceCount and sequenceIndex
// test for a tuple themselves.
constexpr std::array kTupleMethods{&countFunction, &indexFunction};
constexpr std::array kDictMethods{&dictClearFunction,   &tableCopyFunction,      &dictPopFunction,
                                  &dictPopitemFunction, &dictSetdefaultFunction, &dictUpdateFunction};
// These methods leave self unchanged. They serve set as well, through the second search in
// findContainerMethod.
constexpr std::array kFrozensetMethods{&tableCopyFunction,        &setUnionFunction,       &setIntersectionFunction,
                                       &setDifferenceFunction,    &setSymmetricDifferenceFunction,
                                       &setIssubsetFunction,      &setIssupersetFunction,  &setIsdisjointFunction};
// Only the methods that change the set belong here; one placed in the array above would become
// callable on a frozenset.
constexpr std::array kSetMethods{&setUpdateFunction,     &setIntersectionUpdateFunction,
                                 &setDifferenceUpdateFunction, &setSymmetricDifferenceUpdateFunction,
                                 &setDiscardFunction,    &setRemoveFunction,
                                 &setPopFunction,        &setClearFunction};

// A plain linear search, a template only because the arrays differ in length. Null means that the
// name is not in this array.
template <std::size_t N>
NativeFunction const* findIn(std::array<NativeFunction const*, N> const& table, std::string_view name) noexcept {
    for (NativeFunction const* f : table)
        if (f->name == name) return f;
    return nullptr;
}

}  // namespace

// Both operands must already be sets: {1} | [2] gets notImplemented(), whereas {1}.union([2])
// converts the list before it comes here. The left operand decides the type of the result.
Word setOperation(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right) {
    auto setKind = [](Word w) { return isTable(w) && isSetKind(typeOfWord(w)); };
    bool const algebra = op == BinaryOp::Or || op == BinaryOp::And || op == BinaryOp::Subtract || op == BinaryOp::Xor;
    if (!algebra || !setKind(left) || !setKind(right)) return notImplemented();
    RootedWord l(rt.heap(), left);
    RootedWord r(rt.heap(), right);
    Type const* type = isSubtype(typeOfWord(left), &frozensetType) ? &frozensetType : &setType;
    // A frozenset is never changed: for it, an in-place operator builds a new object just as the
    // plain operator does.
    bool const mutate = inPlace && type == &setType;
    RootedWord result(rt.heap(), Word());
    // Union and difference can work on the left set directly. Intersection and symmetric
    // difference must still read its original members while the result is built, so they use a
    // separate table that is copied back at the end.
    if (mutate && op != BinaryOp::And && op != BinaryOp::Xor) {
        result.set(l.get());
    } else {
        Table* made = newTable(rt.heap(), type);
        if (made == nullptr) return rt.raiseNoMemory();
        result.set(Word::object(&made->header));
    }
    bool ok = true;
    switch (op) {
    case BinaryOp::Or:
        // When the left set is changed in place, its members are already in the result and just
        // the right side is added. The empty word as filter lets every member through.
        ok = (mutate || addMembers(rt, result.get(), l.get(), Word(), 1)) &&
             addMembers(rt, result.get(), r.get(), Word(), 1);
        break;
    case BinaryOp::And: ok = addMembers(rt, result.get(), l.get(), r.get(), 1); break;
    case BinaryOp::Subtract:
        if (mutate) {
            // Removing from the set itself: walk the other.
            std::uint64_t position = 0;
            Word key;
            Word value;
            while (ok && tableNext(asTable(r.get()), position, key, value)) {
                Word old;
                TableOutcome const o = tableRemove(rt.heap(), rt.budget(), l.get(), key, old);
                // A member of the other set that is not in this one is normal and skipped. For
                // other failures raiseOutcome returns the empty word, which sets `ok` to false and
                // ends the loop.
                if (o != TableOutcome::Ok && o != TableOutcome::Missing) ok = !raiseOutcome(rt, o, key).isEmpty();
            }
        } else {
            ok = addMembers(rt, result.get(), l.get(), r.get(), 0);
        }
        break;
    case BinaryOp::Xor:
        // Two passes: for {1, 2} and {2, 3}, the first adds 1 and the second adds 3. Each filters
        // against an original operand and not against the growing result.
        ok = addMembers(rt, result.get(), l.get(), r.get(), 0) && addMembers(rt, result.get(), r.get(), l.get(), 0);
        break;
    default: break;
    }
    if (!ok) return Word();
    // Copies the result back for in-place intersection and symmetric difference. Returning the
    // left operand keeps its identity, so other references to the set see the change.
    if (mutate && result.get() != l.get()) return replaceEntries(rt, l.get(), result.get()) ? l.get() : Word();
    return result.get();
}

Word setCompare(Runtime& rt, CompareOp op, Word left, Word right) {
    auto setKind = [](Word w) { return isTable(w) && isSetKind(typeOfWord(w)); };
    if (!setKind(left) || !setKind(right)) return notImplemented();
    RootedWord l(rt.heap(), left);
    RootedWord r(rt.heap(), right);
    std::uint64_t const a = asTable(left)->used;
    std::uint64_t const b = asTable(right)->used;
    // The two sizes can settle the question alone: {1, 2, 3} <= {1, 2} needs no lookup. Otherwise
    // the pair tells which side's members have to be found in the other.
    auto const [leftInRight, sizeAllows] = setInclusion(op, a, b);
    bool included = sizeAllows;
    if (sizeAllows) {
        Word const inner = leftInRight ? l.get() : r.get();
        Word const outer = leftInRight ? r.get() : l.get();
        RootedWord keepOuter(rt.heap(), outer);
        std::uint64_t position = 0;
        Word key;
        Word value;
        // Stops at the first member that is absent from the other set.
        while (included && tableNext(asTable(inner), position, key, value)) {
            int const present = hasMember(rt, keepOuter.get(), key);
            if (present < 0) return Word();
            included = present == 1;
        }
    }
    // The comparison flips the answer for != only: for equal sets `included` is true and != yields
    // False; for {1} and {2} it is false and != yields True.
    return Word::boolean(included != (op == CompareOp::NotEqual));
}

// Exported by itself and absent from the dict array, so findContainerMethod does not return it for
// a dict.
NativeFunction const dictFromkeysFunction{{&nativeFunctionType}, "fromkeys", dictFromkeys};

// Goes by isSubtype and not by address, so classes derived from a built-in container find the
// methods of their base.
NativeFunction const* findContainerMethod(Type const* type, std::string_view name) noexcept {
    if (isSubtype(type, &listType)) return findIn(kListMethods, name);
    if (isSubtype(type, &tupleType)) return findIn(kTupleMethods, name);
    if (isSubtype(type, &dictType)) return findIn(kDictMethods, name);
    if (isSubtype(type, &frozensetType)) return findIn(kFrozensetMethods, name);
    if (isSubtype(type, &setType)) {
        // The changing methods are searched first, then those shared with frozenset. The two
        // arrays have no name in common, so the order does not affect the result.
        if (NativeFunction const* f = findIn(kSetMethods, name); f != nullptr) return f;
        return findIn(kFrozensetMethods, name);
    }
    return nullptr;
}

}  // namespace vastrel::script::py
