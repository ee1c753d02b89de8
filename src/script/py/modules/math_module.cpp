// umath: argument conversion, error mapping and the module table around
// the software math library.
#include "script/py/modules/math_module.h"

#include "script/py/vm/exceptions.h"
#include "script/py/fmath/exact.h"
#include "script/py/fmath/soft_math.h"
#include "script/py/objects/dict.h"
#include "script/py/objects/heap.h"
#include "script/py/modules/module_makers.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/modules/native_module_table.h"
#include "script/py/objects/number_ops.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <array>
#include <span>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;
using fmath::MathStatus;

// Each callable here takes argument words, turns them into doubles, runs one math kernel and boxes
// the answer or raises. An empty Word returned from a callable means an exception is pending, so
// callers pass it straight on. The templates make a separate native function for each kernel, and
// the address of that function is also the key by which nameOf finds the name for error messages.
// One table of function objects therefore feeds both the module's contents and its messages.
// makeNativeModule is the way in: it tries the library modules first and builds `umath` itself.
std::size_t keywordCount(Word names) noexcept { return names.isEmpty() ? 0 : asTuple(names)->length; }

// A real number as a double; false with TypeError or OverflowError raised.
bool realArgument(Runtime& rt, Word w, double& out) {
    // Floats are taken as they are; the rest must pass readInteger, which accepts ints and bools.
    if (isFloat(w)) {
        out = asFloat(w)->value;
        return true;
    }
    bignum::Big n;
    if (!readInteger(w, n)) {
        rt.raiseFormat(&typeErrorType, "must be real number, not {}", typeName(w));
        return false;
    }
    // An integer beyond the range of a double, such as 10**400, raises here instead of turning
    // into infinity.
    bool overflow = false;
    out = bignum::toDouble(n, overflow);
    if (overflow) {
        rt.raise(&overflowErrorType, "int too large to convert to float");
        return false;
    }
    return true;
}

// Callers index args only after this returns true. Keywords are refused first because their values
// sit in args behind the positional ones and would distort the count.
bool checkArgs(Runtime& rt, std::string_view name, Args args, Word names, std::size_t count) {
    if (keywordCount(names) != 0) {
        rt.raiseFormat(&typeErrorType, "math.{}() takes no keyword arguments", name);
        return false;
    }
    if (args.size() == count) return true;
    // The wording depends on the count: sin called with two values gives "math.sin() takes exactly
    // one argument (2 given)", atan2 with one gives "atan2 expected 2 arguments, got 1".
    if (count == 1)
        rt.raiseFormat(&typeErrorType, "math.{}() takes exactly one argument ({} given)", name, args.size());
    else
        rt.raiseFormat(&typeErrorType, "{} expected {} arguments, got {}", name, count, args.size());
    return false;
}

// The status is tested before the value is used, so whatever a kernel returned along with Domain
// or Overflow is dropped.
Word result(Runtime& rt, double value, MathStatus status) {
    if (status == MathStatus::Domain) return rt.raise(&valueErrorType, "math domain error");
    if (status == MathStatus::Overflow) return rt.raise(&overflowErrorType, "math range error");
    return makeFloatWord(rt, value);
}

// The name of the module function that runs `call`.
std::string_view nameOf(NativeCall call) noexcept;

using UnaryFn = double (*)(double, MathStatus&);
using BinaryFn = double (*)(double, double, MathStatus&);

// The address of this very instantiation is looked up for the name, so each kernel reports its
// own. The short-circuit keeps args[0] from being read when the count is wrong.
template <UnaryFn F>
Word unary(Runtime& rt, Word, Args args, Word names) {
    double x = 0;
    if (!checkArgs(rt, nameOf(&unary<F>), args, names, 1) || !realArgument(rt, args[0], x)) return Word();
    // Starting from Ok means a kernel that leaves the status alone counts as a success.
    MathStatus status = MathStatus::Ok;
    double const r = F(x, status);
    return result(rt, r, status);
}

