#include "core/fnv1a_blocks.h"

#include "core/fnv1a.h"

#include <array>

// Sanitizer builds and other processors keep the plain loop.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define VASTREL_FNV_BLOCKS_PLAIN
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VASTREL_FNV_BLOCKS_PLAIN
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(VASTREL_FNV_BLOCKS_PLAIN)
#define VASTREL_FNV_BLOCKS_AVX2
#include <immintrin.h>
#endif

namespace vastrel::core {

namespace {

std::uint64_t plain(std::uint64_t hash, std::uint8_t const* data, std::size_t size) noexcept {
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= kFnv1a64Prime;
    }
    return hash;
}

#if defined(VASTREL_FNV_BLOCKS_AVX2)

// A chunk is kLanes blocks of kBlock bytes, one block to each byte lane of a
// 256-bit register.
constexpr std::size_t kLanes = 32;
constexpr std::size_t kBlock = 256;
static_assert(kLanes * kBlock == kFnv1a64BlockChunk);

constexpr std::uint64_t primePower(std::size_t exponent) {
    std::uint64_t power = 1;
    for (std::size_t i = 0; i < exponent; ++i) power *= kFnv1a64Prime;
    return power;
}

// The differences of a step are widened to 16 bits by in-lane unpacks, so
// column p of a row holds block kColumnBlock[p]: blocks 0..7, 16..23, 8..15,
// 24..31.
constexpr std::size_t columnBlock(std::size_t column) {
    std::size_t const eighth = column / 8;
    std::size_t const order[4] = {0, 2, 1, 3};
    return 8 * order[eighth] + column % 8;
}

// The byte at `k` of the block in column `p` adds its difference times
// P^(chunk - block * Block - k) = ofColumn[p] * inBlock[k].
template <std::size_t Lanes, std::size_t Block>
struct Powers {
    std::array<std::uint64_t, Block> inBlock{};
    std::array<std::uint64_t, Lanes> ofColumn{};
    std::uint64_t chunk = 0;
};

template <std::size_t Lanes, std::size_t Block, class ColumnBlock>
constexpr Powers<Lanes, Block> makePowers(ColumnBlock columnBlockOf) {
    Powers<Lanes, Block> powers;
    for (std::size_t k = 0; k < Block; ++k) powers.inBlock[k] = primePower(Block - k);
    std::uint64_t const ofBlock = primePower(Block);
    std::array<std::uint64_t, Lanes> afterBlock{};  // P^(Block * (Lanes - 1 - j))
    std::uint64_t power = 1;
    for (std::size_t j = Lanes; j-- > 0;) {
        afterBlock[j] = power;
        power *= ofBlock;
    }
    for (std::size_t p = 0; p < Lanes; ++p) powers.ofColumn[p] = afterBlock[columnBlockOf(p)];
    powers.chunk = power;
    return powers;
}

constexpr Powers<kLanes, kBlock> kPowers = makePowers<kLanes, kBlock>(columnBlock);

// The 512-bit way: 64 blocks of 128 bytes, one to each byte lane. Widened in
// lane, the first 32 columns of a row hold blocks 16 L + 0..7 of each
// 128-bit lane L, the last 32 blocks 16 L + 8..15.
constexpr std::size_t kWideLanes = 64;
constexpr std::size_t kWideBlock = 128;
static_assert(kWideLanes * kWideBlock == kFnv1a64BlockChunk);

constexpr std::size_t wideColumnBlock(std::size_t column) {
    std::size_t const half = column / 32;
    std::size_t const inHalf = column % 32;
    return 16 * (inHalf / 8) + 8 * half + inHalf % 8;
}

constexpr Powers<kWideLanes, kWideBlock> kWidePowers = makePowers<kWideLanes, kWideBlock>(wideColumnBlock);
static_assert(kWidePowers.chunk == kPowers.chunk);

// With x the low byte of the hash xor the byte read, the next low byte is
// x * 0xb3 mod 256. Its low nibble is 3 * (x's low nibble) mod 16; its high
// nibble is 3 * (x's high nibble) plus kCarry[x's low nibble], mod 16.
constexpr std::uint8_t kPrimeLowByte = kFnv1a64Prime & 0xffU;
static_assert(kPrimeLowByte == 0xb3);

constexpr std::array<std::uint8_t, 16> makeTimesThree() {
    std::array<std::uint8_t, 16> table{};
    for (unsigned n = 0; n < 16; ++n) table[n] = static_cast<std::uint8_t>((n * kPrimeLowByte) & 15U);
    return table;
}
constexpr std::array<std::uint8_t, 16> makeCarry() {
    std::array<std::uint8_t, 16> table{};
    for (unsigned n = 0; n < 16; ++n) table[n] = static_cast<std::uint8_t>(((n * kPrimeLowByte) >> 4) & 15U);
    return table;
}
constexpr std::array<std::uint8_t, 16> kTimesThree = makeTimesThree();
constexpr std::array<std::uint8_t, 16> kCarry = makeCarry();

// Both nibble steps map a state and that state with its top bit flipped to
// results that differ only in the top bit. The bottom bit of a chain is the
// bottom bit of its start flipped by every odd step (the multiplier is odd),
// so each block's is known before its chain is run. The four starts with
// that bottom bit and the second and third bits 0..3 tell where all sixteen
// end.
constexpr int kCandidates = 4;

[[gnu::target("avx2")]] inline __m256i table16(std::array<std::uint8_t, 16> const& table) {
    __m128i const half = _mm_loadu_si128(reinterpret_cast<__m128i const*>(table.data()));
    return _mm256_broadcastsi128_si256(half);
}

// Transposes 16 by 16 bytes in each 128-bit half: afterwards rows[k] holds
// byte k of what rows 0..15 held. Each round turns the (row, column) index
// bits one place to the left; four rounds swap them.
[[gnu::target("avx2")]] inline void transpose16(__m256i* rows) {
    #pragma GCC unroll 16
    for (int round = 0; round < 4; ++round) {
        __m256i next[16];
        #pragma GCC unroll 16
        for (int i = 0; i < 8; ++i) {
            next[2 * i] = _mm256_unpacklo_epi8(rows[i], rows[i + 8]);
            next[2 * i + 1] = _mm256_unpackhi_epi8(rows[i], rows[i + 8]);
        }
        #pragma GCC unroll 16
        for (int i = 0; i < 16; ++i) rows[i] = next[i];
    }
}

// Follows one nibble chain through every block of a chunk from `start`:
// fills starts[j] with where block j begins and answers where the chunk
// ends. words[j] holds where block j ends from each of the eight starts
// with the block's bottom bit, the end from start s in the nibble at
// 4 (s >> 1), so that the chain's step is a shift and a mask rather than a
// load whose address waits for the step before.
template <std::size_t Lanes>
inline unsigned followBlocks(unsigned start, std::uint32_t const (&words)[Lanes],
                             std::uint8_t (&starts)[Lanes]) noexcept {
    unsigned state = start;
    #pragma GCC unroll 8
    for (std::size_t j = 0; j < Lanes; ++j) {
        starts[j] = static_cast<std::uint8_t>(state);
        state = (words[j] >> ((state & 14U) << 1)) & 15U;
    }
    return state;
}

// The ends of a block from its four starts (bits 1 and 2 of the start),
// nibbles, as the word followBlocks takes: the same four again above them
// for the starts with the top bit set, which end with the top bit flipped.
constexpr std::uint32_t kTopBitFlipped = 0x8888U;

// Asks for chunk `c` + 1 of `chunks` at `data` to be brought into the
// second-level cache while chunk `c` is worked out. A chunk is read 16 bytes
// of each of its blocks at a time across all of it, a pattern that leaves a
// payload coming from memory waiting on its first touches otherwise.
inline void prefetchNextChunk(std::uint8_t const* data, std::size_t c, std::size_t chunks) noexcept {
    if (c + 1 >= chunks) return;
    std::uint8_t const* const next = data + (c + 1) * kFnv1a64BlockChunk;
    #pragma GCC unroll 128
    for (std::size_t line = 0; line < kFnv1a64BlockChunk; line += 64) __builtin_prefetch(next + line, 0, 2);
}

// Bit j of `flips` tells whether block j flips a chain's bottom bit; the
// answer holds, in lane j, the bottom bit block j starts with.
[[gnu::target("avx2")]] inline __m256i bottomBits(unsigned start, std::uint32_t flips) noexcept {
    std::uint32_t before = flips;
    before ^= before << 1;
    before ^= before << 2;
    before ^= before << 4;
    before ^= before << 8;
    before ^= before << 16;
    std::uint32_t const bits = (before << 1) ^ (0U - (start & 1U));
    __m256i const spread = _mm256_shuffle_epi8(
        _mm256_set1_epi32(static_cast<int>(bits)),
        _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3));
    __m256i const bit = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ULL));
    return _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_and_si256(spread, bit), bit), _mm256_set1_epi8(1));
}

