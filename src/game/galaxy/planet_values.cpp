// The resource values and conditions of a new planet or asteroid field.

#include "game/galaxy/space_objects.h"

#include "core/format.h"
#include "game/model/galaxy.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <string_view>

namespace vastrel::game {
namespace {

struct ValueLimits {
    std::string_view unit;
    std::int64_t low = 0;
    std::int64_t high = 0;
};

// Finite resources are amounts to mine; otherwise percentages of output.
constexpr ValueLimits kPercent{"Percent", 50, 150};
constexpr ValueLimits kResources{"Resources", 5000, 50000};

constexpr std::int64_t kConditionSteps = 11;  // 0.5, 0.6 ... 1.5

}  // namespace

double randomConditions(bool asteroidField, Random& random) {
    auto const r = static_cast<std::int64_t>(random.below(kConditionSteps));
    Extended factor = Extended::fromDouble(0.5) + Extended::fromInteger(r) / Extended::fromInteger(10);
    if (asteroidField) factor = factor / Extended::fromInteger(2);
    return Extended::toDouble(factor);
}

void Rules::rollPlanetValues(Object& object, bool finiteResources, Random& random) const {
    bool const asteroidField = object.kind == kObjectAsteroidField;
    std::string_view const base = asteroidField ? "Asteroids Value" : "Planet Value";
    ValueLimits const& limits = finiteResources ? kResources : kPercent;
    // The fields hold 32 bits; a setting beyond them is taken at the nearest
    // value they hold.
    std::int32_t const low = clampTo32(settings.integer(core::format("{} Low {}", base, limits.unit), limits.low));
    std::int32_t const high = clampTo32(settings.integer(core::format("{} High {}", base, limits.unit), limits.high));
    std::int32_t const a = std::min(low, high);
    std::int32_t const b = std::max(low, high);
    // uniform works in 64 bits, so limits at the ends of the 32-bit range
    // neither overflow the span nor the sum; equal limits draw nothing.
    object.minerals = random.uniform(a, b);
    object.organics = random.uniform(a, b);
    object.radioactives = random.uniform(a, b);
    object.conditions = randomConditions(asteroidField, random);
}

}  // namespace vastrel::game
