// Whom a piece may attack and in which order: the strategy and movement in
// force, the distances between pieces, the candidate list with its damage
// percent test and the sort keys of the four targeting criteria.

#include "game/battle/battle.h"
#include "game/battle/battle_detail.h"
#include "game/battle/target_squares.h"
#include "game/battle/target_strategy_match.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <type_traits>

namespace vastrel::game::combat {
namespace {

inline constexpr std::int64_t kPlanetSize = 5'000;
// A damage percent limit above this means no limit.
inline constexpr std::int32_t kNoDamageLimit = 99;

std::int64_t magnitude(std::int64_t value) noexcept { return value < 0 ? -value : value; }

// max(now, 0) x 100 / full, rounded half to even; full must be at least 1.
std::int64_t percentLeftWorked(std::int64_t now, std::int64_t full) {
    Extended const left = Extended::fromInteger(std::max<std::int64_t>(now, 0)) * Extended::fromInteger(100);
    return Extended::roundHalfEven(left / Extended::fromInteger(full));
}

// Targeting asks the same few pairs again and again: the last answers are
// kept in a small table by pair (the answer depends on the pair alone).
std::int64_t percentLeft(std::int64_t now, std::int64_t full) {
    struct Kept {
        std::int64_t now = 0;
        std::int64_t full = 0;  // 0: empty, never a valid full
        std::int64_t percent = 0;
    };
    thread_local std::array<Kept, 1024> kept{};
    auto const mixed = static_cast<std::uint64_t>(now) * 0x9e3779b97f4a7c15ULL ^ static_cast<std::uint64_t>(full);
    Kept& slot = kept[static_cast<std::size_t>((mixed ^ (mixed >> 29)) % kept.size())];
    if (slot.full != full || slot.now != now) slot = Kept{now, full, percentLeftWorked(now, full)};
    return slot.percent;
}

}  // namespace

CombatStrategy const& Battle::strategyInForce(std::int32_t index) {
    return strategyFor(pieces.at(static_cast<std::size_t>(index)).owner, strategyIndexOf(index));
}

bool Battle::canUseMovement(std::int32_t index, MovementStrategy strategy) const {
    Piece const& piece = pieces.at(static_cast<std::size_t>(index));
    switch (strategy) {
    case MovementStrategy::DontGetHurt: return true;
    case MovementStrategy::DropTroops: return piece.kind == PieceKind::Vehicle && carriesTroops(index);
    case MovementStrategy::BoardEnemyShips:
        return piece.kind == PieceKind::Vehicle &&
               rules->vehicleAbilitySum(*state, piece.vehicle, AbilityType::BoardingAttack) > 0;
    case MovementStrategy::Ram: {
        if (piece.kind != PieceKind::UnitGroup || piece.vehicleType != VehicleType::Drone) return true;
        std::int32_t const target = piece.droneTarget;
        if (target < 0 || static_cast<std::size_t>(target) >= pieces.size()) return false;
        Piece const& aimed = pieces[static_cast<std::size_t>(target)];
        return aimed.alive != 0 && aimed.kind != PieceKind::Obstacle;
    }
    default: return piece.hasUsableOffensiveWeapon != 0;
    }
}

MovementStrategy Battle::movementInForce(std::int32_t index) {
    CombatStrategy const& strategy = strategyInForce(index);
    Piece const& piece = pieces[static_cast<std::size_t>(index)];
    // An unarmed ship told to keep its distance has nothing to keep it for.
    if (piece.kind == PieceKind::Vehicle && strategy.primaryMovement == MovementStrategy::OptimalWeaponsRange &&
        piece.hasWeapons == 0)
        return MovementStrategy::Ram;
    if (canUseMovement(index, strategy.primaryMovement)) return strategy.primaryMovement;
    if (canUseMovement(index, strategy.secondaryMovement)) return strategy.secondaryMovement;
    return strategy.secondaryMovement == MovementStrategy::Ram ? MovementStrategy::Ram : MovementStrategy::DontGetHurt;
}

bool Battle::sidePlansLanding(EmpireId side) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        auto const index = static_cast<std::int32_t>(i);
        Piece const& piece = pieces[i];
        if (piece.owner != side || piece.kind != PieceKind::Vehicle || !isOnMap(index)) continue;
        if (carriesTroops(index) && movementInForce(index) == MovementStrategy::DropTroops) return true;
    }
    return false;
}

std::int32_t Battle::cornerDistance(std::int32_t a, std::int32_t b) const noexcept {
    Piece const& p = pieces[static_cast<std::size_t>(a)];
    Piece const& q = pieces[static_cast<std::size_t>(b)];
    return clampTo32(std::max(magnitude(std::int64_t{p.x} - q.x), magnitude(std::int64_t{p.y} - q.y)));
}

MapPoint Battle::aimSquare(std::int32_t index) const noexcept {
    Piece const& piece = pieces[static_cast<std::size_t>(index)];
    if (piece.size <= 1) return MapPoint{piece.x, piece.y};
    return MapPoint{piece.x + 1, piece.y + 1};
}

