// Reads its bytes as operations on a 64 KiB interpreter heap (allocate a
// size and kind, link, unlink, add and drop roots of every kind, ask an
// identity, collect) and checks the heap against a model of what is
// reachable: every reachable object keeps its contents and identity, and
// after a collection exactly the reachable objects remain.
#include "script/py/objects/arrays.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/identity.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/tracer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace vastrel::script::py;

// Nodes hold references; blobs hold numbers (often addresses of other
// objects, which must keep nothing alive). Every record starts with an
// identity word, used only by the identified kind.
struct FuzzNode {
    Object header;
    std::uint64_t identity;
    std::uint64_t serial;
    std::uint64_t count;
    // The references lie straight after the record, so allocate has to ask for sizeof(FuzzNode)
    // plus count words.
    [[nodiscard]] Word* refs() { return reinterpret_cast<Word*>(this + 1); }
    [[nodiscard]] Word const* refs() const { return reinterpret_cast<Word const*>(this + 1); }
};

struct FuzzBlob {
    Object header;
    std::uint64_t identity;
    std::uint64_t serial;
    std::uint64_t count;
    [[nodiscard]] std::uint64_t* bits() { return reinterpret_cast<std::uint64_t*>(this + 1); }
};

// The collector sees exactly count words, so count must be set before a collection can meet the
// node.
void traceNode(Object const* self, Tracer& tracer) {
    auto const* node = as<FuzzNode>(self);
    tracer.visitRange(node->refs(), node->count);
}

Type const nodeType{{&typeType}, "fuzz node", 0, nullptr, traceNode, {}};
Type const identifiedType{{&typeType}, "fuzz instance", type_flags::kIdentityField, nullptr, traceNode, {}};
Type const blobType{{&typeType}, "fuzz blob", type_flags::kNoScan, nullptr, nullptr, {}};

[[noreturn]] void fail(char const* what) {
    std::fprintf(stderr, "script heap model: %s\n", what);
    std::abort();
}

void check(bool ok, char const* what) {
    if (!ok) fail(what);
}

// What the test expects of one heap object. An entry outlives its object so that indices stay
// valid, but the pointer of an unreachable entry may dangle and must not be followed.
struct Model {
    Object* object = nullptr;
    Type const* type = nullptr;
    std::uint64_t serial = 0;
    std::size_t granules = 0;
    std::vector<int> edges;    // model indices, -1 for none (nodes only)
    std::vector<Word> plain;   // what a place without an edge holds: nothing, or a word that is no reference
    std::uint64_t first = 0;   // a blob's first number when it is another object's address
    bool addressFirst = false;
    std::uint64_t id = 0;      // 0 until asked (or given at creation)
};

constexpr int kHandles = 4;
constexpr int kRange = 4;

class Bytes {
public:
    Bytes(std::uint8_t const* data, std::size_t size) : data_(data), size_(size) {}
    [[nodiscard]] bool more() const { return at_ < size_; }
    // Past the end it yields zeros, so an operation cut short still completes: a lone last byte 0
    // allocates an empty node into handle 0.
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    std::uint8_t const* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Applies each operation to the heap and to the model side by side. A root or reference changed in
// only one of them makes verify report a difference that is not the heap's doing.
class Run {
public:
    explicit Run(Heap& heap) : heap_(heap), range_(heap, rangeWords_.data(), kRange) {
        for (auto& handle : handles_) handle.emplace(heap);
    }

    void step(Bytes& in) {
        std::uint8_t const op = in.next();
        // The remainder picks the operation, and high bytes add a check: 0xF0 is 240, so it
        // allocates and then verifies without collecting.
        switch (op % 10) {
        case 0: allocate(in); break;
        case 1: link(in); break;
        case 2: unlinkRef(in); break;
        case 3: addRoot(in); break;
        case 4: dropRoot(in); break;
        case 5: setSlot(in); break;
        case 6: setRange(in); break;
        case 7: askIdentity(in); break;
        case 8:
            heap_.collect();
            verify(true);
            break;
        default: moveHandle(in); break;
        }
        if (op >= 0xF0) verify(false);
    }

