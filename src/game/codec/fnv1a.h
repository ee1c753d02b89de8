#pragma once
// The codec's names for the one FNV-1a 64 of the engine (core/fnv1a.h), and
// the steps its writers and readers fold each field in with.

#include "core/fnv1a.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vastrel::game {

using core::fnv1a64;
using core::Fnv1a64;
using core::kFnv1a64OffsetBasis;
using core::kFnv1a64Prime;

// FNV-1a 64 resumed from `hash` over the little-endian bytes of `value`,
// lowest first. A field's few bytes are hashed without a loop, so that the
// chain of multiplications runs beside the rest of the encoding or decoding
// and the hash can stay in a register between fields.
template <class U>
[[gnu::always_inline]] inline std::uint64_t fnv1a64Value(std::uint64_t hash, U value) noexcept {
#pragma GCC unroll 8
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        hash = (hash ^ static_cast<std::uint8_t>(value >> (8 * i))) * kFnv1a64Prime;
    }
    return hash;
}

// The same over `size` bytes, eight to a load; a constant size unrolls.
[[gnu::always_inline]] inline std::uint64_t fnv1a64Bytes(std::uint64_t hash, std::uint8_t const* data,
                                                         std::size_t size) noexcept {
    std::size_t i = 0;
    for (; size - i >= sizeof(std::uint64_t); i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&word, data + i, sizeof word);
        } else {
            for (std::size_t b = 0; b < sizeof word; ++b) word |= std::uint64_t{data[i + b]} << (8 * b);
        }
        hash = fnv1a64Value(hash, word);
    }
#pragma GCC unroll 8
    for (; i < size; ++i) hash = fnv1a64Value(hash, data[i]);
    return hash;
}

}  // namespace vastrel::game