// The four starts of every block: its bottom bit with 0, 2, 4 and 6.
[[gnu::target("avx2")]] inline void candidateStarts(__m256i bottom, __m256i (&chains)[kCandidates]) noexcept {
    #pragma GCC unroll 4
    for (int s = 0; s < kCandidates; ++s) chains[s] = _mm256_or_si256(bottom, _mm256_set1_epi8(static_cast<char>(2 * s)));
}

[[gnu::target("avx2")]] inline void storeEndWords(__m256i const (&ends)[kCandidates],
                                                  std::uint32_t (&words)[kLanes]) noexcept {
    // Ends below 16 shift into the high nibble of their own byte only.
    alignas(32) std::uint8_t pairs[2][kLanes];
    _mm256_store_si256(reinterpret_cast<__m256i*>(pairs[0]), _mm256_or_si256(ends[0], _mm256_slli_epi16(ends[1], 4)));
    _mm256_store_si256(reinterpret_cast<__m256i*>(pairs[1]), _mm256_or_si256(ends[2], _mm256_slli_epi16(ends[3], 4)));
    #pragma GCC unroll 4
    for (std::size_t g = 0; g < kLanes / 8; ++g) {
        __m256i const first = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(pairs[0] + 8 * g)));
        __m256i const second =
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<__m128i const*>(pairs[1] + 8 * g)));
        __m256i const low = _mm256_or_si256(first, _mm256_slli_epi32(second, 8));
        __m256i const word = _mm256_or_si256(
            low, _mm256_slli_epi32(_mm256_xor_si256(low, _mm256_set1_epi32(static_cast<int>(kTopBitFlipped))), 16));
        _mm256_store_si256(reinterpret_cast<__m256i*>(words + 8 * g), word);
    }
}

using Differences = std::int16_t[kBlock][kLanes];

// The power of each byte of a block split into four signed 16-bit limbs,
// P = sum of limb[i] * 2^(16 i) mod 2^64, two neighbouring bytes' limbs to a
// 32-bit word: pairs[i][q] holds limb i of bytes 2q (low half) and 2q + 1.
// A block's sum of difference times limb is then exact in 32 bits: at most
// 256 * 255 * 2^15 < 2^31.
template <std::size_t Block>
struct Limbs {
    std::array<std::array<std::uint32_t, Block / 2>, 4> pairs{};
};

constexpr std::array<std::int16_t, 4> limbsOf(std::uint64_t power) {
    std::array<std::int16_t, 4> limbs{};
    for (std::size_t i = 0; i < 4; ++i) {
        auto const low = static_cast<std::int32_t>(power & 0xffffU);
        std::int32_t const limb = low >= 0x8000 ? low - 0x10000 : low;
        limbs[i] = static_cast<std::int16_t>(limb);
        power = (power - static_cast<std::uint64_t>(static_cast<std::int64_t>(limb))) >> 16;
    }
    return limbs;
}

