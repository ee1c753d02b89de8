#pragma once
// A system's best ability of one kind, asked for many systems in a row: what
// each design's hull gives, and whether any of its components holds the kind
// at all, is learned once for every design rather than at every vehicle.

#include "game/abilities/ability.h"
#include "game/model/ids.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::game {

struct Colony;
struct GameState;
class Rules;
class SystemVehicles;

// What the designs of one state give to one kind. Used only while no design
// of that state changes.
class DesignKindMemo {
public:
    explicit DesignKindMemo(AbilityType kind) noexcept : kind_(kind) {}

    [[nodiscard]] AbilityType kind() const noexcept { return kind_; }

    struct Design {
        bool known = false;
        bool components = false;       // whether some entry's component holds the kind
        std::int64_t hull = 0;         // the hull's best
        std::int64_t componentsBest = 0;  // the best any entry's component holds, working or not
    };
    // The design's entry; nullptr for an index outside the designs. Valid
    // until the next call: entries are added as designs are first asked.
    [[nodiscard]] Design* at(std::int32_t design, std::size_t designs);
    // Whether some facility, hull or component of the rules holds the kind
    // at all: when none does, every system's best is 0 without a walk.
    // Learned at the first ask.
    [[nodiscard]] bool heldByRules(Rules const& rules) noexcept;

private:
    AbilityType kind_;
    std::int8_t held_ = -1;  // -1 not yet asked, else whether held
    // A walk meets a few of the state's designs: each has a place in
    // `designs_` from its first ask, found through an open table of
    // (design, place) pairs whose size is a power of two at least twice
    // their count, so that no walk pays for every design of the state.
    struct Slot {
        std::int32_t design = -1;  // -1: empty
        std::uint32_t place = 0;
    };
    std::vector<Slot> slots_;
    std::vector<Design> designs_;
};

// Rules::bestSystemAbility of the memo's kind.
[[nodiscard]] std::int64_t bestSystemAbility(Rules const& rules, GameState const& state, EmpireId empire,
                                             SystemId system, bool coloniesOnly, SystemVehicles const* vehicles,
                                             DesignKindMemo& memo);
// The same for the kind of each memo in one walk over the system, the bests
// in the memos' order.
void bestSystemAbilities(Rules const& rules, GameState const& state, EmpireId empire, SystemId system,
                         bool coloniesOnly, SystemVehicles const* vehicles, std::span<DesignKindMemo> memos,
                         std::span<std::int64_t> bests);
// Rules::reproductionPercent with a memo of ModifyReproductionSystem (a memo
// of another kind is not used).
[[nodiscard]] std::int64_t reproductionPercent(Rules const& rules, GameState const& state, Colony const& colony,
                                               SystemVehicles const* vehicles, DesignKindMemo& memo);

}  // namespace vastrel::game
