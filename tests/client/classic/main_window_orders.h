#pragma once
// A main window over a session of a small hand-built game, for the tests of
// its orders and picks: every order goes through the session's real submit,
// so the engine admits or refuses it. A simultaneous game is played on this
// computer; a turn-based one stands at the viewer's player turn as a game
// played elsewhere does, where a command is carried out on the copy at once.

#include "main_window_state.h"

#include "client/classic/classic_session.h"
#include "client/classic/main_window.h"
#include "client/classic/ui_context.h"
#include "game/commands/records/command.h"

#include <gtest/gtest.h>

#include <memory>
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
};

}  // namespace vastrel::client::classic::testing
