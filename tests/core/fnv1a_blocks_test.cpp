#include "core/fnv1a_blocks.h"

#include "core/fnv1a.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace vastrel::core {
namespace {

// The one-byte-after-another definition, from any state.
std::uint64_t serial(std::uint64_t hash, std::uint8_t const* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * kFnv1a64Prime;
    return hash;
}

// Sparse: mostly zero with a few random bytes, so that some blocks flip the
// chains' bottom bits and others leave them be, in no pattern.
enum class Fill { Random, AllEqual, AllOnes, AllZero, Sparse };

std::vector<std::uint8_t> bytesOf(Fill fill, std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    std::uint8_t const same = static_cast<std::uint8_t>(random());
    for (std::uint8_t& byte : bytes) {
        switch (fill) {
            case Fill::Random: byte = static_cast<std::uint8_t>(random()); break;
            case Fill::AllEqual: byte = same; break;
            case Fill::AllOnes: byte = 0xff; break;
            case Fill::AllZero: byte = 0; break;
            case Fill::Sparse: byte = random() % 300 == 0 ? static_cast<std::uint8_t>(random()) : 0; break;
        }
    }
    return bytes;
}

// The offset basis, zero, all ones and seeded states.
std::vector<std::uint64_t> someStarts(std::uint32_t seed) {
    std::mt19937_64 random(seed);
    std::vector<std::uint64_t> starts{kFnv1a64OffsetBasis, 0, ~std::uint64_t{0}};
    for (int i = 0; i < 5; ++i) starts.push_back(random());
    return starts;
}

constexpr Fill kFills[] = {Fill::Random, Fill::AllEqual, Fill::AllOnes, Fill::AllZero, Fill::Sparse};

// Every way this processor has, so that a machine with the widest one still
// checks the narrower ones.
std::vector<Fnv1a64BlockWay> ways() {
    std::vector<Fnv1a64BlockWay> available;
    for (Fnv1a64BlockWay const way :
         {Fnv1a64BlockWay::Plain, Fnv1a64BlockWay::Shuffles, Fnv1a64BlockWay::ShufflesWideProducts,
          Fnv1a64BlockWay::WideShuffles, Fnv1a64BlockWay::WideShufflesDotProducts}) {
        if (fnv1a64BlockWayAvailable(way)) available.push_back(way);
    }
    return available;
}

TEST(Fnv1a64Blocks, TakesTheWidestWayAvailable) {
    EXPECT_TRUE(fnv1a64BlockWayAvailable(fnv1a64BlockWay()));
    EXPECT_EQ(ways().back(), fnv1a64BlockWay());
}

TEST(Fnv1a64Blocks, EqualsTheSerialHashAtEveryLengthNearWholeChunks) {
    // Lengths 0..300 past none, one and two whole chunks: the plain loop
    // alone, a chunk and its tail, and chunks side by side.
    std::uint32_t seed = 126;
    for (Fill const fill : kFills) {
        std::vector<std::uint8_t> const bytes = bytesOf(fill, 2 * kFnv1a64BlockChunk + 300, ++seed);
        for (std::uint64_t const start : someStarts(++seed)) {
            for (std::size_t chunks = 0; chunks <= 2; ++chunks) {
                for (std::size_t tail = 0; tail <= 300; ++tail) {
                    std::size_t const size = chunks * kFnv1a64BlockChunk + tail;
                    for (Fnv1a64BlockWay const way : ways()) {
                        ASSERT_EQ(fnv1a64BlocksBy(way, start, bytes.data(), size), serial(start, bytes.data(), size))
                            << "way " << static_cast<int>(way) << " fill " << static_cast<int>(fill) << " start "
                            << start << " size " << size;
                    }
                }
            }
        }
    }
}

TEST(Fnv1a64Blocks, EqualsTheSerialHashFromEveryLowByte) {
    // Only the low byte of the state steers the chains the block form
    // follows; every one of them starts a chunk here.
    std::mt19937_64 random(20261228);
    for (Fill const fill : kFills) {
        std::vector<std::uint8_t> const bytes = bytesOf(fill, 2 * kFnv1a64BlockChunk + 37, 7);
        for (unsigned low = 0; low < 256; ++low) {
            std::uint64_t const start = (random() & ~std::uint64_t{0xff}) | low;
            for (Fnv1a64BlockWay const way : ways()) {
                ASSERT_EQ(fnv1a64BlocksBy(way, start, bytes.data(), bytes.size()),
                          serial(start, bytes.data(), bytes.size()))
                    << "way " << static_cast<int>(way) << " fill " << static_cast<int>(fill) << " low byte " << low;
            }
        }
    }
}

TEST(Fnv1a64Blocks, SplitUpdatesEqualOneUpdateAtEverySplitPoint) {
    for (std::size_t const size : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{300},
                                   kFnv1a64BlockChunk + 1, 2 * kFnv1a64BlockChunk + 100}) {
        std::vector<std::uint8_t> const bytes = bytesOf(Fill::Random, size, static_cast<std::uint32_t>(size));
        std::uint64_t const whole = serial(kFnv1a64OffsetBasis, bytes.data(), size);
        for (std::size_t split = 0; split <= size; ++split) {
            std::uint64_t const first = fnv1a64Blocks(kFnv1a64OffsetBasis, bytes.data(), split);
            ASSERT_EQ(fnv1a64Blocks(first, bytes.data() + split, size - split), whole)
                << "size " << size << " split " << split;
        }
    }
}

TEST(Fnv1a64Blocks, EqualsTheEnginesHashOverLongSeededInputs) {
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        std::size_t const size = (std::size_t{1} << 20) + seed * 977;
        std::vector<std::uint8_t> const bytes = bytesOf(Fill::Random, size, seed);
        Fnv1a64 engine;
        engine.update(bytes);
        for (Fnv1a64BlockWay const way : ways()) {
            EXPECT_EQ(fnv1a64BlocksBy(way, kFnv1a64OffsetBasis, bytes.data(), bytes.size()), engine.value())
                << "way " << static_cast<int>(way) << " seed " << seed;
        }
    }
}

}  // namespace
}  // namespace vastrel::core
