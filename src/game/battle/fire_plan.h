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

// A plan's mounts: a list that gives its room back for the next plan's
// (MountList::spare), since every plan of every piece lists its mounts.
class MountList : public std::vector<MountRef> {
public:
    using std::vector<MountRef>::vector;
    using std::vector<MountRef>::operator=;
    MountList() = default;
    MountList(MountList const&) = default;
    MountList(MountList&&) noexcept = default;
    MountList& operator=(MountList const&) = default;
    MountList& operator=(MountList&&) noexcept = default;
    ~MountList();

    // The room of a list given back, when there is one (its entries are
    // whatever it held).
    [[nodiscard]] static MountList spare();
};

struct FirePlan {
    std::int32_t primaryTarget = -1;
    OrderedCandidates candidates;          // piece indexes, best first
    MountList mounts;                      // in firing order

    friend bool operator==(FirePlan const&, FirePlan const&) = default;
};

}  // namespace vastrel::game::combat
