// The conversions and builtins of numbers: int(), float(), round(), pow()
// with a modulus, divmod(), abs(), bin/oct/hex and the number methods.
#include "script/py/vm/builtin_bases.h"
#include "script/py/objects/bytearray_object.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/index_conversion.h"
#include "script/py/numbers/float_text.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/objects/number_ops.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/objects/unicode_tables.h"
#include "script/py/vm/vm_objects.h"

#include <array>
#include <bit>

namespace vastrel::script::py {
namespace {

using bignum::Big;
using bignum::Digits;
using Args = std::span<Word const>;

bool isBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The result is a view into the caller's text, so that text must outlive it. Only ASCII blanks are
// cut; other white space has to go through asciiNumberText first.
std::string_view stripBlanks(std::string_view s) noexcept {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The value of a Unicode decimal digit, -1 for anything else. Decimal
// digits come in runs of ten from 0 to 9, and runs that touch each other
// (the mathematical digits) are whole runs too, so the distance from the
// start of the unbroken stretch gives the value.
int decimalValue(char32_t cp) noexcept {
    if (!hasClass(CharClass::Decimal, cp)) return -1;
    char32_t first = cp;
    while (first > 0 && hasClass(CharClass::Decimal, first - 1)) --first;
    // The mathematical digits from U+1D7CE on are five runs in one stretch: U+1D7D9 lies 11 after
    // the start, and 11 % 10 gives its value 1.
    return static_cast<int>((cp - first) % 10);
}

// Numeric text as int() and float() read it: every non-ASCII white space
// becomes a blank, every non-ASCII decimal digit its ASCII digit, and any
// other non-ASCII character a '?' that no number accepts. The text is
// valid UTF-8, as every str is.
std::string asciiNumberText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto const lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += text[i++];
            continue;
        }
        // The lead byte tells the length of the sequence, and the mask below keeps its payload
        // bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. The bytes D9 A5 give 0x19 << 6
        // | 0x25 = U+0665, which becomes '5'.
        std::size_t const n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        char32_t cp = lead & (0x7Fu >> n);
        for (std::size_t k = 1; k < n && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        i += n;
        int const digit = decimalValue(cp);
        // One character gives one byte, so the result never grows past the reserved size.
        out += digit >= 0 ? static_cast<char>('0' + digit) : hasClass(CharClass::Space, cp) ? ' ' : '?';
    }
    return out;
}

// The 99 for anything that is no digit lies above the largest radix, 36, so callers need just one
// comparison with their radix to refuse it.
int digitValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

// Text for an error message. A failure while making it is cleared, so that the caller can raise
// its own error, with whatever text was written so far.
std::string reprText(Runtime& rt, Word w) {
    std::string out;
    if (!appendText(rt, w, false, out)) rt.clearPending();
    return out;
}

bool smallArgument(Runtime& rt, Word w, std::int64_t& out) {
    w = indexOrSame(rt, w);
    if (w.isEmpty()) return false;
    Big b;
    if (!readInteger(w, b))
        return rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(w)), false;
    // Integers outside the 64-bit range saturate at half of it instead of raising. This leaves
    // roundNumber room to negate the value without overflow.
    if (!bignum::toInt64(b, out)) out = b.negative ? INT64_MIN / 2 : INT64_MAX / 2;
    return true;
}

bool multiplyMod(Runtime& rt, Big const& a, Big const& b, Big const& m, Big& out) {
    // Work is charged before it is done, once for the product and once for the division, so a
    // refusal comes before the expensive step. The product goes to its own variable, which lets
    // modularPower pass the same number as factor and as result.
    if (!chargeDigitWork(rt, a.mag.size(), b.mag.size())) return false;
    Big const p = bignum::mul(a, b);
    if (!chargeDigitWork(rt, p.mag.size(), m.mag.size())) return false;
    Big q;
    bignum::floorDivMod(p, m, q, out);
    return true;
}

Word builtinAbs(Runtime& rt, Word, Args args, Word) {
    if (args.size() != 1)
        return rt.raiseFormat(&typeErrorType, "abs() takes exactly one argument ({} given)", args.size());
    Word x = args[0];
    if (mayHaveIndex(x)) {
        bool handled = false;
        // Three outcomes: handled means the returned word is the answer, an empty word means an
        // error was raised, and otherwise the returned word takes the place of the argument and
        // goes on as a plain number.
        x = absOfInstance(rt, x, handled);
        if (handled || x.isEmpty()) return x;
    }
    if (isFloat(x)) {
        double const v = asFloat(x)->value;
        // The sign bit is cleared directly, because a test for v < 0 would miss -0.0, which has to
        // become 0.0.
        return makeFloatWord(rt, std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) & ~(std::uint64_t{1} << 63)));
    }
    Big n;
    if (!readInteger(x, n)) return rt.raiseFormat(&typeErrorType, "bad operand type for abs(): '{}'", typeName(x));
    n.negative = false;
    return makeInteger(rt, n);
}

