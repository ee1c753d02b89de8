// Seekers in flight: each salvo of a side flies toward its target's aim
// square at its speed, gives up when the target is gone, out of reach or
// at peace, may be shot down on the way and strikes when it arrives.

#include "game/battle/battle.h"
#include "game/combat/combat.h"
#include "game/model/game_state.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>

namespace vastrel::game::combat {
namespace {

constexpr std::int32_t kLongestTableRange = 20;
constexpr std::int64_t kEventCap = std::numeric_limits<std::int32_t>::max();

constexpr std::int32_t sign(std::int32_t value) noexcept { return value > 0 ? 1 : value < 0 ? -1 : 0; }

constexpr std::int32_t clampEvent(std::int64_t value) noexcept {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kEventCap));
}

void removeSeeker(Battle& battle, std::int32_t index) {
    battle.defenderBlocksChecked = false;
    battle.pieces[static_cast<std::size_t>(index)].alive = 0;
    battle.addEvent(BattleRecord::EventKind::Destroyed, index, index, 0, 0);
    battle.removeSeekersAimedAt(index);
}

// The component's own table at the distance flown: a seeker's warhead
// does not take its launcher's mount into account.
std::int64_t strikeDamage(Piece const& seeker) {
    Component const* const component = seeker.seekerMount.component;
    std::int32_t const range = std::min(seeker.seekerTravelled, kLongestTableRange);
    if (component == nullptr || range <= 0) return 0;
    std::vector<std::int32_t> const& table = component->weapon.damageAtRange;
    if (static_cast<std::size_t>(range) > table.size()) return 0;
    std::int64_t const each = std::max(table[static_cast<std::size_t>(range - 1)], 0);
    return saturatingMultiply(each, std::max(seeker.seekerCount, 0));
}

std::int32_t launcherOnMap(Battle const& battle, std::int32_t serial) {
    if (serial < 0) return -1;
    for (std::size_t i = 0; i < battle.pieces.size(); ++i) {
        if (battle.pieces[i].serial == serial && battle.isOnMap(static_cast<std::int32_t>(i)))
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

void strike(Battle& battle, std::int32_t seekerIndex) {
    Piece const& seeker = battle.pieces[static_cast<std::size_t>(seekerIndex)];
    std::int32_t const target = seeker.seekTarget;
    std::int64_t const damage = strikeDamage(seeker);
    DamageType const type = seeker.seekerMount.damageType;
    std::int32_t const serial = seeker.seekerLauncherSerial;
    battle.addEvent(BattleRecord::EventKind::Hit, seekerIndex, target, clampEvent(damage),
                    seeker.seekerMount.entry.component);
    std::size_t const hitEvent = battle.record.events.size() - 1;
    auto const [hitPointsBefore, structureBefore] = battle.hitPointsNowAndLessDamage(target);
    std::int64_t const shieldsBefore = battle.pieces[static_cast<std::size_t>(target)].shields;

    removeSeeker(battle, seekerIndex);
    battle.currentShooter = launcherOnMap(battle, serial);
    battle.applyDamage(-1, target, type, damage);
    battle.currentShooter = -1;
    battle.defenderBlocksChecked = false;

    Piece const& hit = battle.pieces[static_cast<std::size_t>(target)];
    BattleRecord::Event& event = battle.record.events[hitEvent];
    if (hit.alive == 0) {
        event.value1 = 3;
        event.value2 = clampEvent(shieldsBefore);
        event.value3 = clampEvent(structureBefore);
        return;
    }
    auto const [hitPointsAfter, structureAfter] = battle.hitPointsNowAndLessDamage(target);
    event.value1 = hitPointsAfter < hitPointsBefore ? 1 : 0;
    event.value2 = clampEvent(shieldsBefore - hit.shields);
    event.value3 = clampEvent(structureBefore - structureAfter);
}

// A side's seekers in flight: in between the steps the pieces with point
// defense are only changed by what clears the check of their blocks.
class Flight {
public:
    explicit Flight(Battle& battle) noexcept : battle_(battle) {
        battle_.seekersInFlight = true;
        battle_.defenderBlocksChecked = false;
    }
    Flight(Flight const&) = delete;
    Flight& operator=(Flight const&) = delete;
    ~Flight() {
        battle_.seekersInFlight = false;
        battle_.defenderBlocksChecked = false;
    }

private:
    Battle& battle_;
};

}  // namespace

void Battle::moveSeekers(EmpireId side) {
    Flight const flight(*this);
    // The salvo's steps toward its target's aim square, until it strikes,
    // is shot down or is taken out.
    auto const fly = [&](std::int32_t index) {
        auto const i = static_cast<std::size_t>(index);
        if (pieces[i].seekerSpeed <= 0) {
            removeSeeker(*this, index);
            return;
        }
        std::int32_t const speed = pieces[i].seekerSpeed;
        for (std::int32_t step = 0; step < speed; ++step) {
            std::int32_t const target = pieces[i].seekTarget;
            if (target < 0 || static_cast<std::size_t>(target) >= pieces.size() || !isOnMap(target) ||
                !state->hostileEitherWay(side, pieces[static_cast<std::size_t>(target)].owner)) {
                removeSeeker(*this, index);
                return;
            }
            MapPoint const aim = aimSquare(target);
            Piece const& seeker = pieces[i];
            movePiece(index, seeker.x + sign(aim.x - seeker.x), seeker.y + sign(aim.y - seeker.y));
            Piece& moved = pieces[i];
            moved.seekerTravelled = static_cast<std::int32_t>(saturatingAdd(moved.seekerTravelled, 1));
            if (mountDamageAt(mountDamages, *rules, moved.seekerMount, std::min(moved.seekerTravelled, kLongestTableRange)) <= 0) {
                removeSeeker(*this, index);
                return;
            }
            pointDefenseReactions(index);
            if (!isOnMap(index)) return;
            Piece const& flying = pieces[i];
            MapPoint const now = aimSquare(target);
            if (flying.x == now.x && flying.y == now.y) {
                strike(*this, index);
                return;
            }
        }
    };
    // Only seekers alive fly, and the live list of seekers and unit groups
    // has every one in list order; after a flight the walk takes up again
    // after the salvo in the list as it is then.
    listLivePieces();
    std::size_t k = 0;
    while (k < liveSmallPieces.size()) {
        std::int32_t const index = liveSmallPieces[k];
        Piece const& seeker = pieces[static_cast<std::size_t>(index)];
        if (seeker.kind != PieceKind::Seeker || !isOnMap(index) || seeker.owner != side ||
            seeker.seekerLaunchRound >= round) {
            ++k;
            continue;
        }
        fly(index);
        k = static_cast<std::size_t>(std::upper_bound(liveSmallPieces.begin(), liveSmallPieces.end(), index) -
                                     liveSmallPieces.begin());
    }
    // The salvos spent by now leave the list: every walk of it passes them
    // by, the point defense of each step of the side's ships among them.
    std::erase_if(liveSmallPieces, [&](std::int32_t piece) { return pieces[static_cast<std::size_t>(piece)].alive == 0; });
}

}  // namespace vastrel::game::combat
