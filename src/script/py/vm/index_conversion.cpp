// __index__, __int__ and __float__ of instances of classes defined in Python.
#include "script/py/vm/index_conversion.h"

#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/objects/number_ops.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/vm/special_methods.h"
#include "script/py/vm/vm_objects.h"

namespace vastrel::script::py {
namespace {

// A bool counts as an int, as in Python, where bool is a subclass of int, so an __index__ that
// returns True is accepted.
bool isInt(Word w) noexcept { return w.isSmallInt() || w.isBool() || isBigInt(w); }

// __index__ of the instance: the int, empty when raised, or the unbound
// marker when the class has none.
Word callIndex(Runtime& rt, Word value) {
    bool found = false;
    Word result = callSpecialMethod(rt, value, "__index__", found);
    if (!found) {
        // No method was found, but the lookup itself may have raised, and that exception must win
        // over the fallback below.
        if (rt.hasPending()) return Word();
        // An int subclass with no __index__ found for it still counts as an integer through the
        // int it wraps. An instance wrapping some other kind of value, or none, gets the unbound
        // marker.
        Word const inside = builtinBase(value);
        return !inside.isEmpty() && isInt(inside) ? inside : Word::unbound();
    }
    if (result.isEmpty() || isInt(result)) return result;
    return rt.raiseFormat(&typeErrorType, "__index__ returned non-int (type {})", typeName(result));
}

}  // namespace

Word indexOrSame(Runtime& rt, Word value) {
    if (!mayHaveIndex(value)) return value;
    // callIndex can run Python code and so trigger a collection. The value is rooted and read back
    // through the root when it has to be returned unchanged.
    RootedWord keep(rt.heap(), value);
    Word const result = callIndex(rt, value);
    return result.isUnbound() ? keep.get() : result;
}

Word intOfInstance(Runtime& rt, Word value) {
    RootedWord keep(rt.heap(), value);
    bool found = false;
    Word result = callSpecialMethod(rt, value, "__int__", found);
    if (found) {
        if (result.isEmpty() || isInt(result)) return result;
        return rt.raiseFormat(&typeErrorType, "__int__ returned non-int (type {})", typeName(result));
    }
    // found is false both for a missing method and for a failed lookup; the pending exception
    // tells them apart before __index__ is tried.
    if (rt.hasPending()) return Word();
    result = callIndex(rt, keep.get());
    // The empty word of a raising __index__ is not the unbound marker, so it leaves here too and
    // the built-in value inside is not tried.
    if (!result.isUnbound()) return result;
    if (Word const inside = builtinBase(keep.get()); !inside.isEmpty()) return intOfNumber(rt, inside);
    return intOfNumber(rt, keep.get());
}

Word floatOfInstance(Runtime& rt, Word value) {
    RootedWord keep(rt.heap(), value);
    bool found = false;
    Word result = callSpecialMethod(rt, value, "__float__", found);
    if (found) {
        // An int returned by __float__ is refused, not converted: a method that returns 3 ends in
        // the TypeError below.
        if (result.isEmpty() || isFloat(result)) return result;
        return rt.raiseFormat(&typeErrorType, "{}.__float__ returned non-float (type {})", typeName(keep.get()),
                              typeName(result));
    }
    if (rt.hasPending()) return Word();
    result = callIndex(rt, keep.get());
    // __index__ gives an int that still has to become a float. The empty word is returned before
    // that, because it stands for a pending exception and not for a number.
    if (!result.isUnbound()) return result.isEmpty() ? result : floatOf(rt, result);
    if (Word const inside = builtinBase(keep.get()); !inside.isEmpty()) return floatOf(rt, inside);
    return floatOf(rt, keep.get());
}

Word roundOfInstance(Runtime& rt, Word value, Word ndigits, bool& handled) {
    RootedWord keep(rt.heap(), value);
    // With ndigits None the method is called with self alone, so a None is not passed on to
    // __round__.
    Word result = ndigits.isNone() ? callSpecialMethod(rt, value, "__round__", handled)
                                   : callSpecialMethod(rt, value, "__round__", handled, std::span<Word const>(&ndigits, 1));
    if (handled || rt.hasPending()) {
        // A lookup that raised is reported as handled too. Otherwise the caller would go on with a
        // fallback value while an exception is pending.
        handled = true;
        return result;
    }
    Word const inside = builtinBase(keep.get());
    return inside.isEmpty() ? keep.get() : inside;
}

Word absOfInstance(Runtime& rt, Word value, bool& handled) {
    RootedWord keep(rt.heap(), value);
    Word result = callSpecialMethod(rt, value, "__abs__", handled);
    if (handled || rt.hasPending()) {
        // As in roundOfInstance, a failed lookup counts as handled so that the exception reaches
        // the caller.
        handled = true;
        return result;
    }
    Word const inside = builtinBase(keep.get());
    return inside.isEmpty() ? keep.get() : inside;
}

Word divmodOfInstances(Runtime& rt, Word left, Word right) {
    RootedWord l(rt.heap(), left);
    RootedWord r(rt.heap(), right);
    bool found = false;
    if (mayHaveIndex(left)) {
        Word const other = r.get();
        Word result = callSpecialMethod(rt, l.get(), "__divmod__", found, std::span<Word const>(&other, 1));
        // Found with an empty word means the method raised, which ends the operation.
        // NotImplemented falls through and gives the right operand its turn.
        if (found && (result.isEmpty() || !isNotImplemented(result))) return result;
        if (rt.hasPending()) return Word();
    }
    // Two operands of the same class skip the reflected method; the left operand's __divmod__ has
    // already spoken for that class.
    if (mayHaveIndex(r.get()) && typeOfWord(r.get()) != typeOfWord(l.get())) {
        Word const other = l.get();
        Word result = callSpecialMethod(rt, r.get(), "__rdivmod__", found, std::span<Word const>(&other, 1));
        if (found && (result.isEmpty() || !isNotImplemented(result))) return result;
        if (rt.hasPending()) return Word();
    }
    Word const a = builtinBase(l.get());
    Word const b = builtinBase(r.get());
    // An instance with no built-in value inside cannot be divided. Otherwise the wrapped values
    // take the operands' places: an int subclass instance holding 7 with a plain 2 becomes
    // numberDivmod of 7 and 2.
    if ((a.isEmpty() && mayHaveIndex(l.get())) || (b.isEmpty() && mayHaveIndex(r.get())))
        return rt.raiseFormat(&typeErrorType, "unsupported operand type(s) for divmod(): '{}' and '{}'",
                              typeName(l.get()), typeName(r.get()));
    return numberDivmod(rt, a.isEmpty() ? l.get() : a, b.isEmpty() ? r.get() : b);
}

IntegerShape integerShape(Runtime& rt, Word& w, std::int64_t& out) {
    if (mayHaveIndex(w)) {
        // w is the caller's variable, so after this the caller sees the converted value, and a
        // later typeName(w) names that value.
        w = indexOrSame(rt, w);
        if (w.isEmpty()) return IntegerShape::Raised;
    }
    if (w.isSmallInt()) {
        out = w.smallIntValue();
        return IntegerShape::Small;
    }
    if (w.isBool()) {
        out = w == Word::trueWord() ? 1 : 0;
        return IntegerShape::Small;
    }
    // out is written only for Small; in the other cases it keeps what the caller had in it.
    return isBigInt(w) ? IntegerShape::Big : IntegerShape::Other;
}

bool integerArgument(Runtime& rt, Word w, std::int64_t& out) {
    switch (integerShape(rt, w, out)) {
    case IntegerShape::Small: return true;
    case IntegerShape::Raised: return false;
    case IntegerShape::Big:
    case IntegerShape::Other: break;
    }
    rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(w));
    return false;
}