Word builtinDivmod(Runtime& rt, Word, Args args, Word) {
    if (args.size() != 2) return rt.raiseFormat(&typeErrorType, "divmod expected 2 arguments, got {}", args.size());
    // One instance among the two operands is enough to send both down this path, since either side
    // may supply the operation.
    if (mayHaveIndex(args[0]) || mayHaveIndex(args[1])) return divmodOfInstances(rt, args[0], args[1]);
    return numberDivmod(rt, args[0], args[1]);
}

Word builtinPow(Runtime& rt, Word, Args args, Word) {
    if (args.size() < 2 || args.size() > 3)
        return rt.raiseFormat(&typeErrorType, "pow expected {} 2 arguments, got {}", args.size() < 2 ? "at least" : "at most",
                              args.size());
    // None as the third argument counts as left out: pow(2, 3, None) is the ordinary power 8, and
    // floats stay allowed. With a real modulus modularPower accepts integers only.
    if (args.size() == 3 && !args[2].isNone()) return modularPower(rt, args[0], args[1], args[2]);
    return binaryOperation(rt, BinaryOp::Power, false, args[0], args[1]);
}

Word builtinRound(Runtime& rt, Word, Args args, Word) {
    if (args.empty() || args.size() > 2)
        return rt.raiseFormat(&typeErrorType, "round() takes at most 2 arguments ({} given)", args.size());
    Word value = args[0];
    if (mayHaveIndex(value)) {
        bool handled = false;
        // A missing second argument is passed on as None, so round(x) and round(x, None) take the
        // same path here and in roundNumber.
        value = roundOfInstance(rt, value, args.size() == 2 ? args[1] : Word::none(), handled);
        if (handled || value.isEmpty()) return value;
    }
    return roundNumber(rt, value, args.size() == 2 ? args[1] : Word::none());
}

Word builtinBin(Runtime& rt, Word, Args args, Word) {
    if (args.size() != 1) return rt.raiseFormat(&typeErrorType, "bin() takes exactly one argument ({} given)", args.size());
    return integerInBase(rt, args[0], 2);
}
Word builtinOct(Runtime& rt, Word, Args args, Word) {
    if (args.size() != 1) return rt.raiseFormat(&typeErrorType, "oct() takes exactly one argument ({} given)", args.size());
    return integerInBase(rt, args[0], 8);
}
Word builtinHex(Runtime& rt, Word, Args args, Word) {
    if (args.size() != 1) return rt.raiseFormat(&typeErrorType, "hex() takes exactly one argument ({} given)", args.size());
    return integerInBase(rt, args[0], 16);
}

Word bitLengthMethod(Runtime& rt, Word self, Args args, Word) {
    if (!args.empty())
        return rt.raiseFormat(&typeErrorType, "int.bit_length() takes no arguments ({} given)", args.size());
    Big n;
    // The result is not looked at because findNumberMethod offers this method for int and bool
    // only. The length is that of the magnitude: -5 gives 3, as 5 does.
    readInteger(self, n);
    return Word::smallInt(static_cast<std::int64_t>(bignum::bitLength(n.mag)));
}

Word bitCountMethod(Runtime& rt, Word self, Args args, Word) {
    if (!args.empty())
        return rt.raiseFormat(&typeErrorType, "int.bit_count() takes no arguments ({} given)", args.size());
    Big n;
    readInteger(self, n);
    std::int64_t ones = 0;
    // The magnitude is kept in 16-bit digits, and the sign plays no part: -7 has three ones, like
    // 7.
    for (std::uint16_t d : n.mag) ones += std::popcount(d);
    return Word::smallInt(ones);
}

Word isIntegerMethod(Runtime& rt, Word self, Args args, Word) {
    if (!args.empty())
        return rt.raiseFormat(&typeErrorType, "float.is_integer() takes no arguments ({} given)", args.size());
    double const x = asFloat(self)->value;
    // Infinities and NaN are answered before decompose, as they have no mantissa and exponent that
    // stand for a number.
    if (x != x || x == __builtin_inf() || x == -__builtin_inf()) return Word::falseWord();
    bignum::Decomposed const d = bignum::decompose(x);
    // The value is mantissa * 2^exponent, and the test relies on a mantissa without trailing zero
    // bits: 6.0 as 3 * 2^1 is whole, 2.5 as 5 * 2^-1 is not. Zero is whole whatever its exponent.
    return Word::boolean(d.exponent >= 0 || d.mantissa == 0);
}

Word asIntegerRatioMethod(Runtime& rt, Word self, Args args, Word) {
    if (!args.empty())
        return rt.raiseFormat(&typeErrorType, "float.as_integer_ratio() takes no arguments ({} given)", args.size());
    double const x = asFloat(self)->value;
    if (x != x) return rt.raise(&valueErrorType, "cannot convert NaN to integer ratio");
    if (x == __builtin_inf() || x == -__builtin_inf())
        return rt.raise(&overflowErrorType, "cannot convert Infinity to integer ratio");
    bignum::Decomposed const d = bignum::decompose(x);
    Big num = bignum::fromUint64(d.mantissa, d.negative);
    Big den = bignum::fromInt64(1);
    // The power of two goes to whichever side keeps both numbers whole: 0.75 is 3 * 2^-2 and gives
    // 3 and 4. With an odd mantissa and a power of two below it the ratio is already in lowest
    // terms, so no common divisor is sought.
    if (d.exponent >= 0)
        num = bignum::shiftLeft(num, static_cast<std::uint64_t>(d.exponent));
    else
        den = bignum::shiftLeft(den, static_cast<std::uint64_t>(-d.exponent));
    // Each integer is rooted before the next allocation, since making the second one or the tuple
    // may start a collection while nothing else refers to the first.
    RootedWord first(rt.heap(), makeInteger(rt, num));
    if (first.get().isEmpty()) return Word();
    RootedWord second(rt.heap(), makeInteger(rt, den));
    if (second.get().isEmpty()) return Word();
    Tuple* pair = newTuple(rt.heap(), 2);
    if (pair == nullptr) return rt.raiseNoMemory();
    pair->items()[0] = first.get();
    pair->items()[1] = second.get();
    return Word::object(&pair->header);
}

