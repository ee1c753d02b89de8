#pragma once
// FNV-1a 64: the checksum of container payloads, and the hash behind state
// digests and data-set identities. Numbers are fed as their little-endian
// bytes, so every computer gets the same value.

#include <cstddef>
#include <cstdint>
#include <span>

namespace vastrel::core {

inline constexpr std::uint64_t kFnv1a64OffsetBasis = 0xcbf29ce484222325ULL;
inline constexpr std::uint64_t kFnv1a64Prime = 0x100000001b3ULL;

class Fnv1a64 {
public:
    void update(std::uint8_t const* data, std::size_t size) noexcept {
        std::uint64_t hash = hash_;
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= data[i];
            hash *= kFnv1a64Prime;
        }
        hash_ = hash;
    }
    void update(std::span<std::uint8_t const> bytes) noexcept { update(bytes.data(), bytes.size()); }

    [[nodiscard]] std::uint64_t value() const noexcept { return hash_; }

private:
    std::uint64_t hash_ = kFnv1a64OffsetBasis;
};

[[nodiscard]] inline std::uint64_t fnv1a64(std::span<std::uint8_t const> bytes) noexcept {
    Fnv1a64 hash;
    hash.update(bytes);
    return hash.value();
}

}  // namespace vastrel::core
