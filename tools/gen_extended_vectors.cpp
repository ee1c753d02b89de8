// Writes the golden vectors of the Extended arithmetic tests
// (tests/data/extended/vectors.txt), with the host's x87 80-bit long double
// as the oracle. It is run by hand, once, on x86-64 Linux; the test reads the
// frozen file so that it also holds where long double is something else.
//
//   g++ -std=c++20 -O2 -Wall -Wextra -o /tmp/gen_extended_vectors tools/gen_extended_vectors.cpp
//   /tmp/gen_extended_vectors > tests/data/extended/vectors.txt
//
// It deliberately shares no code with src/game/extended.*: every result comes
// from the floating-point unit, set to 64-bit precision and round-to-nearest.
// The only arithmetic done here is the exponent bookkeeping of operands that
// are scaled into the middle of the range (so that the unit never sees its
// own subnormals or infinities) and the range rule of the engine's type: an
// exponent beyond the normal range saturates, one below it gives zero.

#if !defined(__x86_64__) && !defined(__i386__)
#error "the oracle needs the x87 80-bit long double"
#endif

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

// Builds operands, works out each expected result on the x87 unit and prints one text line per
// case to standard output. Operands travel as Ext triples drawn from one shared random stream. The
// add, mul and div oracles bring them close to 1, let the unit round once, then restore the true
// exponent under the range rule. main has to set the control word first, then run the self-check,
// and only then print. The stream starts from a constant and its draws shape the file, so an added
// or moved draw changes the random cases after it.
static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 extended format");

namespace {

// Exponents count from the lowest significand bit, so the biased x87 field is exp + 63 + 16383.
// -16445 gives 1 and 16320 gives 0x7FFE, the first and last fields of normal numbers.
constexpr int minExponent = -16445;
constexpr int maxExponent = 16320;
constexpr int bias = 16383;
// The explicit integer bit of the x87 significand. A nonzero Ext must have it set, otherwise
// normalFromLd rejects the number.
constexpr std::uint64_t top = 0x8000000000000000u;
constexpr std::int64_t i64max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t i64min = std::numeric_limits<std::int64_t>::min();

// Stands for sig * 2^exp with a separate sign; 1.0 is exp -63 with sig 2^63. Zero has one form,
// all fields at their defaults, so it carries exp 0, which is also a legal exponent of nonzero
// values. Test sig, not exp, to recognise it.
struct Ext {
    bool neg = false;
    std::int32_t exp = 0;
    std::uint64_t sig = 0;
};

// ---- x87 control and bit patterns -------------------------------------------

void setPrecisionControl() {
    // All exceptions masked, precision control 11 (64-bit significand),
    // rounding control 00 (to nearest, ties to even).
    std::uint16_t word = 0x037F;
    asm volatile("fldcw %0" : : "m"(word));
    std::uint16_t check = 0;
    asm volatile("fnstcw %0" : "=m"(check));
    // Reads back the precision and rounding fields together. With a narrower precision setting the
    // unit would round to fewer than 64 bits and every arithmetic vector would be off.
    if ((check & 0x0F00) != 0x0300) {
        std::fprintf(stderr, "cannot set the x87 control word\n");
        std::exit(1);
    }
}

// Lays out the ten meaningful bytes in little-endian order, significand first, then sign and
// exponent. The padding stays zero. The exponent is masked to 15 bits, so an out-of-range one
// would wrap silently; callers have to pass a valid field.
long double fromBits(bool neg, int biased, std::uint64_t sig) {
    unsigned char bytes[sizeof(long double)] = {};
    std::uint16_t head = static_cast<std::uint16_t>((neg ? 0x8000 : 0) | (biased & 0x7FFF));
    std::memcpy(bytes, &sig, 8);
    std::memcpy(bytes + 8, &head, 2);
    long double v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

void toBits(long double v, bool& neg, int& biased, std::uint64_t& sig) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &v, sizeof v);
    std::uint16_t head;
    std::memcpy(&sig, bytes, 8);
    std::memcpy(&head, bytes + 8, 2);
    neg = (head & 0x8000) != 0;
    biased = head & 0x7FFF;
}

