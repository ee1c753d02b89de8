#pragma once
// A main window over a session of a small hand-built game, for the tests of
// its orders and picks: every order goes through the session's real submit,
// so the engine admits or refuses it. A simultaneous game is played on this
// computer; a turn-based one stands at the viewer's player turn as a game
// played elsewhere does, where a command is carried out on the copy at once.

#include "main_window_state.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/session/classic_session.h"
#include "game/commands/records/command.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::client::classic::testing {

class MainWindowOrders : public MainWindowState {
protected:
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
    MainWindow window;

    game::GameState& start(bool simultaneous = true) {
        state.options.simultaneous = simultaneous;
        if (!simultaneous) {
            state.player_turn.empire = kViewer;
            state.player_turn.started = 1;
        }
        (void)sessionSettings();
        session = std::make_unique<ClassicSession>(rulesHeld, state, kViewer,
                                                   simultaneous ? SessionMode::Local : SessionMode::Network);
        ui.session = session.get();
        ui.time = 10;
        window.shownSystem = kHome;
        return session->state;
    }

    game::VehicleId ship(game::Sector at, game::EmpireId owner = kViewer) {
        return vehicle(owner, warship(owner), at);
    }

    [[nodiscard]] std::vector<game::cmd::Command> const& sent() const { return session->turnCommands; }

    template <typename Kind>
    [[nodiscard]] Kind const& sentAs(std::size_t index) const {
        return std::get<Kind>(sent().at(index));
    }

    // The shown list's labels, and which rows are drawn selected.
    [[nodiscard]] std::vector<std::string> choiceLabels() const {
        std::vector<std::string> texts;
        for (ChoiceList::Choice const& choice : window.choiceList.value().choices) texts.push_back(choice.label);
        return texts;
    }
    [[nodiscard]] std::vector<bool> currentChoices() const {
        std::vector<bool> rows;
        for (ChoiceList::Choice const& choice : window.choiceList.value().choices) rows.push_back(choice.current);
        return rows;
    }

    // As the drawn list does: the list goes, then the row's action runs.
    void choose(std::size_t row) {
        std::function<void()> const action = window.choiceList.value().choices.at(row).action;
        window.choiceList.reset();
        ASSERT_TRUE(action);
        action();
    }
};

}  // namespace vastrel::client::classic::testing
