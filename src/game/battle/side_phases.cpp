// A side's phase in a tactical battle, opened for its orders at the window
// or played by its script computer player. A script's orders all carry its
// own side, so that a script can never act for anyone else; orders it gives
// that are refused do not end its phase, they are reported once after it.

#include "game/battle/battle.h"
#include "game/turn/players.h"
#include "game/turn/turn_context.h"

#include <algorithm>

namespace vastrel::game::combat {
namespace {

std::int32_t roundsMax(CombatSettings const& settings) noexcept {
    return settings.spaceCombatTurns < 3 ? 1 : settings.spaceCombatTurns - 1;
}

}  // namespace

void Battle::beginWindowPhase() {
    phase = BattlePhase::AwaitingOrders;
    prepareSideTurn(currentActor);
}

bool Battle::scriptPlaysPhase(EmpireId side) {
    if (scriptsMayControl == 0 || turn == nullptr || turn->players == nullptr || !turn->scriptPlays(side) ||
        overrides.has_value() ||
        std::find(scriptControlled.begin(), scriptControlled.end(), side) != scriptControlled.end())
        return false;
    prepareSideTurn(side);
    buildViews(scriptViews);
    TacticalView view;
    view.location = location;
    view.round = round;
    view.rounds_max = roundsMax(settings);
    for (EmpireId const empire : order) view.phase_order.push_back(empire.value);
    view.pieces = std::move(scriptViews);
    std::optional<std::vector<TacticalOrder>> answer = turn->players->battleRound(*turn, side, view);
    scriptViews = std::move(view.pieces);
    if (!answer) {
        actInOrder(side);
        return true;
    }

    phase = BattlePhase::AwaitingOrders;
    currentActor = side;
    std::vector<TacticalRefusal> refusals;
    for (std::size_t i = 0; i < answer->size(); ++i) {
        TacticalOrder given = (*answer)[i];
        given.empire = side;
        if (given.kind == TacticalOrder::EndPhase) break;
        if (given.kind == TacticalOrder::AutoPhase || given.kind == TacticalOrder::ResolveCombat) {
            actInOrder(side);
            if (given.kind == TacticalOrder::ResolveCombat) scriptControlled.push_back(side);
            break;
        }
        if (given.kind == TacticalOrder::Auto && given.piece < 0) {
            refusals.push_back({i, "The battle's Auto switch is for the players at the window."});
            continue;
        }
        if (std::string refusal = checkOrder(given); !refusal.empty()) {
            refusals.push_back({i, std::move(refusal)});
            continue;
        }
        applyOrder(given);
    }
    spendSide(side);
    phase = BattlePhase::Running;
    if (!refusals.empty() && turn->players != nullptr) turn->players->battleRoundResults(side, refusals);
    return true;
}

}  // namespace vastrel::game::combat
