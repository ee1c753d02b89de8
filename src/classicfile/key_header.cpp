/*
 * Holds the seed table and both makes and checks the six-value headers that pick from it. Maker
 * and check share the table and the two range constants, so a change to these moves both together,
 * and headers made with a replaced table entry no longer pass.
 */
#include "classicfile/key_header.h"

#include "game/numbers/random.h"

namespace vastrel::classicfile {

namespace {

// Also the table's last index, so it has to stay kSeedTableSize - 1.
constexpr std::int32_t kSelectCount = 10;
constexpr std::int32_t kMiddleRange = 10000;

// Our own values: odd, with both halves well mixed, and each at most
// 0x7FFFFFFF so that a header holds it as a positive 32-bit integer.
constexpr std::array<std::uint32_t, kSeedTableSize> kSeedTable{
    0x2C9E4F1BU, 0x5A3D7C61U, 0x13F08B2DU, 0x6E41A5C7U, 0x0B7D2E93U, 0x47C6F019U,
    0x3185D4AFU, 0x7A29B6E5U, 0x1D5E8C37U, 0x64B31F4DU, 0x28F7A0C9U,
};

}  // namespace

std::array<std::uint32_t, kSeedTableSize> const& seedTable() noexcept { return kSeedTable; }

ClassicKeyHeader makeKeyHeader(std::uint64_t seed) noexcept {
    // Each draw moves the random state on, so the select value must be drawn first and the middle
    // values in index order for a seed to keep its header.
    game::RandomState random = game::RandomState::fromSeed(seed);
    ClassicKeyHeader header;
    std::int32_t const select = static_cast<std::int32_t>(random.below(kSelectCount)) + 1;
    header.values[0] = select;
    for (std::size_t i = 1; i <= 4; ++i) header.values[i] = static_cast<std::int32_t>(random.below(kMiddleRange)) + 1;
    header.values[5] = static_cast<std::int32_t>(kSeedTable[static_cast<std::size_t>(select)]);
    return header;
}

bool isWellFormedKeyHeader(ClassicKeyHeader const& header) noexcept {
    std::int32_t const select = header.values[0];
    // This test has to come before the table lookup below, as it keeps the index within 1 to 10; a
    // negative select would become a huge std::size_t.
    if (select < 1 || select > kSelectCount) return false;
    for (std::size_t i = 1; i <= 4; ++i) {
        if (header.values[i] < 1 || header.values[i] > kMiddleRange) return false;
    }
    return header.values[5] == static_cast<std::int32_t>(kSeedTable[static_cast<std::size_t>(select)]);
}

}  // namespace vastrel::classicfile
