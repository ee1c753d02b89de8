// One hit on a unit group: whole units killed from the stacks it falls on,
// with the carry and the pool of hits that only drained shields.

#include "game/combat/damage_types.h"
#include "game/combat/detail/carriers.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <vector>

namespace vastrel::game {
namespace {

using combat::DamageType;

// Applies one hit to the unit stacks listed as candidates, killing whole units only. hitRules
// turns the damage type into two choices, whether unspent damage waits for the next hit and which
// shields are passed, and damageUnitGroup then draws candidates until nothing more can die or the
// rounds run out. The caller holds the carry and the shield pool between hits; shields-only damage
// just fills the pool, and later hits draw on it. Emptied stacks stay in the list at count 0, so
// stack indices and the kills list keep matching.
constexpr std::int64_t kMostDamage = 50'000;
// Wasted draws count too, so one hit kills at most 20 units.
constexpr int kMostRounds = 20;

struct HitRules {
    bool keepsCarry = false;
    std::uint8_t shieldMode = combat::kShieldsStop;
};

HitRules hitRules(DamageType type) noexcept {
    switch (type) {
    case DamageType::Normal:
    case DamageType::SkipsArmor:
    case DamageType::QuadDamageToShields:
    case DamageType::DoubleDamageToShields:
    case DamageType::HalfDamageToShields:
    case DamageType::QuarterDamageToShields: return {true, combat::kShieldsStop};
    case DamageType::SkipsNormalShields: return {true, combat::kSkipsNormalShields};
    case DamageType::SkipsAllShields:
    case DamageType::SkipsShieldsAndArmor: return {true, combat::kSkipsAllShields};
    case DamageType::OnlyWeapons:
    case DamageType::OnlyShieldGenerators:
    case DamageType::OnlyMasterComputers:
    case DamageType::IncreaseReloadTime:
    case DamageType::DisruptReloadTime:
    case DamageType::CrewConversion: return {false, combat::kSkipsAllShields};
    default: return {false, combat::kShieldsStop};
    }
}

// A unit of one stack's design, as the hit sees it.
struct UnitFigures {
    std::int64_t hitPoints = 0;
    std::int64_t shields = 0;
    bool bypass = false;  // the hit skips this design's shields
    bool known = false;
};

}  // namespace

std::int32_t Rules::damageUnitGroup(GameState const& state, UnitStacks& stacks,
                                    std::span<std::int32_t const> candidates, std::int64_t& carry,
                                    std::int64_t& shieldHits, std::int64_t damage, DamageType type, Random& random,
                                    std::vector<std::int32_t>& kills) const {
    // Sized before the early returns, so it can be indexed by stack even after a hit that kills
    // nothing.
    kills.assign(stacks.size(), 0);
    if (damage <= 0 || candidates.empty()) return 0;
    if (type == DamageType::ShieldsOnly) {
        shieldHits = saturatingAdd(shieldHits, damage);
        return 0;
    }
    HitRules const how = hitRules(type);
    // The cap covers damage and carry together: 49,990 with 30 waiting becomes 50,000. Types that
    // keep no carry are not capped here and leave the caller's carry alone.
    std::int64_t d = how.keepsCarry ? std::min(saturatingAdd(damage, carry), kMostDamage) : damage;

    // Each stack's figures once per hit; a candidate that names no stack
    // never dies.
    std::vector<UnitFigures> figures(stacks.size());
    auto unitOf = [&](std::int32_t index) -> UnitFigures const* {
        if (index < 0 || static_cast<std::size_t>(index) >= stacks.size()) return nullptr;
        UnitFigures& f = figures[static_cast<std::size_t>(index)];
        if (!f.known) {
            // Set before the lookup, so a design that is not found is not looked up again.
            f.known = true;
            if (Design const* const design = combat::detail::designOf(state, stacks[static_cast<std::size_t>(index)].design)) {
                combat::DesignDurability const durability = designDurability(*design);
                f.hitPoints = designHitPoints(*design);
                f.shields = durability.shields;
                f.bypass = how.shieldMode == combat::kSkipsAllShields ||
                           (how.shieldMode == combat::kSkipsNormalShields &&
                            durability.shieldKind != combat::kPhasedShields);
            }
        }
        return &f;
    };
    auto killable = [&](std::int32_t index) {
        UnitFigures const* const f = unitOf(index);
        if (f == nullptr || stacks[static_cast<std::size_t>(index)].count < 1) return false;
        // Hit points are compared with shields included. A unit of 30, 10 of them shields, falls
        // to 20 damage that bypasses shields; otherwise pool and hit must reach 30 together.
        return f->bypass ? d >= saturatingSubtract(f->hitPoints, f->shields) : saturatingAdd(shieldHits, d) >= f->hitPoints;
    };

    std::int32_t total = 0;
    for (int round = 0; round < kMostRounds; ++round) {
        // Tested before the draw, so a hit that can kill nothing takes no random number; nor does
        // a single candidate.
        if (std::none_of(candidates.begin(), candidates.end(), killable)) break;
        std::size_t const drawn = candidates.size() == 1 ? 0 : static_cast<std::size_t>(random.below(candidates.size()));
        std::int32_t const index = candidates[drawn];
        // A stack already emptied, or too tough for what is left, wastes the round.
        if (!killable(index)) continue;
        UnitFigures const& f = *unitOf(index);
        if (shieldHits != 0) {
            // The pool pays the unit's shields, the hit the rest.
            d = std::max<std::int64_t>(0, saturatingSubtract(saturatingAdd(d, f.shields), f.hitPoints));
            // With 10 in the pool, a hit of 25 kills a unit of 30 with 10 shields, leaving 5 of
            // the hit and an empty pool.
            shieldHits = std::max<std::int64_t>(0, shieldHits - f.shields);
        } else {
            d = std::max<std::int64_t>(0, saturatingSubtract(d, f.hitPoints));
        }
        auto const stack = static_cast<std::size_t>(index);
        --stacks[stack].count;
        ++kills[stack];
        ++total;
    }
    // Replaces the old carry, which is already part of d. Against units of 30 without shields and
    // an empty pool, a hit of 20 kills none and carries 20; the next 20 makes 40, kills one and
    // carries 10.
    if (how.keepsCarry) carry = d;
    return total;
}

}  // namespace vastrel::game
