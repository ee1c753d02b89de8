#include "script/py/objects/arrays.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/poison.h"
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

constexpr std::size_t kSmallHeap = 65536;

// What a fixed sequence of allocations did: every offset and heapUsed after
// every step, folded into one number, with a few figures kept in the open.
struct Trace {
    std::uint64_t digest = 14695981039346656037u;
    std::vector<std::uint64_t> firstOffsets;
    std::size_t finalUsed = 0;
    std::uint64_t collections = 0;
    std::size_t capacity = 0;

    void add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            digest ^= (value >> (8 * i)) & 0xFF;
            digest *= 1099511628211u;
        }
    }
};

// Mixed sizes and kinds; one object in three is kept in a ring of 64 root
// list places, the others become garbage at once.
Trace runSequence(Heap& heap) {
    Trace trace;
    trace.capacity = heap.capacity();
    std::uint64_t x = 12345;
    for (int step = 0; step < 3000; ++step) {
        x = x * 6364136223846793005u + 1442695040888963407u;
        std::size_t const size = (x >> 33) % 25;
        Object* object = (x >> 20) % 2 == 0 ? &newNode(heap, step, size)->header : &newBlob(heap, size)->header;
        EXPECT_NE(object, nullptr);
        if (object == nullptr) return trace;
        std::uint64_t const offset = heap.offsetOf(object);
        if (trace.firstOffsets.size() < 6) trace.firstOffsets.push_back(offset);
        trace.add(offset);
        if (step % 3 == 0) {
            std::size_t const place = static_cast<std::size_t>(step / 3) % 64;
            if (place >= heap.rootCount()) {
                EXPECT_TRUE(heap.addRoot(Word::object(object)));
            } else {
                heap.setRoot(place, Word::object(object));
            }
        }
        trace.add(heap.used());
    }
    trace.finalUsed = heap.used();
    trace.collections = heap.collections();
    return trace;
}

TEST(Heap, TheSameAllocationsGiveTheSameOffsetsWhereverTheBlockLies) {
    // Frozen figures: a change here changes where every script's objects lie
    // and when its heap runs out, so it must be deliberate.
    struct Case {
        bool stress;
        std::uint64_t digest;
        std::size_t finalUsed;
        std::uint64_t collections;
    };
    std::vector<Case> const cases = {
        {false, 1508953589609379185u, 24224, 21},
        {true, 7576361766466782057u, 8144, 3005},
    };
    for (auto const& c : cases) {
        for (std::size_t misalign : {0, 1, 8, 15}) {
            SCOPED_TRACE(testing::Message() << "stress " << c.stress << ", misaligned by " << misalign);
            TestHeap heap(kSmallHeap, misalign);
            heap->setStress(c.stress);
            Trace const trace = runSequence(*heap);
            EXPECT_EQ(trace.capacity, 60688u);
            EXPECT_EQ(trace.firstOffsets, (std::vector<std::uint64_t>{0, 192, 272, 432, 624, 688}));
            EXPECT_EQ(trace.digest, c.digest);
            EXPECT_EQ(trace.finalUsed, c.finalUsed);
            EXPECT_EQ(trace.collections, c.collections);
        }
    }
}

TEST(Heap, ObjectsAreZeroFilledWholeGranules) {
    TestHeap heap(kSmallHeap);
    struct Case {
        std::size_t bytes;
        std::size_t granules;
    };
    std::vector<Case> const cases = {{0, 1}, {8, 1}, {16, 1}, {17, 2}, {32, 2}, {33, 3}, {1000, 63}};
    Rooted<> keep(*heap);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.bytes);
        heap->collect();
        std::size_t const before = heap->used();
        Object* object = heap->allocate(&test::blobType, c.bytes);
        ASSERT_NE(object, nullptr);
        keep.set(object);
        EXPECT_EQ(object->type, &test::blobType);
        EXPECT_EQ(heap->offsetOf(object) % 16, 0u);
        EXPECT_EQ(heap->sizeOf(object), c.granules * 16);
        EXPECT_EQ(heap->used() - before, c.granules * 16);
        auto const* bytes = reinterpret_cast<unsigned char const*>(object);
        for (std::size_t i = sizeof(Object); i < c.granules * 16; ++i) ASSERT_EQ(bytes[i], 0) << i;
    }
}

