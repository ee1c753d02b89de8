#pragma once
// A place in the galaxy: a system and one of its 13 by 13 sectors.

#include "game/model/ids.h"

#include <bit>
#include <cstdint>

namespace vastrel::game {

inline constexpr std::uint8_t kSectorMax = 12;    // sectors run from 0 to 12
inline constexpr std::uint8_t kSectorCentre = 6;

struct Sector {
    std::uint8_t x = kSectorCentre;
    std::uint8_t y = kSectorCentre;

    // Both coordinates at once: places are compared everywhere, and the
    // compiler compares the two bytes of a member-wise comparison apart.
    friend constexpr bool operator==(Sector const& a, Sector const& b) noexcept {
        return std::bit_cast<std::uint16_t>(a) == std::bit_cast<std::uint16_t>(b);
    }
};
static_assert(sizeof(Sector) == sizeof(std::uint16_t));

struct Location {
    SystemId system;  // none: nowhere
    Sector sector;

    [[nodiscard]] bool isNowhere() const noexcept { return system.isNone(); }

    friend bool operator==(Location const&, Location const&) = default;
};

}  // namespace vastrel::game
