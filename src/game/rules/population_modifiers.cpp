#include "game/rules/population_modifiers.h"

#include "core/format.h"
#include "game/numbers/saturating.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// Percents beyond the 32-bit range are held at its ends rather than wrapped,
// so that a huge setting never turns into a negative percent.
std::int32_t percentSetting(ruleset::Settings const& settings, std::string const& name) {
    return clampTo32(settings.integer(name, 100));
}

}  // namespace

std::vector<PopulationModifier> readPopulationModifiers(ruleset::Settings const& settings) {
    std::int64_t const count = std::min(settings.integer("Number Of Population Modifiers", 0), kMaxPopulationModifiers);
    std::vector<PopulationModifier> modifiers;
    if (count < 1) return modifiers;
    modifiers.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 1; i <= count; ++i) {
        PopulationModifier modifier;
        modifier.population = settings.integer(core::format("Pop Modifier {} Population Amount", i), 0);
        modifier.productionPercent =
            percentSetting(settings, core::format("Pop Modifier {} Production Modifier Percent", i));
        modifier.spaceYardPercent = percentSetting(settings, core::format("Pop Modifier {} SY Rate Modifier Percent", i));
        modifiers.push_back(modifier);
    }
    return modifiers;
}

}  // namespace vastrel::game
