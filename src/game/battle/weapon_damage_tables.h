#pragma once
// The mounted damage of a design entry at ranges 1 to 20 and its longest
// range, worked out once per entry and battle: every threat map and every
// fire map of every move asks them of the same few weapons, and a mount's
// figures cost more than the rest of a map. They depend on the entry and the
// data set alone, which stays as it is through a battle.

#include "game/battle/piece.h"
#include "game/model/design.h"
#include "game/rules/rules.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vastrel::game::combat {

// The longest range the tables hold, as Rules::weaponRange looks.
inline constexpr std::int32_t kWeaponTableRange = 20;

// Rules::weaponDamageAtRange(weapon.entry, range) >= 1 for a mount whose
// maxRange is its entry's (as makeWeaponMount sets it). Past that range, up
// to the furthest one it looks, no range has damage: most point-defense
// reactions are asked of weapons that far off, and are answered without
// working out the damage.
[[nodiscard]] inline bool mountHurtsAt(Rules const& rules, WeaponMount const& weapon, std::int32_t range) noexcept {
    if (range > weapon.maxRange && range <= kWeaponMountRange) return false;
    return rules.weaponDamageAtRange(weapon.entry, range) >= 1;
}

class WeaponDamageTables {
public:
    struct Table {
        DesignEntry entry;
        std::int32_t range = 0;                              // Rules::weaponRange
        std::array<std::int64_t, kWeaponTableRange + 1> damage;  // by range; [0] is 0
    };

    // The entry's table; valid until the next call.
    [[nodiscard]] Table const& of(Rules const& rules, DesignEntry const& entry) {
        for (Table const& known : known_)
            if (known.entry == entry) return known;
        Table& made = known_.emplace_back();
        made.entry = entry;
        made.range = rules.weaponRange(entry);
        made.damage.fill(0);
        for (std::int32_t r = 1; r <= kWeaponTableRange; ++r)
            made.damage[static_cast<std::size_t>(r)] = rules.weaponDamageAtRange(entry, r);
        return made;
    }

private:
    std::vector<Table> known_;
};

}  // namespace vastrel::game::combat
