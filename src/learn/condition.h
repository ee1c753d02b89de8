#pragma once
// A condition: when a tutorial step is done, a training game's objective
// met, a hint due, a training game lost, a scenario objective reached or an
// input script may go on. A small tree of all-of, any-of and not over keys
// compared with values ("colonies = 5": at least five colonies).

#include "game/model/ids.h"
#include "learn/condition_keys.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
struct GameState;
class Rules;
}  // namespace vastrel::game

namespace vastrel::learn {

struct ConditionContext;

enum class ConditionKind : std::uint8_t { All = 0, Any = 1, Not = 2, Key = 3 };

// A fresh condition is an All without children, which always holds.
struct Condition {
    ConditionKind kind = ConditionKind::All;
    ConditionKey key = ConditionKey::Turn;  // of a Key
    std::int64_t value = 0;  // a number key's number; 1 or 0 for a flag
    std::string text;        // a text key's value
    // The qualifiers of a Key: design_type of selected, command, order and
    // fleet_ships; message_type and message_treaty of command = "SendMessage".
    std::string designType;
    std::string messageType;
    std::string messageTreaty;
    std::vector<Condition> children;  // of an All or Any; the one of a Not
    std::uint32_t line = 0;           // of the TOML value it was read from

    // Evaluation has no side effects and never fails (condition_eval.h).
    [[nodiscard]] bool holds(ConditionContext const& context) const;
    // As the rules engine tests scenario objectives: no interface, an empty
    // action log and a zero mark.
    [[nodiscard]] bool holds(game::Rules const& rules, game::GameState const& state, game::EmpireId empire) const;

    friend bool operator==(Condition const&, Condition const&) = default;
};

}  // namespace vastrel::learn
