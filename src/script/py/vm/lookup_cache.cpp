// Direct-mapped caches of class lookups and special-method names.
#include "script/py/vm/lookup_cache.h"

#include "script/py/objects/heap.h"
#include "script/py/vm/runtime.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace vastrel::script::py {
namespace lookup_detail {

// Stores two per-thread caches and fills them after the inline checks in the header miss. A fill
// overwrites its slot without looking at the old entry and stamps it with the heap, the collection
// count and the class version. The version counter is shared by all threads, so a class change in
// one of them retires entries in the others too. It starts at 1 because untouched entries carry
// version 0 and so cannot match.
constinit std::atomic<std::uint64_t> classVersion{1};
constinit thread_local std::array<LookupEntry, kLookupEntries> lookups;
constinit thread_local std::array<NameEntry, kNameEntries> names;

}  // namespace lookup_detail

using lookup_detail::classVersion;
using lookup_detail::lookups;
using lookup_detail::lookupSlot;

void classesChanged() noexcept { classVersion.fetch_add(1, std::memory_order_relaxed); }

void rememberLookup(Heap const& heap, Type const* type, Word name, Word value, std::int64_t charge) noexcept {
    lookup_detail::LookupEntry& e = lookups[lookupSlot(type, name)];
    e.heap = &heap;
    e.collections = heap.collections();
    e.version = classVersion.load(std::memory_order_relaxed);
    e.type = type;
    e.name = name;
    e.value = value;
    e.charge = charge;
}

Word specialNameSlowly(Runtime& rt, std::string_view literal) {
    lookup_detail::NameEntry& e = lookup_detail::names[lookup_detail::nameSlot(literal)];
    Heap const& heap = rt.heap();
    Word name = rt.internString(literal);
    if (name.isEmpty()) return name;
    // Interning may have collected: take the count afterwards.
    e.heap = &heap;
    // A hit compares this pointer, not the characters, so the text must stay in place as a string
    // literal does.
    e.literal = literal.data();
    e.length = literal.size();
    e.version = classVersion.load(std::memory_order_relaxed);
    e.collections = heap.collections();
    e.name = name;
    return name;
}

}  // namespace vastrel::script::py
