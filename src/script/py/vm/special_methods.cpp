// Special-method dispatch for instances of classes defined in Python, and
// the builtins that work with classes and attributes.
#include "script/py/vm/special_methods.h"

#include "script/py/vm/builtin_bases.h"
#include "script/py/objects/bytearray_object.h"
#include "script/py/vm/class_object.h"
#include "script/py/vm/descriptors.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/hash.h"
#include "script/py/objects/identity.h"
#include "script/py/vm/index_conversion.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/vm/lookup_cache.h"
#include "script/py/objects/number_ops.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/vm/tracer.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <fmt/format.h>

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;

// The single NotImplemented instance, holding nothing but a header. Operator methods hand it back
// to mean "try the other side", which is different from an empty Word, the sign that an exception
// is pending.
Object const notImplementedObject{&notImplementedType};

// `name` must be a string literal (its address keys the name cache).
Word lookup(Runtime& rt, Type const* type, std::string_view name) {
    // Types that are not heap classes yield an empty Word without an exception. The same empty
    // Word comes back when interning the name or the class lookup raises, so a caller has to ask
    // rt.hasPending() before it treats empty as "not defined" and moves on to a fallback.
    if (!isHeapClass(type)) return Word();
    Word key = specialName(rt, name);
    if (key.isEmpty()) return Word();
    return classLookup(rt, type, key);
}

// Calls a special method found on the class of `self`; plain functions are
// called without making a bound method.
Word callSpecial(Runtime& rt, Word method, Word self, Args rest) {
    // A plain function gets self placed in front of the arguments on the stack, which saves
    // allocating a bound method. The array has room for self and three arguments; the span passed
    // on covers rest.size() + 1 words, so one argument gives a call with two.
    if (isFunction(method)) {
        std::array<Word, 4> all{};
        all[0] = self;
        for (std::size_t i = 0; i < rest.size() && i < 3; ++i) all[i + 1] = rest[i];
        return rt.call(method, std::span<Word const>(all.data(), rest.size() + 1));
    }
    // Anything other than a plain function goes through descriptor binding with the class as
    // owner, so the descriptor decides whether self is passed. Only rest is handed over here,
    // because the bound result already carries whatever it needs.
    Word bound = bindAttribute(rt, method, self, typeWord(typeOfWord(self)));
    if (bound.isEmpty()) return bound;
    return rt.call(bound, rest);
}

// The span points at the by-value parameter, which lives until the call returns, so no array is
// needed for the common one-argument case.
Word callSpecial1(Runtime& rt, Word method, Word self, Word argument) {
    return callSpecial(rt, method, self, std::span<Word const>(&argument, 1));
}

// The three method names of one binary operator: the left operand's, the right operand's with the
// sides swapped, and the one for augmented assignment. They are literals, as lookup requires.
struct BinaryNames {
    std::string_view forward;
    std::string_view reflected;
    std::string_view inPlace;
};
// Indexed directly by the numeric value of BinaryOp in instanceBinary, so the rows must stay in
// the order of that enum. A row moved or inserted on one side only would silently dispatch an
// operator to another one's methods.
constexpr std::array<BinaryNames, 13> kBinaryNames{{
    {"__add__", "__radd__", "__iadd__"},
    {"__sub__", "__rsub__", "__isub__"},
    {"__mul__", "__rmul__", "__imul__"},
    {"__matmul__", "__rmatmul__", "__imatmul__"},
    {"__truediv__", "__rtruediv__", "__itruediv__"},
    {"__floordiv__", "__rfloordiv__", "__ifloordiv__"},
    {"__mod__", "__rmod__", "__imod__"},
    {"__pow__", "__rpow__", "__ipow__"},
    {"__lshift__", "__rlshift__", "__ilshift__"},
    {"__rshift__", "__rrshift__", "__irshift__"},
    {"__and__", "__rand__", "__iand__"},
    {"__xor__", "__rxor__", "__ixor__"},
    {"__or__", "__ror__", "__ior__"},
}};

// For one comparison, the method name, the symbol for error messages and the operator to ask of
// the other operand when the sides are swapped.
struct CompareNames {
    std::string_view name;
    std::string_view symbol;
    CompareOp reflected;
};
// Swapping the operands mirrors the ordering but does not negate it: a < b becomes b > a, not b >=
// a. Equal and NotEqual are their own mirror images.
CompareNames compareNames(CompareOp op) noexcept {
    switch (op) {
    case CompareOp::Less: return {"__lt__", "<", CompareOp::Greater};
    case CompareOp::LessEqual: return {"__le__", "<=", CompareOp::GreaterEqual};
    case CompareOp::Equal: return {"__eq__", "==", CompareOp::Equal};
    case CompareOp::NotEqual: return {"__ne__", "!=", CompareOp::NotEqual};
    case CompareOp::Greater: return {"__gt__", ">", CompareOp::Less};
    case CompareOp::GreaterEqual: return {"__ge__", ">=", CompareOp::LessEqual};
    }
    return {};
}