// The plain int of an int or bool.
Word plainInt(Word self) {
    // Bool shares the methods and attributes of int, but their results have to be ints:
    // True.conjugate() is 1, not True.
    if (!self.isBool()) return self;
    return Word::smallInt(self == Word::trueWord() ? 1 : 0);
}

Word conjugateMethod(Runtime& rt, Word self, Args args, Word) {
    if (!args.empty())
        return rt.raiseFormat(&typeErrorType, "{}.conjugate() takes no arguments ({} given)", isFloat(self) ? "float" : "int",
                              args.size());
    return isFloat(self) ? self : plainInt(self);
}

Word intRatioMethod(Runtime& rt, Word self, Args args, Word) {
    if (!args.empty())
        return rt.raiseFormat(&typeErrorType, "int.as_integer_ratio() takes no arguments ({} given)", args.size());
    // Rooted because newTuple may collect, and a large int is an object on the heap.
    RootedWord value(rt.heap(), plainInt(self));
    Tuple* pair = newTuple(rt.heap(), 2);
    if (pair == nullptr) return rt.raiseNoMemory();
    pair->items()[0] = value.get();
    pair->items()[1] = Word::smallInt(1);
    return Word::object(&pair->header);
}

Word floatHexMethod(Runtime& rt, Word self, Args args, Word) {
    if (!args.empty()) return rt.raiseFormat(&typeErrorType, "float.hex() takes no arguments ({} given)", args.size());
    double const x = asFloat(self)->value;
    std::uint64_t const bits = std::bit_cast<std::uint64_t>(x);
    // The sign is read from the bits, not by comparison, so that -0.0 is written as -0x0.0p+0. The
    // sign of a NaN is dropped.
    bool const negative = (bits >> 63) != 0;
    if (x != x) return rt.newString("nan");
    if (x == __builtin_inf() || x == -__builtin_inf()) return rt.newString(negative ? "-inf" : "inf");
    std::string out = negative ? "-" : "";
    if (x == 0.0) return rt.newString(out + "0x0.0p+0");
    std::uint64_t const field = (bits >> 52) & 0x7FF;
    std::uint64_t const fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // Subnormal numbers have a zero exponent field: they share the exponent -1022 and lack the
    // implicit leading 1, hence the 0x0. in front of their digits.
    std::int64_t const exponent = field == 0 ? -1022 : static_cast<std::int64_t>(field) - 1023;
    out += field == 0 ? "0x0." : "0x1.";
    static constexpr char kHex[] = "0123456789abcdef";
    // The 52 fraction bits give 13 hexadecimal digits, highest first, and trailing zeros are kept:
    // 3.0 is 1.5 * 2^1 and reads 0x1.8000000000000p+1.
    for (int shift = 48; shift >= 0; shift -= 4) out += kHex[(fraction >> shift) & 0xF];
    out += exponent < 0 ? "p-" : "p+";
    out += std::to_string(exponent < 0 ? -exponent : exponent);
    return rt.newString(out);
}

