// Resource conversion at colonies.

#include "game/economy/conversion.h"

#include "game/actions/order_kind.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {

// Tells whether a colony can convert resources and at what loss, and splits an amount into orders
// that each stay within the limit.
bool Rules::canConvertResources(GameState const& state, Colony const& colony) const {
    return maxAbility(planetAbilities(state, colony), AbilityType::ResourceConversion) > 0;
}

// The highest loss among the facilities counts, and they do not add up. Without a converting
// facility the result is 0.
std::int64_t Rules::conversionLoss(Colony const& colony) const noexcept {
    std::int64_t loss = 0;
    for (std::int32_t const facility : colony.facilities)
        loss = std::max(loss, maxAbilityValue(abilitiesOfFacility(static_cast<std::uint32_t>(facility)),
                                              AbilityType::ResourceConversion, 0));
    return loss;
}

// Multiplies before dividing to keep precision: 5 at a loss of 30 gives 350 / 100 = 3.
std::int64_t convertedAmount(std::int64_t amount, std::int64_t lossPercent) noexcept {
    return saturatingMultiply(saturatingSubtract(100, lossPercent), amount) / 100;
}

OrderList convertResourcesOrders(Resource from, Resource to, std::int32_t amount) {
    OrderList orders;
    if (amount < 0) return orders;
    orders.reserve(static_cast<std::size_t>(amount / kMaxConversionPerOrder) + 1);
    std::int32_t remaining = amount;
    // Runs once more than the number of full orders: 150,000 gives 65,000, 65,000 and 20,000.
    for (std::int32_t i = 0; i <= amount / kMaxConversionPerOrder; ++i) {
        Order order;
        order.kind = orderKindValue(OrderKind::ConvertResources);
        order.amount = std::min(remaining, kMaxConversionPerOrder);
        order.from_resource = static_cast<std::uint8_t>(from);
        order.to_resource = static_cast<std::uint8_t>(to);
        remaining -= order.amount;
        orders.push_back(order);
    }
    return orders;
}

}  // namespace vastrel::game