constexpr std::uint64_t joinLimbs(std::array<std::int16_t, 4> const& limbs) {
    std::uint64_t power = 0;
    for (std::size_t i = 0; i < 4; ++i) power += static_cast<std::uint64_t>(static_cast<std::int64_t>(limbs[i])) << (16 * i);
    return power;
}

template <std::size_t Block>
constexpr Limbs<Block> makeLimbs(std::array<std::uint64_t, Block> const& inBlock) {
    Limbs<Block> made;
    for (std::size_t k = 0; k < Block; ++k) {
        std::array<std::int16_t, 4> const limbs = limbsOf(inBlock[k]);
        for (std::size_t i = 0; i < 4; ++i) {
            auto const half = static_cast<std::uint32_t>(static_cast<std::uint16_t>(limbs[i]));
            made.pairs[i][k / 2] |= k % 2 == 0 ? half : half << 16;
        }
    }
    return made;
}

template <std::size_t Block>
constexpr bool limbsJoinToPowers(std::array<std::uint64_t, Block> const& inBlock) {
    for (std::uint64_t const power : inBlock) {
        if (joinLimbs(limbsOf(power)) != power) return false;
    }
    return true;
}
static_assert(limbsJoinToPowers(kPowers.inBlock));
static_assert(limbsJoinToPowers(kWidePowers.inBlock));

constexpr Limbs<kBlock> kLimbs = makeLimbs(kPowers.inBlock);
constexpr Limbs<kWideBlock> kWideLimbs = makeLimbs(kWidePowers.inBlock);

// The products of 64-bit lanes, kept to their low 64 bits.
[[gnu::target("avx2")]] inline __m256i multiplyLanes(__m256i a, __m256i b) noexcept {
    __m256i const low = _mm256_mul_epu32(a, b);
    __m256i const cross =
        _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(a, 32), b), _mm256_mul_epu32(a, _mm256_srli_epi64(b, 32)));
    return _mm256_add_epi64(low, _mm256_slli_epi64(cross, 32));
}

// [half][g][t]: the power of the column whose limb sums lane t of group g
// holds in sumPairs, 16 half + 8 (t / 4) + 4 g + t % 4 (the unpacks' order).
struct JoinPowers {
    std::array<std::array<std::array<std::uint64_t, 8>, 2>, 2> ofLane{};
};

constexpr JoinPowers makeJoinPowers() {
    JoinPowers made;
    for (std::size_t half = 0; half < 2; ++half) {
        for (std::size_t g = 0; g < 2; ++g) {
            for (std::size_t t = 0; t < 8; ++t) {
                made.ofLane[half][g][t] = kPowers.ofColumn[16 * half + 8 * (t / 4) + 4 * g + t % 4];
            }
        }
    }
    return made;
}

constexpr JoinPowers kJoinPowers = makeJoinPowers();

// What a half's limb sums add to the hash: the limbs joined, sign-extended
// (the sums are signed, and their join wraps as the hash does), each
// column's block times its column's power, in 64-bit lanes.
[[gnu::target("avx2")]] inline std::uint64_t joinSums(std::size_t half, __m256i const (&sums)[2][4]) noexcept {
    __m256i total = _mm256_setzero_si256();
    #pragma GCC unroll 2
    for (std::size_t g = 0; g < 2; ++g) {
        __m256i first = _mm256_setzero_si256();   // lanes 0..3
        __m256i second = _mm256_setzero_si256();  // lanes 4..7
        #pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) {
            __m256i const low = _mm256_cvtepi32_epi64(_mm256_castsi256_si128(sums[g][i]));
            __m256i const high = _mm256_cvtepi32_epi64(_mm256_extracti128_si256(sums[g][i], 1));
            first = _mm256_add_epi64(first, _mm256_slli_epi64(low, 16 * i));
            second = _mm256_add_epi64(second, _mm256_slli_epi64(high, 16 * i));
        }
        __m256i const firstPowers =
            _mm256_loadu_si256(reinterpret_cast<__m256i const*>(&kJoinPowers.ofLane[half][g][0]));
        __m256i const secondPowers =
            _mm256_loadu_si256(reinterpret_cast<__m256i const*>(&kJoinPowers.ofLane[half][g][4]));
        total = _mm256_add_epi64(total, multiplyLanes(first, firstPowers));
        total = _mm256_add_epi64(total, multiplyLanes(second, secondPowers));
    }
    alignas(32) std::uint64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), total);
    return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

// The hash after a chunk from `hash` before it: hash * P^chunk plus every
// byte's difference times its power of the prime, the products summed
// limb by limb with 16-bit multiply-adds over two bytes at a time.
[[gnu::target("avx2")]] std::uint64_t sumPairs(std::uint64_t hash, Differences const& differences) noexcept {
    std::uint64_t total = hash * kPowers.chunk;
    for (std::size_t half = 0; half < 2; ++half) {
        // sums[g][i]: limb i's sums; g = 0 holds columns 0..3 and 8..11 of
        // this half, g = 1 columns 4..7 and 12..15 (the unpacks' order).
        __m256i sums[2][4];
        #pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) sums[0][i] = sums[1][i] = _mm256_setzero_si256();
        #pragma GCC unroll 2
        for (std::size_t q = 0; q < kBlock / 2; ++q) {
            __m256i const even = _mm256_load_si256(reinterpret_cast<__m256i const*>(&differences[2 * q][16 * half]));
            __m256i const odd = _mm256_load_si256(reinterpret_cast<__m256i const*>(&differences[2 * q + 1][16 * half]));
            __m256i const pairs[2] = {_mm256_unpacklo_epi16(even, odd), _mm256_unpackhi_epi16(even, odd)};
            #pragma GCC unroll 4
            for (int i = 0; i < 4; ++i) {
                __m256i const limbs = _mm256_set1_epi32(static_cast<int>(kLimbs.pairs[i][q]));
                #pragma GCC unroll 2
                for (int g = 0; g < 2; ++g) sums[g][i] = _mm256_add_epi32(sums[g][i], _mm256_madd_epi16(pairs[g], limbs));
            }
        }
        total += joinSums(half, sums);
    }
    return total;
}

