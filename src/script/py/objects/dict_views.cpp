// Dict views and the iterators over tables. Keys and items views also act
// as sets: &, |, - and ^ with any iterable give a new set.
#include "script/py/objects/dict_views.h"

#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/class_object.h"
#include "script/py/objects/container_methods.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/list.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/vm/tracer.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <limits>
#include <string>

namespace vastrel::script::py {
namespace {

// Gives dicts their live views and gives dicts and sets their iterators. A view holds the dict and
// no entries, so length, membership, repr and comparison read the table as it is at that moment.
// Iterators hold the table itself with a position and the size seen at the start, and one step
// function serves them all, choosing direction and result from the address of the iterator's type.
// Throughout, an empty word means an exception is pending and an unbound word means the iteration
// has ended. The second half builds dicts and sets from constructor arguments, and sets built that
// way also serve the views' set operators.
struct DictView {
    Object header;
    Word dict;
};

// One layout for forward, reverse and set iterators. What `position` means depends on the type:
// forward it is handed to tableNext, in reverse it is one past the entry to give next.
struct TableIterator {
    Object header;
    Word table;              // None once exhausted
    std::uint64_t position;  // the walk's position in the entries
    std::uint64_t expected;  // the size the table must keep
};

// A size no table has: once a change was seen, every later step fails too.
constexpr std::uint64_t kChanged = std::numeric_limits<std::uint64_t>::max();

// Each object here refers to others through a single word, so visiting that word is all the
// tracing it needs; a further Word field would have to be visited as well.
void traceView(Object const* self, Tracer& tracer) { tracer.visit(as<DictView>(self)->dict); }
void traceIterator(Object const* self, Tracer& tracer) { tracer.visit(as<TableIterator>(self)->table); }

DictView* asView(Word w) noexcept { return as<DictView>(w.asObject()); }

// Accepts view types and iterator types alike. Whatever is not listed counts as Keys, which is how
// set iterators give their items and how a plain dict passed to reversedDict gives its keys.
ViewKind kindOf(Type const* type) noexcept {
    if (type == &dictValuesType || type == &dictValueIteratorType || type == &dictReverseValueIteratorType)
        return ViewKind::Values;
    if (type == &dictItemsType || type == &dictItemIteratorType || type == &dictReverseItemIteratorType)
        return ViewKind::Items;
    return ViewKind::Keys;
}

bool isReverse(Type const* type) noexcept {
    return type == &dictReverseKeyIteratorType || type == &dictReverseValueIteratorType ||
           type == &dictReverseItemIteratorType;
}

// The table is rooted because making the iterator allocates. Position 0 suits forward walks; a
// reverse iterator needs its position set afterwards, as reversedDict does.
Word makeIterator(Runtime& rt, Word table, Type const* type) {
    RootedWord keep(rt.heap(), table);
    auto* it = rt.heap().make<TableIterator>(type);
    if (it == nullptr) return rt.raiseNoMemory();
    it->table = keep.get();
    it->position = 0;
    it->expected = asTable(keep.get())->used;
    return Word::object(&it->header);
}

// Allocating the tuple may collect, and these words come straight out of a table without a root of
// their own, so both are rooted first.
Word pairOf(Runtime& rt, Word key, Word value) {
    RootedWord k(rt.heap(), key);
    RootedWord v(rt.heap(), value);
    Tuple* pair = newTuple(rt.heap(), 2);
    if (pair == nullptr) return rt.raiseNoMemory();
    pair->items()[0] = k.get();
    pair->items()[1] = v.get();
    return Word::object(&pair->header);
}

// Gives the next key, value or pair, an unbound word at the end, or an empty word after raising.
Word iteratorNext(Runtime& rt, Word self) {
    auto* it = as<TableIterator>(self.asObject());
    // An exhausted iterator has let go of its table, so it stays exhausted even if entries are
    // added later.
    if (it->table.isNone()) return Word::unbound();
    Table const* table = asTable(it->table);
    // Compares the count of live entries, so replacing the value of a known key passes. With 3
    // entries at the start, adding one makes 4 against 3 and raises; removing it again does not
    // help, because `expected` is by then kChanged.
    if (table->used != it->expected) {
        it->expected = kChanged;
        bool const isSet = isSetKind(table->header.type);
        return rt.raise(&runtimeErrorType,
                        isSet ? "Set changed size during iteration" : "dictionary changed size during iteration");
    }
    Word key;
    Word value;
    // With entries a, hole, c the position starts at 3. The first step finds c at 2 and leaves 2;
    // the second skips the hole at 1, gives a and leaves 0; the third ends the walk.
    if (isReverse(self.asObject()->type)) {
        // Walks down from the last entry: `position` is one past the next.
        while (it->position > 0 && entryKey(table, it->position - 1).isEmpty()) --it->position;
        if (it->position == 0) {
            it->table = Word::none();
            return Word::unbound();
        }
        // Moves onto the entry to give, which restores the meaning of one past the next for the
        // following step.
        --it->position;
        key = entryKey(table, it->position);
        value = entryValue(table, it->position);
    } else if (!tableNext(table, it->position, key, value)) {
        it->table = Word::none();
        return Word::unbound();
    }
    // Keys and values are handed out as stored; for items a new tuple is made at each step.
    switch (kindOf(self.asObject()->type)) {
    case ViewKind::Keys: return key;
    case ViewKind::Values: return value;
    case ViewKind::Items: break;
    }
    return pairOf(rt, key, value);
}

// The iterator is made over the dict, not the view, so it does not depend on the view staying
// alive.
Word iterateView(Runtime& rt, Word self) {
    Type const* type = self.asObject()->type;
    Type const* iteratorType = type == &dictValuesType  ? &dictValueIteratorType
                               : type == &dictItemsType ? &dictItemIteratorType
                                                        : &dictKeyIteratorType;
    return makeIterator(rt, asView(self)->dict, iteratorType);
}

Word iterateSelf(Runtime&, Word self) { return self; }

std::int64_t viewLength(Runtime&, Word self) { return static_cast<std::int64_t>(asTable(asView(self)->dict)->used); }

// Turns a failed outcome into a pending exception and gives the empty word for the caller to
// return. Ok and Missing would fall into the default and raise MemoryError, so callers must sort
// them out first. The key serves to name its type in the message.
Word raiseTableOutcome(Runtime& rt, TableOutcome outcome, Word key) {
    switch (outcome) {
    case TableOutcome::Unhashable: return rt.raiseFormat(&typeErrorType, "unhashable type: '{}'", typeName(key));
    case TableOutcome::TooDeep: return rt.raiseRecursionError();
    // The exception from the Python __hash__ or __eq__ is already pending; raising another here
    // would replace it.
    case TableOutcome::Raised: return Word();
    default: return rt.raiseNoMemory();
    }
}

// 1 present, 0 absent, -1 raised; unhashable keys are simply absent.
int hasKey(Runtime& rt, Word table, Word key) {
    Word value;
    TableOutcome const o = tableGet(rt.heap(), rt.budget(), table, key, value);
    if (o == TableOutcome::Ok) return 1;
    if (o == TableOutcome::Missing || o == TableOutcome::Unhashable) return 0;
    // The returned word is dropped on purpose: the call is made to leave the exception pending,
    // and -1 reports it.
    raiseTableOutcome(rt, o, key);
    return -1;
}

// Returns 1, 0 or -1 after raising. Keys need one lookup, items a lookup and a comparison of
// values, and values a walk over the dict. Unlike hasKey, an unhashable key raises TypeError here.
int viewContains(Runtime& rt, Word self, Word item) {
    RootedWord keep(rt.heap(), self);
    Word const dict = asView(self)->dict;
    switch (kindOf(self.asObject()->type)) {
    case ViewKind::Keys: {
        Word value;
        TableOutcome const o = tableGet(rt.heap(), rt.budget(), dict, item, value);
        if (o == TableOutcome::Ok) return 1;
        if (o == TableOutcome::Missing) return 0;
        raiseTableOutcome(rt, o, item);
        return -1;
    }
    case ViewKind::Items: {
        // Items are pairs, so anything but a 2-tuple is absent without a lookup: ('a', 1, 2) gives
        // 0 at once.
        if (!isTuple(item) || asTuple(item)->length != 2) return 0;
        // The lookup may run Python code, and the item is read again after it, for the error
        // message or for its second element.
        RootedWord keepItem(rt.heap(), item);
        Word value;
        TableOutcome const o = tableGet(rt.heap(), rt.budget(), dict, asTuple(item)->items()[0], value);
        if (o == TableOutcome::Missing) return 0;
        if (o != TableOutcome::Ok) {
            raiseTableOutcome(rt, o, asTuple(keepItem.get())->items()[0]);
            return -1;
        }
        // The key is present, so the answer now rests on the values: with {'a': 1}, ('a', 1) is in
        // the view and ('a', 2) is not.
        return equalValues(rt, value, asTuple(keepItem.get())->items()[1]);
    }
    case ViewKind::Values: break;
    }
    RootedWord keepItem(rt.heap(), item);
    RootedWord iterator(rt.heap(), iterateView(rt, keep.get()));
    if (iterator.get().isEmpty()) return -1;
    for (;;) {
        Word value = nextItem(rt, iterator.get());
        if (value.isEmpty()) return -1;
        if (value.isUnbound()) return 0;
        int const same = equalValues(rt, value, keepItem.get());
        // Stops at the first equal value, and also on a negative result, which hands a failed
        // comparison on to the caller.
        if (same != 0) return same;
    }
}

// Collects the items into a list and puts that list's text between parentheses after the type's
// name, as in dict_keys(['a', 'b']).
Word viewRepr(Runtime& rt, Word self) {
    RootedWord keep(rt.heap(), self);
    // A dict can hold a view of itself, as after d['v'] = d.values(). Without the guard, writing
    // that view would go round without end; the inner one is written as dots.
    ReprGuard const guard(rt, self);
    if (guard.recursive()) return rt.internString("...");
    List* made = newList(rt.heap(), 0);
    if (made == nullptr) return rt.raiseNoMemory();
    RootedWord list(rt.heap(), Word::object(&made->header));
    RootedWord iterator(rt.heap(), iterateView(rt, keep.get()));
    if (iterator.get().isEmpty()) return Word();
    for (;;) {
        Word item = nextItem(rt, iterator.get());
        if (item.isEmpty()) return item;
        if (item.isUnbound()) break;
        if (!listAppend(rt.heap(), list.get(), item)) return rt.raiseNoMemory();
    }
    std::string out(keep.get().asObject()->type->name);
    out += '(';
    if (!appendText(rt, list.get(), false, out)) return Word();
    out += ')';
    return rt.newString(out);
}

// A new set (or frozenset) of every item of the iterable.
Word setOf(Runtime& rt, Word iterable, Type const* type = &setType) {
    // Rooted before the new table is allocated, since the iterable is not read until after that.
    RootedWord source(rt.heap(), iterable);
    Table* made = newTable(rt.heap(), type);
    if (made == nullptr) return rt.raiseNoMemory();
    RootedWord set(rt.heap(), Word::object(&made->header));
    RootedWord iterator(rt.heap(), getIterator(rt, source.get()));
    if (iterator.get().isEmpty()) return Word();
    for (;;) {
        Word item = nextItem(rt, iterator.get());
        if (item.isEmpty()) return item;
        if (item.isUnbound()) return set.get();
        // Duplicates collapse here, and the first of equal items is the one kept: 1, 2, 1 gives a
        // set of 1 and 2 in that order.
        TableOutcome const o = tableSet(rt.heap(), rt.budget(), set.get(), item, Word::none());
        if (o != TableOutcome::Ok) return raiseTableOutcome(rt, o, item);
    }
}

// Values views are left out, so they take no part in set operators or set comparisons.
bool isSetLikeView(Word w) noexcept {
    return w.isObject() && (w.asObject()->type == &dictKeysType || w.asObject()->type == &dictItemsType);
}

// The set operations: the left operand's items as a new set, combined
// with the right operand's items.
Word viewBinary(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right) {
    bool const setOp = op == BinaryOp::And || op == BinaryOp::Or || op == BinaryOp::Xor || op == BinaryOp::Subtract;
    // Tests the operand that is not the view, on whichever side it stands, so [1] & d.keys() tests
    // the list. An operand that cannot be iterated then gets the unsupported operand error instead
    // of failing later in setOf.
    bool const iterableOther = [&] {
        Word const other = isSetLikeView(left) ? right : left;
        Type const* t = typeOfWord(other);
        return t == &listType || t == &tupleType || t == &strType || isTable(other) || t->slots.iterate != nullptr ||
               t == &rangeType;
    }();
    if (!setOp || !iterableOther)
        return raiseUnsupportedOperands(rt, op, inPlace, left, right);
    // Building the left set allocates and may run Python code before the right operand is first
    // read.
    RootedWord keepRight(rt.heap(), right);
    // Both operands are copied into sets before anything is combined. Membership is then a hash
    // lookup on either side, and an item that cannot be hashed raises TypeError whichever operand
    // it comes from.
    RootedWord result(rt.heap(), setOf(rt, left));
    if (result.get().isEmpty()) return Word();
    RootedWord other(rt.heap(), setOf(rt, keepRight.get()));
    if (other.get().isEmpty()) return Word();
    // The result needs a third table: adding to a table while tableNext walks it could rebuild its
    // entries and shift the positions.
    Table* made = newTable(rt.heap(), &setType);
    if (made == nullptr) return rt.raiseNoMemory();
    RootedWord out(rt.heap(), Word::object(&made->header));
    // Walks `from`, keeping each item whose presence in `in` equals `keep`.
    auto add = [&](Word from, Word in, bool keepPresent) -> bool {
        std::uint64_t position = 0;
        Word key;
        Word value;
        while (tableNext(asTable(from), position, key, value)) {
            RootedWord k(rt.heap(), key);
            // An empty `in` stands for no filter: every item counts as present, which is what Or
            // needs.
            int present = in.isEmpty() ? 1 : hasKey(rt, in, key);
            if (present < 0) return false;
            if ((present == 1) != keepPresent) continue;
            TableOutcome const o = tableSet(rt.heap(), rt.budget(), out.get(), k.get(), Word::none());
            if (o != TableOutcome::Ok) {
                raiseTableOutcome(rt, o, k.get());
                return false;
            }
        }
        return true;
    };
    bool ok = true;
    // With left 1, 2, 3 and right 2, 3, 4: Or gives 1, 2, 3, 4; And gives 2, 3; Subtract gives 1;
    // Xor, the one operator left for the default, gives 1 and then 4. Items of the left operand
    // come first in the result.
    switch (op) {
    case BinaryOp::Or: ok = add(result.get(), Word(), true) && add(other.get(), Word(), true); break;
    case BinaryOp::And: ok = add(result.get(), other.get(), true); break;
    case BinaryOp::Subtract: ok = add(result.get(), other.get(), false); break;
    default: ok = add(result.get(), other.get(), false) && add(other.get(), result.get(), false); break;
    }
    // When a step failed its exception is already pending, so the empty word is enough.
    return ok ? out.get() : Word();
}

// The word must be a table or a dict view; whatever is not a table is read as a view.
std::int64_t sizeOf(Word w) noexcept {
    return static_cast<std::int64_t>(isTable(w) ? asTable(w)->used : asTable(asView(w)->dict)->used);
}

// 1 when every item of `inner` is in `outer`, 0 when not, -1 raised.
int allIn(Runtime& rt, Word inner, Word outer) {
    RootedWord keepOuter(rt.heap(), outer);
    RootedWord iterator(rt.heap(), getIterator(rt, inner));
    if (iterator.get().isEmpty()) return -1;
    for (;;) {
        Word item = nextItem(rt, iterator.get());
        if (item.isEmpty()) return -1;
        // Reaching the end means no item was missing, so an empty `inner` counts as included in
        // anything.
        if (item.isUnbound()) return 1;
        int const found = containsValue(rt, keepOuter.get(), item);
        // The first missing item or the first error settles the answer and ends the walk.
        if (found != 1) return found;
    }
}

// Keys and items views compare with sets and with each other as sets do.
Word viewCompare(Runtime& rt, CompareOp op, Word left, Word right) {
    bool const setLike = isSetLikeView(right) || (isTable(right) && isSetKind(right.asObject()->type));
    // Outside the set-like cases, equality only asks whether both words are the same. For the same
    // view under !=, the expression is true == false, hence False. Ordering operators raise
    // TypeError.
    if (!setLike || left.asObject()->type == &dictValuesType) {
        if (op == CompareOp::Equal || op == CompareOp::NotEqual)
            return Word::boolean((left == right) == (op == CompareOp::Equal));
        // Indexed by the numeric value of CompareOp, so the symbols must stay in the order of its
        // enumerators.
        static constexpr char const* kSymbols[] = {"<", "<=", "==", "!=", ">", ">="};
        return rt.raiseFormat(&typeErrorType, "'{}' not supported between instances of '{}' and '{}'",
                              kSymbols[static_cast<int>(op)], typeName(left), typeName(right));
    }
    std::int64_t const a = sizeOf(left);
    std::int64_t const b = sizeOf(right);
    auto const [leftInRight, sizeAllows] =
        setInclusion(op, static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b));
    int included = 0;
    // When the sizes already rule the relation out, no item is looked at and `included` stays 0,
    // which makes == False and != True.
    if (sizeAllows) {
        included = leftInRight ? allIn(rt, left, right) : allIn(rt, right, left);
        if (included < 0) return Word();
    }
    // For != the result is turned round: full inclusion gives true != true, hence False. For the
    // other operators the right-hand side is false and inclusion is the answer itself.
    return Word::boolean((included == 1) != (op == CompareOp::NotEqual));
}

// Keyword arguments are refused first, so the count checked next is of positional arguments alone.
// Adding an item already in the set changes nothing and still returns None.
Word setAddMethod(Runtime& rt, Word self, std::span<Word const> args, Word names) {
    if (!names.isEmpty() && asTuple(names)->length != 0)
        return rt.raise(&typeErrorType, "set.add() takes no keyword arguments");
    if (args.size() != 1)
        return rt.raiseFormat(&typeErrorType, "set.add() takes exactly one argument ({} given)", args.size());
    TableOutcome const o = tableSet(rt.heap(), rt.budget(), self, args[0], Word::none());
    if (o != TableOutcome::Ok) return raiseTableOutcome(rt, o, args[0]);
    return Word::none();
}

// A constant with static storage, so the pointer findSetMethod gives out stays valid and belongs
// to nobody.
NativeFunction const setAddFunction{{&nativeFunctionType}, "add", setAddMethod};

}  // namespace