std::int64_t Battle::designStructureOf(std::int32_t design) const {
    constexpr std::int64_t kUnknown = std::numeric_limits<std::int64_t>::min();
    Design const* const found = detail::designAt(*state, design);
    if (found == nullptr) return 0;
    auto const slot = static_cast<std::size_t>(design);
    if (designStructures.size() <= slot) designStructures.resize(state->designs.size(), kUnknown);
    if (designStructures[slot] == kUnknown) designStructures[slot] = rules->designStructure(*found);
    return designStructures[slot];
}

std::int64_t Battle::targetPointsLeft(std::int32_t index) const {
    Piece const& piece = pieces[static_cast<std::size_t>(index)];
    // With no entry damaged every entry works: the working structure is the
    // design's whole structure.
    if (piece.kind != PieceKind::Vehicle || detail::designAt(*state, piece.vehicle.design) == nullptr)
        return hitPointsLessDamage(index);
    std::int64_t working = 0;
    if (piece.vehicle.component_damage.empty()) {
        working = designStructureOf(piece.vehicle.design);
    } else {
        working = keptWorkingStructure(index);
    }
    return std::max<std::int64_t>(saturatingAdd(working, -piece.carriedDamage), 0);
}

namespace {

// Asked of every candidate of every plan: the cheap fields first, and the
// entries' damage by its stamp.
inline bool memoHolds(Battle::TargetMemo const& memo, Piece const& piece) noexcept {
    return memo.carried == piece.carriedDamage && memo.hitPoints == piece.hitPoints &&
           memo.design == piece.vehicle.design && memo.kind == piece.kind && memo.damageStamp == piece.damageStamp &&
           (piece.kind != PieceKind::UnitGroup || memo.stacks == piece.stacks);
}

// Whose figures a memo keeps: unit groups and vehicles of a known design.
bool hasTargetMemo(GameState const& state, Piece const& piece) noexcept {
    return piece.kind == PieceKind::UnitGroup ||
           (piece.kind == PieceKind::Vehicle && detail::designAt(state, piece.vehicle.design) != nullptr);
}

}  // namespace

Battle::TargetMemo& Battle::targetMemoOf(std::int32_t index) const {
    Piece const& piece = pieces[static_cast<std::size_t>(index)];
    auto const slot = static_cast<std::size_t>(index);
    if (targetMemos.size() <= slot) targetMemos.resize(pieces.size());
    TargetMemo& memo = targetMemos[slot];
    if (!memoHolds(memo, piece)) {
        Vehicle const& vehicle = piece.vehicle;
        memo.kind = piece.kind;
        memo.design = vehicle.design;
        memo.damage = vehicle.component_damage;
        memo.damageStamp = piece.damageStamp;
        memo.stacks = piece.stacks;
        memo.carried = piece.carriedDamage;
        memo.hitPoints = piece.hitPoints;
        memo.structure = piece.kind == PieceKind::Vehicle ? designStructureOf(vehicle.design) : 0;
        memo.pointsLeft = targetPointsLeft(index);
        memo.percentOfHitPoints = -1;
        memo.percentOfStructure = -1;
    }
    return memo;
}

bool Battle::areEnemies(std::int32_t a, std::int32_t b) const noexcept {
    EmpireId const p = pieces[static_cast<std::size_t>(a)].owner;
    EmpireId const q = pieces[static_cast<std::size_t>(b)].owner;
    return p.isSome() && q.isSome() && p != q && state->hostileEitherWay(p, q);
}

std::vector<std::int32_t> Battle::targetCandidates(std::int32_t attacker, CombatStrategy const& strategy,
                                                   std::int32_t maxGap, TargetKinds mask) {
    return orderedTargets(attacker, strategy, maxGap, mask).all();
}

