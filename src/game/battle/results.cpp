// Settling a battle that has ended: each side's outcome, the record's
// summary, the losses and gains of every side, the write-back into the game
// state, the mood events and reports, the designs each side saw, the
// record's final damage and survivors, and the record moved into the game
// state's battle list.

#include "game/battle/results.h"

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/battle/write_back.h"
#include "game/combat/battle_check.h"
#include "game/model/game_state.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game::combat {
namespace {

inline constexpr std::size_t kNamesListed = 8;

// The views point at string literals, so they stay valid for the whole run and can be handed out
// freely.
struct OutcomeWords {
    std::string_view summary;
    std::string_view report;
    std::string_view trigger;
    std::string_view subject;
};

// The rows must stay in the order of BattleOutcome's values, since wordsOf uses the value as the
// index.
constexpr std::array<OutcomeWords, 3> kOutcomeWords = {{
    {"victory", "Victory", "Win", "CombatWin"},
    {"defeat", "Defeat", "Loss", "CombatLose"},
    {"stalemate", "Stalemate", "Stalemate", "CombatStalemate"},
}};

// A value outside the table gets the stalemate row; a negative one becomes a huge index in the
// cast and ends there too.
OutcomeWords const& wordsOf(BattleOutcome outcome) noexcept {
    auto const index = static_cast<std::size_t>(outcome);
    return kOutcomeWords[index < kOutcomeWords.size() ? index : 2];
}

bool contains(std::vector<EmpireId> const& list, EmpireId empire) {
    return std::find(list.begin(), list.end(), empire) != list.end();
}

// Ownership is the current one, so a ship captured and still alive counts for its captor. A living
// planet is enough to keep a side in the field.
bool hasForces(Battle const& battle, EmpireId side) {
    return std::any_of(battle.pieces.begin(), battle.pieces.end(), [side](Piece const& piece) {
        return piece.alive != 0 && piece.owner == side && piece.kind != PieceKind::Seeker &&
               piece.kind != PieceKind::Obstacle;
    });
}

// The sum is made in 64 bits and then clamped, so a tally stops at the 32-bit limit instead of
// wrapping.
std::int32_t addCount(std::int32_t total, std::int64_t more) { return clampTo32(saturatingAdd(total, more)); }

// The index is checked before the design list is opened for editing, so a piece without a valid
// design changes nothing.
void countDesignLost(GameState& state, std::int32_t design, std::int64_t count) {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return;
    Design& record = state.designs.edit()[static_cast<std::size_t>(design)];
    record.lost = addCount(record.lost, count);
}

std::string empireName(GameState const& state, EmpireId empire) {
    Empire const* const found = state.findEmpire(empire);
    return found != nullptr ? found->name : std::string("an unknown empire");
}

std::string unitsNote(std::int32_t units) { return units != 0 ? fmt::format(" (and {} units)", units) : std::string(); }

// The first pass books losses and captures from each piece's own record; the second goes through
// the pieces again for every side to collect enemy losses. lossCount covers ships destroyed or
// taken, while lost group units are kept apart in ownUnitsLost.
std::map<EmpireId, SideTally> tallySides(Battle& battle) {
    GameState& state = *battle.state;
    std::map<EmpireId, SideTally> tallies;
    for (Piece const& piece : battle.pieces) {
        if (piece.kind == PieceKind::UnitGroup) {
            SideTally& own = tallies[piece.startOwner];
            own.ownUnitsLost = addCount(own.ownUnitsLost, piece.destroyed);
        } else if (piece.kind == PieceKind::Vehicle) {
            // Destruction is tested before capture, so a ship that was taken and then destroyed is
            // one loss to its starting owner and a capture for nobody.
            if (piece.alive == 0) {
                SideTally& own = tallies[piece.startOwner];
                own.ownDestroyed.push_back(piece.name);
                own.lossCount = addCount(own.lossCount, 1);
                countDesignLost(state, piece.vehicle.design, 1);
                // Units carried aboard are lost with the ship and count against their own designs,
                // but they don't raise lossCount.
                for (UnitStack const& stack : piece.vehicle.cargo.units) {
                    if (stack.count > 0) countDesignLost(state, stack.design, stack.count);
                }
            } else if (piece.changedHands != 0 && piece.owner != piece.startOwner) {
                SideTally& old = tallies[piece.startOwner];
                old.taken.push_back(piece.name);
                old.lossCount = addCount(old.lossCount, 1);
                tallies[piece.owner].captured.push_back(piece.name);
            }
        }
    }
    // Indexing with each side creates its entry even when it lost nothing, which finish() relies
    // on when it looks tallies up with at().
    for (EmpireId const side : battle.sides) {
        SideTally& tally = tallies[side];
        for (Piece const& piece : battle.pieces) {
            if (piece.kind != PieceKind::Vehicle && piece.kind != PieceKind::UnitGroup) continue;
            // Hostility is judged against the starting owner, so a destroyed ship is an enemy loss
            // for the sides hostile to whoever brought it, whoever held it at the end.
            if (piece.startOwner == side || !state.hostileEitherWay(side, piece.startOwner)) continue;
            if (piece.kind == PieceKind::UnitGroup) {
                tally.enemyUnitsKilled = addCount(tally.enemyUnitsKilled, piece.destroyed);
            } else if (piece.alive == 0) {
                tally.enemyDestroyed.push_back(piece.name);
            }
        }
    }
    return tallies;
}

// With no own losses, two ships and 3 units killed, a win reads "Victory. Our losses: none. Enemy
// losses: A, B (and 3 units)." The sentences on taken and captured ships and on landed troops
// follow when there is something to tell.
std::string reportBody(BattleOutcome outcome, SideTally const& tally, std::map<EmpireId, std::int32_t> const& troops,
                       EmpireId side) {
    std::string body = fmt::format("{}. Our losses: {}{}. Enemy losses: {}{}.", wordsOf(outcome).report,
                                   nameList(tally.ownDestroyed), unitsNote(tally.ownUnitsLost),
                                   nameList(tally.enemyDestroyed), unitsNote(tally.enemyUnitsKilled));
    if (!tally.taken.empty()) body += fmt::format(" Taken: {}.", nameList(tally.taken));
    if (!tally.captured.empty()) body += fmt::format(" Captured: {}.", nameList(tally.captured));
    if (auto const landed = troops.find(side); landed != troops.end())
        body += fmt::format(" {} troops landed.", landed->second);
    return body;
}

// A side's own designs are skipped, as are design indexes and empires that can't be found.
void markSeen(GameState& state, EmpireId side, std::int32_t design) {
    Design const* const seen = detail::designAt(state, design);
    Empire* const empire = state.findEmpire(side);
    if (seen == nullptr || empire == nullptr || seen->owner == side) return;
    empire->knowledge.markDesignSeen(design, state.turn);
}

void markDesignsSeen(Battle& battle) {
    GameState& state = *battle.state;
    for (EmpireId const side : battle.sides) {
        for (Piece const& piece : battle.pieces) {
            // What a side sees depends on who brought the piece, not on hostility: allies' designs
            // are marked too, and a ship captured from the side itself is not.
            if (piece.startOwner == side || piece.kind == PieceKind::Seeker || piece.kind == PieceKind::Obstacle)
                continue;
            if (piece.kind == PieceKind::Planet) {
                // A planet reveals the units in its colony's cargo; without a colony there is
                // nothing to mark.
                if (Colony const* const colony = state.findColony(piece.objectId)) {
                    for (UnitStack const& stack : colony->cargo.units) markSeen(state, side, stack.design);
                }
                continue;
            }
            if (piece.vehicle.design == -1) continue;
            if (piece.kind == PieceKind::Vehicle) {
                markSeen(state, side, piece.vehicle.design);
            } else {
                for (UnitStack const& stack : piece.stacks) markSeen(state, side, stack.design);
            }
            for (UnitStack const& stack : piece.vehicle.cargo.units) markSeen(state, side, stack.design);
        }
    }
}

// 100 less the share of hit points left, rounded half to even; none for a
// piece whose figures are not listed.
std::optional<std::int16_t> damageFigure(Battle const& battle, Piece const& piece) {
    Rules const& rules = *battle.rules;
    GameState const& state = *battle.state;
    std::int64_t total = 0;
    std::int64_t current = 0;
    switch (piece.kind) {
    case PieceKind::Vehicle: {
        if (piece.vehicle.design == -1) return std::nullopt;
        Design const* const design = detail::designAt(state, piece.vehicle.design);
        total = design != nullptr ? rules.designStructure(*design) : 0;
        // Damage already carried is taken off the working structure. This can go below zero, which
        // the clamp after the switch handles.
        current = saturatingAdd(rules.workingStructure(state, piece.vehicle), -piece.carriedDamage);
        break;
    }
    case PieceKind::Planet:
        total = piece.hitPoints;
        current = battle.planetHitPoints(piece);  // already less the kept damage
        break;
    case PieceKind::UnitGroup:
        // Groups launched during the battle get no figure.
        if (piece.launchedInBattle != 0) return std::nullopt;
        total = piece.hitPoints;
        current = saturatingAdd(battle.groupHitPoints(piece), -piece.carriedDamage);
        break;
    default: return std::nullopt;
    }
    current = std::max<std::int64_t>(current, 0);
    if (total < 0) return std::nullopt;
    // A total of zero, as for a vehicle whose design can't be found, counts as fully damaged;
    // returning here also keeps the division below from a zero divisor.
    if (total == 0) return std::int16_t{100};
    // With this case gone, the result lies between 0 and 100 and fits the narrow type.
    if (current > total) return std::int16_t{0};
    Extended const hundred = Extended::fromInteger(100);
    // With 3 of 8 points left the share is 37.5, and 62.5 rounds to the even 62.
    Extended const left = Extended::fromInteger(current) * hundred / Extended::fromInteger(total);
    return static_cast<std::int16_t>(Extended::roundHalfEven(hundred - left));
}

// Battle pieces and record entries are matched by index, so both lists must keep the same order;
// the shorter length bounds the loop. A piece without a figure leaves its entry's damage as it
// was.
void fillRecordPieces(Battle& battle) {
    std::size_t const count = std::min(battle.pieces.size(), battle.record.pieces.size());
    for (std::size_t i = 0; i < count; ++i) {
        Piece const& piece = battle.pieces[i];
        BattleRecord::Piece& entry = battle.record.pieces[i];
        if (std::optional<std::int16_t> const damage = damageFigure(battle, piece)) entry.damage = *damage;
        if (piece.alive != 0 && piece.kind != PieceKind::Seeker && piece.kind != PieceKind::Obstacle &&
            piece.owner.isSome())
            entry.survivor = piece.owner;
    }
}

}  // namespace