// float.fromhex(text): the hexadecimal digits, correctly rounded.
Word floatFromHex(Runtime& rt, Word, Args args, Word) {
    if (args.size() != 1 || !isStr(args[0]))
        return rt.raise(&typeErrorType, "float.fromhex() takes exactly one string argument");
    std::string_view s = stripBlanks(asStr(args[0])->text());
    auto invalid = [&] { return rt.raise(&valueErrorType, "invalid hexadecimal floating-point string"); };
    double special = 0.0;
    // The letters i and n occur in no hexadecimal number, so such text is an infinity, a NaN or an
    // error. parseFloat reads it, and a finite result is refused.
    if (s.find_first_of("iInN") != std::string_view::npos) {
        if (!parseFloat(s, special) || (special == special && special != __builtin_inf() && special != -__builtin_inf()))
            return invalid();
        return makeFloatWord(rt, special);
    }
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // The 0x prefix is optional, and setting bit 0x20 makes the test accept a capital X as well.
    if (s.size() >= 2 && s[0] == '0' && (s[1] | 0x20) == 'x') s.remove_prefix(2);
    std::string digits;
    std::int64_t exp2 = 0;
    std::size_t i = 0;
    bool any = false;
    for (; i < s.size() && digitValue(s[i]) < 16; ++i, any = true) digits += s[i];
    if (i < s.size() && s[i] == '.') {
        // Digits on both sides of the point are joined into one integer, and each one after the
        // point takes 4 from the exponent. For 0x1.8p1 the digits 18 are 24, the exponent is -4 +
        // 1 = -3, and 24 / 8 is 3.0.
        for (++i; i < s.size() && digitValue(s[i]) < 16; ++i, any = true) {
            digits += s[i];
            exp2 -= 4;
        }
    }
    // At least one digit is needed on either side of the point; a lone sign, prefix or point ends
    // here.
    if (!any) return invalid();
    if (i < s.size() && (s[i] | 0x20) == 'p') {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        std::size_t const begin = i;
        std::int64_t e = 0;
        // All the digits are consumed, but the value stops growing once it reaches 100,000,000, so
        // e stays below 10^9 and a long exponent can't overflow it.
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            if (e < 100'000'000) e = e * 10 + (s[i] - '0');
        if (i == begin) return invalid();
        exp2 += expNegative ? -e : e;
    }
    if (i != s.size()) return invalid();
    Big const m = bignum::fromDigits(digits, 16, false);
    double v = 0.0;
    if (!m.isZero()) {
        // The value lies from 2^(top-1) up to, but not including, 2^top. Above 1025 it exceeds
        // every double; below -1100 it is far under the smallest subnormal, 2^-1074, and v stays
        // 0.0. Both tests keep huge shifts away from ratioToDouble, which settles the cases near
        // the limits through its overflow flag. A zero mantissa skips all this, so 0x0p99999 is
        // zero and not an overflow.
        std::int64_t const top = static_cast<std::int64_t>(bignum::bitLength(m.mag)) + exp2;
        if (top > 1025) return rt.raise(&overflowErrorType, "hexadecimal value too large to represent as a float");
        bool overflow = false;
        if (top >= -1100) v = bignum::ratioToDouble(m.mag, Digits{1}, exp2, overflow);
        if (overflow) return rt.raise(&overflowErrorType, "hexadecimal value too large to represent as a float");
    }
    // The sign is applied last, which lets -0x0p0 come out as -0.0.
    return makeFloatWord(rt, negative ? -v : v);
}

// The keyword arguments of to_bytes and from_bytes, by name.
bool bytesArguments(Runtime& rt, std::string_view method, Args args, Word names, std::size_t positional, Word* slots,
                    bool& isSigned) {
    // The values of the keywords stand at the end of args, in the order of names; what comes
    // before them is positional.
    std::size_t const named = names.isEmpty() ? 0 : asTuple(names)->length;
    std::size_t const given = args.size() - named;
    if (given > positional)
        return rt.raiseFormat(&typeErrorType, "{}() takes at most {} positional arguments ({} given)", method,
                              positional, given),
               false;
    for (std::size_t i = 0; i < given; ++i) slots[i] = args[i];
    isSigned = false;
    for (std::size_t k = 0; k < named; ++k) {
        std::string_view const name = asStr(asTuple(names)->items()[k])->text();
        Word const value = args[given + k];
        if (name == "signed") {
            // Any object may be given for signed. Its truth is asked, which can raise, and a
            // negative answer reports that.
            int const t = truth(rt, value);
            if (t < 0) return false;
            isSigned = t == 1;
        } else if (name == "byteorder") {
            // The last slot is the byte order and slot 0 is the length or the bytes. A slot left
            // empty means the argument was not given, and the caller supplies the default.
            slots[positional - 1] = value;
        } else if ((name == "length" && positional == 2) || (name == "bytes" && positional == 2 && method == "from_bytes")) {
            slots[0] = value;
        } else {
            return rt.raiseFormat(&typeErrorType, "{}() got an unexpected keyword argument '{}'", method, name), false;
        }
    }
    if (!slots[positional - 1].isEmpty()) {
        // An instance of a str subclass is replaced by its built-in value, so that its text can be
        // read here and again by the caller.
        slots[positional - 1] = plainValue(slots[positional - 1]);
        if (!isStr(slots[positional - 1]))
            return rt.raiseFormat(&typeErrorType, "{}() argument 'byteorder' must be str, not {}", method,
                                  typeName(slots[positional - 1])),
                   false;
        std::string_view const order = asStr(slots[positional - 1])->text();
        if (order != "little" && order != "big")
            return rt.raise(&valueErrorType, "byteorder must be either 'little' or 'big'"), false;
    }
    return true;
}