NativeFunction const* findSetMethod(std::string_view name) noexcept {
    return name == "add" ? &setAddFunction : nullptr;
}

// Keys and items views share the same functions, which tell them apart by the address of the type.
// The name given here is also what repr prints.
Type const dictKeysType{{&typeType}, "dict_keys", 0, nullptr, traceView,
                        {.repr = viewRepr, .length = viewLength, .binary = viewBinary, .compare = viewCompare,
                         .contains = viewContains, .iterate = iterateView}};
// Has no binary slot, since values do not act as a set; its compare slot leads to the identity
// comparison in viewCompare.
Type const dictValuesType{{&typeType}, "dict_values", 0, nullptr, traceView,
                          {.repr = viewRepr, .length = viewLength, .compare = viewCompare, .contains = viewContains,
                           .iterate = iterateView}};
Type const dictItemsType{{&typeType}, "dict_items", 0, nullptr, traceView,
                         {.repr = viewRepr, .length = viewLength, .binary = viewBinary, .compare = viewCompare,
                          .contains = viewContains, .iterate = iterateView}};
// The iterator types differ only in name: their address tells iteratorNext what to give and in
// which direction to walk. Each returns itself when iterated, so a loop can go on with one partly
// used.
Type const dictKeyIteratorType{{&typeType}, "dict_keyiterator", 0, nullptr, traceIterator,
                               {.iterate = iterateSelf, .next = iteratorNext}};
