#pragma once
// What treaties bring in: from Trade Alliance up, a share of each partner's
// production that grows a percent a turn to a cap; under Subjugation and
// Protectorate, part of the weaker side's generation paid to its master.
// The queries are members of Rules (rules.h: empireOutput, tradePercent,
// tradeModifier, tradeWith, resourcesFromTrade, researchFromTrade,
// intelFromTrade, tributeShare, tributePaid, tributeResources,
// tributeReceived), defined in trade_and_tribute.cpp; those of trade ask a
// TradeLedger of their own. None changes the state; the economy phases
// credit and debit what they say.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/resources.h"
#include "game/economy/production_sheet.h"
#include "game/queries/system_vehicles.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::game {

class Rules;

// The trade queries of Rules over one unchanging state, each partner's
// output worked out once: a whole economy summary asks for every pair of
// empires, and the output of an empire is costly. Valid only while the
// state's colonies, empires and relations stay as they are.
class TradeLedger {
public:
    TradeLedger(Rules const& rules, GameState const& state) : rules_(&rules), state_(&state) {}
    // Outputs worked out through the caller's pass over the same state.
    TradeLedger(Rules const& rules, GameState const& state, ProductionPass& pass)
        : rules_(&rules), state_(&state), shared_(&pass) {}

    [[nodiscard]] IncomeFigures tradeWith(EmpireId a, EmpireId partner);
    [[nodiscard]] Resources resourcesFromTrade(EmpireId empire);
    // The same from what tributeReceived gives the empire, worked out by a
    // caller that also wants it.
    [[nodiscard]] Resources resourcesFromTrade(EmpireId empire, Resources const& received);
    [[nodiscard]] std::int64_t researchFromTrade(EmpireId empire);
    [[nodiscard]] std::int64_t intelFromTrade(EmpireId empire);
    // Rules::tributeResources and Rules::tributeReceived, each subject's
    // gross income worked out once through the same pass.
    [[nodiscard]] Resources tributeResources(EmpireId subject);
    [[nodiscard]] Resources tributeReceived(EmpireId master);

private:
    IncomeFigures const& outputOf(EmpireId empire);
    // tradeWith of two living empires, worked out.
    IncomeFigures tradeOf(EmpireId a, EmpireId partner);

    Rules const* rules_;
    GameState const* state_;
    ProductionPass& pass();

    std::vector<std::optional<IncomeFigures>> outputs_;  // by empire id
    // tradeWith of one empire with each partner, by partner id: its trade
    // in resources, research and intelligence is asked a partner at a time.
    EmpireId tradesOf_ = EmpireId::none();
    std::vector<std::optional<IncomeFigures>> trades_;
    std::vector<std::optional<Resources>> tributes_;     // by subject id
    ProductionPass* shared_ = nullptr;
    std::optional<ProductionPass> own_;  // made for the first output asked without a shared pass
};

// percentOf(percentOfRounded(amount, percent), modifier), 0 when it is
// negative or when any of the three is 0 or negative.
[[nodiscard]] std::int64_t tradeShare(std::int64_t amount, std::int64_t percent, std::int64_t modifier);

}  // namespace vastrel::game
