// The generic operations on values.
#include "script/py/vm/ops.h"

#include "script/py/objects/big_range.h"
#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/builtins_min.h"
#include "script/py/objects/bytearray_object.h"
#include "script/py/vm/class_object.h"
#include "script/py/modules/collections_module.h"
#include "script/py/vm/descriptors.h"
#include "script/py/vm/builtins_more.h"
#include "script/py/objects/container_methods.h"
#include "script/py/modules/deque_object.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions_more.h"
#include "script/py/objects/dict_views.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/generators.h"
#include "script/py/vm/iterators.h"
#include "script/py/objects/hash.h"
#include "script/py/vm/index_conversion.h"
#include "script/py/objects/identity.h"
#include "script/py/objects/list.h"
#include "script/py/vm/metaclass.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/vm/lookup_cache.h"
#include "script/py/objects/number_ops.h"
#include "script/py/vm/runtime.h"
#include "script/py/vm/special_methods.h"
#include "script/py/objects/bytes_object.h"
#include "script/py/objects/slices.h"
#include "script/py/objects/str_methods.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/unicode_tables.h"
#include "script/py/objects/text_format.h"
#include "script/py/objects/tuple.h"
#include "script/py/objects/unicode_errors.h"
#include "script/py/vm/user_keys.h"
#include "script/py/vm/vm_objects.h"

#include <fmt/format.h>

#include <array>

