/*
 * Names the living empire, other than the viewer, whose score stands far enough above all living
 * empires, or none. The highest score over a fixed limit picks a candidate, which must then reach
 * a set percentage of every other living empire's score. Scores are matched to the state's empires
 * by index, so both lists must keep the same order.
 */
#include "game/ai/situation/mega_evil_empire.h"

#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <cstddef>
#include <optional>

namespace vastrel::game::ai {

namespace {

// An empire beyond the end of the scores counts as 0.
std::int64_t scoreOf(std::vector<std::int64_t> const& scores, std::size_t index) {
    return index < scores.size() ? scores[index] : 0;
}

// The rule's Settings, each read when first needed: a viewer reads only
// those its answer turns on.
class MegaEvilRule {
public:
    explicit MegaEvilRule(Rules const& rules) : rules_(rules) {}

    bool played() {
        if (!played_) played_ = rules_.settings.flag("AI Uses Mega Evil Empire", true);
        return *played_;
    }
    std::int64_t limit() {
        // The setting is in thousands: 500 gives a limit of 500000.
        if (!limit_)
            limit_ = saturatingMultiply(rules_.settings.integer("AI Mega Evil Empire Threshold Score Thousands", 500),
                                        1000);
        return *limit_;
    }
    std::int64_t percent(bool humanLeader) {
        // Bound by reference, so the value read below is kept for that kind of leader alone.
        std::optional<std::int64_t>& kept = humanLeader ? human_ : computer_;
        if (!kept)
            kept = humanLeader ? rules_.settings.integer("AI Human Mega Evil Empire Score Percent", 170)
                               : rules_.settings.integer("AI Computer Mega Evil Empire Score Percent", 250);
        return *kept;
    }

private:
    // Not owned: the Rules must outlive this object.
    Rules const& rules_;
    std::optional<bool> played_;
    std::optional<std::int64_t> limit_;
    std::optional<std::int64_t> human_;
    std::optional<std::int64_t> computer_;
};

EmpireId megaEvilEmpireWith(MegaEvilRule& rule, std::vector<std::int64_t> const& scores, GameState const& state,
                            EmpireId viewer) {
    if (state.findEmpire(viewer) == nullptr) return EmpireId::none();
    if (!rule.played()) return EmpireId::none();
    std::int64_t const limit = rule.limit();

    std::optional<std::size_t> candidate;
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        Empire const& empire = state.empires[i];
        if (!empire.isAlive() || empire.id == viewer) continue;
        std::int64_t const score = scoreOf(scores, i);
        // A score equal to the limit does not qualify.
        if (score <= limit) continue;
        // On a tie the empire earlier in the list stays candidate.
        if (!candidate || score > scoreOf(scores, *candidate)) candidate = i;
    }
    if (!candidate) return EmpireId::none();

    Empire const& leader = state.empires[*candidate];
    std::int64_t const percent = rule.percent(leader.isHuman());
    std::int64_t const leaderScore = scoreOf(scores, *candidate);
    // The viewer's own score counts here, though it cannot be the candidate. At 250 percent a
    // leader with 1000000 passes a rival with 400000, since equality is enough, but not one with
    // 400010.
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        if (i == *candidate || !state.empires[i].isAlive()) continue;
        if (leaderScore < percentOfRounded(scoreOf(scores, i), percent)) return EmpireId::none();
    }
    return leader.id;
}

}  // namespace

EmpireId megaEvilEmpire(Rules const& rules, std::vector<std::int64_t> const& scores, GameState const& state,
                        EmpireId viewer) {
    MegaEvilRule rule(rules);
    return megaEvilEmpireWith(rule, scores, state, viewer);
}

}  // namespace vastrel::game::ai
