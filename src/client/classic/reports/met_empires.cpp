/*
 * Lists the living empires in contact with a given one by filtering the state's empires in their
 * stored order. The UI version supplies the session's state and empire.
 */
#include "client/classic/reports/met_empires.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "game/model/game_state.h"

namespace vastrel::client::classic {

std::vector<game::EmpireId> empiresInContact(game::GameState const& state, game::EmpireId empire) {
    std::vector<game::EmpireId> met;
    // Returns early, so `inContact` is not asked about an empire the state lacks.
    if (state.findEmpire(empire) == nullptr) return met;
    for (game::Empire const& other : state.empires) {
        if (other.id == empire || !other.isAlive()) continue;
        if (state.inContact(empire, other.id)) met.push_back(other.id);
    }
    return met;
}

std::vector<game::EmpireId> metEmpires(UiContext const& ui) {
    if (ui.session == nullptr) return {};
    return empiresInContact(ui.session->state, ui.session->empire);
}

}  // namespace vastrel::client::classic
