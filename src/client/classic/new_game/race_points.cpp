/*
 * Prices race designs through Rules::racialPoints, both for a preset's tiers and for the points
 * left.
 */
#include "client/classic/new_game/race_points.h"

#include "core/format.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

namespace vastrel::client::classic {

std::vector<std::int32_t> tierCosts(game::Rules const& rules, game::RacePreset const& preset) {
    std::vector<std::int32_t> costs;
    costs.reserve(preset.tiers.size());
    for (std::size_t tier = 0; tier < preset.tiers.size(); ++tier) {
        costs.push_back(rules.racialPoints(game::raceFromPreset(rules, preset, static_cast<std::int64_t>(tier))));
    }
    return costs;
}

std::int32_t pointsLeft(game::Rules const& rules, game::Race const& race, std::int32_t available) {
    return game::clampTo32(game::saturatingSubtract(available, rules.racialPoints(race)));
}

std::string characteristicEffectText(std::int32_t value, std::string_view target) {
    // Widened before subtracting so that no 32-bit value can overflow.
    std::int64_t const change = std::int64_t{value} - game::kAverageCharacteristic;
    // Only a gain needs its plus sign written out; a negative number brings its own minus, and
    // zero takes none.
    if (change > 0) return core::format("(+{}% to {})", change, target);
    return core::format("({}% to {})", change, target);
}

}  // namespace vastrel::client::classic
