#pragma once
// A planning run's copy of the state brought up to date from the state it
// plans on.

#include "game/model/game_state.h"

#include <cstdint>

namespace vastrel::game::ai {

// Makes `to` equal to `from`, as an assignment does. Most vehicles and
// colonies of the copy kept from the last run are still those of the state
// the next run plans on: each of those records is compared first and copied
// only when it differs, which reads it where a copy would read and write it.
void refreshCopy(GameState& to, GameState const& from);

// The refreshes of this thread so far: the stamp of the last one.
[[nodiscard]] std::uint64_t refreshStamp() noexcept;
// The stamp of the one refresh this thread made since the stamp `before`;
// 0 when it made none or more than one.
[[nodiscard]] std::uint64_t onlyRefreshSince(std::uint64_t before) noexcept;
// Tells the next refresh of this thread that since the refresh with the
// stamp neither its source nor its copy changed a vehicle, colony or battle
// record (the copy took only message commands, and the source the same).
// When the next refresh is of that same copy from that same source, and no
// other refresh came between, it leaves those three lists as they stand;
// otherwise it compares them as ever.
void recordsStandSince(std::uint64_t stamp) noexcept;

}  // namespace vastrel::game::ai