// The same with 64-bit multiplications eight at a time, one block to a lane.
[[gnu::target("avx512f,avx512dq,avx512vl")]] std::uint64_t sumWide(std::uint64_t hash,
                                                                   Differences const& differences) noexcept {
    __m512i sums[kLanes / 8];
#pragma GCC unroll 4
    for (std::size_t g = 0; g < kLanes / 8; ++g) sums[g] = _mm512_setzero_si512();
    for (std::size_t k = 0; k < kBlock; ++k) {
        __m512i const power = _mm512_set1_epi64(static_cast<long long>(kPowers.inBlock[k]));
#pragma GCC unroll 4
        for (std::size_t g = 0; g < kLanes / 8; ++g) {
            __m128i const eight = _mm_load_si128(reinterpret_cast<__m128i const*>(&differences[k][8 * g]));
            sums[g] = _mm512_add_epi64(sums[g], _mm512_mullo_epi64(_mm512_maskz_cvtepi16_epi64(0xff, eight), power));
        }
    }
    __m512i total = _mm512_setzero_si512();
#pragma GCC unroll 4
    for (std::size_t g = 0; g < kLanes / 8; ++g) {
        __m512i const powers = _mm512_loadu_si512(&kPowers.ofColumn[8 * g]);
        total = _mm512_add_epi64(total, _mm512_mullo_epi64(sums[g], powers));
    }
    alignas(64) std::uint64_t lanes[8];
    _mm512_store_si512(lanes, total);
    std::uint64_t sum = hash * kPowers.chunk;
    for (std::uint64_t const lane : lanes) sum += lane;
    return sum;
}

[[gnu::target("avx2")]] std::uint64_t chunksAvx2(std::uint64_t hash, std::uint8_t const* data, std::size_t chunks,
                                                  bool wide) noexcept {
    alignas(32) __m256i bytes[kBlock];  // bytes[k], lane j: byte k of block j
    alignas(32) __m256i lowX[kBlock];   // the low nibble of (low byte xor byte read)
    alignas(32) __m256i carryIn[kBlock];  // what the low nibble's step carries into the high one
    alignas(32) std::uint32_t endWords[kLanes];
    alignas(32) std::uint8_t starts[kLanes];
    alignas(64) Differences differences;

    __m256i const timesThree = table16(kTimesThree);
    __m256i const carry = table16(kCarry);
    __m256i const nibble = _mm256_set1_epi8(15);

    for (std::size_t c = 0; c < chunks; ++c) {
        prefetchNextChunk(data, c, chunks);
        std::uint8_t const* const chunk = data + c * kFnv1a64BlockChunk;
        unsigned const lowByte = static_cast<unsigned>(hash & 0xffU);

        // The blocks read into byte lanes, their bytes' xor gathered on the
        // way: its bit 0 says which blocks flip the low chain's bottom bit,
        // its bit 4 which flip the high chain's through their bytes.
        __m256i folded = _mm256_setzero_si256();
        for (std::size_t tile = 0; tile < kBlock / 16; ++tile) {
            __m256i rows[16];
            #pragma GCC unroll 16
            for (std::size_t j = 0; j < 16; ++j) {
                __m128i const first = _mm_loadu_si128(reinterpret_cast<__m128i const*>(chunk + j * kBlock + 16 * tile));
                __m128i const second =
                    _mm_loadu_si128(reinterpret_cast<__m128i const*>(chunk + (j + 16) * kBlock + 16 * tile));
                rows[j] = _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
            }
            transpose16(rows);
            #pragma GCC unroll 16
            for (std::size_t i = 0; i < 16; ++i) {
                bytes[16 * tile + i] = rows[i];
                folded = _mm256_xor_si256(folded, rows[i]);
            }
        }
        auto const lowFlips = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(folded, 7)));
        auto const highFlipsByBytes = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(folded, 3)));

        // The low nibble chain of every block from its four starts.
        __m256i low[kCandidates];
        candidateStarts(bottomBits(lowByte, lowFlips), low);
        #pragma GCC unroll 4
        for (std::size_t k = 0; k < kBlock; ++k) {
            __m256i const v = _mm256_and_si256(bytes[k], nibble);
            #pragma GCC unroll 4
            for (int s = 0; s < kCandidates; ++s) {
                low[s] = _mm256_shuffle_epi8(timesThree, _mm256_xor_si256(low[s], v));
            }
        }
        storeEndWords(low, endWords);
        followBlocks(lowByte & 15U, endWords, starts);

        // The low nibble chain itself; the carries it adds to the high
        // nibble flip the high chain's bottom bit too.
        __m256i n = _mm256_load_si256(reinterpret_cast<__m256i const*>(starts));
        __m256i carries = _mm256_setzero_si256();
        #pragma GCC unroll 4
        for (std::size_t k = 0; k < kBlock; ++k) {
            __m256i const x = _mm256_xor_si256(n, _mm256_and_si256(bytes[k], nibble));
            lowX[k] = x;
            n = _mm256_shuffle_epi8(timesThree, x);
            __m256i const g = _mm256_shuffle_epi8(carry, x);
            carryIn[k] = g;
            carries = _mm256_xor_si256(carries, g);
        }
        std::uint32_t const highFlips =
            highFlipsByBytes ^ static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_slli_epi16(carries, 7)));

        // The high nibble chain of every block from its four starts.
        __m256i high[kCandidates];
        candidateStarts(bottomBits(lowByte >> 4, highFlips), high);
        #pragma GCC unroll 4
        for (std::size_t k = 0; k < kBlock; ++k) {
            __m256i const h = _mm256_and_si256(_mm256_srli_epi16(bytes[k], 4), nibble);
            __m256i const g = carryIn[k];
            // The sums may carry into bit 4, which the shuffles ignore.
            #pragma GCC unroll 4
            for (int s = 0; s < kCandidates; ++s) {
                high[s] = _mm256_add_epi8(_mm256_shuffle_epi8(timesThree, _mm256_xor_si256(high[s], h)), g);
            }
        }
        #pragma GCC unroll 4
        for (int s = 0; s < kCandidates; ++s) high[s] = _mm256_and_si256(high[s], nibble);
        storeEndWords(high, endWords);
        followBlocks(lowByte >> 4, endWords, starts);

        // The high nibble chain itself, and each byte's difference
        // (low byte xor byte read) - low byte, widened in lane.
        __m256i const zero = _mm256_setzero_si256();
        __m256i m = _mm256_load_si256(reinterpret_cast<__m256i const*>(starts));
        #pragma GCC unroll 4
        for (std::size_t k = 0; k < kBlock; ++k) {
            __m256i const b = bytes[k];
            __m256i const xLow = lowX[k];
            __m256i const h = _mm256_and_si256(_mm256_srli_epi16(b, 4), nibble);
            __m256i const g = carryIn[k];
            __m256i const y = _mm256_xor_si256(m, h);
            __m256i const x = _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(y, nibble), 4), xLow);
            __m256i const l = _mm256_xor_si256(x, b);
            __m256i const first = _mm256_sub_epi16(_mm256_unpacklo_epi8(x, zero), _mm256_unpacklo_epi8(l, zero));
            __m256i const second = _mm256_sub_epi16(_mm256_unpackhi_epi8(x, zero), _mm256_unpackhi_epi8(l, zero));
            _mm256_store_si256(reinterpret_cast<__m256i*>(&differences[k][0]), first);
            _mm256_store_si256(reinterpret_cast<__m256i*>(&differences[k][16]), second);
            m = _mm256_add_epi8(_mm256_shuffle_epi8(timesThree, y), g);
        }

        hash = wide ? sumWide(hash, differences) : sumPairs(hash, differences);
    }
    return hash;
}

