#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/detail/mount_requirements.h"
#include "game/rules/detail/entry_structure.h"
#include "game/rules/rules.h"

#include "datafile/names.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vastrel::game {
namespace {

// What a requirement text lets onto the mount.
std::uint8_t mountRequirement(std::string_view requirement) {
    if (requirement.empty()) return detail::kMountTakesAll;
    if (datafile::sameName(requirement, "None")) return detail::kMountTakesNonWeapons;
    if (datafile::sameName(requirement, "Any")) return detail::kMountTakesWeapons;
    for (WeaponType const kind :
         {WeaponType::DirectFire, WeaponType::Seeking, WeaponType::Warhead, WeaponType::PointDefense}) {
        if (datafile::sameName(requirement, weaponTypeName(kind)))
            return static_cast<std::uint8_t>(detail::kMountTakesKind + static_cast<std::uint8_t>(kind));
    }
    return detail::kMountTakesNothing;
}

constexpr std::int32_t kLongestRange = 20;
// Battles look as far as the battle map reaches.
constexpr std::int32_t kFurthestMountedRange = 72;
constexpr std::int64_t kMountedDamageCap = 50'000;

std::int32_t boundedDamage(std::int64_t damage) noexcept {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(damage, 0, kMountedDamageCap));
}

std::int32_t tableDamage(Component const& component, std::int64_t range) noexcept {
    auto const& table = component.weapon.damageAtRange;
    if (range < 1 || range > static_cast<std::int64_t>(table.size())) return 0;
    return table[static_cast<std::size_t>(range - 1)];
}

// What a weapon's damage takes from its mount: the damage percent and the
// range modifier, when the mount applies. Rules::mountedComponent gives the
// same three, with the mount's other figures.
struct DamageFactors {
    bool mounted = false;
    std::int32_t damagePercent = 100;
    std::int32_t rangeModifier = 0;
};

DamageFactors damageFactors(Rules const& rules, DesignEntry const& entry) noexcept {
    if (!rules.mountApplies(entry)) return DamageFactors{};
    Mount const& m = *rules.mount(static_cast<std::uint32_t>(entry.mount));
    return DamageFactors{true, m.damagePercent, m.rangeModifier};
}

// The damage of a table square after the mount's percent; a square of no
// damage stays none, whatever the percent.
std::int32_t mountedSquare(Component const& weapon, std::int32_t damagePercent, std::int64_t square) noexcept {
    std::int32_t const table = tableDamage(weapon, square);
    if (table == 0) return 0;
    return clampTo32(std::min(percentOfRounded(table, damagePercent), kMountedDamageCap));
}

// The square of the table a mounted weapon reads at a range: a mount that
// adds range lets the weapon hit from further away with the damage of a
// nearer square; ranges past the last square read as the last.
std::int64_t effectiveSquare(DamageFactors const& factors, std::int32_t range) noexcept {
    return std::clamp<std::int64_t>(
        static_cast<std::int64_t>(range) - static_cast<std::int64_t>(factors.rangeModifier), 1, kLongestRange);
}

// The damage of a weapon at a range; without a mount, only the table's own
// ranges do damage.
std::int32_t damageAt(Component const& weapon, DamageFactors const& factors, std::int32_t range) noexcept {
    if (!factors.mounted) return range <= kLongestRange ? tableDamage(weapon, range) : 0;
    return mountedSquare(weapon, factors.damagePercent, effectiveSquare(factors, range));
}

// The greatest range up to `furthest` at which the weapon does damage.
// Searched from the furthest range down: the first that does damage is the
// answer, and the ranges that read one square ask its damage once.
std::int32_t longestRange(Rules const& rules, DesignEntry const& entry, std::int32_t furthest) noexcept {
    Component const* const c = rules.component(static_cast<std::uint32_t>(entry.component));
    if (c == nullptr || c->weapon.type == WeaponType::None) return 0;
    DamageFactors const factors = damageFactors(rules, entry);
    if (!factors.mounted) {
        for (std::int32_t range = std::min(furthest, kLongestRange); range >= 1; --range)
            if (tableDamage(*c, range) >= 1) return range;
        return 0;
    }
    std::int64_t asked = 0;  // the last square whose damage was worked out
    std::int32_t damage = 0;
    for (std::int32_t range = furthest; range >= 1; --range) {
        std::int64_t const square = effectiveSquare(factors, range);
        if (square != asked) {
            asked = square;
            damage = mountedSquare(*c, factors.damagePercent, square);
        }
        if (damage >= 1) return range;
    }
    return 0;
}