Type const dictValueIteratorType{{&typeType}, "dict_valueiterator", 0, nullptr, traceIterator,
                                 {.iterate = iterateSelf, .next = iteratorNext}};
Type const dictItemIteratorType{{&typeType}, "dict_itemiterator", 0, nullptr, traceIterator,
                                {.iterate = iterateSelf, .next = iteratorNext}};
// Iterators of the reverse types must start with their position at the end of the entries; at 0
// they would be exhausted on the first step.
Type const dictReverseKeyIteratorType{{&typeType}, "dict_reversekeyiterator", 0, nullptr, traceIterator,
                                      {.iterate = iterateSelf, .next = iteratorNext}};
Type const dictReverseValueIteratorType{{&typeType}, "dict_reversevalueiterator", 0, nullptr, traceIterator,
                                        {.iterate = iterateSelf, .next = iteratorNext}};
Type const dictReverseItemIteratorType{{&typeType}, "dict_reverseitemiterator", 0, nullptr, traceIterator,
                                       {.iterate = iterateSelf, .next = iteratorNext}};
// Named in neither kindOf nor isReverse, so it walks forward and gives keys, which for a set are
// its items. The wording of the size error comes from the table's type instead.
Type const setIteratorType{{&typeType}, "set_iterator", 0, nullptr, traceIterator,
                           {.iterate = iterateSelf, .next = iteratorNext}};