TEST(Heap, TheCursorRollsOnPastFreedHolesUntilItWraps) {
    TestHeap heap(kSmallHeap);
    heap->setStress(false);
    Node* first = newNode(*heap, 1);
    Rooted<Node> second(*heap, newNode(*heap, 2));
    ASSERT_EQ(heap->offsetOf(&first->header), 0u);
    ASSERT_EQ(heap->offsetOf(&second->header), 32u);
    heap->collect();  // the first node goes
    EXPECT_FALSE(heap->isAllocated(&first->header));
    EXPECT_EQ(heap->used(), 32u);
    // The next object goes after the cursor, not into the hole at 0.
    Node* third = newNode(*heap, 3);
    EXPECT_EQ(heap->offsetOf(&third->header), 64u);
    // Garbage up to the end of the heap; then the cursor wraps, and the hole
    // at 0 is the first room it meets.
    std::uint64_t last = heap->offsetOf(&third->header);
    for (;;) {
        Blob* blob = newBlob(*heap, 0);
        ASSERT_NE(blob, nullptr);
        std::uint64_t const offset = heap->offsetOf(&blob->header);
        if (offset < last) {
            EXPECT_EQ(offset, 0u);
            break;
        }
        last = offset;
    }
    EXPECT_EQ(second->tag, 2u);
}

TEST(Heap, CollectsAfterEveryQuarterOfTheBlock) {
    TestHeap heap(kSmallHeap);
    heap->setStress(false);
    // 16-byte objects: a quarter of 64 KiB is 1024 of them.
    for (int i = 0; i < 1024; ++i) ASSERT_NE(newBlob(*heap, 0), nullptr);
    EXPECT_EQ(heap->collections(), 0u);
    EXPECT_EQ(heap->used(), 1024u * 16);
    ASSERT_NE(newBlob(*heap, 0), nullptr);
    EXPECT_EQ(heap->collections(), 1u);
    EXPECT_EQ(heap->used(), 16u);  // the garbage went before the allocation
}

TEST(Heap, TheStressSwitchCollectsAtEveryAllocation) {
    TestHeap heap(kSmallHeap);
    heap->setStress(true);
    EXPECT_TRUE(heap->stress());
    for (int i = 0; i < 10; ++i) ASSERT_NE(newBlob(*heap, 1), nullptr);
    EXPECT_EQ(heap->collections(), 10u);
    EXPECT_EQ(heap->used(), 32u);
}

TEST(Heap, ExhaustionFailsCleanlyAndRecovers) {
    TestHeap heap(kSmallHeap);
    heap->setStress(false);
    // A request larger than the whole heap fails at once, without collecting.
    EXPECT_EQ(heap->allocate(&test::blobType, heap->capacity() + 1), nullptr);
    EXPECT_EQ(heap->failedRequest(), heap->capacity() + 1);
    EXPECT_EQ(heap->collections(), 0u);

    // Fill with a rooted chain until an allocation fails.
    Rooted<Node> head(*heap);
    std::size_t nodes = 0;
    for (;;) {
        Node* node = newNode(*heap, nodes);
        if (node == nullptr) break;
        node->refs()[0] = head.word();
        head.set(node);
        ++nodes;
    }
    EXPECT_EQ(heap->failedRequest(), sizeof(Node) + sizeof(Word));
    EXPECT_EQ(heap->used(), nodes * 32);
    EXPECT_LT(heap->capacity() - heap->used(), 32u);
    // Everything held is intact.
    std::size_t count = 0;
    for (Node* node = head.get(); node != nullptr;
         node = node->refs()[0].isEmpty() ? nullptr : as<Node>(node->refs()[0].asObject())) {
        ASSERT_EQ(node->tag, nodes - 1 - count);
        ++count;
    }
    EXPECT_EQ(count, nodes);
    // Dropping the chain makes room again.
    head.set(nullptr);
    EXPECT_NE(newNode(*heap, 0), nullptr);
    EXPECT_EQ(heap->used(), 32u);
}

