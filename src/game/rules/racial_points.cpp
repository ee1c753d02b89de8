// The price of a race in racial points, which new games, the setup screens
// and the random races compare with the game's allowance.

#include "core/format.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

namespace vastrel::game {

std::int32_t Rules::characteristicCost(Characteristic characteristic, std::int64_t value) const {
    if (static_cast<int>(characteristic) >= kCharacteristicCount) return 0;
    std::string_view const name = characteristicName(characteristic);
    std::int64_t const perPoint = settings.integer(core::format("Characteristic {} Pct Cost", name), 0);
    std::int64_t const threshold = settings.integer(core::format("Characteristic {} Threshold", name), 0);
    // The data set spells the two rates beyond the threshold with "hh".
    std::int64_t const above = settings.integer(core::format("Characteristic {} Threshhold Pct Cost Pos", name), 0);
    std::int64_t const below = settings.integer(core::format("Characteristic {} Threshhold Pct Cost Neg", name), 0);

    // Settings and values may be anything a data set or a file holds: every
    // step saturates, and the price is held to 32 bits rather than wrapped
    // (a wrapped price could turn a dear race into one that earns points).
    std::int64_t const d = saturatingSubtract(value, kAverageCharacteristic);
    std::int64_t const atThreshold = saturatingMultiply(perPoint, threshold);
    std::int64_t cost = 0;
    if (threshold > 0 && d > threshold)
        cost = saturatingAdd(atThreshold, saturatingMultiply(above, saturatingSubtract(d, threshold)));
    else if (threshold > 0 && d < -threshold)
        cost = saturatingSubtract(saturatingMultiply(below, saturatingAdd(d, threshold)), atThreshold);
    else
        cost = saturatingMultiply(perPoint, d);
    return clampTo32(cost);
}

std::int32_t Rules::racialPoints(Race const& race) const {
    std::int64_t total = 0;
    for (int i = 0; i < kCharacteristicCount; ++i) {
        auto const characteristic = static_cast<Characteristic>(i);
        total = saturatingAdd(total, characteristicCost(characteristic, race.characteristic(characteristic)));
    }
    for (std::int32_t const trait : race.traits) {
        auto const position = static_cast<std::uint32_t>(trait);
        if (position < racialTraits.size()) total = saturatingAdd(total, racialTraits[position].cost);
    }
    return clampTo32(total);
}

}  // namespace vastrel::game