Word makeDictView(Runtime& rt, Word dict, std::span<Word const> arguments, ViewKind kind) {
    // Indexed by the numeric value of ViewKind, so the names must follow the order of its
    // enumerators.
    static constexpr char const* kNames[] = {"keys", "values", "items"};
    if (!arguments.empty())
        return rt.raiseFormat(&typeErrorType, "dict.{}() takes no arguments ({} given)",
                              kNames[static_cast<int>(kind)], arguments.size());
    Type const* type = kind == ViewKind::Keys ? &dictKeysType : kind == ViewKind::Values ? &dictValuesType
                                                                                           : &dictItemsType;
    RootedWord keep(rt.heap(), dict);
    auto* view = rt.heap().make<DictView>(type);
    if (view == nullptr) return rt.raiseNoMemory();
    view->dict = keep.get();
    return Word::object(&view->header);
}

// Takes a dict or one of its views; the dict itself is reversed by its keys.
Word reversedDict(Runtime& rt, Word dictOrView) {
    Type const* type = dictOrView.asObject()->type;
    Word const dict = isTable(dictOrView) ? dictOrView : asView(dictOrView)->dict;
    ViewKind const kind = kindOf(type);
    Type const* iteratorType = kind == ViewKind::Values  ? &dictReverseValueIteratorType
                               : kind == ViewKind::Items ? &dictReverseItemIteratorType
                                                         : &dictReverseKeyIteratorType;
    Word it = makeIterator(rt, dict, iteratorType);
    // Starts one past the last entry, holes included. With entries a, hole, c, `filled` is 3 while
    // `used` is 2, and starting from 2 would miss c.
    if (!it.isEmpty()) as<TableIterator>(it.asObject())->position = asTable(dict)->filled;
    return it;
}