Word toBytesMethod(Runtime& rt, Word self, Args args, Word names) {
    Word slots[2] = {Word(), Word()};
    bool isSigned = false;
    if (!bytesArguments(rt, "to_bytes", args, names, 2, slots, isSigned)) return Word();
    std::int64_t length = 1;
    if (!slots[0].isEmpty() && !ssizeArgument(rt, slots[0], length)) return Word();
    if (length < 0) return rt.raise(&valueErrorType, "length argument must be non-negative");
    // bytesArguments let through only 'little', 'big' or nothing, so whatever is not little is
    // big, the default order. With the default length of 1, (5).to_bytes() is the single byte 05.
    bool const little = !slots[1].isEmpty() && asStr(slots[1])->text() == "little";
    Big n;
    readInteger(self, n);
    if (n.negative && !isSigned) return rt.raise(&overflowErrorType, "can't convert negative int to unsigned");
    // Room: the value needs bitLength bits, one more for the sign when signed.
    std::uint64_t const bits = bignum::bitLength(n.mag);
    bool fits = false;
    if (!isSigned) {
        fits = bits <= static_cast<std::uint64_t>(length) * 8;
    } else if (!n.negative) {
        fits = bits + 1 <= static_cast<std::uint64_t>(length) * 8;
    } else {
        // -2^(8k-1) still fits in k bytes.
        Big const m = bignum::sub(Big{false, n.mag}, bignum::fromInt64(1));
        // Taking 1 from the magnitude gives the bits needed besides the sign: for -128 it is 127
        // with 7 bits, and 7 + 1 fits one byte; for -129 it is 128 with 8 bits, and 9 does not
        // fit.
        fits = bignum::bitLength(m.mag) + 1 <= static_cast<std::uint64_t>(length) * 8;
    }
    if (!fits) return rt.raise(&overflowErrorType, "int too big to convert");
    // The string below is not allocated on the script's heap, so its size is held against the
    // heap's capacity before it is made.
    if (static_cast<std::uint64_t>(length) > rt.heap().capacity()) return rt.raiseNoMemory();
    std::string out(static_cast<std::size_t>(length), '\0');
    // Two's complement: a negative value is written as 2^(8 * length) plus itself, so -2 in one
    // byte becomes 254, or FE. This also fills the upper bytes of a longer result with FF.
    Big const twos = n.negative ? bignum::add(bignum::shiftLeft(bignum::fromInt64(1), static_cast<std::uint64_t>(length) * 8), n) : n;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The index i counts bytes from the least significant one, two to a digit, and digits past
        // the top read as zero. 0x1234 in two bytes gives 34 12 as little and 12 34 as big, where
        // only the target position is mirrored.
        std::size_t const d = i / 2;
        std::uint16_t const digit = d < twos.mag.size() ? twos.mag[d] : 0;
        out[little ? i : out.size() - 1 - i] = static_cast<char>(i % 2 == 0 ? digit & 0xFF : digit >> 8);
    }
    Bytes* b = newBytes(rt.heap(), out);
    if (b == nullptr) return rt.raiseNoMemory();
    return Word::object(&b->header);
}

Word fromBytesFunction(Runtime& rt, Word, Args args, Word names) {
    Word slots[2] = {Word(), Word()};
    bool isSigned = false;
    if (!bytesArguments(rt, "from_bytes", args, names, 2, slots, isSigned)) return Word();
    // A str can be iterated too, but it is refused by name, so the error speaks of the type and
    // not of its characters.
    if (slots[0].isEmpty() || isStr(slots[0]) || !isIterableSource(slots[0]))
        return rt.raiseFormat(&typeErrorType, "cannot convert '{}' object to bytes",
                              slots[0].isEmpty() ? "NoneType" : typeName(slots[0]));
    bool const little = !slots[1].isEmpty() && asStr(slots[1])->text() == "little";
    // bytes, bytearray or any iterable of ints in range(256).
    std::string bytes;
    if (!bytesOfIterable(rt, slots[0], bytes, "bytes must be in range(0, 256)")) return Word();
    Big n;
    // Rounded up, so an odd count has room for its last byte: three bytes need two digits.
    n.mag.assign((bytes.size() + 1) / 2, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // As in to_bytes, i counts from the least significant byte, so big order reads the text
        // from its end.
        auto const byte = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[little ? i : bytes.size() - 1 - i]));
        n.mag[i / 2] = static_cast<std::uint16_t>(n.mag[i / 2] | (i % 2 == 0 ? byte : byte << 8));
    }
    bignum::fixSign(n);
    // The top bit of the most significant byte is the sign. The byte FE reads as 254, and 254 -
    // 256 gives -2. Empty input has no such byte and stays 0, which is why emptiness is tested
    // before the index.
    if (isSigned && !bytes.empty() &&
        (static_cast<unsigned char>(bytes[little ? bytes.size() - 1 : 0]) & 0x80u) != 0)
        n = bignum::sub(n, bignum::shiftLeft(bignum::fromInt64(1), bytes.size() * 8));
    return makeInteger(rt, n);
}

// The name given here is both what scripts call and what the find functions below compare with. It
// need not be unique: hex is a builtin and a float method, and as_integer_ratio exists once for
// int and once for float, with the type deciding.
#define VASTREL_NATIVE(var, name, fn) NativeFunction const var{{&nativeFunctionType}, name, fn}
VASTREL_NATIVE(absFunction, "abs", builtinAbs);
VASTREL_NATIVE(divmodFunction, "divmod", builtinDivmod);
VASTREL_NATIVE(powFunction, "pow", builtinPow);
VASTREL_NATIVE(roundFunction, "round", builtinRound);
VASTREL_NATIVE(binFunction, "bin", builtinBin);
VASTREL_NATIVE(octFunction, "oct", builtinOct);
VASTREL_NATIVE(hexFunction, "hex", builtinHex);
VASTREL_NATIVE(bitLengthFunction, "bit_length", bitLengthMethod);
VASTREL_NATIVE(bitCountFunction, "bit_count", bitCountMethod);
VASTREL_NATIVE(conjugateFunction, "conjugate", conjugateMethod);
VASTREL_NATIVE(intRatioFunction, "as_integer_ratio", intRatioMethod);
VASTREL_NATIVE(isIntegerFunction, "is_integer", isIntegerMethod);
VASTREL_NATIVE(asIntegerRatioFunction, "as_integer_ratio", asIntegerRatioMethod);
VASTREL_NATIVE(floatHexFunction, "hex", floatHexMethod);
VASTREL_NATIVE(toBytesFunction, "to_bytes", toBytesMethod);
VASTREL_NATIVE(fromHexFunction, "fromhex", floatFromHex);
VASTREL_NATIVE(fromBytesNative, "from_bytes", fromBytesFunction);
#undef VASTREL_NATIVE

}  // namespace

