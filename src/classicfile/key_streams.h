#pragma once
// The three keyed byte streams of a classic file body, set up from the key
// header and the seed table's entry 0: one keys the bytes of bytes, words
// and integers, one the length and bytes of texts, one gives the bit that
// keys each boolean. The writer and the reader step them alike, so a reader
// that reads a value of another kind than was written falls out of step.

#include "classicfile/key_header.h"

#include <cstdint>

namespace vastrel::classicfile {

class KeyStreams {
public:
    explicit KeyStreams(ClassicKeyHeader const& header) noexcept;

    std::uint8_t numberKey() noexcept { return static_cast<std::uint8_t>(step(numbers_) >> 24); }
    std::uint8_t textKey() noexcept { return static_cast<std::uint8_t>(step(texts_) >> 24); }
    std::uint8_t booleanBit() noexcept { return static_cast<std::uint8_t>(step(booleans_) >> 31); }

private:
    // xorshift32 (13, 17, 5); the state is never zero.
    static std::uint32_t step(std::uint32_t& state) noexcept {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    std::uint32_t numbers_;
    std::uint32_t texts_;
    std::uint32_t booleans_;
};

}  // namespace vastrel::classicfile
