#pragma once
// A heap over a block the test owns, and two kinds of test object: nodes
// with a tag and a few references, and blobs of bare 64-bit numbers that the
// collector never looks into.

#include "script/py/objects/heap.h"
#include "script/py/objects/object.h"
#include "script/py/vm/tracer.h"
#include "script/py/objects/word.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vastrel::script::py::test {

struct Node {
    Object header;
    std::uint64_t tag;
    std::uint64_t count;

    [[nodiscard]] Word* refs() noexcept { return reinterpret_cast<Word*>(this + 1); }
    [[nodiscard]] Word const* refs() const noexcept { return reinterpret_cast<Word const*>(this + 1); }
};

struct Blob {
    Object header;
    std::uint64_t count;

    [[nodiscard]] std::uint64_t* bits() noexcept { return reinterpret_cast<std::uint64_t*>(this + 1); }
};

inline void traceNode(Object const* self, Tracer& tracer) {
    auto const* node = as<Node>(self);
    tracer.visitRange(node->refs(), node->count);
}

inline Type const nodeType{{&typeType}, "node", 0, nullptr, traceNode, {}};
inline Type const blobType{{&typeType}, "blob", type_flags::kNoScan, nullptr, nullptr, {}};

inline Node* newNode(Heap& heap, std::uint64_t tag, std::size_t refs = 1) {
    Node* node = heap.make<Node>(&nodeType, refs * sizeof(Word));
    if (node != nullptr) {
        node->tag = tag;
        node->count = refs;
    }
    return node;
}

inline Blob* newBlob(Heap& heap, std::size_t count) {
    Blob* blob = heap.make<Blob>(&blobType, count * sizeof(std::uint64_t));
    if (blob != nullptr) blob->count = count;
    return blob;
}

inline Word wordOf(void const* record) { return Word::object(static_cast<Object const*>(record)); }

// The block is over-allocated so that a test can place the heap at any
// alignment; the heap must lay itself out the same way whatever it is given.
class TestHeap {
public:
    // The stress switch keeps the process default (VASTREL_GC_STRESS);
    // tests that pin figures set it themselves.
    explicit TestHeap(std::size_t bytes, std::size_t misalign = 0)
        : block_(new std::byte[bytes + 64]), heap_(block_.get() + misalign, bytes) {}
    Heap& operator*() { return heap_; }
    Heap* operator->() { return &heap_; }

private:
    std::unique_ptr<std::byte[]> block_;
    Heap heap_;
};

}  // namespace vastrel::script::py::test