// Raises by repeated squaring, reducing after each multiplication so that no intermediate grows
// past the square of the modulus. A negative exponent first turns the base into its inverse and
// then proceeds with the positive exponent.
Word modularPower(Runtime& rt, Word a, Word b, Word m) {
    Big base;
    Big exponent;
    Big modulus;
    if (!readInteger(plainValue(a), base) || !readInteger(plainValue(b), exponent) ||
        !readInteger(plainValue(m), modulus))
        return rt.raise(&typeErrorType, "pow() 3rd argument not allowed unless all arguments are integers");
    if (modulus.isZero()) return rt.raise(&valueErrorType, "pow() 3rd argument cannot be 0");
    // The work is done with the positive modulus and the sign is put back at the end: pow(2, 3,
    // -5) finds 3 and returns 3 - 5 = -2, which has the sign of the modulus.
    bool const negativeModulus = modulus.negative;
    modulus.negative = false;
    Big q;
    Big r;
    bignum::floorDivMod(base, modulus, q, r);
    base = r;
    if (exponent.negative) {
        // The inverse by the extended Euclidean algorithm.
        Big oldR = base;
        Big rr = modulus;
        Big oldS = bignum::fromInt64(1);
        Big s;
        // At each step oldR equals oldS * base modulo the modulus. For base 3 and modulus 7, oldR
        // runs 3, 7, 3, 1 while oldS runs 1, 0, 1, -2; the reduction after the loop makes -2 into
        // 5, and 3 * 5 = 15 leaves 1.
        while (!rr.isZero()) {
            Big quotient;
            Big rest;
            bignum::floorDivMod(oldR, rr, quotient, rest);
            oldR = std::move(rr);
            rr = std::move(rest);
            // Computed before oldS is overwritten, as it needs both old coefficients.
            Big const next = bignum::sub(oldS, bignum::mul(quotient, s));
            oldS = std::move(s);
            s = next;
        }
        if (bignum::compare(oldR, bignum::fromInt64(1)) != 0)
            return rt.raise(&valueErrorType, "base is not invertible for the given modulus");
        bignum::floorDivMod(oldS, modulus, q, base);
        exponent.negative = false;
    }
    Big result = bignum::fromInt64(1);
    // Needed for modulus 1, where even the power 0 has to give 0 and not 1.
    bignum::floorDivMod(result, modulus, q, result);
    std::uint64_t const bits = bignum::bitLength(exponent.mag);
    // The bits are taken from the highest down: square each time, and multiply by the base where
    // the bit is set. For exponent 5, binary 101, the result runs through base, base^2 and base^4
    // * base.
    for (std::uint64_t i = bits; i-- > 0;) {
        if (!multiplyMod(rt, result, result, modulus, result)) return Word();
        if (((exponent.mag[i / 16] >> (i % 16)) & 1u) != 0 && !multiplyMod(rt, result, base, modulus, result))
            return Word();
    }
    // A zero result is left alone, since subtracting would give the modulus itself, which is out
    // of range.
    if (negativeModulus && !result.isZero()) result = bignum::sub(result, modulus);
    return makeInteger(rt, result);
}

Word intOfNumber(Runtime& rt, Word value) {
    if (isFloat(value)) {
        double const x = asFloat(value)->value;
        if (x != x) return rt.raise(&valueErrorType, "cannot convert float NaN to integer");
        if (x == __builtin_inf() || x == -__builtin_inf())
            return rt.raise(&overflowErrorType, "cannot convert float infinity to integer");
        // The fraction is cut off toward zero, so -2.7 becomes -2. NaN and the infinities had to
        // be turned away before this.
        return makeInteger(rt, bignum::fromDoubleTruncated(x));
    }
    Big n;
    // This comes before the text cases and also turns a bool into a plain int.
    if (readInteger(value, n)) return makeInteger(rt, n);
    if (isStr(value)) return intOfText(rt, value, 10);
    if (isBytesLike(value)) return intOfText(rt, value, 10);
    return rt.raiseFormat(&typeErrorType,
                          "int() argument must be a string, a bytes-like object or a real number, not '{}'",
                          typeName(value));
}