// One side's rich comparison: its method, or for != the inverse of its
// __eq__; NotImplemented when the class offers neither.
Word compareSide(Runtime& rt, CompareOp op, Word self, Word other) {
    Type const* type = typeOfWord(self);
    // A built-in operand has no Python-level method to call, so it declines here. Its own
    // comparison is reached later, through the objects inside, in instanceCompare.
    if (!isHeapClass(type)) return notImplemented();
    RootedWord keepSelf(rt.heap(), self);
    RootedWord keepOther(rt.heap(), other);
    Word method = lookup(rt, type, compareNames(op).name);
    if (!method.isEmpty()) return callSpecial1(rt, method, keepSelf.get(), keepOther.get());
    // Only != has a second chance through __eq__. An ordering such as <= is not derived from other
    // methods, so a class that lacks __le__ declines it.
    if (rt.hasPending() || op != CompareOp::NotEqual) return rt.hasPending() ? Word() : notImplemented();
    method = lookup(rt, type, "__eq__");
    if (method.isEmpty()) return rt.hasPending() ? Word() : notImplemented();
    Word result = callSpecial1(rt, method, keepSelf.get(), keepOther.get());
    // NotImplemented from __eq__ is passed on as it stands. Inverting it like an ordinary result
    // would turn "don't know" into a definite answer and keep the other operand from being asked.
    if (result.isEmpty() || isNotImplemented(result)) return result;
    // __eq__ may return any object, so the inverse is taken of its truth value, and taking that
    // can raise as well. For example, an __eq__ that returns 0 makes != yield True.
    int const t = truth(rt, result);
    if (t < 0) return Word();
    return Word::boolean(t == 0);
}

std::string_view unaryName(UnaryOp op) noexcept {
    return op == UnaryOp::Negative ? "__neg__" : op == UnaryOp::Positive ? "__pos__" : "__invert__";
}

Word instanceUnary(Runtime& rt, UnaryOp op, Word operand) {
    RootedWord keep(rt.heap(), operand);
    Word method = lookup(rt, typeOfWord(operand), unaryName(op));
    if (method.isEmpty()) {
        if (rt.hasPending()) return Word();
        // Without a method of its own, a subclass of a built-in applies the operator to the value
        // inside, so the result comes from the built-in operation and is not wrapped in the
        // subclass again.
        if (Word inside = builtinBase(keep.get()); !inside.isEmpty()) return unaryOperation(rt, op, inside);
        std::string_view const symbol = op == UnaryOp::Negative ? "-" : op == UnaryOp::Positive ? "+" : "~";
        return rt.raiseFormat(&typeErrorType, "bad operand type for unary {}: '{}'", symbol, typeName(keep.get()));
    }
    return callSpecial(rt, method, keep.get(), {});
}

// Returns the length, or -1 with an exception pending. The value -1 can't be mistaken for a
// length, because a negative result of __len__ is turned into a ValueError below.
std::int64_t instanceLength(Runtime& rt, Word self) {
    RootedWord keep(rt.heap(), self);
    Word method = lookup(rt, typeOfWord(self), "__len__");
    if (method.isEmpty()) {
        if (rt.hasPending()) return -1;
        if (Word inside = builtinBase(keep.get()); !inside.isEmpty()) return lengthOf(rt, inside);
        rt.raiseFormat(&typeErrorType, "object of type '{}' has no len()", typeName(self));
        return -1;
    }
    Word result = callSpecial(rt, method, keep.get(), {});
    if (result.isEmpty()) return -1;
    // Bools are tested apart from small integers, so a __len__ that returns True gives length 1
    // and False gives 0.
    if (result.isBool()) return result == Word::trueWord() ? 1 : 0;
    if (!result.isSmallInt()) {
        rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(result));
        return -1;
    }
    if (result.smallIntValue() < 0) {
        rt.raise(&valueErrorType, "__len__() should return >= 0");
        return -1;
    }
    return result.smallIntValue();
}

// Returns 1, 0, or -1 when raised. The order is __bool__, then __len__, then the built-in value
// inside; an object with none of them is true.
int instanceTruth(Runtime& rt, Word self) {
    RootedWord keep(rt.heap(), self);
    Word method = lookup(rt, typeOfWord(self), "__bool__");
    if (!method.isEmpty()) {
        Word result = callSpecial(rt, method, keep.get(), {});
        if (result.isEmpty()) return -1;
        // Unlike __len__, where a bool is taken as a number, __bool__ must return a real bool:
        // returning 1 is a TypeError.
        if (!result.isBool()) {
            rt.raiseFormat(&typeErrorType, "__bool__ should return bool, returned {}", typeName(result));
            return -1;
        }
        return result == Word::trueWord() ? 1 : 0;
    }
    if (rt.hasPending()) return -1;
    method = lookup(rt, typeOfWord(self), "__len__");
    if (method.isEmpty()) {
        if (rt.hasPending()) return -1;
        Word const inside = builtinBase(keep.get());
        return inside.isEmpty() ? 1 : truth(rt, inside);
    }
    // instanceLength repeats the lookup but brings its checks on the result along, so a negative
    // or non-integer __len__ raises in a truth test just as it does for len().
    std::int64_t const n = instanceLength(rt, keep.get());
    return n < 0 ? -1 : n != 0 ? 1 : 0;
}

// The empty Word means a raised exception. The lookup is on the class, so a __call__ stored on the
// instance itself has no effect.
Word instanceCall(Runtime& rt, Word self, Args arguments, Word keywordNames) {
    RootedWord keep(rt.heap(), self);
    RootedWord keepNames(rt.heap(), keywordNames);
    Word method = lookup(rt, typeOfWord(self), "__call__");
    if (method.isEmpty())
        return rt.hasPending() ? Word() : rt.raiseFormat(&typeErrorType, "'{}' object is not callable", typeName(self));
    if (isFunction(method)) {
        // A call can have any number of arguments, so self is put in front of them in a vector and
        // not in callSpecial's small array. The keyword names go along unchanged, which
        // callSpecial has no way to pass.
        std::vector<Word> all;
        all.reserve(arguments.size() + 1);
        all.push_back(keep.get());
        all.insert(all.end(), arguments.begin(), arguments.end());
        return rt.call(method, all, keepNames.get());
    }
    Word bound = bindAttribute(rt, method, keep.get(), typeWord(typeOfWord(keep.get())));
    if (bound.isEmpty()) return bound;
    return rt.call(bound, arguments, keepNames.get());
}

