// A boarding attempt on an adjacent ship whose shields are down: the
// boarding parties against the defenders, then a capture, a self-destruct
// or a repelled attack, each with what it costs both ships.

#include "game/battle/battle.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <fmt/format.h>

namespace vastrel::game::combat {
namespace {

// Resolves one attempt by a vehicle to board another by weighing two totals. Battle::board first
// turns down attempts that cannot happen, leaving no trace of them, then records the order and
// spends the boarder's attack, and only after that picks one of three outcomes. Each outcome is
// reported as a Board event with its code from below, and what it costs the ships goes through
// applyDamage. The change of owner itself is left to capturePiece.
constexpr std::int32_t kRepelled = 0;
constexpr std::int32_t kCaptured = 1;
constexpr std::int32_t kSelfDestructed = 2;

constexpr std::int64_t kSelfDestructBlast = 10000;
constexpr std::int64_t kBoardingLosses = 5000;

}  // namespace

void Battle::board(std::int32_t boarder, std::int32_t target) {
    auto const count = static_cast<std::int32_t>(pieces.size());
    if (boarder < 0 || boarder >= count || target < 0 || target >= count) return;
    {
        Piece const& them = pieces[static_cast<std::size_t>(target)];
        Piece const& us = pieces[static_cast<std::size_t>(boarder)];
        if (them.alive == 0 || them.kind != PieceKind::Vehicle || us.kind != PieceKind::Vehicle) return;
        if (gapDistance(boarder, target) > 1 || them.shields > 0) return;
    }
    // A boarder with no boarding attack stops here, before an order is recorded or its attack for
    // the round is spent.
    std::int64_t const attack =
        rules->vehicleAbilitySum(*state, pieces[static_cast<std::size_t>(boarder)].vehicle, AbilityType::BoardingAttack);
    if (attack <= 0) return;
    std::int64_t const defence = boardingStrength(target);

    if (recordsOrdersFor(boarder)) {
        TacticalOrder order = recordedOrder(TacticalOrder::Capture, boarder);
        order.target = target;
        recordOrder(std::move(order));
    }
    pieces[static_cast<std::size_t>(boarder)].hasAttacked = 1;
    addEvent(BattleRecord::EventKind::Fire, boarder, target, 0, 0);
    // Taken before damage or capture can alter the piece, so the Board event names the side that
    // was boarded whichever branch sends it.
    std::int32_t const ownerBefore = pieces[static_cast<std::size_t>(target)].owner.value;

    // A tie goes to the defenders: attack 40 against defence 40 is repelled, against defence 39 it
    // succeeds.
    if (defence < attack) {
        if (rules->vehicleHasAbility(*state, pieces[static_cast<std::size_t>(target)].vehicle,
                                     AbilityType::SelfDestruct)) {
            addSummaryLine(fmt::format("{} self-destructed rather than be captured", pieceLabel(*this, target)));
            applyDamage(boarder, target, DamageType::Normal, kSelfDestructBlast);
            if (isOnMap(boarder)) applyDamage(target, boarder, DamageType::Normal, kSelfDestructBlast);
            addEvent(BattleRecord::EventKind::Board, boarder, target, kSelfDestructed, ownerBefore);
            return;
        }
        // Sent before capturePiece, which adds a Captured event of its own, so the record shows
        // the boarding first. The losses come after the capture and so fall on a target that
        // already has its new owner.
        addEvent(BattleRecord::EventKind::Board, boarder, target, kCaptured, ownerBefore);
        capturePiece(target, boarder, true);
        applyDamage(-1, boarder, DamageType::OnlyBoardingParties, kBoardingLosses);
        applyDamage(-1, target, DamageType::OnlySecurityStations, kBoardingLosses);
        return;
    }
    addEvent(BattleRecord::EventKind::Board, boarder, target, kRepelled, ownerBefore);
    addSummaryLine(
        fmt::format("{} repelled boarders from {}", pieceLabel(*this, target), pieceLabel(*this, boarder)));
    applyDamage(-1, boarder, DamageType::OnlyBoardingParties, kBoardingLosses);
    applyDamage(-1, target, DamageType::OnlySecurityStations, random->uniform(std::int32_t{1}, std::int32_t{5}));
}

}  // namespace vastrel::game::combat