// Arguments convert from left to right, so when both are bad the first one decides the error.
template <BinaryFn F>
Word binary(Runtime& rt, Word, Args args, Word names) {
    double x = 0;
    double y = 0;
    if (!checkArgs(rt, nameOf(&binary<F>), args, names, 2) || !realArgument(rt, args[0], x) || !realArgument(rt, args[1], y))
        return Word();
    MathStatus status = MathStatus::Ok;
    double const r = F(x, y, status);
    return result(rt, r, status);
}

// Exact operations in the same shape.
double sqrtOp(double x, MathStatus& s) {
    // NaN passes through without an error, and -0.0 is not below zero, so it passes too. The root
    // is computed even for a negative x, but result() then discards it.
    s = !fmath::isNan(x) && x < 0 ? MathStatus::Domain : MathStatus::Ok;
    return fmath::sqrt(x);
}
double fabsOp(double x, MathStatus& s) {
    s = MathStatus::Ok;
    return fmath::fabs(x);
}
// The constant factor is worked out first, so x is multiplied once. No status but Ok is reported,
// even if a huge x reaches infinity.
double degreesOp(double x, MathStatus& s) {
    s = MathStatus::Ok;
    return x * (180.0 / 3.141592653589793);
}
double radiansOp(double x, MathStatus& s) {
    s = MathStatus::Ok;
    return x * (3.141592653589793 / 180.0);
}
double copysignOp(double x, double y, MathStatus& s) {
    s = MathStatus::Ok;
    return fmath::copysign(x, y);
}
double fmodOp(double x, double y, MathStatus& s) {
    s = MathStatus::Ok;
    // An infinite x or a zero y is a domain error, but only when neither is NaN: fmod(5.0, 0.0)
    // raises, while fmod(nan, 0.0) returns what the kernel gives. An infinite y with a finite x is
    // allowed.
    if (!fmath::isNan(x) && !fmath::isNan(y) && (fmath::isInf(x) || y == 0.0)) s = MathStatus::Domain;
    return fmath::fmod(x, y);
}

// This does its own argument check because checkArgs handles just a fixed count. With two
// arguments the answer is a quotient of logs: log(8, 2) is about 2.0794 / 0.6931, which is 3 up to
// rounding.
Word logNative(Runtime& rt, Word, Args args, Word names) {
    if (keywordCount(names) != 0) return rt.raise(&typeErrorType, "math.log() takes no keyword arguments");
    if (args.empty() || args.size() > 2)
        return rt.raiseFormat(&typeErrorType, "log expected 1 or 2 arguments, got {}", args.size());
    double x = 0;
    if (!realArgument(rt, args[0], x)) return Word();
    MathStatus status = MathStatus::Ok;
    double const lx = fmath::log(x, status);
    // A bad x is reported before the base is even converted. With one argument the work ends here.
    if (status != MathStatus::Ok || args.size() == 1) return result(rt, lx, status);
    double base = 0;
    if (!realArgument(rt, args[1], base)) return Word();
    double const lb = fmath::log(base, status);
    if (status != MathStatus::Ok) return result(rt, lb, status);
    // The log of base 1 is zero, so log(5, 1) raises a division error and not a domain error.
    if (lb == 0.0) return rt.raise(&zeroDivisionErrorType, "float division by zero");
    return makeFloatWord(rt, lx / lb);
}

// floor, ceil and trunc give integers; integers come back as they are.
template <double (*F)(double)>
Word integral(Runtime& rt, Word, Args args, Word names) {
    if (!checkArgs(rt, nameOf(&integral<F>), args, names, 1)) return Word();
    // Integers leave before the conversion to double, so a large one neither loses digits nor
    // overflows.
    if (isIntegerWord(args[0])) {
        bignum::Big n;
        (void)readInteger(args[0], n);  // a bool becomes a plain int
        return args[0].isBool() ? makeInteger(rt, n) : args[0];
    }
    double x = 0;
    if (!realArgument(rt, args[0], x)) return Word();
    // F still gives a double, for example floor(-2.5) is -3.0. It is boxed and kept rooted while
    // intOfNumber makes the integer from it.
    RootedWord f(rt.heap(), makeFloatWord(rt, F(x)));
    if (f.get().isEmpty()) return Word();
    return intOfNumber(rt, f.get());
}