Word instanceGetItem(Runtime& rt, Word self, Word key) {
    RootedWord keep(rt.heap(), self);
    RootedWord keepKey(rt.heap(), key);
    Word method = lookup(rt, typeOfWord(self), "__getitem__");
    if (method.isEmpty()) {
        if (rt.hasPending()) return Word();
        Word const inside = builtinBase(keep.get());
        // __missing__ matters only when the value inside is a dict kind and the class does not
        // define __getitem__ itself. A class that overrides __getitem__ has already left this
        // branch, so its method decides about absent keys.
        if (!inside.isEmpty() && isTable(inside) && isDictKind(inside.asObject()->type)) {
            // dict's own lookup, with the class's __missing__ for absent keys.
            Word const missing = lookup(rt, typeOfWord(keep.get()), "__missing__");
            // The method is rooted before tableGet, since comparing keys may run Python code. The
            // value inside is fetched again from the rooted instance for the same reason.
            if (!missing.isEmpty()) {
                RootedWord keepMissing(rt.heap(), missing);
                Word value;
                switch (tableGet(rt.heap(), rt.budget(), builtinBase(keep.get()), keepKey.get(), value)) {
                case TableOutcome::Ok: return value;
                // __missing__ receives the instance, not the dict inside, so a method that stores
                // a default does so through the subclass. Its result is returned as the item, and
                // nothing is inserted here.
                case TableOutcome::Missing: return callSpecial1(rt, keepMissing.get(), keep.get(), keepKey.get());
                case TableOutcome::Raised: return Word();
                default: break;
                }
            } else if (rt.hasPending()) {
                return Word();
            }
        }
        // Reached for built-in bases that are not dicts, for dicts without __missing__, and for
        // table outcomes not handled above. The ordinary item access then supplies the value or
        // the error.
        if (!inside.isEmpty()) return getItem(rt, builtinBase(keep.get()), keepKey.get());
        return rt.raiseFormat(&typeErrorType, "'{}' object is not subscriptable", typeName(self));
    }
    return callSpecial1(rt, method, keep.get(), keepKey.get());
}

// An empty value means deletion, so one function serves both x[k] = v and del x[k]. Returns 0 on
// success and -1 when raised; what the Python method returns is ignored.
int instanceSetItem(Runtime& rt, Word self, Word key, Word value) {
    RootedWord keep(rt.heap(), self);
    RootedWord keepKey(rt.heap(), key);
    RootedWord keepValue(rt.heap(), value);
    bool const removing = value.isEmpty();
    Word method = lookup(rt, typeOfWord(self), removing ? "__delitem__" : "__setitem__");
    if (method.isEmpty()) {
        if (rt.hasPending()) return -1;
        if (Word inside = builtinBase(keep.get()); !inside.isEmpty())
            return setItem(rt, inside, keepKey.get(), keepValue.get()) ? 0 : -1;
        if (removing)
            rt.raiseFormat(&typeErrorType, "'{}' object doesn't support item deletion", typeName(self));
        else
            rt.raiseFormat(&typeErrorType, "'{}' object does not support item assignment", typeName(self));
        return -1;
    }
    std::array<Word, 2> const args{keepKey.get(), keepValue.get()};
    // The span is cut to one word for deletion, so __delitem__ gets the key alone and the empty
    // value never reaches Python code.
    Word result = callSpecial(rt, method, keep.get(), std::span<Word const>(args.data(), removing ? 1 : 2));
    return result.isEmpty() ? -1 : 0;
}

// The iterator of an object with __getitem__ and no __iter__: items 0, 1,
// 2... until IndexError or StopIteration.
struct IndexIterator {
    Object header;
    Word sequence;  // None once exhausted
    std::int64_t next;
};

// The sequence is the only reference the iterator holds besides its header. Without this visit the
// collector would not learn that the iterator still uses it.
void traceIndexIterator(Object const* self, Tracer& tracer) { tracer.visit(as<IndexIterator>(self)->sequence); }

// Three outcomes: an item, the unbound Word when the iteration is over, or an empty Word when an
// exception is pending. The end of iteration is therefore no exception at this level.
Word indexIteratorNext(Runtime& rt, Word self) {
    RootedWord keep(rt.heap(), self);
    auto* it = as<IndexIterator>(self.asObject());
    if (it->sequence.isNone()) return Word::unbound();
    Word item = getItem(rt, it->sequence, Word::smallInt(it->next));
    // The iterator is taken again from its root, because getItem may have run Python code and
    // allocated in the meantime.
    it = as<IndexIterator>(keep.get().asObject());
    if (item.isEmpty()) {
        if (!isInstance(rt.pending(), &indexErrorType) && !isInstance(rt.pending(), &stopIterationType)) return item;
        rt.clearPending();
        // Dropping the sequence makes exhaustion final: later calls return at once, even if the
        // sequence has grown since. It also lets go of the reference.
        it->sequence = Word::none();
        return Word::unbound();
    }
    // The index moves on only after a successful fetch. After an error other than IndexError or
    // StopIteration, the next call asks for the same index again.
    ++it->next;
    return item;
}

// Only a trace function and the next slot are filled in; IndexIterator objects are made by
// instanceIterate.
Type const indexIteratorType{{&typeType}, "iterator", 0, nullptr, traceIndexIterator,
                             {.next = indexIteratorNext}};

