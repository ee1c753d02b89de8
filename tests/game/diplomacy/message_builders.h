/*
 * Fills in just the fields the caller names and leaves the rest at their defaults, so a test adds
 * treaty, items or third empire itself.
 */
#pragma once
// Small messages and package items for the tests of sending, checking and
// delivering diplomatic messages.

#include "game/diplomacy/package_items.h"
#include "game/model/game_state.h"

#include <cstdint>

namespace vastrel::game::testing {

inline constexpr auto kTreatyNone = static_cast<std::uint8_t>(Treaty::None);
inline constexpr auto kTreatyWar = static_cast<std::uint8_t>(Treaty::War);
inline constexpr auto kPartnership = static_cast<std::uint8_t>(Treaty::Partnership);

inline PackageItem resources(std::int64_t minerals) {
    PackageItem item;
    item.kind = kItemResources;
    item.amount = Resources{minerals, 0, 0};
    return item;
}

// A tech of -1 leaves the choice open, while 0 already names a technology.
inline PackageItem technology(std::int32_t tech) {
    PackageItem item;
    item.kind = kItemTechnology;
    item.tech = tech;
    return item;
}

// The sender stays unset, since the checks take it as a separate argument.
inline Message messageTo(std::int32_t to, std::uint8_t type) {
    Message message;
    message.to_empire = EmpireId{to};
    message.type = type;
    return message;
}

}  // namespace vastrel::game::testing
