#pragma once
// The words by which the data files name vehicle types, and sets of vehicle
// types as masks (bit n for the type numbered n).

#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::ruleset {

inline constexpr std::uint16_t kAllVehicleTypes = 0xFF;

// The bits of one word ("Ship", "Sat", "Weapon Platform", "All", ...),
// compared with datafile::sameName; nothing for a word of no vehicle type.
[[nodiscard]] std::optional<std::uint16_t> vehicleTypeBits(std::string_view word) noexcept;

// The override form of the component file: each type whose lower-case word
// ("ship", ..., "weapplatform") occurs anywhere in the text.
[[nodiscard]] std::uint16_t vehicleTypesNamedIn(std::string_view text);

// The one type of a mask that holds exactly one, else nothing.
[[nodiscard]] std::optional<std::uint8_t> singleVehicleType(std::uint16_t mask) noexcept;

}  // namespace vastrel::ruleset