Word instanceIterate(Runtime& rt, Word self) {
    RootedWord keep(rt.heap(), self);
    Word method = lookup(rt, typeOfWord(self), "__iter__");
    // The built-in value inside comes before the __getitem__ protocol. A list subclass that
    // overrides only __getitem__ is thus iterated as the list itself, without calling the
    // override.
    if (method.isEmpty() && !rt.hasPending())
        if (Word inside = builtinBase(keep.get()); !inside.isEmpty()) return getIterator(rt, inside);
    if (method.isEmpty() && !rt.hasPending() && !lookup(rt, typeOfWord(self), "__getitem__").isEmpty()) {
        auto* it = rt.heap().make<IndexIterator>(&indexIteratorType);
        if (it == nullptr) return rt.raiseNoMemory();
        it->sequence = keep.get();
        it->next = 0;
        return Word::object(&it->header);
    }
    if (method.isEmpty())
        return rt.hasPending() ? Word() : rt.raiseFormat(&typeErrorType, "'{}' object is not iterable", typeName(self));
    Word result = callSpecial(rt, method, keep.get(), {});
    if (result.isEmpty()) return result;
    Type const* type = typeOfWord(result);
    // The sequence, range and generator iterators are accepted by their type, whether or not it
    // has a next slot.
    bool const iterator = type->slots.next != nullptr || type == &sequenceIteratorType ||
                          type == &rangeIteratorType || type == &generatorType;
    // Instances of Python classes share a slot table whose next entry is set whether or not the
    // class defines __next__. The slot therefore proves nothing for them, and the method itself
    // has to be looked up.
    if (!iterator || (isHeapClass(type) && lookup(rt, type, "__next__").isEmpty()))
        return rt.hasPending() ? Word()
                               : rt.raiseFormat(&typeErrorType, "iter() returned non-iterator of type '{}'",
                                                typeName(result));
    return result;
}

Word instanceNext(Runtime& rt, Word self) {
    RootedWord keep(rt.heap(), self);
    Word method = lookup(rt, typeOfWord(self), "__next__");
    if (method.isEmpty())
        return rt.hasPending() ? Word()
                               : rt.raiseFormat(&typeErrorType, "'{}' object is not an iterator", typeName(self));
    Word result = callSpecial(rt, method, keep.get(), {});
    // Translates Python's end-of-iteration signal into the unbound Word used by native iterators.
    // Other exceptions stay pending behind the empty Word.
    if (result.isEmpty() && rt.hasPending() && isInstance(rt.pending(), &stopIterationType)) {
        rt.clearPending();
        return Word::unbound();
    }
    return result;
}

// Returns 1 when found, 0 when not, and -1 when raised. __contains__ is asked first, then the
// built-in value inside, and last the items are walked one by one.
int instanceContains(Runtime& rt, Word self, Word item) {
    RootedWord keep(rt.heap(), self);
    RootedWord keepItem(rt.heap(), item);
    Word method = lookup(rt, typeOfWord(self), "__contains__");
    if (!method.isEmpty()) {
        Word result = callSpecial1(rt, method, keep.get(), keepItem.get());
        if (result.isEmpty()) return -1;
        // __contains__ may return any object; the in operator yields its truth value, so a result
        // of 5 counts as found.
        return truth(rt, result);
    }
    if (rt.hasPending()) return -1;
    // The shortcut to the built-in's own search is taken only if the class has no __iter__. A
    // class that changes what iteration yields must have the membership test follow it.
    if (Word inside = builtinBase(keep.get()); !inside.isEmpty() && lookup(rt, typeOfWord(self), "__iter__").isEmpty())
        return containsValue(rt, inside, keepItem.get());
    if (lookup(rt, typeOfWord(self), "__iter__").isEmpty() && lookup(rt, typeOfWord(self), "__getitem__").isEmpty()) {
        if (!rt.hasPending())
            rt.raiseFormat(&typeErrorType, "argument of type '{}' is not iterable", typeName(self));
        return -1;
    }
    RootedWord iterator(rt.heap(), getIterator(rt, keep.get()));
    if (iterator.get().isEmpty()) return -1;
    for (;;) {
        Word next = nextItem(rt, iterator.get());
        if (next.isEmpty()) return -1;
        if (next == Word::unbound()) return 0;
        // The same word counts as a match before any __eq__ is called, so an object that is not
        // equal to itself is still found in a container that holds it.
        if (next == keepItem.get()) return 1;
        int const eq = equalValues(rt, next, keepItem.get());
        // Nonzero covers both a match (1) and a failed comparison (-1), so either ends the walk.
        // Only 0 goes on, and an endless iterator without a match never returns.
        if (eq != 0) return eq;
    }
}

// The hash of a built-in value for an instance's hash; -1 when raised.
std::int64_t hashOfInside(Runtime& rt, Word value) {
    RootedWord keep(rt.heap(), value);
    std::uint32_t h = 0;
    // Each failure outcome is turned into the pending exception that the -1 stands for. For Raised
    // nothing is added, because the exception is already there.
    switch (hashWord(rt.heap(), keep.get(), h)) {
    case HashOutcome::Ok: return h;
    case HashOutcome::Unhashable:
        rt.raiseFormat(&typeErrorType, "unhashable type: '{}'", typeName(keep.get()));
        return -1;
    case HashOutcome::TooDeep: rt.raiseRecursionError(); return -1;
    case HashOutcome::Raised: return -1;
    case HashOutcome::NoMemory: break;
    }
    rt.raiseNoMemory();
    return -1;
}

