#pragma once
// The classic files' 10-byte real, kept exactly as stored: bytes 0 to 7 the
// significand (little-endian, its top bit the explicit leading bit), bytes
// 8 and 9 the sign bit and the 15-bit biased exponent. Its normal range is
// the engine's Extended range, so the two convert bit for bit.

#include "game/numbers/extended.h"

#include <array>
#include <cstdint>

namespace vastrel::classicfile {

struct ClassicReal {
    std::array<std::uint8_t, 10> bytes{};

    // The value times ten, rounded half to even, held to the 64-bit limits;
    // zero for a zero significand, a denormal or the all-ones exponent.
    [[nodiscard]] std::int64_t toTenths() const noexcept;

    // The exact value; zero, denormals, infinities and NaNs give zero. An
    // unnormal (leading bit clear) is normalised first.
    [[nodiscard]] game::Extended toExtended() const noexcept;

    // The same value; zero gives ten zero bytes.
    [[nodiscard]] static ClassicReal fromExtended(game::Extended value) noexcept;

    // The real nearest to tenths / 10, ties to even; 0 gives zero.
    [[nodiscard]] static ClassicReal fromTenths(std::int64_t tenths) noexcept;

    friend bool operator==(ClassicReal const&, ClassicReal const&) = default;
};

}  // namespace vastrel::classicfile