namespace {

// The candidate entry of piece `index` under the strategy at the given
// corner distance from its attacker: its type priority, whether it is
// within the damage limit and its sort keys. The figures walk the design's
// entries: each is worked out only when asked for, and once; a vehicle's
// come from its memo (given when it has one).
void fillCandidate(Battle const& battle, TargetCandidate& candidate, std::int32_t index, std::size_t kindSlot,
                   CombatStrategy const& strategy, Battle::TargetMemo* memo, std::int32_t distance) {
    Piece const& e = battle.pieces[static_cast<std::size_t>(index)];
    std::optional<std::int64_t> leftNow;
    auto pointsLeft = [&] {
        if (memo != nullptr) return memo->pointsLeft;
        if (!leftNow) leftNow = battle.targetPointsLeft(index);
        return *leftNow;
    };
    std::optional<std::int64_t> fullStructure;
    auto designStructure = [&] {
        if (memo != nullptr) return memo->structure;
        if (!fullStructure) fullStructure = battle.designStructureOf(e.vehicle.design);
        return *fullStructure;
    };
    // The damage limit and a damage criterion mostly ask the same pair.
    std::optional<std::array<std::int64_t, 3>> lastPercent;
    auto percentOf = [&](std::int64_t now, std::int64_t full) {
        if (memo != nullptr && now == memo->pointsLeft) {
            if (full == memo->hitPoints) {
                if (memo->percentOfHitPoints < 0) memo->percentOfHitPoints = percentLeft(now, full);
                return memo->percentOfHitPoints;
            }
            if (full == memo->structure) {
                if (memo->percentOfStructure < 0) memo->percentOfStructure = percentLeft(now, full);
                return memo->percentOfStructure;
            }
        }
        if (!lastPercent || (*lastPercent)[0] != now || (*lastPercent)[1] != full)
            lastPercent = std::array<std::int64_t, 3>{now, full, percentLeft(now, full)};
        return (*lastPercent)[2];
    };

    candidate = TargetCandidate{};
    candidate.piece = index;
    candidate.typePriority = strategy.typePriority[kindSlot];

    std::int32_t limit = strategy.damagePercentPerShip;
    bool limited = true;
    if (e.kind == PieceKind::Planet) {
        limit = strategy.damagePercentPerPlanet;
    } else if (e.kind == PieceKind::UnitGroup) {
        if (e.vehicleType == VehicleType::Satellite) limit = strategy.damagePercentPerSatelliteGroup;
        else if (e.vehicleType == VehicleType::Fighter) limit = strategy.damagePercentPerFighterGroup;
        else if (e.vehicleType == VehicleType::Drone) limited = false;
    } else if (e.kind == PieceKind::Seeker) {
        limited = false;
    }
    bool const spared = strategy.damageUntilAllWeaponsGone && e.hasUsableWeapon != 0;
    if (limited && limit <= kNoDamageLimit && !spared) {
        std::int64_t const full = e.hitPoints;
        std::int64_t const now = pointsLeft();
        std::int64_t const damaged = full < 1 ? 100 : now > full ? 0 : 100 - percentOf(now, full);
        if (limit < damaged) candidate.eligible = 0;
    }

    for (std::size_t k = 0; k < candidate.keys.size(); ++k) {
        std::int64_t key = 0;
        switch (strategy.targeting[k]) {
        case TargetingCriterion::Nearest: key = distance; break;
        case TargetingCriterion::Farthest: key = -std::int64_t{distance}; break;
        case TargetingCriterion::Largest:
        case TargetingCriterion::Smallest: {
            std::int64_t size = 0;
            switch (e.kind) {
            case PieceKind::Vehicle: size = saturatingMultiply(designStructure(), 2); break;
            case PieceKind::Planet: size = kPlanetSize; break;
            case PieceKind::UnitGroup: size = saturatingMultiply(e.hitPoints, 2); break;
            case PieceKind::Seeker: size = 1; break;
            case PieceKind::Obstacle: break;
            }
            key = strategy.targeting[k] == TargetingCriterion::Largest ? -size : size;
            break;
        }
        case TargetingCriterion::MostDamaged:
        case TargetingCriterion::LeastDamaged: {
            bool const most = strategy.targeting[k] == TargetingCriterion::MostDamaged;
            std::int64_t full = 0;
            switch (e.kind) {
            case PieceKind::Vehicle: full = designStructure(); break;
            case PieceKind::Seeker: full = saturatingMultiply(e.seekerCount, e.seekerHitPoints); break;
            case PieceKind::Obstacle: break;
            default: full = e.hitPoints; break;
            }
            std::int64_t const now = pointsLeft();
            if (full < 1) {
                key = most ? -100 : 100;
            } else if (now > full) {
                key = 0;
            } else {
                std::int64_t const left = percentOf(now, full);
                key = most ? left - 100 : 100 - left;
            }
            break;
        }
        case TargetingCriterion::Fastest: key = -std::int64_t{e.combatSpeed}; break;
        case TargetingCriterion::Slowest: key = e.combatSpeed; break;
        case TargetingCriterion::Strongest: key = -e.strength; break;
        case TargetingCriterion::Weakest: key = e.strength; break;
        case TargetingCriterion::HasWeapons: key = e.hasWeapons != 0 ? 0 : 1; break;
        case TargetingCriterion::DoesNotHaveWeapons: key = e.hasWeapons != 0 ? 1 : 0; break;
        case TargetingCriterion::None: break;
        }
        candidate.keys[k] = key;
    }
}

// Unit groups are few among the candidates: their stacks are compared by a
// call, which keeps the walks that inline the test small enough to be
// inlined themselves.
[[gnu::noinline]] bool sameStacks(UnitStacks const& kept, UnitStacks const& now) noexcept { return kept == now; }

// The memo's key and the piece's other figures the entry was worked out
// from, the run of figures first; `kind` is the one the attacker's side
// sees. The piece is no obstacle, so an entry not worked out fails.
[[gnu::always_inline]] inline bool keptTargetHolds(Battle::StrategyTarget const& kept, Piece const& e,
                                                 TargetKind kind) noexcept {
    return figuresHold(kept.figures, e) && kept.design == e.vehicle.design &&
           kept.targetKind == kind && (e.kind != PieceKind::UnitGroup || sameStacks(kept.stacks, e.stacks));
}

// An entry copied into a list as three moves of 16 bytes: left to
// itself, the compiler may copy it as a string of words, which is slow to
// start for so few.
[[gnu::always_inline]] inline void copyCandidate(TargetCandidate& to, TargetCandidate const& from) noexcept {
#if defined(__SSE2__)
    static_assert(sizeof(TargetCandidate) == 48 && std::is_trivially_copyable_v<TargetCandidate>);
    auto const* const source = reinterpret_cast<__m128i const*>(&from);
    auto* const target = reinterpret_cast<__m128i*>(&to);
    __m128i const first = _mm_loadu_si128(source);
    __m128i const second = _mm_loadu_si128(source + 1);
    __m128i const third = _mm_loadu_si128(source + 2);
    _mm_storeu_si128(target, first);
    _mm_storeu_si128(target + 1, second);
    _mm_storeu_si128(target + 2, third);
#else
    to = from;
#endif
}

// The keys of a strategy that are the distance from the attacker: a kept
// entry holds them as 0.
struct DistanceKeys {
    std::array<std::uint8_t, 4> slot{};
    std::array<bool, 4> farthest{};
    std::size_t count = 0;

