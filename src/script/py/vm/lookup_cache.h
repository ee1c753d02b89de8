#pragma once
// Caches in front of the slow parts of attribute access on classes defined
// in Python: the walk along a class's resolution order for a name, and the
// interning of the special-method names the machine looks for on every
// operation. An entry is valid for one heap between two collections (so a
// freed and reused address can never hit) and for one version of all
// classes: creating a class or changing any class's attributes bumps the
// version and so drops every cached lookup.

#include "script/py/objects/heap.h"
#include "script/py/objects/object.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/word.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vastrel::script::py {

// Called whenever a class is made or its namespace changes.
void classesChanged() noexcept;

namespace lookup_detail {

struct LookupEntry {
    Heap const* heap = nullptr;
    std::uint64_t collections = 0;
    std::uint64_t version = 0;
    Type const* type = nullptr;
    Word name;
    Word value;
    // What the walk along the order charged: a hit charges it again, so the
    // budget never depends on what the cache happens to hold.
    std::int64_t charge = 0;
};

inline constexpr std::size_t kLookupEntries = 512;
extern constinit std::atomic<std::uint64_t> classVersion;
extern constinit thread_local std::array<LookupEntry, kLookupEntries> lookups;

[[nodiscard]] inline std::size_t lookupSlot(Type const* type, Word name) noexcept {
    auto const a = reinterpret_cast<std::uintptr_t>(type);
    auto const b = static_cast<std::uintptr_t>(name.bits());
    return static_cast<std::size_t>(((a >> 4) * 31 + (b >> 3)) * 0x9E3779B97F4A7C15u >> 55) % kLookupEntries;
}

struct NameEntry {
    Heap const* heap = nullptr;
    std::uint64_t collections = 0;
    std::uint64_t version = 0;
    char const* literal = nullptr;
    std::size_t length = 0;
    Word name;
};

inline constexpr std::size_t kNameEntries = 64;
extern constinit thread_local std::array<NameEntry, kNameEntries> names;

[[nodiscard]] inline std::size_t nameSlot(std::string_view literal) noexcept {
    return (reinterpret_cast<std::uintptr_t>(literal.data()) >> 3) % kNameEntries;
}

}  // namespace lookup_detail

// The cached result of looking `name` up along `type`'s order: true with
// `value` (empty for "absent") and the walk's `charge` on a hit. Inline:
// every attribute access of an instance asks it.
[[nodiscard]] inline bool cachedLookup(Heap const& heap, Type const* type, Word name, Word& value,
                                       std::int64_t& charge) noexcept {
    lookup_detail::LookupEntry const& e = lookup_detail::lookups[lookup_detail::lookupSlot(type, name)];
    if (e.heap != &heap || e.type != type || e.name != name || e.collections != heap.collections() ||
        e.version != lookup_detail::classVersion.load(std::memory_order_relaxed))
        return false;
    value = e.value;
    charge = e.charge;
    return true;
}
void rememberLookup(Heap const& heap, Type const* type, Word name, Word value, std::int64_t charge) noexcept;

// specialName when the cache misses: interns the name and remembers it.
[[nodiscard]] Word specialNameSlowly(Runtime& rt, std::string_view literal);

// The interned str for a name given as a string literal (its address is the
// key); empty with the exception set when interning failed.
[[nodiscard]] inline Word specialName(Runtime& rt, std::string_view literal) {
    lookup_detail::NameEntry const& e = lookup_detail::names[lookup_detail::nameSlot(literal)];
    Heap const& heap = rt.heap();
    // The version check keeps a later heap at the same address from seeing
    // the words of an earlier one: names are only asked for about classes,
    // and every class made bumps the version.
    if (e.heap == &heap && e.literal == literal.data() && e.length == literal.size() &&
        e.collections == heap.collections() &&
        e.version == lookup_detail::classVersion.load(std::memory_order_relaxed))
        return e.name;
    return specialNameSlowly(rt, literal);
}

}  // namespace vastrel::script::py
