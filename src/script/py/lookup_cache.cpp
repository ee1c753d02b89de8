// Direct-mapped caches of class lookups and special-method names.
#include "script/py/lookup_cache.h"

#include "script/py/heap.h"
#include "script/py/runtime.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace vastrel::script::py {
namespace {

std::atomic<std::uint64_t> classVersion{1};

struct LookupEntry {
    Heap const* heap = nullptr;
    std::uint64_t collections = 0;
    std::uint64_t version = 0;
    Type const* type = nullptr;
    Word name;
    Word value;
};

struct NameEntry {
    Heap const* heap = nullptr;
    std::uint64_t collections = 0;
    std::uint64_t version = 0;
    char const* literal = nullptr;
    std::size_t length = 0;
    Word name;
};

constexpr std::size_t kLookupEntries = 512;
constexpr std::size_t kNameEntries = 64;
thread_local std::array<LookupEntry, kLookupEntries> lookups;
thread_local std::array<NameEntry, kNameEntries> names;

std::size_t lookupSlot(Type const* type, Word name) noexcept {
    auto const a = reinterpret_cast<std::uintptr_t>(type);
    auto const b = static_cast<std::uintptr_t>(name.bits());
    return static_cast<std::size_t>(((a >> 4) * 31 + (b >> 3)) * 0x9E3779B97F4A7C15u >> 55) % kLookupEntries;
}

}  // namespace

void classesChanged() noexcept { classVersion.fetch_add(1, std::memory_order_relaxed); }

bool cachedLookup(Heap const& heap, Type const* type, Word name, Word& value) noexcept {
    LookupEntry const& e = lookups[lookupSlot(type, name)];
    if (e.heap != &heap || e.type != type || e.name != name || e.collections != heap.collections() ||
        e.version != classVersion.load(std::memory_order_relaxed))
        return false;
    value = e.value;
    return true;
}

void rememberLookup(Heap const& heap, Type const* type, Word name, Word value) noexcept {
    LookupEntry& e = lookups[lookupSlot(type, name)];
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
