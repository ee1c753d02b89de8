#pragma once
// How the ship, colony and vehicle windows read orders, order lists, cargo
// holds and order subjects on one line, for the session's current empire.
// Object and place names are the report kit's (objectName, locationName);
// an order kind this has nothing to add for reads as its orderText.

#include "client/classic/windows/parts/order_subject.h"
#include "game/model/cargo.h"
#include "game/model/game_state.h"
#include "game/model/orders.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

class UiContext;

// The one-line text of an order; `designIndex` is the design of the vehicle
// that carries it (-1 for none), for a Use Component order's component.
[[nodiscard]] std::string orderLine(UiContext const& ui, game::Order const& order, std::int32_t designIndex);
// What a cargo order moves: "all {what}" for a negative amount, else
// "{amount} {what}"; what is the cargo kind, else the design, else
// `defaultWord`.
[[nodiscard]] std::string orderCargoText(UiContext const& ui, game::Order const& order, std::string_view defaultWord);

// A subject's orders as the player gave them, and the index among them of
// the order being carried out.
struct OrdersInTurn {
    game::OrderList orders;
    std::size_t current = 0;
    bool repeats = false;
};
[[nodiscard]] OrdersInTurn subjectOrdersInTurn(game::GameState const& state, OrderSubject const& subject);

[[nodiscard]] std::vector<std::string> orderLines(UiContext const& ui, OrderSubject const& subject,
                                                  std::int32_t designIndex);
// "None" or "REPEAT ORDERS" without orders; else the lines joined with ", ",
// a repeating list's current order between "[" and "]" and ", REPEAT
// ORDERS" at the end.
[[nodiscard]] std::string ordersSummary(UiContext const& ui, OrderSubject const& subject, std::int32_t designIndex);
// The texts of the orders of a vehicle, a fleet or a colony's object (the
// other two ids -1), first to last; a vehicle's design names its components.
[[nodiscard]] std::vector<std::string> orderTexts(UiContext const& ui, game::VehicleId vehicle, game::FleetId fleet,
                                                  game::ObjectId planet);

// "{race} {amount}M" per population group, then "{count} x {design}" per
// unit stack, joined with ", "; "Empty" for neither.
[[nodiscard]] std::string cargoSummary(UiContext const& ui, game::Cargo const& cargo);
// The planet's name, else the fleet's, else the vehicle's; "-" for none.
[[nodiscard]] std::string subjectName(UiContext const& ui, OrderSubject const& subject);

}  // namespace vastrel::client::classic
