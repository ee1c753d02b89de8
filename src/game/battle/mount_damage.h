#pragma once
// The mounted damage of a weapon mount's entry at every range a battle
// measures, kept by the battle for each entry its mounts are built of: every
// plan, shot and seeker's step asks it of the same few weapons, and working
// it out costs more than the rest of the question. It depends on the entry
// and the data set alone, which stay as they are through a battle.

#include "game/battle/piece.h"
#include "game/model/design.h"
#include "game/rules/rules.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::combat {

struct MountDamage {
    DesignEntry entry;
    std::array<std::int32_t, kWeaponMountRange + 1> byRange{};  // Rules::weaponDamageAtRange by range
};

// Rules::weaponDamageAtRange(weapon.entry, range), read from the table at
// the place the mount keeps while it is its entry's and the range within it.
[[nodiscard]] inline std::int32_t mountDamageAt(std::vector<MountDamage> const& tables, Rules const& rules,
                                                WeaponMount const& weapon, std::int32_t range) noexcept {
    auto const place = static_cast<std::size_t>(weapon.keptDamage);
    if (place < tables.size() && static_cast<std::uint32_t>(range) <= kWeaponMountRange) {
        MountDamage const& kept = tables[place];
        if (kept.entry == weapon.entry) return kept.byRange[static_cast<std::size_t>(range)];
    }
    return rules.weaponDamageAtRange(weapon.entry, range);
}

}  // namespace vastrel::game::combat
