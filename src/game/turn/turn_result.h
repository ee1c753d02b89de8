#pragma once
// What every turn entry returns besides the changed state.

#include "game/commands/records/command_result.h"
#include "game/model/game_state.h"
#include "game/turn/battle.h"
#include "game/turn/turn_records.h"

#include <optional>
#include <vector>

namespace vastrel::game {

struct TurnResult {
    std::vector<Refusal> refusals;
    // Live moves that stopped before a sector with enemies (turn-based games).
    std::vector<EntryQuestion> entryQuestions;
    // Set only when the turn stopped on a question.
    std::optional<BattleQuestion> battleQuestion;
    std::vector<PlayerLogFiles> turnReports;
    std::vector<ReplayNote> replayNotes;
    std::vector<MovementStep> movementSteps;
};

}  // namespace vastrel::game