// A full heap: collections for room are charged by their work, and after
// three fruitless ones in a row the failing requests are refused without
// collecting, 1, 2, 4, ... of them before each further try; once the
// script lets go of its data, the next try finds room again.
TEST(Heap, CollectionsForRoomArePaidForAndBackOffWhenFruitless) {
    TestHeap heap(kSmallHeap);
    heap->setStress(false);
    Budget budget{1'000'000};
    heap->setBudget(&budget);
    Rooted<Node> head(*heap);
    for (;;) {
        Node* node = newNode(*heap, 0);
        if (node == nullptr) break;
        node->refs()[0] = head.word();
        head.set(node);
    }
    // The fill's last request collected once, for nothing.
    std::uint64_t collected = heap->collections();
    std::vector<int> collectedAt;
    std::int64_t paid = 0;
    for (int request = 0; request < 20; ++request) {
        std::int64_t const before = budget.remaining;
        EXPECT_EQ(newNode(*heap, 0), nullptr);
        if (heap->collections() != collected) {
            collectedAt.push_back(request);
            collected = heap->collections();
            paid = before - budget.remaining;
        } else {
            EXPECT_EQ(budget.remaining, before) << "a refused request is free";
        }
    }
    EXPECT_EQ(collectedAt, (std::vector<int>{0, 1, 3, 6, 11}));
    EXPECT_EQ(paid, Heap::roomCollectionCharge(heap->capacity() / 16, heap->used() / 16, 0));
    // Letting go: the refusals still run their course, then room is found.
    head.set(nullptr);
    int tries = 0;
    while (newNode(*heap, 0) == nullptr) ++tries;
    EXPECT_LE(tries, 16);
    heap->setBudget(nullptr);
}

TEST(Heap, TooSmallABlockHoldsNothing) {
    TestHeap heap(100);
    EXPECT_EQ(heap->capacity(), 0u);
    EXPECT_EQ(newBlob(*heap, 0), nullptr);
    heap->collect();
    EXPECT_EQ(heap->collections(), 0u);
}

TEST(Heap, TheRootListDoublesAsItGrows) {
    TestHeap heap(kSmallHeap);
    std::vector<std::size_t> capacities;
    for (std::int64_t i = 0; i < 40; ++i) {
        ASSERT_TRUE(heap->addRoot(Word::smallInt(i)));
        auto const* array = as<WordArray>(heap->rootListArray().asObject());
        if (capacities.empty() || capacities.back() != array->capacity) capacities.push_back(array->capacity);
    }
    EXPECT_EQ(capacities, (std::vector<std::size_t>{4, 8, 16, 32, 64}));
    ASSERT_EQ(heap->rootCount(), 40u);
    for (std::size_t i = 0; i < 40; ++i) EXPECT_EQ(heap->root(i), Word::smallInt(static_cast<std::int64_t>(i)));
    heap->setRoot(3, Word::none());
    EXPECT_EQ(heap->root(3), Word::none());
    EXPECT_TRUE(heap->root(40).isEmpty());
    heap->collect();
    // Only the list's own array is left on the heap.
    EXPECT_EQ(heap->used(), heap->sizeOf(heap->rootListArray().asObject()));
}

TEST(Heap, TheRootListKeepsItsEntriesWhenItCannotGrow) {
    TestHeap heap(kSmallHeap);
    heap->setStress(false);
    for (std::int64_t i = 0; i < 4; ++i) ASSERT_TRUE(heap->addRoot(Word::smallInt(i)));
    // Fill the rest of the heap with rooted blobs.
    Rooted<Node> head(*heap);
    for (Node* node; (node = newNode(*heap, 0)) != nullptr;) {
        node->refs()[0] = head.word();
        head.set(node);
    }
    EXPECT_FALSE(heap->addRoot(Word::smallInt(99)));
    EXPECT_EQ(heap->rootCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(heap->root(i), Word::smallInt(static_cast<std::int64_t>(i)));
    head.set(nullptr);
    EXPECT_TRUE(heap->addRoot(Word::smallInt(99)));
    EXPECT_EQ(heap->root(4), Word::smallInt(99));
}

#if defined(VASTREL_HEAP_POISON)
TEST(Heap, FreeGranulesArePoisoned) {
    TestHeap heap(kSmallHeap);
    Blob* blob = newBlob(*heap, 3);
    ASSERT_NE(blob, nullptr);
    EXPECT_FALSE(__asan_address_is_poisoned(blob->bits()));
    // Beyond the object's granules lies free memory.
    EXPECT_TRUE(__asan_address_is_poisoned(reinterpret_cast<char*>(blob) + heap->sizeOf(&blob->header)));
    heap->collect();
    EXPECT_TRUE(__asan_address_is_poisoned(blob->bits()));
}
#endif

}  // namespace
}  // namespace vastrel::script::py
