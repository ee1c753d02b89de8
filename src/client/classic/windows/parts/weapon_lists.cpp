/*
 * Filters the rules' mount and component tables down to what an empire may use, returning indexes
 * into those tables in ascending order. The functions are independent of each other and keep no
 * state.
 */
#include "client/classic/windows/parts/weapon_lists.h"

#include "game/rules/rules.h"

namespace vastrel::client::classic {

std::vector<std::uint32_t> mountsForHull(game::Rules const& rules, game::Empire const& empire,
                                         std::optional<std::uint32_t> hull) {
    std::vector<std::uint32_t> mounts;
    // Checking the hull number here keeps an unknown hull from reaching the mount tests below.
    if (!hull || rules.vehicleSize(*hull) == nullptr) return mounts;
    for (std::uint32_t m = 0; m < rules.mounts.size(); ++m) {
        if (rules.mountAvailable(empire, m) && rules.mountAllowsVehicleType(*hull, m) &&
            rules.mountFitsHullSize(*hull, m))
            mounts.push_back(m);
    }
    return mounts;
}

std::vector<std::uint32_t> knownWeapons(game::Rules const& rules, game::Empire const& empire, std::int32_t kind,
                                        bool latestOnly) {
    std::vector<std::uint32_t> weapons;
    for (std::uint32_t c = 0; c < rules.components.size(); ++c) {
        game::Component const& component = rules.components[c];
        auto const type = static_cast<std::int32_t>(component.weapon.type);
        // Weapon type 0 marks a component that is no weapon, so it is dropped even when kind 0
        // asks for all weapons.
        if (type == 0 || (kind != 0 && type != kind)) continue;
        if (rules.meetsRequirements(empire, component.requirements)) weapons.push_back(c);
    }
    // Families are thinned after the research filter, so an unresearched later model cannot hide
    // the one the empire has.
    return latestOnly ? rules.lastOfEachComponentFamily(weapons) : weapons;
}

}  // namespace vastrel::client::classic
