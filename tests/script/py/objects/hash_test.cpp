// The pinned hashes, key equality and the budget's charges.
#include "../table_fixture.h"

#include "script/py/vm/budget.h"
#include "script/py/objects/hash.h"
#include "script/py/objects/identity.h"
#include "script/py/objects/list.h"
#include "script/py/objects/tuple.h"

namespace vastrel::script::py::test {
namespace {

using HashTest = TableTest;

// For words that must be hashable. EXPECT is used because ASSERT cannot stand in a function that
// returns a value.
std::uint32_t hashOf(Heap& heap, Word word) {
    std::uint32_t hash = 0;
    EXPECT_EQ(hashWord(heap, word, hash), HashOutcome::Ok);
    return hash;
}

TEST_F(HashTest, Integers) {
    struct Case {
        Word word;
        std::uint32_t hash;
    };
    // An integer's hash is its remainder by 1,073,741,789, moved into the range from zero up: -1
    // gives 1,073,741,788. In C++ the remainder of a negative number is not positive, so the row
    // for the smallest integer adds the modulus. True must hash like 1 because the two are equal
    // as keys.
    for (Case c : {Case{Word::smallInt(-1), 1'073'741'788u},
                   {Word::smallInt(1'073'741'789), 0},
                   {Word::smallInt(1'073'741'790), 1},
                   {Word::smallInt(-1'073'741'789), 0},
                   {Word::smallInt(7), 7},
                   {Word::smallInt(0), 0},
                   {Word::trueWord(), 1},
                   {Word::falseWord(), 0},
                   {Word::smallInt(Word::kSmallMax), static_cast<std::uint32_t>(Word::kSmallMax % 1'073'741'789)},
                   {Word::smallInt(Word::kSmallMin),
                    static_cast<std::uint32_t>(Word::kSmallMin % 1'073'741'789 + 1'073'741'789)}})
        EXPECT_EQ(hashOf(heap(), c.word), c.hash) << c.word.bits();
}

TEST_F(HashTest, TextIsFnv1a32CutTo30Bits) {
    EXPECT_EQ(hashOf(heap(), text("")), 0x811C9DC5u & kHashMask);
    EXPECT_EQ(hashOf(heap(), text("a")), 0xE40C292Cu & kHashMask);
    EXPECT_EQ(hashOf(heap(), text("foobar")), 0xBF9CF968u & kHashMask);

    InternTable interns(heap());
    StrOutcome outcome{};
    Rooted<Str> interned(heap(), interns.internText("name", outcome));
    ASSERT_NE(interned.get(), nullptr);
    Word const fresh = text("name");
    // Makes sure these are two objects; otherwise the checks below would pass by identity and say
    // nothing about the bytes.
    EXPECT_NE(fresh, interned.word());
    EXPECT_EQ(hashOf(heap(), fresh), hashOf(heap(), interned.word()));
    EXPECT_TRUE(equalWords(budget_, fresh, interned.word()));
}

TEST_F(HashTest, TuplesAndFrozensets) {
    Rooted<Tuple> pair(heap(), newTuple(heap(), 2));
    pair->items()[0] = Word::smallInt(1);
    pair->items()[1] = Word::smallInt(2);
    // 0x345678, then ((h ^ e) * 1000003) mod 2^32 per element, then h ^ length.
    EXPECT_EQ(hashOf(heap(), pair.word()), 569112377u);
    // With no elements and a length of 0, the starting value comes out unchanged.
    EXPECT_EQ(hashOf(heap(), emptyTuple()), 0x345678u);

    Rooted<Table> a(heap(), newTable(heap(), &frozensetType));
    Rooted<Table> b(heap(), newTable(heap(), &frozensetType));
    for (std::int64_t n : {1, 2}) set(a, Word::smallInt(n));
    for (std::int64_t n : {2, 1}) set(b, Word::smallInt(n));
    // Both insertion orders must give one hash, since the sets are equal and either must find the
    // other as a key.
    EXPECT_EQ(hashOf(heap(), a.word()), 576293587u);
    EXPECT_EQ(hashOf(heap(), b.word()), 576293587u);
    Rooted<Table> none(heap(), newTable(heap(), &frozensetType));
    EXPECT_EQ(hashOf(heap(), none.word()), 0u);
}

TEST_F(HashTest, ContainersThatChangeAreUnhashable) {
    Rooted<List> list(heap(), newList(heap(), 0));
    Rooted<Table> dict(heap(), newTable(heap(), &dictType));
    Rooted<Table> set(heap(), newTable(heap(), &setType));
    Rooted<Tuple> holding(heap(), newTuple(heap(), 2));
    // A tuple is hashable only if its elements are, so the list inside makes the whole tuple
    // unhashable.
    holding->items()[1] = list.word();
    for (Word word : {list.word(), dict.word(), set.word(), holding.word()}) {
        std::uint32_t hash = 0;
        EXPECT_EQ(hashWord(heap(), word, hash), HashOutcome::Unhashable);
    }
}

TEST_F(HashTest, OtherObjectsHashByIdentity) {
    heap().setStress(true);
    Rooted<Node> first(heap(), newNode(heap(), 1));
    Rooted<Node> second(heap(), newNode(heap(), 2));
    // Identity numbers are given out at the first hashing and not at creation: second is asked
    // first and gets 1, first gets 2. Asking again must return the same number, even after
    // collections.
    EXPECT_EQ(hashOf(heap(), second.word()), 1u);
    EXPECT_EQ(hashOf(heap(), first.word()), 2u);
    EXPECT_EQ(hashOf(heap(), second.word()), 1u);
    EXPECT_EQ(hashOf(heap(), Word::none()), static_cast<std::uint32_t>(kImmediateIdentityBase & kHashMask));
    EXPECT_FALSE(equalWords(budget_, first.word(), second.word()));
}

// A value nested far deeper than any stack allows is refused, not followed.
TEST_F(HashTest, DeepNestingIsRefused) {
    heap().setStress(false);  // tens of thousands of allocations; other tests stress the roots
    // Builds levels tuples, each holding the one before. t keeps the chain alive while the next
    // tuple is allocated. The returned word is no longer rooted, so callers put it in a RootedWord
    // before allocating again.
    auto nest = [&](int levels) {
        Rooted<Tuple> t(heap(), newTuple(heap(), 1));
        for (int i = 1; i < levels; ++i) {
            Tuple* outer = newTuple(heap(), 1);
            outer->items()[0] = t.word();
            t.set(outer);
        }
        return t.word();
    };
    // The limit is inclusive: a key with exactly this many levels still hashes.
    RootedWord shallow(heap(), nest(kMaxKeyNesting));
    std::uint32_t hash = 0;
    EXPECT_EQ(hashWord(heap(), shallow.get(), hash), HashOutcome::Ok);
    RootedWord deep(heap(), nest(20000));
    RootedWord deepToo(heap(), nest(20000));
    EXPECT_EQ(hashWord(heap(), deep.get(), hash), HashOutcome::TooDeep);
    // The two chains have the same shape, but a comparison that would go too deep answers false.
    EXPECT_FALSE(equalWords(budget_, deep.get(), deepToo.get()));
    // The same word on both sides is equal at any depth, because identity settles it without going
    // down.
    EXPECT_TRUE(equalWords(budget_, deep.get(), deep.get()));
    Rooted<Table> d(heap(), newTable(heap(), &dictType));
    EXPECT_EQ(tableSet(heap(), budget_, d.word(), deep.get(), Word::none()), TableOutcome::TooDeep);

    // Frozensets keep their elements' hashes, so only comparing goes deep.
    auto nestSets = [&](int levels) {
        Rooted<Table> f(heap(), newTable(heap(), &frozensetType));
        for (int i = 1; i < levels; ++i) {
            // Rooted as well, because inserting into it allocates while f is held only by its own
            // root.
            Rooted<Table> outer(heap(), newTable(heap(), &frozensetType));
            set(outer, f.word());
            f.set(outer.get());
        }
        return f.word();
    };
    RootedWord f(heap(), nestSets(5000));
    RootedWord g(heap(), nestSets(5000));
    // Hashing works at 5000 levels, as each set uses the hash kept by the one inside it; the
    // comparison below has to go down and is refused.
    EXPECT_EQ(hashOf(heap(), f.get()), hashOf(heap(), g.get()));
    EXPECT_FALSE(equalWords(budget_, f.get(), g.get()));
    RootedWord h(heap(), nestSets(50));
    RootedWord k(heap(), nestSets(50));
    // Fifty levels are within the limit, so here the content is really compared.
    EXPECT_TRUE(equalWords(budget_, h.get(), k.get()));
}

TEST_F(HashTest, Equality) {
    Rooted<Tuple> a(heap(), newTuple(heap(), 2));
    Rooted<Tuple> b(heap(), newTuple(heap(), 2));
    Rooted<List> l(heap(), newList(heap(), 2));
    for (auto* row : {a->items(), b->items(), l->items()}) {
        row[0] = Word::smallInt(1);
        row[1] = Word::none();
    }
    // Three separate strs with the same bytes, so equality cannot come from identity.
    a->items()[1] = text("x");
    b->items()[1] = text("x");
    l->items()[1] = text("x");
    EXPECT_TRUE(equalWords(budget_, a.word(), b.word()));
    EXPECT_FALSE(equalWords(budget_, a.word(), l.word()));  // a tuple never equals a list
    EXPECT_EQ(hashOf(heap(), a.word()), hashOf(heap(), b.word()));
    // True equals 1 inside a tuple too, not only as a bare key.
    b->items()[0] = Word::trueWord();
    EXPECT_TRUE(equalWords(budget_, a.word(), b.word()));
    b->items()[1] = text("y");
    EXPECT_FALSE(equalWords(budget_, a.word(), b.word()));
    EXPECT_TRUE(equalWords(budget_, Word::falseWord(), Word::smallInt(0)));
    EXPECT_FALSE(equalWords(budget_, Word::none(), Word::smallInt(0)));
    // Text is never equal to a number, even when it spells that number.
    EXPECT_FALSE(equalWords(budget_, text("1"), Word::smallInt(1)));
}

TEST(Budget, ChargeForms) {
    Budget budget{2};
    EXPECT_TRUE(chargeStep(budget));
    EXPECT_TRUE(chargeStep(budget));
    EXPECT_FALSE(chargeStep(budget));  // ran out: fails, and keeps failing
    EXPECT_FALSE(chargeStep(budget));

    budget.remaining = 10;
    EXPECT_TRUE(chargeWork(budget, 10));  // to exactly 0 is paid
    budget.remaining = 10;
    EXPECT_FALSE(chargeWork(budget, 11));

    budget.remaining = 3;
    chargeSilent(budget, 5);
    // A silent charge is taken in full and reports nothing, so the counter goes below zero and the
    // next ordinary charge fails.
    EXPECT_EQ(budget.remaining, -2);
    EXPECT_FALSE(chargeStep(budget));

    // A full counter takes charges like any other.
    budget.remaining = std::numeric_limits<std::int64_t>::max();
    chargeSilent(budget, 5);
    EXPECT_EQ(budget.remaining, std::numeric_limits<std::int64_t>::max() - 5);
    EXPECT_TRUE(chargeWork(budget, std::numeric_limits<std::int64_t>::max() - 5));
    EXPECT_EQ(budget.remaining, 0);

    // Never wraps around, however much is charged.
    budget.remaining = 0;
    // The first charge brings the counter to one above the smallest 64-bit value. A plain
    // subtraction would overflow at the second, so the counter has to stop at a negative value.
    for (int i = 0; i < 4; ++i) chargeSilent(budget, std::numeric_limits<std::int64_t>::max());
    EXPECT_LT(budget.remaining, 0);
    EXPECT_FALSE(chargeWork(budget, std::numeric_limits<std::int64_t>::max()));
    EXPECT_FALSE(chargeStep(budget));
}

}  // namespace
}  // namespace vastrel::script::py::test
