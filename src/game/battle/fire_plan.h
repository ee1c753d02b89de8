#pragma once
// Which weapon instance of a piece fires at which target: the entries of a
// fire plan and the plan itself. Lives only during one call.

#include "game/battle/target_candidates.h"

#include <cstdint>
#include <vector>

namespace vastrel::game::combat {

inline constexpr std::uint8_t kWeaponList = 0;   // a piece's `weapons`
inline constexpr std::uint8_t kWarheadList = 1;  // its `warheads`

// One reload counter of one weapon of a piece.
struct MountRef {
    std::uint8_t list = kWeaponList;
    std::uint64_t weapon = 0;  // index in that list
    std::int32_t mount = 0;    // which reload counter
    std::int32_t target = -1;  // piece, -1 none

    friend bool operator==(MountRef const&, MountRef const&) = default;
};

struct FirePlan {
    std::int32_t primaryTarget = -1;
    OrderedCandidates candidates;          // piece indexes, best first
    std::vector<MountRef> mounts;          // in firing order

    friend bool operator==(FirePlan const&, FirePlan const&) = default;
};

}  // namespace vastrel::game::combat
