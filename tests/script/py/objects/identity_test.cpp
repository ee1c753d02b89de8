/*
 * Pins how objects get identity numbers: objectId hands out 1, 2, 3 and so on, and records each
 * number in a table of keys and values that belongs to the heap. The tests take that table from no
 * storage through growth, collection and a refused allocation, and check that a number once given
 * is given again. Objects with an identity field of their own can bypass the table, but draw on
 * the same counter through nextObjectId. A result of 0 means that no number could be given.
 */
#include "script/py/objects/arrays.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/identity.h"
#include "script/py/objects/rooted.h"

#include "../test_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vastrel::script::py {
namespace {

using test::Blob;
using test::newBlob;
using test::newNode;
using test::Node;
using test::TestHeap;
using test::wordOf;

Type const identifiedType{{&typeType}, "identified", type_flags::kIdentityField, nullptr, nullptr, {}};

// Copies the raw slots in storage order, with free ones as 0, so the result outlives the heap. A
// table that has never grown has capacity 0 and no key array to read, hence the early return.
std::vector<std::uint64_t> keysOf(Heap const& heap) {
    IdentityTable const& table = heap.identities();
    if (table.capacity == 0) return {};
    auto const* keys = as<RawArray>(table.keys.asObject())->items();
    return {keys, keys + table.capacity};
}

TEST(Identity, NumbersGoOutInOrderAndStay) {
    TestHeap heap(65536);
    std::vector<Word> objects;
    for (int i = 0; i < 200; ++i) {
        Blob* blob = newBlob(*heap, 0);
        ASSERT_NE(blob, nullptr);
        std::uint64_t const id = objectId(*heap, wordOf(blob));
        ASSERT_EQ(id, static_cast<std::uint64_t>(i + 1));
        objects.push_back(wordOf(blob));
    }
    // The table is their only root; they live, and keep their numbers.
    heap->collect();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ASSERT_TRUE(heap->isAllocated(objects[i].asObject()));
        ASSERT_EQ(objectId(*heap, objects[i]), i + 1);
        ASSERT_EQ(identity(*heap, objects[i]), i + 1);
    }
    EXPECT_EQ(heap->identities().count, 200u);
    EXPECT_EQ(nextObjectId(*heap), 201u);
    EXPECT_EQ(objectId(*heap, objects[0]), 1u);
}

TEST(Identity, TheTableGrowsFromNothingTo64AndDoubles) {
    TestHeap heap(1 << 20);
    struct Step {
        std::size_t count;     // identities given
        std::uint64_t capacity;  // the table's capacity then
    };
    // Growth happens when the capacity is below twice the count plus 2.
    std::vector<Step> const steps = {{0, 0}, {1, 64}, {32, 64}, {33, 128}, {64, 128}, {65, 256}, {129, 512}};
    // 200 places are enough for the 129 blobs of the last step.
    Rooted<Node> keep(*heap, newNode(*heap, 0, 200));
    std::size_t given = 0;
    for (auto const& step : steps) {
        SCOPED_TRACE(step.count);
        for (; given < step.count; ++given) {
            Blob* blob = newBlob(*heap, 0);
            keep->refs()[given] = wordOf(blob);
            ASSERT_EQ(objectId(*heap, wordOf(blob)), given + 1);
        }
        // With 31 numbers given, 2 * 31 + 2 = 64 still fits 64 places; with 32 given, 66 does not,
        // so the 33rd doubles the table.
        EXPECT_EQ(heap->identities().capacity, step.capacity);
        EXPECT_EQ(heap->identities().count, step.count);
    }
    for (std::size_t i = 0; i < given; ++i) EXPECT_EQ(objectId(*heap, keep->refs()[i]), i + 1);
}

