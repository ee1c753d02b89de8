// Keys whose hash and equality run outside the table (in the interpreter,
// Python code): the tables call the heap's key hooks, start a search again
// when the hooks changed the table, pass failures on, and keep everything
// they hold across a hook alive.
#include "../table_fixture.h"

#include "script/py/objects/dict.h"
#include "script/py/objects/hash.h"
#include "script/py/vm/key_hooks.h"
#include "script/py/objects/tuple.h"

namespace vastrel::script::py::test {
namespace {

// Stands in for an instance of a class defined in Python: the hooks hash it
// by value & 7 and compare values; a negative value fails to hash.
struct Key {
    Object header;
    std::int64_t value;
};
inline Type const keyType{{&typeType}, "Key", type_flags::kHeapType, nullptr, nullptr, {}};

struct HookState {
    Heap* heap = nullptr;
    Budget* budget = nullptr;
    Word table;               // the table the equality hook may change
    int growOnCompare = 0;    // comparisons left that add 30 entries first
    int clearOnCompare = 0;   // comparisons left that empty the table first
    bool failCompare = false;
    int comparisons = 0;
};

HashOutcome hashKey(void* context, Word key, std::uint32_t& hash) {
    (void)context;
    std::int64_t const value = as<Key>(key.asObject())->value;
    if (value < 0) return HashOutcome::Raised;
    hash = static_cast<std::uint32_t>(value & 7);
    return HashOutcome::Ok;
}

int equalKeys(void* context, Word stored, Word key) {
    auto& state = *static_cast<HookState*>(context);
    ++state.comparisons;
    if (state.growOnCompare > 0) {
        --state.growOnCompare;
        for (std::int64_t i = 0; i < 30; ++i)
            if (tableSet(*state.heap, *state.budget, state.table, Word::smallInt(1000 + i), Word::none()) !=
                TableOutcome::Ok)
                return -1;
    }
    if (state.clearOnCompare > 0) {
        --state.clearOnCompare;
        tableClear(asTable(state.table));
    }
    if (state.failCompare) return -1;
    bool const bothKeys = stored.isObject() && stored.asObject()->type == &keyType && key.isObject() &&
                          key.asObject()->type == &keyType;
    return bothKeys && as<Key>(stored.asObject())->value == as<Key>(key.asObject())->value ? 1 : 0;
}

KeyHooks const testHooks{hashKey, equalKeys};

class KeyHooksTest : public TableTest {
protected:
    KeyHooksTest() {
        state_.heap = &heap();
        state_.budget = &budget_;
        heap().setKeyHooks(&testHooks, &state_);
    }
    ~KeyHooksTest() override { heap().setKeyHooks(nullptr, nullptr); }

    Word key(std::int64_t value) {
        Key* k = heap().make<Key>(&keyType);
        EXPECT_NE(k, nullptr);
        k->value = value;
        return Word::object(&k->header);
    }

