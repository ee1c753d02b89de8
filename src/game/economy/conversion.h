#pragma once
// Turning one resource into another at a colony that can. The colony carries
// a conversion out as a "Convert Resources" order; the order dispatcher of
// movement and the Convert Resources window work out what arrives with
// convertedAmount and the colony's loss (Rules::conversionLoss, rules.h).

#include "game/model/orders.h"
#include "game/names/model_names.h"

#include <cstdint>

namespace vastrel::game {

// The most one conversion order carries.
inline constexpr std::int32_t kMaxConversionPerOrder = 65'000;

// What arrives of `amount` at a loss of `lossPercent`: (100 - loss) x
// amount / 100, the division truncating toward zero.
[[nodiscard]] std::int64_t convertedAmount(std::int64_t amount, std::int64_t lossPercent) noexcept;

// The orders that convert `amount`: one per full 65,000 and one more with
// the rest, so a multiple of 65,000 (0 included) ends with an order of 0.
// A negative amount gives none.
[[nodiscard]] OrderList convertResourcesOrders(Resource from, Resource to, std::int32_t amount);

}  // namespace vastrel::game