// Returns a hash that is never negative, so that -1 is free to mean a pending exception.
// builtinHash relies on this when it tests for h < 0.
std::int64_t instanceHash(Runtime& rt, Word self) {
    RootedWord keep(rt.heap(), self);
    Word method = lookup(rt, typeOfWord(self), "__hash__");
    // A class opts out of hashing by setting __hash__ to None, which the lookup finds as an
    // ordinary value. The type flag covers a class marked unhashable for which no __hash__ is
    // found.
    if (method.isNone() || (method.isEmpty() && typeOfWord(self)->has(type_flags::kUnhashable))) {
        rt.raiseFormat(&typeErrorType, "unhashable type: '{}'", typeName(self));
        return -1;
    }
    if (method.isEmpty()) {
        if (rt.hasPending()) return -1;
        // A subclass of a hashable built-in hashes as the value inside.
        if (Word inside = builtinBase(keep.get()); !inside.isEmpty()) return hashOfInside(rt, inside);
        std::uint64_t const id = identity(rt.heap(), keep.get());
        if (id == 0) return rt.raiseNoMemory(), -1;
        // The default hash comes from the object's identity, cut to 30 bits. Two objects can share
        // a hash this way; that costs a comparison but does not make them equal.
        return static_cast<std::int64_t>(id & 0x3FFFFFFFu);
    }
    Word result = callSpecial(rt, method, keep.get(), {});
    if (result.isEmpty()) return -1;
    // The result is cut to its low 30 bits (of its two's complement for a
    // negative one), not hashed as an integer.
    if (result.isBool()) return result == Word::trueWord() ? 1 : 0;
    // The cast to unsigned gives the two's complement before masking, so -1 becomes a word of all
    // ones and hashes to 0x3FFFFFFF, while 5 stays 5.
    if (result.isSmallInt()) return static_cast<std::int64_t>(static_cast<std::uint64_t>(result.smallIntValue()) & kHashMask);
    if (isBigInt(result)) {
        bignum::Big n;
        (void)readInteger(result, n);
        std::uint64_t low = 0;
        // The magnitude is stored in 16-bit digits, lowest first. Two digits give 32 bits, enough
        // for the 30 that are kept: digits 3 and 1 give 3 + 65536 = 65539.
        for (std::size_t i = 0; i < n.mag.size() && i < 2; ++i) low |= static_cast<std::uint64_t>(n.mag[i]) << (16 * i);
        // Negating in unsigned arithmetic yields the low bits of the two's complement, since
        // higher digits have no influence on them. This makes big integers follow the same rule as
        // small ones.
        if (n.negative) low = 0 - low;
        return static_cast<std::int64_t>(low & kHashMask);
    }
    rt.raise(&typeErrorType, "__hash__ method should return an integer");
    return -1;
}

// --- builtins ---

bool argumentCount(Runtime& rt, std::string_view name, Args args, Word names, std::size_t low, std::size_t high) {
    if (!names.isEmpty() && asTuple(names)->length > 0) {
        rt.raiseFormat(&typeErrorType, "{}() takes no keyword arguments", name);
        return false;
    }
    if (args.size() >= low && args.size() <= high) return true;
    if (low == high)
        rt.raiseFormat(&typeErrorType, "{} expected {} arguments, got {}", name, low, args.size());
    else if (args.size() < low)
        rt.raiseFormat(&typeErrorType, "{} expected at least {} arguments, got {}", name, low, args.size());
    else
        rt.raiseFormat(&typeErrorType, "{} expected at most {} arguments, got {}", name, high, args.size());
    return false;
}

// Tests the plain value of the name, so a str subclass is accepted where its plain value is a str.
// Callers then pass plainValue(name) on as well, to look the attribute up by the same string.
bool attributeName(Runtime& rt, Word name, std::string_view function) {
    if (isStr(plainValue(name))) return true;
    rt.raiseFormat(&typeErrorType, "{}(): attribute name must be string", function);
    return false;
}

Word builtinGetattr(Runtime& rt, Word, Args args, Word names) {
    if (!argumentCount(rt, "getattr", args, names, 2, 3) || !attributeName(rt, args[1], "getattr")) return Word();
    // An empty fallback means that no default was given, which differs from a default of None. It
    // is rooted because getAttribute can run Python code before it is needed.
    RootedWord fallback(rt.heap(), args.size() == 3 ? args[2] : Word());
    Word value = getAttribute(rt, args[0], plainValue(args[1]));
    // Only AttributeError selects the default. Another exception, say a ValueError from a
    // property, stays pending and reaches the caller.
    if (value.isEmpty() && !fallback.get().isEmpty() && isInstance(rt.pending(), &attributeErrorType)) {
        rt.clearPending();
        return fallback.get();
    }
    return value;
}

Word builtinHasattr(Runtime& rt, Word, Args args, Word names) {
    if (!argumentCount(rt, "hasattr", args, names, 2, 2) || !attributeName(rt, args[1], "hasattr")) return Word();
    Word value = getAttribute(rt, args[0], plainValue(args[1]));
    if (!value.isEmpty()) return Word::trueWord();
    // An exception other than AttributeError is passed on and does not count as "no such
    // attribute", so hasattr itself can raise.
    if (!isInstance(rt.pending(), &attributeErrorType)) return Word();
    rt.clearPending();
    return Word::falseWord();
}

Word builtinSetattr(Runtime& rt, Word, Args args, Word names) {
    if (!argumentCount(rt, "setattr", args, names, 3, 3) || !attributeName(rt, args[1], "setattr")) return Word();
    return setAttribute(rt, args[0], plainValue(args[1]), args[2]) ? Word::none() : Word();
}

