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
// stamp its source and its copy took the same writes to their vehicles,
// colonies and battles: the run's commands, which its copy took from the
// state the refresh copied and the source then took in the same order from
// that same state, and nothing else. When the next refresh is of that same
// copy from that same source, and no other refresh came between, it leaves
// those three lists as they stand; otherwise it compares them as ever. 0
// withdraws a promise not yet served.
void recordsStandSince(std::uint64_t stamp) noexcept;
// With such a promise, tells that same refresh that the empire records stand
// as well, but for those of the two empires named: the ones whose steps
// wrote the source since, or whose run wrote the copy. Their shared lists
// it takes over all the same (a spare copy lets go of them). Withdrawn with
// the promise.
void empiresStandBut(EmpireId first, EmpireId second) noexcept;

// Tells the next refresh of this thread that since the refresh with the
// stamp its copy took the run's commands, and its source took them too, in
// the same order, and besides wrote no vehicle or colony but those the
// empire named owns before or after the write, added vehicles only after
// the others and wrote no battle and no message: the end of that empire's
// turn, between two economy runs. When the next refresh is of that same copy
// from that same source, and no other refresh came between, it compares only
// the vehicles and colonies the empire owns on either side, and those that no
// longer stand at the same place in both lists, and leaves the battles and
// messages; otherwise it compares them all as ever. Withdrawn as
// recordsStandSince withdraws.
void recordsStandButOwnedBy(std::uint64_t stamp, EmpireId empire) noexcept;

// For tests of the promises: while checking is on, a refresh that leaves the
// lists as they stand compares them all the same, and counts itself missed
// when it had to copy anything (a promise broken), the vehicles, colonies,
// battles and messages or the empire records it left; the counts start again
// at each switch.
struct StandingChecks {
    std::uint64_t left = 0;    // refreshes that left the lists as they stood
    std::uint64_t missed = 0;  // of those, the ones that were wrong to
    std::uint64_t owned = 0;   // of those, the ones that compared an empire's records
};
void checkStandingRecords(bool on) noexcept;
[[nodiscard]] StandingChecks standingChecks() noexcept;

}  // namespace vastrel::game::ai
