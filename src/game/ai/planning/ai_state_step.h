#pragma once
// One step of a computer player's state machine at the start of its turn:
// from exploring to building up, preparing and pressing an attack, holding
// what it took and defending, with the attack memory that goes with it.

#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/data/race_ai_data.h"
#include "game/ai/situation/situation.h"
#include "game/model/ai_memory.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <optional>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

// Counters of the computer players stop at a million.
inline constexpr std::int32_t kCounterCap = 1'000'000;
// One more turn, capped: 999,999 and above become the cap.
[[nodiscard]] constexpr std::int32_t countOneMore(std::int32_t value) noexcept {
    return value >= kCounterCap - 1 ? kCounterCap : value + 1;
}

// An attack is prepared for at most this many turns in its state.
inline constexpr std::int32_t kLongestPreparation = 20;

struct AiStateStep {
    AiState state = AiState::Exploration;
    AiMemory memory;
};

// The step of the empire from its situation: the next state and its memory
// after it. The state itself is not changed.
[[nodiscard]] AiStateStep stepAiState(GameState const& state, EmpireId empire, EmpireSituation const& situation,
                                      RaceAiData const& aiData);

// Whether the attack in progress (its targets and staging system in `step`)
// is given up, and for which state; drops the targets that grew too strong
// and, for an attack under way with none left, starts the pause after it.
[[nodiscard]] std::optional<AiState> attackGivesUp(AiStateStep& step, GameState const& state, EmpireId empire,
                                                   EmpireSituation const& situation, bool attacking);

// Analyses the empire and stores its step: a new state restarts the count of
// turns in it, the same one counts one more.
void advanceAiState(Rules const& rules, GameState& state, EmpireId empire);

// A living computer empire (or one whose politics minister acts) takes its
// race's movement and encounter settings and its systems to avoid.
void applyRaceSettings(Rules const& rules, Empire& empire);

}  // namespace vastrel::game::ai
