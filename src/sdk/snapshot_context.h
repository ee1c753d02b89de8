#pragma once
// What every section and record writer of the view reads for one call: the
// perspective's state and empire, and the two per-design marks, which
// designs the designs section lists and which foreign designs' details the
// empire knows.

#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "sdk/perspective.h"

#include <cstdint>
#include <vector>

namespace vastrel::sdk {

struct SnapshotContext {
    explicit SnapshotContext(Perspective const& perspective);

    // Marks a design; an id that is none or beyond the designs marks nothing.
    void markListed(std::int64_t design) noexcept;
    void markKnown(std::int64_t design) noexcept;
    [[nodiscard]] bool isListed(std::int64_t design) const noexcept;
    [[nodiscard]] bool isKnown(std::int64_t design) const noexcept;

    game::Rules const* rules;
    game::GameState const* state;
    std::uint32_t empire;
    game::Empire const* ownEmpire;
    bool whole;
    bool skipEmptyVehicles;
    std::vector<bool> listedDesigns;
    std::vector<bool> knownDesigns;
};

}  // namespace vastrel::sdk
