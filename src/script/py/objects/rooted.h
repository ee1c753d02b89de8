#pragma once
// Handles by which native code keeps objects alive across allocations. Any
// allocation may collect, and the collector sees only registered roots: a
// native function that holds an object in a plain pointer or word while it
// allocates must hold it in a Rooted (or RootedWord) instead. The virtual
// machine registers its stacks and frames as RootRanges. Handles are neither
// copied nor moved, since the heap keeps their addresses; they may be
// destroyed in any order, but before their heap.

#include "script/py/objects/heap.h"
#include "script/py/objects/object.h"
#include "script/py/objects/root_chain.h"
#include "script/py/objects/word.h"

#include <cstddef>

namespace vastrel::script::py {

// Any word: an object, a small integer, an immediate or nothing.
class RootedWord {
public:
    explicit RootedWord(Heap& heap, Word word = Word()) noexcept {
        link_.word = word;
        linkAfter(heap.handles_, link_);
    }
    ~RootedWord() { unlink(link_); }
    RootedWord(RootedWord const&) = delete;
    RootedWord& operator=(RootedWord const&) = delete;

    [[nodiscard]] Word get() const noexcept { return link_.word; }
    void set(Word word) noexcept { link_.word = word; }

private:
    RootLink link_;
};

// An object of record type T (Object itself for any object), or null.
template <typename T = Object>
class Rooted {
public:
    explicit Rooted(Heap& heap, T* record = nullptr) noexcept {
        set(record);
        linkAfter(heap.handles_, link_);
    }
    ~Rooted() { unlink(link_); }
    Rooted(Rooted const&) = delete;
    Rooted& operator=(Rooted const&) = delete;

    [[nodiscard]] T* get() const noexcept {
        return link_.word.isEmpty() ? nullptr : as<T>(link_.word.asObject());
    }
    [[nodiscard]] T* operator->() const noexcept { return get(); }
    [[nodiscard]] Word word() const noexcept { return link_.word; }
    void set(T* record) noexcept {
        link_.word = record == nullptr ? Word() : Word::object(reinterpret_cast<Object const*>(record));
    }

private:
    RootLink link_;
};

// A range of words the collector reads as roots, such as a stack of the
// virtual machine; its owner moves or resizes it with set().
class RootRange {
public:
    explicit RootRange(Heap& heap, Word const* first = nullptr, std::size_t count = 0) noexcept {
        set(first, count);
        linkAfter(heap.ranges_, link_);
    }
    ~RootRange() { unlink(link_); }
    RootRange(RootRange const&) = delete;
    RootRange& operator=(RootRange const&) = delete;

    void set(Word const* first, std::size_t count) noexcept {
        link_.first = first;
        link_.count = count;
    }

private:
    RangeLink link_;
};

}  // namespace vastrel::script::py
