#pragma once
// The context set-up for the planner entries, which set some of its figures
// themselves once it is done: those it need not work out.

#include "game/ai/planning/ai_context.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::game::ai {

struct SetUpSkips {
    bool income = false;      // the turn start's income replaces it
    bool shipUpkeep = false;  // the planning driver works it out again first
    // Scored only when a planner asks, from the set-up's `state`, which the
    // caller keeps unchanged while the context lives.
    bool scoresOnDemand = false;
    bool situation = false;  // no planner of the run reads the analysis, or the entry hands one in
    bool colonyTargets = false;  // the entry replaces the analysis's colony targets
    // No planner of the run reads more of the analysis than the home system
    // and the colony targets.
    bool homeAndTargets = false;
    // Listed only when a planner asks (AiContext::links), from the set-up's
    // `state`, which the caller keeps unchanged while the context lives.
    bool linksOnDemand = false;
};

// setUpContext, with the skipped figures left empty.
void setUpContextSkipping(AiContext& context, Rules const& rules, GameState const& state, EmpireId empire,
                          bool forMinisters, std::uint64_t seedSalt,
                          std::optional<std::vector<SystemId>> const& claimedSystems, SetUpSkips skips);

}  // namespace vastrel::game::ai
