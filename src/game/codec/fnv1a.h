#pragma once
// The codec's names for the one FNV-1a 64 of the engine (core/fnv1a.h), and
// the steps its writers and readers fold each field in with.

#include "core/fnv1a.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Sanitizers do not see inside assembly, so their builds take the plain form.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VASTREL_FNV_NO_ASM
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VASTREL_FNV_NO_ASM
#endif
#if !defined(VASTREL_FNV_NO_ASM)
#define VASTREL_FNV_STEP_FROM_MEMORY
#endif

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

// One step over the byte at `at`. On x86-64 the byte is xored into the
// hash straight from memory: one instruction beside the multiplication
// instead of a load, a shift and an xor. The chain is as long either way,
// but the fewer instructions it holds in the processor's window, the more
// of the reading around it runs while the chain waits.
[[gnu::always_inline]] inline std::uint64_t fnv1a64Step(std::uint64_t hash, std::uint8_t const* at) noexcept {
#if defined(__x86_64__) && defined(VASTREL_FNV_STEP_FROM_MEMORY)
    asm("xorb %1, %b0" : "+r"(hash) : "m"(*at));
#else
    hash ^= *at;
#endif
    return hash * kFnv1a64Prime;
}

// The same over `size` bytes of input that was not just written (what a
// reader reads); a constant size unrolls.
[[gnu::always_inline]] inline std::uint64_t fnv1a64Read(std::uint64_t hash, std::uint8_t const* data,
                                                        std::size_t size) noexcept {
#pragma GCC unroll 8
    for (std::size_t i = 0; i < size; ++i) hash = fnv1a64Step(hash, data + i);
    return hash;
}

// The same over `size` bytes, eight to a load; a constant size unrolls. For
// bytes just written (what a writer hashes behind itself): a byte loaded
// from a store still on its way to the cache waits for it, so the writer
// loads whole words and takes their bytes apart in registers, which
// measured faster there.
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