    explicit DistanceKeys(CombatStrategy const& strategy) noexcept {
        for (std::size_t k = 0; k < strategy.targeting.size(); ++k) {
            TargetingCriterion const criterion = strategy.targeting[k];
            if (criterion != TargetingCriterion::Nearest && criterion != TargetingCriterion::Farthest) continue;
            slot[count] = static_cast<std::uint8_t>(k);
            farthest[count] = criterion == TargetingCriterion::Farthest;
            ++count;
        }
    }

    void addTo(TargetCandidate& candidate, std::int32_t distance) const noexcept {
        if (count == 0) return;
        // Mostly a strategy has one: written without the loop.
        candidate.keys[slot[0]] = farthest[0] ? -std::int64_t{distance} : std::int64_t{distance};
        for (std::size_t i = 1; i < count; ++i)
            candidate.keys[slot[i]] = farthest[i] ? -std::int64_t{distance} : std::int64_t{distance};
    }
};

// A kept entry worked out again from the piece as it is now (the memo's
// figures brought up to date first): seldom asked, and kept out of the walk
// that asks it so that the walk's own figures stay in registers.
// The piece is given as itself: its number is worked out here, so that the
// walk need not keep it.
[[gnu::noinline]] void refillKeptTarget(Battle& battle, Battle::StrategyTarget& entry, Piece const& e,
                                        TargetKind kind, CombatStrategy const& strategy) {
    auto const index = static_cast<std::int32_t>(&e - battle.pieces.data());
    Battle::TargetMemo* memo = nullptr;
    if (e.kind != PieceKind::Seeker) {
        memo = &battle.targetMemos[static_cast<std::size_t>(index)];
        if (!memoHolds(*memo, e)) memo = &battle.targetMemoOf(index);
    }
    entry.figures = targetFiguresOf(e);
    entry.design = e.vehicle.design;
    entry.damage = e.vehicle.component_damage;
    if (e.kind == PieceKind::UnitGroup) entry.stacks = e.stacks;
    else entry.stacks.clear();
    entry.targetKind = kind;
    fillCandidate(battle, entry.candidate, index, static_cast<std::size_t>(kind), strategy, memo, 0);
}

// The entry of a piece with neither a kept entry nor a memo, worked out
// afresh: seldom asked, and kept out of the walk, which then need not hold
// the kind's slot for it.
[[gnu::noinline]] void fillUnkeptCandidate(Battle const& battle, TargetCandidate& candidate, Piece const& e,
                                           TargetKind kind, CombatStrategy const& strategy, std::int32_t distance) {
    auto const index = static_cast<std::int32_t>(&e - battle.pieces.data());
    fillCandidate(battle, candidate, index, static_cast<std::size_t>(kind), strategy, nullptr, distance);
}

// Whether the side leaves a planet alone: troops on their way down leave
// planets that cannot hit back to them, and troops already down are not
// fired upon. Whether the side plans a landing is asked once a walk, and
// only of such a planet; planets are few, and kept out of the walk.
[[gnu::noinline]] bool planetLeftAlone(Battle& battle, Piece const& e, EmpireId side, std::optional<bool>& landing) {
    if (e.hasUsableOffensiveWeapon == 0) {
        if (!landing) landing = battle.sidePlansLanding(side);
        if (*landing) return true;
    }
    bool const troopsDown = std::any_of(e.landedTroops.begin(), e.landedTroops.end(),
                                        [](UnitStack const& stack) { return stack.count > 0; });
    return troopsDown && (e.invader == side || !battle.state->hostileEitherWay(side, e.invader));
}

// The first of the entries, all within the damage limit, in the order
// written, as the ordered list's findFront would find it, and whether
// another ties it. Found once the walk has written the list, so that the
// walk's figures and the first's keys need not share the registers.
struct ListFront {
    TargetCandidate const* least = nullptr;
    bool tied = false;
};

template <bool TypeFirst>
ListFront findListFront(TargetCandidate const* list, TargetCandidate const* end) {
    ListFront found;
    if (list == end) return found;
    found.least = list;
    // Compared with a copy: the list's entries might be its fields for all
    // the compiler knows.
    TargetCandidate least = *list;
    auto const take = [&](TargetCandidate const* at) {
        int const order = candidateOrder(*at, least, TypeFirst);
        if (order < 0) {
            found.least = at;
            least = *at;
            found.tied = false;
        } else if (order == 0) {
            found.tied = true;
        }
    };
    // Most entries go after the least on their first field alone: passed
    // by four at a time on it.
    auto const after = [&](TargetCandidate const& entry) {
        return TypeFirst ? entry.typePriority > least.typePriority : entry.keys[0] > least.keys[0];
    };
    TargetCandidate const* at = list + 1;
    for (; end - at >= 4; at += 4) {
        if (after(at[0]) && after(at[1]) && after(at[2]) && after(at[3])) continue;
        take(at);
        take(at + 1);
        take(at + 2);
        take(at + 3);
    }
    for (; at != end; ++at) take(at);
    return found;
}

constexpr std::size_t kKeptStrategies = 8;

thread_local bool targetWalksKept = true;

// The fewest live pieces for which the walk with no range limit takes its
// distances from the kept squares.
constexpr std::size_t kBlockedWalk = 4 * kSquareBlock;

// The kept lists of the strategy, emptied when it is not among them.
Battle::StrategyTargets& keptTargetsOf(std::vector<Battle::StrategyTargets>& kept, CombatStrategy const& strategy,
                                       std::size_t pieceCount, std::size_t designCount) {
    auto found = std::find_if(kept.begin(), kept.end(),
                              [&](Battle::StrategyTargets const& entry) { return sameTargetStrategy(entry.strategy, strategy); });
    if (found == kept.end()) {
        if (kept.size() == kKeptStrategies) kept.pop_back();
        kept.insert(kept.begin(), Battle::StrategyTargets{strategy, {}, 0});
        found = kept.begin();
    } else if (found != kept.begin()) {
        std::rotate(kept.begin(), found, found + 1);
        found = kept.begin();
    }
    if (found->byPiece.size() < pieceCount) found->byPiece.resize(pieceCount);
    // Whether a piece has a memo reads the number of designs.
    if (found->designCount != designCount) {
        for (Battle::StrategyTarget& entry : found->byPiece) entry.figures.kind = PieceKind::Obstacle;
        found->designCount = designCount;
    }
    return *found;
}

}  // namespace