bool isDictView(Word w) noexcept {
    if (!w.isObject()) return false;
    Type const* type = w.asObject()->type;
    return type == &dictKeysType || type == &dictValuesType || type == &dictItemsType;
}

namespace {

// Puts every pair the iterable gives into the dict.
bool addPairs(Runtime& rt, Word dict, Word iterable) {
    // Entries stored before a failure stay in the dict; constructTable then drops the whole dict,
    // so its callers do not see a half-filled one.
    RootedWord target(rt.heap(), dict);
    RootedWord iterator(rt.heap(), getIterator(rt, iterable));
    if (iterator.get().isEmpty()) return false;
    // The index is there for the error messages, which count elements from 0.
    for (std::uint64_t index = 0;; ++index) {
        Word element = nextItem(rt, iterator.get());
        if (element.isEmpty()) return false;
        if (element.isUnbound()) return true;
        RootedWord pair(rt.heap(), element);
        if (!isTuple(element) && !isList(element)) {
            Type const* t = typeOfWord(element);
            // A str counts as iterable, so "ab" becomes the list 'a', 'b' and stores 'b' under
            // 'a', while "abc" passes here and fails the length check below with length 3.
            bool const iterable = t == &strType || isTable(element) || t->slots.iterate != nullptr ||
                                  t == &rangeType || isGenerator(element);
            if (!iterable) {
                rt.raiseFormat(&typeErrorType, "cannot convert dictionary update sequence element #{} to a sequence",
                               index);
                return false;
            }
            // Any other iterable: its items, in order, as a list.
            List* items = newList(rt.heap(), 0);
            if (items == nullptr) return rt.raiseNoMemory(), false;
            RootedWord list(rt.heap(), Word::object(&items->header));
            RootedWord inner(rt.heap(), getIterator(rt, element));
            if (inner.get().isEmpty()) return false;
            for (;;) {
                Word item = nextItem(rt, inner.get());
                if (item.isEmpty()) return false;
                if (item.isUnbound()) break;
                if (!listAppend(rt.heap(), list.get(), item)) return rt.raiseNoMemory(), false;
            }
            // The list's own root ends with this block, so `pair` has to take it over for the
            // steps below.
            pair.set(list.get());
        }
        Word const p = pair.get();
        std::uint64_t const length = isTuple(p) ? asTuple(p)->length : asList(p)->length;
        if (length != 2) {
            rt.raiseFormat(&valueErrorType, "dictionary update sequence element #{} has length {}; 2 is required",
                           index, length);
            return false;
        }
        Word const* items = isTuple(p) ? asTuple(p)->items() : asList(p)->items();
        // A repeated key takes the later value but keeps its first place: ('a', 1), ('b', 2),
        // ('a', 3) gives {'a': 3, 'b': 2}.
        TableOutcome const o = tableSet(rt.heap(), rt.budget(), target.get(), items[0], items[1]);
        if (o != TableOutcome::Ok) return raiseTableOutcome(rt, o, items[0]), false;
    }
}

// Puts in every key keys() gives, with the value the mapping has for it.
bool addMapping(Runtime& rt, Word dict, Word mapping, Word keysMethod) {
    RootedWord target(rt.heap(), dict);
    RootedWord source(rt.heap(), mapping);
    // Calls keys() once and walks what it returned; the mapping is then asked for each value
    // separately.
    RootedWord keys(rt.heap(), rt.call(keysMethod, {}));
    if (keys.get().isEmpty()) return false;
    RootedWord iterator(rt.heap(), getIterator(rt, keys.get()));
    if (iterator.get().isEmpty()) return false;
    for (;;) {
        Word const key = nextItem(rt, iterator.get());
        if (key.isEmpty()) return false;
        if (key.isUnbound()) return true;
        RootedWord keepKey(rt.heap(), key);
        // Goes through the mapping's own subscript, so a class that defines __getitem__ decides
        // the value, and an error it raises ends the construction.
        RootedWord value(rt.heap(), getItem(rt, source.get(), keepKey.get()));
        if (value.get().isEmpty()) return false;
        TableOutcome const o = tableSet(rt.heap(), rt.budget(), target.get(), keepKey.get(), value.get());
        if (o != TableOutcome::Ok) return raiseTableOutcome(rt, o, keepKey.get()), false;
    }
}

}  // namespace

