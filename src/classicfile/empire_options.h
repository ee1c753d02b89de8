#pragma once
// The empire options block of a classic empire record: 95 one-byte fields,
// each a flag (0 or 1) or a number. One table gives every position its name,
// kind and default, for the writer, the reader and the field lists alike.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vastrel::classicfile {

inline constexpr std::size_t kEmpireOptionCount = 95;
// Positions 26 to 36, the eleven further facility markers, are in files
// from "1.78" only.
inline constexpr std::size_t kFirstGatedFacilityMarker = 26;
inline constexpr std::size_t kLastGatedFacilityMarker = 36;

struct EmpireOptionField {
    std::string_view name;
    bool flag;
    std::uint8_t initial;
};

// The 95 fields in file order.
[[nodiscard]] std::array<EmpireOptionField, kEmpireOptionCount> const& empireOptionFields() noexcept;

[[nodiscard]] constexpr bool isGatedFacilityMarker(std::size_t position) noexcept {
    return position >= kFirstGatedFacilityMarker && position <= kLastGatedFacilityMarker;
}

struct ClassicEmpireOptions {
    std::array<std::uint8_t, kEmpireOptionCount> values;

    ClassicEmpireOptions() noexcept;

    friend bool operator==(ClassicEmpireOptions const&, ClassicEmpireOptions const&) = default;
};

}  // namespace vastrel::classicfile
