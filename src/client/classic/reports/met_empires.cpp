#include "client/classic/reports/met_empires.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "game/model/game_state.h"

namespace vastrel::client::classic {

std::vector<game::EmpireId> metEmpires(UiContext const& ui) {
    std::vector<game::EmpireId> met;
    if (ui.session == nullptr) return met;
    game::GameState const& state = ui.session->state;
    game::EmpireId const viewer = ui.session->empire;
    for (game::Empire const& empire : state.empires) {
        if (empire.id == viewer || !empire.isAlive()) continue;
        if (state.inContact(viewer, empire.id)) met.push_back(empire.id);
    }
    return met;
}

}  // namespace vastrel::client::classic
