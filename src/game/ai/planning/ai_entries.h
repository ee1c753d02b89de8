#pragma once
// The entries into the built-in computer player and the ministers of human
// empires. Each checks the empire, plans on a private copy of the state and
// returns the commands the rules accepted there; the caller applies them to
// its own state. Only createStartingDesigns changes the state it is given.
// An unset id, an id past the empires or a dead empire gives nothing.

#include "game/ai/planning/ai_context.h"
#include "game/commands/records/command.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/turn/seams.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

// The seed salts that keep the entries' random draws apart.
inline constexpr std::uint64_t kSaltOrders = 2;
inline constexpr std::uint64_t kSaltEconomy = 3;
inline constexpr std::uint64_t kSaltPolitics = 5;

using ClaimedSystems = std::optional<std::vector<SystemId>>;

[[nodiscard]] std::vector<cmd::Command> planPolitics(Rules const& rules, GameState const& state, EmpireId empire,
                                                     std::uint32_t areas);
// A computer empire's settings brought in line first, then its politics
// planned on the state those settings leave.
[[nodiscard]] std::vector<cmd::Command> builtinPolitics(Rules const& rules, GameState const& state, EmpireId empire,
                                                        std::uint32_t areas);
[[nodiscard]] TurnStartSnapshot takeTurnStartSnapshot(Rules const& rules, GameState const& state, EmpireId empire);
[[nodiscard]] TargetIds colonyTargets(Rules const& rules, GameState const& state, EmpireId empire,
                                      ClaimedSystems const& claimed);
// `targets`, when given, receives the colonisation targets' object ids.
[[nodiscard]] std::vector<cmd::Command> planOrders(Rules const& rules, GameState const& state, EmpireId empire,
                                                   ClaimedSystems const& claimed, TargetIds* targets,
                                                   std::optional<TurnStartSnapshot> const& snapshot,
                                                   std::uint32_t areas);
[[nodiscard]] std::vector<cmd::Command> planEconomy(Rules const& rules, GameState const& state, EmpireId empire,
                                                    std::int64_t reservedPercent,
                                                    std::optional<TargetIds> const& targets,
                                                    std::optional<TurnStartSnapshot> const& snapshot,
                                                    std::uint32_t areas);
// Applies each command to `state` in order and returns those the rules
// accepted; the refused ones are dropped.
[[nodiscard]] std::vector<cmd::Command> keepAccepted(Rules const& rules, GameState& state, EmpireId empire,
                                                    std::vector<cmd::Command> commands);
// The design planner's commands applied to `state` in order; refusals are
// dropped. Only for an empire whose alive flag is exactly 1.
void createStartingDesigns(Rules const& rules, GameState& state, EmpireId empire);

}  // namespace vastrel::game::ai
