/*
 * Turns a password into a key with Argon2id and remembers the result for the life of the process.
 * A call checks the work, hashes its inputs to a cache key and looks that up; only a miss runs
 * Argon2id, whose result is then stored. One mutex guards the cache, held for a lookup or a store
 * but not for the derivation.
 */
#include "net/stretch_password.h"

#include "core/format.h"
#include "net/argon2id.h"
#include "net/hasher.h"
#include "net/password_labels.h"
#include "net/secrets.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <new>

namespace vastrel::net {

namespace {

constexpr std::size_t kCacheCapacity = 64;

struct CacheEntry {
    Bytes32 cacheKey{};
    Bytes32 key{};
};

// A fixed array rather than a growing list, so that no reallocation leaves a
// copy of a key behind unwiped.
class KeyCache {
public:
    KeyCache(KeyCache const&) = delete;
    KeyCache& operator=(KeyCache const&) = delete;
    KeyCache() = default;
    ~KeyCache() { clear(); }

    bool find(Bytes32 const& cacheKey, Bytes32& key) {
        std::lock_guard const lock(mutex_);
        for (std::size_t i = 0; i < count_; ++i) {
            if (sameKey(entries_[i].cacheKey, cacheKey)) {
                key = entries_[i].key;
                return true;
            }
        }
        return false;
    }

    void add(Bytes32 const& cacheKey, Bytes32 const& key) {
        std::lock_guard const lock(mutex_);
        // A full cache is emptied whole: the 65th key wipes the 64 before it and takes slot 0. A
        // dropped key only costs another Argon2id run.
        if (count_ == entries_.size()) clearLocked();
        entries_[count_].cacheKey = cacheKey;
        entries_[count_].key = key;
        ++count_;
    }

    void clear() {
        std::lock_guard const lock(mutex_);
        clearLocked();
    }

private:
    void clearLocked() noexcept {
        for (CacheEntry& entry : entries_) {
            wipe(entry.cacheKey);
            wipe(entry.key);
        }
        count_ = 0;
    }

    std::mutex mutex_;
    std::array<CacheEntry, kCacheCapacity> entries_{};
    std::size_t count_ = 0;
};

// Built on first use, which the language makes thread-safe; its destructor wipes the keys at a
// normal exit.
KeyCache& keyCache() {
    static KeyCache cache;
    return cache;
}

ByteView bytesOf(std::string_view text) {
    return {reinterpret_cast<std::uint8_t const*>(text.data()), text.size()};
}

}  // namespace

Bytes32 stretchPassword(std::string_view label, std::string_view password, ByteView salt, PasswordWork const& work) {
    if (!PasswordWork::inBounds(work)) {
        throw PasswordWorkError(core::format("A password key cannot be made with {}.", describeWork(work)));
    }
    Bytes32 const saltDigest = Hasher(32).add(label).add(salt).finish32();
    // Work is part of the cache key, so the same password under other KiB or passes misses and
    // gets its own entry.
    Bytes32 cacheKey =
        Hasher(32).add(labels::kKeyCache).add(saltDigest).add(password).addU64(work.kib).addU64(work.passes).finish32();

    Bytes32 key{};
    if (keyCache().find(cacheKey, key)) {
        // The cache key is a quick hash over the password, so it is wiped like a secret on the
        // hit, failure and success paths.
        wipe(cacheKey);
        return key;
    }
    // The cache stays unlocked while Argon2id runs: other threads' lookups
    // must not wait seconds behind one derivation.
    try {
        argon2id(key, bytesOf(password), saltDigest, work.kib, work.passes);
    } catch (std::bad_alloc const&) {
        wipe(cacheKey);
        wipe(key);
        throw PasswordWorkError(core::format(
            "This computer does not have the memory a password key needs ({} of Argon2id). Close other programs "
            "and try again.",
            describeWork(work)));
    } catch (...) {
        wipe(cacheKey);
        wipe(key);
        throw;
    }
    // Two threads that missed together both store here. The duplicate entries hold the same key,
    // so whichever find meets first is right.
    keyCache().add(cacheKey, key);
    wipe(cacheKey);
    return key;
}

void clearPasswordKeyCache() { keyCache().clear(); }

}  // namespace vastrel::net
