/*
 * Derives the starting states of the three byte streams by folding the six header values, in
 * order, into a start value that differs for each stream.
 */
#include "classicfile/key_streams.h"

namespace vastrel::classicfile {

namespace {

// The 32-bit finaliser of MurmurHash3.
constexpr std::uint32_t mix32(std::uint32_t x) noexcept {
    x ^= x >> 16;
    x *= 0x85EBCA6BU;
    x ^= x >> 13;
    x *= 0xC2B2AE35U;
    x ^= x >> 16;
    return x;
}

constexpr std::uint32_t kStreamSpacing = 0x9E3779B9U;
constexpr std::uint32_t kNonZeroState = 0x6D2B79F5U;

std::uint32_t streamState(ClassicKeyHeader const& header, std::uint32_t stream) noexcept {
    std::uint32_t state = mix32(seedTable()[0] ^ (kStreamSpacing * (stream + 1)));
    for (std::int32_t value : header.values) state = mix32(state + static_cast<std::uint32_t>(value));
    // xorshift32 turns zero into zero, so a stream starting there would give the key 0 for ever.
    return state == 0 ? kNonZeroState : state;
}

}  // namespace

KeyStreams::KeyStreams(ClassicKeyHeader const& header) noexcept
    : numbers_(streamState(header, 0)), texts_(streamState(header, 1)), booleans_(streamState(header, 2)) {}

}  // namespace vastrel::classicfile