TEST(Identity, KeysAreHeapOffsetsSoTheLayoutIsTheSameOnEveryRun) {
    std::vector<std::vector<std::uint64_t>> layouts;
    // Two heaps with different base alignment: keys built from addresses would differ between
    // them, offsets do not.
    for (std::size_t misalign : {0, 8}) {
        TestHeap heap(65536, misalign);
        heap->setStress(false);
        for (int i = 0; i < 40; ++i) {
            Blob* blob = newBlob(*heap, static_cast<std::size_t>(i % 3));
            ASSERT_NE(objectId(*heap, wordOf(blob)), 0u);
        }
        layouts.push_back(keysOf(*heap));
        // Each key sits at its probe start or after it, and names an object.
        std::vector<std::uint64_t> const& keys = layouts.back();
        for (std::uint64_t key : keys) {
            if (key == 0) continue;
            // A key is the offset plus 1. Offsets are even, so keys are odd and never 0, which
            // marks a free slot.
            EXPECT_EQ(key % 2, 1u);
            EXPECT_TRUE(heap->isAllocated(heap->objectAt(key - 1)));
        }
    }
    EXPECT_EQ(layouts[0], layouts[1]);
    ASSERT_EQ(layouts[0].size(), 128u);
    std::uint64_t const first = 0 + 1;  // the first blob lies at offset 0
    EXPECT_EQ(layouts[0][identityProbeStart(first, 128)], first);
}

TEST(Identity, StaticObjectsHaveNumbersToo) {
    TestHeap heap(65536);
    Word const type = Word::object(&typeType.header);
    std::uint64_t const id = objectId(*heap, type);
    EXPECT_EQ(id, 1u);
    EXPECT_EQ(objectId(*heap, type), id);
    // The type lies outside the heap, so a collection must keep its entry without treating it as a
    // heap object.
    heap->collect();
    EXPECT_EQ(objectId(*heap, type), id);
}

TEST(Identity, ObjectsWithTheirOwnFieldSkipTheTable) {
    TestHeap heap(65536);
    Rooted<IdentifiedObject> own(*heap, heap->make<IdentifiedObject>(&identifiedType));
    own->identity = nextObjectId(*heap);
    EXPECT_EQ(own->identity, 1u);
    EXPECT_EQ(objectId(*heap, own.word()), 1u);
    // Capacity 0 proves the number came from the field, as a lookup through the table would have
    // had to create it.
    EXPECT_EQ(heap->identities().capacity, 0u);
    // One made without its number yet goes through the table.
    Rooted<IdentifiedObject> bare(*heap, heap->make<IdentifiedObject>(&identifiedType));
    EXPECT_EQ(objectId(*heap, bare.word()), 2u);
    EXPECT_EQ(heap->identities().count, 1u);
}

TEST(Identity, GrowthRefusedByAFullHeapKeepsTheOldTable) {
    TestHeap heap(65536);
    heap->setStress(false);
    Rooted<Node> keep(*heap, newNode(*heap, 0, 40));
    for (std::size_t i = 0; i < 32; ++i) {
        Blob* blob = newBlob(*heap, 0);
        keep->refs()[i] = wordOf(blob);
        ASSERT_EQ(objectId(*heap, wordOf(blob)), i + 1);
    }
    ASSERT_EQ(heap->identities().capacity, 64u);
    // Fill every granule left with rooted blobs.
    Rooted<Node> filler(*heap);
    // Each node points to the one before it, so the single root in filler holds the whole chain
    // until newNode returns null.
    for (Node* node; (node = newNode(*heap, 0)) != nullptr;) {
        node->refs()[0] = filler.word();
        filler.set(node);
    }
    if (Blob* last = newBlob(*heap, 0)) keep->refs()[33] = wordOf(last);
    ASSERT_EQ(heap->used(), heap->capacity());
    // A copy, taken before the refused call, while after is a reference to the live table.
    IdentityTable const before = heap->identities();
    // The 33rd identity needs a table of 128 places.
    EXPECT_EQ(objectId(*heap, filler.word()), 0u);
    IdentityTable const& after = heap->identities();
    EXPECT_EQ(after.keys, before.keys);
    EXPECT_EQ(after.values, before.values);
    EXPECT_EQ(after.capacity, 64u);
    EXPECT_EQ(after.count, 32u);
    // The refused request used up no number: next is still 33.
    EXPECT_EQ(after.next, 33u);
    for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(objectId(*heap, keep->refs()[i]), i + 1);
    // With room again the same object gets the next number.
    Word const asked = filler.word();
    // Cutting the link leaves the rest of the chain unreachable. No collection is called here, so
    // the allocation inside objectId has to reclaim that space itself.
    as<Node>(asked.asObject())->refs()[0] = Word();
    EXPECT_EQ(objectId(*heap, asked), 33u);
    EXPECT_EQ(heap->identities().capacity, 128u);
}

}  // namespace
}  // namespace vastrel::script::py
