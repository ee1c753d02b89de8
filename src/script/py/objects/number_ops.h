#pragma once
// The operations of int (small and big alike) and float: the type slots the
// generic operations reach, hashing and equality of numbers for the keys of
// dicts and sets, and the conversions the builtins use. Every long-integer
// multiplication, division and conversion to or from text takes its work
// charge before it runs, and result sizes are checked against the heap
// before anything is allocated.

#include "script/py/numbers/bignum.h"
#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::script::py {

class Runtime;

// int, bool, a big int or a float.
[[nodiscard]] bool isNumber(Word w) noexcept;
// int, bool or a big int.
[[nodiscard]] bool isIntegerWord(Word w) noexcept;
// The integer of an int-like word; false for anything else.
bool readInteger(Word w, bignum::Big& out);
// The int word of a value (small when it fits); empty after MemoryError.
[[nodiscard]] Word makeInteger(Runtime& rt, bignum::Big const& value);
[[nodiscard]] Word makeFloatWord(Runtime& rt, double value);

// The slots of int and float.
[[nodiscard]] Word numberBinary(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right);
[[nodiscard]] Word numberUnary(Runtime& rt, UnaryOp op, Word operand);
[[nodiscard]] Word numberCompare(Runtime& rt, CompareOp op, Word left, Word right);
[[nodiscard]] Word numberRepr(Runtime& rt, Word self);
[[nodiscard]] int numberTruth(Runtime& rt, Word self);
// real, imag, numerator and denominator.
[[nodiscard]] Word numberAttribute(Runtime& rt, Word self, Word name);

// The 30-bit hash of a big int or a float: numbers that compare equal hash
// alike, whatever their type.
[[nodiscard]] std::uint32_t hashNumber(Word w);
// 1 equal, 0 not, -1 when either is not a number.
[[nodiscard]] int numbersEqual(Word a, Word b);

// divmod(a, b); empty when raised.
[[nodiscard]] Word numberDivmod(Runtime& rt, Word a, Word b);
// pow(a, b, m) with a modulus (m not None).
[[nodiscard]] Word modularPower(Runtime& rt, Word a, Word b, Word m);
// int(value) of a number; int(text, base) of a str, bytes or bytearray.
[[nodiscard]] Word intOfNumber(Runtime& rt, Word value);
[[nodiscard]] Word intOfText(Runtime& rt, Word text, std::int64_t base);
[[nodiscard]] Word floatOf(Runtime& rt, Word value);
// round(x) and round(x, n).
[[nodiscard]] Word roundNumber(Runtime& rt, Word value, Word ndigits);
// bin/oct/hex of an integer: base 2, 8 or 16 with its prefix.
[[nodiscard]] Word integerInBase(Runtime& rt, Word value, unsigned base);

// The work charges of long-integer work, taken before the work runs; each
// returns false with BudgetExceeded raised when it cannot be paid in full.
// A product, a quotient, or the writing as text (str, repr, formatting in
// any base, JSON) of integers of these counts of 16-bit digits: a times b
// over 16 when either has more than 4.
[[nodiscard]] bool chargeDigitWork(Runtime& rt, std::size_t a, std::size_t b);
[[nodiscard]] bool chargeIntegerText(Runtime& rt, bignum::Big const& value);
// Reading an integer from a text of this many characters: the length
// squared over 64 above 64 characters.
[[nodiscard]] bool chargeTextToInteger(Runtime& rt, std::size_t length);

// The limit on decimal digits of int/str conversions (sys.set_int_max_str_digits):
// each is false with ValueError raised past the runtime's limit. A text to
// read as an integer of `digits` digits (in a base that is not a power of
// two), and an integer to write in decimal.
[[nodiscard]] bool checkTextDigits(Runtime& rt, std::uint64_t digits);
[[nodiscard]] bool checkDecimalDigits(Runtime& rt, bignum::Big const& value);
// The message of a text of too many digits under that limit.
[[nodiscard]] std::string textDigitsMessage(std::uint64_t limit, std::uint64_t digits);

// The builtins and methods of numbers.
[[nodiscard]] bool installNumberBuiltins(Runtime& rt, Word builtins);
struct NativeFunction;
[[nodiscard]] NativeFunction const* findNumberMethod(Type const* type, std::string_view name) noexcept;
// float.fromhex and int.from_bytes, reached through the type.
[[nodiscard]] NativeFunction const* findNumberClassMethod(Type const* type, std::string_view name) noexcept;

}  // namespace vastrel::script::py
