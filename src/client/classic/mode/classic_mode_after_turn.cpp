// The classic mode's sequence after a turn: the replay of the moves, the
// turn's battles one window at a time, the end of the game for this empire,
// the questions, the Log window and the classic scenario's page of the turn,
// each stage waiting for those before it, so that nothing opens behind
// something else. The main window's gate turns the frame's facts into the
// stages that may act.
#include "client/classic/mode/classic_mode_object.h"

#include "client/classic/main_window/after_moves_gate.h"
#include "client/classic/session/game_end_kinds.h"
#include "game/model/empire.h"

#include <algorithm>

namespace vastrel::client {
namespace {

using classic::ScreenId;

}  // namespace

ClassicMode::AfterTurnStages ClassicMode::afterTurnFacts(classic::UiContext& ui) {
    bool const replaying = mainWindow_.isAnimating(ui);
    if (!replaying) replaySkipAllowed_ = false;
    bool const battlePending = session_->tacticalBattle != nullptr || session_->battleQuestion.has_value();
    bool const battlesShowing = !battleQueue.empty() || windows_.contains(ScreenId::StrategicCombat) ||
                                windows_.contains(ScreenId::GroundCombat) ||
                                windows_.contains(ScreenId::TacticalCombat) ||
                                windows_.contains(ScreenId::CombatReplay);
    bool const finaleShowing = windows_.contains(ScreenId::Finale);
    bool const questionPending =
        !session_->sectorQuestions().empty() || !messageBoxes.empty() || colonyAwaitingType().has_value();
    classic::AfterMovesFlags const gate = classic::afterMovesGate(
        {replaying, replaying && replaySkipAllowed_, battlePending, battlesShowing, finaleShowing, questionPending});
    AfterTurnStages stages;
    stages.stopReplay = gate[0];
    stages.battles = gate[1];
    stages.end = gate[2];
    stages.questions = gate[3];
    stages.after = gate[4];
    stages.replaying = gate[5];
    return stages;
}

void ClassicMode::afterTurnActions(classic::UiContext& ui, AfterTurnStages const& stages) {
    auto const showing = [this](ScreenId id) {
        return windows_.contains(id) ||
               std::ranges::any_of(pendingOpens_, [id](auto const& open) { return open.first == id; });
    };
    bool const combatOpen = showing(ScreenId::StrategicCombat) || showing(ScreenId::GroundCombat);
    game::GameState const& state = session_->state;
    // Whatever afterTurnActions would still open of its own accord; what
    // waits behind an open battle, question or finale waits on the player.
    if (stages.battles && !combatOpen && session_->tacticalBattle == nullptr && !session_->battleQuestion &&
        !battleQueue.empty()) {
        std::uint64_t const battle = battleQueue.front();
        battleQueue.pop_front();
        // One battle a frame; the next follows once its window has closed.
        if (battle < state.battles.size()) {
            classic::ScreenArgs args;
            args.index = static_cast<std::int32_t>(battle);
            ui.openScreen(ScreenId::StrategicCombat, std::move(args));
            return;
        }
    }
    if (stages.end && !combatOpen) {
        std::string names;
        for (std::uint8_t const kind : mainWindow_.newGameEnds(ui)) {
            if (!names.empty()) names += ',';
            names += classic::gameEndSlug(static_cast<classic::GameEndKind>(kind));
        }
        if (!names.empty()) {
            classic::ScreenArgs args;
            args.text = std::move(names);
            ui.openScreen(ScreenId::Finale, std::move(args));
        }
    }
    bool const held = showing(ScreenId::Finale) || showing(ScreenId::StrategicCombat);
    bool const selected = selectGiven || !options.select.empty();
    if (stages.after && logAfterTurnPending_ && !selected && !held && !gameCompleted()) {
        logAfterTurnPending_ = false;
        game::Empire const* const empire = state.findEmpire(session_->empire);
        if (empire != nullptr && empire->interface_settings.show_log_at_turn_start != 0 &&
            !empire->turn_log.empty() && empire->turn_log.back().turn + 1 >= state.turn) {
            ui.openScreen(ScreenId::Log, classic::ScreenArgs{});
        }
    }
    if (scenarioPagePending_ && signIn_ == 0 && stages.after && !held) {
        scenarioPagePending_ = false;
        showScenarioPageOfTurn(ui);
    }
}

bool ClassicMode::waitsOnPlayer(classic::UiContext& ui) {
    if (!session_) return true;
    // A job done is in play until the session has taken its turn over.
    if (session_->job) return false;
    if (!pendingOpens_.empty() || !mainWindow_.turnMessages.empty()) return false;
    AfterTurnStages const stages = afterTurnFacts(ui);
    // A box that came up while the moves were replayed (a colony ship
    // finding its planet taken) holds them until the player answers it.
    if (stages.replaying && messageBoxes.empty()) return false;
    bool const combatOpen = windows_.contains(ScreenId::StrategicCombat) || windows_.contains(ScreenId::GroundCombat);
    // A battle that stopped the turn waits on the player once its notice
    // or its window is up.
    if (session_->battleQuestion && !battleNoticeUp_ && !combatOpen && session_->tacticalBattle == nullptr) {
        return false;
    }
    // Whatever afterTurnActions would still open of its own accord; what
    // waits behind an open battle, question or finale waits on the player.
    if (stages.battles && !combatOpen && session_->tacticalBattle == nullptr && !session_->battleQuestion &&
        !battleQueue.empty()) {
        return false;
    }
    bool const held = windows_.contains(ScreenId::Finale) || windows_.contains(ScreenId::StrategicCombat);
    bool const selected = selectGiven || !options.select.empty();
    if (stages.after && logAfterTurnPending_ && !selected && !held && !gameCompleted()) return false;
    return !(scenarioPagePending_ && signIn_ == 0 && stages.after && !held);
}

void ClassicMode::showScenarioPageOfTurn(classic::UiContext& ui) {
    if (!scenario_ || scenario_->pages.empty() || ui.lessonRunning || !session_) return;
    game::GameState const& state = session_->state;
    if (state.classic_scenario == 0) return;
    game::Empire const* const empire = state.findEmpire(session_->empire);
    if (empire == nullptr || !empire->isHuman()) return;
    std::optional<std::size_t> const page = classic::scenarioPageForTurn(
        scenario_->pages, state.turn, static_cast<std::uint32_t>(session_->empire.value + 1));
    if (!page) return;
    classic::ScreenArgs args;
    args.index = static_cast<std::int32_t>(*page);
    ui.openScreen(ScreenId::ScenarioText, std::move(args));
}

}  // namespace vastrel::client
