// The compiled-module cache and the interpreter's two callbacks over it.
#include "script/module_cache.h"

#include "script/interpreter_state.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vastrel::script {

namespace detail {

struct CacheEntry {
    std::string path;
    std::string source;
    std::vector<std::uint8_t> code;
};

}  // namespace detail

namespace {

using detail::CacheEntry;
using detail::InterpreterState;

struct Key {
    std::string path;
    std::uint64_t hash;

    // By path, byte-wise (a path before every longer one it begins), then
    // by hash.
    friend bool operator<(Key const& a, Key const& b) noexcept {
        if (int const c = a.path.compare(b.path); c != 0) return c < 0;
        return a.hash < b.hash;
    }
};

struct Cache {
    std::mutex mutex;
    std::map<Key, std::shared_ptr<CacheEntry>> entries;
    std::uint64_t bytes = 0;
    std::uint64_t hits = 0;
    std::uint64_t misses = 0;

    // Pinned while anyone besides the cache holds it: a live interpreter.
    // A count read as more than one may fall meanwhile, which only keeps
    // the entry a little longer; one cannot rise without the mutex.
    static bool pinned(std::shared_ptr<CacheEntry> const& entry) noexcept { return entry.use_count() > 1; }
    static std::uint64_t sizeOf(CacheEntry const& entry) noexcept { return entry.source.size() + entry.code.size(); }

    void dropUnpinned() noexcept {
        for (auto it = entries.begin(); it != entries.end();) {
            if (pinned(it->second)) {
                ++it;
                continue;
            }
            bytes -= sizeOf(*it->second);
            it = entries.erase(it);
        }
    }
};

Cache& cache() {
    static Cache instance;
    return instance;
}

}  // namespace

namespace detail {

std::uint64_t sourceHash(std::string_view source) noexcept {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (char const c : source) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 0x100000001b3u;
    }
    return hash ^ static_cast<std::uint64_t>(source.size());
}

std::uint8_t const* cachedCode(InterpreterState& state, std::string_view path, std::size_t& length) {
    std::size_t sourceLength = 0;
    char const* sourceBytes = moduleSource(state, path, sourceLength);
    if (sourceBytes == nullptr) return nullptr;
    std::string_view const source(sourceBytes, sourceLength);
    Key const key{std::string(path), sourceHash(source)};
    Cache& c = cache();
    std::lock_guard const lock(c.mutex);
    auto const it = c.entries.find(key);
    if (it == c.entries.end() || it->second->source != source) {
        ++c.misses;
        return nullptr;
    }
    state.pinned.push_back(it->second);
    ++c.hits;
    length = it->second->code.size();
    return it->second->code.data();
}

std::uint8_t const* storeCode(InterpreterState& state, std::string_view path, std::uint8_t const* bytes,
                              std::size_t length, std::size_t& storedLength) {
    std::size_t sourceLength = 0;
    char const* sourceBytes = moduleSource(state, path, sourceLength);
    if (sourceBytes == nullptr) return nullptr;
    std::string_view const source(sourceBytes, sourceLength);
    auto entry = std::make_shared<CacheEntry>(CacheEntry{std::string(path), std::string(source), {bytes, bytes + length}});
    std::uint64_t const size = Cache::sizeOf(*entry);
    Key key{entry->path, sourceHash(source)};
    // Room in the pinned list first, so that nothing below can fail once
    // the cache has changed.
    state.pinned.reserve(state.pinned.size() + 1);
    Cache& c = cache();
    std::lock_guard const lock(c.mutex);
    if (!c.entries.empty() && c.bytes + size > kModuleCacheBytes) c.dropUnpinned();
    if (auto const old = c.entries.find(key); old != c.entries.end()) {
        // An interpreter that pinned it keeps its own reference.
        c.bytes -= Cache::sizeOf(*old->second);
        c.entries.erase(old);
    }
    auto const [placed, inserted] = c.entries.emplace(std::move(key), entry);
    (void)inserted;
    c.bytes += size;
    state.pinned.push_back(placed->second);
    storedLength = entry->code.size();
    return entry->code.data();
}

}  // namespace detail

ModuleCacheStats moduleCacheStats() {
    Cache& c = cache();
    std::lock_guard const lock(c.mutex);
    return {c.entries.size(), c.bytes, c.hits, c.misses};
}

void clearModuleCache() {
    Cache& c = cache();
    std::lock_guard const lock(c.mutex);
    c.dropUnpinned();
}

}  // namespace vastrel::script