// Canonical Extended values are exactly the x87 normal numbers and +0.
long double toLd(Ext x) {
    if (x.sig == 0) return 0.0L;
    return fromBits(x.neg, x.exp + 63 + bias, x.sig);
}

// Inverse of toLd. Either sign of zero becomes the single Ext zero; a subnormal, an infinity or a
// NaN ends the program, because its bits no longer hold a properly rounded 64-bit result.
Ext normalFromLd(long double v) {
    bool neg;
    int biased;
    std::uint64_t sig;
    toBits(v, neg, biased, sig);
    if (sig == 0) return {};
    if (biased == 0 || biased == 0x7FFF || (sig & top) == 0) {
        std::fprintf(stderr, "oracle left the normal range\n");
        std::exit(1);
    }
    return {neg, biased - bias - 63, sig};
}

// The engine's range rule applied to an already rounded result.
Ext ranged(bool neg, std::int64_t exp, std::uint64_t sig) {
    if (sig == 0) return {};
    if (exp < minExponent) return {};
    if (exp > maxExponent) return {neg, maxExponent, ~std::uint64_t{0}};
    return {neg, static_cast<std::int32_t>(exp), sig};
}

// sig * 2^-63 scaled by 2^shift; shifts that leave the normal range give 0
// (only used for operands far below half an ulp of the other operand).
long double scaled(Ext x, int shift) {
    int biased = bias + shift;
    if (x.sig == 0 || biased < 1) return 0.0L;
    return fromBits(x.neg, biased, x.sig);
}

// Reads the rounded significand of r and the exponent of r relative to 2^-63.
Ext rescale(long double r, std::int64_t extra) {
    if (r == 0.0L) return {};
    Ext unit = normalFromLd(r);
    return ranged(unit.neg, std::int64_t{unit.exp} + extra, unit.sig);
}

// ---- the oracle --------------------------------------------------------------

Ext oracleAdd(Ext a, Ext b) {
    // Zero has to leave early because its exp of 0 would win the maximum below. With the smallest
    // value as the other operand, emax would be 0, the shift -16445, and scaled would turn that
    // operand into 0.
    if (a.sig == 0) return b;
    if (b.sig == 0) return a;
    int emax = a.exp > b.exp ? a.exp : b.exp;
    // Volatile makes the operands real loads, so the addition runs under the control word set in
    // main instead of being folded by the compiler. The other oracles use it the same way.
    volatile long double x = scaled(a, a.exp - emax);
    volatile long double y = scaled(b, b.exp - emax);
    long double s = x + y;
    // Both operands were divided by 2^(emax + 63), so that power is given back here. Rounding has
    // already happened in the sum and is not repeated.
    return rescale(s, std::int64_t{emax} + 63);
}

Ext negate(Ext a) {
    // Zero keeps its positive sign, so no negative zero can enter the vectors through an Ext.
    if (a.sig != 0) a.neg = !a.neg;
    return a;
}

Ext oracleMul(Ext a, Ext b) {
    if (a.sig == 0 || b.sig == 0) return {};
    volatile long double x = scaled(a, 0);
    volatile long double y = scaled(b, 0);
    long double p = x * y;
    // Each factor was reduced by its own exponent plus 63, hence the 126.
    return rescale(p, std::int64_t{a.exp} + b.exp + 126);
}

Ext oracleDiv(Ext a, Ext b) {
    // Division by zero is defined as zero, and it returns before the unit could produce an
    // infinity.
    if (a.sig == 0 || b.sig == 0) return {};
    volatile long double x = scaled(a, 0);
    volatile long double y = scaled(b, 0);
    long double q = x / y;
    // The two offsets of 63 cancel in a quotient, so only the exponent difference remains.
    return rescale(q, std::int64_t{a.exp} - b.exp);
}