Word builtinDelattr(Runtime& rt, Word, Args args, Word names) {
    if (!argumentCount(rt, "delattr", args, names, 2, 2) || !attributeName(rt, args[1], "delattr")) return Word();
    // An empty value asks setAttribute to delete, the same convention that instanceSetItem uses
    // for items.
    return setAttribute(rt, args[0], plainValue(args[1]), Word()) ? Word::none() : Word();
}

Word builtinCallable(Runtime& rt, Word, Args args, Word names) {
    if (!argumentCount(rt, "callable", args, names, 1, 1)) return Word();
    Type const* type = typeOfWord(args[0]);
    // These types are answered by identity, before any slot or method is looked at. A class object
    // is callable because calling it makes an instance.
    if (type == &functionType || type == &nativeFunctionType || type == &boundNativeType || type == &methodType ||
        type == &typeType || type == &staticMethodType)
        return Word::trueWord();
    // A Python class has a call slot in its shared table even if it defines no __call__, so the
    // slot can't answer the question and the method is looked up.
    if (isHeapClass(type)) {
        Word method = lookup(rt, type, "__call__");
        if (rt.hasPending()) return Word();
        return Word::boolean(!method.isEmpty());
    }
    return Word::boolean(type->slots.call != nullptr);
}

Word builtinHash(Runtime& rt, Word, Args args, Word names) {
    if (!argumentCount(rt, "hash", args, names, 1, 1)) return Word();
    Type const* type = typeOfWord(args[0]);
    // Python instances go straight to instanceHash, which returns the number and has already
    // raised on failure. Other values are hashed by hashWord, with its outcomes turned into
    // exceptions here.
    if (isHeapClass(type)) {
        std::int64_t const h = instanceHash(rt, args[0]);
        return h < 0 ? Word() : Word::smallInt(h);
    }
    std::uint32_t h = 0;
    RootedWord keep(rt.heap(), args[0]);
    switch (hashWord(rt.heap(), keep.get(), h)) {
    case HashOutcome::Ok: return Word::smallInt(h);
    case HashOutcome::Unhashable: return rt.raiseFormat(&typeErrorType, "unhashable type: '{}'", typeName(keep.get()));
    case HashOutcome::TooDeep: return rt.raiseRecursionError();
    case HashOutcome::Raised: return Word();
    case HashOutcome::NoMemory: break;
    }
    return rt.raiseNoMemory();
}

Word builtinId(Runtime& rt, Word, Args args, Word names) {
    if (!argumentCount(rt, "id", args, names, 1, 1)) return Word();
    std::uint64_t const id = identity(rt.heap(), args[0]);
    // Identity 0 is reserved for failure, so it is never returned to Python as an id.
    if (id == 0) return rt.raiseNoMemory();
    // Small integers, None, False and True have identities above the small
    // range: they come back as big integers, as id() never fails.
    if (id > static_cast<std::uint64_t>(Word::kSmallMax)) {
        Word const big = intFromMagnitude(rt.heap(), false, id);
        return big.isEmpty() ? rt.raiseNoMemory() : big;
    }
    return Word::smallInt(static_cast<std::int64_t>(id));
}

// Returns false when raised; the answer is in matches. Tuples are searched depth first and the
// search stops at the first match, so an invalid entry after a match goes unnoticed: (int, 5) is
// accepted for bool.
bool subclassMatches(Runtime& rt, Type const* type, Word info, bool& matches, int depth = 0) {
    if (isTypeObject(info)) {
        matches = isSubtype(type, asTypeObject(info));
        return true;
    }
    // The depth limit bounds the native recursion. A tuple nested 100 levels down is no longer
    // opened and ends in the TypeError below.
    if (isTuple(info) && depth < 100) {
        for (std::uint64_t i = 0; i < asTuple(info)->length; ++i) {
            if (!subclassMatches(rt, type, asTuple(info)->items()[i], matches, depth + 1)) return false;
            if (matches) return true;
        }
        // Set explicitly so that an empty tuple gives a definite "no" whatever matches held
        // before.
        matches = false;
        return true;
    }
    rt.raise(&typeErrorType, "issubclass() arg 2 must be a class, a tuple of classes, or a union");
    return false;
}

Word builtinIssubclass(Runtime& rt, Word, Args args, Word names) {
    if (!argumentCount(rt, "issubclass", args, names, 2, 2)) return Word();
    if (!isTypeObject(args[0])) return rt.raise(&typeErrorType, "issubclass() arg 1 must be a class");
    bool matches = false;
    if (!subclassMatches(rt, asTypeObject(args[0]), args[1], matches)) return Word();
    return Word::boolean(matches);
}

// Static objects that are not allocated on the heap. installClassBuiltins publishes pointers to
// them, so the table has to live as long as a runtime uses them.
NativeFunction const classBuiltins[] = {
    {{&nativeFunctionType}, "getattr", builtinGetattr},   {{&nativeFunctionType}, "hasattr", builtinHasattr},
    {{&nativeFunctionType}, "setattr", builtinSetattr},   {{&nativeFunctionType}, "delattr", builtinDelattr},
    {{&nativeFunctionType}, "callable", builtinCallable}, {{&nativeFunctionType}, "hash", builtinHash},
    {{&nativeFunctionType}, "issubclass", builtinIssubclass}, {{&nativeFunctionType}, "id", builtinId},
};

}  // namespace

Type const notImplementedType{
    {&typeType}, "NotImplementedType", 0, nullptr, nullptr, {.repr = [](Runtime& rt, Word) {
        return rt.internString("NotImplemented");
    }}};