void keepTargetWalks(bool keep) noexcept { targetWalksKept = keep; }

TargetWalk& Battle::targetWalkOf(EmpireId side, SalvosLeft salvosLeft) {
    auto found = std::find_if(targetWalks.begin(), targetWalks.end(), [&](TargetWalk const& kept) {
        return kept.side == side && kept.salvosLeft == salvosLeft;
    });
    if (found == targetWalks.end()) {
        targetWalks.push_back(TargetWalk{});
        found = targetWalks.end() - 1;
        found->side = side;
        found->salvosLeft = salvosLeft;
    }
    refreshTargetWalk(*found, livePieces, liveListings, ownersWritten, salvoTargetsWritten, pieces);
    return *found;
}

OrderedCandidates Battle::orderedTargets(std::int32_t attacker, CombatStrategy const& strategy, std::int32_t maxGap,
                                         TargetKinds mask) {
    EmpireId const side = pieces.at(static_cast<std::size_t>(attacker)).owner;
    // Whether the side plans a landing walks all its pieces: asked only once
    // a planet that cannot hit back is met.
    std::optional<bool> landing;

    detail::HostileTo hostileTo(*state, side);
    // The last owner found hostile, asked first: mostly every candidate's
    // owner is. Wider than an owner's number, so that it starts as no
    // owner's number at all.
    std::int64_t hostileOwner = std::numeric_limits<std::int64_t>::min();
    Piece const& from = pieces[static_cast<std::size_t>(attacker)];
    // Held here: the entries written below might be the attacker's fields
    // for all the compiler knows, which would read them again each time.
    std::int64_t const fromX = from.x;
    std::int64_t const fromY = from.y;
    // cornerDistance from the attacker, written out.
    auto const cornerFrom = [fromX, fromY](Piece const& q) {
        return clampTo32(std::max(magnitude(fromX - q.x), magnitude(fromY - q.y)));
    };
    // gapDistance(attacker, q) > maxGap, written out as four bounds on q's
    // square: the gap across is the larger of q.x - (from.x + from.size) + 1
    // and from.x - (q.x + q.size) + 1 (and 0, which never passes maxGap), and
    // so down. A limit the gap (clamped to 32 bits) can never pass is none.
    bool const gapped = maxGap >= 0 && maxGap < std::numeric_limits<std::int32_t>::max();
    std::int64_t const reach = gapped ? maxGap : 0;
    std::int64_t const pastX = fromX + from.size - 1 + reach;
    std::int64_t const shortX = fromX + 1 - reach;
    std::int64_t const pastY = fromY + from.size - 1 + reach;
    std::int64_t const shortY = fromY + 1 - reach;
    auto const beyondGap = [pastX, shortX, pastY, shortY](Piece const& q) {
        return q.x > pastX || std::int64_t{q.x} + q.size < shortX || q.y > pastY || std::int64_t{q.y} + q.size < shortY;
    };
    // Sized once here: the candidates' memos are taken by reference.
    if (targetMemos.size() < pieces.size()) targetMemos.resize(pieces.size());
    StrategyTargets& kept = keptTargetsOf(strategyTargets, strategy, pieces.size(), state->designs.size());
    DistanceKeys const distanceKeys(strategy);
    // Mostly a strategy has one distance key, or none: held here.
    std::size_t const distanceCount = distanceKeys.count;
    std::size_t const distanceSlot = distanceKeys.slot[0];
    bool const farthestFirst = distanceKeys.farthest[0];
    // Nothing below adds pieces or kept entries: walked by pointer.
    Piece const* const all = pieces.data();
    StrategyTarget* const entries = kept.byPiece.data();
    std::size_t const pieceCount = pieces.size();
    // Only pieces alive are candidates, and the live list has them all in
    // list order; most of a long battle's pieces are spent seekers.
    listLivePieces();
    std::int32_t const* const walk = livePieces.data();
    std::size_t const walkCount = livePieces.size();
    // Each piece of the walk adds at most one entry, written in place into
    // room kept from call to call, which the ordered list made here takes
    // over (every plan lists its candidates once, and copies none): the
    // room for the next call is one an ordered list gave back.
    thread_local std::vector<TargetCandidate> room;
    if (room.size() < walkCount) room.resize(walkCount);
    TargetCandidate* const list = room.data();
    // Past the last entry written.
    TargetCandidate* next = list;
    // The entries beyond the damage limit, in order, are moved out of the
    // list as they are written: they stay only while nothing else is, and
    // then they are the list.
    thread_local std::vector<TargetCandidate> beyondRoom;
    if (beyondRoom.size() < walkCount) beyondRoom.resize(walkCount);
    TargetCandidate* const beyond = beyondRoom.data();
    TargetCandidate* beyondNext = beyond;
    bool const typeFirst = strategy.useTypePriorityFirst;
    // Held here as the square is: the kinds the strategy leaves alone.
    auto const dontFireOn = strategy.dontFireOn;
    // Everything but the distance test, for one piece of the live list,
    // with what gives its corner distance from the attacker and what writes
    // the distance keys of a kept entry's copy; the kinds' mask is asked
    // only where `masked` (a walk that knows it to be 0 passes
    // std::false_type).
    auto const consider = [&](std::int32_t index, auto const& distanceOf, auto const& addDistance,
                              auto masked) __attribute__((always_inline)) {
        auto const i = static_cast<std::size_t>(index);
        Piece const& e = all[i];
        // Each test below only passes pieces by, so they go in any order:
        // the one that passes most by first. The attacker is its side's own.
        // isOnMap, written out: this runs for every piece of every plan.
        // The side's own pieces are no side's enemies (hostileEitherWay of
        // one owner twice is false): the hostility test passes them by.
        if (e.alive == 0 || e.kind == PieceKind::Obstacle) return;
        if (std::int64_t{e.owner.value} != hostileOwner) {
            if (!hostileTo(e.owner)) return;
            hostileOwner = e.owner.value;
        }
        if constexpr (decltype(masked)::value) {
            if (mask != 0 && (mask & targetBit(index)) == 0) return;
        }
        // targetKindFor, written out.
        TargetKind kind = e.targetKind;
        if (e.kind == PieceKind::Seeker) {
            bool const onUs = e.seekTarget >= 0 && static_cast<std::size_t>(e.seekTarget) < pieceCount &&
                              all[static_cast<std::size_t>(e.seekTarget)].owner == side;
            kind = onUs ? TargetKind::SeekersOnUs : TargetKind::SeekersOnOthers;
        }
        auto const kindSlot = static_cast<std::size_t>(kind);
        if (dontFireOn[kindSlot]) return;
        if (e.kind == PieceKind::Planet && planetLeftAlone(*this, e, side, landing)) return;

        // An entry that holds was filled for a salvo or a piece with a memo:
        // its kind and design are the same, and so are the designs.
        StrategyTarget& entry = entries[i];
        if (!keptTargetHolds(entry, e, kind)) {
            bool const salvo = e.kind == PieceKind::Seeker;
            if (!salvo && !hasTargetMemo(*state, e)) {
                TargetCandidate& added = *next++;
                fillUnkeptCandidate(*this, added, e, kind, strategy, distanceOf(e));
                if (added.eligible == 0) copyCandidate(*beyondNext++, *--next);
                return;
            }
            refillKeptTarget(*this, entry, e, kind, strategy);
        }
        TargetCandidate& added = *next++;
        added = entry.candidate;
        addDistance(added, e);
        if (added.eligible == 0) copyCandidate(*beyondNext++, *--next);
    };
    // Half the plans have no range limit; the other half leave out all but
    // a few pieces by it, tested on the kept squares four at a time where
    // the bounds allow.
    SquareBounds const bounds{pastX, shortX, pastY, shortY};
    auto const worked = [&](Piece const& q) { return cornerFrom(q); };
    auto const addWorked = [&](TargetCandidate& added, Piece const& q) __attribute__((always_inline)) {
        if (distanceCount == 1) {
            std::int64_t const distance = cornerFrom(q);
            added.keys[distanceSlot] = farthestFirst ? -distance : distance;
        } else if (distanceCount != 0) {
            distanceKeys.addTo(added, cornerFrom(q));
        }
    };
    // Only the places the side's walk may take: the rest pass by.
    auto const salvosLeft = static_cast<SalvosLeft>(
        (dontFireOn[static_cast<std::size_t>(TargetKind::SeekersOnUs)] ? kSalvosOnUsLeft : 0) |
        (dontFireOn[static_cast<std::size_t>(TargetKind::SeekersOnOthers)] ? kSalvosOnOthersLeft : 0));
    if (!gapped) {
        thread_local std::vector<std::uint32_t> everyPlace;
        std::vector<std::uint32_t> const* taken = &everyPlace;
        TargetWalk* const sideWalk = targetWalksKept ? &targetWalkOf(side, salvosLeft) : nullptr;
        if (sideWalk != nullptr) {
            taken = &sideWalk->places;
        } else {
            everyPlace.resize(walkCount);
            for (std::size_t w = 0; w < walkCount; ++w) everyPlace[w] = static_cast<std::uint32_t>(w);
        }
        std::uint32_t const* const places = taken->data();
        std::size_t const placeCount = taken->size();
        // The distances of the whole walk from the kept squares, eight at a
        // time, where they hold them: with one distance key, as that key. A
        // short walk works them out piece by piece. The squares are the side
        // walk's, one for each of its places in their order, or the whole
        // list's when the walk takes every place.
        bool const blocked = distanceCount != 0 && walkCount >= kBlockedWalk;
        TargetSquares& squares = sideWalk != nullptr ? sideWalk->squares : targetSquares;
        if (blocked && sideWalk != nullptr)
            refreshTargetSquares(squares, sideWalk->pieces, sideWalk->makings, pieces, record.events);
        else if (blocked)
            refreshTargetSquares(squares, livePieces, liveListings, pieces, record.events);
        if (blocked && cornerDistancesHold(squares, fromX, fromY)) {
            thread_local std::vector<std::int16_t> distances;
            if (distances.size() < squares.pieces.size()) distances.resize(squares.pieces.size());
            std::int16_t const* const distanceAt = distances.data();
            bool const keyed = distanceCount == 1;
            bool const negated = keyed && farthestFirst;
            cornerDistances(squares, fromX, fromY, negated, distances.data());
            // By the squares' own order, which is the walk's.
            std::int32_t const* const placed = squares.pieces.data();
            std::size_t const placedCount = squares.count;
            // Whether the kinds' mask is asked and whether one key is the
            // distance are known before the walk: the common case, no mask
            // and one distance key, is written on its own, with neither
            // asked per piece.
            auto const walkAll = [&](auto masked, auto oneKey) {
                for (std::size_t w = 0; w < placedCount; ++w) {
                    auto const distanceOf = [distanceAt, w, negated](Piece const&) {
                        return negated ? -std::int64_t{distanceAt[w]} : std::int64_t{distanceAt[w]};
                    };
                    auto const addDistance = [&, w](TargetCandidate& added, Piece const&) {
                        if (decltype(oneKey)::value || keyed) added.keys[distanceSlot] = distanceAt[w];
                        else distanceKeys.addTo(added, distanceAt[w]);
                    };
                    consider(placed[w], distanceOf, addDistance, masked);
                }
            };
            if (mask == 0 && keyed) {
                // The walk of most plans, written out for its common pieces:
                // ships and bases, unit groups and salvos whose kept entry
                // holds. Every other piece goes the whole way through
                // `consider`, called apart so that this walk holds its own
                // figures in registers: a piece passed on to it passes every
                // test below the same. It calls its own copy of `consider`,
                // so that the walks that inline theirs keep theirs in
                // registers too.
                auto const whole = [consider, distanceAt, negated, distanceSlot, placed](std::size_t w)
                                       __attribute__((noinline)) {
                    auto const distanceOf = [distanceAt, w, negated](Piece const&) {
                        return negated ? -std::int64_t{distanceAt[w]} : std::int64_t{distanceAt[w]};
                    };
                    auto const addDistance = [distanceAt, w, distanceSlot](TargetCandidate& added, Piece const&) {
                        added.keys[distanceSlot] = distanceAt[w];
                    };
                    consider(placed[w], distanceOf, addDistance, std::false_type{});
                };
                // The walk's ends of the list and its last hostile owner,
                // held here and handed over around every piece passed on.
                TargetCandidate* out = next;
                TargetCandidate* outBeyond = beyondNext;
                std::int64_t hostile = hostileOwner;
                auto const passOn = [&](std::size_t w) __attribute__((always_inline)) {
                    next = out;
                    beyondNext = outBeyond;
                    hostileOwner = hostile;
                    whole(w);
                    out = next;
                    outBeyond = beyondNext;
                    hostile = hostileOwner;
                };
                // The key's slot as a constant of the walk: it then holds
                // no register.
                auto const walkPlain = [&](auto slot) __attribute__((always_inline)) {
                    auto const take = [&](StrategyTarget const& entry, std::size_t w) __attribute__((always_inline)) {
                        TargetCandidate& added = *out++;
                        copyCandidate(added, entry.candidate);
                        added.keys[decltype(slot)::value] = distanceAt[w];
                        if (added.eligible == 0) copyCandidate(*outBeyond++, *--out);
                    };
                    for (std::size_t w = 0; w < placedCount; ++w) {
                        auto const i = static_cast<std::size_t>(placed[w]);
                        Piece const& e = all[i];
                        if (e.alive == 0) continue;
                        if (std::int64_t{e.owner.value} != hostile) {
                            if (e.kind == PieceKind::Obstacle || !hostileTo(e.owner)) continue;
                            hostile = e.owner.value;
                        }
                        TargetKind kind = e.targetKind;
                        if (e.kind == PieceKind::Seeker) {
                            bool const onUs = e.seekTarget >= 0 &&
                                              static_cast<std::size_t>(e.seekTarget) < pieceCount &&
                                              all[static_cast<std::size_t>(e.seekTarget)].owner == side;
                            kind = onUs ? TargetKind::SeekersOnUs : TargetKind::SeekersOnOthers;
                        } else if (e.kind != PieceKind::Vehicle) {
                            // A unit group's entry holds its stacks too.
                            if (e.kind != PieceKind::UnitGroup) {
                                passOn(w);
                                continue;
                            }
                            if (dontFireOn[static_cast<std::size_t>(kind)]) continue;
                            StrategyTarget const& group = entries[i];
                            if (!keptTargetHolds(group, e, kind)) {
                                passOn(w);
                                continue;
                            }
                            take(group, w);
                            continue;
                        }
                        if (dontFireOn[static_cast<std::size_t>(kind)]) continue;
                        StrategyTarget const& entry = entries[i];
                        if (!figuresHold(entry.figures, e) || entry.design != e.vehicle.design ||
                            entry.targetKind != kind) {
                            passOn(w);
                            continue;
                        }
                        take(entry, w);
                    }
                };
                switch (distanceSlot) {
                case 0: walkPlain(std::integral_constant<std::size_t, 0>{}); break;
                case 1: walkPlain(std::integral_constant<std::size_t, 1>{}); break;
                case 2: walkPlain(std::integral_constant<std::size_t, 2>{}); break;
                default: walkPlain(std::integral_constant<std::size_t, 3>{}); break;
                }
                next = out;
                beyondNext = outBeyond;
                hostileOwner = hostile;
            } else {
                walkAll(std::true_type{}, std::false_type{});
            }
        } else {
            for (std::size_t k = 0; k < placeCount; ++k) consider(walk[places[k]], worked, addWorked, std::true_type{});
        }
    } else if (bounds.fit()) {
        // Only the squares of the places the side's walk may take: they are
        // the live list's that are not passed by anyway, in its order.
        TargetSquares* squares = &targetSquares;
        if (targetWalksKept) {
            TargetWalk& sideWalk = targetWalkOf(side, salvosLeft);
            squares = &sideWalk.squares;
            refreshTargetSquares(*squares, sideWalk.pieces, sideWalk.makings, pieces, record.events);
        } else {
            refreshTargetSquares(targetSquares, livePieces, liveListings, pieces, record.events);
        }
        // Inlined into the walk as `consider` is: called apart, it holds
        // none of the walk's figures in registers.
        forEachWithin(*squares, bounds, [&](std::int32_t index) __attribute__((always_inline)) {
            consider(index, worked, addWorked, std::true_type{});
        });
    } else {
        for (std::size_t w = 0; w < walkCount; ++w) {
            if (!beyondGap(all[static_cast<std::size_t>(walk[w])]))
                consider(walk[w], worked, addWorked, std::true_type{});
        }
    }
    auto count = static_cast<std::size_t>(next - list);
    // Most plans of a small battle find no candidate: the room stays.
    if (count == 0 && beyondNext == beyond) return OrderedCandidates();
    // Those beyond the damage limit are the list only while nothing else
    // is, and then the ordered list finds its first itself.
    if (count == 0) {
        count = static_cast<std::size_t>(std::copy(beyond, beyondNext, list) - list);
        std::vector<TargetCandidate> taken = std::move(room);
        room = OrderedCandidates::spareList();
        return OrderedCandidates(std::move(taken), count, typeFirst);
    }
    ListFront const found = typeFirst ? findListFront<true>(list, next) : findListFront<false>(list, next);
    std::int32_t const front = found.tied ? -1 : found.least->piece;
    std::vector<TargetCandidate> taken = std::move(room);
    room = OrderedCandidates::spareList();
    return OrderedCandidates(std::move(taken), count, typeFirst, front);
}

}  // namespace vastrel::game::combat
