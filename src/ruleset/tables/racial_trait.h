#pragma once
// One racial trait ("RacialTraits.txt"): a strength or weakness a race buys
// with racial points. Races refer to their traits by position, and traits
// name one another exactly as spelled.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

struct RacialTrait {
    std::string name;
    std::string description;
    std::int32_t picture = 0;
    std::string generalType; // "Advantage", "Disadvantage" or "Neither", as written
    std::int32_t cost = 0;   // racial points
    std::string traitType;   // one of kTraitTypes, as written
    // "Value 1" and "Value 2" as written: none, one or both. The rules add up
    // the first as a whole number.
    std::vector<std::string> values;
    std::vector<std::string> requiredTraits;   // a race must also have these
    std::vector<std::string> restrictedTraits; // a race must not also have these
};

// The trait types the game acts on, in their fixed order, spelled as the
// game compares them (byte for byte, its own misspelling included).
inline constexpr std::array<std::string_view, 33> kTraitTypes = {
    "Reproduction",
    "Mineral Production",
    "Organics Production",
    "Radioactives Production",
    "Research Production",
    "Intelligence Production",
    "SY Rate",
    "Maintenance Cost",
    "Supply Cost",
    "No Plagues",
    "Luck",
    "No Spaceports",
    "Population Happiness",
    "Vehicle Speed",
    "Galaxy Seen",
    "Planet Storage Space",
    "Planetary SY Rate",
    "Troops Bonus",
    "Fighter Bonus",
    "Ship Bonus",
    "Mineral Storage",
    "Organics Storage",
    "Radioactives Storage",
    "Production",
    "Trade",
    "Space Combat",
    "Ground Combat",
    "Repair",
    "Tech Area",
    "Tollerance",
    "Ship Attack",
    "Ship Defense",
    "Population Emotionless",
};

}  // namespace vastrel::game
