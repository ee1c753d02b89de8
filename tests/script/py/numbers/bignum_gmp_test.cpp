// Big-integer arithmetic against GMP as the oracle: random operands up to
// 2,000 bits of both signs, zero and the digit-boundary sizes included,
// through every operation of the digit layer and the kernels that write
// straight into an int object.
#include "script/py/numbers/bignum.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::script::py::test {
namespace {

using bignum::Big;
using bignum::Digits;

// An mpz_t with its lifetime tied to a scope.
class Mpz {
public:
    Mpz() { mpz_init(value_); }
    // Delegating to the default constructor leaves the value at zero, so an empty magnitude needs
    // no import. The import reads 16-bit digits, least significant first and in native byte order.
    // It yields a non-negative number, so the sign is applied afterwards.
    explicit Mpz(Big const& b) : Mpz() {
        if (!b.mag.empty()) mpz_import(value_, b.mag.size(), -1, sizeof(std::uint16_t), 0, 0, b.mag.data());
        if (b.negative) mpz_neg(value_, value_);
    }
    ~Mpz() { mpz_clear(value_); }
    // A member-wise copy would share GMP's limb storage, and both destructors would then clear it.
    Mpz(Mpz const&) = delete;
    Mpz& operator=(Mpz const&) = delete;

    mpz_ptr get() noexcept { return value_; }
    mpz_srcptr get() const noexcept { return value_; }