// The bounds are tested before the cast because converting an out-of-range value is undefined.
// Both limits are powers of two and therefore exact in long double; 2^63 itself already saturates,
// since the largest integer is 2^63 - 1.
std::int64_t saturatedInt(long double integral) {
    if (integral >= 9223372036854775808.0L) return i64max;
    if (integral <= -9223372036854775808.0L) return i64min;
    return static_cast<std::int64_t>(integral);
}

std::int64_t oracleTrunc(Ext a) { return saturatedInt(truncl(toLd(a))); }
std::int64_t oracleRound(Ext a) { return saturatedInt(rintl(toLd(a))); }

// Exact for every input: a 64-bit significand holds any magnitude up to 2^63, including that of
// i64min.
Ext oracleFromInt(std::int64_t n) {
    volatile long double v = static_cast<long double>(n);
    return normalFromLd(v);
}

// Rounds twice, first percent / 100 and then the product. Most hundredths have no finite binary
// form, so multiplying before dividing could give a different last bit and a different truncated
// integer.
long double percentProduct(std::int64_t value, std::int64_t percent) {
    volatile long double v = static_cast<long double>(value);
    volatile long double p = static_cast<long double>(percent);
    volatile long double hundred = 100.0L;
    volatile long double q = p / hundred;
    volatile long double r = v * q;
    return r;
}

// The volatile store forces the rounding to 53 bits. A finite value too large for a double would
// come out infinite and is replaced by the largest double of the same sign.
double toDoubleSaturated(long double v) {
    volatile double d = static_cast<double>(v);
    if (std::isinf(d)) return d < 0 ? -DBL_MAX : DBL_MAX;
    return d;
}

// Also rounds twice, to 64 bits in the division and to 53 in the conversion, which can differ from
// a single division done in double.
double oracleHundredths(std::int64_t h) {
    if (h == 0) return 0.0;
    volatile long double v = static_cast<long double>(h);
    volatile long double hundred = 100.0L;
    volatile long double q = v / hundred;
    return toDoubleSaturated(q);
}

// Infinities, NaN and both zeros map to zero. Any other double widens exactly, and even the
// smallest subnormal, 2^-1074, is a normal number in the extended format, so normalFromLd accepts
// it.
Ext oracleFromDouble(double d) {
    if (!std::isfinite(d) || d == 0.0) return {};
    volatile long double v = d;
    return normalFromLd(v);
}

