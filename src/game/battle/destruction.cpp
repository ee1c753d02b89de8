// A piece taken out of the battle, and what follows from a kill: the
// seekers that lose their target, the credit and experience of the killer,
// the group that loses its leader and the summary line.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/combat/combat.h"
#include "game/model/experience.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace vastrel::game::combat {

std::string pieceLabel(Battle const& battle, std::int32_t index) {
    Piece const& piece = battle.pieces.at(static_cast<std::size_t>(index));
    Empire const* const owner = battle.state->findEmpire(piece.owner);
    std::string const empire = owner != nullptr ? owner->name : "?";
    if (piece.kind == PieceKind::UnitGroup) return fmt::format("{} x{} ({})", piece.name, piece.count, empire);
    return fmt::format("{} ({})", piece.name, empire);
}

void Battle::destroyPiece(std::int32_t target, std::int32_t destroyer) {
    Piece& piece = pieces.at(static_cast<std::size_t>(target));
    if (piece.alive == 0) return;
    piece.alive = 0;
    clearFromGrid(target);
    addEvent(BattleRecord::EventKind::Destroyed, target, destroyer >= 0 ? destroyer : target, 0, 0);
    removeSeekersAimedAt(target);

    Piece const& gone = pieces[static_cast<std::size_t>(target)];
    PieceKind const kind = gone.kind;
    std::int64_t tonnage = 0;
    if (kind == PieceKind::UnitGroup) {
        tonnage = gone.hullTotal;
    } else if (kind == PieceKind::Vehicle) {
        if (Design const* const design = detail::designAt(*state, gone.vehicle.design)) tonnage = rules->hullSize(*design);
    }
    if (destroyer >= 0) {
        creditKill(destroyer, tonnage);
        if (tonnage > 0)
            if (Empire* const empire = state->findEmpire(pieces[static_cast<std::size_t>(destroyer)].owner))
                empire->addExperience(tonnage / 10);
        gainExperience(destroyer, kind == PieceKind::Vehicle ? 10 : 1);
    } else if (currentShooter >= 0) {
        // A seeker's strike is its launcher's kill, but earns the empire nothing.
        creditKill(currentShooter, tonnage);
    }
    if (pieces[static_cast<std::size_t>(target)].isLeader != 0) dissolveGroup(target);
    if (kind == PieceKind::Vehicle || kind == PieceKind::UnitGroup)
        addSummaryLine(fmt::format("{} destroyed", pieceLabel(*this, target)));
}

void Battle::removeSeekersAimedAt(std::int32_t target) {
    // Most pieces taken out have no seeker aimed at them, and a walk of
    // the live list to find none was most of a kill's cost.
    listLivePieces();
    listSalvosAimedAt();
    if (target < 0) {
        removeSeekersAimedAtByWalk(target);
        return;
    }
    if (static_cast<std::size_t>(target) >= salvosAimedAt.size()) return;
    std::vector<AimedSeeker> const& kept = salvosAimedAt[static_cast<std::size_t>(target)];
    if (kept.empty()) return;
    for (AimedSeeker const entry : kept) {
        Piece const& seeker = pieces[static_cast<std::size_t>(entry.piece)];
        if (seeker.serial != entry.serial || seeker.kind != PieceKind::Seeker || seeker.seekTarget != target) {
            salvosAimedAt.clear();
            salvosAimedAtOf = 0;
            removeSeekersAimedAtByWalk(target);
            return;
        }
    }
    // Those aimed at the seekers taken out are found the same way, which
    // may empty the lists: this one is walked from a copy.
    std::vector<AimedSeeker> const aimed = kept;
    for (AimedSeeker const entry : aimed) {
        Piece& seeker = pieces[static_cast<std::size_t>(entry.piece)];
        if (seeker.alive == 0) continue;
        seeker.alive = 0;
        addEvent(BattleRecord::EventKind::Destroyed, entry.piece, entry.piece, 0, 0);
        removeSeekersAimedAt(entry.piece);
    }
}

