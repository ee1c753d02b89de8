/*
 * Checks that a collection keeps what the roots reach and frees everything else. The tests build
 * small graphs of nodes and blobs in a private heap, hold or drop their roots, call collect(), and
 * then compare used() with exact byte counts or ask isAllocated() about single objects. Objects
 * are expected to stay at their addresses, so raw pointers are compared across collections. Tests
 * that keep an unrooted pointer over a further allocation switch stress off first. Small mark
 * stack limits force the path where the collector runs out of stack and has to rescan.
 */
#include "script/py/objects/arrays.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/identity.h"
#include "script/py/objects/rooted.h"

#include "../test_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::script::py {
namespace {

using test::Blob;
using test::newBlob;
using test::newNode;
using test::Node;
using test::TestHeap;
using test::wordOf;

// Returns null when the slot holds something other than an object, which is how walks along a
// chain find its end.
Node* child(Node* node, std::size_t index = 0) {
    Word const word = node->refs()[index];
    return word.isObject() ? as<Node>(word.asObject()) : nullptr;
}

// A parent node (tag 1) holding a child (tag 2) holding a blob; 96 bytes.
Node* makeFamily(Heap& heap) {
    // Both nodes are rooted because allocations follow them; the blob comes last and is linked
    // before anything else is allocated. The roots end with this function, so the caller must root
    // the result before it allocates again.
    Rooted<Node> parent(heap, newNode(heap, 1));
    Rooted<Node> kid(heap, newNode(heap, 2));
    Blob* blob = newBlob(heap, 1);
    blob->bits()[0] = 0xB10B;
    kid->refs()[0] = wordOf(blob);
    parent->refs()[0] = kid.word();
    return parent.get();
}

void expectFamily(Heap& heap, Node* parent) {
    // Each object is confirmed as allocated before its fields are read, so a wrongly freed one is
    // reported instead of being read as garbage.
    ASSERT_TRUE(heap.isAllocated(&parent->header));
    EXPECT_EQ(parent->tag, 1u);
    Node* kid = child(parent);
    ASSERT_NE(kid, nullptr);
    ASSERT_TRUE(heap.isAllocated(&kid->header));
    EXPECT_EQ(kid->tag, 2u);
    auto* blob = as<Blob>(kid->refs()[0].asObject());
    ASSERT_TRUE(heap.isAllocated(&blob->header));
    EXPECT_EQ(blob->bits()[0], 0xB10Bu);
}

// What a test case may hold its roots in; lives beside the heap.
struct Holders {
    std::optional<RootedWord> handle;
    std::optional<Rooted<Node>> typed;
    Word range[3];
    // Declared after range, so it is destroyed first and never outlives the words it points to.
    std::optional<RootRange> rangeRoot;
};

// One way of holding an object, and of letting it go again (null when that
// kind of root never lets go).
struct RootKind {
    std::string name;
    std::function<void(Heap&, Holders&, Word)> hold;
    std::function<void(Heap&, Holders&)> release;
};

std::vector<RootKind> const& rootKinds() {
    static std::vector<RootKind> const kinds = {
        {"rooted word", [](Heap& heap, Holders& h, Word w) { h.handle.emplace(heap, w); },
         [](Heap&, Holders& h) { h.handle.reset(); }},
        {"typed handle", [](Heap& heap, Holders& h, Word w) { h.typed.emplace(heap, as<Node>(w.asObject())); },
         [](Heap&, Holders& h) { h.typed->set(nullptr); }},
        {"vm range",
         [](Heap& heap, Holders& h, Word w) {
             // The object sits between a small integer and an unbound word, which the collector
             // must step over. Release shrinks the range to its first word: range[1] still holds
             // the object but is no longer scanned.
             h.range[0] = Word::smallInt(7);
             h.range[1] = w;
             h.range[2] = Word::unbound();
             h.rangeRoot.emplace(heap, h.range, 3);
         },
         [](Heap&, Holders& h) { h.rangeRoot->set(h.range, 1); }},
        {"root list", [](Heap& heap, Holders&, Word w) { ASSERT_TRUE(heap.addRoot(w)); },
         [](Heap& heap, Holders&) { heap.setRoot(0, Word::none()); }},
        {"exception slot", [](Heap& heap, Holders&, Word w) { heap.setSlot(RootSlot::Exception, w); },
         [](Heap& heap, Holders&) { heap.setSlot(RootSlot::Exception, Word()); }},
        {"result slot", [](Heap& heap, Holders&, Word w) { heap.setSlot(RootSlot::Result, w); },
         [](Heap& heap, Holders&) { heap.setSlot(RootSlot::Result, Word::none()); }},
        {"identity table", [](Heap& heap, Holders&, Word w) { ASSERT_NE(objectId(heap, w), 0u); }, nullptr},
    };
    return kinds;
}

TEST(Collector, EachKindOfRootKeepsWhatItHoldsAndNothingElse) {
    for (bool stress : {false, true}) {
        for (auto const& kind : rootKinds()) {
            SCOPED_TRACE(kind.name + (stress ? " under stress" : ""));
            // A fresh heap for each kind means the root list starts empty, so the release through
            // setRoot(0, ...) hits the word that was just added.
            TestHeap heap(65536);
            heap->setStress(stress);
            // Declared after the heap, so its handles are destroyed while the heap still exists.
            Holders holders;
            Rooted<Node> made(*heap, makeFamily(*heap));
            (void)makeFamily(*heap);  // garbage
            Node* parent = made.get();
            kind.hold(*heap, holders, wordOf(parent));
            // Dropped only once the new root is in place, since taking hold may itself allocate,
            // for instance for the root list or the identity table.
            made.set(nullptr);
            heap->collect();
            expectFamily(*heap, parent);
            // Bookkeeping arrays aside, exactly the family stays.
            std::size_t bookkeeping = 0;
            // The root list and identity arrays live in the same heap and count towards used(). A
            // kind that does not need them leaves words that are not objects, which are skipped.
            for (Word array : {heap->rootListArray(), heap->identities().keys, heap->identities().values})
                if (array.isObject()) bookkeeping += heap->sizeOf(array.asObject());
            EXPECT_EQ(heap->used() - bookkeeping, 96u);
            if (!kind.release) continue;
            kind.release(*heap, holders);
            heap->collect();
            EXPECT_EQ(heap->used(), bookkeeping);
            EXPECT_FALSE(heap->isAllocated(&parent->header));
        }
    }
}

TEST(Collector, NumbersInsideObjectsAreNeverTakenForReferences) {
    TestHeap heap(65536);
    heap->setStress(false);
    Node* victim = newNode(*heap, 9);
    // A blob holding the victim's exact address, and a node holding words
    // that are small integers and immediates, keep nothing alive.
    Rooted<Blob> blob(*heap, newBlob(*heap, 2));
    // The address appears both as it is and with its lowest bit set; a blob's words are plain
    // data, so neither may be followed.
    blob->bits()[0] = reinterpret_cast<std::uintptr_t>(victim);
    blob->bits()[1] = reinterpret_cast<std::uintptr_t>(victim) | 1u;
    Rooted<Node> node(*heap, newNode(*heap, 3, 3));
    node->refs()[0] = Word::smallInt(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(victim) >> 1));
    node->refs()[1] = Word::none();
    node->refs()[2] = Word::object(&typeType.header);  // static: followed nowhere
    heap->collect();
    EXPECT_FALSE(heap->isAllocated(&victim->header));
    // The blob of two words takes 32 bytes and the node of three references 48; the victim's bytes
    // are gone.
    EXPECT_EQ(heap->used(), 32u + 48u);
}

