#pragma once
// Small vehicle and location questions that movement, combat, the turn
// phases and the computer players share.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/orders.h"

#include <cstdint>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::movement {

inline constexpr std::uint8_t kOrderMoveTo = 0;
inline constexpr std::uint8_t kOrderAttack = 2;
inline constexpr std::uint8_t kOrderSentry = 7;
inline constexpr std::uint8_t kOrderSeek = 27;

// 0 while the vehicle may not move yet, else its speed.
[[nodiscard]] std::int32_t currentSpeed(Rules const& rules, GameState const& state, Vehicle const& vehicle);

// 0 for the same sector, else one of the eight compass headings clockwise
// from north (y grows southward); whole numbers only.
[[nodiscard]] std::int32_t headingBetween(Sector from, Sector to) noexcept;

// The id names an object of a valid system that lists it.
[[nodiscard]] bool objectInSystem(Galaxy const& galaxy, ObjectId object) noexcept;

// The empire's Attack or Seek order has nothing left to attack.
[[nodiscard]] bool attackTargetGone(GameState const& state, EmpireId empire, Order const& order);

// The empire is played by the computer (computer or neutral kind); false for
// an id that names none.
[[nodiscard]] bool isComputerEmpire(GameState const& state, EmpireId empire) noexcept;

// Orders candidate battle locations: system as unsigned, then x, then y.
struct LocationLess {
    // Inline: the day loop sorts every day's entered sectors with it.
    [[nodiscard]] bool operator()(Location const& a, Location const& b) const noexcept {
        auto const as = static_cast<std::uint32_t>(a.system.value);
        auto const bs = static_cast<std::uint32_t>(b.system.value);
        if (as != bs) return as < bs;
        if (a.sector.x != b.sector.x) return a.sector.x < b.sector.x;
        return a.sector.y < b.sector.y;
    }
};

}  // namespace vastrel::game::movement
