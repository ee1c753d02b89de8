// Crew experience as ranks and labels.

#include "game/combat/experience_labels.h"

#include <fmt/format.h>

namespace vastrel::game::combat {

// Percent and tenths join into one 64-bit count of tenths, so the product cannot overflow; each
// bound belongs to the lower rank: 5 and 0 make 50, Novice, 5 and 1 make 51, Experienced.
std::string_view experienceRank(std::int32_t percent, std::int32_t tenths) noexcept {
    std::int64_t const value = std::int64_t{percent} * 10 + tenths;
    if (value <= 50) return "Novice";
    if (value <= 100) return "Experienced";
    if (value <= 200) return "Veteran";
    if (value <= 300) return "Elite";
    return "Legendary";
}

std::string experienceLabel(std::int32_t percent, std::int32_t tenths) {
    return fmt::format("{} (+{}%)", experienceRank(percent, tenths), percent);
}

}  // namespace vastrel::game::combat
