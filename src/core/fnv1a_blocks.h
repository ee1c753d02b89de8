#pragma once
// FNV-1a 64 over long inputs, worked out in blocks side by side instead of
// one multiplication after another. The value is exactly that of
// Fnv1a64::update from the same state: only the order of the work differs.
//
// Why it can be done: the low byte of the hash after a byte depends only on
// the low byte before it and the byte read, because a product's low bits
// depend only on its factors' low bits. Once that 8-bit chain is known, every
// step is "add a known small number, multiply by the prime", so the whole
// hash is the start times a power of the prime plus a sum of independent
// products. The 8-bit chain itself is two chained 4-bit chains, each a
// permutation of 16 states, which byte shuffles run for many blocks at once.

#include <cstddef>
#include <cstdint>
#include <span>

namespace vastrel::core {

// Inputs shorter than this go through the plain loop: the block form works
// in whole chunks of this many bytes, and any tail is hashed plainly.
inline constexpr std::size_t kFnv1a64BlockChunk = 8192;

// FNV-1a 64 resumed from `hash` over `size` bytes at `data`.
[[nodiscard]] std::uint64_t fnv1a64Blocks(std::uint64_t hash, std::uint8_t const* data, std::size_t size) noexcept;

[[nodiscard]] inline std::uint64_t fnv1a64Blocks(std::uint64_t hash, std::span<std::uint8_t const> bytes) noexcept {
    return fnv1a64Blocks(hash, bytes.data(), bytes.size());
}

// The ways the hash can be worked out: the plain loop; byte shuffles for
// the chains with the products summed by 16-bit multiply-adds over the
// powers' 16-bit limbs; the same with the products as 64-bit
// multiplications eight at a time; the first with 512-bit registers, twice
// the blocks side by side; that with each multiply-add and its sum one
// dot-product instruction.
enum class Fnv1a64BlockWay : std::uint8_t { Plain, Shuffles, ShufflesWideProducts, WideShuffles, WideShufflesDotProducts };

// The way fnv1a64Blocks takes for long inputs in this build on this
// processor, and whether it could take `way`.
[[nodiscard]] Fnv1a64BlockWay fnv1a64BlockWay() noexcept;
[[nodiscard]] bool fnv1a64BlockWayAvailable(Fnv1a64BlockWay way) noexcept;

// fnv1a64Blocks taking `way`, which must be available: for tests to check
// every way this processor has against the plain loop.
[[nodiscard]] std::uint64_t fnv1a64BlocksBy(Fnv1a64BlockWay way, std::uint64_t hash, std::uint8_t const* data,
                                            std::size_t size) noexcept;

}  // namespace vastrel::core
