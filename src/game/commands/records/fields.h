#pragma once
// What the command records share. Designs, messages, hulls, formations, tech
// areas and the other data-set tables are named by unsigned 32-bit indexes in
// commands, so that a range check is one comparison; all bits set means none,
// the same four bytes the binary formats write for a missing id.

#include <cstdint>

namespace vastrel::game::cmd {

inline constexpr std::uint32_t kNoIndex = 0xFFFFFFFFU;

// What meeting other empires after a warp clears (SetEncounterOptions);
// carried as a byte, so a command may hold a value beyond these three and
// the handler refuses it.
inline constexpr std::uint8_t kEncounterClearNever = 0;
inline constexpr std::uint8_t kEncounterClearEnemy = 1;
inline constexpr std::uint8_t kEncounterClearAny = 2;

// The Politics minister's demand lists (UseDemandEntry).
inline constexpr std::uint8_t kDemandListWar = 0;
inline constexpr std::uint8_t kDemandListBreak = 1;
inline constexpr std::uint8_t kDemandListPeace = 2;

}  // namespace vastrel::game::cmd
