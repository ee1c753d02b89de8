/*
 * Works out what a hull and its design entries add up to: the joined ability list, the speed, the
 * to-hit modifiers and the tonnages. The hull's abilities come first in the joined list, then
 * appendEntryAbilities adds those of one entry at a time, scaling shields by the mount, and
 * designToHit totals the result per family. Speed takes a shorter way past that list and reads the
 * abilities of the hull and components directly. Unknown components add nothing, and an unknown
 * hull has speed and size zero.
 */
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/detail/speed_gathering.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace vastrel::game {
namespace {

// Hulls of these types sit where they are built or are carried; their
// engines, if any, never move them.
bool movesByEngines(VehicleType type) noexcept {
    // A vehicle type not listed here counts as moved by engines, so a new immobile type has to be
    // added or designSpeed can give it a speed.
    switch (type) {
    case VehicleType::Base:
    case VehicleType::Satellite:
    case VehicleType::Mine:
    case VehicleType::Troop:
    case VehicleType::WeaponPlatform: return false;
    default: return true;
    }
}

}  // namespace

void Rules::appendEntryAbilities(DesignEntry const& entry, std::vector<ParsedAbility>& abilities) const {
    auto const componentIndex = static_cast<std::uint32_t>(entry.component);
    Component const* const c = component(componentIndex);
    if (c == nullptr) return;
    AbilityList const own = abilitiesOfComponent(componentIndex);
    // A component's shield entries act as one total, which the mount scales
    // once; the first entry of each kind carries it so that sums stay right.
    AbilityKinds const kinds = kindsOfComponent(componentIndex);
    std::int64_t shields =
        kinds.holds(AbilityType::ShieldGeneration) ? abilityTotal(own, AbilityType::ShieldGeneration) : 0;
    std::int64_t phased =
        kinds.holds(AbilityType::PhasedShieldGeneration) ? abilityTotal(own, AbilityType::PhasedShieldGeneration) : 0;
    // Only the shield percent of the mount matters here; vehicle abilities
    // ask this for every entry, so the mount's other figures are not worked out.
    if ((shields != 0 || phased != 0) && mountApplies(entry)) {
        // mountApplies has to come first, because the mount record is dereferenced without another
        // test. Shield entries of 100 and 50 under a mount of 150 percent become 225: the first
        // copied entry carries 225 and the second 0.
        std::int32_t const percent = mount(static_cast<std::uint32_t>(entry.mount))->shieldPercent;
        shields = percentOfRounded(shields, percent);
        phased = percentOfRounded(phased, percent);
    }
    bool shieldsCarried = false;
    bool phasedCarried = false;
    for (ParsedAbility const& ability : own) {
        // The reference holds until the next emplace_back, which may move the vector's storage, so
        // it is used within this pass alone.
        ParsedAbility& added = abilities.emplace_back(ability);
        added.hasFamily = true;
        added.family = c->family;
        if (added.type == AbilityType::ShieldGeneration) {
            added.value1 = shieldsCarried ? 0 : shields;
            shieldsCarried = true;
        } else if (added.type == AbilityType::PhasedShieldGeneration) {
            added.value1 = phasedCarried ? 0 : phased;
            phasedCarried = true;
        }
    }
}

std::vector<ParsedAbility> Rules::designAbilities(std::uint32_t hull, std::span<DesignEntry const> entries) const {
    AbilityList const hullAbilities = abilitiesOfVehicleSize(hull);
    std::vector<ParsedAbility> abilities(hullAbilities.begin(), hullAbilities.end());
    for (DesignEntry const& entry : entries) appendEntryAbilities(entry, abilities);
    return abilities;
}

std::int32_t Rules::designSpeed(std::uint32_t hull, std::span<DesignEntry const> entries) const {
    Hull const* const h = vehicleSize(hull);
    if (h == nullptr || !movesByEngines(h->vehicleType)) return 0;
    detail::SpeedGathering gathering;
    gathering.add(abilitiesOfVehicleSize(hull));
    for (DesignEntry const& entry : entries) {
        auto const position = static_cast<std::uint32_t>(entry.component);
        if (kindsOfComponent(position).holdsAnyOf(detail::SpeedGathering::kKinds))
            gathering.add(abilitiesOfComponent(position));
    }
    // A divisor below 1 gives no engine movement instead of a division by zero. The division drops
    // the remainder: a total of 17 at 3 per move gives 5.
    std::int64_t const engines = h->enginesPerMove < 1 ? 0 : gathering.engineTotal() / h->enginesPerMove;
    std::int64_t const bonus = gathering.bonus();
    // A bonus counts from 1 to 99 and is ignored otherwise: 5 from engines with a bonus of 2 gives
    // 7, with a bonus of 100 it stays 5.
    std::int64_t const speed = bonus >= 1 && bonus <= 99 ? engines + bonus : engines;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(speed, 0, std::numeric_limits<std::int32_t>::max()));
}

ToHitModifiers Rules::designToHit(std::uint32_t hull, std::span<DesignEntry const> entries) const {
    std::vector<ParsedAbility> const abilities = designAbilities(hull, entries);
    return ToHitModifiers{
        .offense = saturatingSubtract(perFamilyTotal(abilities, AbilityType::CombatToHitOffensePlus),
                                              perFamilyTotal(abilities, AbilityType::CombatToHitOffenseMinus)),
        .defense = saturatingSubtract(perFamilyTotal(abilities, AbilityType::CombatToHitDefensePlus),
                                              perFamilyTotal(abilities, AbilityType::CombatToHitDefenseMinus)),
    };
}

std::int32_t Rules::hullSize(Design const& design) const noexcept {
    Hull const* const h = vehicleSize(static_cast<std::uint32_t>(design.hull));
    return h == nullptr ? 0 : std::max(h->tonnage, 0);
}

std::int32_t Rules::entryTonnage(Design const& design, std::size_t entry) const noexcept {
    if (entry >= design.entries.size()) return 0;
    // The tonnage alone: battles ask this for every component they destroy.
    DesignEntry const& e = design.entries[entry];
    Component const* const c = component(static_cast<std::uint32_t>(e.component));
    if (c == nullptr) return 0;
    if (!mountApplies(e)) return c->tonnage;
    std::int32_t const percent = mount(static_cast<std::uint32_t>(e.mount))->tonnagePercent;
    // At 150 percent a component of 40 kT counts as 60. The scaled figure is clamped because a
    // large percentage can take it past 32 bits.
    return percent == 100 ? c->tonnage : clampTo32(percentOfRounded(c->tonnage, percent));
}

}  // namespace vastrel::game