bool ssizeArgument(Runtime& rt, Word w, std::int64_t& out) {
    switch (integerShape(rt, w, out)) {
    case IntegerShape::Small: return true;
    case IntegerShape::Raised: return false;
    case IntegerShape::Big: rt.raise(&overflowErrorType, "Python int too large to convert to C ssize_t"); return false;
    case IntegerShape::Other: break;
    }
    rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(w));
    return false;
}

bool cIntArgument(Runtime& rt, Word w, std::int64_t& out) {
    switch (integerShape(rt, w, out)) {
    case IntegerShape::Small:
        // A small int outside 32 bits joins the Big case for the same OverflowError: 2147483647 is
        // accepted, 2147483648 falls through.
        if (out >= INT32_MIN && out <= INT32_MAX) return true;
        [[fallthrough]];
    case IntegerShape::Big: rt.raise(&overflowErrorType, "Python int too large to convert to C int"); return false;
    case IntegerShape::Raised: return false;
    case IntegerShape::Other: break;
    }
    rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(w));
    return false;
}

bool sliceIndexArgument(Runtime& rt, Word w, std::int64_t& out, std::string_view message) {
    switch (integerShape(rt, w, out)) {
    case IntegerShape::Small: return true;
    case IntegerShape::Raised: return false;
    // A quarter of the 64-bit range leaves room to add a length to the bound without overflow. For
    // example, 10**30 becomes 2305843009213693951 and -10**30 becomes -2305843009213693952.
    case IntegerShape::Big: out = asBigInt(w)->negative != 0 ? INT64_MIN / 4 : INT64_MAX / 4; return true;
    case IntegerShape::Other: break;
    }
    rt.raise(&typeErrorType, message);
    return false;
}

}  // namespace vastrel::script::py