// No status is needed, as the predicate cannot fail. The conversion still can: isfinite(10**400)
// raises OverflowError instead of answering.
template <bool (*F)(double)>
Word test(Runtime& rt, Word, Args args, Word names) {
    double x = 0;
    if (!checkArgs(rt, nameOf(&test<F>), args, names, 1) || !realArgument(rt, args[0], x)) return Word();
    return Word::boolean(F(x));
}

// Takes over two fresh words and roots them before the tuple is allocated. Either may be empty
// from a failed allocation; the pending error is then handed on. A caller must keep `a` rooted
// itself while it makes `b`.
Word pair(Runtime& rt, Word a, Word b) {
    RootedWord first(rt.heap(), a);
    RootedWord second(rt.heap(), b);
    if (first.get().isEmpty() || second.get().isEmpty()) return Word();
    Tuple* t = newTuple(rt.heap(), 2);
    if (t == nullptr) return rt.raiseNoMemory();
    t->items()[0] = first.get();
    t->items()[1] = second.get();
    return Word::object(&t->header);
}

// Gives (mantissa, exponent) as a float and an int: 8.0 becomes (0.5, 4), since 0.5 * 2**4 is 8.
// The mantissa is rooted while the exponent is made.
Word frexpNative(Runtime& rt, Word, Args args, Word names) {
    double x = 0;
    if (!checkArgs(rt, "frexp", args, names, 1) || !realArgument(rt, args[0], x)) return Word();
    int e = 0;
    double const m = fmath::frexp(x, e);
    RootedWord mw(rt.heap(), makeFloatWord(rt, m));
    if (mw.get().isEmpty()) return Word();
    return pair(rt, mw.get(), makeInteger(rt, bignum::fromInt64(e)));
}

// Both parts come back as floats, the fraction first: 3.25 gives (0.25, 3.0).
Word modfNative(Runtime& rt, Word, Args args, Word names) {
    double x = 0;
    if (!checkArgs(rt, "modf", args, names, 1) || !realArgument(rt, args[0], x)) return Word();
    double i = 0;
    double const f = fmath::modf(x, i);
    RootedWord fw(rt.heap(), makeFloatWord(rt, f));
    if (fw.get().isEmpty()) return Word();
    return pair(rt, fw.get(), makeFloatWord(rt, i));
}

Word ldexpNative(Runtime& rt, Word, Args args, Word names) {
    double x = 0;
    if (!checkArgs(rt, "ldexp", args, names, 2) || !realArgument(rt, args[0], x)) return Word();
    bignum::Big n;
    if (!readInteger(args[1], n)) return rt.raise(&typeErrorType, "Expected an int as second argument to ldexp.");
    std::int64_t k = 0;
    // An exponent too big for 64 bits is replaced by one of the same sign that is still far
    // outside a double's range. So ldexp(1.0, 10**30) overflows and ldexp(1.0, -10**30) goes to
    // zero, as the true exponents would.
    if (!bignum::toInt64(n, k)) k = n.negative ? -100000 : 100000;
    double const r = fmath::ldexp(x, k);
    // Infinity counts as overflow only if x was finite; an infinite x simply stays infinite.
    if (fmath::isInf(r) && fmath::isFinite(x)) return rt.raise(&overflowErrorType, "math range error");
    return makeFloatWord(rt, r);
}

