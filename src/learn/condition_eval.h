#pragma once
// Testing a condition against a game, the interface facts, an action log and
// a mark; the progress figures of its number keys; and the one-line text a
// condition is written back as. All pure functions of their arguments.

#include "learn/action_log.h"
#include "learn/condition.h"
#include "learn/ui_facts.h"

#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::learn {

// Lives for one evaluation; reads only.
struct ConditionContext {
    game::Rules const& rules;
    game::GameState const& state;
    game::EmpireId empire;  // whose progress counts; none for no empire
    UiFacts const& facts;
    ActionLog const& log;
    Mark const& mark;
};

// One progress figure, such as "Colonies: 3 of 5".
struct Measure {
    ConditionKey key = ConditionKey::Turn;
    std::int64_t current = 0;  // at least 0
    std::int64_t target = 0;   // 0 for none
    std::string label;

    // "{label}: {current}", or "{label}: {current} of {target}" with the
    // current figure no higher than the target.
    [[nodiscard]] std::string text() const;

    friend bool operator==(Measure const&, Measure const&) = default;
};

// The present figure of a number key; -1 for design_components while no
// Create Design window is open.
[[nodiscard]] std::int64_t measureValue(ConditionKey key, ConditionContext const& context);
[[nodiscard]] Measure measureOf(ConditionKey key, ConditionContext const& context);
// The figures of the condition's number keys, depth first, each key once,
// nothing below a Not, at most `limit`.
[[nodiscard]] std::vector<Measure> conditionMeasures(Condition const& condition, ConditionContext const& context,
                                                     std::size_t limit);

// The condition as one line, for messages and the lesson fingerprint; it is
// never read back.
[[nodiscard]] std::string conditionText(Condition const& condition);

// The same data-set name, or "Colony" wanted and a "Colony (...)" type.
[[nodiscard]] bool designTypeMatches(std::string_view name, std::string_view wanted) noexcept;

}  // namespace vastrel::learn