// The 512-bit way, block for block the narrow one with twice the lanes.
#define VASTREL_WIDE [[gnu::target("avx512f,avx512bw")]]

VASTREL_WIDE inline __m512i wideTable16(std::array<std::uint8_t, 16> const& table) {
    // The masked form: the plain one starts from an undefined register,
    // which -Wuninitialized reports.
    return _mm512_maskz_broadcast_i32x4(0xffff, _mm_loadu_si128(reinterpret_cast<__m128i const*>(table.data())));
}

VASTREL_WIDE inline void wideTranspose16(__m512i* rows) {
    #pragma GCC unroll 16
    for (int round = 0; round < 4; ++round) {
        __m512i next[16];
        #pragma GCC unroll 16
        for (int i = 0; i < 8; ++i) {
            next[2 * i] = _mm512_unpacklo_epi8(rows[i], rows[i + 8]);
            next[2 * i + 1] = _mm512_unpackhi_epi8(rows[i], rows[i + 8]);
        }
        #pragma GCC unroll 16
        for (int i = 0; i < 16; ++i) rows[i] = next[i];
    }
}

// Bit j of `flips` tells whether block j flips a chain's bottom bit; the
// answer holds, in lane j, the bottom bit block j starts with.
VASTREL_WIDE inline __m512i wideBottomBits(unsigned start, std::uint64_t flips) noexcept {
    std::uint64_t before = flips;
    before ^= before << 1;
    before ^= before << 2;
    before ^= before << 4;
    before ^= before << 8;
    before ^= before << 16;
    before ^= before << 32;
    std::uint64_t const bits = (before << 1) ^ (std::uint64_t{0} - (start & 1U));
    return _mm512_maskz_mov_epi8(bits, _mm512_set1_epi8(1));
}

VASTREL_WIDE inline void wideCandidateStarts(__m512i bottom, __m512i (&chains)[kCandidates]) noexcept {
    #pragma GCC unroll 4
    for (int s = 0; s < kCandidates; ++s) chains[s] = _mm512_or_si512(bottom, _mm512_set1_epi8(static_cast<char>(2 * s)));
}

VASTREL_WIDE inline void wideStoreEndWords(__m512i const (&ends)[kCandidates],
                                           std::uint32_t (&words)[kWideLanes]) noexcept {
    alignas(64) std::uint8_t pairs[2][kWideLanes];
    _mm512_store_si512(pairs[0], _mm512_or_si512(ends[0], _mm512_slli_epi16(ends[1], 4)));
    _mm512_store_si512(pairs[1], _mm512_or_si512(ends[2], _mm512_slli_epi16(ends[3], 4)));
    #pragma GCC unroll 4
    for (std::size_t g = 0; g < kWideLanes / 16; ++g) {
        __m512i const first = _mm512_cvtepu8_epi32(_mm_load_si128(reinterpret_cast<__m128i const*>(pairs[0] + 16 * g)));
        __m512i const second =
            _mm512_cvtepu8_epi32(_mm_load_si128(reinterpret_cast<__m128i const*>(pairs[1] + 16 * g)));
        __m512i const low = _mm512_or_si512(first, _mm512_slli_epi32(second, 8));
        __m512i const word = _mm512_or_si512(
            low, _mm512_slli_epi32(_mm512_xor_si512(low, _mm512_set1_epi32(static_cast<int>(kTopBitFlipped))), 16));
        _mm512_store_si512(words + 16 * g, word);
    }
}