// percentOfRounded, which leaves a value as it is at 100 percent, and 0 as
// it is at any: many components cost none of some resource or use no supply.
// A design's cost asks the figures of every entry, and the designs of a game
// mount the same few components on the same few mounts, so the last answers
// are kept in a small table by pair (the answer depends on the pair alone).
std::int64_t percentOfMount(std::int64_t value, std::int32_t percent) {
    if (percent == 100 || value == 0) return value;
    struct Kept {
        std::int64_t value = 0;
        std::int32_t percent = 100;  // 100: empty, never kept
        std::int64_t result = 0;
    };
    thread_local std::array<Kept, 512> kept{};
    auto const mixed = static_cast<std::uint64_t>(value) * 0x9e3779b97f4a7c15ULL ^ static_cast<std::uint32_t>(percent);
    Kept& slot = kept[static_cast<std::size_t>((mixed ^ (mixed >> 29)) % kept.size())];
    if (slot.percent != percent || slot.value != value) slot = Kept{value, percent, percentOfRounded(value, percent)};
    return slot.result;
}

}  // namespace

namespace detail {

std::vector<std::uint8_t> readMountRequirements(std::span<Mount const> mounts) {
    std::vector<std::uint8_t> read;
    read.reserve(mounts.size());
    for (Mount const& m : mounts) read.push_back(mountRequirement(m.weaponTypeRequirement));
    return read;
}

}  // namespace detail

bool Rules::mountAcceptsComponent(std::uint32_t componentIndex, std::uint32_t mountIndex) const noexcept {
    Mount const* const m = mount(mountIndex);
    Component const* const c = component(componentIndex);
    if (m == nullptr || c == nullptr) return false;
    std::uint8_t const requirement = mountRequirements.size() == mounts.size()
                                         ? mountRequirements[mountIndex]
                                         : mountRequirement(m->weaponTypeRequirement);
    WeaponType const kind = c->weapon.type;
    bool const takes = requirement == detail::kMountTakesAll ||
                       (requirement == detail::kMountTakesNonWeapons && kind == WeaponType::None) ||
                       (requirement == detail::kMountTakesWeapons && kind != WeaponType::None) ||
                       (requirement >= detail::kMountTakesKind && kind != WeaponType::None &&
                        requirement == detail::kMountTakesKind + static_cast<std::uint8_t>(kind));
    if (!takes) return false;
    return m->families.empty() || std::find(m->families.begin(), m->families.end(), c->family) != m->families.end();
}

bool Rules::mountFitsHullSize(std::uint32_t hullIndex, std::uint32_t mountIndex) const noexcept {
    Mount const* const m = mount(mountIndex);
    Hull const* const h = vehicleSize(hullIndex);
    if (m == nullptr || h == nullptr) return false;
    return h->tonnage >= m->minimumHullSize && (m->maximumHullSize <= 0 || m->maximumHullSize >= h->tonnage);
}

bool Rules::mountAllowsVehicleType(std::uint32_t hullIndex, std::uint32_t mountIndex) const noexcept {
    Mount const* const m = mount(mountIndex);
    Hull const* const h = vehicleSize(hullIndex);
    if (m == nullptr || h == nullptr) return false;
    if (m->vehicleType.empty() || datafile::sameName(m->vehicleType, "Any")) return true;
    // The text lists the types it allows in any form ("Ship\Base", "Ship,
    // Base"), so a type is allowed when its name stands anywhere in it.
    std::string_view const name = vehicleTypeName(h->vehicleType);
    return name.empty() || std::string_view{m->vehicleType}.find(name) != std::string_view::npos;
}

bool Rules::mountFits(std::uint32_t hull, std::uint32_t componentIndex, std::uint32_t mountIndex) const noexcept {
    return mountAllowsVehicleType(hull, mountIndex) && mountFitsHullSize(hull, mountIndex) &&
           mountAcceptsComponent(componentIndex, mountIndex);
}

MountedComponent Rules::mountedComponent(DesignEntry const& entry) const noexcept {
    MountedComponent figures;
    Component const* const c = component(static_cast<std::uint32_t>(entry.component));
    if (c == nullptr) return figures;
    figures.tonnage = c->tonnage;
    figures.structure = c->structure;
    figures.cost = Resources{c->costMinerals, c->costOrganics, c->costRadioactives};
    figures.supply = c->supplyUsed;
    figures.toHitModifier = c->weapon.modifier;
    if (entry.mount < 0 || !mountAcceptsComponent(static_cast<std::uint32_t>(entry.component),
                                                  static_cast<std::uint32_t>(entry.mount)))
        return figures;
    Mount const& m = *mount(static_cast<std::uint32_t>(entry.mount));
    figures.tonnage = clampTo32(percentOfMount(c->tonnage, m.tonnagePercent));
    figures.structure = clampTo32(percentOfMount(c->structure, m.structurePercent));
    figures.cost = Resources{percentOfMount(c->costMinerals, m.costPercent),
                             percentOfMount(c->costOrganics, m.costPercent),
                             percentOfMount(c->costRadioactives, m.costPercent)};
    figures.supply = clampTo32(percentOfMount(c->supplyUsed, m.supplyPercent));
    figures.damagePercent = m.damagePercent;
    figures.rangeModifier = m.rangeModifier;
    figures.toHitModifier =
        clampTo32(static_cast<std::int64_t>(c->weapon.modifier) + static_cast<std::int64_t>(m.toHitModifier));
    figures.shieldPercent = m.shieldPercent;
    figures.mounted = true;
    return figures;
}