// The cast only fits the pointer to Word::object, which takes a mutable one; the object behind it
// is const, so nothing may write to it through the Word.
Word notImplemented() noexcept { return Word::object(const_cast<Object*>(&notImplementedObject)); }

// The slot table for instances of Python classes. An entry is present whatever the class defines,
// so each function looks up the method and raises the TypeError itself if there is none. The null
// entries have no handler in this table.
TypeSlots const instanceSlots{
    .repr = nullptr,
    .str = nullptr,
    .hash = instanceHash,
    .truth = instanceTruth,
    .length = instanceLength,
    .unary = instanceUnary,
    .binary = instanceBinary,
    .compare = instanceCompare,
    .call = instanceCall,
    .getAttribute = nullptr,
    .setAttribute = nullptr,
    .getItem = instanceGetItem,
    .setItem = instanceSetItem,
    .contains = instanceContains,
    .iterate = instanceIterate,
    .next = instanceNext,
};

// Tries, in order, the in-place method, the reflected one if the right class is a subclass of the
// left, the forward one, the reflected one, and last the built-in values inside. Each step ends
// the search unless it returns NotImplemented; an empty result means raised and also ends it.
Word instanceBinary(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right) {
    RootedWord l(rt.heap(), left);
    RootedWord r(rt.heap(), right);
    BinaryNames const& names = kBinaryNames[static_cast<std::size_t>(op)];
    std::string_view const name = names.forward;
    std::string_view const reflectedName = names.reflected;
    if (inPlace) {
        Word method = lookup(rt, typeOfWord(left), names.inPlace);
        if (!method.isEmpty()) {
            Word result = callSpecial1(rt, method, l.get(), r.get());
            if (result.isEmpty() || !isNotImplemented(result)) return result;
        }
        // A failed lookup also gives an empty method, so this keeps its exception from being
        // overlooked by the steps that follow.
        if (rt.hasPending()) return Word();
    }
    Type const* leftType = typeOfWord(l.get());
    Type const* rightType = typeOfWord(r.get());
    RootedWord forward(rt.heap(), lookup(rt, leftType, name));
    // For operands of the same type the reflected method is not looked up: if a + b was declined
    // by __add__, __radd__ of the same class is not asked.
    RootedWord reflected(rt.heap(), rightType != leftType ? lookup(rt, rightType, reflectedName) : Word());
    if (rt.hasPending()) return Word();
    // A subclass on the right goes first, so that it can override what its base does. With class
    // B(A), A() + B() calls B.__radd__ before A.__add__.
    if (!reflected.get().isEmpty() && isSubtype(rightType, leftType)) {
        Word result = callSpecial1(rt, reflected.get(), r.get(), l.get());
        if (result.isEmpty() || !isNotImplemented(result)) return result;
        // Cleared so that a reflected method which has already declined is not called a second
        // time after the forward one.
        reflected.set(Word());
    }
    if (!forward.get().isEmpty()) {
        Word result = callSpecial1(rt, forward.get(), l.get(), r.get());
        if (result.isEmpty() || !isNotImplemented(result)) return result;
    }
    if (!reflected.get().isEmpty()) {
        Word result = callSpecial1(rt, reflected.get(), r.get(), l.get());
        if (result.isEmpty() || !isNotImplemented(result)) return result;
    }
    Word const leftInside = builtinBase(l.get());
    Word const rightInside = builtinBase(r.get());
    if (!leftInside.isEmpty() || !rightInside.isEmpty()) {
        // The built-in base's own operator, on the objects inside; an
        // in-place operator that changed the object inside keeps the instance.
        Word result = binaryOperation(rt, op, inPlace, leftInside.isEmpty() ? l.get() : leftInside,
                                      rightInside.isEmpty() ? r.get() : rightInside);
        // For a list subclass, x += [1] changes the list inside and returns that list; x must stay
        // bound to the instance. An immutable base is excluded, because getting the same object
        // back from it is no sign of a change in place.
        if (inPlace && !result.isEmpty() && result == builtinBase(l.get()) &&
            !isImmutableBuiltin(builtinLayout(typeOfWord(l.get()))))
            return l.get();
        return result;
    }
    if (op == BinaryOp::Multiply) {
        // A sequence repeated by a count with __index__.
        bool const countOnRight = isHeapClass(typeOfWord(r.get()));
        Word const sequence = countOnRight ? l.get() : r.get();
        if (isList(sequence) || isTuple(sequence) || isStr(sequence) || isBytesLike(sequence)) {
            // The instance is replaced by its index value. With [0] * c and c.__index__()
            // returning 3, the operation is started again as [0] * 3, with the operands kept in
            // their original order.
            Word const count = indexOrSame(rt, countOnRight ? r.get() : l.get());
            if (count.isEmpty()) return count;
            // If the count is still an instance of a Python class, it was not converted to an
            // integer. Passing it on would lead back to this function, so the TypeError is raised
            // here.
            if (!isHeapClass(typeOfWord(count)))
                return binaryOperation(rt, op, inPlace, countOnRight ? l.get() : count, countOnRight ? count : r.get());
            return rt.raiseFormat(&typeErrorType, "can't multiply sequence by non-int of type '{}'", typeName(count));
        }
    }
    return raiseUnsupportedOperands(rt, op, inPlace, l.get(), r.get());
}

