#pragma once
// What the main window's order lists are built from: a receiver's present
// list as the state holds it, and the one SetOrders that replaces it. The
// orders given at once, the ones run now and the patrol routes all read and
// send their lists through these two.

#include "client/classic/main_window/main_window.h"
#include "game/commands/records/command.h"
#include "game/model/game_state.h"

#include <cstdint>
#include <utility>

namespace vastrel::client::classic {

// The mark of an object pick's cargo word that carries a cargo kind in its
// low byte.
inline constexpr std::uint16_t kCargoWordGiven = 0x100;

// A fleet's list and flag, else a vehicle's, else (with `colonies`) a
// colony's; an empty list and false for a receiver found nowhere.
[[nodiscard]] std::pair<game::OrderList, bool> presentOrders(game::GameState const& state,
                                                             MainWindow::OrderTarget const& target,
                                                             bool colonies = true);

// The receiver's ids, the list and the flag; nothing held, not its own list.
[[nodiscard]] game::cmd::SetOrders setOrdersFor(MainWindow::OrderTarget const& target, game::OrderList orders,
                                                bool repeat);

// Submits the command; a refusal's text stands in the order message line.
void submitShown(MainWindow& window, UiContext const& ui, game::cmd::Command const& command);

}  // namespace vastrel::client::classic
