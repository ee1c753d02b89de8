#pragma once
// The steps by which a colony's population scales its production and its
// space-yard rate, read once from the data set's settings.

#include "ruleset/settings.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {

struct PopulationModifier {
    std::int64_t population = 0;          // the step applies up to this population
    std::int32_t productionPercent = 100;
    std::int32_t spaceYardPercent = 100;

    friend bool operator==(PopulationModifier const&, PopulationModifier const&) = default;
};

// What the row that covers a colony's population gives.
struct PopulationPercents {
    std::int32_t production = 100;
    std::int32_t spaceYard = 100;

    friend bool operator==(PopulationPercents const&, PopulationPercents const&) = default;
};

// A wild modifier count cannot make reading the settings loop for long.
inline constexpr std::int64_t kMaxPopulationModifiers = 10'000;

// Modifiers 1 to "Number Of Population Modifiers", in that order and not
// sorted: the first whose population reaches a colony's applies. A modifier
// without settings has population 0 and 100 percent.
[[nodiscard]] std::vector<PopulationModifier> readPopulationModifiers(ruleset::Settings const& settings);

}  // namespace vastrel::game