TEST(Collector, AHeapClassLivesWhileItHasInstances) {
    TestHeap heap(65536);
    heap->setStress(false);
    Rooted<Type> cls(*heap, heap->make<Type>(&typeType));
    ASSERT_NE(cls.get(), nullptr);
    cls->name = "Heap class";
    cls->flags = type_flags::kHeapType | type_flags::kNoScan;  // kNoScan is ignored for heap classes
    cls->trace = test::traceNode;
    // Room for one trailing reference is requested by hand, so count must be set to 1 to match it.
    Rooted<Node> instance(*heap, as<Node>(heap->allocate(cls.get(), sizeof(Node) + sizeof(Word))));
    ASSERT_NE(instance.get(), nullptr);
    instance->count = 1;
    Node* kid = newNode(*heap, 5);
    instance->refs()[0] = wordOf(kid);
    // From here the class is reachable only through the type pointer in its instance's header.
    // That the child survives as well shows the instance was traced despite kNoScan.
    cls.set(nullptr);
    heap->collect();
    EXPECT_TRUE(heap->isAllocated(&instance->header.type->header));
    EXPECT_TRUE(heap->isAllocated(&kid->header));
    instance.set(nullptr);
    heap->collect();
    EXPECT_EQ(heap->used(), 0u);
}