    // Compares each object the model can reach with the heap. With afterCollection it also demands
    // that nothing else is left, which can be asked only straight after collect, since garbage
    // counts as used until then.
    void verify(bool afterCollection) {
        std::vector<int> const live = reachable();
        std::size_t expected = 0;
        for (int index : live) {
            Model const& m = objects_[static_cast<std::size_t>(index)];
            // This has to come first: the checks below read the object's memory, which means
            // nothing once it is reclaimed.
            check(heap_.isAllocated(m.object), "a reachable object was reclaimed");
            check(m.object->type == m.type, "a reachable object lost its type");
            check(heap_.sizeOf(m.object) == m.granules * kGranuleBytes, "a reachable object changed size");
            expected += m.granules * kGranuleBytes;
            if (m.type == &blobType) {
                auto* blob = as<FuzzBlob>(m.object);
                check(blob->serial == m.serial, "a blob lost its serial");
                for (std::uint64_t i = 0; i < blob->count; ++i) {
                    std::uint64_t const bits = i == 0 && m.addressFirst ? m.first : pattern(m, i);
                    check(blob->bits()[i] == bits, "a blob lost its contents");
                }
                continue;
            }
            auto* node = as<FuzzNode>(m.object);
            check(node->serial == m.serial, "a node lost its serial");
            check(node->count == m.edges.size(), "a node lost its count");
            for (std::size_t i = 0; i < m.edges.size(); ++i) {
                Word const expectedWord = m.edges[i] < 0 ? m.plain[i] : wordOf(m.edges[i]);
                check(node->refs()[i] == expectedWord, "a node lost a reference");
            }
            // Asks only for identities the model knows. A first request would hand out a new
            // number and leave nextId_ behind.
            if (m.id != 0) check(objectId(heap_, Word::object(m.object)) == m.id, "an identity changed");
        }
        if (!afterCollection) return;
        // The root list and the identity table live in arrays on this same heap and count as used,
        // though the model has no entries for them.
        for (Word array : {heap_.rootListArray(), heap_.identities().keys, heap_.identities().values})
            if (array.isObject()) expected += heap_.sizeOf(array.asObject());
        check(heap_.used() == expected, "heapUsed differs from the reachable objects after a collection");
    }

private:
    [[nodiscard]] Word wordOf(int index) const {
        return Word::object(objects_[static_cast<std::size_t>(index)].object);
    }

    static std::uint64_t pattern(Model const& m, std::uint64_t i) {
        // Contents are recomputed instead of stored. Serial 1 at index 0 gives the first constant
        // itself; larger products wrap, as unsigned arithmetic does.
        return (m.serial * 0x9E3779B97F4A7C15u) ^ (i * 0x100000001B3u);
    }

    // Model indices reachable from the model's roots.
    [[nodiscard]] std::vector<int> reachable() const {
        std::vector<char> seen(objects_.size(), 0);
        // The last index pushed comes out first, and pick depends on that order: with handles 0
        // and 1 on objects 3 and 5, no other roots and no edges, the result is 5, 3.
        std::vector<int> work;
        auto reach = [&](int index) {
            // Marking on push lists each index once and lets cycles end; -1 stands for no object.
            if (index >= 0 && !seen[static_cast<std::size_t>(index)]) {
                seen[static_cast<std::size_t>(index)] = 1;
                work.push_back(index);
            }
        };
        for (int index : handleModel_) reach(index);
        for (int index : rangeModel_) reach(index);
        for (int index : rootModel_) reach(index);
        for (int index : slotModel_) reach(index);
        for (int index : identified_) reach(index);
        std::vector<int> live;
        while (!work.empty()) {
            int const index = work.back();
            work.pop_back();
            live.push_back(index);
            for (int edge : objects_[static_cast<std::size_t>(index)].edges) reach(edge);
        }
        return live;
    }

    // A reachable object chosen by a byte, or -1 (also when none is).
    int pick(Bytes& in) {
        std::uint8_t const b = in.next();
        // Only reachable objects are offered, since the memory of others may be gone. If live is
        // 5, 3, byte 2 gives 5 again; 0xFF gives -1, which link and the root operations store as
        // no object.
        std::vector<int> const live = reachable();
        if (live.empty() || b == 0xFF) return -1;
        return live[b % live.size()];
    }

    void setHandle(int h, int index) {
        handleModel_[static_cast<std::size_t>(h)] = index;
        handles_[static_cast<std::size_t>(h)]->set(index < 0 ? Word() : wordOf(index));
    }