Word intOfText(Runtime& rt, Word text, std::int64_t base) {
    if (base != 0 && (base < 2 || base > 36)) return rt.raise(&valueErrorType, "int() base must be >= 2 and <= 36, or 0");
    // bytes and bytearray are read as the ASCII text they hold.
    std::string const whole(isStr(text) ? asciiNumberText(asStr(text)->text()) : std::string(bytesOf(text)));
    std::string_view s = stripBlanks(whole);
    auto fail = [&] {
        return rt.raiseFormat(&valueErrorType, "invalid literal for int() with base {}: {}", base, reprText(rt, text));
    };
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // A radix of 0 means not yet known: a prefix decides it, and without one it becomes 10.
    unsigned radix = static_cast<unsigned>(base);
    bool prefixed = false;
    if (s.size() >= 2 && s[0] == '0') {
        char const p = static_cast<char>(s[1] | 0x20);
        unsigned const named = p == 'x' ? 16 : p == 'o' ? 8 : p == 'b' ? 2 : 0;
        // With an explicit base only its own prefix is skipped. In base 16 the text 0b1 has no
        // prefix, because b is a digit there, and it reads as 11 * 16 + 1 = 177.
        if (named != 0 && (base == 0 || static_cast<unsigned>(base) == named)) {
            radix = named;
            prefixed = true;
            s.remove_prefix(2);
        }
    }
    if (radix == 0) radix = 10;
    // Bases other than the powers of two are held to the digit limit,
    // counted over the leading run of digits and single underscores before
    // the rest is looked at.
    if ((radix & (radix - 1)) != 0) {
        std::uint64_t count = 0;
        char previous = 0;
        for (char c : s) {
            if (c == '_') {
                if (previous == '_') break;
            } else if (digitValue(c) >= static_cast<int>(radix)) {
                break;
            } else {
                ++count;
            }
            previous = c;
        }
        // A limit of 0 means no limit. The test is made on the count alone, before digits are
        // copied or converted.
        if (count > rt.maxIntDigits() && rt.maxIntDigits() != 0 && !checkTextDigits(rt, count)) return Word();
    }
    std::string digits;
    digits.reserve(s.size());
    // The flag starts as if an underscore had just been read unless there was a prefix: _1 is
    // refused and 0x_1 accepted. It also refuses 1__2 in the loop and 1_ after it.
    bool lastUnderscore = !prefixed;  // an underscore may follow a prefix, not start the text
    for (char c : s) {
        if (c == '_') {
            if (lastUnderscore) return fail();
            lastUnderscore = true;
            continue;
        }
        if (digitValue(c) >= static_cast<int>(radix)) return fail();
        digits += c;
        lastUnderscore = false;
    }
    // Catches text with nothing after the sign or prefix, as well as a trailing underscore.
    if (digits.empty() || lastUnderscore) return fail();
    // Base 0 without a prefix takes no leading zeros, except for zero itself.
    if (base == 0 && !prefixed && digits.size() > 1 && digits[0] == '0' &&
        digits.find_first_not_of('0') != std::string::npos)
        return fail();
    // Paid before the conversion, whose cost grows with the number of digits.
    if (!chargeTextToInteger(rt, digits.size())) return Word();
    return makeInteger(rt, bignum::fromDigits(digits, radix, negative));
}

Word floatOf(Runtime& rt, Word value) {
    // The same word is returned; no new float is made.
    if (isFloat(value)) return value;
    if (isIntegerWord(value)) {
        Big n;
        readInteger(value, n);
        bool overflow = false;
        double const d = bignum::toDouble(n, overflow);
        if (overflow) return rt.raise(&overflowErrorType, "int too large to convert to float");
        return makeFloatWord(rt, d);
    }
    if (isStr(value) || isBytesLike(value)) {
        double d = 0.0;
        // An owned string, because stripBlanks returns a view into it. The error below shows the
        // value as it was given, not this converted text.
        std::string const text(isStr(value) ? asciiNumberText(asStr(value)->text()) : std::string(bytesOf(value)));
        if (!parseFloat(stripBlanks(text), d))
            return rt.raiseFormat(&valueErrorType, "could not convert string to float: {}", reprText(rt, value));
        return makeFloatWord(rt, d);
    }
    return rt.raiseFormat(&typeErrorType, "float() argument must be a string or a real number, not '{}'",
                          typeName(value));
}

