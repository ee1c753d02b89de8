// The insertion-ordered table: its layout step by step, its charges, the
// dict, OrderedDict and set behaviour, and long random runs against a model.
#include "../table_fixture.h"

#include "script/py/objects/dict.h"
#include "script/py/objects/hash.h"

#include <algorithm>
#include <map>
#include <random>
#include <unordered_map>

namespace vastrel::script::py::test {
namespace {

using DictTest = TableTest;

TEST(TableCapacities, FollowThePinnedSequence) {
    std::vector<std::uint64_t> sizes;
    // Feeds each capacity back in to get the next one. The step expression runs after the first
    // push, so back() never sees an empty vector.
    for (std::uint64_t c = 0; sizes.size() < 25; c = sizes.back()) sizes.push_back(nextTableCapacity(c));
    std::vector<std::uint64_t> const expected{2,   4,   6,   8,   10,  12,  17,  23,  29,  37,  47,  59,  79,
                                              101, 127, 163, 211, 269, 337, 431, 541, 677, 853, 1069, 1361};
    EXPECT_EQ(sizes, expected);
    EXPECT_EQ(nextTableCapacity(1361), 1709u);
    // Between two sizes, the next one above.
    EXPECT_EQ(nextTableCapacity(13), 17u);
    // A capacity that is not in the sequence is allowed as input; the answer is the first member
    // above it, so 1500 skips 1361 and gives 1709.
    EXPECT_EQ(nextTableCapacity(1500), 1709u);
}

// In every row the index size is the smallest power of two that is at least one and a half times
// the capacity: 10 needs 15 and gets 16, while 12 needs 18 and gets 32.
TEST(TableCapacities, IndexTableSizes) {
    struct Case {
        std::uint64_t capacity, indexSize;
    };
    for (Case c : {Case{2, 4}, {4, 8}, {6, 16}, {8, 16}, {10, 16}, {12, 32}, {17, 32}, {23, 64}, {47, 128}})
        EXPECT_EQ(indexSizeFor(c.capacity), c.indexSize) << c.capacity;
}

// Small integers hash to themselves, so every probe below can be followed
// by hand: the index table's size masks the key.
TEST_F(DictTest, GoldenLayoutStepByStep) {
    // Stress mode collects at every allocation, so each rebuild below also shows that the table's
    // arrays stay reachable while it is being replaced.
    heap().setStress(true);
    Rooted<Table> d(heap(), newTable(heap(), &dictType));
    // The fields after key describe the table once the step is done. spent is the running total
    // since the start, not the cost of the step.
    struct Step {
        char op;  // + insert, - remove, ? look up a missing key
        std::int64_t key;
        std::vector<std::int64_t> order;
        std::uint64_t capacity, indexSize;
        std::int64_t spent;
    };
    // A probe costs 1 only when it goes past the first slot. Adding 9 looks at slots 1, 2 and 3 of
    // 4, which costs 2; after the growth it meets 1 once more, which costs another 1, so the total
    // goes from 1 to 4.
    std::vector<Step> const steps{
        {'+', 1, {1}, 2, 4, 0},                  // the first insertion makes room for 2
        {'+', 5, {1, 5}, 2, 4, 1},               // 5 & 3 meets 1, then an empty slot
        {'+', 9, {1, 5, 9}, 4, 8, 4},            // 3 probes; full: grow to 4, then 9 & 7 meets 1
        {'-', 5, {1, 9}, 4, 8, 4},               // found at the first probe
        {'+', 13, {1, 9, 13}, 4, 8, 5},          // passes 5's removed slot, takes it
        {'+', 5, {1, 9, 13, 5}, 6, 16, 6},       // re-added goes last; live 3 + 1 reaches 4: grow
        {'-', 1, {9, 13, 5}, 6, 16, 6},
        {'-', 9, {13, 5}, 6, 16, 6},
        {'+', 2, {13, 5, 2}, 6, 16, 6},
        {'+', 3, {13, 5, 2, 3}, 6, 16, 6},
        {'+', 4, {13, 5, 2, 3, 4}, 6, 16, 6},    // full with holes: compacted at the same size
        {'?', 17, {13, 5, 2, 3, 4}, 6, 16, 6},   // 17 & 15 is an empty slot
        {'?', 29, {13, 5, 2, 3, 4}, 6, 16, 7},   // 29 & 15 meets 13, then empty
    };
    for (Step const& s : steps) {
        // The value is ten times the key, so the lookup of 5 at the end can tell that removing,
        // re-adding and compacting kept key and value together.
        if (s.op == '+') setInt(d, s.key, s.key * 10);
        if (s.op == '-') {
            EXPECT_EQ(remove(d, Word::smallInt(s.key)), TableOutcome::Ok);
        }
        if (s.op == '?') {
            // A miss is charged like an insertion: 17 finds its first slot empty and is free,
            // while 29 has to step past 13 and pays 1.
            Word value;
            EXPECT_EQ(tableGet(heap(), budget_, d.word(), Word::smallInt(s.key), value), TableOutcome::Missing);
        }
        SCOPED_TRACE(testing::Message() << s.op << s.key);
        // Checked after every step, so a wrong layout is reported at the step that caused it and
        // not at the end.
        EXPECT_EQ(intKeys(d.get()), s.order);
        EXPECT_EQ(d->capacity, s.capacity);
        EXPECT_EQ(d->indexSize, s.indexSize);
        EXPECT_EQ(spent(), s.spent);
        EXPECT_EQ(d->used, s.order.size());
    }
    // After the compaction the holes are closed and each key sits at its
    // hash's slot.
    EXPECT_EQ(d->filled, 5u);
    for (std::int64_t key : {13, 5, 2, 3, 4}) EXPECT_GT(indexSlot(d.get(), static_cast<std::uint64_t>(key)), 0);
    // Index slots hold the entry's position plus one: 13 is the first entry, so its slot holds 1,
    // and 4 is the fifth, so its slot holds 5.
    EXPECT_EQ(indexSlot(d.get(), 13), 1);
    EXPECT_EQ(indexSlot(d.get(), 4), 5);
    Word value;
    ASSERT_EQ(tableGet(heap(), budget_, d.word(), Word::smallInt(5), value), TableOutcome::Ok);
    EXPECT_EQ(value, Word::smallInt(50));
}

TEST_F(DictTest, RemovedSlotsAreMarkedAndReused) {
    Rooted<Table> d(heap(), newTable(heap(), &dictType));
    setInt(d, 1);
    setInt(d, 5);
    EXPECT_EQ(remove(d, Word::smallInt(1)), TableOutcome::Ok);
    // Both keys start at slot 1 of 4, so 5 went on to slot 2. The removed slot holds -1 and not 0,
    // because an empty slot would end the search for 5 too early.
    EXPECT_EQ(indexSlot(d.get(), 1), -1);
    EXPECT_EQ(indexSlot(d.get(), 2), 2);
    EXPECT_EQ(remove(d, Word::smallInt(1)), TableOutcome::Missing);
    // The entry array is full (a hole and 5): adding compacts it.
    setInt(d, 1);
    EXPECT_EQ(intKeys(d.get()), (std::vector<std::int64_t>{5, 1}));
    EXPECT_EQ(d->capacity, 2u);
}

// A set's rebuild pays for its re-insertions' probes; a dict's does not.
TEST_F(DictTest, SetsPayForReinsertionsOfARebuild) {
    Rooted<Table> s(heap(), newTable(heap(), &setType));
    Rooted<Table> d(heap(), newTable(heap(), &dictType));
    // With 4 index slots and with 8, keys 1 and 9 both start at slot 1, so they collide before the
    // rebuild and again during it.
    for (std::int64_t key : {1, 9, 2}) setInt(s, key);
    EXPECT_EQ(spent(), 4);  // 9 meets 1; 2 meets 9; rebuild: 9 meets 1; then 2 meets 9
    for (std::int64_t key : {1, 9, 2}) setInt(d, key);
    // spent() keeps running across both tables. The dict pays 3 and not 4, because 9 meeting 1
    // again during its rebuild is free.
    EXPECT_EQ(spent(), 4 + 3);
    EXPECT_EQ(intKeys(s.get()), (std::vector<std::int64_t>{1, 9, 2}));
}

TEST_F(DictTest, OrderedDictPaysAnEighthOfItsEntries) {
    Rooted<Table> d(heap(), newTable(heap(), &orderedDictType));
    // With 20 entries the index table has 64 slots, so multiples of 64 all start at slot 0.
    // Charged by the probe, the last key would cost far more than the 2 expected below.
    for (std::int64_t key = 0; key < 20; ++key) setInt(d, key * 64);  // every key probes the same slots
    std::int64_t const before = spent();
    Word value;
    ASSERT_EQ(tableGet(heap(), budget_, d.word(), Word::smallInt(19 * 64), value), TableOutcome::Ok);
    // Integer division: 20 entries cost 2, whatever the number of probes.
    EXPECT_EQ(spent() - before, 20 / 8);
    ASSERT_EQ(remove(d, Word::smallInt(0)), TableOutcome::Ok);
    EXPECT_EQ(spent() - before, 2 * (20 / 8));
    setInt(d, 7);  // 19 entries when looked up
    // The removal left 19 entries, and the charge is taken from the count before the new key goes
    // in, so it is 19 / 8 = 2.
    EXPECT_EQ(spent() - before, 2 * (20 / 8) + 19 / 8);
}

TEST_F(DictTest, SilentChargesRunTheBudgetOutWithoutFailing) {
    // Key 4 meets key 0 and takes the last unit; key 8 meets both and pushes the budget below
    // zero. The insertions still go through, and only the next chargeStep reports that it ran out.
    budget_.remaining = 1;
    Rooted<Table> d(heap(), newTable(heap(), &dictType));
    for (std::int64_t key : {0, 4, 8}) setInt(d, key);  // collide in the 4-slot table
    EXPECT_LT(budget_.remaining, 0);
    EXPECT_FALSE(chargeStep(budget_));
}

TEST_F(DictTest, KeysCompareByValue) {
    Rooted<Table> d(heap(), newTable(heap(), &dictType));
    set(d, Word::smallInt(1), Word::smallInt(10));
    set(d, Word::trueWord(), Word::smallInt(20));  // True == 1: the first key stays
    set(d, text("abc"), Word::smallInt(30));
    set(d, text("abc"), Word::smallInt(40));  // another str of the same bytes
    set(d, Word::none(), Word::smallInt(50));
    // Five insertions make three entries: True falls on 1, and the second "abc" falls on the
    // first.
    EXPECT_EQ(d->used, 3u);
    EXPECT_EQ(entryKey(d.get(), 0), Word::smallInt(1));
    EXPECT_EQ(entryValue(d.get(), 0), Word::smallInt(20));
    EXPECT_EQ(entryValue(d.get(), 1), Word::smallInt(40));
    Word value;
    EXPECT_EQ(tableGet(heap(), budget_, d.word(), Word::none(), value), TableOutcome::Ok);
    EXPECT_EQ(value, Word::smallInt(50));

    Rooted<Table> unhashable(heap(), newTable(heap(), &setType));
    // The key is refused before anything is stored, so the count stays at 3.
    EXPECT_EQ(tableSet(heap(), budget_, d.word(), unhashable.word(), Word::none()), TableOutcome::Unhashable);
    EXPECT_EQ(d->used, 3u);
}

TEST_F(DictTest, PopFromEitherEndAndMoveToEnd) {
    Rooted<Table> d(heap(), newTable(heap(), &orderedDictType));
    for (std::int64_t key = 1; key <= 5; ++key) setInt(d, key, key * 10);
    Word key, value;
    // The flag picks the end: false takes the newest entry, true the oldest.
    ASSERT_EQ(tablePopEnd(budget_, d.get(), false, key, value), TableOutcome::Ok);
    EXPECT_EQ(key, Word::smallInt(5));
    EXPECT_EQ(value, Word::smallInt(50));
    ASSERT_EQ(tablePopEnd(budget_, d.get(), true, key, value), TableOutcome::Ok);
    EXPECT_EQ(key, Word::smallInt(1));
    // Here true moves the key to the back and false to the front. From 2, 3, 4 the first move
    // gives 3, 4, 2 and the second gives 4, 3, 2.
    EXPECT_EQ(tableMoveToEnd(heap(), budget_, d.word(), Word::smallInt(2), true), TableOutcome::Ok);
    EXPECT_EQ(intKeys(d.get()), (std::vector<std::int64_t>{3, 4, 2}));
    EXPECT_EQ(tableMoveToEnd(heap(), budget_, d.word(), Word::smallInt(4), false), TableOutcome::Ok);
    EXPECT_EQ(intKeys(d.get()), (std::vector<std::int64_t>{4, 3, 2}));
    EXPECT_EQ(tableMoveToEnd(heap(), budget_, d.word(), Word::smallInt(9), true), TableOutcome::Missing);
    // A moved entry must still be found through the index table and must keep its value.
    ASSERT_EQ(tableGet(heap(), budget_, d.word(), Word::smallInt(2), value), TableOutcome::Ok);
    EXPECT_EQ(value, Word::smallInt(20));
    setInt(d, 6, 60);
    EXPECT_EQ(intKeys(d.get()), (std::vector<std::int64_t>{4, 3, 2, 6}));
    tableClear(d.get());
    EXPECT_EQ(tablePopEnd(budget_, d.get(), false, key, value), TableOutcome::Missing);
    // A cleared table has to be usable again, with nothing of the old order left in it.
    setInt(d, 7);
    EXPECT_EQ(intKeys(d.get()), (std::vector<std::int64_t>{7}));
}

TEST_F(DictTest, PoppingEverythingFromTheFrontStaysInOrder) {
    Rooted<Table> s(heap(), newTable(heap(), &setType));
    for (std::int64_t key = 0; key < 1000; ++key) setInt(s, key * 7);
    Word key, value;
    for (std::int64_t expected = 0; expected < 1000; ++expected) {
        ASSERT_EQ(tablePopEnd(budget_, s.get(), true, key, value), TableOutcome::Ok);
        ASSERT_EQ(key, Word::smallInt(expected * 7));
        // Looks up the last key while holes pile up at the front. The final check comes after pop
        // 970, when that key is still in the set, so it must be found every time.
        if (expected % 97 == 0) {
            Word found;
            ASSERT_EQ(tableGet(heap(), budget_, s.word(), Word::smallInt(999 * 7), found), TableOutcome::Ok);
        }
    }
    EXPECT_EQ(s->used, 0u);
}

TEST_F(DictTest, CopiesKeepTheOrderAndCloseTheHoles) {
    heap().setStress(true);
    Rooted<Table> d(heap(), newTable(heap(), &dictType));
    for (std::int64_t key = 0; key < 30; ++key) setInt(d, key, key);
    // Removes ten of the thirty keys, the first entry among them, so the copies start from a table
    // with holes at the front and in the middle.
    for (std::int64_t key = 0; key < 30; key += 3) EXPECT_EQ(remove(d, Word::smallInt(key)), TableOutcome::Ok);
    Rooted<Table> copy(heap(), tableCopy(heap(), budget_, d.word(), &dictType));
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_EQ(intKeys(copy.get()), intKeys(d.get()));
    // filled equals used only when there are no holes.
    EXPECT_EQ(copy->filled, copy->used);
    // The copy is sized for the 20 live entries and not for the source's array: 23 is the smallest
    // capacity in the sequence that holds them.
    EXPECT_EQ(copy->capacity, 23u);
    EXPECT_TRUE(equalWords(budget_, copy.word(), d.word()));
    // Key 0 was removed from the source, so adding it to the copy must make the two differ and
    // must leave the source alone.
    setInt(copy, 0, 0);
    EXPECT_FALSE(equalWords(budget_, copy.word(), d.word()));

    Rooted<Table> frozen(heap(), tableCopy(heap(), budget_, d.word(), &frozensetType));
    ASSERT_NE(frozen.get(), nullptr);
    EXPECT_EQ(intKeys(frozen.get()), intKeys(d.get()));
    // A copy into a set type keeps the keys only; None stands where the dict's values were.
    EXPECT_EQ(entryValue(frozen.get(), 0), Word::none());
    EXPECT_FALSE(equalWords(budget_, frozen.word(), d.word()));  // a set is never equal to a dict
}

TEST_F(DictTest, EqualityOfDictsOrderedDictsAndSets) {
    Rooted<Table> a(heap(), newTable(heap(), &dictType));
    Rooted<Table> b(heap(), newTable(heap(), &dictType));
    Rooted<Table> oa(heap(), newTable(heap(), &orderedDictType));
    Rooted<Table> ob(heap(), newTable(heap(), &orderedDictType));
    for (std::int64_t key : {1, 2, 3}) {
        setInt(a, key, key);
        setInt(oa, key, key);
    }
    // The same pairs in the opposite order, so that only the order separates a from b and oa from
    // ob.
    for (std::int64_t key : {3, 2, 1}) {
        setInt(b, key, key);
        setInt(ob, key, key);
    }
    EXPECT_TRUE(equalWords(budget_, a.word(), b.word()));
    EXPECT_TRUE(equalWords(budget_, a.word(), ob.word()));   // a dict ignores the order
    EXPECT_FALSE(equalWords(budget_, oa.word(), ob.word()));  // two OrderedDicts do not
    // The keys still match; one differing value is enough to make the dicts unequal.
    setInt(b, 2, 99);
    EXPECT_FALSE(equalWords(budget_, a.word(), b.word()));

    Rooted<Table> s(heap(), newTable(heap(), &setType));
    Rooted<Table> f(heap(), newTable(heap(), &frozensetType));
    for (std::int64_t key : {1, 2}) setInt(s, key);
    for (std::int64_t key : {2, 1}) setInt(f, key);
    // A set and a frozenset are equal when their elements are, whatever the insertion order.
    EXPECT_TRUE(equalWords(budget_, s.word(), f.word()));
    // A frozenset can be a key; an equal frozenset finds it.
    Rooted<Table> g(heap(), tableCopy(heap(), budget_, s.word(), &frozensetType));
    set(a, f.word(), Word::smallInt(77));
    Word value;
    // g is another object than the key f and holds its elements in the other order, so the lookup
    // works only if the hash ignores the order and the comparison goes by content.
    ASSERT_EQ(tableGet(heap(), budget_, a.word(), g.word(), value), TableOutcome::Ok);
    EXPECT_EQ(value, Word::smallInt(77));
}

// Random insertions and removals against a model: a map of the values and
// a list of the keys in order of first insertion, with holes.
template <std::size_t HeapBytes>
class ModelTest : public TableTest {
protected:
    // The heap size is a template parameter because TEST_F builds its fixture without arguments.
    ModelTest() : TableTest(HeapBytes) {}

