/*
 * Turns the codes and arrays of a classic strategy into an ordered list of named text settings.
 * Codes become words through two text tables that hold out-of-range values to an end of the table,
 * while the per-kind arrays are read through a slot table, because the classic order of target
 * kinds differs from the engine's. The setting names are the contract with the combat code, and
 * part of each per-kind name comes from the engine's own kind names.
 */
#include "classicfile/strategy_import.h"

#include "core/format.h"
#include "game/combat/strategies.h"

#include <string>

namespace vastrel::classicfile {

namespace {

// The position is the classic code less one, so the order of these texts must not change.
constexpr std::array<std::string_view, 8> kMovements{
    "Don't Get Hurt", "Drop Troops (if carrying)", "Maximum Weapons Range", "Optimal Weapons Range",
    "Short Weapons Range", "Point Blank", "Board Enemy Ships", "Ram",
};

// Unlike the movements, these are indexed by the code itself, with 0 for "None".
constexpr std::array<std::string_view, 13> kTargeting{
    "None", "Nearest", "Farthest", "Largest", "Smallest", "Most Damaged", "Least Damaged",
    "Fastest", "Slowest", "Strongest", "Weakest", "Has Weapons", "Does Not Have Weapons",
};

// Engine kinds 0 to 13: Planets, Fighters, Seekers(On Us), Seekers(On
// Others), Mines, Carriers, Colony Ships, Transports, Bases(No Weapons),
// Ships(No Weapons), Bases, Ships, Satellites, Drones.
constexpr std::array<std::size_t, kClassicTargetKinds> kSlots{7, 4, 11, 12, 6, 2, 3, 8, 9, 10, 0, 1, 5, 13};

std::string flagText(bool value) { return value ? "True" : "False"; }

}  // namespace

// The table uses each slot from 0 to 13 once, so no classic entry is read for two kinds. Engine
// kind 1, Fighters, for example, reads slot 4.
std::array<std::size_t, kClassicTargetKinds> const& classicTargetSlots() noexcept { return kSlots; }

// Code 3 gives entry 2, "Maximum Weapons Range"; 0 gives the first text and 200 the last. The
// clamp comes before the subtraction, so 0 cannot wrap round to a huge index.
std::string_view classicMovementText(std::uint8_t code) noexcept {
    std::size_t const clamped = code == 0 ? 1 : code > kMovements.size() ? kMovements.size() : code;
    return kMovements[clamped - 1];
}

std::string_view classicTargetingText(std::uint8_t code) noexcept {
    return kTargeting[code >= kTargeting.size() ? kTargeting.size() - 1 : code];
}

// The 54 settings are 2 movements, 4 targeting priorities, the type-first flag, 14 type
// priorities, 14 fire bans, 2 launch amounts, 12 formation flags, 4 damage percents and the final
// flag.
game::Strategy strategyFromClassic(ClassicStrategy const& c) {
    game::Strategy s;
    s.name = c.name;
    auto add = [&](std::string name, std::string value) { s.settings.push_back({std::move(name), std::move(value)}); };
    auto kindName = [](std::size_t kind) { return game::combat::targetKindName(static_cast<game::combat::TargetKind>(kind)); };
    add("Primary Movement Strategy", std::string(classicMovementText(c.primary_movement)));
    add("Secondary Movement Strategy", std::string(classicMovementText(c.secondary_movement)));
    for (std::size_t i = 0; i < c.targeting_priorities.size(); ++i) {
        add(core::format("Targeting Priority {}", i + 1), std::string(classicTargetingText(c.targeting_priorities[i])));
    }
    add("Use Type Priority First", flagText(c.type_priority_first));
    for (std::size_t k = 0; k < kClassicTargetKinds; ++k) {
        add(core::format("Type Priority {}", kindName(k)), std::to_string(c.type_priorities[kSlots[k]]));
    }
    for (std::size_t k = 0; k < kClassicTargetKinds; ++k) {
        add(core::format("Dont Fire On {}", kindName(k)), flagText(c.dont_fire_on[kSlots[k]]));
    }
    add("Fighters Launch Group Amount", std::to_string(c.fighter_launch_group));
    add("Drones Per Target", std::to_string(c.drones_per_target));
    for (std::size_t k = 0; k < kClassicTargetKinds; ++k) {
        auto const kind = static_cast<game::combat::TargetKind>(k);
        // The two seeker kinds have no formation setting, so 12 of the 14 kinds are written and
        // slots 11 and 12 of the classic array stay unread.
        if (kind == game::combat::TargetKind::SeekersOnUs || kind == game::combat::TargetKind::SeekersOnOthers) continue;
        add(core::format("Break Formation {}", kindName(k)), flagText(c.break_formation[kSlots[k]]));
    }
    add("Damage Percent Per Ship", std::to_string(c.damage_percents[0]));
    add("Damage Percent Per Planet", std::to_string(c.damage_percents[1]));
    add("Damage Percent Per Fighter Group", std::to_string(c.damage_percents[2]));
    add("Damage Percent Per Satellite Group", std::to_string(c.damage_percents[3]));
    add("Damage Until All Weapons Gone", flagText(c.until_weapons_gone));
    return s;
}

}  // namespace vastrel::classicfile
