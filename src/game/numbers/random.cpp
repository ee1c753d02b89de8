#include "game/numbers/random.h"

namespace vastrel::game {
namespace {

constexpr std::uint64_t rotl(std::uint64_t x, int k) noexcept { return (x << k) | (x >> (64 - k)); }

}  // namespace

RandomState RandomState::fromSeed(std::uint64_t seed) noexcept {
    RandomState state;
    state.s0 = splitMix64Next(seed);
    state.s1 = splitMix64Next(seed);
    state.s2 = splitMix64Next(seed);
    state.s3 = splitMix64Next(seed);
    return state;
}

std::uint64_t RandomState::next() noexcept {
    std::uint64_t const result = rotl(s1 * 5, 7) * 9;
    std::uint64_t const t = s1 << 17;
    s2 ^= s0;
    s3 ^= s1;
    s1 ^= s2;
    s0 ^= s3;
    s2 ^= t;
    s3 = rotl(s3, 45);
    return result;
}

std::uint64_t RandomState::below(std::uint64_t n) noexcept {
    if (n < 2) {
        return 0;
    }
    std::uint64_t value = next();
    // 2^64 mod n, computed as (2^64 - n) mod n in 64 bits. It is below n,
    // so only an output below n can fall under it: the division is almost
    // never needed.
    if (value < n) {
        std::uint64_t const threshold = (0 - n) % n;
        while (value < threshold) {
            value = next();
        }
    }
    return value % n;
}

std::int32_t RandomState::uniform(std::int32_t lo, std::int32_t hi) noexcept {
    if (lo >= hi) {
        return lo;
    }
    std::uint64_t const span = static_cast<std::uint64_t>(std::int64_t{hi} - std::int64_t{lo}) + 1;
    return static_cast<std::int32_t>(std::int64_t{lo} + static_cast<std::int64_t>(below(span)));
}

std::int64_t RandomState::uniform(std::int64_t lo, std::int64_t hi) noexcept {
    if (lo >= hi) {
        return lo;
    }
    // hi - lo + 1 in the modular arithmetic of 64 bits: it is 0 only for the
    // whole 64-bit range, where every raw output is already uniform.
    std::uint64_t const span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    std::uint64_t const offset = span == 0 ? next() : below(span);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + offset);
}

}  // namespace vastrel::game
