// The operations of int and float.
#include "script/py/objects/number_ops.h"

#include "script/py/vm/exceptions.h"
#include "script/py/fmath/exact.h"
#include "script/py/fmath/soft_math.h"
#include "script/py/numbers/float_text.h"
#include "script/py/objects/hash.h"
#include "script/py/objects/list.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fmt/format.h>

namespace vastrel::script::py {
namespace {

using bignum::Big;
using bignum::Digits;

// Carries out arithmetic, comparison, hashing and text conversion for ints, bools and floats.
// numberBinary sends any pair with a float to floatBinary, which works in doubles, and integer
// pairs to integerBinary, which tries 128-bit arithmetic, then digit loops writing straight into
// the result's object, then general Big arithmetic. Integer results become small words whenever
// they fit. Failure is an empty word with an exception pending on the runtime; the two quick
// integer paths also return an empty word without one, which tells integerBinary to go on to the
// next path.
constexpr double kInf = __builtin_inf();

// A NaN is the one double that differs from itself.
bool isNan(double x) noexcept { return x != x; }
bool isInf(double x) noexcept { return x == kInf || x == -kInf; }

Word unsupported(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right) {
    return raiseUnsupportedOperands(rt, op, inPlace, left, right);
}

// The most 16-bit digits an integer may have: half the heap's bytes.
std::uint64_t digitLimit(Runtime& rt) noexcept { return rt.heap().capacity() / 2; }

// The size test comes before the charge, so a product too large for the heap raises MemoryError
// without using up budget. `out` may be the same object as `a` or `b`, as in integerPower: the
// product is complete before it is assigned.
bool multiply(Runtime& rt, Big const& a, Big const& b, Big& out) {
    if (a.mag.size() + b.mag.size() > digitLimit(rt)) return rt.raiseNoMemory(), false;
    if (!chargeDigitWork(rt, a.mag.size(), b.mag.size())) return false;
    out = bignum::mul(a, b);
    return true;
}

// The divisor must not be zero; the callers raise ZeroDivisionError before they get here.
bool divide(Runtime& rt, Big const& a, Big const& b, Big& q, Big& r) {
    if (!chargeDigitWork(rt, a.mag.size(), b.mag.size())) return false;
    bignum::floorDivMod(a, b, q, r);
    return true;
}

// Converts the int side of a mixed operation.
bool toDoubleChecked(Runtime& rt, Word w, double& out) {
    if (isFloat(w)) {
        out = asFloat(w)->value;
        return true;
    }
    if (w.isSmallInt()) {
        out = static_cast<double>(w.smallIntValue());
        return true;
    }
    if (w.isBool()) {
        out = w == Word::trueWord() ? 1.0 : 0.0;
        return true;
    }
    // What is left must be a BigInt, since callers pass only numbers; that is why readInteger's
    // result goes unchecked.
    Big b;
    readInteger(w, b);
    bool overflow = false;
    out = bignum::toDouble(b, overflow);
    if (overflow) return rt.raise(&overflowErrorType, "int too large to convert to float"), false;
    return true;
}

// Exact floor of a double (finite).
double floorOf(double x) noexcept {
    std::uint64_t const bits = std::bit_cast<std::uint64_t>(x);
    int const field = static_cast<int>((bits >> 52) & 0x7FF);
    // 1075 is the exponent bias 1023 plus the 52 stored mantissa bits: from there on the lowest
    // bit is worth 1 or more, so nothing is left to cut off.
    if (field >= 1075) return x;  // already integral (or not finite)
    // Below 1023 the magnitude is under 1. A zero is returned as it came, which keeps the sign of
    // -0.0; -0.25 gives -1.0 and 0.25 gives 0.0.
    if (field < 1023) {
        if (x == 0.0) return x;
        return x < 0 ? -1.0 : 0.0;
    }
    // Masks the bits worth less than 1. Clearing them rounds towards zero, so a negative value
    // needs one more step down: -2.5 has field 1024 and 51 such bits, is cut to -2.0 and returned
    // as -3.0.
    std::uint64_t const fraction = (std::uint64_t{1} << (1075 - field)) - 1;
    if ((bits & fraction) == 0) return x;
    double const truncated = std::bit_cast<double>(bits & ~fraction);
    return x < 0 ? truncated - 1.0 : truncated;
}

// The exact remainder of x / y with the sign of x, as C's fmod.
double exactFmod(double x, double y) {
    if (isNan(x) || isNan(y) || isInf(x) || y == 0.0) return std::bit_cast<double>(0x7FF8000000000000u);
    // A finite x is smaller than an infinite y, so it is its own remainder. This has to precede
    // decompose, which needs finite input to give a mantissa and exponent.
    if (isInf(y)) return x;
    if (x == 0.0) return x;
    bignum::Decomposed const dx = bignum::decompose(x);
    bignum::Decomposed const dy = bignum::decompose(y);
    // Bringing both mantissas to the smaller exponent turns the problem into an integer remainder
    // without rounding. Taking 5.5 as 11 * 2^-1 and 2.0 as 4 * 2^-1, 11 mod 4 is 3, and 3 * 2^-1
    // is 1.5.
    std::int32_t const e = std::min(dx.exponent, dy.exponent);
    Digits const mx = bignum::shiftLeftMag(bignum::fromUint64(dx.mantissa).mag, static_cast<std::uint64_t>(dx.exponent - e));
    Digits const my = bignum::shiftLeftMag(bignum::fromUint64(dy.mantissa).mag, static_cast<std::uint64_t>(dy.exponent - e));
    Digits q;
    Digits r;
    bignum::divModMag(mx, my, q, r);
    bool overflow = false;
    double const v = r.empty() ? 0.0 : bignum::ratioToDouble(r, Digits{1}, e, overflow);
    return dx.negative ? -v : v;
}

// Python's float floor division and modulo.
void floatDivMod(double vx, double wx, double& div, double& mod) {
    // The divisor must not be zero. Taking the remainder off first makes the division that follows
    // come out at, or very near, a whole number.
    mod = exactFmod(vx, wx);
    div = (vx - mod) / wx;
    if (mod != 0.0) {
        // exactFmod follows the sign of the dividend, Python that of the divisor. For -7.0 and
        // 2.0, mod starts as -1 and div as -3; the signs differ, so they become 1 and -4.
        if ((wx < 0) != (mod < 0)) {
            mod += wx;
            div -= 1.0;
        }
    } else {
        // A zero remainder takes the divisor's sign too, so 4.0 % -2.0 is -0.0.
        mod = wx < 0 ? -0.0 : 0.0;
    }
    if (div != 0.0) {
        double floorDiv = floorOf(div);
        // Rounding in the division may have left div just under the whole number it stands for,
        // and flooring would then lose a full 1. A gap of more than a half shows this, and the 1
        // is put back.
        if (div - floorDiv > 0.5) floorDiv += 1.0;
        div = floorDiv;
    } else {
        // The sign of the true quotient, even when it is a zero.
        div = std::signbit(vx / wx) ? -0.0 : 0.0;
    }
}

// floorOf hands infinity back unchanged, and infinity equals itself, so it must be ruled out by
// name.
bool isIntegral(double x) noexcept { return !isInf(x) && !isNan(x) && floorOf(x) == x; }

bool isOddIntegral(double x) noexcept {
    if (!isIntegral(x)) return false;
    bignum::Decomposed const d = bignum::decompose(x);
    // The value is mantissa * 2^exponent: with an exponent above 0 it is a multiple of 2, whatever
    // the mantissa's lowest bit says.
    return d.exponent == 0 && (d.mantissa & 1) != 0;
}

// x ** n for an integral n, exactly rounded; false when the exact power
// would be too large to work out.
bool exactPower(double x, double n, double& out, bool& overflow) {
    overflow = false;
    // floatPower has already dealt with zero, infinite and NaN bases, so the mantissa here is not
    // 0.
    bignum::Decomposed const d = bignum::decompose(x);
    Big const exponentBig = bignum::fromDoubleTruncated(n);
    std::int64_t e = 0;
    double const ax = x < 0 ? -x : x;
    if (!bignum::toInt64(exponentBig, e)) {
        // |n| >= 2^63, an even number: the power is 1 for |x| == 1, and
        // otherwise overflows or vanishes.
        if (ax == 1.0) {
            out = 1.0;
        } else if ((ax > 1.0) == (n > 0)) {
            overflow = true;
            out = kInf;
        } else {
            out = 0.0;
        }
        return true;
    }
    std::uint64_t const k = static_cast<std::uint64_t>(e < 0 ? -e : e);
    std::uint64_t const mbits = static_cast<std::uint64_t>(std::bit_width(d.mantissa));
    // log2 |x| lies in [floor, floor + 1), so the power's binary order lies
    // between these two: enough to decide overflow and underflow without
    // working the power out.
    double const floorLog = static_cast<double>(mbits) - 1 + d.exponent;
    double const one = floorLog * static_cast<double>(e);
    double const other = (floorLog + 1) * static_cast<double>(e);
    // A negative exponent swaps the two bounds, so they are put in order before being compared
    // with the limits.
    double const lowOrder = one < other ? one : other;
    double const highOrder = one < other ? other : one;
    bool const negative = d.negative && (k & 1) != 0;
    // Doubles end just under 2^1024, and the smallest positive one is 2^-1074. The limits 1100 and
    // -1200 lie well outside, so they settle only clear cases; anything near the edge is worked
    // out and rounded properly.
    if (lowOrder > 1100) {
        overflow = true;
        out = kInf;
        return true;
    }
    if (highOrder < -1200) {
        out = negative ? -0.0 : 0.0;
        return true;
    }
    if (mbits * k > 40000) return false;
    // Squares and multiplies from the highest bit of k down. For k = 5, binary 101, m goes from 1
    // to base, then base^2, then base^4 * base. Only the mantissa is raised; the power of two is
    // kept apart in exp2, so the digits stay short.
    Digits m{1};
    Digits const base = bignum::fromUint64(d.mantissa).mag;
    for (std::uint64_t bit = std::uint64_t{1} << 63; bit != 0; bit >>= 1) {
        m = bignum::mulMag(m, m);
        if ((k & bit) != 0) m = bignum::mulMag(m, base);
    }
    std::int64_t const exp2 = static_cast<std::int64_t>(d.exponent) * static_cast<std::int64_t>(k);
    if (e >= 0) {
        out = bignum::ratioToDouble(m, Digits{1}, exp2, overflow);
    } else {
        // The reciprocal is taken of the exact power, so the result is rounded once. Inverting x
        // first would round early and multiply that error up.
        out = bignum::ratioToDouble(Digits{1}, m, -exp2, overflow);
    }
    if (d.negative && (k & 1) != 0) out = -out;
    return true;
}

Word floatPower(Runtime& rt, double x, double y) {
    // Comes before the NaN tests because anything to the power 0 is 1, a NaN included.
    if (y == 0.0) return makeFloatWord(rt, 1.0);
    if (isNan(x)) return makeFloatWord(rt, x == 1.0 ? 1.0 : x);
    if (isNan(y)) return makeFloatWord(rt, x == 1.0 ? 1.0 : y);
    if (isInf(y)) {
        double const ax = x < 0 ? -x : x;
        if (ax == 1.0) return makeFloatWord(rt, 1.0);
        bool const big = ax > 1.0;
        // 2.0 ** inf and 0.5 ** -inf are infinite; 0.5 ** inf and 2.0 ** -inf are 0.
        return makeFloatWord(rt, (y > 0) == big ? kInf : 0.0);
    }
    if (isInf(x)) {
        // Only an odd power keeps the sign of the base: (-inf) ** 3 is -inf, (-inf) ** 2 is inf
        // and (-inf) ** -3 is -0.0.
        bool const odd = isOddIntegral(y);
        if (y > 0) return makeFloatWord(rt, odd ? x : kInf);
        return makeFloatWord(rt, odd ? (x < 0 ? -0.0 : 0.0) : 0.0);
    }
    if (x == 0.0) {
        if (y < 0) return rt.raise(&zeroDivisionErrorType, "0.0 cannot be raised to a negative power");
        // An odd power returns x itself so that (-0.0) ** 3 stays -0.0; other positive powers give
        // plain 0.0.
        return makeFloatWord(rt, isOddIntegral(y) ? x : 0.0);
    }
    if (x == 1.0) return makeFloatWord(rt, 1.0);
    if (isIntegral(y)) {
        double out = 0.0;
        bool overflow = false;
        // When exactPower gives up, nothing has been raised and control falls through to the
        // library's power below.
        if (exactPower(x, y, out, overflow)) {
            if (overflow) return rt.raise(&overflowErrorType, "(34, 'Numerical result out of range')");
            return makeFloatWord(rt, out);
        }
    } else if (x < 0) {
        return rt.raise(&valueErrorType, "a negative number cannot be raised to a fractional power");
    } else if (y == 0.5) {
        return makeFloatWord(rt, fmath::sqrt(x));
    }
    // The math library's power: its quick path settles almost every
    // argument and falls back to the same fixed-point power, so the bits
    // are those of positivePower, only sooner.
    double const ax = x < 0 ? -x : x;
    fmath::MathStatus status = fmath::MathStatus::Ok;
    double v = fmath::pow(ax, y, status);
    if (status == fmath::MathStatus::Overflow)
        return rt.raise(&overflowErrorType, "(34, 'Numerical result out of range')");
    // Only an integral y reaches here with a negative x.
    if (x < 0 && isOddIntegral(y)) v = -v;
    return makeFloatWord(rt, v);
}

Word floatBinary(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right) {
    // These operators are refused before the operands are converted. Otherwise 1.5 << 10**400
    // would fail with an OverflowError from the conversion instead of the TypeError that names the
    // operator.
    switch (op) {
    case BinaryOp::LeftShift:
    case BinaryOp::RightShift:
    case BinaryOp::And:
    case BinaryOp::Or:
    case BinaryOp::Xor:
    case BinaryOp::MatrixMultiply: return unsupported(rt, op, inPlace, left, right);
    default: break;
    }
    double a = 0.0;
    double b = 0.0;
    if (!toDoubleChecked(rt, left, a) || !toDoubleChecked(rt, right, b)) return Word();
    switch (op) {
    case BinaryOp::Add: return makeFloatWord(rt, a + b);
    case BinaryOp::Subtract: return makeFloatWord(rt, a - b);
    case BinaryOp::Multiply: return makeFloatWord(rt, a * b);
    case BinaryOp::TrueDivide:
        // -0.0 compares equal to 0.0, so it raises as well instead of giving an infinity.
        if (b == 0.0) return rt.raise(&zeroDivisionErrorType, "float division by zero");
        return makeFloatWord(rt, a / b);
    case BinaryOp::FloorDivide: {
        if (b == 0.0) return rt.raise(&zeroDivisionErrorType, "float floor division by zero");
        double div = 0.0;
        double mod = 0.0;
        floatDivMod(a, b, div, mod);
        return makeFloatWord(rt, div);
    }
    case BinaryOp::Remainder: {
        if (b == 0.0) return rt.raise(&zeroDivisionErrorType, "float modulo");
        double div = 0.0;
        double mod = 0.0;
        floatDivMod(a, b, div, mod);
        return makeFloatWord(rt, mod);
    }
    case BinaryOp::Power: return floatPower(rt, a, b);
    default: break;
    }
    return unsupported(rt, op, inPlace, left, right);
}

Word integerPower(Runtime& rt, Big const& a, Big const& b) {
    // A negative exponent makes the result a float: 2 ** -1 is 0.5.
    if (b.negative) {
        if (a.isZero()) return rt.raise(&zeroDivisionErrorType, "0.0 cannot be raised to a negative power");
        std::int64_t k = 0;
        bool const fits = bignum::toInt64(b, k);
        bool const odd = (b.mag[0] & 1) != 0;
        double v = 0.0;
        if (bignum::compareMag(a.mag, Digits{1}) == 0) {
            v = 1.0;
        } else if (!fits || (bignum::bitLength(a.mag) - 1) * static_cast<std::uint64_t>(-k) > 1200) {
            v = 0.0;
        } else {
            // The power is built exactly and only the final quotient is rounded.
            Big p{false, Digits{1}};
            Big const base{false, a.mag};
            for (std::int64_t i = 0; i < -k; ++i) p = bignum::mul(p, base);
            bool overflow = false;
            v = bignum::ratioToDouble(Digits{1}, p.mag, 0, overflow);
        }
        // Restores the sign, which the steps above ignored: (-2) ** -3 is -0.125, (-2) ** -2 is
        // 0.25.
        return makeFloatWord(rt, a.negative && odd ? -v : v);
    }
    std::int64_t k = 0;
    std::uint64_t const abits = bignum::bitLength(a.mag);
    // Handled before the size estimate, so that an exponent too long for 64 bits is no obstacle:
    // (-1) ** (10**30) is 1.
    if (abits <= 1) {
        // 0, 1 and -1 stay small whatever the exponent.
        if (a.isZero()) return Word::smallInt(b.isZero() ? 1 : 0);
        bool const negative = a.negative && (b.mag.empty() ? false : (b.mag[0] & 1) != 0);
        return Word::smallInt(negative ? -1 : 1);
    }
    if (!bignum::toInt64(b, k) || (abits - 1) * static_cast<std::uint64_t>(k) / 16 > digitLimit(rt))
        return rt.raiseNoMemory();
    Big result = bignum::fromInt64(1);
    // k is not negative here, so bit 63 is clear and the scan can start at bit 62.
    for (std::uint64_t bit = std::uint64_t{1} << 62; bit != 0; bit >>= 1) {
        // Skips squaring while the result is still 1, so the leading zero bits of the exponent
        // cost neither work nor budget.
        if (!result.isZero() && !(result.mag.size() == 1 && result.mag[0] == 1 && !result.negative)) {
            if (!multiply(rt, result, result, result)) return Word();
        }
        if ((static_cast<std::uint64_t>(k) & bit) != 0 && !multiply(rt, result, a, result)) return Word();
    }
    return makeInteger(rt, result);
}

using Wide = __int128;

// Integers below 2^127 in magnitude as one signed 128-bit number, so
// that the common sizes just past the small range need no digit vectors.
bool readWide(Word w, Wide& out, std::size_t& digits) noexcept {
    if (w.isSmallInt() || w.isBool()) {
        std::int64_t const v = w.isSmallInt() ? w.smallIntValue() : (w == Word::trueWord() ? 1 : 0);
        out = v;
        // Negating as unsigned is defined even for the lowest 64-bit value, where -v would
        // overflow.
        std::uint64_t const m = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        // Rounds the bit width up to whole 16-bit digits: 65536 has 17 bits and counts as 2, and 0
        // counts as 0. The count matters only for the charge.
        digits = static_cast<std::size_t>((std::bit_width(m) + 15) / 16);
        return true;
    }
    if (!isBigInt(w)) return false;
    BigInt const* n = asBigInt(w);
    // Eight digits with the top bit set mean 2^127 or more. -2^127 is turned away too, although it
    // would fit, so the operands always have a negation that fits.
    if (n->digitCount > 8 || (n->digitCount == 8 && (n->digits()[7] & 0x8000u) != 0)) return false;
    unsigned __int128 m = 0;
    for (std::uint64_t i = n->digitCount; i-- > 0;) m = (m << 16) | n->digits()[i];
    out = n->negative != 0 ? -static_cast<Wide>(m) : static_cast<Wide>(m);
    digits = static_cast<std::size_t>(n->digitCount);
    return true;
}

Word makeWide(Runtime& rt, Wide v) {
    if (v >= Word::kSmallMin && v <= Word::kSmallMax) return Word::smallInt(static_cast<std::int64_t>(v));
    bool const negative = v < 0;
    // A sum or product may be exactly -2^127, whose positive counterpart does not fit the signed
    // type. Negating as unsigned gives the right magnitude.
    unsigned __int128 m = negative ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
    // Eight digits hold any 128-bit magnitude; normalizeInt drops those that stay 0.
    BigInt* n = newBigInt(rt.heap(), negative, 8);
    if (n == nullptr) return rt.raiseNoMemory();
    for (int i = 0; i < 8; ++i, m >>= 16) n->digits()[i] = static_cast<std::uint16_t>(m);
    return normalizeInt(n);
}

Wide wideFloorDiv(Wide a, Wide b) noexcept {
    // C++ division rounds towards zero, Python's downwards. -7 / 2 gives -3 with remainder -1, and
    // as the signs differ the quotient becomes -4. Dividing by -1 cannot overflow, because
    // readWide lets no -2^127 through.
    Wide q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

// The 128-bit path; an empty word without an exception when the operands
// or the result need digit vectors.
Word wideBinary(Runtime& rt, BinaryOp op, Word left, Word right) {
    Wide a = 0;
    Wide b = 0;
    std::size_t na = 0;
    std::size_t nb = 0;
    if (!readWide(left, a, na) || !readWide(right, b, nb)) return Word();
    Wide r = 0;
    switch (op) {
    case BinaryOp::Add:
        // On overflow r is useless; the empty word sends the operands on to directBinary.
        if (__builtin_add_overflow(a, b, &r)) return Word();
        return makeWide(rt, r);
    case BinaryOp::Subtract:
        if (__builtin_sub_overflow(a, b, &r)) return Word();
        return makeWide(rt, r);
    case BinaryOp::Multiply:
        // The overflow test comes before the charge: a product too wide for this path is charged
        // by directBinary, and charging here as well would make the script pay twice.
        if (__builtin_mul_overflow(a, b, &r)) return Word();
        if (!chargeDigitWork(rt, na, nb)) return Word();
        return makeWide(rt, r);
    case BinaryOp::FloorDivide:
    case BinaryOp::Remainder:
        // Leaves the error to integerBinary, which has a message for each operator.
        if (b == 0) return Word();
        if (!chargeDigitWork(rt, na, nb)) return Word();
        r = wideFloorDiv(a, b);
        return makeWide(rt, op == BinaryOp::FloorDivide ? r : a - r * b);
    case BinaryOp::RightShift:
        if (b < 0) return Word();
        // Magnitudes are below 2^127, so such a shift leaves only the sign: -1 or 0. Larger counts
        // must not reach >>, which is undefined from 128 on. Smaller shifts round down, as Python
        // does: -5 >> 1 is -3.
        return makeWide(rt, b >= 127 ? (a < 0 ? -1 : 0) : a >> static_cast<int>(b));
    case BinaryOp::LeftShift:
        // A negative count goes on to integerBinary for its ValueError, a large one for digit
        // arithmetic.
        if (b < 0 || b > 125) return Word();
        // Multiplying by the power of two, rather than shifting, lets the overflow be noticed.
        if (__builtin_mul_overflow(a, static_cast<Wide>(1) << static_cast<int>(b), &r)) return Word();
        return makeWide(rt, r);
    // Two's complement gives what Python defines for negative operands: -1 & 255 is 255. The
    // result of a bitwise operation on two such values fits as well, so no overflow test is
    // needed.
    case BinaryOp::And: return makeWide(rt, a & b);
    case BinaryOp::Or: return makeWide(rt, a | b);
    case BinaryOp::Xor: return makeWide(rt, a ^ b);
    default: return Word();
    }
}

// An integer operand's digits in place: a big int's own, or a small one's
// spelled out in `small`.
struct DigitView {
    // Backs `digits` for a small operand; four entries hold any 64-bit magnitude, lowest digit
    // first.
    std::uint16_t small[4] = {};
    std::uint16_t const* digits = nullptr;
    std::size_t count = 0;
    bool negative = false;

    // Allocates nothing: for a big integer it points into the object, so the view is good only as
    // long as that object is kept alive.
    explicit DigitView(Word w) noexcept {
        if (isBigInt(w)) {
            BigInt const* n = asBigInt(w);
            digits = n->digits();
            count = n->digitCount;
            // Zero is never marked negative, which the sign comparisons in directBinary count on.
            negative = n->negative != 0 && count != 0;
            return;
        }
        std::int64_t const v = w.isBool() ? (w == Word::trueWord() ? 1 : 0) : w.smallIntValue();
        std::uint64_t m = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        negative = v < 0;
        for (; m != 0; m >>= 16) small[count++] = static_cast<std::uint16_t>(m);
        digits = small;
    }
    // A copy's `digits` would still point into the `small` array of the view it came from.
    DigitView(DigitView const&) = delete;
    DigitView& operator=(DigitView const&) = delete;
};

// +, - and * of long integers computed straight into the result's object;
// an empty word without an exception for the other operations.
Word directBinary(Runtime& rt, BinaryOp op, Word left, Word right) {
    // Anything other than an empty word or a pending exception would be taken as the answer, so
    // other operators leave at once.
    if (op != BinaryOp::Add && op != BinaryOp::Subtract && op != BinaryOp::Multiply) return Word();
    // The result's allocation may collect: the operands' digits must stay.
    RootedWord keepLeft(rt.heap(), left);
    RootedWord keepRight(rt.heap(), right);
    DigitView const a(left);
    DigitView const b(right);
    if (op == BinaryOp::Multiply) {
        // Without this a zero factor would still cost an allocation and a trip through
        // normalizeInt.
        if (a.count == 0 || b.count == 0) return Word::smallInt(0);
        if (a.count + b.count > digitLimit(rt)) return rt.raiseNoMemory();
        if (!chargeDigitWork(rt, a.count, b.count)) return Word();
        // The product of m and n digits has m + n digits or one fewer; normalizeInt drops the
        // spare.
        BigInt* out = newBigInt(rt.heap(), a.negative != b.negative, a.count + b.count);
        if (out == nullptr) return rt.raiseNoMemory();
        bignum::mulInto(a.digits, a.count, b.digits, b.count, out->digits());
        return normalizeInt(out);
    }
    // Turns a - b into a + (-b), so that two cases serve both operators. A zero b keeps its plus
    // sign.
    bool const bNegative = op == BinaryOp::Subtract ? (b.count != 0 && !b.negative) : b.negative;
    if (a.negative == bNegative) {
        DigitView const& longer = a.count >= b.count ? a : b;
        DigitView const& shorter = a.count >= b.count ? b : a;
        if (longer.count + 1 > digitLimit(rt)) return rt.raiseNoMemory();
        // The extra digit takes the last carry: 65535 + 1 needs two digits.
        BigInt* out = newBigInt(rt.heap(), a.negative, longer.count + 1);
        if (out == nullptr) return rt.raiseNoMemory();
        bignum::addInto(longer.digits, longer.count, shorter.digits, shorter.count, out->digits());
        return normalizeInt(out);
    }
    // With opposite signs the smaller magnitude is taken from the larger, whose sign the result
    // keeps. For 3 - 10, c is -1, so 10 - 3 = 7 is stored with bNegative set: -7. Subtracting the
    // other way round would need a borrow past the top digit.
    int const c = bignum::compareRaw(a.digits, a.count, b.digits, b.count);
    if (c == 0) return Word::smallInt(0);
    DigitView const& larger = c > 0 ? a : b;
    DigitView const& smaller = c > 0 ? b : a;
    // No size limit is tested, since the result is no longer than the larger operand.
    BigInt* out = newBigInt(rt.heap(), c > 0 ? a.negative : bNegative, larger.count);
    if (out == nullptr) return rt.raiseNoMemory();
    bignum::subInto(larger.digits, larger.count, smaller.digits, smaller.count, out->digits());
    return normalizeInt(out);
}

Word integerBinary(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right) {
    // An empty word alone is ambiguous, so the pending exception decides between a failure and an
    // operation this path does not do. The caller must therefore come in with no exception
    // pending.
    if (Word fast = wideBinary(rt, op, left, right); !fast.isEmpty() || rt.hasPending()) return fast;
    if (Word direct = directBinary(rt, op, left, right); !direct.isEmpty() || rt.hasPending()) return direct;
    // The operands' digits are read into buffers kept between calls, so
    // that an operation on long integers allocates only for its result.
    // Nothing below runs Python code, so no second call can come while
    // they are in use.
    static thread_local Big a;
    static thread_local Big b;
    // Room kept for the next call is bounded: a huge operand's is given back.
    struct Release {
        // Runs on every return below, also when an exception is raised. Swapping with an empty
        // vector gives the memory back, which clear() would not do.
        ~Release() {
            for (Big* n : {&a, &b})
                if (n->mag.capacity() > 4096) Digits().swap(n->mag);
        }
    } const release;
    readInteger(left, a);
    readInteger(right, b);
    Big q;
    Big r;
    switch (op) {
    case BinaryOp::Add: return makeInteger(rt, bignum::add(a, b));
    case BinaryOp::Subtract: return makeInteger(rt, bignum::sub(a, b));
    case BinaryOp::Multiply: return multiply(rt, a, b, q) ? makeInteger(rt, q) : Word();
    case BinaryOp::TrueDivide: {
        if (b.isZero()) return rt.raise(&zeroDivisionErrorType, "division by zero");
        bool overflow = false;
        // Divides the exact magnitudes and rounds once, so 10**400 / 10**399 works although
        // neither operand fits a double.
        double const v = bignum::ratioToDouble(a.mag, b.mag, 0, overflow);
        if (overflow) return rt.raise(&overflowErrorType, "integer division result too large for a float");
        return makeFloatWord(rt, a.negative != b.negative ? -v : v);
    }
    case BinaryOp::FloorDivide:
        if (b.isZero()) return rt.raise(&zeroDivisionErrorType, "integer division or modulo by zero");
        if (!chargeDigitWork(rt, a.mag.size(), b.mag.size())) return Word();
        return makeInteger(rt, bignum::floorDiv(a, b));
    case BinaryOp::Remainder:
        if (b.isZero()) return rt.raise(&zeroDivisionErrorType, "integer modulo by zero");
        return divide(rt, a, b, q, r) ? makeInteger(rt, r) : Word();
    case BinaryOp::Power: return integerPower(rt, a, b);
    case BinaryOp::LeftShift: {
        if (b.negative) return rt.raise(&valueErrorType, "negative shift count");
        // Tested before the size limit: 0 << 10**30 is 0, not a MemoryError.
        if (a.isZero()) return Word::smallInt(0);
        std::int64_t k = 0;
        if (!bignum::toInt64(b, k) || static_cast<std::uint64_t>(k) / 16 + a.mag.size() > digitLimit(rt))
            return rt.raiseNoMemory();
        return makeInteger(rt, bignum::shiftLeft(a, static_cast<std::uint64_t>(k)));
    }
    case BinaryOp::RightShift: {
        if (b.negative) return rt.raise(&valueErrorType, "negative shift count");
        std::int64_t k = 0;
        // A count beyond 64 bits shifts out every digit an integer can have, leaving -1 for a
        // negative number and 0 otherwise.
        if (!bignum::toInt64(b, k)) return Word::smallInt(a.negative ? -1 : 0);
        return makeInteger(rt, bignum::shiftRight(a, static_cast<std::uint64_t>(k)));
    }
    case BinaryOp::And: return makeInteger(rt, bignum::bitwise(bignum::BitOp::And, a, b));
    case BinaryOp::Or: return makeInteger(rt, bignum::bitwise(bignum::BitOp::Or, a, b));
    case BinaryOp::Xor: return makeInteger(rt, bignum::bitwise(bignum::BitOp::Xor, a, b));
    case BinaryOp::MatrixMultiply: break;
    }
    return unsupported(rt, op, inPlace, left, right);
}

// -1, 0, 1; 2 when unordered (a NaN).
int orderNumbers(Word a, Word b) {
    bool const fa = isFloat(a);
    bool const fb = isFloat(b);
    if (fa && fb) {
        double const x = asFloat(a)->value;
        double const y = asFloat(b)->value;
        if (isNan(x) || isNan(y)) return 2;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (fa || fb) {
        // x is the float and n the integer, whichever side they came from. The integer goes in
        // whole: rounded to a double, 2**53 + 1 would look equal to 2.0**53.
        double const x = fa ? asFloat(a)->value : asFloat(b)->value;
        Big n;
        readInteger(fa ? b : a, n);
        int c = 0;
        if (isNan(x)) return 2;
        // An infinity lies beyond every integer, so its sign alone decides.
        if (isInf(x))
            c = x > 0 ? 1 : -1;
        else
            c = bignum::compareDouble(x, n);
        // c tells how the float stands to the integer, so it is turned round when the float is on
        // the right. For 1 and 2.5, c is 1 and the answer -1.
        return fa ? c : -c;
    }
    Big x;
    Big y;
    readInteger(a, x);
    readInteger(b, y);
    return bignum::compare(x, y);
}

// Reduces the number modulo kIntHashModulus, highest digit first, so that the running value never
// outgrows 64 bits. 65541 has the digits 1 and 5: h is 1, then 65536 + 5 reduced. A negative
// number gets the modulus minus that, except that 0 stays 0.
std::uint32_t hashMagnitude(Big const& n) noexcept {
    std::uint64_t h = 0;
    for (std::size_t i = n.mag.size(); i-- > 0;)
        h = ((h << 16) + n.mag[i]) % static_cast<std::uint64_t>(kIntHashModulus);
    if (n.negative && h != 0) h = static_cast<std::uint64_t>(kIntHashModulus) - h;
    return static_cast<std::uint32_t>(h);
}

}  // namespace

// To be called before the work it pays for. Operands of up to four digits each are free; beyond
// that 160 by 160 digits cost 1600. On false the budget exception is already set, and the caller
// just returns.
bool chargeDigitWork(Runtime& rt, std::size_t a, std::size_t b) {
    if (a <= 4 && b <= 4) return true;
    if (chargeWork(rt.budget(), static_cast<std::int64_t>(a * b / 16))) return true;
    rt.raiseBudgetExceeded();
    return false;
}

// Writing a number out is charged as the square of its digit count: 1000 digits cost 62500.
bool chargeIntegerText(Runtime& rt, bignum::Big const& value) {
    return chargeDigitWork(rt, value.mag.size(), value.mag.size());
}

// The charge grows with the square of the text's length: up to 64 characters are free, 128 cost
// 256 and 4300 cost 288906.
bool chargeTextToInteger(Runtime& rt, std::size_t length) {
    if (length <= 64 || chargeWork(rt.budget(), static_cast<std::int64_t>(length * length / 64))) return true;
    rt.raiseBudgetExceeded();
    return false;
}

std::string textDigitsMessage(std::uint64_t limit, std::uint64_t digits) {
    return fmt::format("Exceeds the limit ({} digits) for integer string conversion: value has {} digits; use "
                       "sys.set_int_max_str_digits() to increase the limit",
                       limit, digits);
}

bool checkTextDigits(Runtime& rt, std::uint64_t digits) {
    std::uint64_t const limit = rt.maxIntDigits();
    // A limit of 0 switches the check off.
    if (limit == 0 || digits <= limit) return true;
    rt.raise(&valueErrorType, textDigitsMessage(limit, digits));
    return false;
}

bool checkDecimalDigits(Runtime& rt, Big const& value) {
    std::uint64_t const limit = rt.maxIntDigits();
    if (limit == 0) return true;
    // A number of b bits has from (b - 1) log10(2) + 1 to b log10(2) + 1
    // decimal digits; only between the two bounds is it compared with 10^limit.
    std::uint64_t const bits = bignum::bitLength(value.mag);
    bool over = false;
    // 30103 and 30102 are log10(2) * 100000 rounded up and down, so each bound errs on the side
    // that leaves doubt to the exact comparison. With a limit of 4300, numbers up to 14284 bits
    // pass and those from 14286 bits fail at once; only 14285 bits need the power of ten.
    if (bits * 30103 / 100000 + 1 <= limit)
        over = false;
    else if ((bits - 1) * 30102 / 100000 + 1 > limit)
        over = true;
    else
        over = bignum::compareMag(value.mag, bignum::powerOfTen(limit)) >= 0;
    if (!over) return true;
    rt.raiseFormat(&valueErrorType,
                   "Exceeds the limit ({} digits) for integer string conversion; use sys.set_int_max_str_digits() to "
                   "increase the limit",
                   limit);
    return false;
}

// A bool counts as an integer throughout, so True + True is 2.
bool isIntegerWord(Word w) noexcept { return w.isSmallInt() || w.isBool() || isBigInt(w); }

bool isNumber(Word w) noexcept { return isIntegerWord(w) || isFloat(w); }

// Returns false, with `out` untouched, for anything but an integer. The digits are copied, so
// `out` stays good even if the heap later collects the object.
bool readInteger(Word w, Big& out) {
    if (w.isSmallInt() || w.isBool()) {
        // Into the digits already there, keeping their room.
        std::int64_t const n = w.isBool() ? (w == Word::trueWord() ? 1 : 0) : w.smallIntValue();
        std::uint64_t m = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        out.negative = n < 0;
        out.mag.clear();
        for (; m != 0; m >>= 16) out.mag.push_back(static_cast<std::uint16_t>(m));
        return true;
    }
    if (isBigInt(w)) {
        BigInt const* n = asBigInt(w);
        out.negative = n->negative != 0;
        out.mag.assign(n->digits(), n->digits() + n->digitCount);
        bignum::fixSign(out);
        return true;
    }
    return false;
}

Word makeInteger(Runtime& rt, Big const& value) {
    std::int64_t small = 0;
    // A value may fit 64 bits and still lie outside the small range; it then goes on to become a
    // BigInt.
    if (bignum::toInt64(value, small) && Word::fitsSmallInt(small)) return Word::smallInt(small);
    if (value.mag.size() > digitLimit(rt)) return rt.raiseNoMemory();
    BigInt* n = newBigInt(rt.heap(), value.negative, value.mag.size());
    if (n == nullptr) return rt.raiseNoMemory();
    std::copy(value.mag.begin(), value.mag.end(), n->digits());
    return normalizeInt(n);
}

Word makeFloatWord(Runtime& rt, double value) {
    Float* f = newFloat(rt.heap(), value);
    if (f == nullptr) return rt.raiseNoMemory();
    return Word::object(&f->header);
}

Word numberBinary(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right) {
    if (!isNumber(left) || !isNumber(right)) {
        // The other operand's type may know this number.
        Word const other = isNumber(left) ? right : left;
        Type const* type = typeOfWord(other);
        // The operands keep their order, so the other type can tell which side it is on. Without
        // the second test, a type sharing this slot would call back here without end.
        if (type->slots.binary != nullptr && type->slots.binary != &numberBinary)
            return type->slots.binary(rt, op, inPlace, left, right);
        Type const* leftType = typeOfWord(left);
        // Reached when the sequence on the left has no handler of its own for the number: "a" + 1
        // then gets the wording about concatenation instead of the general one.
        if (op == BinaryOp::Add && !isNumber(left) &&
            (leftType == &strType || leftType == &tupleType || leftType == &listType))
            return rt.raiseFormat(&typeErrorType, "can only concatenate {} (not \"{}\") to {}", leftType->name,
                                  typeName(right), leftType->name);
        return unsupported(rt, op, inPlace, left, right);
    }
    if (isFloat(left) || isFloat(right)) return floatBinary(rt, op, inPlace, left, right);
    return integerBinary(rt, op, inPlace, left, right);
}

Word numberUnary(Runtime& rt, UnaryOp op, Word operand) {
    if (isFloat(operand)) {
        double const x = asFloat(operand)->value;
        switch (op) {
        case UnaryOp::Negative: return makeFloatWord(rt, -x);
        // Floats are never changed once made, so the same object can be handed back.
        case UnaryOp::Positive: return operand;
        case UnaryOp::Invert: return rt.raise(&typeErrorType, "bad operand type for unary ~: 'float'");
        }
    }
    Big n;
    readInteger(operand, n);
    switch (op) {
    case UnaryOp::Negative:
        // Zero must not pick up a minus sign.
        if (!n.isZero()) n.negative = !n.negative;
        return makeInteger(rt, n);
    // Building the integer anew matters for a bool: +True is 1, not True.
    case UnaryOp::Positive: return makeInteger(rt, n);
    case UnaryOp::Invert: return makeInteger(rt, bignum::invert(n));
    }
    return Word();
}

Word numberCompare(Runtime& rt, CompareOp op, Word left, Word right) {
    if (!isNumber(left) || !isNumber(right)) {
        // Equality with a foreign type is an answer, not an error; only the ordering operators
        // raise.
        if (op == CompareOp::Equal) return Word::falseWord();
        if (op == CompareOp::NotEqual) return Word::trueWord();
        // Indexed by the operator's numeric value, so the order here has to follow that of
        // CompareOp.
        static constexpr std::string_view kSymbols[] = {"<", "<=", "==", "!=", ">", ">="};
        return rt.raiseFormat(&typeErrorType, "'{}' not supported between instances of '{}' and '{}'",
                              kSymbols[static_cast<int>(op)], typeName(left), typeName(right));
    }
    int const c = orderNumbers(left, right);
    // With a NaN involved every comparison is false except !=.
    if (c == 2) return Word::boolean(op == CompareOp::NotEqual);
    switch (op) {
    case CompareOp::Less: return Word::boolean(c < 0);
    case CompareOp::LessEqual: return Word::boolean(c <= 0);
    case CompareOp::Equal: return Word::boolean(c == 0);
    case CompareOp::NotEqual: return Word::boolean(c != 0);
    case CompareOp::Greater: return Word::boolean(c > 0);
    case CompareOp::GreaterEqual: return Word::boolean(c >= 0);
    }
    return Word();
}

Word numberRepr(Runtime& rt, Word self) {
    if (isFloat(self)) return rt.newString(floatRepr(asFloat(self)->value));
    Big n;
    readInteger(self, n);
    // The limit is tested first, then the work is charged, and only then is the text made, so a
    // number over the limit costs the script no budget.
    if (!checkDecimalDigits(rt, n) || !chargeIntegerText(rt, n)) return Word();
    return rt.newString(bignum::toText(n, 10));
}

int numberTruth(Runtime&, Word self) {
    // A NaN differs from 0.0 and so counts as true; -0.0 does not.
    if (isFloat(self)) return asFloat(self)->value != 0.0 ? 1 : 0;
    if (isBigInt(self)) return asBigInt(self)->digitCount != 0 ? 1 : 0;
    return 1;
}

// Numbers that compare equal must hash equal, or 2 and 2.0 would be separate keys in a dict.
// Integral floats are therefore hashed as the integer they hold, which also means that hashInt and
// hashMagnitude have to agree on every value.
std::uint32_t hashNumber(Word w) {
    if (isFloat(w)) {
        double const x = asFloat(w)->value;
        if (isNan(x)) return 0;
        if (isInf(x)) return x > 0 ? 314159u : static_cast<std::uint32_t>(-314159) & kHashMask;
        if (isIntegral(x)) {
            // The bounds lie inside the 64-bit range, so the cast is defined; larger floats go
            // through Big.
            if (x > -4e18 && x < 4e18) return hashInt(static_cast<std::int64_t>(x));
            return hashMagnitude(bignum::fromDoubleTruncated(x));
        }
        std::uint64_t const bits = std::bit_cast<std::uint64_t>(x);
        // Folds the upper half of the bits into the lower, so that floats differing only in their
        // high bits do not all hash alike.
        return static_cast<std::uint32_t>(bits ^ (bits >> 32)) & kHashMask;
    }
    Big n;
    readInteger(w, n);
    return hashMagnitude(n);
}

// -1 means that one of the two is no number and the question is left open. A NaN, which
// orderNumbers reports as 2, comes out as 0, not equal.
int numbersEqual(Word a, Word b) {
    if (!isNumber(a) || !isNumber(b)) return -1;
    return orderNumbers(a, b) == 0 ? 1 : 0;
}

Word numberDivmod(Runtime& rt, Word a, Word b) {
    if (!isNumber(a) || !isNumber(b))
        return rt.raiseFormat(&typeErrorType, "unsupported operand type(s) for divmod(): '{}' and '{}'", typeName(a),
                              typeName(b));
    Word first;
    Word second;
    if (isFloat(a) || isFloat(b)) {
        double x = 0.0;
        double y = 0.0;
        if (!toDoubleChecked(rt, a, x) || !toDoubleChecked(rt, b, y)) return Word();
        if (y == 0.0) return rt.raise(&zeroDivisionErrorType, "float divmod()");
        double div = 0.0;
        double mod = 0.0;
        floatDivMod(x, y, div, mod);
        first = makeFloatWord(rt, div);
        if (first.isEmpty()) return first;
        // Allocating the second float may collect, and nothing else refers to the first one yet.
        RootedWord keep(rt.heap(), first);
        second = makeFloatWord(rt, mod);
        if (second.isEmpty()) return second;
        first = keep.get();
    } else {
        Big x;
        Big y;
        readInteger(a, x);
        readInteger(b, y);
        if (y.isZero()) return rt.raise(&zeroDivisionErrorType, "integer division or modulo by zero");
        Big q;
        Big r;
        // One division gives both parts, and it is charged once.
        if (!divide(rt, x, y, q, r)) return Word();
        first = makeInteger(rt, q);
        if (first.isEmpty()) return first;
        RootedWord keep(rt.heap(), first);
        second = makeInteger(rt, r);
        if (second.isEmpty()) return second;
        first = keep.get();
    }
    // The tuple's allocation may collect as well, so both values are held until they are stored in
    // it.
    RootedWord keepFirst(rt.heap(), first);
    RootedWord keepSecond(rt.heap(), second);
    Tuple* pair = newTuple(rt.heap(), 2);
    if (pair == nullptr) return rt.raiseNoMemory();
    pair->items()[0] = keepFirst.get();
    pair->items()[1] = keepSecond.get();
    return Word::object(&pair->header);
}

}  // namespace vastrel::script::py