Word roundNumber(Runtime& rt, Word value, Word ndigits) {
    if (!isNumber(value)) return rt.raiseFormat(&typeErrorType, "type {} doesn't define __round__ method", typeName(value));
    std::int64_t n = 0;
    bool const withDigits = !ndigits.isNone();
    if (withDigits && !smallArgument(rt, ndigits, n)) return Word();
    if (isFloat(value)) {
        double const x = asFloat(value)->value;
        if (!withDigits) {
            if (x != x) return rt.raise(&valueErrorType, "cannot convert float NaN to integer");
            if (x == __builtin_inf() || x == -__builtin_inf())
                return rt.raise(&overflowErrorType, "cannot convert float infinity to integer");
            bool overflow = false;
            // The overflow flag can be ignored: doubles from 2^52 up are already whole, so
            // rounding to no places can't leave the range. The result is an int, whereas a given
            // digit count keeps it a float.
            return makeInteger(rt, bignum::fromDoubleTruncated(roundFloat(x, 0, overflow)));
        }
        bool overflow = false;
        // A negative count can push a value past the largest double: 1.7e308 rounded to -308
        // places would be 2e308.
        double const r = roundFloat(x, n, overflow);
        if (overflow) return rt.raise(&overflowErrorType, "rounded value too large to represent");
        return makeFloatWord(rt, r);
    }
    Big v;
    readInteger(value, v);
    // An int has no places after the point to round, so it comes back with its value unchanged, a
    // bool as a plain int.
    if (!withDigits || n >= 0) return makeInteger(rt, v);
    // Halves to even at a power of ten.
    if (-n > 4 * static_cast<std::int64_t>(v.mag.size()) + 8) return Word::smallInt(0);
    Big const scale{false, bignum::powerOfTen(static_cast<std::uint64_t>(-n))};
    Big q;
    Big r;
    bignum::floorDivMod(v, scale, q, r);
    // Twice the remainder is compared with the scale, which avoids halving. For 25 at -1 the
    // quotient is 2 and the remainder 5, an exact half with an even quotient, so the result is 20;
    // 35 has quotient 3 and goes up to 40. Floor division keeps the remainder non-negative, so the
    // same test serves negative values: -15 has quotient -2 and remainder 5 and gives -20.
    int const c = bignum::compareMag(bignum::shiftLeftMag(r.mag, 1), scale.mag);
    if (c > 0 || (c == 0 && !q.mag.empty() && (q.mag[0] & 1) != 0)) q = bignum::add(q, bignum::fromInt64(1));
    return makeInteger(rt, bignum::mul(q, scale));
}

Word integerInBase(Runtime& rt, Word value, unsigned base) {
    value = indexOrSame(rt, value);
    if (value.isEmpty()) return value;
    Big n;
    if (!readInteger(value, n))
        return rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(value));
    // The length of the text is charged for before it is built.
    if (!chargeIntegerText(rt, n)) return Word();
    bool const negative = n.negative;
    // The sign is taken off because it belongs in front of the prefix: -255 in base 16 is -0xff.
    n.negative = false;
    std::string out = negative ? "-0" : "0";
    out += base == 2 ? 'b' : base == 8 ? 'o' : 'x';
    out += bignum::toText(n, base);
    return rt.newString(out);
}

bool installNumberBuiltins(Runtime& rt, Word builtins) {
    // Rooted for the whole function, as interning a name or growing the dict may allocate.
    RootedWord b(rt.heap(), builtins);
    // Only the free functions are entered here; the methods are reached through findNumberMethod
    // and findNumberClassMethod. A failure returns at once and leaves the names entered so far in
    // place.
    for (NativeFunction const* f : {&absFunction, &divmodFunction, &powFunction, &roundFunction, &binFunction,
                                    &octFunction, &hexFunction}) {
        Word key = rt.internString(f->name);
        if (key.isEmpty()) return false;
        if (!setItem(rt, b.get(), key, Word::object(&f->header))) return false;
    }
    Word key = rt.internString("float");
    if (key.isEmpty()) return false;
    // The name float is bound to the type itself, not to a native function.
    return setItem(rt, b.get(), key, typeWord(&floatType));
}

Word numberAttribute(Runtime& rt, Word self, Word name) {
    std::string_view const attribute = asStr(name)->text();
    bool const real = isFloat(self);
    // A float is its own real part, while a bool has to become an int: True.real is 1.
    if (attribute == "real") return real ? self : plainInt(self);
    if (attribute == "imag") return real ? makeFloatWord(rt, 0.0) : Word::smallInt(0);
    // Only integers have a numerator and denominator; for a float these names fall through to the
    // AttributeError.
    if (!real && attribute == "numerator") return plainInt(self);
    if (!real && attribute == "denominator") return Word::smallInt(1);
    return rt.raiseFormat(&attributeErrorType, "'{}' object has no attribute '{}'", typeName(self), attribute);
}

// Types are compared by identity, so a subclass of int or float finds nothing when its own type is
// passed. A null result means no such method and raises nothing, which leaves the caller free to
// look elsewhere.
NativeFunction const* findNumberMethod(Type const* type, std::string_view name) noexcept {
    if (type == &intType || type == &boolType) {
        if (name == bitLengthFunction.name) return &bitLengthFunction;
        if (name == bitCountFunction.name) return &bitCountFunction;
        if (name == conjugateFunction.name) return &conjugateFunction;
        if (name == intRatioFunction.name) return &intRatioFunction;
        if (name == toBytesFunction.name) return &toBytesFunction;
    } else if (type == &floatType) {
        if (name == isIntegerFunction.name) return &isIntegerFunction;
        if (name == conjugateFunction.name) return &conjugateFunction;
        if (name == asIntegerRatioFunction.name) return &asIntegerRatioFunction;
        if (name == floatHexFunction.name) return &floatHexFunction;
    }
    return nullptr;
}

// These are found on the type and not on a value, and their functions ignore the self word they
// are handed.
NativeFunction const* findNumberClassMethod(Type const* type, std::string_view name) noexcept {
    if (type == &floatType && name == fromHexFunction.name) return &fromHexFunction;
    if (type == &intType && name == fromBytesNative.name) return &fromBytesNative;
    return nullptr;
}

}  // namespace vastrel::script::py