    [[nodiscard]] Big big() const {
        Big b;
        // Rounds the bit count up to whole digits: 17 bits need (17 + 15) / 16 = 2. For zero
        // mpz_sizeinbase still returns 1, but mpz_export sets count to 0, so the resize below
        // leaves an empty magnitude.
        std::size_t count = (mpz_sizeinbase(value_, 2) + 15) / 16;
        b.mag.assign(count + 1, 0);
        mpz_export(b.mag.data(), &count, -1, sizeof(std::uint16_t), 0, 0, value_);
        b.mag.resize(count);
        // mpz_export writes only the absolute value, so the sign has to be taken from GMP
        // separately.
        b.negative = mpz_sgn(value_) < 0;
        bignum::fixSign(b);
        return b;
    }

private:
    mpz_t value_;
};

// Sizes that straddle the digit and limb boundaries, then anything up to
// 2,000 bits.
Big randomBig(std::mt19937_64& rng) {
    static constexpr int kEdges[] = {0, 1, 15, 16, 17, 31, 32, 33, 47, 48, 63, 64, 65, 127, 128, 129};
    std::uniform_int_distribution<int> pick(0, 3);
    int bits = 0;
    // One draw in four picks an edge size; the others spread evenly over 0 to 2,000 bits.
    if (pick(rng) == 0) bits = kEdges[std::uniform_int_distribution<std::size_t>(0, std::size(kEdges) - 1)(rng)];
    else bits = std::uniform_int_distribution<int>(0, 2000)(rng);
    Big b;
    b.mag.assign(static_cast<std::size_t>((bits + 15) / 16), 0);
    for (auto& d : b.mag) d = static_cast<std::uint16_t>(rng());
    // Cuts the top digit to the leftover bits: for 17 bits it keeps 17 % 16 = 1 bit, mask 0x0001.
    // The two overrides below ignore this mask, so bits fixes the number of digits rather than the
    // exact bit length.
    if (bits % 16 != 0 && !b.mag.empty()) b.mag.back() &= static_cast<std::uint16_t>((1u << (bits % 16)) - 1);
    // Runs of all-ones and all-zeros digits reach the carries' extremes.
    if (pick(rng) == 0)
        for (auto& d : b.mag) d = (rng() & 1) != 0 ? 0xFFFF : 0;
    if (!b.mag.empty() && pick(rng) == 0) b.mag.back() = 0xFFFF;
    // The sign is drawn without looking at the magnitude, so a zero can be marked negative here;
    // fixSign therefore has to run after this line.
    b.negative = (rng() & 1) != 0;
    bignum::fixSign(b);
    return b;
}

std::string text(Big const& b) { return bignum::toText(b, 16); }

std::string text(Mpz const& m) {
    // Given a null buffer, mpz_get_str allocates the string with GMP's allocator, which is malloc
    // by default, hence free as the deleter. The returned std::string is copied out before the
    // deleter runs.
    std::unique_ptr<char, void (*)(void*)> s(mpz_get_str(nullptr, 16, m.get()), free);
    return s.get();
}

TEST(BigIntegersAgainstGmp, EveryOperationOnRandomOperands) {
    std::mt19937_64 rng(20261218);
    for (int round = 0; round < 4000; ++round) {
        Big const a = randomBig(rng);
        Big const b = randomBig(rng);
        Mpz const x(a);
        Mpz const y(b);
        std::string const where = "a=" + text(a) + " b=" + text(b);
        Mpz r;
        mpz_add(r.get(), x.get(), y.get());
        EXPECT_EQ(text(bignum::add(a, b)), text(r)) << "+ " << where;
        mpz_sub(r.get(), x.get(), y.get());
        EXPECT_EQ(text(bignum::sub(a, b)), text(r)) << "- " << where;
        mpz_mul(r.get(), x.get(), y.get());
        EXPECT_EQ(text(bignum::mul(a, b)), text(r)) << "* " << where;
        // mpz_cmp promises only the sign of its result, so it is reduced to -1, 0 or 1; compare
        // must return exactly those values.
        EXPECT_EQ(bignum::compare(a, b), (mpz_cmp(x.get(), y.get()) > 0) - (mpz_cmp(x.get(), y.get()) < 0)) << where;
        // GMP traps on a zero divisor, so such rounds skip division. The fdiv family rounds the
        // quotient toward minus infinity and gives the remainder the divisor's sign: 7 by -2 is -4
        // remainder -1.
        if (!b.isZero()) {
            Mpz q;
            mpz_fdiv_qr(q.get(), r.get(), x.get(), y.get());
            Big bq;
            Big br;
            bignum::floorDivMod(a, b, bq, br);
            EXPECT_EQ(text(bq), text(q)) << "// " << where;
            EXPECT_EQ(text(br), text(r)) << "% " << where;
            EXPECT_EQ(text(bignum::floorDiv(a, b)), text(q)) << "// alone " << where;
        }
        // GMP treats negative operands as two's complement with endless sign bits, so -1 & 6 is 6.
        // The sign-and-magnitude digits must give the same answers.
        mpz_and(r.get(), x.get(), y.get());
        EXPECT_EQ(text(bignum::bitwise(bignum::BitOp::And, a, b)), text(r)) << "& " << where;
        mpz_ior(r.get(), x.get(), y.get());
        EXPECT_EQ(text(bignum::bitwise(bignum::BitOp::Or, a, b)), text(r)) << "| " << where;
        mpz_xor(r.get(), x.get(), y.get());
        EXPECT_EQ(text(bignum::bitwise(bignum::BitOp::Xor, a, b)), text(r)) << "^ " << where;
        mpz_com(r.get(), x.get());
        EXPECT_EQ(text(bignum::invert(a)), text(r)) << "~ " << where;
        // Shifts of 0 to 199 include none at all, whole multiples of the 16-bit digit, and shifts
        // beyond the width of a short operand. The right shift floors as well: -5 >> 1 is -3, not
        // -2.
        auto const shift = static_cast<std::uint64_t>(rng() % 200);
        mpz_mul_2exp(r.get(), x.get(), shift);
        EXPECT_EQ(text(bignum::shiftLeft(a, shift)), text(r)) << "<< " << shift << " " << where;
        mpz_fdiv_q_2exp(r.get(), x.get(), shift);
        EXPECT_EQ(text(bignum::shiftRight(a, shift)), text(r)) << ">> " << shift << " " << where;
        for (unsigned base : {10u, 7u, 36u, 2u}) {
            std::unique_ptr<char, void (*)(void*)> s(mpz_get_str(nullptr, static_cast<int>(base), x.get()), free);
            EXPECT_EQ(bignum::toText(a, base), s.get()) << "base " << base << " " << where;
            // A view into the buffer s owns, valid until the end of this pass. fromDigits takes
            // the sign as a separate argument, so the minus is cut off first.
            std::string_view digits = s.get();
            bool const negative = !digits.empty() && digits[0] == '-';
            if (negative) digits.remove_prefix(1);
            EXPECT_EQ(bignum::compare(bignum::fromDigits(digits, base, negative), a), 0) << "read base " << base;
        }
        // mpz_sizeinbase reports 1 for zero, whereas bitLength must report 0.
        EXPECT_EQ(bignum::bitLength(a.mag), a.isZero() ? 0 : mpz_sizeinbase(x.get(), 2)) << where;
    }
}

// Long division where the estimated quotient digit is one too large and
// must be added back: divisors of the shape 0x8000 0000 ... 0001 make it
// common, and the classic cases reach it for certain.
TEST(BigIntegersAgainstGmp, DivisionThatAddsBack) {
    // Each pair is dividend, then divisor, least significant digit first. In the second, the
    // leading digits suggest 0x8000 / 0x2000 = 4, but 4 times the divisor is 0x800000000004, one
    // above the dividend 0x800000000003. The true digit is 3, with remainder 0x200000000000.
    std::vector<std::pair<Digits, Digits>> cases = {
        {{0x0000, 0x0000, 0x8000, 0x7fff}, {0x0001, 0x0000, 0x8000}},
        {{0x0003, 0x0000, 0x8000}, {0x0001, 0x0000, 0x2000}},
        {{0x0000, 0xfffe, 0x8000}, {0xffff, 0x8000}},
        {{0x0000, 0x0000, 0x0000, 0x8000, 0x7fff}, {0x0001, 0x0000, 0x0000, 0x8000}},
    };
    std::mt19937_64 rng(99);
    for (int k = 0; k < 20000; ++k) {
        std::size_t const n = 2 + rng() % 6;
        Digits v(n, 0);
        // The top bit is set, so the divisor is already normalised. The digits between the top and
        // the lowest stay zero, which hides the small low digit from an estimate made from the
        // leading digits.
        v.back() = static_cast<std::uint16_t>(0x8000 | (rng() % 2));
        v[0] = static_cast<std::uint16_t>(rng() % 4);
        Digits u(n + 1 + rng() % 4, 0);
        for (auto& d : u) d = (rng() % 3 == 0) ? static_cast<std::uint16_t>(rng()) : static_cast<std::uint16_t>(0x7fff + rng() % 3);
        // A random top digit may be zero, and a magnitude carries no leading zeros.
        bignum::trim(u);
        cases.emplace_back(u, v);
    }
    for (auto const& [u, v] : cases) {
        Big const a{false, u};
        Big const b{false, v};
        Mpz const x(a);
        Mpz const y(b);
        Mpz q;
        Mpz r;
        // Both operands are non-negative, so flooring and plain truncation agree and the
        // magnitudes can be compared directly.
        mpz_fdiv_qr(q.get(), r.get(), x.get(), y.get());
        Digits bq;
        Digits br;
        bignum::divModMag(u, v, bq, br);
        // Compares digit vectors rather than text, so a leftover leading zero in the quotient or
        // remainder fails too.
        EXPECT_EQ(bq, q.big().mag) << text(a) << " / " << text(b);
        EXPECT_EQ(br, r.big().mag) << text(a) << " % " << text(b);
    }
}

// The kernels that write into an int object's digits: the product of any
// sizes, and sums and differences of magnitudes.
TEST(BigIntegersAgainstGmp, RawKernels) {
    std::mt19937_64 rng(7);
    for (int round = 0; round < 4000; ++round) {
        Big a = randomBig(rng);
        Big b = randomBig(rng);
        // The kernels see magnitudes only. Signs are dropped before x and y are built so that GMP
        // works on the same values.
        a.negative = b.negative = false;
        Mpz const x(a);
        Mpz const y(b);
        Mpz r;
        // A product needs at most the sum of both lengths, so the last digit is spare; trim
        // removes the unused zeros before the comparison.
        Digits out(a.mag.size() + b.mag.size() + 1, 0);
        bignum::mulInto(a.mag.data(), a.mag.size(), b.mag.data(), b.mag.size(), out.data());
        mpz_mul(r.get(), x.get(), y.get());
        bignum::trim(out);
        EXPECT_EQ(out, r.big().mag) << "mulInto " << text(a) << " " << text(b);
        // addInto gets the operand with more digits first. The sum can be one digit longer than
        // that: 0xFFFF + 1 = 0x10000 takes two digits, and the buffer has three.
        Big const& longer = a.mag.size() >= b.mag.size() ? a : b;
        Big const& shorter = a.mag.size() >= b.mag.size() ? b : a;
        out.assign(a.mag.size() + b.mag.size() + 1, 0);
        bignum::addInto(longer.mag.data(), longer.mag.size(), shorter.mag.data(), shorter.mag.size(), out.data());
        mpz_add(r.get(), x.get(), y.get());
        bignum::trim(out);
        EXPECT_EQ(out, r.big().mag) << "addInto " << text(a) << " " << text(b);
        // Ordering by length is not enough for subInto, since operands of equal length may still
        // differ either way and the difference must not go below zero. Equal values count as a
        // being larger and must trim to an empty result.
        bool const aLarger = bignum::compareRaw(a.mag.data(), a.mag.size(), b.mag.data(), b.mag.size()) >= 0;
        Big const& larger = aLarger ? a : b;
        Big const& smaller = aLarger ? b : a;
        out.assign(a.mag.size() + b.mag.size() + 1, 0);
        bignum::subInto(larger.mag.data(), larger.mag.size(), smaller.mag.data(), smaller.mag.size(), out.data());
        mpz_sub(r.get(), Mpz(larger).get(), Mpz(smaller).get());
        bignum::trim(out);
        EXPECT_EQ(out, r.big().mag) << "subInto " << text(larger) << " " << text(smaller);
    }
}

}  // namespace
}  // namespace vastrel::script::py::test