int oracleCmp(Ext a, Ext b) {
    long double x = toLd(a), y = toLd(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// ---- operands ----------------------------------------------------------------

struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // Both ends are included and one draw is consumed per call, even when lo equals hi. The span
    // hi - lo + 1 must fit a signed 64-bit integer.
    std::int64_t between(std::int64_t lo, std::int64_t hi) {
        return lo + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool coin() { return (next() & 1) != 0; }
};

// Shared by the operand generators and by selfCheck, so they all advance the same sequence.
Random rng{0x5641535452454C31u};

// Favours patterns that provoke carries and ties: powers of two, all ones, long runs of equal low
// bits. Shifts stop at 62 in the masks so that the integer bit survives in each branch. With a
// shift of 3, case 4 clears the low three bits and case 5 sets them.
std::uint64_t significand() {
    std::uint64_t r = rng.next();
    switch (rng.between(0, 9)) {
    case 0: return top;
    case 1: return ~std::uint64_t{0};
    case 2: return top | 1;
    case 3: return ~std::uint64_t{0} - 1;
    case 4: return (r | top) & ~((std::uint64_t{1} << rng.between(1, 62)) - 1);  // trailing zeros
    case 5: return r | top | ((std::uint64_t{1} << rng.between(1, 62)) - 1);   // trailing ones
    case 6: return top | (std::uint64_t{1} << rng.between(0, 62));
    default: return r | top;
    }
}

// Gives magnitudes from 2^-70 to just under 2^71, where products and quotients stay far from the
// range limits.
int smallExponent() { return static_cast<int>(rng.between(-63 - 70, -63 + 70)); }

// Three draws in five go to the full range, its bottom and its top; the rest stay near 1.
int anyExponent() {
    switch (rng.between(0, 4)) {
    case 0: return static_cast<int>(rng.between(minExponent, maxExponent));
    case 1: return static_cast<int>(rng.between(minExponent, minExponent + 130));
    case 2: return static_cast<int>(rng.between(maxExponent - 130, maxExponent));
    default: return smallExponent();
    }
}

// Never returns zero, since each significand has its top bit set. Braces evaluate left to right,
// so the sign is drawn before the significand.
Ext value(int exp) { return {rng.coin(), exp, significand()}; }

std::int64_t wholeNumber() {
    switch (rng.between(0, 7)) {
    case 0: return rng.between(-1000, 1000);
    case 1: return rng.between(-2000000000, 2000000000);
    case 2: return static_cast<std::int64_t>(rng.next());
    // The shift of at least 1 keeps the magnitude below 2^63, so the negation cannot overflow, and
    // its varying size spreads the numbers over all bit lengths.
    case 3: return static_cast<std::int64_t>(rng.next() >> rng.between(1, 63)) * (rng.coin() ? 1 : -1);
    case 4: return rng.coin() ? i64max - rng.between(0, 3) : i64min + rng.between(0, 3);
    default: return rng.between(-100000, 100000);
    }
}

std::int64_t percentValue() {
    switch (rng.between(0, 5)) {
    case 0: return rng.between(-300, 0);
    case 1: return rng.between(1000, 100000);
    case 2: return wholeNumber();
    default: return rng.between(0, 400);
    }
}

// ---- output ------------------------------------------------------------------

void put(Ext x) {
    // Zero needs its own branch: its exp of 0 would otherwise print as 403E instead of all zeros.
    // The value 1 prints as 3FFF followed by 8000000000000000.
    unsigned head = x.sig == 0 ? 0 : ((x.neg ? 0x8000u : 0u) | static_cast<unsigned>(x.exp + 63 + bias));
    std::printf(" %04X%016" PRIX64, head, x.sig);
}

void putInt(std::int64_t n) { std::printf(" %" PRId64, n); }

void putDouble(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    std::printf(" %016" PRIX64, bits);
}

void binary(const char* op, Ext a, Ext b, Ext r) {
    std::printf("%s", op);
    put(a);
    put(b);
    put(r);
    std::printf("\n");
}

void emitAdd(Ext a, Ext b) { binary("add", a, b, oracleAdd(a, b)); }
// The line shows b as given; only the oracle sees it negated.
void emitSub(Ext a, Ext b) { binary("sub", a, b, oracleAdd(a, negate(b))); }
void emitMul(Ext a, Ext b) { binary("mul", a, b, oracleMul(a, b)); }
void emitDiv(Ext a, Ext b) { binary("div", a, b, oracleDiv(a, b)); }

void emitRounding(Ext a) {
    std::printf("trunc");
    put(a);
    putInt(oracleTrunc(a));
    std::printf("\nround");
    put(a);
    putInt(oracleRound(a));
    std::printf("\n");
}

void emitPercent(std::int64_t v, std::int64_t p) {
    // One product serves both lines, so the truncated and the rounded result come from the same
    // bits.
    long double r = percentProduct(v, p);
    std::printf("percent");
    putInt(v);
    putInt(p);
    putInt(saturatedInt(truncl(r)));
    std::printf("\npercentr");
    putInt(v);
    putInt(p);
    putInt(saturatedInt(rintl(r)));
    std::printf("\n");
}

void emitHundredths(std::int64_t h) {
    std::printf("hundredths");
    putInt(h);
    putDouble(oracleHundredths(h));
    std::printf("\n");
}

void emitToDouble(Ext a) {
    std::printf("todouble");
    put(a);
    putDouble(a.sig == 0 ? 0.0 : toDoubleSaturated(toLd(a)));
    std::printf("\n");
}

void emitFromDouble(double d) {
    std::printf("fromdouble");
    putDouble(d);
    put(oracleFromDouble(d));
    std::printf("\n");
}

double doubleFromBits(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// Direct long double arithmetic agrees with the scaled form wherever both
// stay in the normal range: a check of the bookkeeping above.
void selfCheck() {
    for (int i = 0; i < 200000; ++i) {
        Ext a = value(smallExponent());
        Ext b = value(smallExponent());
        volatile long double x = toLd(a), y = toLd(b);
        long double s = x + y, p = x * y, q = x / y;
        auto same = [](Ext e, long double v) {
            // An exact cancellation in x + y gives a long double zero, which has to match the
            // canonical Ext zero.
            Ext d = v == 0.0L ? Ext{} : normalFromLd(v);
            return d.neg == e.neg && d.exp == e.exp && d.sig == e.sig;
        };
        if (!same(oracleAdd(a, b), s) || !same(oracleMul(a, b), p) || !same(oracleDiv(a, b), q)) {
            std::fprintf(stderr, "self-check failed\n");
            std::exit(1);
        }
    }
}

}  // namespace

int main() {
    setPrecisionControl();
    selfCheck();

    std::printf(
        "# Golden vectors of vastrel::game::Extended, written by tools/gen_extended_vectors.cpp\n"
        "# with the x87 80-bit long double (64-bit precision, round to nearest) as the oracle.\n"
        "# Extended values: 20 hex digits, the x87 bit pattern (sign and biased exponent, then\n"
        "# the 64-bit significand); zero is all zeros. Doubles: 16 hex digits of their bits.\n"
        "# add|sub|mul|div A B R   neg A R   cmp A B -1|0|1   fromint N R   trunc|round A N\n"
        "# percent|percentr VALUE PERCENT N   hundredths N D   todouble A D   fromdouble D R\n");

    const Ext one{false, -63, top};
    const Ext zero{};
    const Ext largest{false, maxExponent, ~std::uint64_t{0}};
    const Ext smallest{false, minExponent, top};

    // Addition: operands close in exponent (carries, ties, cancellation),
    // around the 64- and 128-bit window edges, and far apart.
    const int distances[] = {0, 0, 0, 1, 1, 2, 3, 31, 62, 63, 64, 65, 66, 100, 126, 127, 128, 129, 200, 20000};
    for (int i = 0; i < 1000; ++i) {
        Ext a = value(anyExponent());
        int d = distances[rng.between(0, std::size(distances) - 1)];
        if (rng.coin()) d = -d;
        std::int64_t eb = std::int64_t{a.exp} - d;
        // A partner outside the range falls back to the same exponent. A distance of 20000
        // therefore survives only when a is itself far from 1, for example exp 16320 paired with
        // -3680.
        if (eb < minExponent || eb > maxExponent) eb = a.exp;
        Ext b = value(static_cast<int>(eb));
        if (rng.between(0, 9) == 0) {
            // Subtraction from a power of two: the result needs a
            // normalising shift, so the bits lost off the window count.
            a.sig = top;
            b.neg = !a.neg;
        } else if (rng.between(0, 7) == 0) {
            // Near-total cancellation.
            b = negate(a);
            b.sig ^= std::uint64_t{1} << rng.between(0, 63);
            // Flipping bit 63 would leave an invalid significand. Setting it again makes b exactly
            // -a, so that draw tests total cancellation; any other bit leaves a difference of one
            // power of two.
            b.sig |= top;
        }
        if (i % 5 == 4) emitSub(a, b); else emitAdd(a, b);
    }
    emitAdd(one, zero);
    emitAdd(zero, negate(one));
    emitAdd(largest, largest);
    emitAdd(negate(largest), negate(largest));
    emitAdd(largest, negate(largest));
    emitAdd(smallest, smallest);
    // The difference is one unit in the last place at the lowest exponent. Normalised, it would
    // need exp -16445 - 63, so the range rule makes it zero.
    emitAdd(smallest, {true, minExponent, top | 1});
    emitSub(smallest, {false, minExponent, top | 1});
    // Adds 2^-64, half a unit in the last place of 1: a tie that stays at the even 1. The next
    // case is just above the tie and rounds up, and the one after starts from an odd significand,
    // so its tie rounds up too.
    emitAdd(one, {false, -63 - 64, top});
    emitAdd(one, {false, -63 - 64, top | 1});
    emitAdd({false, -63, top | 1}, {false, -63 - 64, top});
    // Below 1 the spacing halves, so 2^-65 is the tie here. It returns to 1, while the slightly
    // larger operand in the next case gives all ones at exp -64.
    emitSub(one, {false, -63 - 65, top});
    emitSub(one, {false, -63 - 65, top | 1});
    emitSub(one, {false, -63 - 66, top | 1});
    emitSub({false, -63, top | 1}, {false, -63 - 65, top | 1});
    emitSub(one, {false, -63 - 200, top});
    // The tie rounds up from an odd all-ones significand, and the carry runs through all 64 bits
    // to give 2, exp -62.
    emitAdd({false, -63, ~std::uint64_t{0}}, {false, -63 - 64, top});

    // Multiplication: exponents spread, and pairs aimed at both ends of the range.
    for (int i = 0; i < 800; ++i) {
        Ext a = value(anyExponent());
        int eb;
        switch (rng.between(0, 3)) {
        // The result exponent is a.exp + b.exp + 63, or one more when the significands multiply to
        // 2 or above. Aiming the sum at minExponent - 63 puts results on both sides of the
        // underflow limit.
        case 0: eb = static_cast<int>(rng.between(minExponent - 63 - 2, minExponent - 63 + 2) - a.exp); break;
        case 1: eb = static_cast<int>(rng.between(maxExponent + 63 - 2, maxExponent + 63 + 2) - a.exp); break;
        default: eb = anyExponent();
        }
        if (eb < minExponent || eb > maxExponent) eb = smallExponent();
        Ext b = value(eb);
        // The product is a plus half of a, so while it stays below 2 an odd significand leaves
        // exactly half a unit to round.
        if (rng.between(0, 4) == 0) b.sig = 0xC000000000000000u;  // x 1.5: ties for odd a
        emitMul(a, b);
    }
    emitMul(largest, {false, -62, top});
    emitMul(negate(largest), {false, -62, top});
    emitMul(smallest, one);
    emitMul(smallest, {false, -64, top});
    emitMul({false, minExponent, ~std::uint64_t{0}}, {false, -64, ~std::uint64_t{0}});
    emitMul({false, minExponent, ~std::uint64_t{0}}, {false, -63, ~std::uint64_t{0}});
    // The exact product is slightly above 2^(maxExponent + 64) and rounds to it, so the exponent
    // becomes maxExponent + 1 and the result saturates.
    emitMul({false, maxExponent, ~std::uint64_t{0}}, {false, -63, top | 1});
    emitMul(zero, largest);

    // Division.
    for (int i = 0; i < 800; ++i) {
        Ext a = value(anyExponent());
        int eb;
        switch (rng.between(0, 3)) {
        case 0: eb = static_cast<int>(a.exp - rng.between(minExponent - 2, minExponent + 2)); break;
        case 1: eb = static_cast<int>(a.exp - rng.between(maxExponent - 2, maxExponent + 2)); break;
        default: eb = anyExponent();
        }
        if (eb < minExponent || eb > maxExponent) eb = smallExponent();
        emitDiv(a, value(eb));
    }
    emitDiv(oracleFromInt(1), oracleFromInt(3));
    emitDiv(oracleFromInt(10), oracleFromInt(100));
    emitDiv(oracleFromInt(2), zero);
    emitDiv(zero, oracleFromInt(2));
    emitDiv(largest, {false, -64, top});
    emitDiv(smallest, oracleFromInt(2));
    // The quotient is just under the smallest value, so its exponent is minExponent - 1 and it
    // becomes zero.
    emitDiv(smallest, {false, -63, top | 1});
    // The exact quotient lies barely above a tie, by about 2^-129, and must round up to top | 1 at
    // exp -64. A divider that loses the remainder would round to even and return top.
    emitDiv({false, -63, top}, {false, -63, ~std::uint64_t{0}});

    // Negation and order.
    for (int i = 0; i < 10; ++i) {
        Ext a = value(anyExponent());
        std::printf("neg");
        put(a);
        put(negate(a));
        std::printf("\n");
    }
    std::printf("neg");
    put(zero);
    put(zero);
    std::printf("\n");
    for (int i = 0; i < 300; ++i) {
        Ext a = i % 10 == 0 ? zero : value(anyExponent());
        // Sharing a's exponent leaves the order to the signs and significands. For zero, whose exp
        // says nothing about size, b gets a small exponent instead.
        Ext b = value(a.exp == 0 ? smallExponent() : a.exp);
        switch (rng.between(0, 3)) {
        case 0: b = a; break;
        case 1: b.neg = a.neg; break;
        case 2: b = negate(a); break;
        default: break;
        }
        std::printf("cmp");
        put(a);
        put(b);
        std::printf(" %d\n", oracleCmp(a, b));
    }

    // Whole numbers.
    const std::int64_t integers[] = {0, 1, -1, 2, 100, -100, 3, i64max, i64min, i64min + 1, 1LL << 62, -(1LL << 62)};
    for (std::int64_t n : integers) {
        std::printf("fromint");
        putInt(n);
        put(oracleFromInt(n));
        std::printf("\n");
    }
    for (int i = 0; i < 150; ++i) {
        std::int64_t n = wholeNumber();
        std::printf("fromint");
        putInt(n);
        put(oracleFromInt(n));
        std::printf("\n");
    }
    for (int i = 0; i < 300; ++i) {
        // Covers magnitudes from 2^-7 up to just under 2^69; from exp 0 upwards they reach 2^63
        // and the integer result saturates.
        Ext a = value(static_cast<int>(rng.between(-70, 5)));
        if (rng.between(0, 3) == 0) {
            // An exact half: only the bit just below the unit point is set
            // among the fraction bits.
            int fractionBits = -a.exp;
            // With more than 64 fraction bits the value is below one half, and with none it is
            // whole, so neither can be an exact half.
            if (fractionBits >= 1 && fractionBits <= 64) {
                std::uint64_t halfBit = std::uint64_t{1} << (fractionBits - 1);
                // A shift by 64 is undefined, hence the separate case. For exp -62 there are two
                // fraction bits: the mask is 3 and the half bit 2, giving 2.5 or 3.5.
                std::uint64_t mask = fractionBits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << fractionBits) - 1;
                a.sig = ((a.sig & ~mask) | halfBit) | top;
            }
        }
        emitRounding(a);
    }
    // Includes 2^63 - 0.5, which truncates to the largest integer, while rounding ties up to 2^63
    // and saturates to that same integer.
    const Ext roundingEdges[] = {
        zero, one, negate(one), {false, -64, top}, {true, -64, top}, {false, -64, top | 1}, {false, -65, ~std::uint64_t{0}},
        {false, -63, top | (top >> 1)}, {false, -62, top | (top >> 2)}, {false, -62, top | (top >> 1) | (top >> 2)},
        {false, -1, ~std::uint64_t{0}}, {true, -1, ~std::uint64_t{0}}, {false, -1, ~std::uint64_t{0} - 1},
        {false, 0, top}, {true, 0, top}, {true, 0, top | 1}, largest, negate(largest), smallest,
    };
    for (Ext a : roundingEdges) emitRounding(a);

    // Percentages.
    const std::int64_t percentCases[][2] = {
        {100, 70}, {7, 50}, {-7, 50}, {123, 0}, {100, 53}, {100, 105}, {50, 106}, {5, 50}, {1, 50}, {3, -50},
        {25, 118}, {150, 15}, {800, 98}, {784, 140}, {i64max, 200}, {i64min, 200}, {i64max, 100}, {i64min, 100},
        {i64max, -100}, {i64min, -100}, {i64max, i64max}, {i64min, i64max}, {0, i64min}, {1, i64min},
    };
    for (auto& c : percentCases) emitPercent(c[0], c[1]);
    for (std::int64_t v = 1; v <= 30; ++v) {
        for (std::int64_t p = 101; p <= 130; p += 3) emitPercent(v, p);
    }
    for (int i = 0; i < 400; ++i) emitPercent(wholeNumber(), percentValue());

    // Hundredths.
    const std::int64_t hundredths[] = {0, 1, -1, 5, -5, 12345, 100, 50, 150, 33, 10, i64max, i64min, i64min + 1};
    for (std::int64_t h : hundredths) emitHundredths(h);
    for (int i = 0; i < 150; ++i) emitHundredths(wholeNumber());

    // Doubles, both ways.
    for (int i = 0; i < 200; ++i) {
        // The first range spans 2^-1144 to just under 2^1029, so it passes both the smallest
        // subnormal double and the largest finite one.
        Ext a = value(rng.coin() ? static_cast<int>(rng.between(-1074 - 63 - 70, 1023 - 63 + 5)) : anyExponent());
        emitToDouble(a);
    }
    // A double keeps 53 of the 64 bits, so the low 11 decide the rounding and 0x400 is the tie. A
    // significand ending in F400 lies midway between F000 and F800 and goes to the even F000.
    const Ext doubleEdges[] = {
        zero, one, largest, negate(largest),
        {false, 1023 - 63, ~std::uint64_t{0}},             // rounds past the largest double
        {false, 1023 - 63, ~std::uint64_t{0} - 0x400},     // rounds down to it
        {false, 1023 - 63, 0xFFFFFFFFFFFFF400u},           // tie just below it
        {false, -1022 - 63, top},                          // smallest normal
        {false, -1023 - 63, ~std::uint64_t{0}},            // rounds up to the smallest normal
        {false, -1074 - 63, top},                          // smallest subnormal
        {false, -1075 - 63, top},                          // half of it: ties to zero
        {true, -1075 - 63, top | 1},                       // just above half: rounds away
        {false, -1076 - 63, ~std::uint64_t{0}},
        {false, -1050 - 63, top | (top >> 25)},            // subnormal tie, even
        {false, -1050 - 63, top | (top >> 24) | (top >> 25)},  // subnormal tie, odd
        smallest,
    };
    for (Ext a : doubleEdges) emitToDouble(a);
    const std::uint64_t doubleBits[] = {
        0x0000000000000000u, 0x8000000000000000u, 0x3FF0000000000000u, 0xBFF8000000000000u, 0x7FEFFFFFFFFFFFFFu,
        0x0010000000000000u, 0x000FFFFFFFFFFFFFu, 0x0000000000000001u, 0x8000000000000001u, 0x7FF0000000000000u,
        0xFFF0000000000000u, 0x7FF8000000000000u, 0x3FD3333333333333u, 0x3FF4CCCCCCCCCCCDu,
    };
    for (std::uint64_t bits : doubleBits) emitFromDouble(doubleFromBits(bits));
    for (int i = 0; i < 100; ++i) {
        double d = doubleFromBits(rng.next());
        // Random bits can spell an infinity or NaN; those draws are skipped, so fewer than 100
        // lines may appear. The fixed list above holds such inputs.
        if (std::isfinite(d)) emitFromDouble(d);
    }
    return 0;
}