    void allocate(Bytes& in) {
        std::uint8_t const kind = in.next();
        std::uint8_t const sizeByte = in.next();
        int const h = in.next() % kHandles;
        std::size_t count = sizeByte % 16;
        // 0xF8 gives 200 and 0xFF gives 3,000. A blob of 3,000 numbers takes over 24,000 of the
        // heap's 65,536 bytes, so a few that stay reachable exhaust it.
        if (sizeByte >= 0xF8) count = 200 + 400u * (sizeByte - 0xF8);  // large: up to 3,000 words
        Model m;
        m.serial = ++serial_;
        Object* object = nullptr;
        if (kind % 3 == 2) {
            m.type = &blobType;
            object = heap_.allocate(&blobType, sizeof(FuzzBlob) + count * sizeof(std::uint64_t));
        } else {
            m.type = kind % 3 == 0 ? &nodeType : &identifiedType;
            object = heap_.allocate(m.type, sizeof(FuzzNode) + count * sizeof(Word));
        }
        // A refused allocation adds no entry and leaves the handle as it was; only the serial is
        // used up.
        if (object == nullptr) {
            check(heap_.used() <= heap_.capacity(), "heapUsed beyond the heap");
            return;  // MemoryError
        }
        // From here until setHandle no root holds the object, so a collection in between could
        // reclaim it.
        check(heap_.isAllocated(object), "a new object is not allocated");
        m.object = object;
        // The size the heap reports, not the size asked for, so that verify can sum it exactly
        // against used().
        m.granules = heap_.sizeOf(object) / kGranuleBytes;
        if (m.type == &blobType) {
            auto* blob = as<FuzzBlob>(object);
            blob->serial = m.serial;
            blob->count = count;
            for (std::size_t i = 0; i < count; ++i) blob->bits()[i] = pattern(m, i);
            // A blob holding another object's address keeps nothing alive.
            if (count > 0 && !objects_.empty()) {
                // This may be an object already reclaimed; its address is taken, its contents are
                // not read.
                Object* other = objects_[serial_ % objects_.size()].object;
                m.first = blob->bits()[0] = reinterpret_cast<std::uintptr_t>(other);
                m.addressFirst = true;
            }
        } else {
            auto* node = as<FuzzNode>(object);
            node->serial = m.serial;
            node->count = count;
            m.edges.assign(count, -1);
            // The references are not written here: the model expects the words of a new node to
            // read as empty already, even where the block held other data before.
            m.plain.assign(count, Word());
            // Kind 4 is identified and even, so it gets its number now, in its own record; kind 1
            // has none until asked. A number given here does not enter identified_, so the object
            // can still be reclaimed.
            if (m.type == &identifiedType && kind % 2 == 0) m.id = node->identity = nextObjectId(heap_);
            if (m.id != 0) nextId_ = m.id + 1;
        }
        objects_.push_back(m);
        setHandle(h, static_cast<int>(objects_.size() - 1));
    }

    void link(Bytes& in) {
        int const from = pick(in);
        std::uint8_t const place = in.next();
        int const to = pick(in);
        // All three bytes are read before any early return, so the operations that follow decode
        // alike whether or not the link is made.
        if (from < 0) return;
        Model& m = objects_[static_cast<std::size_t>(from)];
        // A node without places must stop here too, or the remainder below would divide by zero.
        if (m.type == &blobType || m.edges.empty()) return;
        std::size_t const i = place % m.edges.size();
        m.edges[i] = to;
        m.plain[i] = Word();
        as<FuzzNode>(m.object)->refs()[i] = to < 0 ? Word() : wordOf(to);
    }

    void unlinkRef(Bytes& in) {
        int const from = pick(in);
        std::uint8_t const place = in.next();
        if (from < 0) return;
        Model& m = objects_[static_cast<std::size_t>(from)];
        if (m.type == &blobType || m.edges.empty()) return;
        // In a node of four places, byte 6 puts the small integer -6 in place 2, byte 7 puts None
        // in place 3 and byte 8 puts the unbound word in place 0.
        std::size_t const i = place % m.edges.size();
        // Words that are no references: small integers and immediates.
        Word const plain = place % 3 == 0 ? Word::smallInt(-static_cast<std::int64_t>(place))
                           : place % 3 == 1 ? Word::none()
                                            : Word::unbound();
        m.edges[i] = -1;
        m.plain[i] = plain;
        as<FuzzNode>(m.object)->refs()[i] = plain;
    }