Word isCloseNative(Runtime& rt, Word, Args args, Word names) {
    std::size_t const keywords = keywordCount(names);
    // args holds the positional values and then the keyword values, in the order of names. For
    // isclose(1.0, 1.1, rel_tol=0.2) there are three values and one name, so two are positional
    // and the tolerance is args[2].
    std::size_t const positional = args.size() - keywords;
    if (positional != 2)
        return rt.raiseFormat(&typeErrorType, "isclose() takes exactly 2 positional arguments ({} given)", positional);
    double a = 0;
    double b = 0;
    double relTol = 1e-09;
    double absTol = 0.0;
    if (!realArgument(rt, args[0], a) || !realArgument(rt, args[1], b)) return Word();
    for (std::size_t i = 0; i < keywords; ++i) {
        std::string_view const key = asStr(asTuple(names)->items()[i])->text();
        // The key selects which default to overwrite; null marks an unknown keyword.
        double* target = key == "rel_tol" ? &relTol : key == "abs_tol" ? &absTol : nullptr;
        if (target == nullptr)
            return rt.raiseFormat(&typeErrorType, "isclose() got an unexpected keyword argument '{}'", key);
        if (!realArgument(rt, args[positional + i], *target)) return Word();
    }
    if (relTol < 0.0 || absTol < 0.0) return rt.raise(&valueErrorType, "tolerances must be non-negative");
    // Equality goes first so that two infinities of the same sign are close. The next line must
    // then stop other infinite cases, because an infinite difference would pass against an
    // infinite scaled tolerance.
    if (a == b) return Word::trueWord();
    if (fmath::isInf(a) || fmath::isInf(b)) return Word::falseWord();
    double const diff = fmath::fabs(b - a);
    // The relative tolerance may be met against either value. With a = 100, b = 101 and rel_tol =
    // 0.01, the difference 1 is within 1.01, so they are close.
    bool const close = (diff <= fmath::fabs(relTol * b)) || (diff <= fmath::fabs(relTol * a)) || diff <= absTol;
    return Word::boolean(close);
}

Word factorialNative(Runtime& rt, Word, Args args, Word names) {
    if (!checkArgs(rt, "factorial", args, names, 1)) return Word();
    bignum::Big n;
    if (!readInteger(args[0], n))
        return rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(args[0]));
    if (n.negative) return rt.raise(&valueErrorType, "factorial() not defined for negative values");
    std::int64_t count = 0;
    // A failed toInt64 short-circuits, so count is compared only when it was really filled in.
    if (!bignum::toInt64(n, count) || count > 0x7FFFFFFF)
        return rt.raise(&overflowErrorType, "factorial() argument should not exceed 2147483647");
    // Each product goes through the interpreter's multiplication, which
    // charges the budget for its digits.
    RootedWord product(rt.heap(), makeInteger(rt, bignum::fromInt64(1)));
    // Starts at 2, so 0 and 1 give 1 without a multiplication; 4 runs through 2, 6 and 24. A
    // failed multiplication leaves product empty, which ends the loop and returns the pending
    // error.
    for (std::int64_t k = 2; k <= count && !product.get().isEmpty(); ++k) {
        RootedWord factor(rt.heap(), makeInteger(rt, bignum::fromInt64(k)));
        if (factor.get().isEmpty()) return Word();
        product.set(numberBinary(rt, BinaryOp::Multiply, false, product.get(), factor.get()));
    }
    return product.get();
}

// Each row defines a constant object with static storage, named by pasting: sqrt gives
// sqrtFunction with the script name "sqrt".
#define VASTREL_MATH(name, fn) NativeFunction const name##Function{{&nativeFunctionType}, #name, fn}
VASTREL_MATH(sqrt, unary<sqrtOp>);
VASTREL_MATH(exp, unary<fmath::exp>);
VASTREL_MATH(expm1, unary<fmath::expm1>);
VASTREL_MATH(log1p, unary<fmath::log1p>);
VASTREL_MATH(log2, unary<fmath::log2>);
VASTREL_MATH(log10, unary<fmath::log10>);
VASTREL_MATH(sin, unary<fmath::sin>);
VASTREL_MATH(cos, unary<fmath::cos>);
VASTREL_MATH(tan, unary<fmath::tan>);
VASTREL_MATH(asin, unary<fmath::asin>);
VASTREL_MATH(acos, unary<fmath::acos>);
VASTREL_MATH(atan, unary<fmath::atan>);
VASTREL_MATH(sinh, unary<fmath::sinh>);
VASTREL_MATH(cosh, unary<fmath::cosh>);
VASTREL_MATH(tanh, unary<fmath::tanh>);
VASTREL_MATH(asinh, unary<fmath::asinh>);
VASTREL_MATH(acosh, unary<fmath::acosh>);
VASTREL_MATH(atanh, unary<fmath::atanh>);
VASTREL_MATH(erf, unary<fmath::erf>);
VASTREL_MATH(erfc, unary<fmath::erfc>);
VASTREL_MATH(gamma, unary<fmath::gamma>);
VASTREL_MATH(lgamma, unary<fmath::lgamma>);
VASTREL_MATH(fabs, unary<fabsOp>);
VASTREL_MATH(degrees, unary<degreesOp>);
VASTREL_MATH(radians, unary<radiansOp>);
VASTREL_MATH(atan2, binary<fmath::atan2>);
VASTREL_MATH(pow, binary<fmath::pow>);
VASTREL_MATH(copysign, binary<copysignOp>);
VASTREL_MATH(fmod, binary<fmodOp>);
VASTREL_MATH(log, logNative);
VASTREL_MATH(floor, integral<fmath::floor>);
VASTREL_MATH(ceil, integral<fmath::ceil>);
VASTREL_MATH(trunc, integral<fmath::trunc>);
VASTREL_MATH(isfinite, test<fmath::isFinite>);
VASTREL_MATH(isinf, test<fmath::isInf>);
VASTREL_MATH(isnan, test<fmath::isNan>);
VASTREL_MATH(frexp, frexpNative);
VASTREL_MATH(modf, modfNative);
VASTREL_MATH(ldexp, ldexpNative);
VASTREL_MATH(isclose, isCloseNative);
VASTREL_MATH(factorial, factorialNative);
#undef VASTREL_MATH