// refs[0] is the next node; every 1000th node also holds a side node with a
// child of its own, so a mark stack of one entry overflows along the chain.
Node* buildChain(Heap& heap, std::size_t length) {
    // Each new node points at the previous head, so the finished chain starts with tag length - 1
    // and ends at tag 0. The side node is rooted because its leaf is allocated after it. Returns
    // null when the heap is full.
    Rooted<Node> head(heap);
    Rooted<Node> side(heap);
    for (std::size_t i = 0; i < length; ++i) {
        if (i % 1000 == 0) {
            side.set(newNode(heap, 1000000 + i));
            Node* leaf = newNode(heap, 2000000 + i);
            if (side.get() == nullptr || leaf == nullptr) return nullptr;
            side->refs()[0] = wordOf(leaf);
        }
        Node* node = newNode(heap, i, 2);
        if (node == nullptr) return nullptr;
        node->refs()[0] = head.word();
        if (i % 1000 == 0) node->refs()[1] = side.word();
        head.set(node);
    }
    return head.get();
}

TEST(Collector, AMillionNodeChainIsMarkedWithoutRecursion) {
    constexpr std::size_t kLength = 1000000;
    for (std::size_t stackLimit : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(stackLimit);
        TestHeap heap(std::size_t{64} << 20);
        heap->setStress(false);
        heap->setMarkStackLimit(stackLimit);
        Rooted<Node> head(*heap, buildChain(*heap, kLength));
        ASSERT_NE(head.get(), nullptr);
        // For a million nodes this is 48,000,000 bytes, plus 1,000 side pairs of 2 * 32 bytes:
        // 48,064,000 in all, within the 64 MiB heap.
        std::size_t const expected = kLength * 48 + (kLength / 1000) * 64;
        std::uint64_t const rescans = heap->rescans();
        heap->collect();
        EXPECT_EQ(heap->used(), expected);
        // With a limit of one entry the rescan count must grow; otherwise the overflow path was
        // not exercised.
        if (stackLimit != 0) {
            EXPECT_GT(heap->rescans(), rescans);
        }
        std::size_t count = 0;
        std::size_t leaves = 0;
        for (Node* node = head.get(); node != nullptr; node = child(node)) {
            ASSERT_EQ(node->tag, kLength - 1 - count);
            if (Node* side = child(node, 1)) {
                ASSERT_EQ(side->tag, 1000000 + node->tag);
                ASSERT_EQ(child(side)->tag, 2000000 + node->tag);
                ++leaves;
            }
            ++count;
        }
        EXPECT_EQ(count, kLength);
        EXPECT_EQ(leaves, kLength / 1000);
        head.set(nullptr);
        heap->collect();
        EXPECT_EQ(heap->used(), 0u);
    }
}

TEST(Collector, AWideObjectOverflowsTheMarkStackAndIsCaughtUp) {
    TestHeap heap(1 << 20);
    heap->setStress(false);
    // Two entries cannot hold 500 children. Each child has a blob of its own, so a child that was
    // marked but never revisited would lose it.
    heap->setMarkStackLimit(2);
    Rooted<Node> wide(*heap, newNode(*heap, 0, 500));
    for (std::size_t i = 0; i < 500; ++i) {
        Node* kid = newNode(*heap, i + 1);
        ASSERT_NE(kid, nullptr);
        kid->refs()[0] = wordOf(newBlob(*heap, 0));
        wide->refs()[i] = wordOf(kid);
    }
    std::size_t const used = heap->used();
    heap->collect();
    EXPECT_EQ(heap->used(), used);
    EXPECT_GT(heap->rescans(), 0u);
    for (std::size_t i = 0; i < 500; ++i) {
        Node* kid = child(wide.get(), i);
        ASSERT_EQ(kid->tag, i + 1);
        ASSERT_TRUE(heap->isAllocated(kid->refs()[0].asObject()));
    }
}

TEST(Collector, CyclesAreReclaimed) {
    TestHeap heap(65536);
    heap->setStress(false);
    {
        // While a is rooted both nodes stay, 2 * 32 bytes. After the scope ends they still refer
        // to each other, so only reachability, not a count of references, can free them.
        Rooted<Node> a(*heap, newNode(*heap, 1));
        Node* b = newNode(*heap, 2);
        b->refs()[0] = a.word();
        a->refs()[0] = wordOf(b);
        heap->collect();
        EXPECT_EQ(heap->used(), 64u);
    }
    heap->collect();
    EXPECT_EQ(heap->used(), 0u);
}

TEST(CollectorDeathTest, AReferenceIntoTheMiddleOfAnObjectStopsTheProcess) {
    // The threadsafe style runs the statement in a freshly started process. The bad reference
    // points 16 bytes into a 32-byte node, and marking must stop there with the message instead of
    // treating it as an object.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TestHeap heap(65536);
            Rooted<Node> node(*heap, newNode(*heap, 1));
            Node* target = newNode(*heap, 2);
            node->refs()[0] = Word::object(reinterpret_cast<Object const*>(reinterpret_cast<char*>(target) + 16));
            heap->collect();
        },
        "interpreter heap is corrupted");
}

}  // namespace
}  // namespace vastrel::script::py
