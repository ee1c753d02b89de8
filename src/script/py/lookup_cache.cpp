// Direct-mapped caches of class lookups and special-method names.
#include "script/py/lookup_cache.h"

#include "script/py/heap.h"
#include "script/py/runtime.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace vastrel::script::py {
namespace lookup_detail {

constinit std::atomic<std::uint64_t> classVersion{1};
constinit thread_local std::array<LookupEntry, kLookupEntries> lookups;

}  // namespace lookup_detail

namespace {

using lookup_detail::classVersion;
using lookup_detail::lookups;
using lookup_detail::lookupSlot;

struct NameEntry {
    Heap const* heap = nullptr;
    std::uint64_t collections = 0;
    std::uint64_t version = 0;
    char const* literal = nullptr;
    std::size_t length = 0;
    Word name;
};

constexpr std::size_t kNameEntries = 64;
thread_local std::array<NameEntry, kNameEntries> names;

}  // namespace

void classesChanged() noexcept { classVersion.fetch_add(1, std::memory_order_relaxed); }

void rememberLookup(Heap const& heap, Type const* type, Word name, Word value) noexcept {
    lookup_detail::LookupEntry& e = lookups[lookupSlot(type, name)];
    e.heap = &heap;
    e.collections = heap.collections();
    e.version = classVersion.load(std::memory_order_relaxed);
    e.type = type;
    e.name = name;
    e.value = value;
}

Word specialName(Runtime& rt, std::string_view literal) {
    auto const key = reinterpret_cast<std::uintptr_t>(literal.data());
    NameEntry& e = names[(key >> 3) % kNameEntries];
    Heap const& heap = rt.heap();
    // The version check keeps a later heap at the same address from seeing
    // the words of an earlier one: names are only asked for about classes,
    // and every class made bumps the version.
    std::uint64_t const version = classVersion.load(std::memory_order_relaxed);
    if (e.heap == &heap && e.literal == literal.data() && e.length == literal.size() &&
        e.collections == heap.collections() && e.version == version)
        return e.name;
    Word name = rt.internString(literal);
    if (name.isEmpty()) return name;
    // Interning may have collected: take the count afterwards.
    e.heap = &heap;
    e.literal = literal.data();
    e.length = literal.size();
    e.version = classVersion.load(std::memory_order_relaxed);
    e.collections = heap.collections();
    e.name = name;
    return name;
}

}  // namespace vastrel::script::py