// A function missing from here is neither in the module nor known to nameOf. The size must equal
// the number of rows, since spare slots would be null and both users dereference each entry.
constexpr std::array<NativeFunction const*, 41> kFunctions{
    &sqrtFunction,   &expFunction,      &expm1Function,   &log1pFunction,   &log2Function,     &log10Function,
    &sinFunction,    &cosFunction,      &tanFunction,     &asinFunction,    &acosFunction,     &atanFunction,
    &sinhFunction,   &coshFunction,     &tanhFunction,    &asinhFunction,   &acoshFunction,    &atanhFunction,
    &erfFunction,    &erfcFunction,     &gammaFunction,   &lgammaFunction,  &fabsFunction,     &degreesFunction,
    &radiansFunction, &atan2Function,   &powFunction,     &copysignFunction, &fmodFunction,    &logFunction,
    &floorFunction,  &ceilFunction,     &truncFunction,   &isfiniteFunction, &isinfFunction,   &isnanFunction,
    &frexpFunction,  &modfFunction,     &ldexpFunction,   &iscloseFunction, &factorialFunction,
};

// Defined below the table it walks but declared above the templates that call it. The fallback
// word is for a callable that has no row.
std::string_view nameOf(NativeCall call) noexcept {
    for (NativeFunction const* f : kFunctions)
        if (f->call == call) return f->name;
    return "function";
}

Word makeMathModule(Runtime& rt) {
    Word globals;
    // globals is not rooted separately: the module holds its dict, so rooting the module covers
    // both.
    RootedWord module(rt.heap(), makeTableModule(rt, "umath", kFunctions, &globals));
    if (module.get().isEmpty()) return Word();
    // A float that could not be allocated arrives as an empty word, which setModuleEntry turns
    // into false.
    auto set = [&](std::string_view key, double value) {
        return setModuleEntry(rt, globals, key, makeFloatWord(rt, value));
    };
    if (!set("e", 2.718281828459045) || !set("pi", 3.141592653589793) || !set("tau", 6.283185307179586) ||
        !set("inf", fmath::infinity()) || !set("nan", fmath::quietNan()))
        return Word();
    return module.get();
}

}  // namespace

Word makeNativeModule(Runtime& rt, std::string_view name, bool& failed) {
    failed = false;
    if (NativeModuleMaker const maker = findLibraryModule(name); maker != nullptr) {
        Word const made = maker(rt);
        failed = made.isEmpty();
        return made;
    }
    // Here failed is still false, which tells the caller that the name is simply unknown and no
    // error is pending.
    if (name != "umath") return Word();
    Word const m = makeMathModule(rt);
    failed = m.isEmpty();
    return m;
}

}  // namespace vastrel::script::py