    // In text mode each call makes a new str, so a key is never found by identity. keyOf undoes
    // the mapping, so "-5" gives -5 again.
    Word keyWord(std::int64_t key, bool textKeys) { return textKeys ? text(std::to_string(key)) : Word::smallInt(key); }
    static std::int64_t keyOf(Word word) {
        return isStr(word) ? std::stoll(std::string(asStr(word)->text())) : word.smallIntValue();
    }

    // Runs random operations on the table and the model side by side, then looks up every
    // survivor, then removes them all. The fixed seed makes mt19937 give the same operations each
    // time, so a failure can be repeated.
    void run(std::uint32_t seed, int operations, std::int64_t keyRange, bool textKeys) {
        heap().setStress(true);
        Rooted<Table> d(heap(), newTable(heap(), &dictType));
        // The place is an index into order and alive, which never shrink. Inserting 7, removing it
        // and inserting it again gives order 7, 7 and alive false, true, which is how a re-added
        // key goes last.
        std::unordered_map<std::int64_t, std::pair<std::int64_t, std::size_t>> model;  // key: value, place
        std::vector<std::int64_t> order;
        std::vector<bool> alive;
        std::mt19937 rng(seed);
        // Compares the whole table with the live part of the model. A failed ASSERT leaves only
        // this lambda, and it needs a function returning void, so neither lambda hands back a
        // result.
        auto check = [&]() {
            std::vector<std::int64_t> expected;
            for (std::size_t i = 0; i < order.size(); ++i)
                if (alive[i]) expected.push_back(order[i]);
            std::vector<std::int64_t> got;
            std::uint64_t position = 0;
            Word key, value;
            while (tableNext(d.get(), position, key, value)) {
                got.push_back(keyOf(key));
                ASSERT_EQ(value.smallIntValue(), model.at(keyOf(key)).first);
            }
            ASSERT_EQ(got, expected);
        };
        auto removeKey = [&](std::int64_t key) {
            Word removed;
            TableOutcome const outcome = tableRemove(heap(), budget_, d.word(), keyWord(key, textKeys), removed);
            auto found = model.find(key);
            if (found == model.end()) {
                ASSERT_EQ(outcome, TableOutcome::Missing);
                return;
            }
            ASSERT_EQ(outcome, TableOutcome::Ok);
            ASSERT_EQ(removed.smallIntValue(), found->second.first);
            // The place stays behind as a hole; only the map forgets the key.
            alive[found->second.second] = false;
            model.erase(found);
        };
        for (int i = 0; i < operations; ++i) {
            // A third of the range is negative: a keyRange of 3000 gives keys from -1000 to 1999.
            // keyRange must be positive and fit in 32 bits.
            std::int64_t const key = static_cast<std::int64_t>(rng() % static_cast<std::uint32_t>(keyRange)) - keyRange / 3;
            std::int64_t const value = static_cast<std::int64_t>(rng() % 1000);
            // Three insertions to every two removals let the table grow while holes keep
            // appearing.
            if (rng() % 5 < 3) {
                ASSERT_EQ(tableSet(heap(), budget_, d.word(), keyWord(key, textKeys), Word::smallInt(value)),
                          TableOutcome::Ok);
                auto found = model.find(key);
                if (found == model.end()) {
                    model.emplace(key, std::make_pair(value, order.size()));
                    order.push_back(key);
                    alive.push_back(true);
                } else {
                    // Overwriting changes the value but not the place, as a dict keeps the
                    // position of the first insertion.
                    found->second.first = value;
                }
            } else {
                removeKey(key);
            }
            ASSERT_EQ(d->used, model.size());
            // A full check walks every key ever inserted, so it runs only now and then. The count
            // is compared after each operation instead.
            if (i % 8192 == 0) check();
        }
        check();
        for (auto const& [key, entry] : model) {
            Word value;
            ASSERT_EQ(tableGet(heap(), budget_, d.word(), keyWord(key, textKeys), value), TableOutcome::Ok);
            ASSERT_EQ(value.smallIntValue(), entry.first);
        }
        // Then everything goes, in random order.
        std::vector<std::int64_t> rest;
        for (auto const& [key, entry] : model) rest.push_back(key);
        // The iteration order of an unordered_map depends on the library, so the keys are sorted
        // first; the shuffle then starts from the same list on each run.
        std::sort(rest.begin(), rest.end());
        std::shuffle(rest.begin(), rest.end(), rng);
        for (std::size_t i = 0; i < rest.size(); ++i) {
            removeKey(rest[i]);
            if (i % 8192 == 0) check();
        }
        EXPECT_EQ(d->used, 0u);
        check();
    }
};

// Integer keys allocate only when the table is rebuilt; every str key is an
// allocation, so that heap is kept small for the collection at each one.
using DictModelTest = ModelTest<(48u << 20)>;
using DictTextModelTest = ModelTest<(1u << 20)>;

// More operations than keys, so many keys are overwritten, removed and added again.
TEST_F(DictModelTest, HundredThousandIntegerKeys) { run(1, 250000, 100000, false); }

// Fewer operations, because each one makes a str and so runs a collection. The periodic check runs
// only for the first operation; the one after the loop covers the rest.
TEST_F(DictTextModelTest, TextKeys) { run(2, 6000, 3000, true); }

}  // namespace
}  // namespace vastrel::script::py::test