namespace vastrel::script::py {
namespace {

// The integer a word holds (booleans count as 0 and 1).
bool integerOf(Word w, std::int64_t& out) noexcept {
    // Only small integers and booleans answer true. For everything else, big integers and floats
    // included, `out` keeps its old value, so a caller has to test the result or set a starting
    // value of its own.
    if (w.isSmallInt()) {
        out = w.smallIntValue();
        return true;
    }
    if (w.isBool()) {
        out = w == Word::trueWord() ? 1 : 0;
        return true;
    }
    return false;
}

// An empty word without an exception: the result needs a big integer or a
// float, which the number slots make.
Word intResult(Runtime&, std::int64_t value, bool ok) {
    // An overflow of 64 bits and a value that only falls outside the small-integer range end the
    // same way. binaryOperation tells this empty word from a raised error by asking
    // rt.hasPending().
    if (!ok || !Word::fitsSmallInt(value)) return Word();
    return Word::smallInt(value);
}

// Rounds towards negative infinity as Python does, where C++ division cuts towards zero. For -7
// and 2, q is -3 with a remainder of -1; the signs differ, so the result is -4. The divisor must
// not be zero, which integerBinary checks first.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// The result takes the sign of the divisor: -7 and 2 give r = -1, which becomes 1, while 7 and -2
// give r = 1, which becomes -1. It matches floorDiv, so a == floorDiv(a, b) * b + floorMod(a, b).
std::int64_t floorMod(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t r = a % b;
    if (r != 0 && ((r < 0) != (b < 0))) r += b;
    return r;
}

std::string_view operatorSymbol(BinaryOp op) noexcept {
    switch (op) {
    case BinaryOp::Add: return "+";
    case BinaryOp::Subtract: return "-";
    case BinaryOp::Multiply: return "*";
    case BinaryOp::MatrixMultiply: return "@";
    case BinaryOp::TrueDivide: return "/";
    case BinaryOp::FloorDivide: return "//";
    case BinaryOp::Remainder: return "%";
    case BinaryOp::Power: return "** or pow()";
    case BinaryOp::LeftShift: return "<<";
    case BinaryOp::RightShift: return ">>";
    case BinaryOp::And: return "&";
    case BinaryOp::Xor: return "^";
    case BinaryOp::Or: return "|";
    }
    return "?";
}

std::string_view compareSymbol(CompareOp op) noexcept {
    switch (op) {
    case CompareOp::Less: return "<";
    case CompareOp::LessEqual: return "<=";
    case CompareOp::Equal: return "==";
    case CompareOp::NotEqual: return "!=";
    case CompareOp::Greater: return ">";
    case CompareOp::GreaterEqual: return ">=";
    }
    return "?";
}

// Three outcomes are possible: a value, an empty word with an exception pending, or an empty word
// with none, which sends binaryOperation on to the type slots. Booleans are computed as 0 and 1,
// so True + True is 2; bothBool matters only to the three bitwise operators.
Word integerBinary(Runtime& rt, BinaryOp op, std::int64_t a, std::int64_t b, bool bothBool) {
    std::int64_t r = 0;
    switch (op) {
    case BinaryOp::Add: {
        // The builtin returns true on overflow, hence the negation. When it overflows, r holds the
        // wrapped value, which intResult drops because ok is false.
        bool const ok = !__builtin_add_overflow(a, b, &r);
        return intResult(rt, r, ok);
    }
    case BinaryOp::Subtract: {
        bool const ok = !__builtin_sub_overflow(a, b, &r);
        return intResult(rt, r, ok);
    }
    case BinaryOp::Multiply: {
        bool const ok = !__builtin_mul_overflow(a, b, &r);
        return intResult(rt, r, ok);
    }
    case BinaryOp::FloorDivide:
        if (b == 0) return rt.raise(&zeroDivisionErrorType, "integer division or modulo by zero");
        // The quotient still needs the range check: the smallest small integer divided by -1 is
        // one more than the largest, so it has to become a big integer.
        return intResult(rt, floorDiv(a, b), true);
    case BinaryOp::Remainder:
        if (b == 0) return rt.raise(&zeroDivisionErrorType, "integer modulo by zero");
        // The result is smaller in magnitude than the divisor, itself a small integer, so it fits
        // without a check.
        return Word::smallInt(floorMod(a, b));
    case BinaryOp::TrueDivide:
        return Word();
    case BinaryOp::Power: {
        // A negative exponent leaves the small integers, so it is handed on to the slots.
        if (b < 0) return Word();
        std::int64_t result = 1;
        std::int64_t base = a;
        bool ok = true;
        // Squares and multiplies, one bit of the exponent per round. For 3 ** 5 the result goes 1,
        // 3, 3, 243 while base goes 3, 9, 81. An exponent of 0 skips the loop and gives 1, also
        // for 0 ** 0.
        while (b > 0 && ok) {
            if ((b & 1) != 0) ok = !__builtin_mul_overflow(result, base, &result);
            b >>= 1;
            // The base is squared only while bits of the exponent remain. Otherwise 2**40 to the
            // power 1 would be refused for the overflow of a square that the result does not use.
            if (b > 0 && ok) ok = !__builtin_mul_overflow(base, base, &base);
        }
        return intResult(rt, result, ok);
    }
    case BinaryOp::LeftShift:
        if (b < 0) return rt.raise(&valueErrorType, "negative shift count");
        // A zero stays zero for any count, so it is answered before the count is looked at; the
        // next test would send it to the big integers for nothing. The test for a negative count
        // comes earlier still, so 0 << -1 raises.
        if (a == 0) return Word::smallInt(0);
        // Counts of 64 and more are undefined for a 64-bit shift in C++, so large counts leave
        // here before the shift below is evaluated.
        if (b >= 63) return intResult(rt, 0, false);
        // Shifting back shows whether bits were lost. 5 << 62 wraps to 2**62, and shifting that
        // back gives 1 instead of 5, so the result is left to the number slots. A shift that loses
        // nothing can still be too wide for a small integer, which intResult checks.
        return intResult(rt, a << b, (a << b) >> b == a);
    case BinaryOp::RightShift:
        if (b < 0) return rt.raise(&valueErrorType, "negative shift count");
        // A right shift keeps the sign, so a large count leaves only sign bits: -1 for a negative
        // number and 0 for the rest. Answering those counts here keeps the C++ shift within its
        // defined range.
        return Word::smallInt(b >= 63 ? (a < 0 ? -1 : 0) : a >> b);
    // Two booleans give a boolean, any other mix an integer: True & False is False, while True & 1
    // is 1. Bitwise results of two small integers stay within their range, so none of the three
    // operators needs intResult.
    case BinaryOp::And: return bothBool ? Word::boolean((a & b) != 0) : Word::smallInt(a & b);
    case BinaryOp::Or: return bothBool ? Word::boolean((a | b) != 0) : Word::smallInt(a | b);
    case BinaryOp::Xor: return bothBool ? Word::boolean((a ^ b) != 0) : Word::smallInt(a ^ b);
    case BinaryOp::MatrixMultiply: break;
    }
    return Word();
}

// Both operands must be of the same kind, and that kind must be str, tuple or list;
// binaryOperation checks this before the call. The result is a new object and neither operand is
// changed.
Word concatenate(Runtime& rt, Word left, Word right) {
    Heap& heap = rt.heap();
    // The roots keep both operands alive across the allocation of the result, and `view` reads
    // through them.
    RootedWord l(heap, left);
    RootedWord r(heap, right);
    if (isStr(left)) {
        std::array<Word, 2> const parts{left, right};
        StrOutcome outcome{};
        Str* s = newJoinedStr(heap, Word(), parts.data(), parts.size(), outcome);
        if (s == nullptr) return rt.raiseNoMemory();
        return Word::object(&s->header);
    }
    Word const* a = nullptr;
    Word const* b = nullptr;
    std::uint64_t na = 0;
    std::uint64_t nb = 0;
    // Points a and b at the items of the two rows and takes their lengths. It runs twice: once to
    // size the result, and once after the allocation so that the copy uses no item pointer
    // obtained before it.
    auto view = [&] {
        if (isTuple(l.get())) {
            a = asTuple(l.get())->items(), na = asTuple(l.get())->length;
            b = asTuple(r.get())->items(), nb = asTuple(r.get())->length;
        } else {
            a = asList(l.get())->items(), na = asList(l.get())->length;
            b = asList(r.get())->items(), nb = asList(r.get())->length;
        }
    };
    view();
    Word* items = nullptr;
    Word made;
    if (isTuple(left)) {
        Tuple* t = newTuple(heap, na + nb);
        if (t == nullptr) return rt.raiseNoMemory();
        items = t->items();
        made = Word::object(&t->header);
    } else {
        List* list = newList(heap, na + nb);
        if (list == nullptr) return rt.raiseNoMemory();
        items = list->items();
        made = Word::object(&list->header);
    }
    view();
    // Nothing here sets a length, so the new row has to come from newTuple or newList already na +
    // nb long.
    for (std::uint64_t i = 0; i < na; ++i) items[i] = a[i];
    for (std::uint64_t i = 0; i < nb; ++i) items[na + i] = b[i];
    return made;
}

// The sequence must be a str, a tuple or a list. A count below zero is treated as zero and gives
// an empty result.
Word repeat(Runtime& rt, Word sequence, std::int64_t times) {
    if (times < 0) times = 0;
    RootedWord keep(rt.heap(), sequence);
    if (isStr(sequence)) {
        // Written straight into the heap: nothing the size of the result
        // is ever built beside it.
        StrOutcome outcome{};
        Str* s = newRepeatedStr(rt.heap(), sequence, static_cast<std::uint64_t>(times), outcome);
        if (s == nullptr) return rt.raiseNoMemory();
        return Word::object(&s->header);
    }
    std::uint64_t const n = isTuple(sequence) ? asTuple(sequence)->length : asList(sequence)->length;
    // Refuses a result that could not fit in the heap before n * times is computed, since that
    // product could wrap around to a small number. With room for 1000 words and n = 3, any count
    // above 333 is refused. Testing n > 0 first keeps the division from dividing by zero.
    if (n > 0 && static_cast<std::uint64_t>(times) > rt.heap().capacity() / sizeof(Word) / n) return rt.raiseNoMemory();
    std::uint64_t const total = n * static_cast<std::uint64_t>(times);
    Word* items = nullptr;
    Word made;
    if (isTuple(sequence)) {
        Tuple* t = newTuple(rt.heap(), total);
        if (t == nullptr) return rt.raiseNoMemory();
        items = t->items();
        made = Word::object(&t->header);
    } else {
        List* l = newList(rt.heap(), total);
        if (l == nullptr) return rt.raiseNoMemory();
        items = l->items();
        made = Word::object(&l->header);
    }
    // The items are looked up through the root after the allocation, not taken before it.
    Word const* source = isTuple(keep.get()) ? asTuple(keep.get())->items() : asList(keep.get())->items();
    // i % n walks the source again and again: [1, 2] * 3 reads positions 0, 1, 0, 1, 0, 1. With an
    // empty source total is 0, so the loop does not run and there is no remainder by zero.
    for (std::uint64_t i = 0; i < total; ++i) items[i] = source[i % n];
    return made;
}

// An index into a sequence of `length` items; false with IndexError.
bool normaliseIndex(Runtime& rt, Word key, std::uint64_t length, std::string_view kind, std::uint64_t& index) {
    std::int64_t i = 0;
    // The key must already be a small integer or a boolean: the result of integerOf is not looked
    // at, and any other key would act as index 0. The callers settle the type of the key
    // beforehand.
    integerOf(key, i);
    // Negative indices count from the end. With length 5, -1 becomes 4, and -6 becomes -1, which
    // the next test rejects. A length of 0 rejects every index.
    if (i < 0) i += static_cast<std::int64_t>(length);
    if (i < 0 || static_cast<std::uint64_t>(i) >= length) {
        rt.raiseFormat(&indexErrorType, "{} index out of range", kind);
        return false;
    }
    index = static_cast<std::uint64_t>(i);
    return true;
}

// One character as a str. Interned text lives as long as the interpreter,
// so only the Latin-1 characters (one byte, or two led by 0xC2 or 0xC3) are
// interned, as CPython keeps them; others are made anew.
Word characterString(Runtime& rt, std::string_view character) {
    bool const latin1 = character.size() == 1 || (character.size() == 2 && static_cast<unsigned char>(character[0]) <= 0xC3);
    return latin1 ? rt.internString(character) : rt.newString(character);
}

Word codePointAt(Runtime& rt, Str const* s, std::uint64_t index) {
    // `index` counts characters and must be below the length of s; the offset is in bytes. In "aé"
    // index 1 starts at byte 1, and the loop moves end from 2 to 3 because the byte at 2 has the
    // top bits 10 of a UTF-8 continuation byte.
    std::size_t const start = codePointOffset(s, index);
    std::size_t end = start + 1;
    std::string_view text = s->text();
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return characterString(rt, text.substr(start, end - start));
}

// Asks for the very same type, so a subclass does not match its base, and small integers, booleans
// and None do not match anything, as they are no objects.
bool sameKind(Word a, Word b) noexcept {
    return a.isObject() && b.isObject() && a.asObject()->type == b.asObject()->type;
}

// One non-ASCII character of a str repr at text[i] (advancing i): as it is
// when printable, else escaped as CPython does.
void appendNonAsciiRepr(std::string_view text, std::size_t& i, std::string& out) {
    auto const b = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length of the UTF-8 sequence, and the mask below keeps its payload
    // bits. For é, bytes C3 A9, the payload 3 is shifted by six and joined with 0x29, which gives
    // 0xE9. The loop also stops at the end of the text.
    std::size_t const n = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t cp = n == 2 ? (b & 0x1Fu) : n == 3 ? (b & 0x0Fu) : (b & 0x07u);
    for (std::size_t k = 1; k < n && i + k < text.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    if (isPrintable(cp))
        out += text.substr(i, n);
    else if (cp < 0x100)
        out += fmt::format("\\x{:02x}", static_cast<std::uint32_t>(cp));
    else if (cp < 0x10000)
        out += fmt::format("\\u{:04x}", static_cast<std::uint32_t>(cp));
    else
        out += fmt::format("\\U{:08x}", static_cast<std::uint32_t>(cp));
    i += n;
}

void appendStrRepr(std::string_view text, std::string& out) {
    // Double quotes are used only when the text has a single quote and no double one. So it's is
    // written "it's" without a backslash, while a text with both kinds is put in single quotes and
    // its single quotes are escaped.
    bool const useDouble = text.find('\'') != std::string_view::npos && text.find('"') == std::string_view::npos;
    char const quote = useDouble ? '"' : '\'';
    out += quote;
    for (std::size_t i = 0; i < text.size();) {
        char const c = text[i];
        auto const u = static_cast<unsigned char>(c);
        // An ASCII byte is stepped over here, once for all the branches below. For other bytes
        // appendNonAsciiRepr moves i past the whole character; advancing here as well would start
        // it in the middle of one.
        if (u < 0x80) ++i;
        if (c == quote || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7f) {
            out += fmt::format("\\x{:02x}", u);
        } else if (u < 0x80) {
            out += c;
        } else {
            appendNonAsciiRepr(text, i, out);
            continue;
        }
    }
    out += quote;
}

// Compares two rows lexicographically; the result as a bool word.
Word compareRows(Runtime& rt, CompareOp op, Word const* a, std::uint64_t na, Word const* b, std::uint64_t nb) {
    // Rows inside rows recurse on the C stack.
    if (!rt.checkCStack()) return Word();
    std::uint64_t i = 0;
    for (; i < na && i < nb; ++i) {
        // Looks for the first position whose items differ. A negative answer means that the
        // comparison raised, and the empty word passes that on.
        int const eq = equalValues(rt, a[i], b[i]);
        if (eq < 0) return Word();
        if (eq == 0) break;
    }
    // One row is a beginning of the other, or both are equal, so the lengths decide for all six
    // operators: [1, 2] < [1, 2, 3] becomes 2 < 3, and for equal rows == compares equal lengths.
    if (i >= na || i >= nb) {
        std::int64_t const x = static_cast<std::int64_t>(na);
        std::int64_t const y = static_cast<std::int64_t>(nb);
        return compareOperation(rt, op, Word::smallInt(x), Word::smallInt(y));
    }
    // A differing pair was found, which settles == and != without comparing the items again. The
    // ordering operators depend on that pair alone: [1, 5] < [1, 7] becomes 5 < 7, whatever
    // follows.
    if (op == CompareOp::Equal) return Word::falseWord();
    if (op == CompareOp::NotEqual) return Word::trueWord();
    return compareOperation(rt, op, a[i], b[i]);
}

}  // namespace

// Answers 1 or 0; a slot's own result is passed on as it is, and callers such as compareRows read
// a negative number as a raised exception. The common types are tested directly, ahead of the
// slot.
int truth(Runtime& rt, Word value) {
    if (value == Word::trueWord()) return 1;
    if (value == Word::falseWord() || value.isNone()) return 0;
    if (value.isSmallInt()) return value.smallIntValue() != 0 ? 1 : 0;
    if (!value.isObject()) return 0;
    Type const* type = value.asObject()->type;
    if (type == &strType) return asStr(value)->byteLength != 0;
    if (type == &tupleType) return asTuple(value)->length != 0;
    if (type == &listType) return asList(value)->length != 0;
    if (isTable(value)) return asTable(value)->used != 0;
    if (type == &rangeType) return lengthOf(rt, value) != 0;
    if (type->slots.truth != nullptr) return type->slots.truth(rt, value);
    // An object whose type has no truth slot is true; a length slot is not asked here.
    return 1;
}

std::string_view typeName(Word value) noexcept { return typeOfWord(value)->name; }

// Shared by reprOf and strOf. asStrForm counts only for the outermost value: items inside
// containers are appended with false, so str(['a']) still shows the quotes. False means that an
// exception is pending, and `out` may then hold the part already written.
bool appendText(Runtime& rt, Word value, bool asStrForm, std::string& out, int depth) {
    if (value.isSmallInt()) {
        out += fmt::format("{}", value.smallIntValue());
        return true;
    }
    if (value.isNone()) {
        out += "None";
        return true;
    }
    if (value.isBool()) {
        out += value == Word::trueWord() ? "True" : "False";
        return true;
    }
    if (!value.isObject()) {
        out += "<unbound>";
        return true;
    }
    // The C stack is tested at every 64th level of nesting, which spares the shallow values the
    // cost.
    if (depth > 0 && (depth % 64) == 0 && !rt.checkCStack()) return false;
    Type const* type = value.asObject()->type;
    // A class defined in Python may bring its own text method, so specialText is asked before any
    // built-in form. If none is found, exceptions go on to the exception branch further down and
    // all others take the default form.
    if (isHeapClass(type)) {
        bool found = false;
        Word text = specialText(rt, value, asStrForm, found);
        if (found) {
            // A method was found but gave nothing back, which means that it raised.
            if (text.isEmpty()) return false;
            out += asStr(text)->text();
            return true;
        }
        if (!isExceptionType(type)) return appendDefaultRepr(rt, value, out);
    }
    if (isClass(value) && !asClass(value)->metaclass.isEmpty()) {
        bool found = false;
        Word text = metaclassText(rt, value, asStrForm, found);
        if (found) {
            if (text.isEmpty()) return false;
            out += asStr(text)->text();
            return true;
        }
        if (rt.hasPending()) return false;
    }
    // Classes defined in Python show their module in front of the name; the built-in types,
    // handled further down, show the name alone.
    if (isClass(value)) {
        out += fmt::format("<class '{}.{}'>", classModule(rt, asTypeObject(value)), asTypeObject(value)->name);
        return true;
    }
    if (type == &bytesType) {
        appendBytesRepr(asBytes(value)->bytes(), out);
        return true;
    }
    if (type == &strType) {
        if (asStrForm)
            out += asStr(value)->text();
        else
            appendStrRepr(asStr(value)->text(), out);
        return true;
    }
    if (type == &tupleType || type == &listType) {
        bool const tuple = type == &tupleType;
        Word const* items = tuple ? asTuple(value)->items() : asList(value)->items();
        std::uint64_t const n = tuple ? asTuple(value)->length : asList(value)->length;
        if (depth > 1000) return rt.raiseRecursionError(), false;
        RootedWord keep(rt.heap(), value);
        // Marks the value as being written. When the same container is met again inside itself,
        // the guard says so and a short form ends the recursion: a list holding only itself prints
        // as [[...]].
        ReprGuard const guard(rt, value);
        if (guard.recursive()) {
            out += tuple ? "(...)" : "[...]";
            return true;
        }
        out += tuple ? '(' : '[';
        for (std::uint64_t i = 0; i < n; ++i) {
            if (i > 0) out += ", ";
            // Writing an item may run Python code that changes the list, so the items are read
            // anew in each round. The next line stops if the list has become shorter; items added
            // meanwhile are not shown, as n was taken at the start.
            items = tuple ? asTuple(keep.get())->items() : asList(keep.get())->items();
            if (!tuple && i >= asList(keep.get())->length) break;
            if (!appendText(rt, items[i], false, out, depth + 1)) return false;
        }
        // A tuple of one item needs the comma, since (1) would read as a plain number in
        // parentheses.
        if (tuple && n == 1) out += ',';
        out += tuple ? ')' : ']';
        return true;
    }
    if (type == &orderedDictType) return appendOrderedDictRepr(rt, value, out, depth);
    if (isTable(value)) {
        bool const dict = isDictKind(type);
        Table const* table = asTable(value);
        // An empty set is written as a call, set() or frozenset(), because {} is the text of an
        // empty dict.
        if (!dict && table->used == 0) {
            out += type->name;
            out += "()";
            return true;
        }
        if (depth > 1000) return rt.raiseRecursionError(), false;
        RootedWord keep(rt.heap(), value);
        ReprGuard const guard(rt, value);
        if (guard.recursive()) {
            out += dict ? "{...}" : fmt::format("{}(...)", type->name);
            return true;
        }
        bool const frozen = type == &frozensetType;
        if (frozen) out += "frozenset(";
        out += '{';
        std::uint64_t position = 0;
        Word key;
        Word item;
        bool first = true;
        // `position` is the table's own cursor, moved on by tableNext. The table is reached
        // through the root in each round, and for sets `item` is ignored.
        while (tableNext(asTable(keep.get()), position, key, item)) {
            if (!first) out += ", ";
            first = false;
            if (!appendText(rt, key, false, out, depth + 1)) return false;
            if (dict) {
                out += ": ";
                if (!appendText(rt, item, false, out, depth + 1)) return false;
            }
        }
        out += '}';
        if (frozen) out += ')';
        return true;
    }
    if (isExceptionType(type)) {
        if (asStrForm) return exceptionMessage(rt, value, out);
        out += type->name;
        Tuple const* args = asTuple(asException(value)->args);
        // A single argument is written without the comma that the tuple's own text would add:
        // ValueError('x'). With two or more arguments the tuple's text already has the right
        // shape, as in ValueError('a', 1), so it is used directly.
        if (args->length == 1) {
            out += '(';
            if (!appendText(rt, args->items()[0], false, out, depth + 1)) return false;
            out += ')';
            return true;
        }
        if (args->length == 0) {
            out += "()";
            return true;
        }
        return appendText(rt, asException(value)->args, false, out, depth + 1);
    }
    if (type == &typeType) {
        out += fmt::format("<class '{}'>", asTypeObject(value)->name);
        return true;
    }
    if (type == &rangeType) {
        Range const* r = as<Range>(value.asObject());
        // The step appears only when it is not 1, while the start is written even when it is 0:
        // range(0, 5).
        if (r->step == 1)
            out += fmt::format("range({}, {})", r->start, r->stop);
        else
            out += fmt::format("range({}, {}, {})", r->start, r->stop, r->step);
        return true;
    }
    if (type == &moduleType) {
        out += fmt::format("<module '{}'>", asStr(asModule(value)->name)->text());
        return true;
    }
    if (type == &nativeFunctionType) {
        out += fmt::format("<built-in function {}>", as<NativeFunction>(value.asObject())->name);
        return true;
    }
    if (type->slots.repr != nullptr) {
        // The str slot is used only for the str form, and the repr slot stands in when there is
        // none. A type without a repr slot does not get here, even if it has a str slot.
        Word text = (asStrForm && type->slots.str != nullptr) ? type->slots.str(rt, value) : type->slots.repr(rt, value);
        if (text.isEmpty()) return false;
        out += asStr(text)->text();
        return true;
    }
    std::uint64_t const id = identity(rt.heap(), value);
    // An identity of 0 stands for failure, raised here as a lack of memory.
    if (id == 0) return rt.raiseNoMemory(), false;
    if (type == &functionType)
        out += fmt::format("<function {} at 0x{:x}>", asStr(asFunction(value)->qualifiedName)->text(), id);
    else
        out += fmt::format("<{} object at 0x{:x}>", type->name, id);
    return true;
}

// The text is built in a std::string first and put on the script heap in one piece at the end. An
// empty word means that appendText raised.
Word reprOf(Runtime& rt, Word value) {
    std::string out;
    if (!appendText(rt, value, false, out)) return Word();
    return rt.newString(out);
}

Word strOf(Runtime& rt, Word value) {
    // A str is its own text, so the same object is returned without a copy.
    if (isStr(value)) return value;
    std::string out;
    if (!appendText(rt, value, true, out)) return Word();
    return rt.newString(out);
}

Word unaryOperation(Runtime& rt, UnaryOp op, Word operand) {
    std::int64_t n = 0;
    if (integerOf(operand, n)) {
        switch (op) {
        case UnaryOp::Negative:
            // The negative of the smallest small integer is one above the largest, so numberUnary
            // makes it. The other two operators stay in range, as ~n is -n - 1. Booleans become
            // integers here: +True is 1 and ~True is -2.
            if (n == Word::kSmallMin) return numberUnary(rt, op, operand);
            return Word::smallInt(-n);
        case UnaryOp::Positive: return Word::smallInt(n);
        case UnaryOp::Invert: return Word::smallInt(~n);
        }
    }
    Type const* type = typeOfWord(operand);
    if (type->slots.unary != nullptr) return type->slots.unary(rt, op, operand);
    std::string_view const symbol = op == UnaryOp::Negative ? "-" : op == UnaryOp::Positive ? "+" : "~";
    return rt.raiseFormat(&typeErrorType, "bad operand type for unary {}: '{}'", symbol, type->name);
}

// The order of the tests is part of the meaning: small integers and floats come first for speed,
// then tables, concatenation, formatting and repetition, then classes defined in Python, and last
// the slots of the built-in types. An empty result means that an exception is pending.
Word binaryOperation(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right) {
    std::int64_t a = 0;
    std::int64_t b = 0;
    if (integerOf(left, a) && integerOf(right, b)) {
        Word r = integerBinary(rt, op, a, b, left.isBool() && right.isBool());
        // An empty result without an exception is no answer yet: the value was too large or needs
        // a float. The work then goes on to the slots at the end of this function.
        if (!r.isEmpty() || rt.hasPending()) return r;
    }
    // Two floats, the common case of numeric code: the same operations the
    // float type would do, without the search for them.
    if (isFloat(left) && isFloat(right)) {
        double const x = asFloat(left)->value;
        double const y = asFloat(right)->value;
        switch (op) {
        case BinaryOp::Add: return makeFloatWord(rt, x + y);
        case BinaryOp::Subtract: return makeFloatWord(rt, x - y);
        case BinaryOp::Multiply: return makeFloatWord(rt, x * y);
        case BinaryOp::TrueDivide:
            // Division by zero is not answered here; it leaves the switch and reaches the slot of
            // the float type.
            if (y != 0.0) return makeFloatWord(rt, x / y);
            break;
        default: break;
        }
    }
    if (isTable(left) && isTable(right))
        if (Word r = setOperation(rt, op, inPlace, left, right); !isNotImplemented(r)) return r;
    if (op == BinaryOp::Add && left.isObject()) {
        Type const* type = left.asObject()->type;
        if (type == &strType || type == &tupleType || type == &listType) {
            if (sameKind(left, right)) {
                if (inPlace && type == &listType) {
                    RootedWord l(rt.heap(), left);
                    RootedWord r(rt.heap(), right);
                    for (std::uint64_t i = 0; i < asList(r.get())->length; ++i)
                        if (!listAppend(rt.heap(), l.get(), asList(r.get())->items()[i])) return rt.raiseNoMemory();
                    return l.get();
                }
                return concatenate(rt, left, right);
            }
            // The operands are of different types. If the right one's type has a binary slot it
            // may still accept the operation, so the search goes on. Otherwise the error is raised
            // at once: 'a' + 1 ends here, because a small integer is not an object.
            if (!(right.isObject() && right.asObject()->type->slots.binary != nullptr))
                return rt.raiseFormat(&typeErrorType, "can only concatenate {} (not \"{}\") to {}", type->name,
                                      typeName(right), type->name);
        }
    }
    // str's % goes first unless the right operand is of a subclass of str,
    // whose __rmod__ would then come before it.
    if (op == BinaryOp::Remainder && isStr(left) && !isSubtype(typeOfWord(right), &strType))
        return percentFormat(rt, left, right);
    if (op == BinaryOp::Remainder && isStr(left) && isSubtype(typeOfWord(right), &strType)) {
        // A str subclass is formatted as itself (its __str__ included)
        // unless it takes the operation with an __rmod__ of its own.
        RootedWord l(rt.heap(), left);
        RootedWord r(rt.heap(), right);
        Word const name = rt.internString("__rmod__");
        if (name.isEmpty()) return name;
        if (classLookup(rt, typeOfWord(r.get()), name).isEmpty()) return percentFormat(rt, l.get(), r.get());
        // The operands are taken back from their roots, since interning the name and looking it up
        // came in between. With an __rmod__ present, the operation goes on to instanceBinary
        // below.
        left = l.get();
        right = r.get();
    }
    if (op == BinaryOp::Multiply) {
        auto sequence = [](Word w) {
            return w.isObject() &&
                   (w.asObject()->type == &strType || w.asObject()->type == &tupleType || w.asObject()->type == &listType);
        };
        auto anySequence = [&](Word w) { return sequence(w) || isBytesLike(w); };
        // A big integer is no possible repeat count. This has to come before the integerOf tests,
        // which would only answer false and let the operands run on to the unsupported operand
        // error. Bytes are included here although repeat does not handle them.
        if ((anySequence(left) && isBigInt(right)) || (anySequence(right) && isBigInt(left)))
            return rt.raise(&overflowErrorType, "cannot fit 'int' into an index-sized integer");
        // The count may stand on either side, so 'ab' * 3 and 3 * 'ab' both reach repeat.
        // integerOf writes the count into b or a as it tests the operand.
        if (sequence(left) && integerOf(right, b)) return repeat(rt, left, b);
        if (sequence(right) && integerOf(left, a)) return repeat(rt, right, a);
    }
    // A class defined in Python on either side takes over before the built-in slots are asked, so
    // that its own operator methods get their turn even when the left operand is built in.
    if (isHeapClass(typeOfWord(left)) || isHeapClass(typeOfWord(right)))
        return instanceBinary(rt, op, inPlace, left, right);
    // The left operand's type is asked first, then the right one's. Both calls get the operands in
    // their written order, so a slot has to find out for itself which side is its own. Only
    // NotImplemented passes on to the next; an empty word ends the search as a raised error.
    for (Word side : {left, right}) {
        Type const* type = typeOfWord(side);
        if (type->slots.binary == nullptr) continue;
        Word r = type->slots.binary(rt, op, inPlace, left, right);
        if (!isNotImplemented(r)) return r;
    }
    return raiseUnsupportedOperands(rt, op, inPlace, left, right);
}

Word raiseUnsupportedOperands(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right) {
    // In-place power names itself "**=", not "** or pow()=".
    std::string_view const symbol = op == BinaryOp::Power && inPlace ? "**" : operatorSymbol(op);
    return rt.raiseFormat(&typeErrorType, "unsupported operand type(s) for {}{}: '{}' and '{}'", symbol,
                          inPlace ? "=" : "", typeName(left), typeName(right));
}

// The result can be empty, with an exception pending. Two sets or dicts are tried first, since
// their ordering is not that of rows; if setCompare declines, the operands run through the tests
// below like any others.
Word compareOperation(Runtime& rt, CompareOp op, Word left, Word right) {
    if (isTable(left) && isTable(right))
        if (Word r = setCompare(rt, op, left, right); !isNotImplemented(r)) return r;
    std::int64_t a = 0;
    std::int64_t b = 0;
    int order = 0;
    bool ordered = false;
    if (integerOf(left, a) && integerOf(right, b)) {
        order = a < b ? -1 : a > b ? 1 : 0;
        ordered = true;
    } else if (isStr(left) && isStr(right)) {
        // Comparing the bytes is enough, because UTF-8 sorts in the same order as the code points
        // and std::string_view compares char values as unsigned.
        int const c = asStr(left)->text().compare(asStr(right)->text());
        order = c < 0 ? -1 : c > 0 ? 1 : 0;
        ordered = true;
    } else if (sameKind(left, right) && (isTuple(left) || isList(left))) {
        RootedWord l(rt.heap(), left);
        RootedWord r(rt.heap(), right);
        if (isTuple(left))
            return compareRows(rt, op, asTuple(left)->items(), asTuple(left)->length, asTuple(right)->items(),
                               asTuple(right)->length);
        return compareRows(rt, op, asList(left)->items(), asList(left)->length, asList(right)->items(),
                           asList(right)->length);
    }
    if (ordered) {
        switch (op) {
        case CompareOp::Less: return Word::boolean(order < 0);
        case CompareOp::LessEqual: return Word::boolean(order <= 0);
        case CompareOp::Equal: return Word::boolean(order == 0);
        case CompareOp::NotEqual: return Word::boolean(order != 0);
        case CompareOp::Greater: return Word::boolean(order > 0);
        case CompareOp::GreaterEqual: return Word::boolean(order >= 0);
        }
    }
    if (isHeapClass(typeOfWord(left)) || isHeapClass(typeOfWord(right)))
        return instanceCompare(rt, op, left, right);
    Type const* type = typeOfWord(left);
    if (type->slots.compare != nullptr) return type->slots.compare(rt, op, left, right);
    // Equality has an answer for any two values, so a type without a compare slot falls back on
    // equalValues; only the ordering operators raise.
    if (op == CompareOp::Equal || op == CompareOp::NotEqual) {
        int const eq = equalValues(rt, left, right);
        if (eq < 0) return Word();
        // Turns one equality test into both operators: with eq 0, == gives false, and != gives
        // true because both sides of the outer comparison are false.
        return Word::boolean((eq == 1) == (op == CompareOp::Equal));
    }
    return rt.raiseFormat(&typeErrorType, "'{}' not supported between instances of '{}' and '{}'", compareSymbol(op),
                          typeName(left), typeName(right));
}

// Answers 1 for equal, 0 for different and -1 when an exception was raised. It is the equality
// used inside containers, so each branch that may run Python code first requires that the two
// words are not identical; the same object is not asked for its own __eq__.
int equalValues(Runtime& rt, Word left, Word right) {
    if (left != right && (isHeapClass(typeOfWord(left)) || isHeapClass(typeOfWord(right)))) {
        Word result = instanceCompare(rt, CompareOp::Equal, left, right);
        // An __eq__ method may return any object, not only a boolean, so its result goes through
        // truth, which can itself report -1.
        return result.isEmpty() ? -1 : truth(rt, result);
    }
    // Only tables that need Python's own comparison of their contents take this way; all other
    // pairs of tables are left to equalWords at the end.
    if (left != right && isTable(left) && isTable(right) && tablesCompareInPython(left, right))
        return tablesEqualInPython(rt, left, right);
    // Rows compare item by item, each item as Python compares it.
    if (left != right && ((sameKind(left, right) && (isTuple(left) || isList(left))) || isDeque(left))) {
        Word result = compareOperation(rt, CompareOp::Equal, left, right);
        return result.isEmpty() ? -1 : truth(rt, result);
    }
    // The comparison draws on the script's budget, so that large values cannot be compared for
    // free.
    return equalWords(rt.budget(), left, right) ? 1 : 0;
}

// Answers 1 when the item is found, 0 when not and -1 when an exception was raised.
int containsValue(Runtime& rt, Word container, Word item) {
    if (!container.isObject())
        return rt.raiseFormat(&typeErrorType, "argument of type '{}' is not iterable", typeName(container)), -1;
    Type const* type = container.asObject()->type;
    if (type == &tupleType || type == &listType) {
        for (std::uint64_t i = 0;; ++i) {
            bool const tuple = type == &tupleType;
            // The length and the items are read again in each round, because equalValues may run a
            // Python __eq__ that changes the list.
            std::uint64_t const n = tuple ? asTuple(container)->length : asList(container)->length;
            if (i >= n) return 0;
            Word const w = tuple ? asTuple(container)->items()[i] : asList(container)->items()[i];
            // Identity counts as a match before equality is asked, as Python's `in` does. So an
            // object is found in a list that holds it whatever its __eq__ says.
            if (w == item) return 1;
            // Both 1 and -1 end the scan: a match is as final as an exception.
            if (int const eq = equalValues(rt, w, item); eq != 0) return eq;
        }
    }
    if (type == &strType) {
        item = plainValue(item);
        if (!isStr(item))
            return rt.raiseFormat(&typeErrorType, "'in <string>' requires string as left operand, not {}",
                                  typeName(item)),
                   -1;
    {
        std::string_view const hay = asStr(container)->text();
        std::string_view const needle = asStr(item)->text();
        std::size_t const at = searchForward(hay, needle, 0);
        // The number of starting positions tried, which the charge is based on. For a text of 10
        // bytes and a needle of 3, it is 8 when nothing is found and 5 when the match is at byte
        // 4. A needle longer than the text costs no position.
        std::uint64_t const candidates = needle.size() > hay.size() ? 0
                                         : at == std::string_view::npos ? hay.size() - needle.size() + 1
                                                                        : at + 1;
        if (!chargeWork(rt.budget(), searchCharge(candidates, needle.size()))) {
            rt.raiseBudgetExceeded();
            return -1;
        }
        return at != std::string_view::npos ? 1 : 0;
    }
    }
    if (isTable(container)) {
        Word value;
        // For a dict this tests the keys; the value found along the way is not used.
        switch (tableGet(rt.heap(), rt.budget(), container, item, value)) {
        case TableOutcome::Ok: return 1;
        case TableOutcome::Missing: return 0;
        case TableOutcome::Unhashable:
            return rt.raiseFormat(&typeErrorType, "unhashable type: '{}'", typeName(item)), -1;
        case TableOutcome::TooDeep: return rt.raiseRecursionError(), -1;
        case TableOutcome::Raised: return -1;
        case TableOutcome::NoMemory: return rt.raiseNoMemory(), -1;
        }
    }
    if (type == &rangeType) {
        std::int64_t n = 0;
        // A big integer cannot lie within a compact range, whose bounds are 64-bit. Other kinds of
        // value, such as floats, are left to rangeHolds.
        if (!integerOf(item, n)) return isBigInt(item) ? 0 : rangeHolds(rt, container, item);
        Range const* r = as<Range>(container.asObject());
        // The bounds depend on the direction, with the stop left out either way. After that the
        // item must lie on a step: in range(0, 10, 3), 6 leaves 0 and is in, 7 leaves 1 and is
        // not. For range(10, 0, -3), 7 gives -3 % -3, which is 0 as well.
        if (r->step > 0 ? (n < r->start || n >= r->stop) : (n > r->start || n <= r->stop)) return 0;
        return (n - r->start) % r->step == 0 ? 1 : 0;
    }
    if (type->slots.contains != nullptr) return type->slots.contains(rt, container, item);
    // -2 is the sign that the container cannot be iterated at all, kept apart from -1 for a raised
    // exception; only the first leads to the error below.
    if (int const found = containsByIteration(rt, container, item); found != -2) return found;
    return rt.raiseFormat(&typeErrorType, "argument of type '{}' is not iterable", type->name), -1;
}

Word getItem(Runtime& rt, Word container, Word key) {
    // sliceSequence says through `handled` whether it knows the container. If not, the slice goes
    // on as an ordinary key, so that the branches and slots below can take it.
    if (isSlice(key)) {
        bool handled = false;
        Word part = sliceSequence(rt, container, key, handled);
        if (handled) return part;
    }
    Type const* type = typeOfWord(container);
    if (mayHaveIndex(key) &&
        (type == &listType || type == &tupleType || type == &strType || type == &rangeType || type == &bytesType)) {
        // The container is rooted while the key is converted. An empty key means that the
        // conversion raised; a key that cannot be converted is reported by the type tests further
        // down.
        RootedWord keepContainer(rt.heap(), container);
        key = indexOrSame(rt, key);
        if (key.isEmpty()) return key;
    }
    std::int64_t i = 0;
    bool const integer = integerOf(key, i);
    std::uint64_t index = 0;
    // A big integer is an integer to the script, but integerOf denies it. Without this test it
    // would be reported as a key of the wrong type instead of an index out of reach.
    if (isBigInt(key) && (type == &listType || type == &tupleType || type == &strType))
        return rt.raise(&indexErrorType, "cannot fit 'int' into an index-sized integer");
    // A compact range is shorter than any big integer.
    if (isBigInt(key) && type == &rangeType) return rt.raise(&indexErrorType, "range object index out of range");
    if (type == &listType || type == &tupleType || type == &strType) {
        std::string_view const kind = type == &listType ? "list" : type == &tupleType ? "tuple" : "string";
        if (!integer && type == &strType)
            return rt.raiseFormat(&typeErrorType, "string indices must be integers, not '{}'", typeName(key));
        if (!integer)
            return rt.raiseFormat(&typeErrorType, "{} indices must be integers or slices, not {}", kind, typeName(key));
        if (type == &listType) {
            if (!normaliseIndex(rt, key, asList(container)->length, kind, index)) return Word();
            return asList(container)->items()[index];
        }
        if (type == &tupleType) {
            if (!normaliseIndex(rt, key, asTuple(container)->length, kind, index)) return Word();
            return asTuple(container)->items()[index];
        }
        // The length of a str counts characters, not bytes, so the index that comes out is a
        // character index, as codePointAt expects.
        if (!normaliseIndex(rt, key, asStr(container)->length, kind, index)) return Word();
        return codePointAt(rt, asStr(container), index);
    }
    if (isDictKind(type)) {
        Word value;
        switch (tableGet(rt.heap(), rt.budget(), container, key, value)) {
        case TableOutcome::Ok: return value;
        case TableOutcome::Missing: {
            // The KeyError is built by hand so that its args hold the key object itself, not its
            // text. Wrapping the key in a tuple of one item also keeps a key that is a tuple as a
            // single argument. The key and the tuple are rooted across the allocations.
            RootedWord k(rt.heap(), key);
            Tuple* args = newTuple(rt.heap(), 1);
            if (args == nullptr) return rt.raiseNoMemory();
            args->items()[0] = k.get();
            RootedWord a(rt.heap(), Word::object(&args->header));
            ExceptionObject* e = newExceptionObject(rt, &keyErrorType, a.get());
            if (e == nullptr) return rt.raiseNoMemory();
            return rt.raiseException(Word::object(&e->header));
        }
        case TableOutcome::Unhashable: return rt.raiseFormat(&typeErrorType, "unhashable type: '{}'", typeName(key));
        case TableOutcome::TooDeep: return rt.raiseRecursionError();
        case TableOutcome::Raised: return Word();
        case TableOutcome::NoMemory: return rt.raiseNoMemory();
        }
    }
    if (type == &rangeType) {
        if (isSlice(key)) return sliceCompactRange(rt, container, key);
        if (!integer) return rt.raiseFormat(&typeErrorType, "range indices must be integers or slices, not {}", typeName(key));
        Range const* r = as<Range>(container.asObject());
        std::int64_t const n = lengthOf(rt, container);
        if (!normaliseIndex(rt, key, static_cast<std::uint64_t>(n), "range object", index)) return Word();
        // The index is below the length, so the result lies between start and stop. In range(10,
        // 0, -3) index 2 gives 10 + 2 * -3 = 4.
        return Word::smallInt(r->start + static_cast<std::int64_t>(index) * r->step);
    }
    if (type->slots.getItem != nullptr) return type->slots.getItem(rt, container, key);
    if (isClass(container))
        return asClass(container)->metaclass.isEmpty() ? classGetItem(rt, container, key)
                                                       : metaclassGetItem(rt, container, key);
    return rt.raiseFormat(&typeErrorType, "'{}' object is not subscriptable", type->name);
}

// Serves both assignment and deletion: an empty value asks for the item to be removed. False means
// that an exception is pending.
bool setItem(Runtime& rt, Word container, Word key, Word value) {
    Type const* type = typeOfWord(container);
    std::int64_t i = 0;
    if (type == &listType && mayHaveIndex(key)) {
        // Both the container and the new value are rooted while the key is converted to an index.
        RootedWord keepContainer(rt.heap(), container);
        RootedWord keepValue(rt.heap(), value);
        key = indexOrSame(rt, key);
        if (key.isEmpty()) return false;
    }
    if (type == &listType && isSlice(key)) return assignListSlice(rt, container, key, value);
    if (type == &listType) {
        if (isBigInt(key)) return rt.raise(&indexErrorType, "cannot fit 'int' into an index-sized integer"), false;
        if (!integerOf(key, i)) {
            rt.raiseFormat(&typeErrorType, "list indices must be integers or slices, not {}", typeName(key));
            return false;
        }
        std::uint64_t index = 0;
        if (!normaliseIndex(rt, key, asList(container)->length, "list assignment", index)) return false;
        if (value.isEmpty())
            listRemoveAt(asList(container), index);
        else
            asList(container)->items()[index] = value;
        return true;
    }
    if (isDictKind(type)) {
        TableOutcome outcome{};
        // Deletion goes through tableRemove, and a missing key raises the same KeyError as a read
        // in getItem. Storing cannot miss, as a new key is added.
        if (value.isEmpty()) {
            Word old;
            outcome = tableRemove(rt.heap(), rt.budget(), container, key, old);
            if (outcome == TableOutcome::Missing) {
                RootedWord k(rt.heap(), key);
                Tuple* args = newTuple(rt.heap(), 1);
                if (args == nullptr) return rt.raiseNoMemory(), false;
                args->items()[0] = k.get();
                RootedWord a(rt.heap(), Word::object(&args->header));
                ExceptionObject* e = newExceptionObject(rt, &keyErrorType, a.get());
                if (e == nullptr) return rt.raiseNoMemory(), false;
                rt.raiseException(Word::object(&e->header));
                return false;
            }
        } else {
            outcome = tableSet(rt.heap(), rt.budget(), container, key, value);
        }
        switch (outcome) {
        case TableOutcome::Ok: return true;
        case TableOutcome::Unhashable:
            rt.raiseFormat(&typeErrorType, "unhashable type: '{}'", typeName(key));
            return false;
        case TableOutcome::TooDeep: rt.raiseRecursionError(); return false;
        case TableOutcome::Raised: return false;
        default: rt.raiseNoMemory(); return false;
        }
    }
    // The slot answers 0 for success, and it too gets an empty value when the item is to be
    // deleted.
    if (type->slots.setItem != nullptr) return type->slots.setItem(rt, container, key, value) == 0;
    if (value.isEmpty())
        rt.raiseFormat(&typeErrorType, "'{}' object doesn't support item deletion", type->name);
    else
        rt.raiseFormat(&typeErrorType, "'{}' object does not support item assignment", type->name);
    return false;
}

namespace {

// The class whose __getattribute__ takes reads of `object`: its class, or
// for a class its metaclass; null when that defines none.
Type const* getattributeHookOf(Word object) noexcept {
    if (!object.isObject()) return nullptr;
    Type const* type = classOfObject(object.asObject());
    // The flag on the type makes this a cheap test, so reads on the many classes without such a
    // method need no lookup by name.
    return type->has(type_flags::kGetattributeHook) ? type : nullptr;
}

// type(object).__getattribute__(object, name), then, when that raises
// AttributeError, type(object).__getattr__(object, name) if it exists.
Word hookedGetAttribute(Runtime& rt, Type const* hooked, Word object, Word name) {
    RootedWord keepObject(rt.heap(), object);
    RootedWord keepName(rt.heap(), name);
    Word key = specialName(rt, "__getattribute__");
    if (key.isEmpty()) return key;
    Word const hook = classLookup(rt, hooked, key);
    // If the lookup finds no Python function, the ordinary search is used. genericGetAttribute
    // does not look at the hook, so this cannot run in a circle.
    if (hook.isEmpty() || !isFunction(hook)) {
        if (rt.hasPending()) return Word();
        return genericGetAttribute(rt, keepObject.get(), keepName.get());
    }
    std::array<Word, 2> const args{keepObject.get(), keepName.get()};
    Word const result = rt.call(hook, std::span<Word const>(args));
    // Only an AttributeError leads on to __getattr__. A value, or an exception of another kind, is
    // returned as the outcome.
    if (!result.isEmpty() || !isInstance(rt.pending(), &attributeErrorType)) return result;
    key = specialName(rt, "__getattr__");
    if (key.isEmpty()) return key;
    // The error is taken out of the pending place so that __getattr__ starts without one, and it
    // is kept in a root because it is raised again when no __getattr__ exists.
    RootedWord error(rt.heap(), rt.takePending());
    Word const fallback = classLookup(rt, hooked, key);
    if (fallback.isEmpty() || !isFunction(fallback)) {
        if (rt.hasPending()) return Word();
        return rt.raiseException(error.get());
    }
    return rt.call(fallback, std::span<Word const>(args));
}

}  // namespace

// The entry point for attribute reads. Objects whose class defines __getattribute__ take the
// hooked way; the rest go straight to the generic search.
Word getAttribute(Runtime& rt, Word object, Word name) {
    if (Type const* hooked = getattributeHookOf(object); hooked != nullptr)
        return hookedGetAttribute(rt, hooked, object, name);
    return genericGetAttribute(rt, object, name);
}

// A chain of tests in which the first match wins, so moving a branch changes which attribute hides
// which. `name` must be a str. When an attribute is added ahead of the method lookup near the end,
// resolveNativeMethod has to learn of it too.
Word genericGetAttribute(Runtime& rt, Word object, Word name) {
    std::string_view const attribute = asStr(name)->text();
    Type const* type = typeOfWord(object);
    if (type == &superType) return superAttribute(rt, object, name);
    if (isHeapClass(type) || isClass(object)) {
        bool found = false;
        Word value = instanceAttribute(rt, object, name, found);
        // Found with an empty value, or not found with an exception pending, both mean that the
        // lookup raised, so nothing further is tried.
        if (found || rt.hasPending()) return value;
        if (isClass(object)) {
            if (attribute == "__qualname__") return asClass(object)->name;
            return rt.raiseFormat(&attributeErrorType, "type object '{}' has no attribute '{}'",
                                  asTypeObject(object)->name, attribute);
        }
        // For ordinary instances the search ends here. Exceptions go on, because their fields such
        // as args are answered below, and so does __class__, which is answered near the end.
        if (!isExceptionType(type) && attribute != "__class__")
            return rt.raiseFormat(&attributeErrorType, "'{}' object has no attribute '{}'", type->name, attribute);
    }
    if (type == &moduleType) {
        Word value;
        // The module's own names come first, so a module that defines a global called __dict__
        // hides the namespace itself.
        if (tableGet(rt.heap(), rt.budget(), asModule(object)->dict, name, value) == TableOutcome::Ok) return value;
        // The namespace itself, as vars() and dir() read it.
        if (attribute == "__dict__") return asModule(object)->dict;
        // While a module is still running its body, a missing name is most often the result of a
        // circular import, so the message says so.
        if (rt.isInitializing(object))
            return rt.raiseFormat(&attributeErrorType,
                                  "partially initialized module '{}' has no attribute '{}' (most likely due to a "
                                  "circular import)",
                                  asStr(asModule(object)->name)->text(), attribute);
        return rt.raiseFormat(&attributeErrorType, "module '{}' has no attribute '{}'",
                              asStr(asModule(object)->name)->text(), attribute);
    }
    if (isExceptionType(type)) {
        ExceptionObject const* e = asException(object);
        if (attribute == "args") return e->args;
        if (attribute == "__cause__") return e->cause;
        if (attribute == "__context__") return e->context;
        if (attribute == "__suppress_context__") return Word::boolean(e->suppressContext != 0);
        if (attribute == "value" && isSubtype(type, &stopIterationType)) return stopIterationValue(object);
        if (attribute == "__class__") return typeWord(type);
        // Attributes set on instances of the built-in classes (those of
        // classes defined in Python were looked up above).
        if (!isHeapClass(type) && !e->dict.isEmpty()) {
            Word value;
            TableOutcome const o = tableGetName(rt.heap(), rt.budget(), e->dict, name, value);
            if (o == TableOutcome::Ok) return value;
            if (o == TableOutcome::Raised) return Word();
        }
        if (attribute == "__dict__") return exceptionDict(rt, object);
        bool found = false;
        if (Word w = unicodeErrorAttribute(rt, object, attribute, found); found || rt.hasPending()) return w;
        if (Word w = moreExceptionAttribute(rt, object, attribute, found); found) return w;
    }
    // Attributes of the built-in types themselves, such as dict.fromkeys. The functions are static
    // objects that are returned as they are, without binding them to anything.
    if (type == &typeType) {
        if (asTypeObject(object) == &dictType && attribute == "fromkeys")
            return Word::object(&dictFromkeysFunction.header);
        if (attribute == "__name__" || attribute == "__qualname__")
            return rt.internString(asTypeObject(object)->name);
        if (NativeFunction const* f = findNumberClassMethod(asTypeObject(object), attribute); f != nullptr)
            return Word::object(&f->header);
        if (asTypeObject(object) == &strType && attribute == "maketrans")
            return Word::object(&strMaketransFunction.header);
        if (NativeFunction const* f = findBytesClassMethod(asTypeObject(object), attribute); f != nullptr)
            return Word::object(&f->header);
        if (asTypeObject(object) == &objectType)
            if (NativeFunction const* f = objectMethod(attribute); f != nullptr) return Word::object(&f->header);
        // type.__setattr__(cls, ...) in a metaclass's own __setattr__ (and
        // __delattr__, __getattribute__).
        if (asTypeObject(object) == &typeType &&
            (attribute == "__setattr__" || attribute == "__delattr__" || attribute == "__getattribute__"))
            return Word::object(&objectMethod(attribute)->header);
        if (attribute == "__new__" && isDerivableBuiltin(asTypeObject(object)))
            return Word::object(&builtinBaseNewFunction.header);
        bool found = false;
        if (Word w = builtinTypeAttribute(rt, asTypeObject(object), attribute, found); found) return w;
    }
    if (type == &functionType) {
        Function const* f = asFunction(object);
        if (attribute == "__name__") return f->name;
        if (attribute == "__qualname__") return f->qualifiedName;
        if (attribute == "__module__") return f->module;
        // A function without defaults stores an empty word, which must not reach the script, where
        // it would read as a raised error; None stands in for it.
        if (attribute == "__defaults__") return f->defaults.isEmpty() ? Word::none() : f->defaults;
        if (attribute == "__code__") return f->code;
    }
    if ((type == &nativeFunctionType || type == &boundNativeType) && (attribute == "__name__" || attribute == "__qualname__")) {
        NativeFunction const* f = type == &nativeFunctionType ? as<NativeFunction>(object.asObject())
                                                              : as<BoundNative>(object.asObject())->function;
        return rt.internString(f->name);
    }
    // Class methods reached through an instance ({}.fromkeys, (1).from_bytes).
    if (type == &dictType && attribute == "fromkeys") return Word::object(&dictFromkeysFunction.header);
    if (NativeFunction const* f = findNumberClassMethod(type, attribute); f != nullptr) return Word::object(&f->header);
    if (NativeFunction const* f = findBytesClassMethod(type, attribute); f != nullptr) return Word::object(&f->header);
    // A type marked as a second form shows its base as its class, so a script sees one class where
    // the interpreter uses two types.
    if (attribute == "__class__") return typeWord(type->has(type_flags::kSecondForm) ? type->base : type);
    // A method read as an attribute becomes a new BoundNative that holds the object and the
    // function. The object is rooted across the allocation and stored from the root. Methods come
    // before the type's own getAttribute slot.
    if (NativeFunction const* method = findMethod(type, attribute); method != nullptr) {
        RootedWord keep(rt.heap(), object);
        BoundNative* bound = rt.heap().make<BoundNative>(&boundNativeType);
        if (bound == nullptr) return rt.raiseNoMemory();
        bound->self = keep.get();
        bound->function = method;
        return Word::object(&bound->header);
    }
    if (type->slots.getAttribute != nullptr) return type->slots.getAttribute(rt, object, name);
    if (type == &typeType)
        return rt.raiseFormat(&attributeErrorType, "type object '{}' has no attribute '{}'", asTypeObject(object)->name,
                              attribute);
    return rt.raiseFormat(&attributeErrorType, "'{}' object has no attribute '{}'", type->name, attribute);
}

// Finds the method that genericGetAttribute would bind, without making the bound object. Null
// means that the full lookup has to be used, not that the attribute is missing. Each name answered
// ahead of findMethod there has to give null here, or the two would disagree.
NativeFunction const* resolveNativeMethod(Type const* type, std::string_view attribute) noexcept {
    // The kinds genericGetAttribute answers before the methods, or whose
    // attributes are no methods of theirs.
    if (isHeapClass(type) || type == &superType || type == &moduleType || isExceptionType(type) || type == &typeType ||
        type == &functionType || type == &nativeFunctionType || type == &boundNativeType)
        return nullptr;
    if (attribute == "__class__" || (type == &dictType && attribute == "fromkeys")) return nullptr;
    if (findNumberClassMethod(type, attribute) != nullptr || findBytesClassMethod(type, attribute) != nullptr)
        return nullptr;
    return findMethod(type, attribute);
}

// An empty value asks for the attribute to be deleted. False means that an exception is pending.
bool setAttribute(Runtime& rt, Word object, Word name, Word value) {
    std::string_view const attribute = asStr(name)->text();
    Type const* type = typeOfWord(object);
    if (isExceptionType(type) && attribute == "args" && !value.isEmpty()) {
        RootedWord keep(rt.heap(), object);
        // Whatever is assigned to args is passed through tuple(), so that args stays a tuple,
        // which appendText relies on: e.args = [1, 2] stores (1, 2), and a value that cannot be
        // iterated raises.
        Word tuple = rt.call(typeWord(&tupleType), std::span<Word const>(&value, 1));
        if (tuple.isEmpty()) return false;
        asException(keep.get())->args = tuple;
        return true;
    }
    if (isExceptionType(type) && attribute == "__traceback__" && !value.isEmpty()) {
        Word const tb = value;
        // Leaves the check and the storing to the with_traceback method; its return value serves
        // only to tell success from an exception.
        return !findExceptionMethod("with_traceback")->call(rt, object, std::span<Word const>(&tb, 1), Word()).isEmpty();
    }
    // These three are fields of the exception object itself, so they skip setInstanceAttribute and
    // are written directly below, also for exception classes defined in Python.
    bool const exceptionField = isExceptionType(type) && (attribute == "__cause__" || attribute == "__context__" ||
                                                          attribute == "__suppress_context__");
    if (!exceptionField) {
        bool handled = false;
        bool const ok = setInstanceAttribute(rt, object, name, value, handled);
        if (handled) return ok;
    }
    if (type == &moduleType) return setItem(rt, asModule(object)->dict, name, value);
    if (exceptionField && !value.isEmpty()) {
        ExceptionObject* e = asException(object);
        if (attribute == "__cause__") {
            e->cause = value;
            // Setting a cause hides the context, even when the cause is None, which matches the
            // effect of `raise ... from None`.
            e->suppressContext = 1;
            return true;
        }
        if (attribute == "__context__") {
            e->context = value;
            return true;
        }
        if (!value.isBool()) return rt.raise(&typeErrorType, "attribute value type must be bool"), false;
        e->suppressContext = value == Word::trueWord() ? 1 : 0;
        return true;
    }
    // Instances of the built-in exception classes take any attribute, as
    // those of classes defined in Python do.
    if (isExceptionType(type) && !isHeapClass(type) && !exceptionField) {
        RootedWord keepName(rt.heap(), name);
        RootedWord keepValue(rt.heap(), value);
        Word const dict = exceptionDict(rt, object);
        if (dict.isEmpty()) return false;
        // Only storing goes through setItem. A deletion uses tableRemove directly, because setItem
        // would raise a KeyError for a missing name, while an attribute should end in the
        // AttributeError at the bottom.
        if (!keepValue.get().isEmpty()) return setItem(rt, dict, keepName.get(), keepValue.get());
        Word old;
        if (tableRemove(rt.heap(), rt.budget(), dict, keepName.get(), old) == TableOutcome::Ok) return true;
    }
    if (type->slots.setAttribute != nullptr) return type->slots.setAttribute(rt, object, name, value) == 0;
    rt.raiseFormat(&attributeErrorType, "'{}' object has no attribute '{}'", type->name, attribute);
    return false;
}

// Iterators and generators are returned as they are, so a loop over a half-used one goes on where
// it stood. Built-in containers get an iterator object that takeNext knows how to step.
Word getIterator(Runtime& rt, Word iterable) {
    Type const* type = typeOfWord(iterable);
    if (type == &sequenceIteratorType || type == &rangeIteratorType || type == &generatorType) return iterable;
    if (isTable(iterable)) return tableIterator(rt, iterable);
    if (type == &listType || type == &tupleType || type == &strType) {
        RootedWord keep(rt.heap(), iterable);
        auto* it = rt.heap().make<SequenceIterator>(&sequenceIteratorType);
        if (it == nullptr) return rt.raiseNoMemory();
        it->sequence = keep.get();
        return Word::object(&it->header);
    }
    if (type == &rangeType) {
        Range const* r = as<Range>(iterable.asObject());
        // The three numbers are copied out before the allocation, as the range is not rooted and
        // must not be read after it. The iterator then does not need the range any more.
        std::int64_t const start = r->start, stop = r->stop, step = r->step;
        auto* it = rt.heap().make<RangeIterator>(&rangeIteratorType);
        if (it == nullptr) return rt.raiseNoMemory();
        it->next = start;
        it->stop = stop;
        it->step = step;
        return Word::object(&it->header);
    }
    if (type->slots.iterate != nullptr) return type->slots.iterate(rt, iterable);
    if (isClass(iterable) && !asClass(iterable)->metaclass.isEmpty()) return metaclassIterate(rt, iterable);
    bool found = false;
    // The last resort, for objects that bring their own iteration. `found` tells an empty result
    // that means an exception from an object that cannot be iterated.
    Word it = iterateInstance(rt, iterable, found);
    if (found || rt.hasPending()) return it;
    return rt.raiseFormat(&typeErrorType, "'{}' object is not iterable", type->name);
}

namespace {

// Three outcomes have to be kept apart: an item, the unbound word at the end, and an empty word
// when an exception is pending. None cannot mark the end, since it is a valid item.
Word takeNext(Runtime& rt, Word iterator) {
    Type const* type = typeOfWord(iterator);
    if (type == &rangeIteratorType) {
        auto* it = as<RangeIterator>(iterator.asObject());
        // The test follows the direction of the step. For range(0, 5, 2) `next` goes 0, 2, 4 and
        // then 6, which is past the stop; the field already holds the following value when one is
        // returned.
        if (it->step > 0 ? it->next >= it->stop : it->next <= it->stop) return Word::unbound();
        std::int64_t const value = it->next;
        it->next += it->step;
        return Word::smallInt(value);
    }
    if (type == &sequenceIteratorType) {
        auto* it = as<SequenceIterator>(iterator.asObject());
        Word const sequence = it->sequence;
        if (isList(sequence)) {
            // The length is read at each step, so items added to the list during a loop are
            // visited, and a list that shrinks ends the loop early.
            if (it->position >= asList(sequence)->length) return Word::unbound();
            return asList(sequence)->items()[it->position++];
        }
        if (isTuple(sequence)) {
            if (it->position >= asTuple(sequence)->length) return Word::unbound();
            return asTuple(sequence)->items()[it->position++];
        }
        if (isStr(sequence)) {
            // A str iterator keeps its byte offset, so each step is one
            // character's work.
            std::string_view const text = asStr(sequence)->text();
            // The meaning of `position` depends on the sequence: a byte offset for a str, an item
            // number for a list or tuple, and the table's cursor for a dict or set.
            std::size_t const start = it->position;
            if (start >= text.size()) return Word::unbound();
            std::size_t end = start + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
            it->position = end;
            return characterString(rt, text.substr(start, end - start));
        }
        Word key;
        Word value;
        // What is left must be a table. Iterating over a dict gives its keys, so the value is
        // dropped.
        if (!tableNext(asTable(sequence), it->position, key, value)) return Word::unbound();
        return key;
    }
    if (type == &generatorType) {
        bool finished = false;
        Word value = rt.resumeGenerator(iterator, Word::none(), finished);
        if (value.isEmpty()) return value;
        // A generator that has finished hands over its return value, which a loop has no use for;
        // it is replaced by the end mark. An empty value was returned before this, as it means
        // that the generator raised.
        return finished ? Word::unbound() : value;
    }
    if (type->slots.next != nullptr) return type->slots.next(rt, iterator);
    bool found = false;
    Word item = nextOfInstance(rt, iterator, found);
    if (found || rt.hasPending()) return item;
    return rt.raiseFormat(&typeErrorType, "'{}' object is not an iterator", type->name);
}

}  // namespace

Word nextItem(Runtime& rt, Word iterator) {
    // A step is an item taken: the charge comes first, so an exhausted
    // budget stops the step, and finding the end gives it back.
    if (!chargeStep(rt.budget())) return rt.raiseBudgetExceeded();
    Word const item = takeNext(rt, iterator);
    // Only the end of the iteration is given back. A step that raised an exception stays charged.
    if (item.isUnbound()) refundStep(rt.budget());
    return item;
}

// Answers -1 with an exception pending when the value has no length, so callers have to test for a
// negative result.
std::int64_t lengthOf(Runtime& rt, Word value) {
    Type const* type = typeOfWord(value);
    // Counts characters, not bytes: "é" has length 1 although it takes two bytes.
    if (type == &strType) return static_cast<std::int64_t>(asStr(value)->length);
    if (type == &tupleType) return static_cast<std::int64_t>(asTuple(value)->length);
    if (type == &listType) return static_cast<std::int64_t>(asList(value)->length);
    if (isTable(value)) return static_cast<std::int64_t>(asTable(value)->used);
    if (type == &rangeType) {
        Range const* r = as<Range>(value.asObject());
        // Divides rounding up, since a last partial step still yields an item: range(0, 10, 3)
        // gives (10 - 0 + 3 - 1) / 3 = 4 for 0, 3, 6 and 9. The branch below mirrors it: range(10,
        // 0, -3) gives (10 - 0 + 3 - 1) / 3 = 4. The step must not be zero.
        if (r->step > 0) return r->stop > r->start ? (r->stop - r->start + r->step - 1) / r->step : 0;
        return r->stop < r->start ? (r->start - r->stop - r->step - 1) / -r->step : 0;
    }
    if (type->slots.length != nullptr) return type->slots.length(rt, value);
    if (isClass(value) && !asClass(value)->metaclass.isEmpty()) return metaclassLength(rt, value);
    rt.raiseFormat(&typeErrorType, "object of type '{}' has no len()", type->name);
    return -1;
}

bool isInstance(Word value, Type const* type) noexcept {
    // Small integers, booleans and None are no objects, so their type comes from the word itself.
    // For an object the class comes from classOfObject, which for a class is its metaclass.
    return isSubtype(value.isObject() ? classOfObject(value.asObject()) : typeOfWord(value), type);
}

}  // namespace vastrel::script::py