Word constructTable(Runtime& rt, Type const* type, std::span<Word const> args, Word names) {
    // Keyword values stand at the end of `args`, with their names in `names`. For dict(p, a=1,
    // b=2) there are 3 args and 2 names, so 1 is positional and the value of a is args[1]. `names`
    // must not be longer than `args`, since the subtraction is unsigned.
    std::size_t const keywords = names.isEmpty() ? 0 : asTuple(names)->length;
    std::size_t const positional = args.size() - keywords;
    bool const isDict = isDictKind(type);
    if (!isDict && keywords > 0) return rt.raiseFormat(&typeErrorType, "{}() takes no keyword arguments", type->name);
    if (positional > 1)
        return rt.raiseFormat(&typeErrorType, "{} expected at most 1 argument, got {}", type->name, positional);
    RootedWord namesWord(rt.heap(), names);
    // The empty word marks a missing argument, which is different from passing None: None goes on
    // to be iterated and fails there.
    RootedWord source(rt.heap(), positional == 1 ? args[0] : Word());
    if (!isDict) {
        if (source.get().isEmpty()) {
            Table* made = newTable(rt.heap(), type);
            return made == nullptr ? rt.raiseNoMemory() : Word::object(&made->header);
        }
        // A frozenset is filled through the same path, before anyone else holds it.
        return setOf(rt, source.get(), type);
    }
    Table* made = newTable(rt.heap(), type);
    if (made == nullptr) return rt.raiseNoMemory();
    RootedWord dict(rt.heap(), Word::object(&made->header));
    if (!source.get().isEmpty()) {
        // A dict, or an instance of a subclass that keeps dict's iteration,
        // gives its entries as they are stored; any other object with keys()
        // is read as a mapping; anything else must give pairs.
        RootedWord from(rt.heap(), source.get());
        if (isHeapClass(typeOfWord(from.get())) && isDictKind(typeOfWord(builtinBase(from.get())))) {
            Word const iterKey = rt.internString("__iter__");
            if (iterKey.isEmpty()) return Word();
            Word const ownIter = classLookup(rt, typeOfWord(from.get()), iterKey);
            // An empty result from the lookup can mean either not found or an error, and only the
            // pending exception tells them apart.
            if (rt.hasPending()) return Word();
            // Without an __iter__ of its own, the instance is replaced by the dict inside it and
            // copied directly below; with one, it is read through keys() and its own subscript.
            if (ownIter.isEmpty()) from.set(builtinBase(from.get()));
        }
        if (isTable(from.get()) && isDictKind(from.get().asObject()->type)) {
            std::uint64_t position = 0;
            Word key;
            Word value;
            while (tableNext(asTable(from.get()), position, key, value)) {
                TableOutcome const o = tableSet(rt.heap(), rt.budget(), dict.get(), key, value);
                if (o != TableOutcome::Ok) return raiseTableOutcome(rt, o, key);
            }
        } else if (!isHeapClass(typeOfWord(from.get())) && typeOfWord(from.get()) != &moduleType) {
            // No other built-in kind has keys().
            if (!addPairs(rt, dict.get(), from.get())) return Word();
        } else {
            Word const keysName = rt.internString("keys");
            if (keysName.isEmpty()) return Word();
            RootedWord keys(rt.heap(), getAttribute(rt, from.get(), keysName));
            if (keys.get().isEmpty()) {
                // Only a missing attribute means the object has no keys(); any other error raised
                // while getting it goes to the caller.
                if (!isInstance(rt.pending(), &attributeErrorType)) return Word();
                // The AttributeError has served its purpose and must be cleared before the object
                // is iterated for pairs, or it would still be pending during that work and after
                // success.
                rt.clearPending();
                if (!addPairs(rt, dict.get(), from.get())) return Word();
            } else if (!addMapping(rt, dict.get(), from.get(), keys.get())) {
                return Word();
            }
        }
    }
    // Keywords go in after the source, so they win over it: dict({'a': 1}, a=2) gives {'a': 2},
    // with a keeping its place.
    for (std::size_t i = 0; i < keywords; ++i) {
        Word const key = asTuple(namesWord.get())->items()[i];
        TableOutcome const o = tableSet(rt.heap(), rt.budget(), dict.get(), key, args[positional + i]);
        if (o != TableOutcome::Ok) return raiseTableOutcome(rt, o, key);
    }
    return dict.get();
}

// Plain iteration over a table: a dict gives its keys and a set its items, both in insertion
// order.
Word tableIterator(Runtime& rt, Word table) {
    return makeIterator(rt, table, isSetKind(table.asObject()->type) ? &setIteratorType : &dictKeyIteratorType);
}

}  // namespace vastrel::script::py