Word instanceCompare(Runtime& rt, CompareOp op, Word left, Word right) {
    RootedWord l(rt.heap(), left);
    RootedWord r(rt.heap(), right);
    CompareNames const names = compareNames(op);
    Type const* leftType = typeOfWord(left);
    Type const* rightType = typeOfWord(right);
    bool reflectedTried = false;
    // A right operand of a proper subclass is asked first with the mirrored operator. For a < b
    // this calls __gt__ of b with a as its argument.
    if (rightType != leftType && isHeapClass(rightType) && isSubtype(rightType, leftType)) {
        reflectedTried = true;
        Word result = compareSide(rt, names.reflected, r.get(), l.get());
        if (result.isEmpty() || !isNotImplemented(result)) return result;
    }
    Word result = compareSide(rt, op, l.get(), r.get());
    if (result.isEmpty() || !isNotImplemented(result)) return result;
    // The reflected side is asked once at most. Unlike instanceBinary, this also happens for
    // operands of the same type, so a < b can still be answered by __gt__ of their common class.
    if (!reflectedTried) {
        result = compareSide(rt, names.reflected, r.get(), l.get());
        if (result.isEmpty() || !isNotImplemented(result)) return result;
    }
    Word const leftInside = builtinBase(l.get());
    Word const rightInside = builtinBase(r.get());
    // With a built-in value inside either operand, the built-in comparison decides. The other
    // operand is passed as it is if it has none.
    if (!leftInside.isEmpty() || !rightInside.isEmpty())
        return compareOperation(rt, op, leftInside.isEmpty() ? l.get() : leftInside,
                                rightInside.isEmpty() ? r.get() : rightInside);
    // == and != always have an answer: if both sides decline, equality is identity. Only the
    // orderings end in a TypeError.
    if (op == CompareOp::Equal) return Word::boolean(l.get() == r.get());
    if (op == CompareOp::NotEqual) return Word::boolean(l.get() != r.get());
    return rt.raiseFormat(&typeErrorType, "'{}' not supported between instances of '{}' and '{}'", names.symbol,
                          typeName(l.get()), typeName(r.get()));
}

Word instanceFormat(Runtime& rt, Word value, Word spec, bool& handled) {
    RootedWord keep(rt.heap(), value);
    RootedWord keepSpec(rt.heap(), spec);
    Word method = lookup(rt, typeOfWord(value), "__format__");
    // handled tells apart the two meanings of an empty result: false means the class has no
    // __format__ and the caller must format the value itself, true means an exception is pending.
    handled = !method.isEmpty() || rt.hasPending();
    if (method.isEmpty()) return Word();
    RootedWord keepMethod(rt.heap(), method);
    // An absent spec is replaced by an interned str, so the method gets its one argument in either
    // case. Interning can allocate, which is why the method was rooted before it.
    Word text = keepSpec.get().isEmpty() ? rt.internString("") : keepSpec.get();
    if (text.isEmpty()) return text;
    Word result = callSpecial1(rt, keepMethod.get(), keep.get(), text);
    if (result.isEmpty() || isStr(result)) return result;
    return rt.raiseFormat(&typeErrorType, "__format__ must return a str, not {}", typeName(result));
}

// The name goes to lookup, so it must be a string literal here too. found is false also when the
// lookup itself raised; rt.hasPending() separates that from a class without the method.
Word callSpecialMethod(Runtime& rt, Word self, std::string_view name, bool& found, Args arguments) {
    RootedWord keep(rt.heap(), self);
    Word method = lookup(rt, typeOfWord(self), name);
    found = !method.isEmpty();
    if (!found) return Word();
    return callSpecial(rt, method, keep.get(), arguments);
}

Word classGetItem(Runtime& rt, Word cls, Word key) {
    RootedWord keepClass(rt.heap(), cls);
    RootedWord keepKey(rt.heap(), key);
    // Looks in the class itself and its bases, not in the type of the class, since the hook is
    // defined in the body of the class being subscripted.
    Word hook = lookup(rt, asTypeObject(cls), "__class_getitem__");
    if (hook.isEmpty())
        return rt.hasPending() ? Word()
                               : rt.raiseFormat(&typeErrorType, "type '{}' is not subscriptable", asTypeObject(cls)->name);
    // Bound with None for the instance and the class as owner, so a class method receives the
    // class. C[int] then calls the hook with int as the one explicit argument.
    Word bound = bindAttribute(rt, hook, Word::none(), keepClass.get());
    if (bound.isEmpty()) return bound;
    Word const argument = keepKey.get();
    return rt.call(bound, std::span<Word const>(&argument, 1));
}

// Appends nothing on failure and leaves the exception pending. An object of class Foo with
// identity 31 is written as <Foo object at 0x1f>; the number is the one id() returns.
bool appendDefaultRepr(Runtime& rt, Word object, std::string& out) {
    Type const* type = typeOfWord(object);
    std::uint64_t const id = identity(rt.heap(), object);
    if (id == 0) return rt.raiseNoMemory(), false;
    out += fmt::format("<{} object at 0x{:x}>", type->name, id);
    return true;
}

// Stops at the first failure with false, and the names added before it stay in the dictionary.
bool installClassBuiltins(Runtime& rt, Word builtins) {
    RootedWord b(rt.heap(), builtins);
    auto add = [&](std::string_view name, Word value) {
        // The value is rooted before its name is interned, because interning can allocate.
        RootedWord keep(rt.heap(), value);
        Word key = rt.internString(name);
        return !key.isEmpty() && setItem(rt, b.get(), key, keep.get());
    };
    for (NativeFunction const& f : classBuiltins)
        if (!add(f.name, Word::object(const_cast<Object*>(&f.header)))) return false;
    for (Type const* t : {&propertyType, &classMethodType, &staticMethodType})
        if (!add(t->name, typeWord(t))) return false;
    return add("NotImplemented", notImplemented());
}

}  // namespace vastrel::script::py
