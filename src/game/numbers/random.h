#pragma once
// The game's one source of random numbers: xoshiro256** over four 64-bit
// words, seeded through SplitMix64. The words are part of the game state and
// of its digest, and every draw rule here is part of the game's behaviour:
// a turn processed twice from the same state gives the same result only if
// every subsystem draws through this type, in the order its rules state.

#include <cstdint>

namespace vastrel::game {

inline constexpr std::uint64_t kSplitMix64Increment = 0x9e3779b97f4a7c15ULL;

// The SplitMix64 finaliser.
[[nodiscard]] constexpr std::uint64_t splitMix64Mix(std::uint64_t z) noexcept {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// One SplitMix64 output: the state advances by the increment and the new
// state goes through the finaliser.
[[nodiscard]] constexpr std::uint64_t splitMix64Next(std::uint64_t& state) noexcept {
    state += kSplitMix64Increment;
    return splitMix64Mix(state);
}

struct RandomState {
    // A state that was never seeded.
    std::uint64_t s0 = 0xfbfd33b4b6e4d3f7ULL;
    std::uint64_t s1 = 0xe32b9bc4598b0c68ULL;
    std::uint64_t s2 = 0x272a85352b21bfcfULL;
    std::uint64_t s3 = 0xac591be38eacdfe9ULL;

    // The four words are the first four SplitMix64 outputs started at seed.
    [[nodiscard]] static RandomState fromSeed(std::uint64_t seed) noexcept;

    // One raw 64-bit output; the state steps on.
    std::uint64_t next() noexcept;

    // A whole number from 0 to n - 1, every one equally likely: outputs below
    // 2^64 mod n are drawn again. Below 2 there is only one answer, 0, and
    // nothing is drawn.
    std::uint64_t below(std::uint64_t n) noexcept;

    // A whole number from lo to hi inclusive, as lo + below(hi - lo + 1); lo
    // without a draw when lo is not below hi.
    std::int32_t uniform(std::int32_t lo, std::int32_t hi) noexcept;
    std::int64_t uniform(std::int64_t lo, std::int64_t hi) noexcept;

    // 0 to 99.
    std::int32_t percentRoll() noexcept { return static_cast<std::int32_t>(below(100)); }

    friend bool operator==(RandomState const&, RandomState const&) = default;
};

// The name under which the rules of combat, movement, events and the computer
// players know the same generator.
using Random = RandomState;

}  // namespace vastrel::game