using WideDifferences = std::int16_t[kWideBlock][kWideLanes];

// sums[g][i] hold limb i's sums of a half's columns; 32-bit lane t of group
// g holds column 32 half + 8 (t / 4) + 4 g + t % 4, the order of the
// in-lane unpacks. Answers what they add to the hash, worked out in 64-bit
// lanes: the limbs joined, each column's block times its column's power.
struct WideJoinPowers {
    // [half][g][parity][u]: the power of the column in lane 2 u + parity of
    // group g.
    std::array<std::array<std::array<std::array<std::uint64_t, 8>, 2>, 2>, 2> ofLane{};
};

constexpr WideJoinPowers makeWideJoinPowers() {
    WideJoinPowers made;
    for (std::size_t half = 0; half < 2; ++half) {
        for (std::size_t g = 0; g < 2; ++g) {
            for (std::size_t t = 0; t < 16; ++t) {
                made.ofLane[half][g][t % 2][t / 2] = kWidePowers.ofColumn[32 * half + 8 * (t / 4) + 4 * g + t % 4];
            }
        }
    }
    return made;
}

constexpr WideJoinPowers kWideJoinPowers = makeWideJoinPowers();

// The masked forms throughout: the plain ones start from an undefined
// register, which -Wuninitialized reports.
VASTREL_WIDE inline std::uint64_t wideJoinSums(std::size_t half, __m512i const (&sums)[2][4]) noexcept {
    __m512i total = _mm512_setzero_si512();
    #pragma GCC unroll 2
    for (std::size_t g = 0; g < 2; ++g) {
        // The even and the odd 32-bit lanes as 64-bit ones, sign-extended:
        // the sums are signed, and their join wraps as the hash does.
        __m512i even = _mm512_setzero_si512();
        __m512i odd = _mm512_setzero_si512();
        #pragma GCC unroll 4
        for (unsigned i = 0; i < 4; ++i) {
            __m512i const sum = sums[g][i];
            __m512i const low = _mm512_maskz_srai_epi64(0xff, _mm512_maskz_slli_epi64(0xff, sum, 32), 32);
            __m512i const high = _mm512_maskz_srai_epi64(0xff, sum, 32);
            even = _mm512_add_epi64(even, _mm512_maskz_slli_epi64(0xff, low, 16 * i));
            odd = _mm512_add_epi64(odd, _mm512_maskz_slli_epi64(0xff, high, 16 * i));
        }
        __m512i const evenPowers = _mm512_loadu_si512(kWideJoinPowers.ofLane[half][g][0].data());
        __m512i const oddPowers = _mm512_loadu_si512(kWideJoinPowers.ofLane[half][g][1].data());
        total = _mm512_add_epi64(total, _mm512_mullox_epi64(even, evenPowers));
        total = _mm512_add_epi64(total, _mm512_mullox_epi64(odd, oddPowers));
    }
    alignas(64) std::uint64_t lanes[8];
    _mm512_store_si512(lanes, total);
    std::uint64_t sum = 0;
    for (std::uint64_t const lane : lanes) sum += lane;
    return sum;
}

// As sumPairs, 32 columns at a time.
VASTREL_WIDE std::uint64_t wideSumPairs(std::uint64_t hash, WideDifferences const& differences) noexcept {
    std::uint64_t total = hash * kWidePowers.chunk;
    for (std::size_t half = 0; half < 2; ++half) {
        __m512i sums[2][4];
        #pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) sums[0][i] = sums[1][i] = _mm512_setzero_si512();
        for (std::size_t q = 0; q < kWideBlock / 2; ++q) {
            __m512i const even = _mm512_load_si512(&differences[2 * q][32 * half]);
            __m512i const odd = _mm512_load_si512(&differences[2 * q + 1][32 * half]);
            __m512i const pairs[2] = {_mm512_unpacklo_epi16(even, odd), _mm512_unpackhi_epi16(even, odd)};
            #pragma GCC unroll 4
            for (int i = 0; i < 4; ++i) {
                __m512i const limbs = _mm512_set1_epi32(static_cast<int>(kWideLimbs.pairs[i][q]));
                #pragma GCC unroll 2
                for (int g = 0; g < 2; ++g) sums[g][i] = _mm512_add_epi32(sums[g][i], _mm512_madd_epi16(pairs[g], limbs));
            }
        }
        total += wideJoinSums(half, sums);
    }
    return total;
}

