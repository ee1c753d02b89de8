#pragma once
// What treaties bring in: from Trade Alliance up, a share of each partner's
// production that grows a percent a turn to a cap; under Subjugation and
// Protectorate, part of the weaker side's generation paid to its master.
// The queries are members of Rules (rules.h: empireOutput, tradePercent,
// tradeModifier, tradeWith, resourcesFromTrade, researchFromTrade,
// intelFromTrade, tributeShare, tributePaid, tributeResources,
// tributeReceived), defined in trade_and_tribute.cpp. None changes the
// state; the economy phases credit and debit what they say.

#include <cstdint>

namespace vastrel::game {

// percentOf(percentOfRounded(amount, percent), modifier), 0 when it is
// negative or when any of the three is 0 or negative.
[[nodiscard]] std::int64_t tradeShare(std::int64_t amount, std::int64_t percent, std::int64_t modifier);

}  // namespace vastrel::game
