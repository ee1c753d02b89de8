#pragma once
// The process-wide cache of compiled modules: a module text compiled once is
// loaded from the cache by the same interpreter later and by every later
// interpreter of the process, as long as its text is unchanged. Entries are
// keyed by path and a hash of the source, checked byte for byte, and pinned
// by every interpreter that used them; only unpinned entries are ever
// dropped. A mutex guards the cache; statistics may be read from any thread.

#include <cstdint>

namespace vastrel::script {

struct ModuleCacheStats {
    std::uint64_t entries = 0;
    std::uint64_t bytes = 0;  // sources and compiled code held
    std::uint64_t hits = 0;
    std::uint64_t misses = 0;
};

// The cache holds up to this many bytes before a store drops the entries no
// live interpreter has pinned; pinned entries may carry it beyond.
inline constexpr std::uint64_t kModuleCacheBytes = std::uint64_t{64} << 20;

[[nodiscard]] ModuleCacheStats moduleCacheStats();
// Drops every entry that no live interpreter has pinned. Hits and misses
// are never reset.
void clearModuleCache();

}  // namespace vastrel::script