// The two nibble chains of a chunk from the hash before it: fills bytes[k]
// (lane j: byte k of block j), lowX[k] (the low nibble of the low byte xor
// byte k), carryIn[k] (what the low nibble's step carries into the high
// one at byte k) and where each block's high chain starts.
[[gnu::always_inline]] VASTREL_WIDE inline void wideChains(std::uint64_t hash, std::uint8_t const* chunk,
                                                          __m512i (&bytes)[kWideBlock], __m512i (&lowX)[kWideBlock],
                                                          __m512i (&carryIn)[kWideBlock],
                                                          std::uint8_t (&starts)[kWideLanes]) noexcept {
    alignas(64) std::uint32_t endWords[kWideLanes];
    __m512i const timesThree = wideTable16(kTimesThree);
    __m512i const carry = wideTable16(kCarry);
    __m512i const nibble = _mm512_set1_epi8(15);
    unsigned const lowByte = static_cast<unsigned>(hash & 0xffU);

    // Row j of a tile gathers blocks j, j + 16, j + 32 and j + 48, so
    // after the transpose lane 16 L + j holds block 16 L + j. The
    // bytes' xor of each block is gathered on the way, as in the
    // narrow way.
    __m512i folded = _mm512_setzero_si512();
    for (std::size_t tile = 0; tile < kWideBlock / 16; ++tile) {
        __m512i rows[16];
        #pragma GCC unroll 16
        for (std::size_t j = 0; j < 16; ++j) {
            std::uint8_t const* const at = chunk + j * kWideBlock + 16 * tile;
            __m512i row = _mm512_zextsi128_si512(_mm_loadu_si128(reinterpret_cast<__m128i const*>(at)));
            row = _mm512_inserti32x4(row, _mm_loadu_si128(reinterpret_cast<__m128i const*>(at + 16 * kWideBlock)), 1);
            row = _mm512_inserti32x4(row, _mm_loadu_si128(reinterpret_cast<__m128i const*>(at + 32 * kWideBlock)), 2);
            row = _mm512_inserti32x4(row, _mm_loadu_si128(reinterpret_cast<__m128i const*>(at + 48 * kWideBlock)), 3);
            rows[j] = row;
        }
        wideTranspose16(rows);
        #pragma GCC unroll 16
        for (std::size_t i = 0; i < 16; ++i) {
            bytes[16 * tile + i] = rows[i];
            folded = _mm512_xor_si512(folded, rows[i]);
        }
    }
    std::uint64_t const lowFlips = _mm512_movepi8_mask(_mm512_slli_epi16(folded, 7));
    std::uint64_t const highFlipsByBytes = _mm512_movepi8_mask(_mm512_slli_epi16(folded, 3));

    __m512i low[kCandidates];
    wideCandidateStarts(wideBottomBits(lowByte, lowFlips), low);
    #pragma GCC unroll 4
    for (std::size_t k = 0; k < kWideBlock; ++k) {
        __m512i const v = _mm512_and_si512(bytes[k], nibble);
        #pragma GCC unroll 4
        for (int s = 0; s < kCandidates; ++s) {
            low[s] = _mm512_shuffle_epi8(timesThree, _mm512_xor_si512(low[s], v));
        }
    }
    wideStoreEndWords(low, endWords);
    followBlocks(lowByte & 15U, endWords, starts);

    __m512i n = _mm512_load_si512(starts);
    __m512i carries = _mm512_setzero_si512();
    for (std::size_t k = 0; k < kWideBlock; ++k) {
        __m512i const x = _mm512_xor_si512(n, _mm512_and_si512(bytes[k], nibble));
        lowX[k] = x;
        n = _mm512_shuffle_epi8(timesThree, x);
        __m512i const g = _mm512_shuffle_epi8(carry, x);
        carryIn[k] = g;
        carries = _mm512_xor_si512(carries, g);
    }
    std::uint64_t const highFlips =
        highFlipsByBytes ^ static_cast<std::uint64_t>(_mm512_movepi8_mask(_mm512_slli_epi16(carries, 7)));

    __m512i high[kCandidates];
    wideCandidateStarts(wideBottomBits(lowByte >> 4, highFlips), high);
    for (std::size_t k = 0; k < kWideBlock; ++k) {
        __m512i const h = _mm512_and_si512(_mm512_srli_epi16(bytes[k], 4), nibble);
        __m512i const g = carryIn[k];
        #pragma GCC unroll 4
        for (int s = 0; s < kCandidates; ++s) {
            high[s] = _mm512_add_epi8(_mm512_shuffle_epi8(timesThree, _mm512_xor_si512(high[s], h)), g);
        }
    }
    #pragma GCC unroll 4
    for (int s = 0; s < kCandidates; ++s) high[s] = _mm512_and_si512(high[s], nibble);
    wideStoreEndWords(high, endWords);
    followBlocks(lowByte >> 4, endWords, starts);
}

// The high nibble chain of row k and the row's differences (low byte xor
// byte read) - low byte, widened in lane to the first and second 32 words:
// `high` holds where each block's chain is before the row, and after it;
// `g` is what the low nibble carries into it.
[[gnu::always_inline]] VASTREL_WIDE inline void wideDifferences(__m512i b, __m512i xLow, __m512i g, __m512i& high,
                                                               __m512i& first, __m512i& second) noexcept {
    __m512i const timesThree = wideTable16(kTimesThree);
    __m512i const nibble = _mm512_set1_epi8(15);
    __m512i const zero = _mm512_setzero_si512();
    __m512i const h = _mm512_and_si512(_mm512_srli_epi16(b, 4), nibble);
    __m512i const y = _mm512_xor_si512(high, h);
    __m512i const x = _mm512_or_si512(_mm512_slli_epi16(_mm512_and_si512(y, nibble), 4), xLow);
    __m512i const l = _mm512_xor_si512(x, b);
    first = _mm512_sub_epi16(_mm512_unpacklo_epi8(x, zero), _mm512_unpacklo_epi8(l, zero));
    second = _mm512_sub_epi16(_mm512_unpackhi_epi8(x, zero), _mm512_unpackhi_epi8(l, zero));
    high = _mm512_add_epi8(_mm512_shuffle_epi8(timesThree, y), g);
}

VASTREL_WIDE std::uint64_t chunksAvx512(std::uint64_t hash, std::uint8_t const* data, std::size_t chunks) noexcept {
    alignas(64) __m512i bytes[kWideBlock];
    alignas(64) __m512i lowX[kWideBlock];
    alignas(64) __m512i carryIn[kWideBlock];
    alignas(64) std::uint8_t starts[kWideLanes];
    alignas(64) WideDifferences differences;
    for (std::size_t c = 0; c < chunks; ++c) {
        prefetchNextChunk(data, c, chunks);
        wideChains(hash, data + c * kFnv1a64BlockChunk, bytes, lowX, carryIn, starts);
        __m512i high = _mm512_load_si512(starts);
        for (std::size_t k = 0; k < kWideBlock; ++k) {
            __m512i first;
            __m512i second;
            wideDifferences(bytes[k], lowX[k], carryIn[k], high, first, second);
            _mm512_store_si512(&differences[k][0], first);
            _mm512_store_si512(&differences[k][32], second);
        }
        hash = wideSumPairs(hash, differences);
    }
    return hash;
}

