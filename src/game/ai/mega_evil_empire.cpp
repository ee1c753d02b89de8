/*
 * Picks the one empire, if any, whose score towers over the others as the viewer sees it, and
 * answers none otherwise. One pass finds the highest score above a configured limit among the
 * living empires other than the viewer; a second lets it stand only if it reaches a set percentage
 * of every other living empire's score. Scores are matched to empires by list position.
 */
#include "game/ai/mega_evil_empire.h"

#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <cstddef>
#include <optional>

namespace vastrel::game::ai {

namespace {

std::int64_t scoreOf(std::vector<std::int64_t> const& scores, std::size_t index) {
    return index < scores.size() ? scores[index] : 0;
}

}  // namespace

EmpireId megaEvilEmpire(Rules const& rules, std::vector<std::int64_t> const& scores, GameState const& state,
                        EmpireId viewer) {
    if (state.findEmpire(viewer) == nullptr) return EmpireId::none();
    if (!rules.settings.flag("AI Uses Mega Evil Empire", true)) return EmpireId::none();
    std::int64_t const limit =
        saturatingMultiply(rules.settings.integer("AI Mega Evil Empire Threshold Score Thousands", 500), 1000);

    std::optional<std::size_t> candidate;
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        Empire const& empire = state.empires[i];
        if (!empire.isAlive() || empire.id == viewer) continue;
        std::int64_t const score = scoreOf(scores, i);
        if (score <= limit) continue;
        // Strictly greater, so of equal scores the earlier empire in the list stays the candidate.
        if (!candidate || score > scoreOf(scores, *candidate)) candidate = i;
    }
    if (!candidate) return EmpireId::none();

    Empire const& leader = state.empires[*candidate];
    std::int64_t const percent =
        leader.isHuman() ? rules.settings.integer("AI Human Mega Evil Empire Score Percent", 170)
                         : rules.settings.integer("AI Computer Mega Evil Empire Score Percent", 250);
    std::int64_t const leaderScore = scoreOf(scores, *candidate);
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        if (i == *candidate || !state.empires[i].isAlive()) continue;
        // The viewer is measured here too. At 170 percent and another empire at 500000, the leader
        // needs at least 850000; one empire too close is enough for none.
        if (leaderScore < percentOfRounded(scoreOf(scores, i), percent)) return EmpireId::none();
    }
    return leader.id;
}

}  // namespace vastrel::game::ai