std::string_view outcomeSummaryWord(BattleOutcome outcome) noexcept { return wordsOf(outcome).summary; }
std::string_view outcomeReportWord(BattleOutcome outcome) noexcept { return wordsOf(outcome).report; }
std::string_view outcomeTriggerSuffix(BattleOutcome outcome) noexcept { return wordsOf(outcome).trigger; }
std::string_view outcomeSubject(BattleOutcome outcome) noexcept { return wordsOf(outcome).subject; }

// Ten names give the first eight followed by " and 2 more"; exactly eight are listed with no
// suffix.
std::string nameList(std::span<std::string const> names) {
    if (names.empty()) return "none";
    std::string text;
    std::size_t const listed = std::min(names.size(), kNamesListed);
    for (std::size_t i = 0; i < listed; ++i) {
        if (i > 0) text += ", ";
        text += names[i];
    }
    if (names.size() > kNamesListed) text += fmt::format(" and {} more", names.size() - kNamesListed);
    return text;
}

// The order of steps matters: outcomes come first because the summary, events and reports all use
// them, and the record is completed before it is moved away at the end.
void Battle::finish() {
    GameState& game = *state;
    TurnContext& context = *turn;
    std::string const where = locationText(game, location);

    // A side is at war here if it is hostile, in either direction, to another side present. This
    // gates the battle mood events, but not the loss events or the report.
    std::vector<EmpireId> warring;
    for (EmpireId const side : sides) {
        bool const atWar = std::any_of(sides.begin(), sides.end(), [&](EmpireId other) {
            return other != side && game.hostileEitherWay(side, other);
        });
        if (atWar) warring.push_back(side);
    }

    std::map<EmpireId, BattleOutcome> outcomes;
    for (EmpireId const side : sides) {
        bool const own = hasForces(*this, side);
        // Any other side with forces left counts here, hostile or not.
        bool const others = std::any_of(sides.begin(), sides.end(),
                                        [&](EmpireId other) { return other != side && hasForces(*this, other); });
        outcomes[side] = outcomeOf(own, others);
    }

    for (EmpireId const side : sides) {
        record.summary.push_back(fmt::format("{}: {}", empireName(game, side), wordsOf(outcomes[side]).summary));
    }
    // The outcome lines are already in the summary, so the battle log follows them.
    record.summary.insert(record.summary.end(), log.begin(), log.end());

    writeBackFleetExperience(*this);
    // Tallying before writeBackPieces means the losses are counted from the pieces as the fighting
    // left them.
    std::map<EmpireId, SideTally> const tallies = tallySides(*this);
    writeBackPieces(*this);

    SystemId const system = location.system;
    for (EmpireId const side : sides) {
        BattleOutcome const outcome = outcomes[side];
        std::string const suffix(wordsOf(outcome).trigger);
        if (contains(warring, side)) {
            context.happinessEvents.push_back(
                HappinessEvent{side, "Battle in System - " + suffix, system, ObjectId::none(), 1});
            // Besides the one event for the system, the side gets one for each planet it started
            // with and each of its pieces marked as wiped out, tied to that object.
            for (Piece const& piece : pieces) {
                if ((piece.kind == PieceKind::Planet || piece.wipedOut != 0) && piece.startOwner == side)
                    context.happinessEvents.push_back(
                        HappinessEvent{side, "Battle in Sector - " + suffix, system, piece.objectId, 1});
            }
        }
        SideTally const& tally = tallies.at(side);
        // Two ships destroyed and one taken give both events a count of 3. A side that lost only
        // group units gets neither.
        if (tally.lossCount > 0) {
            context.happinessEvents.push_back(
                HappinessEvent{side, "Any Ship Lost", SystemId::none(), ObjectId::none(), tally.lossCount});
            context.happinessEvents.push_back(
                HappinessEvent{side, "Ship Lost in System", system, ObjectId::none(), tally.lossCount});
        }
        context.postMessage(side, 5, fmt::format("Battle at {}", where), reportBody(outcome, tally, troopsLanded, side),
                            location, std::string(wordsOf(outcome).subject));
    }

    markDesignsSeen(*this);
    fillRecordPieces(*this);
    // Without a replay just the event list is dropped; the summary and the pieces' figures stay in
    // the record.
    if (!settings.createReplay) record.events.clear();
    game.battles.push_back(std::move(record));
    // A moved-from record has no dependable contents, so a fresh one is put in its place.
    record = BattleRecord{};
    context.addBattleLocation(location);
}

}  // namespace vastrel::game::combat