// The same with each pair of rows' differences summed as soon as they are
// made, rather than stored and read back, and each multiply-add and its sum
// one dot-product instruction: the sums stay far inside 32 bits, so the dot
// product's wrapping never comes in.
[[gnu::target("avx512f,avx512bw,avx512vnni")]] std::uint64_t chunksAvx512Dots(std::uint64_t hash,
                                                                             std::uint8_t const* data,
                                                                             std::size_t chunks) noexcept {
    alignas(64) __m512i bytes[kWideBlock];
    alignas(64) __m512i lowX[kWideBlock];
    alignas(64) __m512i carryIn[kWideBlock];
    alignas(64) std::uint8_t starts[kWideLanes];
    for (std::size_t c = 0; c < chunks; ++c) {
        prefetchNextChunk(data, c, chunks);
        wideChains(hash, data + c * kFnv1a64BlockChunk, bytes, lowX, carryIn, starts);
        __m512i high = _mm512_load_si512(starts);
        // sums[half][g][i]: as in wideSumPairs, for both halves at once.
        __m512i sums[2][2][4];
        #pragma GCC unroll 16
        for (int i = 0; i < 16; ++i) sums[i / 8][(i / 4) % 2][i % 4] = _mm512_setzero_si512();
        for (std::size_t q = 0; q < kWideBlock / 2; ++q) {
            __m512i even[2];
            __m512i odd[2];
            wideDifferences(bytes[2 * q], lowX[2 * q], carryIn[2 * q], high, even[0], even[1]);
            wideDifferences(bytes[2 * q + 1], lowX[2 * q + 1], carryIn[2 * q + 1], high, odd[0], odd[1]);
            #pragma GCC unroll 2
            for (int half = 0; half < 2; ++half) {
                __m512i const pairs[2] = {_mm512_unpacklo_epi16(even[half], odd[half]),
                                          _mm512_unpackhi_epi16(even[half], odd[half])};
                #pragma GCC unroll 4
                for (int i = 0; i < 4; ++i) {
                    __m512i const limbs = _mm512_set1_epi32(static_cast<int>(kWideLimbs.pairs[i][q]));
                    #pragma GCC unroll 2
                    for (int g = 0; g < 2; ++g) {
                        sums[half][g][i] = _mm512_dpwssd_epi32(sums[half][g][i], pairs[g], limbs);
                    }
                }
            }
        }
        hash = hash * kWidePowers.chunk + wideJoinSums(0, sums[0]) + wideJoinSums(1, sums[1]);
    }
    return hash;
}

#undef VASTREL_WIDE

bool haveAvx2() noexcept {
    static bool const have = __builtin_cpu_supports("avx2");
    return have;
}

bool haveWideMultiply() noexcept {
    static bool const have = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                             __builtin_cpu_supports("avx512vl");
    return have;
}

bool haveWideShuffles() noexcept {
    static bool const have = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return have;
}

bool haveDotProducts() noexcept {
    static bool const have = haveWideShuffles() && __builtin_cpu_supports("avx512vnni");
    return have;
}

#endif

}  // namespace

Fnv1a64BlockWay fnv1a64BlockWay() noexcept {
#if defined(VASTREL_FNV_BLOCKS_AVX2)
    if (haveDotProducts()) return Fnv1a64BlockWay::WideShufflesDotProducts;
    if (haveWideShuffles()) return Fnv1a64BlockWay::WideShuffles;
    if (haveAvx2()) return haveWideMultiply() ? Fnv1a64BlockWay::ShufflesWideProducts : Fnv1a64BlockWay::Shuffles;
#endif
    return Fnv1a64BlockWay::Plain;
}

bool fnv1a64BlockWayAvailable(Fnv1a64BlockWay way) noexcept {
#if defined(VASTREL_FNV_BLOCKS_AVX2)
    switch (way) {
        case Fnv1a64BlockWay::Plain: return true;
        case Fnv1a64BlockWay::Shuffles: return haveAvx2();
        case Fnv1a64BlockWay::ShufflesWideProducts: return haveAvx2() && haveWideMultiply();
        case Fnv1a64BlockWay::WideShuffles: return haveWideShuffles();
        case Fnv1a64BlockWay::WideShufflesDotProducts: return haveDotProducts();
    }
    return false;
#else
    return way == Fnv1a64BlockWay::Plain;
#endif
}

std::uint64_t fnv1a64BlocksBy(Fnv1a64BlockWay way, std::uint64_t hash, std::uint8_t const* data,
                              std::size_t size) noexcept {
#if defined(VASTREL_FNV_BLOCKS_AVX2)
    if (way != Fnv1a64BlockWay::Plain && size >= kFnv1a64BlockChunk) {
        std::size_t const chunks = size / kFnv1a64BlockChunk;
        if (way == Fnv1a64BlockWay::WideShufflesDotProducts) {
            hash = chunksAvx512Dots(hash, data, chunks);
        } else if (way == Fnv1a64BlockWay::WideShuffles) {
            hash = chunksAvx512(hash, data, chunks);
        } else {
            hash = chunksAvx2(hash, data, chunks, way == Fnv1a64BlockWay::ShufflesWideProducts);
        }
        data += chunks * kFnv1a64BlockChunk;
        size -= chunks * kFnv1a64BlockChunk;
    }
#else
    (void)way;
#endif
    return plain(hash, data, size);
}

std::uint64_t fnv1a64Blocks(std::uint64_t hash, std::uint8_t const* data, std::size_t size) noexcept {
    static Fnv1a64BlockWay const way = fnv1a64BlockWay();
    return fnv1a64BlocksBy(way, hash, data, size);
}

}  // namespace vastrel::core
