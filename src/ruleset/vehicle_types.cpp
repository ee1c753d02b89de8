/*
 * Turns the words for vehicle types into bit masks and reduces a mask back to a single type
 * number. One reader matches a whole word against a table with synonyms, the other searches free
 * text for fixed substrings. Both number the types alike, so a mask from either can go to the
 * single-type test.
 */
#include "ruleset/vehicle_types.h"

#include "datafile/names.h"
#include "ruleset/ascii.h"

#include <array>
#include <bit>
#include <string>

namespace vastrel::ruleset {
namespace {

struct VehicleWord {
    std::string_view word;
    std::uint16_t bits;
};

constexpr std::array<VehicleWord, 15> kWords = {{
    {"Ship", 1u << 0},
    {"Base", 1u << 1},
    {"Fighter", 1u << 2},
    {"Ftr", 1u << 2},
    {"Satellite", 1u << 3},
    {"Sat", 1u << 3},
    {"Mine", 1u << 4},
    {"Troop", 1u << 5},
    {"Trp", 1u << 5},
    {"Drone", 1u << 6},
    {"WeapPlatform", 1u << 7},
    {"WeapPlat", 1u << 7},
    {"Weapon Platform", 1u << 7},
    {"WeaponPlatform", 1u << 7},
    {"All", kAllVehicleTypes},
}};

// The override form is matched as plain substrings of the lower-case text,
// so "sat" is not "satellite" and "weapon platform" is not "weapplatform".
constexpr std::array<std::string_view, 8> kOverrideWords = {
    "ship", "base", "fighter", "satellite", "mine", "troop", "drone", "weapplatform",
};

}  // namespace

std::optional<std::uint16_t> vehicleTypeBits(std::string_view word) noexcept {
    for (VehicleWord const& entry : kWords)
        if (datafile::sameName(word, entry.word)) return entry.bits;
    return std::nullopt;
}

std::uint16_t vehicleTypesNamedIn(std::string_view text) {
    std::string const lower = asciiLower(text);
    std::uint16_t mask = 0;
    // The index is the bit number, so the order of kOverrideWords must agree with kWords: "mine"
    // at index 4 sets 1 << 4, as "Mine" does.
    for (std::size_t kind = 0; kind < kOverrideWords.size(); ++kind)
        if (lower.find(kOverrideWords[kind]) != std::string::npos) mask |= static_cast<std::uint16_t>(1u << kind);
    return mask;
}

// 0x20 has one bit and gives 5; 0 and 0x22 give nothing.
std::optional<std::uint8_t> singleVehicleType(std::uint16_t mask) noexcept {
    if (std::popcount(mask) != 1) return std::nullopt;
    return static_cast<std::uint8_t>(std::countr_zero(mask));
}

}  // namespace vastrel::ruleset