    void addRoot(Bytes& in) {
        int const index = pick(in);
        std::size_t const before = heap_.rootCount();
        // rootModel_ follows the heap's root list position by position, so an added None is
        // recorded as -1 and a refused addition not at all.
        if (!heap_.addRoot(index < 0 ? Word::none() : wordOf(index))) {
            check(heap_.rootCount() == before, "a failed root list growth changed the list");
            return;
        }
        rootModel_.push_back(index);
    }

    void dropRoot(Bytes& in) {
        std::uint8_t const which = in.next();
        if (rootModel_.empty()) return;
        std::size_t const i = which % rootModel_.size();
        rootModel_[i] = -1;
        // The entry is overwritten, not removed, so the positions of the other roots still match
        // the model.
        heap_.setRoot(i, Word::none());
    }

    void setSlot(Bytes& in) {
        std::uint8_t const which = in.next();
        int const index = pick(in);
        slotModel_[which % 2] = index;
        heap_.setSlot(which % 2 == 0 ? RootSlot::Exception : RootSlot::Result,
                      index < 0 ? Word() : wordOf(index));
    }

    void setRange(Bytes& in) {
        std::uint8_t const which = in.next();
        int const index = pick(in);
        rangeModel_[which % kRange] = index;
        // Written straight into the array range_ was given, without a call to the heap.
        rangeWords_[which % kRange] = index < 0 ? Word::unbound() : wordOf(index);
    }

    void askIdentity(Bytes& in) {
        int const index = pick(in);
        if (index < 0) return;
        Model& m = objects_[static_cast<std::size_t>(index)];
        // A copy, not a reference: it must still hold the old state when the table is compared
        // after a refusal.
        IdentityTable const before = heap_.identities();
        std::uint64_t const id = objectId(heap_, Word::object(m.object));
        if (id == 0) {
            IdentityTable const& after = heap_.identities();
            check(m.id == 0, "a known identity was refused");
            check(after.keys == before.keys && after.values == before.values && after.capacity == before.capacity &&
                      after.count == before.count && after.next == before.next,
                  "a refused growth changed the identity table");
            return;
        }
        if (m.id != 0) {
            check(id == m.id, "an identity changed");
            return;
        }
        // Numbers given at creation and numbers given here come from one sequence that starts at
        // 1.
        check(id == nextId_, "identities out of order");
        nextId_ = id + 1;
        m.id = id;
        identified_.push_back(index);
    }

    void moveHandle(Bytes& in) {
        int const to = in.next() % kHandles;
        int const from = in.next();
        // A from of 9 leaves 4 when divided by 5 and clears the handle; 6 leaves 1, so handle 6 %
        // 4 = 2 is copied.
        setHandle(to, from % (kHandles + 1) == kHandles ? -1 : handleModel_[static_cast<std::size_t>(from % kHandles)]);
    }

    Heap& heap_;
    std::array<std::optional<RootedWord>, kHandles> handles_;
    std::array<Word, kRange> rangeWords_{};
    // Built on the address of rangeWords_, so it is declared after that array, and a Run must stay
    // where it was made.
    RootRange range_;
    std::vector<Model> objects_;
    std::array<int, kHandles> handleModel_{-1, -1, -1, -1};
    std::array<int, kRange> rangeModel_{-1, -1, -1, -1};
    std::vector<int> rootModel_;
    std::array<int, 2> slotModel_{-1, -1};
    std::vector<int> identified_;  // entered in the identity table, so rooted for good
    std::uint64_t serial_ = 0;
    std::uint64_t nextId_ = 1;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    constexpr std::size_t kHeapBytes = 65536;
    // Kept across inputs and not cleared, so each new heap starts on whatever bytes the last one
    // left.
    static std::unique_ptr<std::byte[]> const block(new std::byte[kHeapBytes]);
    Bytes in(data, size);
    Heap heap(block.get(), kHeapBytes);
    std::uint8_t const setup = in.next();
    heap.setStress((setup & 1) != 0);
    // Setup 0x32 has bit 0 clear and bit 1 set: no stress, and a limit of 1 + 3 = 4. With bit 1
    // set the limit runs from 1 to 16.
    heap.setMarkStackLimit((setup & 2) != 0 ? 1 + (setup >> 4) : 0);
    {
        Run run(heap);
        // Each pick walks the model from its roots, so the cap bounds the time a long input can
        // take; bytes beyond it go unread.
        for (int steps = 0; in.more() && steps < 4000; ++steps) run.step(in);
        heap.collect();
        run.verify(true);
    }
    return 0;
}