    HookState state_;
};

TEST_F(KeyHooksTest, EqualKeysAreFoundThroughTheHooks) {
    Rooted<Table> t(heap(), newTable(heap(), &dictType));
    RootedWord first(heap(), key(1));
    set(t, first.get(), Word::smallInt(10));
    RootedWord same(heap(), key(1));
    RootedWord collides(heap(), key(9));  // hash 1 as well
    Word value;
    EXPECT_EQ(tableGet(heap(), budget_, t.word(), same.get(), value), TableOutcome::Ok);
    EXPECT_EQ(value, Word::smallInt(10));
    EXPECT_EQ(tableGet(heap(), budget_, t.word(), collides.get(), value), TableOutcome::Missing);
    EXPECT_EQ(state_.comparisons, 2);
    // Storing under an equal key replaces the value and keeps the first key.
    set(t, same.get(), Word::smallInt(11));
    EXPECT_EQ(tableSize(t.get()), 1u);
    EXPECT_EQ(entryKey(t.get(), 0), first.get());
    EXPECT_EQ(entryValue(t.get(), 0), Word::smallInt(11));
    // The stored key compares with a plain integer of the same hash too.
    EXPECT_EQ(tableGet(heap(), budget_, t.word(), Word::smallInt(1), value), TableOutcome::Missing);
    EXPECT_EQ(state_.comparisons, 4);
}

TEST_F(KeyHooksTest, ATableChangedDuringAComparisonIsSearchedAgain) {
    for (bool stress : {false, true}) {
        heap().setStress(stress);
        Rooted<Table> t(heap(), newTable(heap(), &dictType));
        state_.table = t.word();
        RootedWord stored(heap(), key(3));
        set(t, stored.get(), Word::smallInt(30));
        // The comparison grows the table: the entry array is replaced and
        // the search starts over, comparing again.
        state_.growOnCompare = 1;
        state_.comparisons = 0;
        RootedWord probe(heap(), key(3));
        Word value;
        EXPECT_EQ(tableGet(heap(), budget_, t.word(), probe.get(), value), TableOutcome::Ok);
        EXPECT_EQ(value, Word::smallInt(30));
        EXPECT_EQ(state_.comparisons, 2);
        EXPECT_EQ(tableSize(t.get()), 31u);
        // The comparison empties the table: the key is absent, and storing
        // it finds its place in the emptied table.
        state_.clearOnCompare = 1;
        RootedWord other(heap(), key(3));
        set(t, other.get(), Word::smallInt(31));
        EXPECT_EQ(tableSize(t.get()), 1u);
        EXPECT_EQ(entryKey(t.get(), 0), other.get());
        EXPECT_TRUE(heap().isAllocated(stored.get().asObject()));
    }
    heap().setStress(false);
}

TEST_F(KeyHooksTest, FailuresOfTheHooksArePassedOn) {
    Rooted<Table> t(heap(), newTable(heap(), &setType));
    RootedWord bad(heap(), key(-1));
    Word value;
    EXPECT_EQ(tableSet(heap(), budget_, t.word(), bad.get(), Word::none()), TableOutcome::Raised);
    EXPECT_EQ(tableGet(heap(), budget_, t.word(), bad.get(), value), TableOutcome::Raised);
    RootedWord stored(heap(), key(2));
    set(t, stored.get());
    state_.failCompare = true;
    RootedWord probe(heap(), key(2));
    EXPECT_EQ(tableGet(heap(), budget_, t.word(), probe.get(), value), TableOutcome::Raised);
    EXPECT_EQ(tableSet(heap(), budget_, t.word(), probe.get(), Word::none()), TableOutcome::Raised);
    EXPECT_EQ(tableRemove(heap(), budget_, t.word(), probe.get(), value), TableOutcome::Raised);
    EXPECT_EQ(tableSize(t.get()), 1u);
    // A tuple holding such a key hashes through the hooks as well.
    std::uint32_t hash = 0;
    Rooted<Tuple> pair(heap(), newTuple(heap(), 2));
    pair->items()[0] = Word::smallInt(1);
    pair->items()[1] = bad.get();
    EXPECT_EQ(hashWord(heap(), pair.word(), hash), HashOutcome::Raised);
    EXPECT_TRUE(comparesInPython(pair.word()));
    EXPECT_FALSE(comparesInPython(Word::smallInt(1)));
}

TEST_F(KeyHooksTest, WithoutHooksSuchKeysCompareByIdentity) {
    heap().setKeyHooks(nullptr, nullptr);
    Rooted<Table> t(heap(), newTable(heap(), &dictType));
    RootedWord first(heap(), key(1));
    set(t, first.get(), Word::smallInt(1));
    RootedWord same(heap(), key(1));
    Word value;
    EXPECT_EQ(tableGet(heap(), budget_, t.word(), first.get(), value), TableOutcome::Ok);
    EXPECT_EQ(tableGet(heap(), budget_, t.word(), same.get(), value), TableOutcome::Missing);
    EXPECT_EQ(state_.comparisons, 0);
}

}  // namespace
}  // namespace vastrel::script::py::test