std::int32_t Rules::entryStructure(DesignEntry const& entry) const noexcept {
    return detail::tableEntryStructure(*this, entry);
}

std::int32_t Rules::computeEntryStructure(DesignEntry const& entry) const noexcept {
    // Battles ask this for every entry of every hit: the structure alone,
    // without the mount's other figures.
    Component const* const c = component(static_cast<std::uint32_t>(entry.component));
    if (c == nullptr) return 0;
    if (!mountApplies(entry)) return c->structure;
    std::int32_t const percent = mount(static_cast<std::uint32_t>(entry.mount))->structurePercent;
    return percent == 100 ? c->structure : clampTo32(percentOfRounded(c->structure, percent));
}

std::int32_t Rules::weaponDamage(DesignEntry const& entry, std::int32_t range) const noexcept {
    Component const* const c = component(static_cast<std::uint32_t>(entry.component));
    if (range <= 0 || c == nullptr || c->weapon.type == WeaponType::None) return 0;
    return damageAt(*c, damageFactors(*this, entry), range);
}

std::int32_t Rules::weaponRange(DesignEntry const& entry) const noexcept {
    // A negative number turns into one far beyond either bound.
    auto const row = static_cast<std::size_t>(static_cast<std::uint32_t>(entry.component));
    auto const column = static_cast<std::size_t>(static_cast<std::uint64_t>(std::int64_t{entry.mount} + 1));
    if (!weaponRangeTable.empty() && row < entryStructureRows && column < entryStructureColumns)
        return weaponRangeTable[row * entryStructureColumns + column];
    return computeWeaponRange(entry);
}

std::int32_t Rules::computeWeaponRange(DesignEntry const& entry) const noexcept {
    return longestRange(*this, entry, kLongestRange);
}

bool Rules::mountApplies(DesignEntry const& entry) const noexcept {
    return entry.mount >= 0 &&
           mountAcceptsComponent(static_cast<std::uint32_t>(entry.component), static_cast<std::uint32_t>(entry.mount));
}

std::int32_t Rules::weaponDamageAtRange(DesignEntry const& entry, std::int32_t range) const noexcept {
    Component const* const c = component(static_cast<std::uint32_t>(entry.component));
    if (c == nullptr || c->weapon.type == WeaponType::None) return 0;
    return boundedDamage(damageAt(*c, damageFactors(*this, entry), range));
}

// The factors are the entry's for every range: they are read once, not once
// a range as weaponDamageAtRange would.
std::int32_t Rules::peakDamage(DesignEntry const& entry) const noexcept {
    Component const* const c = component(static_cast<std::uint32_t>(entry.component));
    if (c == nullptr || c->weapon.type == WeaponType::None) return 0;
    DamageFactors const factors = damageFactors(*this, entry);
    std::int32_t peak = 0;
    for (std::int32_t range = 1; range <= kLongestRange; ++range)
        peak = std::max(peak, boundedDamage(damageAt(*c, factors, range)));
    return peak;
}

std::int64_t Rules::weaponMaxDamage(DesignEntry const& entry) const noexcept {
    Component const* const c = component(static_cast<std::uint32_t>(entry.component));
    if (c == nullptr || c->weapon.type == WeaponType::None) return 0;
    auto const& table = c->weapon.damageAtRange;
    std::int64_t best = 0;
    for (std::size_t i = 0; i < table.size() && i < static_cast<std::size_t>(kLongestRange); ++i)
        best = std::max<std::int64_t>(best, table[i]);
    DamageFactors const factors = damageFactors(*this, entry);
    if (factors.mounted) best = percentOfRounded(best, factors.damagePercent);
    return std::clamp<std::int64_t>(best, 0, kMountedDamageCap);
}

std::int32_t Rules::weaponMaxRange(DesignEntry const& entry) const noexcept {
    return longestRange(*this, entry, kFurthestMountedRange);
}


}  // namespace vastrel::game
