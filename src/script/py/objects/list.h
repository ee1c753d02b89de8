#pragma once
// The list object: a length and a growable item array on the heap. The
// array grows by about an eighth plus a little, so appending is amortised
// constant and the sizes are the same on every computer.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstdint>

namespace vastrel::script::py {

class Heap;

struct List {
    Object header;
    std::uint64_t length;
    Word storage;  // a word array with room for at least `length` items, or empty

    [[nodiscard]] Word* items() const noexcept;
    [[nodiscard]] std::uint64_t room() const noexcept;
};

extern Type const listType;

[[nodiscard]] inline bool isList(Word word) noexcept { return word.isObject() && word.asObject()->type == &listType; }
[[nodiscard]] inline List* asList(Word word) noexcept { return as<List>(word.asObject()); }

// A list of `length` items, all None, to be filled in; null for MemoryError.
[[nodiscard]] List* newList(Heap& heap, std::uint64_t length);

// The operations that may grow the list return false for MemoryError and
// leave it unchanged. The caller keeps the list rooted.
[[nodiscard]] bool listAppend(Heap& heap, Word list, Word item);
// Inserts before `index` (0 to length).
[[nodiscard]] bool listInsert(Heap& heap, Word list, std::uint64_t index, Word item);
// Removes the item at `index` (below length) and returns it.
Word listRemoveAt(List* list, std::uint64_t index) noexcept;
void listClear(List* list) noexcept;
// Replaces the `count` items from `start` (start + count at most the
// length) with the `n` items at `with`, which must not lie in this list's
// own storage.
[[nodiscard]] bool listReplace(Heap& heap, Word list, std::uint64_t start, std::uint64_t count, Word const* with,
                               std::uint64_t n);
// A new list with the same items.
[[nodiscard]] List* listCopy(Heap& heap, Word list);

}  // namespace vastrel::script::py