void Battle::removeSeekersAimedAtByWalk(std::int32_t target) {
    // Only seekers alive are looked for, and the live list of seekers and
    // unit groups has them all in list order; taking seekers out leaves it
    // as it is.
    listLivePieces();
    for (std::size_t k = 0; k < liveSmallPieces.size(); ++k) {
        auto const i = static_cast<std::size_t>(liveSmallPieces[k]);
        Piece& seeker = pieces[i];
        if (seeker.alive == 0 || seeker.kind != PieceKind::Seeker || seeker.seekTarget != target) continue;
        seeker.alive = 0;
        auto const index = static_cast<std::int32_t>(i);
        addEvent(BattleRecord::EventKind::Destroyed, index, index, 0, 0);
        removeSeekersAimedAtByWalk(index);
    }
}

void Battle::dissolveGroup(std::int32_t leader) {
    Piece& head = pieces.at(static_cast<std::size_t>(leader));
    std::int32_t const group = head.group;
    head.isLeader = 0;
    head.group = -1;
    head.formation = -1;
    if (group < 0) return;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& member = pieces[i];
        if (static_cast<std::int32_t>(i) == leader || member.owner != head.owner || member.group != group ||
            member.isLeader != 0)
            continue;
        member.group = -1;
        member.formationSlot = 0;
    }
}

void Battle::gainExperience(std::int32_t index, std::int32_t tenths) { gainExperience(index, tenths, false); }

void Battle::gainExperienceRefreshingSide(std::int32_t index, std::int32_t tenths) {
    gainExperience(index, tenths, true);
}

void Battle::gainExperience(std::int32_t index, std::int32_t tenths, bool wholeSide) {
    if (index < 0) return;
    Piece& piece = pieces.at(static_cast<std::size_t>(index));
    if (piece.alive == 0 || piece.kind != PieceKind::Vehicle) return;
    combat::gainExperience(piece.vehicle.experience, piece.vehicle.experience_tenths, tenths);
    bool fleetRose = false;
    if (!piece.fleetId.isNone() && piece.changedHands == 0 && random->next() % 4 == 0) {
        // The fleet learns a tenth now and then from its members' kills.
        std::int32_t& whole = fleetExperience[piece.fleetId];
        std::int32_t& fraction = fleetExperienceTenths[piece.fleetId];
        std::int32_t const before = whole;
        combat::gainExperience(whole, fraction, 1);
        fleetRose = whole != before;
    }
    EmpireId const owner = piece.owner;
    FleetId const fleet = piece.fleetId;
    // Every other input of a vehicle's to-hit figures is brought up to date
    // by its writers (hits, captures, landings, launches, the round's
    // start), and the side's best crew is read only by those that take it:
    // the others' figures would come out as they are.
    auto const moves = [&](std::int32_t i, Piece const& other) {
        if (wholeSide || i == index) return true;
        if (fleetRose && other.fleetId == fleet && other.changedHands == 0) return true;
        auto const slot = static_cast<std::size_t>(i);
        return slot >= toHits.size() || !toHits[slot].of.known || toHits[slot].bestExperience;
    };
    // Only pieces alive are brought up to date, and the live list has them
    // all in list order: a long battle's list is mostly spent seekers.
    listLivePieces();
    for (std::int32_t const i : livePieces) {
        Piece const& other = pieces[static_cast<std::size_t>(i)];
        if (other.alive != 0 && other.kind == PieceKind::Vehicle && other.owner == owner && moves(i, other))
            updateToHitModifiers(i);
    }
}

void Battle::creditKill(std::int32_t killer, std::int64_t tonnage) {
    if (killer < 0 || tonnage <= 0) return;
    Piece const& piece = pieces.at(static_cast<std::size_t>(killer));
    std::vector<std::int32_t> designs;
    switch (piece.kind) {
    case PieceKind::Vehicle:
    case PieceKind::Seeker:
        if (piece.vehicle.design >= 0) designs.push_back(piece.vehicle.design);
        break;
    case PieceKind::UnitGroup:
        for (UnitStack const& stack : piece.stacks)
            if (std::find(designs.begin(), designs.end(), stack.design) == designs.end())
                designs.push_back(stack.design);
        break;
    default: break;
    }
    for (std::int32_t const index : designs) {
        if (index < 0 || static_cast<std::size_t>(index) >= state->designs.size()) continue;
        Design& design = state->designs.edit()[static_cast<std::size_t>(index)];
        design.enemy_tonnage_destroyed = saturatingAdd(design.enemy_tonnage_destroyed, tonnage);
    }
}

void Battle::addSummaryLine(std::string const& text) { record.summary.push_back(fmt::format("Turn {}: {}", round, text)); }

}  // namespace vastrel::game::combat
