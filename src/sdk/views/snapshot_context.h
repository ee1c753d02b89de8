#pragma once
// What every section and record writer of the view reads for one call: the
// perspective's state and empire, and the two per-design marks, which
// designs the designs section lists and which foreign designs' details the
// empire knows.

#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/queries/system_vehicles.h"
#include "sdk/views/perspective.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::sdk {

struct SnapshotContext {
    // The context points into the perspective's view: the perspective must
    // outlive it, so a temporary one is refused.
    explicit SnapshotContext(Perspective const& perspective);
    explicit SnapshotContext(Perspective&&) = delete;

    // Marks a design; an id that is none or beyond the designs marks nothing.
    void markListed(std::int64_t design) noexcept;
    void markKnown(std::int64_t design) noexcept;
    [[nodiscard]] bool isListed(std::int64_t design) const noexcept;
    [[nodiscard]] bool isKnown(std::int64_t design) const noexcept;
    // A record of that owner shows everything: the perspective shows the
    // whole game, or the owner is its own empire.
    [[nodiscard]] bool owns(game::EmpireId owner) const noexcept;
    // The state's vehicles by system for the rule queries that pass over
    // many systems, made on first use and kept for the call.
    [[nodiscard]] game::SystemVehicles const& systemVehicles();

    game::Rules const* rules;
    game::GameState const* state;
    std::uint32_t empire;
    game::Empire const* ownEmpire;
    bool whole;
    bool skipEmptyVehicles;
    std::vector<bool> listedDesigns;
    std::vector<bool> knownDesigns;

private:
    std::optional<game::SystemVehicles> systemVehicles_;
};

}  // namespace vastrel::sdk
