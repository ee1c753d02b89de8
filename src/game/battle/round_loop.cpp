// The driver of a battle: rounds, each side's turn in the acting order, the
// pauses a commanded battle makes for its person, and the end of fighting.
// An automatic battle finishes the round in which the last enemy fell; a
// commanded one stops right after that side's turn.

#include "game/battle/battle.h"
#include "game/model/game_state.h"

#include <algorithm>

namespace vastrel::game::combat {
namespace {

bool hasLivingPiece(Battle const& battle, EmpireId side) {
    return std::any_of(battle.pieces.begin(), battle.pieces.end(), [side](Piece const& piece) {
        return piece.alive != 0 && piece.owner == side && piece.kind != PieceKind::Obstacle;
    });
}

// Two sides at war, in either direction, that both still have a piece.
bool fightingGoesOn(Battle const& battle) {
    std::vector<EmpireId> living;
    for (EmpireId const side : battle.sides)
        if (hasLivingPiece(battle, side)) living.push_back(side);
    for (std::size_t a = 0; a < living.size(); ++a)
        for (std::size_t b = a + 1; b < living.size(); ++b)
            if (living[a] != living[b] && battle.state->hostileEitherWay(living[a], living[b])) return true;
    return false;
}

}  // namespace

bool Battle::hostilitiesOver() const { return !fightingGoesOn(*this); }

void Battle::run(bool oneStep) {
    std::int32_t const limit = settings.spaceCombatTurns;
    for (;;) {
        if (phase != BattlePhase::Running) return;
        if (roundStarted == 0) {
            if (round >= limit) {
                round = std::max(limit, 2) - 1;
                phase = BattlePhase::Over;
                return;
            }
            beginRound();
            roundStarted = 1;
            actorIndex = 0;
        }
        if (static_cast<std::size_t>(actorIndex) < order.size()) {
            EmpireId const actor = order[static_cast<std::size_t>(actorIndex)];
            if (!hasLivingPiece(*this, actor)) {
                ++actorIndex;
                continue;
            }
            currentActor = actor;
            if (isControlled(actor) && autoPlay == 0) {
                phase = BattlePhase::AwaitingOrders;
                beginWindowPhase();
                return;
            }
            if (!scriptPlaysPhase(actor)) playSideTurn(actor);
            endSideTurn();
            if (oneStep || phase != BattlePhase::Running) return;
            if (autoPlay != 1 || !isControlled(actor)) continue;
            // Automatic mode: the person looks once the round's last commanded side has played.
            bool laterCommanded = false;
            for (std::size_t i = static_cast<std::size_t>(actorIndex); i < order.size(); ++i)
                if (isControlled(order[i]) && hasLivingPiece(*this, order[i])) laterCommanded = true;
            if (!laterCommanded) {
                phase = BattlePhase::Paused;
                return;
            }
            continue;
        }
        roundStarted = 0;
        ++round;
        if (noneControlled == 1) {
            beginRound();
            if (round < limit && fightingGoesOn(*this)) {
                roundStarted = 1;
                actorIndex = 0;
                continue;
            }
            round = std::min(round, std::max(limit, 2)) - 1;
            phase = BattlePhase::Over;
            return;
        }
    }
}

void Battle::beginRound() {
    if (round >= 2) endOfRoundUpkeep();
    // The pieces taken out last round leave the live list.
    livePiecesStale = true;
    acted.assign(pieces.size(), 0);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].kind == PieceKind::Seeker) acted[i] = 1;
}

void Battle::spendSide(EmpireId side) {
    if (acted.size() < pieces.size()) acted.resize(pieces.size(), 0);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].owner != side || !isOnMap(static_cast<std::int32_t>(i))) continue;
        pieces[i].movementLeft = 0;
        acted[i] = 1;
    }
}

void Battle::endSideTurn() {
    ++actorIndex;
    threatSide = EmpireId{};
    if (noneControlled == 0)
        phase = fightingGoesOn(*this) ? BattlePhase::Running : BattlePhase::Over;
    else
        phase = BattlePhase::Running;
}

void Battle::setControl(std::vector<EmpireId> sidesControlled, std::optional<std::vector<EmpireId>> saved) {
    controlled = std::move(sidesControlled);
    savedControlled = std::move(saved);
    noneControlled = controlled.empty() ? 1 : 0;
}

}  // namespace vastrel::game::combat
