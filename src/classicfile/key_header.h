#pragma once
// The six values every classic file begins with. The first picks an entry of
// the seed table, the next four are drawn from the file's seed, the sixth is
// the picked entry; together with the table's entry 0 they set up the keyed
// byte streams of the file's body (docs/formats/classic-binary.md).

#include <array>
#include <cstddef>
#include <cstdint>

namespace vastrel::classicfile {

inline constexpr std::size_t kSeedTableSize = 11;

// Our seed table; entry 0 keys every file, entries 1 to 10 are what a
// header's sixth value may hold.
[[nodiscard]] std::array<std::uint32_t, kSeedTableSize> const& seedTable() noexcept;

struct ClassicKeyHeader {
    std::array<std::int32_t, 6> values{};

    friend bool operator==(ClassicKeyHeader const&, ClassicKeyHeader const&) = default;
};

// The header of a file written with this seed: the select value 1 to 10,
// four values 1 to 10,000 drawn with game::RandomState, then the table's
// entry at the select value. The same seed gives the same header everywhere.
[[nodiscard]] ClassicKeyHeader makeKeyHeader(std::uint64_t seed) noexcept;

// Whether a header is one makeKeyHeader can make: select 1 to 10, the four
// middle values 1 to 10,000 and the sixth the table's entry.
[[nodiscard]] bool isWellFormedKeyHeader(ClassicKeyHeader const& header) noexcept;

}  // namespace vastrel::classicfile
