#pragma once
// The abilities whose facilities count as operating for colony production,
// and the index of each raw sum they feed, shared by the per-colony figures
// and the one-pass production of several empires so both read one list.

#include "game/abilities/ability.h"

#include <array>
#include <cstddef>

namespace vastrel::game::production_detail {

enum Raw : std::size_t {
    kMinerals,
    kOrganics,
    kRadioactives,
    kResearch,
    kIntelligence,
    kSolarMinerals,
    kSolarOrganics,
    kSolarRadioactives,
    kRawCount
};

inline constexpr std::array<AbilityType, kRawCount> kProducing = {
    AbilityType::ResourceGenerationMinerals,      AbilityType::ResourceGenerationOrganics,
    AbilityType::ResourceGenerationRadioactives,  AbilityType::PointGenerationResearch,
    AbilityType::PointGenerationIntelligence,     AbilityType::SolarResourceGenerationMinerals,
    AbilityType::SolarResourceGenerationOrganics, AbilityType::SolarResourceGenerationRadioactives,
};

}  // namespace vastrel::game::production_detail
